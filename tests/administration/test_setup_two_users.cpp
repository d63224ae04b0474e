// Two administrators with the Setup window of one faculty open, each a process of its own on one
// server: Apply by both at the same moment stores each period and each setting once, and the
// week's first day chosen before another user stored the first slot is refused at Apply.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "editing/SlotStoreFixture.h"
#include "support/TwoUsers.h"

namespace
{
constexpr int kRounds = 8;
const QString kDayRefused = "At least one slot already exist. Changing start day is not allowed.";
const QStringList kKeys = {"AllowUpdateLevel", "DayStart", "FacultyBranchName", "SemPrintTitle",
                           "WithinGroup"};

class SetupTwoUsers : public SlotStoreFixture
{
protected:
    void SetUp() override
    {
        SlotStoreFixture::SetUp();
        course("SU101");
        type("S");
        staff("SU-1");
        group("SU-G");
        for (int user = 0; user < 2; ++user)
            ASSERT_EQ(m_users.one(user, {"login", QString::number(kCampus), QString::number(kFaculty),
                                         QString::number(m_user), QString::number(kSesi), "SETUP"}),
                      "ok");
    }

    void standardPeriods()
    {
        for (int i = 0; i < 14; ++i)
            sql(QString("insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values (%1, "
                        "'%2.00', '00', '60', %3, %4)")
                    .arg(900 + i)
                    .arg((7 + i) % 12 + 1)
                    .arg(kCampus)
                    .arg(kFaculty));
    }

    QString mine() const { return QString(" where campus = %1 and faculty = %2").arg(kCampus).arg(kFaculty); }

    // "name:start:length" of every period row of the faculty, in id order.
    QStringList periods()
    {
        return rows("select concat(trim(tmName), ':', tmStart, ':', tmLength) from aTime" + mine() +
                    " order by tmId");
    }

    // How many rows each setting key has, as "key:count ...".
    std::string keyCounts()
    {
        return rows("select concat(adParam, ':', count(*)) from aAdminData" + mine() +
                    " group by adParam order by adParam")
            .join(' ')
            .toStdString();
    }

    static std::string once()
    {
        QStringList counts;
        for (const QString& key : kKeys)
            counts << key + ":1";
        return counts.join(' ').toStdString();
    }

    std::string dayStart()
    {
        return rows("select adValue from aAdminData" + mine() + " and adParam = 'DayStart'")
            .join(' ')
            .toStdString();
    }

    static std::string said(const QStringList& answers) { return answers.join(" / ").toStdString(); }

    TwoUsers m_users;
};

TEST_F(SetupTwoUsers, ApplyByBothStoresEachPeriodAndSettingOnce)
{
    // A faculty without hour periods, then one with periods but without its settings rows.
    for (const bool withPeriods : {false, true}) {
        for (int round = 0; round < kRounds; ++round) {
            const std::string trace =
                (withPeriods ? "periods, round " : "no periods, round ") + std::to_string(round);
            sql("delete from aTime" + mine());
            sql("delete from aAdminData" + mine());
            if (withPeriods)
                standardPeriods();
            EXPECT_EQ(said(m_users.both({"setup-open"})), "opened / opened") << trace;
            const QString start = QString::number(round);
            const QStringList answers =
                m_users.each({"setup-apply", start, "50"}, {"setup-apply", start, "55"});
            // Each Apply is one step: the other user's waits for it and then writes its own values.
            EXPECT_EQ(said(answers), "applied / applied") << trace;
            const QStringList stored = periods();
            ASSERT_EQ(stored.size(), 14) << trace << ": " << stored.join(' ').toStdString();
            // Every period holds the values of one user's Apply, the one that came last.
            const qsizetype fifty = stored.filter(QRegularExpression(":" + start + ":50$")).size();
            const qsizetype fiftyFive = stored.filter(QRegularExpression(":" + start + ":55$")).size();
            EXPECT_TRUE((fifty == 14) != (fiftyFive == 14))
                << trace << ": " << stored.join(' ').toStdString();
            EXPECT_EQ(keyCounts(), once()) << trace;
        }
    }
}

TEST_F(SetupTwoUsers, FirstDayChosenBeforeAnotherUserStoredASlotIsRefusedAtApply)
{
    standardPeriods();
    setting("DayStart", "0");
    EXPECT_EQ(m_users.one(0, {"setup-open"}), "opened");
    // No slot yet: the click is accepted.
    EXPECT_EQ(m_users.one(0, {"setup-day", "1"}), "day 1");
    const QString saved = m_users.one(1, {"slot", "0", "SU101", "0", "0", "1", "SU-1", "SU-G", ""});
    ASSERT_TRUE(saved.startsWith("saved ")) << saved.toStdString();
    EXPECT_EQ(m_users.one(0, {"setup-apply", "10", "50"}).toStdString(),
              ("refused " + kDayRefused).toStdString());
    EXPECT_EQ(dayStart(), "0");
    EXPECT_EQ(periods().first().toStdString(), "8.00:00:60"); // nothing of the refused Apply is stored
    // The window shows the stored day again; the next Apply stores the rest.
    EXPECT_EQ(m_users.one(0, {"setup-apply", "10", "50"}).toStdString(), "applied");
    EXPECT_EQ(dayStart(), "0");
    EXPECT_EQ(periods().first().toStdString(), "8.00:10:50");
}

} // namespace
