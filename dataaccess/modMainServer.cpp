#include "dataaccess/bmodAutoDSN.h"
#include "dataaccess/modMain.h"

namespace modMain
{

qint16 checkServerConnection(const QString& server)
{
    if (isRegmasterLoginValid(server))
        return 0;
    // A client alias may be all the machine lacks: register one and try once more.
    if (bmodAutoDSN::doRegisterServerAlias(server) != 0)
        return 1;
    return isRegmasterLoginValid(server) ? 0 : 2;
}

} // namespace modMain
