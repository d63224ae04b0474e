/*
 * Runs the pre-transfer checks on the faculty's timetable against the central course list and puts
 * each check's findings into one clsData holder, created on first use. runChecks calls them in a
 * fixed order: faculty code and slot bound first, then the course count that sizes the array of
 * courses missing centrally, the course codes used in slots, the central lookup of each, the
 * exemption list from the faculty data database, the midday-hour scan that skips exempted courses,
 * and last the groups with a zero maximum. Every query goes through m_sql, so it holds the last
 * statement run.
 */
#include "exchange/clsTransData.h"

#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "exchange/OlderExchangeLoads.h"
#include "platform/BackupFile.h"
#include "platform/Clock.h"
#include "platform/Connection.h"

clsTransData::clsTransData() = default;
clsTransData::~clsTransData() = default;

clsData& clsTransData::results()
{
    // Created lazily so that whichever check runs first, all of them write into the same holder,
    // which this object owns.
    if (!m_results)
        m_results = std::make_unique<clsData>();
    return *m_results;
}

clsData& clsTransData::runChecks()
{
    // The order matters: setNoOfCrs must run before chkCrsNotInOmbrel, whose array it sizes, and
    // loadUploadInfo before setCrsInForbiddenTime, which skips the codes it loads.
    setFacultyBranchCode();
    setMaxSlot();
    setNoOfCrs();
    loadCrsCodeInSlot();
    chkCrsNotInOmbrel();
    loadUploadInfo();
    setCrsInForbiddenTime();
    getEmptyMaxNoOfStud();
    return results();
}

QString clsTransData::getgrpOfEmptyMaxNoOfStud(qint32 dataPos) const
{
    return oneBased<QString>(m_zeroCapacityGroups, dataPos, "clsTransData");
}

void clsTransData::setFacultyBranchCode()
{
    OlderExchangeLoads::loadFacultyBranchCode(m_sql, m_facultyCode);
}

void clsTransData::setMaxSlot()
{
    m_sql = QStringLiteral("select count(SbjSlot_ID) as maxSlot from Slot_Sbj");
    RowSet rows = ModData::getRecordset(m_sql);
    // One more than the number of slot rows: 40 slots give a bound of 41.
    m_slotBound = qint32(rows.field(QStringLiteral("maxSlot")).toLongLong()) + 1;
}

void clsTransData::setNoOfCrs()
{
    m_crsCnt = OlderExchangeLoads::countCourses(m_sql);
    m_crsCodesInSlots.clear();
}

void clsTransData::loadCrsCodeInSlot()
{
    m_crsCodesInSlots = OlderExchangeLoads::courseCodesInSlots(m_sql);
    m_crsInSlotCnt = qint32(m_crsCodesInSlots.size());
}

void clsTransData::chkCrsNotInOmbrel()
{
    clsData& data = results();
    // The array is sized by the course count and filled from index 1, so k ends as the number of
    // slot course codes missing centrally.
    data.doRedimcniArray(m_crsCnt);
    qint32 k = 0;
    for (const QString& code : std::as_const(m_crsCodesInSlots)) {
        if (!isCrsCodeInOmbrel(code))
            data.SetcrsCodeNotInOmbrel(code, ++k);
    }
    data.SetnoOfCrsNotInOmbrel(QString::number(k));
}

bool clsTransData::isCrsCodeInOmbrel(const QString& code)
{
    m_sql = "select crsCourseCode1 from aCourse where crsCourseCode1 = " + modMain::quoteSql(code);
    RowSet rows = modMain::getRecordsetCentral(m_sql);
    // A result that did not open counts as not found, so the code is reported as missing.
    return rows.isOpen() && !rows.eof();
}

void clsTransData::loadUploadInfo()
{
    m_sql = QStringLiteral("select count(uicrsCode) as noOfCode from auploadInfo");
    RowSet count = modMain::getRecordsetFacultyData(m_sql);
    // This count is replaced below by the size of the list actually read.
    m_exemptedCnt = qint32(count.field(QStringLiteral("noOfCode")).toLongLong());
    m_sql = QStringLiteral("select uicrsCode from auploadInfo");
    m_exemptedCodes.clear();
    for (RowSet rows = modMain::getRecordsetFacultyData(m_sql); rows.isOpen() && !rows.eof(); rows.moveNext())
        m_exemptedCodes << rows.text(QStringLiteral("uicrsCode"));
    // The list holds what was read, whatever the count said a moment before.
    m_exemptedCnt = qint32(m_exemptedCodes.size());
}

bool clsTransData::isCrsInUploadInfo(const QString& code) const
{
    for (const QString& exempted : m_exemptedCodes) {
        // Only the stored entry is trimmed before the comparison; the code is compared as given.
        if (exempted.trimmed() == code)
            return true;
    }
    return false;
}

void clsTransData::setCrsInForbiddenTime()
{
    // Slots that cover period 5, the hour from 1.00PM: one row per slot and group.
    m_sql =
        QStringLiteral("select g.Grp, ss.DayIndex, ss.StartIndex, ss.EndIndex, s.Sbj_Code from Slot_Sbj ss "
                       "inner join Slot_Grp sg on ss.SbjSlot_ID = sg.SbjSlot_ID "
                       "inner join Grp g on sg.Grp_ID = g.Grp_ID "
                       "inner join qeltest.dbo.subject s on ss.Sbj_ID = s.Sbj_ID "
                       "where ss.StartIndex <= 5 and ss.EndIndex >= 6");
    RowSet rows = ModData::getRecordset(m_sql);
    clsData& data = results();
    // Sized to the rows read: a slot with several groups gives several entries.
    data.doRedimfsiArray(rows.isOpen() ? rows.recordCount() : 0);
    // k counts only rows whose course is not exempted, so the recorded count can be below the
    // array's size; entries are numbered from 1.
    qint32 k = 0;
    for (; rows.isOpen() && !rows.eof(); rows.moveNext()) {
        const QString code = rows.text(QStringLiteral("Sbj_Code"));
        if (isCrsInUploadInfo(code))
            continue;
        ++k;
        data.SetcrsInForbiddenTime(code, k);
        data.SetstartForbiddenTime(
            modMain::getSlotTimeLabel(int(rows.field(QStringLiteral("StartIndex")).toLongLong())), k);
        data.SetendForbiddenTime(
            modMain::getSlotTimeLabel(int(rows.field(QStringLiteral("EndIndex")).toLongLong())), k);
        data.SetdayForbiddenTime(
            modMain::getDayName(int(rows.field(QStringLiteral("DayIndex")).toLongLong())), k);
        data.SetgrpForbiddenTime(rows.text(QStringLiteral("Grp")), k);
    }
    data.SetcrsInForbiddenTimeCnt(QString::number(k));
}

void clsTransData::getEmptyMaxNoOfStud()
{
    m_sql = QStringLiteral("select s.Sbj_Code, g.Grp from qeltest.dbo.subject s "
                           "inner join Slot_Sbj ss on s.Sbj_ID = ss.Sbj_ID "
                           "inner join Slot_Grp sg on ss.SbjSlot_ID = sg.SbjSlot_ID "
                           "inner join Grp g on sg.Grp_ID = g.Grp_ID "
                           "inner join aCourseGroup cg on cg.cgCrsId = s.Sbj_ID and cg.cgGrpId = g.Grp_ID "
                           "where cg.cgMaxStud = 0 group by s.Sbj_Code, g.Grp");
    RowSet rows = ModData::getRecordset(m_sql);
    // The group by gives one row per course and group pair, however many slots they share.
    m_zeroCnt = rows.isOpen() ? rows.recordCount() : 0;
    m_zeroCapacityGroups.clear();
    for (; rows.isOpen() && !rows.eof(); rows.moveNext())
        m_zeroCapacityGroups << "Course : " + rows.text(QStringLiteral("Sbj_Code")) +
                                    " Group : " + rows.text(QStringLiteral("Grp"));
}

QString clsTransData::requestUpdateTimeStamp()
{
    const QDateTime now = Clock::now();
    const QTime t = now.time();
    const QDate d = now.date();
    // No field is zero-padded, so the time 09:05:07 gives "9:5:7".
    return QStringLiteral("%1:%2:%3 %4/%5/%6")
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(d.day())
        .arg(d.month())
        .arg(d.year());
}

void clsTransData::doSetRequestUpdate()
{
    // Marks, in the central database, the faculty row whose name equals the code loaded by
    // runChecks, with the current time stamp and a request flag of 1.
    m_sql = "update aFaculty set faLastUpdate = " + modMain::quoteSql(requestUpdateTimeStamp()) +
            ", faRequestUpdate = 1 where faName = " + modMain::quoteSql(m_facultyCode);
    modMain::getRecordsetCentral(m_sql);
}
