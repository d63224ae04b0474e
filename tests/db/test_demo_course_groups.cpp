// The demo course groups: one per course and group that share a slot, with their links, programs,
// staging and central copies, the faculties' change tables and the stand-in's class rows.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/CentralDatabase.h"
#include "db/DemoCourseGroups.h"
#include "db/DemoData.h"

namespace
{

class DemoCourseGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        m_root = rootConnection();
    }
    const InstallationSettings& s() const { return TestServer::instance().settings(); }
    QString tt(const char* table) const { return '`' + s().timetableDb + "`." + table; }
    int count(const QString& sql) { return m_root->executeNative(sql).field(0).toInt(); }
    // Course groups of the main demo faculty.
    int mainCourseGroups()
    {
        return count(
            QString("SELECT COUNT(*) FROM %1 cg JOIN %2 g ON g.Grp_ID = cg.cgGrpId WHERE g.campus = %3 AND "
                    "g.faculty = %4")
                .arg(tt("aCourseGroup"), tt("Grp"))
                .arg(DemoData::kMainCampus)
                .arg(DemoData::kCivilFaculty));
    }

    std::unique_ptr<Connection> m_root;
};

TEST_F(DemoCourseGroupsTest, EveryCourseAndGroupSharingASlotHasOneCourseGroup)
{
    // Made again on the slots as they stand (another test of this binary makes new slots); running it
    // again replaces its rows.
    CentralDatabase::runInTransaction(*m_root, [&] { DemoCourseGroups::generate(*m_root, s()); });
    const int pairs = count("SELECT COUNT(*) FROM (SELECT DISTINCT s.Sbj_ID, sg.Grp_ID FROM " +
                            tt("Slot_Sbj") + " s JOIN " + tt("Slot_Grp") +
                            " sg ON sg.SbjSlot_ID = s.SbjSlot_ID WHERE s.campus = 2"
                            " AND s.faculty IN (5, 7)) p");
    ASSERT_GT(pairs, 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + tt("aCourseGroup")), pairs);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT cgId) FROM " + tt("aCourseGroup")), pairs);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT cgsscgId) FROM " + tt("aCrsGrpSlotSbj")), pairs);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT cgpcgId) FROM " + tt("aCrsGrpProg")), pairs);
    EXPECT_EQ(count("SELECT COUNT(*) FROM `" + s().stagingDb + "`.aCourseGroup"), pairs);
    EXPECT_EQ(count("SELECT COUNT(*) FROM `" + s().dataDb + "`.aListOfCrsGrp_EC") +
                  count("SELECT COUNT(*) FROM `" + s().dataDb + "`.aListOfCrsGrp_CS"),
              pairs);
    EXPECT_EQ(count("SELECT COUNT(*) FROM `" + s().ombrelDb + "`.class_dtl"), pairs);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM `" + s().ombrelDb + "`.class_dtl WHERE dtl_total_cur > dtl_total_max"),
        0);
    // The change tables, ATA list and announcements of every faculty whose code can name a table.
    for (const char* code : {"EC", "CS", "BM", "PPEC", "PPCS", "Yem", "Ombrel"})
        for (const char* prefix : {"aChanges_SlotInfo_", "aChanges_grpProp_", "aChanges_ClashInfo_",
                                   "aChanges_DeletedGrp_", "aListOfCrsGrp_", "ATA_", "aAnnouncement_"})
            EXPECT_EQ(
                count(QString("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '%1' AND "
                              "table_name = LOWER('%2%3')")
                          .arg(s().dataDb.toLower(), prefix, code)),
                1)
                << prefix << code;
}

TEST_F(DemoCourseGroupsTest, AnOlderInstallationGetsThemOnce)
{
    const int before = mainCourseGroups();
    ASSERT_GT(before, 0);
    DemoCourseGroups::completeOlderInstallation(*m_root, s());
    EXPECT_EQ(mainCourseGroups(), before);
    m_root->executeNative("DELETE FROM " + tt("aCourseGroup"));
    m_root->executeNative("DELETE FROM " + tt("aCrsGrpSlotSbj"));
    DemoCourseGroups::completeOlderInstallation(*m_root, s());
    EXPECT_EQ(mainCourseGroups(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM `" + s().stagingDb + "`.aCourseGroup"),
              count("SELECT COUNT(*) FROM " + tt("aCourseGroup")));
}

} // namespace
