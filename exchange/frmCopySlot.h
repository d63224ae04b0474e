#pragma once

#include <QDialog>
#include <memory>

#include "exchange/clsCopySlot.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// "QEL - Import Slot": another faculty's or branch's timetable (faculty/branch, then semester), a
// course in it, the course's groups with the slots of one of them, and the import of the slots of
// the checked groups into the current timetable. Its menu item is designed hidden.
class frmCopySlot : public QDialog
{
    Q_OBJECT

public:
    explicit frmCopySlot(QWidget* parent = nullptr);
    ~frmCopySlot() override;

    QGroupBox* fraSource;
    QComboBox* cbFacultyBranch;
    QComboBox* cbSemester;
    QComboBox* cbCourseCode;
    QGroupBox* fraCopyItems;
    // 0 "Group" (always on), 1 "Staff", 2 "Room".
    QCheckBox* chkCopyOption[3];
    QPushButton* cmdCopy;
    QGroupBox* fraSlot;
    QCheckBox* chkSelectAll;
    QListWidget* lstGrp;
    QTreeWidget* lvGrpDtl;
    QLineEdit* txtContactSvr;
    QListWidget* lstDBName;
    QListWidget* lstSbjSlotId;
    QListWidget* lstCrsCode;
    QListWidget* lstSvrIP;
    QProgressBar* pbCopySlot;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cbFacultyBranch_Click();
    void cbSemester_Click();
    void cbCourseCode_Click();
    void lstGrp_Click();
    void chkSelectAll_Click();
    void cmdCopy_Click();
    void cmdClose_Click();
    // No closing while an import runs.
    void reject() override;

private:
    void doLoadLstOfFacultyBranch();
    void setUpSlotColumns();
    void showSlots();
    // Runs the removal of same-name groups and the import in one transaction; the import's result.
    qint16 doImport(const QStringList& names, const QVector<qint32>& ids);
    clsCopySlot& copySlot();

    std::unique_ptr<clsCopySlot> m_copySlot;
    bool bOnSelectAll = false;
    bool m_importRunning = false;
};
