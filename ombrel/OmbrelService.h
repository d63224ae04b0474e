#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <memory>

#include "common/InstallationSettings.h"

class Connection;

// Our stand-in of the registration system's report web service: the pages "/excel/getHead.asp" and
// "/excel/insertHead.asp" on the loopback address. Each takes a form whose "sql" field holds one
// statement, scrambled with the installation's key and percent-encoded, runs it on the stand-in's
// database with a login limited to that database, and answers: rows as lines (CR LF) of
// percent-encoded cells joined by "|", "no data" when a query gives no row, the number of rows
// changed by any other statement, and an HTTP error status when the statement fails.
class OmbrelService
{
public:
    struct Answer {
        int status;
        QByteArray body;
    };

    explicit OmbrelService(const InstallationSettings& settings);
    ~OmbrelService();

    // Listens on 127.0.0.1 at the port of the installation's web-service address; the port, or 0
    // when it cannot.
    quint16 listen();
    // The answer to one posted form body.
    Answer answer(const QByteArray& formBody);

private:
    QString run(const QString& statement);

    InstallationSettings m_settings;
    QHttpServer m_server;
    std::unique_ptr<Connection> m_db;
};
