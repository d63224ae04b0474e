#pragma once

class QTreeView;

// Widens each column of a list view to its header and its contents; a width the design gives
// stays the least.
void fitColumns(QTreeView* list);
