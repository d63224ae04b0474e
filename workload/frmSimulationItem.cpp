/*
 * Builds the "Add Simulation Item" dialog as three framed sections of choice lists, each with its
 * own Insert button, and fills every list once while the dialog is being built. Course codes and
 * groups come from clsCourse and clsGrp, instruction types from the simulation window's own list,
 * and the other lists from SimulationControls. Each Insert first checks that its section's lists
 * all have a choice, then raises that section's count on the given frmSimulation, asks it to
 * create the row at the old count, and copies the choices into that new row.
 */
#include "workload/frmSimulationItem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "masterdata/clsCourse.h"
#include "masterdata/clsGrp.h"
#include "workload/SimulationControls.h"
#include "workload/frmSimulation.h"

namespace
{
// Top of the single row of lists and ATA boxes in every frame, below the header cells; each
// control on it is 315 twips high.
constexpr int kListTop = 720;

// Adds a combo box to the frame and places it on the shared row at the given left and width.
QComboBox* choiceList(QWidget* frame, const char* name, int left, int width)
{
    return FormControls::placed(new QComboBox(frame), name, twipsRect(left, kListTop, width, 315));
}

// Stops at the first list with no current item (index -1) and returns false; an empty list of
// boxes gives true. Insert uses this so that only complete choices are copied.
bool chosen(std::initializer_list<const QComboBox*> lists)
{
    for (const QComboBox* list : lists) {
        if (list->currentIndex() < 0)
            return false;
    }
    return true;
}
} // namespace

// The simulation window is the Qt parent, so it deletes this dialog, and the reference in
// m_simulation stays valid for the dialog's whole life.
frmSimulationItem::frmSimulationItem(frmSimulation& simulation)
    : QDialog(&simulation), m_simulation(simulation)
{
    FormControls::setUpDialog(this, "frmSimulationItem", "QEL - Add Simulation Item", 9585, 4560);

    fraPengajaran =
        FormControls::frame(this, "fraPengajaran", "Pengajaran && Penyeliaan", twipsRect(120, 0, 9375, 1215));
    // Each header cell takes the left and width of the list below it, e.g. "Crs Code" at 120 and
    // 975 twips, the same as cbCrsCode.
    SimulationControls::headerCells(fraPengajaran, {{"Crs Code", 120, 975},
                                                    {"Grp", 1080, 855},
                                                    {"I. Type", 1920, 855},
                                                    {"Con. Hrs", 2760, 855},
                                                    {"No Of Stud", 3600, 975},
                                                    {"Stud Level", 4560, 1815},
                                                    {"Sp'visor Level", 6360, 1335},
                                                    {"ATA", 7680, 495}});
    cbCrsCode = choiceList(fraPengajaran, "cbCrsCode", 120, 975);
    cbGrp = choiceList(fraPengajaran, "cbGrp", 1080, 855);
    cbInstrucType = choiceList(fraPengajaran, "cbInstrucType", 1920, 855);
    cbContactHrs = choiceList(fraPengajaran, "cbContactHrs", 2760, 855);
    cbBilPelajar = choiceList(fraPengajaran, "cbBilPelajar", 3600, 975);
    cbLevelPelajar = choiceList(fraPengajaran, "cbLevelPelajar", 4560, 1815);
    cbLevelPenyelia = choiceList(fraPengajaran, "cbLevelPenyelia", 6360, 1335);
    txtATA = FormControls::textBox(fraPengajaran, "txtATA", twipsRect(7680, kListTop, 495, 315));
    txtATA->setProperty("Index", 0);
    // The Insert button starts at 8280, to the right of the ATA column, which ends at 7680 + 495 =
    // 8175.
    cmdInsertPengajaran =
        FormControls::button(fraPengajaran, "cmdInsertPengajaran", "Insert", twipsRect(8280, 360, 975, 495));

    fraPenyelidikan =
        FormControls::frame(this, "fraPenyelidikan", "Penyelidikan", twipsRect(120, 1320, 9375, 1215));
    SimulationControls::headerCells(fraPenyelidikan, {{"Level Penyelidikan", 120, 5895},
                                                      {"Jum.", 6000, 735},
                                                      {"Status Ahli", 6720, 975},
                                                      {"ATA", 7680, 495}});
    cbLevelPenyelidikan = choiceList(fraPenyelidikan, "cbLevelPenyelidikan", 120, 5895);
    cbJumlahResearch = choiceList(fraPenyelidikan, "cbJumlahResearch", 6000, 735);
    cbStatusAhli = choiceList(fraPenyelidikan, "cbStatusAhli", 6720, 975);
    txtATAPenyelidikan =
        FormControls::textBox(fraPenyelidikan, "txtATAPenyelidikan", twipsRect(7680, kListTop, 495, 315));
    cmdInsertPenyelidikan = FormControls::button(fraPenyelidikan, "cmdInsertPenyelidikan", "Insert",
                                                 twipsRect(8280, 360, 975, 495));

    fraKhidmat =
        FormControls::frame(this, "fraKhidmat", "Khidmat Universiti / Masyarakat / badan Profesional",
                            twipsRect(120, 2640, 9375, 1215));
    SimulationControls::headerCells(fraKhidmat, {{"Jenis Khidmat", 120, 7575}, {"ATA", 7680, 495}});
    cbJenisKhidmat = choiceList(fraKhidmat, "cbJenisKhidmat", 120, 7575);
    txtATAKhidmat = FormControls::textBox(fraKhidmat, "txtATAKhidmat", twipsRect(7680, kListTop, 495, 315));
    cmdInsertKhidmat =
        FormControls::button(fraKhidmat, "cmdInsertKhidmat", "Insert", twipsRect(8280, 240, 975, 495));

    cmdClose = FormControls::button(this, "cmdClose", "Close", twipsRect(8040, 3960, 1455, 495));

    // Each handler runs inside modErrorTrap::run under its event name.
    connect(cmdInsertPengajaran, &QPushButton::clicked, this, [this] {
        modErrorTrap::run("cmdInsertPengajaran_Click", [this] { cmdInsertPengajaran_Click(); });
    });
    connect(cmdInsertPenyelidikan, &QPushButton::clicked, this, [this] {
        modErrorTrap::run("cmdInsertPenyelidikan_Click", [this] { cmdInsertPenyelidikan_Click(); });
    });
    connect(cmdInsertKhidmat, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdInsertKhidmat_Click", [this] { cmdInsertKhidmat_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdClose_Click", [this] { close(); }); });

    // Runs last, because it fills lists that must already exist.
    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

void frmSimulationItem::Form_Load()
{
    using namespace SimulationControls;
    // Courses and groups are read 1-based, from 1 up to and including their count.
    clsCourse courses;
    courses.setDataCourse(0, QString());
    QStringList codes;
    for (int i = 1; i <= courses.crsCnt(); ++i)
        codes << courses.getcrsCode(i);
    fill(cbCrsCode, codes);

    clsGrp groups;
    groups.setDataGrp(0);
    QStringList names;
    for (int i = 1; i <= groups.grpCnt(); ++i)
        names << groups.getGrp(i);
    fill(cbGrp, names);

    // Copies the parent's instruction types as they are now. Types added there later do not appear
    // here until a new dialog is built.
    QStringList types;
    for (int i = 0; i < m_simulation.cbInstructType->count(); ++i)
        types << m_simulation.cbInstructType->itemText(i);
    fill(cbInstrucType, types);

    // Fixed ranges and level lists from SimulationControls; the row's combos are later matched
    // against these texts.
    fill(cbContactHrs, numbers(1, 30));
    fill(cbBilPelajar, numbers(1, 100));
    fill(cbLevelPelajar, studentLevels());
    fill(cbLevelPenyelia, supervisorLevels());
    fill(cbLevelPenyelidikan, researchLevels());
    fill(cbJumlahResearch, numbers(1, 10));
    fill(cbStatusAhli, memberStatuses());
    fill(cbJenisKhidmat, serviceKinds());
}

void frmSimulationItem::cmdInsertPengajaran_Click()
{
    using SimulationControls::choose;
    if (!chosen(
            {cbCrsCode, cbGrp, cbInstrucType, cbContactHrs, cbBilPelajar, cbLevelPelajar, cbLevelPenyelia})) {
        MessageBox::message(this, "Please fill all boxes.");
        return;
    }
    // Rows are numbered 0 to count-1, so the old count n is the index of the new row. The count is
    // raised before the call, as doLoadItemsPengajaran expects. Example: with a count of 1 (row 0
    // only), the count becomes 2, row 1 is created, and row 1 is then filled.
    const qint16 n = m_simulation.curPengajaranItemCnt();
    m_simulation.setCurPengajaranItemCnt(qint16(n + 1));
    m_simulation.doLoadItemsPengajaran(n);
    // The row is looked up only after it has been created, since creating it can reallocate the
    // vector.
    const frmSimulation::PengajaranRow& row = m_simulation.pengajaranRows()[n];
    // Course code and group go into the row as text boxes; the other choices are selected by text
    // in the row's own combos.
    row.txtCrsCode->setText(cbCrsCode->currentText());
    row.txtGrp->setText(cbGrp->currentText());
    choose(row.cbInstrucTypePP, cbInstrucType->currentText());
    choose(row.cbContactHrs, cbContactHrs->currentText());
    choose(row.cbBilPelajar, cbBilPelajar->currentText());
    choose(row.cbLevelPelajar, cbLevelPelajar->currentText());
    choose(row.cbLevelPenyelia, cbLevelPenyelia->currentText());
}

void frmSimulationItem::cmdInsertPenyelidikan_Click()
{
    using SimulationControls::choose;
    if (!chosen({cbLevelPenyelidikan, cbJumlahResearch, cbStatusAhli})) {
        MessageBox::message(this, "Please fill all boxes.");
        return;
    }
    // Same order as for teaching: the count is raised, row n is created, and then it is filled.
    const qint16 n = m_simulation.curPenyelidikanItemCnt();
    m_simulation.setCurPenyelidikanItemCnt(qint16(n + 1));
    m_simulation.doLoadItemsPenyelidikan(n);
    const frmSimulation::PenyelidikanRow& row = m_simulation.penyelidikanRows()[n];
    choose(row.cbLevelPenyelidikan, cbLevelPenyelidikan->currentText());
    choose(row.cbJumlahResearch, cbJumlahResearch->currentText());
    choose(row.cbStatusAhli, cbStatusAhli->currentText());
}

void frmSimulationItem::cmdInsertKhidmat_Click()
{
    // The service section has a single list, so it is checked alone, with its own message.
    if (cbJenisKhidmat->currentIndex() < 0) {
        MessageBox::message(this, "Please select Jenis Khidmat.");
        return;
    }
    const qint16 n = m_simulation.curKhidmatItemCnt();
    m_simulation.setCurKhidmatItemCnt(qint16(n + 1));
    m_simulation.doLoadItemsKhidmat(n);
    // The new row is row n, which matches the old count as in the other sections.
    SimulationControls::choose(m_simulation.khidmatRows()[n].cbJenisKhidmat, cbJenisKhidmat->currentText());
}
