#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A disconnected, read-only copy of the rows of one statement. Fields are found by name without
// regard to case, or by index. A statement that returns no rows gives a closed row set.
class RowSet
{
public:
    RowSet() = default; // closed
    RowSet(QStringList columns, QVector<QVector<QVariant>> rows);

    bool isOpen() const { return m_open; }
    void close();

    bool eof() const;
    bool bof() const { return m_pos < 0; }
    void moveNext();
    void moveFirst();
    int recordCount() const;
    int fieldCount() const { return m_columns.size(); }
    const QStringList& columns() const { return m_columns; }

    // Value of the current row; a NULL is an invalid QVariant. Throws QelError for an unknown
    // field, no current row or a closed row set.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    bool isNull(const QString& name) const { return !field(name).isValid() || field(name).isNull(); }
    // Text of a field, empty for NULL.
    QString text(const QString& name) const { return field(name).toString(); }

    int columnIndex(const QString& name) const; // -1 when absent

    // The type of each field as a data type code of the record-set interface the program was
    // written against (3 integer, 5 double, 131 decimal, 129 char, 200 varchar, 201 long text,
    // 135 date and time, ...), so that routines that decide on those codes read them from any
    // source. 0 when the source told none.
    int fieldType(int index) const { return index >= 0 && index < m_types.size() ? m_types[index] : 0; }
    void setFieldTypes(QVector<int> types) { m_types = std::move(types); }

private:
    void checkRow() const;

    bool m_open = false;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_types;
    int m_pos = 0;
};
