// The transfer to the registration system against a real server: the lock and its arithmetic, the
// checks, the run's change rows and lists, and a failure that leaves the data database as it was.
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <atomic>
#include <thread>

#include "exchange/TransferFixture.h"
#include "exchange/TransferLock.h"
#include "exchange/clsTransferData.h"
#include "platform/QelError.h"
#include "support/TwoUsers.h"

namespace
{
// Adds helpers that read the run's output tables in a fixed row order, so results compare as
// string lists whatever order the server returns, and helpers that install server triggers to
// delay or break a run.
class Transfer : public TransferFixture
{
protected:
    static QString stagedNextChgpId()
    {
        // The id the run's group-property rows are expected to carry: one past the largest staged
        // chgpId. COALESCE turns the NULL maximum of an empty table into 0, so an empty table
        // gives "1" and a largest id of 4 gives "5".
        return QString::number(
            value("SELECT COALESCE(MAX(chgpId), 0) + 1 FROM " + staged("aChanges_GrpProp")).toInt());
    }
    static QStringList crsGrpList()
    {
        // Sorted by course id, then group id, so the same pairs always give the same list.
        return rows("SELECT cgcrsId, cgcrsCode, cggrpId, cggrp FROM " + data("aListOfCrsGrp_TRF") +
                    " ORDER BY cgcrsId, cggrpId");
    }
    static QStringList deletedRows()
    {
        return rows("SELECT chdgId, chdggrpId, chdgCrsCode, chdggrp FROM " + data("aChanges_DeletedGrp_TRF") +
                    " ORDER BY chdggrpId");
    }
    // The request flag's update held up by the server for a second (its trigger dropped with the
    // guard): a writer is then between its change rows and its flag.
    [[nodiscard]] static auto slowRequestFlag()
    {
        // Fires only when faRequestUpdate changes to 1 from another value, so other updates of the
        // faculty row are not slowed. SLEEP's result goes into a user variable because the trigger
        // body cannot hand back a result.
        sql("CREATE TRIGGER " + ref("trf_slow_flag") + " BEFORE UPDATE ON " + ref("afaculty") +
            " FOR EACH ROW IF NEW.faRequestUpdate = 1 AND OLD.faRequestUpdate <> 1 THEN SET @slept = "
            "SLEEP(1); END IF");
        // The caller must hold the returned guard. The trigger lasts only as long as the guard
        // does, and its drop runs when the guard leaves scope.
        return qScopeGuard([] { sql("DROP TRIGGER " + ref("trf_slow_flag")); });
    }
    static void failOnCourseList(bool on)
    {
        // Dropping first lets the call be repeated, and with on false it only removes the trigger.
        sql("DROP TRIGGER IF EXISTS " + data("trf_fail"));
        // SIGNAL with SQLSTATE '45000' rejects every insert into the course list, so a run fails
        // partway through its writes.
        if (on)
            sql("CREATE TRIGGER " + data("trf_fail") + " BEFORE INSERT ON " + data("aListOfCourses_TRF") +
                " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'course list refused'");
    }
};

// Age is (now - stored) mod 60. From 58 to 2 it is 4, from 31 to 30 it is 59. The cases put the
// edge between 5 minutes (still held) and 6 minutes (stale).
TEST(TransferLockAge, MinutesPastTheHourModuloSixty)
{
    struct Case {
        int stored, now, age;
        bool stale;
    };
    for (const Case& c : {Case{58, 2, 4, false}, Case{58, 4, 6, true}, Case{10, 15, 5, false},
                          Case{10, 16, 6, true}, Case{30, 30, 0, false}, Case{31, 30, 59, true}}) {
        // The pair is streamed into the message so a failure names its case.
        EXPECT_EQ(TransferLock::age(c.stored, c.now), c.age) << c.stored << "->" << c.now;
        EXPECT_EQ(TransferLock::isStale(c.stored, c.now), c.stale) << c.stored << "->" << c.now;
    }
}

TEST_F(Transfer, FirstTestCreatesBothLockRowsFree)
{
    // Before the first test there are no lock rows. The test call creates both as free (-1) and
    // returns "" for "nobody".
    EXPECT_TRUE(lockRows().isEmpty());
    EXPECT_EQ(clsTransferData().isTransferInProcess(), "");
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|-1", "UserTransfer|-1"}));
    // The two lock rows are the only aAdminData rows stored with neither campus nor faculty.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + tt("aAdminData") + " WHERE campus IS NULL AND faculty IS NULL"),
              "2");
}

TEST_F(Transfer, LockTakenAtMinute58IsHeldAtMinute2AndStaleAtMinute4)
{
    setLock("58", "ALI");
    // Age is (2 - 58) mod 60 = 4, so the lock is held and the holder's name comes back.
    at(11, 2);
    EXPECT_EQ(clsTransferData().isTransferInProcess(), "ALI");
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|58", "UserTransfer|ALI"}));
    // Age 6 is stale. The test frees Transferstatus to -1 but leaves the last holder's name in
    // UserTransfer.
    at(11, 4);
    EXPECT_EQ(clsTransferData().isTransferInProcess(), "");
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|-1", "UserTransfer|ALI"}));

    // A run that began 62 minutes ago counts as 2 minutes old.
    setLock("28", "HAFIZ");
    // Age is (30 - 28) = 2, held. At minute 34 the age is 6, stale.
    at(11, 30);
    EXPECT_EQ(clsTransferData().isTransferInProcess(), "HAFIZ");
    at(11, 34);
    EXPECT_EQ(clsTransferData().isTransferInProcess(), "");
}

// Each thread opens its own root connection and then waits until both are open, so the two take
// statements run as close together as possible.
TEST_F(Transfer, TwoWorkstationsTakingAFreeLockAtOnceOneWins)
{
    setLock("-1", "-1");
    std::atomic<int> ready{0};
    int taken[2] = {0, 0};
    auto take = [&](int i) {
        Connection c;
        c.open(TestServer::instance().server().rootConnectionString(kDb));
        ++ready;
        // Busy-wait on the atomic counter: neither thread takes the lock before the other's
        // connection is ready.
        while (ready < 2) {
        }
        c.execute(TransferLock::takeStatement(30 + i));
        // Each connection asks whether its own take succeeded. The first expectation requires
        // exactly one of them to report 1.
        taken[i] = c.execute(TransferLock::takenStatement()).field("taken").toInt();
    };
    std::thread a(take, 0), b(take, 1);
    a.join();
    b.join();
    EXPECT_EQ(taken[0] + taken[1], 1);
    // The stored minute is the winner's: 30 for thread 0, 31 for thread 1.
    EXPECT_EQ(lockRows().first(), QString("Transferstatus|%1").arg(taken[0] ? 30 : 31));

    // The run of a workstation that lost writes nothing and reports it.
    clsTransferData loser;
    // This instance never called isTransferInProcess while the lock is held by one of the threads,
    // and its run returns false.
    EXPECT_FALSE(loser.doChkChanges());
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + data("aChanges_grpProp_TRF")), "0");
    EXPECT_EQ(lockRows().last(), "UserTransfer|-1");
}

// A pending transfer counts only while faRequestUpdate is 1 and change rows remain. With the flag
// down, the check empties all four change tables instead.
TEST_F(Transfer, PendingTransferWaitsOnlyWhileTheFlagIsUpAndRowsRemain)
{
    clsTransferData t;
    const QString deleted = "INSERT INTO " + data("aChanges_DeletedGrp_TRF") + " VALUES (0, 1, 'X', 'G')";
    sql("UPDATE " + ref("afaculty") + " SET faRequestUpdate = 1 WHERE faId = 921");
    // Flag up but no change rows: nothing pending.
    EXPECT_FALSE(t.isPrevTransferStillExist());
    sql(deleted);
    // Flag up with a row: pending, and the row is kept for the registration system.
    EXPECT_TRUE(t.isPrevTransferStillExist());
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + data("aChanges_DeletedGrp_TRF")), "1");

    sql("UPDATE " + ref("afaculty") + " SET faRequestUpdate = 0 WHERE faId = 921");
    sql("INSERT INTO " + data("aChanges_SlotInfo_TRF") +
        " (chsiId, chsicrsCode, chsigrp) VALUES (3, 'X', 'G')");
    sql("INSERT INTO " + data("aChanges_grpProp_TRF") +
        " (chgpId, chgpcrsCode, chgpgrp, chgpgrpId) VALUES (1, 'X', 'G', 1)");
    sql("INSERT INTO " + data("aChanges_ClashInfo_TRF") + " VALUES (1, 'X', 1, 'G', 'Y', 2, 'H', 1)");
    // Flag down: not pending, even with rows in three tables.
    EXPECT_FALSE(t.isPrevTransferStillExist());
    for (const char* table : {"aChanges_SlotInfo_TRF", "aChanges_grpProp_TRF", "aChanges_ClashInfo_TRF",
                              "aChanges_DeletedGrp_TRF"})
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + data(table)), "0") << table;
}

// Missing codes are taken only from open courses that have a timetable slot. They are ordered by
// code and capped at 19.
TEST_F(Transfer, MissingCoursesAtMost19InCodeOrderAsStored)
{
    clsTransferData t;
    EXPECT_EQ(t.getCrsNotExistInOmbrel(), "");
    // 25 missing codes after a present one, and a closed course that is not looked up.
    sql("INSERT INTO " + ref("subject") +
        " VALUES (960100, 'TRA100', 'a', 3, 0, 1, NULL), (960101, 'TRC999', 'c', "
        "3, 0, 0, NULL)");
    sql("INSERT INTO " + ref("aCourse") + " VALUES ('TRA100', NULL)");
    QStringList expected;
    // Ids rise while codes fall: i = 0 gives 960200/TRM125 and i = 24 gives 960224/TRM101. Sorting
    // by id would therefore list TRM125 first.
    for (int i = 0; i < 25; ++i) {
        const int id = 960200 + i;
        const QString code = QString("TRM%1").arg(125 - i);
        sql(QString("INSERT INTO %1 VALUES (%2, '%3', 'm', 3, 0, 1, NULL)")
                .arg(ref("subject"))
                .arg(id)
                .arg(code));
        sql(QString("INSERT INTO %1 (Sbj_ID, DayIndex, StartIndex, EndIndex) VALUES (%2, 0, 0, 1)")
                .arg(tt("Slot_Sbj"))
                .arg(id));
    }
    // The first 19 by code, TRM101 to TRM119. TRM120 to TRM125 are cut off.
    for (int i = 1; i <= 19; ++i)
        expected << QString("TRM%1").arg(100 + i);
    // TRA100 exists in aCourse and TRC999 is closed, so neither is listed even with a slot.
    for (const int id : {960100, 960101})
        sql(QString("INSERT INTO %1 (Sbj_ID, DayIndex, StartIndex, EndIndex) VALUES (%2, 0, 0, 1)")
                .arg(tt("Slot_Sbj"))
                .arg(id));
    EXPECT_EQ(t.getCrsNotExistInOmbrel(), expected.join(','));

    // A code stored with a trailing blank is looked up trimmed and listed as stored.
    sql("DELETE FROM " + tt("Slot_Sbj") + " WHERE Sbj_ID >= 960200");
    sql("INSERT INTO " + ref("subject") +
        " VALUES (960300, 'TRB1 ', 'b', 3, 0, 1, NULL), (960301, 'TRB2 ', 'b', 3, "
        "0, 1, NULL)");
    sql("INSERT INTO " + ref("aCourse") + " VALUES ('TRB2', NULL)");
    sql("INSERT INTO " + tt("Slot_Sbj") +
        " (Sbj_ID, DayIndex, StartIndex, EndIndex) VALUES (960300, 0, 0, 1), "
        "(960301, 0, 0, 1)");
    // 'TRB2 ' matches 'TRB2' after trimming and is absent. 'TRB1 ' is missing and is reported with
    // its trailing blank.
    EXPECT_EQ(t.getCrsNotExistInOmbrel(), "TRB1 ");
}

TEST_F(Transfer, PermissionStaffNumbersAndCoordinators)
{
    clsTransferData t;
    EXPECT_TRUE(t.isFacultyBranchCanTransferData());
    // Setting faAllowTransfer to 0 for faculty 921 withdraws permission.
    sql("UPDATE " + ref("afaculty") + " SET faAllowTransfer = 0 WHERE faId = 921");
    EXPECT_FALSE(t.isFacultyBranchCanTransferData());

    EXPECT_EQ(t.isAllStaffHasStaffNum(), "");
    sql("INSERT INTO " + tt("Staff") +
        " (Staff_ID, Staff_Num, Staff_No, stfPrivilege) VALUES (2, 'S2', '  ', 1)");
    // A Staff_No of blanks counts as missing, and the staff member is reported by Staff_Num.
    EXPECT_EQ(t.isAllStaffHasStaffNum(), "S2");
    EXPECT_FALSE(t.isLstOfCoursesExist());
}

TEST_F(Transfer, FullRunWritesEveryChangeRowAndList)
{
    QLabel step, course;
    clsTransferData t;
    t.setProgressLabels(&step, &course);
    // Read before the run: the expected rows carry the id one past the staged rows as they stand
    // at this point.
    const QString chgpId = stagedNextChgpId();
    // Each run in these tests calls isTransferInProcess before doChkChanges.
    ASSERT_EQ(t.isTransferInProcess(), "");
    ASSERT_TRUE(t.doChkChanges());

    const QString staffNo = "AB123456789012"; // 15 characters, less the apostrophe
    // Padded values such as "TG1 " and "BOTH      " are compared as stored, not trimmed. The group
    // without a staff number carries 0.
    EXPECT_EQ(
        rows("SELECT * FROM " + data("aChanges_grpProp_TRF") + " ORDER BY chgpgrpId"),
        (QStringList{chgpId + "|TRF101|TG1 |961001|40|BOTH      |1|FULL      |P1    ,P2    |1:2;4,3:0;2|" +
                         staffNo,
                     chgpId + "|TRF101|TG2|961002|25|UG        |0|PART      |NULL|1:2;4|0"}));
    EXPECT_EQ(rows("SELECT * FROM " + data("aChanges_SlotInfo_TRF") + " ORDER BY chsigrp, chsidayIndex"),
              (QStringList{"1|TRF101|TG1|FULL|BOTH|P1    ,P2    |1|2|4|R1|KULIAH",
                           "1|TRF101|TG1|FULL|BOTH|P1    ,P2    |3|0|2|NULL|TUTORIAL",
                           "1|TRF101|TG2|PART|UG|NULL|1|2|4|R1|KULIAH"}));
    EXPECT_EQ(rows("SELECT * FROM " + data("aChanges_ClashInfo_TRF")),
              QStringList{"5|TRF101|961001|TG1 |TRF103|961001|TG1 |1"});
    EXPECT_EQ(deletedRows(), QStringList{"0|961009|TRF101|TGX"});
    EXPECT_EQ(crsGrpList(), (QStringList{"960001|TRF101|961001|TG1 ", "960001|TRF101|961002|TG2",
                                         "960003|TRF103|961001|TG1 "}));
    EXPECT_EQ(rows("SELECT * FROM " + data("aListOfCourses_TRF") + " ORDER BY crsCode, equivalentCrsCode"),
              (QStringList{"TRF101|E1", "TRF101|E2", "TRF102|-"}));
    // After a run the lock minute is freed, but UserTransfer keeps the name of the user who ran
    // it.
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|-1", "UserTransfer|HAFIZ"}));
    EXPECT_EQ(faculty("faRequestUpdate"), "1");
    EXPECT_EQ(faculty("faCreateCrsFiles"), "1");
    // The step label keeps the last step, and the course label is cleared at the end.
    EXPECT_EQ(step.text(), "Processing step 5 of 5");
    EXPECT_EQ(course.text(), "");
}

TEST_F(Transfer, BatchIdFollowsTheSlotRowsLeftAndTheListFollowsTheTimetable)
{
    // A slot change row with id 7 is left over, so this run's slot rows take 8, one past it.
    sql("INSERT INTO " + data("aChanges_SlotInfo_TRF") +
        " (chsiId, chsicrsCode, chsigrp) VALUES (7, 'X', 'G')");
    // With the course-group list empty, the run treats this as a first transfer.
    sql("DELETE FROM " + data("aListOfCrsGrp_TRF"));
    clsTransferData t;
    t.isTransferInProcess();
    ASSERT_TRUE(t.doChkChanges());
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(DISTINCT chsiId ORDER BY chsiId) FROM " + data("aChanges_SlotInfo_TRF")),
        "7,8");
    // First transfer: every pair listed, nothing deleted.
    EXPECT_EQ(crsGrpList().size(), 3);
    EXPECT_TRUE(deletedRows().isEmpty());

    // TG2 leaves TRF101's slot, and the course group of "TG1 " in TRF103 goes while its slot stays.
    sql("DELETE FROM " + tt("Slot_Grp") + " WHERE SbjSlot_ID = 1 AND Grp_ID = 961002");
    sql("DELETE FROM " + tt("aCourseGroup") + " WHERE cgId = 962004");
    ASSERT_TRUE(t.doChkChanges());
    EXPECT_EQ(deletedRows(), (QStringList{"0|961001|TRF103|TG1 ", "0|961002|TRF101|TG2"}));
    EXPECT_EQ(crsGrpList(), QStringList{"960001|TRF101|961001|TG1 "});

    // The pair returns: listed again.
    sql("INSERT INTO " + tt("Slot_Grp") + " VALUES (1, 961002)");
    ASSERT_TRUE(t.doChkChanges());
    // TRF103's "TG1 " stays out because its course group is still gone.
    EXPECT_EQ(crsGrpList(), (QStringList{"960001|TRF101|961001|TG1 ", "960001|TRF101|961002|TG2"}));
}

TEST_F(Transfer, AnotherFacultyInTheSameDatabaseIsNeitherReadNorWritten)
{
    // Everything the run writes into the faculty's tables, table by table.
    const auto written = [] {
        QStringList all;
        for (const char* table : {"aChanges_SlotInfo_TRF", "aChanges_grpProp_TRF", "aChanges_ClashInfo_TRF",
                                  "aChanges_DeletedGrp_TRF", "aListOfCrsGrp_TRF", "aListOfCourses_TRF"}) {
            QStringList tableRows = rows("SELECT * FROM " + data(table));
            tableRows.sort();
            all << QString::fromLatin1(table) << tableRows;
        }
        return all;
    };
    // The course-group list is left out here. It is restored from listBefore below, so the second
    // run starts from the same list as the first.
    const auto emptyTables = [] {
        for (const char* table : {"aChanges_SlotInfo_TRF", "aChanges_grpProp_TRF", "aChanges_ClashInfo_TRF",
                                  "aChanges_DeletedGrp_TRF", "aListOfCourses_TRF"})
            sql("DELETE FROM " + data(table));
    };
    const QStringList listBefore = rows("SELECT * FROM " + data("aListOfCrsGrp_TRF"));
    clsTransferData t;
    t.isTransferInProcess();
    ASSERT_TRUE(t.doChkChanges());
    const QStringList alone = written();

    // Faculty 85 of the same campus: a course of its own and a group of its own in TRF101, each
    // with a course group, a program and a slot in a room of its own, and a staff member.
    emptyTables();
    sql("DELETE FROM " + data("aListOfCrsGrp_TRF"));
    for (const QString& row : listBefore) {
        const QStringList f = row.split('|');
        // Fields 0 and 2 are ids and go in unquoted. Fields 1 and 3 are text.
        sql("INSERT INTO " + data("aListOfCrsGrp_TRF") + " VALUES (" + f[0] + ", '" + f[1] + "', " + f[2] +
            ", '" + f[3] + "')");
    }
    sql("INSERT INTO " + ref("subject") + " VALUES (960004, 'TRF104', 'Lain', 3, 0, 1, 'APPROVED')");
    sql("INSERT INTO " + tt("aEquivalentCode") + " VALUES (960004, 'E9')");
    sql("INSERT INTO " + tt("Grp") +
        " (Grp_ID, Grp, campus, faculty) VALUES (961101, 'OG1', 81, 85), (961102, 'OG2', 81, 85)");
    sql("INSERT INTO " + tt("Room") +
        " (Room_ID, Room, Capacity, campus, faculty) VALUES (2, 'OR1', 40, 81, 85)");
    sql("INSERT INTO " + tt("aCourseGroup") +
        " VALUES (962101, 960004, 961101, 10, 'BOTH', '1', 'FULL'), (962102, 960001, 961102, 10, 'BOTH', "
        "'1', "
        "'FULL')");
    sql("INSERT INTO " + tt("aCrsGrpProg") + " VALUES (3, 962101, 1), (4, 962102, 2)");
    sql("INSERT INTO " + tt("Slot_Sbj") +
        " (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, ssitId, campus, faculty) VALUES "
        "(11, 960004, 4, 1, 2, 1, 81, 85), (12, 960001, 4, 3, 4, 1, 81, 85)");
    sql("INSERT INTO " + tt("Slot_Grp") + " VALUES (11, 961101), (12, 961102)");
    sql("INSERT INTO " + tt("Slot_Room") + " VALUES (11, 2), (12, 2)");
    sql("INSERT INTO " + tt("Staff") +
        " (Staff_ID, Staff_Num, Staff_No, stfPrivilege, campus, faculty) VALUES (2, 'S9', 'OTHER9', 1, 81, "
        "85)");
    sql("INSERT INTO " + tt("Slot_Staff") +
        " (sstId, SbjSlot_ID, Staff_ID) VALUES ('2', 11, 2), ('3', 12, 2)");
    // With faculty 85's rows added, the run must write exactly what it wrote alone.
    ASSERT_TRUE(t.doChkChanges());
    const QStringList shared = written();
    EXPECT_EQ(shared, alone);
    // No name or id of faculty 85 may appear in any written row.
    for (const QString& text : {"OG1", "OG2", "TRF104", "OR1", "OTHER9", "E9", "961101", "961102"})
        EXPECT_FALSE(shared.join('\n').contains(text)) << text.toStdString();
}

TEST_F(Transfer, FailureLeavesTheDataDatabaseAsItWasAndFreesTheLock)
{
    const QStringList listBefore = crsGrpList();
    // The course-list insert fails, so the run throws after it has begun writing.
    failOnCourseList(true);
    clsTransferData t;
    t.isTransferInProcess();
    EXPECT_THROW(t.doChkChanges(), QelError);
    // Removed straight away, because this fixture does not drop the trigger itself.
    failOnCourseList(false);
    for (const char* table : {"aChanges_SlotInfo_TRF", "aChanges_grpProp_TRF", "aChanges_ClashInfo_TRF",
                              "aChanges_DeletedGrp_TRF", "aListOfCourses_TRF"})
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + data(table)), "0") << table;
    // The failed run leaves the course-group list and every change table as they were, frees the
    // lock minute and keeps the request flag at 0.
    EXPECT_EQ(crsGrpList(), listBefore);
    EXPECT_EQ(lockRows().first(), "Transferstatus|-1");
    EXPECT_EQ(faculty("faRequestUpdate"), "0");
}

TEST_F(Transfer, LongRunKeepsItsLockFresh)
{
    // Every time the run lets the event loop run, a minute passes and another workstation tests the
    // lock: it stays held by the run's user, however long the run lasts.
    QLabel step;
    clsTransferData t;
    t.setProgressLabels(&step, nullptr);
    t.isTransferInProcess();
    int minute = 0;
    // The clock starts at 10:00 and moves one minute on each tick.
    at(10, minute);
    QStringList holders;
    QTimer tick;
    // With an interval of 0 the timer fires whenever the run lets the event loop turn.
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        at(10, ++minute);
        // A separate instance tests the lock on each tick, as another workstation would.
        holders << clsTransferData().isTransferInProcess();
    });
    tick.start();
    ASSERT_TRUE(t.doChkChanges());
    tick.stop();
    // The run outlasts the stale age, so it must refresh its stored minute to stay held.
    EXPECT_GT(minute, TransferLock::kStaleAfterMinutes + 1);
    EXPECT_EQ(holders.count("HAFIZ"), holders.size()) << holders.join(',').toStdString();
    EXPECT_EQ(lockRows().first(), "Transferstatus|-1");
}

TEST_F(Transfer, TwoUsersTestingTheLockFirstStoreItsRowsOnceAndATransferStartsAfterwards)
{
    TwoUsers users;
    for (int user = 0; user < 2; ++user) {
        ASSERT_EQ(users.one(user, {"login", "81", "84", "0", "1", "TRF"}), "ok");
        ASSERT_EQ(users.one(user, {"timetable", kDb}), "ok");
    }
    for (int round = 0; round < 20; ++round) {
        // Each round starts with no lock rows, like the first use of a timetable.
        sql("DELETE FROM " + tt("aAdminData") + " WHERE adParam IN ('Transferstatus', 'UserTransfer')");
        EXPECT_EQ(users.both({"transfer-check"}).join(" / ").toStdString(), "free / free") << round;
        // Both users checked at once, yet exactly one pair of rows is stored, both free.
        EXPECT_EQ(lockRows().join(' ').toStdString(), "Transferstatus|-1 UserTransfer|-1") << round;
    }
    EXPECT_EQ(users.one(1, {"transfer", "ALI"}).toStdString(), "Transfer completed.");
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|-1", "UserTransfer|ALI"}));
}

TEST_F(Transfer, LockRowsStoredTwiceAreMadeOneAndTheTransferRuns)
{
    // Two inserts leave two rows of each parameter.
    for (const char* minute : {"-1", "-1"})
        sql("INSERT INTO " + tt("aAdminData") + " (adParam, adValue) VALUES ('Transferstatus', '" + minute +
            "'), ('UserTransfer', '-1')");
    clsTransferData t;
    EXPECT_EQ(t.isTransferInProcess(), "");
    // The check reduces them to one pair and the run then proceeds.
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|-1", "UserTransfer|-1"}));
    EXPECT_TRUE(t.doChkChanges());
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|-1", "UserTransfer|HAFIZ"}));
}
// One user's run is between its change rows and its request flag (held there by the server) when
// another user's check of a pending transfer starts: the check waits for the run, sees the flag and
// leaves the rows for the registration system.
TEST_F(Transfer, PendingCheckDuringAnotherUsersRunLeavesItsRows)
{
    TwoUsers users;
    for (int user = 0; user < 2; ++user) {
        ASSERT_EQ(users.one(user, {"login", "81", "84", "0", "1", "TRF"}), "ok");
        ASSERT_EQ(users.one(user, {"timetable", kDb}), "ok");
    }
    const QStringList answers = [&] {
        // The slow trigger lives only inside this lambda, so it is dropped before the expectations
        // below run.
        const auto slow = slowRequestFlag();
        return users.each({"transfer", "ALI"}, {"transfer-pending"}, 400000);
    }();
    EXPECT_EQ(answers.join(" / ").toStdString(), "Transfer completed. / pending");
    // The run's change rows are still there: the pending check did not clear them.
    EXPECT_NE(value("SELECT COUNT(*) FROM " + data("aChanges_grpProp_TRF")), "0");
    EXPECT_EQ(faculty("faRequestUpdate"), "1");
}

// The same for the change rows of another user's group details save and clash register mark: the
// check waits for them to reach their request flag and leaves them for the registration system.
TEST_F(Transfer, PendingCheckDuringAnotherUsersChangeRowsLeavesThem)
{
    struct Case {
        QStringList write;
        const char* table;
    };
    // Each case pairs a command that writes change rows with the table it writes.
    const Case cases[] = {
        {{"grpdtl-log", QString::number(kCrs1), QString::number(kG2)}, "aChanges_grpProp_TRF"},
        {{"clashmark", "TRF101", "TG2", "TRF102", "TG2"}, "aChanges_ClashInfo_TRF"}};
    TwoUsers users;
    for (int user = 0; user < 2; ++user) {
        ASSERT_EQ(users.one(user, {"login", "81", "84", "0", "1", "TRF"}), "ok");
        ASSERT_EQ(users.one(user, {"timetable", kDb}), "ok");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The flag is reset for each case, because the slow trigger fires only when the flag
        // changes to 1.
        sql("UPDATE " + ref("afaculty") + " SET faRequestUpdate = 0 WHERE faId = 921");
        const QStringList answers = [&] {
            const auto slow = slowRequestFlag();
            return users.each(c.write, {"transfer-pending"}, 400000);
        }();
        // The writer logs its rows and the check reports them pending instead of clearing them.
        EXPECT_EQ(answers.join(" / ").toStdString(), "logged / pending");
        EXPECT_NE(value("SELECT COUNT(*) FROM " + data(c.table)), "0");
        EXPECT_EQ(faculty("faRequestUpdate"), "1");
    }
}
} // namespace
