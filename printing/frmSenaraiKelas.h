#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// "QEL - Senarai Kelas": the students registered for a course, for one of its groups or all of them,
// as the academic database records them, with their number; read only. Print, Copy List and the
// two print options have no behaviour.
class frmSenaraiKelas : public QDialog
{
    Q_OBJECT

public:
    explicit frmSenaraiKelas(QWidget* parent = nullptr);
    ~frmSenaraiKelas() override;

    QComboBox* cbKursus;
    QComboBox* cbKumpulan;
    QLabel* lblNoOfStud;
    QListWidget* lstStudent;
    QPushButton* cmdDisplay;
    QPushButton* cmdCopyClipBoard;
    QPushButton* cmdPrint;
    QRadioButton* optPrint[2];

    // The group entry that stands for every group of the course.
    static constexpr const char* kAllGroups = "All Groups";

public Q_SLOTS:
    void cbKursus_Click();
    void cmdDisplay_Click();

private:
    struct Student {
        QString number;
        QString name;
    };

    void Form_Load();
    void doDisplayStudentList(const QString& crsCode, const QString& grp);
};
