#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "view/frmSmallTT1.h"

class clsSlot;

// Up to six items (staff members "L", groups "G", rooms "R") shown side by side, one mini window
// of gMiniTTWindows each: their slots are loaded into one clsSlot, levelled by clsDisplayTT and
// painted at fixed places on the screen.
//
// Use: setItem and setItemCat for items 1..n, noOfItem := n, displayMiniTT. Errors of the load
// (database, unknown category) reach the caller.
class clsMultiTT
{
public:
    static constexpr int kMaxItems = kMiniTTWindowCount;

    clsMultiTT();
    ~clsMultiTT();

    // Item numbers run from 1 to 6; any other raises QelError 9.
    void setItem(qint16 itemNumber, const QString& name);
    void setItemCat(qint16 itemNumber, const QString& category);
    qint16 noOfItem() const { return m_noOfItem; }
    // 0 to 6; any other count raises QelError 9.
    void setNoOfItem(qint16 count);
    // Items 1..n from the first six names and their category letters (lines after the sixth are
    // left out), and noOfItem := n.
    void setItems(const QStringList& names, const QStringList& categories);

    // Loads every item's slots, gives them their levels and paints windows 1 to noOfItem; windows
    // above noOfItem stay as they are.
    void displayMiniTT();

    // The model of the latest display (levels included).
    const clsSlot& model() const;

private:
    // Paints window n with item n: its name (a staff member's full name) and the cells under its
    // slots, after clearing what an earlier display left there.
    void doDisplayMiniTTItem(qint16 itemNumber);
    clsSlot& slotModel();

    QString m_names[kMaxItems + 1];
    QString m_categories[kMaxItems + 1];
    qint16 m_noOfItem = 0;
    std::unique_ptr<clsSlot> m_slot;
};
