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
class QTreeWidget;
class Connection;
class clsGrpDtl;
class clsProgram;

// "QEL - Group Details": the course groups of one course with their contact hours, maximum, mode of
// study, status, open flag and programs; the Update frame edits the clicked group, or one property
// (or all) of every selected row, and Save writes them through the course-group class.
//
// One per process, loaded on first use and unloaded by Close; its callers open it through
// showForCourse. Handlers report run-time errors through the error trap under their own names.
class frmGrpDtl : public QDialog
{
    Q_OBJECT

public:
    static frmGrpDtl& instance();
    static bool exists();
    static void destroyInstance();
    // What every caller does with a course code: DoOpenGrpDtl, the code label, the course id, and
    // the window shown modally.
    static void showForCourse(const QString& crsCode);

    // Fills the list with the course groups of the course for the login's campus and faculty.
    void DoOpenGrpDtl(const QString& i_crsCode);

    QLabel* lblCrsCode;
    QTreeWidget* lvGrpDtl;
    QListWidget* lstGrpId;
    QLineEdit* txtCrsId;
    QLineEdit* txtGrpId;
    QGroupBox* fraUpdate;
    QLineEdit* txtGrp;
    QLineEdit* txtMaxStud;
    QComboBox* cbModeOfStudy;
    QComboBox* cbGrpStatus;
    QCheckBox* chkOpenReg;
    QListWidget* lstSelProgProgram;
    QComboBox* cbprgfaName;
    QListWidget* lstProgProgram;
    QPushButton* cmdInsert;
    QPushButton* cmdRemove;
    QCheckBox* chkApplyAll;
    QComboBox* cbApplyToAllGrp;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void lvGrpDtl_Click(int row);
    void cbprgfaName_Click();
    void cmdInsert_Click();
    void cmdRemove_Click();
    void chkApplyAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    void done(int result) override;

private:
    friend class frmGrpDtlAccess; // tests reach the central connection, which nothing opens

    explicit frmGrpDtl(QWidget* parent = nullptr);
    ~frmGrpDtl() override;
    void buildLayout();
    void Form_Load();
    void setSaveColour(bool triggerOn);

    bool isFacultyWithItsProgSelected();
    bool isSelFacultyProgInLst();
    bool isLstFacultyProgInProgLst();
    bool isNotValidToSave();
    QList<int> selectedRows() const;

    // The window's own connection to the catalogue database of the central server, as the
    // database-manager login: opened after that login's test, or, when the test fails, the message
    // that the central update cannot be done (and it is marked so); Close closes it when open.
    enum class CentralSvr { Open, Close };
    void doConnectCentralSvr(CentralSvr action);
    // Campus and faculty ids of the login's faculty-branch row, over that connection.
    void setFacultyIds();

    QString m_crsCode;
    std::unique_ptr<Connection> m_centralConn;
    bool m_centralUpdatePossible = false;
    qint32 m_campusId = 0;
    qint32 m_facultyId = 0;
    std::unique_ptr<clsGrpDtl> m_groups;
    std::unique_ptr<clsProgram> m_programs;
};
