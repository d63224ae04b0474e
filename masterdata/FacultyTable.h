#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "platform/RowSet.h"

// The statements of a master-data window on a table whose rows belong to a campus and faculty
// (Grp, Room), each limited to the login's campus and faculty; a record is found by its name.
class FacultyTable
{
public:
    FacultyTable(QString table, QString idColumn, QString nameColumn);

    // All columns of the row with that name.
    RowSet rowByName(const QString& name) const;
    // True when a row other than exceptId has that name.
    bool isNameTaken(const QString& name, qint32 exceptId) const;
    // True when a row of the slot table (Slot_Grp, Slot_Room) refers to the record of that name.
    bool isUsedIn(const QString& slotTable, const QString& name) const;
    void deleteByName(const QString& name) const;
    // Writes the columns (values as SQL literals): an update of the row with that id, or for id 0 a
    // new row of the login's campus and faculty, its id given by the database.
    void save(qint32 id, const QList<std::pair<QString, QString>>& columnValues) const;

private:
    QString m_table;
    QString m_idColumn;
    QString m_nameColumn;
};
