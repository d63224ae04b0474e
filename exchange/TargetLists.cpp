/*
 * Fills the target lists of the Import Slot and Synchronize Slot windows. The visible combo or
 * list is paired with a hidden list that holds, at the same index, the server address or database
 * name that the entry stands for.
 */
#include "exchange/TargetLists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "common/ListControl.h"
#include "common/LoginState.h"
#include "exchange/clsCopySlot.h"
#include "login/clsLogin.h"

namespace TargetLists
{

void fillFacultyBranch(QComboBox* box, QListWidget* serverList)
{
    clsLogin faculties;
    faculties.setDataFacultyBranch();
    for (int i = 1; i <= faculties.faCnt(); ++i) {
        box->addItem(faculties.getfaName(i) + " - " + faculties.getfaDescrip(i));
        // The paired entry goes in at the same index, so row i of serverList belongs to combo
        // entry i.
        serverList->addItem(faculties.getfaLocalServerIP(i));
    }
}

void fillSemesters(const clsCopySlot& source, QComboBox* box, QListWidget* dbNames)
{
    ListControl(box).clear();
    dbNames->clear();
    // While the blocker lives, the box sends no signals, so the adds and the final reset raise no
    // selection event.
    const QSignalBlocker block(box);
    for (int i = 1; i <= source.semCnt(); ++i) {
        // The current timetable is no target.
        if (source.getdbName(i) == gLatestDB)
            continue;
        box->addItem(source.getsemName(i));
        dbNames->addItem(source.getdbName(i));
    }
    box->setCurrentIndex(-1);
}

void fillGroups(const clsCopySlot& source, QListWidget* groups)
{
    ListControl list(groups);
    list.clear();
    const QSignalBlocker block(groups);
    for (int i = 1; i <= source.grpCnt(); ++i) {
        // addItem returns the new row, which is used to reach the item and add its check box.
        QListWidgetItem* item = groups->item(list.addItem(source.getGrp(i), source.getgrpId(i)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    groups->setCurrentRow(-1);
}

void checkAll(QListWidget* groups, bool checked)
{
    for (int i = 0; i < groups->count(); ++i)
        groups->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // With no entries, the current row is left alone.
    if (groups->count() > 0)
        groups->setCurrentRow(0);
}

} // namespace TargetLists
