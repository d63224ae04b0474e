#include "printing/clsValidationList.h"

#include <QCursor>

#include "common/HourglassGuard.h"
#include "common/Numbers.h"
#include "login/ModData.h"
#include "login/modMain.h"
#include "platform/QelError.h"

namespace
{
[[noreturn]] void subscriptOutOfRange()
{
    throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("clsValidationList"));
}

// The id list rebuilt from its numbers, so that nothing but numbers reaches the statement.
QString courseIdList(const QString& crsIdString)
{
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
    if (c < 1 || c > m_crsCnt || c > m_courses.size())
        subscriptOutOfRange();
    return m_courses[c - 1];
}

const clsValidationList::CourseGroup& clsValidationList::group(qint32 c, qint32 g) const
{
    const Course& owner = course(c);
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
    gSQL = "select sbj_id, Sbj_Code, Sbj_Name, crsOpenForReg from qeltest.dbo.subject";
    if (!allCourse)
        gSQL += " where sbj_id in (" + courseIdList(crsIdString) + ")";
    gSQL += " order by crsOpenForReg desc, Sbj_Code";
    RowSet rows = ModData::getRecordset(gSQL);
    m_crsCnt = 0;
    if (rows.eof())
        return;
    const qint32 count = rows.recordCount();
    m_crsCnt = count;
    // Sized from the rows this load found.
    m_courses = QVector<Course>(count);
    qint32 n = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++n;
        if (m_progress) {
            m_progress(QString::number(n) + " from " + QString::number(count));
            doEvents();
        }
        Course& c = m_courses[n - 1];
        c.code = rows.text("Sbj_Code");
        c.description = rows.text("Sbj_Name");
        c.openForReg = rows.isNull("crsOpenForReg") ? 0 : qint16(rows.field("crsOpenForReg").toInt());
        doLoadCrsGrp(qint32(rows.field("sbj_id").toLongLong()), c);
    }
    rows.close();
}

void clsValidationList::doLoadCrsGrp(qint32 courseId, Course& c)
{
    gSQL =
        "select cgId, grp, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy from Grp, Slot_Grp, Slot_Sbj, "
        "aCourseGroup where Grp.Grp_ID = Slot_Grp.Grp_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and "
        "Grp.Grp_ID = aCourseGroup.cgGrpId and Slot_Sbj.Sbj_ID = aCourseGroup.cgCrsId and Slot_Sbj.Sbj_ID "
        "= " +
        QString::number(courseId) + modMain::campusFacultyFilter("Grp") +
        " group by cgId, grp, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy order by grp";
    RowSet rows = ModData::getRecordset(gSQL);
    QVector<CourseGroup> groups;
    groups.reserve(rows.recordCount());
    for (; !rows.eof(); rows.moveNext()) {
        CourseGroup g;
        g.grp = rows.text("grp");
        g.openForReg = Numbers::roundToInt16(Numbers::leadingValue(rows.text("cgOpenReg")));
        g.modeOfStudy = rows.text("cgModeOfStudy").trimmed();
        g.grpStatus = rows.text("cgGrpStatus").trimmed();
        g.maxStud = qint32(rows.field("cgMaxStud").toLongLong());
        const qint32 courseGroupId = qint32(rows.field("cgId").toLongLong());
        g.program = getCrsGrpProgram(courseGroupId);
        g.lecturer = getCrsGrpLecturer(courseGroupId, courseId);
        groups << g;
    }
    c.groups = groups;
}

QString clsValidationList::getCrsGrpProgram(qint32 courseGroupId)
{
    gSQL = "select prgProgram from aProgram, aCrsGrpProg where aCrsGrpProg.cgpPrgId = aProgram.prgId and "
           "aCrsGrpProg.cgpcgId = " +
           QString::number(courseGroupId);
    RowSet rows = ModData::getRecordset(gSQL);
    QStringList programs;
    for (; !rows.eof(); rows.moveNext())
        programs << rows.text("prgProgram").trimmed();
    return programs.isEmpty() ? QStringLiteral("All") : programs.join(", ");
}

QString clsValidationList::getCrsGrpLecturer(qint32 courseGroupId, qint32 courseId)
{
    gSQL = "select Name from aCourseGroup, Slot_Grp, Slot_Staff, Staff, Slot_Sbj where Slot_Grp.SbjSlot_ID = "
           "Slot_Staff.SbjSlot_ID and Slot_Staff.Staff_ID = Staff.Staff_ID and aCourseGroup.cgGrpId = "
           "Slot_Grp.Grp_ID and Slot_Sbj.SbjSlot_ID = Slot_Staff.SbjSlot_ID and aCourseGroup.cgCrsId = "
           "Slot_Sbj.Sbj_ID and aCourseGroup.cgId = " +
           QString::number(courseGroupId) + " and Slot_Sbj.Sbj_ID = " + QString::number(courseId) +
           modMain::campusFacultyFilter("Staff") + " group by Name, cgId, Slot_Sbj.Sbj_ID";
    RowSet rows = ModData::getRecordset(gSQL);
    QStringList names;
    for (; !rows.eof(); rows.moveNext())
        names << rows.text("Name");
    return names.join(',');
}
