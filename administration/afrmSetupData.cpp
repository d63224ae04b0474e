// The Setup window's rows: the faculty's hourly periods (aTime) and settings (aAdminData), read
// and written for the login's campus and faculty.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "administration/afrmSetup.h"
#include "common/DayStart.h"
#include "common/LoginState.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "printing/modPrint2.h"
#include "view/DayOrder.h"
#include "view/HourPeriods.h"

namespace
{
// A setting read as a whole number; none when it is empty, no number or a fraction.
std::optional<int> wholeNumber(const QString& value)
{
    if (!Numbers::isNumeric(value))
        return std::nullopt;
    const double number = Numbers::toDouble(value);
    if (number != std::floor(number) || std::abs(number) > 32767)
        return std::nullopt;
    return int(number);
}

// The hour label of period k (0-based) as the system names its columns: "8.00" to "9.00".
QString standardPeriodName(int k)
{
    QString label = modMain::getSlotTimeLabel(k);
    label.chop(2); // "AM" or "PM"
    return label;
}
} // namespace

void afrmSetup::loadSlotTimes()
{
    const QVector<HourPeriod> periods = HourPeriods::read();
    for (int i = 0; i < periods.size(); ++i) {
        txtSlotTitle[i]->setText(periods[i].name.trimmed());
        txtSlotStart[i]->setText(periods[i].start);
        txtSlotLength[i]->setText(periods[i].length);
        m_tmId[i] = periods[i].id;
    }
}

void afrmSetup::loadModifyOptions()
{
    const std::optional<int> withinGroup = wholeNumber(getAdminValue("WithinGroup"));
    if (withinGroup == 0 || withinGroup == 1)
        chkWithinGrp->setChecked(*withinGroup == 1);
    const std::optional<int> level = wholeNumber(getAdminValue("AllowUpdateLevel"));
    if (level && *level >= 0 && *level <= 2)
        optModify[*level]->setChecked(true);
}

void afrmSetup::loadStartDay()
{
    if (const std::optional<QString> dayStart = DayOrder::readDayStart())
        optDay[isSundayFirst(*dayStart, false) ? 1 : 0]->setChecked(true);
}

void afrmSetup::loadPrintTitles()
{
    txtSecond->setText(modPrint2::getSemPrintTitle());
    txtThird->setText(modPrint2::getFacultyBranchName());
}

void afrmSetup::doSaveModifyOptions()
{
    setAdminValue("WithinGroup", chkWithinGrp->isChecked() ? "1" : "0");
    for (int i = 0; i < 3; ++i) {
        if (optModify[i]->isChecked()) {
            setAdminValue("AllowUpdateLevel", QString::number(i));
            return;
        }
    }
}

void afrmSetup::doSaveSlotTimes()
{
    // The periods as stored now, inside Apply's step: a row another user added since the window
    // was loaded is updated, never added a second time.
    const QVector<HourPeriod> stored = HourPeriods::read();
    for (int k = 0; k < kPeriods; ++k) {
        const QString start = modMain::quoteSql(txtSlotStart[k]->text());
        const QString length = modMain::quoteSql(txtSlotLength[k]->text());
        if (k < stored.size()) {
            gSQL = "update aTime set tmStart = " + start + ", tmLength = " + length +
                   " where tmId = " + QString::number(stored[k].id) + modMain::campusFacultyFilter();
            ModData::getRecordset(gSQL);
            m_writtenPeriods << WrittenPeriod{k, stored[k].id, stored[k].name.trimmed()};
            continue;
        }
        // A period the faculty has no row for gets one, after every other row of the table, so
        // that the typed times are kept and the period keeps its place.
        const qint32 id = modMain::nextId("aTime", "tmId", "maxTmId");
        const QString name = standardPeriodName(k);
        gSQL = "insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values (" +
               QString::number(id) + ", " + modMain::quoteSql(name) + ", " + start + ", " + length + ", " +
               QString::number(gCampusId) + ", " + QString::number(gFacultyId) + ")";
        ModData::getRecordset(gSQL);
        m_writtenPeriods << WrittenPeriod{k, id, name};
    }
}

void afrmSetup::doSaveStartDay()
{
    setAdminValue("DayStart", optDay[1]->isChecked() ? "1" : "0");
}

void afrmSetup::doSavePrintTitles()
{
    setAdminValue("FacultyBranchName", txtThird->text().trimmed());
    setAdminValue("SemPrintTitle", txtSecond->text().trimmed());
}

std::optional<bool> afrmSetup::startDayChangeRefused()
{
    const std::optional<QString> dayStart = DayOrder::readDayStart();
    const bool storedSunday = dayStart && isSundayFirst(*dayStart, false);
    if (optDay[1]->isChecked() == storedSunday || !isAnySlotExist())
        return std::nullopt;
    return storedSunday;
}

bool afrmSetup::isAnySlotExist()
{
    gSQL = "select count(*) as slotCount from Slot_Sbj" + modMain::campusFacultyWhere();
    RowSet rows = ModData::getRecordset(gSQL);
    return !rows.eof() && rows.field("slotCount").toLongLong() > 0;
}

QString afrmSetup::getAdminValue(const QString& key)
{
    gSQL = "select adValue from aAdminData where adParam = " + modMain::quoteSql(key) +
           modMain::campusFacultyFilter();
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text("adValue");
}

void afrmSetup::setAdminValue(const QString& key, const QString& value)
{
    gSQL = "select count(*) as keyCount from aAdminData where adParam = " + modMain::quoteSql(key) +
           modMain::campusFacultyFilter();
    const bool exists = ModData::getRecordset(gSQL).field("keyCount").toLongLong() > 0;
    // A setting the faculty has no row for is added, so that the change is not lost without a word.
    if (exists)
        gSQL = "update aAdminData set adValue = " + modMain::quoteSql(value) +
               " where adParam = " + modMain::quoteSql(key) + modMain::campusFacultyFilter();
    else
        gSQL = "insert into aAdminData (adParam, adValue, campus, faculty) values (" +
               modMain::quoteSql(key) + ", " + modMain::quoteSql(value) + ", " + QString::number(gCampusId) +
               ", " + QString::number(gFacultyId) + ")";
    ModData::getRecordset(gSQL);
}
