#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Backup of a chosen semester timetable database into a new backup file, and the list of the
// backup files. Restore checks a chosen file against the login and asks, but restores nothing;
// then it clears the main window's grid.
class frmBackupRestoreDB : public QDialog
{
    Q_OBJECT

public:
    explicit frmBackupRestoreDB(QWidget* parent = nullptr);

    QComboBox* cbSemester;
    QLineEdit* txtLocation;
    QPushButton* cmdBackup;
    QListWidget* lstDBName;
    QListWidget* lstBackup;
    QPushButton* cmdView;
    QPushButton* cmdRestore;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cbSemester_Click();
    void cmdBackup_Click();
    void cmdRestore_Click();
    void cmdView_Click();
    void cmdClose_Click();

private:
    void doLoadLstOfBackupFile();
    void doFillSemester();
    void doCopyFile(const QString& source, const QString& target);
    void doViewBackup();
    QString getLatestTimetableName();
};
