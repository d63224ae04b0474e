// Opening a timetable on the main window: one staff member, group, room or course, a composite of
// several items, the caption, the staff number, the KS figure with and without part-time hours, and
// the grid reset at logout.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "editing/EditState.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"
#include "view/SlotLabelRegistry.h"
#include "view/TimetableOpener.h"
#include "view/frmNavigator.h"
#include "view/modMain2.h"

namespace
{

class ShowTimetable : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        m_a1 = staff("A1", "Aminah binti Abu");
        m_b2 = staff("B2", "Badrul bin Hassan");
        m_g5 = group("G5");
        m_g9 = group("G9");
        m_r2 = room("R2");
        // A1: a full slot of 3 periods, weight 1.5 (4.5), and a 2-period slot of weight 1 with one
        // part-time hour (2, only with part-time hours).
        m_s1 = slot(1, m_crs, 0, 0, 3, m_type, 1.5, {{m_a1}}, {m_g5});
        m_s2 = slot(2, m_crs, 2, 4, 6, m_type, 1, {{m_a1}, {m_b2}}, {}, {m_r2});
        partTime(m_s2, m_a1, 1);
        // G5 and R2 share a slot that A1 does not teach.
        m_s3 = slot(3, m_crs, 4, 1, 2, m_type, 1, {{m_b2}}, {m_g5}, {m_r2});
    }

    // The slot ids in the address registry, in drawing order.
    static QVector<int> drawnSlots()
    {
        QVector<int> ids;
        const QListWidget* registry = main().lstAddressSlot;
        for (int i = 0; i < registry->count(); ++i) {
            qint32 slotId = 0;
            EXPECT_TRUE(parseSlotLabelAddress(registry->item(i)->text(), nullptr, nullptr, &slotId));
            ids << slotId;
        }
        return ids;
    }

    static void select(const QList<QPair<QString, QString>>& items)
    {
        frmNavigator& nav = frmNavigator::instance();
        nav.lstSelData->clear();
        nav.lstSelDataCat->clear();
        for (const auto& [category, name] : items) {
            nav.lstSelData->addItem(name);
            nav.lstSelDataCat->addItem(category);
        }
    }

    int m_a1 = 0, m_b2 = 0, m_g5 = 0, m_g9 = 0, m_r2 = 0;
    int m_s1 = 0, m_s2 = 0, m_s3 = 0;
};

TEST_F(ShowTimetable, StaffTimetableShowsFullNameStaffNumberAndFigure)
{
    frmMain2& w = main();
    ASSERT_EQ(w.txtStaffNum->text(), "0");
    w.txtCatItem->setText("L");
    modMain2::doShowTT("L", "A1");
    EXPECT_EQ(w.lblTimeTableFor->text(), "Aminah binti Abu");
    EXPECT_EQ(w.txtStaffNum->text(), "A1");
    EXPECT_EQ(w.lblAtaNum->text(), "4.5");
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s1, m_s2}));
    EXPECT_EQ(label(1)->text(), "T:X C:ABC123 G:G5 ");
    EXPECT_EQ(label(2)->text(), "T:X (PT1) C:ABC123 R:R2 ");

    // "Include PT" counts the part-time slot too, and leaving it out again drops it.
    w.chkIncludePT->click();
    EXPECT_EQ(w.lblAtaNum->text(), "6.5");
    w.chkIncludePT->click();
    EXPECT_EQ(w.lblAtaNum->text(), "4.5");

    // Drawn with the box ticked the figure includes part-time hours at once.
    w.chkIncludePT->setChecked(true);
    modMain2::doShowTT("L", "A1");
    EXPECT_EQ(w.lblAtaNum->text(), "6.5");

    // Another staff member: the figure is recomputed for the new one.
    modMain2::doShowTT("L", "B2");
    EXPECT_EQ(w.lblTimeTableFor->text(), "Badrul bin Hassan");
    EXPECT_EQ(w.txtStaffNum->text(), "B2");
    EXPECT_EQ(w.lblAtaNum->text(), "3");

    // Not a staff view: the box shows "0".
    w.txtCatItem->setText("G");
    w.chkIncludePT->click();
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(ShowTimetable, GroupRoomAndCourseViewsShowTheNameAndNoFigure)
{
    frmMain2& w = main();
    const struct {
        const char* category;
        const char* name;
        QVector<int> drawn;
        const char* firstText;
    } cases[] = {
        {"G", "G5", {m_s1, m_s3}, "T:X C:ABC123 S:A1 "},
        {"R", "R2", {m_s2, m_s3}, "T:X C:ABC123 S:A1,B2 "},
        {"C", "ABC123", {m_s1, m_s2, m_s3}, "T:X S:A1 G:G5 "},
        {"G", "G9", {}, nullptr},
    };
    w.txtStaffNum->setText("A1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.lblAtaNum->setText("9");
        modMain2::doShowTT(c.category, c.name);
        EXPECT_EQ(w.lblTimeTableFor->text(), c.name);
        EXPECT_EQ(w.txtStaffNum->text(), "A1");
        EXPECT_EQ(w.lblAtaNum->text(), "0");
        EXPECT_EQ(drawnSlots(), c.drawn);
        EXPECT_EQ(labelCount(), c.drawn.size());
        if (c.firstText) {
            EXPECT_EQ(label(1)->text(), c.firstText);
        }
    }
    // The empty timetable laid out no rows and shows no scroll bar.
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"0"});
    EXPECT_FALSE(w.VScroll1->isVisibleTo(&w));
    for (int d = 0; d < frmMain2::kDays; ++d)
        EXPECT_EQ(top(w.lblDay[d]), 1200 + d * 615);
}

TEST_F(ShowTimetable, UnknownNamesGiveAnEmptyTimetable)
{
    frmMain2& w = main();
    modMain2::doShowTT("L", "nobody");
    EXPECT_EQ(w.lblTimeTableFor->text(), "");
    EXPECT_EQ(w.txtStaffNum->text(), "nobody");
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    EXPECT_EQ(labelCount(), 0);
    modMain2::doShowTT("G", "O'Brien");
    EXPECT_EQ(w.lblTimeTableFor->text(), "O'Brien");
    EXPECT_EQ(labelCount(), 0);
}

TEST_F(ShowTimetable, CompositeOfTheNavigatorsSelection)
{
    frmMain2& w = main();
    select({{"L", "A1"}, {"G", "G5"}, {"R", "R2"}});
    w.lblAtaNum->setText("9");
    gCompositeFromNavigator = false;
    modMain2::doShowCompositeTT(true);
    EXPECT_TRUE(gCompositeFromNavigator);
    EXPECT_EQ(w.lblTimeTableFor->text(), "A1, G5, R2");
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    // Items in the order of the selection, each with its own slots.
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s1, m_s2, m_s1, m_s3, m_s2, m_s3}));
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"6"});

    // The saved composite lists of the main window.
    w.lstCompositeItem->addItems({"G5", "R2"});
    w.lstCompositeCat->addItems({"G", "R"});
    modMain2::doShowCompositeTT(false);
    EXPECT_FALSE(gCompositeFromNavigator);
    EXPECT_EQ(w.lblTimeTableFor->text(), "G5, R2");
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s1, m_s3, m_s2, m_s3}));

    // A composite of one staff member shows that staff member's figure.
    select({{"L", "A1"}});
    modMain2::doShowCompositeTT(true);
    EXPECT_EQ(w.lblTimeTableFor->text(), "A1");
    EXPECT_EQ(w.lblAtaNum->text(), "4.5");
}

TEST_F(ShowTimetable, CaptionOfTheNavigatorsSelectedLine)
{
    frmMain2& w = main();
    select({{"G", "G5"}, {"L", "A1"}});
    frmNavigator& nav = frmNavigator::instance();
    nav.lstSelData->setCurrentRow(1);
    aModDisplayTT::setTTForCaption(false);
    EXPECT_EQ(w.lblTimeTableFor->text(), "Aminah binti Abu");
    nav.lstSelData->setCurrentRow(0);
    aModDisplayTT::setTTForCaption(false);
    EXPECT_EQ(w.lblTimeTableFor->text(), "G5");

    // Several: the Navigator's list or the saved one, as the last composite was built.
    w.lstCompositeItem->addItems({"R2", "B2"});
    gCompositeFromNavigator = true;
    aModDisplayTT::setTTForCaption(true);
    EXPECT_EQ(w.lblTimeTableFor->text(), "G5, A1");
    gCompositeFromNavigator = false;
    aModDisplayTT::setTTForCaption(true);
    EXPECT_EQ(w.lblTimeTableFor->text(), "R2, B2");
}

TEST_F(ShowTimetable, UnusableTotalWeekFailsAfterTheGridIsDrawn)
{
    // The faculty's own row is read first, whatever other faculties have.
    sql(QString("update aAdminData set adValue = 'none' where adParam = 'TotalWeek' and campus = %1")
            .arg(kCampus));
    frmMain2& w = main();
    w.lblAtaNum->setText("9");
    try {
        modMain2::doShowTT("L", "A1");
        ADD_FAILURE() << "no error with an unusable TotalWeek";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(labelCount(), 2);
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"2"});
    EXPECT_EQ(w.lblTimeTableFor->text(), "Aminah binti Abu");
    EXPECT_EQ(w.txtStaffNum->text(), "A1");
    EXPECT_EQ(w.lblAtaNum->text(), "0");

    // A group view needs no figure.
    modMain2::doShowTT("G", "G5");
    EXPECT_EQ(labelCount(), 2);
}

TEST_F(ShowTimetable, LogoutResetsTheGrid)
{
    frmMain2& w = main();
    modMain2::doShowTT("L", "A1");
    ASSERT_EQ(labelCount(), 2);
    gSelCellFirst = 3;
    gNewSlotPending = true;

    MessageBox::queueAnswer(MessageBox::Yes);
    w.mnLogout->trigger();
    EXPECT_EQ(w.mnLogout->text(), "Login");
    EXPECT_EQ(w.lstSlotNum->count(), 0);
    EXPECT_EQ(w.lstAddressSlot->count(), 0);
    EXPECT_EQ(w.lstSlotProp->count(), 0);
    EXPECT_EQ(w.lblSlotLabel.size(), 1);
    EXPECT_EQ(w.lblTimeTableFor->text(), "");
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    EXPECT_EQ(gSelCellFirst, 0);
    EXPECT_FALSE(gNewSlotPending);
    for (int cell = 1; cell <= frmMain2::kCells; ++cell)
        EXPECT_TRUE(w.lblSlot[cell]->isVisibleTo(&w)) << cell;
}

TEST_F(ShowTimetable, OpeningFromAWindowSetsRowHeightAndCategoryAndRefreshRedrawsTheView)
{
    frmMain2& w = main();
    TimetableOpener::open("G", "G5", true);
    EXPECT_EQ(gRowHeight, aModDisplayTT::kRowHeightAutofit);
    EXPECT_EQ(MainWindowState::viewCategory(), "G");
    EXPECT_EQ(w.lblTimeTableFor->text(), "G5");
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s1, m_s3}));

    // A slot saved meanwhile shows after the refresh, in the same view.
    const int added = slot(4, m_crs, 5, 0, 1, m_type, 1, {{m_b2}}, {m_g5});
    TimetableOpener::refresh();
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s1, m_s3, added}));
    EXPECT_EQ(MainWindowState::viewCategory(), "G");

    // A staff member is redrawn by the staff number, not by the caption (his full name).
    TimetableOpener::open("L", "A1", false);
    EXPECT_EQ(gRowHeight, aModDisplayTT::kRowHeightFixed);
    EXPECT_EQ(MainWindowState::staffNum(), "A1");
    TimetableOpener::refresh();
    EXPECT_EQ(w.lblTimeTableFor->text(), "Aminah binti Abu");
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s1, m_s2}));

    // Nothing on show: the Navigator's first line is drawn.
    select({{"R", "R2"}, {"L", "A1"}});
    MainWindowState::setViewCategory("0");
    TimetableOpener::refresh();
    EXPECT_EQ(drawnSlots(), QVector<int>({m_s2, m_s3}));
    EXPECT_EQ(MainWindowState::viewCategory(), "0");
}

TEST_F(ShowTimetable, OpeningACompositeKeepsItsLinesAndClearsTheFigure)
{
    frmMain2& w = main();
    TimetableOpener::open("L", "A1", false);
    ASSERT_EQ(w.lblAtaNum->text(), "4.5");
    select({{"G", "G5"}, {"R", "R2"}});
    TimetableOpener::openComposite(true);
    EXPECT_FALSE(gCompositeView);
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    EXPECT_EQ(MainWindowState::viewCategory(), "CP");
    EXPECT_EQ(w.lblTimeTableFor->text(), "G5, R2");
    const QVector<NavigatorLine> lines = MainWindowState::compositeLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].name, "R2");
    EXPECT_EQ(lines[1].category, "R");

    // The refresh of a composite draws the Navigator's selection as it is now.
    select({{"G", "G5"}});
    TimetableOpener::refresh();
    EXPECT_EQ(w.lblTimeTableFor->text(), "G5");
}

} // namespace
