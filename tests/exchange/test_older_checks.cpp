// The older pre-transfer checks: slots in the midday hour with their time labels, exempted codes,
// slots with several groups, codes the registration system lacks, course groups with a maximum of
// 0, and a timetable without slots.
#include <QDateTime>

#include "OlderExchangeFixture.h"
#include "exchange/clsTransData.h"
#include "platform/Clock.h"
#include "platform/QelError.h"

// Reaches the request-update routine, which nothing in the program calls.
class clsTransDataAccess
{
public:
    static void requestUpdate(clsTransData& t) { t.doSetRequestUpdate(); }
};

namespace
{

class OlderChecks : public OlderExchangeFixture
{
protected:
    void SetUp() override
    {
        OlderExchangeFixture::SetUp();
        runLocal(
            "insert into Grp (Grp_ID, Grp, campus, faculty) values (1, 'G1', 91, 92), (2, 'G2', 91, 92)");
        // id, course, day, start period, end period (exclusive)
        runLocal("insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, campus, faculty) "
                 "values "
                 "(1, 9101, 0, 4, 6, 91, 92), (2, 9102, 1, 5, 6, 91, 92), (3, 9103, 2, 3, 5, 91, 92), "
                 "(4, 9103, 3, 6, 8, 91, 92), (5, 9104, 4, 5, 7, 91, 92), (6, 9105, 0, 0, 1, 91, 92)");
        runLocal("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (1, 1), (2, 1), (2, 2), (3, 1), (4, 1), "
                 "(5, 1), (6, 2)");
        runLocal("insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud) values (1, 9103, 1, 0), "
                 "(2, 9101, 1, 30), (3, 9104, 2, 0)");
        // TX105 stands only under the transfer's code column.
        run(settings().referenceDb,
            "delete from aCourse where crsCourseCode like 'TX%' or crsCourseCode1 like 'TX%'");
        run(settings().referenceDb, "insert into aCourse (crsCourseCode, crsCourseCode1) values "
                                    "('TX101', 'TX101'), ('TX102', 'TX102'), ('TX103', 'TX103'), "
                                    "('TX104', 'TX104'), ('TX105', NULL)");
        runCentral("insert into auploadInfo (uicrsCode) values ('TX104   '), ('TX9')");
    }

    static QStringList forbidden(const clsData& d)
    {
        QStringList out;
        for (qint32 i = 1; i <= d.getcrsInForbiddenTimeCnt(); ++i)
            out << QStringList{d.getcrsInForbiddenTime(i), d.getstartForbiddenTime(i),
                               d.getendForbiddenTime(i), d.getdayForbiddenTime(i), d.getgrpForbiddenTime(i)}
                       .join('|');
        out.sort();
        return out;
    }
};

TEST_F(OlderChecks, ListsMiddaySlotsMissingCodesAndEmptyGroups)
{
    clsTransData t;
    const clsData& d = t.runChecks();

    EXPECT_EQ(t.facultyCode(), "TOLD");
    EXPECT_EQ(gFacultyDataDB, "QEL_TOLD");
    EXPECT_EQ(t.slotBound(), 7);
    // 4-6 and 5-6 cover the hour from 1.00PM; 3-5 ends at it and 6-8 starts after it; TX104 is
    // exempted under a code with trailing blanks; the slot with two groups gives two entries.
    EXPECT_EQ(forbidden(d), (QStringList{"TX101|12.00PM|2.00PM|Monday|G1", "TX102|1.00PM|2.00PM|Tuesday|G1",
                                         "TX102|1.00PM|2.00PM|Tuesday|G2"}));
    ASSERT_EQ(d.getnoOfCrsNotInOmbrel(), 1);
    EXPECT_EQ(d.getcrsCodeNotInOmbrel(1), "TX105");
    // TX103's group has two slots and one entry; TX104's empty course group has no slot of its group.
    ASSERT_EQ(t.getnoOfgrpEmptyMaxNoOfStud(), 1);
    EXPECT_EQ(t.getgrpOfEmptyMaxNoOfStud(1), "Course : TX103 Group : G1");
    EXPECT_THROW(t.getgrpOfEmptyMaxNoOfStud(2), QelError);

    // Run again on the same object: the lists are built anew, not added to.
    runLocal("delete from Slot_Grp where SbjSlot_ID = 2 and Grp_ID = 2");
    t.runChecks();
    EXPECT_EQ(forbidden(d),
              (QStringList{"TX101|12.00PM|2.00PM|Monday|G1", "TX102|1.00PM|2.00PM|Tuesday|G1"}));
}

TEST_F(OlderChecks, MoreMiddayEntriesThanSlotsAllFit)
{
    // Every slot in the hour with four groups: more entries than slots plus one.
    runLocal("insert into Grp (Grp_ID, Grp, campus, faculty) values (3, 'G3', 91, 92), (4, 'G4', 91, 92)");
    runLocal("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (1, 2), (1, 3), (1, 4), (2, 3), (2, 4)");
    clsTransData t;
    const clsData& d = t.runChecks();
    EXPECT_EQ(t.slotBound(), 7);
    EXPECT_EQ(d.getcrsInForbiddenTimeCnt(), 8);
    EXPECT_EQ(d.getgrpForbiddenTime(8).isEmpty(), false);
}

TEST_F(OlderChecks, TimetableWithoutSlots)
{
    runLocal("delete from Slot_Sbj");
    runLocal("delete from Slot_Grp");
    clsTransData t;
    const clsData& d = t.runChecks();
    EXPECT_EQ(t.slotBound(), 1);
    EXPECT_EQ(d.getcrsInForbiddenTimeCnt(), 0);
    EXPECT_EQ(d.getnoOfCrsNotInOmbrel(), 0);
    EXPECT_EQ(t.getnoOfgrpEmptyMaxNoOfStud(), 0);
    EXPECT_THROW(d.getcrsInForbiddenTime(1), QelError);
}

TEST_F(OlderChecks, CodeThatCannotNameADatabaseIsRefused)
{
    runLocal("update aAdminData set adValue = 'TO;LD' where adParam = 'facultyBranchCode'");
    const QString before = gFacultyDataDB;
    clsTransData t;
    EXPECT_THROW(t.runChecks(), QelError);
    EXPECT_EQ(gFacultyDataDB, before);
    EXPECT_TRUE(t.facultyCode().isEmpty());
}

TEST_F(OlderChecks, RequestUpdateStampsTheFaculty)
{
    run(settings().referenceDb, "delete from afaculty where faName = 'TOLD'");
    run(settings().referenceDb,
        "insert into afaculty (faId, faName, faKmpId, faFakId) values (921, 'TOLD', 91, 92)");
    clsTransData t;
    t.runChecks();
    Clock::setFixed(QDateTime(QDate(2016, 3, 3), QTime(9, 5, 7)));
    clsTransDataAccess::requestUpdate(t);
    Clock::setFixed({});
    EXPECT_EQ(values(settings().referenceDb,
                     "select concat(faRequestUpdate, ' ', faLastUpdate) from afaculty where faName = 'TOLD'"),
              QStringList{"1 9:5:7 3/3/2016"});
}

} // namespace
