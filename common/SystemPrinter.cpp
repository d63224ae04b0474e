/*
 * Hands out one print surface for the installation's printer settings, made again whenever those
 * settings change, unless a surface set through setSystemPrinter stands in. Each surface it makes
 * reports its finished files to PrintedFiles.
 */
#include "common/SystemPrinter.h"

#include <memory>

#include "common/InstallationSettings.h"
#include "common/PrintedFiles.h"
#include "platform/PrinterSurface.h"

namespace
{
std::unique_ptr<PrinterSurface> gInstalled;
QString gInstalledFor; // the settings gInstalled was made from
PrintSurface* gOverride = nullptr;
} // namespace

PrintSurface& systemPrinter()
{
    if (gOverride)
        return *gOverride;
    // Made again when the installation's printer settings have changed.
    const QString settings = installation().printer + '\n' + installation().printFolder;
    // Making a new surface destroys the previous one, so a reference kept from an earlier call
    // does not outlive a settings change.
    if (!gInstalled || settings != gInstalledFor) {
        gInstalled = std::make_unique<PrinterSurface>(
            PrintTarget::choose(installation().printer, installation().printFolder));
        gInstalledFor = settings;
        gInstalled->setFileWritten(PrintedFiles::fileWritten);
    }
    return *gInstalled;
}

void setSystemPrinter(PrintSurface* surface)
{
    gOverride = surface;
}
