/*
 * Keeps three sets of staff data in parallel vectors: the local Staff rows of the current campus
 * and faculty, a list read from the central staff tables, and the result of comparing the two.
 * Local rows load through timetableQuery. Central rows load through centralQuery, which passes the
 * statement to modMain::getRecordsetCentral by way of gSQL. The one-record setters make row 1 the
 * record that saveDataStaff writes. Saves and removals hand a check returning an error code, and
 * the write, to CheckedWrite::run, and getErrMsg gives the text for each code. Synchronizing loads
 * both lists, rewrites local rows whose central details differ, and collects local-only and
 * central-only staff for the comparison getters.
 */
#include "masterdata/clsStaff.h"

#include <QStringList>

#include "common/LoginState.h"
#include "common/OneBased.h"
#include "common/PasswordHash.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "login/afrmRegUser.h"
#include "masterdata/CheckedWrite.h"

namespace
{
constexpr const char* kSource = "clsStaff";
// These columns are common to every central select, so the lookups in centralRecord and the list
// queries all return rows of one shape.
constexpr const char* kCentralColumns =
    "stfStaffNumber, stfName, stfPositionType, stfDepartmentCode, stfStatusPosition";

// The statement is stored in the global gSQL before it runs, so gSQL holds the last central
// statement afterwards.
RowSet centralQuery(const QString& statement)
{
    gSQL = statement;
    return modMain::getRecordsetCentral(gSQL);
}

// A central staff table joined with the faculties whose department code is the staff member's.
QString withFaculty(const QString& table)
{
    return QStringLiteral("select %1, faDescrip from %2 inner join aFaculty on aFaculty.fakodJabatanQiv = "
                          "%2.stfDepartmentCode")
        .arg(QLatin1String(kCentralColumns), table);
}

// Replaces the whole vector by one element; this is how the one-record setters and the central
// detail copy make row 1 the given value.
template <typename T> void setOne(QVector<T>& array, const T& value)
{
    array = QVector<T>{value};
}
} // namespace

// ---- The local staff -------------------------------------------------------------------------------

void clsStaff::setDataStaff(qint32 i_stfId)
{
    // Both local queries are limited to the global campus and faculty ids.
    const QString campus = QString::number(gCampusId), faculty = QString::number(gFacultyId);
    // A non-zero id loads that one staff member if it belongs to this campus and faculty; 0 loads
    // all of the faculty's staff ordered by Staff_Num.
    RowSet rows = i_stfId != 0
                      ? timetableQuery("select * from staff Where Staff_ID=" + QString::number(i_stfId) +
                                       " and campus = " + campus + " and faculty =  " + faculty)
                      : timetableQuery("select * from staff where campus = " + campus +
                                       " and faculty =  " + faculty + " order by Staff_Num");
    // Only the count is reset on this path; the vectors keep what they held from an earlier load.
    if (!rows.isOpen() || rows.recordCount() == 0) {
        m_staffCnt = 0;
        return;
    }
    // All eleven vectors are cleared together, so index i refers to the same record in each of
    // them.
    for (auto* array : {&m_staffNum, &m_facBranch, &m_name, &m_staffNo, &m_departmentCode, &m_status, &m_pwd,
                        &m_userGrp, &m_jobCategory})
        array->clear();
    m_staffId.clear();
    m_privilege.clear();
    // A NULL text column loads as empty text.
    for (RowSet& r = rows; !r.eof(); r.moveNext()) {
        m_staffId << r.field("Staff_ID").toInt();
        m_staffNum << r.text("Staff_Num").trimmed();
        m_facBranch << r.text("FacBranch").trimmed();
        m_name << r.text("Name").trimmed();
        m_staffNo << r.text("Staff_No").trimmed();
        m_departmentCode << r.text("stfDepartmentCode").trimmed();
        m_status << r.text("Status").trimmed();
        m_pwd << r.text("stfPwd").trimmed();
        // Privilege is narrowed from int to qint16; isLastAdministrator treats the value 3 as
        // administrator.
        m_privilege << qint16(r.field("stfPrivilege").toInt());
        m_userGrp << r.text("stfUserGrp").trimmed();
        m_jobCategory << r.text("stfJobCategory").trimmed();
    }
    // The count is the number of rows actually read.
    m_staffCnt = qint32(m_staffId.size());
}

qint32 clsStaff::getstaffId(qint32 dataIndex) const
{
    return oneBased(m_staffId, dataIndex, kSource);
}

QString clsStaff::getFacBranch(qint32 dataIndex) const
{
    return oneBased(m_facBranch, dataIndex, kSource);
}

QString clsStaff::getStaff_Num(qint32 dataIndex) const
{
    return oneBased(m_staffNum, dataIndex, kSource);
}

QString clsStaff::getstfName(qint32 dataIndex) const
{
    return oneBased(m_name, dataIndex, kSource);
}

QString clsStaff::getStaff_No(qint32 dataIndex) const
{
    return oneBased(m_staffNo, dataIndex, kSource);
}

QString clsStaff::getstfDepartmentCode(qint32 dataIndex) const
{
    return oneBased(m_departmentCode, dataIndex, kSource);
}

QString clsStaff::getstfStatus(qint32 dataIndex) const
{
    return oneBased(m_status, dataIndex, kSource);
}

QString clsStaff::getstfPwd(qint32 dataIndex) const
{
    return oneBased(m_pwd, dataIndex, kSource);
}

qint16 clsStaff::getstfPrivilege(qint32 dataIndex) const
{
    return oneBased(m_privilege, dataIndex, kSource);
}

QString clsStaff::getstfUserGrp(qint32 dataIndex) const
{
    return oneBased(m_userGrp, dataIndex, kSource);
}

QString clsStaff::getstfJobCategory(qint32 dataIndex) const
{
    return oneBased(m_jobCategory, dataIndex, kSource);
}

void clsStaff::setstfId(qint32 i_stfId)
{
    setOne(m_staffId, i_stfId);
}

void clsStaff::setStaff_Num(const QString& i_staffNum)
{
    setOne(m_staffNum, i_staffNum);
}

void clsStaff::setStaff_No(const QString& i_Staff_No)
{
    setOne(m_staffNo, i_Staff_No);
}

void clsStaff::setStaffName(const QString& i_StaffName)
{
    setOne(m_name, i_StaffName);
}

// Tries three lookups in order: part-time staff joined to a faculty, permanent staff joined to a
// faculty, and permanent staff joined to the permanent-department table. The first lookup that
// opens with a row is kept. If none does, the last attempt's row set is returned, so callers test
// isOpen and eof.
RowSet clsStaff::centralRecord(const QString& staffNumber)
{
    const QString number = modMain::quoteSql(staffNumber);
    const QString sources[] = {
        withFaculty("aStaffPartTime") + " where stfStaffNumber = " + number,
        withFaculty("aStaff") + " where stfStaffNumber = " + number,
        QStringLiteral(
            "select %1, Perm_dept_desc as faDescrip from aStaff inner join apermanentDepartmentQiv "
            "on aStaff.stfDepartmentCode = apermanentDepartmentQiv.Perm_dept_id where "
            "stfStaffNumber = %2")
            .arg(QLatin1String(kCentralColumns), number),
    };
    RowSet rows;
    for (const QString& statement : sources) {
        rows = centralQuery(statement);
        if (rows.isOpen() && !rows.eof())
            break;
    }
    return rows;
}

// When no central row is found, returns false and changes nothing. Otherwise it sets faculty,
// name, staff number, department, status and job category to one element each. The staff number is
// kept as passed in, while the staff id, short name and other vectors stay as they were.
bool clsStaff::setStaffDetailFromCentral(const QString& staffNumber)
{
    const RowSet row = centralRecord(staffNumber);
    if (!row.isOpen() || row.eof())
        return false;
    setOne(m_facBranch, row.text("faDescrip").trimmed());
    setOne(m_name, row.text("stfName").trimmed());
    setOne(m_staffNo, staffNumber);
    setOne(m_departmentCode, row.text("stfDepartmentCode").trimmed());
    setOne(m_status, row.text("stfStatusPosition").trimmed());
    setOne(m_jobCategory, row.text("stfPositionType").trimmed());
    return true;
}

// Only the two staff tables are searched, without the faculty joins, so a number can be found here
// and still not be found by centralRecord.
bool clsStaff::isStaffExistInCentral(const QString& staffNumber)
{
    const QString number = modMain::quoteSql(staffNumber);
    for (const char* table : {"aStaffPartTime", "aStaff"}) {
        const RowSet rows =
            centralQuery(QStringLiteral("select stfStaffNumber from %1 where stfStaffNumber = %2")
                             .arg(QLatin1String(table), number));
        if (rows.isOpen() && !rows.eof())
            return true;
    }
    return false;
}

qint16 clsStaff::saveDataStaff()
{
    // The duplicate check and the write as one step of the table: two users saving one new staff
    // number at the same moment make one record, and the other is told that it exists.
    return CheckedWrite::run(
        {QStringLiteral("Staff")}, [this] { return validateSaveStaff(); }, [this] { doSaveStaff(); });
}

// Returns 2, the duplicate text of getErrMsg, when another local row has row 1's short name or
// staff number.
qint16 clsStaff::validateSaveStaff() const
{
    return isStaffAlreadyExist(getStaff_Num(1), getstaffId(1), getStaff_No(1)) ? 2 : 0;
}

void clsStaff::doSaveStaff()
{
    // When the number is found centrally, this replaces row 1's name with the central one, so both
    // the update and the insert below store the central name.
    const bool known = setStaffDetailFromCentral(getStaff_No(1));
    const qint32 id = getstaffId(1);
    // With a non-zero id, only short name, staff number and name are written; the other central
    // details fetched above are not stored.
    if (id != 0) {
        timetableQuery("update Staff set Staff_Num = " + modMain::quoteSql(getStaff_Num(1)) +
                       ", Staff_No = " + modMain::quoteSql(getStaff_No(1)) + ", Name = " +
                       modMain::quoteSql(getstfName(1)) + " where Staff_ID = " + QString::number(id));
        return;
    }
    if (!known) {
        // Details that only the central records give: none, rather than a previously loaded row's.
        setOne(m_status, QString());
        setOne(m_facBranch, QString());
        setOne(m_jobCategory, QString());
    }
    // The values follow the insert's column order. The faculty branch code fills both
    // stfDepartmentCode and stfUserGrp, privilege starts at 0, and campusFacultyArgs supplies the
    // last two values, campus and faculty.
    const QStringList values = {
        modMain::quoteSql(getStaff_Num(1)),
        modMain::quoteSql(getstfName(1)),
        modMain::quoteSql(getStaff_No(1)),
        modMain::quoteSql(getstfStatus(1)),
        modMain::quoteSql(getFacBranch(1)),
        modMain::quoteSql(gFacultyBranchCode),
        // The initial password is the short name, stored as its salted hash.
        modMain::quoteSql(PasswordHash::make(getStaff_Num(1))),
        QStringLiteral("0"),
        modMain::quoteSql(gFacultyBranchCode),
        modMain::quoteSql(getstfJobCategory(1)),
        modMain::campusFacultyArgs(),
    };
    timetableQuery(
        "insert into Staff (Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, stfPwd, "
        "stfPrivilege, stfUserGrp, stfJobCategory, campus, faculty) values (" +
        values.join(", ") + ")");
}

bool clsStaff::isStaffAlreadyExist(const QString& i_staffNum, qint32 i_staffId,
                                   const QString& i_staffNo) const
{
    // A match on either short name or staff number counts as a duplicate. Leaving out the record's
    // own id lets an existing row be saved unchanged, and campusFacultyFilter is appended to limit
    // the condition.
    return !timetableQuery("select Staff_Num from Staff where (Staff_Num = " + modMain::quoteSql(i_staffNum) +
                           " or Staff_No = " + modMain::quoteSql(i_staffNo) + ") and Staff_ID <> " +
                           QString::number(i_staffId) + modMain::campusFacultyFilter())
                .eof();
}

qint16 clsStaff::removeStaff(qint32 i_stfId)
{
    // The checks and the delete as one step: under the slots' locks no slot takes the member
    // meanwhile, and under the table's no other removal takes the faculty's other administrator.
    return CheckedWrite::run(
        aModInsertSlot::slotLocks() << QStringLiteral("Staff"),
        [i_stfId] { return validateRemoveStaff(i_stfId); }, [i_stfId] { doRemoveStaff(i_stfId); });
}

void clsStaff::doRemoveStaff(qint32 stfId)
{
    timetableQuery("Delete From staff Where staff_Id=" + QString::number(stfId));
}

// Slot use is checked first, so an administrator who also holds a slot gets code 12, not 13.
qint16 clsStaff::validateRemoveStaff(qint32 stfId)
{
    if (isStaffUsedInSlot(stfId))
        return 12;
    if (isLastAdministrator(stfId))
        return 13;
    return 0;
}

bool clsStaff::isLastAdministrator(qint32 stfId)
{
    // Only a member with privilege 3 can be the last administrator; for anyone else this returns
    // false without asking for other administrators.
    if (timetableQuery("select Staff_ID From staff Where stfPrivilege=3 and Staff_ID=" +
                       QString::number(stfId))
            .eof())
        return false;
    // Only administrators of the same campus and faculty keep the faculty administered.
    return !afrmRegUser::isOtherAdminExist(stfId);
}

bool clsStaff::isStaffUsedInSlot(qint32 stfId)
{
    return !timetableQuery("select Staff_ID From Slot_Staff Where Staff_ID=" + QString::number(stfId)).eof();
}

QString clsStaff::getErrMsg(qint16 MsgNum)
{
    // The checks in this class return 2, 12 and 13; any code not listed gives empty text.
    switch (MsgNum) {
    case 1:
        return QStringLiteral("Please enter short name & staff no.");
    case 2:
        return QStringLiteral("The Staff you entered is already exist in the database");
    case 3:
        return QStringLiteral("Please remove apostrophe (') from short name and staff no.");
    case 4:
        return QStringLiteral("The Staff you entered is not exist in Doven");
    case 11:
        return QStringLiteral("Please select staff to be removed");
    case 12:
        return QStringLiteral(
            "This Staff has been assigned at least one slot. remove action cannot be done.");
    case 13:
        return QStringLiteral("This Staff is an administrator. remove action cannot be done.");
    default:
        return QString();
    }
}

// ---- The central list and the comparison -----------------------------------------------------------

QString clsStaff::getbstfStaffNumber(qint32 dataIndex) const
{
    return oneBased(m_bNumber, dataIndex, kSource);
}

QString clsStaff::getbstfName(qint32 dataIndex) const
{
    return oneBased(m_bName, dataIndex, kSource);
}

QString clsStaff::getbstfPositionType(qint32 dataIndex) const
{
    return oneBased(m_bPositionType, dataIndex, kSource);
}

QString clsStaff::getbstfStatusPosition(qint32 dataIndex) const
{
    return oneBased(m_bStatusPosition, dataIndex, kSource);
}

QString clsStaff::getbstfDepartmentCode(qint32 dataIndex) const
{
    return oneBased(m_bDepartmentCode, dataIndex, kSource);
}

QString clsStaff::getbfaDescrip(qint32 dataIndex) const
{
    return oneBased(m_bFaDescrip, dataIndex, kSource);
}

void clsStaff::setDataStaffFromCentral(const QString& i_searchString)
{
    // An empty search lists the current faculty's staff by number. Any other text matches names
    // that contain it anywhere; for example "li" becomes '%li%' and searches with no faculty
    // condition, ordered by position type.
    const QString condition =
        i_searchString.isEmpty()
            ? " where faName = " + modMain::quoteSql(gFacultyBranchCode) + " order by stfStaffNumber, stfName"
            : " where stfName like " + modMain::quoteSql('%' + i_searchString + '%') +
                  " order by stfPositionType, stfName";
    RowSet permanent = centralQuery(withFaculty("aStaff") + condition);
    // Both tables are queried with the same condition; permanent rows are added first, so
    // part-time rows can merge into them.
    RowSet partTime = centralQuery(withFaculty("aStaffPartTime") + condition);

    // The count is reset before the check, so with no rows in either set the count is 0 while the
    // vectors keep their earlier entries.
    m_bstaffCnt = 0;
    const int rowCount =
        (permanent.isOpen() ? permanent.recordCount() : 0) + (partTime.isOpen() ? partTime.recordCount() : 0);
    if (rowCount == 0)
        return;
    for (auto* array :
         {&m_bNumber, &m_bName, &m_bPositionType, &m_bStatusPosition, &m_bDepartmentCode, &m_bFaDescrip})
        array->clear();
    const auto add = [this](const RowSet& r) {
        m_bNumber << r.text("stfStaffNumber").trimmed();
        m_bName << r.text("stfName").trimmed();
        m_bPositionType << r.text("stfPositionType").trimmed();
        m_bStatusPosition << r.text("stfStatusPosition").trimmed();
        m_bDepartmentCode << r.text("stfDepartmentCode").trimmed();
        m_bFaDescrip << r.text("faDescrip").trimmed();
    };
    for (; permanent.isOpen() && !permanent.eof(); permanent.moveNext())
        add(permanent);
    // Only entries added from permanent rows are searched for a merge. For example, two part-time
    // rows with the same unmatched number become two separate entries.
    const int permanentCount = int(m_bNumber.size());
    for (; partTime.isOpen() && !partTime.eof(); partTime.moveNext()) {
        // A part-time row gives its details to the permanent entries of its number, name and
        // faculty as stored; only a number without a permanent entry becomes an entry of its own.
        const QString number = partTime.text("stfStaffNumber");
        bool merged = false;
        // Every permanent entry with this number is overwritten, not just the first one.
        for (int k = 0; k < permanentCount; ++k) {
            if (m_bNumber[k] != number)
                continue;
            merged = true;
            m_bName[k] = partTime.text("stfName");
            m_bFaDescrip[k] = partTime.text("faDescrip");
            m_bPositionType[k] = partTime.text("stfPositionType").trimmed();
            m_bStatusPosition[k] = partTime.text("stfStatusPosition").trimmed();
            m_bDepartmentCode[k] = partTime.text("stfDepartmentCode").trimmed();
        }
        if (!merged)
            add(partTime);
    }
    m_bstaffCnt = qint32(m_bNumber.size());
}

QString clsStaff::getcstfStaffNumberLocal(qint32 dataIndex) const
{
    return oneBased(m_cLocalNumber, dataIndex, kSource);
}

QString clsStaff::getcstfStaffNameLocal(qint32 dataIndex) const
{
    return oneBased(m_cLocalName, dataIndex, kSource);
}

qint32 clsStaff::getcstfStaffIDLocal(qint32 dataIndex) const
{
    return oneBased(m_cLocalId, dataIndex, kSource);
}

QString clsStaff::getcstfJobCategoryLocal(qint32 dataIndex) const
{
    return oneBased(m_cLocalJobCategory, dataIndex, kSource);
}

QString clsStaff::getcstfStatusLocal(qint32 dataIndex) const
{
    return oneBased(m_cLocalStatus, dataIndex, kSource);
}

QString clsStaff::getcstfStaffNumberCentral(qint32 dataIndex) const
{
    return oneBased(m_cCentralNumber, dataIndex, kSource);
}

QString clsStaff::getcstfStaffNameCentral(qint32 dataIndex) const
{
    return oneBased(m_cCentralName, dataIndex, kSource);
}

QString clsStaff::getcFacBranchCentral(qint32 dataIndex) const
{
    return oneBased(m_cCentralFacBranch, dataIndex, kSource);
}

QString clsStaff::getcstfDepartmentCodeCentral(qint32 dataIndex) const
{
    return oneBased(m_cCentralDepartmentCode, dataIndex, kSource);
}

QString clsStaff::getcstfStatusCentral(qint32 dataIndex) const
{
    return oneBased(m_cCentralStatus, dataIndex, kSource);
}

QString clsStaff::getcstfJobCategoryCentral(qint32 dataIndex) const
{
    return oneBased(m_cCentralJobCategory, dataIndex, kSource);
}

// After the transaction, this adds the central entries whose number appears on no local row; the
// local-only list is filled inside the transaction.
void clsStaff::setDataSynchronizeStaff()
{
    // The rows read and the updates of what differs as one change of the table.
    TimetableTransaction::run({QStringLiteral("Staff")}, TimetableTransaction::busyText(),
                              [this] { synchronizeLocalRows(); });
    for (qint32 k = 0; k < m_bstaffCnt; ++k) {
        // Only the first m_staffCnt numbers are searched. When the local load found no rows, no
        // stored number is compared and every central entry is listed.
        if (m_staffNo.mid(0, m_staffCnt).contains(m_bNumber[k]))
            continue;
        m_cCentralNumber << m_bNumber[k];
        m_cCentralName << m_bName[k];
        m_cCentralFacBranch << m_bFaDescrip[k];
        m_cCentralDepartmentCode << m_bDepartmentCode[k];
        m_cCentralStatus << m_bStatusPosition[k];
        m_cCentralJobCategory << m_bPositionType[k];
    }
    m_cstfStaffCntCentral = qint32(m_cCentralNumber.size());
}

void clsStaff::synchronizeLocalRows()
{
    // Both lists are reloaded inside the transaction, so the comparison uses rows read under it.
    setDataStaff(0);
    setDataStaffFromCentral(QString());

    m_cstfStaffCntLocal = 0;
    m_cstfStaffCntCentral = 0;
    for (auto* array : {&m_cLocalNumber, &m_cLocalName, &m_cLocalJobCategory, &m_cLocalStatus,
                        &m_cCentralNumber, &m_cCentralName, &m_cCentralFacBranch, &m_cCentralDepartmentCode,
                        &m_cCentralStatus, &m_cCentralJobCategory})
        array->clear();
    m_cLocalId.clear();

    for (qint32 i = 1; i <= m_staffCnt; ++i) {
        // Local rows are matched to central entries by Staff_No.
        const QString& staffNo = m_staffNo[i - 1];
        // The first central entry of the number, in central order.
        const qsizetype k = m_bNumber.mid(0, m_bstaffCnt).indexOf(staffNo);
        if (k >= 0) {
            // No write is made only when all five details match; a single difference rewrites all
            // five from the central entry.
            const bool same = m_departmentCode[i - 1] == m_bDepartmentCode[k] &&
                              m_facBranch[i - 1] == m_bFaDescrip[k] &&
                              m_status[i - 1] == m_bStatusPosition[k] &&
                              m_jobCategory[i - 1] == m_bPositionType[k] && m_name[i - 1] == m_bName[k];
            if (!same)
                timetableQuery("update Staff set FacBranch = " + modMain::quoteSql(m_bFaDescrip[k]) +
                               ", Status = " + modMain::quoteSql(m_bStatusPosition[k]) +
                               ", stfDepartmentCode = " + modMain::quoteSql(m_bDepartmentCode[k]) +
                               ", stfJobCategory = " + modMain::quoteSql(m_bPositionType[k]) +
                               ", Name = " + modMain::quoteSql(m_bName[k]) +
                               " where Staff_ID = " + QString::number(m_staffId[i - 1]));
        } else if (!doReplaceIfExistInCentral(staffNo, m_staffId[i - 1])) {
            m_cLocalNumber << staffNo;
            m_cLocalName << m_name[i - 1];
            m_cLocalId << m_staffId[i - 1];
            m_cLocalStatus << m_status[i - 1];
            m_cLocalJobCategory << m_jobCategory[i - 1];
        }
    }
    m_cstfStaffCntLocal = qint32(m_cLocalId.size());
}

bool clsStaff::doReplaceIfExistInCentral(const QString& staffNumber, qint32 staffId)
{
    // This is the same lookup and write as doReplaceStaffData, but it reports whether a central
    // row was found.
    const RowSet central = centralRecord(staffNumber);
    if (!central.isOpen() || central.eof())
        return false;
    writeReplacement(staffId, staffNumber, central);
    return true;
}

void clsStaff::doReplaceStaffData(qint32 i_staffIDLocal, const QString& i_staffNumberCentral)
{
    // Rewrites a chosen local row from the central record of a chosen number; nothing happens when
    // no central row is found.
    const RowSet central = centralRecord(i_staffNumberCentral);
    if (central.isOpen() && !central.eof())
        writeReplacement(i_staffIDLocal, i_staffNumberCentral, central);
}

void clsStaff::writeReplacement(qint32 staffId, const QString& staffNumber, const RowSet& central)
{
    // Details as stored centrally; a missing one other than the name is written as empty text.
    const QString name =
        central.isNull("stfName") ? QStringLiteral("NULL") : modMain::quoteSql(central.text("stfName"));
    // Staff_No is set to the number that was looked up, so doReplaceStaffData can tie a local row
    // to a different central number.
    timetableQuery("update Staff set FacBranch = " + modMain::quoteSql(central.text("faDescrip")) +
                   ", Name = " + name + ", Staff_No = " + modMain::quoteSql(staffNumber) +
                   ", Status = " + modMain::quoteSql(central.text("stfStatusPosition")) +
                   ", stfDepartmentCode = " + modMain::quoteSql(central.text("stfDepartmentCode")) +
                   ", stfJobCategory = " + modMain::quoteSql(central.text("stfPositionType")) +
                   " where Staff_ID = " + QString::number(staffId));
}
