/*
 * Builds the teaching-load list of the login's faculty from the timetable database and writes it
 * into the faculty's ATA_ table. setDataATAallStaff reads every slot and staff row in staff,
 * course, type and hours order, and fetches the part-time counts and the slot groups in two bulk
 * queries. It appends rows through addRow, which reports progress and paces the event loop, and
 * puts a subtotal row after each staff member. doTransferDataATA then turns the first atCnt rows
 * into a delete followed by batched inserts, and runs them in one transaction.
 */
#include "workload/clsATA.h"

#include <QCoreApplication>
#include <QStringList>

#include "common/LoginState.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/MultiRowInsert.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
constexpr const char* kSource = "clsATA";

// Absent values read as 0 or empty text.
qint32 integer(const RowSet& rows, const char* column)
{
    // A null column reads as 0, so a missing id or count never stops the build.
    return rows.isNull(column) ? 0 : rows.field(column).toInt();
}

QString text(const RowSet& rows, const char* column)
{
    return rows.isNull(column) ? QString() : rows.text(column);
}

} // namespace

QString clsATA::numberText(float value)
{
    return QString::number(double(value), 'g', 7);
}

const clsATA::AtaRow& clsATA::row(qint32 dataIndex) const
{
    // dataIndex counts from 1; oneBased reports a bad index under the class's source name.
    return oneBased(m_rows, dataIndex, kSource);
}

clsATA::AtaRow& clsATA::addRow()
{
    m_rows.append(AtaRow{});
    // The callback receives the new row count, so the first row reports 1.
    if (m_progress)
        m_progress(qint32(m_rows.size()));
    m_pacer.tick();
    return m_rows.last();
}

QHash<QPair<qint32, qint32>, qint16> clsATA::getNoOfPTSlots()
{
    // One count per (slot, staff member) of the faculty's full-time and part-time staff.
    RowSet rows = timetableQuery(
        "select ptsSlotSbjId, ptsStaffId, count(ptsSlotSbjId) as noOfPTSlot from aPTSlot, Staff where "
        "Staff.Staff_ID = aPTSlot.ptsStaffId and staff.campus = " +
        QString::number(gCampusId) + " and staff.faculty =  " + QString::number(gFacultyId) +
        " and staff.Status in ('Full Time','Part Time') group by ptsSlotSbjId, ptsStaffId");
    // Grouping by slot and staff gives each pair once, so no insert overwrites another.
    QHash<QPair<qint32, qint32>, qint16> counts;
    for (; !rows.eof(); rows.moveNext())
        counts.insert({integer(rows, "ptsSlotSbjId"), integer(rows, "ptsStaffId")},
                      qint16(integer(rows, "noOfPTSlot")));
    return counts;
}

QHash<qint32, QStringList> clsATA::getGroupsOfSlots()
{
    // The link table first: each slot's groups come in the order of its link rows, as a query of
    // one slot gives them.
    RowSet rows = timetableQuery(
        "select straight_join Slot_Grp.SbjSlot_ID, Grp.Grp from Slot_Grp, Grp where Grp.Grp_ID = "
        "Slot_Grp.Grp_ID and (grp.campus = " +
        QString::number(gCampusId) + " and grp.faculty =  " + QString::number(gFacultyId) + " )");
    QHash<qint32, QStringList> groups;
    // The first row of a slot creates its list through operator[], and later rows append to it.
    for (; !rows.eof(); rows.moveNext())
        groups[integer(rows, "SbjSlot_ID")] << text(rows, "Grp");
    return groups;
}

float clsATA::getSlotDuration(qint32, qint32)
{
    return 1;
}

void clsATA::setDataATAallStaff()
{
    const ServerWaitEvents painting;
    RowSet rows = timetableQuery(
        "select Staff.Staff_ID, Staff.Name, Staff.Staff_No, Staff.Status, Slot_Sbj.SbjSlot_ID, "
        "qeltest.dbo.subject.Sbj_Code, aInstructionType.itType, (Slot_Sbj.EndIndex - Slot_Sbj.StartIndex) * "
        "Slot_Sbj.ssWeight as contactHrs from Slot_Sbj inner join Slot_Staff on Slot_Sbj.SbjSlot_ID = "
        "Slot_Staff.SbjSlot_ID inner join aInstructionType on aInstructionType.itId = Slot_Sbj.ssitId inner "
        "join Staff on Slot_Staff.Staff_ID = Staff.Staff_ID inner join qeltest.dbo.subject on "
        "Slot_Sbj.Sbj_ID "
        "= qeltest.dbo.subject.Sbj_ID where 1 = 1 and (staff.campus = " +
        QString::number(gCampusId) + " and staff.faculty =  " + QString::number(gFacultyId) +
        " ) And staff.Status in ('Full Time','Part Time') order by Staff.Status, Staff.Name, "
        "qeltest.dbo.subject.Sbj_Code, aInstructionType.itType, contactHrs");
    // An empty result returns here with atCnt 0, so a transfer then inserts nothing, whatever
    // m_rows still holds.
    m_atCnt = 0;
    if (rows.eof())
        return;
    // Each build starts afresh; the storage grows with the rows. The part-time counts and the
    // groups of every slot are read at once, not per row.
    m_rows.clear();
    m_pacer.restart();
    const QHash<QPair<qint32, qint32>, qint16> ptCounts = getNoOfPTSlots();
    const QHash<qint32, QStringList> slotGroups = getGroupsOfSlots();

    QString prevStaffNumber;
    QString prevCourseCode;
    float hoursSum = 0;
    float ptSum = 0;
    // A subtotal row keeps slotId 0, so transferStatements leaves it out. Resetting the sums
    // starts the next staff member at zero.
    const auto addSubtotal = [&] {
        AtaRow& total = addRow();
        total.contactHrs = hoursSum;
        total.noOfPTSlot = qint16(ptSum);
        hoursSum = 0;
        ptSum = 0;
    };

    for (; !rows.eof(); rows.moveNext()) {
        const QString staffNumber = text(rows, "Staff_No");
        bool staffChanged = false;
        // The empty starting number keeps the loop from adding a subtotal before the first staff
        // member; the last one is added after the loop.
        if (staffNumber != prevStaffNumber) {
            if (!prevStaffNumber.isEmpty())
                addSubtotal();
            prevStaffNumber = staffNumber;
            staffChanged = true;
        }
        const QString courseCode = text(rows, "Sbj_Code");
        bool courseChanged = false;
        // The course is compared with the previous row regardless of staff, so a new staff member
        // whose first course equals the last one's gets an empty course in a grouped slot, and the
        // transfer carries it forward.
        if (courseCode != prevCourseCode) {
            prevCourseCode = courseCode;
            courseChanged = true;
        }
        const qint32 staffId = integer(rows, "Staff_ID");
        const qint32 slotId = integer(rows, "SbjSlot_ID");
        const qint16 ptCount = ptCounts.value({slotId, staffId}, 0);
        const float duration = getSlotDuration(staffId, slotId);
        const float hours = rows.isNull("contactHrs") ? 0 : rows.field("contactHrs").toFloat();

        // Hours and part-time counts are added only here, once per slot, however many groups the
        // slot has.
        const auto fillFirst = [&](AtaRow& r, bool withCourse) {
            r.slotId = slotId;
            if (staffChanged) {
                r.staffNumber = staffNumber;
                r.staffName = text(rows, "Name");
                r.staffStatus = text(rows, "Status");
            }
            if (withCourse)
                r.courseCode = courseCode;
            r.instructType = text(rows, "itType");
            r.contactHrs = hours;
            r.noOfPTSlot = ptCount;
            r.slotDuration = duration;
            hoursSum += hours;
            ptSum += ptCount;
        };

        const QStringList groups = slotGroups.value(slotId);
        // A slot without groups gives a single row, which always carries its course.
        if (groups.isEmpty()) {
            fillFirst(addRow(), true);
            continue;
        }
        // For example, a slot with groups A, B and C gives three rows. The first is full and holds
        // A; B and C carry only their group and −1 counts, and their slotId of 0 keeps them out of
        // the transfer.
        for (int g = 1; g <= groups.size(); ++g) {
            const QString& group = groups[g - 1];
            AtaRow& r = addRow();
            if (g == 1) {
                fillFirst(r, courseChanged);
            } else {
                r.noOfPTSlot = -1;
                r.slotDuration = -1;
            }
            r.group = group;
        }
    }
    // rows held at least one row, so the last staff member always gets a subtotal.
    addSubtotal();
    // The count includes the subtotal rows and the extra group rows.
    m_atCnt = qint32(m_rows.size());
}

QString clsATA::ataTable()
{
    const QString name = "ATA_" + gFacultyBranchCode;
    // The code is checked before use, because the name goes into statement text unquoted.
    if (!SqlNames::isPlainName(gFacultyBranchCode))
        throw QelError(-1,
                       QStringLiteral("The table name \"%1\" is not valid: a table name holds only letters, "
                                      "digits and _.")
                           .arg(name),
                       QString::fromLatin1(kSource));
    return name;
}

QStringList clsATA::transferStatements(const QVector<AtaRow>& rows, qint32 count)
{
    const QString table = ataTable();
    // The delete comes first in the same list, so the table's old rows are replaced rather than
    // added to.
    QStringList statements{"delete from " + table};
    // The rows go in batches: one statement per thousand rows, not per row.
    MultiRowInsert inserts(
        "insert into " + table +
        " (atSlotId, atStaffNumber, atStaffName, atStaffStatus, atCourseCode, atInstructType, "
        "atContactHrs, atGroup, atPTSlot, atSlotDuration)");
    QString staffNumber, staffName, staffStatus, courseCode, instructType;
    // Empty texts carry the values of the previous row forward; row 1 takes its own.
    const auto carry = [](QString& kept, const QString& value, bool first) {
        if (first || !value.isEmpty())
            kept = value;
    };
    // count is clamped to the rows held, so a count larger than the list reads no further.
    for (qint32 n = 1; n <= count && n <= rows.size(); ++n) {
        const AtaRow& r = rows[n - 1];
        // Subtotal rows and extra group rows have slotId 0 and are left out.
        if (r.slotId <= 0)
            continue;
        const bool first = n == 1;
        carry(staffNumber, r.staffNumber, first);
        carry(staffName, r.staffName, first);
        carry(staffStatus, r.staffStatus, first);
        carry(courseCode, r.courseCode, first);
        carry(instructType, r.instructType, first);
        const QString group = r.group.isEmpty() ? QStringLiteral("N/A") : r.group;
        // Texts go through quoteSql, while numbers go in as numerals, and the duration is rounded
        // to a whole number.
        inserts.add(QString::number(r.slotId) + ", " + modMain::quoteSql(staffNumber) + ", " +
                    modMain::quoteSql(staffName) + ", " + modMain::quoteSql(staffStatus) + ", " +
                    modMain::quoteSql(courseCode) + ", " + modMain::quoteSql(instructType) + ", " +
                    numberText(r.contactHrs) + ", " + modMain::quoteSql(group) + ", " +
                    QString::number(r.noOfPTSlot) + ", " + QString::number(qRound(r.slotDuration)));
    }
    // Writes the last partial batch; without it, the rows after the last full thousand would be
    // lost.
    inserts.flushInto(statements);
    return statements;
}

qint16 clsATA::doTransferDataATA()
{
    const ModData::LongTimeout longJob;
    const ServerWaitEvents painting;
    // The pacer ticks once per statement through the callback, and the table name doubles as the
    // name of the lock.
    EventLoopPacer pacer;
    // Under the table's lock: two transfers at once would both empty it and then wait on each other.
    TimetableTransaction::runStatements(TimetableTransaction::Database::FacultyData,
                                        transferStatements(m_rows, m_atCnt), [&] { pacer.tick(); },
                                        {ataTable()});
    return 0;
}

bool clsATA::isPrevDataExist() const
{
    // Sets the shared gSQL as a side effect; any row at all makes the result true.
    gSQL = "select * from " + ataTable();
    return !modMain::getRecordsetFacultyData(gSQL).eof();
}
