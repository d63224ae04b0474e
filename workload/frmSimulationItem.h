#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class frmSimulation;

// "QEL - Add Simulation Item": appends one teaching, research or service row at a time to the
// simulation window, from the choices made here; stays open for any number of inserts.
class frmSimulationItem : public QDialog
{
    Q_OBJECT

public:
    explicit frmSimulationItem(frmSimulation& simulation);

    QGroupBox* fraPengajaran;
    QComboBox* cbCrsCode;
    QComboBox* cbGrp;
    QComboBox* cbInstrucType;
    QComboBox* cbContactHrs;
    QComboBox* cbBilPelajar;
    QComboBox* cbLevelPelajar;
    QComboBox* cbLevelPenyelia;
    QLineEdit* txtATA;
    QPushButton* cmdInsertPengajaran;
    QGroupBox* fraPenyelidikan;
    QComboBox* cbLevelPenyelidikan;
    QComboBox* cbJumlahResearch;
    QComboBox* cbStatusAhli;
    QLineEdit* txtATAPenyelidikan;
    QPushButton* cmdInsertPenyelidikan;
    QGroupBox* fraKhidmat;
    QComboBox* cbJenisKhidmat;
    QLineEdit* txtATAKhidmat;
    QPushButton* cmdInsertKhidmat;
    QPushButton* cmdClose;

private:
    void Form_Load();
    void cmdInsertPengajaran_Click();
    void cmdInsertPenyelidikan_Click();
    void cmdInsertKhidmat_Click();

    frmSimulation& m_simulation;
};
