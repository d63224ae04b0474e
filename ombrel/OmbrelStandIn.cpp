/*
 * Starts, probes and stops the qel-ombrel program for one settings file, whose absolute path
 * reaches the program in QEL_CONFIG. The pid and log files sit in the settings file's directory.
 * ensureRunning writes the pid file that runningPid and stop read later, and both readers check
 * /proc that the pid still runs qel-ombrel. Both ways of starting poll isAnswering on the
 * configured port through waitForAnswer until it connects, the process is gone, or 15 seconds
 * pass.
 */
#include "ombrel/OmbrelStandIn.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/QelError.h"

namespace
{
const QString kSource = QStringLiteral("OmbrelStandIn");

// Each settings directory has its own pid file: "a/b/settings.ini" gives "a/b/qel-ombrel.pid".
QString pidFile(const QString& settingsPath)
{
    return QFileInfo(settingsPath).absolutePath() + QStringLiteral("/qel-ombrel.pid");
}

QString logFile(const QString& settingsPath)
{
    return QFileInfo(settingsPath).absolutePath() + QStringLiteral("/qel-ombrel.log");
}

QProcessEnvironment environmentFor(const QString& settingsPath)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Absolute, so the program finds the settings whatever its working directory.
    env.insert(QStringLiteral("QEL_CONFIG"), QFileInfo(settingsPath).absoluteFilePath());
    return env;
}

// Waits until the port answers; false when `running` says the program has ended or time is up.
bool waitForAnswer(const InstallationSettings& s, const std::function<bool()>& running)
{
    QElapsedTimer timer;
    timer.start();
    while (!OmbrelStandIn::isAnswering(s)) {
        // running() is checked first, so a program that died ends the wait at the next 20 ms poll
        // instead of after 15000 ms.
        if (!running() || timer.elapsed() > 15000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The process is ours only when its program is the stand-in (a pid may have been reused).
bool isStandIn(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return false;
    // cmdline holds the arguments separated by NUL; the first is the program as invoked, and
    // fileName drops its directory, so any install location matches.
    const QByteArray program = cmdline.readAll().split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(program)).fileName() == QLatin1String("qel-ombrel");
}
} // namespace

namespace OmbrelStandIn
{

bool isAnswering(const InstallationSettings& s)
{
    const int port = s.webPort();
    if (port <= 0)
        return false;
    // A bare connect, closed at once: any listener on the loopback port counts, whatever program
    // it is.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return answered;
}

void ensureRunning(const InstallationSettings& s, const QString& settingsPath, const QString& program)
{
    // The pid file is left as it is, so runningPid reports only a process this function started.
    if (isAnswering(s))
        return;
    QProcess process;
    process.setProgram(program);
    process.setProcessEnvironment(environmentFor(settingsPath));
    // Its own log, and none of the caller's channels: a caller reading this program's output (a
    // command substitution, a pipe) is not held open by the stand-in that outlives it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(logFile(settingsPath), QIODevice::Append);
    process.setStandardErrorFile(logFile(settingsPath), QIODevice::Append);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw QelError(-1, QStringLiteral("The program %1 could not be started.").arg(program), kSource);
    QFile file(pidFile(settingsPath));
    // A pid file that cannot be written is no error; runningPid and stop then find the old file or
    // none.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(pid));
    // Signal 0 is never delivered: it only tests that the process still exists.
    if (!waitForAnswer(s, [pid] { return ::kill(pid_t(pid), 0) == 0; }))
        throw QelError(
            -1, QStringLiteral("The web service stand-in does not answer on port %1.").arg(s.webPort()),
            kSource);
}

qint64 runningPid(const QString& settingsPath)
{
    QFile file(pidFile(settingsPath));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pid = QString::fromUtf8(file.readAll()).trimmed().toLongLong();
    return pid > 0 && isStandIn(pid) ? pid : 0;
}

QString logPath(const QString& settingsPath)
{
    return logFile(settingsPath);
}

qint64 stop(const QString& settingsPath)
{
    QFile file(pidFile(settingsPath));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pid = QString::fromUtf8(file.readAll()).trimmed().toLongLong();
    file.close();
    const bool running = pid > 0 && isStandIn(pid);
    if (running) {
        ::kill(pid_t(pid), SIGTERM);
        QElapsedTimer timer;
        timer.start();
        while (::kill(pid_t(pid), 0) == 0 && isStandIn(pid) && timer.elapsed() < 10000)
            QThread::msleep(20);
        if (::kill(pid_t(pid), 0) == 0 && isStandIn(pid))
            throw QelError(
                -1,
                QStringLiteral("The web-service stand-in (process %1) did not stop within 10 seconds.")
                    .arg(pid),
                kSource);
    }
    // Reached only when no qel-ombrel runs under the pid, so a stale file is cleared; after the
    // throw above the file stays.
    file.remove();
    return running ? pid : 0;
}

std::unique_ptr<QProcess> startChild(const InstallationSettings& s, const QString& settingsPath,
                                     const QString& program)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setProcessEnvironment(environmentFor(settingsPath));
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    // A child that outlived a crashed test binary would keep its port and pipes.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start();
    QProcess* p = process.get();
    // When this throws, the unique_ptr destroys the QProcess, which kills a child still running.
    if (!process->waitForStarted(10000) || !waitForAnswer(s, [p] { return p->state() == QProcess::Running; }))
        throw QelError(
            -1, QStringLiteral("The web service stand-in does not answer on port %1.").arg(s.webPort()),
            kSource);
    return process;
}

} // namespace OmbrelStandIn
