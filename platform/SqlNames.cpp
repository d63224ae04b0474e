/*
 * Checks names before they are pasted into SQL or connection text, raising a QelError for a
 * database name that fails.
 */
#include "platform/SqlNames.h"

#include "platform/QelError.h"

namespace SqlNames
{

bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() >= 128 || !(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

void checkDatabaseName(const QString& name)
{
    if (!isPlainName(name) || name.size() > 64)
        throw QelError(-1,
                       QStringLiteral("The database name \"%1\" is not valid: a database name holds only "
                                      "letters, digits and _.")
                           .arg(name),
                       QStringLiteral("SqlNames"));
}

} // namespace SqlNames
