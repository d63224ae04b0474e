// The staff data class against a real server: the local list, saving with the central lookup, the
// duplicate check, the guarded removal, the central list and the comparison.
#include "common/PasswordHash.h"
#include "dataaccess/ModData.h"
#include "masterdata/StaffFixture.h"
#include "masterdata/clsStaff.h"
#include "platform/Connection.h"
#include "platform/QelError.h"

// Reaches the central check, which nothing in the program calls.
class clsStaffAccess
{
public:
    static bool existsCentrally(const QString& number) { return clsStaff::isStaffExistInCentral(number); }
};

namespace
{

class Staff : public StaffFixture
{
};

TEST_F(Staff, LoadsTheFacultysStaffByShortName)
{
    const qint32 b = addStaff({.num = "BETA", .name = "Beta Name", .no = " T002 "});
    const qint32 a = addStaff({.num = "ALPHA", .name = "Alpha Name", .no = "T001"});
    // Text columns left NULL load as empty text.
    const qint32 n = addStaff({.num = "NULLS",
                               .name = QString(),
                               .no = QString(),
                               .status = QString(),
                               .facBranch = QString(),
                               .dept = QString(),
                               .job = QString(),
                               .privilege = 3});
    addStaff({.num = "AARDVARK", .name = "Other Faculty", .no = "T009", .faculty = kOtherFaculty});

    clsStaff s;
    s.setDataStaff(0);
    ASSERT_EQ(s.staffCnt(), 3);
    EXPECT_EQ(s.getStaff_Num(1), "ALPHA");
    EXPECT_EQ(s.getstaffId(1), a);
    EXPECT_EQ(s.getStaff_Num(2), "BETA");
    EXPECT_EQ(s.getstaffId(2), b);
    EXPECT_EQ(s.getStaff_No(2), "T002"); // trimmed
    EXPECT_EQ(s.getstfDepartmentCode(2), "TSD01");
    EXPECT_EQ(s.getstfUserGrp(2), "TSX");
    EXPECT_EQ(s.getstfJobCategory(2), "AKADEMIK");
    EXPECT_EQ(s.getStaff_Num(3), "NULLS");
    for (const QString& text : {s.getstfName(3), s.getStaff_No(3), s.getstfStatus(3), s.getFacBranch(3),
                                s.getstfDepartmentCode(3), s.getstfJobCategory(3), s.getstfPwd(3)})
        EXPECT_EQ(text, "");
    EXPECT_EQ(s.getstfPrivilege(3), 3);
    EXPECT_THROW(s.getStaff_Num(4), QelError);

    s.setDataStaff(n);
    ASSERT_EQ(s.staffCnt(), 1);
    EXPECT_EQ(s.getStaff_Num(1), "NULLS");
    // A stale id, and a faculty without staff, load nothing.
    runOnTimetable("delete from Staff where Staff_ID = " + QString::number(n));
    s.setDataStaff(n);
    EXPECT_EQ(s.staffCnt(), 0);
    gFacultyId = 84;
    s.setDataStaff(0);
    EXPECT_EQ(s.staffCnt(), 0);
}

TEST_F(Staff, ErrorMessages)
{
    const std::pair<qint16, const char*> cases[] = {
        {1, "Please enter short name & staff no."},
        {2, "The Staff you entered is already exist in the database"},
        {3, "Please remove apostrophe (') from short name and staff no."},
        {4, "The Staff you entered is not exist in Doven"},
        {5, ""},
        {11, "Please select staff to be removed"},
        {12, "This Staff has been assigned at least one slot. remove action cannot be done."},
        {13, "This Staff is an administrator. remove action cannot be done."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(clsStaff::getErrMsg(code), text) << code;
}

qint16 saveNew(clsStaff& s, const QString& shortName, const QString& number, const QString& name)
{
    s.setstfId(0);
    s.setStaff_Num(shortName);
    s.setStaff_No(number);
    s.setStaffName(name);
    return s.saveDataStaff();
}

TEST_F(Staff, NewStaffTakesTheCentralDetailsPartTimeFirst)
{
    addCentral("aStaff", "T100", "Permanent Name", "PENTADBIRAN", "TSD01", "Full Time");
    addCentral("aStaffPartTime", "T100", " Part Time Name ", "SAMBILAN", "TSD02", "Part Time");
    addCentral("aStaff", "T101", "Department Member", "AKADEMIK", "TSD03", "Full Time");
    clsStaff s;
    ASSERT_EQ(saveNew(s, "PTN", "T100", "Typed Name"), 0);
    EXPECT_EQ(s.getstaffId(1), 0); // the generated id is not read back
    EXPECT_EQ(s.getstfName(1), "Part Time Name");
    const qint32 id = idOf("PTN");
    EXPECT_EQ(staffRow(id), "PTN|Part Time Name|T100|Part Time|Fakulti Lain|TSX|SAMBILAN|TSX|0");
    // The initial password is the short name, stored only as its hash.
    const QString stored = column("select stfPwd from Staff where Staff_ID = " + QString::number(id)).first();
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, "PTN"));
    EXPECT_NE(stored, "PTN");

    // Known only through the department of permanent staff.
    ASSERT_EQ(saveNew(s, "DEP", "T101", ""), 0);
    EXPECT_EQ(staffRow(idOf("DEP")), "DEP|Department Member|T101|Full Time|Jabatan Ujian|TSX|AKADEMIK|TSX|0");
}

TEST_F(Staff, NewStaffUnknownCentrallyGetsNoDetailsOfAnEarlierRow)
{
    addStaff({.num = "SHOWN", .name = "Shown Member", .no = "T200", .status = "Full Time"});
    clsStaff s;
    s.setDataStaff(idOf("SHOWN"));
    ASSERT_EQ(saveNew(s, "OBRIEN", "T201", "Pat O'Brien"), 0);
    EXPECT_EQ(staffRow(idOf("OBRIEN")), "OBRIEN|Pat O'Brien|T201|||TSX||TSX|0");
}

TEST_F(Staff, UpdateTakesOnlyTheCentralName)
{
    addCentral("aStaff", "T300", "Central Name", "PROFESOR", "TSD01", "Contract");
    const qint32 id = addStaff({.num = "OLD", .name = "Old Name", .no = "T299", .status = "Local Status"});
    clsStaff s;
    s.setstfId(id);
    s.setStaff_Num("NEW");
    s.setStaff_No("T300");
    s.setStaffName("Typed");
    ASSERT_EQ(s.saveDataStaff(), 0);
    EXPECT_EQ(s.getstaffId(1), id);
    EXPECT_EQ(staffRow(id), "NEW|Central Name|T300|Local Status|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
    // Unknown centrally: the typed name, stored with its apostrophe.
    s.setStaff_No("T301");
    s.setStaffName("D'Cruz");
    ASSERT_EQ(s.saveDataStaff(), 0);
    EXPECT_EQ(staffRow(id), "NEW|D'Cruz|T301|Local Status|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
}

TEST_F(Staff, DuplicatesAreRefusedWithinTheFaculty)
{
    const qint32 own = addStaff({.num = "TAKEN", .name = "Taken", .no = "T400"});
    addStaff({.num = "ELSEWHERE", .name = "Other", .no = "T401", .faculty = kOtherFaculty});
    clsStaff s;
    const QStringList before = facultyRows();
    EXPECT_EQ(saveNew(s, "taken", "T499", "x"), 2); // the server compares without regard to case
    EXPECT_EQ(saveNew(s, "FREE", "T400", "x"), 2);
    EXPECT_EQ(facultyRows(), before);
    EXPECT_TRUE(s.isStaffAlreadyExist("TAKEN", 0, "none"));
    EXPECT_FALSE(s.isStaffAlreadyExist("TAKEN", own, "T400"));
    // Another faculty's short name and number are free here.
    EXPECT_EQ(saveNew(s, "ELSEWHERE", "T401", "x"), 0);
    // A record saved under its own id with its own short name and number.
    s.setstfId(own);
    s.setStaff_Num("TAKEN");
    s.setStaff_No("T400");
    s.setStaffName("Taken Again");
    EXPECT_EQ(s.saveDataStaff(), 0);
    EXPECT_EQ(staffRow(own), "TAKEN|Taken Again|T400|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
}

TEST_F(Staff, RemovalGuards)
{
    const qint32 teacher = addStaff({.num = "TEACHER", .name = "T", .no = "T500"});
    const qint32 admin = addStaff({.num = "ADMIN", .name = "A", .no = "T501", .privilege = 3});
    addStaff({.num = "OTHERADMIN", .name = "O", .no = "T502", .privilege = 3, .faculty = kOtherFaculty});
    runOnTimetable(
        QStringLiteral("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('T1', 990101, %1)")
            .arg(teacher));
    clsStaff s;
    EXPECT_EQ(s.removeStaff(teacher), 12);
    // Another faculty's administrator does not keep this faculty administered.
    EXPECT_EQ(s.removeStaff(admin), 13);
    EXPECT_EQ(staffRow(admin), "ADMIN|A|T501|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|3");
    const qint32 second = addStaff({.num = "SECOND", .name = "S", .no = "T503", .privilege = 3});
    EXPECT_EQ(s.removeStaff(admin), 0);
    EXPECT_EQ(staffRow(admin), "gone");
    EXPECT_EQ(s.removeStaff(second), 13);
    runOnTimetable("delete from Slot_Staff where SbjSlot_ID = 990101");
    EXPECT_EQ(s.removeStaff(teacher), 0);
    EXPECT_EQ(staffRow(teacher), "gone");
}

QStringList centralList(const clsStaff& s)
{
    QStringList rows;
    for (qint32 i = 1; i <= s.bstaffCnt(); ++i)
        rows << QStringList{s.getbstfStaffNumber(i),    s.getbstfName(i),           s.getbstfPositionType(i),
                            s.getbstfStatusPosition(i), s.getbstfDepartmentCode(i), s.getbfaDescrip(i)}
                    .join('|');
    return rows;
}

TEST_F(Staff, CentralListMergesPartTimeIntoPermanent)
{
    addCentral("aStaff", "T601", "Both Copies", "PENTADBIRAN", "TSD01", "Full Time");
    addCentral("aStaffPartTime", "T601", "Both Copies PT ", "SAMBILAN", "TSD01", "Part Time");
    addCentral("aStaffPartTime", "T602", "Twice A", "SAMBILAN", "TSD01", "Part Time");
    addCentral("aStaffPartTime", "T602", "Twice B", "SAMBILAN", "TSD01", "Part Time");
    addCentral("aStaff", "T600", "First Permanent", "AKADEMIK", "TSD01", "Full Time");
    addCentral("aStaff", "T603", "Other Faculty", "AKADEMIK", "TSD02", "Full Time");
    clsStaff s;
    s.setDataStaffFromCentral(QString());
    // Permanent entries by number, the part-time row's details in the one of its number (name as
    // stored), then the part-time numbers without a permanent entry, once per row.
    EXPECT_EQ(centralList(s), (QStringList{"T600|First Permanent|AKADEMIK|Full Time|TSD01|Fakulti Ujian",
                                           "T601|Both Copies PT |SAMBILAN|Part Time|TSD01|Fakulti Ujian",
                                           "T602|Twice A|SAMBILAN|Part Time|TSD01|Fakulti Ujian",
                                           "T602|Twice B|SAMBILAN|Part Time|TSD01|Fakulti Ujian"}));

    // A search finds names of every faculty, by position type and name.
    s.setDataStaffFromCentral("ther Facult");
    EXPECT_EQ(centralList(s), (QStringList{"T603|Other Faculty|AKADEMIK|Full Time|TSD02|Fakulti Lain"}));
    s.setDataStaffFromCentral("O'Neil");
    EXPECT_EQ(s.bstaffCnt(), 0);
}

TEST_F(Staff, ComparisonUpdatesMovesAndLists)
{
    addCentral("aStaff", "T700", "Equal Member", "AKADEMIK", "TSD01", "Full Time");
    addCentral("aStaff", "T701", "AHMAD BIN ALI", "Akademik", "TSD01", "full time");
    addCentral("aStaff", "T702", "Moved Member", "PENTADBIRAN", "TSD02", "Contract");
    addCentral("aStaff", "T703", "Department Member", "AKADEMIK", "TSD03", "Full Time");
    addCentral("aStaff", "T704", "Missing Locally", "AKADEMIK", "TSD01", "Full Time");
    addCentral("aStaffPartTime", "T705", "Short Name Only", "SAMBILAN", "TSD01", "Part Time");
    const qint32 equal = addStaff({.num = "EQUAL", .name = "Equal Member", .no = "T700"});
    const qint32 differs = addStaff({.num = "AHMAD", .name = "Ahmad  bin Ali", .no = "T701"});
    const qint32 moved = addStaff({.num = "MOVED", .name = "Moved", .no = "T702"});
    const qint32 department = addStaff({.num = "DEPT", .name = "Dept", .no = "T703"});
    const qint32 unknown =
        addStaff({.num = "ZAKI", .name = "ZAKI", .no = "S999", .status = "Contract", .job = "PENSYARAH"});
    // A local short name equal to a central number does not make that member known.
    addStaff({.num = "T705", .name = "Someone", .no = "T799"});
    addCentral("aStaff", "T799", "Someone", "AKADEMIK", "TSD01", "Full Time");

    clsStaff s;
    s.setDataSynchronizeStaff();
    EXPECT_EQ(staffRow(equal), "EQUAL|Equal Member|T700|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
    // Letter case and blanks count: all five details take the central values.
    EXPECT_EQ(staffRow(differs), "AHMAD|AHMAD BIN ALI|T701|full time|Fakulti Ujian|TSD01|Akademik|TSX|0");
    // Known under another faculty, or under a department of no faculty: that record is taken.
    EXPECT_EQ(staffRow(moved), "MOVED|Moved Member|T702|Contract|Fakulti Lain|TSD02|PENTADBIRAN|TSX|0");
    EXPECT_EQ(staffRow(department),
              "DEPT|Department Member|T703|Full Time|Jabatan Ujian|TSD03|AKADEMIK|TSX|0");

    ASSERT_EQ(s.cstfStaffCntLocal(), 1);
    EXPECT_EQ(s.getcstfStaffNumberLocal(1), "S999");
    EXPECT_EQ(s.getcstfStaffNameLocal(1), "ZAKI");
    EXPECT_EQ(s.getcstfStaffIDLocal(1), unknown);
    EXPECT_EQ(s.getcstfStatusLocal(1), "Contract");
    EXPECT_EQ(s.getcstfJobCategoryLocal(1), "PENSYARAH");
    QStringList missing;
    for (qint32 i = 1; i <= s.cstfStaffCntCentral(); ++i)
        missing << QStringList{s.getcstfStaffNumberCentral(i), s.getcstfStaffNameCentral(i),
                               s.getcFacBranchCentral(i),      s.getcstfDepartmentCodeCentral(i),
                               s.getcstfStatusCentral(i),      s.getcstfJobCategoryCentral(i)}
                       .join('|');
    EXPECT_EQ(missing, (QStringList{"T704|Missing Locally|Fakulti Ujian|TSD01|Full Time|AKADEMIK",
                                    "T705|Short Name Only|Fakulti Ujian|TSD01|Part Time|SAMBILAN"}));
    // The loaded lists keep what was read before the updates.
    EXPECT_EQ(s.getstfName(1), "Ahmad  bin Ali");

    // Equal details send no statement: with one row changed back, a comparison sends one statement
    // more than the next one (the members taken from elsewhere are written again each time).
    runOnTimetable("update Staff set Name = 'Changed' where Staff_ID = " + QString::number(equal));
    const qint64 start = Connection::statementsSent();
    s.setDataSynchronizeStaff();
    const qint64 withOneUpdate = Connection::statementsSent() - start;
    EXPECT_EQ(staffRow(equal), "EQUAL|Equal Member|T700|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
    const qint64 again = Connection::statementsSent();
    s.setDataSynchronizeStaff();
    EXPECT_EQ(Connection::statementsSent() - again, withOneUpdate - 1);
}

TEST_F(Staff, ReplaceWritesTheCentralRecordAsStored)
{
    addCentral("aStaffPartTime", "T800", " Padded Name ", "SAMBILAN", "TSD01", "Part Time");
    runOnReference("insert into aStaff (stfStaffNumber, stfName, stfPositionType, stfDepartmentCode, "
                   "stfStatusPosition) values ('T801', NULL, NULL, 'TSD01', NULL)");
    const qint32 id = addStaff({.num = "LOCAL", .name = "Local", .no = "S901"});
    clsStaff s;
    s.doReplaceStaffData(id, "T800");
    EXPECT_EQ(
        column("select concat('[', Name, ']') from Staff where Staff_ID = " + QString::number(id)).first(),
        "[ Padded Name ]");
    EXPECT_EQ(staffRow(id), "LOCAL| Padded Name |T800|Part Time|Fakulti Ujian|TSD01|SAMBILAN|TSX|0");
    // A missing name stays missing; other missing details become empty text.
    s.doReplaceStaffData(id, "T801");
    EXPECT_EQ(staffRow(id), "LOCAL|NULL|T801||Fakulti Ujian|TSD01||TSX|0");
    // An unknown number writes nothing.
    s.doReplaceStaffData(id, "S902");
    EXPECT_EQ(staffRow(id), "LOCAL|NULL|T801||Fakulti Ujian|TSD01||TSX|0");
}

// A number is known centrally when either copy holds it, whatever its department or faculty; a
// quoted or over-long number is only a value.
TEST_F(Staff, CentralCheckFindsANumberInEitherCopy)
{
    addCentral("aStaffPartTime", "T300", "Part Timer", "SAMBILAN", "TSD99", "Part Time");
    addCentral("aStaff", "T301", "Permanent", "AKADEMIK", "TSD98", "Full Time");
    addCentral("aStaff", "T'302", "Quoted", "AKADEMIK", "TSD01", "Full Time");
    const struct {
        QString number;
        bool known;
    } cases[] = {
        {"T300", true},
        {"T301", true},
        {"T'302", true},
        {"T303", false},
        {"", false},
        {"T300' or '1'='1", false},
        {QString(5000, 'T'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsStaffAccess::existsCentrally(c.number), c.known) << c.number.left(20).toStdString();
    // The last statement asked the permanent copy for a number the part-time copy lacks.
    EXPECT_TRUE(gSQL.contains("from aStaff where")) << gSQL.toStdString();
}

} // namespace
