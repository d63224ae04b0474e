/*
 * Runs a check and, only when it answers 0, the write, either directly or as one step of a
 * TimetableTransaction under the given locks.
 */
#include "masterdata/CheckedWrite.h"

#include "dataaccess/TimetableTransaction.h"

namespace CheckedWrite
{

qint16 run(const QStringList& locks, const std::function<qint16()>& check, const std::function<void()>& write)
{
    qint16 code = 0;
    const auto step = [&] {
        code = check();
        if (code == 0)
            write();
    };
    if (locks.isEmpty())
        step();
    else
        TimetableTransaction::run(locks, TimetableTransaction::busyText(), step);
    return code;
}

} // namespace CheckedWrite
