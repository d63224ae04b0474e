#pragma once

// Two users of QEL on the binary's own server, each a process of its own (two_user_client), given
// their actions at the same moment: each line names the instant (in microseconds of the clock) at
// which the user starts, shortly after both lines are written.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

#include "support/TestServer.h"

class TwoUsers
{
public:
    TwoUsers()
    {
        const QString config = m_dir.path() + "/qel.ini";
        TestServer::instance().settings().save(config);
        for (auto& user : m_users) {
            user = std::make_unique<QProcess>();
            user->start(QStringLiteral(TWO_USER_CLIENT), {config});
            EXPECT_TRUE(user->waitForStarted(30000));
        }
    }

    ~TwoUsers()
    {
        for (auto& user : m_users) {
            user->closeWriteChannel();
            if (!user->waitForFinished(10000))
                user->kill();
        }
    }

    // The same action for both users; their answers, first user's first.
    QStringList both(const QStringList& action) { return each(action, action); }
    // Each user an action of its own, at the same moment; the second user later by lag
    // microseconds.
    QStringList each(const QStringList& first, const QStringList& second, qint64 lag = 0)
    {
        const qint64 start = nowMicroseconds() + 20000;
        write(0, QStringList{QString::number(start)} + first);
        write(1, QStringList{QString::number(start + lag)} + second);
        return {answer(0), answer(1)};
    }
    QString one(int user, const QStringList& action)
    {
        write(user, QStringList{"0"} + action);
        return answer(user);
    }

    // The user's process, for a test that stops and resumes it.
    qint64 processId(int user) const { return m_users[user]->processId(); }

    static qint64 nowMicroseconds()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    void write(int user, const QStringList& action)
    {
        m_users[user]->write((action.join('\t') + '\n').toUtf8());
        m_users[user]->waitForBytesWritten(10000);
    }

    QString answer(int user)
    {
        QProcess& p = *m_users[user];
        while (!p.canReadLine())
            if (!p.waitForReadyRead(60000))
                return "no answer: " + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readLine()).trimmed();
    }

    QTemporaryDir m_dir;
    std::array<std::unique_ptr<QProcess>, 2> m_users;
};
