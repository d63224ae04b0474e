#pragma once

// Timings of slot editing on the demo and the large database: the clash check of one candidate
// slot with five members, and the save of one slot as a new slot and as an update.
void registerEditCases();
