#pragma once

#include <functional>

// While an instance lives, a statement of any connection of this thread that is waiting for the
// server's answer, or turning a large answer into rows, calls the handler once per interval instead
// of blocking, so that a long job's window goes on painting while one large read or write runs.
// Instances nest; the innermost one's handler is called.
class ServerWait
{
public:
    explicit ServerWait(std::function<void()> handler, int intervalMs = 40);
    ~ServerWait();
    ServerWait(const ServerWait&) = delete;
    ServerWait& operator=(const ServerWait&) = delete;

    // The innermost wait of this thread, or none.
    static ServerWait* current();

    int intervalMs() const { return m_intervalMs; }
    // Calls the handler; a handler that is already running is not entered again.
    void pass();

private:
    std::function<void()> m_handler;
    int m_intervalMs;
    bool m_inHandler = false;
    ServerWait* m_outer;
};
