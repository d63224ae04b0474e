// The save of course groups: per group, the registration system's registered count and central
// maximum, the local writes by the save option, and the class row of the registration system.
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "dataaccess/xml.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/clsGrpDtl.h"
#include "platform/QelError.h"
#include "platform/StoredChanges.h"

namespace
{
const QString kCourseGroupGone =
    QStringLiteral("This course group no longer exists: another user has removed its last slot. Its details "
                   "were not saved.");
const QString kBusyText = QStringLiteral("Another user was changing the slots of this course at the same "
                                         "moment, so this group's details were not saved. Please try again.");

QString number(qint64 value)
{
    return QString::number(value);
}

// Posts one statement to a page of the registration system's web service; the answer goes to
// gWebResult.
void postStatement(const char* page, const QString& statement)
{
    gWebParams.removeAll();
    gWebParams.add(QStringLiteral("sql"), statement);
    gWebUrl = installation().webHost + QLatin1String(page);
    xml::doParseResponse(xml::doPostForm(gWebUrl, gWebParams), gWebResult);
}

// A number of the registration system's answer; anything else stops the save with a clear message.
qint32 answerNumber(int cell)
{
    const QString text = gWebResult.cell(0, cell);
    if (!Numbers::isNumeric(text))
        throw QelError(
            13,
            QStringLiteral("The registration system answered \"%1\" where a number was expected.").arg(text),
            QStringLiteral("clsGrpDtl"));
    return Numbers::toInt32(text);
}

bool answeredNoData()
{
    return gWebResult.cell(0, 0) == QLatin1String("no data");
}
} // namespace

QString clsGrpDtl::mapFacultyCode(const QString& code)
{
    static const QList<QPair<QString, QString>> mapping = {{"IS", "IM"},   {"OM", "BM"},  {"HP", "HEP"},
                                                           {"PI", "CITU"}, {"PB", "APB"}, {"PS", "PI"}};
    for (const auto& [from, to] : mapping)
        if (code == from)
            return to;
    return code;
}

QString clsGrpDtl::ombrelFacultyClause() const
{
    if (gCampusId == 2 || gCampusId == 85)
        return " and hdr_code_faculty = " + modMain::quoteSql(mapFacultyCode(gFacultyCodeMain));
    return " and hdr_code_campus = " + modMain::quoteSql(gFacultyCodeOther);
}

QString clsGrpDtl::getGrpForGrpId(qint32 grpId)
{
    gSQL = "select Grp from Grp where Grp_ID = " + number(grpId);
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text("Grp");
}

QString clsGrpDtl::getSbjCodeForSbjId(qint32 sbjId)
{
    gSQL = "select Sbj_Code from qeltest.dbo.subject where Sbj_ID = " + number(sbjId);
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text("Sbj_Code").trimmed();
}

qint32 clsGrpDtl::getNewcgpId()
{
    return modMain::nextId("aCrsGrpProg", "cgpId", "maxId");
}

void clsGrpDtl::doUpdateGrpDtl(int useLocal)
{
    for (Group& g : m_groups) {
        // 1. The group and course as the registration system names them.
        const QString grp = getGrpForGrpId(g.grpId);
        const QString course = getSbjCodeForSbjId(m_cgCrsId);
        // The statement text up to the group name, and after it.
        const QString head = " from class_hdr,class_dtl Where hdr_id = dtl_hdr_id and hdr_code_semester = " +
                             modMain::quoteSql(gSemesterLabel) + " and dtl_group = ";
        const QString tail = " and hdr_courseid = " + modMain::quoteSql(course) + ombrelFacultyClause();

        // 2. Registered count and central maximum.
        postStatement("/excel/getHead.asp",
                      "select dtl_total_cur,dtl_total_max" + head + modMain::quoteSql(grp) + tail);
        const qint32 registered = answeredNoData() ? 0 : answerNumber(0);
        const qint32 centralMax = answeredNoData() ? 0 : answerNumber(1);

        // 3. The maximum check.
        qint32 maximum = g.savedMax.value_or(m_enteredMax);
        if (registered > maximum) {
            MessageBox::message(nullptr,
                                "Update maximum tidak berjaya kerana bilangan student yg mendaftar adalah "
                                "melebihi nilai " +
                                    number(registered) + "/" + number(maximum),
                                QStringLiteral("Warning"), MessageBox::Critical);
            maximum = centralMax;
        }
        g.savedMax = maximum;

        // A box that showed none of its entries keeps the group's stored value.
        QString status = m_enteredStatus, mode = m_enteredMode;
        if (status.isEmpty() || mode.isEmpty()) {
            gSQL =
                "select cgGrpStatus, cgModeOfStudy from aCourseGroup where cgCrsId = " + number(m_cgCrsId) +
                " and cgGrpId = " + number(g.grpId);
            RowSet stored = ModData::getRecordset(gSQL);
            if (status.isEmpty() && !stored.eof())
                status = stored.text("cgGrpStatus").trimmed();
            if (mode.isEmpty() && !stored.eof())
                mode = stored.text("cgModeOfStudy").trimmed();
        }

        // 4. Local writes.
        const qint64 storedBefore = StoredChanges::count();
        writeLocal(g, useLocal, m_enteredStatus.isEmpty() ? QString() : status,
                   m_enteredMode.isEmpty() ? QString() : mode);
        if (StoredChanges::count() != storedBefore)
            m_saved << "group " + grp.trimmed() +
                           (useLocal == 0 ? QStringLiteral(" in the central staging copy")
                                          : QStringLiteral(" in the timetable"));

        // 5, 6. Slot and program lists of the current semester.
        const QString slotList = ombrelSlotList(g);
        const QString programs = ombrelProgramList(g);

        // 7. The registration system's row id (the group name trimmed unless it is a number).
        const QString idGroup = Numbers::isNumeric(grp) ? grp : grp.trimmed();
        postStatement("/excel/getHead.asp", "select dtl_id" + head + modMain::quoteSql(idGroup) + tail);
        const qint32 dtlId = answeredNoData() ? 0 : answerNumber(0);

        // 8. The registration system's row.
        postStatement("/excel/insertHead.asp",
                      " update class_dtl set dtl_total_max=" + number(maximum) + " , " +
                          " dtl_fr_type=" + modMain::quoteSql(status) + ", " +
                          " dtl_Status=" + modMain::quoteSql(number(m_enteredOpenReg)) + ", " +
                          " dtl_studymode_type=" + modMain::quoteSql(mode) + ", " +
                          " dtl_code_program = " + modMain::quoteSql(programs) + ", " +
                          " dtl_slot_datetime = " + modMain::quoteSql(slotList) + " " +
                          " where dtl_id = " + number(dtlId));
        if (dtlId != 0) {
            StoredChanges::note();
            m_saved << "group " + grp.trimmed() + " in the registration system";
        }
    }
}

void clsGrpDtl::doSave(bool withChanges)
{
    m_saved.clear();
    try {
        // The change log compares the timetable database with the staging database: it runs while
        // the staging database still holds the old values.
        doUpdateGrpDtl(-1);
        if (!withChanges)
            return;
        const qint64 storedBefore = StoredChanges::count();
        try {
            doUpdateaChangesTables();
        } catch (...) {
            if (StoredChanges::count() != storedBefore)
                m_saved << QStringLiteral("the change rows for the registration system");
            throw;
        }
        m_saved << QStringLiteral("the change rows for the registration system");
        doUpdateGrpDtl(0);
    } catch (const QelError& e) {
        throwWithSaved(e.number());
    } catch (...) {
        throwWithSaved(-1);
    }
}

void clsGrpDtl::throwWithSaved(long number) const
{
    // A failure after something was stored says what was, never that nothing changed; one before
    // anything was stored goes on as it is.
    if (m_saved.isEmpty())
        throw;
    throw QelError(number,
                   "Not everything was saved: " + modErrorTrap::currentErrorDescription() +
                       " Already saved: " + m_saved.join(QStringLiteral(", ")) + '.',
                   QStringLiteral("clsGrpDtl"));
}

// The group's local statements of the save option, in one transaction. An empty status or mode is
// left as stored.
void clsGrpDtl::writeLocal(Group& g, int useLocal, const QString& status, const QString& mode)
{
    const QString where = " Where cgCrsId = " + number(m_cgCrsId) + " and cgGrpId = " + number(g.grpId);
    QStringList statements;
    auto programs = [&] {
        statements << "Delete from acrsgrpprog where cgpcgId=" + number(g.cgId);
        for (qint32 prgId : std::as_const(g.prgIds))
            statements << "Insert Into acrsgrpprog (cgpId,cgpcgId,cgpPrgId) VALUES(0," + number(g.cgId) +
                              "," + number(prgId) + ")";
    };
    const QString openReg = modMain::quoteSql(number(m_enteredOpenReg));
    switch (m_saveOption) {
    case 0:
        statements << "Update aCourseGroup Set cgMaxStud=" + number(*g.savedMax) + where;
        break;
    case 1:
        if (!mode.isEmpty())
            statements << "Update aCourseGroup Set cgModeOfStudy=" + modMain::quoteSql(mode) + where;
        break;
    case 2:
        if (!status.isEmpty())
            statements << "Update aCourseGroup Set cgGrpStatus=" + modMain::quoteSql(status) + where;
        break;
    case 3:
        statements << "Update aCourseGroup Set cgOpenReg=" + openReg + where;
        break;
    case 4:
        programs();
        break;
    case 5:
    case -1: {
        programs();
        QString set = "cgMaxStud=" + number(*g.savedMax);
        if (!status.isEmpty())
            set += ", cgGrpStatus=" + modMain::quoteSql(status);
        set += ", cgOpenReg=" + openReg;
        if (!mode.isEmpty())
            set += ", cgModeOfStudy=" + modMain::quoteSql(mode);
        statements << "Update aCourseGroup Set " + set + where;
        break;
    }
    default:
        break;
    }
    if (statements.isEmpty())
        return;
    // The group's programs are never left deleted and not inserted again.
    if (useLocal == 0) {
        TimetableTransaction::runStatements(TimetableTransaction::Database::Staging, statements);
        return;
    }
    // Under the locks of every slot change: another user's removal of the course group's last slot,
    // which deletes the course group with its programs, comes before this write, which is then
    // refused, or after it, and takes the programs written here.
    TimetableTransaction::run(aModInsertSlot::slotLocks(), kBusyText, [&] {
        gSQL = "select cgId from aCourseGroup where cgId = " + number(g.cgId);
        if (ModData::getRecordset(gSQL).eof())
            throw QelError(-1, kCourseGroupGone, QStringLiteral("doUpdateGrpDtl"));
        for (const QString& statement : std::as_const(statements)) {
            gSQL = statement;
            ModData::getRecordset(gSQL);
        }
    });
}

QString clsGrpDtl::ombrelSlotList(const Group& g)
{
    gSQL =
        "select distinct DayIndex, StartIndex, EndIndex from Slot_Sbj, Slot_Grp where Slot_Sbj.SbjSlot_ID = "
        "Slot_Grp.SbjSlot_ID and Slot_Sbj.sesi = " +
        number(gSesi) + " and Slot_Grp.Grp_ID = " + number(g.grpId) +
        " and Slot_Sbj.Sbj_ID = " + number(m_cgCrsId);
    QStringList items;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        items << rows.text("DayIndex") + ':' + rows.text("StartIndex") + ';' + rows.text("EndIndex");
    return items.join(',');
}

QString clsGrpDtl::ombrelProgramList(const Group& g)
{
    gSQL = "select distinct prgProgram from aCrsGrpProg, aCourseGroup, aProgram where cgpcgId = cgId and "
           "cgpPrgId = "
           "prgId and exists (select 1 from Slot_Sbj, Slot_Grp where Slot_Sbj.SbjSlot_ID = "
           "Slot_Grp.SbjSlot_ID and "
           "Slot_Sbj.sesi = " +
           number(gSesi) +
           " and Slot_Sbj.Sbj_ID = cgCrsId and Slot_Grp.Grp_ID = cgGrpId) and cgGrpId = " + number(g.grpId) +
           " and cgCrsId = " + number(m_cgCrsId);
    QStringList items;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        items << rows.text("prgProgram").trimmed();
    return items.join(',');
}
