/*
 * Keeps a per-thread stack of waits: each constructor makes itself the innermost and remembers the
 * previous one, which the destructor puts back.
 */
#include "platform/ServerWait.h"

#include <QScopeGuard>

namespace
{
thread_local ServerWait* gInnermost = nullptr;
}

ServerWait::ServerWait(std::function<void()> handler, int intervalMs)
    : m_handler(std::move(handler)), m_intervalMs(intervalMs), m_outer(gInnermost)
{
    gInnermost = this;
}

ServerWait::~ServerWait()
{
    gInnermost = m_outer;
}

ServerWait* ServerWait::current()
{
    return gInnermost;
}

void ServerWait::pass()
{
    if (m_inHandler || !m_handler)
        return;
    m_inHandler = true;
    // Resets the flag even when the handler throws.
    const auto done = qScopeGuard([this] { m_inHandler = false; });
    m_handler();
}
