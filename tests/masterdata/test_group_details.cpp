// The group details window on the course of the fixture: loading, the Update frame, the "<<"
// checks, the validation order, the save with and without the central trigger, and its opening from
// the Navigator.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTreeWidget>

#include "masterdata/CourseGroupFixture.h"
#include "masterdata/frmGrpDtl.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"
#include "support/HeldRows.h"
#include "support/UserClicks.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

#ifndef QEL_SCREENSHOT_DIR
// The default folder for screenshots when the build defines none.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

// Reaches the window's central connection and the faculty ids read over it, which nothing opens.
class frmGrpDtlAccess
{
public:
    // Opens the window's central connection through doConnectCentralSvr, which no test path would
    // otherwise call.
    static void open(frmGrpDtl& w) { w.doConnectCentralSvr(frmGrpDtl::CentralSvr::Open); }
    static void close(frmGrpDtl& w) { w.doConnectCentralSvr(frmGrpDtl::CentralSvr::Close); }
    static void setFacultyIds(frmGrpDtl& w) { w.setFacultyIds(); }
    // Counts as connected only while a connection object exists and is open.
    static bool connected(const frmGrpDtl& w) { return w.m_centralConn && w.m_centralConn->isOpen(); }
    static bool centralUpdatePossible(const frmGrpDtl& w) { return w.m_centralUpdatePossible; }
    static QString ids(const frmGrpDtl& w)
    {
        // Returns the campus and faculty ids as "campus/faculty", for example "87/88".
        return QStringLiteral("%1/%2").arg(w.m_campusId).arg(w.m_facultyId);
    }
};

namespace
{

// Each test opens the single group window for a course of CourseGroupFixture. Program 30001, the
// faculty code "EC", is in place and the timetable is editable.
class GroupDetails : public CourseGroupFixture
{
protected:
    void SetUp() override
    {
        CourseGroupFixture::SetUp();
        // A program code of two characters stands for its whole faculty.
        sql("DELETE FROM " + tt("aProgram") + " WHERE prgId = 30001");
        // Program 30001 is deleted first so that a row left by an aborted run cannot clash with
        // this insert.
        sql("INSERT INTO " + tt("aProgram") + " VALUES (30001, 'EC', 'Fakulti Kejuruteraan Awam', 'EC')");
        MainWindowState::setEditStatus(0);
    }
    void TearDown() override
    {
        // The single instances of the group window, navigator and main window are destroyed so
        // that each test opens them afresh. The extra program row and the recorded boxes go too.
        frmGrpDtl::destroyInstance();
        frmNavigator::destroyInstance();
        frmMain2::destroyInstance();
        sql("DELETE FROM " + tt("aProgram") + " WHERE prgId = 30001");
        MessageBox::clearShown();
    }

    // Shows the single window for a course code and returns it. ZZG101 is the fixture's course
    // with three groups.
    static frmGrpDtl& open(const QString& course = "ZZG101")
    {
        frmGrpDtl::showForCourse(course);
        return frmGrpDtl::instance();
    }
    // Returns the seven column texts of row k, for example "ZG1", "3", "40", "FT", "BOTH", "Yes",
    // "EC220,EC221".
    static QStringList row(const frmGrpDtl& w, int k)
    {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << w.lvGrpDtl->topLevelItem(k)->text(c);
        return cells;
    }
    // Returns the index of the row whose first column holds the group code, or -1 when no row
    // matches.
    static int rowOf(const frmGrpDtl& w, const QString& grp)
    {
        for (int k = 0; k < w.lvGrpDtl->topLevelItemCount(); ++k)
            if (w.lvGrpDtl->topLevelItem(k)->text(0) == grp)
                return k;
        return -1;
    }
    // A user's click on a row with the mouse: the row alone selected, then the click.
    static void click(frmGrpDtl& w, const QString& grp)
    {
        const int k = rowOf(w, grp);
        ASSERT_GE(k, 0);
        w.show();
        // clickRow acts as a mouse click. The assertion checks that the click left exactly one row
        // selected.
        clickRow(w.lvGrpDtl, k);
        ASSERT_EQ(w.lvGrpDtl->selectedItems().size(), 1);
    }
    // Sets only the selection of the named rows, with no click on any row. This decides which
    // groups a save covers.
    static void select(frmGrpDtl& w, const QStringList& grps)
    {
        w.lvGrpDtl->clearSelection();
        for (const QString& g : grps)
            w.lvGrpDtl->topLevelItem(rowOf(w, g))->setSelected(true);
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Selects the entries whose text matches each code exactly, after clearing the earlier
    // selection.
    static void pick(QListWidget* list, const QStringList& codes)
    {
        list->clearSelection();
        for (const QString& c : codes)
            list->findItems(c, Qt::MatchExactly).value(0)->setSelected(true);
    }
    // Returns the Save button's colour. The tests expect red with the central trigger off and
    // green with it on.
    static QColor saveColour(const frmGrpDtl& w) { return w.cmdSave->palette().color(QPalette::Button); }
};

} // namespace

TEST_F(GroupDetails, OpensWithTheCourseGroupsAndTheLoginsFacultyPrograms)
{
    frmGrpDtl& w = open();
    EXPECT_EQ(w.windowTitle(), "QEL - Group Details");
    EXPECT_EQ(w.lblCrsCode->text(), "ZZG101");
    EXPECT_EQ(w.txtCrsId->text(), number(kCourse));
    ASSERT_EQ(w.lvGrpDtl->topLevelItemCount(), 3);
    EXPECT_EQ(w.lvGrpDtl->headerItem()->text(6), "Programs");
    // The rows show the mode, the status, the open flag as Yes or No, and the programs joined by
    // commas.
    EXPECT_EQ(row(w, 0), QStringList({"ZG1", "3", "40", "FT", "BOTH", "Yes", "EC220,EC221"}));
    EXPECT_EQ(row(w, 2), QStringList({"ZG3", "2", "30", "BOTH", "R", "No", ""}));
    // lstGrpId holds each group's id as text, with the course-group id as UserRole data.
    EXPECT_EQ(w.lstGrpId->item(1)->text(), number(kG2));
    EXPECT_EQ(w.lstGrpId->item(1)->data(Qt::UserRole).toInt(), kCg2);
    // The faculty box shows the login's code, EC. Its program list holds the faculty code itself
    // beside its programs. The list is sorted before the comparison because its order is not
    // checked.
    EXPECT_EQ(w.cbprgfaName->currentText(), "EC");
    QStringList programs = texts(w.lstProgProgram);
    programs.sort();
    EXPECT_EQ(programs, QStringList({"EC", "EC110", "EC220", "EC221"}));
    // The apply-to-groups box has six entries and stays disabled until chkApplyAll is checked.
    EXPECT_EQ(w.cbApplyToAllGrp->count(), 6);
    EXPECT_FALSE(w.cbApplyToAllGrp->isEnabled());
    EXPECT_EQ(saveColour(w), QColor(255, 0, 0));
    EXPECT_FALSE(gCentralTriggerOn);

    click(w, "ZG1");
    w.show();
    QCoreApplication::processEvents();
    // The screenshot is taken with ZG1 clicked, so the Update frame is filled.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    ASSERT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/group_details.png")));
}

TEST_F(GroupDetails, AFacultyWithoutProgramsStartsWithEmptyBoxesAndEveryOpeningLoadsAfresh)
{
    // The branch code BM has no programs, so both boxes start empty.
    setFacultyBranchCode("BM");
    frmGrpDtl& w = open();
    EXPECT_EQ(w.cbprgfaName->currentIndex(), -1);
    EXPECT_EQ(w.lstProgProgram->count(), 0);
    click(w, "ZG1");
    w.reject(); // Escape
    QCoreApplication::processEvents();
    // After Escape and pending events the instance is gone. Reopening loads afresh, with no group
    // carried into the frame.
    EXPECT_FALSE(frmGrpDtl::exists());
    EXPECT_TRUE(open().txtGrpId->text().isEmpty());
}

TEST_F(GroupDetails, ACourseWithoutGroupsListsNothingAndSaveAsksForAGroup)
{
    // ZZG102 has no groups, so the list is empty and Save stops at its first check.
    frmGrpDtl& w = open("ZZG102");
    EXPECT_EQ(w.lvGrpDtl->topLevelItemCount(), 0);
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select the group"}));
}

TEST_F(GroupDetails, ClickingARowFillsTheUpdateFrame)
{
    frmGrpDtl& w = open();
    // The apply-all choices are set before the click, to show that clicking a row resets them.
    w.chkApplyAll->setChecked(true);
    w.cbApplyToAllGrp->setCurrentIndex(2);
    click(w, "ZG3");
    EXPECT_EQ(w.txtGrpId->text(), "ZG3");
    EXPECT_EQ(w.txtGrp->text(), "ZG3");
    EXPECT_EQ(w.txtMaxStud->text(), "30");
    EXPECT_EQ(w.cbModeOfStudy->currentIndex(), -1); // "BOTH" is no entry of the mode box
    EXPECT_EQ(w.cbGrpStatus->currentText(), "R");
    EXPECT_FALSE(w.chkOpenReg->isChecked());
    // ZG3 has no programs, so the selected-programs list stays empty. ZG1's click then lists its
    // two programs, with their ids in UserRole.
    EXPECT_EQ(w.lstSelProgProgram->count(), 0);
    EXPECT_FALSE(w.chkApplyAll->isChecked());
    EXPECT_EQ(w.cbApplyToAllGrp->currentIndex(), -1);
    EXPECT_FALSE(w.cbApplyToAllGrp->isEnabled());
    click(w, "ZG1");
    EXPECT_EQ(texts(w.lstSelProgProgram), QStringList({"EC220", "EC221"}));
    EXPECT_EQ(w.lstSelProgProgram->item(0)->data(Qt::UserRole).toInt(), programId("EC220"));
    EXPECT_TRUE(w.chkOpenReg->isChecked());
}

TEST_F(GroupDetails, TheThreeChecksOfInsertAndTheMoveOfPrograms)
{
    frmGrpDtl& w = open();
    const struct {
        QStringList inList, picked;
        QString message;
        QStringList after;
    } cases[] = {
        {{},
         {"EC", "EC220"},
         "Please do not select faculty code along with the program code belongs to that faculty.",
         {}},
        {{"EC221"},
         {"EC"},
         "The selected faculty code is belongs to the program code in the list. This action is not allowed.",
         {"EC221"}},
        {{"EC"},
         {"EC110"},
         "The selected program code is belongs to the faculty code in the list. This action is not allowed.",
         {"EC"}},
        {{"EC110"}, {}, "", {"EC110"}},
        {{"EC110"}, {"EC110", "EC221"}, "", {"EC110", "EC221"}},
        {{}, {"EC"}, "", {"EC"}},
    };
    // Each case fills the selected list and picks entries, then clicks Insert. A faculty code
    // picked with one of its programs, a faculty whose program is already listed, or a program
    // whose faculty is listed is refused, and the list is unchanged. An empty pick does nothing.
    // Picking EC110 again with EC221 adds only EC221.
    for (const auto& c : cases) {
        MessageBox::clearShown();
        w.lstSelProgProgram->clear();
        for (const QString& code : c.inList)
            w.lstSelProgProgram->addItem(code);
        pick(w.lstProgProgram, c.picked);
        w.cmdInsert->click();
        EXPECT_EQ(MessageBox::shownTexts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}))
            << c.picked.join(',').toStdString();
        EXPECT_EQ(texts(w.lstSelProgProgram), c.after);
    }
    // After the last case, the faculty entry EC carries prgId 30001, inserted by SetUp.
    EXPECT_EQ(w.lstSelProgProgram->item(0)->data(Qt::UserRole).toInt(), 30001);
    w.lstSelProgProgram->addItem("EC110");
    pick(w.lstSelProgProgram, {"EC110"});
    // Remove takes the picked EC110 out and leaves EC.
    w.cmdRemove->click();
    EXPECT_EQ(texts(w.lstSelProgProgram), QStringList({"EC"}));
}

TEST_F(GroupDetails, ValidationOrderWritesNothingOnARefusal)
{
    frmGrpDtl& w = open();
    w.cmdSave->click();
    click(w, "ZG1");
    w.txtMaxStud->setText("abc");
    w.cmdSave->click();
    w.txtMaxStud->setText("44");
    w.chkApplyAll->setChecked(true);
    w.cmdSave->click();
    // Index 0 is a real choice, unlike the -1 that gave the previous refusal.
    w.cbApplyToAllGrp->setCurrentIndex(0);
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdSave->click();
    // One box per click, in this order: no group clicked, a non-integer maximum, apply-all without
    // a chosen item, and the confirmation, answered No. Neither the group nor the ombrel row
    // 900001 changes.
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({"Please select the group", "Please enter integer only for max. no of student.",
                           "Please select the item to apply the change",
                           "are you sure you want to apply the changes to the selected groups?"}));
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
    EXPECT_EQ(ombrel("dtl_total_max", 900001), "40");
}

TEST_F(GroupDetails, MaximumOutsideSixteenBitsOrNegativeIsRefused)
{
    frmGrpDtl& w = open();
    click(w, "ZG1");
    // Each value is refused with the integer message: exponent forms, a negative, 32768 (one past
    // the signed 16-bit maximum 32767), and infinity.
    for (const QString maximum : {"1e9", "1e39", "-1", "32768", "inf"}) {
        MessageBox::clearShown();
        w.txtMaxStud->setText(maximum);
        w.cmdSave->click();
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList({"Please enter integer only for max. no of student."}))
            << maximum.toStdString();
    }
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
    EXPECT_EQ(ombrel("dtl_total_max", 900001), "40");
}

TEST_F(GroupDetails, SaveWithoutTheTriggerWritesTheTimetableAndRefreshes)
{
    frmGrpDtl& w = open();
    click(w, "ZG1");
    w.txtMaxStud->setText("42.5"); // halves to even
    w.cbModeOfStudy->setCurrentText("PLK");
    w.cbGrpStatus->setCurrentText("F");
    w.chkOpenReg->setChecked(false);
    w.lstSelProgProgram->clear();
    pick(w.lstProgProgram, {"EC110"});
    w.cmdInsert->click();
    w.cmdSave->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    // The row shows 42 for the typed 42.5, along with the new mode, status, closed registration
    // and the single program EC110.
    EXPECT_EQ(row(w, 0), QStringList({"ZG1", "3", "42", "PLK", "F", "No", "EC110"}));
    // With the trigger off the staged table keeps 40 and no grpProp change row is written. The
    // ombrel row 900001 still receives the new program.
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1, staged("aCourseGroup")), "40");
    EXPECT_EQ(count(data("aChanges_grpProp_EC")), 0);
    EXPECT_EQ(ombrel("dtl_code_program", 900001), "EC110");
    EXPECT_EQ(saveColour(w), QColor(255, 0, 0));
    // The save clears the row selection but leaves the frame's texts as they were typed.
    EXPECT_TRUE(w.lvGrpDtl->selectedItems().isEmpty());
    EXPECT_EQ(w.txtMaxStud->text(), "42.5"); // the frame keeps its values
}

TEST_F(GroupDetails, ApplyingOnePropertyToSelectedGroups)
{
    frmGrpDtl& w = open();
    click(w, "ZG1");
    w.lstSelProgProgram->clear();
    pick(w.lstProgProgram, {"EC221"});
    w.cmdInsert->click();
    w.txtMaxStud->setText("50");
    select(w, {"ZG1", "ZG2"});
    w.chkApplyAll->setChecked(true);
    // Entry 4 applies one property to both selected groups. As the result shows, that is the
    // programs. ZG1's maximum stays 40 although 50 was typed.
    w.cbApplyToAllGrp->setCurrentIndex(4);
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({"are you sure you want to apply the changes to the selected groups?"}));
    EXPECT_EQ(programIds(kCg1), number(programId("EC221")));
    EXPECT_EQ(programIds(kCg2), number(programId("EC221")));
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
    EXPECT_EQ(courseGroup("RTRIM(cgModeOfStudy)", kCg2), "PLK");
}

TEST_F(GroupDetails, WithTheTriggerOnAGroupMissingCentrallyStopsTheSave)
{
    // With autotrigger 1 on faculty EC, the window opens with the central trigger on and a green
    // Save button.
    sql("UPDATE " + ref("afaculty") + " SET autotrigger = 1 WHERE faName = 'EC'");
    frmGrpDtl& w = open();
    EXPECT_EQ(saveColour(w), QColor(0, 255, 0));
    EXPECT_TRUE(gCentralTriggerOn);
    click(w, "ZG1");
    w.txtMaxStud->setText("12");
    select(w, {"ZG1", "ZG3"});
    // ZG3 is selected but missing centrally, so the save stops with one message. No timetable
    // write, change row or ombrel change takes place, ZG1's included.
    w.cmdSave->click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList({"Group ZG3 is not exist in central server. Please use 'Transfer' feature to tranfer the "
                     "group first."}));
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
    EXPECT_EQ(count(data("aChanges_grpProp_EC")), 0);
    EXPECT_EQ(ombrel("dtl_total_max", 900001), "40");
}

TEST_F(GroupDetails, WithTheTriggerOnTheSaveLogsThenStagesAndFollowsTheTrigger)
{
    sql("UPDATE " + ref("afaculty") + " SET autotrigger = 1 WHERE faName = 'EC'");
    frmGrpDtl& w = open();
    click(w, "ZG1");
    w.cbGrpStatus->setCurrentText("R");
    w.cmdSave->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1), "R");
    EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1, staged("aCourseGroup")), "R");
    // The save writes five SlotInfo change rows and one grpProp row, stages the group, and sets
    // faRequestUpdate to 1.
    EXPECT_EQ(count(data("aChanges_SlotInfo_EC")), 5);
    EXPECT_EQ(count(data("aChanges_grpProp_EC")), 1);
    EXPECT_EQ(value("SELECT faRequestUpdate FROM " + ref("afaculty") + " WHERE faName = 'EC'"), "1");
    EXPECT_EQ(saveColour(w), QColor(0, 255, 0));

    // Turned off centrally: the next save still logs, then the flag clears and the button turns red.
    sql("UPDATE " + ref("afaculty") + " SET autotrigger = 0 WHERE faName = 'EC'");
    click(w, "ZG1");
    w.txtMaxStud->setText("39");
    w.cmdSave->click();
    // The second save still adds a grpProp row, making two. Afterwards the trigger flag is off and
    // the button is red.
    EXPECT_EQ(count(data("aChanges_grpProp_EC")), 2);
    EXPECT_FALSE(gCentralTriggerOn);
    EXPECT_EQ(saveColour(w), QColor(255, 0, 0));
}

// The link to the server is lost in the change rows' transaction, after the group's details were
// committed here and posted to the registration system: the user is told what was stored, never that
// nothing was changed.
TEST_F(GroupDetails, ALinkLostAfterTheTimetableWriteSaysWhatWasSaved)
{
    sql("UPDATE " + ref("afaculty") + " SET autotrigger = 1 WHERE faName = 'EC'");
    frmGrpDtl& w = open();
    click(w, "ZG1");
    w.cbGrpStatus->setCurrentText("R");
    // Each change row takes longer than the client waits for an answer.
    constexpr int kReadTimeout = 2;
    const QString trigger = '`' + installation().dataDb + "`.qel_test_slow_change_row";
    // The trigger sleeps kReadTimeout + 1 seconds, that is 3, for each inserted change row. That
    // is longer than the 2 seconds the client waits.
    sql("CREATE TRIGGER " + trigger + " BEFORE INSERT ON " + data("aChanges_SlotInfo_EC") +
        " FOR EACH ROW SET @slept = SLEEP(" + QString::number(kReadTimeout + 1) + ")");
    // Waits 4 seconds before dropping the trigger, so the server's session has ended its statement
    // first.
    const auto dropTrigger = qScopeGuard([&] {
        // The server's session ends its statement and rolls its transaction back first.
        QThread::msleep((kReadTimeout + 2) * 1000);
        sql("DROP TRIGGER IF EXISTS " + trigger);
    });
    {
        // The shorter wait applies only while this Save runs and ends with the block.
        const ShortReadTimeout shortWait(kReadTimeout);
        w.cmdSave->click();
    }
    const QStringList shown = MessageBox::shownTexts();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    // The one message names the function, the server that stopped answering, and both stores
    // already written for ZG1. A carriage return separates the lines.
    EXPECT_EQ(shown[0].toStdString(),
              ("QEL encounters the following error in function: cmdSave_Click\rError Description: Not "
               "everything was saved: The server " +
               installation().serverAddress +
               " stopped answering (nothing came within 2 seconds). Already saved: group ZG1 in the "
               "timetable, group ZG1 in the registration system.")
                  .toStdString());
    EXPECT_EQ(courseGroup("RTRIM(cgGrpStatus)", kCg1), "R");
}

TEST_F(GroupDetails, TheEditGuardAndAFailedPostStopTheSave)
{
    frmGrpDtl& w = open();
    click(w, "ZG1");
    w.txtMaxStud->setText("33");
    MainWindowState::setEditStatus(1);
    // A read-only timetable shows one box and writes nothing, so the maximum stays 40.
    w.cmdSave->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");

    MessageBox::clearShown();
    MainWindowState::setEditStatus(0);
    InstallationSettings s = installation();
    // Nothing listens on the free local port, so the post to the web host fails. The user gets a
    // single trap report and the maximum stays 40.
    s.webHost = QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::freePort());
    setInstallation(s);
    w.cmdSave->click();
    // One failure, one box: the trap's report.
    const QStringList shown = MessageBox::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("QEL encounters the following error in function: cmdSave_Click"));
    EXPECT_TRUE(shown[0].contains("could not be reached")) << shown[0].toStdString();
    EXPECT_EQ(courseGroup("cgMaxStud", kCg1), "40");
    TestServer::instance().resetProcess();
}

TEST_F(GroupDetails, TheNavigatorsButtonOpensTheCourse)
{
    frmNavigator& nav = frmNavigator::instance();
    nav.cbSbj->setCurrentIndex(nav.cbSbj->findText("ZZG101"));
    QString seen;
    // The handler records the dialog's course code, id and row count, then closes it through its
    // Close button.
    MessageBox::setModalHandler([&](QDialog* dialog) {
        auto* w = qobject_cast<frmGrpDtl*>(dialog);
        seen = w ? w->lblCrsCode->text() + "/" + w->txtCrsId->text() + "/" +
                       QString::number(w->lvGrpDtl->topLevelItemCount())
                 : QStringLiteral("another window");
        w->cmdClose->click();
        return int(QDialog::Rejected);
    });
    nav.cmdGrpDtl->click();
    // The handler is removed right after, so later dialogs aren't closed by it.
    MessageBox::setModalHandler(nullptr);
    EXPECT_EQ(seen, "ZZG101/" + number(kCourse) + "/3");
    QCoreApplication::processEvents();
    // After pending events, Close has destroyed the single instance.
    EXPECT_FALSE(frmGrpDtl::exists());
}

// The window's own connection to the central catalogue as the database-manager login: the faculty
// ids of the login's faculty-branch (a faculty id that is not known reads as 0; a code with a quote
// is only a value), then closed.
TEST_F(GroupDetails, CentralConnectionReadsTheFacultyIds)
{
    // Rows 931 and 932 are deleted first so that the insert below cannot clash with leftovers.
    sql("DELETE FROM " + ref("afaculty") + " WHERE faId IN (931, 932)");
    sql("INSERT INTO " + ref("afaculty") +
        " (faId, faName, faKmpId, faFakId) VALUES (931, 'ZGA', 87, 88), (932, 'ZGB', 89, NULL)");
    frmGrpDtl& w = frmGrpDtl::instance();
    frmGrpDtlAccess::open(w);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    ASSERT_TRUE(frmGrpDtlAccess::connected(w));
    EXPECT_TRUE(frmGrpDtlAccess::centralUpdatePossible(w));

    const struct {
        QString code, ids;
    } cases[] = {{"ZGA", "87/88"}, {"ZGB", "89/0"}, {"ZG'A", "0/0"}};
    for (const auto& c : cases) {
        setFacultyBranchCode(c.code);
        frmGrpDtlAccess::setFacultyIds(w);
        EXPECT_EQ(frmGrpDtlAccess::ids(w), c.ids) << c.code.toStdString();
    }

    frmGrpDtlAccess::close(w);
    EXPECT_FALSE(frmGrpDtlAccess::connected(w));
    frmGrpDtlAccess::close(w); // closing a closed connection does nothing
    // Reading over the closed connection throws a QelError numbered 3704. The test fails if
    // nothing is thrown.
    try {
        frmGrpDtlAccess::setFacultyIds(w);
        ADD_FAILURE() << "read over a closed connection";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 3704);
    }
    sql("DELETE FROM " + ref("afaculty") + " WHERE faId IN (931, 932)");
}

// A central server that does not answer: the message in words, the central update marked as not
// possible, no connection.
TEST_F(GroupDetails, CentralServerThatCannotBeContacted)
{
    frmGrpDtl& w = frmGrpDtl::instance();
    frmGrpDtlAccess::open(w);
    // A first open and close against the real server marks the central update as possible, so the
    // change below can be seen.
    frmGrpDtlAccess::close(w);
    ASSERT_TRUE(frmGrpDtlAccess::centralUpdatePossible(w));
    InstallationSettings s = installation();
    // Nothing answers at the free port given after the comma, so the open fails with the message
    // below.
    s.serverAddress = QStringLiteral("127.0.0.1,%1").arg(LocalServer::freePort());
    setInstallation(s);
    frmGrpDtlAccess::open(w);
    TestServer::instance().resetProcess();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"Central server cannot be contacted. The process of updating group details in central "
                    "server cannot be done. Please proceed with the manual transfer data."});
    EXPECT_FALSE(frmGrpDtlAccess::connected(w));
    EXPECT_FALSE(frmGrpDtlAccess::centralUpdatePossible(w));
}
