#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "workload/clsATA.h"

class QLabel;
class QLineEdit;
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
    friend class frmATAAnalysisAccess; // tests reach the mode routines that nothing calls

    void cmdDisplay_Click();
    void cmdPrint_Click();
    void cmdTransfer_Click();
    void doPrintATA();
    clsATA& ata();
    // The mode text ("1", "3") of the mode box; nothing sets the box, so without one they do nothing.
    void setModeText3();
    void setModeText1();
    // Unless a Display runs, the mode box's "1", "2" or "3" sends Alt+D, Alt+S or Alt+M to the window.
    void doModeShortcut();

    std::unique_ptr<clsATA> m_ata;
    bool m_busy = false;
    QPointer<QLineEdit> m_modeText;
};
