// The course-group model and save against two databases and the web-service stand-in, and the
// central change log.
#include <QSet>
#include <memory>

#include "dataaccess/xml.h"
#include "masterdata/CourseGroupFixture.h"
#include "masterdata/clsGrpDtl.h"
#include "platform/QelError.h"

namespace
{

// Each default differs from the stored ZG1 values (max 40, status BOTH, open 1, mode FT, programs
// EC220 and EC221), so a save shows which fields it wrote.
struct Entered {
    int max = 41;
    QString status = "R";
    int open = 0;
    QString mode = "PLK";
    QStringList programs = {"EC110"};
};

class CourseGroups : public CourseGroupFixture
{
protected:
    // A save as the group details window prepares it, for the groups (Grp_ID, cgId) given.
    static std::unique_ptr<clsGrpDtl> prepare(int option, const QVector<QPair<int, int>>& groups,
                                              const Entered& e = {})
    {
        // Groups and programs are numbered from 1 in the setters; group n takes the pair groups[n
        // - 1].
        auto save = std::make_unique<clsGrpDtl>();
        save->setsaveOption(option);
        save->setcgCrsId(kCourse);
        save->setcgGrpStatus(e.status);
        save->setcgMaxStud(e.max);
        save->setcgModeOfStudy(e.mode);
        save->setcgOpenReg(e.open);
        save->setgrpCnt(groups.size());
        for (int n = 1; n <= groups.size(); ++n) {
            save->setcgGrpId(groups[n - 1].first, n);
            save->setcgId(groups[n - 1].second, n);
        }
        // Every group gets the same program list, so the largest program count is that list's
        // size.
        save->setsmaxProgCnt(int(e.programs.size()));
        for (int n = 1; n <= groups.size(); ++n) {
            save->setcgpProgCnt(n, int(e.programs.size()));
            for (int p = 1; p <= e.programs.size(); ++p) {
                save->setcgpProgram(e.programs[p - 1], n, p);
                save->setcgpprgId(programId(e.programs[p - 1]), n, p);
            }
        }
        return save;
    }
    // Splitting into a set makes order and empty parts not matter in a comparison.
    static QSet<QString> items(const QString& list)
    {
        const QStringList parts = list.split(',', Qt::SkipEmptyParts);
        return QSet<QString>(parts.begin(), parts.end());
    }
};

} // namespace

TEST_F(CourseGroups, LoadsTheGroupsOfTheLoginsFacultyWithHoursAndPrograms)
{
    clsGrpDtl groups;
    // An empty group name loads every group of the course; a group name loads only that one.
    groups.setGrpDtl("ZZG101", "");
    ASSERT_EQ(groups.grpCnt(), 3); // ZG4 has no slot, ZX1 is another faculty's
    EXPECT_EQ(groups.getcggrp(1), "ZG1");
    EXPECT_EQ(groups.getContHrs(1), 3);
    EXPECT_EQ(groups.getcgId(1), kCg1);
    EXPECT_EQ(groups.getcgGrpId(1), kG1);
    EXPECT_EQ(groups.getcgMaxStud(1), 40);
    EXPECT_EQ(groups.getcgGrpStatus(1), "BOTH");
    EXPECT_EQ(groups.getcgModeOfStudy(2), "PLK");
    EXPECT_EQ(groups.getcgOpenReg(3), 0);
    EXPECT_EQ(groups.getContHrs(3), 2); // every semester counts
    ASSERT_EQ(groups.getcgpProgCnt(1), 2);
    EXPECT_EQ(groups.getcgpProgram(1, 1), "EC220");
    EXPECT_EQ(groups.getcgpprgId(1, 2), programId("EC221"));
    EXPECT_EQ(groups.getcgpProgCnt(3), 0);
    // An index past grpCnt throws QelError.
    EXPECT_THROW(groups.getcggrp(4), QelError);

    groups.setGrpDtl("ZZG101", "ZG2");
    ASSERT_EQ(groups.grpCnt(), 1);
    EXPECT_EQ(groups.getcggrp(1), "ZG2");
    groups.setGrpDtl("ZZG102", "");
    EXPECT_EQ(groups.grpCnt(), 0);
    EXPECT_EQ(groups.getcgIdForCrsGrp("ZZG101", "ZG3"), kCg3);
    // A group of another faculty gives cgId 0.
    EXPECT_EQ(groups.getcgIdForCrsGrp("ZZG101", "ZX1"), 0);
}

TEST_F(CourseGroups, SaveOptionsChooseTheLocalStatementsOmbrelAlwaysGetsTheEnteredValues)
{
    const QString ec110 = number(programId("EC110"));
    const QString old = number(programId("EC220")) + "," + number(programId("EC221"));
    const struct {
        int option;
        QString max, mode, status, open, programs;
    } cases[] = {
        {0, "41", "FT", "BOTH", "1", old},   {1, "40", "PLK", "BOTH", "1", old},
        {2, "40", "FT", "R", "1", old},      {3, "40", "FT", "BOTH", "0", old},
        {4, "40", "FT", "BOTH", "1", ec110}, {5, "41", "PLK", "R", "0", ec110},
        {-1, "41", "PLK", "R", "0", ec110},  {9, "40", "FT", "BOTH", "1", old},
    };
    for (const auto& c : cases) {
        // The rows are rebuilt before each option, so every case starts from the same stored
        // values.
        clearRows();
        addRows();
        prepare(c.option, {{kG1, kCg1}})->doUpdateGrpDtl(-1);
        // Labels each failure below with the option of its case.
        SCOPED_TRACE(c.option);
        EXPECT_EQ(courseGroup("cgMaxStud", kCg1), c.max);
        EXPECT_EQ(courseGroup("RTRIM(cgModeOfStudy)", kCg1), c.mode);
        EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1), c.status);
        EXPECT_EQ(courseGroup("cgOpenReg", kCg1), c.open);
        EXPECT_EQ(programIds(kCg1), c.programs);
        // The staging database is not touched by useLocal -1.
        EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1, staged("aCourseGroup")), "BOTH");
        // Ombrel's detail 900001 gets the entered values under every option, whatever the local
        // statements wrote.
        EXPECT_EQ(ombrel("dtl_total_max", 900001), "41");
        EXPECT_EQ(ombrel("dtl_fr_type", 900001), "R");
        EXPECT_EQ(ombrel("dtl_Status", 900001), "0");
        EXPECT_EQ(ombrel("dtl_studymode_type", 900001), "PLK");
        // Each slot is written as day:start;end; for example, day 0 from 2 to 4 is "0:2;4".
        EXPECT_EQ(items(ombrel("dtl_slot_datetime", 900001)), QSet<QString>({"0:2;4", "3:6;7"}));
        EXPECT_EQ(items(ombrel("dtl_code_program", 900001)),
                  c.programs == ec110 ? QSet<QString>({"EC110"}) : QSet<QString>({"EC220", "EC221"}));
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(CourseGroups, UseLocalZeroWritesTheStagingDatabase)
{
    // useLocal 0 writes the staging database, while the timetable database keeps BOTH.
    prepare(-1, {{kG1, kCg1}})->doUpdateGrpDtl(0);
    EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1, staged("aCourseGroup")), "R");
    EXPECT_EQ(programIds(kCg1, staged("aCrsGrpProg")), number(programId("EC110")));
    EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1), "BOTH");
}

TEST_F(CourseGroups, RegisteredAboveTheMaximumKeepsTheCentralMaximumForThatGroupOnly)
{
    Entered e;
    // A maximum equal to the registered count (35 = 35) passes.
    e.max = 35; // ZG1 has 35 registered: no message
    prepare(0, {{kG1, kCg1}}, e)->doUpdateGrpDtl(-1);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "35");

    e.max = 38; // ZG1 passes, ZG2 (40 registered, central 45) does not
    // Kept as one object, so the second call below uses the same save.
    auto save = prepare(0, {{kG1, kCg1}, {kG2, kCg2}}, e);
    save->doUpdateGrpDtl(-1);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].title, "Warning");
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Critical);
    // The message names the registered count and the entered maximum, here 40/38.
    EXPECT_EQ(
        MessageBox::shown()[0].text,
        "Update maximum tidak berjaya kerana bilangan student yg mendaftar adalah melebihi nilai 40/38");
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "38");
    // Only ZG2 keeps its central 45, locally and in Ombrel, while ZG1 takes 38.
    EXPECT_EQ(courseGroup("cgMaxStud", kCg2), "45");
    EXPECT_EQ(ombrel("dtl_total_max", 900001), "38");
    EXPECT_EQ(ombrel("dtl_total_max", 900002), "45");
    // The second call of the same save compares and writes the kept maximum: no second message.
    save->doUpdateGrpDtl(0);
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(courseGroup("cgMaxStud", kCg2, staged("aCourseGroup")), "45");
}

TEST_F(CourseGroups, AGroupOmbrelDoesNotKnowIsSavedWithoutTheCheckAndUpdatesRowZero)
{
    Entered e;
    e.max = 36;
    e.programs = {};
    // ZG3 has no Ombrel row of its own, so its registered count is not checked and Ombrel's row
    // with dtl_id 0 is written; empty programs clear ZG1's list.
    prepare(-1, {{kG1, kCg1}, {kG3, kCg3}}, e)->doUpdateGrpDtl(-1);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(courseGroup("cgMaxStud", kCg3), "36");
    EXPECT_EQ(programIds(kCg1), "");
    EXPECT_EQ(ombrel("dtl_total_max", 0), "36");
    // No slot this semester and no program: empty lists, though the group before had slots.
    EXPECT_EQ(items(ombrel("dtl_slot_datetime", 900001)), QSet<QString>({"0:2;4", "3:6;7"}));
    EXPECT_EQ(ombrel("dtl_slot_datetime", 0), "");
    EXPECT_EQ(ombrel("dtl_code_program", 900001), "");
    EXPECT_EQ(ombrel("dtl_code_program", 0), "");
}

TEST_F(CourseGroups, FacultyCodeMapping)
{
    const struct {
        QString code, sent;
    } cases[] = {{"IS", "IM"},  {"OM", "BM"}, {"HP", "HEP"}, {"PI", "CITU"},
                 {"PB", "APB"}, {"PS", "PI"}, {"EC", "EC"},  {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(clsGrpDtl::mapFacultyCode(c.code), c.sent) << c.code.toStdString();

    // Campus 85 with code PS selects Ombrel's faculty PI; campus 7 selects the campus code as it is.
    sql("INSERT INTO " + om("class_hdr") + " VALUES (900002, '" + gSemesterLabel +
        "', 'ZZG101', 'PI', 'XX'),"
        " (900003, '" +
        gSemesterLabel + "', 'ZZG101', 'PS', 'PS')");
    sql("INSERT INTO " + om("class_dtl") +
        " (dtl_id, dtl_hdr_id, dtl_group, dtl_total_cur, dtl_total_max) VALUES"
        " (900003, 900002, 'ZG1', 1, 50), (900004, 900003, 'ZG1', 1, 60)");
    // On campus 85, gFacultyCodeMain PS is mapped to PI, so header 900002 with detail 900003 is
    // written (41), while 900004 keeps 60.
    gCampusId = 85;
    gFacultyCodeMain = "PS";
    prepare(0, {{kG1, kCg1}})->doUpdateGrpDtl(-1);
    EXPECT_EQ(ombrel("dtl_total_max", 900003), "41");
    EXPECT_EQ(ombrel("dtl_total_max", 900004), "60");
    // On campus 7, gFacultyCodeOther PS is used as it is, so header 900003 with detail 900004
    // takes 42, while 900003 keeps 41.
    gCampusId = 7;
    gFacultyCodeMain.clear();
    gFacultyCodeOther = "PS";
    Entered e;
    e.max = 42;
    prepare(0, {{kG1, kCg1}}, e)->doUpdateGrpDtl(-1);
    EXPECT_EQ(ombrel("dtl_total_max", 900004), "42");
    EXPECT_EQ(ombrel("dtl_total_max", 900003), "41");
}

TEST_F(CourseGroups, AModeOrStatusOutsideTheBoxesIsKept)
{
    Entered e;
    // An empty status and mode are not written: the stored BOTH and R stay, and Ombrel gets the
    // stored values.
    e.status = "";
    e.mode = "";
    prepare(-1, {{kG3, kCg3}}, e)->doUpdateGrpDtl(-1);
    EXPECT_EQ(courseGroup("RTRIM(cgModeOfStudy)", kCg3), "BOTH");
    EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg3), "R");
    EXPECT_EQ(ombrel("dtl_studymode_type", 0), "BOTH");
    EXPECT_EQ(ombrel("dtl_fr_type", 0), "R");
    // Option 1, the mode, keeps the stored mode too.
    prepare(1, {{kG3, kCg3}}, e)->doUpdateGrpDtl(-1);
    EXPECT_EQ(courseGroup("RTRIM(cgModeOfStudy)", kCg3), "BOTH");
}

TEST_F(CourseGroups, AFailingWriteLosesNoProgram)
{
    Entered e;
    e.status = "MUCH TOO LONG"; // does not fit the column: the update after the programs fails
    const QString before = programIds(kCg1);
    // The programs were written before the failing update, yet they are as they were, so the
    // failure takes the program rewrite back with it.
    EXPECT_THROW(prepare(-1, {{kG1, kCg1}}, e)->doUpdateGrpDtl(-1), QelError);
    EXPECT_EQ(programIds(kCg1), before);
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
}

TEST_F(CourseGroups, AFailedPostStopsTheSaveWithAClearError)
{
    InstallationSettings s = installation();
    // A free port with no server behind it, so the post fails.
    s.webHost = QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::freePort());
    setInstallation(s);
    try {
        prepare(-1, {{kG1, kCg1}})->doUpdateGrpDtl(-1);
        FAIL() << "no error";
    } catch (const QelError& e) {
        EXPECT_TRUE(e.description().contains("could not be reached")) << e.description().toStdString();
    }
    // The failed post leaves the stored maximum at 40.
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
    // Resets the process, so the changed installation settings do not outlive this test.
    TestServer::instance().resetProcess();
}

// --- The central change log ---

TEST_F(CourseGroups, MaximumOnlyWritesGroupPropertiesAndTheFlag)
{
    // Option 0, the maximum only, writes one group-properties row per group, no slot row, and the
    // faculty's update flag.
    auto save = prepare(0, {{kG1, kCg1}, {kG2, kCg2}});
    save->doUpdateGrpDtl(-1);
    save->doUpdateaChangesTables();
    EXPECT_EQ(count(data("aChanges_SlotInfo_EC")), 0);
    EXPECT_EQ(count(data("aChanges_grpProp_EC")), 2);
    RowSet row = sql("SELECT * FROM " + data("aChanges_grpProp_EC") + " WHERE chgpgrp = 'ZG1'");
    EXPECT_EQ(row.text("chgpId"), "0");
    EXPECT_EQ(row.text("chgpcrsCode"), "ZZG101");
    EXPECT_EQ(row.text("chgpgrpId"), number(kG1));
    EXPECT_EQ(row.text("chgpmaxStud"), "41");
    EXPECT_EQ(row.text("chgpgrpStatus"), "BOTH      "); // as read, with its padding
    EXPECT_EQ(row.text("chgpopenreg"), "1");
    EXPECT_EQ(row.text("chgpModeOfStudy"), "FT        ");
    EXPECT_EQ(items(row.text("chgpProgram")), QSet<QString>({"EC220 ", "EC221 "}));
    EXPECT_EQ(row.text("chgpSlotInfo"), "0:2;4,3:6;7");
    EXPECT_TRUE(row.isNull("chgpStaffNo"));
    EXPECT_EQ(value("SELECT faRequestUpdate FROM " + ref("afaculty") + " WHERE faName = 'EC'"), "1");
}

TEST_F(CourseGroups, AStatusChangeWritesTheSlotsOfEveryCourseGroupOnce)
{
    // Option 2, the status, writes the slots of every group of the course, across semesters and
    // faculties: 2 + 1 + 1 + 1 = 5.
    auto save = prepare(2, {{kG1, kCg1}, {kG2, kCg2}});
    save->doUpdateGrpDtl(-1);
    save->doUpdateaChangesTables();
    // ZG1 two slots, ZG2, ZG3 (earlier semester) and ZX1 (faculty CS) one each; ZG4 none.
    EXPECT_EQ(count(data("aChanges_SlotInfo_EC")), 5);
    EXPECT_EQ(count(data("aChanges_SlotInfo_EC"), "chsigrp = 'ZX1'"), 1);
    EXPECT_EQ(count(data("aChanges_grpProp_EC")), 2);
    RowSet first =
        sql("SELECT * FROM " + data("aChanges_SlotInfo_EC") + " WHERE chsigrp = 'ZG1' AND chsidayIndex = 0");
    EXPECT_EQ(first.text("chsiId"), "0");
    EXPECT_EQ(first.text("chsigrpStatus"), "R         ");
    EXPECT_EQ(first.text("chsimodofstudy"), "FT        ");
    EXPECT_EQ(first.text("chsistartIndex"), "2");
    EXPECT_EQ(first.text("chsiendIndex"), "4");
    EXPECT_EQ(first.text("chsiRoom"), "ZR1,ZR2");
    EXPECT_EQ(first.text("chsiIntrucType"), "S");
    RowSet second =
        sql("SELECT * FROM " + data("aChanges_SlotInfo_EC") + " WHERE chsigrp = 'ZG1' AND chsidayIndex = 3");
    // A slot with no room gives NULL, not an empty string.
    EXPECT_TRUE(second.isNull("chsiRoom"));
    EXPECT_EQ(second.text("chsiIntrucType"), "T");
    EXPECT_TRUE(sql("SELECT chsiprogram FROM " + data("aChanges_SlotInfo_EC") + " WHERE chsigrp = 'ZG3'")
                    .isNull("chsiprogram"));
}

TEST_F(CourseGroups, GroupWithoutSlotsOrProgramsAndProgramsInAnotherOrder)
{
    // ZG4: no slot and no program.
    auto save = prepare(0, {{kG4, kCg4}});
    // Only the change log is written; ZG4 has no slot, so its slot info is an empty string, while
    // its missing programs give NULL.
    save->doUpdateaChangesTables();
    RowSet row = sql("SELECT * FROM " + data("aChanges_grpProp_EC"));
    EXPECT_EQ(row.text("chgpSlotInfo"), "");
    EXPECT_FALSE(row.isNull("chgpSlotInfo"));
    EXPECT_TRUE(row.isNull("chgpProgram"));
    EXPECT_EQ(count(data("aChanges_SlotInfo_EC")), 0);

    // The same programs in another order in the staging database count as a change.
    sql("DELETE FROM " + staged("aCrsGrpProg") + " WHERE cgpcgId = " + number(kCg1));
    sql("INSERT INTO " + staged("aCrsGrpProg") + " VALUES (0, " + number(kCg1) + ", " +
        number(programId("EC221")) + "), (0, " + number(kCg1) + ", " + number(programId("EC220")) + ")");
    prepare(0, {{kG1, kCg1}})->doUpdateaChangesTables();
    EXPECT_EQ(count(data("aChanges_SlotInfo_EC")), 5);
}

TEST_F(CourseGroups, CentralListAndTriggerTests)
{
    clsGrpDtl groups;
    // Only a group that the central list holds for the course is found.
    EXPECT_TRUE(groups.iscgIdExistInCentralSvr(kCourse, kG1));
    EXPECT_FALSE(groups.iscgIdExistInCentralSvr(kCourse, kG3));
    // Only autotrigger 1 gives true; 2 and a faculty with no row give false.
    EXPECT_FALSE(groups.getTriggerCentralSvrStatusFromCentral());
    sql("UPDATE " + ref("afaculty") + " SET autotrigger = 1 WHERE faName = 'EC'");
    EXPECT_TRUE(groups.getTriggerCentralSvrStatusFromCentral());
    sql("UPDATE " + ref("afaculty") + " SET autotrigger = 2 WHERE faName = 'EC'");
    EXPECT_FALSE(groups.getTriggerCentralSvrStatusFromCentral());
    setFacultyBranchCode("ZZ"); // no such faculty row
    EXPECT_FALSE(groups.getTriggerCentralSvrStatusFromCentral());

    // The trigger flag is written as adValue of TriggerServer in the staging database.
    groups.UpdateTriggerCentralSvrStatusAtQEL("1");
    EXPECT_EQ(value("SELECT adValue FROM " + staged("aAdminData") + " WHERE adParam = 'TriggerServer'"), "1");
}

TEST_F(CourseGroups, AFacultyCodeThatCannotNameATableWritesNothing)
{
    // A code that cannot form a table name throws before anything is written, so the update flag
    // stays 0.
    setFacultyBranchCode("EC;x");
    EXPECT_THROW(prepare(2, {{kG1, kCg1}})->doUpdateaChangesTables(), QelError);
    clsGrpDtl groups;
    EXPECT_THROW(groups.iscgIdExistInCentralSvr(kCourse, kG1), QelError);
    EXPECT_EQ(value("SELECT faRequestUpdate FROM " + ref("afaculty") + " WHERE faName = 'EC'"), "0");
}
