#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/RowSet.h"

class BackupFile;
class Connection;

// Backup of one semester timetable database into a backup file made from the template: the 18
// tables copied row by row, then the file's backupinfo row. Also the catalogue's semesters and the
// checks on the template and on a chosen backup file. Restoring restores nothing.
class clsBackup
{
public:
    clsBackup();
    ~clsBackup();

    const QString& sourceDBName() const { return m_sourceDBName; }
    void setsourceDBName(const QString& name) { m_sourceDBName = name; }

    // backupinfo of the file the last doBackupData wrote: time stamp, semester and source database.
    void doUpdateBackupInfo(const QString& sem, const QString& dateTime);

    qint16 semCnt() const { return m_semCnt; }
    void setsemCnt(qint16 count) { m_semCnt = count; }
    // Entry dataIndex, 1 to semCnt, of the catalogue.
    QString getsemName(int dataIndex) const;
    QString getdbaseName(int dataIndex) const;
    void doLoadLstOfSemester();

    // The file's backupinfo names the login's timetable database (case counts).
    bool isBackupSemSimilarToSvr(const QString& accessFile);
    // The file's FacultyBranchCode setting is the login's faculty-branch code (case counts).
    bool isBackupBelongsToUserFaculty(const QString& accessFile);
    // The template's backupinfo says FileConfiguration "1.0".
    bool isFileConfigCurrent();

    // Copies the 18 tables of sourceDBName into targetDB, a copy of the template.
    void doBackupData(const QString& targetDB);
    // Told which table the backup copies ("Slot_Sbj (13 of 18)") when it starts one and again at
    // least every few tenths of a second while it copies its rows; the event loop then runs.
    void setProgress(std::function<void(const QString&)> progress) { m_progress = std::move(progress); }
    void doRestoreData(const QString& targetDB);
    QString getLastDateBackup() const { return {}; }

private:
    enum class Direction { Backup, Restore };
    struct Table;

    RowSet getSourceRs();
    RowSet getTargetRs();
    RowSet runOnServer(const QString& database);
    RowSet runOnFile();
    void doCopyTable(const Table& table, int number, int count);
    void showProgress(const Table& table, int number, int count);

    QString m_sourceDBName;
    Direction m_direction = Direction::Backup;
    QString m_accessFile;
    // Open for the whole of a backup, so that its inserts run in one transaction of the file.
    std::unique_ptr<BackupFile> m_file;
    // Open for the whole of a backup: one connection reads every table.
    std::unique_ptr<Connection> m_source;
    std::function<void(const QString&)> m_progress;
    qint16 m_semCnt = 0;
    QVector<QString> m_semName;
    QVector<QString> m_dbaseName;
};
