// Two users editing slots of one faculty at the same moment, each a process of its own on one
// server: the clash check and the save of the same free cells, a removal beside a save that uses
// the same course group, two removals of the slots sharing one, and a removal beside an update of
// the same slot, and writes of a slot's rooms, part-time hours and course group beside its removal.
// Every round gives both users their action at once.
#include <QElapsedTimer>
#include <QScopeGuard>
#include <csignal>
#include <gtest/gtest.h>

#include "SlotStoreFixture.h"
#include "editing/aModInsertSlot.h"
#include "support/TestServer.h"
#include "support/TwoUsers.h"

namespace
{
constexpr int kRounds = 20;
const QString kSlotRemoved =
    "error This slot no longer exists: another user has removed it. Nothing was saved.";

class TwoUsersOnSlots : public SlotStoreFixture
{
protected:
    void SetUp() override
    {
        SlotStoreFixture::SetUp();
        m_course = course("SS101");
        type("S");
        for (const char* s : {"S-1", "S-2"})
            staff(s);
        for (int r = 0; r < kRounds; ++r)
            group("R-" + QString::number(r));
        room("BK-1");
        for (int user = 0; user < 2; ++user)
            EXPECT_EQ(m_users.one(user, {"login", QString::number(kCampus), QString::number(kFaculty),
                                         QString::number(m_user), QString::number(kSesi), "SLOT"}),
                      "ok");
    }

    // A slot stored by this process, as a third user would.
    static int stored(int day, int start, int end, const QStringList& staffNums, const QString& group,
                      const QStringList& rooms = {})
    {
        SlotRecord r = record("SS101", day, start, end, staffNums, {group}, rooms, "S", 1);
        aModInsertSlot::doSaveSlot(r);
        return r.slotId;
    }

    static QStringList slotAction(int slotId, int day, int start, int end, const QString& staffNums,
                                  const QString& groups, const QString& rooms)
    {
        return {"slot",
                QString::number(slotId),
                "SS101",
                QString::number(day),
                QString::number(start),
                QString::number(end),
                staffNums,
                groups,
                rooms};
    }

    // Every link of a slot names a stored course group, and every course group of the course has
    // a slot.
    void expectCourseGroupsWhole(const QString& round)
    {
        EXPECT_EQ(count("select count(*) from aCrsGrpSlotSbj l join Slot_Sbj s on s.SbjSlot_ID = "
                        "l.cgssSlotSbjId left join aCourseGroup g on g.cgId = l.cgsscgId where g.cgId is "
                        "null and s.campus = " +
                        QString::number(kCampus)),
                  0)
            << round.toStdString() << ": a slot is linked to a removed course group";
        EXPECT_EQ(count("select count(*) from aCourseGroup g where g.cgCrsId = " + QString::number(m_course) +
                        " and not exists (select 1 from aCrsGrpSlotSbj l where l.cgsscgId = g.cgId)"),
                  0)
            << round.toStdString() << ": a course group is left without a slot";
    }

    static std::string said(const QStringList& answers) { return answers.join(" / ").toStdString(); }

    // A write of the slot's window and the slot's removal by the other user at about the same
    // moment: the removal ahead in even rounds and the write in odd ones, by a step more every two
    // rounds (microseconds). The write's answer first.
    QStringList besideRemoval(int round, const QStringList& write, int slotId, qint64 step = 200)
    {
        const QStringList removal{"remove", QString::number(slotId)};
        const qint64 lag = (round / 2) * step;
        if (round % 2 == 1)
            return m_users.each(write, removal, lag);
        const QStringList answers = m_users.each(removal, write, lag);
        return {answers[1], answers[0]};
    }

    int m_course = 0;
    TwoUsers m_users;
};

TEST_F(TwoUsersOnSlots, TheSameFreeCellsAreBookedOnce)
{
    for (int r = 0; r < kRounds; ++r) {
        const int day = r / 6;
        const int start = (r % 6) * 2;
        const QStringList answers = m_users.both(slotAction(0, day, start, start + 2, "S-1", "R-0", "BK-1"));
        EXPECT_EQ(answers.filter(QRegularExpression("^saved \\d+$")).size(), 1) << said(answers);
        EXPECT_EQ(answers.filter(QRegularExpression("^clash$")).size(), 1) << said(answers);
        EXPECT_EQ(count(QString("select count(*) from Slot_Sbj where campus = %1 and DayIndex = %2 and "
                                "StartIndex = %3")
                            .arg(kCampus)
                            .arg(day)
                            .arg(start)),
                  1)
            << "round " << r;
    }
}

TEST_F(TwoUsersOnSlots, ASaveBesideTheRemovalOfTheLastSlotOfItsCourseGroup)
{
    for (int r = 0; r < kRounds; ++r) {
        const QString group = "R-" + QString::number(r);
        const int last = stored(5, 0, 2, {}, group);
        const QStringList answers =
            m_users.each({"remove", QString::number(last)}, slotAction(0, 6, 0, 2, {}, group, {}));
        EXPECT_EQ(answers[0], "removed");
        EXPECT_TRUE(answers[1].startsWith("saved ")) << said(answers);
        expectCourseGroupsWhole("round " + QString::number(r));
    }
}

TEST_F(TwoUsersOnSlots, TwoRemovalsOfTheSlotsSharingACourseGroup)
{
    for (int r = 0; r < kRounds; ++r) {
        const QString group = "R-" + QString::number(r);
        const int first = stored(5, 0, 2, {}, group);
        const int second = stored(6, 0, 2, {}, group);
        const QStringList answers =
            m_users.each({"remove", QString::number(first)}, {"remove", QString::number(second)});
        EXPECT_EQ(answers, QStringList({"removed", "removed"}));
        expectCourseGroupsWhole("round " + QString::number(r));
    }
}

TEST_F(TwoUsersOnSlots, AnUpdateBesideTheRemovalOfTheSameSlotIsAnsweredInWords)
{
    const QString& removed = kSlotRemoved;
    for (int r = 0; r < 2 * kRounds; ++r) {
        const QString group = "R-" + QString::number(r % kRounds);
        const int id = stored(5, 0, 2, {"S-1"}, group, {"BK-1"});
        // The removal starts up to 4 ms after the update, round by round, to meet it anywhere on its
        // way.
        const QStringList answers = m_users.each(slotAction(id, 5, 3, 5, "S-1,S-2", group, "BK-1"),
                                                 {"remove", QString::number(id)}, r * 100);
        EXPECT_TRUE(answers[0] == "saved " + QString::number(id) || answers[0] == removed)
            << "round " << r << ": " << said(answers);
        EXPECT_EQ(answers[1], "removed") << "round " << r << ": " << said(answers);
        // The slot is gone with every row of it.
        const QString slot = QString::number(id);
        for (const char* table : {"Slot_Sbj", "Slot_Staff", "Slot_Grp", "Slot_Room"})
            EXPECT_EQ(count(QString("select count(*) from %1 where SbjSlot_ID = %2").arg(table, slot)), 0)
                << table << " in round " << r;
        expectCourseGroupsWhole("round " + QString::number(r));
    }
}

TEST_F(TwoUsersOnSlots, ARoomOrPartTimeHoursBesideTheRemovalOfTheirSlotLeaveNoRow)
{
    struct Case {
        QStringList write; // the slot id follows the action's name
        const char* table;
        const char* slotColumn;
    };
    room("BK-2");
    const Case cases[] = {{{"availroom", "BK-2", "0"}, "Slot_Room", "SbjSlot_ID"},
                          {{"staffstatus", "S-1", "1,2"}, "aPTSlot", "ptsSlotSbjId"}};
    for (const Case& c : cases)
        for (int r = 0; r < kRounds; ++r) {
            const int id = stored(5, 0, 2, {"S-1"}, "R-" + QString::number(r), {"BK-1"});
            const QString slot = QString::number(id);
            QStringList write = c.write;
            write.insert(1, slot);
            const QStringList answers = besideRemoval(r, write, id);
            EXPECT_TRUE(answers[0] == "saved" || answers[0] == kSlotRemoved)
                << "round " << r << ": " << said(answers);
            EXPECT_EQ(answers[1], "removed") << said(answers);
            const QString rows = QString("%1 where %2 = %3").arg(c.table, c.slotColumn, slot);
            EXPECT_EQ(count("select count(*) from " + rows), 0) << c.table << " in round " << r;
            sql("delete from " + rows);
        }
}

TEST_F(TwoUsersOnSlots, GroupDetailsBesideTheRemovalOfTheCourseGroupsLastSlotLeaveNoProgram)
{
    TestServer::instance().ensureOmbrel();
    const QString programs = QString("%1,%2").arg(program("ZP1")).arg(program("ZP2"));
    const QString gone =
        "error This course group no longer exists: another user has removed its last slot. Its "
        "details were not saved.";
    for (int r = 0; r < kRounds; ++r) {
        const QString group = "R-" + QString::number(r);
        const int id = stored(5, 0, 2, {}, group);
        const int groupId = count("select Grp_ID from Grp where Grp = '" + group +
                                  "' and campus = " + QString::number(kCampus));
        const QString cgId =
            QString::number(count(QString("select cgId from aCourseGroup where cgCrsId = %1 and "
                                          "cgGrpId = %2")
                                      .arg(m_course)
                                      .arg(groupId)));
        // The save asks the registration system first: the write is ahead by up to 27 ms.
        const QStringList answers = besideRemoval(
            r, {"grpdtl", QString::number(m_course), QString::number(groupId), cgId, programs}, id, 3000);
        EXPECT_TRUE(answers[0] == "saved" || answers[0] == gone) << "round " << r << ": " << said(answers);
        EXPECT_EQ(answers[1], "removed") << said(answers);
        EXPECT_EQ(count("select count(*) from aCrsGrpProg where cgpcgId = " + cgId), 0) << "round " << r;
        sql("delete from aCrsGrpProg where cgpcgId = " + cgId);
        expectCourseGroupsWhole("round " + QString::number(r));
    }
}

// A client that stops in the middle of a save (a laptop suspended while it holds the slot locks)
// keeps them no longer than the installation's lock lifetime: the other user's save, started at
// once, goes through within that time.
TEST_F(TwoUsersOnSlots, AStoppedClientHoldsTheSlotLocksNoLongerThanTheLockLifetime)
{
    constexpr int kLifetime = 3;
    const int held = stored(5, 0, 2, {"S-1"}, "R-0");
    ASSERT_EQ(m_users.one(0, {"hold", QString::number(kLifetime), QString::number(held)}), "holding");
    // The stopped client never comes back.
    const auto end = qScopeGuard([this] { ::kill(pid_t(m_users.processId(0)), SIGKILL); });
    QElapsedTimer waited;
    waited.start();
    const QString answer = m_users.one(1, slotAction(0, 6, 0, 2, "S-2", "R-1", {}));
    EXPECT_TRUE(answer.startsWith("saved ")) << answer.toStdString();
    EXPECT_LT(waited.elapsed(), (kLifetime + 1) * 1000);
}

} // namespace
