// The pages of the timetable printout: the header of an item, the day rows with their slot boxes,
// page breaks, and the footer that ends the print document.
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QtMath>

#include "common/DayStart.h"
#include "common/GeneralDate.h"
#include "common/SystemPrinter.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/Clock.h"
#include "platform/PrintSurface.h"
#include "printing/KolmLogo.h"
#include "printing/modPrint2.h"
#include "view/aModDisplayTT.h"
#include "view/aModGetDataDispTT.h"
#include "view/frmMain2.h"

namespace modPrint2
{
namespace
{
constexpr double kPi = 3.14159265359;
// What a slot box adds to its lines' height, and a track row to its box; the fit of a row allows a
// little more per track.
constexpr double kBoxPadding = 2 * kSlotTextPad;
constexpr double kTrackPadding = kBoxPadding + 2 * kSlotRowGap;
constexpr double kTrackAllowance = kTrackPadding + 20;
const char* const kMondayFirst[7] = {"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"};
const char* const kSundayFirst[7] = {"AHAD", "ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU"};

PrintSurface& printer()
{
    return systemPrinter();
}

void printAt(double x, double y, const QString& text)
{
    printer().setCurrentX(x);
    printer().setCurrentY(y);
    printer().printText(text);
}

// The top of the grid on the current page of the item.
int bodyTop()
{
    return gPageNo == 1 ? kBodyTop : kNextPageTop;
}

// The outer and day-column lines of the grid from the top of this page's body down to gPrintY.
void closeVerticalLines()
{
    for (int x : {0, kDayColumnWidth, kGridRight})
        printer().line(x, bodyTop(), x, gPrintY);
}

void breakPage()
{
    closeVerticalLines();
    printer().newPage();
    gPrevPrintY = gPrintY;
    gPrintY = kNextPageTop;
    ++gPageNo;
    printer().line(0, kNextPageTop, kGridRight, kNextPageTop);
}

qint16 wrapLines(const QString& descriptor)
{
    return qMax<qint16>(1, descriptor.section(':', 0, 0).toShort());
}

// The three texts under the label line, by the item's category: the item's own is left out.
enum Block { Course, Staff, Groups, Rooms };
std::array<Block, 3> blocksOf(const QString& category)
{
    if (category == QLatin1String("C"))
        return {Staff, Groups, Rooms};
    if (category == QLatin1String("S"))
        return {Course, Groups, Rooms};
    if (category == QLatin1String("G"))
        return {Course, Staff, Rooms};
    return {Course, Staff, Groups};
}

const QString& blockWrap(const PrintSlot& slot, Block block)
{
    switch (block) {
    case Course:
        return slot.crsWrap;
    case Staff:
        return slot.staffWrap;
    case Groups:
        return slot.grpWrap;
    default:
        return slot.roomWrap;
    }
}

qint16 boxLines(const PrintSlot& slot, const QString& category)
{
    qint16 n = 1;
    for (Block b : blocksOf(category))
        n += wrapLines(blockWrap(slot, b));
    return n;
}

// The text lines of the tallest box on track t among entries first to last; 0 when none.
qint16 trackLines(qint32 first, qint32 last, qint16 track, const QString& category)
{
    qint16 lines = 0;
    for (qint32 i = qMax(first, 1); i <= last && i < gPrintSlots.size(); ++i)
        if (gPrintSlots[i].trackNo == track)
            lines = qMax(lines, boxLines(gPrintSlots[i], category));
    return lines;
}

double lineHeight(const QString& text)
{
    return printer().textHeight(text);
}

// Room a heading keeps from the grid lines beside it: half the line and a point.
double headingInset()
{
    return printer().penWidth() / 2 + 20;
}

// The day name of a row, bold, in the middle of the row from top to gPrintY; a name that would run
// into the day column's line takes the smallest reduction of its size that fits it.
void printDayRowName(bool sundayFirst, qint16 day, double top)
{
    PrintSurface& p = printer();
    p.setBold(true);
    const QString name = printDayName(sundayFirst, day);
    p.setFontSize(p.fittingFontSize(name, kDayColumnWidth - 50 - headingInset()));
    printAt(50, top + (gPrintY - top - p.textHeight(name)) / 2, name);
    p.setFontSize(kSlotFontSize);
    p.setBold(false);
}

// The top of the slot boxes of the track row that begins at gPrintY.
double boxTop()
{
    return gPrintY + kSlotRowGap;
}

// Prints one text as its descriptor breaks it, from line s of the box on the current track row.
qint16 printWrapped(qint32 entry, const QString& text, const QString& descriptor, qint16 s)
{
    const PrintSlot& slot = gPrintSlots[entry];
    const qint16 n = qMax<qint16>(1, descriptor.section(':', 0, 0).toShort());
    const QStringList groups = descriptor.section(':', 1).split(':', Qt::SkipEmptyParts);
    int previousLast = 0;
    for (qint16 k = 1; k <= n; ++k) {
        QString line;
        if (n == 1) {
            line = text;
        } else if (k < n && k - 1 < groups.size()) {
            const QString range = groups[k - 1].section(',', 1);
            const int f = range.section(';', 0, 0).toInt();
            const int l = range.section(';', 1).toInt();
            line = text.mid(f - 1, l - f + 1);
            previousLast = l;
        } else {
            line = text.mid(previousLast);
        }
        line = line.trimmed();
        printAt(kDayColumnWidth + kHourColumnWidth * slot.startIndex + kSlotTextLeft,
                boxTop() + kSlotTextPad + (s + k - 1) * lineHeight(line), line);
    }
    return n;
}

qint16 printBlock(qint32 entry, Block block, qint16 firstLine)
{
    switch (block) {
    case Course:
        return printSlotCourseLines(entry, firstLine);
    case Staff:
        return printSlotStaffLines(entry, firstLine);
    case Groups:
        return printSlotGrpLines(entry, firstLine);
    default:
        return printSlotRoomLines(entry, firstLine);
    }
}

} // namespace

QString timetableDocumentName(const QString& category, const QString& item)
{
    static const QHash<QString, QString> kinds = {{"C", "Course timetable "}, {"S", "Staff timetable "},
                                                  {"L", "Staff timetable "},  {"G", "Group timetable "},
                                                  {"R", "Room timetable "},   {"CP", "Composite timetable "}};
    return kinds.value(category, QStringLiteral("Timetable ")) + item.trimmed();
}

QString printDayName(bool sundayFirst, int day)
{
    if (day < 0 || day > 6)
        return {};
    return QString::fromLatin1(sundayFirst ? kSundayFirst[day] : kMondayFirst[day]);
}

void printTTHeader(const QString& item, const QString& category)
{
    PrintSurface& p = printer();
    const QString semTitle = getSemPrintTitle();
    const QString branch = getFacultyBranchName();

    p.setCurrentX(0);
    p.setCurrentY(100);
    // The logo's top lies above the printable area, which cuts it off.
    p.picture(kolmLogo(), 120, -160, kKolmLogoWidth, kKolmLogoHeight);

    p.setFontSize(30);
    p.setBold(true);
    printAt((p.width() - p.textWidth("Kolm")) / 2, 100, QStringLiteral("Kolm"));
    p.setBold(false);
    p.setFontSize(20);
    printAt((p.width() - p.textWidth(semTitle)) / 2, 700, semTitle);
    p.setBold(true);
    p.setFontSize(12);
    // Centred on the title alone: the parentheses stand out to either side.
    printAt((p.width() - p.textWidth(branch)) / 2, 1100, '(' + branch + ')');

    p.setFontSize(kSlotFontSize);
    p.setBold(true);
    QString caption;
    if (category == QLatin1String("C")) {
        caption = "Kursus : " + item;
    } else if (category == QLatin1String("G")) {
        caption = "Kumpulan : " + item;
    } else if (category == QLatin1String("R")) {
        caption = "Bilik : " + item;
    } else if (category == QLatin1String("S")) {
        const float ks = aModGetDataDispTT::getStaffATA(item, true, 0);
        caption = "Pensyarah : " + aModDisplayTT::getStaffFullNameByNum(item);
        printAt(14025, 1695, "KS : " + QString::number(ks));
    }
    printAt(0, 1695, caption);

    const frmMain2& main = frmMain2::instance();
    // An hour heading that would run over its column's lines takes the smallest reduction that fits.
    const double room = kHourColumnWidth - 2 * headingInset();
    for (int i = 0; i < frmMain2::kPeriods; ++i) {
        const QString title = main.lblSlotTitle[i]->text();
        p.setFontSize(p.fittingFontSize(title, room));
        const int w = qRound(p.textWidth(title));
        printAt(kDayColumnWidth + kHourColumnWidth * i + (kHourColumnWidth - w) / 2.0, kBandTop, title);
        p.setFontSize(kSlotFontSize);
    }
    p.setBold(false);

    p.line(0, kBandTop, kGridRight, kBandTop);
    p.line(0, kBodyTop, kGridRight, kBodyTop);
    p.line(0, kBandTop, 0, kBodyTop);
    for (int i = 0; i <= 14; ++i)
        p.line(kDayColumnWidth + kHourColumnWidth * i, kBandTop, kDayColumnWidth + kHourColumnWidth * i,
               kBodyTop);
}

void printTTBody(const QString& category)
{
    PrintSurface& p = printer();
    gSQL = "select adValue from aAdminData where adParam = 'DayStart'" + modMain::campusFacultyFilter();
    const RowSet dayStart = ModData::getRecordset(gSQL);
    // Without the setting the week starts on Monday, as on the grid.
    const bool sundayFirst =
        dayStart.isOpen() && !dayStart.eof() && isSundayFirst(dayStart.text("adValue"), true);

    gPageNo = 1;
    const double kelHeight = p.textHeight(QStringLiteral("KEL234"));
    for (qint16 d = 0; d < 7; ++d) {
        qint32 first = 0;
        qint32 last = 0;
        qint16 tracks = 1;
        getDaySlotRange(d, first, last, tracks);
        if (!isDayRowFit(first, last, tracks, category) && gPrintY > bodyTop())
            breakPage();
        double top = gPrintY;
        if (first < 1) {
            gPrintY = qRound(gPrintY + 4 * kelHeight + 60);
            gMaxSlotLines = 0;
        } else {
            const double rowLine = lineHeight(gPrintSlots[1].crsCode);
            for (qint16 t = 1; t <= tracks; ++t) {
                // A day row taller than the rest of the page goes on after a break between tracks.
                if (t > 1 && gPrintY + trackLines(first, last, t, category) * kelHeight + kTrackAllowance >=
                                 p.height() - 200) {
                    p.line(0, gPrintY, kGridRight, gPrintY);
                    printDayRowName(sundayFirst, d, top);
                    breakPage();
                    top = gPrintY;
                }
                for (qint32 i = first; i <= last; ++i)
                    if (gPrintSlots[i].trackNo == t)
                        printSlotBox(i, category);
                gPrintY = qRound(gPrintY + rowLine * gMaxSlotLines + kTrackPadding);
                gMaxSlotLines = 0;
            }
        }
        p.line(0, gPrintY, kGridRight, gPrintY);
        printDayRowName(sundayFirst, d, top);
    }
    printTTFooter();
}

void getDaySlotRange(qint16 day, qint32& first, qint32& last, qint16& largestTrack)
{
    for (qint32 i = 1; i <= gPrintSlotCnt; ++i) {
        const PrintSlot& slot = gPrintSlots[i];
        if (slot.dayIndex == day && first == 0) {
            first = i;
        } else if (slot.dayIndex != day && first > 0) {
            last = i - 1;
            return;
        }
        if (first > 0 && slot.trackNo > largestTrack)
            largestTrack = slot.trackNo;
    }
    last = gPrintSlotCnt;
}

bool isDayRowFit(qint32 first, qint32 last, qint16 largestTrack, const QString& category)
{
    qint32 lines = 0;
    for (qint16 t = 1; t <= largestTrack; ++t)
        lines += trackLines(first, last, t, category);
    PrintSurface& p = printer();
    return gPrintY + lines * p.textHeight(QStringLiteral("KEL234")) + largestTrack * kTrackAllowance <
           p.height() - 200;
}

void printSlotBox(qint32 entry, const QString& category)
{
    PrintSurface& p = printer();
    const PrintSlot& slot = gPrintSlots[entry];
    const double top = boxTop();
    const double left = kDayColumnWidth + kHourColumnWidth * slot.startIndex;
    const double right = left + kHourColumnWidth * slot.slotLength;
    p.setDrawWidth(5);
    p.setBold(false);

    if (gIncludeTimeInSlot)
        p.setFontSize(6);
    printAt(left + kSlotTextLeft, top + kSlotTextPad, slot.slotTypeText);
    p.setFontSize(kSlotFontSize);

    qint16 n = 1;
    for (Block b : blocksOf(category))
        n += printBlock(entry, b, n);
    gMaxSlotLines = qMax(gMaxSlotLines, n);

    const double bottom = qRound(top + n * lineHeight(slot.crsCode) + kBoxPadding);
    // The corners' centres; the straight lines run between them.
    const double c = kSlotOutlineInset + kSlotCornerRadius;
    const double o = kSlotOutlineInset;
    p.line(left + c, top + o, right - c, top + o);
    p.line(right - o, top + c, right - o, bottom - c);
    p.line(right - c, bottom - o, left + c, bottom - o);
    p.line(left + o, bottom - c, left + o, top + c);
    p.arc(left + c, top + c, kSlotCornerRadius, kPi / 2, kPi);
    p.arc(right - c, top + c, kSlotCornerRadius, 0, kPi / 2);
    p.arc(right - c, bottom - c, kSlotCornerRadius, 3 * kPi / 2, 2 * kPi);
    p.arc(left + c, bottom - c, kSlotCornerRadius, kPi, 3 * kPi / 2);
}

qint16 printSlotCourseLines(qint32 entry, qint16 firstLine)
{
    return printWrapped(entry, gPrintSlots[entry].crsCode, gPrintSlots[entry].crsWrap, firstLine);
}

qint16 printSlotStaffLines(qint32 entry, qint16 firstLine)
{
    return printWrapped(entry, gPrintSlots[entry].staffList, gPrintSlots[entry].staffWrap, firstLine);
}

qint16 printSlotGrpLines(qint32 entry, qint16 firstLine)
{
    return printWrapped(entry, gPrintSlots[entry].grpList, gPrintSlots[entry].grpWrap, firstLine);
}

qint16 printSlotRoomLines(qint32 entry, qint16 firstLine)
{
    return printWrapped(entry, gPrintSlots[entry].roomList, gPrintSlots[entry].roomWrap, firstLine);
}

void printTTFooter()
{
    PrintSurface& p = printer();
    if (gPrevPrintY != gPrintY)
        closeVerticalLines();
    if (p.height() - 200 - gPrintY < 2000)
        p.newPage();
    printAt(0, p.height() - 2200, QStringLiteral("Pengesahan Dekan / Pengarah Kampus"));
    printAt(0, p.height() - 1500, QString(50, '.'));
    p.setFontSize(6);
    const QString printedBy = "Printed by Kolm's Quorvane (QEL) at " + generalDate(Clock::now());
    printAt(kGridRight - qint16(qRound(p.textWidth(printedBy))), p.height() - 800, printedBy);
    p.setFontSize(kSlotFontSize);
    p.endDoc();
    gPrintY = 0;
    gPageNo = 0;
    gMaxSlotLines = 0;
    gPrevPrintY = 0;
    gPrintSlotCnt = 0;
}

void printTimetable(const QString& category, const QString& item)
{
    PrintSurface& p = printer();
    p.setOrientation(2);
    p.setDrawWidth(5);
    p.setDocumentName(timetableDocumentName(category, item));
    loadPrintSlots(category, item);
    printTTHeader(item, category);
    gPrintY = kBodyTop;
    printTTBody(category);
}
} // namespace modPrint2
