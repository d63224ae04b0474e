#include "common/ClientVersion.h"

// QEL_VERSION comes from the build, on this file only.
QString clientVersion()
{
    return QStringLiteral(QEL_VERSION);
}
