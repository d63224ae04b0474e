#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Schema upgrades of the semester timetable databases of the current server: the alterations
// switched on centrally and not yet recorded for the login's faculty-branch code are applied to
// every database of the server's catalogue and recorded. Nothing in the windows creates it.
class clsAlterDatabase
{
public:
    qint16 adbIdCnt() const { return m_adbIdCnt; }
    void setadbIdCnt(qint16 value) { m_adbIdCnt = value; }

    // The pending alterations.
    void setDataUpdateHistory();
    // 0: the pending alterations (read again under the upgrade's lock) were applied and recorded;
    // 1: a database is not owned by the database-manager login, and nothing was altered. A failing
    // statement reaches the caller.
    qint16 doAlterDatabase();

private:
    // The semester databases of the current server's catalogue, in the catalogue's order.
    void doLoadLstOfSemester();
    bool isRegmasterDBOwner(const QString& dbName);
    // 1: the staff's job category.
    void doAddStaffJobCategory();
    // 2: the programs' faculty code, and the programs in line with the reference list.
    void doSyncProgramTable();
    qint32 getNewProgramId(const QString& dbName);
    bool isProgramExist(const QString& programCode, const QString& dbName);
    void setAlterationDone(qint32 adbId);

    QList<qint32> m_adbId;
    qint16 m_adbIdCnt = 0;
    QStringList m_dbName;
};
