#pragma once

#include <QString>

#include "common/InstallationSettings.h"

class Connection;

struct DemoOptions {
    // Multiplies the staff, groups, rooms and courses of the main demo faculty (1 to DemoData::kMaxSize).
    int size = 1;
    // Staff number (user name) of the Administrator of each demo faculty, and its password, which is
    // stored hashed. Both come from the installation's settings.
    QString adminUser;
    QString adminPassword;
    // The semester under which the catalogue lists the timetable database.
    QString semester = QStringLiteral("Sep16Jan17");
};

// The demo institution of a local installation, on the central databases that CentralDatabase
// created: faculties and branches on two campuses, the central settings, and the master data of
// two faculties in the shared timetable database. The same options always give the same rows (a
// fixed seed, nothing from the clock), except the random salt of the stored passwords. Running it
// again replaces the demo rows it wrote before; it runs in one transaction.
class DemoData
{
public:
    static constexpr int kMaxSize = 500;

    // Campus and faculty ids of the demo faculties with data ("EC" the main one, "CS" a small one).
    static constexpr int kMainCampus = 2;
    static constexpr int kBranchCampus = 6;
    static constexpr int kCivilFaculty = 5;     // faculty-branch code "EC"
    static constexpr int kComputingFaculty = 7; // faculty-branch code "CS"

    static void generate(Connection& root, const InstallationSettings& s, const DemoOptions& o);
    // The oldest client version the installation accepts raised to this client's, whose procedures
    // the server's scripts hold, where it is lower or missing; a higher one is kept (in the caller's
    // transaction, if any).
    static void raiseAcceptedVersion(Connection& root, const InstallationSettings& s);
    // Whether the main demo faculty's administrator still logs in with the installation's initial
    // password (demo/password), or has changed it since.
    static bool initialPasswordHolds(Connection& root, const InstallationSettings& s);
};
