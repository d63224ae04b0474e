#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// Courses and their equivalent codes. Courses are shared by every faculty: they live in the
// reference database's course table, named qeltest.dbo.subject in every statement so that it is
// reached from the data-database and timetable connections alike; the equivalent codes are rows of
// aEquivalentCode in the timetable database. The loaded rows are 1-based parallel arrays; the same
// arrays hold the one record that a save, a removal or an equivalent-code operation writes (each
// one-record setter makes its array a single element). Course ids are 32-bit: the table is shared
// by all faculties. Nothing is trapped: database errors reach the caller.
class clsCourse
{
public:
    // Id not 0: that course; else a code: the courses of that code; else every course through
    // qeltest.dbo.GetLstOfSbjALL. On the data-database connection.
    void setDataCourse(const qint32& id, const QString& code);
    qint32 crsCnt() const { return m_crsCnt; }
    qint32 getcrsId(qint32 i) const;
    QString getcrsCode(qint32 i) const;
    QString getcrsDisplayCode(qint32 i) const;
    QString getcrsName(qint32 i) const;
    qint16 getcrsCreditHrs(qint32 i) const;
    qint32 getcrsstfId(qint32 i) const;
    qint16 getcrsOpenForReg(qint32 i) const;
    QString getcrsStatus(qint32 i) const;
    // The id of a course code, 0 when none; the code of an id, empty when none.
    qint32 getcrsIdForCrsCode(const QString& code) const;
    QString getCrsCodeForcrsId(qint32 id) const;
    void setCrsCnt(qint32 count) { m_crsCnt = count; }

    // One-record id; an id of 0 is replaced by the id of the code given (0 when none).
    void setcrsId(const qint32& id, const QString& code);
    void setcrsCode(const QString& code);
    void setcrsName(const QString& name);
    void setcrsCreditHrs(qint16 hours);
    void setcrsstfId(qint32 staffId);
    void setcrsStatus(const QString& status);
    void setcrsOpenForReg(qint16 open);

    // True when the record was written; a code already used by another course (11) is refused.
    bool saveDataCrs();
    // True when the course was removed: refused (21, with its message) when a course group, an
    // equivalent code or a slot uses it, and asked first.
    bool deleteDataCrs();

    // The equivalent codes of the one-record code.
    void setEquivalentCode();
    void setCrsEquivCnt(qint16 count) { m_crsEquivCnt = count; }
    void setcrsEquivalent(const QString& code);
    qint16 crsEquivCnt() const { return m_crsEquivCnt; }
    QString getcrsEquivalent(qint32 i) const;
    // True when the code was added; false, with the window's message, when the course already has
    // exactly that code (another user may have added it since the list was read). Refused in words
    // (QelError) when another user has removed the course.
    bool saveEqCrsCode();
    bool deleteEqCrsCode();

    // Check codes of the class.
    static constexpr qint16 kCodeInUse = 11;
    static constexpr qint16 kCourseUsed = 21;
    static constexpr qint16 kEqCodeInList = 31;
    // The equivalent-code window's words for a code the course already has.
    static QString eqCodeInListText(const QString& course);

private:
    qint16 validateSaveCrs() const;
    bool isCrsCodeAlreadyExist() const;
    void doSaveCrs();
    qint16 validateDeleteCrs() const;
    bool isCrsUsed() const;
    void doDeleteCrs();
    qint16 validateEqCrsCode() const;
    qint16 validateNewEqCrsCode() const;
    // The condition on aEquivalentCode of the one-record equivalent code of that course.
    QString sameEqCrsCode(qint32 courseId) const;
    void doSaveEqCrsCode();
    void doDeleteEqCrsCode();
    void showCrsErrMsg(qint16 code) const;

    QVector<qint32> m_id;
    QVector<QString> m_code;
    QVector<QString> m_displayCode;
    QVector<QString> m_name;
    QVector<qint16> m_creditHrs;
    QVector<qint16> m_openForReg;
    QVector<qint32> m_stfId;
    QVector<QString> m_status;
    qint32 m_crsCnt = 0;
    QVector<QString> m_equivalent;
    qint16 m_crsEquivCnt = 0;
};
