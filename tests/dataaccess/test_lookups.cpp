// Shared lookups, list fillers and day and period labels against a real server.
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "db/DemoData.h"
#include "login/aModLogin.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "support/TestServer.h"
#include "view/aModDisplayTT.h"

namespace
{
// A faculty of the tests' own, so that its lists hold exactly the rows added here.
constexpr qint16 kCampus = 91;
// The SQL in SetUpTestSuite and setDayStart writes 91, 92 and 93 literally, so these constants
// must keep the same values.
constexpr qint16 kFaculty = 92;
constexpr qint16 kOtherFaculty = 93;

// One entry as a filler leaves it: the shown text and the id kept as item data.
struct Entry {
    QString text;
    qint32 id;
    bool operator==(const Entry& o) const { return text == o.text && id == o.id; }
};

// Lets GoogleTest print an Entry as text=id when a comparison of entry vectors fails.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << e.text.toStdString() << "=" << e.id;
}

// Ids are read from Qt::UserRole. An item without data there gives 0.
std::vector<Entry> entriesOf(QListWidget& list)
{
    std::vector<Entry> entries;
    for (int i = 0; i < list.count(); ++i)
        entries.push_back({list.item(i)->text(), list.item(i)->data(Qt::UserRole).toInt()});
    return entries;
}

// itemData without a role argument reads Qt::UserRole, the same role the list version reads.
std::vector<Entry> entriesOf(QComboBox& combo)
{
    std::vector<Entry> entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.push_back({combo.itemText(i), combo.itemData(i).toInt()});
    return entries;
}

// Adds its rows through a root connection of its own, not through the code under test. Each test
// is then pointed at the test campus and faculty through the globals.
class Lookups : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Every suite derived from this one shares the rows: add them once.
        if (s_ready)
            return;
        s_ready = true;
        // Backtick-quoted database names with a trailing dot give a prefix for qualified table
        // names, so one root connection can write to both databases.
        const QString t = '`' + settings().timetableDb + "`.";
        const QString ref = '`' + settings().referenceDb + "`.";
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString());
        // Ids above 32,767 on purpose: they must come back whole.
        root.executeNative(
            "insert into " + t +
            "Staff (Staff_ID, Staff_Num, Name, FacBranch, stfDepartmentCode, stfPrivilege, campus, "
            "faculty) values (40000, 'O''Neil', 'Pat O''Neil', 'JKA01', 'JKA01', 0, 91, 92)");
        // This id is given explicitly rather than read back, and the course inserted below points
        // at 40000 through crsstfId.
        s_staffONeil = 40000;
        s_staffK2001 =
            insert(root, t + "Staff (Staff_Num, Name, FacBranch, stfDepartmentCode, stfPrivilege, "
                             "campus, faculty) values ('K2001', 'Ana', 'JKA01', 'JKA01', 3, 91, 92)");
        // Z9 has a NULL FacBranch and the department code JSK01, which the null-column test
        // expects to be copied into it.
        s_staffNoBranch =
            insert(root, t + "Staff (Staff_Num, Name, FacBranch, stfDepartmentCode, stfPrivilege, "
                             "campus, faculty) values ('Z9', 'Zed', NULL, 'JSK01', 0, 91, 92)");
        // The same staff number in another faculty.
        s_staffONeilOther = insert(root, t + "Staff (Staff_Num, Name, stfPrivilege, campus, faculty) values "
                                             "('O''Neil', 'Other', 0, 91, 93)");

        // Room 40001 gets its id explicitly, so the new-room-id test can rely on the largest id
        // being above 40001.
        root.executeNative(
            "insert into " + t +
            "Room (Room_ID, Room, Capacity, campus, faculty) values (40001, 'D''Lab', 40, 91, 92)");
        s_roomDLab = 40001;
        s_roomBK = insert(root, t + "Room (Room, Capacity, campus, faculty) values ('BK-1', 30, 91, 92)");

        s_grpQuote = insert(root, t + "Grp (Grp, campus, faculty) values ('G''1A', 91, 92)");
        s_grpLower = insert(root, t + "Grp (Grp, campus, faculty) values ('b-grp', 91, 92)");
        s_grpUpper = insert(root, t + "Grp (Grp, campus, faculty) values ('C-grp', 91, 92)");

        // The course id is taken as one past the largest existing Sbj_ID and then written
        // explicitly in the insert that follows.
        s_courseId = scalar(root, "select max(Sbj_ID) + 1 from " + ref + "subject");
        root.executeNative(
            "insert into " + ref +
            "subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, status) values (" +
            QString::number(s_courseId) + ", 'OB''101', 'Oban''s Course', 3, 40000, 1, 'APPROVED')");
        // The slot belongs to campus 91 and faculty 92, so getCrsCodeForSlot finds its course only
        // while the globals name that campus and faculty.
        s_slotId =
            insert(root, t + "Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, campus, faculty) values (" +
                             QString::number(s_courseId) + ", 1, 2, 4, 91, 92)");

        // The type is stored as ' X ' with spaces around it, so that the fill test can show the
        // text is trimmed.
        s_typeBlank = scalar(root, "select max(itId) + 1 from " + t + "aInstructionType");
        root.executeNative("insert into " + t + "aInstructionType (itId, itType, itDescription) values (" +
                           QString::number(s_typeBlank) + ", ' X ', 'Padded')");

        // A DayStart of '1' starts the test faculty's week on Sunday. The DayNames cases replace
        // this row one by one.
        root.executeNative("insert into " + t +
                           "aAdminData (adParam, adValue, campus, faculty) values ('DayStart', '1', 91, 92)");
    }

    void SetUp() override
    {
        // Tests change gCampusId and gFacultyId, and those globals decide whose rows every lookup
        // sees, so each test sets them back here.
        TestServer::instance().resetProcess();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
    }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    static qint32 insert(Connection& root, const QString& intoValues)
    {
        root.executeNative("insert into " + intoValues);
        return scalar(root, "select last_insert_id()");
    }

    // The first field is read as 64 bits and then narrowed to 32, which is enough for the ids and
    // counts used here.
    static qint32 scalar(Connection& root, const QString& sql)
    {
        return qint32(root.executeNative(sql).field(0).toLongLong());
    }

    // Each call opens its own root connection on the timetable database, independent of whatever
    // connection the code under test holds.
    static void runOnTimetable(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        root.executeNative(sql);
    }

    static qint32 timetableScalar(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        return scalar(root, sql);
    }

    static void setDayStart(const QVariant& value)
    {
        // The old setting is deleted first, so at most one DayStart row exists for the faculty. An
        // invalid QVariant leaves the faculty with no setting at all.
        runOnTimetable("delete from aAdminData where adParam = 'DayStart' and campus = 91 and faculty = 92");
        if (value.isValid())
            runOnTimetable("insert into aAdminData (adParam, adValue, campus, faculty) values ('DayStart', " +
                           modMain::quoteSql(value.toString()) + ", 91, 92)");
    }

    // Inline statics are shared by Lookups and by every fixture derived from it. This lets the
    // rows and their ids, added once, be used by all of them.
    static inline bool s_ready = false;
    static inline qint32 s_staffONeil, s_staffK2001, s_staffNoBranch, s_staffONeilOther;
    static inline qint32 s_roomDLab, s_roomBK;
    static inline qint32 s_grpQuote, s_grpLower, s_grpUpper;
    static inline qint32 s_courseId, s_slotId, s_typeBlank;
};
} // namespace

TEST_F(Lookups, NamesWithAnApostropheAreFoundByEveryIdLookup)
{
    EXPECT_EQ(modMain::getStaffId("O'Neil"), s_staffONeil);
    // gSQL holds the last statement sent. The name goes quoted, with its apostrophe doubled,
    // followed by the campus and the faculty.
    EXPECT_EQ(gSQL, "getStaffID 'O''Neil' , 91, 92");
    EXPECT_EQ(modMain::getRoomId("D'Lab"), s_roomDLab);
    EXPECT_EQ(gSQL, "GetRoomID 'D''Lab' , 91, 92");
    EXPECT_EQ(modMain::getGroupId("G'1A"), s_grpQuote);
    EXPECT_EQ(gSQL, "getGroupID 'G''1A' , 91, 92");
    EXPECT_EQ(modMain::getCourseId("OB'101"), s_courseId);
    // The course lookup sends the code alone, with no campus or faculty.
    EXPECT_EQ(gSQL, "getSubjectID 'OB''101'");
    EXPECT_EQ(modMain::getCrsCodeForSlot(s_slotId), "OB'101");
    EXPECT_EQ(gSQL, "GetCrsCodeFromSlotSbjId " + QString::number(s_slotId) + " , 91, 92");

    // The same staff number in another faculty is that faculty's own row.
    gFacultyId = kOtherFaculty;
    // With gFacultyId set to 93, the same staff number finds the other faculty's row instead of
    // 40000.
    EXPECT_EQ(modMain::getStaffId("O'Neil"), s_staffONeilOther);
}

TEST_F(Lookups, LookupsWithoutARowGiveZeroOrEmptyText)
{
    EXPECT_EQ(modMain::getStaffId("nobody"), 0);
    EXPECT_EQ(modMain::getRoomId("no room"), 0);
    EXPECT_EQ(modMain::getGroupId("no group"), 0);
    EXPECT_EQ(modMain::getCourseId("XX999"), 0);
    EXPECT_EQ(modMain::getCrsCodeForSlot(999999), "");
    // Rows of another campus and faculty are not found.
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
    // D'Lab, the slot and Z9 all belong to campus 91 and faculty 92, so with the globals pointing
    // elsewhere each lookup finds nothing.
    EXPECT_EQ(modMain::getRoomId("D'Lab"), 0);
    EXPECT_EQ(modMain::getCrsCodeForSlot(s_slotId), "");
    EXPECT_EQ(modMain::getStaffId("Z9"), 0);
}

TEST_F(Lookups, ValuesLongerThanTheProceduresParametersAreUnknownAndNeverSent)
{
    // 255 characters fit the parameters; one more is no name of any row.
    const QString longest(modMain::kNameParam, 'x'), tooLong(modMain::kNameParam + 1, 'x');
    // QChar(0x00E9) takes two bytes in UTF-8, so this checks that the limit counts characters
    // rather than bytes.
    const QString wide = QString(modMain::kNameParam, QChar(0x00E9)); // 255 two-byte characters fit too
    for (const QString& fits : {longest, wide}) {
        EXPECT_EQ(modMain::getStaffId(fits), 0);
        EXPECT_EQ(modMain::getRoomId(fits), 0);
    }
    // gSQL is cleared so the last check proves that none of the calls below sent a statement for
    // an over-long value.
    gSQL.clear();
    EXPECT_EQ(modMain::getStaffId(tooLong), 0);
    EXPECT_EQ(modMain::getRoomId(tooLong), 0);
    EXPECT_EQ(modMain::getGroupId(tooLong), 0);
    EXPECT_EQ(modMain::getCourseId(tooLong), 0);
    EXPECT_EQ(aModDisplayTT::getStaffFullNameByNum(tooLong), "");
    EXPECT_EQ(aModLogin::getLoginStaffId(tooLong), 0);
    // The privilege lookup has its own limit, kUserNameParam, so its over-long value is one
    // character past that limit.
    EXPECT_EQ(aModLogin::getStaffPrivilege(QString(modMain::kUserNameParam + 1, 'x')), 0);
    EXPECT_TRUE(gSQL.isEmpty()) << gSQL.toStdString();
}

TEST_F(Lookups, StaffListHoldsNumbersWithIds)
{
    QListWidget list;
    // The left-over entry must be gone after the fill, so filling replaces what the list held.
    list.addItem("left over");
    modMain::fillStaffList(&list);
    EXPECT_EQ(gSQL, "getStaffNumID 91, 92");
    // The entries are ordered by staff number. The other faculty's O'Neil is not there, and O'Neil
    // keeps its whole id of 40000.
    const std::vector<Entry> expected = {
        {"K2001", s_staffK2001}, {"O'Neil", s_staffONeil}, {"Z9", s_staffNoBranch}};
    EXPECT_EQ(entriesOf(list), expected);
}

TEST_F(Lookups, RoomListWithAndWithoutCapacity)
{
    QListWidget list;
    modMain::fillRoomList(&list, true);
    EXPECT_EQ(gSQL, "GetLstOfRoom 91, 92");
    // With capacity, each text is the room name followed by its capacity in parentheses. Without
    // it, the name alone is shown, and the ids are the same either way.
    std::vector<Entry> expected = {{"BK-1 (30)", s_roomBK}, {"D'Lab (40)", s_roomDLab}};
    EXPECT_EQ(entriesOf(list), expected);
    modMain::fillRoomList(&list, false);
    expected = {{"BK-1", s_roomBK}, {"D'Lab", s_roomDLab}};
    EXPECT_EQ(entriesOf(list), expected);
}

TEST_F(Lookups, SortedListKeepsEachTextWithItsId)
{
    // The server orders without regard to case (b, C, G'); the sorted list by character code (C, G', b).
    QListWidget list;
    list.setSortingEnabled(true);
    modMain::fillGroupList(&list);
    EXPECT_EQ(gSQL, "GetLstOfGrp 91, 92");
    // Sorting moves the items, and the expected ids show that each id moved with its own text.
    const std::vector<Entry> expected = {{"C-grp", s_grpUpper}, {"G'1A", s_grpQuote}, {"b-grp", s_grpLower}};
    EXPECT_EQ(entriesOf(list), expected);
}

TEST_F(Lookups, ComboFillsQuietlyAndEndsWithNothingChosen)
{
    QComboBox combo;
    combo.addItem("old", 7);
    combo.setCurrentIndex(0);
    // The spy counts currentIndexChanged. It must stay at zero even though the chosen entry "old"
    // is removed, and signals must be unblocked again afterwards.
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    modMain::fillGroupList(&combo);
    // An unsorted combo keeps the server's case-blind order, b, C and then G'. The fill ends with
    // nothing chosen.
    const std::vector<Entry> expected = {{"b-grp", s_grpLower}, {"C-grp", s_grpUpper}, {"G'1A", s_grpQuote}};
    EXPECT_EQ(entriesOf(combo), expected);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(combo.signalsBlocked());
}

TEST_F(Lookups, FailedStatementLeavesTheListAsItWas)
{
    QListWidget list;
    list.addItem("kept");
    const QString alive = gServer;
    // The port is meant to have no server, so opening the connection fails and the filler throws
    // before it touches the list.
    gServer = QString("127.0.0.1,%1").arg(LocalServer::freePort());
    EXPECT_THROW(modMain::fillStaffList(&list), QelError);
    // gServer is restored before any assertion, so a failing check cannot leave later tests
    // pointed at the dead port.
    gServer = alive;
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "kept");
    EXPECT_FALSE(list.signalsBlocked());
}

TEST_F(Lookups, InstructionTypesAreTrimmed)
{
    QComboBox combo;
    modMain::fillInstructionTypeList(&combo);
    EXPECT_EQ(gSQL, "GetLstOfInstructionType");
    // The stored text ' X ' is found by searching for "X", which shows the fill trimmed it.
    const int padded = modMain::findListIndex(&combo, "X", false);
    ASSERT_GE(padded, 0);
    EXPECT_EQ(combo.itemData(padded).toInt(), s_typeBlank);
    // The combo holds exactly one entry per row of aInstructionType.
    EXPECT_EQ(combo.count(), timetableScalar("select count(*) from aInstructionType"));
    // S, T, A and P are types the test expects to exist already, and each must carry its own itId.
    for (const char* type : {"S", "T", "A", "P"}) {
        const int index = modMain::findListIndex(&combo, type, false);
        ASSERT_GE(index, 0) << type;
        EXPECT_EQ(
            combo.itemData(index).toInt(),
            timetableScalar(QString("select itId from aInstructionType where itType = '%1'").arg(type)));
    }
}

TEST_F(Lookups, CourseListComesFromTheDataDatabase)
{
    QComboBox combo;
    modMain::fillCourseList(&combo);
    EXPECT_EQ(gSQL, "GetLstOfSbj");
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString(settings().referenceDb));
    // The entry count matches the subject table of the reference database.
    EXPECT_EQ(combo.count(), scalar(root, "select count(*) from subject"));
    const int index = modMain::findListIndex(&combo, "OB'101", false);
    ASSERT_GE(index, 0);
    EXPECT_EQ(combo.itemData(index).toInt(), s_courseId);
    EXPECT_EQ(modMain::findListIndex(&combo, "ECW101", false) >= 0, true);
    // Each neighbouring pair must be in non-decreasing order when case is ignored.
    for (int i = 1; i < combo.count(); ++i)
        EXPECT_LE(combo.itemText(i - 1).compare(combo.itemText(i), Qt::CaseInsensitive), 0) << i;
}

TEST_F(Lookups, AllCoursesThroughTheReferenceDatabasesThreePartName)
{
    // A name with database, owner and procedure parts is passed whole to getRecordsetFacultyData.
    RowSet rows = modMain::getRecordsetFacultyData("qeltest.dbo.GetLstOfSbjALL");
    // The column names come back with the procedure's own case, while the reads below use lower
    // case, so fields are found by name regardless of case.
    EXPECT_EQ(rows.columns(), QStringList({"sbj_Id", "sbj_Code", "sbj_Name", "crd_hrs", "crsstfId",
                                           "crsOpenForReg", "status"}));
    bool found = false;
    for (; !rows.eof(); rows.moveNext()) {
        if (rows.text("sbj_code") != "OB'101")
            continue;
        found = true;
        EXPECT_EQ(rows.field("sbj_id").toInt(), s_courseId);
        EXPECT_EQ(rows.text("sbj_name"), "Oban's Course");
        EXPECT_EQ(rows.field("crd_hrs").toInt(), 3);
        EXPECT_EQ(rows.field("crsstfid").toInt(), 40000);
        EXPECT_EQ(rows.field("crsopenforreg").toInt(), 1);
        EXPECT_EQ(rows.text("status"), "APPROVED");
    }
    EXPECT_TRUE(found);
}

namespace
{
struct DayCase {
    // A null pointer makes setDayStart delete the setting, which is different from an empty
    // string.
    const char* dayStart; // nullptr: the faculty has no setting
    int index;
    const char* name;
};

void PrintTo(const DayCase& c, std::ostream* os)
{
    *os << (c.dayStart ? c.dayStart : "(none)") << " / " << c.index;
}

class DayNames : public Lookups, public ::testing::WithParamInterface<DayCase>
{
};

// A value of 1 as a number, or the word Sunday, starts the week on Sunday. Any other value starts
// it on Monday, including "0", "2" and an empty string, so index 6 is Sunday there. Indexes
// outside 0 to 6 give empty text, and so does every index when the faculty has no setting.
const DayCase kDayCases[] = {
    {"1", 0, "Sunday"},   {"1", 1, "Monday"}, {"1", 2, "Tuesday"},  {"1", 3, "Wednesday"},
    {"1", 4, "Thursday"}, {"1", 5, "Friday"}, {"1", 6, "Saturday"}, {"1", 7, ""},
    {"1", -1, ""},        {"0", 0, "Monday"}, {"0", 5, "Saturday"}, {"0", 6, "Sunday"},
    {"0", 7, ""},         {"2", 0, "Monday"}, {" 1 ", 0, "Sunday"}, {"Sunday", 0, "Sunday"},
    {"", 6, "Sunday"},    {nullptr, 0, ""},   {nullptr, 6, ""},
};
} // namespace

TEST_P(DayNames, FollowTheFacultysFirstDay)
{
    const DayCase& c = GetParam();
    setDayStart(c.dayStart ? QVariant(QString::fromUtf8(c.dayStart)) : QVariant());
    EXPECT_EQ(modMain::getDayName(c.index), QString::fromUtf8(c.name));
    // getDay is sent on every call, so the setting written just before is always the one read.
    EXPECT_EQ(gSQL, "getDay 91, 92");
}
// Each DayCase runs as a test of its own, and PrintTo names it by its setting and index.
INSTANTIATE_TEST_SUITE_P(Settings, DayNames, ::testing::ValuesIn(kDayCases));

TEST_F(Lookups, DayNamesOfTheDemoFaculties)
{
    // Civil engineering starts on Monday, computing on Sunday; every call reads the setting again.
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
    // The civil faculty's week starts on Monday, so index 6 is Sunday. The computing faculty's
    // week starts on Sunday, so index 5 is Friday.
    EXPECT_EQ(modMain::getDayName(6), "Sunday");
    gFacultyId = DemoData::kComputingFaculty;
    EXPECT_EQ(modMain::getDayName(5), "Friday");
}

TEST(SlotTimeLabels, EveryPeriodStartAndNothingElse)
{
    // Indexes 0 to 14 give the fifteen hourly labels from 8.00AM to 10.00PM, with noon shown as
    // 12.00PM. Any index outside that range gives empty text.
    const char* const labels[] = {"8.00AM", "9.00AM", "10.00AM", "11.00AM", "12.00PM",
                                  "1.00PM", "2.00PM", "3.00PM",  "4.00PM",  "5.00PM",
                                  "6.00PM", "7.00PM", "8.00PM",  "9.00PM",  "10.00PM"};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(modMain::getSlotTimeLabel(i), QString::fromLatin1(labels[i])) << i;
    for (int i : {-1, 15, 100})
        EXPECT_EQ(modMain::getSlotTimeLabel(i), "") << i;
}

TEST(ApostropheDoubling, ChangesTheCallersTextAndReturnsIt)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Every apostrophe is doubled, including ones already doubled, so "a''b" gets four. quoteSql
    // wraps the doubled text in single quotes, and empty text stays empty inside its quotes.
    for (const Case c : {Case{"O'Neil", "O''Neil"}, Case{"a''b", "a''''b"}, Case{"'", "''"},
                         Case{"plain", "plain"}, Case{"", ""}}) {
        QString text = QString::fromUtf8(c.in);
        EXPECT_EQ(modMain::doubleApostrophes(text), QString::fromUtf8(c.out)) << c.in;
        // doubleApostrophes changes the caller's string in place as well as returning it.
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(modMain::quoteSql(QString::fromUtf8(c.in)), '\'' + QString::fromUtf8(c.out) + '\'') << c.in;
    }
}

namespace
{
// A list box and a combo box with the same entries: "S" 1, "s" 2, "T" 40000, "S" 3, and "none"
// without item data.
template <typename Control> void addSearchEntries(Control& control);

template <> void addSearchEntries(QListWidget& list)
{
    // Ids go into Qt::UserRole. "none" gets no data, which item-data search treats as 0.
    for (const auto& [text, id] : {std::pair{"S", 1}, {"s", 2}, {"T", 40000}, {"S", 3}}) {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, id);
        list.addItem(item);
    }
    list.addItem("none");
}

template <> void addSearchEntries(QComboBox& combo)
{
    for (const auto& [text, id] : {std::pair{"S", 1}, {"s", 2}, {"T", 40000}, {"S", 3}})
        combo.addItem(text, id);
    combo.addItem("none");
}

struct SearchCase {
    const char* value;
    bool byItemData;
    int index;
};

// Text search is exact and case-sensitive, and the first match wins: "S" finds index 0, not 3, and
// "S " finds nothing. Item-data search converts the value as a number and rounds it half to even,
// so 2.5 becomes 2 at index 1 and 3.5 becomes 4, which no entry has. Searching for 0 matches
// "none".
const SearchCase kSearchCases[] = {
    {"S", false, 0},    {"s", false, 1},    {"T", false, 2}, {"S ", false, -1}, {"X", false, -1},
    {"none", false, 4}, {"40000", true, 2}, {"3", true, 3},  {" 3 ", true, 3},  {"2.5", true, 1},
    {"3.5", true, -1},  {"0", true, 4},     {"7", true, -1}, {"-1", true, -1},
};

template <typename Control> void checkSearch()
{
    Control control;
    // An empty control gives -1 by text and by item data alike.
    EXPECT_EQ(modMain::findListIndex(&control, "S", false), -1);
    EXPECT_EQ(modMain::findListIndex(&control, "1", true), -1);
    addSearchEntries(control);
    for (const SearchCase& c : kSearchCases)
        EXPECT_EQ(modMain::findListIndex(&control, QString::fromUtf8(c.value), c.byItemData), c.index)
            << c.value << (c.byItemData ? " by item data" : " by text");
    // In item-data search, text that is no number raises 13 and a value beyond 32 bits raises 6,
    // the same numbers as the 32-bit conversion.
    for (const auto& [value, number] : {std::pair{"abc", 13L}, {"", 13L}, {"3000000000", 6L}}) {
        try {
            modMain::findListIndex(&control, QString::fromUtf8(value), true);
            ADD_FAILURE() << "no error for " << value;
        } catch (const QelError& e) {
            EXPECT_EQ(e.number(), number) << value;
        }
    }
}
} // namespace

TEST(FindListIndex, ListBox)
{
    checkSearch<QListWidget>();
}

TEST(FindListIndex, ComboBox)
{
    checkSearch<QComboBox>();
}

TEST_F(Lookups, NewRoomIdFollowsTheWholeRoomTable)
{
    // Every room counts, whatever its campus and faculty; ids above 32,767 stay whole.
    EXPECT_EQ(modMain::getNewRoomId(), timetableScalar("select max(Room_ID) from Room") + 1);
    // The new id must exceed 40001, since the room inserted with that id counts even though it
    // belongs to another campus than most.
    EXPECT_GT(modMain::getNewRoomId(), 40001);
    EXPECT_EQ(gSQL, "select max(Room_ID) as NewRoomId from Room");
}

TEST_F(Lookups, NewRoomIdOfAnEmptyRoomTableIsOne)
{
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString());
    root.executeNative("create database if not exists qel_lookups_empty");
    root.executeNative("create table if not exists qel_lookups_empty.Room (Room_ID int NULL)");
    root.executeNative("delete from qel_lookups_empty.Room");
    // gDBName points the timetable connection at the empty database. Closing the connection makes
    // the next call reopen it there.
    gDBName = "qel_lookups_empty";
    ModData::closeTimetableConnection();
    // An empty table gives 1. A table holding only a NULL id also gives 1, since its max is NULL.
    EXPECT_EQ(modMain::getNewRoomId(), 1);
    root.executeNative("insert into qel_lookups_empty.Room values (NULL)");
    EXPECT_EQ(modMain::getNewRoomId(), 1);
    root.executeNative("insert into qel_lookups_empty.Room values (7)");
    // With 7 as the largest id, the next one is 8.
    EXPECT_EQ(modMain::getNewRoomId(), 8);
    root.executeNative("drop database qel_lookups_empty");
}

TEST_F(Lookups, NullColumnTakesItsSourceValue)
{
    // Every Staff row with a NULL FacBranch takes its stfDepartmentCode, with no campus or faculty
    // filter in the statement.
    modMain::fillNullColumn("staff", "FacBranch", "stfDepartmentCode");
    EXPECT_EQ(gSQL, "Update staff set FacBranch = stfDepartmentCode Where FacBranch is null");
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
    auto branchOf = [&](qint32 id) {
        return root.executeNative("select FacBranch from Staff where Staff_ID = " + QString::number(id))
            .text("FacBranch")
            .trimmed();
    };
    // Z9 gains JSK01 from its department code, while K2001 keeps the JKA01 it already had.
    EXPECT_EQ(branchOf(s_staffNoBranch), "JSK01");
    EXPECT_EQ(branchOf(s_staffK2001), "JKA01");
    EXPECT_EQ(
        scalar(root, "select count(*) from Staff where FacBranch is null and stfDepartmentCode is not null"),
        0);
}

TEST_F(Lookups, NullColumnRefusesAnythingButPlainNames)
{
    // gSQL is set to a marker that must survive, proving no statement was built for any refused
    // name.
    gSQL = "untouched";
    // A table name carrying a second statement, a column holding an expression and a comment
    // marker, and an empty source name are each refused with a QelError.
    EXPECT_THROW(modMain::fillNullColumn("staff; drop table Staff", "FacBranch", "x"), QelError);
    EXPECT_THROW(modMain::fillNullColumn("staff", "FacBranch = 1 --", "x"), QelError);
    EXPECT_THROW(modMain::fillNullColumn("staff", "FacBranch", ""), QelError);
    EXPECT_EQ(gSQL, "untouched");
}
