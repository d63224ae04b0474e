#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The register of course-group pairs that do not clash (table aClashInfo, shared by every faculty of
// the timetable database): the pairs with their course codes and group names, the overlap test of
// two course groups, marking a pair (once, in either order) and removing one. While the faculty's
// automatic central logging is on (gCentralTriggerOn), each change is also written as a row of the
// faculty's central clash change table and the faculty's request flag is raised.
//
// Register, course and group ids are 32-bit: the course table is shared by all faculties. Nothing
// is trapped: a database error or an entry index outside 1..ciCnt (error 9) reaches the caller.
class clsClashInfo
{
public:
    qint32 ciCnt() const { return m_ciCnt; }
    void setciCnt(qint32 count) { m_ciCnt = count; }
    // Entry i (1 to ciCnt) of the last load.
    qint32 getciId(qint32 i) const;
    QString getcrsCodeClash1(qint32 i) const;
    QString getgrpClash1(qint32 i) const;
    QString getcrsCodeClash2(qint32 i) const;
    QString getgrpClash2(qint32 i) const;

    // Loads the register ordered by first course, first group, second course, second group, and
    // deletes the rows whose course or group no longer exists.
    void setDataClashInfo();
    // True when a slot of the first course group overlaps a slot of the second on the same day.
    bool isGrpClash(const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                    const QString& grp2);
    // Deletes the entry; logs action 0 centrally while the trigger is on.
    void doRemoveClash(qint32 ciId, const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                       const QString& grp2);
    // Adds the pair unless it is registered in either order; logs action 1 centrally while the
    // trigger is on.
    void doMarkClash(const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                     const QString& grp2);

private:
    struct Entry {
        qint32 id = 0;
        QString crsCode1, grp1, crsCode2, grp2;
    };

    const Entry& entry(qint32 i) const;
    bool isClashRecorded(const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                         const QString& grp2);
    void doLogClashChange(const QString& crsCode1, const QString& grp1, qint32 grpId1,
                          const QString& crsCode2, const QString& grp2, qint32 grpId2, qint32 action,
                          qint32 ciId);
    qint32 getNewciId();

    QVector<Entry> m_entries;
    qint32 m_ciCnt = 0;
};
