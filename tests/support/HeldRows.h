#pragma once

// Another user's rows held while this client writes: a session stopped in the middle of its save,
// and a short read timeout to meet it with.
#include <QString>

#include "common/InstallationSettings.h"
#include "dataaccess/ModData.h"
#include "platform/Connection.h"

// The rows one statement writes (or the named lock it takes), held by a connection of their own in a
// transaction left open until commit() stores it or release() rolls it back (or the object goes).
class HeldRows
{
public:
    HeldRows(const QString& connectionString, const QString& statement)
    {
        m_connection.open(connectionString);
        m_connection.executeNative(QStringLiteral("START TRANSACTION"));
        m_connection.executeNative(statement);
    }
    ~HeldRows() { release(); }
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;

    // The holder stores its change and lets go.
    void commit()
    {
        m_connection.executeNative(QStringLiteral("COMMIT"));
        m_connection.close();
    }

    void release()
    {
        if (!m_connection.isOpen())
            return;
        m_connection.executeNative(QStringLiteral("ROLLBACK"));
        m_connection.close();
    }

private:
    Connection m_connection;
};

// The installation's read timeout set to a few seconds for the life of the object: the query
// functions' connections open again with it, and with the usual one afterwards.
class ShortReadTimeout
{
public:
    explicit ShortReadTimeout(int seconds) : m_saved(installation())
    {
        InstallationSettings s = m_saved;
        s.readTimeout = seconds;
        setInstallation(s);
        ModData::resetConnections();
    }
    ~ShortReadTimeout()
    {
        setInstallation(m_saved);
        ModData::resetConnections();
    }
    ShortReadTimeout(const ShortReadTimeout&) = delete;
    ShortReadTimeout& operator=(const ShortReadTimeout&) = delete;

private:
    InstallationSettings m_saved;
};
