#pragma once

#include "common/InstallationSettings.h"

class Connection;

// The database of our stand-in of Ombrel's report web service (tables made by the central scripts)
// and the login through which the stand-in runs posted statements: rights on that database only.
namespace OmbrelDatabase
{
// Creates or updates the stand-in's login; the names are checked before they become SQL.
void createLogin(Connection& root, const InstallationSettings& s);
} // namespace OmbrelDatabase
