#include "ombrel/OmbrelService.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "dataaccess/xml.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"

namespace
{
const QByteArray kText = QByteArrayLiteral("text/plain; charset=windows-1252");
const QByteArrayList kPages = {QByteArrayLiteral("/excel/getHead.asp"),
                               QByteArrayLiteral("/excel/insertHead.asp")};

// Each worker keeps its own connection; a failed statement closes it.
thread_local std::unique_ptr<Connection> tConnection;

// The value of one field of a form body ("a=1&b=2"), percent-decoded; empty when absent.
QString formField(const QByteArray& body, const QString& name, bool* found)
{
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            continue;
        if (xml::urlDecode(QString::fromLatin1(pair.left(eq))) == name) {
            *found = true;
            return xml::urlDecode(QString::fromLatin1(pair.mid(eq + 1)));
        }
    }
    *found = false;
    return {};
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Internal Server Error";
    }
}

// The request line and header fields of one request (names in lower case).
struct Head {
    QByteArray method, path, version;
    QHash<QByteArray, QByteArray> fields;
};

bool parseHead(const QByteArray& text, Head* head)
{
    const QByteArrayList lines = text.split('\n');
    const QByteArrayList request = lines.value(0).trimmed().split(' ');
    if (request.size() != 3)
        return false;
    head->method = request[0];
    head->path = request[1].left(request[1].indexOf('?') < 0 ? request[1].size() : request[1].indexOf('?'));
    head->version = request[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        head->fields.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    return true;
}
} // namespace

OmbrelService::OmbrelService(const InstallationSettings& settings) : m_settings(settings)
{
    m_workers.setMaxThreadCount(kWorkers);
    connect(&m_server, &QTcpServer::newConnection, this, &OmbrelService::accept);
}

OmbrelService::~OmbrelService()
{
    m_server.close();
    m_workers.waitForDone();
}

quint16 OmbrelService::listen()
{
    const int port = m_settings.webPort();
    if (port <= 0 || !m_server.listen(QHostAddress::LocalHost, quint16(port)))
        return 0;
    return m_server.serverPort();
}

void OmbrelService::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        deadline->setInterval(qMax(1, m_settings.readTimeout) * 1000);
        connect(deadline, &QTimer::timeout, this, [this, socket] { expire(socket); });
        deadline->start();
        m_links.insert(socket, Link{{}, false, false, deadline});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_links.remove(socket);
            socket->deleteLater();
        });
    }
}

void OmbrelService::serve(QTcpSocket* socket)
{
    if (!m_links.contains(socket))
        return;
    Link& link = m_links[socket];
    // One request at a time per connection; the next waits in the socket until this one is answered.
    if (link.busy)
        return;
    link.buffer += socket->read(kMaxHeader + kMaxBody + 4 - link.buffer.size());
    const qsizetype end = link.buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (link.buffer.size() > kMaxHeader)
            reply(socket, 431, "The request's header is too large.", false);
        return;
    }
    Head head;
    if (!parseHead(link.buffer.left(end), &head))
        return reply(socket, 400, "The request is not HTTP.", false);
    if (head.fields.contains("transfer-encoding"))
        return reply(socket, 411, "The request must give its length.", false);
    bool lengthOk = true;
    const qint64 length = head.fields.value("content-length", "0").toLongLong(&lengthOk);
    if (!lengthOk || length < 0)
        return reply(socket, 400, "The request's length is not valid.", false);
    // Refused before the body is read: a large body never reaches memory.
    if (length > kMaxBody)
        return reply(socket, 413, "The request is too large.", false);
    const qsizetype total = end + 4 + length;
    if (link.buffer.size() < total) {
        if (head.fields.value("expect").toLower() == "100-continue" && !link.continued) {
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            link.continued = true;
        }
        return;
    }
    const QByteArray body = link.buffer.mid(end + 4, length);
    link.buffer.remove(0, total);
    link.continued = false;
    // The request is in: its answer may take as long as its statement does.
    link.deadline->stop();
    const QByteArray connection = head.fields.value("connection").toLower();
    const bool keepAlive = head.version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    if (!kPages.contains(head.path))
        return reply(socket, 404, "No such page.", keepAlive);
    if (head.method != "POST")
        return reply(socket, 405, "Only POST is served.", keepAlive);
    link.busy = true;
    // The statement runs on a worker, so that a slow one holds up no other request.
    const QPointer<QTcpSocket> target(socket);
    m_workers.start([this, target, body, keepAlive] {
        const Answer a = answer(body);
        QMetaObject::invokeMethod(
            this,
            [this, target, a, keepAlive] {
                if (!target || !m_links.contains(target.data()))
                    return;
                m_links[target.data()].busy = false;
                reply(target.data(), a.status, a.body, keepAlive);
                if (keepAlive && target)
                    serve(target.data());
            },
            Qt::QueuedConnection);
    });
}

void OmbrelService::reply(QTcpSocket* socket, int status, const QByteArray& body, bool keepAlive)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    response += "Content-Type: " + kText + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(response + body);
    if (!m_links.contains(socket))
        return;
    Link& link = m_links[socket];
    if (keepAlive) {
        // The next request, or the end of an idle connection, from now on.
        link.deadline->start();
        return;
    }
    // Nothing more is read from a connection that is closing.
    link.busy = true;
    link.deadline->stop();
    socket->disconnectFromHost();
}

void OmbrelService::expire(QTcpSocket* socket)
{
    if (!m_links.contains(socket) || m_links[socket].busy)
        return;
    // A request begun is told why it goes unanswered; an idle connection just closes.
    if (!m_links[socket].buffer.isEmpty() || socket->bytesAvailable() > 0)
        return reply(socket, 408, "The request took too long.", false);
    m_links[socket].busy = true;
    socket->disconnectFromHost();
}

OmbrelService::Answer OmbrelService::answer(const QByteArray& formBody)
{
    bool found = false;
    const QString scrambled = formField(formBody, QStringLiteral("sql"), &found);
    if (!found)
        return {400, QByteArrayLiteral("The form has no sql field.")};
    // Scrambling is its own inverse.
    const QString statement = xml::doScramble(scrambled);
    try {
        return {200, xml::toAnsi(run(statement))};
    } catch (const QelError& e) {
        // The statement's text stays out of the log: it may carry registration data.
        qWarning("qel-ombrel: a statement failed (error %ld).", e.number());
        return {500, QByteArrayLiteral("The statement failed.")};
    }
}

QString OmbrelService::run(const QString& statement)
{
    try {
        if (!tConnection) {
            auto db = std::make_unique<Connection>();
            // A frozen server must not hold a worker for ever.
            db->setReadTimeout(m_settings.readTimeout);
            db->open(ConnectionString::build(m_settings.serverAddress, m_settings.ombrelLogin,
                                             m_settings.ombrelDb, m_settings.ombrelPassword));
            tConnection = std::move(db);
        }
        RowSet rows = tConnection->executeNative(statement);
        if (!rows.isOpen())
            rows = tConnection->executeNative(QStringLiteral("SELECT ROW_COUNT()"));
        if (rows.eof())
            return QStringLiteral("no data");
        QStringList lines;
        for (; !rows.eof(); rows.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << xml::urlEncode(rows.field(i).toString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines.join(QStringLiteral("\r\n"));
    } catch (const QelError&) {
        // The next statement starts on a fresh connection, in case the server dropped this one.
        tConnection.reset();
        throw;
    }
}
