#pragma once

#include <QDialog>
#include <memory>

#include "exchange/clsTransferData.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The transfer of the faculty's timetable into the registration system's change tables: the
// transfer rules, one enabled option, and Transfer, which runs the checks in order, each with its
// own message, then the run with its progress in two labels.
class frmTransData : public QDialog
{
    Q_OBJECT

public:
    explicit frmTransData(QWidget* parent = nullptr);
    ~frmTransData() override;

    QGroupBox* Frame1;
    QRadioButton* optTransData[3];
    QLineEdit* txtFileName;
    QPushButton* cmdBrowse;
    QLineEdit* txtUserName;
    QLineEdit* txtPwd;
    QGroupBox* fraTransferStatus;
    QLabel* lblStepInfo;
    QLabel* lblInfoCourse;
    QPushButton* cmdTransfer;
    QGroupBox* fraProgress;
    QProgressBar* pbTransData;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cmdTransfer_Click();
    void cmdClose_Click();

private:
    void doTransfer();
    // faDB of the login's faculty row in the reference database; empty when none. Nothing calls it.
    QString getFacultyDB();
    clsTransferData& transfer();

    std::unique_ptr<clsTransferData> m_transfer;
};
