#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

// "Create New Timetable": the next semester, preset centrally, and the checks that must pass before
// clsCreateDB makes its timetable database.
class DBMaintenance : public QDialog
{
    Q_OBJECT

public:
    explicit DBMaintenance(QWidget* parent = nullptr);

    QGroupBox* fraDB;
    QComboBox* cbStartMonth;
    QComboBox* cbStartYear;
    QComboBox* cbEndMonth;
    QComboBox* cbEndYear;
    QPushButton* cmdCreate;
    QPushButton* cmdClose;
    QProgressBar* pbCreateNewTT;

    // 0 when the semester may be created; 1 a list has no choice; 2 the semester is in the catalogue.
    int getInputError(const QString& description);
    bool isSemesterExist(const QString& description);

public Q_SLOTS:
    void cmdCreate_Click();
    void cmdClose_Click();

private:
    void Form_Load();
    void setDefaultSemester();
    void showInputError(int code);
    // The semester of the four lists as the catalogue names it ("Jun25Oct25").
    QString semesterDescription() const;
};
