/*
 * Turns rows of QVariant values into SQL literals and holds them as parenthesised tuples. add()
 * sends one multi-row INSERT each time the held rows reach the batch size, and flush() sends
 * whatever is left, so a caller adds every row and then flushes once.
 */
#include "db/BatchInsert.h"

#include "platform/Connection.h"
#include "platform/QelError.h"

BatchInsert::BatchInsert(Connection& c, QString table, QStringList columns, int batchSize)
    : m_connection(c), m_table(std::move(table)), m_columns(std::move(columns)), m_batchSize(batchSize)
{
}

QString BatchInsert::literal(const QVariant& value)
{
    // An invalid variant and a null one both become the bare NULL keyword, without quotes.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits let the server parse back the same double.
        return QString::number(value.toDouble(), 'g', 17);
    default: {
        // Every other type goes through its text form, so O'Brien becomes 'O''Brien'.
        QString text = value.toString();
        text.replace('\'', QStringLiteral("''"));
        return '\'' + text + '\'';
    }
    }
}

void BatchInsert::add(const QVariantList& values)
{
    if (values.size() != m_columns.size())
        throw QelError(-1,
                       QStringLiteral("%1 values for the %2 columns of %3.")
                           .arg(values.size())
                           .arg(m_columns.size())
                           .arg(m_table),
                       QStringLiteral("BatchInsert"));
    QStringList literals;
    literals.reserve(values.size());
    for (const QVariant& v : values)
        literals << literal(v);
    m_rows << '(' + literals.join(QStringLiteral(", ")) + ')';
    // With the default of 500, the 500th add sends the statement. A batch size of 1 or less sends
    // every row on its own.
    if (m_rows.size() >= m_batchSize)
        flush();
}

void BatchInsert::flush()
{
    if (m_rows.isEmpty())
        return;
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(m_table, m_columns.join(QStringLiteral(", ")), m_rows.join(QStringLiteral(",\n")));
    // The held rows are dropped before the statement runs, so a later flush does not send a failed
    // statement again.
    m_rows.clear();
    m_connection.executeNative(sql);
}
