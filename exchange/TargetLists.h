#pragma once

class QComboBox;
class QListWidget;
class clsCopySlot;

// The target lists that the Import Slot and Synchronize Slot windows share: faculties and branches
// with their servers, and the semesters of the chosen server.
namespace TargetLists
{
// Every faculty and branch as "name - description", in the order received; its server address goes
// to serverList at the same index.
void fillFacultyBranch(QComboBox* box, QListWidget* serverList);
// The semesters that `source` loaded from its server's catalogue, without the current semester's
// database (gLatestDB); each database name goes to dbNames at the same index. Nothing is chosen.
void fillSemesters(const clsCopySlot& source, QComboBox* box, QListWidget* dbNames);
// The groups that `source` loaded for its course, each with a check box, unchecked, and its id as
// item data; filled quietly (no click on the list) and with no current entry.
void fillGroups(const clsCopySlot& source, QListWidget* groups);
// Select all: every entry checked or unchecked, then the first, when there is one, made current.
void checkAll(QListWidget* groups, bool checked);
} // namespace TargetLists
