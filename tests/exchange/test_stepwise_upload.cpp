// The step-wise upload into the faculty's central data database: the steps in their order with
// their captions, the rows arriving centrally with NULL kept and apostrophes doubled, no second
// copy on a later run, and a failing step reported as a failure that a later call resumes.
#include "OlderExchangeFixture.h"
#include "exchange/TransDataProgress.h"
#include "exchange/clsDownloadData.h"
#include "support/TwoUsers.h"

namespace
{

// The only message box text a finished upload shows. Both the fresh run and the resumed run
// compare every shown text against this one string.
const QString kSuccess = "Your timetable data has been successfully transferred into Ombrel Central Server.";

// Fills the local timetable with a small set of rows across every table the upload copies,
// including NULLs and doubled apostrophes. It also collects each progress caption in m_captions,
// so a test can compare the exact caption sequence.
class StepwiseUpload : public OlderExchangeFixture
{
protected:
    void SetUp() override
    {
        OlderExchangeFixture::SetUp();
        // Two course groups, for courses 9101 and 9102. Centrally each row gains three trailing
        // columns, read back as NULL, for example "1|9101|1|25|NULL|NULL|NULL".
        runLocal("insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud) values (1, 9101, 1, 25), "
                 "(2, 9102, 1, 30)");
        runLocal("insert into aCrsGrpSlotSbj (cgsscgId, cgssSlotSbjId) values (1, 1), (2, 2)");
        // 'TX''01' is the SQL literal for TX'01. The central row must read TX'01, so the
        // apostrophe has to be doubled again when the upload writes it.
        runLocal("insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (9101, 'TX''01')");
        // Row 2 has a NULL description. Centrally it must stay NULL rather than become empty text,
        // and columnsOf shows it as the word NULL.
        runLocal(
            "insert into aInstructionType (itId, itType, itDescription) values (1, 'R', 'Kuliah O''Neil'), "
            "(2, 'AD', NULL)");
        // These two rows differ only in ptsSlotPos (0 and 1). Both must arrive, so rows sharing
        // slot and staff are not treated as duplicates.
        runLocal("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (1, 5, 0), (1, 5, 1)");
        runLocal("insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values "
                 "(1, '8AM', '08', '1', 91, 92)");
        runLocal("insert into Room (Room_ID, Room, Capacity, Description, campus, faculty) values "
                 "(1, 'BK1', 40, NULL, 91, 92)");
        runLocal("insert into Staff (Staff_ID, Staff_Num, Name, stfPrivilege, campus, faculty) values "
                 "(5, 'S5', 'Ann O''Neil', 1, 91, 92)");
        runLocal("insert into Grp (Grp_ID, Grp, campus, faculty) values (1, 'G1', 91, 92)");
        // Slot 1 has a weight, an instruction type and a date text. Slot 2 has NULL in all three.
        // Central Slot_Sbj has more columns than this insert, and the expected rows show the
        // extras as NULL.
        runLocal(
            "insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, "
            "ssitId, ssDatecreate, campus, faculty) values (1, 9101, 0, 1, 3, NULL, 1.5, 1, "
            "'1/3/2016 9:00', 91, 92), (2, 9102, 2, 4, 5, 1, NULL, NULL, NULL, 91, 92)");
        runLocal("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (1, 1), (2, 1)");
        // Slot 2 has a NULL room, expected centrally as "2|NULL".
        runLocal("insert into Slot_Room (SbjSlot_ID, Room_ID) values (1, 1), (2, NULL)");
        // Central Slot_Staff is expected as "1|5|FULL": three columns, with the week count '7' of
        // this row read back as FULL.
        runLocal("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values ('1', 1, 5, '7')");

        m_captions.clear();
        // Only the first callable of the target is set, and it appends each caption. The lambda
        // captures this, which is why TearDown clears the target before the fixture goes away.
        TransDataProgress::setTarget({[this](const QString& c) { m_captions << c; }, {}});
    }

    void TearDown() override
    {
        TransDataProgress::setTarget({});
        OlderExchangeFixture::TearDown();
    }

    // Every central table's rows, one text per table, for comparing whole states.
    static QStringList centralState()
    {
        QStringList state;
        // The table order is fixed, and tests index into the result. Entry 5 is aPTSlot, which the
        // fresh-run test replaces after adding a row.
        for (const char* t :
             {"aAdminData", "aCourseGroup", "aCrsGrpSlotSbj", "aEquivalentCode", "aInstructionType",
              "aPTSlot", "aTime", "Room", "Staff", "Slot_Grp", "Slot_Room", "Slot_Staff", "Slot_Sbj"})
            state << QString::fromLatin1(t) + ": " +
                         values(kCentralDb, QStringLiteral("select concat_ws('|', %1) from %2")
                                                .arg(columnsOf(t), QString::fromLatin1(t)))
                             .join(", ");
        return state;
    }

    static QString columnsOf(const char* table)
    {
        QStringList cols;
        // The column list comes from information_schema for the QEL_TOLD schema in ordinal order.
        // It therefore includes central-only columns, which the local rows never fill. QEL_TOLD is
        // the value of gFacultyDataDB that the fresh-run test checks.
        for (RowSet r = runCentral(QStringLiteral("select column_name from information_schema.columns where "
                                                  "table_schema = 'QEL_TOLD' and table_name = '%1' order by "
                                                  "ordinal_position")
                                       .arg(QString::fromLatin1(table)));
             !r.eof(); r.moveNext())
            cols << "ifnull(" + r.field(0).toString() + ", 'NULL')";
        return cols.join(", ");
    }

    // Builds "Process k of 18" for each k in the range except 9, 11 and 12. For example, (8, 18)
    // gives 8, 10, 13, 14, 15, 16, 17 and 18, which is eight captions.
    static QStringList expectedCaptions(int from, int to)
    {
        QStringList captions;
        for (int k = from; k <= to; ++k) {
            if (k != 9 && k != 11 && k != 12)
                captions << QStringLiteral("Process %1 of 18").arg(k);
        }
        return captions;
    }

    QStringList m_captions;
};

TEST_F(StepwiseUpload, FreshRunUploadsEveryTableInStepOrder)
{
    clsDownloadData upload;
    // initialise returns a reference to a different object from the one it was called on. That
    // companion is checked later to do nothing when it is not initialised itself.
    clsDownloadData& companion = upload.initialise();
    EXPECT_NE(&companion, &upload);
    EXPECT_EQ(upload.currentStep(), 1);
    EXPECT_EQ(upload.facultyBranchCode(), "TOLD");
    EXPECT_EQ(gFacultyDataDB, "QEL_TOLD");
    // Matches the two course ids, 9101 and 9102, that SetUp inserts.
    EXPECT_EQ(upload.courseCodesInUse().size(), 2);

    EXPECT_TRUE(upload.transferFromLocalToCentralDB());
    // Step 1 writes its number before and after; every later step but the last after it ends
    // (the numbers 8, 10 and 11 have no step and are passed over).
    QStringList expected{"Process 1 of 18"};
    expected << expectedCaptions(2, 18);
    EXPECT_EQ(m_captions, expected);
    EXPECT_EQ(TransDataProgress::caption(), "Process 18 of 18");
    EXPECT_EQ(TransDataProgress::value(), 100.0);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kSuccess});
    // 19 is one past the last step, 18, which is how a completed upload is recognised.
    EXPECT_EQ(upload.currentStep(), 19);
    EXPECT_EQ(upload.failureCount(), 0);

    const QStringList state = centralState();
    // SetUp inserts nothing into a local aAdminData, yet central aAdminData is expected to hold
    // DayStart and FacultyBranchCode rows.
    EXPECT_EQ(state, (QStringList{
                         "aAdminData: DayStart|2, FacultyBranchCode|TOLD",
                         "aCourseGroup: 1|9101|1|25|NULL|NULL|NULL, 2|9102|1|30|NULL|NULL|NULL",
                         "aCrsGrpSlotSbj: 1|1, 2|2",
                         "aEquivalentCode: 9101|TX'01",
                         "aInstructionType: 1|R|Kuliah O'Neil, 2|AD|NULL",
                         "aPTSlot: 1|5|0, 1|5|1",
                         "aTime: 1|8AM|08|1",
                         "Room: 1|BK1|40|NULL",
                         "Staff: 5|S5|Ann O'Neil|NULL|NULL|NULL",
                         "Slot_Grp: 1|1, 2|1",
                         "Slot_Room: 1|1, 2|NULL",
                         "Slot_Staff: 1|5|FULL",
                         "Slot_Sbj: 1|9101|0|1|3|NULL|1.5|1|NULL|NULL|1/3/2016 9:00|NULL, "
                         "2|9102|2|4|5|1|NULL|NULL|NULL|NULL|NULL|NULL",
                     }));

    // A completed upload runs nothing more and says nothing; the companion was never initialised.
    MessageBox::clearShown();
    // Both calls return false, and neither shows a message box.
    EXPECT_FALSE(upload.transferFromLocalToCentralDB());
    EXPECT_FALSE(companion.transferFromLocalToCentralDB());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // Initialised again, it finds every row (NULLs included) and adds only what is new.
    runLocal("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (2, 5, 0)");
    // A second initialise is needed before the new run. The rows already central, including those
    // with NULLs, must be matched so that only the added aPTSlot row changes the state.
    upload.initialise();
    EXPECT_TRUE(upload.transferFromLocalToCentralDB());
    QStringList withNewRow = state;
    withNewRow[5] = "aPTSlot: 1|5|0, 1|5|1, 2|5|0";
    EXPECT_EQ(centralState(), withNewRow);
}

TEST_F(StepwiseUpload, FailingStepIsReportedAndResumedByTheNextCall)
{
    // With the central aPTSlot renamed away, the step that writes it fails. The test then expects
    // the upload to stop with currentStep at 7.
    runCentral("rename table aPTSlot to aPTSlot_away");
    clsDownloadData upload;
    upload.initialise();
    EXPECT_FALSE(upload.transferFromLocalToCentralDB());
    // The failure is reported only through the false result and currentStep. No message box is
    // shown.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(upload.currentStep(), 7);
    // One call leaves failureCount equal to clsDownloadData::kStepAttempts.
    EXPECT_EQ(upload.failureCount(), clsDownloadData::kStepAttempts);
    EXPECT_EQ(m_captions.last(), "Process 7 of 18");
    // The steps before it are done; nothing after it ran.
    EXPECT_EQ(values(kCentralDb, "select cgsscgId from aCrsGrpSlotSbj"), (QStringList{"1", "2"}));
    EXPECT_TRUE(values(kCentralDb, "select SbjSlot_ID from Slot_Sbj").isEmpty());

    runCentral("rename table aPTSlot_away to aPTSlot");
    m_captions.clear();
    // The next call starts at step 8. aCrsGrpSlotSbj, written by an earlier step, still holds
    // exactly two rows afterwards, so the finished steps are not rerun.
    EXPECT_TRUE(upload.transferFromLocalToCentralDB());
    EXPECT_EQ(m_captions, expectedCaptions(8, 18));
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kSuccess});
    EXPECT_EQ(upload.currentStep(), 19);
    EXPECT_EQ(values(kCentralDb, "select cgsscgId from aCrsGrpSlotSbj"), (QStringList{"1", "2"}));
    // concat(ptsSlotSbjId, ptsSlotPos) turns the rows (1, 5, 0) and (1, 5, 1) into "10" and "11".
    EXPECT_EQ(values(kCentralDb, "select concat(ptsSlotSbjId, ptsSlotPos) from aPTSlot"),
              (QStringList{"10", "11"}));
    EXPECT_EQ(values(kCentralDb, "select SbjSlot_ID from Slot_Sbj"), (QStringList{"1", "2"}));
}

// Two users uploading the faculty's timetable at the same moment: every central row once.
TEST_F(StepwiseUpload, TwoUsersUploadingAtOnceStoreEachRowOnce)
{
    clsDownloadData alone;
    alone.initialise();
    ASSERT_TRUE(alone.transferFromLocalToCentralDB());
    // The state after one single-user upload is the reference that every concurrent round must
    // reproduce exactly.
    const QStringList once = centralState();
    TwoUsers users;
    for (int user = 0; user < 2; ++user) {
        // Each of the two users logs in with this campus and faculty, "0", "1" and branch TOLD. It
        // then opens the local timetable, and each answer must be "ok".
        ASSERT_EQ(
            users.one(user, {"login", QString::number(kCampus), QString::number(kFaculty), "0", "1", "TOLD"}),
            "ok");
        ASSERT_EQ(users.one(user, {"timetable", kLocalDb}), "ok");
    }
    for (int round = 0; round < 3; ++round) {
        // Each round empties every central table the upload fills, auploadInfo included, so both
        // users start from nothing.
        for (const char* table : {"auploadInfo", "aAdminData", "aCourseGroup", "aCrsGrpSlotSbj",
                                  "aEquivalentCode", "aInstructionType", "aPTSlot", "aTime", "Room", "Staff",
                                  "Slot_Grp", "Slot_Room", "Slot_Staff", "Slot_Sbj"})
            runCentral(QStringLiteral("delete from %1").arg(table));
        // Both users upload at once. Both must answer "uploaded", and the central state must equal
        // the single-user one, with no row stored twice. The round number is streamed to identify
        // which round failed.
        EXPECT_EQ(users.both({"upload"}).join(" / ").toStdString(), "uploaded / uploaded") << round;
        EXPECT_EQ(centralState().join('\n').toStdString(), once.join('\n').toStdString()) << round;
    }
}

} // namespace
