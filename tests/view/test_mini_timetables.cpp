// Mini timetables: the six windows at their places, their painting from a real timetable, the
// mini palette, the slot levels and "close all ".
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "common/Twips.h"
#include "db/DemoData.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "support/TestServer.h"
#include "view/MiniPalette.h"
#include "view/clsMultiTT.h"
#include "view/clsNotes.h"
#include "view/clsSlot.h"
#include "view/frmMain2.h"
#include "view/frmSmallTT1.h"
#include "view/modMain2.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
constexpr int kCampus = DemoData::kMainCampus;
constexpr int kFaculty = DemoData::kCivilFaculty;           // DayStart 0: the week starts on Monday
constexpr int kSundayFaculty = DemoData::kComputingFaculty; // DayStart 1: the week starts on Sunday

// A master-data record of the demo faculty.
struct Record {
    qint32 id = 0;
    QString name;
    QString fullName;
};

// Deletes the windows that an unload left for later.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QColor rgb(qint32 bbggrr)
{
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

class MiniTimetables : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (s_ready)
            return;
        s_ready = true;
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        const QString ref = '`' + settings().referenceDb + "`.";

        // Staff, groups and rooms of the tests' own in the demo faculty, so that their timetables
        // hold exactly the slots added here (the demo data has slots of its own).
        const struct {
            Record* record;
            const char* name;
            const char* fullName;
        } staff[] = {{&s_staffA, "MT-A", "Aminah binti Musa"},
                     {&s_staffB, "MT-B", "Badrul bin Hassan"},
                     {&s_staffC, "MT-C", "Chong Wei Ling"},
                     {&s_staffD, "MT-D", "Devi a/p Raman"}};
        for (const auto& s : staff) {
            *s.record = {insert(root, QString("Staff (Staff_Num, Name, stfPrivilege, campus, faculty) values "
                                              "('%1', '%2', 0, %3, %4)")
                                          .arg(s.name, s.fullName)
                                          .arg(kCampus)
                                          .arg(kFaculty)),
                         s.name, s.fullName};
        }
        const QPair<Record*, const char*> groups[] = {
            {&s_grp1, "MT-G1"}, {&s_grp2, "MT-G2"}, {&s_grp3, "MT-G3"}};
        for (const auto& [record, name] : groups)
            *record = {insert(root, QString("Grp (Grp, campus, faculty) values ('%1', %2, %3)")
                                        .arg(name)
                                        .arg(kCampus)
                                        .arg(kFaculty)),
                       name,
                       {}};
        const QPair<Record*, const char*> rooms[] = {
            {&s_room1, "MT-R1"}, {&s_room2, "MT-R2"}, {&s_room3, "MT-R3"}};
        for (const auto& [record, name] : rooms)
            *record = {
                insert(root, QString("Room (Room, Capacity, campus, faculty) values ('%1', 40, %2, %3)")
                                 .arg(name)
                                 .arg(kCampus)
                                 .arg(kFaculty)),
                name,
                {}};
        RowSet course = root.executeNative("select Sbj_ID, Sbj_Code from " + ref +
                                           "subject where Sbj_Code like 'ECW%' order by Sbj_ID limit 1");
        s_course = {course.field("Sbj_ID").toInt(), course.text("Sbj_Code"), {}};
        s_typeId =
            root.executeNative("select itId from aInstructionType where itType = 'S'").field(0).toInt();

        // Staff A: one slot on Monday, three on day 2 that overlap in a chain.
        s_a0 = addSlot(root, 0, 0, 2, {s_staffA.id}, {s_grp1.id}, {s_room1.id});
        s_a1 = addSlot(root, 2, 3, 5, {s_staffA.id}, {s_grp1.id}, {s_room1.id});
        s_a2 = addSlot(root, 2, 4, 6, {s_staffA.id}, {s_grp2.id}, {s_room2.id});
        s_a3 = addSlot(root, 2, 5, 7, {s_staffA.id, s_staffB.id}, {s_grp2.id}, {});
        // Staff C: containment, equal starts and touching slots on day 4, one slot on day 5.
        addSlot(root, 4, 1, 6, {s_staffC.id}, {s_grp3.id}, {});
        addSlot(root, 4, 2, 3, {s_staffC.id}, {s_grp3.id}, {});
        addSlot(root, 4, 1, 2, {s_staffC.id}, {s_grp3.id}, {});
        addSlot(root, 4, 6, 8, {s_staffC.id}, {s_grp3.id}, {});
        addSlot(root, 5, 2, 3, {s_staffC.id}, {s_grp3.id}, {});
        // Three slots on one day, each overlapping the others.
        addSlot(root, 3, 0, 3, {s_staffD.id}, {}, {s_room3.id});
        addSlot(root, 3, 1, 4, {s_staffD.id}, {}, {s_room3.id});
        addSlot(root, 3, 2, 5, {s_staffD.id}, {}, {s_room3.id});
    }

    void SetUp() override
    {
        unloadAllMiniTTWindows();
        flushDeletes();
        TestServer::instance().resetProcess();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
    }

    void TearDown() override
    {
        unloadAllMiniTTWindows();
        flushDeletes();
    }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    static qint32 insert(Connection& root, const QString& intoValues)
    {
        root.executeNative("insert into " + intoValues);
        return root.executeNative("select last_insert_id()").field(0).toInt();
    }

    static qint32 addSlot(Connection& root, int day, int start, int end, const QVector<qint32>& staffIds,
                          const QVector<qint32>& grpIds, const QVector<qint32>& roomIds)
    {
        root.executeNative(QString("insert into Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, ssWeight, "
                                   "ssitId, campus, faculty) values (%1, %2, %3, %4, 1, %5, %6, %7)")
                               .arg(s_course.id)
                               .arg(day)
                               .arg(start)
                               .arg(end)
                               .arg(s_typeId)
                               .arg(kCampus)
                               .arg(kFaculty));
        const qint32 slot = root.executeNative("select last_insert_id()").field(0).toInt();
        int n = 0;
        for (qint32 id : staffIds)
            root.executeNative(
                QString("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('%1-%2', %1, %3)")
                    .arg(slot)
                    .arg(++n)
                    .arg(id));
        for (qint32 id : grpIds)
            root.executeNative(
                QString("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (%1, %2)").arg(slot).arg(id));
        for (qint32 id : roomIds)
            root.executeNative(
                QString("insert into Slot_Room (SbjSlot_ID, Room_ID) values (%1, %2)").arg(slot).arg(id));
        return slot;
    }

    // Shows the items through a fresh request, as the Navigator's Multiple TT does.
    static void display(const QList<QPair<QString, QString>>& items, clsMultiTT* multi = nullptr)
    {
        clsMultiTT own;
        clsMultiTT& m = multi ? *multi : own;
        QStringList names, categories;
        for (const auto& [category, name] : items) {
            categories << category;
            names << name;
        }
        m.setItems(names, categories);
        m.displayMiniTT();
    }

    static QStringList dayTitles(const frmSmallTT1& window)
    {
        QStringList titles;
        for (const QLabel* day : window.lblSlotDay)
            titles << day->text();
        return titles;
    }

    static int openWindows()
    {
        int open = 0;
        for (int n = 1; n <= kMiniTTWindowCount; ++n)
            open += gMiniTTWindows[n] ? 1 : 0;
        return open;
    }

    static inline bool s_ready = false;
    static inline Record s_staffA, s_staffB, s_staffC, s_staffD, s_grp1, s_grp2, s_grp3, s_room1, s_room2,
        s_room3, s_course;
    static inline qint32 s_typeId = 0;
    static inline qint32 s_a0 = 0, s_a1 = 0, s_a2 = 0, s_a3 = 0;
};

TEST(MiniPalette, ColourNumbersMapToTheirEntries)
{
    struct Case {
        int colourNumber;
        int entry;
        qint32 value;
    };
    const Case cases[] = {
        {1, 1, 0xC0C0FF},  {3, 3, 0xC0FFFF},  {15, 15, 0x0000FF}, {20, 20, 0xFF0000},
        {21, 1, 0xC0C0FF}, {23, 3, 0xC0FFFF}, {35, 15, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colourNumber);
        EXPECT_EQ(miniPaletteEntry(c.colourNumber), c.entry);
        EXPECT_EQ(miniSlotPalette[c.entry], c.value);
        EXPECT_EQ(miniSlotColour(c.colourNumber), rgb(c.value));
    }
    // &HBBGGRR: entry 20 is pure blue, entry 3 a pale yellow.
    EXPECT_EQ(miniSlotColour(20), QColor(0, 0, 255));
    EXPECT_EQ(miniSlotColour(23), QColor(255, 255, 192));
    EXPECT_EQ(miniSlotColour(0), miniWindowBackground());
    // Numbers 21 to 35 reuse entries 1 to 15; no number of the model reaches 16 to 20 twice.
    for (int c = 21; c <= clsSlot::kColourCount; ++c)
        EXPECT_EQ(miniSlotColour(c), miniSlotColour(c - 20)) << c;
}

TEST(MiniWindow, IsBuiltAtItsDesignedSize)
{
    frmSmallTT1 window;
    EXPECT_EQ(window.windowTitle(), "QEL - Mini timetable Display");
    EXPECT_EQ(window.lblTitleTTFor->text(), "Timetable For:");
    EXPECT_EQ(window.chkCloseAll->text(), "close all ");
    EXPECT_EQ(window.cmdClose->text(), "Close");
    EXPECT_EQ(window.cmdRefresh->text(), "Refresh");
    EXPECT_EQ(window.cmdDisplay->text(), "Display");
    EXPECT_EQ(window.size(), QSize(twips(frmSmallTT1::kClientWidth), twips(frmSmallTT1::kClientHeight)));
    // Cell = day x 14 + period; each 495 twips wide, inside the window.
    EXPECT_EQ(window.lblSlot[31]->geometry(),
              twipsRect(frmSmallTT1::kCellLeft + 3 * 495, frmSmallTT1::kRowTop + 2 * frmSmallTT1::kRowHeight,
                        495, frmSmallTT1::kRowHeight));
    EXPECT_TRUE(window.rect().contains(window.lblSlot[97]->geometry()));
    EXPECT_EQ(window.lblSlotDay[2]->y(), window.lblSlot[28]->y());
    for (int i = 0; i < frmSmallTT1::kCells; ++i) {
        EXPECT_EQ(window.cellColour(i), miniWindowBackground());
        EXPECT_TRUE(window.lblSlot[i]->toolTip().isEmpty());
    }
}

TEST(MiniWindow, ResizeStretchesOnlyWhenLarger)
{
    frmSmallTT1 window;
    const QRect day3 = window.lblSlotDay[3]->geometry();
    const QRect cell17 = window.lblSlot[17]->geometry(); // row 1, period 3

    window.resize(window.width() / 2, window.height() / 2);
    window.doResizeTT();
    EXPECT_EQ(window.lblSlot[17]->geometry(), cell17);
    EXPECT_EQ(window.lblSlotDay[3]->geometry(), day3);

    const QRect cell0 = window.lblSlot[0]->geometry();
    const QRect day0 = window.lblSlotDay[0]->geometry();
    window.resize(twips(frmSmallTT1::kClientWidth) * 2, twips(frmSmallTT1::kClientHeight) * 3 / 2);
    window.doResizeTT();
    const double rw = 1.0, rh = 0.5;
    const QRect cell = window.lblSlot[17]->geometry();
    EXPECT_EQ(cell.width(), qRound(cell0.width() * (1 + rw)));
    EXPECT_EQ(cell.x(), qRound(cell0.x() + 3 * cell0.width() * (1 + rw) + rw * day0.width()));
    EXPECT_NEAR(cell.height(), cell0.height() * (1 + rh), 1);
    EXPECT_NEAR(cell.y(), cell0.y() + 1 * cell0.height() * (1 + rh), 1);
    EXPECT_EQ(window.lblSlotDay[3]->width(), qRound(day0.width() * (1 + rw)));
    EXPECT_NEAR(window.lblSlotDay[3]->y(), day0.y() + 3 * day0.height() * (1 + rh), 1);
}

TEST_F(MiniTimetables, ThreeItemsOpenAtTheirPlacesWithTheirNames)
{
    display({{"L", s_staffA.name}, {"G", s_grp1.name}, {"R", s_room1.name}});
    ASSERT_EQ(openWindows(), 3);
    // (Top, Left) in twips.
    const QPoint places[] = {{0, 0}, {0, 7680}, {3435, 0}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        frmSmallTT1* window = gMiniTTWindows[n];
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->pos(), QPoint(twips(places[n - 1].y()), twips(places[n - 1].x())));
    }
    EXPECT_EQ(gMiniTTWindows[1]->lblTimeTableFor->text(), s_staffA.fullName);
    EXPECT_NE(s_staffA.fullName, s_staffA.name);
    EXPECT_EQ(gMiniTTWindows[2]->lblTimeTableFor->text(), s_grp1.name);
    EXPECT_EQ(gMiniTTWindows[3]->lblTimeTableFor->text(), s_room1.name);
}

TEST_F(MiniTimetables, SixPlacesFillTwoColumnsAndThreeRowsWithoutOverlap)
{
    display({{"L", s_staffA.name},
             {"L", s_staffB.name},
             {"G", s_grp1.name},
             {"G", s_grp2.name},
             {"R", s_room1.name},
             {"R", s_room2.name}});
    const QPoint topLeft[] = {{0, 0}, {0, 7680}, {3435, 0}, {3435, 7680}, {6885, 0}, {6885, 7680}};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(miniTTWindowPlace(n), QPoint(topLeft[n - 1].y(), topLeft[n - 1].x()));
        EXPECT_EQ(gMiniTTWindows[n]->pos(), QPoint(twips(topLeft[n - 1].y()), twips(topLeft[n - 1].x())));
        // Outer size as designed: the places leave room for it.
        const QRect outer = twipsRect(miniTTWindowPlace(n).x(), miniTTWindowPlace(n).y(),
                                      frmSmallTT1::kDesignWidth, frmSmallTT1::kDesignHeight);
        for (int m = 1; m < n; ++m) {
            const QRect other = twipsRect(miniTTWindowPlace(m).x(), miniTTWindowPlace(m).y(),
                                          frmSmallTT1::kDesignWidth, frmSmallTT1::kDesignHeight);
            EXPECT_FALSE(outer.intersects(other)) << m;
        }
    }
}

TEST_F(MiniTimetables, MoreThanSixItemsShowSix)
{
    clsMultiTT multi;
    display({{"L", s_staffA.name},
             {"L", s_staffB.name},
             {"G", s_grp1.name},
             {"G", s_grp2.name},
             {"R", s_room1.name},
             {"R", s_room2.name},
             {"G", s_grp3.name},
             {"R", s_room3.name}},
            &multi);
    EXPECT_EQ(multi.noOfItem(), 6);
    EXPECT_EQ(multi.model().itemCnt(), 6);
    EXPECT_EQ(openWindows(), 6);
    EXPECT_EQ(gMiniTTWindows[6]->lblTimeTableFor->text(), s_room2.name);

    // Item numbers and counts beyond six are refused, as the six windows are all there is.
    EXPECT_THROW(multi.setItem(7, "x"), QelError);
    EXPECT_THROW(multi.setItemCat(0, "L"), QelError);
    EXPECT_THROW(multi.setNoOfItem(7), QelError);
}

TEST_F(MiniTimetables, CellsTakeTheColourAndTextOfTheSlotsOnThem)
{
    clsMultiTT multi;
    display({{"L", s_staffA.name}, {"G", s_grp1.name}}, &multi);
    const clsSlot& model = multi.model();
    frmSmallTT1& staff = *gMiniTTWindows[1];
    frmSmallTT1& group = *gMiniTTWindows[2];

    // The group's slot on day 2 from 3 to 5 covers cells 31 and 32, both with its text.
    ASSERT_EQ(model.getslotCnt(2), 2);
    ASSERT_EQ(model.getsbjSlotId(2, 2), s_a1);
    const QString text = "T:S C:" + s_course.name + " S:" + s_staffA.name + " R:" + s_room1.name + " ";
    EXPECT_EQ(model.getslotString(2, 2), text);
    for (int cell : {31, 32}) {
        EXPECT_EQ(group.lblSlot[cell]->toolTip(), text) << cell;
        EXPECT_EQ(group.cellColour(cell), miniSlotColour(model.getcolourId(2, 2))) << cell;
    }
    for (int cell : {30, 33, 17, 45}) {
        EXPECT_TRUE(group.lblSlot[cell]->toolTip().isEmpty()) << cell;
        EXPECT_EQ(group.cellColour(cell), miniWindowBackground()) << cell;
    }

    // Staff A: slots in load order a0 (Monday), a1, a2, a3; a later slot paints over an earlier one.
    // a0 and a1 share staff and group (colour 1); a2 has another group (2); a3 another staff (3).
    ASSERT_EQ(model.getslotCnt(1), 4);
    struct Cell {
        int cell;
        int slot;
        int colourNumber;
    };
    const Cell cells[] = {{0, 1, 1}, {1, 1, 1}, {31, 2, 1}, {32, 3, 2}, {33, 4, 3}, {34, 4, 3}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(model.getcolourId(1, c.slot), c.colourNumber);
        EXPECT_EQ(staff.cellColour(c.cell), rgb(miniSlotPalette[c.colourNumber]));
        EXPECT_EQ(staff.lblSlot[c.cell]->toolTip(), model.getslotString(1, c.slot));
    }
    // A staff member's own view names no staff; a3 has no room.
    EXPECT_EQ(staff.lblSlot[33]->toolTip(), "T:S C:" + s_course.name + " G:" + s_grp2.name + " ");
    int painted = 0;
    for (int i = 0; i < frmSmallTT1::kCells; ++i)
        painted += staff.lblSlot[i]->toolTip().isEmpty() ? 0 : 1;
    EXPECT_EQ(painted, 6);
}

TEST_F(MiniTimetables, SlotsGetTheLowestFreeLevelOfTheirDay)
{
    clsMultiTT multi;
    display({{"L", s_staffA.name}, {"L", s_staffC.name}, {"R", s_room3.name}}, &multi);
    const clsSlot& model = multi.model();
    struct Case {
        int item;
        QVector<int> levels;
    };
    const Case cases[] = {
        // Monday; then on day 2 a1, a2 overlapping it, a3 overlapping only a2.
        {1, {1, 1, 2, 1}},
        // Day 4: 1-6, 2-3 inside it, 1-2 (same start as the first, next to the second), 6-8
        // touching the first; day 5 starts again at level 1.
        {2, {1, 2, 2, 1, 1}},
        // Three slots that all overlap each other.
        {3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_EQ(model.getslotCnt(c.item), c.levels.size());
        for (int k = 1; k <= c.levels.size(); ++k)
            EXPECT_EQ(model.getslotLevel(c.item, k), c.levels[k - 1]) << k;
    }
}

TEST_F(MiniTimetables, DayTitlesFollowTheFacultysFirstDay)
{
    const QStringList mondayFirst = {"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"};
    const QStringList sundayFirst = {"AHAD", "ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU"};

    // The same window shown for a Sunday-first faculty and then again for a Monday-first one.
    gFacultyId = kSundayFaculty;
    display({{"G", "no such group"}});
    frmSmallTT1* window = gMiniTTWindows[1];
    EXPECT_EQ(dayTitles(*window), sundayFirst);

    gFacultyId = kFaculty;
    display({{"L", s_staffA.name}});
    ASSERT_EQ(gMiniTTWindows[1], window);
    EXPECT_EQ(dayTitles(*window), mondayFirst);
    // Day index 0 is the first row.
    EXPECT_FALSE(window->lblSlot[0]->toolTip().isEmpty());

    // Without a setting the window keeps the titles it has (a new one: Monday first).
    unloadAllMiniTTWindows();
    flushDeletes();
    gFacultyId = 99;
    display({{"R", s_room1.name}});
    EXPECT_EQ(dayTitles(*gMiniTTWindows[1]), mondayFirst);
}

TEST_F(MiniTimetables, AReusedWindowIsClearedFirst)
{
    display({{"L", s_staffA.name}, {"G", s_grp1.name}, {"R", s_room1.name}});
    QPointer<frmSmallTT1> first = gMiniTTWindows[1];
    QPointer<frmSmallTT1> third = gMiniTTWindows[3];
    const QString thirdTip = third->lblSlot[31]->toolTip();
    ASSERT_FALSE(thirdTip.isEmpty());
    // Moved away by the user: the next request puts it back.
    first->move(300, 300);

    clsMultiTT multi;
    display({{"G", s_grp2.name}}, &multi);
    ASSERT_EQ(gMiniTTWindows[1], first);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_EQ(first->lblTimeTableFor->text(), s_grp2.name);
    // Group 2 has a2 (4-6) and a3 (5-7) on day 2 only: cells 32 to 34.
    for (int i = 0; i < frmSmallTT1::kCells; ++i) {
        SCOPED_TRACE(i);
        const bool underSlot = i >= 32 && i <= 34;
        EXPECT_EQ(first->lblSlot[i]->toolTip().isEmpty(), !underSlot);
        if (!underSlot) {
            EXPECT_EQ(first->cellColour(i), miniWindowBackground());
        }
    }
    EXPECT_EQ(first->lblSlot[32]->toolTip(), multi.model().getslotString(1, 1));
    EXPECT_EQ(first->lblSlot[34]->toolTip(), multi.model().getslotString(1, 2));

    // Windows beyond this request stay as they were.
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->lblTimeTableFor->text(), s_room1.name);
    EXPECT_EQ(third->lblSlot[31]->toolTip(), thirdTip);
}

TEST_F(MiniTimetables, CloseUnloadsOneWindowOrAllWithCloseAll)
{
    display({{"L", s_staffA.name}, {"G", s_grp1.name}, {"R", s_room1.name}, {"R", s_room2.name}});
    QPointer<frmSmallTT1> windows[5];
    for (int n = 1; n <= 4; ++n)
        windows[n] = gMiniTTWindows[n];

    // Without "close all " only the window itself goes.
    QTest::mouseClick(windows[2]->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(gMiniTTWindows[2]);
    flushDeletes();
    EXPECT_FALSE(windows[2]);
    EXPECT_EQ(openWindows(), 3);

    // Ticked in window 3, it closes every open window, the one pressed in too.
    windows[3]->chkCloseAll->setChecked(true);
    QTest::mouseClick(windows[3]->cmdClose, Qt::LeftButton);
    EXPECT_EQ(openWindows(), 0);
    flushDeletes();
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(windows[n]) << n;

    // The next request creates them again.
    display({{"G", s_grp1.name}});
    ASSERT_TRUE(gMiniTTWindows[1]);
    EXPECT_FALSE(gMiniTTWindows[1]->chkCloseAll->isChecked());
}

TEST_F(MiniTimetables, ClosingFromTheTitleBarFreesThePlace)
{
    display({{"L", s_staffA.name}});
    QPointer<frmSmallTT1> window = gMiniTTWindows[1];
    window->close();
    EXPECT_FALSE(gMiniTTWindows[1]);
    display({{"L", s_staffA.name}});
    ASSERT_TRUE(gMiniTTWindows[1]);
    EXPECT_NE(gMiniTTWindows[1].data(), window.data());
    EXPECT_TRUE(gMiniTTWindows[1]->isVisible());
}

TEST_F(MiniTimetables, LogoutAndTheMainWindowTakeThemAlong)
{
    display({{"L", s_staffA.name}, {"G", s_grp1.name}});
    ASSERT_EQ(openWindows(), 2);
    modMain2::doResetForLogout();
    EXPECT_EQ(openWindows(), 0);

    // Closing the main window closes them and ends the program (the event loop returns by itself).
    display({{"R", s_room1.name}});
    ASSERT_EQ(openWindows(), 1);
    QPointer<frmSmallTT1> mini = gMiniTTWindows[1];
    frmMain2& main = frmMain2::instance();
    main.show();
    QTimer::singleShot(0, &main, [&main] { main.close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(openWindows(), 0);
    EXPECT_TRUE(!mini || !mini->isVisible());
    frmMain2::destroyInstance();
}

TEST_F(MiniTimetables, ScreenshotOfAMiniWindow)
{
    display({{"L", s_staffA.name}});
    frmSmallTT1& window = *gMiniTTWindows[1];
    const QImage image = window.grab().toImage();
    ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QEL_SCREENSHOT_DIR "/mini_timetable.png");
    ASSERT_TRUE(image.save(path));

    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size() / saved.devicePixelRatio(), window.size());
    // The middle of cell 31 (a1, colour 1) and of an empty cell.
    const QPoint colour1 = window.lblSlot[31]->geometry().center() * saved.devicePixelRatio();
    const QPoint empty = window.lblSlot[50]->geometry().center() * saved.devicePixelRatio();
    EXPECT_EQ(QColor(saved.pixel(colour1)), rgb(miniSlotPalette[1]));
    EXPECT_EQ(QColor(saved.pixel(empty)), miniWindowBackground());
}

// The notes keep the count they are given, within 16 bits; setNotes changes nothing.
TEST(MiniTimetableNotes, CountIsKeptAndSetNotesChangesNothing)
{
    clsNotes notes;
    EXPECT_EQ(notes.itemCnt(), 0);
    for (const qint16 count : {qint16(6), qint16(0), qint16(-1), qint16(32767), qint16(-32768)}) {
        notes.setitemCnt(count);
        notes.setNotes();
        EXPECT_EQ(notes.itemCnt(), count);
    }
}

} // namespace
