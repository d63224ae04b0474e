/*
 * Sends error text to syslog, then to an optional process-wide observer kept in a function-local
 * static.
 */
#include "common/EventLog.h"

#include <syslog.h>

namespace
{
std::function<void(const QString&)>& observer()
{
    static std::function<void(const QString&)> o;
    return o;
}
} // namespace

namespace EventLog
{

void writeError(const QString& text)
{
    openlog("QEL", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", text.toUtf8().constData());
    closelog();
    // An empty function, never set or cleared, is skipped.
    if (observer())
        observer()(text);
}

void setObserver(std::function<void(const QString&)> o)
{
    observer() = std::move(o);
}

} // namespace EventLog
