/*
 * Widens each visible column of a tree view to the largest of its present width, its header's hint
 * and its contents' hint, so no column ever narrows.
 */
#include "common/ListColumns.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

void fitColumns(QTreeView* list)
{
    QHeaderView* header = list->header();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // A virtual call through the base view's interface, which still gives the tree view's own
        // column hint.
        header->resizeSection(c,
                              std::max({header->sectionSize(c), header->sectionSizeHint(c),
                                        static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c)}));
    }
}
