/*
 * Keeps per-thread counters so that any() can tell whether note() was called since the outermost
 * open Action began.
 */
#include "platform/StoredChanges.h"

namespace
{
// Per thread, as connections are.
thread_local int tDepth = 0;
thread_local qint64 tStored = 0;
thread_local qint64 tStoredAtStart = 0;
} // namespace

namespace StoredChanges
{

Action::Action()
{
    // Only the outermost Action takes the starting count, so nested handlers are measured from the
    // start of the whole action.
    if (tDepth++ == 0)
        tStoredAtStart = tStored;
}

Action::~Action()
{
    --tDepth;
}

void note()
{
    ++tStored;
}

bool any()
{
    return tDepth > 0 && tStored != tStoredAtStart;
}

qint64 count()
{
    return tStored;
}

} // namespace StoredChanges
