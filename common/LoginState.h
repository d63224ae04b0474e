#pragma once

#include <QString>
#include <QtGlobal>

// The process-wide login state: who is logged in, for which campus, faculty and semester, on which
// server and timetable database, and the names of the faculty's central change tables.
extern QString gSemesterLabel;
extern qint16 gSesi;
extern qint16 gSesiPrevious1;
extern qint16 gSesiPrevious2;
extern QString gServer;
extern QString gDBName;
extern QString gFacultyDataDB;
extern QString gFacultyBranchCode;
extern qint16 gCampusId;
extern qint16 gFacultyId;
extern QString gFacultyCodeMain;
extern QString gFacultyCodeOther;
extern QString gFacultyLabel;
extern QString gUserName;
extern qint32 gUserId;
extern qint32 gUserStaffId;
extern QString gOpenedDB;
extern QString gLatestDB;
extern QString gChgClashInfoTable;
extern QString gChgDeletedGrpTable;
extern QString gChgGrpPropTable;
extern QString gChgSlotInfoTable;
extern bool gRowAutofit;
extern bool gPermanentConn;
extern bool gAllMsgShown;
extern bool gCentralTriggerOn;
extern bool gTransferRawData;
extern QString gSyncServer;
extern QString gSyncDB;
extern QString gSaPassword;
extern bool gSaAccepted;

// Start values: empty texts, zeros and False, except the server and database names, which come
// from the settings of the installation.
void resetLoginState();

// Sets the faculty-branch code and, from it, the four change-table names.
void setFacultyBranchCode(const QString& code);

// The faculty-branch code where it ends a table name: raises QelError unless it is letters and
// digits only.
QString facultyTableCode();
// The same check of any faculty-branch code that becomes part of a table or database name.
QString checkedFacultyCode(const QString& code);
