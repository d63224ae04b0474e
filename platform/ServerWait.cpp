#include "platform/ServerWait.h"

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
    try {
        m_handler();
    } catch (...) {
        m_inHandler = false;
        throw;
    }
    m_inHandler = false;
}
