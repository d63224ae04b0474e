#pragma once

#include <sys/types.h>

class LocalServer;

// A server of the test stopped (SIGSTOP) for the life of the object, as a machine that stops
// answering without closing its connections; let run again at the end however the test ends.
class FrozenServer
{
public:
    explicit FrozenServer(const LocalServer& server);
    ~FrozenServer();
    FrozenServer(const FrozenServer&) = delete;
    FrozenServer& operator=(const FrozenServer&) = delete;

    // Every thread of the server has stopped (a stop signal takes effect thread by thread: until
    // then one of them may still answer).
    bool stopped() const { return m_stopped; }

private:
    pid_t m_pid = 0;
    bool m_stopped = false;
};

// A server of the test killed (SIGKILL), as a crash or a restart of its machine's service does:
// every connection to it closes. Left stopped; LocalServer::start starts it again.
void killServer(LocalServer& server);
