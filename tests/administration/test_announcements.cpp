// The faculty's announcements against a real server: ids, trimmed texts, the title check, the
// faculty's flag and the window's messages, selection and removal.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "administration/clsAnnouncement.h"
#include "administration/frmAnnouncement.h"
#include "masterdata/MasterDataFixture.h"
#include "support/TwoUsers.h"
#include "view/frmMain2.h"

namespace
{
// Each test starts with faculties 911 ('TANN') and 912 ('TANO') in the reference database, an
// empty aAnnouncement_TANN and the branch code TANN, so every save and removal in the tests lands
// in that table and touches only faculty 911's row.
class Announcements : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Deleting first lets the insert run again on every SetUp without a key clash; the first
        // test expects both faculties' flags to read 0 right after this insert.
        runOnReference("delete from afaculty where faId in (911, 912)");
        runOnReference("insert into afaculty (faId, faName, faKmpId, faFakId) values (911, 'TANN', 81, 82), "
                       "(912, 'TANO', 81, 83)");
        // The procedure must leave aAnnouncement_TANN in place, since the next statement and
        // rows() use it; emptying it afterwards makes the first saved announcement get id 1.
        runOnData("CALL makeFacultyTables('TANN')");
        runOnData("delete from aAnnouncement_TANN");
        setFacultyBranchCode("TANN");
    }

    // A test that opens the window through the menu creates the main window's single instance;
    // dropping it here keeps the next test from finding one.
    void TearDown() override { frmMain2::destroyInstance(); }

    // Opens a root connection of its own on each call, so a helper never depends on the login
    // state the code under test uses.
    static RowSet runOnData(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().dataDb));
        return root.executeNative(sql);
    }

    // Faculty 911's flag, then 912's, as "a,b"; 912 stays untouched, so a "1,0" shows that only
    // the current faculty's flag was raised.
    static QString flags()
    {
        QStringList f;
        for (RowSet r = runOnReference("select faCreateAnnounceFile from afaculty where faId in (911, 912) "
                                       "order by faId");
             !r.eof(); r.moveNext())
            f << r.field(0).toString();
        return f.join(",");
    }

    // Each stored announcement as "id|title|text" in id order, so trimming and numbering can be
    // compared as plain strings.
    static QStringList rows()
    {
        QStringList out;
        for (RowSet r = runOnData("select concat(anId, '|', anTitle, '|', anAnnouncement) from "
                                  "aAnnouncement_TANN order by anId");
             !r.eof(); r.moveNext())
            out << r.field(0).toString();
        return out;
    }

    // Id 0 asks for a new announcement and a nonzero id edits that one. The tests check the codes
    // returned: 0 for saved, 1 for a blank title or text, and 2 for a title already taken.
    static qint16 save(qint16 id, const QString& title, const QString& text)
    {
        clsAnnouncement a;
        a.setanCnt(1);
        a.setanId(id);
        a.setanAnnouncement(text);
        a.setanTitle(title);
        return a.saveDataAnnouncement();
    }

    // The server's own date is used because the saved date is compared against what the server
    // stores, not against the local clock.
    static QString today() { return runOnData("select cast(current_date as char)").field(0).toString(); }
};

TEST_F(Announcements, FirstGetsIdOneTrimmedAndRaisesTheFlag)
{
    EXPECT_EQ(flags(), "0,0");
    EXPECT_EQ(save(0, "  Exams  ", "  Rooms change  "), 0);
    EXPECT_EQ(rows(), QStringList{"1|Exams|Rooms change"});
    EXPECT_EQ(flags(), "1,0");

    clsAnnouncement a;
    a.setDataAnnouncement(0);
    ASSERT_EQ(a.anCnt(), 1);
    EXPECT_EQ(a.getanDate(1), today());
}

// After A, B and C get 1, 2 and 3, removing 3 and 1 leaves a highest id of 2. D then takes 3, the
// highest plus one, rather than reusing the gap at 1.
TEST_F(Announcements, IdsAreTheMaximumPlusOneAndTitlesAreUnique)
{
    ASSERT_EQ(save(0, "A", "one"), 0);
    ASSERT_EQ(save(0, "B", "two"), 0);
    ASSERT_EQ(save(0, "C", "three"), 0);
    clsAnnouncement a;
    a.doRemoveAnnouncement(3);
    a.doRemoveAnnouncement(1);
    ASSERT_EQ(save(0, "D", "four"), 0);
    EXPECT_EQ(rows(), (QStringList{"2|B|two", "3|D|four"}));

    // A new one with an existing title (the database's comparison ignores case) is refused.
    EXPECT_EQ(save(0, " b ", "other"), 2);
    EXPECT_EQ(clsAnnouncement::getErrMsg(2),
              "The title of the announcement is already exist in the database. Please change the title.");
    // An edit that would give id 3 the title of id 2 is refused just like a new announcement.
    EXPECT_EQ(save(3, "B", "other"), 2);
    // An edited one keeps its own title.
    EXPECT_EQ(save(2, "B", "changed"), 0);
    EXPECT_EQ(rows(), (QStringList{"2|B|changed", "3|D|four"}));
    EXPECT_EQ(clsAnnouncement::getErrMsg(1), "Please fill both title and announcement.");
    EXPECT_EQ(clsAnnouncement::getErrMsg(7), "");
}

// The flag is raised even though no row matched id 42.
TEST_F(Announcements, RemovingARowThatIsGoneStillRaisesTheFlag)
{
    clsAnnouncement a;
    a.doRemoveAnnouncement(42);
    EXPECT_EQ(flags(), "1,0");
}

// Apostrophes must survive the insert, the duplicate check and the window's list, where each item
// reads "title (date)".
TEST_F(Announcements, ApostrophesRoundTrip)
{
    ASSERT_EQ(save(0, "Dean's note", "It's 'quoted'"), 0);
    EXPECT_EQ(rows(), QStringList{"1|Dean's note|It's 'quoted'"});
    EXPECT_EQ(save(0, "Dean's note", "again"), 2);
    frmAnnouncement w;
    ASSERT_EQ(w.lstTitleAnnouncement->count(), 1);
    EXPECT_EQ(w.lstTitleAnnouncement->item(0)->text(), "Dean's note (" + today() + ")");
    w.show();
    clickRow(w.lstTitleAnnouncement, 0);
    EXPECT_EQ(w.txtTitle->text(), "Dean's note");
    EXPECT_EQ(w.txtAnnouncement->toPlainText(), "It's 'quoted'");
    EXPECT_EQ(w.txtanId->text(), "1");
}

// Texts made only of spaces or line breaks count as blank: both attempts show the message and add
// no row.
TEST_F(Announcements, WindowSavesShowsTheNewOneAndRefusesBlanks)
{
    ASSERT_EQ(save(0, "Zeta", "z"), 0);
    ASSERT_EQ(save(0, "Alpha", "a"), 0);
    frmAnnouncement w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Announcement");
    EXPECT_EQ(w.lstTitleAnnouncement->currentRow(), -1);
    EXPECT_EQ(w.txtanId->text(), "0");

    w.txtTitle->setText("   ");
    w.txtAnnouncement->setPlainText("text");
    w.cmdSave_Click();
    w.txtTitle->setText("Title");
    w.txtAnnouncement->setPlainText(" \n ");
    w.cmdSave_Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList(2, "Please fill both title and announcement."));
    EXPECT_EQ(rows().size(), 2);

    MessageBox::clearShown();
    w.txtTitle->setText(" Middle ");
    w.txtAnnouncement->setPlainText("the new one");
    // After a save, the new announcement is listed and selected, and its trimmed title, its id (3,
    // one past the two saved earlier) and today's date fill the boxes.
    w.cmdSave_Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Successfully save new announcement."});
    ASSERT_EQ(w.lstTitleAnnouncement->count(), 3);
    const int row = w.lstTitleAnnouncement->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_TRUE(w.lstTitleAnnouncement->item(row)->text().startsWith("Middle ("));
    EXPECT_EQ(w.txtanId->text(), "3");
    EXPECT_EQ(w.txtTitle->text(), "Middle");
    EXPECT_EQ(w.txtDate->text(), today());

    // A duplicate keeps what was typed.
    MessageBox::clearShown();
    // New clears the boxes, resets the id to 0 and drops the selection, so the next save counts as
    // a new announcement.
    w.cmdNew_Click();
    EXPECT_EQ(w.txtanId->text(), "0");
    EXPECT_EQ(w.lstTitleAnnouncement->currentRow(), -1);
    EXPECT_TRUE(w.txtTitle->text().isEmpty());
    w.txtTitle->setText("alpha");
    w.txtAnnouncement->setPlainText("dup");
    w.cmdSave_Click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{
            "The title of the announcement is already exist in the database. Please change the title."});
    EXPECT_EQ(w.txtTitle->text(), "alpha");
    EXPECT_EQ(rows().size(), 3);
    saveShot(w, "frmAnnouncement.png");
}

TEST_F(Announcements, RemovalAsksAndTheLastLeavesEmptyBoxes)
{
    ASSERT_EQ(save(0, "One", "1"), 0);
    ASSERT_EQ(save(0, "Two", "2"), 0);
    // The saves above have already raised the flag; resetting it lets the refused removal below
    // show that it leaves the flag alone.
    runOnReference("update afaculty set faCreateAnnounceFile = 0 where faId = 911");
    frmAnnouncement w;
    // The window is not shown yet and nothing is selected, so Remove only asks for a selection.
    w.cmdRemove_Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the announcement you want to remove."});

    MessageBox::clearShown();
    w.show();
    clickRow(w.lstTitleAnnouncement, 0);
    const QString shownId = w.txtanId->text();
    // The queued No answers the confirmation, so the row count and the flag must stay as they
    // were.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdRemove_Click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Question);
    EXPECT_EQ(MessageBox::shown()[0].text, "Are you sure to remove the announcement");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(flags(), "0,0");

    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRemove_Click();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(flags(), "1,0");
    // After a removal the list selects row 0, and the boxes show the remaining announcement
    // instead of the one removed.
    EXPECT_EQ(w.lstTitleAnnouncement->currentRow(), 0);
    EXPECT_NE(w.txtanId->text(), shownId);
    EXPECT_NE(w.txtanId->text(), "0");

    MessageBox::queueAnswer(MessageBox::Yes);
    // Removing the last announcement leaves an empty list, id 0 and every box blank.
    w.cmdRemove_Click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(w.lstTitleAnnouncement->count(), 0);
    EXPECT_EQ(w.txtanId->text(), "0");
    EXPECT_TRUE(w.txtTitle->text().isEmpty());
    EXPECT_TRUE(w.txtDate->text().isEmpty());
    EXPECT_TRUE(w.txtAnnouncement->toPlainText().isEmpty());
}

TEST_F(Announcements, OpensFromTheAdministratorMenu)
{
    QStringList opened;
    // The handler records the dialog's title and rejects it at once, so the test can open the
    // window without blocking.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2::instance().mnAnnouncement->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Announcement"});
}
// Both users log in to the same faculty and save together twenty times. On even rounds the titles
// differ, so both must be saved with different ids. On odd rounds the title is the same, so
// exactly one save succeeds and the other is refused with code 2. At the end, every distinct title
// must be stored once, with its own text.
TEST_F(Announcements, TwoUsersSavingAtOnceKeepWhatEachTyped)
{
    TwoUsers users;
    for (int user = 0; user < 2; ++user)
        ASSERT_EQ(users.one(user, {"login", "81", "82", "0", "1", "TANN"}), "ok");
    QStringList expected;
    for (int r = 0; r < 20; ++r) {
        // Two titles: both kept, each under an id of its own; one title: the second is refused.
        const QString first = "First " + QString::number(r);
        const QString second = r % 2 == 0 ? "Second " + QString::number(r) : first;
        const QStringList answers =
            users.each({"announce", first, "Text of " + first}, {"announce", second, "Text of " + second});
        const std::string said = answers.join(" / ").toStdString();
        if (first != second) {
            EXPECT_EQ(answers.filter(QRegularExpression("^saved \\d+$")).size(), 2) << said;
            EXPECT_NE(answers[0], answers[1]);
        } else {
            EXPECT_EQ(answers.filter(QRegularExpression("^saved \\d+$")).size(), 1) << said;
            EXPECT_EQ(answers.filter("refused 2").size(), 1) << said;
        }
        for (const QString& title : {first, second})
            if (!expected.contains(title))
                expected << title;
    }
    QStringList titles;
    for (RowSet r = runOnData("select anTitle, anAnnouncement from aAnnouncement_TANN order by anTitle");
         !r.eof(); r.moveNext()) {
        titles << r.text("anTitle").trimmed();
        EXPECT_EQ(r.text("anAnnouncement").trimmed(), "Text of " + titles.last());
    }
    expected.sort();
    EXPECT_EQ(titles, expected);
}

} // namespace
