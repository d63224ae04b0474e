#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// Shows the hourglass cursor for the life of the guard.
class HourglassGuard
{
public:
    HourglassGuard() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassGuard() { QGuiApplication::restoreOverrideCursor(); }
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
};

// Lets the event loop run between the rows of a long loop.
inline void doEvents()
{
    QCoreApplication::processEvents();
}
