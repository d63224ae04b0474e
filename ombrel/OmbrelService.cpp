#include "ombrel/OmbrelService.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

#include "login/xml.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"

namespace
{
const QByteArray kText = QByteArrayLiteral("text/plain; charset=windows-1252");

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
} // namespace

OmbrelService::OmbrelService(const InstallationSettings& settings) : m_settings(settings)
{
    for (const char* page : {"/excel/getHead.asp", "/excel/insertHead.asp"})
        m_server.route(QString::fromLatin1(page), QHttpServerRequest::Method::Post,
                       [this](const QHttpServerRequest& request) {
                           const Answer a = answer(request.body());
                           return QHttpServerResponse(kText, a.body,
                                                      QHttpServerResponse::StatusCode(a.status));
                       });
}

OmbrelService::~OmbrelService() = default;

quint16 OmbrelService::listen()
{
    const int port = m_settings.webPort();
    if (port <= 0)
        return 0;
    return m_server.listen(QHostAddress::LocalHost, quint16(port));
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
        if (!m_db) {
            m_db = std::make_unique<Connection>();
            m_db->open(ConnectionString::build(m_settings.serverAddress, m_settings.ombrelLogin,
                                               m_settings.ombrelDb, m_settings.ombrelPassword));
        }
        RowSet rows = m_db->executeNative(statement);
        if (!rows.isOpen())
            rows = m_db->executeNative(QStringLiteral("SELECT ROW_COUNT()"));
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
        m_db.reset();
        throw;
    }
}
