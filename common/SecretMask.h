#pragma once

#include <QString>

// Error texts may quote a connection string or a password typed for the server; neither may reach
// a message box, the clipboard or a log. Replaces every PWD item and every secret of the
// installation and of the session with asterisks.
QString withoutSecrets(QString text);
