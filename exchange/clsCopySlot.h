#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>

#include "platform/RowSet.h"

class QProgressBar;

// The slot import's data class. It points at a source (a server, a timetable database on it and a
// course) and lists from it the semesters of the server's catalogue, the courses, the groups of a
// course and the slots of a course and group with their staff, groups and rooms; every source
// statement runs on a connection of its own. The import half copies the slots of chosen groups
// into the current timetable. Lists are 1-based; a loader replaces its list whole, and one that
// finds no row sets its count to 0 and leaves the old elements. Ids are 32-bit.
class clsCopySlot
{
public:
    // The results of doCopySlot.
    enum ImportError : qint16 {
        kImportDone = 0,
        kCourseNotInLocalDB = 1,
        kCourseHasSlots = 2,
    };

    // The group list: with maxGrpCnt 1 or more it is emptied to that many elements and nothing is
    // stored; otherwise the name is stored as element dataIndex.
    void setGrp(int dataIndex, const QString& grp, int maxGrpCnt);
    void setgrpId(int dataIndex, qint32 grpId);

    // Writing a count resizes no list.
    qint32 grpCnt() const { return m_grpCnt; }
    void setGrpCnt(qint32 count) { m_grpCnt = count; }
    qint32 slotCnt() const { return m_slotCnt; }
    void setSlotCnt(qint32 count) { m_slotCnt = count; }
    qint32 crsCnt() const { return m_crsCnt; }
    void setCrsCnt(qint32 count) { m_crsCnt = count; }
    qint32 semCnt() const { return m_semCnt; }
    void setSemCnt(qint32 count) { m_semCnt = count; }

    const QString& sourceSvr() const { return m_sourceSvr; }
    void setSourceSvr(const QString& server) { m_sourceSvr = server; }
    const QString& sourceDB() const { return m_sourceDB; }
    void setSourceDB(const QString& database) { m_sourceDB = database; }
    const QString& curCourse() const { return m_curCourse; }
    void setCurCourse(const QString& course) { m_curCourse = course; }
    qint32 curcrsId() const { return m_curcrsId; }
    void setCurcrsId(qint32 id) { m_curcrsId = id; }

    // Element dataIndex (1..count) of a list; an index outside is the caller's error.
    QString getsemName(int dataIndex) const;
    QString getdbName(int dataIndex) const;
    QString getcrsCode(int dataIndex) const;
    qint32 getcrsId(int dataIndex) const;
    QString getGrp(int dataIndex) const;
    qint32 getgrpId(int dataIndex) const;
    QString getstaffString(int dataIndex) const;
    QString getgrpString(int dataIndex) const;
    QString getRoomString(int dataIndex) const;
    QString getslotString(int dataIndex) const;
    qint32 getslotsbjId(int dataIndex) const;

    // One echo (32 bytes, 200 ms) to the host of a server address ("host" or "host,port"): 0 when
    // it answered (ModData::pingServer).
    static qint32 pingSourceServer(const QString& server);

    // Browsing (set sourceSvr first; sourceDB for all but the semesters).
    void doLoadLstOfSemester();
    void doLoadLstOfCourse();
    // The groups of curCourse that have a slot of it and a course group of it.
    void doLoadLstOfGrpForCourse();
    // The slots of curcrsId and the group; slotsbjIdOnly fills the slot ids alone.
    void loadLstOfSlotForCourseAndGrp(qint32 grpId, const bool& slotsbjIdOnly);

    // Import, on the current timetable, within the login's campus and faculty. The caller runs the
    // removal and the import in one transaction holding importIdTables() (TimetableTransaction).
    static QStringList importIdTables();
    bool isGrpExistInLocalDB(const QString& crsCode, const QString& grpName);
    // Removes the course group of that course and group, and the slots of the course that carry the
    // group, with every row that refers to those slots.
    void removePreviousGroup(const QString& crsCode, const QString& grpName);
    // Copies the slots of curCourse that carry a group of the group list (1..grpCnt) from the source,
    // with their groups and, on request, staff and rooms; the progress bar, when set, follows.
    qint16 doCopySlot(bool copyStaff, bool copyRoom);
    static QString getErrMsg(qint16 errNum);
    // "Group X", "Staff X" or "Room X" for every member of the last import that could not be read
    // from the source and was left out.
    const QStringList& skippedItems() const { return m_skipped; }
    void setProgressBar(QProgressBar* bar) { m_progress = bar; }

private:
    RowSet openSourceRecordset(const QString& statement) const;
    RowSet openSourceManagerRecordset(const QString& statement) const;
    QString getSourceSlotStaffList(qint32 slotId) const;
    QString getSourceSlotGrpList(qint32 slotId) const;
    QString getSourceSlotRoomList(qint32 slotId) const;
    QString joinedFirstColumn(const QString& statement, const QString& column) const;

    // Links each member that the source statement lists (column) to the new slot once, by its
    // local id; a member without one is left out.
    void linkSourceMembers(const QString& statement, const QString& column, const QString& table,
                           const QString& linkColumns, const QString& idColumn, qint32 newSlotId,
                           const std::function<qint32(const QString&)>& localId,
                           const std::function<QString(qint32)>& linkValues);
    void doImportSlotGrp(const QString& grpName, qint32 newSlotId);
    void doImportSlotStaff(qint32 sourceSlotId, qint32 newSlotId);
    void doImportSlotRoom(qint32 sourceSlotId, qint32 newSlotId);
    void doImportCourseGroup(qint32 localGrpId, qint32 newSlotId, const QString& grpName);
    qint32 getSourceCgId(const QString& grpName) const;
    qint32 getLocalStaffId(const QString& staffNum);
    qint32 getLocalGrpId(const QString& grpName);
    qint32 getLocalRoomId(const QString& room);
    void setLocalCrsId();
    qint32 doImportSlotSbj(qint32 sourceSlotId);
    qint16 getLocalItId(const QString& itType) const;
    qint16 chkImportCondition() const;
    bool isSlotExistForCourse() const;
    bool isCourseExistInLocalDB() const;
    // Inserts a missing member read from the source under the login's campus and faculty; its id.
    qint32 insertMember(const QString& table, const RowSet& source, const QStringList& columns);

    QString m_sourceSvr;
    QString m_sourceDB;
    QString m_curCourse;
    qint32 m_curcrsId = 0;
    qint32 m_localCrsId = 0;

    QVector<QString> m_semName, m_dbName;
    qint32 m_semCnt = 0;
    QVector<QString> m_crsCode;
    QVector<qint32> m_crsId;
    qint32 m_crsCnt = 0;
    QVector<QString> m_grp;
    QVector<qint32> m_grpId;
    qint32 m_grpCnt = 0;
    QVector<QString> m_staffString, m_grpString, m_roomString, m_slotString;
    QVector<qint32> m_slotsbjId;
    qint32 m_slotCnt = 0;

    QStringList m_skipped;
    QProgressBar* m_progress = nullptr;
};
