/*
 * Carries out the echo over Linux ICMP sockets. Each sendEcho opens its own socket, builds an echo
 * request with its checksum, sends it and polls for the matching reply until the timeout has run
 * out; a guard closes the socket on every return after the open. icmpPinger hands out the pinger
 * set through setIcmpPinger, else one static SystemIcmpPinger. Startup and cleanup do no socket
 * work: startup only grants the version asked for and reports the open-file limit.
 */
#include "dataaccess/IcmpPinger.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
IcmpPinger* s_pinger = nullptr;

// An ICMP echo header: type, code, checksum, identifier and sequence.
constexpr int kHeaderSize = 8;
constexpr quint8 kEchoReply = 0;
constexpr quint8 kDestinationUnreachable = 3;
constexpr quint8 kEchoRequest = 8;

// The Internet checksum: one's complement of the one's complement sum of 16-bit words.
quint16 checksum(const QByteArray& packet)
{
    quint32 sum = 0;
    const auto* bytes = reinterpret_cast<const quint8*>(packet.constData());
    // Words are read big-endian; a trailing odd byte counts as the high byte of a last word padded
    // with zero.
    for (qsizetype i = 0; i + 1 < packet.size(); i += 2)
        sum += quint32(bytes[i] << 8 | bytes[i + 1]);
    if (packet.size() % 2)
        sum += quint32(bytes[packet.size() - 1] << 8);
    // Carries are folded back until the sum fits 16 bits, e.g. 0x1FFFE becomes 0xFFFF.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// Big-endian read: the bytes 0x12 0x34 give 0x1234.
quint16 word(const quint8* at)
{
    return quint16(at[0] << 8 | at[1]);
}

// Big-endian write at offset at; the packet must already reach at + 1.
void putWord(QByteArray& packet, int at, quint16 value)
{
    packet[at] = char(value >> 8);
    packet[at + 1] = char(value & 0xFF);
}

// Maps the errno of a send or receive to an echo status; any other errno becomes a general
// failure.
quint32 unreachableStatus(int error)
{
    return error == ENETUNREACH                             ? kIpDestNetUnreachable
           : error == EHOSTUNREACH || error == ECONNREFUSED ? kIpDestHostUnreachable
                                                            : kIpGeneralFailure;
}

// Closes the descriptor on every return from sendEcho once the socket is open.
class SocketGuard
{
public:
    explicit SocketGuard(int fd) : m_fd(fd) {}
    ~SocketGuard() { ::close(m_fd); }
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;

private:
    int m_fd;
};
} // namespace

IcmpPinger& icmpPinger()
{
    static SystemIcmpPinger system;
    return s_pinger ? *s_pinger : system;
}

void setIcmpPinger(IcmpPinger* pinger)
{
    s_pinger = pinger;
}

// Linux sockets need no start-up: the layer grants the version asked for.
int SystemIcmpPinger::startup(quint16 requestedVersion, SocketLayerInfo& info)
{
    info.version = requestedVersion;
    const long open = sysconf(_SC_OPEN_MAX);
    // The open-file limit, clamped to 1..65535 to fit 16 bits; the -1 that sysconf gives for no
    // limit or an error becomes 1.
    info.maxSockets = quint16(qBound(1L, open, 0xFFFFL));
    return 0;
}

int SystemIcmpPinger::cleanup()
{
    return 0;
}

int SystemIcmpPinger::openSocket(bool* raw, QString* reason)
{
    // The datagram kind is tried first; raw ICMP sockets usually need elevated privilege.
    const int datagram = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (datagram >= 0) {
        *raw = false;
        return datagram;
    }
    // Saved before the second socket call overwrites errno, so the reason names both failures.
    const int datagramError = errno;
    const int rawSocket = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (rawSocket >= 0) {
        *raw = true;
        return rawSocket;
    }
    if (reason)
        *reason = QStringLiteral("datagram ICMP socket: %1; raw ICMP socket: %2")
                      .arg(QString::fromLocal8Bit(strerror(datagramError)),
                           QString::fromLocal8Bit(strerror(errno)));
    return -1;
}

int SystemIcmpPinger::sendEcho(quint32 address, const QByteArray& payload, IcmpEchoReply& reply,
                               int timeoutMs)
{
    // Cleared first, so that a failure leaves only the status set and the data area zeroed.
    reply = IcmpEchoReply{};
    bool raw = false;
    const int fd = openSocket(&raw);
    if (fd < 0) {
        reply.status = kIpGeneralFailure;
        return 0;
    }
    const SocketGuard guard(fd);

    // Counts up across calls and wraps from 65535 to 0; it tells this request's reply apart from
    // late replies to earlier ones.
    static quint16 sequence = 0;
    const quint16 seq = ++sequence;
    // A datagram socket's identifier is set by the kernel; a raw socket carries ours.
    const quint16 id = raw ? quint16(getpid()) : 0;
    QByteArray packet(kHeaderSize, '\0');
    packet[0] = char(kEchoRequest);
    putWord(packet, 4, id);
    putWord(packet, 6, seq);
    packet += payload;
    // The checksum is taken over the whole packet while its own field is still zero, then written
    // into bytes 2 and 3.
    putWord(packet, 2, checksum(packet));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Stored as it stands, so the caller passes the address in network byte order.
    to.sin_addr.s_addr = address;
    QElapsedTimer timer;
    // Started before the send, so the round trip includes it and timeoutMs bounds the whole wait.
    timer.start();
    if (::sendto(fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0) {
        reply.status = unreachableStatus(errno);
        return 0;
    }

    // Room for the largest IP datagram, so that no reply is cut short.
    QByteArray buffer(65536, '\0');
    for (;;) {
        // The time left shrinks with every packet that is not ours, so foreign traffic cannot
        // stretch the wait beyond timeoutMs.
        const qint64 remaining = timeoutMs - timer.elapsed();
        pollfd p{fd, POLLIN, 0};
        const int ready = remaining > 0 ? ::poll(&p, 1, int(remaining)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the time has run out; other poll errors are reported as a timeout too.
        if (ready <= 0) {
            reply.status = kIpRequestTimedOut;
            return 0;
        }
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t n = ::recvfrom(fd, buffer.data(), size_t(buffer.size()), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            reply.status = unreachableStatus(errno);
            return 0;
        }
        const auto* icmp = reinterpret_cast<const quint8*>(buffer.constData());
        qsizetype length = n;
        if (raw) {
            // A raw socket hands over the IP header too.
            const int ipHeader = (icmp[0] & 0x0F) * 4;
            icmp += ipHeader;
            length -= ipHeader;
        }
        if (length < kHeaderSize)
            continue;
        // On a datagram socket the sequence alone decides, since the kernel sets the identifier; a
        // raw socket also needs our identifier.
        if (icmp[0] == kEchoReply && word(icmp + 6) == seq && (!raw || word(icmp + 4) == id)) {
            const QByteArray echoed(reinterpret_cast<const char*>(icmp + kHeaderSize), length - kHeaderSize);
            reply.address = from.sin_addr.s_addr;
            reply.status = kIpSuccess;
            // Milliseconds from just before the send to the matching reply.
            reply.roundTripTime = quint32(timer.elapsed());
            reply.dataSize = quint16(echoed.size());
            // At most 250 echoed bytes are copied, while dataSize keeps the full length: 300 bytes
            // echoed give dataSize 300 with 250 in data.
            reply.data.replace(0, qMin(echoed.size(), qsizetype(IcmpEchoReply::kDataSize)),
                               echoed.left(IcmpEchoReply::kDataSize));
            return 1;
        }
        // Needs room for the outer ICMP header, a quoted IP header of at least 20 bytes and the
        // quoted ICMP header.
        if (raw && icmp[0] == kDestinationUnreachable && length >= kHeaderSize + 20 + kHeaderSize) {
            // The unreachable message quotes our request: its IP header, then its ICMP header.
            const quint8* quoted = icmp + kHeaderSize;
            const quint8* request = quoted + (quoted[0] & 0x0F) * 4;
            // The quoted ICMP header must lie within the bytes received and carry this request's
            // identifier and sequence.
            if (request + kHeaderSize <= icmp + length && word(request + 4) == id &&
                word(request + 6) == seq) {
                // Code 0 reports the network unreachable; every other code is reported as the host
                // unreachable.
                reply.status = icmp[1] == 0 ? kIpDestNetUnreachable : kIpDestHostUnreachable;
                return 0;
            }
        }
        // Our own request seen on loopback, or another program's traffic: wait on.
    }
}
