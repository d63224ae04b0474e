/*
 * Masks in two passes: every PWD item first, then each literal secret of the installation and of
 * the session.
 */
#include "common/SecretMask.h"

#include <QRegularExpression>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"

QString withoutSecrets(QString text)
{
    static const QRegularExpression passwordItem(QStringLiteral("(PWD\\s*=)[^;]*"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Keeps "PWD" and its "=" in any case, with spaces allowed before the "=", and replaces the
    // value up to the next semicolon or the end: "pwd = x;y" becomes "pwd =********;y".
    text.replace(passwordItem, QStringLiteral("\\1********"));
    const InstallationSettings& s = installation();
    for (const QString& secret : {s.appPassword, s.regmasterPassword, s.saPassword, s.ombrelPassword,
                                  s.scrambleKey, s.backupPassword, gSaPassword})
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("********"));
    return text;
}
