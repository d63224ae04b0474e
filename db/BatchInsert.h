#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Connection;

// Rows for one table, sent as multi-row INSERT statements of up to `batchSize` rows. Values become
// SQL literals: NULL, numbers in decimal, texts quoted with every apostrophe doubled (the server
// runs without backslash escapes).
class BatchInsert
{
public:
    BatchInsert(Connection& c, QString table, QStringList columns, int batchSize = 500);

    void add(const QVariantList& values);
    // Sends the rows still held; call once after the last add.
    void flush();

    static QString literal(const QVariant& value);

private:
    Connection& m_connection;
    QString m_table;
    QStringList m_columns;
    int m_batchSize;
    QStringList m_rows;
};
