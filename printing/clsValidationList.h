#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>

// The data of the validation list: for a set of courses, each course's code, name and open flag,
// and the course groups the login's faculty runs for it (group, maximum students, status, mode of
// study, open flag, programs and lecturers). Read from the timetable database; writes nothing.
// Rows are 1-based; an index outside the loaded rows is error 9. Nothing is trapped.
class clsValidationList
{
public:
    qint32 crsCnt() const { return m_crsCnt; }
    void setCrsCnt(qint32 count) { m_crsCnt = count; }
    // Kept for callers; the class itself does not use it.
    qint32 maxGrpCnt() const { return m_maxGrpCnt; }
    void setMaxGrpCnt(qint32 value) { m_maxGrpCnt = value; }

    QString getcrsCode(qint32 course) const;
    QString getcrsDescription(qint32 course) const;
    qint16 getopenForReg(qint32 course) const;
    qint32 getgrpCnt(qint32 course) const;
    QString getGrp(qint32 course, qint32 group) const;
    qint16 getcgOpenForReg(qint32 course, qint32 group) const;
    QString getcgModeOfStudy(qint32 course, qint32 group) const;
    QString getcgGrpStatus(qint32 course, qint32 group) const;
    qint32 getcgMaxStud(qint32 course, qint32 group) const;
    QString getcgProgram(qint32 course, qint32 group) const;
    QString getcgLecturer(qint32 course, qint32 group) const;

    // Loads every course (allCourse), or those whose ids are listed in crsIdString ("12,7,40"),
    // open ones first, each block by code. A load that finds no course sets crsCnt to 0 and keeps
    // the rest. An id list that is not decimal numbers separated by "," is error 13.
    void setDataPrintValidation(bool allCourse, const QString& crsIdString);

    // Told "n from N" before each course loads; the event loop then runs when it has not run for a
    // few hundredths of a second.
    void setProgress(std::function<void(const QString&)> progress) { m_progress = std::move(progress); }

private:
    struct CourseGroup {
        QString grp;
        qint16 openForReg = 0;
        QString modeOfStudy;
        QString grpStatus;
        qint32 maxStud = 0;
        QString program;
        QString lecturer;
    };
    struct Course {
        QString code;
        QString description;
        qint16 openForReg = 0;
        QVector<CourseGroup> groups;
    };

    const Course& course(qint32 course) const;
    const CourseGroup& group(qint32 course, qint32 group) const;
    // The faculty's course groups of the listed courses (every course for an empty list), by
    // course id, each with its programs and lecturers.
    QHash<qint32, QVector<CourseGroup>> loadCourseGroups(const QString& idList);
    // Lecturer names per (course id, group id).
    QHash<QPair<qint32, qint32>, QStringList> getCrsGrpLecturers(const QString& idList);

    qint32 m_crsCnt = 0;
    qint32 m_maxGrpCnt = 0;
    QVector<Course> m_courses;
    std::function<void(const QString&)> m_progress;
};
