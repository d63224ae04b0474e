#pragma once

#include "common/InstallationSettings.h"

class Connection;

// The course groups of the demo institution and what the central side knows of them: a course
// group for every course and group of the demo faculties that share a slot (with its slot links
// and the group's program), the same rows in the staging database and in the faculty's central
// course-group list (as after a transfer), the faculties' change tables, and the class records of
// our stand-in of the registration system with some students registered. Runs after DemoSlots in
// the caller's transaction; running it again replaces its rows.
class DemoCourseGroups
{
public:
    static void generate(Connection& root, const InstallationSettings& s);
    // The same, in a transaction of its own, for a demo installation made before course groups
    // existed: only when the demo faculties have none.
    static void completeOlderInstallation(Connection& root, const InstallationSettings& s);
};
