/*
 * Gives the build's QEL_VERSION and compares versions as trimmed single-precision numbers; text
 * that does not parse makes both checks false.
 */
#include "common/ClientVersion.h"

#include <optional>

// QEL_VERSION comes from the build, on this file only.
QString clientVersion()
{
    return QStringLiteral(QEL_VERSION);
}

namespace
{
std::optional<float> versionNumber(const QString& text)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok ? std::optional<float>(value) : std::nullopt;
}
} // namespace

bool isClientAccepted(const QString& oldestAccepted)
{
    const std::optional<float> accepted = versionNumber(oldestAccepted),
                               client = versionNumber(clientVersion());
    // Equal versions pass: a client 3.4 is accepted by an oldest accepted 3.4.
    return accepted && client && *accepted <= *client;
}

bool isOlderThanClient(const QString& version)
{
    const std::optional<float> stored = versionNumber(version), client = versionNumber(clientVersion());
    return stored && client && *stored < *client;
}
