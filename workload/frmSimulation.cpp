/*
 * Runs the ATA simulation window. A search by weekly contact hours of one instruction type fills a
 * staff list. Clicking a staff member loads that member's teaching items from clsSimulation into
 * the teaching section and resets research and service to one empty row. Each of the three
 * sections keeps a vector of row structs plus a count of the rows that take part in pricing. Rows
 * are created by index, and layOut moves the later frames and resizes the window whenever row
 * numbers change. Calculate gathers the counted rows, checks them, and writes each row's points,
 * the capped sub-totals, their shares and the total.
 */
#include "workload/frmSimulation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "common/FormControls.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "masterdata/clsInstructionType.h"
#include "workload/SimulationControls.h"
#include "workload/frmSimulationItem.h"

namespace
{
// Sizes and positions are in twips; the client size is the designed size with one row in each
// section.
constexpr int kClientWidth = 10260;
constexpr int kClientHeight = 7785;
constexpr int kCaptionHeight = 375; // outer height 8160 less the client area
// Height of one row; each extra row in a section pushes every frame below it down by this much.
constexpr int kRowStep = 315;
// Top of row 0 inside a section frame, below the header cells.
constexpr int kRowTop = 720;
constexpr int kFrameWidth = 9855;
constexpr int kFrameHeight = 1335;
constexpr int kPengajaranTop = 2880;
constexpr int kPenyelidikanTop = 4320;
constexpr int kKhidmatTop = 5760;
constexpr int kCloseTop = 7200;
// Zero-based index, so the eleventh instruction type.
constexpr int kInstructTypePreselected = 10;
const QColor kLightCyan(0xC0, 0xFF, 0xFF);

// E.g. row 2 sits at 720 + 2 × 315 = 1350 twips.
int rowTop(int r)
{
    return kRowTop + kRowStep * r;
}

// The "Index" property holds the row number. show() is needed because a child added to a frame
// that is already visible stays hidden otherwise.
QLineEdit* rowText(QWidget* frame, const char* name, int r, int left, int width)
{
    auto* box = FormControls::textBox(frame, name, twipsRect(left, rowTop(r), width, kRowStep));
    box->setProperty("Index", r);
    box->show();
    return box;
}

QComboBox* rowList(QWidget* frame, const char* name, int r, int left, int width, const QStringList& entries)
{
    auto* list =
        FormControls::placed(new QComboBox(frame), name, twipsRect(left, rowTop(r), width, kRowStep));
    list->setProperty("Index", r);
    SimulationControls::fill(list, entries);
    list->show();
    return list;
}

// Taller than the text and list cells of the same row.
QCheckBox* rowSelect(QWidget* frame, const char* name, int r, int left)
{
    auto* box = FormControls::placed(new QCheckBox(frame), name, twipsRect(left, rowTop(r), 255, 375));
    box->setProperty("Index", r);
    box->show();
    return box;
}

// Frame "Sub Total ATA" of a section: its capped sub-total above and its share below.
void subTotalFrame(QWidget* section, QLineEdit*& subTotal, const char* subTotalName, QLineEdit*& percent,
                   const char* percentName)
{
    QGroupBox* frame =
        FormControls::frame(section, "fraSubTotal", "Sub Total ATA", twipsRect(8400, 240, 1335, 975));
    subTotal = FormControls::textBox(frame, subTotalName, twipsRect(240, 240, 855, 315));
    percent = FormControls::textBox(frame, percentName, twipsRect(240, 600, 855, 315));
    subTotal->setAlignment(Qt::AlignCenter);
    percent->setAlignment(Qt::AlignCenter);
}
} // namespace

frmSimulation::frmSimulation(QWidget* parent) : QDialog(parent)
{
    FormControls::setUpDialog(this, "frmSimulation", "QEL - ATA simulation", kClientWidth, kClientHeight);
    // Every control lives in m_client, which layOut sizes explicitly; the scroll area only scrolls
    // vertically once the window reaches the screen's height.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("scrollClient");
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_client = new QWidget;
    m_client->setObjectName("frmSimulationClient");
    m_client->resize(twips(kClientWidth), twips(kClientHeight));
    m_scroll->setWidget(m_client);

    buildSearch();
    buildMiddle();
    buildSections();
    cmdClose = FormControls::button(m_client, "cmdClose", "Close", twipsRect(8520, kCloseTop, 1455, 495));

    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdSearch_Click", [this] { cmdSearch_Click(); }); });
    ListClick::connect(lstSearchStaff, [this](int row) {
        modErrorTrap::run("lstSearchStaff_Click", [this, row] { lstSearchStaff_Click(row); });
    });
    connect(cmdAddItem, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdAddItem_Click", [this] { cmdAddItem_Click(); }); });
    connect(cmdRemoveItem, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdRemoveItem_Click", [this] { cmdRemoveItem_Click(); }); });
    connect(cmdCalculate, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdCalculate_Click", [this] { cmdCalculate_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdClose_Click", [this] { close(); }); });

    // Runs after all controls exist; layOut then sets the first window size.
    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
    layOut();
}

frmSimulation::~frmSimulation() = default;

void frmSimulation::buildSearch()
{
    Frame1 = FormControls::frame(m_client, "Frame1", "Search staff", twipsRect(120, 0, 9615, 2175));
    Label1 = FormControls::label(Frame1, "Label1", "Search staff with instruction type",
                                 twipsRect(240, 360, 2535, 255));
    cbInstructType =
        FormControls::placed(new QComboBox(Frame1), "cbInstructType", twipsRect(3480, 360, 1215, 315));
    cbOperator = FormControls::placed(new QComboBox(Frame1), "cbOperator", twipsRect(4800, 360, 855, 315));
    cbATA = FormControls::placed(new QComboBox(Frame1), "cbATA", twipsRect(5760, 360, 855, 315));
    cmdSearch = FormControls::button(Frame1, "cmdSearch", "Search", twipsRect(8040, 240, 1455, 495));
    lstSearchStaff =
        FormControls::placed(new QListWidget(Frame1), "lstSearchStaff", twipsRect(240, 840, 9135, 1200));
}

void frmSimulation::buildMiddle()
{
    Label2 = FormControls::label(m_client, "Label2", "Total ATA : ", twipsRect(120, 2280, 1095, 255));
    txtTotalATA = FormControls::textBox(m_client, "txtTotalATA", twipsRect(1320, 2280, 495, 375));
    txtTotalATA->setText("40");
    txtTotalATA->setAlignment(Qt::AlignCenter);
    QFont bold = txtTotalATA->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    txtTotalATA->setFont(bold);
    QPalette cyan = txtTotalATA->palette();
    cyan.setColor(QPalette::Base, kLightCyan);
    txtTotalATA->setPalette(cyan);
    cmdCalculate =
        FormControls::button(m_client, "cmdCalculate", "Calculate", twipsRect(2040, 2280, 1455, 495));
    cmdAddItem = FormControls::button(m_client, "cmdAddItem", "Add item", twipsRect(6720, 2280, 1455, 495));
    cmdRemoveItem =
        FormControls::button(m_client, "cmdRemoveItem", "Remove item", twipsRect(8280, 2280, 1455, 495));
}

void frmSimulation::buildSections()
{
    fraPengajaran = FormControls::frame(m_client, "fraPengajaran", "Pengajaran && Penyeliaan",
                                        twipsRect(120, kPengajaranTop, kFrameWidth, kFrameHeight));
    SimulationControls::headerCells(fraPengajaran, {{"No.", 240, 375},
                                                    {"Crs Code", 600, 735},
                                                    {"Grp", 1320, 735},
                                                    {"I. Type", 2040, 855},
                                                    {"Con. Hrs", 2880, 735},
                                                    {"No Of Stud", 3600, 855},
                                                    {"Stud Level", 4440, 1695},
                                                    {"Sp'visor Level", 6120, 1215},
                                                    {"ATA", 7320, 495},
                                                    {"Pilih", 7800, 495}});
    subTotalFrame(fraPengajaran, txtSubTotalPP, "txtSubTotalPP", txtPercentPP, "txtPercentPP");
    // Row 0 is created while m_pengajaran is still empty, so its instruction type list starts
    // empty; Form_Load fills it.
    m_pengajaran << createPengajaranRow(0);

    fraPenyelidikan = FormControls::frame(m_client, "fraPenyelidikan", "Penyelidikan",
                                          twipsRect(120, kPenyelidikanTop, kFrameWidth, kFrameHeight));
    SimulationControls::headerCells(fraPenyelidikan, {{"No.", 240, 375},
                                                      {"Level Penyelidikan", 600, 5295},
                                                      {"Jum.", 5880, 615},
                                                      {"Status Ahli", 6480, 855},
                                                      {"ATA", 7320, 495},
                                                      {"Pilih", 7800, 495}});
    subTotalFrame(fraPenyelidikan, txtSubTotalP, "txtSubTotalP", txtPercentP, "txtPercentP");
    m_penyelidikan << createPenyelidikanRow(0);

    fraKhidmat =
        FormControls::frame(m_client, "fraKhidmat", "Khidmat Universiti / Masyarakat / badan Profesional",
                            twipsRect(120, kKhidmatTop, kFrameWidth, kFrameHeight));
    SimulationControls::headerCells(
        fraKhidmat,
        {{"No.", 240, 375}, {"Jenis Khidmat", 600, 6615}, {"ATA", 7200, 495}, {"Pilih", 7680, 495}});
    subTotalFrame(fraKhidmat, txtSubTotalKU, "txtSubTotalKU", txtPercentKU, "txtPercentKU");
    m_khidmat << createKhidmatRow(0);
}

void frmSimulation::Form_Load()
{
    SimulationControls::fill(cbOperator, {"<", "=", ">"});
    cbOperator->setCurrentIndex(0);
    // The search threshold offers 1 to 40 and starts at 10.
    SimulationControls::fill(cbATA, SimulationControls::numbers(1, 40));
    SimulationControls::choose(cbATA, "10");

    clsInstructionType types;
    types.setDataInstructionType();
    QStringList typeNames;
    for (int i = 1; i <= types.itCnt(); ++i)
        typeNames << types.getitType(i);
    SimulationControls::fill(cbInstructType, typeNames);
    // Later teaching rows copy their instruction types from this row's list.
    SimulationControls::fill(m_pengajaran[0].cbInstrucTypePP, typeNames);
    // The designed choice is the eleventh type; with fewer types the user chooses one.
    if (cbInstructType->count() > kInstructTypePreselected)
        cbInstructType->setCurrentIndex(kInstructTypePreselected);

    // The counts say how many rows of each section are priced; one row each at the start.
    m_pengajaranCnt = 1;
    m_penyelidikanCnt = 1;
    m_khidmatCnt = 1;
    // Row 0 can never be ticked, which keeps it from ever being removed.
    m_pengajaran[0].chkSelectPengajaran->setEnabled(false);
    m_penyelidikan[0].chkSelectPenyelidikan->setEnabled(false);
    m_khidmat[0].chkSelectKhidmat->setEnabled(false);
}

// Copies row 0's instruction type choices, so new rows offer the same types Form_Load gave row 0.
frmSimulation::PengajaranRow frmSimulation::createPengajaranRow(int r)
{
    QWidget* f = fraPengajaran;
    QStringList types;
    if (!m_pengajaran.isEmpty()) {
        const QComboBox* first = m_pengajaran[0].cbInstrucTypePP;
        for (int i = 0; i < first->count(); ++i)
            types << first->itemText(i);
    }
    return {rowText(f, "txtBil", r, 240, 375),
            rowText(f, "txtCrsCode", r, 600, 735),
            rowText(f, "txtGrp", r, 1320, 735),
            rowList(f, "cbInstrucTypePP", r, 2040, 855, types),
            rowList(f, "cbContactHrs", r, 2880, 735, SimulationControls::numbers(1, 30)),
            rowList(f, "cbBilPelajar", r, 3600, 855, SimulationControls::numbers(1, 100)),
            rowList(f, "cbLevelPelajar", r, 4440, 1695, SimulationControls::studentLevels()),
            rowList(f, "cbLevelPenyelia", r, 6120, 1215, SimulationControls::supervisorLevels()),
            rowText(f, "txtATAPengajaran", r, 7320, 495),
            rowSelect(f, "chkSelectPengajaran", r, 7920)};
}

frmSimulation::PenyelidikanRow frmSimulation::createPenyelidikanRow(int r)
{
    QWidget* f = fraPenyelidikan;
    return {rowText(f, "txtBilPenyelidikan", r, 240, 375),
            rowList(f, "cbLevelPenyelidikan", r, 600, 5295, SimulationControls::researchLevels()),
            rowList(f, "cbJumlahResearch", r, 5880, 615, SimulationControls::numbers(1, 10)),
            rowList(f, "cbStatusAhli", r, 6480, 855, SimulationControls::memberStatuses()),
            rowText(f, "txtATAPenyelidikan", r, 7320, 495),
            rowSelect(f, "chkSelectPenyelidikan", r, 7920)};
}

frmSimulation::KhidmatRow frmSimulation::createKhidmatRow(int r)
{
    QWidget* f = fraKhidmat;
    return {rowText(f, "txtBilKhidmat", r, 240, 375),
            rowList(f, "cbJenisKhidmat", r, 600, 6615, SimulationControls::serviceKinds()),
            rowText(f, "txtATAKhidmat", r, 7200, 495), rowSelect(f, "chkSelectKhidmat", r, 7800)};
}

// Grows the section until row index itemNum exists, e.g. itemNum 3 with one row creates rows 1, 2
// and 3. An itemNum of 0 or less adds nothing. The priced count is left unchanged.
void frmSimulation::doLoadItemsPengajaran(qint16 itemNum)
{
    while (itemNum > 0 && m_pengajaran.size() <= itemNum)
        m_pengajaran << createPengajaranRow(m_pengajaran.size());
    layOut();
}

void frmSimulation::doLoadItemsPenyelidikan(qint16 itemNum)
{
    while (itemNum > 0 && m_penyelidikan.size() <= itemNum)
        m_penyelidikan << createPenyelidikanRow(m_penyelidikan.size());
    layOut();
}

void frmSimulation::doLoadItemsKhidmat(qint16 itemNum)
{
    while (itemNum > 0 && m_khidmat.size() <= itemNum)
        m_khidmat << createKhidmatRow(m_khidmat.size());
    layOut();
}

// Deletes the row's widgets after taking the row out of the vector; the priced count and the
// layout are left to the caller.
void frmSimulation::removeLastPengajaranRow()
{
    const PengajaranRow row = m_pengajaran.takeLast();
    qDeleteAll(QList<QWidget*>{row.txtBil, row.txtCrsCode, row.txtGrp, row.cbInstrucTypePP, row.cbContactHrs,
                               row.cbBilPelajar, row.cbLevelPelajar, row.cbLevelPenyelia,
                               row.txtATAPengajaran, row.chkSelectPengajaran});
}

void frmSimulation::removeLastPenyelidikanRow()
{
    const PenyelidikanRow row = m_penyelidikan.takeLast();
    qDeleteAll(QList<QWidget*>{row.txtBilPenyelidikan, row.cbLevelPenyelidikan, row.cbJumlahResearch,
                               row.cbStatusAhli, row.txtATAPenyelidikan, row.chkSelectPenyelidikan});
}

void frmSimulation::removeLastKhidmatRow()
{
    const KhidmatRow row = m_khidmat.takeLast();
    qDeleteAll(
        QList<QWidget*>{row.txtBilKhidmat, row.cbJenisKhidmat, row.txtATAKhidmat, row.chkSelectKhidmat});
}

// p, r and k are the extra rows beyond the first in each section. E.g. three teaching rows and one
// row elsewhere give p = 2: research moves to 4320 + 630 = 4950, service to 5760 + 630, and Close
// to 7200 + 630.
void frmSimulation::layOut()
{
    const int p = int(m_pengajaran.size()) - 1;
    const int r = int(m_penyelidikan.size()) - 1;
    const int k = int(m_khidmat.size()) - 1;
    fraPengajaran->setGeometry(twipsRect(120, kPengajaranTop, kFrameWidth, kFrameHeight + kRowStep * p));
    fraPenyelidikan->setGeometry(
        twipsRect(120, kPenyelidikanTop + kRowStep * p, kFrameWidth, kFrameHeight + kRowStep * r));
    fraKhidmat->setGeometry(
        twipsRect(120, kKhidmatTop + kRowStep * (p + r), kFrameWidth, kFrameHeight + kRowStep * k));
    cmdClose->setGeometry(twipsRect(8520, kCloseTop + kRowStep * (p + r + k), 1455, 495));
    const QSize client(twips(kClientWidth), twips(kClientHeight + kRowStep * (p + r + k)));
    m_client->resize(client);

    // The window grows with its rows; past the screen's height it keeps that height and scrolls.
    QSize window = client;
    // With no screen, the window simply takes the full client size.
    if (const QScreen* s = screen()) {
        const int room = s->availableGeometry().height() - twips(kCaptionHeight);
        if (window.height() > room) {
            window.setHeight(room);
            // Horizontal scrolling is off, so the window widens by the scroll bar's width to keep
            // the full client width visible.
            window.setWidth(client.width() + m_scroll->verticalScrollBar()->sizeHint().width());
        }
    }
    setFixedSize(window);
    m_scroll->setGeometry(QRect(QPoint(0, 0), window));
}

// Created on first use and kept, so the found staff ids and the loaded items persist between
// clicks.
clsSimulation& frmSimulation::simulation()
{
    if (!m_simulation)
        m_simulation = std::make_unique<clsSimulation>();
    return *m_simulation;
}

void frmSimulation::cmdSearch_Click()
{
    // An index of -1 means that list has no current choice.
    if (cbInstructType->currentIndex() < 0 || cbOperator->currentIndex() < 0 || cbATA->currentIndex() < 0) {
        MessageBox::message(this, "Please select all items.");
        return;
    }
    clsSimulation& sim = simulation();
    // The operator's index is passed as is; the entries "<", "=", ">" are in the order of
    // Operator's Less, Equal and Greater.
    sim.setDataSearchStaff(cbInstructType->currentText(), qint16(cbOperator->currentIndex()),
                           Numbers::toInt16(cbATA->currentText()));
    ListControl list(lstSearchStaff);
    list.beginFill();
    list.clear();
    for (int i = 1; i <= sim.staffCnt(); ++i)
        list.addItem(sim.getstaffName(i), sim.getstaffId(i));
    lstSearchStaff->setCurrentRow(-1); // a pick is the user's click, never the refill's
    list.endFill();
}

void frmSimulation::lstSearchStaff_Click(int chosen)
{
    // Ignores clicks that land outside the filled entries.
    if (chosen < 0 || chosen >= lstSearchStaff->count())
        return;
    clsSimulation& sim = simulation();
    sim.setSelstaffId(ListControl(lstSearchStaff).itemData(chosen));
    sim.setDataATA();

    // Every section goes back to row 0 only; research and service row 0 is then emptied, and their
    // counts become 1.
    while (m_pengajaran.size() > 1)
        removeLastPengajaranRow();
    while (m_penyelidikan.size() > 1)
        removeLastPenyelidikanRow();
    while (m_khidmat.size() > 1)
        removeLastKhidmatRow();
    const PenyelidikanRow& research = m_penyelidikan[0];
    research.txtBilPenyelidikan->clear();
    research.txtATAPenyelidikan->clear();
    research.cbLevelPenyelidikan->setCurrentIndex(-1);
    research.cbJumlahResearch->setCurrentIndex(-1);
    research.cbStatusAhli->setCurrentIndex(-1);
    const KhidmatRow& service = m_khidmat[0];
    service.txtBilKhidmat->clear();
    service.txtATAKhidmat->clear();
    service.cbJenisKhidmat->setCurrentIndex(-1);
    m_penyelidikanCnt = 1;
    m_khidmatCnt = 1;

    // Items are 1-based; row 0 is reused for item 1 and a new row is made for each further item.
    for (int i = 1; i <= sim.slotCnt(); ++i) {
        if (i >= 2)
            m_pengajaran << createPengajaranRow(i - 1);
        const PengajaranRow& row = m_pengajaran[i - 1];
        const QString hours = QString::number(sim.getcontactHrs(i));
        row.txtBil->setText(QString::number(i));
        row.txtCrsCode->setText(sim.getcrsCode(i));
        row.txtGrp->setText(sim.getGrp(i));
        SimulationControls::choose(row.cbInstrucTypePP, sim.getinstrucType(i));
        SimulationControls::choose(row.cbContactHrs, hours);
        // The ATA cell shows the contact hours until Calculate replaces them.
        row.txtATAPengajaran->setText(hours);
        // Loaded items start at 30 students, Degree/Diploma level and the Utama supervisor level.
        SimulationControls::choose(row.cbBilPelajar, "30");
        SimulationControls::choose(row.cbLevelPelajar, "Degree/Diploma");
        SimulationControls::choose(row.cbLevelPenyelia, "Utama");
    }
    // With no slots this becomes 0, and rowsToPrice then takes no teaching row.
    m_pengajaranCnt = sim.slotCnt();
    layOut();
}

void frmSimulation::cmdAddItem_Click()
{
    // Modal; the item window gets this window to work on.
    frmSimulationItem item(*this);
    MessageBox::execModal(&item);
}

void frmSimulation::cmdRemoveItem_Click()
{
    bool removed = false;
    // Trailing ticked rows go; the walk stops at the first row left unticked, and row 0 stays.
    const auto removeTrailing = [&removed](auto& rows, qint16& count, auto ticked, auto removeLast) {
        if (count <= 1)
            return;
        const int before = rows.size();
        while (rows.size() > 1 && ticked(rows.last()))
            removeLast();
        if (rows.size() != before) {
            count = qint16(rows.size());
            removed = true;
        }
    };
    removeTrailing(
        m_pengajaran, m_pengajaranCnt,
        [](const PengajaranRow& row) { return row.chkSelectPengajaran->isChecked(); },
        [this] { removeLastPengajaranRow(); });
    removeTrailing(
        m_penyelidikan, m_penyelidikanCnt,
        [](const PenyelidikanRow& row) { return row.chkSelectPenyelidikan->isChecked(); },
        [this] { removeLastPenyelidikanRow(); });
    removeTrailing(
        m_khidmat, m_khidmatCnt, [](const KhidmatRow& row) { return row.chkSelectKhidmat->isChecked(); },
        [this] { removeLastKhidmatRow(); });
    // The layout is redone only when some section lost rows.
    if (removed)
        layOut();
}

// Takes the first rows of each section up to its count, never past its real rows. Teaching passes
// texts, while research and service pass list indexes, which are -1 when nothing is chosen.
SimulationCalculation::Rows frmSimulation::rowsToPrice() const
{
    SimulationCalculation::Rows rows;
    for (int i = 0; i < m_pengajaranCnt && i < m_pengajaran.size(); ++i) {
        const PengajaranRow& row = m_pengajaran[i];
        rows.teaching << SimulationCalculation::TeachingRow{
            row.cbContactHrs->currentText(), row.cbLevelPelajar->currentText(),
            row.cbBilPelajar->currentText(), row.cbLevelPenyelia->currentText(),
            row.cbInstrucTypePP->currentText()};
    }
    for (int i = 0; i < m_penyelidikanCnt && i < m_penyelidikan.size(); ++i) {
        const PenyelidikanRow& row = m_penyelidikan[i];
        rows.research << SimulationCalculation::ResearchRow{row.cbLevelPenyelidikan->currentIndex(),
                                                            row.cbJumlahResearch->currentText(),
                                                            row.cbStatusAhli->currentText()};
    }
    for (int i = 0; i < m_khidmatCnt && i < m_khidmat.size(); ++i)
        rows.service << m_khidmat[i].cbJenisKhidmat->currentIndex();
    return rows;
}

void frmSimulation::cmdCalculate_Click()
{
    using namespace SimulationCalculation;
    const Rows rows = rowsToPrice();
    // A non-empty text refuses the calculation: it is shown and nothing is written.
    const QString refusal = check(rows);
    if (!refusal.isEmpty()) {
        MessageBox::message(this, refusal);
        return;
    }
    const Result result = calculate(rows);
    // Result index i is row i, because the rows were taken from the start of each section. A
    // teaching row without points has its cell cleared, while research and service rows without
    // points keep their earlier text.
    for (int i = 0; i < result.teaching.size(); ++i) {
        const auto& points = result.teaching[i];
        m_pengajaran[i].txtATAPengajaran->setText(points ? numberText(*points) : QString());
    }
    for (int i = 0; i < result.research.size(); ++i) {
        if (const auto& points = result.research[i])
            m_penyelidikan[i].txtATAPenyelidikan->setText(numberText(*points));
    }
    for (int i = 0; i < result.service.size(); ++i) {
        if (const auto& points = result.service[i])
            m_khidmat[i].txtATAKhidmat->setText(numberText(*points));
    }
    txtSubTotalPP->setText(numberText(result.subTotalPP));
    txtSubTotalP->setText(numberText(result.subTotalP));
    txtSubTotalKU->setText(numberText(result.subTotalKU));
    txtTotalATA->setText(numberText(result.total));
    txtPercentPP->setText(QString::number(result.percentPP) + "%");
    txtPercentP->setText(QString::number(result.percentP) + "%");
    txtPercentKU->setText(QString::number(result.percentKU) + "%");
}
