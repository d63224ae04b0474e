#include "exchange/TransferRunData.h"

#include <QSet>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "masterdata/CourseGroupChangeText.h"

namespace
{
qint32 id(const RowSet& rows, const char* column)
{
    return qint32(rows.field(column).toLongLong());
}
} // namespace

QString TransferRunData::facultyOf(std::initializer_list<const char*> tables)
{
    QString filter;
    for (const char* table : tables)
        filter += QStringLiteral(" and %1.campus = %2 and %1.faculty = %3")
                      .arg(QString::fromLatin1(table))
                      .arg(gCampusId)
                      .arg(gFacultyId);
    return filter;
}

void TransferRunData::load(const std::function<void()>& between)
{
    const QString ofSlotAndGroup = facultyOf({"Slot_Sbj", "Grp"});
    using CourseAndGroup = QPair<qint32, qint32>;

    // The (course, group) pairs that have a course group.
    QSet<CourseAndGroup> withCourseGroup;
    gSQL = "select distinct cgCrsId, cgGrpId from aCourseGroup, Grp where cgGrpId = Grp.Grp_ID" +
           facultyOf({"Grp"});
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        withCourseGroup.insert({id(rows, "cgCrsId"), id(rows, "cgGrpId")});
    between();

    // The faculty's slots of each (course, group), by group name and then by day, start and end: the
    // groups of each course and the slot list of each course group are both read from these rows,
    // each slot once per group.
    QHash<CourseAndGroup, QString> slotListOfGroup;
    gSQL =
        "select Slot_Sbj.Sbj_ID, Grp.Grp, Grp.Grp_ID, Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex "
        "from Slot_Sbj, Slot_Grp, Grp where Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = "
        "Slot_Grp.Grp_ID" +
        ofSlotAndGroup +
        " group by Slot_Sbj.Sbj_ID, Grp.Grp, Grp.Grp_ID, Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex "
        "order by Slot_Sbj.Sbj_ID, Grp.Grp, Grp.Grp_ID, DayIndex, StartIndex, EndIndex";
    CourseAndGroup previous{-1, -1};
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
        const CourseAndGroup pair{id(rows, "Sbj_ID"), id(rows, "Grp_ID")};
        if (pair != previous && withCourseGroup.contains(pair))
            groupsOfCourse[pair.first] << qMakePair(pair.second, rows.text("Grp"));
        previous = pair;
        QString& list = slotListOfGroup[pair];
        if (!list.isEmpty())
            list += ',';
        list += rows.text("DayIndex") + ':' + rows.text("StartIndex") + ';' + rows.text("EndIndex");
    }
    between();

    gSQL =
        "select cgId, cgCrsId, Grp.Grp_ID, grp, sbj_code, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy "
        "from aCourseGroup, Grp, qeltest.dbo.subject where cgGrpId = Grp.Grp_ID and "
        "qeltest.dbo.subject.Sbj_ID = cgCrsId" +
        facultyOf({"Grp"}) + " order by cgCrsId, grp, Grp.Grp_ID, cgId";
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        courseGroupsOfCourse[id(rows, "cgCrsId")] << CourseGroup{id(rows, "cgId"),
                                                                 id(rows, "Grp_ID"),
                                                                 rows.text("grp"),
                                                                 rows.text("sbj_code"),
                                                                 rows.text("cgMaxStud"),
                                                                 rows.text("cgGrpStatus"),
                                                                 rows.field("cgOpenReg").toInt(),
                                                                 rows.text("cgModeOfStudy")};
    between();

    // Of the staff numbers on the faculty's slots of each (course, group), the last in staff-number
    // order (the largest), as the rows of one course group grouped by staff number and group gave it.
    QHash<CourseAndGroup, QString> staffNoOfGroup;
    gSQL =
        "select Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID, max(Staff_No) as Staff_No from Slot_Sbj, Slot_Grp, Grp, "
        "Slot_Staff, Staff where Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID "
        "and Slot_Staff.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Staff.Staff_ID = Slot_Staff.Staff_ID" +
        ofSlotAndGroup + " group by Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID";
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        if (!rows.isNull("Staff_No"))
            staffNoOfGroup.insert({id(rows, "Sbj_ID"), id(rows, "Grp_ID")}, rows.text("Staff_No"));
    between();

    // Each course group takes the slot list and staff number of its course and group.
    for (auto course = courseGroupsOfCourse.cbegin(); course != courseGroupsOfCourse.cend(); ++course)
        for (const CourseGroup& cg : course.value()) {
            const CourseAndGroup pair{course.key(), cg.grpId};
            const auto list = slotListOfGroup.constFind(pair);
            if (list != slotListOfGroup.cend())
                slotListOfCourseGroup.insert(cg.cgId, list.value());
            const auto staffNo = staffNoOfGroup.constFind(pair);
            if (staffNo != staffNoOfGroup.cend())
                staffNoOfCourseGroup.insert(cg.cgId, staffNo.value());
        }

    programsOfCourseGroup = CourseGroupChangeText::programsOfFacultyCourseGroups();
    between();

    gSQL =
        "select Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID, Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex, "
        "itType "
        "from Slot_Sbj, Slot_Grp, aInstructionType, Grp where Slot_Sbj.SbjSlot_ID = Slot_Grp.SbjSlot_ID and "
        "ssitId = itId and Grp.Grp_ID = Slot_Grp.Grp_ID" +
        ofSlotAndGroup + " order by Slot_Sbj.Sbj_ID, Slot_Grp.Grp_ID, Slot_Sbj.SbjSlot_ID";
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        slotsOfGroup[{id(rows, "Sbj_ID"), id(rows, "Grp_ID")}]
            << Slot{id(rows, "SbjSlot_ID"), rows.text("DayIndex"), rows.text("StartIndex"),
                    rows.text("EndIndex"), rows.text("itType")};
    between();

    // The faculty's slots first, then each slot's links through their slot index: each slot's rooms
    // in the order of its link rows.
    gSQL = "select straight_join Slot_Room.SbjSlot_ID, Room from Slot_Sbj, Slot_Room, Room where "
           "Slot_Room.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Room.Room_ID = Slot_Room.Room_ID" +
           facultyOf({"Slot_Sbj"});
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        roomsOfSlot[id(rows, "SbjSlot_ID")] << rows.text("Room");
    between();
}
