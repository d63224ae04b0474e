/*
 * Holds one or more course rows as parallel vectors (id, code, name, credit hours, staff id,
 * open-for-registration, status), which setDataCourse loads and 1-based getters read. Each setter
 * replaces its vector with a single value, and save and delete read only the first element of
 * each. A save checks that the code is unique and writes while holding the subject table's lock. A
 * delete checks whether the course is used, asks the user, then checks again and deletes under
 * locks. Equivalent codes are read, added and removed in aEquivalentCode by the course found
 * through its code. Every statement is built in gSQL.
 */
#include "masterdata/clsCourse.h"

#include "common/InstallationSettings.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/CheckedWrite.h"
#include "platform/QelError.h"

namespace
{
const QString kCourseTable = QStringLiteral("qeltest.dbo.subject");

// 1-based, like the getters. With 3 rows, i = 1..3 is valid, and 0 or 4 throws QelError 9.
template <typename T> const T& at(const QVector<T>& values, qint32 i)
{
    if (i < 1 || i > values.size())
        throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("clsCourse"));
    return values[i - 1];
}

template <typename T> T first(const QVector<T>& values)
{
    // An empty vector yields 0 or empty text, so a save with no id set takes the insert path.
    return values.isEmpty() ? T() : values.first();
}

// The course ids of the rows with the code, as a sub-select.
QString idsOfCode(const QString& code)
{
    // A sub-select, so every row with that code counts, not just one id.
    return "(select Sbj_ID from " + kCourseTable + " where Sbj_Code = " + modMain::quoteSql(code) + ")";
}

qint16 number16(const RowSet& rows, const char* column)
{
    // NULL reads as 0; any other value is rounded to 16 bits.
    return rows.isNull(column) ? 0 : Numbers::roundToInt16(rows.field(column).toDouble());
}
} // namespace

void clsCourse::setDataCourse(const qint32& id, const QString& code)
{
    // Chooses by id first, then by code, and with neither calls the procedure that lists every
    // course.
    if (id != 0)
        gSQL = "select * from " + kCourseTable + " Where sbj_id=" + QString::number(id);
    else if (!code.isEmpty())
        gSQL = "select * from " + kCourseTable + " Where Sbj_Code = " + modMain::quoteSql(code);
    else
        gSQL = QStringLiteral("qeltest.dbo.GetLstOfSbjALL");
    RowSet rows = modMain::getRecordsetFacultyData(gSQL);
    // An empty result returns early, leaving the previous rows and m_crsCnt unchanged.
    if (rows.eof())
        return;
    const qint32 count = rows.recordCount();
    m_crsCnt = count;
    m_id.clear();
    m_code.clear();
    m_name.clear();
    m_creditHrs.clear();
    m_stfId.clear();
    m_openForReg.clear();
    m_status.clear();
    for (; !rows.eof(); rows.moveNext()) {
        m_id << qint32(rows.field("sbj_Id").toLongLong());
        m_code << rows.text("sbj_Code").trimmed();
        m_name << rows.text("sbj_Name").trimmed();
        m_creditHrs << number16(rows, "crd_hrs");
        m_stfId << qint32(rows.field("crsstfId").toLongLong());
        m_openForReg << number16(rows, "crsOpenForReg");
        m_status << rows.text("status");
    }
}

qint32 clsCourse::getcrsId(qint32 i) const
{
    return at(m_id, i);
}

QString clsCourse::getcrsCode(qint32 i) const
{
    return at(m_code, i);
}

QString clsCourse::getcrsDisplayCode(qint32 i) const
{
    // No operation fills the display code: it reads as empty text.
    return i >= 1 && i <= m_displayCode.size() ? m_displayCode[i - 1] : QString();
}

QString clsCourse::getcrsName(qint32 i) const
{
    return at(m_name, i);
}

qint16 clsCourse::getcrsCreditHrs(qint32 i) const
{
    return at(m_creditHrs, i);
}

qint32 clsCourse::getcrsstfId(qint32 i) const
{
    return at(m_stfId, i);
}

qint16 clsCourse::getcrsOpenForReg(qint32 i) const
{
    return at(m_openForReg, i);
}

QString clsCourse::getcrsStatus(qint32 i) const
{
    return at(m_status, i);
}

qint32 clsCourse::getcrsIdForCrsCode(const QString& code) const
{
    // Queried on each call; 0 when no course has the code.
    gSQL = "select sbj_id from " + kCourseTable + " Where Sbj_Code = " + modMain::quoteSql(code);
    RowSet rows = modMain::getRecordsetFacultyData(gSQL);
    return rows.eof() ? 0 : qint32(rows.field("sbj_id").toLongLong());
}

QString clsCourse::getCrsCodeForcrsId(qint32 id) const
{
    gSQL = "select sbj_code from " + kCourseTable + " Where sbj_id=" + QString::number(id);
    RowSet rows = modMain::getRecordsetFacultyData(gSQL);
    return rows.eof() ? QString() : rows.text("sbj_code");
}

void clsCourse::setcrsId(const qint32& id, const QString& code)
{
    // An id of 0 means look the course up by its code. Either way the vector holds one id.
    m_id = {id != 0 ? id : getcrsIdForCrsCode(code)};
}

void clsCourse::setcrsCode(const QString& code)
{
    m_code = {code};
}

void clsCourse::setcrsName(const QString& name)
{
    m_name = {name};
}

void clsCourse::setcrsCreditHrs(qint16 hours)
{
    m_creditHrs = {hours};
}

void clsCourse::setcrsstfId(qint32 staffId)
{
    m_stfId = {staffId};
}

void clsCourse::setcrsStatus(const QString& status)
{
    m_status = {status};
}

void clsCourse::setcrsOpenForReg(qint16 open)
{
    m_openForReg = {open};
}

bool clsCourse::saveDataCrs()
{
    // The code check and the save as one step of the shared course table: two users saving one new
    // code at the same moment make one course, and the second is told so, once the lock is
    // released: no box while another user's save waits for it.
    qint16 check = 0;
    {
        // The lock covers only this block, so it is released before any message box.
        const TableLockHold lock(installation().serverAddress, QStringLiteral("qeltest"),
                                 {QStringLiteral("subject")});
        // Two users saving code "X" at once: the second waits for the lock, then this check sees
        // the first user's row and returns kCodeInUse.
        check = validateSaveCrs();
        if (check == 0)
            doSaveCrs();
    }
    if (check != 0) {
        showCrsErrMsg(check);
        return false;
    }
    return true;
}

qint16 clsCourse::validateSaveCrs() const
{
    return isCrsCodeAlreadyExist() ? kCodeInUse : 0;
}

bool clsCourse::isCrsCodeAlreadyExist() const
{
    // The record's own id is excluded. A new record has id 0, so any row with that code matches.
    gSQL = "select Sbj_ID from " + kCourseTable + " where Sbj_Code = " + modMain::quoteSql(first(m_code)) +
           " and Sbj_ID <> " + QString::number(first(m_id));
    return !modMain::getRecordsetFacultyData(gSQL).eof();
}

void clsCourse::doSaveCrs()
{
    const QString code = modMain::quoteSql(first(m_code));
    const QString values = code + ", " + modMain::quoteSql(first(m_name)) + ", " +
                           QString::number(first(m_creditHrs)) + ", " + QString::number(first(m_stfId)) +
                           ", " + QString::number(first(m_openForReg));
    if (first(m_id) == 0) {
        // The new id is drawn in the insert itself, under the table's lock; it is then read back by
        // the code, which the check made unique.
        gSQL = "insert into " + kCourseTable +
               " (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg) select "
               "coalesce(max(Sbj_ID), 0) + 1, " +
               values + " from " + kCourseTable;
        modMain::getRecordsetFacultyData(gSQL);
        // Reads back the new id by code into m_id, so a later save of the same object becomes an
        // update.
        gSQL = "select max(Sbj_ID) as NewCrsId from " + kCourseTable + " where Sbj_Code = " + code;
        RowSet rows = modMain::getRecordsetFacultyData(gSQL);
        m_id = {rows.eof() ? 0 : qint32(rows.field("NewCrsId").toLongLong())};
        return;
    }
    // An existing course rewrites every column of the row with its id.
    gSQL = "update " + kCourseTable + " set Sbj_Code = " + code +
           ", Sbj_Name = " + modMain::quoteSql(first(m_name)) +
           ", Crd_Hrs = " + QString::number(first(m_creditHrs)) +
           ", crsstfId = " + QString::number(first(m_stfId)) +
           ", crsOpenForReg = " + QString::number(first(m_openForReg)) +
           " where Sbj_ID = " + QString::number(first(m_id));
    modMain::getRecordsetFacultyData(gSQL);
}

bool clsCourse::deleteDataCrs()
{
    const qint16 check = validateDeleteCrs();
    if (check != 0) {
        showCrsErrMsg(check);
        return false;
    }
    // The question comes outside the locks; the check is run again inside CheckedWrite before the
    // delete.
    if (MessageBox::question(nullptr, "Are you sure you want to remove the selected course?") !=
        MessageBox::Yes)
        return false;
    // Asked again with the delete, under the locks of every slot change and of the equivalent
    // codes: no slot, course group or equivalent code takes the course meanwhile.
    const qint16 again = CheckedWrite::run(
        aModInsertSlot::slotLocks() << QStringLiteral("aEquivalentCode"),
        [this] { return validateDeleteCrs(); }, [this] { doDeleteCrs(); });
    if (again != 0) {
        showCrsErrMsg(again);
        return false;
    }
    return true;
}

qint16 clsCourse::validateDeleteCrs() const
{
    return isCrsUsed() ? kCourseUsed : 0;
}

bool clsCourse::isCrsUsed() const
{
    const QString ids = idsOfCode(first(m_code));
    // Any hit in any of the three tables means in use. The first hit returns, and the order does
    // not change the result.
    const QString usages[] = {"select cgId from aCourseGroup where cgCrsId in " + ids,
                              "select ecCrsId from aEquivalentCode where ecCrsId in " + ids,
                              "select Sbj_ID from Slot_Sbj where Sbj_ID in " + ids};
    for (const QString& statement : usages) {
        gSQL = statement;
        if (!ModData::getRecordset(gSQL).eof())
            return true;
    }
    return false;
}

void clsCourse::doDeleteCrs()
{
    // Deleting by code removes every row with that code, the same rows that idsOfCode checked.
    gSQL = "delete from " + kCourseTable + " where Sbj_Code = " + modMain::quoteSql(first(m_code));
    ModData::getRecordset(gSQL);
}

void clsCourse::setEquivalentCode()
{
    // The count is 0 when there are no rows, but the list is replaced only when rows come back.
    m_crsEquivCnt = 0;
    gSQL = "select ecEqCrsCode from aEquivalentCode where ecCrsId in " + idsOfCode(first(m_code));
    RowSet rows = ModData::getRecordset(gSQL);
    if (rows.eof())
        return;
    m_crsEquivCnt = Numbers::roundToInt16(rows.recordCount());
    m_equivalent.clear();
    for (; !rows.eof(); rows.moveNext())
        m_equivalent << rows.text("ecEqCrsCode");
}

void clsCourse::setcrsEquivalent(const QString& code)
{
    m_equivalent = {code};
}

QString clsCourse::getcrsEquivalent(qint32 i) const
{
    return at(m_equivalent, i);
}

bool clsCourse::saveEqCrsCode()
{
    // The checks and the insert as one step under the table's lock, which a course's removal holds
    // while it checks the course's codes: two users adding one code store it once.
    const qint16 check = CheckedWrite::run(
        {QStringLiteral("aEquivalentCode")}, [this] { return validateNewEqCrsCode(); },
        [this] { doSaveEqCrsCode(); });
    if (check != 0) {
        showCrsErrMsg(check);
        return false;
    }
    return true;
}

bool clsCourse::deleteEqCrsCode()
{
    const qint16 check = validateEqCrsCode();
    if (check != 0) {
        showCrsErrMsg(check);
        return false;
    }
    // The delete runs under the aEquivalentCode lock with the shared busy text; validateEqCrsCode
    // is not asked again inside it.
    TimetableTransaction::run({QStringLiteral("aEquivalentCode")}, TimetableTransaction::busyText(),
                              [this] { doDeleteEqCrsCode(); });
    return true;
}

qint16 clsCourse::validateEqCrsCode() const
{
    // Always 0, so a new code is refused only by the duplicate lookup in validateNewEqCrsCode.
    return 0;
}

qint16 clsCourse::validateNewEqCrsCode() const
{
    const qint16 check = validateEqCrsCode();
    if (check != 0)
        return check;
    // Read again under the lock: the course removed, or the code added, by another user since the
    // window listed the course's codes.
    const qint32 courseId = aModInsertSlot::storedMemberId(aModInsertSlot::Member::Course, first(m_code));
    gSQL = "select ecCrsId from aEquivalentCode" + sameEqCrsCode(courseId);
    return ModData::getRecordset(gSQL).eof() ? 0 : kEqCodeInList;
}

QString clsCourse::sameEqCrsCode(qint32 courseId) const
{
    // Exactly that code: the server's comparison ignores letter case and trailing blanks, and codes
    // that differ only so are kept apart as typed. The plain comparison keeps the index in use.
    const QString code = modMain::quoteSql(first(m_equivalent));
    // With "abc" stored and "ABC" typed, the plain comparison matches, but the binary casts
    // differ, so no row is found.
    return " where ecCrsId = " + QString::number(courseId) + " and ecEqCrsCode = " + code +
           " and cast(ecEqCrsCode as binary) = cast(" + code + " as binary)";
}

void clsCourse::doSaveEqCrsCode()
{
    // The course id is looked up by the course's code at the moment of the insert.
    const qint32 courseId = modMain::getCourseId(first(m_code));
    gSQL = "insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (" + QString::number(courseId) + ", " +
           modMain::quoteSql(first(m_equivalent)) + ")";
    ModData::getRecordset(gSQL);
}

void clsCourse::doDeleteEqCrsCode()
{
    // Removes only the row whose code matches exactly, by the same comparison as the duplicate
    // check.
    gSQL = "delete from aEquivalentCode" + sameEqCrsCode(modMain::getCourseId(first(m_code)));
    ModData::getRecordset(gSQL);
}

QString clsCourse::eqCodeInListText(const QString& course)
{
    return "This course code is already exist in the list of equivalent code for " + course;
}

void clsCourse::showCrsErrMsg(qint16 code) const
{
    // A code other than these three shows nothing.
    if (code == kCourseUsed)
        MessageBox::message(
            nullptr, "The selected course is being used in the slot data. Remove action cannot be done.");
    else if (code == kCodeInUse)
        MessageBox::message(nullptr, "The Course you entered is already exist in the database");
    else if (code == kEqCodeInList)
        MessageBox::message(nullptr, eqCodeInListText(first(m_code)));
}
