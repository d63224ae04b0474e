/*
 * Serves rows held fully in memory through a cursor index m_pos that starts at 0; eof, moveNext
 * and field all check it against the row count, and every access to a closed set raises a
 * QelError.
 */
#include "platform/RowSet.h"

#include "platform/QelError.h"

RowSet::RowSet(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_open(true), m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void RowSet::close()
{
    m_open = false;
    // Closing drops the data; later eof, moveFirst, recordCount and field calls raise instead of
    // reading.
    m_rows.clear();
    m_columns.clear();
    m_types.clear();
}

bool RowSet::eof() const
{
    if (!m_open)
        throw QelError(3704, "Operation is not allowed when the object is closed.", "RowSet");
    return m_pos >= m_rows.size();
}

void RowSet::moveNext()
{
    if (eof())
        throw QelError(3021, "Either BOF or EOF is True, or the current record has been deleted.", "RowSet");
    ++m_pos;
}

void RowSet::moveFirst()
{
    if (!m_open)
        throw QelError(3704, "Operation is not allowed when the object is closed.", "RowSet");
    m_pos = 0;
}

int RowSet::recordCount() const
{
    if (!m_open)
        throw QelError(3704, "Operation is not allowed when the object is closed.", "RowSet");
    return m_rows.size();
}

int RowSet::columnIndex(const QString& name) const
{
    // Linear and case-insensitive; with duplicate column names the first one wins.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowSet::checkRow() const
{
    if (eof())
        throw QelError(3021, "Either BOF or EOF is True, or the current record has been deleted.", "RowSet");
}

QVariant RowSet::field(const QString& name) const
{
    checkRow();
    int i = columnIndex(name);
    if (i < 0)
        throw QelError(
            3265,
            "Item cannot be found in the collection corresponding to the requested name or ordinal: " + name,
            "RowSet");
    return m_rows[m_pos][i];
}

QVariant RowSet::field(int index) const
{
    checkRow();
    // Checked against the column count, e.g. index 3 of three columns raises.
    if (index < 0 || index >= m_columns.size())
        throw QelError(
            3265, "Item cannot be found in the collection corresponding to the requested name or ordinal.",
            "RowSet");
    return m_rows[m_pos][index];
}
