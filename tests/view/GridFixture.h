#pragma once

// A fixture for drawing timetables on the main window's grid: the small timetable of SlotFixture,
// the main window as the login leaves it (pool "0", palette filled), a course, an instruction type
// and the faculty's TotalWeek; the windows are dropped after each test.
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include "SlotFixture.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "view/aModDisplayTT.h"
#include "view/clsSlot.h"
#include "view/frmMain2.h"

class GridFixture : public SlotFixture
{
protected:
    void SetUp() override
    {
        SlotFixture::SetUp();
        MessageBox::clearShown();
        frmMain2& w = frmMain2::instance();
        w.lstSlotNum->addItem("0");
        gRowAutofit = false;
        gRowHeight = aModDisplayTT::kRowHeightFixed;
        m_crs = course("ABC123");
        m_type = type("X");
        setting("TotalWeek", "14");
    }

    void TearDown() override
    {
        frmMain2::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageBox::clearShown();
        SlotFixture::TearDown();
    }

    static frmMain2& main() { return frmMain2::instance(); }

    // Loads and draws the items as one timetable.
    static void draw(const QVector<Item>& items)
    {
        clsSlot model;
        load(model, items);
        aModDisplayTT::doDisplayTT(model);
    }

    static QStringList lines(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Geometry of a grid control in window twips.
    static int left(const QWidget* w) { return w->x() * 15; }
    static int top(const QWidget* w) { return frmMain2::gridTwipsTop(w); }
    static int width(const QWidget* w) { return w->width() * 15; }
    static int height(const QWidget* w) { return w->height() * 15; }

    // The loaded slot labels (elements 1 and up).
    static int labelCount()
    {
        int n = 0;
        for (int i = 1; i < main().lblSlotLabel.size(); ++i)
            n += main().lblSlotLabel[i] ? 1 : 0;
        return n;
    }

    static QLabel* label(int number) { return main().lblSlotLabel.value(number); }

    int m_crs = 0;
    int m_type = 0;
};
