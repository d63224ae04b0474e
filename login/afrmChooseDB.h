#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

// The timetable choice: a faculty/branch and a semester of the catalogue, opened as the current
// timetable with the menus, edit status and caption set again for it.
class afrmChooseDB : public QDialog
{
    Q_OBJECT

public:
    explicit afrmChooseDB(QWidget* parent = nullptr);

    QComboBox* cbFacultyBranch;
    QListWidget* lstSvrIP;
    QComboBox* cbSemester;
    QListWidget* lstDBName;
    // Designed disabled: no step enables it.
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cbFacultyBranch_Click();
    void cmdSelect_Click();

private:
    void Form_Load();
    void loadFacultyBranches();
    void loadTimetables();
};
