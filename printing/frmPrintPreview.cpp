/*
 * Builds a fixed-size dialog at twip positions: a File menu with Print and Close, a vertical
 * scroll bar, and a timer ticking every second. Only Close has a handler; it closes the dialog
 * through the error trap.
 */
#include "printing/frmPrintPreview.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include "common/FixedDialog.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"

frmPrintPreview::frmPrintPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrintPreview");
    setWindowTitle("QEL - Print Preview");
    setFixedSingleBorder(this, 11940, 10455);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("File");
    mnFile = file->menuAction();
    mnFile->setObjectName("mnFile");
    mnPrint = file->addAction("Print");
    mnPrint->setObjectName("mnPrint");
    mnClose = file->addAction("Close");
    mnClose->setObjectName("mnClose");
    connect(mnClose, &QAction::triggered, this, &frmPrintPreview::mnClose_Click);
    // The bar is sized after setFixedSingleBorder, so width() is already the dialog's fixed width.
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    // Shifted down by the menu bar's height, because the bar takes the top of the client area and
    // the design's twips count from below it.
    VScroll1->setGeometry(twipsRect(10440, 120, 255, 8775).translated(0, bar->height()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    Timer1->start(); // its tick has no work

    centreOnScreen(this);
}

void frmPrintPreview::mnClose_Click()
{
    modErrorTrap::run(
        "mnClose_Click", [&] { close(); }, modErrorTrap::Report::Trap);
}
