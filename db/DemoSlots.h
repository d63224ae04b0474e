#pragma once

#include "common/InstallationSettings.h"

class Connection;

// The slots of the demo institution, with their staff, groups, rooms and part-time hours, in the
// shared timetable database: a week for every group of the demo faculties from the master data
// that DemoData wrote. Lectures are shared by two groups and given in two sessions by the same
// lecturer; tutorials and laboratories are per group, laboratories with two staff of whom the second
// may teach only some weeks; part-time staff have some hours in aPTSlot; a few project slots overlap
// a lecture of their group; a few staff carry about 30 slots.
//
// From size 7 on, neighbouring faculties (campus ids from kNeighbourCampus on, not listed at login)
// get their own staff, groups, rooms, courses and slots too, so that the shared database holds the
// slots of many faculties: size 500, the largest, gives about 92,600 slots.
//
// The same size always gives the same rows. Running it again replaces the slots of the demo and
// neighbouring faculties and the neighbours' master data. Rows go in as multi-row inserts; the
// caller owns the transaction.
class DemoSlots
{
public:
    static constexpr int kNeighbourCampus = 100;

    static void generate(Connection& root, const InstallationSettings& s, int size);

    // Refreshes the server's statistics of the slot, master-data and course tables. Run it after the
    // generating transaction has committed (ANALYZE TABLE commits): until the server refreshes them
    // on its own, a bulk-loaded table still looks empty to the optimizer, which may then scan a large
    // link table instead of using its index.
    static void refreshStatistics(Connection& root, const InstallationSettings& s);

    // The number of neighbouring faculties of a size.
    static int neighbourFaculties(int size);
};
