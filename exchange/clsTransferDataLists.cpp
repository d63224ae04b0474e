// The faculty's lists in the data database that the transfer keeps: the course-group pairs sent to
// the registration system (with the deleted-group rows of the pairs that left the timetable) and
// the courses with their equivalent codes.
#include "common/LoginState.h"
#include "exchange/clsTransferData.h"
#include "login/ModData.h"
#include "login/modMain.h"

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
    gSQL = "select cgCrsId, cgGrpId, Sbj_Code, Grp from Slot_Sbj, qeltest.dbo.subject, Slot_Grp, Grp, "
           "aCourseGroup "
           "where Slot_Sbj.Sbj_ID = qeltest.dbo.subject.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID "
           "and "
           "Grp.Grp_ID = Slot_Grp.Grp_ID and cgCrsId = Slot_Sbj.Sbj_ID and cgGrpId = Slot_Grp.Grp_ID "
           "group by cgCrsId, cgGrpId, Sbj_Code, Grp";
    RowSet pairs = ModData::getRecordset(gSQL);
    int count = pairs.recordCount();
    showStep(2);
    for (int n = 1; !pairs.eof(); pairs.moveNext(), ++n) {
        showCourse(combinationText(n, count));
        const Pair pair{pairs.field("cgCrsId").toInt(), pairs.text("Sbj_Code"),
                        pairs.field("cgGrpId").toInt(), pairs.text("Grp")};
        if (isCrsGrpInLst(pair.crsId, pair.grpId))
            continue;
        write("Insert Into " + list + " (cgcrsId, cgcrsCode, cggrpId, cggrp) Values(" + number(pair.crsId) +
              "," + modMain::quoteSql(pair.crsCode) + "," + number(pair.grpId) + "," +
              modMain::quoteSql(pair.grp) + ")");
        m_addedPairs << pair;
    }

    // Step 3: listed pairs that left the timetable are logged as deleted and leave the list. The
    // list is read as step 2 left it: its stored rows and the pairs that step 2 adds in this run.
    showStep(3);
    gSQL = "select cgcrsId, cgcrsCode, cggrpId, cggrp from " + list;
    QVector<Pair> listed;
    for (RowSet rows = modMain::getRecordsetFacultyData(gSQL); !rows.eof(); rows.moveNext())
        listed << Pair{rows.field("cgcrsId").toInt(), rows.text("cgcrsCode"), rows.field("cggrpId").toInt(),
                       rows.text("cggrp")};
    listed += m_addedPairs;
    count = int(listed.size());
    const QString deleted = "achanges_deletedGrp_" + facultyTableCode();
    for (int n = 1; n <= count; ++n) {
        showCourse(combinationText(n, count));
        const Pair& pair = listed[n - 1];
        if (isCrsGrpInTT(pair.crsId, pair.grpId))
            continue;
        write("Insert Into " + deleted + " (chdgId, chdggrpId, chdgCrsCode, chdggrp) Values(0," +
              number(pair.grpId) + "," + modMain::quoteSql(pair.crsCode) + "," + modMain::quoteSql(pair.grp) +
              ")");
        write("Delete from " + list + " Where cgcrsId = " + number(pair.crsId) +
              " and cggrpId = " + number(pair.grpId));
    }
}

bool clsTransferData::isCrsGrpInLst(qint32 crsId, qint32 grpId)
{
    gSQL = "select cgcrsId from aListOfCrsGrp_" + facultyTableCode() + " where cgcrsId = " + number(crsId) +
           " and cggrpId = " + number(grpId);
    return !modMain::getRecordsetFacultyData(gSQL).eof();
}

bool clsTransferData::isCrsGrpInTT(qint32 crsId, qint32 grpId)
{
    gSQL = "select cgCrsId from Slot_Sbj, qeltest.dbo.subject, Slot_Grp, Grp, aCourseGroup "
           "where Slot_Sbj.Sbj_ID = qeltest.dbo.subject.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID "
           "and "
           "Grp.Grp_ID = Slot_Grp.Grp_ID and cgCrsId = Slot_Sbj.Sbj_ID and cgGrpId = Slot_Grp.Grp_ID and "
           "cgCrsId = " +
           number(crsId) + " and cgGrpId = " + number(grpId);
    return !ModData::getRecordset(gSQL).eof();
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
    gSQL =
        "select Sbj_Code from qeltest.dbo.subject, Slot_Sbj, Grp, Slot_Grp where qeltest.dbo.subject.Sbj_ID "
        "= "
        "Slot_Sbj.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID and "
        "crsOpenForReg = 1 group by Sbj_Code order by Sbj_Code";
    for (RowSet courses = ModData::getRecordset(gSQL); !courses.eof(); courses.moveNext()) {
        const QString course = modMain::quoteSql(courses.text("Sbj_Code"));
        gSQL = "select ecEqCrsCode from aEquivalentCode, qeltest.dbo.subject where ecCrsId = "
               "qeltest.dbo.subject.Sbj_ID and Sbj_Code = " +
               course;
        RowSet equivalents = ModData::getRecordset(gSQL);
        if (equivalents.eof())
            write("Insert Into " + list + " (crsCode, equivalentCrsCode) Values(" + course + ",'-')");
        for (; !equivalents.eof(); equivalents.moveNext())
            write("Insert Into " + list + " (crsCode, equivalentCrsCode) Values(" + course + "," +
                  modMain::quoteSql(equivalents.text("ecEqCrsCode")) + ")");
    }

    // The run's rows reach the data database together: a failure leaves it as it was.
    modMain::runFacultyDataTransaction(m_writes);
    m_writes.clear();

    gSQL = "Update aFaculty set faCreateCrsFiles = 1 Where faName = " + modMain::quoteSql(code);
    modMain::getRecordsetCentral(gSQL);
}
