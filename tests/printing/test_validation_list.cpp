// The validation list: its data rules on a fixture of the demo faculty, the dialog's messages,
// layouts B to E and A on the recording surface, reuse and reload of the loaded courses, the menu
// item, a real PDF read back and a screenshot.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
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
#include "db/DemoData.h"
#include "platform/Connection.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterSurface.h"
#include "platform/QelError.h"
#include "printing/clsValidationList.h"
#include "printing/frmPrintvalidation.h"
#include "support/TestServer.h"
#include "view/frmMain2.h"

#ifndef QEL_SCREENSHOT_DIR
// The folder for screenshots when the build gives none; a relative path, so it lands under the
// working directory.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// kOtherFaculty is used only for rows that the loading must leave out: group VGX and staff VS-X.
constexpr int kCampus = DemoData::kMainCampus;
constexpr int kFaculty = DemoData::kCivilFaculty;
constexpr int kOtherFaculty = DemoData::kComputingFaculty;

class ValidationList : public ::testing::Test
{
protected:
    // The seeded rows are never deleted, so s_ready keeps a second call in the same process from
    // inserting a second set.
    static void SetUpTestSuite()
    {
        if (s_ready)
            return;
        s_ready = true;
        Connection root;
        // Connects as root to the timetable database; the subject table lives in the reference
        // database, so its name is qualified with the backticked database name.
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        const QString subject = '`' + settings().referenceDb + "`.subject";
        // Subject ids are set explicitly as the current maximum plus one onward. For example, with
        // a maximum of 500 the courses VA101..VA104 get 501..504, written back through each
        // entry's pointer.
        const qint32 first =
            root.executeNative("select coalesce(max(Sbj_ID), 0) + 1 from " + subject).field(0).toInt();
        // VA104 is the only seeded course closed for registration (open 0); other tests rely on it
        // to check that closed courses come last and are not offered in the dialog.
        const struct {
            qint32* id;
            const char* code;
            const char* name;
            int open;
        } courses[] = {{&s_va101, "VA101", "Validation One", 1},
                       {&s_va102, "VA102", "Validation Two", 1},
                       {&s_va103, "VA103", "Validation Three", 1},
                       {&s_va104, "VA104", "Validation Closed", 0}};
        int n = 0;
        for (const auto& c : courses) {
            *c.id = first + n++;
            root.executeNative(
                QString("insert into %1 (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, "
                        "status) values (%2, '%3', '%4', 3, 0, %5, 'APPROVED')")
                    .arg(subject)
                    .arg(*c.id)
                    .arg(c.code, c.name)
                    .arg(c.open));
        }
        // Runs the insert and reads the new auto-increment id. That id is per connection, so it
        // has to be read on the same root connection.
        auto insert = [&](const QString& sql) {
            root.executeNative("insert into " + sql);
            return qint32(root.executeNative("select last_insert_id()").field(0).toInt());
        };
        const qint32 vg1 =
            insert(QString("Grp (Grp, campus, faculty) values ('VG1', %1, %2)").arg(kCampus).arg(kFaculty));
        const qint32 vg2 =
            insert(QString("Grp (Grp, campus, faculty) values ('VG2', %1, %2)").arg(kCampus).arg(kFaculty));
        const qint32 vg3 =
            insert(QString("Grp (Grp, campus, faculty) values ('VG3', %1, %2)").arg(kCampus).arg(kFaculty));
        const qint32 vgx = insert(
            QString("Grp (Grp, campus, faculty) values ('VGX', %1, %2)").arg(kCampus).arg(kOtherFaculty));
        auto staff = [&](const char* num, const char* name, int faculty) {
            return insert(
                QString(
                    "Staff (Staff_Num, Name, stfPrivilege, campus, faculty) values ('%1', '%2', 0, %3, %4)")
                    .arg(num, name)
                    .arg(kCampus)
                    .arg(faculty));
        };
        const qint32 alice = staff("VS-A", "Alice Tan", kFaculty);
        const qint32 badrul = staff("VS-B", "Badrul Hisham", kFaculty);
        const qint32 other = staff("VS-X", "Xavier Other", kOtherFaculty);

        // Three programs. "VP01" is a substring of "VP011", which the program filter test uses.
        const qint32 prg =
            root.executeNative("select coalesce(max(prgId), 0) + 1 from aProgram").field(0).toInt();
        const char* programs[] = {"VP01", "VP02", "VP011"};
        for (int i = 0; i < 3; ++i)
            root.executeNative(
                QString("insert into aProgram (prgId, prgProgram, prgDescription) values (%1, '%2', "
                        "'Program %2')")
                    .arg(prg + i)
                    .arg(programs[i]));
        const qint32 cg =
            root.executeNative("select coalesce(max(cgId), 0) + 1 from aCourseGroup").field(0).toInt();
        // Offset 0 (VA101 with VG1, 40 students) is the row that the reload test edits through
        // s_firstCg.
        s_firstCg = cg;
        // Inserts one course-group row at id cg + offset and links it to the programs at the given
        // offsets. With no offsets it has no program links, which later tests expect to be printed
        // as "All".
        auto courseGroup = [&](int offset, qint32 course, qint32 grp, int max, const char* status,
                               const char* open, const char* mode, QVector<int> programOffsets) {
            root.executeNative(
                QString("insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, "
                        "cgOpenReg, cgModeOfStudy) values (%1, %2, %3, %4, '%5', '%6', '%7')")
                    .arg(cg + offset)
                    .arg(course)
                    .arg(grp)
                    .arg(max)
                    .arg(status, open, mode));
            for (int p : programOffsets)
                root.executeNative(
                    QString("insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, %1, %2)")
                        .arg(cg + offset)
                        .arg(prg + p));
        };
        courseGroup(0, s_va101, vg1, 40, "F", "1", "FT", {0, 1});
        courseGroup(1, s_va101, vg2, 25, "BOTH", "0", "PLK", {});
        courseGroup(2, s_va102, vg3, 30, "R", "1", "BOTH", {2});
        courseGroup(3, s_va102, vg1, 20, "F", "1", "FT", {}); // VG1 attends no slot of VA102
        // VA104's single group, counted by the all-courses test.
        courseGroup(4, s_va104, vg2, 10, "F", "1", "FT", {1});
        courseGroup(5, s_va101, vgx, 10, "F", "1", "FT", {}); // a group of another faculty

        // The lowest existing instruction type; the test does not depend on which one it is.
        const qint32 type =
            root.executeNative("select itId from aInstructionType order by itId limit 1").field(0).toInt();
        // Adds one slot on the given day, in periods 0 to 1, for the course in the fixture's
        // faculty. Its staff rows get the ids "<slot>-1", "<slot>-2" and so on, and its group rows
        // link the groups.
        auto slot = [&](qint32 course, int day, QVector<qint32> staffIds, QVector<qint32> grpIds) {
            const qint32 id =
                insert(QString("Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, ssWeight, ssitId, "
                               "campus, faculty) values (%1, %2, 0, 1, 1, %3, %4, %5)")
                           .arg(course)
                           .arg(day)
                           .arg(type)
                           .arg(kCampus)
                           .arg(kFaculty));
            int k = 0;
            for (qint32 s : staffIds)
                root.executeNative(
                    QString("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('%1-%2', %1, %3)")
                        .arg(id)
                        .arg(++k)
                        .arg(s));
            for (qint32 g : grpIds)
                root.executeNative(
                    QString("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (%1, %2)").arg(id).arg(g));
        };
        // Alice and Badrul both teach VG1 of VA101, which gives the two-name lecturer cell.
        slot(s_va101, 0, {alice, badrul}, {vg1});
        slot(s_va101, 1, {alice}, {vg1}); // Alice teaches VG1 twice: listed once
        slot(s_va101, 2, {other}, {vg2}); // only staff of another faculty
        slot(s_va101, 3, {alice}, {vgx});
        slot(s_va102, 0, {badrul}, {vg3});
        slot(s_va104, 0, {alice}, {vg2});
    }

    // Each test starts from the fixture's campus and faculty, with no recorded messages and no
    // modal handler. Everything it prints goes to the recording surface `rec`.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        setSystemPrinter(&rec);
    }

    // Unhooks `rec`, which is destroyed with the fixture, so no later print reaches it.
    void TearDown() override { setSystemPrinter(nullptr); }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    // Joins the ids with commas, as setDataPrintValidation takes them: {501, 502} becomes
    // "501,502".
    static QString ids(const QVector<qint32>& list)
    {
        QStringList parts;
        for (qint32 id : list)
            parts << QString::number(id);
        return parts.join(',');
    }

    static void runOnTimetable(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        root.executeNative(sql);
    }

    // Ticks the listed course codes in the dialog and clears the others.
    static void tick(frmPrintvalidation& w, const QStringList& codes)
    {
        // Items read "CODE - Name"; the code is the part before the first " - ".
        for (int i = 0; i < w.lstCourse->count(); ++i) {
            QListWidgetItem* item = w.lstCourse->item(i);
            const QString code = item->text().section(" - ", 0, 0);
            item->setCheckState(codes.contains(code) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // The data rows printed, as cells joined by "|" (titles, the print time and page numbers left out).
    QStringList printedRows(int columns) const
    {
        // Skips the print-time text and any text starting with a blank, such as the page number "
        // 1". The first `columns` cells, the header row, are skipped, and any trailing cells that
        // do not fill a row are dropped. For example, with 8 columns, 8 header cells and 24 data
        // cells give 3 rows.
        QStringList rows;
        QVector<RecordingSurface::Op> cells;
        for (const auto& op : rec.texts())
            if (!op.text.startsWith("Masa cetakan") && !op.text.startsWith(' '))
                cells << op;
        for (int i = columns; i + columns <= cells.size(); i += columns) {
            QStringList row;
            for (int k = 0; k < columns; ++k)
                row << cells[i + k].text;
            rows << row.join('|');
        }
        return rows;
    }

    RecordingSurface rec;

    static inline bool s_ready = false;
    // Ids of the seeded courses and of the first course group, shared by every test in the suite.
    static inline qint32 s_va101 = 0, s_va102 = 0, s_va103 = 0, s_va104 = 0, s_firstCg = 0;
};

TEST_F(ValidationList, LoadsTheFacultysCourseGroupsOfEachCourse)
{
    clsValidationList v;
    QStringList progress;
    v.setProgress([&](const QString& text) { progress << text; });
    // The ids are passed in reverse, yet index 1 is VA101: the courses come back ordered by code,
    // with 1-based indexes. Progress is reported once per course as "i from n".
    v.setDataPrintValidation(false, ids({s_va103, s_va102, s_va101}));
    EXPECT_EQ(progress, (QStringList{"1 from 3", "2 from 3", "3 from 3"}));
    ASSERT_EQ(v.crsCnt(), 3);
    EXPECT_EQ(v.getcrsCode(1), "VA101");
    EXPECT_EQ(v.getcrsDescription(1), "Validation One");
    EXPECT_EQ(v.getopenForReg(1), 1);
    EXPECT_EQ(v.getcrsCode(3), "VA103");
    // A course without course groups in the faculty is loaded with none.
    EXPECT_EQ(v.getgrpCnt(3), 0);

    // VA101: VG1 and VG2; the group of another faculty is not loaded.
    ASSERT_EQ(v.getgrpCnt(1), 2);
    EXPECT_EQ(v.getGrp(1, 1), "VG1");
    EXPECT_EQ(v.getcgMaxStud(1, 1), 40);
    EXPECT_EQ(v.getcgGrpStatus(1, 1), "F");
    EXPECT_EQ(v.getcgModeOfStudy(1, 1), "FT");
    EXPECT_EQ(v.getcgOpenForReg(1, 1), 1);
    // The order of programs and of lecturers is not fixed, so both are sorted before they are
    // compared.
    QStringList programs = v.getcgProgram(1, 1).split(", ");
    programs.sort();
    EXPECT_EQ(programs, (QStringList{"VP01", "VP02"}));
    QStringList lecturers = v.getcgLecturer(1, 1).split(',');
    lecturers.sort();
    EXPECT_EQ(lecturers, (QStringList{"Alice Tan", "Badrul Hisham"}));
    EXPECT_EQ(v.getGrp(1, 2), "VG2");
    EXPECT_EQ(v.getcgProgram(1, 2), "All");
    EXPECT_EQ(v.getcgLecturer(1, 2), QString()); // taught by staff of another faculty only
    EXPECT_EQ(v.getcgModeOfStudy(1, 2), "PLK");
    EXPECT_EQ(v.getcgGrpStatus(1, 2), "BOTH");
    EXPECT_EQ(v.getcgOpenForReg(1, 2), 0);

    // VA102: VG1 has a course-group row but attends no slot of the course.
    ASSERT_EQ(v.getgrpCnt(2), 1);
    EXPECT_EQ(v.getGrp(2, 1), "VG3");
    EXPECT_EQ(v.getcgProgram(2, 1), "VP011");

    // Out of range: error 9.
    EXPECT_THROW(v.getGrp(3, 1), QelError);
    EXPECT_THROW(v.getcrsCode(4), QelError);

    // A second load of the same courses gives the same content.
    v.setDataPrintValidation(false, ids({s_va101, s_va102, s_va103}));
    EXPECT_EQ(v.getgrpCnt(1), 2);
    EXPECT_EQ(v.getcgLecturer(2, 1), "Badrul Hisham");
}

TEST_F(ValidationList, AllCoursesPutClosedOnesAfterOpenOnes)
{
    clsValidationList v;
    v.setDataPrintValidation(true, QString());
    ASSERT_GT(v.crsCnt(), 4);
    int closedFrom = 0;
    for (int c = 1; c <= v.crsCnt(); ++c) {
        if (v.getopenForReg(c) == 0 && closedFrom == 0)
            closedFrom = c;
        if (closedFrom) {
            EXPECT_EQ(v.getopenForReg(c), 0) << c;
        }
        // Ascending codes are checked within the open part and within the closed part, but not
        // across the point where the closed part begins.
        if (c > 1 && (closedFrom == 0 || c > closedFrom)) {
            EXPECT_LT(v.getcrsCode(c - 1), v.getcrsCode(c));
        }
        if (v.getcrsCode(c) == "VA104") {
            EXPECT_EQ(v.getgrpCnt(c), 1);
        }
    }
    // At least one open course must come before the first closed one.
    EXPECT_GT(closedFrom, 1);
}

TEST_F(ValidationList, NoCourseFoundAndBadIdLists)
{
    clsValidationList v;
    v.setDataPrintValidation(false, ids({s_va101}));
    ASSERT_EQ(v.crsCnt(), 1);
    // An id that matches nothing leaves zero courses, replacing the earlier load.
    v.setDataPrintValidation(false, "999999");
    EXPECT_EQ(v.crsCnt(), 0);
    try {
        // A list that is not plain numbers must raise QelError 13.
        v.setDataPrintValidation(false, "1) or (1=1");
        FAIL() << "an id list that is no numbers was accepted";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST_F(ValidationList, DialogLoadsItsListsAsDesigned)
{
    frmPrintvalidation w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Print Validation list");
    EXPECT_EQ(w.cbModeOfStudy->count(), 2);
    EXPECT_EQ(w.cbModeOfStudy->itemText(0), "FT");
    EXPECT_EQ(w.cbModeOfStudy->itemText(1), "PLK");
    // The program list is sorted as text, so VP011 falls between VP01 and VP02.
    EXPECT_GE(w.cbProgram->findText("VP01"), 0);
    EXPECT_LT(w.cbProgram->findText("VP01"), w.cbProgram->findText("VP011"));
    EXPECT_LT(w.cbProgram->findText("VP011"), w.cbProgram->findText("VP02"));
    QStringList codes;
    for (int i = 0; i < w.lstCourse->count(); ++i)
        codes << w.lstCourse->item(i)->text();
    EXPECT_TRUE(codes.contains("VA101 - Validation One"));
    EXPECT_FALSE(codes.contains("VA104 - Validation Closed"));
    // The course-only layout (A) is hidden, and layout B (optPrint[1]) is the default.
    EXPECT_FALSE(w.optPrint[0]->isVisible());
    EXPECT_TRUE(w.optPrint[1]->isChecked());
    EXPECT_FALSE(w.fragrpDtls->isEnabled());
    EXPECT_FALSE(w.lstselCrs->isVisible());
    EXPECT_EQ(w.txtDisplay->text(), "0");
    tick(w, {"VA101", "VA102"});
    ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/print_validation.png")));

    // Layout D enables the group details with the program filter selected. Switching to the mode
    // filter clears and disables the program choice.
    w.optPrint[3]->click();
    EXPECT_TRUE(w.fragrpDtls->isEnabled());
    EXPECT_TRUE(w.optDtl[0]->isChecked());
    EXPECT_TRUE(w.cbProgram->isEnabled());
    EXPECT_FALSE(w.cbModeOfStudy->isEnabled());
    w.cbProgram->setCurrentIndex(0);
    w.optDtl[1]->click();
    EXPECT_EQ(w.cbProgram->currentIndex(), -1);
    EXPECT_FALSE(w.cbProgram->isEnabled());
    EXPECT_TRUE(w.cbModeOfStudy->isEnabled());
    // Layout C disables the group details again.
    w.optPrint[2]->click();
    EXPECT_FALSE(w.fragrpDtls->isEnabled());

    // Select All ticks every course, and clears them again.
    w.chkSelectAll->click();
    for (int i = 0; i < w.lstCourse->count(); ++i)
        EXPECT_EQ(w.lstCourse->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lstCourse->currentRow(), 0);
    w.chkSelectAll->click();
    EXPECT_EQ(w.lstCourse->item(0)->checkState(), Qt::Unchecked);
    // With the list cleared, Select All must cope with no items.
    w.lstCourse->clear();
    w.chkSelectAll->click(); // an empty list: nothing happens
    EXPECT_EQ(w.lstCourse->count(), 0);
}

TEST_F(ValidationList, EmptyChoicesAreRefused)
{
    frmPrintvalidation w;
    w.cmdPrint->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the list of course."});
    EXPECT_TRUE(rec.ops().isEmpty());
    // No busy cursor is left behind after a refusal.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    tick(w, {"VA101"});
    w.optPrint[3]->click();
    // The record is cleared before each click, so only that click's message is compared.
    MessageBox::clearShown();
    w.cmdPrint->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select a program."});
    w.optDtl[1]->click();
    MessageBox::clearShown();
    w.cmdPrint->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select mode of study."});
    EXPECT_TRUE(rec.ops().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ValidationList, LayoutsBToEOnThePage)
{
    frmPrintvalidation w;
    tick(w, {"VA101", "VA102", "VA103"});
    rec.setOrientation(2); // a landscape print before: the list is portrait from its first page
    w.cmdPrint->click();
    ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(w.lblStatus->text(), QString());
    // Layout B has eight columns. The program cell of VG1 may list its programs in either order,
    // so only the start and end of that row are checked.
    const QStringList b = printedRows(8);
    ASSERT_EQ(b.size(), 3);
    EXPECT_TRUE(b[0].startsWith("1|VA101|VG1|40|F|FT|")) << b[0].toStdString();
    EXPECT_TRUE(b[0].endsWith("|1"));
    EXPECT_EQ(b[1], "2|--|VG2|25|BOTH|PLK|All|0"); // "    --" loses its blanks when stored
    EXPECT_EQ(b[2], "3|VA102|VG3|30|R|BOTH|VP011|1");
    EXPECT_EQ(rec.texts().first().text, "No.");
    // Orientation 1, after the surface was set to 2 before the print.
    EXPECT_EQ(rec.texts().first().orientation, 1);
    EXPECT_EQ(rec.texts().last().text, " 1");
    // The whole list is one document.
    EXPECT_EQ(rec.endedDocuments(), 1);

    rec.clear();
    // Layout C has four columns. VG2 has no lecturer of this faculty, so its last cell is empty.
    w.optPrint[2]->click();
    w.cmdPrint->click();
    const QStringList c = printedRows(4);
    ASSERT_EQ(c.size(), 3);
    EXPECT_TRUE(c[0] == "1|VA101|VG1|Alice Tan,Badrul Hisham" ||
                c[0] == "1|VA101|VG1|Badrul Hisham,Alice Tan")
        << c[0].toStdString();
    EXPECT_EQ(c[1], "2|--|VG2|");
    EXPECT_EQ(c[2], "3|VA102|VG3|Badrul Hisham");
    EXPECT_EQ(rec.texts().last().text, " 1"); // a new printer numbers from 1 again

    // D by program: "All" always passes, the test is a substring test.
    const struct {
        const char* program;
        QStringList rows;
    } byProgram[] = {{"VP01", {"1|VA101|VG1|40|F|FT|1", "2|--|VG2|25|BOTH|PLK|0", "3|VA102|VG3|30|R|BOTH|1"}},
                     {"VP02", {"1|VA101|VG1|40|F|FT|1", "2|--|VG2|25|BOTH|PLK|0"}}};
    w.optPrint[3]->click();
    for (const auto& d : byProgram) {
        rec.clear();
        w.cbProgram->setCurrentIndex(w.cbProgram->findText(d.program));
        w.cmdPrint->click();
        EXPECT_EQ(printedRows(7), d.rows) << d.program;
    }

    // E by mode: BOTH always passes; VA101's first group fails, so its code stands on VG2's row.
    w.optDtl[1]->click();
    rec.clear();
    w.cbModeOfStudy->setCurrentIndex(w.cbModeOfStudy->findText("PLK"));
    w.cmdPrint->click();
    EXPECT_EQ(printedRows(7), (QStringList{"1|VA101|VG2|25|BOTH|All|0", "2|VA102|VG3|30|R|VP011|1"}));
}

TEST_F(ValidationList, ReloadsOnlyWhenTheTickedCoursesDiffer)
{
    frmPrintvalidation w;
    tick(w, {"VA101", "VA102"});
    w.cmdPrint->click();
    ASSERT_EQ(printedRows(8).size(), 3);

    // The same courses: printed from the loaded data.
    runOnTimetable("update aCourseGroup set cgMaxStud = 99 where cgId = " + QString::number(s_firstCg));
    rec.clear();
    w.cmdPrint->click();
    const QStringList same = printedRows(8);
    ASSERT_EQ(same.size(), 3);
    EXPECT_TRUE(same[0].startsWith("1|VA101|VG1|40|"));

    // Fewer courses: loaded again, and the unticked one is gone.
    tick(w, {"VA101"});
    rec.clear();
    w.cmdPrint->click();
    const QStringList fewer = printedRows(8);
    // The value is restored before the assertions, because a failing ASSERT returns early and
    // would otherwise leave the change for later tests.
    runOnTimetable("update aCourseGroup set cgMaxStud = 40 where cgId = " + QString::number(s_firstCg));
    ASSERT_EQ(fewer.size(), 2);
    EXPECT_TRUE(fewer[0].startsWith("1|VA101|VG1|99|"));
    EXPECT_EQ(w.lstselCrs->count(), 1);

    // None ticked while some are loaded: the refusal, nothing printed.
    tick(w, {});
    rec.clear();
    MessageBox::clearShown();
    w.cmdPrint->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the list of course."});
    EXPECT_TRUE(rec.ops().isEmpty());
}

TEST_F(ValidationList, HiddenCourseLayoutPrintsEveryCourse)
{
    frmPrintvalidation w;
    // The hidden option is checked and its handler is called directly.
    w.optPrint[0]->setChecked(true);
    w.optPrint_Click(0);
    w.cmdPrint->click();
    clsValidationList all;
    all.setDataPrintValidation(true, QString());
    const QStringList rows = printedRows(4);
    // Layout A prints one row per course of a fresh load of all courses. VA104's row number is
    // found first, and then the whole row is matched.
    ASSERT_EQ(rows.size(), all.crsCnt());
    EXPECT_TRUE(rows.contains(QString("%1|VA104|Validation Closed|0")
                                  .arg(rows.indexOf(QRegularExpression("^\\d+\\|VA104\\|.*")) + 1)));
    EXPECT_EQ(w.lstselCrs->count(), 0);
}

TEST_F(ValidationList, RealPdfHoldsTheHeaderRowAndADataRow)
{
    QTemporaryDir folder;
    // A real PDF is written into a temporary folder, which is removed with the test.
    PrinterSurface pdf(PrintTarget::choose("pdf", folder.path()));
    setSystemPrinter(&pdf);
    frmPrintvalidation w;
    tick(w, {"VA102"});
    w.cmdPrint->click();
    ASSERT_EQ(pdf.writtenFiles().size(), 1);
    EXPECT_TRUE(QFileInfo(pdf.writtenFiles().first()).fileName().startsWith("Validation list "));
    const QString text = pdfText(pdf.writtenFiles().first());
    // The patterns allow any whitespace between cells, since the text read back from the PDF does
    // not keep the layout's spacing.
    const QRegularExpression header(
        "No\\.\\s+Course\\s+Group\\s+Stud\\.\\s+Status\\s+Mode\\s+Program\\s+Open");
    EXPECT_TRUE(header.match(text).hasMatch()) << text.toStdString();
    const QRegularExpression row("1\\s+VA102\\s+VG3\\s+30\\s+R\\s+BOTH\\s+VP011\\s+1");
    EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
}

TEST_F(ValidationList, FilePrintValidationListOpensTheDialog)
{
    QString opened;
    // The handler records the dialog's title and rejects it, so the test does not wait on a modal
    // dialog.
    MessageBox::setModalHandler([&](QDialog* dialog) {
        opened = dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2::instance().mnValidationLst->trigger();
    MessageBox::setModalHandler(nullptr);
    // The handler is reset and the main window destroyed, so later tests start without them.
    frmMain2::destroyInstance();
    EXPECT_EQ(opened, "QEL - Print Validation list");
}

} // namespace
