/*
 * Lets the user tick courses open for registration, pick a layout and print a table of those
 * courses or their groups. Print compares the ticked course ids with those remembered in the
 * hidden list lstselCrs, and reloads a clsValidationList only when they differ. printTable then
 * picks one of five column layouts from the option buttons. For the group layouts it filters the
 * loaded groups into rows and fills a clsPrint grid cell by cell for the system printer. The
 * option handlers keep the program and mode combos enabled, cleared and coloured in step with the
 * chosen option.
 */
#include "printing/frmPrintvalidation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <QCursor>

#include "common/FixedDialog.h"
#include "common/HourglassGuard.h"
#include "common/MessageBox.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "masterdata/clsCourse.h"
#include "platform/PrintSurface.h"
#include "printing/clsPrint.h"
#include "printing/clsValidationList.h"

namespace
{
// One column of a layout: title, alignment (1 left, 2 centred) and width in twips.
struct Column {
    const char* title;
    // Passed unchanged to clsPrint as the column's alignment code.
    qint16 align;
    int width;
    // Says which value fills the column's cells; printTable switches on it for every cell, so one
    // fill loop serves all five layouts.
    enum Content {
        No,
        CourseCode,
        CourseName,
        CourseOpen,
        Course,
        Group,
        Stud,
        Status,
        Mode,
        Program,
        Open,
        Lecturer
    };
    Content content;
};

// Used by the hidden option 0: one row per course rather than per group; the widths add up to 8500
// twips.
const QVector<Column> kLayoutA = {{"No.", 2, 500, Column::No},
                                  {"Course Code", 1, 1500, Column::CourseCode},
                                  {"Course Name", 1, 5000, Column::CourseName},
                                  {"Open For Reg.", 2, 1500, Column::CourseOpen}};
// Option 1: every group of every loaded course with all its properties, 9400 twips wide.
const QVector<Column> kLayoutB = {{"No.", 2, 400, Column::No},           {"Course", 1, 1000, Column::Course},
                                  {"Group", 1, 1000, Column::Group},     {"Stud.", 2, 500, Column::Stud},
                                  {"Status", 2, 1000, Column::Status},   {"Mode", 2, 1000, Column::Mode},
                                  {"Program", 2, 4000, Column::Program}, {"Open", 2, 500, Column::Open}};
// Option 2: each group with its lecturer, 9500 twips wide.
const QVector<Column> kLayoutC = {{"No.", 2, 500, Column::No},
                                  {"Course", 1, 1000, Column::Course},
                                  {"Group", 1, 1000, Column::Group},
                                  {"Lecturer", 1, 7000, Column::Lecturer}};
// Option 3 filtered by program. There is no Program column, since the filter already limits the
// rows to groups matching the chosen program.
const QVector<Column> kLayoutD = {{"No.", 2, 400, Column::No},         {"Course", 1, 1000, Column::Course},
                                  {"Group", 1, 1000, Column::Group},   {"Stud.", 2, 500, Column::Stud},
                                  {"Status", 2, 1000, Column::Status}, {"Mode", 2, 1000, Column::Mode},
                                  {"Open", 2, 500, Column::Open}};
// Option 3 filtered by mode of study. There is no Mode column, because every row has the chosen
// mode or "BOTH".
const QVector<Column> kLayoutE = {{"No.", 2, 400, Column::No},         {"Course", 1, 1000, Column::Course},
                                  {"Group", 1, 1000, Column::Group},   {"Stud.", 2, 500, Column::Stud},
                                  {"Status", 2, 1000, Column::Status}, {"Program", 2, 4000, Column::Program},
                                  {"Open", 2, 500, Column::Open}};

// Printed in the Course column for the second and later rows of the same course, so each course
// code appears once at the head of its run of groups.
const QString kNextRowOfCourse = QStringLiteral("    --");

// Creates the widget under parent, names it so it can be found by object name, and places it in
// one call.
template <typename T> T* control(QWidget* parent, const char* name, const QRect& place)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* b = control<QRadioButton>(parent, name, place);
    b->setText(caption);
    return b;
}

// The combo's background: the system window background when it takes input, button face when not.
void setBackground(QComboBox* box, bool windowBackground)
{
    // Starts from the combo's own palette so that only the two roles set below change.
    QPalette palette = box->palette();
    const QColor colour =
        QGuiApplication::palette().color(windowBackground ? QPalette::Base : QPalette::Button);
    // Both Base and Button take the colour, so the combo's edit field and its face match.
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    box->setPalette(palette);
}

// A row of layouts B to E: one course group of one course.
struct GroupRow {
    // Both are 1-based indices into the loaded clsValidationList, as its getters expect.
    qint32 course;
    qint32 group;
};
} // namespace

frmPrintvalidation::frmPrintvalidation(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrintvalidation");
    setWindowTitle("QEL - Print Validation list");
    setFixedSingleBorder(this, 8520, 8055);

    fraOptions = control<QGroupBox>(this, "fraOptions", twipsRect(120, 120, 6615, 3975));
    optPrint[0] = option(fraOptions, "optPrint0", "List of courses with Open For Registration status",
                         twipsRect(240, 360, 4575, 255));
    // Option 0 stays hidden, so the user chooses among options 1 to 3, with option 1 checked by
    // default.
    optPrint[0]->setVisible(false);
    optPrint[1] = option(fraOptions, "optPrint1",
                         "List of courses opened  for registration with  properties of their groups",
                         twipsRect(240, 720, 6255, 255));
    optPrint[2] = option(fraOptions, "optPrint2",
                         "List of courses opened  for registration with lecturers of their groups",
                         twipsRect(240, 1080, 6135, 255));
    optPrint[3] = option(fraOptions, "optPrint3",
                         "List of courses opened  for registration with selected properties of their groups",
                         twipsRect(240, 1440, 6135, 255));
    // The ids 0 to 3 are the indices that idClicked passes to optPrint_Click.
    auto* printGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        printGroup->addButton(optPrint[i], i);
    optPrint[1]->setChecked(true);

    fragrpDtls = control<QGroupBox>(fraOptions, "fragrpDtls", twipsRect(480, 1800, 6015, 1935));
    // The detail frame starts disabled; optPrint_Click enables it only for option 3.
    fragrpDtls->setEnabled(false);
    optDtl[0] = option(fragrpDtls, "optDtl0", "Program", twipsRect(240, 240, 2055, 255));
    cbProgram = control<QComboBox>(fragrpDtls, "cbProgram", twipsRect(240, 600, 3495, 315));
    setBackground(cbProgram, false);
    optDtl[1] = option(fragrpDtls, "optDtl1", "Mode of study", twipsRect(240, 1080, 2055, 255));
    cbModeOfStudy = control<QComboBox>(fragrpDtls, "cbModeOfStudy", twipsRect(240, 1440, 3495, 315));
    setBackground(cbModeOfStudy, false);
    // Program is the default detail, so the mode combo starts disabled, as optDtl_Click(0) would
    // leave it.
    cbModeOfStudy->setEnabled(false);
    auto* detailGroup = new QButtonGroup(this);
    detailGroup->addButton(optDtl[0], 0);
    detailGroup->addButton(optDtl[1], 1);
    optDtl[0]->setChecked(true);

    fraCourse = control<QGroupBox>(this, "fraCourse", twipsRect(120, 4200, 6615, 3735));
    fraCourse->setTitle("List Of Course");
    lstCourse = control<QListWidget>(fraCourse, "lstCourse", twipsRect(240, 360, 5055, 2955));
    chkSelectAll = control<QCheckBox>(fraCourse, "chkSelectAll", twipsRect(5400, 360, 1095, 255));
    chkSelectAll->setText("Select All");

    cmdPrint = control<QPushButton>(this, "cmdPrint", twipsRect(6840, 240, 1575, 495));
    cmdPrint->setText("Print");
    lblStatus = control<QLabel>(this, "lblStatus", twipsRect(6840, 840, 1575, 255));
    lblStatus->setAlignment(Qt::AlignCenter);
    cmdClose = control<QPushButton>(this, "cmdClose", twipsRect(6840, 7440, 1575, 495));
    cmdClose->setText("Close");
    // Hidden memory of the courses whose data is loaded; isSameCrsSelection compares it with the
    // ticked courses.
    lstselCrs = control<QListWidget>(this, "lstselCrs", twipsRect(7200, 3600, 375, 420));
    lstselCrs->setVisible(false);
    txtDisplay = control<QLineEdit>(this, "txtDisplay", twipsRect(7200, 2520, 495, 375));
    txtDisplay->setText("0");
    txtDisplay->setVisible(false);

    connect(chkSelectAll, &QCheckBox::clicked, this, &frmPrintvalidation::chkSelectAll_Click);
    connect(printGroup, &QButtonGroup::idClicked, this, &frmPrintvalidation::optPrint_Click);
    connect(detailGroup, &QButtonGroup::idClicked, this, &frmPrintvalidation::optDtl_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintvalidation::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrintvalidation::cmdClose_Click);

    centreOnScreen(this);
    // Runs only after every control exists, because it fills the combos and the course list.
    modErrorTrap::run("Form_Load", [&] { Form_Load(); });
}

frmPrintvalidation::~frmPrintvalidation() = default;

void frmPrintvalidation::Form_Load()
{
    cbModeOfStudy->addItems({"FT", "PLK"});
    // No mode starts chosen; printTable asks for one when currentIndex is still -1.
    cbModeOfStudy->setCurrentIndex(-1);

    gSQL = QStringLiteral("select prgProgram from aProgram order by prgProgram");
    for (RowSet programs = ModData::getRecordset(gSQL); !programs.eof(); programs.moveNext())
        cbProgram->addItem(programs.text("prgProgram").trimmed());
    // No program starts chosen either, so option 3 by program asks for one.
    cbProgram->setCurrentIndex(-1);

    clsCourse courses;
    courses.setDataCourse(0, QString());
    for (qint32 i = 1; i <= courses.crsCnt(); ++i) {
        // Only courses whose open-for-registration value is exactly 1 are listed.
        if (courses.getcrsOpenForReg(i) != 1)
            continue;
        auto* item = new QListWidgetItem(courses.getcrsCode(i) + " - " + courses.getcrsName(i), lstCourse);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The course id is kept under kIdRole, so the selection checks compare ids rather than
        // display texts.
        item->setData(kIdRole, courses.getcrsId(i));
    }
}

void frmPrintvalidation::chkSelectAll_Click()
{
    modErrorTrap::run("chkSelectAll_Click", [&] {
        // Every entry takes the check box's own state, ticking or unticking the whole list.
        const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
        for (int i = 0; i < lstCourse->count(); ++i)
            lstCourse->item(i)->setCheckState(state);
        // Moves the current row back to the first entry, but only when the list has one.
        if (lstCourse->count() > 0)
            lstCourse->setCurrentRow(0);
    });
}

void frmPrintvalidation::optPrint_Click(int index)
{
    modErrorTrap::run("optPrint_Click", [&] {
        // Option 3 enables the details and resets them to Program. This leaves the same state as
        // optDtl_Click(0): program combo active, mode combo disabled and greyed.
        if (index == 3) {
            fragrpDtls->setEnabled(true);
            optDtl[0]->setChecked(true);
            cbProgram->setEnabled(true);
            setBackground(cbProgram, true);
            setBackground(cbModeOfStudy, false);
            cbModeOfStudy->setEnabled(false);
            return;
        }
        // Any other option clears both choices, so a later switch to option 3 starts with nothing
        // selected and printTable asks for a value.
        fragrpDtls->setEnabled(false);
        cbProgram->setCurrentIndex(-1);
        cbModeOfStudy->setCurrentIndex(-1);
        setBackground(cbProgram, false);
        setBackground(cbModeOfStudy, false);
    });
}

void frmPrintvalidation::optDtl_Click(int index)
{
    modErrorTrap::run("optDtl_Click", [&] {
        // Index 0 is Program and 1 is Mode of study. The other combo is cleared and disabled, so
        // only one filter value is ever set.
        QComboBox* chosen = index == 0 ? cbProgram : cbModeOfStudy;
        QComboBox* other = index == 0 ? cbModeOfStudy : cbProgram;
        other->setCurrentIndex(-1);
        other->setEnabled(false);
        setBackground(other, false);
        chosen->setEnabled(true);
        setBackground(chosen, true);
    });
}

// True when courses are loaded and the ticked courses are exactly those.
bool frmPrintvalidation::isSameCrsSelection() const
{
    // An empty memory means nothing is loaded yet, so a load is always forced. The sets ignore
    // order and duplicates: ticked ids {5, 9} equal remembered {9, 5}, so no reload happens;
    // ticking 12 as well makes them differ and forces one.
    if (lstselCrs->count() == 0)
        return false;
    QSet<qint64> ticked, remembered;
    for (int i = 0; i < lstCourse->count(); ++i)
        if (lstCourse->item(i)->checkState() == Qt::Checked)
            ticked << lstCourse->item(i)->data(kIdRole).toLongLong();
    for (int i = 0; i < lstselCrs->count(); ++i)
        remembered << lstselCrs->item(i)->data(kIdRole).toLongLong();
    return ticked == remembered;
}

void frmPrintvalidation::loadSelection()
{
    // Cleared first, so after the copy it holds exactly the ticked courses.
    lstselCrs->clear();
    // Option 0 loads every course, so the memory stays empty and each print under option 0 loads
    // again.
    if (!optPrint[0]->isChecked()) {
        for (int i = 0; i < lstCourse->count(); ++i) {
            const QListWidgetItem* ticked = lstCourse->item(i);
            if (ticked->checkState() != Qt::Checked)
                continue;
            auto* item = new QListWidgetItem(ticked->text(), lstselCrs);
            item->setData(kIdRole, ticked->data(kIdRole));
        }
    }
    QStringList ids;
    // The ids go to the loader as one comma-joined string, for example "5,9".
    for (int i = 0; i < lstselCrs->count(); ++i)
        ids << QString::number(lstselCrs->item(i)->data(kIdRole).toLongLong());

    // Created on the first load and kept for the dialog's life. Its progress text goes to
    // lblStatus while it loads.
    if (!m_validationList) {
        m_validationList = std::make_unique<clsValidationList>();
        m_validationList->setProgress([this](const QString& progress) { lblStatus->setText(progress); });
    }
    // The loader lets the event loop run between courses: Print must not start again meanwhile.
    cmdPrint->setEnabled(false);
    // The destructor enables Print again when this function returns, even when the loader throws.
    struct Enable {
        QPushButton* button;
        ~Enable() { button->setEnabled(true); }
    } enableAgain{cmdPrint};
    // When no course is ticked under options 1 to 3, nothing is loaded, and cmdPrint_Click then
    // shows its message.
    if (optPrint[0]->isChecked())
        m_validationList->setDataPrintValidation(true, QString());
    else if (lstselCrs->count() > 0)
        m_validationList->setDataPrintValidation(false, ids.join(','));
    // Clears the last progress text once loading ends.
    lblStatus->clear();
}

void frmPrintvalidation::cmdPrint_Click()
{
    modErrorTrap::run("cmdPrint_Click", [&] {
        // Keeps the wait cursor up for the whole load and print.
        HourglassGuard hourglass;
        // Loads only when the ticked courses differ from those already loaded.
        if (!isSameCrsSelection())
            loadSelection();
        // Under options 1 to 3 an empty memory means no course was ticked.
        if (lstselCrs->count() == 0 && !optPrint[0]->isChecked()) {
            MessageBox::message(this, "Please select the list of course.");
            return;
        }
        printTable();
    });
}

void frmPrintvalidation::printTable()
{
    clsPrint print;
    print.setTopMargin(1000);
    print.setBottomMargin(1000);
    print.setLeftMargin(500);
    print.setRightMargin(500);
    print.setTxtToBorderMargin(10);
    systemPrinter().setDocumentName("Validation list");
    print.setPrintObj(&systemPrinter());
    print.setPrintType("Printer");
    print.setPrinterOrientation(1);

    // The checked option picks the layout. Option 3 also needs a value in its active combo, and
    // returns with a message otherwise.
    const QVector<Column>* layout = nullptr;
    if (optPrint[0]->isChecked()) {
        layout = &kLayoutA;
    } else if (optPrint[1]->isChecked()) {
        layout = &kLayoutB;
    } else if (optPrint[2]->isChecked()) {
        layout = &kLayoutC;
    } else if (optPrint[3]->isChecked()) {
        if (optDtl[0]->isChecked()) {
            if (cbProgram->currentIndex() < 0) {
                MessageBox::message(this, "Please select a program.");
                return;
            }
            layout = &kLayoutD;
        } else if (optDtl[1]->isChecked()) {
            if (cbModeOfStudy->currentIndex() < 0) {
                MessageBox::message(this, "Please select mode of study.");
                return;
            }
            layout = &kLayoutE;
        }
    }
    // Reached without a layout only when no print option is checked.
    if (!layout)
        return;

    // m_validationList exists here. On the first print lstselCrs is empty, so cmdPrint_Click has
    // already called loadSelection, which creates it.
    const clsValidationList& data = *m_validationList;
    const QString program = cbProgram->currentText();
    const QString mode = cbModeOfStudy->currentText();
    // Layout D keeps a group when its program text contains the chosen program, case-sensitively,
    // or is exactly "All"; choosing "P1" keeps a group listing "P1 P2". Layout E keeps groups of
    // the chosen mode or of "BOTH". Every other layout keeps all groups.
    auto passes = [&](qint32 c, qint32 g) {
        if (layout == &kLayoutD) {
            const QString programs = data.getcgProgram(c, g);
            return programs.contains(program, Qt::CaseSensitive) || programs == QLatin1String("All");
        }
        if (layout == &kLayoutE) {
            const QString groupMode = data.getcgModeOfStudy(c, g);
            return groupMode == QLatin1String("BOTH") || groupMode == mode;
        }
        return true;
    };
    QVector<GroupRow> groupRows;
    // Layout A prints courses rather than groups, so no group rows are gathered.
    if (layout != &kLayoutA)
        for (qint32 c = 1; c <= data.crsCnt(); ++c)
            for (qint32 g = 1; g <= data.getgrpCnt(c); ++g)
                if (passes(c, g))
                    groupRows << GroupRow{c, g};
    // For example, 3 courses with 2 groups each give 3 rows under layout A and 6 under layout B.
    const qint32 rowCount = layout == &kLayoutA ? data.crsCnt() : qint32(groupRows.size());

    print.setColWidthMode(1);
    print.setNoOfColumns(layout->size());
    print.setNoOfRows(rowCount);
    // clsPrint numbers columns from 1, so column k takes the layout's entry k - 1.
    for (qint16 k = 1; k <= layout->size(); ++k) {
        const Column& column = layout->at(k - 1);
        print.setcolumnTitleAndAlignment(k, column.title, column.align);
        print.setColWidth(k, column.width);
    }

    // Course indices start at 1, so the first row always counts as the first of its course.
    qint32 lastCourse = 0;
    for (qint32 row = 1; row <= rowCount; ++row) {
        const qint32 c = layout == &kLayoutA ? row : groupRows[row - 1].course;
        const qint32 g = layout == &kLayoutA ? 0 : groupRows[row - 1].group;
        // Rows (1,1), (1,2), (2,1) give the Course column the code of course 1, then "    --",
        // then the code of course 2.
        const bool firstOfCourse = c != lastCourse;
        lastCourse = c;
        for (qint16 k = 1; k <= layout->size(); ++k) {
            QString text;
            switch (layout->at(k - 1).content) {
            case Column::No:
                // Counts the printed rows from 1, after filtering, not the loaded groups.
                text = QString::number(row);
                break;
            case Column::CourseCode:
                text = data.getcrsCode(c);
                break;
            case Column::CourseName:
                text = data.getcrsDescription(c);
                break;
            case Column::CourseOpen:
                // Layout A prints the course's open-for-registration value as a number.
                text = QString::number(data.getopenForReg(c));
                break;
            case Column::Course:
                text = firstOfCourse ? data.getcrsCode(c) : kNextRowOfCourse;
                break;
            case Column::Group:
                text = data.getGrp(c, g);
                break;
            case Column::Stud:
                text = QString::number(data.getcgMaxStud(c, g));
                break;
            case Column::Status:
                text = data.getcgGrpStatus(c, g);
                break;
            case Column::Mode:
                text = data.getcgModeOfStudy(c, g);
                break;
            case Column::Program:
                text = data.getcgProgram(c, g);
                break;
            case Column::Open:
                text = QString::number(data.getcgOpenForReg(c, g));
                break;
            case Column::Lecturer:
                text = data.getcgLecturer(c, g);
                break;
            }
            // Every cell is stored before doPrinting lays the table out.
            print.settxtToPrint(qint16(row), k, text);
        }
    }
    double position = 0;
    print.doPrinting(false, position);
}

void frmPrintvalidation::cmdClose_Click()
{
    // Goes through the error trap like the other handlers.
    modErrorTrap::run("cmdClose_Click", [&] { close(); });
}
