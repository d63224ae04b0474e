#pragma once

// Set while the grid reset puts the scroll bar back to 0, so that the scroll handler moves nothing.
extern bool gGridResetting;

// Shared procedures of the main window.
namespace modMain2
{
// Returns the main window to its logged-out state.
void doResetForLogout();
// True, after a message, when the opened timetable may not be edited; callers stop their change.
bool isEditBlocked();
} // namespace modMain2
