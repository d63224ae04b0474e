// Timetable printing: the print titles, the print data of one item (tracks, time texts, part-time
// marks, member lists, line breaks), the page layout on the recording surface, the selection
// dialog, a real PDF read back, and the print preview of the displayed timetable.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <cmath>
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "PdfText.h"
#include "common/InstallationSettings.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "db/DemoData.h"
#include "platform/Clock.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterSurface.h"
#include "printing/frmPrintDisp.h"
#include "printing/frmSelectPrintItem.h"
#include "printing/modPrint2.h"
#include "support/PrintGeometry.h"
#include "view/MainWindowState.h"
#include "view/TimetableOpener.h"

#ifndef QEL_SCREENSHOT_DIR
// Screenshots are saved under this relative folder unless the build defines another; each test
// that saves one first creates it with mkpath.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
using Op = RecordingSurface::Op;

// Every print in this fixture goes to the recording surface rec, so tests read its texts, lines
// and page operations back at exact twip positions. Each test gets fresh copies of two staff, two
// groups, one room, one course and the lecture type K.
class TimetablePrint : public GridFixture
{
protected:
    // The base fixture must be set up first, because the hour clearing and the member rows below
    // go through its database. rec becomes the system printer before any test prints.
    void SetUp() override
    {
        GridFixture::SetUp();
        clearHours();
        setSystemPrinter(&rec);
        // A test may tick the time-in-slot flag, so each test starts with it cleared and type
        // texts stay plain "K".
        gIncludeTimeInSlot = false;
        m_ps01 = staff("PS01", "Dr Prima Satu");
        m_ps02 = staff("PS02", "Dr Prima Dua");
        m_pg1 = group("PG1");
        m_pg2 = group("PG2");
        m_pr1 = room("PR1");
        m_pt = course("PT101");
        m_lecture = type("K");
    }

    // Undoes SetUp in reverse order. The printer is detached before the base fixture tears down,
    // and the flag and hour rows are reset for the next test.
    void TearDown() override
    {
        setSystemPrinter(nullptr);
        gIncludeTimeInSlot = false;
        clearHours();
        GridFixture::TearDown();
    }

    // Deletes only this campus's hour rows. Several tests rely on having none, where time texts
    // come out as "(-)".
    void clearHours() { sql(QString("delete from aTime where campus = %1").arg(kCampus)); }

    // The faculty's hour rows from 8.00 on, each starting at minute 00 and lasting `length` minutes.
    void hours(int length)
    {
        // Fourteen rows with ids 1 to 14, one for each grid hour column.
        for (int i = 0; i < 14; ++i) {
            // Names wrap on a twelve-hour clock: i 0 gives (7 % 12) + 1 = 8, i 4 gives 12, i 5
            // gives (12 % 12) + 1 = 1, and i 13 gives 9.
            const int hour = (8 + i - 1) % 12 + 1;
            sql(QString("insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values (%1, "
                        "'%2.00', '00', '%3', %4, %5)")
                    .arg(i + 1)
                    .arg(hour)
                    .arg(length)
                    .arg(kCampus)
                    .arg(kFaculty));
        }
    }

    // A slot of PT101 taught by PS01 with both groups and the room.
    int taught(int id, int day, int start, int end)
    {
        // Every slot built here has the same staff member, both groups and the room. Loading any
        // of these items therefore picks up all such slots, with type text "K".
        return slot(id, m_pt, day, start, end, m_lecture, 1, {{m_ps01}}, {m_pg1, m_pg2}, {m_pr1});
    }

    // Exact comparison of doubles works here because the layout prints at whole twip columns, such
    // as 0 for the footer and 50 for day names. Results keep drawing order.
    QVector<Op> textsAt(double x) const
    {
        QVector<Op> out;
        for (const Op& op : rec.texts())
            if (op.x == x)
                out << op;
        return out;
    }

    QStringList textsOf(const QVector<Op>& ops) const
    {
        QStringList out;
        for (const Op& op : ops)
            out << op.text;
        return out;
    }

    // The horizontal grid lines (x 0 to 15045) at or after the given operation index.
    QVector<double> rowLines() const
    {
        QVector<double> ys;
        for (const Op& op : rec.lines())
            if (op.x == 0 && op.x2 == modPrint2::kGridRight && op.y == op.y2)
                ys << op.y;
        return ys;
    }

    // Height of one text line at the 8.28-point size the header leaves on the surface; the row
    // heights below are built from four of these.
    double lineHeight() const { return 8.28 * RecordingSurface::kLinePerPoint; }

    RecordingSurface rec;
    int m_ps01 = 0, m_ps02 = 0, m_pg1 = 0, m_pg2 = 0, m_pr1 = 0, m_pt = 0, m_lecture = 0;
};

// Each getter is called twice: the first call inserts the default row and the second only reads
// it, so the count queries then find exactly one row each.
TEST_F(TimetablePrint, TitleRowsAreInsertedOnceAndThenRead)
{
    // Only %1 and %2 are filled here; %3 stays in the text and takes the parameter name in each
    // later arg call.
    const QString rows =
        QString("select count(*) from aAdminData where adParam = '%3' and campus = %1 and faculty = %2")
            .arg(kCampus)
            .arg(kFaculty);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(modPrint2::getSemPrintTitle(), "Jadual Waktu Kuliah Semester Jun - Oktober 2004");
        EXPECT_EQ(modPrint2::getFacultyBranchName(), "Fakulti / Kampus");
    }
    EXPECT_EQ(sql(rows.arg("SemPrintTitle")).field(0).toInt(), 1);
    EXPECT_EQ(sql(rows.arg("FacultyBranchName")).field(0).toInt(), 1);

    // The settings window may change the row; the getter then reads the new value.
    sql(QString("update aAdminData set adValue = 'Fakulti Ujian' where adParam = 'FacultyBranchName' and "
                "campus = %1")
            .arg(kCampus));
    EXPECT_EQ(modPrint2::getFacultyBranchName(), "Fakulti Ujian");
    // Another faculty keeps its own rows.
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
    EXPECT_EQ(modPrint2::getSemPrintTitle(), "Jadual Waktu Kuliah Semester September 2016 - Januari 2017");
}

// Day 1 holds 0-3, 1-2 and 2-4. Sorted longest first, 0-3 takes track 1 and 2-4, which overlaps
// it, takes track 2. Then 1-2 overlaps 0-3 but only touches 2-4 at index 2, so it fits on track 2
// as well.
TEST_F(TimetablePrint, OverlappingSlotsTakeTheFirstFreeTrackLongestFirst)
{
    const int s03 = taught(1, 1, 0, 3);
    const int s12 = taught(2, 1, 1, 2);
    const int s24 = taught(3, 1, 2, 4);
    taught(4, 2, 0, 1); // touching slots share track 1
    taught(5, 2, 1, 2);
    // Loading fills the one-based gPrintSlots array and sets both the loaded and the printable
    // slot counts.
    modPrint2::loadPrintSlots("S", "PS01");
    ASSERT_EQ(gLoadedSlotCnt, 5);
    ASSERT_EQ(gPrintSlotCnt, 5);
    QVector<QPair<int, int>> got;
    for (int i = 1; i <= 5; ++i)
        got << qMakePair(int(gPrintSlots[i].dayIndex), int(gPrintSlots[i].trackNo));
    EXPECT_EQ(got, (QVector<QPair<int, int>>{{1, 1}, {1, 2}, {1, 2}, {2, 1}, {2, 1}}));
    // Longest first: 0-3, 2-4, then 1-2.
    EXPECT_EQ(gPrintSlots[1].startIndex, 0);
    EXPECT_EQ(gPrintSlots[2].startIndex, 2);
    EXPECT_EQ(gPrintSlots[3].startIndex, 1);
    Q_UNUSED(s03);
    Q_UNUSED(s12);
    Q_UNUSED(s24);

    qint32 first = 0, last = 0;
    qint16 tracks = 1;
    // For day 1 the slots sit at print indexes 1 to 3 on two tracks.
    modPrint2::getDaySlotRange(1, first, last, tracks);
    EXPECT_EQ(QVector<int>({first, last, tracks}), QVector<int>({1, 3, 2}));
    first = last = 0;
    tracks = 1;
    // Day 5 has no slots: first stays 0 and tracks stays 1, while last comes back as 5, equal to
    // the slot count here.
    modPrint2::getDaySlotRange(5, first, last, tracks);
    EXPECT_EQ(QVector<int>({first, last, tracks}), QVector<int>({0, 5, 1}));
    EXPECT_FALSE(modPrint2::isTrackClash(3, 0, 1, 1, 5)); // another day never clashes
    // Counts go by category letter: S staff, C course, G group, R room. All five slots share one
    // staff member, the course and both groups; an unknown room gives 0.
    EXPECT_EQ(modPrint2::getNoOfSlot("S", "PS01"), 5);
    EXPECT_EQ(modPrint2::getNoOfSlot("C", "PT101"), 5);
    EXPECT_EQ(modPrint2::getNoOfSlot("G", "PG2"), 5);
    EXPECT_EQ(modPrint2::getNoOfSlot("R", "nothing"), 0);
}

TEST_F(TimetablePrint, TimeTextsFollowTheHourRows)
{
    EXPECT_EQ(modPrint2::getSlotTimeText(0, 2), "(-)"); // no hour rows
    hours(50);
    // The end time is the start of the last covered hour row plus its length. For (0, 2) that is
    // 9.00 + 50 = 9.50 with 50-minute rows, and 9.00 + 60 = 10.00 with 60-minute rows.
    EXPECT_EQ(modPrint2::getSlotTimeText(0, 2), "(8.00-9.50)");
    clearHours();
    hours(60);
    EXPECT_EQ(modPrint2::getSlotTimeText(0, 2), "(8.00-10.00)");
    EXPECT_EQ(modPrint2::getSlotTimeText(3, 5), "(11.00-1.00)"); // the 12.00 row of 60 minutes
    // Row 5 is the 1.00 row after the wrap, so it ends at 2.00.
    EXPECT_EQ(modPrint2::getSlotTimeText(5, 6), "(1.00-2.00)");

    // Ticked, the time joins the type text of each loaded slot.
    taught(1, 0, 0, 2);
    // With the flag set, loading appends the slot's time text after its type; TearDown clears the
    // flag again.
    gIncludeTimeInSlot = true;
    modPrint2::loadPrintSlots("C", "PT101");
    EXPECT_EQ(gPrintSlots[1].slotTypeText, "K (8.00-10.00)");
}

// The third argument of partTime decides the mark: 2 gives "(PT)" and 1 gives "(PT1)", and a slot
// without a part-time row stays plain. The course view prints no marks at all.
TEST_F(TimetablePrint, PartTimeMarksOnlyForStaff)
{
    partTime(taught(1, 0, 0, 2), m_ps01, 2);
    partTime(taught(2, 1, 0, 2), m_ps01, 1);
    taught(3, 2, 0, 2);
    modPrint2::loadPrintSlots("S", "PS01");
    ASSERT_EQ(gLoadedSlotCnt, 3);
    EXPECT_EQ(gPrintSlots[1].slotTypeText, "K (PT)");
    EXPECT_EQ(gPrintSlots[2].slotTypeText, "K (PT1)");
    EXPECT_EQ(gPrintSlots[3].slotTypeText, "K");
    modPrint2::loadPrintSlots("C", "PT101");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(gPrintSlots[i].slotTypeText, "K");
}

TEST_F(TimetablePrint, MemberListsAndTheirSeparators)
{
    // Two staff, two groups and no room.
    const int id = slot(1, m_pt, 0, 0, 1, m_lecture, 1, {{m_ps01}, {m_ps02}}, {m_pg1, m_pg2});
    // Groups come back in the given order, joined by a comma and a blank.
    EXPECT_EQ(modPrint2::getSlotGrpList(id), "PG1, PG2");
    // Staff are joined by a bare comma; the list is sorted before comparing, so its order is not
    // checked.
    QStringList staff = modPrint2::getSlotStaffList(id).split(',');
    staff.sort();
    EXPECT_EQ(staff, QStringList({"PS01", "PS02"}));
    // A slot without rooms gives an empty text rather than a separator.
    EXPECT_EQ(modPrint2::getSlotRoomList(id), "");
    EXPECT_EQ(modPrint2::getSlotRoomList(taught(2, 0, 1, 2)), "PR1");
}

TEST_F(TimetablePrint, WrapDescriptors)
{
    // The recording surface: 100 twips a character at any size; one column allows 900 twips. The
    // printer's font is left as it was.
    rec.setFontSize(20);
    rec.setBold(true);
    const struct {
        QString text;
        qint16 width;
        QString descriptor;
    } cases[] = {{"", 1, "1:"},
                 {"ABC", 1, "1:"},
                 {"ABCDEFGHI", 1, "1:"},
                 {"ABCDEFGHIJ", 1, "2:1,1;9"},
                 {"ABCDEFGHIJKLMNOPQRST", 1, "3:1,1;9:2,10;18"},
                 {"ABCDEFGHIJKLMNOPQRST", 2, "2:1,1;19"},
                 // A line ends after its last blank or comma: a word that fits a line stays whole.
                 {"AB, CDEFGHIJ", 1, "2:1,1;4"},
                 {"ARUMUGAM,ZAHARAH", 1, "2:1,1;9"},
                 {"PR1,ZAHARAH", 1, "2:1,1;4"},
                 {"KEL1, KEL2, KEL3, KEL4", 2, "2:1,1;18"},
                 // A word wider than a line is broken where it runs over.
                 {"AB, CDEFGHIJKLM", 1, "3:1,1;4:2,5;13"}};
    for (const auto& c : cases)
        EXPECT_EQ(modPrint2::getWrapDescriptor(c.text, c.width), c.descriptor) << c.text.toStdString();
    EXPECT_EQ(rec.fontSize(), 20);
    EXPECT_TRUE(rec.bold());
}

TEST_F(TimetablePrint, ItemWithoutSlotsPrintsSevenRowsAndTheFooter)
{
    // The clock is fixed because the printed-by line carries the print time.
    Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 0)));
    for (const char* dayStart : {"1", "0"}) {
        // Each round first deletes the DayStart row so that setting writes one fresh value.
        sql(QString("delete from aAdminData where adParam = 'DayStart' and campus = %1").arg(kCampus));
        setting("DayStart", dayStart);
        rec.clear();
        modPrint2::printTimetable("S", "PS02");
        ASSERT_EQ(rec.endedDocuments(), 1);
        // Orientation 2 is the landscape page the preview's print also uses.
        EXPECT_EQ(rec.orientation(), 2);
        // Even with no slots, each day gets one row of four text lines plus 60 twips, rounded to
        // whole twips, and the first day row starts at 2185.
        const double row = qRound(4 * lineHeight() + 60);
        QVector<double> expected;
        for (int d = 1; d <= 7; ++d)
            expected << 2185 + d * row;
        QVector<double> lines = rowLines();
        // 1940 and 2185 are the header's lines above the day rows, so only the seven day
        // separators remain.
        lines.removeAll(1940);
        lines.removeAll(2185);
        EXPECT_EQ(lines, expected);
        const QStringList days = textsOf(textsAt(50));
        if (QString(dayStart) == "1")
            EXPECT_EQ(days, QStringList({"AHAD", "ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU"}));
        else
            EXPECT_EQ(days, QStringList({"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"}));
        // Footer texts start at x 0 below the grid. The approval caption sits 2200 twips above the
        // paper's bottom, and the dotted signature line is the last text at x 0.
        const QVector<Op> footer = textsAt(0);
        ASSERT_GE(footer.size(), 2);
        EXPECT_EQ(footer[footer.size() - 2].text, "Pengesahan Dekan / Pengarah Kampus");
        EXPECT_EQ(footer[footer.size() - 2].y, rec.height() - 2200);
        EXPECT_EQ(footer.last().text, QString(50, '.'));
        // The printed-by line is the last text of all: 6-point, ending exactly at the grid's right
        // edge 15045, and 800 twips above the bottom.
        const Op printedBy = rec.texts().last();
        EXPECT_TRUE(printedBy.text.startsWith("Printed by Kolm's Quorvane (QEL) at "))
            << printedBy.text.toStdString();
        EXPECT_EQ(printedBy.fontSize, 6);
        EXPECT_EQ(printedBy.x + rec.textWidth(printedBy.text), 15045);
        EXPECT_EQ(printedBy.y, rec.height() - 800);
        // After the job every print global is back at zero, so the next job starts at the top of a
        // fresh first page.
        EXPECT_EQ(QVector<int>({gPrintY, gPageNo, gMaxSlotLines, gPrevPrintY, gPrintSlotCnt}),
                  QVector<int>({0, 0, 0, 0, 0}));
    }
    // Without the setting the week starts on Monday, as on the grid.
    sql(QString("delete from aAdminData where adParam = 'DayStart' and campus = %1").arg(kCampus));
    rec.clear();
    modPrint2::printTimetable("S", "PS02");
    EXPECT_EQ(textsOf(textsAt(50)).first(), "ISNIN");
    Clock::setFixed({});
}

TEST_F(TimetablePrint, HeaderOfAStaffMember)
{
    // Prints only the header for staff number PS01, without loading any slots.
    modPrint2::printTTHeader("PS01", "S");
    const QStringList texts = textsOf(rec.texts());
    EXPECT_TRUE(texts.contains("Kolm"));
    EXPECT_TRUE(texts.contains("(Fakulti / Kampus)"));
    const QVector<Op> left = textsAt(0);
    ASSERT_FALSE(left.isEmpty());
    // The item caption is the last text at x 0 and sits at y 1695, above the grid's header lines.
    EXPECT_EQ(left.last().text, "Pensyarah : Dr Prima Satu");
    EXPECT_EQ(left.last().y, 1695);
    // The KS counter prints alone at x 14025.
    const QVector<Op> ks = textsAt(14025);
    ASSERT_EQ(ks.size(), 1);
    EXPECT_EQ(ks[0].text, "KS : 0");
    // The third title: centred on the title alone.
    for (const Op& op : rec.texts())
        if (op.text == "(Fakulti / Kampus)") {
            EXPECT_EQ(op.x, (rec.width() - rec.textWidth("Fakulti / Kampus")) / 2);
        }
}

TEST_F(TimetablePrint, BoxesOfThreeTracksAndAFourLineBox)
{
    // The same overlap as above, now on day 0, which makes two track rows.
    taught(1, 0, 0, 3);
    taught(2, 0, 1, 2);
    taught(3, 0, 2, 4);
    modPrint2::printTimetable("S", "PS01");
    const double h = lineHeight();
    // Box lines: the label, the course, the groups and the rooms, the inner margin above and below,
    // and the row's gap above and below the box.
    const double row = qRound(4 * h + 2 * modPrint2::kSlotTextPad + 2 * modPrint2::kSlotRowGap);
    QVector<double> lines = rowLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2], 2185 + 2 * row); // two track rows
    // The box of 0-3 on track 1: its top and bottom lines the row's gap and 20 twips inside the row.
    int found = 0;
    // A box edge may be drawn in either direction, so both orders of x count. The edges run 120
    // twips inside the hour columns, which start at 765 and are 1020 wide, giving three hours of
    // width for slot 0-3.
    for (const Op& op : rec.lines())
        if (op.y == op.y2 && ((op.x == 765 + 3 * 1020 - 120 && op.x2 == 765 + 120) ||
                              (op.x == 765 + 120 && op.x2 == 765 + 3 * 1020 - 120)))
            found += op.y == 2185 + modPrint2::kSlotRowGap + 20 ||
                     op.y == 2185 + row - modPrint2::kSlotRowGap - 20;
    EXPECT_EQ(found, 2);
    // Slot texts: label at left + 60, blocks at 825.
    QStringList box;
    // Only texts above the end of the first track row are collected, so the list holds the texts
    // of slot 0-3 in print order.
    for (const Op& op : rec.texts())
        if ((op.x == 765 + 60 || op.x == 825) && op.y < 2185 + row)
            box << op.text;
    EXPECT_EQ(box, QStringList({"K", "PT101", "PG1, PG2", "PR1"}));
}

// Every text of a slot box keeps the box's inner margin: inside the outline's straight lines and,
// near a corner, inside its arc, by half the line and half a point more; every box keeps 1.5 points
// of paper clear of its row's lines. Boxes of one and more hours, of one and more text lines, on
// two tracks, for every kind of item.
TEST_F(TimetablePrint, EveryTextOfASlotBoxKeepsTheBoxsInnerMargin)
{
    // A long group name and a slot with three groups give boxes with more than one text line.
    const int longGroup = group("PGLONGNAME1");
    taught(1, 0, 0, 1);
    taught(2, 0, 1, 3);
    // Slot 3 runs 1-2 inside slot 2's 1-3, so day 0 needs two tracks; slot 4 is alone on day 2.
    slot(3, m_pt, 0, 1, 2, m_lecture, 1, {{m_ps01}, {m_ps02}}, {m_pg1, m_pg2, longGroup}, {m_pr1});
    slot(4, m_pt, 2, 5, 6, m_lecture, 1, {{m_ps01}}, {longGroup}, {m_pr1});
    const struct {
        const char* category;
        const char* item;
    } items[] = {{"S", "PS01"}, {"G", "PGLONGNAME1"}, {"R", "PR1"}, {"C", "PT101"}};
    // Measured as the printer measures, so that the headings fit their columns as on paper.
    PrinterMetricsRecorder printer;
    setSystemPrinter(&printer);
    // Five device units of the recording printer make the width of the outline's pen.
    const double pen = 5 * printer.deviceUnit();
    for (const auto& item : items) {
        printer.clear();
        modPrint2::printTimetable(item.category, item.item);
        // The tolerances are in twips. Text keeps half the pen plus 10 twips from the outline,
        // which is half a point at 20 twips to a point. Boxes keep 30 twips, one and a half
        // points, from their row's lines.
        const PrintGeometry geometry = PrintGeometry::check(printer, {pen / 2 + 10, 30});
        EXPECT_EQ(geometry.faults.join('\n').toStdString(), "") << item.category;
        EXPECT_GE(geometry.boxes, 2) << item.category;
        // The type and the three blocks of every box.
        EXPECT_GE(geometry.textsInBoxes, 4 * geometry.boxes) << item.category;
    }
}

TEST_F(TimetablePrint, PageBreakClosesTheLinesAndStartsTheRowAtTheTop)
{
    taught(1, 1, 0, 3);
    taught(2, 1, 1, 2);
    taught(3, 1, 2, 4);
    modPrint2::loadPrintSlots("S", "PS01");
    rec.setFontSize(8.28); // as the header leaves it
    // Day 0 fits, day 1 with its two track rows does not.
    gPrintY = qRound(rec.height() - 200 - 4 * lineHeight() - 80 - 10 - 855);
    // before is where the page's vertical grid lines must end, 855 twips below the starting
    // gPrintY.
    const double before = gPrintY + 855;
    modPrint2::printTTBody("S");
    int page = -1;
    // The last NewPage operation marks the break. Its index must be past 0, so something was drawn
    // before it.
    for (int i = 0; i < rec.ops().size(); ++i)
        if (rec.ops()[i].kind == Op::NewPage)
            page = i;
    ASSERT_GT(page, 0);
    QVector<double> closing;
    // Before the break, the left edge, the day column's edge at 765 and the right edge must each
    // be closed from the grid top 2185 down to before.
    for (int i = 0; i < page; ++i) {
        const Op& op = rec.ops()[i];
        if (op.kind == Op::Line && op.x == op.x2 && op.y == 2185 && op.y2 == before)
            closing << op.x;
    }
    EXPECT_EQ(closing, QVector<double>({0, 765, 15045}));
    // The first operation on the new page is the row's top line at y 345, across the whole grid.
    const Op top = rec.ops()[page + 1];
    EXPECT_EQ(top.kind, Op::Line);
    EXPECT_EQ(QVector<double>({top.x, top.y, top.x2, top.y2}), QVector<double>({0, 345, 15045, 345}));
    // The row's first box starts the row's gap below 345, its first text the box's inner margin below.
    bool label = false;
    // The first box label on the new page must sit the row gap plus the inner margin below that
    // line.
    for (int i = page; i < rec.ops().size(); ++i)
        label = label || (rec.ops()[i].text == "K" &&
                          rec.ops()[i].y == 345 + modPrint2::kSlotRowGap + modPrint2::kSlotTextPad);
    EXPECT_TRUE(label);
}

TEST_F(TimetablePrint, ADayRowTallerThanAPageGoesOnOnTheNextPage)
{
    // Sixteen slots at the same hour of day 3 all overlap, giving sixteen tracks and a row taller
    // than a page.
    for (int i = 1; i <= 16; ++i)
        taught(i, 3, 0, 1); // sixteen tracks of one day
    modPrint2::printTimetable("S", "PS01");
    int pages = 1;
    for (const Op& op : rec.ops()) {
        if (op.kind == Op::NewPage)
            ++pages;
        // No text or line may reach below the paper, even while one day's row is split over pages.
        if (op.kind == Op::Text || op.kind == Op::Line) {
            EXPECT_LE(std::max(op.y, op.y2), rec.height()) << op.text.toStdString();
        }
    }
    EXPECT_GE(pages, 2);
    // The split rows still belong to one print job.
    EXPECT_EQ(rec.endedDocuments(), 1);
}

TEST_F(TimetablePrint, DialogPrintsTheSelectedItemsInListOrder)
{
    // Together with PS01 and PS02 from SetUp, this makes ten staff, PS03 to PS10.
    for (int i = 3; i <= 10; ++i)
        staff(QString("PS%1").arg(i, 2, 10, QChar('0')), QString("Staff %1").arg(i));
    frmSelectPrintItem w;
    // The dialog opens on courses; the second option switches to staff and refills the list.
    EXPECT_EQ(w.txtItemType->text(), "C");
    w.optPrintItem[1]->click();
    EXPECT_EQ(w.txtItemType->text(), "S");
    ASSERT_EQ(w.lstItems->count(), 10);
    // Items are selected out of order, 7, 1 and 4. Each selected item prints as its own job in
    // list order 1, 4, 7, which the captions below check against each number's full name.
    for (int i : {7, 1, 4})
        w.lstItems->item(i)->setSelected(true);
    w.cmdPrint->click();
    EXPECT_EQ(rec.endedDocuments(), 3);
    QStringList captions;
    for (const Op& op : rec.texts())
        if (op.text.startsWith("Pensyarah : "))
            captions << op.text;
    const QString names[] = {w.lstItems->item(1)->text(), w.lstItems->item(4)->text(),
                             w.lstItems->item(7)->text()};
    ASSERT_EQ(captions.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(captions[k], "Pensyarah : " + aModDisplayTT::getStaffFullNameByNum(names[k]));

    // Another category drops the selection; Print then prints nothing.
    rec.clear();
    w.optPrintItem[2]->click();
    EXPECT_EQ(w.txtItemType->text(), "G");
    w.cmdPrint->click();
    EXPECT_EQ(rec.ops().size(), 0);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();

    // The hidden Test button prints the header of a staff number without a name row alone.
    EXPECT_FALSE(w.cmdTest->isVisibleTo(&w));
    // The preview button is either hidden or disabled in this dialog.
    EXPECT_FALSE(w.cmdPreview->isVisibleTo(&w) || w.cmdPreview->isEnabled());
    w.cmdTest->click();
    EXPECT_EQ(rec.endedDocuments(), 1);
    EXPECT_TRUE(textsOf(rec.texts()).contains("Pensyarah : "));
    EXPECT_TRUE(textsOf(textsAt(50)).isEmpty()); // no day rows
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();

    w.show();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/select_print_item.png")));
}

TEST_F(TimetablePrint, RealPdfOfAStaffMember)
{
    setting("DayStart", "0");
    taught(1, 1, 0, 2);
    // The temporary folder and the PDF in it are removed when the test ends.
    QTemporaryDir folder;
    PrinterSurface pdf(PrintTarget::choose("pdf", folder.path()));
    // rec is replaced by a real PDF surface, so the whole print goes to a file.
    setSystemPrinter(&pdf);
    modPrint2::printTimetable("S", "PS01");
    ASSERT_EQ(pdf.writtenFiles().size(), 1);
    const QString text = pdfText(pdf.writtenFiles().first());
    EXPECT_TRUE(text.contains("Pensyarah : ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dr Prima Satu"));
    EXPECT_TRUE(text.contains("KS : "));
    EXPECT_TRUE(text.contains("Printed by Kolm's Quorvane (QEL) at "));
    // Each day name is searched from where the previous one was found. A missing name gives -1 and
    // fails, and with DayStart 0 the names must run from Monday.
    qsizetype at = 0;
    for (const char* day : {"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"}) {
        const qsizetype next = text.indexOf(day, at);
        EXPECT_GE(next, at) << day;
        at = next;
    }
}

// Printing to the installation's PDF folder: each print job tells where its files went on the main
// window's status line, once, and no box has to be clicked away.
TEST_F(TimetablePrint, PdfFilesOfAPrintJobAreToldOnceOnTheStatusLine)
{
    taught(1, 1, 0, 2);
    QTemporaryDir folder;
    // The installation settings are swapped for a PDF printer writing into the temporary folder.
    // With no system printer set, printing follows the installation.
    const InstallationSettings kept = installation();
    InstallationSettings pdf = kept;
    pdf.printer = QStringLiteral("pdf");
    pdf.printFolder = folder.path();
    setInstallation(pdf);
    setSystemPrinter(nullptr);
    // Restores the kept settings when the test leaves, including through a failed ASSERT that
    // returns early.
    struct Restore {
        InstallationSettings settings;
        ~Restore() { setInstallation(settings); }
    } restore{kept};

    QStatusBar* line = main().sbMain;
    // Counts each change of the status line's message.
    QSignalSpy told(line, &QStatusBar::messageChanged);
    frmSelectPrintItem w;
    w.optPrintItem[1]->click();
    ASSERT_GE(w.lstItems->count(), 2);
    w.lstItems->item(0)->setSelected(true);
    w.lstItems->item(1)->setSelected(true);
    w.cmdPrint->click();
    EXPECT_EQ(told.count(), 0); // told when the job is over, not file by file
    // Processing the event queue lets the job's end-of-job report arrive.
    QCoreApplication::processEvents();
    const QStringList files = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 2);
    // The second selected item's file is found by its name, because the message names the last
    // file written.
    const QString second = files.filter("Staff timetable " + w.lstItems->item(1)->text()).value(0);
    ASSERT_FALSE(second.isEmpty()) << files.join('|').toStdString();
    EXPECT_EQ(line->currentMessage().toStdString(),
              ("2 PDF files written in " + folder.path() + ", the last: " + second).toStdString());
    EXPECT_EQ(told.count(), 1);

    // One file: its folder and name.
    w.cmdTest->click();
    QCoreApplication::processEvents();
    QStringList now = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files);
    for (const QString& f : files)
        now.removeAll(f);
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(line->currentMessage().toStdString(),
              ("PDF file written: " + QDir(folder.path()).filePath(now[0])).toStdString());
    EXPECT_EQ(told.count(), 2);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();

    main().show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    EXPECT_TRUE(main().grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/main_window_printed_to_pdf.png")));
}

// The preview of the main window's grid.
class PrintPreview : public TimetablePrint
{
protected:
    void SetUp() override
    {
        TimetablePrint::SetUp();
        taught(1, 0, 0, 2);
        taught(2, 2, 3, 5);
        MessageBox::setModalHandler([](QDialog*) { return 0; });
    }
};

TEST_F(PrintPreview, StaffViewCaptionKsAndEachLabelOnce)
{
    // Opens PS01's timetable in view category L, the staff view whose caption is "Pensyarah:".
    TimetableOpener::open("L", "PS01", false);
    frmMain2& m = main();
    ASSERT_EQ(MainWindowState::viewCategory(), "L");
    frmPrintDisp w;
    EXPECT_EQ(w.windowTitle(), "QEL - Print Preview");
    EXPECT_EQ(w.lblTitleTTFor->text(), "Pensyarah:");
    EXPECT_TRUE(w.lblATA->isVisibleTo(&w));
    EXPECT_TRUE(w.lblATATitle->isVisibleTo(&w));
    // The preview copies its captions from the main window.
    EXPECT_EQ(w.lblATA->text(), m.lblAtaNum->text());
    EXPECT_EQ(w.lblTimeTableFor->text(), m.lblTimeTableFor->text());
    EXPECT_EQ(w.lblItemName[1]->text(), "Jadual Waktu Kuliah Semester Jun - Oktober 2004");
    EXPECT_EQ(w.lblItemName[2]->text(), "(Fakulti / Kampus)");
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(w.lblTimeLabel[k]->text(), m.lblSlotTitle[k]->text());
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(w.lblDayPreview[d]->text(), m.lblDay[d]->text());
        // Positions are compared in twips: each day label lies 1440 twips, one inch, lower than on
        // the grid.
        EXPECT_EQ(pixelTwips(w.lblDayPreview[d]->y()), frmMain2::gridTwipsTop(m.lblDay[d]) + 1440);
    }
    // There is one preview label per grid label, with the same text and x.
    ASSERT_EQ(w.iSlotLabelCnt, labelCount());
    for (int i = 1; i <= w.iSlotLabelCnt; ++i) {
        EXPECT_EQ(w.lblSlotLabelPreview[i]->text(), label(i)->text());
        EXPECT_EQ(w.lblSlotLabelPreview[i]->x(), label(i)->x());
        EXPECT_EQ(pixelTwips(w.lblSlotLabelPreview[i]->y()), frmMain2::gridTwipsTop(label(i)) + 1440);
    }
    // The main window's scroll bar is hidden here, and the preview's bar follows it.
    EXPECT_FALSE(w.vscroll1->isVisibleTo(&w));
    w.show();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/print_preview.png")));

    // A click shows the label's caption between asterisks.
    MessageBox::clearShown();
    // The press and release go straight to the label at its point (2, 2), so the window need not
    // be under a real mouse.
    QLabel* first = w.lblSlotLabelPreview[1];
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), first->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), first->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &press);
    QCoreApplication::sendEvent(first, &release);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({'*' + first->text() + '*'}));

    // Printing: one landscape page with the window's image.
    rec.clear();
    w.mnPrintForm->trigger();
    EXPECT_EQ(rec.endedDocuments(), 1);
    EXPECT_EQ(rec.orientation(), 2);
    ASSERT_FALSE(rec.ops().isEmpty());
    // The page is a single picture of the window, drawn as its first operation.
    EXPECT_EQ(rec.ops().first().kind, Op::Picture);
}

TEST_F(PrintPreview, CaptionsByCategoryAndFreeLabelsLeftOut)
{
    const struct {
        QString category;
        QString caption;
    } cases[] = {{"R", "Bilik:"},
                 {"G", "Kumpulan:"},
                 {"C", "Kursus:"},
                 {"CP", "J/waktu utk.:"},
                 {"0", "J/Waktu utk.:"}};
    // One course view is opened, then only the category changes before each preview is built,
    // since the caption follows MainWindowState's category.
    TimetableOpener::open("C", "PT101", false);
    for (const auto& c : cases) {
        MainWindowState::setViewCategory(c.category);
        frmPrintDisp w;
        EXPECT_EQ(w.lblTitleTTFor->text(), c.caption);
        // The ATA labels show only in the staff view.
        EXPECT_FALSE(w.lblATA->isVisibleTo(&w));
    }
    // A free label number in the pool: that label is not copied.
    ASSERT_EQ(labelCount(), 2);
    // lstSlotNum is the main window's pool of label numbers.
    main().lstSlotNum->clear();
    main().lstSlotNum->addItem("1");
    main().lstSlotNum->addItem("2");
    frmPrintDisp w;
    // The copied labels are numbered from 1, so the preview's label 1 carries grid label 2's text.
    ASSERT_EQ(w.iSlotLabelCnt, 1);
    EXPECT_EQ(w.lblSlotLabelPreview[1]->text(), label(2)->text());
}

TEST_F(PrintPreview, PendingErrorCopiesNoRowsAndIsReportedAtTheEnd)
{
    TimetableOpener::open("L", "PS01", false);
    MessageBox::clearShown();
    // An error left pending by an earlier procedure is set before the preview is built.
    gErrNumber = 5;
    gErrDescription = "Invalid procedure call or argument";
    gErrProcedure = "Earlier";
    frmPrintDisp w;
    EXPECT_EQ(w.lblTitleTTFor->text(), "Pensyarah:");
    EXPECT_EQ(w.lblTimeLabel[0]->text(), main().lblSlotTitle[0]->text());
    // With the error pending, captions and time labels are still copied but no slot labels; the
    // error is then cleared and shown once.
    EXPECT_EQ(w.iSlotLabelCnt, 0);
    EXPECT_EQ(gErrNumber, 0);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(
        MessageBox::shownTexts()[0].startsWith("QEL encounters the following error in function: Earlier"))
        << MessageBox::shownTexts()[0].toStdString();
}

TEST_F(PrintPreview, ScrollingMovesThePageBySteps)
{
    TimetableOpener::open("L", "PS01", false);
    // With the main window's bar visible, the preview shows its own bar.
    main().VScroll1->setVisible(true);
    frmPrintDisp w;
    ASSERT_TRUE(w.vscroll1->isVisibleTo(&w));
    // Maximum and steps are in twips: two steps of 10560 each.
    EXPECT_EQ(w.vscroll1->maximum(), 21120);
    EXPECT_EQ(w.vscroll1->singleStep(), 10560);
    EXPECT_EQ(w.vscroll1->pageStep(), 10560);
    // One control of each kind is tracked: title, day label, grid lines, slot label, footer and
    // logo.
    const QList<QWidget*> controls = {w.lblItemName[0], w.lblDayPreview[3],       w.lnSlot[2],
                                      w.lnSlotVert[5],  w.lblSlotLabelPreview[1], w.lblPengesanDekan[1],
                                      w.picKolmLogo};
    QVector<int> before;
    for (QWidget* c : controls)
        before << c->y();
    w.vscroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.vscroll1->value(), 10560);
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->y(), before[i] - 704) << controls[i]->objectName().toStdString();
    EXPECT_EQ(w.vscroll1->y(), 0);
    // A page step back undoes the single step exactly, since both steps are 10560.
    w.vscroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->y(), before[i]);
    // Printing hides the bar for the image and shows it again.
    w.mnPrintForm->trigger();
    EXPECT_TRUE(w.vscroll1->isVisibleTo(&w));
}

TEST_F(PrintPreview, MenusOpenTheWindows)
{
    QStringList opened;
    // Each modal dialog is recorded by its object name and closed at once with 0.
    MessageBox::setModalHandler([&](QDialog* d) {
        opened << d->objectName();
        return 0;
    });
    // The multi-item menu and toolbar button 11 open the selection dialog; the single-item menu
    // opens the preview modally.
    main().mnPrintMulti->trigger();
    main().mnPrintSingle->trigger();
    main().tbMainButton[11]->trigger();
    EXPECT_EQ(opened, QStringList({"frmSelectPrintItem", "frmPrintDisp", "frmSelectPrintItem"}));
    // Toolbar button 10 opens the preview without blocking, as a child of the main window. It is
    // found there and closed so it does not stay open into the next test.
    main().tbMainButton[10]->trigger();
    frmPrintDisp* modeless = main().findChild<frmPrintDisp*>();
    ASSERT_NE(modeless, nullptr);
    EXPECT_TRUE(modeless->isVisible());
    modeless->close();
}
} // namespace
