#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "workload/clsATA.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The ATA list of the login's campus and faculty: shown in a list view, printed through the table
// printer, and (through a button that stays hidden) transferred into the faculty's ATA_ table.
class frmATAAnalysis : public QDialog
{
public:
    explicit frmATAAnalysis(QWidget* parent = nullptr);
    ~frmATAAnalysis() override;

    // Builds the list and fills the list view.
    void DodisplayATAallStaff();

    // The ten list texts of row i, and the nine printed cells of row i ("-" for missing values).
    static QStringList listTexts(const clsATA& ata, qint32 i);
    static QStringList printedCells(const clsATA& ata, qint32 i);

    QTreeWidget* lvATA;
    QPushButton* cmdDisplay;
    QPushButton* cmdPrint;
    QPushButton* cmdTransfer;
    QLabel* lblInfo;
    QPushButton* cmdClose;

private:
    void cmdDisplay_Click();
    void cmdPrint_Click();
    void cmdTransfer_Click();
    void doPrintATA();
    clsATA& ata();

    std::unique_ptr<clsATA> m_ata;
    bool m_busy = false;
};
