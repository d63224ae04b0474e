#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>

// What step 1 of the transfer writes from, read for the whole faculty in a few statements instead of
// per course, course group and slot: each list in the order the per-item reads give it. Only the
// login's campus and faculty count: slots (Slot_Sbj) and groups (Grp) of another faculty sharing the
// timetable database are never read. Statements go through gSQL to the current timetable database.
struct TransferRunData {
    struct CourseGroup {
        qint32 cgId = 0;
        qint32 grpId = 0;
        QString grp;
        QString sbjCode;
        QString maxStud;
        QString grpStatus;
        qint32 openReg = 0;
        QString modeOfStudy;
    };
    struct Slot {
        qint32 slotId = 0;
        QString dayIndex;
        QString startIndex;
        QString endIndex;
        QString itType;
    };

    // (group id, group name) of the groups with a course group that attend a slot of the course, by
    // group name.
    QHash<qint32, QVector<QPair<qint32, QString>>> groupsOfCourse;
    // The course groups of each course, by group name.
    QHash<qint32, QVector<CourseGroup>> courseGroupsOfCourse;
    // "day:start;end" of each slot of a course group, ordered by day, start and end, joined by ",".
    QHash<qint32, QString> slotListOfCourseGroup;
    // Staff_No of the last staff row of a course group's slots, in staff-number order, that has one;
    // absent when none has.
    QHash<qint32, QString> staffNoOfCourseGroup;
    // Program codes of each course group, as stored (padded), in the order of its links.
    QHash<qint32, QStringList> programsOfCourseGroup;
    // Slots of (course id, group id), by slot id.
    QHash<QPair<qint32, qint32>, QVector<Slot>> slotsOfGroup;
    // Room names of each slot, in the order of its links.
    QHash<qint32, QStringList> roomsOfSlot;

    // Reads everything; `between` runs after each statement (the event loop, the lock).
    void load(const std::function<void()>& between);

    // " and T.campus = c and T.faculty = f" of the login, for each table named.
    static QString facultyOf(std::initializer_list<const char*> tables);
};
