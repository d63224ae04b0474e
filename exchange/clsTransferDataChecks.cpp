// The checks before a transfer and the transfer lock's test.
#include <QMap>
#include <QSet>

#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "exchange/TransferLock.h"
#include "exchange/clsTransferData.h"

namespace
{
// The cap on the codes getCrsNotExistInOmbrel returns: the outer loop and the inner break both
// stop once the list holds this many.
constexpr int kMaxMissingCourses = 19;
// Codes per "in (...)" statement. With 4500 codes the lookups use 2000, 2000 and then 500 codes,
// and they stop earlier once 19 codes are missing.
constexpr qsizetype kCodesPerStatement = 2000;

// A code as the server compares it: without trailing blanks, letter case ignored.
QString codeKey(const QString& code)
{
    QString key = code;
    // Only trailing spaces are chopped, so a leading blank still makes two codes differ. For
    // example, "Ab12  " gives the key "ab12".
    while (key.endsWith(' '))
        key.chop(1);
    return key.toCaseFolded();
}
} // namespace

bool clsTransferData::isFacultyBranchCanTransferData()
{
    // The faculty is found by gFacultyBranchCode in the central database. The result is false both
    // when no row matches and when the row has faAllowTransfer other than 1.
    gSQL = "Select faId from aFaculty Where faName = " + modMain::quoteSql(gFacultyBranchCode) +
           " and faAllowTransfer = 1";
    return !modMain::getRecordsetCentral(gSQL).eof();
}

QString clsTransferData::isTransferInProcess()
{
    // The test, the creation of the rows and the release of a stale lock as one step under the
    // settings table's lock: two workstations testing at once never both create the rows.
    QString holder;
    // The lambda writes holder by reference, so the lock holder outlives the call. The message is
    // the text given when another workstation holds the same table lock.
    TimetableTransaction::run({QStringLiteral("aAdminData")},
                              QStringLiteral("Another user was testing the transfer lock at the same moment. "
                                             "Please try again."),
                              [&holder] { holder = testLock(); });
    return holder;
}

QString clsTransferData::testLock()
{
    // Both lock params are read in one pass. Names are trimmed and lowercased as map keys, so each
    // list keeps every row's value of its param in the order the rows came.
    gSQL = "Select adParam, adValue from aAdminData Where adParam in ('Transferstatus', 'UserTransfer')";
    QMap<QString, QStringList> values;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        values[rows.text("adParam").trimmed().toLower()] << rows.text("adValue");
    const QStringList status = values.value(QStringLiteral("transferstatus"));
    const QStringList user = values.value(QStringLiteral("usertransfer"));
    // A missing status row counts as a free lock: it is created as "-1". The user row is created
    // only when it is missing too, and an existing one keeps its value.
    if (status.isEmpty()) {
        storeLockRow(QStringLiteral("Transferstatus"), QStringLiteral("-1"), false);
        if (user.isEmpty())
            storeLockRow(QStringLiteral("UserTransfer"), QStringLiteral("-1"), false);
        return {};
    }
    // Rows stored twice (by workstations that tested at once before this step had its lock) would
    // refuse every transfer: each becomes one row again, with the value read first.
    if (status.size() > 1)
        storeLockRow(QStringLiteral("Transferstatus"), status.first(), true);
    if (user.size() > 1)
        storeLockRow(QStringLiteral("UserTransfer"), user.first(), true);
    const QString value = status.first();
    // "-1" marks a free lock; any other value is the minute the lock was taken or last refreshed.
    if (value == "-1")
        return {};
    if (TransferLock::isStale(Numbers::toInt32(value), TransferLock::currentMinute())) {
        // The update matches the value that was read, so if the holder refreshed its minute in the
        // meantime, nothing changes and the lock stays held.
        gSQL = "Update aAdminData set adValue = '-1' Where adParam = 'Transferstatus' and adValue = " +
               modMain::quoteSql(value);
        ModData::getRecordset(gSQL);
        return {};
    }
    // A held lock gives the user's login name. When no UserTransfer row exists the result is
    // empty, which callers read as a free lock.
    return user.isEmpty() ? QString() : user.first();
}

void clsTransferData::storeLockRow(const QString& param, const QString& value, bool replace)
{
    // Without replace, the insert adds a row beside any existing rows of the param.
    if (replace) {
        gSQL = "Delete from aAdminData Where adParam = " + modMain::quoteSql(param);
        ModData::getRecordset(gSQL);
    }
    gSQL = "Insert Into aAdminData (adParam, adValue) Values (" + modMain::quoteSql(param) + ", " +
           modMain::quoteSql(value) + ")";
    ModData::getRecordset(gSQL);
}

bool clsTransferData::isPrevTransferStillExist()
{
    const QString code = facultyTableCode();
    // The change tables' lock is held until the function returns, the same lock that doChkChanges
    // holds during a run.
    const TableLockHold changeTables = changeTablesLock();
    gSQL = "Select faRequestUpdate from aFaculty Where faName = " + modMain::quoteSql(code);
    RowSet faculty = modMain::getRecordsetCentral(gSQL);
    // A missing faculty row counts as not waiting.
    const bool waiting = !faculty.eof() && faculty.field("faRequestUpdate").toInt() == 1;
    const std::pair<const char*, const char*> tables[] = {{"aChanges_SlotInfo_", "chsiId"},
                                                          {"aChanges_grpProp_", "chgpId"},
                                                          {"aChanges_ClashInfo_", "chciId"},
                                                          {"achanges_deletedGrp_", "chdgId"}};
    // The tables are checked in order. While waiting, the first table with rows returns true and
    // later tables go unchecked. When not waiting, each table with rows is emptied. Example: not
    // waiting, SlotInfo holds 3 rows and the others none, so SlotInfo is emptied and the result is
    // false.
    for (const auto& [table, idColumn] : tables) {
        gSQL = "Select count(" + QString::fromLatin1(idColumn) + ") as noofdata from " +
               QString::fromLatin1(table) + code;
        if (modMain::getRecordsetFacultyData(gSQL).field("noofdata").toInt() == 0)
            continue;
        if (waiting)
            return true;
        gSQL = "Delete from " + QString::fromLatin1(table) + code;
        modMain::getRecordsetFacultyData(gSQL);
    }
    return false;
}

QString clsTransferData::getCrsNotExistInOmbrel()
{
    const ServerWaitEvents painting;
    // Each code appears once, in code order, and untrimmed; only courses open for registration
    // that have at least one slot are listed.
    gSQL = "select Sbj_Code from qeltest.dbo.subject, Slot_Sbj where qeltest.dbo.subject.Sbj_ID = "
           "Slot_Sbj.Sbj_ID and crsOpenForReg = 1 group by Sbj_Code order by Sbj_Code";
    QStringList codes;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        codes << rows.text("Sbj_Code");
    // The codes are looked up trimmed, many per statement, in code order until enough are missing.
    QStringList missing;
    for (qsizetype i = 0; i < codes.size() && missing.size() < kMaxMissingCourses; i += kCodesPerStatement) {
        // The event loop runs once per statement, before the lookup.
        doEvents();
        const QStringList part = codes.mid(i, kCodesPerStatement);
        QStringList literals;
        for (const QString& code : part)
            literals << modMain::quoteSql(code.trimmed());
        gSQL = "Select crsCourseCode from aCourse Where crsCourseCode in (" + literals.join(',') + ")";
        QSet<QString> found;
        for (RowSet rows = modMain::getRecordsetCentral(gSQL); !rows.eof(); rows.moveNext())
            found.insert(codeKey(rows.text("crsCourseCode")));
        for (const QString& code : part) {
            if (missing.size() >= kMaxMissingCourses)
                break;
            if (!found.contains(codeKey(code)))
                missing << code;
        }
    }
    // Example: "C1,C2", or an empty string when every code exists.
    return missing.join(',');
}

QString clsTransferData::isAllStaffHasStaffNum()
{
    gSQL = "Select Staff_No, Staff_Num from Staff";
    for (RowSet staff = ModData::getRecordset(gSQL); !staff.eof(); staff.moveNext())
        if (staff.text("Staff_No").trimmed().isEmpty())
            return staff.text("Staff_Num");
    return {};
}

QString clsTransferData::isAllCourseHasCoordinator()
{
    gSQL = "Select Sbj_Code from qeltest.dbo.subject";
    for (RowSet courses = ModData::getRecordset(gSQL); !courses.eof(); courses.moveNext()) {
        const QString code = courses.text("Sbj_Code");
        // One query per course. A course whose crsstfId matches no Staff row returns its code; a
        // matching staff row with an empty Staff_No still counts as a coordinator.
        gSQL = "Select Staff_No from qeltest.dbo.subject, Staff Where Staff.Staff_ID = "
               "qeltest.dbo.subject.crsstfId and Sbj_Code = " +
               modMain::quoteSql(code);
        if (ModData::getRecordset(gSQL).eof())
            return code;
    }
    return {};
}

bool clsTransferData::isLstOfCoursesExist()
{
    gSQL = "Select count(crsCode) as noOfCrs from aListOfCourses_" + facultyTableCode();
    // The count is read from the faculty's course list in the data database.
    return modMain::getRecordsetFacultyData(gSQL).field("noOfCrs").toInt() > 0;
}
