#pragma once

#include <QDialog>

#include "masterdata/clsStaff.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "QEL - Synchronize Staff": what the comparison with the central staff records left over (local
// staff not found centrally, central staff missing locally, filled by the staff window), adding a
// central staff member as a new local one, a search of the central records by name, and four staff
// lists printed through the table printer. Match and Remove staff are designed invisible.
class frmSearchStaff : public QDialog
{
    Q_OBJECT

public:
    explicit frmSearchStaff(QWidget* parent = nullptr);

    QGroupBox* fraStaffNotInDoven;
    QListWidget* lstStaffNotInDoven;
    QPushButton* cmdRemoveStaff;
    QGroupBox* fraStaffNotInQEL;
    QListWidget* lstStaffNotInQEL;
    QPushButton* cmdAddNewStaff;
    QPushButton* cmdMatch;
    QGroupBox* fraPrint;
    QRadioButton* optPrintStaff[4];
    QPushButton* cmdPrintAllStaff;
    QGroupBox* fraSearch;
    QLabel* lblSearchName;
    QLineEdit* txtSearchWord;
    QPushButton* cmdSearch;
    QListWidget* lstSearchResult;
    QPushButton* cmdClose;

private:
    void cmdAddNewStaff_Click();
    void cmdMatch_Click();
    void printStaffList(int listNumber);
    void cmdPrintAllStaff_Click();
    void cmdRemoveStaff_Click();
    void cmdSearch_Click();

    clsStaff m_staff;
};
