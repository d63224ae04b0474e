// The teaching-load figure (KS) of a staff member, the TotalWeek setting, and the lookups that open
// a timetable: full names and item ids.
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "SlotFixture.h"
#include "dataaccess/ModData.h"
#include "platform/QelError.h"
#include "view/aModDisplayTT.h"
#include "view/aModGetDataDispTT.h"

namespace
{

class TeachingLoad : public SlotFixture
{
protected:
    // Runs the base setup first, then creates the course "ABC123" and type "X" whose ids every
    // slot() call in these tests uses.
    void SetUp() override
    {
        SlotFixture::SetUp();
        m_crs = course("ABC123");
        m_type = type("X");
    }

    int m_crs = 0;
    int m_type = 0;
};

TEST_F(TeachingLoad, WeightedHoursOfEachKindOfSlot)
{
    struct Case {
        const char* totalWeek;
        const char* weeks;
        int periods;
        double weight;
        float figure;
    };
    // The figure is periods × weight, scaled by weeks / TotalWeek unless the weeks are FULL. For
    // example, 2 × 1 × 7 / 14 = 1.0 and 1 × 1 × 1 / 8 = 0.125, which rounds to 0.12. A TotalWeek
    // of "0" does no harm when the slot is FULL.
    const Case cases[] = {
        {"14", "FULL", 3, 1.5, 4.5f}, {"14", "7", 2, 1, 1.0f},
        {"14", "1", 1, 1, 0.07f},     // 0.0714... to the hundredth
        {"8", "1", 1, 1, 0.12f},      // 0.125: the half goes to the even neighbour
        {"8", "3", 1, 1, 0.38f},      // 0.375
        {" 14 ", "14", 2, 0.5, 1.0f}, // blanks around the setting do not matter
        {"0", "FULL", 2, 1, 2.0f},    // no division for a full slot
    };
    // Numbers the slots so that each case's slot gets an id of its own.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("TotalWeek %1, weeks %2").arg(c.totalWeek, c.weeks).toStdString());
        // Each case starts from an empty store, so the course, the type and the setting are made
        // again before the slot.
        clear();
        m_crs = course("ABC123");
        m_type = type("X");
        setting("TotalWeek", c.totalWeek);
        const int a = staff("A1");
        slot(++n, m_crs, 0, 0, c.periods, m_type, c.weight, {{a, c.weeks}});
        // The same figure must come back whether the staff member is found by number (id 0) or by
        // id (empty number).
        EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", false, 0), c.figure);
        EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("", false, a), c.figure);
    }
}

TEST_F(TeachingLoad, SlotsAddUpAsA32BitFigure)
{
    setting("TotalWeek", "14");
    const int a = staff("A1");
    slot(1, m_crs, 0, 0, 3, m_type, 1.5, {{a}});
    slot(2, m_crs, 1, 0, 2, m_type, 1, {{a, "7"}});
    slot(3, m_crs, 2, 0, 1, m_type, 1, {{a, "1"}});
    // 4.5 + 1.0 + 1/14 ≈ 5.5714, which gives 5.57 as a float.
    const float figure = aModGetDataDispTT::getStaffATA("A1", true, 0);
    EXPECT_FLOAT_EQ(figure, 5.57f);
    // ataText drops trailing zeros, so 7.5 stays "7.5" and 0 becomes "0".
    EXPECT_EQ(aModGetDataDispTT::ataText(figure), "5.57");
    EXPECT_EQ(aModGetDataDispTT::ataText(7.5f), "7.5");
    EXPECT_EQ(aModGetDataDispTT::ataText(0.0f), "0");
}

TEST_F(TeachingLoad, PartTimeHoursLeaveTheWholeSlotOutUnlessIncluded)
{
    setting("TotalWeek", "14");
    const int a = staff("A1"), b = staff("B2");
    const int mixed = slot(1, m_crs, 0, 0, 3, m_type, 1, {{a}, {b}});
    slot(2, m_crs, 1, 0, 2, m_type, 1, {{a}});
    const int othersHours = slot(3, m_crs, 2, 0, 1, m_type, 1, {{a}, {b}});
    partTime(mixed, a, 1);
    partTime(othersHours, b, 1);

    // Without part-time hours, A1 gets 2 + 1 = 3. The mixed slot's three periods are all dropped,
    // though only one of them is part-time.
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", false, 0), 3.0f);
    // With part-time hours included, A1 gets 3 + 2 + 1 = 6.
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", true, 0), 6.0f);
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("", false, a), 3.0f);
    // B2's part-time slot is dropped, but the mixed slot still counts its 3 in full, because the
    // part-time period there is A1's.
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("B2", false, 0), 3.0f);
}

// The twin has the same number in another campus and faculty; only the login's A1, with its 2
// periods, is counted.
TEST_F(TeachingLoad, TheStaffMemberIsFoundInTheLoginsFaculty)
{
    setting("TotalWeek", "14");
    const int a = staff("A1");
    const int twin = staff("A1", {}, kOtherCampus, kFaculty);
    slot(1, m_crs, 0, 0, 2, m_type, 1, {{a}});
    slot(2, m_crs, 0, 0, 3, m_type, 1, {{twin}}, {}, {}, kOtherCampus, kFaculty);

    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", true, 0), 2.0f);
    // The other faculty's staff member, by id, is not the login's.
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", true, twin), 0.0f);
    // A staff member without slots, and a number with an apostrophe.
    staff("O'Neil");
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("O'Neil", true, 0), 0.0f);
}

TEST_F(TeachingLoad, AMissingOrUnusableTotalWeekIsReported)
{
    const int a = staff("A1");
    slot(1, m_crs, 0, 0, 2, m_type, 1, {{a}});
    // No setting at all: the demo faculties' rows are put aside for the test.
    sql("update aAdminData set adParam = 'TotalWeekAside' where adParam = 'TotalWeek'");
    // The guard puts the rows back even when FAIL() ends the test early.
    const auto putBack = qScopeGuard(
        [this] { sql("update aAdminData set adParam = 'TotalWeek' where adParam = 'TotalWeekAside'"); });
    EXPECT_EQ(aModGetDataDispTT::getTotalWeek(), "");
    try {
        aModGetDataDispTT::getStaffATA("A1", true, 0);
        FAIL() << "no TotalWeek";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_TRUE(e.description().contains("TotalWeek"));
    }

    // A faculty without its own row reads another's; its own row comes first once it has one.
    setting("TotalWeek", "12", kOtherCampus, kFaculty);
    // With no row of its own, the faculty reads the other faculty's "12", and 2 full periods need
    // no division.
    EXPECT_EQ(aModGetDataDispTT::getTotalWeek(), "12");
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", true, 0), 2.0f);
    setting("TotalWeek", "fourteen");
    setting("TotalWeek", "10", kOtherCampus, kFaculty);
    // Once the faculty has its own row, that row wins over the other faculty's "10", and its text
    // "fourteen" is unusable.
    EXPECT_EQ(aModGetDataDispTT::getTotalWeek(), "fourteen");
    EXPECT_THROW(aModGetDataDispTT::getStaffATA("A1", true, 0), QelError);

    // Sets every row of the login's campus to '0'; the other campus keeps its "10".
    sql("update aAdminData set adValue = '0' where campus = " + QString::number(kCampus));
    // Full slots need no division...
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", true, 0), 2.0f);
    // ...a slot taught for some weeks does.
    slot(2, m_crs, 1, 0, 2, m_type, 1, {{a, "7"}});
    // Dividing 7 weeks by a TotalWeek of 0 is reported as error 11, unlike a missing setting's 13.
    try {
        aModGetDataDispTT::getStaffATA("A1", true, 0);
        FAIL() << "TotalWeek 0";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_TRUE(e.description().contains("TotalWeek"));
    }

    sql("update aAdminData set adValue = '14' where campus = " + QString::number(kCampus));
    // 2 + 2 × 7 / 14 = 3 once TotalWeek is 14 again.
    EXPECT_FLOAT_EQ(aModGetDataDispTT::getStaffATA("A1", true, 0), 3.0f);
    // A number of weeks that is no number.
    slot(3, m_crs, 2, 0, 2, m_type, 1, {{a, "x"}});
    // Weeks that are no number give error 13, the same as a missing setting.
    try {
        aModGetDataDispTT::getStaffATA("A1", true, 0);
        FAIL() << "weeks x";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST_F(TeachingLoad, FullNamesByStaffNumber)
{
    staff("A1", "Aminah binti Abu");
    staff("O'Neil", "Patrick O'Neil");
    staff("B2", "Someone Else", kOtherCampus, kFaculty);
    // Names are found only in the login's campus and faculty, so B2 in the other faculty comes
    // back empty.
    EXPECT_EQ(aModDisplayTT::getStaffFullNameByNum("A1"), "Aminah binti Abu");
    EXPECT_EQ(aModDisplayTT::getStaffFullNameByNum("O'Neil"), "Patrick O'Neil");
    // gSQL holds the call as sent: the apostrophe doubled, then the campus and the faculty.
    EXPECT_EQ(gSQL, QString("getStaffFullName 'O''Neil' , %1, %2").arg(kCampus).arg(kFaculty));
    EXPECT_EQ(aModDisplayTT::getStaffFullNameByNum("B2"), "");
    EXPECT_EQ(aModDisplayTT::getStaffFullNameByNum("nobody"), "");
}

TEST_F(TeachingLoad, ItemIdsByCategoryAndName)
{
    const int a = staff("A1");
    const int g = group("G5");
    const int r = room("R9");
    struct Case {
        const char* category;
        const char* name;
        int id;
    };
    // L, G, R and C find a staff member, group, room and course. A name in the wrong category, an
    // unknown name, or an unknown or empty category gives 0.
    const Case cases[] = {
        {"L", "A1", a}, {"G", "G5", g},     {"R", "R9", r}, {"C", "ABC123", m_crs},
        {"L", "G5", 0}, {"G", "nobody", 0}, {"X", "A1", 0}, {"", "A1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aModDisplayTT::getItemId(c.category, c.name), c.id) << c.category << " " << c.name;
}

} // namespace
