#pragma once

#include <QDialog>
#include <memory>

#include "masterdata/FacultyTable.h"
#include "masterdata/MasterDataForm.h"
#include "masterdata/clsGrp.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SimpleCombo;

// "QEL - Data Group": the student groups of the login's campus and faculty, one shown in the
// details frame; New, Save, Remove (designed disabled), Timetable and Close of the master-data
// pattern. A group takes a new name only while course registration has not started.
class frmDataGrp : public QDialog
{
    Q_OBJECT

public:
    explicit frmDataGrp(QWidget* parent = nullptr);

    SimpleCombo* cbGrp;
    QGroupBox* fraGrpDetails;
    QLabel* lblGrpName;
    QLineEdit* txtGrpName;
    QLabel* lblGrpDescript;
    QPlainTextEdit* txtGrpDescript;
    QPushButton* cmdDisplayTT;
    QLineEdit* txtGrpId;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QPushButton* cmdExit;

private:
    void displayGrp(const QString& name);
    qint16 validateSave();
    qint16 validateRemove();
    bool isGrpAlreadyExist(const QString& name, qint32 grpId);
    bool isGrpUsedInSlot(const QString& name);
    void saveGrp(qint32 grpId);
    void deleteGrp(const QString& name);
    void showErrMsg(qint16 errCode);

    clsGrp m_grp;
    FacultyTable m_table;
    std::unique_ptr<MasterDataForm> m_form;
};
