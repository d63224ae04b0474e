#pragma once

#include <functional>

// Ends the program at once (a user who took away his own right to stay logged in). Production
// leaves every running event loop, modal ones included, so that main() returns; tests put a
// handler in its place and see that the end was asked for.
namespace ProgramExit
{
void end();
// A handler called instead of leaving the event loops; nullptr restores the production behaviour.
void setHandler(std::function<void()> handler);
} // namespace ProgramExit
