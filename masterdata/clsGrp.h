#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include "common/ListControl.h"

// The student groups of the login's campus and faculty (table Grp): the loaded list, lookups by
// name and id, and the rename test. Holds no connection; a failing statement raises to the caller.
class clsGrp
{
public:
    qint32 grpCnt() const { return m_grpCnt; }
    void setgrpCnt(qint32 count) { m_grpCnt = count; }
    // Position 1 to grpCnt of the loaded list.
    QString getGrp(qint32 dataIndex) const;
    qint32 getgrpId(qint32 dataIndex) const;
    // Loads the faculty's groups by name: all of them for course id 0, else those that have a
    // course-group record for that course.
    void setDataGrp(qint32 i_crsId);
    // The id of the faculty's group of that name; 0 when none.
    qint32 getgrpIdForGrp(const QString& i_grp) const;
    // The name of the group with that id; empty when none.
    QString getGrpForgrpId(qint32 i_grpId) const;
    // True when the stored name of that id, trimmed, differs from the new name (letter case
    // counts); false for id 0 or an unknown id.
    bool isGrpNameChanged(qint32 i_grpId, const QString& i_newgrpName) const;
    // True while the faculty's central row allows new group names (faGrpUpdate = 1: course
    // registration has not started).
    bool isGrpNameChangeAllowed() const;

private:
    QVector<QString> m_grp;
    QVector<qint32> m_grpId;
    qint32 m_grpCnt = 0;
};

// Refills a list with the groups that have a course group of the course (clsGrp::setDataGrp), each
// with its group id as item data, then the entry lastEntry (item data 0) when one is given.
void fillCourseGroupList(ListControl list, qint32 crsId, const QString& lastEntry = {});
