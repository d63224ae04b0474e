#pragma once

#include <QDialog>
#include <memory>

#include "masterdata/MasterDataForm.h"
#include "masterdata/clsStaff.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class SimpleCombo;

// "QEL - Data Staff": the staff of the login's campus and faculty by short name, one shown in the
// details frame (branch, job category and status as the central records give them), New, Save,
// Remove (designed disabled), Timetable, KS (the staff member's slot status), Synchronize (the
// comparison with the central staff records) and Close.
class frmDataStaff : public QDialog
{
    Q_OBJECT

public:
    explicit frmDataStaff(QWidget* parent = nullptr);

    SimpleCombo* cbStaff;
    QGroupBox* fraPersonalDetails;
    QLineEdit* txtShortName;
    QLineEdit* txtFullName;
    QLineEdit* txtStaffNo;
    QLineEdit* txtFacBranch;
    QLineEdit* txtJobCategory;
    QLineEdit* txtEmploymentStatus;
    QLineEdit* txtStaffID;
    QPushButton* cmdDisplayTT;
    QPushButton* cmdATA;
    QPushButton* cmdSynchronise;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QPushButton* cmdExit;

private:
    void cbStaff_Click(int index);
    void cmdATA_Click();
    void cmdRemove_Click();
    qint16 validateRemove() const;
    void cmdSave_Click();
    qint16 validateSave() const;
    void cmdSynchronise_Click();
    void displayStaff(qint32 staffId);
    // The four boxes that the central records fill: window background once a staff member is
    // shown, button face while a new one is typed.
    void paintCentralBoxes(bool shown);
    void showErrMsg(qint16 code);

    clsStaff m_staff;
    std::unique_ptr<MasterDataForm> m_form;
};
