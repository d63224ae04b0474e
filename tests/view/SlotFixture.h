#pragma once

// A small timetable for the view model's tests, in a campus and faculty of its own in the shared
// timetable database: staff, groups, rooms, courses, instruction types, slots with their members and
// part-time hours, and faculty settings, inserted as root. Everything it wrote is removed again by
// clear(), which also runs before the first insert.
#include <QString>
#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>
#include <initializer_list>

#include "common/LoginState.h"
#include "platform/Connection.h"
#include "support/TestServer.h"
#include "view/clsSlot.h"

class SlotFixture : public ::testing::Test
{
protected:
    // One item of a loaded timetable: its category letter and record id.
    struct Item {
        QString category;
        int id;
    };

    static void load(clsSlot& model, const QVector<Item>& items)
    {
        model.setItemCnt(qint32(items.size()));
        for (int i = 0; i < items.size(); ++i) {
            model.setcatItem(items[i].category, i + 1);
            model.setvalItem(items[i].id, i + 1);
        }
        model.setSlotDtl();
    }

    static constexpr int kCampus = 91;
    static constexpr int kFaculty = 92;
    // Rows of another faculty, which the login's queries must not see.
    static constexpr int kOtherCampus = 93;
    // Explicit ids of this fixture's slots, courses and instruction types start here (far above the
    // demo data's).
    static constexpr int kSlotBase = 800000;
    static constexpr int kCourseBase = 800000;
    static constexpr int kTypeBase = 800;

    void SetUp() override
    {
        TestServer::instance().resetProcess();
        m_root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        clear();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
    }

    void TearDown() override { clear(); }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    RowSet sql(const QString& statement) { return m_root.executeNative(statement); }

    static QString text(const QString& value)
    {
        QString v = value;
        v.replace('\'', "''");
        return '\'' + v + '\'';
    }

    int lastId() { return sql("select last_insert_id()").field(0).toInt(); }

    int staff(const QString& number, const QString& name = {}, int campus = kCampus, int faculty = kFaculty)
    {
        sql(QString("insert into Staff (Staff_Num, Name, stfPrivilege, campus, faculty) values (%1, %2, 0, "
                    "%3, %4)")
                .arg(text(number), text(name.isEmpty() ? "Name of " + number : name))
                .arg(campus)
                .arg(faculty));
        return lastId();
    }

    int group(const QString& name)
    {
        sql(QString("insert into Grp (Grp, campus, faculty) values (%1, %2, %3)")
                .arg(text(name))
                .arg(kCampus)
                .arg(kFaculty));
        return lastId();
    }

    int room(const QString& name)
    {
        sql(QString("insert into Room (Room, Capacity, campus, faculty) values (%1, 40, %2, %3)")
                .arg(text(name))
                .arg(kCampus)
                .arg(kFaculty));
        return lastId();
    }

    // A course of the shared course table, with the next id of this fixture.
    int course(const QString& code)
    {
        const int id = kCourseBase + m_courses++;
        sql(QString("insert into `%1`.subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg) "
                    "values (%2, %3, 'Course', 3, 0, 1)")
                .arg(settings().referenceDb)
                .arg(id)
                .arg(text(code)));
        return id;
    }

    // An instruction type of this fixture.
    int type(const QString& code)
    {
        const int id = kTypeBase + m_types++;
        sql(QString("insert into aInstructionType (itId, itType, itDescription) values (%1, %2, 'Type')")
                .arg(id)
                .arg(text(code)));
        return id;
    }

    struct StaffLink {
        int staffId;
        QString weeks = "FULL";
    };

    // Slot kSlotBase + id with its members, in the order given.
    int slot(int id, int courseId, int day, int start, int end, int typeId, double weight,
             const QVector<StaffLink>& staffLinks, std::initializer_list<int> groups = {},
             std::initializer_list<int> rooms = {}, int campus = kCampus, int faculty = kFaculty)
    {
        const int slotId = kSlotBase + id;
        sql(QString(
                "insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, "
                "ssitId, campus, faculty) values (%1, %2, %3, %4, %5, 0, %6, %7, %8, %9)")
                .arg(slotId)
                .arg(courseId)
                .arg(day)
                .arg(start)
                .arg(end)
                .arg(weight)
                .arg(typeId)
                .arg(campus)
                .arg(faculty));
        for (const StaffLink& s : staffLinks)
            sql(QString("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values ('%1', %2, "
                        "%3, %4)")
                    .arg(kSlotBase + m_links++)
                    .arg(slotId)
                    .arg(s.staffId)
                    .arg(text(s.weeks)));
        for (int g : groups)
            sql(QString("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (%1, %2)").arg(slotId).arg(g));
        for (int r : rooms)
            sql(QString("insert into Slot_Room (SbjSlot_ID, Room_ID) values (%1, %2)").arg(slotId).arg(r));
        return slotId;
    }

    // Hours 1..hours of the slot taught part-time by the staff member.
    void partTime(int slotId, int staffId, int hours)
    {
        for (int pos = 1; pos <= hours; ++pos)
            sql(QString("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (%1, %2, %3)")
                    .arg(slotId)
                    .arg(staffId)
                    .arg(pos));
    }

    void setting(const QString& param, const QString& value, int campus = kCampus, int faculty = kFaculty)
    {
        sql(QString("insert into aAdminData (adParam, adValue, campus, faculty) values (%1, %2, %3, %4)")
                .arg(text(param), text(value))
                .arg(campus)
                .arg(faculty));
    }

    void clear()
    {
        const QString mine = QString(" >= %1").arg(kSlotBase);
        sql("delete from Slot_Staff where SbjSlot_ID" + mine);
        sql("delete from Slot_Grp where SbjSlot_ID" + mine);
        sql("delete from Slot_Room where SbjSlot_ID" + mine);
        sql("delete from aPTSlot where ptsSlotSbjId" + mine);
        sql(QString("delete from Slot_Sbj where SbjSlot_ID >= %1").arg(kSlotBase));
        for (const char* table : {"Staff", "Grp", "Room", "aAdminData"})
            sql(QString("delete from %1 where campus in (%2, %3)").arg(table).arg(kCampus).arg(kOtherCampus));
        sql(QString("delete from `%1`.subject where Sbj_ID >= %2")
                .arg(settings().referenceDb)
                .arg(kCourseBase));
        sql(QString("delete from aInstructionType where itId >= %1").arg(kTypeBase));
        m_courses = 0;
        m_types = 0;
        m_links = 0;
    }

    Connection m_root;
    int m_courses = 0;
    int m_types = 0;
    int m_links = 0;
};
