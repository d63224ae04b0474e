#pragma once

#include <QDialog>
#include <QVector>
#include <memory>

#include "workload/SimulationCalculation.h"
#include "workload/clsSimulation.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

// "QEL - ATA simulation": a what-if calculator of one staff member's ATA points. The user finds
// staff by their weekly hours of one instruction type, picks one and gets a teaching row per
// teaching item, adds and removes teaching, research and service rows, and prices them with
// Calculate. Nothing is stored. Rows 1 and up of each section are created at run time like row 0;
// the window grows by 315 twips per row and scrolls when it would pass the screen.
class frmSimulation : public QDialog
{
    Q_OBJECT

public:
    explicit frmSimulation(QWidget* parent = nullptr);
    ~frmSimulation() override;

    // One row of each section, the controls named as row 0's.
    struct PengajaranRow {
        QLineEdit* txtBil;
        QLineEdit* txtCrsCode;
        QLineEdit* txtGrp;
        QComboBox* cbInstrucTypePP;
        QComboBox* cbContactHrs;
        QComboBox* cbBilPelajar;
        QComboBox* cbLevelPelajar;
        QComboBox* cbLevelPenyelia;
        QLineEdit* txtATAPengajaran;
        QCheckBox* chkSelectPengajaran;
    };
    struct PenyelidikanRow {
        QLineEdit* txtBilPenyelidikan;
        QComboBox* cbLevelPenyelidikan;
        QComboBox* cbJumlahResearch;
        QComboBox* cbStatusAhli;
        QLineEdit* txtATAPenyelidikan;
        QCheckBox* chkSelectPenyelidikan;
    };
    struct KhidmatRow {
        QLineEdit* txtBilKhidmat;
        QComboBox* cbJenisKhidmat;
        QLineEdit* txtATAKhidmat;
        QCheckBox* chkSelectKhidmat;
    };

    // The sections' row counts (the rows that take part in a calculation).
    qint16 curPengajaranItemCnt() const { return m_pengajaranCnt; }
    void setCurPengajaranItemCnt(qint16 count) { m_pengajaranCnt = count; }
    qint16 curPenyelidikanItemCnt() const { return m_penyelidikanCnt; }
    void setCurPenyelidikanItemCnt(qint16 count) { m_penyelidikanCnt = count; }
    qint16 curKhidmatItemCnt() const { return m_khidmatCnt; }
    void setCurKhidmatItemCnt(qint16 count) { m_khidmatCnt = count; }

    // Create row itemNum of the section when it is above 0 (row 0 always exists), then lay the
    // window out. The caller sets the count first and fills the row's controls.
    void doLoadItemsPengajaran(qint16 itemNum);
    void doLoadItemsPenyelidikan(qint16 itemNum);
    void doLoadItemsKhidmat(qint16 itemNum);

    // The rows on screen, row 0 first.
    const QVector<PengajaranRow>& pengajaranRows() const { return m_pengajaran; }
    const QVector<PenyelidikanRow>& penyelidikanRows() const { return m_penyelidikan; }
    const QVector<KhidmatRow>& khidmatRows() const { return m_khidmat; }

    // The scrolled client area, of the designed client size.
    QWidget* client() const { return m_client; }

    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* cbInstructType;
    QComboBox* cbOperator;
    QComboBox* cbATA;
    QPushButton* cmdSearch;
    QListWidget* lstSearchStaff;
    QLabel* Label2;
    QLineEdit* txtTotalATA;
    QPushButton* cmdCalculate;
    QPushButton* cmdAddItem;
    QPushButton* cmdRemoveItem;
    QGroupBox* fraPengajaran;
    QGroupBox* fraPenyelidikan;
    QGroupBox* fraKhidmat;
    QLineEdit* txtSubTotalPP;
    QLineEdit* txtPercentPP;
    QLineEdit* txtSubTotalP;
    QLineEdit* txtPercentP;
    QLineEdit* txtSubTotalKU;
    QLineEdit* txtPercentKU;
    QPushButton* cmdClose;

private:
    void buildSearch();
    void buildMiddle();
    void buildSections();
    void Form_Load();
    void cmdSearch_Click();
    void lstSearchStaff_Click(int chosen);
    void cmdAddItem_Click();
    void cmdRemoveItem_Click();
    void cmdCalculate_Click();

    PengajaranRow createPengajaranRow(int r);
    PenyelidikanRow createPenyelidikanRow(int r);
    KhidmatRow createKhidmatRow(int r);
    void removeLastPengajaranRow();
    void removeLastPenyelidikanRow();
    void removeLastKhidmatRow();
    void layOut();
    clsSimulation& simulation();
    SimulationCalculation::Rows rowsToPrice() const;

    QScrollArea* m_scroll;
    QWidget* m_client;
    QVector<PengajaranRow> m_pengajaran;
    QVector<PenyelidikanRow> m_penyelidikan;
    QVector<KhidmatRow> m_khidmat;
    qint16 m_pengajaranCnt = 1;
    qint16 m_penyelidikanCnt = 1;
    qint16 m_khidmatCnt = 1;
    std::unique_ptr<clsSimulation> m_simulation;
};
