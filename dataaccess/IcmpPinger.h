#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The platform's echo reply record as the ping reads it, followed by its 250-byte data area that
// receives the echoed payload (zero bytes after it).
struct IcmpEchoReply {
    static constexpr int kDataSize = 250;

    quint32 address = 0; // replying address, network byte order
    quint32 status = 0;  // 0 success, else one of the IP status codes below
    quint32 roundTripTime = 0;
    quint16 dataSize = 0;
    QByteArray data = QByteArray(kDataSize, '\0');
};

// IP status codes of the echo.
constexpr quint32 kIpSuccess = 0;
constexpr quint32 kIpDestNetUnreachable = 11002;
constexpr quint32 kIpDestHostUnreachable = 11003;
constexpr quint32 kIpRequestTimedOut = 11010;
constexpr quint32 kIpGeneralFailure = 11050;

// What the socket layer's start-up reports.
struct SocketLayerInfo {
    quint16 version = 0; // granted: major version in the low byte, minor in the high byte
    quint16 maxSockets = 0;
};

// The socket layer and the ICMP echo, behind one interface so that tests stand in a pinger of
// their own where the kernel allows no ICMP socket.
class IcmpPinger
{
public:
    virtual ~IcmpPinger() = default;

    // 0 on success, filling the granted version and the sockets available.
    virtual int startup(quint16 requestedVersion, SocketLayerInfo& info) = 0;
    // 0 on success.
    virtual int cleanup() = 0;
    // Sends one echo request with the payload to the address and waits at most timeoutMs for its
    // reply. Returns the number of replies (0 or 1) and fills the reply record.
    virtual int sendEcho(quint32 address, const QByteArray& payload, IcmpEchoReply& reply, int timeoutMs) = 0;
};

// The pinger in use: the system's unless a test set another.
IcmpPinger& icmpPinger();
// nullptr restores the system's pinger. The caller keeps ownership.
void setIcmpPinger(IcmpPinger* pinger);

// The system's pinger: a Linux ICMP datagram socket, or a raw socket where the kernel refuses the
// datagram kind. The address is never handed to another program.
class SystemIcmpPinger : public IcmpPinger
{
public:
    int startup(quint16 requestedVersion, SocketLayerInfo& info) override;
    int cleanup() override;
    int sendEcho(quint32 address, const QByteArray& payload, IcmpEchoReply& reply, int timeoutMs) override;

    // Opens an ICMP socket (datagram, then raw); -1 when the kernel refuses both, with the reason.
    static int openSocket(bool* raw, QString* reason = nullptr);
};
