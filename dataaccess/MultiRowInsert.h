#pragma once

#include <QString>
#include <QStringList>

// The rows of one table as multi-row inserts of at most kRowsPerStatement rows each, in the order
// added: one statement per batch, not per row.
class MultiRowInsert
{
public:
    static constexpr int kRowsPerStatement = 1000;

    // `head` names the table and its columns: "Insert Into T (a, b)".
    explicit MultiRowInsert(QString head) : m_head(std::move(head)) {}

    // One row's values, written as SQL literals: "1,'x'".
    void add(const QString& values) { m_rows << '(' + values + ')'; }

    // Moves the statements of the rows added so far to the end of `out`.
    void flushInto(QStringList& out)
    {
        for (qsizetype i = 0; i < m_rows.size(); i += kRowsPerStatement)
            out << m_head + " Values" + m_rows.mid(i, kRowsPerStatement).join(',');
        m_rows.clear();
    }

private:
    QString m_head;
    QStringList m_rows;
};
