#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The course groups of one course: loaded for the group details window with their weekly contact
// hours and programs, or carrying one save of entered values for the selected groups into the
// timetable database (or the staging database), the registration system's class records and, while
// the faculty's central trigger is on, the central change log.
//
// Save options: 0 maximum, 1 mode of study, 2 status, 3 open flag, 4 programs, 5 and -1 all of them;
// any other value writes nothing locally. The registration system is written for every value.
class clsGrpDtl
{
public:
    clsGrpDtl();

    qint32 cgCrsId() const { return m_cgCrsId; }
    void setcgCrsId(qint32 id) { m_cgCrsId = id; }
    qint32 saveOption() const { return m_saveOption; }
    void setsaveOption(qint32 option) { m_saveOption = option; }
    qint32 grpCnt() const { return qint32(m_groups.size()); }
    void setgrpCnt(qint32 count);

    // The course group of a course code and group name of the login's campus and faculty; 0 if none.
    qint32 getcgIdForCrsGrp(const QString& i_crsCode, const QString& i_grp);
    // Loads the course groups of the course: all of them for an empty group name, else that one.
    void setGrpDtl(const QString& i_crsCode, const QString& i_grp);

    // Loaded values of group dataIndex (1-based).
    qint32 getcgId(int dataIndex) const;
    QString getcggrp(int dataIndex) const;
    qint32 getcgGrpId(int dataIndex) const;
    qint32 getContHrs(int dataIndex) const;
    qint32 getcgMaxStud(int dataIndex) const;
    QString getcgModeOfStudy(int dataIndex) const;
    QString getcgGrpStatus(int dataIndex) const;
    qint32 getcgOpenReg(int dataIndex) const;
    qint32 getcgpProgCnt(int dataIndex) const;
    QString getcgpProgram(int grpIndex, int dataIndex) const;
    qint32 getcgpprgId(int grpIndex, int dataIndex) const;

    // Entered values of a save, the same for every group of it. An empty status or mode (the box
    // showed no entry) keeps each group's stored value.
    void setcgMaxStud(qint32 i_cgMaxStud) { m_enteredMax = i_cgMaxStud; }
    void setcgCurStud(qint32) {}
    void setcgWaitingLst(qint32) {}
    void setcgCurWaitingLst(qint32) {}
    void setcgGrpStatus(const QString& i_cgGrpStatus) { m_enteredStatus = i_cgGrpStatus; }
    void setcgOpenReg(qint32 i_cgOpenReg) { m_enteredOpenReg = i_cgOpenReg; }
    void setcgModeOfStudy(const QString& i_cgModeOfStudy) { m_enteredMode = i_cgModeOfStudy; }
    void setcgpProgCnt(int dataIndex, int curProgCnt);
    void setsmaxProgCnt(int maxProgCnt);
    void setcgpProgram(const QString& i_cgpProgram, int i_curgrpCnt, int i_curprgCnt);
    void setcgpprgId(qint32 i_cgpprgId, int i_curgrpCnt, int i_curprgCnt);
    void setcgId(qint32 i_cgId, int i_cgCnt);
    void setcgGrpId(qint32 i_cgGrpId, int i_cgCnt);

    // The save; useLocal 0 writes the staging database, any other value the timetable database.
    void doUpdateGrpDtl(int useLocal);
    // The whole save of the window: the timetable database, and with the central log the change
    // rows and the staging database. A failure after something was stored names what was.
    void doSave(bool withChanges);

    // Central change log: the change rows of the saved groups and the faculty's request flag.
    void doUpdateaChangesTables();
    // The pair is on the faculty's central course-group list.
    bool iscgIdExistInCentralSvr(qint32 i_crsId, qint32 i_grpId);
    void UpdateTriggerCentralSvrStatusAtQEL(const QString& statusString);
    // The faculty's central row has its automatic trigger on.
    bool getTriggerCentralSvrStatusFromCentral();

    // The code sent to the registration system as the faculty of campuses 2 and 85.
    static QString mapFacultyCode(const QString& code);

private:
    struct Group {
        qint32 cgId = 0;
        QString grp;
        qint32 grpId = 0;
        qint32 contHrs = 0;
        qint32 maxStud = 0;
        QString mode;
        QString status;
        qint32 openReg = 0;
        QVector<QString> programs;
        QVector<qint32> prgIds;
        // The maximum written for this group by a save, once the registration check has run.
        std::optional<qint32> savedMax;
    };

    const Group& group(int index) const;
    Group& group(int index);

    qint32 getNewcgpId();
    bool isGrpDtlChanged(qint32 cgId);
    // The change rows' inserts, added to rows.
    void doInsertChangesSlotInfo(QStringList& rows);
    QString getcgpProgramLst(qint32 cgId);
    QString getSlotRoomLst(qint32 slotId);
    QString getGrpForGrpId(qint32 grpId);
    QString getSbjCodeForSbjId(qint32 sbjId);
    void doInsertChangesGrpProp(qint32 grpId, QStringList& rows);
    QString getcgSlotInfo(qint32 cgId);

    // Steps of a save for one group.
    QString ombrelFacultyClause() const;
    void writeLocal(Group& g, int useLocal, const QString& status, const QString& mode);
    QString ombrelSlotList(const Group& g);
    QString ombrelProgramList(const Group& g);
    // From a catch block of the save: the error as it is while nothing was stored, else one that
    // also names what was (m_saved).
    [[noreturn]] void throwWithSaved(long number) const;

    qint32 m_cgCrsId = 0;
    qint32 m_saveOption = 0;
    int m_maxProgCnt = 0;
    QVector<Group> m_groups;
    qint32 m_enteredMax = 0;
    QString m_enteredStatus;
    qint32 m_enteredOpenReg = 0;
    QString m_enteredMode;
    // What the save has stored so far, in order ("group G1 in the timetable").
    QStringList m_saved;
};
