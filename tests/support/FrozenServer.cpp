/*
 * Freezes and kills the test database server through POSIX signals and the Linux /proc task list.
 * A FrozenServer sends SIGSTOP, then polls until every thread of the process reports the stopped
 * state, and sends SIGCONT when it is destroyed. killServer sends SIGKILL and then lets
 * LocalServer::stop wait for the process to end.
 */
#include "support/FrozenServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

#include "platform/LocalServer.h"

namespace
{
bool allThreadsStopped(pid_t pid)
{
    QElapsedTimer timer;
    timer.start();
    const QString tasks = QString("/proc/%1/task").arg(pid);
    while (timer.elapsed() < 10000) {
        bool stopped = true;
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks + '/' + task + "/stat");
            // "pid (name) state ...": the state follows the name's closing parenthesis.
            const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            // The last ')' is used because the name can itself hold a parenthesis. For example, in
            // "7 (a)b) T ..." the state sits two characters after the final ')'.
            const qsizetype close = line.lastIndexOf(')');
            stopped = stopped && close > 0 && line.mid(close + 2, 1) == "T";
        }
        if (stopped)
            return true;
        QThread::msleep(10);
    }
    return false;
}
} // namespace

FrozenServer::FrozenServer(const LocalServer& server) : m_pid(pid_t(server.processId()))
{
    // The checks short-circuit: no signal is sent for a pid of 0 or below. The result is false if
    // the signal fails or the threads do not all stop within the wait.
    m_stopped = m_pid > 0 && ::kill(m_pid, SIGSTOP) == 0 && allThreadsStopped(m_pid);
}

FrozenServer::~FrozenServer()
{
    // The server is resumed even when the stop was never confirmed, so a half-stopped server is
    // not left behind.
    if (m_pid > 0)
        ::kill(m_pid, SIGCONT);
}

void killServer(LocalServer& server)
{
    const pid_t pid = pid_t(server.processId());
    if (pid > 0)
        ::kill(pid, SIGKILL);
    // Waits for the end of the process (a child of the test is reaped there).
    server.stop();
}
