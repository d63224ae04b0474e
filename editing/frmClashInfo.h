#pragma once

#include <QDialog>
#include <memory>

#include "editing/clsClashInfo.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

// "QEL - Clash Slot Info": the register of course-group pairs that do not clash. The user marks a
// pair of course groups whose slots overlap, removes a pair and prints the register. The two
// editing buttons are green while the faculty's automatic central logging is on, red otherwise.
class frmClashInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmClashInfo(QWidget* parent = nullptr);
    ~frmClashInfo() override;

    QGroupBox* fraCrsGrp;
    QComboBox* cbCrs1;
    QComboBox* cbGrp1;
    QComboBox* cbCrs2;
    QComboBox* cbGrp2;
    QPushButton* cmdMarkNotClash;
    QListWidget* lstClashInfo;
    QPushButton* cmdRemove;
    QPushButton* cmdPrint;
    QPushButton* cmdRefreshClashLst;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cbCrs1_Click();
    void cbCrs2_Click();
    void cmdMarkNotClash_Click();
    void cmdRemove_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

private:
    void Form_Load();
    void doLoadCourses();
    void doLoadClashList();
    void fillGroups(QComboBox* course, QComboBox* groups);
    void setButtonColours(bool triggerOn);
    // After a change made while the flag is set: a trigger found off now clears it.
    void recheckTrigger();
    clsClashInfo& clashInfo();

    std::unique_ptr<clsClashInfo> m_register;
};
