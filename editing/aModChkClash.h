#pragma once

#include <QString>

// The conflict dialog's filling for a slot about to be saved that clashes.
namespace aModChkClash
{
// Loads the conflict dialog afresh and fills it, without showing it: the busy members of
// gConflictList, the slot of the Navigator in the New Slot column, the caption "Conflict slot", the
// third button "Available Room" when a room is busy (kind "Room") else "Composite TT", and the first
// member chosen, which shows its conflicting slot. item and kind as aModInsertSlot::isSlotClash
// gives them. The caller shows it modally and unloads it afterwards.
void doShowConflictDetail(const QString& item, const QString& kind);
} // namespace aModChkClash
