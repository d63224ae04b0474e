#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// One slot of the item being printed, with its texts and how each text breaks into lines.
struct PrintSlot {
    qint16 dayIndex = 0;
    qint16 startIndex = 0;
    qint16 endIndex = 0; // the period after the last one
    qint16 trackNo = 0;  // sub-row of the day row, 1 and up
    qint16 slotLength = 0;
    QString staffWrap;
    QString crsWrap;
    QString grpWrap;
    QString roomWrap;
    QString crsCode;
    QString staffList; // staff numbers joined by ","
    QString grpList;   // groups joined by ", "
    QString roomList;  // rooms joined by ","
    QString slotTypeText;
};

// The slots of the item being printed, entries 1 to gPrintSlotCnt (entry 0 is never used).
extern QVector<PrintSlot> gPrintSlots;
// Page state of the item being printed (twips from the page top): the top of the next day row,
// the page within the item, the text lines of the tallest box of the track row being printed, and
// the print position at the last page break.
extern qint32 gPrintY;
extern qint16 gPageNo;
extern qint16 gMaxSlotLines;
extern qint32 gPrevPrintY;
extern qint32 gLoadedSlotCnt;
extern qint32 gPrintSlotCnt;
// "Include time in slot" of the selection dialog: the time text joins the slot type text, which
// prints smaller.
extern bool gIncludeTimeInSlot;

// Week timetables of courses ("C"), staff members ("S"), groups ("G") and rooms ("R") printed straight
// onto the system printer, landscape, one print document per item, and the two print titles kept
// in the faculty settings. The item text is the course code, staff number, group or room name.
namespace modPrint2
{
// Grid geometry of the printed week, in twips.
constexpr int kDayColumnWidth = 765;
constexpr int kHourColumnWidth = 1020;
constexpr int kGridRight = kDayColumnWidth + 14 * kHourColumnWidth; // 15045
constexpr int kBandTop = 1940;
constexpr int kBodyTop = 2185;
constexpr int kNextPageTop = 345;
constexpr double kSlotFontSize = 8.28;
// A slot box: its outline runs kSlotOutlineInset inside the box's cells, its corners rounded with
// kSlotCornerRadius. The texts keep the box's inner margin: they start kSlotTextLeft from the cells'
// left edge (and wrap kSlotTextLeft short of the right one) and kSlotTextPad below the top, and the
// box ends kSlotTextPad below its last line, so that no letter meets the outline, corners included.
constexpr double kSlotOutlineInset = 20;
constexpr double kSlotCornerRadius = 100;
constexpr double kSlotTextLeft = 60;
constexpr double kSlotTextPad = 70;
// A track row keeps kSlotRowGap above and below its boxes, so that on paper an outline stands clear
// of the row's lines and of the boxes of the tracks above and below.
constexpr double kSlotRowGap = 40;

// The print titles of the login's faculty (aAdminData "FacultyBranchName" and "SemPrintTitle").
// A faculty without the row gets the default row inserted once; a NULL value reads as empty text.
QString getFacultyBranchName();
QString getSemPrintTitle();

// Print data of one item.
void initSlotArrays(qint32 count);
qint32 getNoOfSlot(const QString& category, const QString& item);
// Loads the item's slots by day, longest first, each on the first track where it overlaps nothing.
void loadPrintSlots(const QString& category, const QString& item);
// "(8.00-9.50)" from the faculty's hour rows; a missing row leaves its part empty.
QString getSlotTimeText(qint16 startPeriod, qint16 endPeriod);
bool isTrackClash(qint16 day, qint16 startPeriod, qint16 endPeriod, qint16 track, qint32 lastEntry);
QString getSlotStaffList(qint32 slotId);
QString getSlotGrpList(qint32 slotId);
QString getSlotRoomList(qint32 slotId);
// How a text breaks into lines of a box `width` hour columns wide, measured with the printer:
// the number of lines n, then ":k,first;last" for lines 1 to n - 1 (the last line runs to the end).
QString getWrapDescriptor(const QString& text, qint16 width);

// What a timetable printout is called (its print document and PDF file): "Staff timetable PS01".
// Takes the printing codes and the grid's view codes ("L" staff, "CP" composite).
QString timetableDocumentName(const QString& category, const QString& item);

// The Malay name of day row 0 to 6 of the printout in the faculty's week order.
QString printDayName(bool sundayFirst, int day);

// The page header of an item: logo, titles, whose timetable it is and the band of hour labels.
void printTTHeader(const QString& item, const QString& category);
// The seven day rows, page breaks as needed, then the footer, which ends the print document.
void printTTBody(const QString& category);
void getDaySlotRange(qint16 day, qint32& first, qint32& last, qint16& largestTrack);
bool isDayRowFit(qint32 first, qint32 last, qint16 largestTrack, const QString& category);
void printSlotBox(qint32 entry, const QString& category);
qint16 printSlotCourseLines(qint32 entry, qint16 firstLine);
qint16 printSlotStaffLines(qint32 entry, qint16 firstLine);
qint16 printSlotGrpLines(qint32 entry, qint16 firstLine);
qint16 printSlotRoomLines(qint32 entry, qint16 firstLine);
void printTTFooter();
// One whole item: load, header, body and footer, as one print document.
void printTimetable(const QString& category, const QString& item);
} // namespace modPrint2
