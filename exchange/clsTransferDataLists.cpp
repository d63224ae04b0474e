// The faculty's lists in the data database that the transfer keeps: the course-group pairs sent to
// the registration system (with the deleted-group rows of the pairs that left the timetable) and
// the courses with their equivalent codes.
#include <QHash>
#include <QSet>

#include "common/HourglassGuard.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "dataaccess/MultiRowInsert.h"
#include "exchange/TransferRunData.h"
#include "exchange/clsTransferData.h"

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

QString combinationText(int n, int count)
{
    // One ampersand, as the window's label shows it (a label without a buddy takes it literally).
    return "Processing course & group combination " + number(n) + " of " + number(count);
}
} // namespace

void clsTransferData::doChkDeletedGrp()
{
    const QString list = "aListOfCrsGrp_" + facultyTableCode();

    // Step 2: pairs new in the timetable join the list.
    // Each of the faculty's course groups is tested once for a slot of its course and group.
    gSQL =
        "select cgCrsId, cgGrpId, Sbj_Code, Grp from aCourseGroup, qeltest.dbo.subject, Grp where "
        "qeltest.dbo.subject.Sbj_ID = cgCrsId and Grp.Grp_ID = cgGrpId" +
        TransferRunData::facultyOf({"Grp"}) +
        " and exists (select 1 from Slot_Sbj, Slot_Grp where Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and "
        "Slot_Sbj.Sbj_ID = cgCrsId and Slot_Grp.Grp_ID = cgGrpId" +
        TransferRunData::facultyOf({"Slot_Sbj"}) + ") group by cgCrsId, cgGrpId, Sbj_Code, Grp";
    RowSet pairs = ModData::getRecordset(gSQL);
    int count = pairs.recordCount();
    showStep(2);
    // The list as stored, read once: the run's own rows reach it only at the commit.
    gSQL = "select cgcrsId, cgcrsCode, cggrpId, cggrp from " + list;
    QVector<Pair> listed;
    QSet<QPair<qint32, qint32>> inList;
    for (RowSet rows = modMain::getRecordsetFacultyData(gSQL); !rows.eof(); rows.moveNext()) {
        listed << Pair{rows.field("cgcrsId").toInt(), rows.text("cgcrsCode"), rows.field("cggrpId").toInt(),
                       rows.text("cggrp")};
        inList.insert({listed.last().crsId, listed.last().grpId});
    }
    // The pairs of the timetable, which step 3 keeps in the list.
    QSet<QPair<qint32, qint32>> inTimetable;
    MultiRowInsert added("Insert Into " + list + " (cgcrsId, cgcrsCode, cggrpId, cggrp)");
    for (int n = 1; !pairs.eof(); pairs.moveNext(), ++n) {
        showCourse(combinationText(n, count));
        const Pair pair{pairs.field("cgCrsId").toInt(), pairs.text("Sbj_Code"),
                        pairs.field("cgGrpId").toInt(), pairs.text("Grp")};
        inTimetable.insert({pair.crsId, pair.grpId});
        if (inList.contains({pair.crsId, pair.grpId}))
            continue;
        added.add(number(pair.crsId) + "," + modMain::quoteSql(pair.crsCode) + "," + number(pair.grpId) +
                  "," + modMain::quoteSql(pair.grp));
        m_addedPairs << pair;
    }
    added.flushInto(m_writes);

    // Step 3: listed pairs that left the timetable are logged as deleted and leave the list. The
    // list is taken as step 2 left it: its stored rows and the pairs that step 2 adds in this run.
    showStep(3);
    listed += m_addedPairs;
    count = int(listed.size());
    MultiRowInsert deleted("Insert Into achanges_deletedGrp_" + facultyTableCode() +
                           " (chdgId, chdggrpId, chdgCrsCode, chdggrp)");
    QStringList leaving;
    for (int n = 1; n <= count; ++n) {
        showCourse(combinationText(n, count));
        const Pair& pair = listed[n - 1];
        if (inTimetable.contains({pair.crsId, pair.grpId}))
            continue;
        deleted.add("0," + number(pair.grpId) + "," + modMain::quoteSql(pair.crsCode) + "," +
                    modMain::quoteSql(pair.grp));
        leaving << "(cgcrsId = " + number(pair.crsId) + " and cggrpId = " + number(pair.grpId) + ")";
    }
    deleted.flushInto(m_writes);
    for (qsizetype i = 0; i < leaving.size(); i += MultiRowInsert::kRowsPerStatement)
        write("Delete from " + list + " Where " +
              leaving.mid(i, MultiRowInsert::kRowsPerStatement).join(" or "));
}

bool clsTransferData::isLstOfCoursesChanged()
{
    return true;
}

void clsTransferData::doCreateLstOfCourses()
{
    if (!isLstOfCoursesChanged())
        return;
    const QString code = facultyTableCode();
    const QString list = "aListOfCourses_" + code;
    write("Delete from " + list);
    const QString courses =
        "select Sbj_Code from qeltest.dbo.subject, Slot_Sbj, Grp, Slot_Grp where qeltest.dbo.subject.Sbj_ID "
        "= "
        "Slot_Sbj.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID and "
        "crsOpenForReg = 1" +
        ofFaculty() + " group by Sbj_Code";
    gSQL = courses + " order by Sbj_Code";
    RowSet listedCourses = ModData::getRecordset(gSQL);
    refreshLock();
    doEvents();
    // The equivalent codes of every listed course at once: per course, those of each course row with
    // its code, in the order of their rows.
    gSQL = "select straight_join c.Sbj_Code as listedCode, ecEqCrsCode from (" + courses +
           ") c, qeltest.dbo.subject, aEquivalentCode where qeltest.dbo.subject.Sbj_Code = c.Sbj_Code and "
           "ecCrsId = qeltest.dbo.subject.Sbj_ID";
    QHash<QString, QStringList> equivalents;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        equivalents[rows.text("listedCode")] << rows.text("ecEqCrsCode");
    refreshLock();
    doEvents();
    MultiRowInsert rows("Insert Into " + list + " (crsCode, equivalentCrsCode)");
    for (; !listedCourses.eof(); listedCourses.moveNext()) {
        const QString courseCode = listedCourses.text("Sbj_Code");
        const QString course = modMain::quoteSql(courseCode);
        const QStringList codes = equivalents.value(courseCode);
        if (codes.isEmpty())
            rows.add(course + ",'-'");
        for (const QString& equivalent : codes)
            rows.add(course + "," + modMain::quoteSql(equivalent));
    }
    rows.flushInto(m_writes);

    // The run's rows reach the data database together: a failure leaves it as it was. The event
    // loop runs between its statements.
    modMain::runFacultyDataTransaction(m_writes, [this] {
        refreshLock();
        doEvents();
    });
    m_writes.clear();

    gSQL = "Update aFaculty set faCreateCrsFiles = 1 Where faName = " + modMain::quoteSql(code);
    modMain::getRecordsetCentral(gSQL);
}
