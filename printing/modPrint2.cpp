// The data side of the timetable printout: print titles, the slots of one item, their tracks, time
// texts, member lists and line breaks.
#include "printing/modPrint2.h"

#include <QScopeGuard>

#include "common/LoginState.h"
#include "common/Numbers.h"
#include "common/SystemPrinter.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "platform/PrintSurface.h"
#include "platform/QelError.h"
#include "view/HourPeriods.h"

QVector<PrintSlot> gPrintSlots(1);
qint32 gPrintY = 0;
qint16 gPageNo = 0;
qint16 gMaxSlotLines = 0;
qint32 gPrevPrintY = 0;
qint32 gLoadedSlotCnt = 0;
qint32 gPrintSlotCnt = 0;
bool gIncludeTimeInSlot = false;

namespace modPrint2
{
namespace
{
// The value of one settings row of the login's faculty; false when the faculty has no such row.
bool readSetting(const QString& param, QString* value)
{
    gSQL = "select adValue from aAdminData where adParam = " + modMain::quoteSql(param) +
           modMain::campusFacultyFilter();
    const RowSet rs = ModData::getRecordset(gSQL);
    if (!rs.isOpen() || rs.eof())
        return false;
    *value = rs.text("adValue");
    return true;
}

// A print title: the faculty's row, or the default inserted as its row when there is none. The
// insert runs under the table's lock after a second look, so that two clients add one row.
QString printTitle(const QString& param, const QString& defaultValue)
{
    QString value;
    if (readSetting(param, &value))
        return value;
    TimetableTransaction tx(QStringLiteral("aAdminData"));
    if (readSetting(param, &value))
        return value;
    gSQL = "insert into aAdminData (adParam, adValue, campus, faculty) values (" + modMain::quoteSql(param) +
           ", " + modMain::quoteSql(defaultValue) + ", " + modMain::campusFacultyArgs() + ")";
    ModData::getRecordset(gSQL);
    tx.commit();
    return defaultValue;
}

// The member table and the condition that picks one item's slots, by category.
struct ItemFilter {
    QString tables;
    QString where;
};

ItemFilter itemFilter(const QString& category, const QString& item)
{
    const QString value = modMain::quoteSql(item);
    if (category == QLatin1String("S"))
        return {", Slot_Staff, Staff",
                " and Slot_Staff.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Staff.Staff_ID = Slot_Staff.Staff_ID"
                " and Staff.Staff_Num = " +
                    value + modMain::campusFacultyFilter("Staff")};
    if (category == QLatin1String("G"))
        return {", Slot_Grp, Grp",
                " and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID"
                " and Grp.Grp = " +
                    value + modMain::campusFacultyFilter("Grp")};
    if (category == QLatin1String("R"))
        return {", Slot_Room, Room",
                " and Slot_Room.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Room.Room_ID = Slot_Room.Room_ID"
                " and Room.Room = " +
                    value + modMain::campusFacultyFilter("Room")};
    if (category == QLatin1String("C"))
        return {{},
                " and qeltest.dbo.subject.Sbj_Code = " + value + modMain::campusFacultyFilter("Slot_Sbj")};
    throw QelError(5, "Invalid procedure call or argument: no timetable printout for the category \"" +
                          category + "\".");
}

// The names of one slot's members of a kind, each followed by the separator, the last one removed.
QString memberList(const QString& statement, const QString& field, const QString& separator)
{
    gSQL = statement;
    RowSet rs = ModData::getRecordset(gSQL);
    QString list;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        list += rs.text(field).trimmed() + separator;
    list.chop(list.isEmpty() ? 0 : separator.size());
    return list;
}

QString twoDigits(qint32 value)
{
    return QString::number(value).rightJustified(2, '0');
}

// The hour of an hour name ("8" of "8.00"); a name without "." is all hour.
QString hourOf(const QString& name)
{
    const int dot = name.indexOf('.');
    return dot < 0 ? name : name.left(dot);
}

QString timeText(const QVector<HourPeriod>& periods, qint16 s, qint16 e)
{
    QString start, end;
    if (s >= 0 && s < periods.size()) {
        const HourPeriod& p = periods[s];
        start = hourOf(p.name.trimmed()) + '.' + p.start.trimmed();
    }
    if (e - 1 >= 0 && e - 1 < periods.size()) {
        const HourPeriod& p = periods[e - 1];
        const QString name = p.name.trimmed();
        const qint32 m = Numbers::toInt32(p.start) + Numbers::toInt32(p.length);
        if (m < 60)
            end = hourOf(name) + '.' + twoDigits(m);
        else if (name == QLatin1String("12.00"))
            end = "1." + twoDigits(m - 60);
        else
            end = QString::number(Numbers::toInt32(hourOf(name)) + 1) + '.' + twoDigits(m - 60);
    }
    return '(' + start + '-' + end + ')';
}

// The instruction type with the part-time mark of the staff member: " (PT)" when every period of
// the slot is part-time, " (PTn)" when n of them are.
QString partTimeMark(qint32 slotId, qint32 staffId, qint16 slotLength)
{
    gSQL = "select count(*) as noOfPTSlot from aPTSlot where ptsSlotSbjId = " + QString::number(slotId) +
           " and ptsStaffId = " + QString::number(staffId);
    const qint32 n = ModData::getRecordset(gSQL).field("noOfPTSlot").toInt();
    if (n == slotLength)
        return QStringLiteral(" (PT)");
    if (n > 0)
        return " (PT" + QString::number(n) + ')';
    return {};
}
} // namespace

QString getFacultyBranchName()
{
    return printTitle(QStringLiteral("FacultyBranchName"), QStringLiteral("Fakulti / Kampus"));
}

QString getSemPrintTitle()
{
    return printTitle(QStringLiteral("SemPrintTitle"),
                      QStringLiteral("Jadual Waktu Kuliah Semester Jun - Oktober 2004"));
}

void initSlotArrays(qint32 count)
{
    gPrintSlots = QVector<PrintSlot>(qMax(count, 0) + 1);
    gPrintSlotCnt = qMax(count, 0);
}

qint32 getNoOfSlot(const QString& category, const QString& item)
{
    const QString value = modMain::quoteSql(item);
    if (category == QLatin1String("S"))
        gSQL = "select count(*) as NoOfSlot from Slot_Staff, Staff where Slot_Staff.Staff_ID = Staff.Staff_ID"
               " and Staff.Staff_Num = " +
               value + modMain::campusFacultyFilter("Staff");
    else if (category == QLatin1String("G"))
        gSQL = "select count(*) as NoOfSlot from Slot_Grp, Grp where Slot_Grp.Grp_ID = Grp.Grp_ID"
               " and Grp.Grp = " +
               value + modMain::campusFacultyFilter("Grp");
    else if (category == QLatin1String("R"))
        gSQL = "select count(*) as NoOfSlot from Slot_Room, Room where Slot_Room.Room_ID = Room.Room_ID"
               " and Room.Room = " +
               value + modMain::campusFacultyFilter("Room");
    else if (category == QLatin1String("C"))
        gSQL = "select count(*) as NoOfSlot from Slot_Sbj, qeltest.dbo.subject where Slot_Sbj.Sbj_ID = "
               "qeltest.dbo.subject.Sbj_ID and qeltest.dbo.subject.Sbj_Code = " +
               value + modMain::campusFacultyFilter("Slot_Sbj");
    else
        return 0;
    return ModData::getRecordset(gSQL).field("NoOfSlot").toInt();
}

void loadPrintSlots(const QString& category, const QString& item)
{
    const ItemFilter filter = itemFilter(category, item);
    gSQL = "select Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex, Sbj_Code, itType, "
           "EndIndex - StartIndex as SlotLength from Slot_Sbj, qeltest.dbo.subject, aInstructionType" +
           filter.tables + " where qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID and itId = ssitId" +
           filter.where + " order by DayIndex, SlotLength desc, Slot_Sbj.SbjSlot_ID";
    RowSet rs = ModData::getRecordset(gSQL);
    // Sized from the rows the load returned: a separate count can differ from them.
    initSlotArrays(rs.isOpen() ? rs.recordCount() : 0);
    gLoadedSlotCnt = 0;
    if (!rs.isOpen())
        return;
    const QVector<HourPeriod> periods = HourPeriods::read();
    const bool staffItem = category == QLatin1String("S");
    const qint32 staffId = staffItem ? modMain::getStaffId(item) : 0;
    qint16 prevDay = -1;
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 i = ++gLoadedSlotCnt;
        PrintSlot& slot = gPrintSlots[i];
        const qint32 slotId = rs.field("SbjSlot_ID").toInt();
        slot.slotLength = Numbers::toInt16(rs.text("SlotLength"));
        slot.dayIndex = Numbers::toInt16(rs.text("DayIndex"));
        slot.startIndex = Numbers::toInt16(rs.text("StartIndex"));
        slot.endIndex = Numbers::toInt16(rs.text("EndIndex"));
        const QString time = timeText(periods, slot.startIndex, slot.endIndex);
        slot.slotTypeText = rs.text("itType");
        if (staffItem)
            slot.slotTypeText += partTimeMark(slotId, staffId, slot.slotLength);
        if (gIncludeTimeInSlot)
            slot.slotTypeText += ' ' + time;
        slot.crsCode = rs.text("Sbj_Code").trimmed();
        slot.crsWrap = getWrapDescriptor(slot.crsCode, slot.slotLength);
        slot.staffList = getSlotStaffList(slotId);
        slot.staffWrap = getWrapDescriptor(slot.staffList, slot.slotLength);
        slot.grpList = getSlotGrpList(slotId);
        slot.grpWrap = getWrapDescriptor(slot.grpList, slot.slotLength);
        slot.roomList = getSlotRoomList(slotId);
        slot.roomWrap = getWrapDescriptor(slot.roomList, slot.slotLength);
        // The longest slot of each day opens track 1; the others take the first track they fit.
        if (slot.dayIndex != prevDay) {
            slot.trackNo = 1;
            prevDay = slot.dayIndex;
        } else {
            qint16 t = 1;
            while (isTrackClash(slot.dayIndex, slot.startIndex, slot.endIndex, t, i - 1))
                ++t;
            slot.trackNo = t;
        }
    }
}

QString getSlotTimeText(qint16 startPeriod, qint16 endPeriod)
{
    return timeText(HourPeriods::read(), startPeriod, endPeriod);
}

bool isTrackClash(qint16 day, qint16 startPeriod, qint16 endPeriod, qint16 track, qint32 lastEntry)
{
    for (qint32 k = 1; k <= lastEntry && k < gPrintSlots.size(); ++k) {
        const PrintSlot& other = gPrintSlots[k];
        if (other.trackNo != track || other.dayIndex != day)
            continue;
        if (other.startIndex == startPeriod ||
            (other.startIndex < startPeriod && startPeriod < other.endIndex) ||
            (startPeriod < other.startIndex && other.startIndex < endPeriod))
            return true;
    }
    return false;
}

QString getSlotStaffList(qint32 slotId)
{
    return memberList(
        "select Staff_Num from Slot_Staff, Staff where Slot_Staff.Staff_ID = Staff.Staff_ID and "
        "Slot_Staff.SbjSlot_ID = " +
            QString::number(slotId),
        "Staff_Num", ",");
}

QString getSlotGrpList(qint32 slotId)
{
    return memberList("select Grp from Slot_Grp, Grp where Slot_Grp.Grp_ID = Grp.Grp_ID and "
                      "Slot_Grp.SbjSlot_ID = " +
                          QString::number(slotId),
                      "Grp", ", ");
}

QString getSlotRoomList(qint32 slotId)
{
    return memberList("select Room from Slot_Room, Room where Slot_Room.Room_ID = Room.Room_ID and "
                      "Slot_Room.SbjSlot_ID = " +
                          QString::number(slotId),
                      "Room", ",");
}

QString getWrapDescriptor(const QString& text, qint16 width)
{
    PrintSurface& printer = systemPrinter();
    // Measured in the font the slot texts print in, whatever font the printer holds now (a new
    // printer's own, or what the last printout left), so that a print wraps the same every time.
    const double heldSize = printer.fontSize();
    const bool heldBold = printer.bold();
    printer.setFontSize(kSlotFontSize);
    printer.setBold(false);
    const auto restore = qScopeGuard([&] {
        printer.setFontSize(heldSize);
        printer.setBold(heldBold);
    });
    const int limit = qRound(width * kHourColumnWidth - 2 * kSlotTextLeft);
    // Positions are 1-based; a line prints without the blanks at its end.
    auto fits = [&](int first, int last) {
        QString line = text.mid(first - 1, last - first + 1);
        while (line.endsWith(' '))
            line.chop(1);
        return qRound(printer.textWidth(line)) <= limit;
    };
    int line = 1;
    int start = 1;
    int breakAfter = 0; // the current line's last blank or comma
    QString groups;
    for (int i = 1; i <= text.size(); ++i) {
        while (!fits(start, i)) {
            // A line ends after its last blank or comma, so that a word that fits a line is never
            // broken; a word wider than a line is broken where it runs over.
            const int last = breakAfter >= start && breakAfter < i ? breakAfter : i - 1;
            groups += QStringLiteral(":%1,%2;%3").arg(line).arg(start).arg(last);
            ++line;
            const bool alone = last < start; // one character wider than a line
            start = last + 1;
            if (alone)
                break;
        }
        if (text.at(i - 1) == ' ' || text.at(i - 1) == ',')
            breakAfter = i;
    }
    return line == 1 ? QStringLiteral("1:") : QString::number(line) + groups;
}
} // namespace modPrint2
