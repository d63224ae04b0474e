// The class list of a course group against the academic database of the test server: all groups
// ordered by group then name with the total, one group, no match, campus 2 limited to the login's
// faculty and another campus with all its faculties, the group choice, the buttons without
// behaviour, a failing query shown, the printout read back from a PDF, the demo students, the menu
// item and a screenshot.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PdfText.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SystemPrinter.h"
#include "platform/Connection.h"
#include "platform/PrinterSurface.h"
#include "printing/frmSenaraiKelas.h"
#include "support/TestServer.h"
#include "view/frmMain2.h"

#ifndef QEL_SCREENSHOT_DIR
// Screenshots go here, relative to the working directory unless the build defines the folder.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// Every row the fixture inserts has an id above kBase, and clear deletes only ids above it. The
// demo data below kBase therefore survives, and DemoStudentsAreRegisteredForTheDemoCourseGroups
// picks out demo rows with pelid < kBase.
constexpr int kBase = 910000;

class ClassList : public ::testing::Test
{
protected:
    // Builds courses KL101 to KL103, groups KLA and KLB, their course groups and seven students of
    // KL101 on a cleared slate, then logs in at campus 2, faculty 5.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        // Empties the recorded messages so that each test's shownTexts holds only its own, and
        // drops any modal handler an earlier test set.
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        // Removes rows an interrupted earlier run may have left, so the inserts below meet no
        // duplicate ids.
        clear();
        const QString subject = '`' + settings().referenceDb + "`.subject";
        for (int n : {1, 2, 3})
            onTimetable(
                QString("insert into %1 (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg) "
                        "values (%2, 'KL10%3', 'Class list', 3, 0, 1)")
                    .arg(subject)
                    .arg(kBase + n)
                    .arg(n));
        // Groups of the login's campus and faculty with course groups of KL101 and KL103.
        const int kla = group("KLA"), klb = group("KLB");
        // Course group ids run from kBase+1 to kBase+3: KL101 with KLA and KLB, and KL103 with
        // KLA. KL102 gets none, which is why its group choice holds All Groups alone.
        int cg = kBase;
        const std::pair<int, int> courseGroups[] = {{1, kla}, {1, klb}, {3, kla}};
        for (const auto& [course, grp] : courseGroups)
            onTimetable(QString("insert into aCourseGroup (cgId, cgCrsId, cgGrpId) values (%1, %2, %3)")
                            .arg(++cg)
                            .arg(kBase + course)
                            .arg(grp));

        // Only KL101 and KL103 get an academic course row, and every student below is registered
        // for KL101 (krsId kBase+1).
        onAcademic(QString("insert into akursus (krsId, krsKodkursus) values (%1, 'KL101'), (%2, 'KL103')")
                       .arg(kBase + 1)
                       .arg(kBase + 3));
        // insert ignore leaves these reference rows alone when they already exist; every student
        // row refers to id 1.
        onAcademic("insert ignore into trujkod (rkdID, rkdKodRujuk) values (1, 'FT'), (2, 'PLK')");
        // Campus 2, faculty 5 holds Zainab, Ali, Badrul and Chong. Aaron is faculty 7 on campus 2,
        // and Dina and Eve are on campus 6 with faculties 5 and 8.
        const struct {
            int n;
            const char* name;
            int campus, faculty;
            const char* group;
        } students[] = {{1, "Zainab", 2, 5, "KLA"}, {2, "Ali", 2, 5, "KLB"},   {3, "Badrul", 2, 5, "KLA"},
                        {4, "Chong", 2, 5, "KLB"},  {5, "Aaron", 2, 7, "KLA"}, {6, "Dina", 6, 5, "KLA"},
                        {7, "Eve", 6, 8, "KLB"}};
        for (const auto& s : students) {
            // Student numbers come out as KL0001 to KL0007, the form the list lines show.
            onAcademic(
                QString("insert into asenaraipelajar (pelid, pelNoPelajar, pelNamaPelajar, akdkmpId, "
                        "akdfakId, akdRkdIdPengajian, prgKodProgram) values (%1, 'KL000%2', '%3', %4, %5, "
                        "1, 'EC220')")
                    .arg(kBase + s.n)
                    .arg(s.n)
                    .arg(s.name)
                    .arg(s.campus)
                    .arg(s.faculty));
            onAcademic(
                QString("insert into asenaraikelas (pgpAkdpelid, pgdKrsID, pgdKumpulan) values (%1, %2, "
                        "'%3')")
                    .arg(kBase + s.n)
                    .arg(kBase + 1)
                    .arg(s.group));
        }
        // The default login; tests that need another one call login again before creating the
        // window.
        login(2, 5);
    }

    void TearDown() override
    {
        // The print test points the system printer at a surface that lives only in its body, so
        // the printer is reset before the next test.
        setSystemPrinter(nullptr);
        frmMain2::destroyInstance();
        clear();
    }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    // Runs one statement on the named database of the test server through a root connection opened
    // for this call alone.
    static RowSet on(const QString& database, const QString& statement)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(database));
        return root.executeNative(statement);
    }
    static RowSet onTimetable(const QString& s) { return on(settings().timetableDb, s); }
    static RowSet onAcademic(const QString& s) { return on(settings().academicDb, s); }

    // Adds a group on campus 2, faculty 5 and returns the highest Grp_ID afterwards, which is the
    // id of the row just added.
    static int group(const QString& name)
    {
        onTimetable("insert into Grp (Grp, campus, faculty) values ('" + name + "', 2, 5)");
        return onTimetable("select max(Grp_ID) from Grp").field(0).toInt();
    }

    // Deletes each table's rows above kBase, with the registrations before the students and
    // courses they refer to. Groups are deleted by name, because their ids come from the server.
    static void clear()
    {
        onAcademic(QString("delete from asenaraikelas where pgpAkdpelid > %1").arg(kBase));
        onAcademic(QString("delete from asenaraipelajar where pelid > %1").arg(kBase));
        onAcademic(QString("delete from akursus where krsId > %1").arg(kBase));
        onTimetable(QString("delete from aCourseGroup where cgId > %1").arg(kBase));
        onTimetable("delete from Grp where Grp in ('KLA', 'KLB')");
        onTimetable(
            QString("delete from `%1`.subject where Sbj_ID > %2").arg(settings().referenceDb).arg(kBase));
    }

    // Sets the globals that hold the login's campus and faculty; the tests call this before
    // creating the window.
    static void login(qint16 campus, qint16 faculty)
    {
        gCampusId = campus;
        gFacultyId = faculty;
    }

    static void choose(QComboBox* combo, const QString& text)
    {
        // Only an exact match counts. A missing entry reports a fatal failure naming the text and
        // leaves the selection unchanged.
        const int index = combo->findText(text, Qt::MatchExactly);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    static QStringList entries(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    static QStringList lines(const frmSenaraiKelas& w)
    {
        QStringList out;
        for (int i = 0; i < w.lstStudent->count(); ++i)
            out << w.lstStudent->item(i)->text();
        return out;
    }

    // The window's list for the course and group.
    static void display(frmSenaraiKelas& w, const QString& course, const QString& group)
    {
        choose(w.cbKursus, course);
        choose(w.cbKumpulan, group);
        w.cmdDisplay->click();
    }
};

TEST_F(ClassList, AllGroupsByGroupThenNameWithTheTotal)
{
    frmSenaraiKelas w;
    EXPECT_EQ(w.windowTitle(), "QEL - Senarai Kelas");
    // An empty list shows the total with a trailing blank, which a filled list does not have.
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 0 ");
    EXPECT_EQ(w.cbKumpulan->currentText(), "Pilih kumpulan");
    EXPECT_GE(w.cbKursus->findText("KL101"), 0);
    choose(w.cbKursus, "KL101");
    // KL101 has course groups for KLA and KLB, and All Groups comes after them.
    EXPECT_EQ(entries(w.cbKumpulan), (QStringList{"KLA", "KLB", "All Groups"}));
    choose(w.cbKumpulan, "All Groups");
    w.cmdDisplay->click();
    // Campus 2: the login's faculty only (Aaron of faculty 7 is left out).
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 4");
    // The list is ordered by group, then by name within a group: KLA's Badrul and Zainab come
    // before KLB's Ali and Chong. Each number is the student's position.
    EXPECT_EQ(lines(w), (QStringList{"1. KL0003 - Badrul", "2. KL0001 - Zainab", "3. KL0002 - Ali",
                                     "4. KL0004 - Chong"}));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    QDir().mkpath(QEL_SCREENSHOT_DIR);
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/frmSenaraiKelas.png")));
}

TEST_F(ClassList, OneGroupAndNoMatch)
{
    frmSenaraiKelas w;
    display(w, "KL101", "KLB");
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 2");
    EXPECT_EQ(lines(w), (QStringList{"1. KL0002 - Ali", "2. KL0004 - Chong"}));

    // KL103 has group KLA but no registrations, so the list empties and the total returns to the
    // zero with a trailing blank.
    display(w, "KL103", "KLA");
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 0 ");
    EXPECT_TRUE(lines(w).isEmpty());
}

TEST_F(ClassList, CampusTwoKeepsToTheFacultyOtherCampusesDoNot)
{
    // Campus 2 with faculty 7 leaves only Aaron.
    login(2, 7);
    {
        frmSenaraiKelas w;
        display(w, "KL101", "All Groups");
        EXPECT_EQ(lines(w), QStringList{"1. KL0005 - Aaron"});
    }
    // Campus 6 has no faculty filter, so Dina of faculty 5 and Eve of faculty 8 both show, KLA
    // before KLB.
    login(6, 5);
    frmSenaraiKelas w;
    choose(w.cbKursus, "KL101");
    // The groups of campus 2 are not the login's: All Groups alone.
    EXPECT_EQ(entries(w.cbKumpulan), QStringList{"All Groups"});
    display(w, "KL101", "All Groups");
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 2");
    EXPECT_EQ(lines(w), (QStringList{"1. KL0006 - Dina", "2. KL0007 - Eve"}));
}

TEST_F(ClassList, AnotherCourseEmptiesTheGroupChoiceAndTheOtherButtonsDoNothing)
{
    frmSenaraiKelas w;
    // KL102 has no course group, so only All Groups is offered.
    choose(w.cbKursus, "KL102");
    EXPECT_EQ(entries(w.cbKumpulan), QStringList{"All Groups"});
    display(w, "KL101", "KLA");
    const QStringList shown = lines(w);
    ASSERT_EQ(shown.size(), 2);

    // Switching course clears the group choice to index -1, and Display with nothing chosen keeps
    // the previous list.
    choose(w.cbKursus, "KL103");
    EXPECT_EQ(w.cbKumpulan->currentIndex(), -1);
    w.cmdDisplay->click();
    // A typed group is no choice from the list.
    w.cbKumpulan->setEditText("KLA ");
    w.cmdDisplay->click();
    w.cmdCopyClipBoard->click();
    w.optPrint[1]->click();
    EXPECT_EQ(lines(w), shown);
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 2");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(ClassList, AFailingQueryIsShownAndChangesNothing)
{
    frmSenaraiKelas w;
    display(w, "KL101", "KLB");
    // Renaming the table makes the next display's query fail. The table is renamed back before any
    // ASSERT, so a failed check cannot leave it missing for later tests.
    onAcademic("rename table asenaraikelas to asenaraikelas_away");
    display(w, "KL101", "All Groups");
    onAcademic("rename table asenaraikelas_away to asenaraikelas");
    // Exactly one message, naming the missing table, is shown, and the KLB list of two stays on
    // screen.
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("asenaraikelas", Qt::CaseInsensitive))
        << MessageBox::shownTexts().first().toStdString();
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 2");
    EXPECT_EQ(lines(w).size(), 2);
}

TEST_F(ClassList, PrintCopyListAndTheOptionsChangeNothing)
{
    // PDF output goes to a temporary folder, so an empty writtenFiles shows that Print, Copy and
    // the option wrote nothing.
    QTemporaryDir folder;
    PrinterSurface pdf(PrintTarget::choose("pdf", folder.path()));
    setSystemPrinter(&pdf);
    frmSenaraiKelas w;
    display(w, "KL101", "KLB");
    const QStringList before = lines(w);
    w.cmdPrint->click();
    w.cmdCopyClipBoard->click();
    w.optPrint[1]->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(pdf.writtenFiles().isEmpty());
    EXPECT_EQ(lines(w), before);
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = 2");
}

TEST_F(ClassList, DemoStudentsAreRegisteredForTheDemoCourseGroups)
{
    // Counts the demo registrations (pelid below kBase) of campus 2, faculty 5 for the first
    // course code in order. The window's All Groups total for that course must match this count.
    const RowSet demo = onAcademic(
        QString("select k.krsKodkursus, count(*) from asenaraikelas c join akursus k on k.krsId = c.pgdKrsID "
                "join asenaraipelajar p on p.pelid = c.pgpAkdpelid where p.akdkmpId = 2 and p.akdfakId = 5 "
                "and p.pelid < %1 group by k.krsKodkursus order by k.krsKodkursus limit 1")
            .arg(kBase));
    ASSERT_FALSE(demo.eof());
    frmSenaraiKelas w;
    display(w, demo.field(0).toString(), "All Groups");
    EXPECT_EQ(w.lblNoOfStud->text(), "No Of Student = " + demo.field(1).toString());
}

TEST_F(ClassList, TheHiddenMenuItemOpensTheWindow)
{
    QStringList opened;
    // Records each modal dialog's title and rejects the dialog, so it does not block the test.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    // The menu item is not shown, yet triggering it still opens the class list window.
    EXPECT_FALSE(frmMain2::instance().mnLstStud->isVisible());
    frmMain2::instance().mnLstStud->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Senarai Kelas"});
}
} // namespace
