/*
 * Loads a set of courses from the timetable database, with the course groups the login's faculty
 * runs for each, and serves them through 1-based getters. setDataPrintValidation reads the
 * courses, and loadCourseGroups reads every matching course group in one query. It joins in
 * programs by course-group id and lecturers by (course id, group id) pair, then hands back the
 * groups keyed by course id so each course row can pick up its own. Every getter goes through
 * course() and group(), which bounds-check the indexes. Each query's text is built in the shared
 * gSQL just before it runs.
 */
#include "printing/clsValidationList.h"

#include <QCursor>

#include "common/EventLoopPacer.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "masterdata/CourseGroupChangeText.h"
#include "platform/QelError.h"

namespace
{
// The error 9 that every index check raises; it never returns.
[[noreturn]] void subscriptOutOfRange()
{
    throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("clsValidationList"));
}

// The id list rebuilt from its numbers, so that nothing but numbers reaches the statement.
QString courseIdList(const QString& crsIdString)
{
    // Each comma-separated part is trimmed and parsed as an integer, so " 12, 7 " becomes "12,7".
    // An empty part, from "12,,7", a trailing comma or an empty string, fails to parse and is
    // error 13.
    QStringList ids;
    for (const QString& part : crsIdString.split(',')) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw QelError(13, QStringLiteral("Type mismatch"), QStringLiteral("clsValidationList"));
        ids << QString::number(id);
    }
    return ids.join(',');
}

} // namespace

const clsValidationList::Course& clsValidationList::course(qint32 c) const
{
    // Checked against both m_crsCnt and the vector's size, since setCrsCnt can set the count apart
    // from what was loaded.
    if (c < 1 || c > m_crsCnt || c > m_courses.size())
        subscriptOutOfRange();
    return m_courses[c - 1];
}

const clsValidationList::CourseGroup& clsValidationList::group(qint32 c, qint32 g) const
{
    const Course& owner = course(c);
    // Group numbers count from 1 within the course's own list, so a course with no groups rejects
    // every g.
    if (g < 1 || g > owner.groups.size())
        subscriptOutOfRange();
    return owner.groups[g - 1];
}

QString clsValidationList::getcrsCode(qint32 c) const
{
    return course(c).code;
}

QString clsValidationList::getcrsDescription(qint32 c) const
{
    return course(c).description;
}

qint16 clsValidationList::getopenForReg(qint32 c) const
{
    return course(c).openForReg;
}

qint32 clsValidationList::getgrpCnt(qint32 c) const
{
    // Zero for a course with no course group of the faculty.
    return qint32(course(c).groups.size());
}

QString clsValidationList::getGrp(qint32 c, qint32 g) const
{
    return group(c, g).grp;
}

qint16 clsValidationList::getcgOpenForReg(qint32 c, qint32 g) const
{
    return group(c, g).openForReg;
}

QString clsValidationList::getcgModeOfStudy(qint32 c, qint32 g) const
{
    return group(c, g).modeOfStudy;
}

QString clsValidationList::getcgGrpStatus(qint32 c, qint32 g) const
{
    return group(c, g).grpStatus;
}

qint32 clsValidationList::getcgMaxStud(qint32 c, qint32 g) const
{
    return group(c, g).maxStud;
}

QString clsValidationList::getcgProgram(qint32 c, qint32 g) const
{
    return group(c, g).program;
}

QString clsValidationList::getcgLecturer(qint32 c, qint32 g) const
{
    return group(c, g).lecturer;
}

void clsValidationList::setDataPrintValidation(bool allCourse, const QString& crsIdString)
{
    const ServerWaitEvents painting;
    // The list is checked before any query runs. With allCourse the empty idList tells
    // loadCourseGroups and getCrsGrpLecturers to leave out the course filter.
    const QString idList = allCourse ? QString() : courseIdList(crsIdString);
    gSQL = "select sbj_id, Sbj_Code, Sbj_Name, crsOpenForReg from qeltest.dbo.subject";
    if (!allCourse)
        gSQL += " where sbj_id in (" + idList + ")";
    gSQL += " order by crsOpenForReg desc, Sbj_Code";
    RowSet rows = ModData::getRecordset(gSQL);
    m_crsCnt = 0;
    // With no match, m_courses keeps its earlier content, but a count of 0 makes course() reject
    // every index.
    if (rows.eof())
        return;
    const qint32 count = rows.recordCount();
    m_crsCnt = count;
    // Sized from the rows this load found.
    m_courses = QVector<Course>(count);
    // The faculty's course groups of these courses, with their programs and lecturers, are read
    // at once, not per course.
    const QHash<qint32, QVector<CourseGroup>> groups = loadCourseGroups(idList);
    EventLoopPacer pacer;
    qint32 n = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++n;
        if (m_progress) {
            // For example, the third of 40 courses reports "3 from 40".
            m_progress(QString::number(n) + " from " + QString::number(count));
            pacer.tick();
        }
        Course& c = m_courses[n - 1];
        c.code = rows.text("Sbj_Code");
        c.description = rows.text("Sbj_Name");
        // A null open flag counts as 0.
        c.openForReg = rows.isNull("crsOpenForReg") ? 0 : qint16(rows.field("crsOpenForReg").toInt());
        // value() gives an empty vector for a course with no group, so such a course is still
        // listed with a group count of 0.
        c.groups = groups.value(qint32(rows.field("sbj_id").toLongLong()));
    }
    rows.close();
}

QHash<qint32, QVector<clsValidationList::CourseGroup>>
clsValidationList::loadCourseGroups(const QString& idList)
{
    const QString ofCourses = idList.isEmpty() ? QString() : " and cgCrsId in (" + idList + ")";
    // The faculty's course groups with a slot of their group in their course, by course and group:
    // each course group tested once for such a slot, not every slot of the faculty joined to them.
    gSQL =
        "select distinct cgCrsId as Sbj_ID, cgId, grp, cgGrpId, cgMaxStud, cgGrpStatus, cgOpenReg, "
        "cgModeOfStudy from aCourseGroup, Grp where Grp.Grp_ID = aCourseGroup.cgGrpId" +
        ofCourses + modMain::campusFacultyFilter("Grp") +
        " and exists (select 1 from Slot_Sbj, Slot_Grp where Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and "
        "Slot_Grp.Grp_ID = aCourseGroup.cgGrpId and Slot_Sbj.Sbj_ID = aCourseGroup.cgCrsId) order by "
        "cgCrsId, grp, cgId";
    // Keeps the three ids that the program and lecturer joins need after the query loop.
    struct Found {
        qint32 courseId;
        qint32 courseGroupId;
        qint32 groupId;
        CourseGroup group;
    };
    QVector<Found> found;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
        CourseGroup g;
        g.grp = rows.text("grp");
        g.openForReg = Numbers::roundToInt16(Numbers::leadingValue(rows.text("cgOpenReg")));
        g.modeOfStudy = rows.text("cgModeOfStudy").trimmed();
        g.grpStatus = rows.text("cgGrpStatus").trimmed();
        g.maxStud = qint32(rows.field("cgMaxStud").toLongLong());
        found << Found{qint32(rows.field("Sbj_ID").toLongLong()), qint32(rows.field("cgId").toLongLong()),
                       qint32(rows.field("cgGrpId").toLongLong()), g};
    }
    // Programs are keyed by course-group id and lecturers by course and group, so two course
    // groups of one course and group get the same lecturers.
    const QHash<qint32, QStringList> programs = CourseGroupChangeText::programsOfFacultyCourseGroups();
    const QHash<QPair<qint32, qint32>, QStringList> lecturers = getCrsGrpLecturers(idList);
    QHash<qint32, QVector<CourseGroup>> byCourse;
    for (Found& f : found) {
        QStringList listed = programs.value(f.courseGroupId);
        for (QString& program : listed)
            program = program.trimmed();
        // A course group with no program shows "All". Programs are joined with ", " and lecturers
        // with "," alone.
        f.group.program = listed.isEmpty() ? QStringLiteral("All") : listed.join(", ");
        f.group.lecturer = lecturers.value({f.courseId, f.groupId}).join(',');
        // Within a course, the groups keep the query's order: by grp, then by cgId.
        byCourse[f.courseId] << f.group;
    }
    return byCourse;
}

QHash<QPair<qint32, qint32>, QStringList> clsValidationList::getCrsGrpLecturers(const QString& idList)
{
    // The names of the faculty's staff on each course's slots of each of the faculty's groups, each
    // once, in name order: a course group's lecturers are those of its course and group.
    gSQL = "select Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID, Name from Staff, Slot_Staff, Slot_Sbj, Slot_Grp, Grp "
           "where Staff.Staff_ID = Slot_Staff.Staff_ID and Slot_Sbj.SbjSlot_ID = Slot_Staff.SbjSlot_ID and "
           "Slot_Grp.SbjSlot_ID = Slot_Staff.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID" +
           (idList.isEmpty() ? QString() : " and Slot_Sbj.Sbj_ID in (" + idList + ")") +
           modMain::campusFacultyFilter("Grp") + modMain::campusFacultyFilter("Staff") +
           " group by Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID, Name order by Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID, Name";
    QHash<QPair<qint32, qint32>, QStringList> names;
    // The rows arrive grouped and ordered, so each key's names are distinct and in name order.
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        names[{qint32(rows.field("Sbj_ID").toLongLong()), qint32(rows.field("Grp_ID").toLongLong())}]
            << rows.text("Name");
    return names;
}
