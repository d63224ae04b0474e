#pragma once

#include <QString>

// What the user reads of a run-time error: the server's refusal of an over-long text names the
// field by the caption the user knows; every other error keeps its own description.
namespace ErrorWording
{
QString forUser(long number, const QString& description);
}
