#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class clsValidationList;

// "QEL - Print Validation list": the courses open for registration with check boxes, a choice of
// layout (course groups with their properties, with their lecturers, or selected by program or by
// mode of study; a hidden option prints the courses alone) and Print. The loaded courses are kept
// while the dialog is open and loaded again whenever the ticked courses differ from them.
class frmPrintvalidation : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintvalidation(QWidget* parent = nullptr);
    ~frmPrintvalidation() override;

    QGroupBox* fraOptions;
    QRadioButton* optPrint[4] = {};
    QGroupBox* fragrpDtls;
    QRadioButton* optDtl[2] = {};
    QComboBox* cbProgram;
    QComboBox* cbModeOfStudy;
    QGroupBox* fraCourse;
    QListWidget* lstCourse;
    QCheckBox* chkSelectAll;
    QPushButton* cmdPrint;
    QLabel* lblStatus;
    QPushButton* cmdClose;
    QListWidget* lstselCrs; // hidden: the courses whose data is loaded
    QLineEdit* txtDisplay;  // hidden

    // The course-id item data of the list entries.
    static constexpr int kIdRole = Qt::UserRole;

public Q_SLOTS:
    void chkSelectAll_Click();
    void optPrint_Click(int index);
    void optDtl_Click(int index);
    void cmdPrint_Click();
    void cmdClose_Click();

private:
    void Form_Load();
    bool isSameCrsSelection() const;
    void loadSelection();
    void printTable();

    std::unique_ptr<clsValidationList> m_validationList;
};
