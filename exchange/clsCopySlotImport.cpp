// The import half of the slot import: the removal of same-name groups and the copy of slots, with
// their groups, course groups, staff and rooms, into the current timetable.
#include <QHash>
#include <QMetaType>
#include <QProgressBar>

#include "common/HourglassGuard.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "editing/amodCrsGrp.h"
#include "exchange/clsCopySlot.h"
#include "masterdata/clsProgram.h"
#include "platform/QelError.h"

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// Returns true only for an open result with at least one row, so a failed statement reads as "no
// row".
bool hasRow(const QString& statement)
{
    const RowSet rows = timetableQuery(statement);
    return rows.isOpen() && !rows.eof();
}

// The database server's current date and time, in the text form the slot store writes.
const QString kServerNow = QStringLiteral("date_format(now(), '%Y-%m-%d %H:%i:%s')");

// A value read from the source as an SQL literal of the insert that copies it.
QString sqlValue(const QVariant& value)
{
    // Null or invalid values become an unquoted NULL. Text, byte and date/time values are quoted
    // through quoteSql, and bools become 1 or 0. Floating values use 17 significant digits so that
    // a double reads back unchanged (2.5 gives "2.5"). Everything else, integers included, is
    // written unquoted through toString.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return modMain::quoteSql(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return value.toString();
    }
}

// Ids joined by commas for an "in (...)" list.
QString idList(const QVector<qint32>& ids)
{
    // {4, 9} gives "4, 9". Callers test for an empty vector before building an "in (...)" list
    // from the result.
    QStringList texts;
    for (qint32 id : ids)
        texts << number(id);
    return texts.join(", ");
}

// What a column of the local table takes: NULL or not, and at most how many characters of text.
struct ColumnRule {
    // These defaults apply to a column the schema query did not return: it passes as nullable, and
    // a width of 0 means no length check.
    bool nullable = true;
    qint64 width = 0;
};

// Read once per timetable database and table.
QHash<QString, ColumnRule> localColumns(const QString& table)
{
    // The cache is static and is keyed by lower-case database and table, so switching timetable
    // databases reads the schema again. An empty result, for example an unknown table, is not
    // cached and is queried again on the next call.
    static QHash<QString, QHash<QString, ColumnRule>> known;
    const QString key = gDBName.toLower() + '.' + table.toLower();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    QHash<QString, ColumnRule> rules;
    for (RowSet rows = timetableQuery(
             "select column_name as col, is_nullable as nullable, character_maximum_length as width from "
             "information_schema.columns where table_schema = database() and lower(table_name) = lower(" +
             modMain::quoteSql(table) + ")");
         rows.isOpen() && !rows.eof(); rows.moveNext())
        rules.insert(rows.text("col").toLower(),
                     {rows.text("nullable") == QLatin1String("YES"), rows.field("width").toLongLong()});
    if (!rules.isEmpty())
        known.insert(key, rules);
    return rules;
}

// A source member (group, staff member or room) whose values the local table cannot hold stops the
// import with its name, before anything of it is written; the caller's transaction undoes the rest.
void checkImportable(const QString& table, const QString& name, const QList<QPair<QString, QVariant>>& values)
{
    static const QHash<QString, QString> kinds = {
        {"grp", "The group"}, {"staff", "The staff member"}, {"room", "The room"}};
    // The three member tables get a word for the message; any other table is named as it is.
    const QString kind = kinds.value(table.toLower(), table);
    // Names longer than 40 characters are cut to their first 40 followed by "...".
    const QString shown = name.size() > 40 ? name.left(40) + "..." : name;
    const QHash<QString, ColumnRule> rules = localColumns(table);
    for (const auto& [column, value] : values) {
        const ColumnRule rule = rules.value(column.toLower());
        // A null value is refused only for a column the schema reports as NOT NULL.
        if ((!value.isValid() || value.isNull()) && !rule.nullable)
            throw QelError(-1,
                           QStringLiteral("%1 \"%2\" of the source timetable cannot be imported: it has no "
                                          "%3, which this timetable requires.")
                               .arg(kind, shown, column));
        // Characters are counted as code points through toUcs4, so a character outside the basic
        // plane counts once. For example, an 11-character name against a width of 10 throws
        // QelError(-1).
        if (rule.width > 0 && !value.isNull() && value.toString().toUcs4().size() > rule.width)
            throw QelError(-1,
                           QStringLiteral("%1 \"%2\" of the source timetable cannot be imported: its %3 has "
                                          "more than %4 characters, which this timetable cannot hold.")
                               .arg(kind, shown, column)
                               .arg(rule.width));
    }
}

QVector<qint32> idsOf(const QString& statement, const QString& column)
{
    QVector<qint32> ids;
    // One id per row of the named column; a failed statement gives an empty vector.
    for (RowSet rows = timetableQuery(statement); rows.isOpen() && !rows.eof(); rows.moveNext())
        ids << rows.field(column).toInt();
    return ids;
}
} // namespace

QStringList clsCopySlot::importIdTables()
{
    // The slot locks (the import removes and writes slots), program ids drawn as maximum plus one,
    // and the member tables whose missing rows it adds after looking them up by name, as their
    // master-data windows' saves do.
    return aModInsertSlot::slotLocks() << QStringLiteral("aProgram") << QStringLiteral("Grp")
                                       << QStringLiteral("Room") << QStringLiteral("Staff");
}

bool clsCopySlot::isGrpExistInLocalDB(const QString& crsCode, const QString& grpName)
{
    // Only a group that carries a slot of the course counts, with both the slot and the group in
    // the login's campus and faculty. A group that has only a course group of the course is not
    // found.
    return hasRow(
        "select Grp.Grp_ID from Grp inner join Slot_Grp on Grp.Grp_ID = Slot_Grp.Grp_ID inner join "
        "Slot_Sbj on Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID inner join qeltest.dbo.subject crs on "
        "Slot_Sbj.Sbj_ID = crs.Sbj_ID where crs.Sbj_Code = " +
        modMain::quoteSql(crsCode) + " and Grp.Grp = " + modMain::quoteSql(grpName) +
        modMain::campusFacultyFilter("Slot_Sbj") + modMain::campusFacultyFilter("Grp"));
}

void clsCopySlot::removePreviousGroup(const QString& crsCode, const QString& grpName)
{
    const QString course = modMain::quoteSql(crsCode);
    const QString group = modMain::quoteSql(grpName);
    // Both sets are read before anything goes, so that every delete works on the same rows.
    const QVector<qint32> courseGroups = idsOf(
        "select aCourseGroup.cgId from aCourseGroup inner join qeltest.dbo.subject crs on crs.Sbj_ID = "
        "aCourseGroup.cgCrsId inner join Grp on aCourseGroup.cgGrpId = Grp.Grp_ID where crs.Sbj_Code = " +
            course + " and Grp.Grp = " + group + modMain::campusFacultyFilter("Grp"),
        "cgId");
    // Slots are found by group name through Slot_Grp and limited to the login's campus and
    // faculty. distinct leaves one id per slot even when several of its groups match the name.
    const QVector<qint32> removedSlots =
        idsOf("select distinct Slot_Sbj.SbjSlot_ID from Slot_Sbj inner join qeltest.dbo.subject crs on "
              "Slot_Sbj.Sbj_ID = crs.Sbj_ID inner join Slot_Grp on Slot_Sbj.SbjSlot_ID = Slot_Grp.SbjSlot_ID "
              "inner join Grp on Slot_Grp.Grp_ID = Grp.Grp_ID where crs.Sbj_Code = " +
                  course + " and Grp.Grp = " + group + modMain::campusFacultyFilter("Slot_Sbj") +
                  modMain::campusFacultyFilter("Grp"),
              "SbjSlot_ID");
    // The course group's program links and slot links are deleted before the aCourseGroup rows
    // they point to.
    if (!courseGroups.isEmpty()) {
        const QString cg = idList(courseGroups);
        timetableQuery("delete from aCrsGrpProg where cgpcgId in (" + cg + ")");
        timetableQuery("delete from aCrsGrpSlotSbj where cgsscgId in (" + cg + ")");
        timetableQuery("delete from aCourseGroup where cgId in (" + cg + ")");
    }
    if (removedSlots.isEmpty())
        return;
    const QString slotIds = idList(removedSlots);
    // Nothing may refer to a removed slot: other course groups' links and part-time hours go too.
    timetableQuery("delete from aCrsGrpSlotSbj where cgssSlotSbjId in (" + slotIds + ")");
    timetableQuery("delete from aPTSlot where ptsSlotSbjId in (" + slotIds + ")");
    // Slot_Sbj goes last, after every link table keyed by SbjSlot_ID.
    for (const char* table : {"Slot_Grp", "Slot_Room", "Slot_Staff", "Slot_Sbj"})
        timetableQuery(QStringLiteral("delete from ") + QLatin1String(table) + " where SbjSlot_ID in (" +
                       slotIds + ")");
}

qint16 clsCopySlot::doCopySlot(bool copyStaff, bool copyRoom)
{
    // Cleared first, so skippedItems reports only this import.
    m_skipped.clear();
    // This must run before the condition check. It sets m_localCrsId to curCourse's local id and
    // leaves the old value when the course is missing, which chkImportCondition then reports as
    // kCourseNotInLocalDB.
    setLocalCrsId();
    const qint16 condition = chkImportCondition();
    if (condition != kImportDone)
        return condition;
    QStringList names;
    // The chosen names come from the group list (1..grpCnt). With none chosen, the import ends as
    // done and writes nothing.
    for (qint32 i = 1; i <= m_grpCnt; ++i)
        names << modMain::quoteSql(getGrp(i));
    if (names.isEmpty())
        return kImportDone;

    // One row per pair of a source slot and a chosen group.
    RowSet rows = openSourceRecordset(
        "select Slot_Grp.SbjSlot_ID, Grp.Grp from Grp inner join Slot_Grp on Grp.Grp_ID = Slot_Grp.Grp_ID "
        "inner join Slot_Sbj on Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID where Slot_Sbj.Sbj_ID = " +
        number(m_curcrsId) + " and Grp.Grp in (" + names.join(", ") +
        ") order by Slot_Grp.SbjSlot_ID, Grp.Grp");
    if (!rows.isOpen() || rows.eof())
        return kImportDone;
    const qint32 total = rows.recordCount();
    qint32 n = 0;
    qint32 previousSourceSlot = 0;
    qint32 newSlotId = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++n;
        if (m_progress)
            m_progress->setValue(int(double(n) / total * 100));
        // The event loop runs on every row so the window stays responsive and the progress bar
        // repaints.
        doEvents();
        const qint32 sourceSlot = rows.field("SbjSlot_ID").toInt();
        if (sourceSlot != previousSourceSlot) {
            previousSourceSlot = sourceSlot;
            newSlotId = doImportSlotSbj(sourceSlot);
        }
        // A slot gone from the source meanwhile gets no links.
        if (newSlotId == 0)
            continue;
        doImportSlotGrp(rows.text("Grp"), newSlotId);
        // Staff and rooms are requested once per chosen group of a slot; linkSourceMembers'
        // existence check stops the second request from linking anything twice.
        if (copyStaff)
            doImportSlotStaff(sourceSlot, newSlotId);
        if (copyRoom)
            doImportSlotRoom(sourceSlot, newSlotId);
    }
    return kImportDone;
}

QString clsCopySlot::getErrMsg(qint16 errNum)
{
    // kImportDone and any unknown code give an empty message.
    switch (errNum) {
    case kCourseNotInLocalDB:
        return QStringLiteral("The selected course is not exit in your database. Please insert the course "
                              "before proceed with this action.");
    case kCourseHasSlots:
        return QStringLiteral("At least one slot has been allocated to this course. Import slot cannot be "
                              "done under this condition.");
    default:
        return {};
    }
}

void clsCopySlot::doImportSlotGrp(const QString& grpName, qint32 newSlotId)
{
    // A group found neither locally nor in the source gets no Slot_Grp row and no course-group
    // link; getLocalGrpId has already added it to m_skipped.
    const qint32 localGrpId = getLocalGrpId(grpName);
    if (localGrpId == 0)
        return;
    timetableQuery("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (" + number(newSlotId) + ", " +
                   number(localGrpId) + ")");
    doImportCourseGroup(localGrpId, newSlotId, grpName);
}

void clsCopySlot::linkSourceMembers(const QString& statement, const QString& column, const QString& table,
                                    const QString& linkColumns, const QString& idColumn, qint32 newSlotId,
                                    const std::function<qint32(const QString&)>& localId,
                                    const std::function<QString(qint32)>& linkValues)
{
    RowSet members = openSourceRecordset(statement);
    for (; members.isOpen() && !members.eof(); members.moveNext()) {
        // localId copies a member that is missing locally, so a name can cost a source read and an
        // insert before it is linked.
        const qint32 id = localId(members.text(column));
        // A member that could not be copied gets no link; one the slot has already, no second.
        if (id == 0 || hasRow("select " + idColumn + " from " + table + " where " + idColumn + " = " +
                              number(id) + " and SbjSlot_ID = " + number(newSlotId)))
            continue;
        timetableQuery("insert into " + table + " (" + linkColumns + ") values (" + linkValues(id) + ")");
    }
}

void clsCopySlot::doImportSlotStaff(qint32 sourceSlotId, qint32 newSlotId)
{
    linkSourceMembers(
        "select Staff.Staff_Num from Staff inner join Slot_Staff on Staff.Staff_ID = Slot_Staff.Staff_ID "
        "where "
        "Slot_Staff.SbjSlot_ID = " +
            number(sourceSlotId),
        "Staff_Num", "Slot_Staff", "sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek", "Staff_ID", newSlotId,
        [this](const QString& n) { return getLocalStaffId(n); },
        [newSlotId](qint32 staffId) {
            // The source's week count is not copied: an imported member teaches every week.
            return modMain::quoteSql(number(aModInsertSlot::getNewSstId())) + ", " + number(newSlotId) +
                   ", " + number(staffId) + ", 'FULL'";
        });
}

void clsCopySlot::doImportSlotRoom(qint32 sourceSlotId, qint32 newSlotId)
{
    linkSourceMembers(
        "select Room.Room from Room inner join Slot_Room on Room.Room_ID = Slot_Room.Room_ID where "
        "Slot_Room.SbjSlot_ID = " +
            number(sourceSlotId),
        "Room", "Slot_Room", "SbjSlot_ID, Room_ID", "Room_ID", newSlotId,
        [this](const QString& r) { return getLocalRoomId(r); },
        [newSlotId](qint32 roomId) { return number(newSlotId) + ", " + number(roomId); });
}

void clsCopySlot::doImportCourseGroup(qint32 localGrpId, qint32 newSlotId, const QString& grpName)
{
    qint32 cgId = 0;
    // A course group that already exists locally for the local course and group is reused as it
    // is; its fields and programs are not touched.
    if (amodCrsGrp::isCrsGrpExist(m_localCrsId, localGrpId)) {
        cgId = amodCrsGrp::getcgIdForCrsGrpId(m_localCrsId, localGrpId);
    } else {
        const qint32 sourceCgId = getSourceCgId(grpName);
        // These defaults are used when the source has no course group for that course and group
        // name: 0 students, an empty status, open registration '0' and an empty mode.
        QString maxStud = "0", grpStatus = "''", openReg = "'0'", modeOfStudy = "''";
        if (sourceCgId != 0) {
            const RowSet values = openSourceRecordset(
                "select cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy from aCourseGroup where cgId = " +
                number(sourceCgId));
            if (values.isOpen() && !values.eof()) {
                maxStud = sqlValue(values.field("cgMaxStud"));
                // The status and mode are trimmed before quoting, so any padding read from the
                // source is not copied.
                grpStatus = modMain::quoteSql(values.text("cgGrpStatus").trimmed());
                openReg = sqlValue(values.field("cgOpenReg"));
                modeOfStudy = modMain::quoteSql(values.text("cgModeOfStudy").trimmed());
            }
        }
        cgId = amodCrsGrp::getNewcgId();
        timetableQuery("insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, cgOpenReg, "
                       "cgModeOfStudy) values (" +
                       number(cgId) + ", " + number(m_localCrsId) + ", " + number(localGrpId) + ", " +
                       maxStud + ", " + grpStatus + ", " + openReg + ", " + modeOfStudy + ")");
        if (sourceCgId != 0) {
            RowSet programs = openSourceRecordset(
                "select aProgram.prgProgram, aProgram.prgDescription from aProgram inner join aCrsGrpProg on "
                "aProgram.prgId = aCrsGrpProg.cgpPrgId where aCrsGrpProg.cgpcgId = " +
                number(sourceCgId));
            for (; programs.isOpen() && !programs.eof(); programs.moveNext()) {
                clsProgram program;
                const QString code = programs.text("prgProgram");
                // Programs are looked up by their trimmed code. A missing one is saved through
                // clsProgram with the code as read, then looked up again to get its new id.
                qint32 prgId = program.getprgIdForProgram(code.trimmed());
                if (prgId == 0) {
                    program.setprgId(0);
                    program.setprgProgram(code);
                    program.setprgDescription(programs.text("prgDescription"));
                    program.saveDataProgram();
                    prgId = program.getprgIdForProgram(code.trimmed());
                }
                // The check for an existing row keeps each program linked to the course group only
                // once.
                if (!hasRow("select cgpcgId from aCrsGrpProg where cgpcgId = " + number(cgId) +
                            " and cgpPrgId = " + number(prgId)))
                    timetableQuery("insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, " +
                                   number(cgId) + ", " + number(prgId) + ")");
            }
        }
    }
    // Every path ends here: the course group, whether found or new, is linked to the new slot
    // unless that link already exists.
    if (!hasRow("select cgsscgId from aCrsGrpSlotSbj where cgsscgId = " + number(cgId) +
                " and cgssSlotSbjId = " + number(newSlotId)))
        timetableQuery("insert into aCrsGrpSlotSbj (cgsscgId, cgssSlotSbjId) values (" + number(cgId) + ", " +
                       number(newSlotId) + ")");
}

qint32 clsCopySlot::getSourceCgId(const QString& grpName) const
{
    // The source course group is matched by the source course id curcrsId and the group name. With
    // several rows, the first is used; with none, the result is 0.
    const RowSet rows = openSourceRecordset(
        "select aCourseGroup.cgId from aCourseGroup inner join Grp on aCourseGroup.cgGrpId = Grp.Grp_ID "
        "where aCourseGroup.cgCrsId = " +
        number(m_curcrsId) + " and Grp.Grp = " + modMain::quoteSql(grpName));
    return rows.isOpen() && !rows.eof() ? rows.field("cgId").toInt() : 0;
}

qint32 clsCopySlot::insertMember(const QString& table, const RowSet& source, const QStringList& columns)
{
    // The first column's text names the member in any error, so each caller lists the name column
    // first.
    QList<QPair<QString, QVariant>> checked;
    for (const QString& column : columns)
        checked.append({column, source.field(column)});
    // The check runs before the insert, so an unfit member throws with nothing of it written.
    checkImportable(table, source.text(columns.first()), checked);
    QStringList values;
    for (const QString& column : columns)
        values << sqlValue(source.field(column));
    // The member belongs to the login's faculty, where its views and clash checks look.
    timetableQuery("insert into " + table + " (" + columns.join(", ") + ", campus, faculty) values (" +
                   values.join(", ") + ", " + number(gCampusId) + ", " + number(gFacultyId) + ")");
    // The id comes from last_insert_id on the timetable connection, which is the key of the row
    // just inserted.
    return timetableQuery(QStringLiteral("select last_insert_id() as newId")).field("newId").toInt();
}

qint32 clsCopySlot::getLocalStaffId(const QString& staffNum)
{
    // The name is checked against Staff_Num even when it already exists locally, so an over-long
    // number stops the import either way.
    checkImportable("Staff", staffNum, {{"Staff_Num", staffNum}});
    if (const qint32 id = modMain::getStaffId(staffNum))
        return id;
    const RowSet source = openSourceRecordset(
        "select Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, stfPwd, stfPrivilege, "
        "stfUserGrp from Staff where Staff_Num = " +
        modMain::quoteSql(staffNum));
    // A staff number the source no longer has is recorded as skipped, and 0 tells
    // linkSourceMembers to leave it out.
    if (!source.isOpen() || source.eof()) {
        m_skipped << "Staff " + staffNum;
        return 0;
    }
    return insertMember("Staff", source,
                        {"Staff_Num", "Name", "Staff_No", "Status", "FacBranch", "stfDepartmentCode",
                         "stfPwd", "stfPrivilege", "stfUserGrp"});
}

qint32 clsCopySlot::getLocalGrpId(const QString& grpName)
{
    // The same pattern is used for groups: check the name, reuse a local id, otherwise copy the
    // group's name and description from the source.
    checkImportable("Grp", grpName, {{"Grp", grpName}});
    if (const qint32 id = modMain::getGroupId(grpName))
        return id;
    const RowSet source =
        openSourceRecordset("select Grp, Description from Grp where Grp = " + modMain::quoteSql(grpName));
    if (!source.isOpen() || source.eof()) {
        m_skipped << "Group " + grpName;
        return 0;
    }
    return insertMember("Grp", source, {"Grp", "Description"});
}

qint32 clsCopySlot::getLocalRoomId(const QString& room)
{
    checkImportable("Room", room, {{"Room", room}});
    if (const qint32 id = modMain::getRoomId(room))
        return id;
    // A missing room is copied with its capacity and description from the source.
    const RowSet source = openSourceRecordset("select Room, Capacity, Description from Room where Room = " +
                                              modMain::quoteSql(room));
    if (!source.isOpen() || source.eof()) {
        m_skipped << "Room " + room;
        return 0;
    }
    return insertMember("Room", source, {"Room", "Capacity", "Description"});
}

void clsCopySlot::setLocalCrsId()
{
    // An unknown course leaves m_localCrsId as it was; doCopySlot stops through chkImportCondition
    // before that value is used.
    if (const qint32 id = modMain::getCourseId(m_curCourse))
        m_localCrsId = id;
}

qint32 clsCopySlot::doImportSlotSbj(qint32 sourceSlotId)
{
    // A type without a source row reads as none: the slot takes the local default type.
    const RowSet slot = openSourceRecordset(
        "select Slot_Sbj.DayIndex, Slot_Sbj.StartIndex, Slot_Sbj.EndIndex, Slot_Sbj.Status, "
        "Slot_Sbj.ssWeight, "
        "aInstructionType.itType from Slot_Sbj left join aInstructionType on aInstructionType.itId = "
        "Slot_Sbj.ssitId where Slot_Sbj.SbjSlot_ID = " +
        number(sourceSlotId));
    // 0 means the slot has gone from the source; doCopySlot then gives the group rows of that slot
    // no links.
    if (!slot.isOpen() || slot.eof())
        return 0;
    const QString user = number(gUserStaffId);
    // The copied slot gets the local course id, the login user as creator and modifier, the
    // server's time as both stamps, and the current sesi, campus and faculty. Day, times, status
    // and weight are copied as read.
    timetableQuery(
        "insert into Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, ssitId, "
        "ssusIdcreate, ssusIdModified, ssDatecreate, ssDateModified, sesi, campus, faculty) values (" +
        number(m_localCrsId) + ", " + sqlValue(slot.field("DayIndex")) + ", " +
        sqlValue(slot.field("StartIndex")) + ", " + sqlValue(slot.field("EndIndex")) + ", " +
        sqlValue(slot.field("Status")) + ", " + sqlValue(slot.field("ssWeight")) + ", " +
        number(getLocalItId(slot.text("itType"))) + ", " + user + ", " + user + ", " + kServerNow + ", " +
        kServerNow + ", " + number(gSesi) + ", " + number(gCampusId) + ", " + number(gFacultyId) + ")");
    // The id the server gave this insert on this connection, whatever other clients insert.
    return timetableQuery(QStringLiteral("select last_insert_id() as newSlotId")).field("newSlotId").toInt();
}

qint16 clsCopySlot::getLocalItId(const QString& itType) const
{
    // An empty type, which includes a source slot whose type row is missing (through the left
    // join), and a type name unknown locally both give type id 1.
    if (itType.isEmpty())
        return 1;
    const RowSet rows =
        timetableQuery("select itId from aInstructionType where itType = " + modMain::quoteSql(itType));
    return rows.isOpen() && !rows.eof() ? qint16(rows.field("itId").toInt()) : 1;
}

qint16 clsCopySlot::chkImportCondition() const
{
    // Only the course's presence is checked here; kCourseHasSlots is not returned on this path.
    return isCourseExistInLocalDB() ? kImportDone : kCourseNotInLocalDB;
}

bool clsCopySlot::isSlotExistForCourse() const
{
    return hasRow("select SbjSlot_ID from Slot_Sbj where Sbj_ID = " + number(m_localCrsId));
}

bool clsCopySlot::isCourseExistInLocalDB() const
{
    // This uses the same lookup as setLocalCrsId, so the check agrees with the id the import
    // writes.
    return modMain::getCourseId(m_curCourse) != 0;
}
