#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class frmPrintDisp;

// "QEL - Select Print item": the week timetables of the chosen courses, staff members, groups or
// rooms, each printed as a print document of its own, in list order.
class frmSelectPrintItem : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectPrintItem(QWidget* parent = nullptr);
    ~frmSelectPrintItem() override;

    // The staff number the hidden Test button prints the header of.
    static constexpr const char* kTestStaffNum = "TEST01";

    QGroupBox* fraPrintItem;
    QRadioButton* optPrintItem[4] = {};
    QGroupBox* fraProperties;
    QCheckBox* chkIncludeTime;
    QGroupBox* fraItems;
    QListWidget* lstItems;
    QPushButton* cmdPrint;
    QPushButton* cmdPreview; // hidden and disabled
    QLineEdit* txtItemType;  // hidden: the category code
    QPushButton* cmdTest;    // hidden
    QWidget* picKolmLogo;    // hidden
    QPushButton* cmdClose;
    QGroupBox* fraNotes; // below the visible area
    QPlainTextEdit* txtNotes;

    // The day captions of the print preview in the faculty's week order; without the setting they
    // stay as they are.
    static void LoadDayTitlePPPP(frmPrintDisp& preview);

public Q_SLOTS:
    void optPrintItem_Click(int index);
    void cmdPrint_Click();
    void cmdTest_Click();
    void cmdPreview_Click();
    void cmdClose_Click();

private:
    void Form_Load();
};
