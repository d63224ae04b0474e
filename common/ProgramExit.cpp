#include "common/ProgramExit.h"

#include <QCoreApplication>

namespace
{
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

namespace ProgramExit
{

void end()
{
    if (handler()) {
        handler()();
        return;
    }
    // exit() leaves the nested loop of a modal window as well as the main loop.
    QCoreApplication::exit(0);
}

void setHandler(std::function<void()> h)
{
    handler() = std::move(h);
}

} // namespace ProgramExit
