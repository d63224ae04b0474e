// The Navigator's Insert/Update against the real server and the real windows: a new slot inserted
// and then updated, the input messages, the update permission of another user's slot, clashes with
// the conflict dialog (Abort, Accept, the third button), and the dialog's design.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "EditableGridFixture.h"
#include "common/GeneralDate.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModInsertSlot.h"
#include "editing/afrmConflictDtl.h"
#include "masterdata/frmDataRoom.h"
#include "platform/LocalServer.h"
#include "support/FrozenServer.h"
#include "support/HeldRows.h"
#include "support/TwoUsers.h"
#include "support/UserClicks.h"
#include "view/MainWindowState.h"
#include "view/SlotLabelRegistry.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList texts(const QVector<QLabel*>& labels)
{
    QStringList out;
    for (const QLabel* l : labels)
        out << l->text();
    return out;
}

class NavigatorSave : public EditableGridFixture
{
protected:
    void SetUp() override
    {
        EditableGridFixture::SetUp();
        gAcceptClash = false;
        m_other = staff("NS-O", "Other User");
        m_staffA = staff("NS-A", "Aminah binti Musa");
        m_staffB = staff("NS-B", "Badrul bin Hassan");
        m_g1 = group("NS-G1");
        m_g2 = group("NS-G2");
        m_r1 = room("NS-R1");
        m_course = course("NSC101");
        m_type = type("NSL");
    }

    void TearDown() override
    {
        afrmConflictDtl::unload();
        gAcceptClash = false;
        EditableGridFixture::TearDown();
    }

    static frmNavigator& nav() { return frmNavigator::instance(); }

    // Chooses each name in its picker and presses ">>".
    static void select(const QList<QPair<QString, QString>>& items)
    {
        frmNavigator& w = nav();
        for (const auto& [category, name] : items) {
            SimpleCombo* picker = category == "L" ? w.lstStaff : category == "G" ? w.lstGrp : w.lstRoom;
            QPushButton* add = category == "L"   ? w.cmdSelDataStaff
                               : category == "G" ? w.cmdSelDataGrp
                                                 : w.cmdSelDataRoom;
            int index = -1;
            for (int i = 0; i < picker->count(); ++i)
                if (picker->itemText(i) == name)
                    index = i;
            ASSERT_GE(index, 0) << name.toStdString();
            picker->setCurrentIndex(index);
            add->click();
        }
    }

    // Course, day, start and end positions, instruction type and weight of the form.
    static void details(int day, int start, int end, const QString& weight = "1.5")
    {
        frmNavigator& w = nav();
        w.cbSbj->setCurrentIndex(w.cbSbj->findText("NSC101"));
        w.cbDay->setCurrentIndex(day);
        w.cbStart->setCurrentIndex(start);
        w.cbEnd->setCurrentIndex(end);
        w.cbInstrType->setCurrentIndex(w.cbInstrType->findText("NSL"));
        w.cbWeightPerHr->setEditText(weight);
    }

    // A new slot of NS-A and NS-G1 in the form, on cells 3 and 4 of the first day, ready to insert.
    static void newSlotInForm()
    {
        select({{"L", "NS-A"}, {"G", "NS-G1"}});
        details(0, 2, 4);
        gSelCellFirst = 3;
        gSelCellLast = 4;
        gNewSlotPending = true;
        aModCopyPaste::setEditMode(3);
    }

    // A stored slot of NS-A on day 0, periods start to end, created by `creator` at fixed times.
    int storedSlot(int id, int start, int end, int creator, std::initializer_list<int> groups = {},
                   std::initializer_list<int> rooms = {}, QVector<StaffLink> staffLinks = {})
    {
        if (staffLinks.isEmpty())
            staffLinks = {{m_staffA}};
        const int slotId = slot(id, m_course, 0, start, end, m_type, 2, staffLinks, groups, rooms);
        sql(QString(
                "update Slot_Sbj set ssusIdCreate = %1, ssusIdModified = %1, ssDateCreate = "
                "'2026-03-04 09:30:00', ssDateModified = '2026-03-05 00:00:00', sesi = %2 where SbjSlot_ID "
                "= %3")
                .arg(creator)
                .arg(kSesi)
                .arg(slotId));
        return slotId;
    }

    // Loads a stored slot into the form as the grid's label click does.
    void loadSlot(int slotId, int start, int end, const QList<QPair<QString, QString>>& members)
    {
        MainWindowState::setCurrentSlotId(slotId);
        select(members);
        details(0, start, end, "2");
        nav().cmdInsert->setText("Update");
    }

    int slotCount() { return count(QString("select count(*) from Slot_Sbj where campus = %1").arg(kCampus)); }

    QString slotRow(int slotId)
    {
        return rows(QString("select DayIndex, StartIndex, EndIndex, ssWeight, ssusIdModified from Slot_Sbj "
                            "where SbjSlot_ID = %1")
                        .arg(slotId))
            .join(';');
    }

    // The question or refusal text about the stored slots of storedSlot().
    QString auditText(const QString& start)
    {
        return start + "The slot you attemp to update is created by user: NS-O on " +
               generalDate(QDateTime(QDate(2026, 3, 4), QTime(9, 30))) +
               " and last modified by user NS-O on " + generalDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    }

    // The dialog's state when it is shown, and the button pressed there (nullptr: its close box).
    struct DialogSeen {
        QString title, item, thirdButton;
        QStringList lines, newSlot, conflictSlot;
    };
    void pressInDialog(std::function<QPushButton*(afrmConflictDtl&)> button, DialogSeen* seen = nullptr)
    {
        MessageBox::setModalHandler([=](QDialog* dialog) {
            auto* w = qobject_cast<afrmConflictDtl*>(dialog);
            EXPECT_NE(w, nullptr);
            if (!w)
                return 0;
            if (seen)
                *seen = {w->windowTitle(),          w->lblItem->text(),      w->cmdTTAndRoom->text(),
                         lines(w->lstConflictItem), texts(w->lblNewSlotDtl), texts(w->lblConflictSlotDtl)};
            if (QPushButton* b = button(*w))
                b->click();
            else
                w->close();
            return 0;
        });
    }

    int m_other = 0, m_staffA = 0, m_staffB = 0, m_g1 = 0, m_g2 = 0, m_r1 = 0, m_course = 0, m_type = 0;
};

TEST_F(NavigatorSave, NewSlotIsInsertedThenUpdated)
{
    TimetableOpener::open("L", "NS-A", false);
    select({{"L", "NS-A"}, {"L", "NS-B"}, {"G", "NS-G1"}, {"R", "NS-R1"}});
    // Cells 3 and 4 of the first day: periods 2 up to 4.
    details(0, 2, 4);
    gSelCellFirst = 3;
    gSelCellLast = 4;
    gNewSlotPending = true;
    aModCopyPaste::setEditMode(3);
    nav().cmdInsert->click();

    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    ASSERT_EQ(slotCount(), 1);
    const int id =
        sql(QString("select SbjSlot_ID from Slot_Sbj where campus = %1").arg(kCampus)).field(0).toInt();
    EXPECT_EQ(slotRow(id), QString("0|2|4|1.5|%1").arg(m_user));
    EXPECT_EQ(
        rows(QString("select st.Staff_Num, s.sstNoOfWeek from Slot_Staff s join Staff st on st.Staff_ID = "
                     "s.Staff_ID where s.SbjSlot_ID = %1 order by st.Staff_Num")
                 .arg(id)),
        QStringList({"NS-A|FULL", "NS-B|FULL"}));
    EXPECT_EQ(
        count(
            QString("select count(*) from Slot_Grp where SbjSlot_ID = %1 and Grp_ID = %2").arg(id).arg(m_g1)),
        1);
    EXPECT_EQ(count(QString("select count(*) from Slot_Room where SbjSlot_ID = %1 and Room_ID = %2")
                        .arg(id)
                        .arg(m_r1)),
              1);

    // The slot is current, drawn over cells 3 and 4, and the form now updates it.
    EXPECT_EQ(MainWindowState::currentSlotId(), id);
    EXPECT_EQ(nav().cmdInsert->text(), "Update");
    EXPECT_TRUE(nav().cmdNewSlot->isEnabled());
    EXPECT_EQ(nav().cursor().shape(), Qt::ArrowCursor);
    qint32 label = 0;
    for (const QString& entry : lines(main().lstAddressSlot)) {
        qint32 l = 0, start = 0, slotId = 0;
        if (parseSlotLabelAddress(entry, &l, &start, &slotId) && slotId == id) {
            EXPECT_EQ(start, 3);
            label = l;
        }
    }
    ASSERT_GT(label, 0);
    EXPECT_EQ(main().lblSlotLabel[label]->width(), twips(2 * frmMain2::kCellWidth));
    // The selection state and the edit mode were reset by the redisplay.
    EXPECT_EQ(gSelCellFirst, 0);
    EXPECT_EQ(gSelCellLast, 0);
    EXPECT_FALSE(gNewSlotPending);
    EXPECT_EQ(gSelLabelIndex, 0);
    EXPECT_EQ(main().lblSlotStatus->text(), "");

    // A second press updates the same row.
    details(0, 2, 5, "3");
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    ASSERT_EQ(slotCount(), 1);
    EXPECT_EQ(slotRow(id), QString("0|2|5|3|%1").arg(m_user));
    EXPECT_EQ(MainWindowState::currentSlotId(), id);
    EXPECT_EQ(nav().cmdInsert->text(), "Update");
}

TEST_F(NavigatorSave, NothingOnShowDrawsTheFirstChosenItem)
{
    ASSERT_EQ(MainWindowState::viewCategory(), "0");
    select({{"G", "NS-G1"}, {"L", "NS-A"}});
    details(2, 0, 1);
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(slotCount(), 1);
    EXPECT_EQ(main().lblTimeTableFor->text(), "NS-G1");
}

TEST_F(NavigatorSave, InputMessagesComeInOrderAndWriteNothing)
{
    frmNavigator& w = nav();
    const QStringList expected = {
        "Please insert at least one item (staff or Group or Room)",
        "Please Select Course and Slot details (day, start slot, end slot, Instr. Type and Weight/Hr)",
        "The start slot must be earlier than the end slot",
        "The Weight/Hr must be a numeric value",
    };
    // The form is completed one step at a time; each press shows the next message.
    const std::function<void()> steps[] = {
        [] {},
        [] {
            select({{"G", "NS-G2"}});
        },
        [] { details(1, 6, 6, ""); },
        [] { details(1, 6, 8, "abc"); },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        MessageBox::clearShown();
        w.cmdInsert->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{i == 2 ? expected[1] : expected[i]});
        if (i == 2) {
            // With a weight the order of start and end comes next.
            w.cbWeightPerHr->setEditText("1");
            MessageBox::clearShown();
            w.cmdInsert->click();
            EXPECT_EQ(MessageBox::shownTexts(), QStringList{expected[2]});
        }
        EXPECT_EQ(MessageBox::shown().first().kind, MessageBox::Plain);
        EXPECT_EQ(slotCount(), 0);
        EXPECT_EQ(w.cmdInsert->text(), "Insert");
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    }
    // Only groups: a slot may be saved without staff.
    w.cbWeightPerHr->setEditText("1");
    MessageBox::clearShown();
    w.cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(slotCount(), 1);
}

TEST_F(NavigatorSave, WeightOutsideItsRangeIsRefusedAndWritesNothing)
{
    frmNavigator& w = nav();
    select({{"G", "NS-G2"}});
    // Not finite as a 32-bit number, beyond what a load figure carries, or negative.
    for (const QString weight : {"1e39", "1e9", "-1", "-0.5", "32768"}) {
        SCOPED_TRACE(weight.toStdString());
        details(1, 6, 8, weight);
        MessageBox::clearShown();
        w.cmdInsert->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"The Weight/Hr must be a numeric value"});
        EXPECT_EQ(slotCount(), 0);
    }
    details(1, 6, 8, "0");
    MessageBox::clearShown();
    w.cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(slotCount(), 1);
}

TEST_F(NavigatorSave, UpdateOfAnotherUsersSlot)
{
    const int theirs = storedSlot(1, 2, 4, m_other);
    const QString before = slotRow(theirs);
    loadSlot(theirs, 2, 5, {{"L", "NS-A"}});

    // Level 1: the question; No writes nothing, Yes saves.
    setting("AllowUpdateLevel", "1");
    const QString question = auditText("") + ". Do you want to update this slot now?";
    MessageBox::queueAnswer(MessageBox::No);
    nav().cmdInsert->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Question);
    EXPECT_EQ(MessageBox::shown()[0].text, question);
    EXPECT_EQ(slotRow(theirs), before);
    EXPECT_EQ(nav().cursor().shape(), Qt::ArrowCursor);

    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    nav().cmdInsert->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{question});
    EXPECT_EQ(slotRow(theirs), QString("0|2|5|2|%1").arg(m_user));

    // Level 2: refused with the critical icon, nothing written.
    const int second = storedSlot(2, 7, 9, m_other);
    const QString secondBefore = slotRow(second);
    sql(QString("update aAdminData set adValue = '2' where adParam = 'AllowUpdateLevel' and campus = %1")
            .arg(kCampus));
    MessageBox::clearShown();
    MainWindowState::setCurrentSlotId(second);
    details(0, 7, 10, "2");
    nav().cmdInsert->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Critical);
    EXPECT_EQ(MessageBox::shown()[0].text, auditText("You have no privilege to update this slot. ") + ".");
    EXPECT_EQ(slotRow(second), secondBefore);

    // Within the group, across groups: refused even at level 0.
    sql(QString("update aAdminData set adValue = '0' where adParam = 'AllowUpdateLevel' and campus = %1")
            .arg(kCampus));
    setting("WithinGroup", "1");
    sql(QString("update Staff set stfUserGrp = 'LECT' where Staff_ID = %1").arg(m_other));
    sql(QString("update Staff set stfUserGrp = 'ADMIN' where Staff_ID = %1").arg(m_user));
    MessageBox::clearShown();
    nav().cmdInsert->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Critical);
    EXPECT_EQ(slotRow(second), secondBefore);

    // The creator is never asked, whatever the settings.
    sql(QString("update aAdminData set adValue = '2' where adParam = 'AllowUpdateLevel' and campus = %1")
            .arg(kCampus));
    gUserStaffId = m_other;
    MessageBox::clearShown();
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(slotRow(second), QString("0|7|10|2|%1").arg(m_other));
}

TEST_F(NavigatorSave, UpdateOfARemovedSlotWritesNothing)
{
    // The slot in the form was removed by another client meanwhile.
    const int gone = storedSlot(1, 2, 4, m_user);
    loadSlot(gone, 2, 4, {{"L", "NS-A"}, {"G", "NS-G1"}});
    sql(QString("delete from Slot_Staff where SbjSlot_ID = %1").arg(gone));
    sql(QString("delete from Slot_Sbj where SbjSlot_ID = %1").arg(gone));
    nav().cmdInsert->click();
    modErrorTrap::doReportError();
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("This slot no longer exists"));
    EXPECT_EQ(slotCount(), 0);
    EXPECT_EQ(count(QString("select count(*) from Slot_Staff where SbjSlot_ID = %1").arg(gone)), 0);
    EXPECT_EQ(count(QString("select count(*) from Slot_Grp where SbjSlot_ID = %1").arg(gone)), 0);
    EXPECT_EQ(nav().cursor().shape(), Qt::ArrowCursor);
}

// A staff member, group or room of the form removed by another user (its window's Remove, in a
// process of its own) after it was chosen and before Insert: the save is refused by the name, and
// nothing is stored: no slot, no link to the removed record, no course group.
TEST_F(NavigatorSave, AMemberRemovedByAnotherUserBeforeInsertIsRefusedAndNothingIsStored)
{
    struct Case {
        QString category, name, kind, words, links, idColumn, table;
    };
    const Case cases[] = {
        {"L", "NS-B", "staff", "The staff member \"NS-B\"", "Slot_Staff", "Staff_ID", "Staff"},
        {"G", "NS-G2", "group", "The group \"NS-G2\"", "Slot_Grp", "Grp_ID", "Grp"},
        {"R", "NS-R1", "room", "The room \"NS-R1\"", "Slot_Room", "Room_ID", "Room"}};
    TwoUsers users;
    ASSERT_EQ(users.one(0, {"login", QString::number(kCampus), QString::number(kFaculty),
                            QString::number(m_user), QString::number(kSesi), "SLOT"}),
              "ok");
    // The boxes run their own event loops, as a user's do.
    MessageBox::setShowBoxes(true);
    const auto hideBoxes = qScopeGuard([] { MessageBox::setShowBoxes(false); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        frmNavigator::destroyInstance();
        TimetableOpener::open("L", "NS-A", false);
        select({{"L", "NS-A"}, {"G", "NS-G1"}, {c.category, c.name}});
        details(0, 2, 4);
        ASSERT_EQ(users.one(0, {"removemember", c.kind, c.name}).toStdString(), "removed");
        MessageBox::clearShown();
        nav().cmdInsert->click();
        modErrorTrap::doReportError();
        const QString words = c.words + " no longer exists: another user has removed it. Nothing was saved.";
        // One failure, one box: the trap's report, which carries the words.
        EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join(" / ").toStdString();
        EXPECT_FALSE(MessageBox::shownTexts().filter(words).isEmpty())
            << MessageBox::shownTexts().join(" / ").toStdString();
        EXPECT_EQ(slotCount(), 0);
        EXPECT_EQ(nav().cmdInsert->text(), "Insert");
        EXPECT_TRUE(courseGroupsOf(m_course).isEmpty());
        for (const Case& kind : cases)
            EXPECT_EQ(
                count(QString("select count(*) from %1 l join Slot_Sbj s on s.SbjSlot_ID = l.SbjSlot_ID "
                              "left join %2 m on m.%3 = l.%3 where s.campus = %4 and m.%3 is null")
                          .arg(kind.links, kind.table, kind.idColumn)
                          .arg(kCampus)),
                0)
                << kind.links.toStdString() << " links to a missing record";
    }
}

TEST_F(NavigatorSave, ClashAbortAcceptAndTouching)
{
    const int stored = storedSlot(1, 2, 4, m_user);
    TimetableOpener::open("L", "NS-A", false);
    select({{"L", "NS-A"}});
    details(0, 3, 5);

    // Abort: nothing saved, the edit mode ends and the selected label shows the selection colour.
    const qint32 label = aModCopyPaste::getNewSlotLabel();
    main().lblSlotLabel[label]->setPalette(QPalette(Qt::red));
    gSelLabelIndex = label;
    aModCopyPaste::setEditMode(1);
    DialogSeen seen;
    pressInDialog([](afrmConflictDtl& w) { return w.cmdAbort; }, &seen);
    nav().cmdInsert->click();
    EXPECT_EQ(seen.title, "Conflict slot");
    EXPECT_EQ(seen.lines, QStringList{"NS-A"});
    EXPECT_EQ(seen.item, "NS-A (staff)");
    EXPECT_EQ(seen.thirdButton, "Composite TT");
    EXPECT_EQ(slotCount(), 1);
    EXPECT_EQ(nav().cmdInsert->text(), "Insert");
    EXPECT_EQ(MainWindowState::currentSlotId(), 0);
    EXPECT_EQ(main().lblSlotStatus->text(), "");
    EXPECT_FALSE(gCutMode);
    EXPECT_EQ(main().lblSlotLabel[label]->palette().color(QPalette::Window), windowBackgroundColour());
    EXPECT_EQ(nav().cursor().shape(), Qt::ArrowCursor);

    // The close box only closes: the edit mode stays.
    aModCopyPaste::setEditMode(1);
    pressInDialog([](afrmConflictDtl&) { return nullptr; });
    nav().cmdInsert->click();
    EXPECT_EQ(slotCount(), 1);
    EXPECT_TRUE(gCutMode);

    // Accept: saved past the clash, the form updates the new slot, the flag is down again.
    pressInDialog([](afrmConflictDtl& w) { return w.cmdAccept; });
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(slotCount(), 2);
    const int id = MainWindowState::currentSlotId();
    EXPECT_NE(id, 0);
    EXPECT_NE(id, stored);
    EXPECT_EQ(slotRow(id), QString("0|3|5|1.5|%1").arg(m_user));
    EXPECT_EQ(nav().cmdInsert->text(), "Update");
    EXPECT_FALSE(gAcceptClash);
    EXPECT_FALSE(gCutMode);

    // A slot that only touches the stored one is saved without the dialog.
    MessageBox::setModalHandler([](QDialog*) {
        ADD_FAILURE() << "no dialog expected";
        return 0;
    });
    nav().cmdNewSlot->click();
    select({{"L", "NS-A"}});
    details(0, 5, 7);
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(slotCount(), 3);
    EXPECT_EQ(slotRow(MainWindowState::currentSlotId()), QString("0|5|7|1.5|%1").arg(m_user));
}

TEST_F(NavigatorSave, AcceptAsksThePermissionQuestionAgain)
{
    storedSlot(1, 2, 4, m_user);
    const int theirs = storedSlot(2, 6, 8, m_other);
    const QString before = slotRow(theirs);
    setting("AllowUpdateLevel", "1");
    // Their slot moved over the stored one: Yes to the question, the clash, Accept, and No the second
    // time.
    loadSlot(theirs, 3, 5, {{"L", "NS-A"}});
    MessageBox::queueAnswer(MessageBox::Yes);
    MessageBox::queueAnswer(MessageBox::No);
    pressInDialog([](afrmConflictDtl& w) { return w.cmdAccept; });
    nav().cmdInsert->click();
    const QString question = auditText("") + ". Do you want to update this slot now?";
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({question, question}));
    EXPECT_EQ(slotRow(theirs), before);
    EXPECT_FALSE(gAcceptClash);
}

TEST_F(NavigatorSave, ConflictDialogListsTheBusyMembers)
{
    const int first = storedSlot(1, 2, 4, m_user, {m_g1}, {});
    const int second = storedSlot(2, 3, 6, m_user, {}, {m_r1}, {{m_staffB}});
    TimetableOpener::open("L", "NS-A", false);
    select({{"L", "NS-A"}, {"G", "NS-G1"}, {"R", "NS-R1"}});
    details(0, 3, 5, "2.5");

    QSignalSpy composite(main().mnCompositeTT, &QAction::triggered);
    DialogSeen seen;
    afrmConflictDtl* shown = nullptr;
    MessageBox::setModalHandler([&](QDialog* dialog) {
        auto* w = qobject_cast<afrmConflictDtl*>(dialog);
        shown = w;
        seen = {w->windowTitle(),          w->lblItem->text(),      w->cmdTTAndRoom->text(),
                lines(w->lstConflictItem), texts(w->lblNewSlotDtl), texts(w->lblConflictSlotDtl)};
        // The member of the second slot; then that slot is removed and choosing the first line
        // again keeps its texts in the column.
        w->show();
        clickRow(w->lstConflictItem, 2);
        EXPECT_EQ(w->lblItem->text(), "NS-R1 (Room)");
        EXPECT_EQ(texts(w->lblConflictSlotDtl).at(1), "NS-B");
        sql(QString("delete from Slot_Sbj where SbjSlot_ID = %1").arg(first));
        clickRow(w->lstConflictItem, 0);
        EXPECT_EQ(w->lblItem->text(), "NS-A (staff)");
        EXPECT_EQ(texts(w->lblConflictSlotDtl).at(1), "NS-B");
        w->cmdTTAndRoom->click();
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        return 0;
    });
    nav().cmdInsert->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(seen.title, "Conflict slot");
    EXPECT_EQ(seen.lines, QStringList({"NS-A", "NS-G1", "NS-R1"}));
    EXPECT_EQ(seen.item, "NS-A (staff)");
    EXPECT_EQ(seen.thirdButton, "Available Room");
    EXPECT_EQ(seen.newSlot,
              QStringList({"NSC101", "NS-A", "NS-G1", "NS-R1", "Monday", "11.00AM", "1.00PM", "NSL", "2.5"}));
    EXPECT_EQ(seen.conflictSlot,
              QStringList({"NSC101", "NS-A", "NS-G1", "", "Monday", "10.00AM", "12.00PM", "NSL", "2"}));
    // The third button ran the main window's composite timetable and saved nothing.
    EXPECT_EQ(composite.count(), 1);
    EXPECT_EQ(slotCount(), 1);
    EXPECT_EQ(count(QString("select count(*) from Slot_Sbj where SbjSlot_ID = %1").arg(second)), 1);
    EXPECT_FALSE(afrmConflictDtl::exists());
}

TEST_F(NavigatorSave, ConflictDialogDesign)
{
    storedSlot(1, 2, 4, m_user, {m_g1});
    select({{"L", "NS-A"}, {"G", "NS-G1"}});
    details(0, 2, 4);
    main().show();
    MessageBox::setModalHandler([](QDialog* dialog) {
        auto* w = qobject_cast<afrmConflictDtl*>(dialog);
        EXPECT_EQ(w->size(), QSize(twips(7335), twips(5415)));
        EXPECT_EQ(w->fraConflictList->title(), "List of Conflict items");
        EXPECT_EQ(w->fraConflictList->geometry(), twipsRect(120, 120, 5535, 1575));
        EXPECT_EQ(w->lstConflictItem->geometry(), twipsRect(240, 360, 5175, 1005));
        EXPECT_EQ(w->cmdAccept->geometry(), twipsRect(5760, 240, 1575, 495));
        EXPECT_EQ(w->cmdAbort->geometry(), twipsRect(5760, 840, 1575, 495));
        EXPECT_EQ(w->cmdTTAndRoom->geometry(), twipsRect(5760, 1440, 1575, 495));
        EXPECT_EQ(w->fraConflictInfo->title(), "Conflict Details");
        EXPECT_EQ(w->fraConflictInfo->geometry(), twipsRect(120, 1800, 5535, 3495));
        EXPECT_EQ(w->lblItem->geometry(), twipsRect(1200, 360, 4215, 255));
        EXPECT_EQ(texts(w->lblConflictDtl),
                  QStringList({"Course:", "Lecturer:", "Group:", "Room:", "Day:", "Start Slot:", "End SLot:",
                               "Instr. Type:", "Weight/Hr:", "Details Title"}));
        EXPECT_EQ(w->lblDescription->text(), "New Slot");
        EXPECT_EQ(w->lblConflictSlotTitle->text(), "Conflict Slot");
        for (int i = 0; i < afrmConflictDtl::kRows; ++i) {
            EXPECT_EQ(w->lblConflictDtl[i]->geometry(), twipsRect(120, 1200 + 240 * i, 975, 255));
            EXPECT_EQ(w->lblNewSlotDtl[i]->geometry(), twipsRect(1200, 1200 + 240 * i, 2055, 255));
            EXPECT_EQ(w->lblConflictSlotDtl[i]->geometry(), twipsRect(3360, 1200 + 240 * i, 2055, 255));
            EXPECT_EQ(w->lblNewSlotDtl[i]->alignment(), Qt::AlignCenter);
        }
        EXPECT_EQ(w->lblItem->frameShape(), QFrame::Box);
        EXPECT_EQ(w->lblItem->palette().color(QPalette::Window), windowBackgroundColour());
        w->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
        EXPECT_TRUE(w->grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/conflict_dialog.png")));
        w->close();
        return 0;
    });
    nav().cmdInsert->click();
    EXPECT_EQ(slotCount(), 1);
}

QString trapReport(const QString& description)
{
    return "QEL encounters the following error in function: cmdInsert_Click\rError Description: " +
           description;
}

// Another user holds the slot's rows, or the slot locks, in the middle of a save: the Update waits
// once, is refused in one box, in words, before the read timeout, and nothing of it is stored after
// the holder stores its own change.
TEST_F(NavigatorSave, UpdateMeetingAnotherUsersRowIsRefusedInWordsAndNeverStored)
{
    const int mine = storedSlot(1, 2, 4, m_user);
    const QString before = slotRow(mine);
    const struct {
        const char* held;
        QString statement;
    } cases[] = {
        {"the slot's row",
         QString("update Slot_Sbj set ssDateCreate = '2026-03-04 09:31:00' where SbjSlot_ID = %1").arg(mine)},
        {"the slot locks", "select get_lock('" + settings().timetableDb.toLower() + ".Slot_Sbj', 0)"},
    };
    constexpr int kReadTimeout = 8;
    const ShortReadTimeout shortWait(kReadTimeout);
    loadSlot(mine, 2, 5, {{"L", "NS-A"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        MessageBox::clearShown();
        HeldRows other(TestServer::instance().server().rootConnectionString(settings().timetableDb),
                       c.statement);
        QElapsedTimer timer;
        timer.start();
        nav().cmdInsert->click();
        const qint64 waited = timer.elapsed();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{trapReport(aModInsertSlot::slotBusyText())});
        EXPECT_LT(waited, kReadTimeout * 1000);

        other.commit();
        QThread::msleep(500);
        EXPECT_EQ(slotRow(mine), before);
    }
}

// The server killed and started again: the kept connections are found closed before anything is
// sent on them and opened anew, so that the first save and the first read on each are served.
TEST_F(NavigatorSave, AfterTheServerRestartsTheFirstSaveAndReadsAreServed)
{
    TimetableOpener::open("L", "NS-A", false);
    using Query = RowSet (*)(const QString&);
    const Query kept[] = {[](const QString& sql) { return ModData::getRecordset(sql); },
                          ModData::getRecordsetCurrent, ModData::getRecordsetDBManager};
    for (Query query : kept)
        ASSERT_EQ(query("select 1 as one").field("one").toInt(), 1);
    LocalServer& server = TestServer::instance().server();
    killServer(server);
    server.start();

    newSlotInForm();
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(slotCount(), 1);
    for (Query query : kept)
        EXPECT_EQ(query("select 1 as one").field("one").toInt(), 1);
}

// The server stopped under an Insert: one failure, one box, in the trap's form.
TEST_F(NavigatorSave, AServerStoppedUnderAnInsertIsToldInOneBox)
{
    TimetableOpener::open("L", "NS-A", false);
    newSlotInForm();
    LocalServer& server = TestServer::instance().server();
    killServer(server);
    {
        const auto startAgain = qScopeGuard([&] { server.start(); });
        nav().cmdInsert->click();
    }
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{trapReport("The connection to the server " +
                                                               settings().serverAddress + " was lost.")});
    EXPECT_EQ(slotCount(), 0);
}

// The server stopped while QEL is open: each action (a Navigator Insert, opening Data > Room, a
// Room save) is told in one box, in this system's words, with the server as the installation names
// it; once the server runs again, the next action is served without starting QEL again.
TEST_F(NavigatorSave, AStoppedServerIsToldInWordsAndTheNextActionAfterItsStartIsServed)
{
    TimetableOpener::open("L", "NS-A", false);
    newSlotInForm();
    LocalServer& server = TestServer::instance().server();
    const QString address = settings().serverAddress;
    const QString lost = "The connection to the server " + address + " was lost.";
    const QString unreachable =
        "The server " + address +
        " could not be reached: it may be stopped, or it does not accept connections.";
    bool stopped = false;
    const auto startAgain = qScopeGuard([&] {
        if (stopped)
            server.start();
    });
    const auto stop = [&] {
        server.stop();
        stopped = true;
    };
    const auto start = [&] {
        server.start();
        stopped = false;
    };

    stop();
    // The kept connection finds its link closed, then no server to open a new one on.
    nav().cmdInsert->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{trapReport(lost)});
    MessageBox::clearShown();
    nav().cmdInsert->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{trapReport(unreachable)});
    MessageBox::clearShown();
    QStringList opened;
    MessageBox::setModalHandler([&](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    // The window opens with its list empty, its load told.
    frmMain2::instance().mnDtRoom->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Room"});
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{unreachable});
    opened.clear();

    start();
    MessageBox::clearShown();
    nav().cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(slotCount(), 1);

    // The room window open while the server stops under its Save, and starts again.
    QStringList saveTold, saveAgainTold;
    MessageBox::setModalHandler([&](QDialog* dialog) {
        opened << dialog->windowTitle();
        auto* room = qobject_cast<frmDataRoom*>(dialog);
        if (!room)
            return int(QDialog::Rejected);
        room->cmdNew->click();
        room->txtRoomName->setText("NS-R9");
        stop();
        MessageBox::clearShown();
        room->cmdSave->click();
        saveTold = MessageBox::shownTexts();
        start();
        MessageBox::clearShown();
        room->cmdSave->click();
        saveAgainTold = MessageBox::shownTexts();
        return int(QDialog::Rejected);
    });
    frmMain2::instance().mnDtRoom->trigger();
    MessageBox::setModalHandler({});
    EXPECT_EQ(opened, QStringList{"QEL - Room"});
    // The window's kept connection finds its link closed.
    EXPECT_EQ(saveTold, QStringList{lost});
    EXPECT_EQ(saveAgainTold, QStringList{"The new Room has been successfully saved"});
    EXPECT_EQ(count(QString("select count(*) from Room where Room = 'NS-R9' and campus = %1").arg(kCampus)),
              1);
}

} // namespace
