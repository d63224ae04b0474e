/*
 * Implements the login checks and the faculty/branch list of clsLogin against three sources: the
 * reference database through modMain, the faculty data through ModData, and the database-manager
 * catalogue. Each statement is first built into the shared gSQL and then run, so gSQL holds the
 * last statement issued. isUserExist stores gCampusId and gFacultyId, and the campus/faculty
 * filter of later statements such as getFacultyBranchCode reads them back. The faculty/branch
 * arrays are 1-based: slot 0 is allocated but left empty, and faCnt counts the filled rows.
 */
#include "login/clsLogin.h"

#include "common/ClientVersion.h"
#include "common/LoginState.h"
#include "common/UserSettings.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/SqlNames.h"

namespace
{
// A settings value read as a single-precision number.
bool toSingle(const QString& text, float* value)
{
    // ok starts false, so text that is not a number reports failure, and toFloat then leaves 0 in
    // *value.
    bool ok = false;
    *value = text.trimmed().toFloat(&ok);
    return ok;
}

QString firstText(RowSet rows, const QString& column)
{
    // An empty set gives an empty string, so callers treat a missing row and an empty value alike.
    if (rows.eof())
        return {};
    return rows.text(column);
}
} // namespace

void clsLogin::setDataFacultyBranch()
{
    gSQL = "getfaculty";
    RowSet rows = modMain::getRecordsetCentral(gSQL);
    // faCnt stays 0 until every row has been copied.
    m_faCnt = 0;
    // A set that failed to open counts as no rows. For example, 3 rows give arrays of size 4,
    // filled at 1..3.
    const int count = rows.isOpen() ? rows.recordCount() : 0;
    m_faName = QVector<QString>(count + 1);
    m_faDescrip = QVector<QString>(count + 1);
    m_faLocalServerIP = QVector<QString>(count + 1);
    m_faKmpId = QVector<qint16>(count + 1, 0);
    m_faFakId = QVector<qint16>(count + 1, 0);
    // The index and the cursor advance together, so row i of the set lands in slot i.
    for (int i = 1; i <= count; ++i, rows.moveNext()) {
        m_faName[i] = rows.text("faName");
        m_faDescrip[i] = rows.text("faDescrip");
        m_faLocalServerIP[i] = rows.text("faLocalServerIP");
        m_faKmpId[i] = qint16(rows.field("faKmpId").toInt());
        // A null faFakId is stored as 0.
        m_faFakId[i] = rows.isNull("faFakId") ? 0 : qint16(rows.field("faFakId").toInt());
    }
    m_faCnt = qint16(count);
    rows.close();
}

qint16 clsLogin::getLoginStatus(const QString& userName, const QString& password, qint16 campusId,
                                qint16 facultyId)
{
    // A missing user gives 3 before the password is looked at. A result of 0 means both checks
    // passed.
    if (!isUserExist(userName, campusId, facultyId))
        return 3;
    return isPasswordCorrect(userName, password) ? 0 : 4;
}

bool clsLogin::isUserExist(const QString& userName, qint16 campusId, qint16 facultyId)
{
    // These are set before the branch-code query because campusFacultyFilter reads them. They stay
    // set even when the user is not found.
    gCampusId = campusId;
    gFacultyId = facultyId;
    setFacultyBranchCode(getFacultyBranchCode());
    // A name longer than the procedure's parameter is no user's name.
    if (!modMain::fitsParameter(userName, modMain::kUserNameParam))
        return false;
    // Only the name is text and goes through quoteSql. Any returned row means the user exists.
    gSQL = "GetLoginStaff " + modMain::quoteSql(userName) + " ," + QString::number(gCampusId) + ", " +
           QString::number(gFacultyId);
    RowSet rows = ModData::getRecordset(gSQL);
    return !rows.eof();
}

QString clsLogin::getFacultyBranchCode()
{
    gSQL =
        "select adValue from aAdminData where adParam='FacultyBranchCode'" + modMain::campusFacultyFilter();
    // Only the first row counts, trimmed. No row gives an empty code.
    return firstText(ModData::getRecordset(gSQL), "adValue").trimmed();
}

bool clsLogin::isPasswordCorrect(const QString& userName, const QString& password)
{
    // Checked here against the stored value: the password never goes to the server.
    const qint32 staffId = modMain::getLoginPasswordStaff(userName, password);
    if (staffId == 0)
        return false;
    // A match makes its staff id gUserId. A failed check leaves gUserId unchanged.
    gUserId = staffId;
    return true;
}

bool clsLogin::DoGetUsedDB()
{
    // Descending ttId puts the newest catalogue entry first.
    gSQL = "Select ttDBName From atimetable Order By ttId DESC";
    RowSet rows = ModData::getRecordsetDBManager(gSQL);
    bool found = false;
    if (!rows.eof()) {
        const QString name = rows.text("ttDBName").trimmed();
        // A catalogue row names the database of every later statement and connection.
        SqlNames::checkDatabaseName(name);
        gDBName = gLatestDB = gOpenedDB = name;
        setFacultyBranchCode(getFacultyBranchCode());
        gFacultyDataDB = "QEL_Data";
        found = true;
    }
    setFacultyBranchCode(gFacultyBranchCode);
    // The code is saved whether or not a catalogue row was found. frmLogin's load compares it with
    // each faName to preselect a faculty/branch.
    saveSetting("QEL", "Local", "facultyBranchCode", gFacultyBranchCode);
    return found;
}

bool clsLogin::isQELVersionCorrect()
{
    gSQL = "getversion";
    RowSet rows = ModData::getRecordset(gSQL);
    if (rows.eof())
        return false;
    // No version row fails the check.
    return isClientAccepted(rows.text("adVal"));
}

QString clsLogin::getcurQELVersion()
{
    gSQL = "select adVal from aAdminData where adTitle='adVersionQEL'";
    return firstText(modMain::getRecordsetCentral(gSQL), "adVal");
}

QString clsLogin::getcurSvrConfiguration()
{
    gSQL = "select adVal from aAdminData where adTitle='adSvrConfiguration'";
    return firstText(modMain::getRecordsetCentral(gSQL), "adVal");
}

bool clsLogin::isServerConfigurationCorrect()
{
    // reference stays 0 when the central value is missing or not a number, and then only a
    // negative DBSynchro fails.
    float reference = 0;
    toSingle(getcurSvrConfiguration(), &reference);
    gSQL = "Select ttDBName From atimetable Order By ttId";
    RowSet catalogue = ModData::getRecordsetDBManager(gSQL);
    // Each catalogue database is checked in ttId order, and the first whose DBSynchro is below the
    // reference fails the whole check. A database without that row, or with a non-numeric value,
    // is passed over. For example, with reference 2.5 and values 3 then 2, the check returns false
    // at the second database.
    for (; !catalogue.eof(); catalogue.moveNext()) {
        gSQL = "select adValue from aAdminData Where adParam = 'DBSynchro'";
        const QString name = catalogue.text("ttDBName").trimmed();
        SqlNames::checkDatabaseName(name);
        RowSet rows = ModData::getRecordset(gSQL, name);
        float value = 0;
        if (!rows.eof() && toSingle(rows.text("adValue"), &value) && value < reference)
            return false;
    }
    return true;
}

QString clsLogin::getErrMsg(long code) const
{
    // Codes 1 and 2 come from the window's input check, and 3 and 4 from getLoginStatus. Any
    // unknown code gives an empty text.
    switch (code) {
    case 1:
        return "Please select the faculty / branch.";
    case 2:
        return "Please enter both User Name and Password";
    case 3:
        return "Your user name is not in the database";
    case 4:
        return "Your password is not correct. Please try again";
    case 10:
        return "No QEL Database exist. Please refer to documentation on how to create first QEL database";
    case 11:
    case 12:
        return "QEL cannot establish a connection with the selected server. Please run QEL ODBC Manager";
    default:
        return {};
    }
}
