/*
 * Declares the program window: the code list, the details frame with its hidden id box, the four
 * buttons and their handlers. All reads and writes of programs go through the private accessor
 * program().
 */
#pragma once

#include <QDialog>
#include <memory>

#include "masterdata/clsProgram.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "QEL - Data Program": the programs by code, one shown in the details frame. New, Save and Remove
// are designed disabled.
class frmProgram : public QDialog
{
    Q_OBJECT

public:
    explicit frmProgram(QWidget* parent = nullptr);

    QListWidget* lstprgProgram;
    QGroupBox* fraProgram;
    QLabel* lblCode;
    QLineEdit* txtCodeProgram;
    QLabel* lblDescription;
    QPlainTextEdit* txtDescription;
    QLineEdit* txtprgId;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cmdClose_Click();
    void cmdNew_Click();
    void cmdRemove_Click();
    void cmdSave_Click();

private:
    void Form_Load();
    void loadProgramList();
    void lstprgProgram_Click(int index);
    void displayProgram(qint16 prgId);
    void selectEntry(int index);
    int selectedIndex() const;

    // The pointer is created on first use inside program(); the handlers reach it only through
    // that accessor.
    std::unique_ptr<clsProgram> m_program;
    clsProgram& program();
};
