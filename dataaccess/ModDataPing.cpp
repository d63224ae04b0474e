/*
 * Pings a database server once. pingServer starts the socket layer through the shared pinger,
 * fills a random payload and sends one echo through sendEcho. It then reports the round trip and
 * whether the echoed data matches the payload. Any exception along the way turns into kPingFailed,
 * and the socket layer is released whenever it was started.
 */
#include "dataaccess/ModDataPing.h"

#include <QRandomGenerator>
#include <arpa/inet.h>

#include "common/EventLog.h"
#include "dataaccess/IcmpPinger.h"
#include "platform/QelError.h"

namespace
{
// The low byte is the major version and the high byte the minor (see getLoByte/getHiByte), so 257
// = 1 + 1·256 asks for 1.1.
constexpr quint16 kSocketVersion11 = 257;
constexpr qint32 kDefaultPacketSize = 10;

// Strict dotted IPv4 text to the 32-bit address of the echo request (network byte order).
quint32 ipv4Address(const QString& address)
{
    in_addr parsed{};
    // inet_pton with AF_INET takes only the four-part dotted form and returns 1 on success, so
    // both 0 and -1 raise error 5.
    if (inet_pton(AF_INET, address.trimmed().toLatin1().constData(), &parsed) != 1)
        throw QelError(5, "Invalid procedure call or argument");
    return parsed.s_addr;
}
} // namespace

namespace ModData
{

qint32 pingServer(const QString& address, QString& roundTrip, bool& echoMatches, qint32& packetSize,
                  qint32 timeoutMs)
{
    bool started = false;
    qint32 result = kPingFailed;
    try {
        if (!socketsInitialize())
            return kPingFailed;
        started = true;
        if (packetSize <= 0)
            packetSize = kDefaultPacketSize;
        QByteArray payload(packetSize, '\0');
        // Only bytes 1 to 255 go into the payload, because a zero byte would be taken as the
        // terminator below and cut the echoed data short.
        for (char& c : payload)
            c = char(QRandomGenerator::global()->bounded(1, 256));

        IcmpEchoReply reply;
        const qint32 sent = sendEcho(ipv4Address(address), payload, reply, timeoutMs);
        roundTrip = QString::number(reply.roundTripTime) + " ms";
        // When the reply's data area is empty (its first byte is zero), echoMatches keeps whatever
        // value the caller gave it.
        if (reply.data.at(0) != '\0') {
            const qsizetype end = reply.data.indexOf('\0');
            // A data area filled to its end holds no terminator: the payload was too long for it.
            if (end < 0)
                throw QelError(9, "Subscript out of range");
            echoMatches = reply.data.left(end) == payload;
        }
        result = sent;
    } catch (...) {
        result = kPingFailed;
    }
    // Released on every path once started, a failed ping included.
    if (started)
        socketsCleanup();
    return result;
}

qint32 sendEcho(quint32 address, const QByteArray& payload, IcmpEchoReply& reply, qint32 timeoutMs)
{
    if (icmpPinger().sendEcho(address, payload, reply, timeoutMs) >= 1)
        return 0;
    return reply.status != 0 ? -qint32(reply.status) : -1;
}

bool socketsInitialize()
{
    SocketLayerInfo info;
    if (icmpPinger().startup(kSocketVersion11, info) != 0)
        return false;
    if (info.maxSockets < 1)
        return false;
    const quint8 major = getLoByte(info.version);
    const quint8 minor = getHiByte(info.version);
    // Versions 0.x and 1.0 are refused; for example, 0x0101 gives major 1 and minor 1 and is
    // accepted.
    return !(major < 1 || (major == 1 && minor < 1));
}

void socketsCleanup()
{
    if (icmpPinger().cleanup() != 0)
        EventLog::writeError("Socket error occurred in Cleanup.");
}

quint8 getLoByte(quint16 word)
{
    return quint8(word & 0xFF);
}

quint8 getHiByte(quint16 word)
{
    return quint8(word >> 8);
}

} // namespace ModData
