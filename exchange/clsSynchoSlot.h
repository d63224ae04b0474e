#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// Read-only comparison of the groups of one course in the current timetable with the same groups
// in another timetable database (the target, on a faculty's or branch's server). Groups and courses
// are matched by name and code, never by id. Per group: whether the target has it, the slots, staff
// and rooms the target lacks, and how the course-group values and programs differ. Lists are
// 1-based (1..grpCnt); setting grpCnt empties every result.
class clsSynchoSlot
{
public:
    qint16 grpCnt() const { return m_grpCnt; }
    void setGrpCnt(qint16 count);

    // Element dataIndex (1..grpCnt); an index outside is the caller's error.
    QString getgrpName(qint16 dataIndex) const;
    QString getgrpExist(qint16 dataIndex) const;
    QString getslotDifference(qint16 dataIndex) const;
    QString getroomDifference(qint16 dataIndex) const;
    QString getstaffDifference(qint16 dataIndex) const;
    QString getmaxStudDifference(qint16 dataIndex) const;
    QString getmodeOfStudyDifference(qint16 dataIndex) const;
    QString getgrpStatusDifference(qint16 dataIndex) const;
    QString getopenRegDifference(qint16 dataIndex) const;
    QString getprogramDifference(qint16 dataIndex) const;

    void setGrpName(qint16 dataIndex, const QString& grpName);

    // Compares every named group of the course (its code) with the target database on remoteHost;
    // gSyncServer and gSyncDB keep the target afterwards. A failing statement ends the comparison
    // with its error; the groups compared before keep their results.
    void doSynchronizeCourseGroup(const QString& remoteHost, const QString& remoteDB,
                                  const QString& remoteCourse);

private:
    bool isGrpExistInDB(const QString& crsCode, const QString& grpName, bool local) const;
    void setSlotDifference(const QString& crsCode, const QString& grpName, qint16 i);
    void setStaffDifference(const QString& crsCode, const QString& grpName, qint16 i);
    void setRoomDifference(const QString& crsCode, const QString& grpName, qint16 i);
    void setCrsGrpDifference(const QString& crsCode, const QString& grpName, qint16 i);

    QVector<QString> m_grpName, m_grpExist, m_slotDifference, m_roomDifference, m_staffDifference,
        m_maxStudDifference, m_modeOfStudyDifference, m_grpStatusDifference, m_programDifference,
        m_openRegDifference;
    qint16 m_grpCnt = 0;
};
