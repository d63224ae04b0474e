#pragma once

// The slot fixture for the slot store and its checks: a user of the fixture's faculty, the
// semester, and the removal of everything the store writes for that faculty (slots it saved, their
// link rows, part-time hours, course groups of the fixture's courses with their programs and links,
// the fixture's programs).
#include <QListWidget>
#include <QMap>
#include <QStringList>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "editing/SlotRecord.h"
#include "view/MainWindowState.h"
#include "view/SlotFixture.h"
#include "view/frmMain2.h"

class SlotStoreFixture : public SlotFixture
{
protected:
    static constexpr int kSesi = 7;
    static constexpr int kProgramBase = 900;

    void SetUp() override
    {
        SlotFixture::SetUp();
        clearStore();
        gSesi = kSesi;
        m_user = staff("U-1", "The User");
        gUserStaffId = m_user;
    }

    void TearDown() override
    {
        clearStore();
        SlotFixture::TearDown();
    }

    // An editable timetable on the main window: the faculty's 14 hour periods from 8.00, its week
    // from Monday, 14 teaching weeks, and the label pool and edit status as the login leaves them.
    // The caller drops the windows; the periods go with the fixture.
    void editableGrid()
    {
        for (int i = 0; i < 14; ++i)
            sql(QString("insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values (%1, "
                        "'%2.00', '00', '60', %3, %4)")
                    .arg(i + 1)
                    .arg((7 + i) % 12 + 1)
                    .arg(kCampus)
                    .arg(kFaculty));
        setting("DayStart", "0");
        setting("TotalWeek", "14");
        gRowAutofit = false;
        frmMain2::instance().lstSlotNum->addItem("0");
        MainWindowState::setEditStatus(0);
    }

    // A program of the fixture (code, next id from kProgramBase).
    int program(const QString& code)
    {
        const int id = kProgramBase + m_programs++;
        sql(QString("insert into aProgram (prgId, prgProgram, prgDescription) values (%1, %2, 'Program')")
                .arg(id)
                .arg(text(code)));
        return id;
    }

    // A course group of the fixture with its programs.
    void courseGroup(int cgId, int courseId, int groupId, int maxStud, const QString& status,
                     const QString& open, const QString& mode, const QList<int>& programs = {})
    {
        sql(QString("insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, cgOpenReg, "
                    "cgModeOfStudy) values (%1, %2, %3, %4, %5, %6, %7)")
                .arg(cgId)
                .arg(courseId)
                .arg(groupId)
                .arg(maxStud)
                .arg(text(status), text(open), text(mode)));
        for (int p : programs)
            sql(QString("insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, %1, %2)")
                    .arg(cgId)
                    .arg(p));
    }

    void link(int cgId, int slotId)
    {
        sql(QString("insert into aCrsGrpSlotSbj (cgsscgId, cgssSlotSbjId) values (%1, %2)")
                .arg(cgId)
                .arg(slotId));
    }

    // Rows of a statement as lines of "|"-joined fields, in the statement's order.
    QStringList rows(const QString& statement)
    {
        QStringList lines;
        for (RowSet r = sql(statement); !r.eof(); r.moveNext()) {
            QStringList fields;
            for (int i = 0; i < r.fieldCount(); ++i)
                fields << r.field(i).toString().trimmed();
            lines << fields.join('|');
        }
        return lines;
    }

    int count(const QString& statement) { return sql(statement).field(0).toInt(); }

    // The course groups of a course: "cgId|group|maxStud|status|open|mode|programs".
    QStringList courseGroupsOf(int courseId)
    {
        return rows(
            QString("select g.cgId, gr.Grp, g.cgMaxStud, g.cgGrpStatus, g.cgOpenReg, g.cgModeOfStudy, "
                    "(select group_concat(trim(p.prgProgram) order by p.prgProgram) from aCrsGrpProg "
                    "c join aProgram p on p.prgId = c.cgpPrgId where c.cgpcgId = g.cgId) from "
                    "aCourseGroup g left join Grp gr on gr.Grp_ID = g.cgGrpId where g.cgCrsId = %1 "
                    "order by gr.Grp")
                .arg(courseId));
    }

    // A record of the fixture's course with its members by name.
    static SlotRecord record(const QString& course, int day, int start, int end, const QStringList& staffNums,
                             const QStringList& groups, const QStringList& rooms, const QString& type = "S",
                             float weight = 1.5f)
    {
        SlotRecord r;
        r.crsCode = course;
        r.dayIndex = qint16(day);
        r.startIndex = qint16(start);
        r.endIndex = qint16(end);
        r.staffNums = staffNums;
        r.grps = groups;
        r.rooms = rooms;
        r.instrType = type;
        r.weight = weight;
        return r;
    }

    void clearStore()
    {
        sql(QString("delete from aTime where campus = %1").arg(kCampus));
        const QString owned = QString("select SbjSlot_ID from Slot_Sbj where campus in (%1, %2)")
                                  .arg(kCampus)
                                  .arg(kOtherCampus);
        const QString ownedIds = "(select SbjSlot_ID from (" + owned + ") o)";
        sql("delete from Slot_Staff where SbjSlot_ID in " + ownedIds);
        sql("delete from Slot_Grp where SbjSlot_ID in " + ownedIds);
        sql("delete from Slot_Room where SbjSlot_ID in " + ownedIds);
        sql("delete from aPTSlot where ptsSlotSbjId in " + ownedIds);
        sql("delete from aCrsGrpSlotSbj where cgssSlotSbjId in " + ownedIds);
        sql(QString("delete from Slot_Sbj where campus in (%1, %2)").arg(kCampus).arg(kOtherCampus));
        sql(QString(
                "delete p from aCrsGrpProg p join aCourseGroup g on g.cgId = p.cgpcgId where g.cgCrsId >= %1")
                .arg(kCourseBase));
        sql(QString("delete l from aCrsGrpSlotSbj l join aCourseGroup g on g.cgId = l.cgsscgId where "
                    "g.cgCrsId >= "
                    "%1")
                .arg(kCourseBase));
        sql(QString("delete from aCourseGroup where cgCrsId >= %1").arg(kCourseBase));
        sql(QString("delete from aProgram where prgId >= %1").arg(kProgramBase));
        m_programs = 0;
    }

    int m_user = 0;
    int m_programs = 0;
};
