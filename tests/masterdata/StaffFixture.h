/*
 * Prepares each staff test from a known state: SetUp removes the tests' staff rows from the
 * timetable database and the central staff tables, then recreates both faculty rows and the
 * department, and logs in under branch code TSX. The helpers then build rows and read them back.
 * Person carries the values of one staff row, addStaff writes it and returns its id, and
 * addCentral writes a central record. staffRow and facultyRows turn stored rows into "|"-joined
 * text that a test can compare whole.
 */
#pragma once

// Staff tests: the tests' own faculty "TSX" (campus 81, faculty 82) with its central faculty row and
// department, a second faculty "TSY" of the same campus, and a department of no faculty; central
// staff numbers of the tests start with "T" or "S9".
#include <QStringList>

#include "common/LoginState.h"
#include "masterdata/MasterDataFixture.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

class StaffFixture : public MasterDataFixture
{
protected:
    // The faculty that the inserted TSY row points to through faFakId 83, on the same campus
    // kCampus.
    static constexpr qint16 kOtherFaculty = 83;

    void SetUp() override
    {
        // The base SetUp goes first: it resets the process and sets gCampusId and gFacultyId
        // before any row below is touched.
        MasterDataFixture::SetUp();
        // Clears the staff of both test faculties, so each test starts with no Staff row of its
        // own.
        runOnTimetable(QStringLiteral("delete from Staff where campus = %1 and faculty in (%2, %3)")
                           .arg(kCampus)
                           .arg(kFaculty)
                           .arg(kOtherFaculty));
        // Clears the staff links of slot 990101, so none survives from a run before.
        runOnTimetable("delete from Slot_Staff where SbjSlot_ID = 990101");
        // The same three patterns are cleared in both central tables; the third also catches
        // numbers stored with a leading space.
        for (const char* table : {"aStaff", "aStaffPartTime"})
            runOnReference(QStringLiteral("delete from %1 where stfStaffNumber like 'T%' or stfStaffNumber "
                                          "like 'S9%' or stfStaffNumber like ' T%'")
                               .arg(table));
        // Deleting before inserting keeps the insert from clashing with rows a run before left;
        // 81, 82 and 83 are kCampus, kFaculty and kOtherFaculty.
        runOnReference("delete from afaculty where faName in ('TSX', 'TSY')");
        runOnReference("insert into afaculty (faName, faDescrip, faKmpId, faFakId, fakodJabatanQiv) values "
                       "('TSX', 'Fakulti Ujian', 81, 82, 'TSD01'), ('TSY', 'Fakulti Lain', 81, 83, 'TSD02')");
        runOnReference("delete from apermanentDepartmentQiv where Perm_dept_id = 'TSD03'");
        // An insert with no column list, so it depends on the table's two columns being in this
        // order.
        runOnReference("insert into apermanentDepartmentQiv values ('TSD03', 'Jabatan Ujian')");
        // The login's branch code is TSX, the same user group that addStaff writes into every row.
        setFacultyBranchCode("TSX");
        // Reset to 0 so that the value from an earlier test is not carried into this one.
        MainWindowState::setEditStatus(0);
    }

    // The Navigator is destroyed before the main window, in the same order as
    // MasterDataWindowFixture.
    void TearDown() override
    {
        frmNavigator::destroyInstance();
        frmMain2::destroyInstance();
        MessageBox::setModalHandler(nullptr);
        MessageBox::clearShown();
    }

    // Defaults describe a full-time academic of TSX in department TSD01, the department the TSX
    // faculty row names; name and no default to null strings and are written as SQL NULL.
    struct Person {
        QString num, name, no, status = "Full Time", facBranch = "Fakulti Ujian", dept = "TSD01",
                               job = "AKADEMIK";
        int privilege = 0;
        qint16 faculty = kFaculty;
    };

    // Only a null QString becomes NULL; an empty but non-null string is quoted as an empty
    // literal.
    static QString literalOrNull(const QString& text)
    {
        return text.isNull() ? QStringLiteral("NULL") : modMain::quoteSql(text);
    }

    // stfPwd is always NULL, stfUserGrp always TSX and campus always kCampus, while faculty comes
    // from the Person; num is quoted directly, so it must not be null.
    static qint32 addStaff(const Person& p)
    {
        runOnTimetable(
            "insert into Staff (Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, stfPwd, "
            "stfPrivilege, stfUserGrp, stfJobCategory, campus, faculty) values (" +
            modMain::quoteSql(p.num) + ", " + literalOrNull(p.name) + ", " + literalOrNull(p.no) + ", " +
            literalOrNull(p.status) + ", " + literalOrNull(p.facBranch) + ", " + literalOrNull(p.dept) +
            ", NULL, " + QString::number(p.privilege) + ", 'TSX', " + literalOrNull(p.job) + ", " +
            QString::number(kCampus) + ", " + QString::number(p.faculty) + ")");
        // The new id is taken as the table's largest Staff_ID, so it is right only while no other
        // insert lands between the two statements.
        return column("select max(Staff_ID) from Staff").first().toInt();
    }

    // A central record: table aStaff or aStaffPartTime.
    static void addCentral(const char* table, const QString& number, const QString& name, const QString& type,
                           const QString& dept, const QString& status)
    {
        // The multi-argument arg() fills all six places in one pass, so a value holding text such
        // as "%3" is not substituted again.
        runOnReference(QStringLiteral("insert into %1 (stfStaffNumber, stfName, stfPositionType, "
                                      "stfDepartmentCode, stfStatusPosition) values (%2, %3, %4, %5, %6)")
                           .arg(QLatin1String(table), modMain::quoteSql(number), literalOrNull(name),
                                modMain::quoteSql(type), modMain::quoteSql(dept), modMain::quoteSql(status)));
    }

    // The stored row: short name, name, number, status, branch, department, job, user group and
    // privilege joined by "|" (NULL as "NULL").
    static QString staffRow(qint32 id)
    {
        // Every field except Staff_Num and stfPrivilege is coalesced, so the field count stays
        // fixed; for example, a Person with only num "TA" gives "TA|NULL|NULL|Full Time|Fakulti
        // Ujian|TSD01|AKADEMIK|TSX|0".
        const QStringList rows = column(
            "select concat_ws('|', Staff_Num, coalesce(Name, 'NULL'), coalesce(Staff_No, 'NULL'), "
            "coalesce(Status, 'NULL'), coalesce(FacBranch, 'NULL'), coalesce(trim(stfDepartmentCode), "
            "'NULL'), "
            "coalesce(trim(stfJobCategory), 'NULL'), coalesce(trim(stfUserGrp), 'NULL'), stfPrivilege) from "
            "Staff where Staff_ID = " +
            QString::number(id));
        // "gone" stands for an id with no row, such as a staff member the test removed.
        return rows.isEmpty() ? QStringLiteral("gone") : rows.first();
    }

    static qint32 idOf(const QString& shortName)
    {
        // 81 and 82 are kCampus and kFaculty; a short name with no row gives 0.
        const QStringList ids = column("select Staff_ID from Staff where campus = 81 and faculty = 82 and "
                                       "Staff_Num = " +
                                       modMain::quoteSql(shortName));
        return ids.isEmpty() ? 0 : ids.first().toInt();
    }

    static QStringList facultyRows()
    {
        QStringList rows;
        // Ordered by Staff_Num, so a compared list does not depend on the order of insertion.
        for (const QString& id :
             column("select Staff_ID from Staff where campus = 81 and faculty = 82 order by "
                    "Staff_Num"))
            rows << staffRow(id.toInt());
        return rows;
    }
};
