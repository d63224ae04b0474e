#pragma once

#include "dataaccess/IcmpPinger.h"

// An echo that comes back (or, with answer false, none), for machines whose kernel allows no ICMP
// socket; the real echo to loopback is tested with the ping itself.
class StandInPinger : public IcmpPinger
{
public:
    bool answer = true;
    int startup(quint16, SocketLayerInfo& info) override
    {
        info.version = 257;
        info.maxSockets = 1;
        return 0;
    }
    int cleanup() override { return 0; }
    int sendEcho(quint32, const QByteArray& payload, IcmpEchoReply& reply, int) override
    {
        if (!answer) {
            reply.status = kIpRequestTimedOut;
            return 0;
        }
        reply.data.replace(0, payload.size(), payload);
        return 1;
    }
};
