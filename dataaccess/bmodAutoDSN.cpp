/*
 * Registers a server's client alias at most once: a value of that name already present is left
 * untouched, and each failed step returns its own code.
 */
#include "dataaccess/bmodAutoDSN.h"

#include "common/MachineRegistry.h"

namespace bmodAutoDSN
{

qint16 doRegisterServerAlias(const QString& server)
{
    bool exists = false;
    if (!MachineRegistry::openKeyForReading(kConnectToKey, server, &exists))
        return 1;
    if (exists)
        return 2;
    if (!MachineRegistry::writeText(kConnectToKey, server, "DBMSSOCN," + server + ",1433"))
        return 3;
    return 0;
}

} // namespace bmodAutoDSN
