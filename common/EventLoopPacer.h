#pragma once

#include <QElapsedTimer>
#include <QEventLoop>

#include "common/HourglassGuard.h"
#include "platform/ServerWait.h"

// Lets the event loop run from a loop over many rows, at most once per interval: often enough that
// the window never looks frozen, seldom enough that painting its progress costs less than the rows.
class EventLoopPacer
{
public:
    explicit EventLoopPacer(qint64 intervalMs = 40) : m_intervalMs(intervalMs) { m_clock.start(); }

    // Runs the event loop at the first tick and then when the interval has passed since it last ran.
    void tick()
    {
        if (!m_ran || m_clock.elapsed() >= m_intervalMs)
            run();
    }
    // Runs the event loop now.
    void run()
    {
        doEvents();
        m_ran = true;
        m_clock.restart();
    }
    // The next tick runs the event loop (a new loop begins).
    void restart() { m_ran = false; }

private:
    qint64 m_intervalMs;
    QElapsedTimer m_clock;
    bool m_ran = false;
};

// For the life of a long job: while one statement waits for the server, the window paints and its
// timers run every interval. The user's clicks and keys wait for the job's next pass of the event
// loop: handled now, they could send a statement on the connection that is waiting.
class ServerWaitEvents : public ServerWait
{
public:
    ServerWaitEvents()
        : ServerWait([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })
    {
    }
};
