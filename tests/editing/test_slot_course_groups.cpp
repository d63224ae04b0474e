// The course groups of saved slots: created with defaults, reused, carried over with their details
// and programs when a slot is updated, released when the last slot goes, and the small lookups.
#include <gtest/gtest.h>

#include "SlotStoreFixture.h"
#include "editing/aModInsertSlot.h"
#include "editing/amodCrsGrp.h"

namespace
{

// Each test starts from course CG101, groups G-1 to G-3 and programs P01 and P02. m_nextCg holds
// the id the next course group made from nothing would get.
class SlotCourseGroups : public SlotStoreFixture
{
protected:
    void SetUp() override
    {
        SlotStoreFixture::SetUp();
        m_course = course("CG101");
        // Instruction type S is created, but its id is not kept. storedSlot passes 0 as the type
        // id.
        type("S");
        for (const char* g : {"G-1", "G-2", "G-3"})
            m_groups << group(g);
        m_p1 = program("P01");
        m_p2 = program("P02");
        // The count is taken after the base SetUp and the rows above, so it covers every course
        // group already in the table. For example, a highest cgId of 40 gives 41, and an empty
        // table gives 1.
        m_nextCg = count("select coalesce(max(cgId), 0) + 1 from aCourseGroup");
    }

    // A stored slot of the course with the groups given, linked to the course groups given.
    int storedSlot(int n, std::initializer_list<int> groups, std::initializer_list<int> courseGroups)
    {
        // Arguments by position: day 1, hours 2 to 4, type id 0, weight 1, no staff and no rooms.
        const int id = slot(n, m_course, 1, 2, 4, 0, 1, {}, groups);
        // The links are written straight into the table, not through the store. This lets a test
        // choose which course groups a slot already uses before it saves.
        for (int cg : courseGroups)
            link(cg, id);
        return id;
    }

    // Same course, day and hours as storedSlot, so only the groups differ. Setting slotId makes
    // doSaveSlot update that slot instead of adding one.
    void update(int slotId, const QStringList& groups)
    {
        SlotRecord r = record("CG101", 1, 2, 4, {}, groups, {});
        r.slotId = slotId;
        aModInsertSlot::doSaveSlot(r);
    }

    QStringList linksOf(int slotId)
    {
        // Sorted by id, so lists of ids compare in a fixed order.
        return rows(QString("select cgsscgId from aCrsGrpSlotSbj where cgssSlotSbjId = %1 order by cgsscgId")
                        .arg(slotId));
    }

    // Builds the shape of a courseGroupsOf row. For example, line(41, "G-1|30|BOTH|1|FT|") gives
    // "41|G-1|30|BOTH|1|FT|"; the trailing empty field is the program list.
    static QString line(int cgId, const QString& rest) { return QString::number(cgId) + "|" + rest; }

    // A course group of another course above the ones of a test, so that a course group created
    // again gets an id of its own: the returned id plus one, plus two...
    int highestCourseGroup()
    {
        // The id is five above m_nextCg and belongs to course CG999, so it never shows in
        // courseGroupsOf(m_course).
        courseGroup(m_nextCg + 5, course("CG999"), m_groups[0], 30, "BOTH", "1", "FT");
        return m_nextCg + 5;
    }

    int m_course = 0;
    QList<int> m_groups;
    int m_p1 = 0;
    int m_p2 = 0;
    int m_nextCg = 0;
};

// The defaults are 30, BOTH, 1, FT and no programs. Ids are handed out in the order of the
// record's groups.
TEST_F(SlotCourseGroups, ANewSlotCreatesMissingCourseGroupsWithTheDefaults)
{
    SlotRecord r = record("CG101", 1, 2, 4, {}, {"G-1", "G-2"}, {});
    aModInsertSlot::doSaveSlot(r);
    EXPECT_EQ(courseGroupsOf(m_course),
              QStringList({line(m_nextCg, "G-1|30|BOTH|1|FT|"), line(m_nextCg + 1, "G-2|30|BOTH|1|FT|")}));
    EXPECT_EQ(linksOf(r.slotId), QStringList({QString::number(m_nextCg), QString::number(m_nextCg + 1)}));
}

TEST_F(SlotCourseGroups, ANewSlotReusesAnExistingCourseGroupUnchanged)
{
    // The course group is already linked to another stored slot. The new slot links to it too, and
    // its non-default details and program stay as they were.
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1});
    const int other = storedSlot(1, {m_groups[0]}, {m_nextCg});
    SlotRecord r = record("CG101", 2, 2, 4, {}, {"G-1"}, {});
    aModInsertSlot::doSaveSlot(r);
    EXPECT_EQ(courseGroupsOf(m_course), QStringList({line(m_nextCg, "G-1|45|F|0|PLK|P01")}));
    EXPECT_EQ(linksOf(r.slotId), QStringList({QString::number(m_nextCg)}));
    EXPECT_EQ(linksOf(other), QStringList({QString::number(m_nextCg)}));
}

TEST_F(SlotCourseGroups, AnUpdateCreatesItsOwnCourseGroupAgainWithItsDetails)
{
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1, m_p2});
    const int id = storedSlot(1, {m_groups[0]}, {m_nextCg});
    // Course group m_nextCg is linked only to this slot. On update it is released and made again
    // with id top+1, keeping 45, F, 0, PLK and both programs. Its old program rows go, and the
    // saved details list ends empty.
    const int top = highestCourseGroup();
    update(id, {"G-1"});
    EXPECT_EQ(courseGroupsOf(m_course), QStringList({line(top + 1, "G-1|45|F|0|PLK|P01,P02")}));
    EXPECT_EQ(linksOf(id), QStringList({QString::number(top + 1)}));
    EXPECT_EQ(count(QString("select count(*) from aCrsGrpProg where cgpcgId = %1").arg(m_nextCg)), 0);
    EXPECT_TRUE(gSavedCrsGrp.isEmpty());
}

TEST_F(SlotCourseGroups, AReplacedOnlyGroupTakesOverTheDetails)
{
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1, m_p2});
    const int id = storedSlot(1, {m_groups[0]}, {m_nextCg});
    const int top = highestCourseGroup();
    // G-1 is the slot's only group and is replaced by G-2. The single saved entry serves any group
    // (see SavedEntryForAGroup), so G-2 gets G-1's details and programs.
    update(id, {"G-2"});
    EXPECT_EQ(courseGroupsOf(m_course), QStringList({line(top + 1, "G-2|45|F|0|PLK|P01,P02")}));
}

TEST_F(SlotCourseGroups, KeptGroupsGetTheirDetailsAndANewGroupTheDefaults)
{
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1});
    courseGroup(m_nextCg + 1, m_course, m_groups[1], 20, "R", "1", "BOTH", {m_p2});
    const int id = storedSlot(1, {m_groups[0], m_groups[1]}, {m_nextCg, m_nextCg + 1});
    const int top = highestCourseGroup();
    // G-1 stays and keeps its details as top+1. G-3 is new and gets the defaults as top+2. G-2's
    // course group is released, and both old course groups lose their program rows.
    update(id, {"G-1", "G-3"});
    EXPECT_EQ(courseGroupsOf(m_course),
              QStringList({line(top + 1, "G-1|45|F|0|PLK|P01"), line(top + 2, "G-3|30|BOTH|1|FT|")}));
    EXPECT_EQ(count(QString("select count(*) from aCrsGrpProg where cgpcgId in (%1, %2)")
                        .arg(m_nextCg)
                        .arg(m_nextCg + 1)),
              0);
}

TEST_F(SlotCourseGroups, SharedCourseGroupsStayAsTheyAre)
{
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1});
    courseGroup(m_nextCg + 1, m_course, m_groups[1], 20, "R", "1", "BOTH");
    const int id = storedSlot(1, {m_groups[0], m_groups[1]}, {m_nextCg, m_nextCg + 1});
    // The second slot uses both course groups, so neither belongs to the first slot alone.
    storedSlot(2, {m_groups[0], m_groups[1]}, {m_nextCg, m_nextCg + 1});
    const QStringList before = courseGroupsOf(m_course);
    // Removing with the second argument true saves the details of released course groups (see
    // KeptDetailsAreReadBeforeTheProgramsGo). Shared course groups are not released, so nothing is
    // saved and only the slot's links go.
    amodCrsGrp::doRemoveCrsGrpOfSlot(id, true);
    EXPECT_TRUE(gSavedCrsGrp.isEmpty());
    EXPECT_TRUE(linksOf(id).isEmpty());
    // The update links the slot back to the same two ids, with every row unchanged.
    update(id, {"G-1", "G-2"});
    EXPECT_EQ(courseGroupsOf(m_course), before);
    EXPECT_EQ(linksOf(id), QStringList({QString::number(m_nextCg), QString::number(m_nextCg + 1)}));
}

TEST_F(SlotCourseGroups, RemovingASlotReleasesOnlyItsOwnCourseGroups)
{
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1});
    courseGroup(m_nextCg + 1, m_course, m_groups[1], 20, "R", "1", "BOTH", {m_p2});
    const int id = storedSlot(1, {m_groups[0], m_groups[1]}, {m_nextCg, m_nextCg + 1});
    storedSlot(2, {m_groups[0]}, {m_nextCg});
    // With false, the course group used only by this slot (m_nextCg + 1) is deleted with its
    // programs. The one shared with slot 2 stays.
    amodCrsGrp::doRemoveCrsGrpOfSlot(id, false);
    EXPECT_EQ(courseGroupsOf(m_course), QStringList({line(m_nextCg, "G-1|45|F|0|PLK|P01")}));
    EXPECT_EQ(count(QString("select count(*) from aCrsGrpProg where cgpcgId = %1").arg(m_nextCg + 1)), 0);
    EXPECT_TRUE(linksOf(id).isEmpty());
    EXPECT_TRUE(gSavedCrsGrp.isEmpty());
}

TEST_F(SlotCourseGroups, KeptDetailsAreReadBeforeTheProgramsGo)
{
    courseGroup(m_nextCg, m_course, m_groups[1], 45, "F", "0", "PLK", {m_p1, m_p2});
    const int id = storedSlot(1, {m_groups[1]}, {m_nextCg});
    // With true, the details must reach gSavedCrsGrp before the program rows are deleted, or the
    // program list would come back empty.
    amodCrsGrp::doRemoveCrsGrpOfSlot(id, true);
    ASSERT_EQ(gSavedCrsGrp.size(), 1);
    const SavedCrsGrp& saved = gSavedCrsGrp[0];
    EXPECT_EQ(saved.grpId, m_groups[1]);
    EXPECT_EQ(saved.maxStud, 45);
    // The text fields come back padded with spaces to ten characters.
    EXPECT_EQ(saved.grpStatus, "F         ");
    EXPECT_EQ(saved.openReg, 0);
    EXPECT_EQ(saved.modeOfStudy, "PLK       ");
    EXPECT_EQ(saved.programs, "P01,P02");
    // Cleared so the global list is empty for later tests.
    gSavedCrsGrp.clear();
}

TEST_F(SlotCourseGroups, Lookups)
{
    courseGroup(m_nextCg, m_course, m_groups[0], 45, "F", "0", "PLK", {m_p1, m_p2});
    EXPECT_TRUE(amodCrsGrp::isCrsGrpExist(m_course, m_groups[0]));
    EXPECT_FALSE(amodCrsGrp::isCrsGrpExist(m_course, m_groups[1]));
    // Returns 0 when the course has no course group for that group.
    EXPECT_EQ(amodCrsGrp::getcgIdForCrsGrpId(m_course, m_groups[0]), m_nextCg);
    EXPECT_EQ(amodCrsGrp::getcgIdForCrsGrpId(m_course, m_groups[1]), 0);
    // Max cgId plus one; m_nextCg is now the highest id.
    EXPECT_EQ(amodCrsGrp::getNewcgId(), m_nextCg + 1);
    const int id = storedSlot(1, {m_groups[0]}, {m_nextCg});
    EXPECT_FALSE(amodCrsGrp::iscgIdUsedByOtherSlot(id, m_nextCg));
    // The slot's own link does not count for its own id. Asked for id + 1, the same link counts as
    // another slot's.
    EXPECT_TRUE(amodCrsGrp::iscgIdUsedByOtherSlot(id + 1, m_nextCg));

    // Program codes trimmed and joined; written back as the same rows.
    const QString codes = amodCrsGrp::getLstOfProgForcgId(m_nextCg);
    // The order of the joined codes is not fixed, so it is sorted before comparing.
    QStringList sorted = codes.split(',');
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({"P01", "P02"}));
    // An id with no program rows gives an empty string.
    EXPECT_EQ(amodCrsGrp::getLstOfProgForcgId(m_nextCg + 7), "");
    // Writing the joined codes under a fresh id and reading them back gives the same string.
    amodCrsGrp::doInsertCrsGrpProg(m_nextCg + 7, codes);
    EXPECT_EQ(amodCrsGrp::getLstOfProgForcgId(m_nextCg + 7), codes);
    // Between them, the empty list and "NONE" leave a single row whose cgpId and cgpPrgId are both
    // 0.
    amodCrsGrp::doInsertCrsGrpProg(m_nextCg + 8, "");
    amodCrsGrp::doInsertCrsGrpProg(m_nextCg + 9, "NONE");
    EXPECT_EQ(rows(QString("select cgpId, cgpPrgId from aCrsGrpProg where cgpcgId in (%1, %2)")
                       .arg(m_nextCg + 8)
                       .arg(m_nextCg + 9)),
              QStringList({"0|0"}));
    // Removes every program row written under the ids from m_nextCg + 7 up.
    sql(QString("delete from aCrsGrpProg where cgpcgId >= %1").arg(m_nextCg + 7));
}

TEST_F(SlotCourseGroups, TheNextCourseGroupIdOfAnEmptyTableIsOne)
{
    // The table is copied aside and given back whole, so other tests' course groups survive the
    // empty table.
    sql("create table CourseGroupKept as select * from aCourseGroup");
    sql("delete from aCourseGroup");
    EXPECT_EQ(amodCrsGrp::getNewcgId(), 1);
    sql("insert into aCourseGroup select * from CourseGroupKept");
    sql("drop table CourseGroupKept");
}

TEST_F(SlotCourseGroups, SavedEntryForAGroup)
{
    gSavedCrsGrp.clear();
    // The returned index is 1-based, and 0 means no saved entry fits.
    EXPECT_EQ(amodCrsGrp::getSavedGrpIndex(5), 0);
    // A single entry serves every group.
    gSavedCrsGrp << SavedCrsGrp{5, 10, "F", 1, "FT", {}};
    // With one entry, any group gets it, even group 6, which has no entry of its own.
    EXPECT_EQ(amodCrsGrp::getSavedGrpIndex(5), 1);
    EXPECT_EQ(amodCrsGrp::getSavedGrpIndex(6), 1);
    gSavedCrsGrp << SavedCrsGrp{6, 10, "F", 1, "FT", {}};
    // With more than one entry, only an exact group match is found: 6 gives 2, and 7 gives 0.
    EXPECT_EQ(amodCrsGrp::getSavedGrpIndex(6), 2);
    EXPECT_EQ(amodCrsGrp::getSavedGrpIndex(7), 0);
    gSavedCrsGrp.clear();
}

} // namespace
