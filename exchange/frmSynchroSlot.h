#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// "QEL - Synchronize Slot": compares the checked groups of one course of the current timetable with
// a semester database on a faculty's or branch's server, one result row per group. Changes no data.
// Its menu item is designed hidden.
class frmSynchroSlot : public QDialog
{
    Q_OBJECT

public:
    explicit frmSynchroSlot(QWidget* parent = nullptr);

    QGroupBox* Frame2;
    QComboBox* cbFacultyBranch;
    QComboBox* cbSemester;
    QGroupBox* frmLocal;
    QComboBox* cbCourseCode;
    QCheckBox* chkSelectAll;
    QListWidget* lstGrp;
    QPushButton* cmdRun;
    QPushButton* cmdPrint;
    QListWidget* lstDBName;
    QListWidget* lstSvrIP;
    QTreeWidget* lvSynchroSlot;
    QPushButton* cmdClose;
    QProgressBar* pbCopySlot;

public Q_SLOTS:
    void cbFacultyBranch_Click();
    void cbCourseCode_Click();
    void chkSelectAll_Click();
    void cmdRun_Click();
    void cmdClose_Click();

private:
    void doLoadLstOfFacultyBranch();
    void setUpResultColumns();
    void doLoadLstOfCourse();
};
