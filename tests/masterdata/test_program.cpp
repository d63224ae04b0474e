// The program class against a real server: the list selection rules, the faculty names, the code
// lookup, the save with its duplicate test and the removal with its use test.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/MessageBox.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/TimetableTransaction.h"
#include "masterdata/MasterDataFixture.h"
#include "masterdata/clsProgram.h"
#include "masterdata/frmProgram.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"

namespace
{

// Walks entries 1 through prgCnt(), because the class counts from 1. Each entry becomes "id:code",
// so a whole list compares against one QStringList.
QStringList codesOf(const clsProgram& programs)
{
    QStringList codes;
    for (int i = 1; i <= programs.prgCnt(); ++i)
        codes << QString::number(programs.getprgId(i)) + ":" + programs.getprgProgram(i);
    return codes;
}

class Program : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // Course-group links are cleared together with the programs, so whether a program is in
        // use depends only on the links a case adds.
        runOnTimetable("delete from aCrsGrpProg");
        runOnTimetable("delete from aProgram");
    }

    // The programs of the cases: two faculties, one program without a faculty, and course group 7
    // offered to two programs.
    static void addPrograms()
    {
        // 'Civil  ' carries trailing blanks, which the load trims to "Civil". GE100 has faculty
        // NA, which the faculty lists treat as no faculty.
        runOnTimetable("insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values "
                       "(1, 'EC220', 'Civil  ', 'EC'), (2, 'CS110', 'Computing', 'CS'), "
                       "(3, 'EC110', 'Civil diploma', 'EC'), (4, 'GE100', 'General', 'NA'), "
                       "(5, 'BM200', 'Business', 'BM')");
        // Course group 7 links programs 3 and 2 (EC110, CS110) and group 8 links program 5.
        // Because of this, EC110 cannot be removed.
        runOnTimetable(
            "insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, 7, 3), (0, 7, 2), (0, 8, 5)");
    }
};

TEST_F(Program, ListSelectionRules)
{
    addPrograms();
    struct Case {
        qint32 cgId;
        qint16 prgId;
        QString faName;
        QStringList expected;
    };
    // The cases set the precedence. A nonzero course group wins over the other two arguments.
    // Otherwise a nonzero program id picks that one program, and otherwise a faculty name filters.
    // All three empty lists every program by code. A group without links, an unknown id, NA and an
    // unknown faculty all give an empty list.
    const Case cases[] = {
        // A course group's programs by code; the other two arguments do not count.
        {7, 1, "EC", {"2:CS110", "3:EC110"}},
        {9, 0, "", {}},
        {0, 3, "CS", {"3:EC110"}},
        {0, 99, "", {}},
        {0, 0, "", {"5:BM200", "2:CS110", "3:EC110", "1:EC220", "4:GE100"}},
        {0, 0, "EC", {"1:EC220", "3:EC110"}},
        {0, 0, "NA", {}},
        {0, 0, "XX", {}},
    };
    clsProgram programs;
    for (const Case& c : cases) {
        // Copies go into the call and are compared afterwards with the case's own values, to check
        // that setLstOfProgram leaves its arguments as they were.
        const qint32 cgId = c.cgId;
        const qint16 prgId = c.prgId;
        const QString faName = c.faName;
        programs.setLstOfProgram(cgId, prgId, faName);
        QStringList got = codesOf(programs);
        if (c.cgId == 0 && c.prgId == 0 && !c.faName.isEmpty())
            got.sort(); // no order is asked for a faculty's programs
        EXPECT_EQ(got, c.expected) << c.cgId << " " << c.prgId << " " << c.faName.toStdString();
        EXPECT_EQ(programs.prgCnt(), c.expected.size());
        // The arguments are left as they were.
        EXPECT_EQ(cgId, c.cgId);
        EXPECT_EQ(prgId, c.prgId);
        EXPECT_EQ(faName, c.faName);
    }
    // Program 1 alone: its description comes back trimmed, and asking for entry 2 of this
    // one-entry list throws QelError.
    programs.setLstOfProgram(0, 1, "");
    EXPECT_EQ(programs.getprgDescription(1), "Civil");
    EXPECT_THROW(programs.getprgProgram(2), QelError);
}

TEST_F(Program, FacultyNamesLeaveOutNoFaculty)
{
    addPrograms();
    clsProgram programs;
    programs.setDataFaculty();
    // Five programs over BM, CS, EC and NA give three names in alphabetical order, because NA is
    // left out.
    ASSERT_EQ(programs.faCnt(), 3);
    EXPECT_EQ(QStringList({programs.getfaName(1), programs.getfaName(2), programs.getfaName(3)}),
              QStringList({"BM", "CS", "EC"}));

    runOnTimetable("delete from aProgram");
    programs.setDataFaculty();
    EXPECT_EQ(programs.faCnt(), 0);
}

TEST_F(Program, IdOfCode)
{
    addPrograms();
    clsProgram programs;
    // An unknown code gives 0. A code with an apostrophe is only a value that matches nothing, so
    // it also gives 0 instead of failing.
    EXPECT_EQ(programs.getprgIdForProgram("EC110"), 3);
    EXPECT_EQ(programs.getprgIdForProgram("XX999"), 0);
    EXPECT_EQ(programs.getprgIdForprogProgram("CS110"), 2);
    EXPECT_EQ(programs.getprgIdForProgram("O'Hara"), 0);
}

TEST_F(Program, SaveNewOnEmptyTableTakesIdOneWithoutFaculty)
{
    clsProgram programs;
    // Id 0 marks a new program. The save then takes the next id: 1 on the empty table and 2 for
    // the next one.
    programs.setprgId(0);
    programs.setprgProgram("EC300");
    programs.setprgDescription("Master's degree");
    EXPECT_TRUE(programs.saveDataProgram());
    EXPECT_EQ(programs.getprgId(1), 1);
    // The stored code carries a trailing blank, the missing faculty becomes NA, and the apostrophe
    // in the description is kept as typed.
    EXPECT_EQ(
        column("select concat(prgId, '|', prgProgram, '|', prgDescription, '|', prgfaName) from aProgram"),
        QStringList({"1|EC300 |Master's degree|NA"}));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    programs.setprgId(0);
    programs.setprgProgram("EC301");
    programs.setprgDescription("Next");
    EXPECT_TRUE(programs.saveDataProgram());
    EXPECT_EQ(programs.getprgId(1), 2);
    // A program without a faculty is never among the faculty names.
    programs.setDataFaculty();
    EXPECT_EQ(programs.faCnt(), 0);
}

TEST_F(Program, DuplicateCodeRefused)
{
    addPrograms();
    clsProgram programs;
    programs.setprgId(0);
    programs.setprgProgram("EC110");
    programs.setprgDescription("Again");
    // EC110 already belongs to program 3. The save returns false, shows "error" under the title
    // "QEL", and the count stays at 5.
    EXPECT_FALSE(programs.saveDataProgram());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"error"}));
    EXPECT_EQ(MessageBox::shown().first().title, "QEL");
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList({"5"}));

    // Another program's code refused on an update too; its own code passes.
    programs.setprgId(1);
    EXPECT_FALSE(programs.saveDataProgram());
    EXPECT_EQ(column("select prgDescription from aProgram where prgId = 1"), QStringList({"Civil"}));
    programs.setprgId(3);
    programs.setprgDescription("Diploma, renamed");
    EXPECT_TRUE(programs.saveDataProgram());
    EXPECT_EQ(column("select prgDescription from aProgram where prgId = 3"),
              QStringList({"Diploma, renamed"}));
}

TEST_F(Program, RemovalOfUsedProgramRefused)
{
    addPrograms();
    clsProgram programs;
    programs.setprgId(3);
    // Program 3 is linked to course group 7, so the removal is refused with "error" before any
    // question is asked.
    EXPECT_FALSE(programs.deleteDataProgram());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"error"}));
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList({"5"}));

    // An unused one asks first: No keeps it, Yes removes it.
    MessageBox::clearShown();
    programs.setprgId(1);
    // queueAnswer sets the reply that the next confirmation returns. No keeps the row and the call
    // returns false. Yes removes program 1, leaving 2 to 5.
    MessageBox::queueAnswer(MessageBox::No);
    EXPECT_FALSE(programs.deleteDataProgram());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({"Are you sure you want to remove the selected Program?"}));
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList({"5"}));
    MessageBox::queueAnswer(MessageBox::Yes);
    EXPECT_TRUE(programs.deleteDataProgram());
    EXPECT_EQ(column("select prgId from aProgram order by prgId"), QStringList({"2", "3", "4", "5"}));
}

// The statements of one action: kept on commit, gone when the action ends without it (an error).
TEST_F(Program, TransactionKeepsOnlyCommittedWrites)
{
    {
        // The transaction ends at the closing brace without commit(), so its insert is discarded
        // and the count reads 0.
        TimetableTransaction transaction("aProgram");
        timetableQuery("insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (1, 'A1', "
                       "'Dropped', 'NA')");
    }
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList({"0"}));
    {
        TimetableTransaction transaction("aProgram");
        timetableQuery("insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (2, 'A2', "
                       "'Kept', 'NA')");
        transaction.commit();
    }
    EXPECT_EQ(column("select prgDescription from aProgram"), QStringList({"Kept"}));
    // The id lock is free again for the next action.
    EXPECT_EQ(column("select is_free_lock(concat('" + settings().timetableDb + "', '.aProgram'))"),
              QStringList({"1"}));
}

// A program saved inside a larger action joins that action's transaction: it goes when the action
// ends without its commit, and the action keeps its own id lock to its end.
TEST_F(Program, SaveInsideAnotherActionGoesWithIt)
{
    {
        // The outer transaction holds the aProgram lock. Inside it the saved row counts as 1 and
        // the lock is not free (0). After the scope ends without commit, the row is gone and the
        // lock is free again.
        TimetableTransaction action("aProgram");
        clsProgram p;
        p.setprgId(0);
        p.setprgProgram("A3");
        p.setprgDescription("Joined");
        ASSERT_TRUE(p.saveDataProgram());
        EXPECT_EQ(timetableQuery("select count(*) as n from aProgram").field("n").toInt(), 1);
        EXPECT_EQ(timetableQuery("select is_free_lock(concat(database(), '.aProgram')) as free")
                      .field("free")
                      .toInt(),
                  0);
    }
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList({"0"}));
    EXPECT_EQ(
        timetableQuery("select is_free_lock(concat(database(), '.aProgram')) as free").field("free").toInt(),
        1);
}

// Pairs each entry's shown text with its Qt::UserRole data as "text=data"; for the program list
// that is "code=id".
QStringList entriesOf(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text() + "=" + list.item(i)->data(Qt::UserRole).toString();
    return texts;
}

class ProgramWindow : public Program
{
protected:
    void SetUp() override
    {
        Program::SetUp();
        // Edit status 0 lets Save and Remove pass the edit guard until a case sets 1.
        MainWindowState::setEditStatus(0);
    }
    void TearDown() override { frmMain2::destroyInstance(); }

    // New, Save and Remove are designed disabled; the tests use them as if a later step enabled them.
    static void enableDesignedOff(frmProgram& w)
    {
        for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdRemove})
            b->setEnabled(true);
    }

    // Fills both boxes and clears earlier messages, so only this click's messages are joined with
    // "|". An empty result means nothing was shown.
    static QString save(frmProgram& w, const QString& code, const QString& description)
    {
        w.txtCodeProgram->setText(code);
        w.txtDescription->setPlainText(description);
        MessageBox::clearShown();
        w.cmdSave->click();
        return MessageBox::shownTexts().join("|");
    }
};

TEST_F(ProgramWindow, ListsAndShowsPrograms)
{
    // Constructed before any program exists, the window lists nothing.
    frmProgram empty;
    EXPECT_EQ(empty.lstprgProgram->count(), 0);

    addPrograms();
    frmProgram w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Data Program");
    // The list is ordered by code, and each entry's UserRole holds the program's id.
    EXPECT_EQ(entriesOf(*w.lstprgProgram),
              (QStringList{"BM200=5", "CS110=2", "EC110=3", "EC220=1", "GE100=4"}));
    EXPECT_EQ(w.txtprgId->text(), "0");
    // The hidden id box reads "0" until a row is chosen.
    EXPECT_FALSE(w.txtprgId->isVisibleTo(&w));
    EXPECT_EQ(w.txtCodeProgram->maxLength(), 5);
    for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdRemove})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w.cmdClose->isEnabled());
    w.show();
    // Row 3 in code order is EC220, id 1. Its description shows trimmed.
    clickRow(w.lstprgProgram, 3);
    EXPECT_EQ(w.txtCodeProgram->text(), "EC220");
    EXPECT_EQ(w.txtDescription->toPlainText(), "Civil");
    EXPECT_EQ(w.txtprgId->text(), "1");
    saveShot(w, "data_program.png");
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ProgramWindow, SaveRules)
{
    addPrograms();
    frmProgram w;
    w.show();
    enableDesignedOff(w);
    w.cmdNew->click();
    // A description of only blanks counts as missing.
    EXPECT_EQ(save(w, "EC300", "  "), "Please enter program code and its description.");
    // The duplicate code gives "error" and writes nothing; the count stays at 5.
    EXPECT_EQ(save(w, "EC110", "Again"), "error");
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList{"5"});

    // The new program takes id 6, one past the five. The list then selects it and the id box shows
    // 6.
    EXPECT_EQ(save(w, "EC300", "Master"), "");
    EXPECT_EQ(column("select concat(prgId, '|', prgfaName) from aProgram where prgProgram = 'EC300'"),
              QStringList{"6|NA"});
    EXPECT_EQ(w.lstprgProgram->selectedItems().first()->text(), "EC300");
    EXPECT_EQ(w.txtprgId->text(), "6");

    // Saved trimmed: the box's text then matches no entry and nothing is chosen.
    w.cmdNew->click();
    EXPECT_EQ(save(w, " X1  ", "Extra"), "");
    EXPECT_EQ(column("select prgId from aProgram where prgProgram = 'X1'"), QStringList{"7"});
    EXPECT_TRUE(w.lstprgProgram->selectedItems().isEmpty());

    // A read-only user is stopped by the edit guard.
    MainWindowState::setEditStatus(1);
    // With edit status 1 the guard message is shown and the count stays at 7.
    w.cmdNew->click();
    EXPECT_EQ(save(w, "Y1", "Refused"),
              "You have no privilege to edit this time table. Please contact your administrator");
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList{"7"});
}

TEST_F(ProgramWindow, OverLongDescriptionStopsAtTheColumnsWidth)
{
    frmProgram w;
    w.show();
    enableDesignedOff(w);
    w.cmdNew->click();
    // The six-letter code is cut to LONG9 by the box's maximum length of 5. The 10000-character
    // description ends at 200 characters, both in the box and in the column.
    EXPECT_EQ(save(w, "LONG99", QString(10000, QChar('p'))), "");
    EXPECT_EQ(w.txtDescription->toPlainText().size(), 200);
    EXPECT_EQ(column("select concat(trim(prgProgram), '|', char_length(prgDescription)) from aProgram"),
              QStringList{"LONG9|200"});
}

TEST_F(ProgramWindow, RemoveRules)
{
    addPrograms();
    frmProgram w;
    w.show();
    enableDesignedOff(w);
    // With no row chosen, Remove only asks for a selection.
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the program you want to remove."});

    // EC110 is offered to course group 7.
    MessageBox::clearShown();
    // Row 2 in code order is EC110, the program linked to course group 7.
    w.lstprgProgram->setCurrentRow(2);
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"error"});
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList{"5"});

    MessageBox::clearShown();
    // Row 3 is EC220, which is unused. The queued Yes answers the confirmation, and after the
    // removal the first entry is selected.
    w.lstprgProgram->setCurrentRow(3);
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRemove->click();
    EXPECT_EQ(column("select count(*) from aProgram where prgProgram = 'EC220'"), QStringList{"0"});
    EXPECT_EQ(w.lstprgProgram->selectedItems().first()->text(), "BM200"); // the first entry

    // Removing a program changes master data: a read-only user is stopped by the edit guard.
    MessageBox::clearShown();
    MainWindowState::setEditStatus(1);
    w.cmdRemove->click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"You have no privilege to edit this time table. Please contact your administrator"});
    EXPECT_EQ(column("select count(*) from aProgram"), QStringList{"4"});
    MainWindowState::setEditStatus(0);

    runOnTimetable("delete from aCrsGrpProg");
    // With only GE100 left, removing it empties the list, clears both boxes and resets the id box
    // to "0".
    runOnTimetable("delete from aProgram where prgProgram <> 'GE100'");
    frmProgram last;
    enableDesignedOff(last);
    last.lstprgProgram->setCurrentRow(0);
    MessageBox::queueAnswer(MessageBox::Yes);
    last.cmdRemove->click();
    EXPECT_EQ(last.lstprgProgram->count(), 0);
    EXPECT_TRUE(last.txtCodeProgram->text().isEmpty());
    EXPECT_TRUE(last.txtDescription->toPlainText().isEmpty());
    EXPECT_EQ(last.txtprgId->text(), "0");
}

} // namespace
