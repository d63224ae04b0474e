#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/ListControl.h"
#include "platform/RowSet.h"

// Shared procedures of the main module: the query functions of the data, reference and comparison
// databases, the login tests, and the helpers every query builder uses.
namespace modMain
{
RowSet getRecordsetFacultyData(const QString& statement);
// The statements on the faculty's data database as one transaction on one connection: all or none.
void runFacultyDataTransaction(const QStringList& statements);
// The same for a long run: `between` runs after each statement, where the run lets the event loop run.
void runFacultyDataTransaction(const QStringList& statements, const std::function<void()>& between);
RowSet getRecordsetCentral(const QString& statement);
RowSet getRecordsetSyncSource(const QString& statement);
// The database-manager login can open the catalogue database on the server; never raises.
bool isRegmasterLoginValid(const QString& server);
// 0 when the database-manager login signs on to the server, at once or after its client alias was
// registered; 1 when it fails and no alias was written; 2 when it still fails with the new alias.
qint16 checkServerConnection(const QString& server);

// A text as an SQL string literal with every apostrophe doubled.
QString quoteSql(const QString& value);

// Sizes of the text parameters of the stored procedures (db/model/*.sql): the user name of the
// login procedures and the names and numbers of the id lookups; and the longest password the login
// takes (checked in the client, so that a password change never saves one the login refuses).
constexpr int kUserNameParam = 50;
constexpr int kPasswordParam = 255;
constexpr int kNameParam = 255;
// Whether `value` fits a varchar(maxChars) parameter, in characters as the server counts them. A
// longer value matches no row and the server would refuse it with a raw "Data too long" error: the
// callers treat it as a value that matches nothing and send no statement.
bool fitsParameter(const QString& value, int maxChars);
// " and campus = <gCampusId> and faculty =  <gFacultyId>", optionally qualified with a table name.
QString campusFacultyFilter(const QString& table = {});
// " where campus = ... and faculty =  ..." for a statement whose filter is the first condition.
QString campusFacultyWhere(const QString& table = {});
// The next client-assigned id: "select max(column) as alias from table" plus one, or 1 when empty.
qint32 nextId(const QString& table, const QString& column, const QString& alias);
} // namespace modMain

// Shared lookups and list fillers. Each runs a stored procedure of the current timetable database
// (the course list one of the data database) with the login's campus and faculty as its last two
// arguments; the statement text goes through gSQL. A database error reaches the caller.
namespace modMain
{
// "<gCampusId>, <gFacultyId>": the last two arguments of a faculty-bound procedure call.
QString campusFacultyArgs();
// The staff id of the user's row, within the login's campus and faculty, whose stored password
// (PasswordHash) the typed one matches; 0 when none does. Only the user name goes to the server:
// the stored values come back and are checked here, so that no statement and no server log holds
// the typed password. A name or password longer than the login takes matches nothing unsent.
qint32 getLoginPasswordStaff(const QString& userName, const QString& password);

// List fillers: the list is emptied, then gets one entry per row with the record id as item data.
void fillStaffList(ListControl list);
void fillCourseList(ListControl list);
// Room names, or "name (capacity)" with withCapacity.
void fillRoomList(ListControl list, bool withCapacity);
void fillGroupList(ListControl list);
void fillInstructionTypeList(ListControl list);

// Index of the first entry whose text equals value exactly (case counts), or with byItemData whose
// item data equals value read as a number; -1 when none. A value that is no 32-bit number raises a
// type-mismatch (13) or overflow (6) error when byItemData is set.
int findListIndex(ListControl list, const QString& value, bool byItemData);

// Id lookups by name within the login's campus and faculty (courses: the shared course table);
// 0 when the name is unknown.
qint32 getRoomId(const QString& room);
qint32 getCourseId(const QString& courseCode);
qint32 getStaffId(const QString& staffNumber);
qint32 getGroupId(const QString& group);
// The course code of a slot of the login's campus and faculty; empty when there is none.
QString getCrsCodeForSlot(qint32 slotId);
// Highest room id of the whole Room table plus one, or 1 for an empty table.
qint32 getNewRoomId();

// The name of day row 0 to 6 in the faculty's week order (setting DayStart, read on every call);
// empty for another index or when the faculty has no setting.
QString getDayName(int dayIndex);
// The time at which period 0 to 14 starts ("8.00AM" ... "10.00PM"); empty for another index.
QString getSlotTimeLabel(int periodIndex);

// Doubles every apostrophe of text in place and returns the result (without enclosing apostrophes).
QString doubleApostrophes(QString& text);
// "Update table set column = sourceColumn Where column is null" on the current timetable database.
// The names are the caller's own constants; anything but a plain name is refused (QelError).
void fillNullColumn(const QString& table, const QString& column, const QString& sourceColumn);
} // namespace modMain
