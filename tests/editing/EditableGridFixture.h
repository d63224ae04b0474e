#pragma once

// The start-up of the editing tests on the main window's grid: the editable timetable of
// SlotStoreFixture with no message shown or scripted; the windows are dropped after each test, and
// an error the trap still holds is reported first. GridMembersFixture adds no cell or label chosen,
// two staff members, two groups, a room, a course and an instruction type.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>

#include "SlotStoreFixture.h"
#include "common/MessageBox.h"
#include "dataaccess/modErrorTrap.h"
#include "editing/EditState.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

class EditableGridFixture : public SlotStoreFixture
{
protected:
    void SetUp() override
    {
        SlotStoreFixture::SetUp();
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        editableGrid();
    }

    void TearDown() override
    {
        frmNavigator::destroyInstance();
        frmMain2::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modErrorTrap::doReportError();
        MessageBox::setModalHandler(nullptr);
        MessageBox::clearShown();
        SlotStoreFixture::TearDown();
    }

    static frmMain2& main() { return frmMain2::instance(); }
    static void open(const QString& category, const QString& name)
    {
        TimetableOpener::open(category, name, false);
    }
    static void cell(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(main().lblSlot[n], button);
    }
    static void label(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(main().lblSlotLabel[n], button);
    }
};

class GridMembersFixture : public EditableGridFixture
{
protected:
    void SetUp() override
    {
        EditableGridFixture::SetUp();
        gRowHeight = aModDisplayTT::kRowHeightFixed;
        gSelCellIndex = 0;
        gSelLabelIndex = 0;

        m_a1 = staff("A1", "Aminah binti Abu");
        m_b2 = staff("B2", "Badrul bin Hassan");
        m_g1 = group("G1");
        m_g2 = group("G2");
        m_r1 = room("R1");
        m_crs = course("GE101");
        m_type = type("S");
    }

    int m_a1 = 0, m_b2 = 0, m_g1 = 0, m_g2 = 0, m_r1 = 0, m_crs = 0, m_type = 0;
};
