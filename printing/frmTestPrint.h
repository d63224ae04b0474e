#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The printing test window "Form1", opened maximised: frames to print a text, a line and to split
// a text. Nothing in the program opens it, and its buttons do nothing.
class frmTestPrint : public QWidget
{
    Q_OBJECT

public:
    explicit frmTestPrint(QWidget* parent = nullptr);

    QFrame* linTop;
    // "Print text"
    QLineEdit* txtToPrint;
    QComboBox* cbHorAlignment;
    QComboBox* cbVerAlignment;
    QComboBox* cbTextSize;
    QComboBox* cbPrintTo;
    QComboBox* cbPaperAlign;
    QLineEdit* txtStartX;
    QLineEdit* txtStartY;
    QLineEdit* txtEndX;
    QLineEdit* txtEndY;
    QCheckBox* chkBold;
    QCheckBox* chkClearPrevPrint;
    QPushButton* cmdPrint;
    // "Print Line"
    QLineEdit* txtLineStartX;
    QLineEdit* txtLineStartY;
    QLineEdit* txtLineEndX;
    QLineEdit* txtLineEndY;
    QComboBox* cbDrawWidth;
    QCheckBox* chkClearPrevLine;
    QPushButton* cmdPrintLine;
    // "Print Picture"
    QPlainTextEdit* txtToSplit;
    QLineEdit* txtMaxLength;
    QPushButton* cmdSplitText;
    QPlainTextEdit* txtSplittedText;

private:
    void Form_Load();
};
