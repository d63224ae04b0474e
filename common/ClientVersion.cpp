#include "common/ClientVersion.h"

// QEL_VERSION comes from the build, on this file only.
QString clientVersion()
{
    return QStringLiteral(QEL_VERSION);
}

bool isOlderThanClient(const QString& version)
{
    bool ok = false;
    const float stored = version.trimmed().toFloat(&ok);
    return ok && stored < clientVersion().toFloat();
}
