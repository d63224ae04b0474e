#pragma once

#include <QDialog>

class QAction;
class QScrollBar;
class QTimer;

// The empty print preview "QEL - Print Preview": a scroll bar, a timer whose tick does nothing,
// and the menu File with Print (no handler) and Close. Nothing in the program opens it.
class frmPrintPreview : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintPreview(QWidget* parent = nullptr);

    QScrollBar* VScroll1;
    QTimer* Timer1;
    QAction* mnFile;
    QAction* mnPrint;
    QAction* mnClose;

private:
    void mnClose_Click();
};
