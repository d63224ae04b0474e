#include "exchange/TransferRunData.h"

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

    gSQL = "select Slot_Sbj.Sbj_ID, Grp.Grp, Grp.Grp_ID from Slot_Sbj, Slot_Grp, Grp, aCourseGroup where "
           "Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID and cgCrsId = "
           "Slot_Sbj.Sbj_ID and cgGrpId = Grp.Grp_ID" +
           ofSlotAndGroup +
           " group by Slot_Sbj.Sbj_ID, Grp.Grp, Grp.Grp_ID order by Slot_Sbj.Sbj_ID, Grp.Grp, Grp.Grp_ID";
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        groupsOfCourse[id(rows, "Sbj_ID")] << qMakePair(id(rows, "Grp_ID"), rows.text("Grp"));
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

    gSQL = "select cgId, DayIndex, StartIndex, EndIndex from aCourseGroup, Slot_Sbj, Slot_Grp, "
           "qeltest.dbo.subject, Grp where cgCrsId = qeltest.dbo.subject.Sbj_ID and cgGrpId = Grp.Grp_ID and "
           "Slot_Sbj.Sbj_ID = cgCrsId and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Slot_Grp.Grp_ID = "
           "cgGrpId" +
           ofSlotAndGroup +
           " group by cgId, Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex, Grp, Sbj_Code "
           "order by cgId, DayIndex, StartIndex, EndIndex";
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
        QString& list = slotListOfCourseGroup[id(rows, "cgId")];
        if (!list.isEmpty())
            list += ',';
        list += rows.text("DayIndex") + ':' + rows.text("StartIndex") + ';' + rows.text("EndIndex");
    }
    between();

    // Grouped by staff number and group as for one course group: the last such row with a staff
    // number is the one kept.
    gSQL =
        "select cgId, Staff_No from aCourseGroup, Grp, Staff, Slot_Staff, Slot_Grp, Slot_Sbj, "
        "qeltest.dbo.subject where cgGrpId = Grp.Grp_ID and Slot_Grp.Grp_ID = Grp.Grp_ID and "
        "Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Slot_Sbj.Sbj_ID = cgCrsId and Slot_Staff.SbjSlot_ID = "
        "Slot_Sbj.SbjSlot_ID and Staff.Staff_ID = Slot_Staff.Staff_ID and qeltest.dbo.subject.Sbj_ID = "
        "cgCrsId" +
        ofSlotAndGroup + " group by cgId, Staff_No, Grp order by cgId, Staff_No, Grp";
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        if (!rows.isNull("Staff_No"))
            staffNoOfCourseGroup.insert(id(rows, "cgId"), rows.text("Staff_No"));
    between();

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
