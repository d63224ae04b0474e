// The update permission of a stored slot under every setting, the user groups compared as the
// blank-padded column gives them, and the audit values it loads for its questions and refusals.
#include <gtest/gtest.h>

#include "SlotStoreFixture.h"
#include "editing/aModUpdateSlot.h"

namespace
{

// Fixture for getUpdatePermission: one stored slot of course UP101 with a creator and a last
// modifier who are two staff rows of their own. The logged-in user (m_user) gets a different
// answer from the creator in the cases below, so it is not the creator.
class UpdatePermission : public SlotStoreFixture
{
protected:
    void SetUp() override
    {
        SlotStoreFixture::SetUp();
        m_creator = staff("C-1", "The Creator");
        m_modifier = staff("M-1", "The Modifier");
        m_slot = slot(1, course("UP101"), 1, 2, 4, type("S"), 1, {});
        // The create date is stored in the "Sep  5 2016  9:00AM" form and the modify date in the
        // ISO form, so auditLoaded only passes when both forms are read back through readSlotDate.
        sql(QString(
                "update Slot_Sbj set ssusIdcreate = %1, ssusIdModified = %2, ssDatecreate = 'Sep  5 2016  "
                "9:00AM', ssDateModified = '2020-01-02 13:14:15' where SbjSlot_ID = %3")
                .arg(m_creator)
                .arg(m_modifier)
                .arg(m_slot));
    }

    // Every setting row of the campus is deleted first, so a nullptr argument leaves that setting
    // absent instead of keeping the value of an earlier case.
    void options(const char* level, const char* withinGroup)
    {
        sql(QString("delete from aAdminData where campus = %1").arg(kCampus));
        if (level)
            setting("AllowUpdateLevel", level);
        if (withinGroup)
            setting("WithinGroup", withinGroup);
    }

    // User groups of the creator and the user; nullptr stores NULL.
    void groups(const char* creatorGroup, const char* userGroup)
    {
        // A group goes into the statement as text(g). nullptr goes in as the bare SQL keyword
        // NULL, which stores a real NULL rather than a string.
        const auto value = [this](const char* g) { return g ? text(g) : QString("NULL"); };
        sql(QString("update Staff set stfUserGrp = %1 where Staff_ID = %2")
                .arg(value(creatorGroup))
                .arg(m_creator));
        sql(QString("update Staff set stfUserGrp = %1 where Staff_ID = %2")
                .arg(value(userGroup))
                .arg(m_user));
    }

    // Sentinels that no stored row holds (id -1 and a fixed made-up moment). A check that still
    // sees -1 afterwards proves getUpdatePermission left the audit globals untouched.
    void resetAudit()
    {
        gSlotCreatorId = -1;
        gSlotModifierId = -1;
        gSlotCreateDate = QDateTime(QDate(1999, 9, 9), QTime(9, 9));
        gSlotModifyDate = gSlotCreateDate;
    }

    bool auditLoaded() const
    {
        return gSlotCreatorId == m_creator && gSlotModifierId == m_modifier &&
               gSlotCreateDate == QDateTime(QDate(2016, 9, 5), QTime(9, 0)) &&
               gSlotModifyDate == QDateTime(QDate(2020, 1, 2), QTime(13, 14, 15));
    }

    int m_creator = 0;
    int m_modifier = 0;
    int m_slot = 0;
};

// Each case asks twice: once as the logged-in user, whose expected answer is `other`, and once
// with gUserStaffId set to the creator, whose expected answer is `creator`.
TEST_F(UpdatePermission, EverySetting)
{
    struct Case {
        const char* level;       // AllowUpdateLevel, nullptr: no row
        const char* withinGroup; // WithinGroup, nullptr: no row
        const char* creatorGroup;
        const char* userGroup;
        qint16 other;   // another user's slot
        qint16 creator; // the creator's own slot
    };
    // With WithinGroup 1 and level 0, groups "A"/"B" give 2 while "A"/"A " give 0. Trailing blanks
    // are therefore not a difference, and NULL groups never match, even against each other.
    const Case cases[] = {
        {nullptr, nullptr, "A", "A", 0, 0},
        {"0", "0", "A", "B", 0, 0},
        {"1", "0", "A", "B", 1, 0},
        {"2", "0", "A", "B", 2, 0},
        {"3", "0", "A", "A", 0, 0},
        {"0", "1", "A", "B", 2, 0},
        {"2", "1", "A", "B", 2, 0},
        {"0", "1", "A", "A", 0, 0},
        {"1", "1", "A", "A", 1, 0},
        {"2", "1", "A", "A", 2, 0},
        {"3", "1", "A", "A", 0, 0},
        // Two blank groups come back as 20 blanks each, which is a group: the level decides.
        {"1", "1", "", "", 1, 0},
        {"1", "1", nullptr, nullptr, 2, 0},
        {"1", "1", "A", nullptr, 2, 0},
        {"0", "1", "A", "A ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("level %1, within %2, groups '%3' '%4'")
                         .arg(c.level ? c.level : "none", c.withinGroup ? c.withinGroup : "none",
                              c.creatorGroup ? c.creatorGroup : "NULL", c.userGroup ? c.userGroup : "NULL")
                         .toStdString());
        options(c.level, c.withinGroup);
        groups(c.creatorGroup, c.userGroup);
        resetAudit();
        EXPECT_EQ(aModUpdateSlot::getUpdatePermission(m_slot), c.other);
        // The audit values are loaded for 1 and 2 only.
        if (c.other == 0)
            EXPECT_EQ(gSlotCreatorId, -1);
        else
            EXPECT_TRUE(auditLoaded());
        // The creator may always change his own slot.
        gUserStaffId = m_creator;
        resetAudit();
        EXPECT_EQ(aModUpdateSlot::getUpdatePermission(m_slot), c.creator);
        EXPECT_EQ(gSlotCreatorId, -1);
        // Puts the logged-in user back so that the next case's first call is made as that user
        // again.
        gUserStaffId = m_user;
    }
}

// With the creator's Staff row gone, WithinGroup 1 and level 0 give 2, just as two different
// groups do. With WithinGroup 0 the level alone decides: 1 gives 1 and 0 gives 0.
TEST_F(UpdatePermission, ADeletedCreatorIsInNoGroup)
{
    groups("A", "A");
    sql(QString("delete from Staff where Staff_ID = %1").arg(m_creator));
    options("0", "1");
    EXPECT_EQ(aModUpdateSlot::getUpdatePermission(m_slot), 2);
    options("1", "0");
    EXPECT_EQ(aModUpdateSlot::getUpdatePermission(m_slot), 1);
    options("0", "0");
    EXPECT_EQ(aModUpdateSlot::getUpdatePermission(m_slot), 0);
}

TEST_F(UpdatePermission, ASlotWithoutARowNamesNoOtherSlotsAudit)
{
    options("2", "0");
    EXPECT_EQ(aModUpdateSlot::getUpdatePermission(m_slot), 2);
    ASSERT_TRUE(auditLoaded());
    // The unsaved new slot (id 0) goes by the settings, with no creator and no dates.
    EXPECT_EQ(aModUpdateSlot::getUpdatePermission(0), 2);
    // The call for id 0 overwrites the audit values loaded by the call before it with zero ids and
    // invalid dates. A refusal for a new slot therefore cannot show the stored slot's creator.
    EXPECT_EQ(gSlotCreatorId, 0);
    EXPECT_EQ(gSlotModifierId, 0);
    EXPECT_FALSE(gSlotCreateDate.isValid());
    EXPECT_FALSE(gSlotModifyDate.isValid());
}

TEST_F(UpdatePermission, Inputs)
{
    EXPECT_EQ(aModUpdateSlot::getSlotCreator(m_slot), m_creator);
    EXPECT_EQ(aModUpdateSlot::getSlotCreator(0), 0);
    options(nullptr, nullptr);
    EXPECT_EQ(aModUpdateSlot::getAllowUpdateLevel(), 0);
    EXPECT_FALSE(aModUpdateSlot::isWithinGroup());
    // Another faculty's settings do not count.
    setting("AllowUpdateLevel", "2", kOtherCampus);
    setting("WithinGroup", "1", kOtherCampus);
    EXPECT_EQ(aModUpdateSlot::getAllowUpdateLevel(), 0);
    EXPECT_FALSE(aModUpdateSlot::isWithinGroup());
    options("2", "1");
    EXPECT_EQ(aModUpdateSlot::getAllowUpdateLevel(), 2);
    EXPECT_TRUE(aModUpdateSlot::isWithinGroup());
    // The creator id 0 is no user.
    groups("A", "A");
    EXPECT_FALSE(aModUpdateSlot::isSameUserGroup(0));
    EXPECT_TRUE(aModUpdateSlot::isSameUserGroup(m_creator));
}

TEST_F(UpdatePermission, StoredDatesOfBothForms)
{
    // Both stored forms are read: the padded "Mon d yyyy h:mmAM/PM" text with its double blanks,
    // and "yyyy-MM-dd hh:mm:ss". An empty or unknown text gives an invalid QDateTime.
    EXPECT_EQ(aModUpdateSlot::readSlotDate("Sep  5 2016  9:00AM"), QDateTime(QDate(2016, 9, 5), QTime(9, 0)));
    EXPECT_EQ(aModUpdateSlot::readSlotDate("Dec 14 2026 12:30PM"),
              QDateTime(QDate(2026, 12, 14), QTime(12, 30)));
    EXPECT_EQ(aModUpdateSlot::readSlotDate("2031-02-03 04:05:06"),
              QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6)));
    EXPECT_FALSE(aModUpdateSlot::readSlotDate("").isValid());
    EXPECT_FALSE(aModUpdateSlot::readSlotDate("yesterday").isValid());
}

} // namespace
