// The central messages against a real server: the faculty's messages newest first, a title showing
// its text read afresh, the toolbar's way in, and the timed reading mode driven tick by tick.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "administration/clsMessage.h"
#include "administration/frmInfoMsg.h"
#include "common/InstallationSettings.h"
#include "common/UserSettings.h"
#include "dataaccess/ModData.h"
#include "masterdata/MasterDataFixture.h"
#include "support/UserClicks.h"
#include "view/frmMain2.h"

namespace
{
constexpr int kFacultyRow = 901; // afaculty faId of the tests' faculty-branch "TMSG"
// A second faculty row, named 'TOTH' in SetUp; messages linked only to it must stay out of the
// TMSG lists, although getMsgByMsgId still finds them.
constexpr int kOtherRow = 902;
// Put into gUserId by SetUp, so it is the third part of every read mark that readMarks returns.
constexpr qint32 kUser = 5001;

class Messages : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Link rows are deleted before the messages they name. Only ids from 9000 up are removed,
        // so the demo messages with low ids stay for DemoFacultiesHaveTheirMessages.
        runOnReference("delete from aMessageUser where mumsId >= 9000");
        runOnReference("delete from aMessageFaculty where mfmsId >= 9000");
        runOnReference("delete from aMessage where msId >= 9000");
        // Row 903 'TNONE' is a faculty-branch that has a row but never gets a message; it serves
        // FacultiesWithoutMessagesOrWithoutARow.
        runOnReference("delete from afaculty where faId in (901, 902, 903)");
        runOnReference("insert into afaculty (faId, faName, faKmpId, faFakId) values (901, 'TMSG', 81, 82), "
                       "(902, 'TOTH', 81, 83), (903, 'TNONE', 81, 84)");
        // clsMessage resolves its faculty from this code: the first test checks that facultyId()
        // gives 901.
        setFacultyBranchCode("TMSG");
        gUserId = kUser;
    }

    void TearDown() override
    {
        // The main window is a singleton and the developer test changes the installation settings,
        // so both are reset before the next test.
        frmMain2::destroyInstance();
        setInstallation(settings());
    }

    // The last digit of the id becomes the day of the month: 9001 gets day 1 and 9004 gets day 4.
    // A higher id therefore means a later date, which is what the newest-first checks depend on.
    // Each faculty in the list gets its own link row, and faculty 0 is allowed.
    static void addMessage(int id, const QString& title, int seconds, QList<int> faculties)
    {
        runOnReference(
            QString("insert into aMessage (msId, msMsgTitle, msMessage, msLengthView, msDateCreated) "
                    "values (%1, %2, %3, %4, '2017-01-0%5')")
                .arg(id)
                .arg(modMain::quoteSql(title), modMain::quoteSql("Text of " + title))
                .arg(seconds)
                .arg(id % 10));
        for (int f : faculties)
            runOnReference(
                QString("insert into aMessageFaculty (mfmsId, mffaId) values (%1, %2)").arg(id).arg(f));
    }

    // Writes a read mark in the same column order that readMarks concatenates, so a preset mark
    // and a recorded mark compare as equal strings.
    static void markRead(int id, int faculty = kFacultyRow)
    {
        runOnReference(QString("insert into aMessageUser (mumsId, mufaId, muusId) values (%1, %2, %3)")
                           .arg(id)
                           .arg(faculty)
                           .arg(kUser));
    }

    // "message:faculty:user" of every read mark of the tests' messages.
    static QStringList readMarks()
    {
        QStringList marks;
        for (RowSet rows = runOnReference("select concat(mumsId, ':', mufaId, ':', muusId) from aMessageUser "
                                          "where mumsId >= 9000 order by mumsId");
             !rows.eof(); rows.moveNext())
            marks << rows.field(0).toString();
        return marks;
    }

    // Each entry is the row text plus the id that ListControl keeps with the row, for example
    // "Second#9002". The const_cast is there only because ListControl takes a non-const list.
    static QStringList titles(const QListWidget* list)
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text() + "#" +
                     QString::number(ListControl(const_cast<QListWidget*>(list)).itemData(i));
        return t;
    }

    // A window in the timed reading mode, its timer stopped so that the test ticks it.
    static std::unique_ptr<frmInfoMsg> readingWindow()
    {
        // As the tests check, a window opened with this flag cleared starts in the timed mode with
        // its list and buttons disabled. Stopping Timer1 means that only explicit Timer1_Timer
        // calls move it forward.
        gAllMsgShown = false;
        auto w = std::make_unique<frmInfoMsg>();
        w->Timer1->stop();
        w->show();
        return w;
    }
};

TEST_F(Messages, TheFacultysMessagesNewestFirst)
{
    addMessage(9001, "First", 5, {kFacultyRow});
    addMessage(9003, "Third", 5, {kFacultyRow, kOtherRow});
    // Linked only to the other faculty, so the count below is 3 and not 4.
    addMessage(9002, "Elsewhere", 5, {kOtherRow});
    addMessage(9004, "Fourth", 5, {kFacultyRow});
    markRead(9003);
    clsMessage m;
    EXPECT_EQ(m.facultyId(), kFacultyRow);
    m.setDataMessageUser();
    // The getters index from 1 and order by date: row 1 is 9004, row 2 is Third (marked read,
    // status 1) and row 3 is First (unread, status 0).
    ASSERT_EQ(m.msCnt(), 3);
    EXPECT_EQ(m.getmsId(1), 9004);
    EXPECT_EQ(m.getmsMsgTitle(2), "Third");
    EXPECT_EQ(m.getmsViewStatus(2), 1);
    EXPECT_EQ(m.getmsViewStatus(3), 0);
    EXPECT_EQ(m.getmsDateCreated(3), "2017-01-01");
    EXPECT_EQ(m.getmsMessage(3), "Text of First");
    EXPECT_EQ(m.getmsLengthView(1), 5);
    EXPECT_EQ(m.getMsgByMsgId(9002), "Text of Elsewhere");
    // An unknown id gives an empty text rather than failing.
    EXPECT_EQ(m.getMsgByMsgId(9999), "");
}

TEST_F(Messages, ToolbarButtonShowsEveryMessageAndAClickReadsTheTextAgain)
{
    addMessage(9001, "First", 5, {kFacultyRow});
    addMessage(9002, "Second", 5, {kFacultyRow});
    markRead(9001);
    QStringList shown;
    // The handler runs in place of the modal loop of the window that the toolbar opens; its return
    // value goes back to the caller as the dialog result.
    MessageBox::setModalHandler([&](QDialog* dialog) {
        auto* w = static_cast<frmInfoMsg*>(dialog);
        shown << w->windowTitle();
        EXPECT_TRUE(gAllMsgShown);
        EXPECT_TRUE(w->cmdClose->isEnabled());
        EXPECT_TRUE(w->cmdDisplayAllMsg->isEnabled());
        EXPECT_TRUE(w->lstTitleMsg->isEnabled());
        EXPECT_EQ(titles(w->lstTitleMsg), (QStringList{"Second#9002", "First#9001"}));
        w->Timer1->stop();
        w->show();
        // Row 1 is First, because the list is newest first. Each click reads the text from the
        // database again, which the update below shows.
        clickRow(w->lstTitleMsg, 1);
        EXPECT_EQ(w->txtMsg->toPlainText(), "Text of First");
        // An edit on the central side shows at the next click, also on the title already shown.
        runOnReference("update aMessage set msMessage = 'Changed' where msId = 9001");
        clickRow(w->lstTitleMsg, 1);
        EXPECT_EQ(w->txtMsg->toPlainText(), "Changed");
        clickRow(w->lstTitleMsg, 0);
        EXPECT_EQ(w->txtMsg->toPlainText(), "Text of Second");
        runOnReference("update aMessage set msMessage = 'Changed again' where msId = 9001");
        clickRow(w->lstTitleMsg, 1);
        EXPECT_EQ(w->txtMsg->toPlainText(), "Changed again");
        // The keys read the text too.
        w->lstTitleMsg->setFocus();
        QTest::keyClick(w->lstTitleMsg, Qt::Key_Up);
        EXPECT_EQ(w->txtMsg->toPlainText(), "Text of Second");
        // The timer has no work in this mode; nothing is recorded as read.
        for (int i = 0; i < 8; ++i)
            w->Timer1_Timer();
        EXPECT_EQ(w->lblInfo->text(), "Time lapse : ");
        w->cmdDisplayAllMsg->click();
        EXPECT_EQ(w->lstTitleMsg->count(), 2);
        w->show();
        saveShot(*w, "frmInfoMsg.png");
        return int(QDialog::Accepted);
    });
    // Toolbar button 12 opens the message window with gAllMsgShown already set, so everything in
    // the handler above runs inside this call.
    frmMain2::instance().tbMainButton[12]->trigger();
    EXPECT_EQ(shown, QStringList{"QEL - Message"});
    // Only the mark written by markRead is there: browsing in this mode records no read marks.
    EXPECT_EQ(readMarks(), QStringList{"9001:901:5001"});
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(Messages, DemoFacultiesHaveTheirMessages)
{
    // The demo faculty-branches "EC" and "CS" own messages with ids below 9000, which SetUp leaves
    // in place.
    setFacultyBranchCode("EC");
    clsMessage civil;
    civil.setDataMessageUser();
    QList<qint32> ids;
    for (int i = 1; i <= civil.msCnt(); ++i)
        ids << civil.getmsId(i);
    EXPECT_EQ(ids, (QList<qint32>{4, 3, 2, 1}));
    setFacultyBranchCode("CS");
    clsMessage computing;
    computing.setDataMessageUser();
    EXPECT_EQ(computing.msCnt(), 3);
}

TEST_F(Messages, ReadingModeShowsEachUnreadMessageForItsTimeAndMarksIt)
{
    addMessage(9001, "Short", 1, {kFacultyRow});
    addMessage(9002, "Long", 5, {kFacultyRow});
    addMessage(9000, "Already read", 3, {kFacultyRow});
    markRead(9000);
    // 9000 is already read, so only the two unread messages are listed, with Long on top as the
    // newer one.
    auto w = readingWindow();
    EXPECT_EQ(titles(w->lstTitleMsg), (QStringList{"Long#9002", "Short#9001"}));
    EXPECT_FALSE(w->lstTitleMsg->isEnabled());
    EXPECT_FALSE(w->cmdClose->isEnabled());
    EXPECT_FALSE(w->cmdDisplayAllMsg->isEnabled());

    struct Tick {
        int row;
        QString label;
        QStringList marks;
    };
    const QStringList none{"9000:901:5001"};
    const QStringList first{"9000:901:5001", "9002:901:5001"};
    const QStringList both{"9000:901:5001", "9001:901:5001", "9002:901:5001"};
    // Long's five seconds take the first five ticks. The label shows no number at first, then
    // counts 3, 2, 1, 0, and its mark is written on the tick that shows 0. Short then takes two
    // ticks at 0, and its mark is written on the second of them.
    const Tick ticks[] = {
        {0, "Time lapse : ", none},
        {0, "Time lapse : 3", none},
        {0, "Time lapse : 2", none},
        {0, "Time lapse : 1", none},
        {0, "Time lapse : 0", first},
        // The one-second message counts as two: it ends too.
        {1, "Time lapse : 0", first},
        {1, "Time lapse : 0", both},
    };
    for (const Tick& t : ticks) {
        w->Timer1_Timer();
        SCOPED_TRACE(t.label.toStdString());
        EXPECT_EQ(w->lstTitleMsg->currentRow(), t.row);
        EXPECT_EQ(w->txtMsg->toPlainText(), t.row == 0 ? "Text of Long" : "Text of Short");
        EXPECT_EQ(w->lblInfo->text(), t.label);
        EXPECT_EQ(readMarks(), t.marks);
        EXPECT_FALSE(w->lstTitleMsg->isEnabled());
        // Close requests are refused until the end.
        w->close();
        w->reject();
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_FALSE(gAllMsgShown);
    // One tick after the last message ends the mode: it sets the flag and enables the list and
    // both buttons.
    w->Timer1_Timer();
    EXPECT_TRUE(gAllMsgShown);
    EXPECT_TRUE(w->cmdClose->isEnabled());
    EXPECT_TRUE(w->cmdDisplayAllMsg->isEnabled());
    EXPECT_TRUE(w->lstTitleMsg->isEnabled());
    w->cmdDisplayAllMsg->click();
    // Display All lists every message of the faculty, including 9000 that was read before.
    EXPECT_EQ(w->lstTitleMsg->count(), 3);
    w->cmdClose->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(Messages, ReadingModeWithNothingUnreadEndsAtTheFirstTick)
{
    addMessage(9001, "Read", 5, {kFacultyRow});
    markRead(9001);
    auto w = readingWindow();
    EXPECT_EQ(w->lstTitleMsg->count(), 0);
    // With an empty list there is nothing to time, so the first tick already finishes.
    w->Timer1_Timer();
    EXPECT_TRUE(gAllMsgShown);
    EXPECT_TRUE(w->cmdClose->isEnabled());
    EXPECT_TRUE(w->lstTitleMsg->isEnabled());
}

TEST_F(Messages, DeveloperModeEnablesCloseAtLoad)
{
    addMessage(9001, "Unread", 5, {kFacultyRow});
    InstallationSettings s = settings();
    // Close is enabled at load only when the saved compName matches this installation
    // developerCode; with "O" the close request is refused and the window stays visible.
    s.developerCode = "kzotcode";
    setInstallation(s);
    for (const bool developer : {false, true}) {
        saveSetting("kzot", "security", "compName", developer ? "kzotcode" : "O");
        auto w = readingWindow();
        EXPECT_EQ(w->cmdClose->isEnabled(), developer);
        w->close();
        EXPECT_EQ(w->isVisible(), !developer);
    }
    // The non-matching value is saved again so that later tests do not open in developer mode.
    saveSetting("kzot", "security", "compName", "O");
}

TEST_F(Messages, FacultiesWithoutMessagesOrWithoutARow)
{
    // This message is linked to faculty id 0, the id that a code without a row resolves to below.
    addMessage(9001, "To nobody", 5, {0});
    addMessage(9002, "To TMSG", 5, {kFacultyRow});
    // A faculty-branch with a row but no messages: an empty list, and Display All keeps it empty.
    setFacultyBranchCode("TNONE");
    // With the flag set the window opens in the all-messages mode. Display All is enabled by hand
    // here so that it can be clicked.
    gAllMsgShown = true;
    {
        frmInfoMsg w;
        w.Timer1->stop();
        EXPECT_EQ(w.lstTitleMsg->count(), 0);
        w.cmdDisplayAllMsg->setEnabled(true);
        w.cmdDisplayAllMsg->click();
        EXPECT_EQ(w.lstTitleMsg->count(), 0);
    }
    // No row for the code: faculty id 0, whose messages are listed and whose marks are recorded.
    setFacultyBranchCode("XXXX");
    auto w = readingWindow();
    EXPECT_EQ(titles(w->lstTitleMsg), QStringList{"To nobody#9001"});
    // Five ticks for the five-second message and one more to end the mode.
    for (int i = 0; i < 6; ++i)
        w->Timer1_Timer();
    // The mark stores the resolved faculty 0, not a faculty row id.
    EXPECT_EQ(readMarks(), QStringList{"9001:0:5001"});
    EXPECT_TRUE(gAllMsgShown);
}

// The unviewed-message test asks the timetable database for the user's privilege, which answers,
// and says False whatever the user has read: for a user with unread messages, a staff member of the
// timetable and a user id that no staff row has.
TEST_F(Messages, UnviewedMessageTestAnswersFalse)
{
    addMessage(9001, "Unread", 5, {kFacultyRow});
    // Any leftover test staff row is removed first, so that the lookup of Staff_ID below finds
    // just one row.
    runOnTimetable("delete from Staff where Staff_Num = 'TMSGUSER'");
    runOnTimetable(
        "insert into Staff (Staff_Num, stfPrivilege, campus, faculty) values ('TMSGUSER', 2, 81, 82)");
    const qint32 staffId = column("select Staff_ID from Staff where Staff_Num = 'TMSGUSER'").first().toInt();
    // The three users are kUser, who has no staff row, the staff member just inserted, and -1.
    // gSQL keeps the last statement sent, so it shows that the privilege query was built from each
    // user id.
    for (const qint32 user : {kUser, staffId, qint32(-1)}) {
        gUserId = user;
        clsMessage messages;
        EXPECT_FALSE(messages.isUserHasUnviewedMsg()) << user;
        EXPECT_EQ(gSQL, "getstfPrivilege " + QString::number(user));
    }
    // The procedure does answer privilege 2 for the staff member, so the False above does not come
    // from an empty result.
    RowSet privilege = ModData::getRecordset("getstfPrivilege " + QString::number(staffId));
    ASSERT_FALSE(privilege.eof());
    EXPECT_EQ(privilege.field("stfPrivilege").toInt(), 2);
    EXPECT_TRUE(ModData::getRecordset("getstfPrivilege -1").eof());
    // The test staff row is deleted again so that it does not remain in the timetable database.
    runOnTimetable("delete from Staff where Staff_Num = 'TMSGUSER'");
}

} // namespace
