/*
 * Reads the central timetable script from the resources and substitutes the installation's
 * placeholders, with TIMETABLE_DB set to the given database. It keeps each statement tagged with
 * the table it names. tables() lists those tables once each in script order, and createTable()
 * replays one table's statements together.
 */
#include "db/TimetableSchema.h"

#include <QFile>
#include <QRegularExpression>

#include "common/InstallationSettings.h"
#include "db/CentralDatabase.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "platform/SqlScript.h"

namespace
{
const QString kScript = QStringLiteral(":/db/central/05_timetable.sql");
const QString kSource = QStringLiteral("TimetableSchema");
} // namespace

TimetableSchema::TimetableSchema(const QString& database)
{
    CentralDatabase::checkDatabaseName(database);
    // The resource list also makes sure the resources are linked in.
    if (!CentralDatabase::scripts(QStringLiteral("central")).contains(kScript))
        throw QelError(-1, "The timetable tables' script is missing.", kSource);
    QFile file(kScript);
    if (!file.open(QIODevice::ReadOnly))
        throw QelError(-1, "Cannot read " + kScript + ".", kSource);
    QMap<QString, QString> values = installation().placeholders();
    // Inserted after the installation's placeholders, so the given database replaces any
    // TIMETABLE_DB they hold.
    values.insert(QStringLiteral("TIMETABLE_DB"), database);

    // Every statement of the script names its table as `${TIMETABLE_DB}`.<table>.
    static const QRegularExpression tableName(QStringLiteral("`\\$\\{TIMETABLE_DB\\}`\\.(\\w+)"));
    for (const QString& statement : SqlScript::split(QString::fromUtf8(file.readAll()))) {
        const QRegularExpressionMatch m = tableName.match(statement);
        if (!m.hasMatch())
            throw QelError(-1, "A statement of the timetable tables' script names no table.", kSource);
        // The table is captured from the unsubstituted statement, where the placeholder still
        // marks it: `${TIMETABLE_DB}`.Slot gives Slot.
        m_statements.append({m.captured(1), SqlScript::substitute(statement, values)});
    }
}

QStringList TimetableSchema::tables() const
{
    QStringList names;
    for (const Statement& s : m_statements)
        if (!names.contains(s.table, Qt::CaseInsensitive))
            names << s.table;
    return names;
}

void TimetableSchema::createTable(Connection& c, const QString& table) const
{
    // Names compare case-insensitively, so "slot" runs the statements stored for Slot, and an
    // unknown name runs nothing.
    for (const Statement& s : m_statements)
        if (s.table.compare(table, Qt::CaseInsensitive) == 0)
            c.executeNative(s.sql);
}
