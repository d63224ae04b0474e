#pragma once

#include <QDateTime>
#include <QString>

// The system's general date form: the short date, and the time when it is not midnight. Empty text
// for a null date-time.
QString generalDate(const QDateTime& moment);
