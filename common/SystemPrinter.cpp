#include "common/SystemPrinter.h"

#include <memory>

#include "common/InstallationSettings.h"
#include "platform/PrinterSurface.h"

namespace
{
std::unique_ptr<PrinterSurface> gInstalled;
PrintSurface* gOverride = nullptr;
} // namespace

PrintSurface& systemPrinter()
{
    if (gOverride)
        return *gOverride;
    if (!gInstalled)
        gInstalled = std::make_unique<PrinterSurface>(
            PrintTarget::choose(installation().printer, installation().printFolder));
    return *gInstalled;
}

void setSystemPrinter(PrintSurface* surface)
{
    gOverride = surface;
}
