/*
 * Shows the students of a course as the academic database lists them, for one group or for all of
 * its groups. Form_Load fills the course combo with course codes, each carrying its course id.
 * Choosing a course refills the group combo from that id. Display reads both choices and, only
 * when each came from its list, queries the students and writes the count label and a numbered
 * list. Every handler runs through modErrorTrap::run under its own name.
 */
#include "printing/frmSenaraiKelas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "masterdata/clsCourse.h"
#include "masterdata/clsGrp.h"

using namespace FormControls;

namespace
{
// An editable combo box: its list offers the entries, its text may be typed.
QComboBox* editableCombo(QWidget* parent, const char* name, const QString& text, const QRect& rect)
{
    auto* combo = placed(new QComboBox(parent), name, rect);
    combo->setEditable(true);
    // Pressing Enter does not add typed text as an entry, so the list holds only the entries the
    // code added, and chosenIndex can tell a typed text from a chosen one.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditText(text);
    return combo;
}

// The entry chosen from the list: typing over its text leaves none chosen.
int chosenIndex(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    // currentIndex can still point at the last chosen entry after its text was typed over, so the
    // entry counts only while the texts match: with "ABC" chosen and "ABX" typed, the result is
    // -1.
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}
} // namespace

frmSenaraiKelas::frmSenaraiKelas(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmSenaraiKelas", "QEL - Senarai Kelas", 9585, 9090);

    label(this, "Label1_0", "Kursus :", twipsRect(240, 240, 735, 255));
    cbKursus = editableCombo(this, "cbKursus", "pilih kursus", twipsRect(1080, 240, 6735, 315));
    label(this, "Label1_1", "Kumpulan :", twipsRect(240, 600, 855, 255));
    cbKumpulan = editableCombo(this, "cbKumpulan", "Pilih kumpulan", twipsRect(1080, 600, 4455, 315));
    lblNoOfStud = label(this, "lblNoOfStud", "No Of Student = 0 ", twipsRect(5640, 600, 2175, 255));
    lstStudent = placed(new QListWidget(this), "lstStudent", twipsRect(120, 960, 7815, 8025));
    cmdDisplay = button(this, "cmdDisplay", "Display", twipsRect(8040, 240, 1455, 495));
    cmdCopyClipBoard = button(this, "cmdCopyClipBoard", "Copy List", twipsRect(8040, 840, 1455, 495));
    cmdPrint = button(this, "cmdPrint", "Print", twipsRect(8040, 1440, 1455, 495));
    optPrint[0] = placed(new QRadioButton("Class List", this), "optPrint0", twipsRect(8040, 2040, 1215, 255));
    optPrint[1] = placed(new QRadioButton("Check List", this), "optPrint1", twipsRect(8040, 2400, 1215, 255));
    // The group makes the two options exclusive, and their ids 0 and 1 match their optPrint index.
    auto* options = new QButtonGroup(this);
    options->addButton(optPrint[0], 0);
    options->addButton(optPrint[1], 1);
    optPrint[0]->setChecked(true);

    // A choice made by the program raises the same event as a user's; refills stay quiet.
    ListClick::connect(cbKursus, [this](int) { cbKursus_Click(); });
    connect(cmdDisplay, &QPushButton::clicked, this, &frmSenaraiKelas::cmdDisplay_Click);
    // Copy List and the print options have no behaviour.

    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

frmSenaraiKelas::~frmSenaraiKelas() = default;

void frmSenaraiKelas::Form_Load()
{
    clsCourse courses;
    courses.setDataCourse(0, QString());
    ListControl list(cbKursus);
    // The combo's entries are cleared and refilled inside beginFill and endFill, and each entry
    // carries the course id that cbKursus_Click reads back.
    list.beginFill();
    list.clear();
    // The course accessors count from 1 to crsCnt.
    for (qint32 i = 1; i <= courses.crsCnt(); ++i)
        list.addItem(courses.getcrsCode(i), courses.getcrsId(i));
    list.endFill();
}

void frmSenaraiKelas::cbKursus_Click()
{
    modErrorTrap::run("cbKursus_Click", [this] {
        const int chosen = chosenIndex(cbKursus);
        if (chosen < 0)
            return;
        // The course id stored by Form_Load selects the groups. kAllGroups is the same text that
        // doDisplayStudentList compares against to drop the group condition.
        fillCourseGroupList(cbKumpulan, ListControl(cbKursus).itemData(chosen), kAllGroups);
    });
}

void frmSenaraiKelas::cmdDisplay_Click()
{
    modErrorTrap::run("cmdDisplay_Click", [this] {
        HourglassGuard hourglass;
        const int course = chosenIndex(cbKursus);
        const int group = chosenIndex(cbKumpulan);
        // Both must be entries chosen from their lists. A typed course or group shows nothing and
        // leaves the list and the count as they were.
        if (course >= 0 && group >= 0)
            doDisplayStudentList(cbKursus->itemText(course), cbKumpulan->itemText(group));
    });
}

void frmSenaraiKelas::doDisplayStudentList(const QString& crsCode, const QString& grp)
{
    gSQL = "select pelNoPelajar, pelNamaPelajar, rkdKodRujuk, prgKodProgram "
           "from asenaraipelajar, asenaraikelas, akursus, trujkod "
           "where pelid = pgpAkdpelid and pgdKrsID = krsId and rkdID = akdRkdIdPengajian and akdkmpId = " +
           QString::number(gCampusId);
    // Campus 2 holds several faculties that keep their own class lists.
    if (gCampusId == 2)
        gSQL += " and akdfakId = " + QString::number(gFacultyId);
    gSQL += " and krsKodkursus = " + modMain::quoteSql(crsCode);
    // Choosing the kAllGroups entry leaves out the group condition, so every group of the course
    // is listed.
    if (grp != QLatin1String(kAllGroups))
        gSQL += " and pgdKumpulan = " + modMain::quoteSql(grp);
    // Sorting by group, then by name, keeps each group's students together in the numbered list.
    gSQL += " order by pgdKumpulan, pelNamaPelajar";
    RowSet rows = ModData::getRecordsetAcademic(gSQL);

    QVector<Student> students;
    for (; !rows.eof(); rows.moveNext())
        students << Student{rows.text("pelNoPelajar"), rows.text("pelNamaPelajar")};
    // Five students give "No Of Student = 5". No students give the same text the label starts
    // with, trailing blank included.
    lblNoOfStud->setText(students.isEmpty() ? QStringLiteral("No Of Student = 0 ")
                                            : "No Of Student = " + QString::number(students.size()));
    lstStudent->clear();
    // Numbers run from 1 in query order, as "1. number - name".
    for (int n = 1; n <= students.size(); ++n)
        lstStudent->addItem(QString::number(n) + ". " + students[n - 1].number + " - " +
                            students[n - 1].name);
}
