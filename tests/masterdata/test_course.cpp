// Courses of the shared course table and their equivalent codes: loading by id, by code and all,
// the save with its code check and new ids, the removal with its usage check and question, and
// equivalent codes with apostrophes.
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "db/DemoData.h"
#include "masterdata/clsCourse.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "support/TestServer.h"
#include "support/TwoUsers.h"
#include "support/WhileBoxIsOpen.h"

namespace
{
// Runs on the demo data's main campus and civil faculty; root is a root connection to the
// timetable database, opened once per test for direct writes and for count().
class Courses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        gCampusId = DemoData::kMainCampus;
        gFacultyId = DemoData::kCivilFaculty;
        MessageBox::clearShown();
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
    }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }
    // The course table lives in the reference database, so its name is qualified with the database
    // name in backticks.
    QString subject() const { return '`' + settings().referenceDb + "`.subject"; }

    // A new course's record as the course window sets it before its save.
    static clsCourse newCourse(const QString& code, const QString& name)
    {
        clsCourse c;
        c.setCrsCnt(1);
        c.setcrsCode(code);
        c.setcrsCreditHrs(3);
        // Id 0 with a null code marks a new course; with a code instead, the class looks up that
        // course's id, as the own-code test shows.
        c.setcrsId(0, QString());
        c.setcrsName(name);
        c.setcrsstfId(0);
        c.setcrsOpenForReg(1);
        return c;
    }

    // Saves a new course through the class as the course window does; returns its id.
    static qint32 saveNew(const QString& code, const QString& name)
    {
        clsCourse c = newCourse(code, name);
        EXPECT_TRUE(c.saveDataCrs());
        // After the save, getcrsId(1) holds the id the save gave the new course.
        return c.getcrsId(1);
    }

    qint64 count(const QString& sql) { return root.executeNative(sql).field(0).toLongLong(); }

    Connection root;
};

TEST_F(Courses, LoadsById_ByCodeAndAll)
{
    const qint32 id = saveNew("ZQ101", "Owner's Manual Writing");
    ASSERT_GT(id, 0);

    clsCourse byId;
    // With an id above 0, the code argument plays no part in the load.
    byId.setDataCourse(id, "ignored");
    ASSERT_EQ(byId.crsCnt(), 1);
    EXPECT_EQ(byId.getcrsCode(1), "ZQ101");
    EXPECT_EQ(byId.getcrsName(1), "Owner's Manual Writing");
    EXPECT_EQ(byId.getcrsCreditHrs(1), 3);
    EXPECT_EQ(byId.getcrsOpenForReg(1), 1);
    EXPECT_EQ(byId.getcrsDisplayCode(1), QString());

    clsCourse byCode;
    // Id 0 with a code loads the course of that code; id 0 with a null code, below, loads every
    // course.
    byCode.setDataCourse(0, "ZQ101");
    ASSERT_EQ(byCode.crsCnt(), 1);
    EXPECT_EQ(byCode.getcrsId(1), id);

    clsCourse all;
    all.setDataCourse(0, QString());
    EXPECT_EQ(all.crsCnt(), count("select count(*) from " + subject()));
    EXPECT_GT(all.crsCnt(), 1);
    EXPECT_EQ(all.getcrsIdForCrsCode("ZQ101"), id);
    // An unknown code gives id 0 and an unknown id gives an empty code.
    EXPECT_EQ(all.getcrsIdForCrsCode("NONE01"), 0);
    EXPECT_EQ(all.getCrsCodeForcrsId(id), "ZQ101");
    EXPECT_EQ(all.getCrsCodeForcrsId(-5), QString());
}

TEST_F(Courses, CourseIdsAreThirtyTwoBit)
{
    // Id 70000 is beyond the 16-bit range (largest 32767), so every read below shows that the id
    // is held in 32 bits.
    root.executeNative("insert into " + subject() +
                       " (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, status) values "
                       "(70000, 'ZB701', 'Big Id', 2, 0, 1, 'APPROVED')");
    clsCourse c;
    c.setDataCourse(70000, QString());
    ASSERT_EQ(c.crsCnt(), 1);
    EXPECT_EQ(c.getcrsId(1), 70000);
    EXPECT_EQ(c.getcrsStatus(1).trimmed(), "APPROVED");
    EXPECT_EQ(c.getcrsIdForCrsCode("ZB701"), 70000);
    EXPECT_EQ(c.getCrsCodeForcrsId(70000), "ZB701");
    // A new id is the largest id plus one: 70000 + 1 = 70001.
    EXPECT_EQ(saveNew("ZB702", "Next"), 70001);

    // The equivalent code is stored against the id found for the course code ZB701, which is
    // 70000.
    c.setcrsCode("ZB701");
    c.setcrsEquivalent("ZB7X");
    EXPECT_TRUE(c.saveEqCrsCode());
    EXPECT_EQ(count("select count(*) from aEquivalentCode where ecCrsId = 70000 and ecEqCrsCode = 'ZB7X'"),
              1);
}

TEST_F(Courses, SaveRefusesACodeOfAnotherCourseAndUpdatesItsOwn)
{
    const qint32 id = saveNew("ZS101", "First");
    const qint64 before = count("select count(*) from " + subject());

    // A new course under a code in use: code 11, the user told, nothing written.
    clsCourse dup = newCourse("ZS101", "Second");
    EXPECT_FALSE(dup.saveDataCrs());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"The Course you entered is already exist in the database"});
    EXPECT_EQ(count("select count(*) from " + subject()), before);

    // The course under its own code with id 0 and the code: an update of that course.
    clsCourse own;
    own.setCrsCnt(1);
    own.setcrsCode("ZS101");
    own.setcrsCreditHrs(4);
    // Id 0 with the existing code: the class finds that course's id, and the save updates the
    // course in place.
    own.setcrsId(0, "ZS101");
    own.setcrsName("Renamed");
    own.setcrsstfId(12);
    own.setcrsOpenForReg(0);
    EXPECT_EQ(own.getcrsId(1), id);
    EXPECT_TRUE(own.saveDataCrs());
    // The course count is unchanged, so no second row was added.
    EXPECT_EQ(count("select count(*) from " + subject()), before);
    RowSet row = root.executeNative("select Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg from " + subject() +
                                    " where Sbj_ID = " + QString::number(id));
    EXPECT_EQ(row.text("Sbj_Name"), "Renamed");
    EXPECT_EQ(row.field("Crd_Hrs").toInt(), 4);
    EXPECT_EQ(row.field("crsstfId").toInt(), 12);
    EXPECT_EQ(row.field("crsOpenForReg").toInt(), 0);
}

// An empty table gives 1 as the first new id; the check comes only after the table is restored, so
// the shared rows come back whatever id was given.
TEST_F(Courses, NewIdIsOneOnAnEmptyTable)
{
    root.executeNative("create table subject_keep as select * from " + subject());
    root.executeNative("delete from " + subject());
    const qint32 id = saveNew("ZE101", "Alone");
    root.executeNative("delete from " + subject());
    root.executeNative("insert into " + subject() + " select * from subject_keep");
    root.executeNative("drop table subject_keep");
    EXPECT_EQ(id, 1);
}

TEST_F(Courses, RemovalIsRefusedWhileTheCourseIsUsed)
{
    const qint32 id = saveNew("ZR101", "Removable");
    const QString sid = QString::number(id);
    const struct {
        const char* what;
        QString add;
        QString undo;
    } usages[] = {
        {"course group", "insert into aCourseGroup (cgId, cgCrsId, cgGrpId) values (990001, " + sid + ", 1)",
         "delete from aCourseGroup where cgId = 990001"},
        {"equivalent code", "insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (" + sid + ", 'ZR1X')",
         "delete from aEquivalentCode where ecCrsId = " + sid},
        {"slot",
         "insert into Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, ssWeight, ssitId, campus, faculty) "
         "values (" +
             sid + ", 0, 0, 1, 1, 1, 2, 5)",
         "delete from Slot_Sbj where Sbj_ID = " + sid},
    };
    // Each usage is added, tried and undone in turn, so each attempt sees only its own usage, and
    // all three kinds give the same refusal.
    for (const auto& u : usages) {
        root.executeNative(u.add);
        // Cleared on each round, so the comparison sees only the box of this attempt.
        MessageBox::clearShown();
        clsCourse c;
        c.setcrsCode("ZR101");
        EXPECT_FALSE(c.deleteDataCrs()) << u.what;
        EXPECT_EQ(
            MessageBox::shownTexts(),
            QStringList{"The selected course is being used in the slot data. Remove action cannot be done."})
            << u.what;
        root.executeNative(u.undo);
    }

    // Unused: the question; No keeps it, Yes removes it.
    MessageBox::clearShown();
    // The queued No answers the confirmation question, so the removal returns false and the row
    // stays.
    MessageBox::queueAnswer(MessageBox::No);
    clsCourse c;
    c.setcrsCode("ZR101");
    EXPECT_FALSE(c.deleteDataCrs());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to remove the selected course?"});
    EXPECT_EQ(count("select count(*) from " + subject() + " where Sbj_ID = " + sid), 1);
    MessageBox::queueAnswer(MessageBox::Yes);
    // The same object asks again, and this time takes the queued Yes.
    EXPECT_TRUE(c.deleteDataCrs());
    EXPECT_EQ(count("select count(*) from " + subject() + " where Sbj_ID = " + sid), 0);
}

TEST_F(Courses, EquivalentCodesWithApostrophesRoundTrip)
{
    // Apostrophes in both the course code and the equivalent code must be quoted on every path.
    const qint32 id = saveNew("ZQ'01", "Quoted");
    clsCourse c;
    c.setcrsCode("ZQ'01");
    c.setcrsEquivalent("O'B1");
    EXPECT_TRUE(c.saveEqCrsCode());
    // The same code again is refused in the window's words.
    c.setcrsEquivalent("O'B1");
    EXPECT_FALSE(c.saveEqCrsCode());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"This course code is already exist in the list of equivalent code for ZQ'01"});
    c.setcrsEquivalent("PLAIN1");
    EXPECT_TRUE(c.saveEqCrsCode());
    // A copy stored twice before the check was made.
    root.executeNative("insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (" + QString::number(id) +
                       ", 'O''B1')");
    EXPECT_EQ(count("select count(*) from aEquivalentCode where ecCrsId = " + QString::number(id)), 3);

    // Reloads the equivalent codes of the course code, duplicate included, which gives 3.
    c.setEquivalentCode();
    ASSERT_EQ(c.crsEquivCnt(), 3);
    QStringList codes;
    for (int i = 1; i <= c.crsEquivCnt(); ++i)
        codes << c.getcrsEquivalent(i);
    // Sorted, because the order of the load is not fixed.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"O'B1", "O'B1", "PLAIN1"}));

    // Removal takes every row of the course with exactly that code.
    c.setcrsCode("ZQ'01");
    c.setcrsEquivalent("O'B1");
    // Both O'B1 rows go, which leaves PLAIN1 alone.
    EXPECT_TRUE(c.deleteEqCrsCode());
    c.setEquivalentCode();
    ASSERT_EQ(c.crsEquivCnt(), 1);
    EXPECT_EQ(c.getcrsEquivalent(1), "PLAIN1");

    // A course that another user removed since it was chosen: refused in words, nothing stored.
    clsCourse unknown;
    unknown.setcrsCode("NONE99");
    unknown.setcrsEquivalent("ZZ0");
    // An unknown course makes the save throw QelError instead of returning false; a return ends in
    // ADD_FAILURE.
    try {
        unknown.saveEqCrsCode();
        ADD_FAILURE() << "the code was stored";
    } catch (const QelError& e) {
        EXPECT_EQ(e.description(),
                  "The course \"NONE99\" no longer exists: another user has removed it. Nothing was saved.");
    }
    EXPECT_EQ(count("select count(*) from aEquivalentCode where ecEqCrsCode = 'ZZ0'"), 0);
}

// Two users adding the same equivalent code to one course at the same moment, each in the course
// window: stored once, and the other user is told the window's words.
TEST_F(Courses, TwoUsersAddingOneEquivalentCodeAtOnceStoreItOnce)
{
    const qint32 id = saveNew("ZE01", "Equivalent");
    TwoUsers users;
    // Each user must log in and be answered "ok" before the rounds start.
    for (int user = 0; user < 2; ++user)
        ASSERT_EQ(users.one(user, {"login", "1", "1", "0", "1", "CIVIL"}), "ok");
    // Twenty rounds, each with a fresh code, give the simultaneous save many chances to store a
    // code twice.
    for (int r = 0; r < 20; ++r) {
        const QString code = "ZEQ" + QString::number(r);
        // Both users send the same request at once; answers holds one reply for each user.
        const QStringList answers = users.both({"eqcode", "ZE01", code});
        const std::string said = answers.join(" / ").toStdString();
        EXPECT_EQ(count("select count(*) from aEquivalentCode where ecCrsId = " + QString::number(id) +
                        " and ecEqCrsCode = '" + code + "'"),
                  1)
            << said;
        // Exactly one user is answered "saved" and the other gets the refusal in the window's
        // words.
        EXPECT_EQ(answers.filter(QRegularExpression("^saved$")).size(), 1) << said;
        EXPECT_EQ(
            answers
                .filter("refused This course code is already exist in the list of equivalent code for ZE01")
                .size(),
            1)
            << said;
    }
    // The course table is shared by every test, so the codes and the course are removed
    // afterwards.
    root.executeNative("delete from aEquivalentCode where ecEqCrsCode like 'ZEQ%'");
    root.executeNative("delete from " + subject() + " where Sbj_Code = 'ZE01'");
}

// The course save's refusal of a code in use is shown once the course table's lock is released:
// while that box is open, another user's course save goes through.
TEST_F(Courses, AnotherUsersSaveGoesThroughWhileTheDuplicateCodeBoxIsOpen)
{
    // ZD01 now exists, so the save below is refused.
    saveNew("ZD01", "Taken");
    TwoUsers users;
    ASSERT_EQ(users.one(0, {"login", "1", "1", "0", "1", "CIVIL"}), "ok");
    QString otherSave;
    QObject timers;
    // whileBoxIsOpen runs the other user's save while the refusal box is open; timers is what it
    // takes for that and lives until the test ends.
    whileBoxIsOpen(timers, [&] { otherSave = users.one(0, {"course", "ZD02", "Other"}); });
    // Real boxes are shown here; the scope guard turns them off again on any way out of the test.
    MessageBox::setShowBoxes(true);
    const auto restore = qScopeGuard([] { MessageBox::setShowBoxes(false); });
    clsCourse c = newCourse("ZD01", "Again");
    EXPECT_FALSE(c.saveDataCrs());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"The Course you entered is already exist in the database"});
    // The other save got "saved <id>" while the box was still open, so the course table was no
    // longer locked.
    EXPECT_TRUE(otherSave.startsWith("saved ")) << otherSave.toStdString();
    EXPECT_EQ(count("select count(*) from " + subject() + " where Sbj_Code = 'ZD02'"), 1);
    root.executeNative("delete from " + subject() + " where Sbj_Code in ('ZD01', 'ZD02')");
}

TEST_F(Courses, TwoUsersSavingOneNewCodeAtOnceMakeOneCourse)
{
    TwoUsers users;
    for (int user = 0; user < 2; ++user)
        ASSERT_EQ(users.one(user, {"login", "1", "1", "0", "1", "CIVIL"}), "ok");
    for (int r = 0; r < 20; ++r) {
        const QString code = "ZR" + QString::number(r);
        // Both users save the same new code at once; each round uses a fresh code.
        const QStringList answers = users.both({"course", code, "Race"});
        const std::string said = answers.join(" / ").toStdString();
        EXPECT_EQ(count("select count(*) from " + subject() + " where Sbj_Code = '" + code + "'"), 1) << said;
        // Only replies of the exact form "saved" followed by digits count as saves.
        const QStringList saved = answers.filter(QRegularExpression("^saved \\d+$"));
        ASSERT_EQ(saved.size(), 1) << said;
        // The id in the one successful reply must be the Sbj_ID that is actually stored for the
        // code.
        EXPECT_EQ(saved[0], "saved " + root.executeNative("select Sbj_ID from " + subject() +
                                                          " where Sbj_Code = '" + code + "'")
                                           .field(0)
                                           .toString());
        EXPECT_EQ(answers.filter("refused The Course you entered is already exist in the database").size(), 1)
            << said;
    }
    // All of this test's course codes start with ZR, so one pattern removes them.
    root.executeNative("delete from " + subject() + " where Sbj_Code like 'ZR%'");
}

} // namespace
