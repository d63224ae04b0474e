#pragma once

#include <QDialog>
#include <memory>

#include "masterdata/MasterDataForm.h"
#include "masterdata/clsCourse.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class SimpleCombo;

// "QEL - Course Data": the courses of the shared course table one at a time, their timetable and
// group details, and on the second tab their equivalent codes. Only courses approved in Vessa reach
// the timetable and the group details. New, Save and Remove are designed invisible (Remove also
// disabled).
class frmDataCourse : public QDialog
{
    Q_OBJECT

public:
    explicit frmDataCourse(QWidget* parent = nullptr);

    // Shows the equivalent codes of the course chosen on the second tab; also the list's refresh.
    void cbcrsForEqvCode_Click();

    QTabWidget* sstCourse;
    QWidget* tabCourse;
    QWidget* tabEqCode;

    SimpleCombo* cbCrs;
    QGroupBox* fraCrsDetails;
    QLabel* lblCourseCode;
    QLineEdit* txtCourseCode;
    QLabel* lblCrsName;
    QPlainTextEdit* txtCrsName;
    QLabel* lblCrdHrs;
    QLineEdit* txtCrdHrs;
    QLabel* lblCoordinator;
    QComboBox* cbCoordinator;
    QLabel* lblStatus;
    QLineEdit* txtStatus;
    QCheckBox* chkOpenForReg;
    QPushButton* cmdDisplayTT;
    QPushButton* cmdGrpDtl;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QLineEdit* txtSbjId;

    SimpleCombo* cbcrsForEqvCode;
    QGroupBox* fraEqCode;
    QListWidget* lstEqCode;
    QPushButton* cmdAddEqCode;
    QPushButton* cmdRemoveEqCode;

    QPushButton* cmdExit;

    // The most characters a course name takes.
    static constexpr int kCrsNameLength = 50;

private:
    void loadCourseList(ListControl list);
    void loadCoordinators();
    void displayCourse();
    void newCourse();
    qint16 validateSave();
    bool saveCourse(qint32 id);
    qint16 validateRemove();
    bool removeCourse(const QString& code);
    void cmdAddEqCode_Click();
    bool isEqCodeInList(const QString& code) const;
    void cmdRemoveEqCode_Click();
    void cmdGrpDtl_Click();
    void showErrMsg(qint16 errCode);

    clsCourse m_course;
    std::unique_ptr<MasterDataForm> m_form;
};
