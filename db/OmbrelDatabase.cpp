#include "db/OmbrelDatabase.h"

#include "db/BatchInsert.h"
#include "db/CentralDatabase.h"
#include "platform/Connection.h"

namespace OmbrelDatabase
{

void createLogin(Connection& root, const InstallationSettings& s)
{
    // The database name goes into the GRANT inside backticks and the login into each account name,
    // so both are checked first.
    CentralDatabase::checkDatabaseName(s.ombrelDb);
    CentralDatabase::checkDatabaseName(s.ombrelLogin);
    const QString password = BatchInsert::literal(s.ombrelPassword);
    // Like every login of the local server: from this machine only (socket and loopback TCP).
    for (const char* host : {"localhost", "127.0.0.1", "::1"}) {
        const QString account = BatchInsert::literal(s.ombrelLogin) + "@'" + host + "'";
        root.executeNative("CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " + password);
        // An account that already existed keeps its name but takes the current password, so the
        // loop can run again.
        root.executeNative("ALTER USER " + account + " IDENTIFIED BY " + password);
        root.executeNative("GRANT SELECT, INSERT, UPDATE, DELETE ON `" + s.ombrelDb + "`.* TO " + account);
    }
}

} // namespace OmbrelDatabase
