#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QThreadPool>

#include "common/InstallationSettings.h"

class QTcpSocket;
class QTimer;

// Our stand-in of the registration system's report web service: the pages "/excel/getHead.asp" and
// "/excel/insertHead.asp" on the loopback address. Each takes a form whose "sql" field holds one
// statement, scrambled with the installation's key and percent-encoded, runs it on the stand-in's
// database with a login limited to that database, and answers: rows as lines (CR LF) of
// percent-encoded cells joined by "|", "no data" when a query gives no row, the number of rows
// changed by any other statement, and an HTTP error status when the statement fails.
// Requests are served at the same time, each statement on a worker's own kept connection, which
// waits for the server no longer than the installation's read timeout; a body over kMaxBody bytes
// is refused (413) before it is read. A connection has the same read timeout to send a whole
// request from the moment it opens or its last answer went (the bytes of a request trickling in do
// not make it longer); then it is closed, idle kept connections too.
class OmbrelService : public QObject
{
public:
    struct Answer {
        int status;
        QByteArray body;
    };

    static constexpr qint64 kMaxBody = 1024 * 1024;
    static constexpr qint64 kMaxHeader = 16 * 1024;
    static constexpr int kWorkers = 8;

    explicit OmbrelService(const InstallationSettings& settings);
    ~OmbrelService() override;

    // Listens on 127.0.0.1 at the port of the installation's web-service address; the port, or 0
    // when it cannot.
    quint16 listen();
    // The answer to one posted form body (any thread).
    Answer answer(const QByteArray& formBody);

private:
    // What has arrived of a connection's next request, and whether one is being answered.
    struct Link {
        QByteArray buffer;
        bool busy = false;
        bool continued = false;
        QTimer* deadline = nullptr; // runs while the connection owes its next request
    };

    void accept();
    void serve(QTcpSocket* socket);
    // The read timeout passed before the connection's request was complete.
    void expire(QTcpSocket* socket);
    void reply(QTcpSocket* socket, int status, const QByteArray& body, bool keepAlive);
    QString run(const QString& statement);

    InstallationSettings m_settings;
    QTcpServer m_server;
    QThreadPool m_workers;
    QHash<QTcpSocket*, Link> m_links;
};
