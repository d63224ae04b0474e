// The register of course-group pairs that do not clash and its window, against a real server: the
// overlap test as a table, marking once in either order, the central change rows and request flag
// with the trigger on and off, the clean-up of rows whose group is gone, 32-bit ids, the window's
// messages, colours and list, a real PDF of the register (also empty), the menu item and a
// screenshot.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SystemPrinter.h"
#include "editing/clsClashInfo.h"
#include "editing/frmClashInfo.h"
#include "platform/PrinterSurface.h"
#include "platform/QelError.h"
#include "printing/PdfText.h"
#include "view/SlotFixture.h"
#include "view/frmMain2.h"

#ifndef QEL_SCREENSHOT_DIR
// A build can define the folder; without it the screenshot goes to a "screenshots" folder relative
// to the working directory, which the window test creates with mkpath before saving.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// Row id of the faculty row this fixture owns in the reference database's afaculty table. SetUp
// deletes it before inserting it again, so a row left by an earlier run cannot block the insert.
// The trigger and request-flag helpers address only this row.
constexpr int kFacultyRowId = 931;
// Branch code of the test faculty. It names the central change table aChanges_ClashInfo_TCLA and
// is set as the login's branch code, so the code under test writes its change rows there.
const QString kCode = QStringLiteral("TCLA");

class ClashRegister : public SlotFixture
{
protected:
    // Order matters: the register is emptied first so the first mark of a test gets register id 1.
    // The faculty row, its tables and an empty change table exist before the branch code points at
    // them. Each test starts with the trigger global off, no recorded messages and no modal
    // handler.
    void SetUp() override
    {
        SlotFixture::SetUp();
        clearRegister();
        onReference(QString("delete from afaculty where faId = %1").arg(kFacultyRowId));
        onReference(QString("insert into afaculty (faId, faName, faKmpId, faFakId) values (%1, '%2', %3, %4)")
                        .arg(kFacultyRowId)
                        .arg(kCode)
                        .arg(kCampus)
                        .arg(kFaculty));
        // Runs on the data database as root because creating the faculty tables needs it. The
        // delete that follows leaves changeRows with only the rows the current test writes.
        onData("CALL makeFacultyTables('" + kCode + "')");
        onData("delete from aChanges_ClashInfo_" + kCode);
        setFacultyBranchCode(kCode);
        gCentralTriggerOn = false;
        // shownTexts then lists only this test's messages, and the handler set by the menu test
        // does not carry over.
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        m_type = type("K");
    }

    void TearDown() override
    {
        // The PrinterSurface given to setSystemPrinter is a local of the print test, so the
        // pointer is cleared before another test could reach it. The main window singleton made by
        // instance() is destroyed too.
        setSystemPrinter(nullptr);
        frmMain2::destroyInstance();
        clearRegister();
        SlotFixture::TearDown();
    }

    void clearRegister()
    {
        // The whole register goes, but only course-group rows from kSlotBase up, which are the ids
        // courseGroup hands out; lower rows of other data stay.
        sql("delete from aClashInfo");
        sql(QString("delete from aCourseGroup where cgId >= %1").arg(kSlotBase));
    }

    // Opens a fresh root connection to the named database for each statement and runs it natively.
    // This reaches the reference and data databases by name.
    static RowSet onDatabase(const QString& database, const QString& statement)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(database));
        return root.executeNative(statement);
    }
    static RowSet onReference(const QString& s) { return onDatabase(settings().referenceDb, s); }
    static RowSet onData(const QString& s) { return onDatabase(settings().dataDb, s); }

    // Writes autotrigger of the fixture's faculty row. The window tests show it decides the button
    // colours and whether gCentralTriggerOn stays set after a change.
    static void setTrigger(int on)
    {
        onReference(
            QString("update afaculty set autotrigger = %1 where faId = %2").arg(on).arg(kFacultyRowId));
    }
    // A mark or removal made with the trigger global on sets this to 1. Tests clear it with
    // clearRequestFlag to see whether a later call sets it again.
    static int requestFlag()
    {
        return onReference(QString("select faRequestUpdate from afaculty where faId = %1").arg(kFacultyRowId))
            .field(0)
            .toInt();
    }
    static void clearRequestFlag()
    {
        onReference(QString("update afaculty set faRequestUpdate = 0 where faId = %1").arg(kFacultyRowId));
    }

    // The central change rows, each as "id|code1|grpId1|grp1|code2|grpId2|grp2|action".
    static QStringList changeRows()
    {
        // Ordered by id, then by action descending. A pair marked and then removed logs two rows
        // with the same id, and this lists the addition (1) before the removal (0).
        QStringList out;
        for (RowSet r =
                 onData("select concat_ws('|', chciId, chcicrsCode1, chcigrpId1, chcigrp1, chcicrsCode2, "
                        "chcigrpId2, chcigrp2, chciAction) from aChanges_ClashInfo_" +
                        kCode + " order by chciId, chciAction desc");
             !r.eof(); r.moveNext())
            out << r.field(0).toString();
        return out;
    }

    // The register's rows, each as "ciId|crs1|grp1|crs2|grp2" (ids).
    QStringList registerRows()
    {
        QStringList out;
        for (RowSet r =
                 sql("select concat_ws('|', ciId, ciCrsId1, cigrpId1, cicrsId2, cigrpId2) from aClashInfo "
                     "order by ciId");
             !r.eof(); r.moveNext())
            out << r.field(0).toString();
        return out;
    }

    // A course group of this fixture: a course group row links them for the window's group lists.
    int courseGroup(int courseId, int groupId)
    {
        // Ids start at kSlotBase and count up per fixture, so clearRegister's "cgId >= kSlotBase"
        // delete removes every row made here. The group id is returned unchanged.
        sql(QString("insert into aCourseGroup (cgId, cgCrsId, cgGrpId) values (%1, %2, %3)")
                .arg(kSlotBase + m_courseGroups++)
                .arg(courseId)
                .arg(groupId));
        return groupId;
    }

    // A slot of the course taught to the group.
    void slotOf(int courseId, int groupId, int day, int start, int end)
    {
        // Each call takes the next slot number. The slot has the fixture's type "K", no staff,
        // only this group and no rooms, so only group overlap decides a clash.
        slot(++m_slots, courseId, day, start, end, m_type, 1, {}, {groupId});
    }

    int m_type = 0;
    int m_slots = 0;
    int m_courseGroups = 0;
};

TEST_F(ClashRegister, OverlapOfTwoCourseGroups)
{
    // day2 of -1 leaves the second course group without any slot; the loop skips slotOf for it.
    struct Case {
        const char* why;
        int day1, start1, end1;
        int day2, start2, end2; // day2 -1: the second course group has no slot
        bool clash;
    };
    const Case cases[] = {
        {"touching", 2, 2, 4, 2, 4, 6, false},    {"touching before", 2, 4, 6, 2, 2, 4, false},
        {"overlapping", 2, 2, 4, 2, 3, 5, true},  {"overlapping from before", 2, 3, 5, 2, 2, 4, true},
        {"equal starts", 2, 2, 4, 2, 2, 3, true}, {"contained", 2, 2, 6, 2, 3, 4, true},
        {"other days", 1, 2, 4, 2, 2, 4, false},  {"without slots", 2, 2, 4, -1, 0, 0, false},
    };
    int n = 0;
    // Each case makes its own courses KAn/KBn and groups GAn/GBn, so slots of earlier cases never
    // overlap later ones. Ends are exclusive: "touching" is 2..4 against 4..6 and gives no clash,
    // while "equal starts" is 2..4 against 2..3 and clashes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ++n;
        const int crs1 = course(QString("KA%1").arg(n));
        const int crs2 = course(QString("KB%1").arg(n));
        const int grp1 = group(QString("GA%1").arg(n));
        const int grp2 = group(QString("GB%1").arg(n));
        slotOf(crs1, grp1, c.day1, c.start1, c.end1);
        if (c.day2 >= 0)
            slotOf(crs2, grp2, c.day2, c.start2, c.end2);
        clsClashInfo ci;
        const QString a = QString("KA%1").arg(n), ga = QString("GA%1").arg(n);
        const QString b = QString("KB%1").arg(n), gb = QString("GB%1").arg(n);
        // Both argument orders must give the same answer.
        EXPECT_EQ(ci.isGrpClash(a, ga, b, gb), c.clash);
        EXPECT_EQ(ci.isGrpClash(b, gb, a, ga), c.clash);
    }
    // The group's slots only count: the same course taught to another group does not.
    clsClashInfo ci;
    // Case 3 left KA3 taught to GA3 at 2..4 and KB3 taught to GB3 at 3..5. Asking for KA3 with GB3
    // finds no slot of that pair, so there is no clash, though GB3's own slot overlaps KA3's.
    EXPECT_FALSE(ci.isGrpClash("KA3", "GB3", "KB3", "GB3"));
}

// The group name G'1 carries an apostrophe through both the register and the change log. The first
// mark gives register id 1, one change row with action 1, and sets the request flag. Repeating the
// pair in either order adds no row, logs nothing and leaves the cleared flag at 0.
TEST_F(ClashRegister, MarkAddsAPairOnceInEitherOrderAndLogsOnlyTheAddition)
{
    const int crs1 = course("CA1"), crs2 = course("CB1");
    const int grp1 = group("G'1"), grp2 = group("G2");
    gCentralTriggerOn = true;
    clsClashInfo ci;
    ci.doMarkClash("CA1", "G'1", "CB1", "G2");
    EXPECT_EQ(registerRows(), QStringList{QString("1|%1|%2|%3|%4").arg(crs1).arg(grp1).arg(crs2).arg(grp2)});
    EXPECT_EQ(changeRows(), QStringList{QString("1|CA1|%1|G'1|CB1|%2|G2|1").arg(grp1).arg(grp2)});
    EXPECT_EQ(requestFlag(), 1);

    clearRequestFlag();
    ci.doMarkClash("CB1", "G2", "CA1", "G'1");
    ci.doMarkClash("CA1", "G'1", "CB1", "G2");
    EXPECT_EQ(registerRows().size(), 1);
    EXPECT_EQ(changeRows().size(), 1);
    EXPECT_EQ(requestFlag(), 0);
}

// Another user removed a course or group after it was chosen: the mark is refused in words and
// neither the register nor the change log gets a row with id 0.
TEST_F(ClashRegister, AMarkNamingARemovedCourseOrGroupIsRefusedAndStoresNothing)
{
    // One pass removes a course, the other a group. The first letter, C or G, makes the names
    // RC1/HC1 and RG1/HG1, so the two passes never share rows.
    for (const QString removed : {"course", "group"}) {
        SCOPED_TRACE(removed.toStdString());
        const QString tag = removed.left(1).toUpper();
        const QString crs1 = "R" + tag + "1", crs2 = "R" + tag + "2", grp1 = "H" + tag + "1",
                      grp2 = "H" + tag + "2";
        const int crs = course(crs1);
        course(crs2);
        const int grp = group(grp1);
        group(grp2);
        // Courses live in the reference database's subject table, so that delete names the
        // database; groups are deleted from Grp.
        if (removed == "course")
            sql(QString("delete from `%1`.subject where Sbj_ID = %2").arg(settings().referenceDb).arg(crs));
        else
            sql(QString("delete from Grp where Grp_ID = %1").arg(grp));
        gCentralTriggerOn = true;
        // ADD_FAILURE is reached only if doMarkClash returns instead of throwing.
        try {
            clsClashInfo().doMarkClash(crs1, grp1, crs2, grp2);
            ADD_FAILURE() << "the mark was stored";
        } catch (const QelError& e) {
            EXPECT_EQ(
                e.description(),
                QString("The %1 \"%2\" no longer exists: another user has removed it. Nothing was saved.")
                    .arg(removed, removed == "course" ? crs1 : grp1));
        }
        // Checked after either path, so a refused mark must also leave no register row, no change
        // row and an unset flag.
        EXPECT_TRUE(registerRows().isEmpty());
        EXPECT_TRUE(changeRows().isEmpty());
        EXPECT_EQ(requestFlag(), 0);
    }
}

// setDataClashInfo loads the register, and the getters take 1-based indexes. Removal logs the same
// pair under the same id with action 0, after the addition row.
TEST_F(ClashRegister, RemoveLogsActionZeroWithTheGivenPair)
{
    course("CA1");
    course("CB1");
    const int grp1 = group("G1"), grp2 = group("G2");
    gCentralTriggerOn = true;
    clsClashInfo ci;
    ci.doMarkClash("CA1", "G1", "CB1", "G2");
    clearRequestFlag();
    ci.setDataClashInfo();
    ASSERT_EQ(ci.ciCnt(), 1);
    ci.doRemoveClash(ci.getciId(1), "CA1", "G1", "CB1", "G2");
    EXPECT_TRUE(registerRows().isEmpty());
    EXPECT_EQ(changeRows(), (QStringList{QString("1|CA1|%1|G1|CB1|%2|G2|1").arg(grp1).arg(grp2),
                                         QString("1|CA1|%1|G1|CB1|%2|G2|0").arg(grp1).arg(grp2)}));
    EXPECT_EQ(requestFlag(), 1);
}

// With the trigger left off by SetUp, the register still changes but nothing central is written.
// Id 1 is passed directly because the emptied register gave the only mark id 1.
TEST_F(ClashRegister, TriggerOffWritesNothingCentral)
{
    course("CA1");
    course("CB1");
    group("G1");
    group("G2");
    clsClashInfo ci;
    ci.doMarkClash("CA1", "G1", "CB1", "G2");
    ASSERT_EQ(registerRows().size(), 1);
    ci.doRemoveClash(1, "CA1", "G1", "CB1", "G2");
    EXPECT_TRUE(registerRows().isEmpty());
    EXPECT_TRUE(changeRows().isEmpty());
    EXPECT_EQ(requestFlag(), 0);
}

// The marks get ids 1, 2 and 3, yet the load returns 3, 2, 1: the rows come sorted by course and
// group codes, not by id. After G3 is deleted, the next load skips row 2 and also deletes it from
// aClashInfo.
TEST_F(ClashRegister, LoadIsOrderedAndDropsRowsWhoseGroupIsGone)
{
    course("CA1");
    course("CB1");
    course("CC1");
    const int gone = group("G3");
    group("G1");
    group("G2");
    clsClashInfo ci;
    ci.doMarkClash("CC1", "G1", "CA1", "G2");
    ci.doMarkClash("CA1", "G1", "CB1", "G3");
    ci.doMarkClash("CA1", "G1", "CB1", "G2");
    ci.setDataClashInfo();
    ASSERT_EQ(ci.ciCnt(), 3);
    QStringList loaded;
    for (int i = 1; i <= ci.ciCnt(); ++i)
        loaded << QString("%1:%2(%3)=%4(%5)")
                      .arg(ci.getciId(i))
                      .arg(ci.getcrsCodeClash1(i), ci.getgrpClash1(i), ci.getcrsCodeClash2(i),
                           ci.getgrpClash2(i));
    EXPECT_EQ(loaded, (QStringList{"3:CA1(G1)=CB1(G2)", "2:CA1(G1)=CB1(G3)", "1:CC1(G1)=CA1(G2)"}));

    sql(QString("delete from Grp where Grp_ID = %1").arg(gone));
    ci.setDataClashInfo();
    ASSERT_EQ(ci.ciCnt(), 2);
    EXPECT_EQ(ci.getciId(1), 3);
    EXPECT_EQ(ci.getciId(2), 1);
    EXPECT_EQ(registerRows().size(), 2);
    EXPECT_TRUE(registerRows().filter(QRegularExpression("^2\\|")).isEmpty());
}

// An empty load makes every index out of range. Index 1 throws QelError number 9, and index 0
// throws as well.
TEST_F(ClashRegister, EmptyRegisterAndIndexesOutsideTheLoad)
{
    clsClashInfo ci;
    ci.setDataClashInfo();
    EXPECT_EQ(ci.ciCnt(), 0);
    EXPECT_TRUE(registerRows().isEmpty());
    try {
        ci.getciId(1);
        FAIL() << "no error";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_THROW(ci.getgrpClash2(0), QelError);
}

// With a row stored at 70000, the next mark gets 70001, one above the highest id. Both come back
// whole from getciId.
TEST_F(ClashRegister, IdsBeyondSixteenBits)
{
    // The fixture's course ids are already far above 32767; so are the register ids here.
    const int crs1 = course("CA1"), crs2 = course("CB1");
    const int grp1 = group("G1"), grp2 = group("G2");
    sql(QString("insert into aClashInfo values (70000, %1, %2, %1, %2)").arg(crs1).arg(grp1));
    clsClashInfo ci;
    ci.doMarkClash("CA1", "G1", "CB1", "G2");
    ci.setDataClashInfo();
    ASSERT_EQ(ci.ciCnt(), 2);
    EXPECT_EQ(ci.getciId(1), 70000);
    EXPECT_EQ(ci.getciId(2), 70001);
    EXPECT_TRUE(
        registerRows().contains(QString("70001|%1|%2|%3|%4").arg(crs1).arg(grp1).arg(crs2).arg(grp2)));
}

// The window over two courses whose groups overlap on Tuesday and a third that only touches them.
class ClashWindow : public ClashRegister
{
protected:
    // On Tuesday (day 2), WA1's WG1 at 2..4 overlaps WG2 at 3..5, and WB1's WG3 at 3..4 overlaps
    // WG2. WC1's WG3 at 4..6 only touches WB1's 3..4.
    void SetUp() override
    {
        ClashRegister::SetUp();
        const int a = course("WA1"), b = course("WB1"), c = course("WC1");
        const int g1 = group("WG1"), g2 = group("WG2"), g3 = group("WG3");
        courseGroup(a, g1);
        courseGroup(a, g2);
        courseGroup(b, g3);
        courseGroup(c, g3);
        slotOf(a, g1, 2, 2, 4);
        slotOf(a, g2, 2, 3, 5);
        slotOf(b, g3, 2, 3, 4);
        slotOf(c, g3, 2, 4, 6);
    }

    static void choose(QComboBox* combo, const QString& text)
    {
        // A failed ASSERT here returns only from this helper, so the combo keeps its index and the
        // test goes on.
        const int index = combo->findText(text, Qt::MatchExactly);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    static void choosePair(frmClashInfo& w, const QString& c1, const QString& g1, const QString& c2,
                           const QString& g2)
    {
        choose(w.cbCrs1, c1);
        choose(w.cbGrp1, g1);
        choose(w.cbCrs2, c2);
        choose(w.cbGrp2, g2);
    }

    static QStringList lines(const frmClashInfo& w)
    {
        QStringList out;
        for (int i = 0; i < w.lstClashInfo->count(); ++i)
            out << w.lstClashInfo->item(i)->text();
        return out;
    }

    static QColor colour(const QPushButton* b) { return b->palette().color(QPalette::Button); }
};

// The messages come in order. Nothing chosen, then only one group, both fail the selection check.
// The same course and group twice are "similar", and the touching WB1/WG3 and WC1/WG3 pair "do not
// clash".
TEST_F(ClashWindow, MarkRefusesInOrderThenMarksAnOverlappingPair)
{
    frmClashInfo w;
    EXPECT_EQ(w.windowTitle(), "QEL - Clash Slot Info");
    EXPECT_EQ(w.cmdRefreshClashLst->text(), "Refresh clash list");
    EXPECT_GE(w.cbCrs1->findText("WA1"), 0);
    EXPECT_EQ(w.cbCrs1->count(), w.cbCrs2->count());
    EXPECT_EQ(w.cbCrs1->currentIndex(), -1);

    // Nothing is chosen yet, which gives the first "Please select both courses and groups."
    // message.
    w.cmdMarkNotClash->click();
    // Both courses chosen, one group: still not enough.
    choose(w.cbCrs1, "WA1");
    choose(w.cbCrs2, "WA1");
    EXPECT_EQ(w.cbGrp1->count(), 2);
    EXPECT_EQ(w.cbGrp1->itemText(0), "WG1");
    choose(w.cbGrp1, "WG1");
    w.cmdMarkNotClash->click();
    choose(w.cbGrp2, "WG1");
    w.cmdMarkNotClash->click();
    choosePair(w, "WB1", "WG3", "WC1", "WG3");
    w.cmdMarkNotClash->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"Please select both courses and groups.", "Please select both courses and groups.",
                           "Both courses and groups are similar.",
                           "The selected courses and groups do not clash."}));
    for (const auto& shown : MessageBox::shown())
        EXPECT_EQ(shown.kind, MessageBox::Plain);
    EXPECT_TRUE(registerRows().isEmpty());

    // The same course with two different groups that overlap.
    MessageBox::clearShown();
    // Two overlapping pairs are marked without any message. Each list line shows "course(group) =
    // course(group)" as chosen.
    choosePair(w, "WA1", "WG2", "WA1", "WG1");
    w.cmdMarkNotClash->click();
    choosePair(w, "WB1", "WG3", "WA1", "WG2");
    w.cmdMarkNotClash->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(lines(w), (QStringList{"WA1(WG2) = WA1(WG1)", "WB1(WG3) = WA1(WG2)"}));

    // The opposite order changes nothing and says nothing.
    choosePair(w, "WA1", "WG1", "WA1", "WG2");
    w.cmdMarkNotClash->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(registerRows().size(), 2);
    EXPECT_EQ(lines(w).size(), 2);
    // Creates the screenshot folder if missing, then saves the window's grab there.
    QDir().mkpath(QEL_SCREENSHOT_DIR);
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/frmClashInfo.png")));
}

TEST_F(ClashWindow, RemoveAsksForALineAndRemovesTheSelectedPair)
{
    clsClashInfo().doMarkClash("WA1", "WG1", "WA1", "WG2");
    clsClashInfo().doMarkClash("WB1", "WG3", "WA1", "WG2");
    frmClashInfo w;
    ASSERT_EQ(lines(w), (QStringList{"WA1(WG1) = WA1(WG2)", "WB1(WG3) = WA1(WG2)"}));
    EXPECT_EQ(ListControl(w.lstClashInfo).itemData(1), 2);
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the course to be removed from the list."});
    w.lstClashInfo->setCurrentRow(0);
    w.cmdRemove->click();
    EXPECT_EQ(lines(w), QStringList{"WB1(WG3) = WA1(WG2)"});
    EXPECT_EQ(registerRows().size(), 1);
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

TEST_F(ClashWindow, ColoursFollowTheTriggerAndALaterCheckClearsTheFlag)
{
    {
        // Each window lives in its own block. With autotrigger not set to 1 on the faculty row,
        // both buttons are red and the global stays false.
        frmClashInfo w;
        EXPECT_EQ(colour(w.cmdMarkNotClash), QColor(255, 0, 0));
        EXPECT_EQ(colour(w.cmdRemove), QColor(255, 0, 0));
        EXPECT_FALSE(gCentralTriggerOn);
    }
    // Off at load, but already set by the course-group editor: the flag stays and changes are logged.
    gCentralTriggerOn = true;
    {
        // The global set beforehand survives opening the window, so this mark is logged centrally.
        // The check that follows the change reads autotrigger 0 and clears the global.
        frmClashInfo w;
        EXPECT_TRUE(gCentralTriggerOn);
        choosePair(w, "WA1", "WG1", "WA1", "WG2");
        w.cmdMarkNotClash->click();
        EXPECT_EQ(changeRows().size(), 1);
        // The check after the change finds the trigger off.
        EXPECT_FALSE(gCentralTriggerOn);
    }

    // With autotrigger 1 the buttons turn green, and the removal logs its action-0 row.
    setTrigger(1);
    frmClashInfo w;
    EXPECT_EQ(colour(w.cmdMarkNotClash), QColor(0, 255, 0));
    EXPECT_EQ(colour(w.cmdRemove), QColor(0, 255, 0));
    EXPECT_TRUE(gCentralTriggerOn);
    w.lstClashInfo->setCurrentRow(0);
    w.cmdRemove->click();
    EXPECT_EQ(changeRows().size(), 2);
    EXPECT_TRUE(changeRows().last().endsWith("|0"));
    EXPECT_TRUE(gCentralTriggerOn);
    EXPECT_EQ(colour(w.cmdRemove), QColor(0, 255, 0));

    // The global is still true at this click, so the mark is logged as the third row. The check
    // after it then finds the trigger off, clears the global and turns both buttons red.
    setTrigger(0);
    choosePair(w, "WB1", "WG3", "WA1", "WG2");
    w.cmdMarkNotClash->click();
    EXPECT_EQ(changeRows().size(), 3);
    EXPECT_FALSE(gCentralTriggerOn);
    EXPECT_EQ(colour(w.cmdMarkNotClash), QColor(255, 0, 0));
    EXPECT_EQ(colour(w.cmdRemove), QColor(255, 0, 0));
}

// The register insert happens before the central write fails. The shown error names the dropped
// table and the register keeps its new row.
TEST_F(ClashWindow, AFailingMarkShowsItsErrorAndKeepsTheRegisterChange)
{
    // The central table is gone: the register row stays, the error is shown.
    onData("drop table aChanges_ClashInfo_" + kCode);
    gCentralTriggerOn = true;
    frmClashInfo w;
    choosePair(w, "WA1", "WG1", "WA1", "WG2");
    w.cmdMarkNotClash->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("aChanges_ClashInfo_" + kCode, Qt::CaseInsensitive))
        << MessageBox::shownTexts().first().toStdString();
    EXPECT_EQ(registerRows().size(), 1);
}

TEST_F(ClashWindow, PrintsTheRegisterAndAnEmptyOne)
{
    // PDFs go to a temporary folder through the system printer pointer. Printing an empty register
    // still writes one file with the column titles and the "Masa cetakan" text.
    QTemporaryDir folder;
    PrinterSurface pdf(PrintTarget::choose("pdf", folder.path()));
    setSystemPrinter(&pdf);
    {
        frmClashInfo empty;
        empty.cmdPrint->click();
    }
    ASSERT_EQ(pdf.writtenFiles().size(), 1);
    const QRegularExpression titles("No\\.\\s+Course 1\\s+Group 1\\s+Course 2\\s+Group 2\\s+Clash");
    const QString emptyText = pdfText(pdf.writtenFiles().first());
    EXPECT_TRUE(titles.match(emptyText).hasMatch()) << emptyText.toStdString();
    EXPECT_TRUE(emptyText.contains("Masa cetakan"));

    // Two pairs are marked and the WA1(WG1) pair removed before printing. The second file then
    // holds one row, numbered 1, with True in the Clash column, and no WG1 anywhere. Its file name
    // starts with "Clash Slot Info".
    clsClashInfo().doMarkClash("WA1", "WG1", "WA1", "WG2");
    clsClashInfo().doMarkClash("WB1", "WG3", "WA1", "WG2");
    frmClashInfo w;
    w.lstClashInfo->setCurrentRow(0);
    w.cmdRemove->click();
    w.cmdPrint->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    ASSERT_EQ(pdf.writtenFiles().size(), 2);
    EXPECT_TRUE(QFileInfo(pdf.writtenFiles().last()).fileName().startsWith("Clash Slot Info"));
    const QString text = pdfText(pdf.writtenFiles().last());
    EXPECT_TRUE(titles.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression("1\\s+WB1\\s+WG3\\s+WA1\\s+WG2\\s+True").match(text).hasMatch())
        << text.toStdString();
    EXPECT_FALSE(text.contains("WG1"));
}

TEST_F(ClashWindow, RefreshDoesNothingAndTheHiddenMenuItemOpensTheWindow)
{
    // Refresh does not reload: the register is emptied in the database, yet the window still lists
    // the one line it loaded when opened.
    clsClashInfo().doMarkClash("WA1", "WG1", "WA1", "WG2");
    frmClashInfo w;
    sql("delete from aClashInfo");
    w.cmdRefreshClashLst->click();
    EXPECT_EQ(lines(w).size(), 1);

    QStringList opened;
    // The handler records each modal dialog's title and rejects it, so the window opened from the
    // menu does not block the test.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    // The menu item is hidden, yet triggering it still opens the clash window.
    EXPECT_FALSE(frmMain2::instance().mnClashInfo->isVisible());
    frmMain2::instance().mnClashInfo->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Clash Slot Info"});
}
} // namespace
