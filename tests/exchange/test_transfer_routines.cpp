// The transfer's routines that no step of the run calls, against a real server: the course and
// course-group questions on the timetable and staging databases, the staged deleted groups with
// their ids, the course code of an id, the copy of the staged change rows into the faculty's tables
// and the clearing of the staged rows.
#include "exchange/TransferFixture.h"
#include "exchange/clsTransferData.h"
#include "platform/QelError.h"

// Reaches the routines that no step calls.
class clsTransferDataAccess
{
public:
    static bool openForReg(const QString& code, bool inTimetable)
    {
        return clsTransferData().isCrsOpenForRegInTT(code, inTimetable);
    }
    static bool crsGrpExists(qint32 crsId, qint32 grpId)
    {
        return clsTransferData().isCrsGrpExist(crsId, grpId);
    }
    static void insertDeleted(const QString& code, qint32 grpId, const QString& grp)
    {
        clsTransferData().doInsertDeletedGrp(code, grpId, grp);
    }
    static qint32 nextDeletedId() { return clsTransferData().getNewchdgId(); }
    static QString codeOf(qint32 crsId) { return clsTransferData().getSbjCodeForSbjId(crsId); }
    static void copyToCentral() { clsTransferData().doCopyChangesToCentral(); }
    static void clearChanges() { clsTransferData().doClearChanges(); }
    static QString emptyRoutines()
    {
        clsTransferData t;
        t.doEmptyStep();
        t.doNothing();
        return QStringLiteral("%1%2%3").arg(int(t.isExtraCheck1("x"))).arg(int(t.isExtraCheck2({}))).arg(t.m_chsiId);
    }
};

namespace
{
const char* const kStagedChanges[] = {"aChanges_SlotInfo", "aChanges_GrpProp", "aChanges_ClashInfo",
                                      "aChanges_DeletedGrp"};

class TransferRoutines : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        for (const char* t : kStagedChanges)
            sql("DELETE FROM " + staged(t));
        for (const char* t : {"Grp", "Slot_Sbj", "Slot_Grp"})
            sql("DELETE FROM " + staged(t));
    }
    void TearDown() override
    {
        for (const char* t : kStagedChanges)
            sql("DELETE FROM " + staged(t));
        TransferFixture::TearDown();
    }
};

TEST_F(TransferRoutines, CourseOpenForRegistrationOnEitherDatabase)
{
    const struct {
        QString code;
        bool inTimetable;
    } cases[] = {{"TRF101", true},
                 {"TRF102", true},
                 {"TRF103", false},
                 {"TRF109", false},
                 {"TRF101' or '1'='1", false},
                 {QString(3000, 'T'), false}};
    for (const auto& c : cases)
        EXPECT_EQ(clsTransferDataAccess::openForReg(c.code, true), c.inTimetable)
            << c.code.left(20).toStdString();

    // The staging database answers from its own slots: none, then one of TRF101 with a group.
    EXPECT_FALSE(clsTransferDataAccess::openForReg("TRF101", false));
    sql("INSERT INTO " + staged("Grp") + " (Grp_ID, Grp, campus, faculty) VALUES (961001, 'TG1', 81, 84)");
    sql("INSERT INTO " + staged("Slot_Sbj") +
        " (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex) VALUES "
        "(1, 960001, 1, 2, 4), (2, 960003, 1, 2, 4)");
    sql("INSERT INTO " + staged("Slot_Grp") + " VALUES (1, 961001), (2, 961001)");
    EXPECT_TRUE(clsTransferDataAccess::openForReg("TRF101", false));
    EXPECT_FALSE(clsTransferDataAccess::openForReg("TRF102", false));
    EXPECT_FALSE(clsTransferDataAccess::openForReg("TRF103", false)); // closed for registration
    for (const char* t : {"Grp", "Slot_Sbj", "Slot_Grp"})
        sql("DELETE FROM " + staged(t));
}

TEST_F(TransferRoutines, CourseGroupAndCourseCode)
{
    EXPECT_TRUE(clsTransferDataAccess::crsGrpExists(kCrs1, kG1));
    EXPECT_TRUE(clsTransferDataAccess::crsGrpExists(kCrs1, kG3));  // a course group without a slot
    EXPECT_FALSE(clsTransferDataAccess::crsGrpExists(kCrs2, kG2)); // a slot without a course group
    EXPECT_FALSE(clsTransferDataAccess::crsGrpExists(kCrs3, kG2));
    EXPECT_EQ(clsTransferDataAccess::codeOf(kCrs1), "TRF101");
    EXPECT_EQ(clsTransferDataAccess::codeOf(kCrs3), "TRF103");
    EXPECT_EQ(clsTransferDataAccess::codeOf(-1), "");
}

TEST_F(TransferRoutines, DeletedGroupsTakeTheNextIdAndClearingEmptiesTheStagedRows)
{
    EXPECT_EQ(clsTransferDataAccess::nextDeletedId(), 1);
    clsTransferDataAccess::insertDeleted("TRF101", kG1, "TG1 ");
    clsTransferDataAccess::insertDeleted("TRF101", kGone, "O'Neil");
    EXPECT_EQ(rows("SELECT chdgId, chdggrpId, chdggrp, chdgCrsCode FROM " + staged("aChanges_DeletedGrp") +
                   " ORDER BY chdgId"),
              (QStringList{"1|961001|TG1 |TRF101", "2|961009|O'Neil|TRF101"}));
    EXPECT_EQ(clsTransferDataAccess::nextDeletedId(), 3);

    // A name longer than the column is refused, and nothing of it stays.
    EXPECT_THROW(clsTransferDataAccess::insertDeleted("TRF101", kG2, QString(60, 'G')), QelError);
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + staged("aChanges_DeletedGrp")), "2");
    EXPECT_EQ(clsTransferDataAccess::nextDeletedId(), 3);

    sql("INSERT INTO " + staged("aChanges_SlotInfo") +
        " (chsiId, chsicrsCode, chsigrp) VALUES (1, 'TRF101', 'TG1')");
    sql("INSERT INTO " + staged("aChanges_GrpProp") +
        " (chgpId, chgpcrsCode, chgpgrp, chgpgrpId) VALUES "
        "(1, 'TRF101', 'TG1', 961001)");
    sql("INSERT INTO " + staged("aChanges_ClashInfo") +
        " VALUES (5, 'TRF101', 961001, 'TG1', 'TRF103', 961001, "
        "'TG1', 1)");
    clsTransferDataAccess::clearChanges();
    for (const char* t : kStagedChanges)
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + staged(t)), "0") << t;
    EXPECT_EQ(clsTransferDataAccess::emptyRoutines(), "110");
}

// Every staged change row reaches the faculty's table with the same values (NULL stays NULL, a
// quote stays one quote), the group properties without the staff number; an invalid faculty code
// copies nothing.
TEST_F(TransferRoutines, StagedChangesAreCopiedIntoTheFacultysTables)
{
    sql("INSERT INTO " + staged("aChanges_SlotInfo") +
        " VALUES (7, 'TRF101', 'O''G', 'FULL', 'BOTH', NULL, 1, 2, 4, 'R1,R2', 'KULIAH'), "
        "(7, 'TRF101', 'TG2', 'PART', 'UG', 'P1', 3, 0, 2, NULL, 'TUTORIAL')");
    sql("INSERT INTO " + staged("aChanges_GrpProp") +
        " VALUES (3, 'TRF101', 'TG1 ', 961001, 40, 'BOTH', 1, 'FULL', 'P1,P2', '1:2;4', 'S0001')");
    sql("INSERT INTO " + staged("aChanges_ClashInfo") +
        " VALUES (5, 'TRF101', 961001, 'TG1', 'TRF103', 961001, 'TG1', 1)");

    setFacultyBranchCode("T'RF");
    EXPECT_THROW(clsTransferDataAccess::copyToCentral(), QelError);
    setFacultyBranchCode("TRF");
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + data("aChanges_SlotInfo_TRF")), "0");

    clsTransferDataAccess::copyToCentral();
    EXPECT_EQ(rows("SELECT * FROM " + data("aChanges_SlotInfo_TRF") + " ORDER BY chsigrp"),
              (QStringList{"7|TRF101|O'G|FULL|BOTH|NULL|1|2|4|R1,R2|KULIAH",
                           "7|TRF101|TG2|PART|UG|P1|3|0|2|NULL|TUTORIAL"}));
    EXPECT_EQ(rows("SELECT * FROM " + data("aChanges_grpProp_TRF")),
              QStringList{"3|TRF101|TG1 |961001|40|BOTH|1|FULL|P1,P2|1:2;4|NULL"});
    EXPECT_EQ(rows("SELECT * FROM " + data("aChanges_ClashInfo_TRF")),
              QStringList{"5|TRF101|961001|TG1|TRF103|961001|TG1|1"});
    // The staged rows stay.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + staged("aChanges_SlotInfo")), "2");
}

} // namespace
