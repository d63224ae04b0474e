#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct IcmpEchoReply;

// Whether a database server answers at all: one ICMP echo through the socket layer (the pinger of
// login/IcmpPinger.h).
namespace ModData
{
// The result of a ping that could not be made (socket layer down, or any run-time error).
constexpr qint32 kPingFailed = 11050;

// One echo to a dotted IPv4 address: 0 when the server answered; the negated echo status (or -1
// for status 0) when no reply came; kPingFailed when the socket layer fails to start or any error
// occurs. roundTrip gets "<time> ms"; echoMatches is set when the reply carries data; a packet size
// of 0 or less becomes 10. Never raises.
qint32 pingServer(const QString& address, QString& roundTrip, bool& echoMatches, qint32& packetSize,
                  qint32 timeoutMs);
// One echo: 0 when at least one reply came, else the negated status of the reply record, or -1.
qint32 sendEcho(quint32 address, const QByteArray& payload, IcmpEchoReply& reply, qint32 timeoutMs);
// Starts the socket layer with version 1.1 or later; false when it refuses.
bool socketsInitialize();
// Releases the socket layer; a failure writes an event-log entry.
void socketsCleanup();

quint8 getLoByte(quint16 word);
quint8 getHiByte(quint16 word);
} // namespace ModData
