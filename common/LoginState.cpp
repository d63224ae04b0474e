/*
 * Defines the process-wide login globals, which start empty, zero or false. resetLoginState
 * returns them to those values, except the server and database names, which it reloads from the
 * installation settings. setFacultyBranchCode keeps the four change-table names in step with the
 * code, and checkedFacultyCode guards any code that becomes part of a table name.
 */
#include "common/LoginState.h"

#include "common/InstallationSettings.h"
#include "platform/QelError.h"

QString gSemesterLabel;
qint16 gSesi = 0;
qint16 gSesiPrevious1 = 0;
qint16 gSesiPrevious2 = 0;
QString gServer;
QString gDBName;
QString gFacultyDataDB;
QString gFacultyBranchCode;
qint16 gCampusId = 0;
qint16 gFacultyId = 0;
QString gFacultyCodeMain;
QString gFacultyCodeOther;
QString gFacultyLabel;
QString gUserName;
qint32 gUserId = 0;
qint32 gUserStaffId = 0;
QString gOpenedDB;
QString gLatestDB;
QString gChgClashInfoTable;
QString gChgDeletedGrpTable;
QString gChgGrpPropTable;
QString gChgSlotInfoTable;
bool gRowAutofit = false;
bool gPermanentConn = false;
bool gAllMsgShown = false;
bool gCentralTriggerOn = false;
bool gTransferRawData = false;
QString gSyncServer;
QString gSyncDB;
QString gSaPassword;
bool gSaAccepted = false;

void resetLoginState()
{
    const InstallationSettings& s = installation();
    gSemesterLabel.clear();
    gSesi = gSesiPrevious1 = gSesiPrevious2 = 0;
    // Only these three fields take the installation's values rather than empty ones, so a new
    // login starts on the configured server and databases.
    gServer = s.serverAddress;
    gDBName = s.timetableDb;
    gFacultyDataDB = s.dataDb;
    gFacultyBranchCode.clear();
    gCampusId = gFacultyId = 0;
    gFacultyCodeMain.clear();
    gFacultyCodeOther.clear();
    gFacultyLabel.clear();
    gUserName.clear();
    gUserId = gUserStaffId = 0;
    gOpenedDB.clear();
    gLatestDB.clear();
    gChgClashInfoTable.clear();
    gChgDeletedGrpTable.clear();
    gChgGrpPropTable.clear();
    gChgSlotInfoTable.clear();
    gRowAutofit = gPermanentConn = gAllMsgShown = gCentralTriggerOn = gTransferRawData = false;
    gSyncServer.clear();
    gSyncDB.clear();
    gSaPassword.clear();
    gSaAccepted = false;
}

void setFacultyBranchCode(const QString& code)
{
    gFacultyBranchCode = code;
    // For code "AB1" this gives "aChanges_ClashInfo_AB1". The code is not checked here;
    // facultyTableCode checks it when the code is read back.
    gChgClashInfoTable = "aChanges_ClashInfo_" + code;
    gChgDeletedGrpTable = "aChanges_DeletedGrp_" + code;
    gChgGrpPropTable = "aChanges_grpProp_" + code;
    gChgSlotInfoTable = "aChanges_SlotInfo_" + code;
}

QString checkedFacultyCode(const QString& code)
{
    bool valid = !code.isEmpty();
    for (const QChar c : code)
        valid = valid && c.unicode() < 128 && c.isLetterOrNumber();
    if (!valid)
        throw QelError(
            -1, QStringLiteral("The faculty-branch code \"%1\" cannot name a central table.").arg(code),
            QStringLiteral("LoginState"));
    return code;
}

QString facultyTableCode()
{
    return checkedFacultyCode(gFacultyBranchCode);
}
