#pragma once

#include <QtGlobal>

// What the current user action has stored so far, on any connection or peer: a failure tells the
// user "nothing was changed" only where the whole action changed nothing, not only the statement or
// the connection that failed. The error trap's runner opens one action per event handler (nested
// handlers belong to the outermost one); outside any action nothing counts as stored.
namespace StoredChanges
{
class Action
{
public:
    Action();
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
};

// A change of the current action was committed (a connection's commit or single write, a write to
// the registration system).
void note();
// Whether the current action has committed a change.
bool any();
// Changes committed by this thread so far: a step that compares it before and after knows whether
// it stored something.
qint64 count();
} // namespace StoredChanges
