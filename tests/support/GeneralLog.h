#pragma once

#include "dataaccess/modMain.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "support/TestServer.h"

// The server's general log as a table, recorded for the life of one object: every statement the
// server is sent, prepared ones with their values filled in, as a database administrator reading
// that log sees them. Recording stops at the first look and when the object goes.
class GeneralLog
{
public:
    GeneralLog()
    {
        m_admin.open(TestServer::instance().server().rootConnectionString());
        m_admin.executeNative("SET GLOBAL log_output = 'TABLE'");
        m_admin.executeNative("TRUNCATE TABLE mysql.general_log");
        m_admin.executeNative("SET GLOBAL general_log = 1");
    }
    ~GeneralLog()
    {
        try {
            stop();
            m_admin.executeNative("TRUNCATE TABLE mysql.general_log");
        } catch (const QelError&) {
            // the server is gone with the test binary
        }
    }
    GeneralLog(const GeneralLog&) = delete;
    GeneralLog& operator=(const GeneralLog&) = delete;

    void stop()
    {
        if (m_on)
            m_admin.executeNative("SET GLOBAL general_log = 0");
        m_on = false;
    }

    // The entries of any kind whose text contains `text` (letter case aside).
    int count(const QString& text)
    {
        stop();
        return m_admin
            .executeNative("SELECT COUNT(*) AS n FROM mysql.general_log WHERE LOCATE(" +
                           modMain::quoteSql(text) + ", CONVERT(argument USING utf8mb4)) > 0")
            .field("n")
            .toInt();
    }

private:
    Connection m_admin;
    bool m_on = true;
};
