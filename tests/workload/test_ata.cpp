// The ATA list against a real server: the rows and subtotals of a small faculty, and the transfer
// that replaces the faculty's ATA_ table in one transaction.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "common/LoginState.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "masterdata/MasterDataFixture.h"
#include "platform/PrintSurface.h"
#include "platform/QelError.h"
#include "support/PrintGeometry.h"
#include "support/TwoUsers.h"
#include "workload/clsATA.h"
#include "workload/frmATAAnalysis.h"

// Reach the routines that nothing calls: the list's empty procedure and the window's mode routines.
class clsATAAccess
{
public:
    static void emptyProcedure(clsATA& ata) { ata.doNothing(); }
};

class frmATAAnalysisAccess
{
public:
    static void setModeBox(frmATAAnalysis& w, QLineEdit* box) { w.m_modeText = box; }
    static void setModeText1(frmATAAnalysis& w) { w.setModeText1(); }
    static void setModeText3(frmATAAnalysis& w) { w.setModeText3(); }
    static void doModeShortcut(frmATAAnalysis& w) { w.doModeShortcut(); }
    static void setBusy(frmATAAnalysis& w, bool busy) { w.m_busy = busy; }
};

namespace
{
constexpr qint32 kFull = 41001, kPart = 41002, kContract = 41003;

class Ata : public MasterDataFixture
{
protected:
    static void SetUpTestSuite()
    {
        TestServer::instance();
        runOnReference("delete from subject where Sbj_ID in (91001, 91002)");
        runOnReference(
            "insert into subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg) values "
            "(91001, 'ATA101', 'Load one', 3, 0, 1), (91002, 'ATA102', 'Load two', 3, 0, 1)");
        runOnTimetable("delete from aInstructionType");
        runOnTimetable(
            "insert into aInstructionType (itId, itType, itDescription) values (1, 'K', 'Kuliah'), "
            "(2, 'T', 'Tutorial')");
        runOnTimetable("delete from Staff where Staff_ID between 41001 and 41003");
        runOnTimetable(
            QString("insert into Staff (Staff_ID, Staff_Num, Staff_No, Name, Status, stfPrivilege, "
                    "campus, faculty) values (41001, 'F1', 'F1', 'Aminah', 'Full Time', 1, %1, %2), "
                    "(41002, 'P1', 'P1', 'O''Neil', 'Part Time', 1, %1, %2), "
                    "(41003, 'C1', 'C1', 'Zaki', 'Contract', 1, %1, %2)")
                .arg(kCampus)
                .arg(kFaculty));
        runOnTimetable("delete from Grp where Grp_ID in (71001, 71002, 71003)");
        // The third group belongs to another faculty and is never listed.
        runOnTimetable(
            QString("insert into Grp (Grp_ID, Grp, campus, faculty) values (71001, 'G-A', %1, %2), "
                    "(71002, 'G-B', %1, %2), (71003, 'G-X', %1, 99)")
                .arg(kCampus)
                .arg(kFaculty));
        runOnTimetable("delete from Slot_Sbj");
        runOnTimetable("delete from Slot_Staff");
        runOnTimetable("delete from Slot_Grp");
        runOnTimetable("delete from aPTSlot");
        slot(51001, 91001, 0, 2, 1.5, 1, kFull, {71001, 71002});
        slot(51002, 91002, 4, 5, 1, 2, kFull, {});
        slot(51003, 91001, 0, 3, 1, 1, kPart, {71003});
        slot(51004, 91001, 5, 9, 1, 1, kContract, {71001});
        runOnTimetable("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (51001, 41001, 1), "
                       "(51001, 41001, 2), (51003, 41003, 1)");
        runOnData("drop table if exists ATA_T81");
        runOnData("create table ATA_T81 (atSlotId int, atStaffNumber varchar(50), atStaffName varchar(50), "
                  "atStaffStatus varchar(50), atCourseCode varchar(50), atInstructType varchar(10), "
                  "atContactHrs float, atGroup varchar(50), atPTSlot int, atSlotDuration int)");
    }

    static void slot(int id, int course, int start, int end, double weight, int type, int staff,
                     std::initializer_list<int> groups)
    {
        runOnTimetable(QString("insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, "
                               "ssWeight, ssitId) values (%1, %2, 0, %3, %4, %5, %6)")
                           .arg(id)
                           .arg(course)
                           .arg(start)
                           .arg(end)
                           .arg(weight)
                           .arg(type));
        runOnTimetable(QString("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('x', %1, %2)")
                           .arg(id)
                           .arg(staff));
        for (int g : groups)
            runOnTimetable(
                QString("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (%1, %2)").arg(id).arg(g));
    }

    static RowSet runOnData(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().dataDb));
        return root.executeNative(sql);
    }

    static QStringList tableRows()
    {
        QStringList rows;
        for (RowSet r = runOnData("select * from ATA_T81 order by atSlotId"); !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int c = 0; c < r.fieldCount(); ++c)
                cells << r.field(c).toString();
            rows << cells.join('|');
        }
        return rows;
    }

    void SetUp() override
    {
        MasterDataFixture::SetUp();
        gFacultyBranchCode = "T81";
    }

    static QString describe(const clsATA& ata, qint32 i)
    {
        return QStringList{QString::number(ata.getatSlotId(i)),
                           ata.getatStaffNumber(i),
                           ata.getatStaffName(i),
                           ata.getatStaffStatus(i),
                           ata.getatCourseCode(i),
                           ata.getatInstructType(i),
                           QString::number(ata.getatContactHrs(i)),
                           ata.getatGroup(i),
                           QString::number(ata.getatNoOfPTSlot(i)),
                           QString::number(ata.getatSlotDuration(i))}
            .join('|');
    }
};

TEST_F(Ata, RowsAndSubtotalsOfFullAndPartTimeStaff)
{
    clsATA ata;
    QList<qint32> progress;
    ata.setProgress([&](qint32 n) { progress << n; });
    ata.setDataATAallStaff();
    ASSERT_EQ(ata.atCnt(), 6);
    // The groups of a slot come in the database's order.
    const QString first = ata.getatGroup(1);
    const QString second = first == "G-A" ? "G-B" : "G-A";
    EXPECT_EQ(describe(ata, 1), "51001|F1|Aminah|Full Time|ATA101|K|3|" + first + "|2|1");
    EXPECT_EQ(describe(ata, 2), "0||||||0|" + second + "|-1|-1");
    EXPECT_EQ(describe(ata, 3), "51002||||ATA102|T|1||0|1");
    EXPECT_EQ(describe(ata, 4), "0||||||4||2|0");
    // The part-time member's only group is another faculty's: a slot without groups.
    EXPECT_EQ(describe(ata, 5), "51003|P1|O'Neil|Part Time|ATA101|K|3||0|1");
    EXPECT_EQ(describe(ata, 6), "0||||||3||0|0");
    EXPECT_EQ(progress, (QList<qint32>{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(ata.getatSlotId(7), QelError);

    // A second build starts afresh.
    ata.setDataATAallStaff();
    EXPECT_EQ(ata.atCnt(), 6);
}

TEST_F(Ata, NoStaffOfTheFacultyGivesAnEmptyListAndTransferEmptiesTheTable)
{
    runOnData("insert into ATA_T81 (atSlotId) values (1)");
    gFacultyId = 83;
    clsATA ata;
    ata.setDataATAallStaff();
    EXPECT_EQ(ata.atCnt(), 0);
    EXPECT_TRUE(ata.isPrevDataExist());
    EXPECT_EQ(ata.doTransferDataATA(), 0);
    EXPECT_TRUE(tableRows().isEmpty());
    EXPECT_FALSE(ata.isPrevDataExist());
}

TEST_F(Ata, TransferReplacesTheTable)
{
    runOnData("insert into ATA_T81 (atSlotId, atStaffName) values (99, 'old')");
    clsATA ata;
    ata.setDataATAallStaff();
    ata.doTransferDataATA();
    const QString group = ata.getatGroup(1);
    EXPECT_EQ(tableRows(), (QStringList{"51001|F1|Aminah|Full Time|ATA101|K|3|" + group + "|2|1",
                                        "51002|F1|Aminah|Full Time|ATA102|T|1|N/A|0|1",
                                        "51003|P1|O'Neil|Part Time|ATA101|K|3|N/A|0|1"}));
}

// Two users transferring the list at the same moment into an empty table, where their transactions
// meet: each is told it is done, never the server's own text, and the table holds one whole list.
TEST_F(Ata, TwoUsersTransferringAtOnceLeaveOneWholeList)
{
    TwoUsers users;
    for (int user = 0; user < 2; ++user)
        ASSERT_EQ(
            users.one(user, {"login", QString::number(kCampus), QString::number(kFaculty), "0", "0", "T81"}),
            "ok");
    clsATA ata;
    ata.setDataATAallStaff();
    ata.doTransferDataATA();
    const QStringList whole = tableRows();
    ASSERT_EQ(whole.size(), 3);
    // The first row waits a moment before it goes in, so that both transfers have emptied the table
    // before either inserts, as two users starting together on a large list do.
    runOnData("create trigger ata_slow before insert on ATA_T81 for each row do sleep(if(new.atSlotId = "
              "51001, 0.2, 0))");
    const auto dropTrigger = qScopeGuard([] { runOnData("drop trigger ata_slow"); });
    for (int r = 0; r < 5; ++r) {
        // Emptied without leaving deleted rows behind that the first delete would lock.
        runOnData("truncate table ATA_T81");
        const QStringList answers = users.both({"ata"});
        EXPECT_EQ(answers, (QStringList{"transferred", "transferred"}))
            << "round " << r << ": " << answers.join(" / ").toStdString();
        const QStringList rows = tableRows();
        EXPECT_EQ(rows, whole) << "round " << r << ": " << rows.join(" / ").toStdString();
    }
}

TEST_F(Ata, FailureMidTransferKeepsTheOldRows)
{
    runOnData("delete from ATA_T81");
    runOnData("insert into ATA_T81 (atSlotId, atStaffName) values (99, 'old')");
    runOnData("create trigger ata_fail before insert on ATA_T81 for each row begin if new.atStaffName = "
              "'O''Neil' then signal sqlstate '45000' set message_text = 'refused'; end if; end");
    clsATA ata;
    ata.setDataATAallStaff();
    EXPECT_THROW(ata.doTransferDataATA(), QelError);
    runOnData("drop trigger ata_fail");
    EXPECT_EQ(tableRows(), QStringList{"99||old|||||||"});
}

TEST_F(Ata, FacultyCodeIsCheckedBeforeItNamesATable)
{
    gFacultyBranchCode = "T81; drop table x";
    clsATA ata;
    EXPECT_THROW(ata.isPrevDataExist(), QelError);
    EXPECT_THROW(ata.doTransferDataATA(), QelError);
}

// The list view's rows, texts joined by "|".
QStringList listed(const QTreeWidget& lv)
{
    QStringList rows;
    for (int r = 0; r < lv.topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < lv.columnCount(); ++c)
            cells << lv.topLevelItem(r)->text(c);
        rows << cells.join('|');
    }
    return rows;
}

TEST_F(Ata, WindowListsTheRowsWithDashesForMissingValues)
{
    frmATAAnalysis w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - ATA Information");
    EXPECT_EQ(w.size(), QSize(twips(14085), twips(8295)));
    EXPECT_EQ(w.lvATA->geometry(), twipsRect(120, 120, 12255, 8055));
    EXPECT_EQ(w.cmdClose->geometry(), twipsRect(12480, 7680, 1455, 495));
    // As designed: an empty list, Print and Transfer disabled, Transfer hidden.
    EXPECT_EQ(w.lvATA->topLevelItemCount(), 0);
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_FALSE(w.cmdTransfer->isEnabled());
    EXPECT_FALSE(w.cmdTransfer->isVisible());
    EXPECT_EQ(w.lblInfo->text(), QString());

    // While the build yields to the event loop the buttons do not act.
    bool closeEnabledDuringBuild = true;
    QTimer::singleShot(0, &w, [&] { closeEnabledDuringBuild = w.cmdClose->isEnabled(); });
    w.cmdDisplay->click();
    EXPECT_FALSE(closeEnabledDuringBuild);
    EXPECT_TRUE(w.cmdDisplay->isEnabled());
    EXPECT_TRUE(w.cmdClose->isEnabled());
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_TRUE(w.cmdTransfer->isEnabled());
    EXPECT_FALSE(w.cmdTransfer->isVisible());
    EXPECT_EQ(w.lblInfo->text(), "Data = 6");

    ASSERT_EQ(w.lvATA->columnCount(), 10);
    QStringList titles;
    for (int c = 0; c < 10; ++c)
        titles << w.lvATA->headerItem()->text(c);
    EXPECT_EQ(titles, (QStringList{"SlotID", "Staff No.", "Staff Name", "Status", "Course Code", "Group",
                                   "Cont. Hrs", "I. Type", "PT Slot", "Slot Duration"}));
    EXPECT_EQ(w.lvATA->columnWidth(2), twips(3500));
    const QStringList rows = listed(*w.lvATA);
    ASSERT_EQ(rows.size(), 6);
    const QString first = rows[0].section('|', 5, 5);
    const QString second = first == "G-A" ? "G-B" : "G-A";
    EXPECT_EQ(rows, (QStringList{"51001|F1|Aminah|Full Time|ATA101|" + first + "|3|K|2|1",
                                 "-|-|-|-|-|" + second + "|-|-|-|-", "51002|-|-|-|ATA102|-|1|T|0|1",
                                 "-|-|-|-|-|-|4|-|2|0", "51003|P1|O'Neil|Part Time|ATA101|-|3|K|0|1",
                                 "-|-|-|-|-|-|3|-|0|0"}));
    saveShot(w, "ata.png");

    // A second Display replaces the rows and keeps the ten columns.
    w.cmdDisplay->click();
    EXPECT_EQ(w.lvATA->columnCount(), 10);
    EXPECT_EQ(listed(*w.lvATA), rows);
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Ata, PrintoutInPortraitWithoutTheSlotId)
{
    RecordingSurface rec;
    rec.setOrientation(2); // left in landscape by an earlier printout
    setSystemPrinter(&rec);
    const auto back = qScopeGuard([] { setSystemPrinter(nullptr); });
    gFacultyLabel = "Faculty T / Campus X";
    frmATAAnalysis w;
    w.cmdPrint->click(); // disabled before the first Display: nothing printed
    EXPECT_TRUE(rec.ops().isEmpty());
    w.cmdDisplay->click();
    w.cmdPrint->click();
    EXPECT_EQ(rec.endedDocuments(), 1);

    QStringList texts;
    for (const auto& op : rec.texts())
        texts << op.text;
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], "Amanah Tugasan Akademik (ATA)");
    EXPECT_TRUE(texts.contains("Faculty / campus : Faculty T / Campus X"));
    EXPECT_TRUE(texts.contains("Name"));
    EXPECT_TRUE(texts.contains("Slot"));
    EXPECT_FALSE(texts.contains("51001"));
    for (const auto& op : rec.ops())
        if (op.kind == RecordingSurface::Op::Text) {
            EXPECT_EQ(op.orientation, 1);
        }

    // The cells: a further group row prints "0" hours and "-" counts, a subtotal row empty texts.
    clsATA ata;
    ata.setDataATAallStaff();
    EXPECT_EQ(frmATAAnalysis::printedCells(ata, 2).join('|'), "||||" + ata.getatGroup(2) + "|0||-|-");
    EXPECT_EQ(frmATAAnalysis::printedCells(ata, 4).join('|'), "|||||4||2|0");
    EXPECT_TRUE(texts.contains("O'Neil"));
    EXPECT_TRUE(texts.contains("ATA102"));
}

// A 6-digit staff number (Staff No., 700 twips) and a 7-character group code (Group, 800 twips)
// measured as the printer measures them: each stays inside its column with the list's margin,
// in a smaller size than the list's, never across the line into the next column.
TEST_F(Ata, LongStaffNumbersAndGroupCodesPrintInsideTheirColumns)
{
    runOnTimetable("update Staff set Staff_No = '123456' where Staff_ID = 41001");
    runOnTimetable("update Grp set Grp = 'EC1102A' where Grp_ID = 71001");
    const auto restore = qScopeGuard([] {
        runOnTimetable("update Staff set Staff_No = 'F1' where Staff_ID = 41001");
        runOnTimetable("update Grp set Grp = 'G-A' where Grp_ID = 71001");
        setSystemPrinter(nullptr);
    });
    PrinterMetricsRecorder rec;
    setSystemPrinter(&rec);
    frmATAAnalysis w;
    w.show();
    QTest::mouseClick(w.cmdDisplay, Qt::LeftButton);
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(rec.endedDocuments(), 1);

    const PrintGeometry geometry = PrintGeometry::check(rec, {40, 0});
    EXPECT_EQ(geometry.faults.join('\n').toStdString(), "");
    EXPECT_GT(geometry.textsInColumns, 20);
    int seen = 0;
    for (const RecordingSurface::Op& op : rec.texts())
        if (op.text == "123456" || op.text == "EC1102A") {
            ++seen;
            EXPECT_LT(op.fontSize, 10) << op.text.toStdString();
            EXPECT_GT(op.fontSize, 7) << op.text.toStdString();
        }
    EXPECT_EQ(seen, 2); // the full-time member's number and group
}

TEST_F(Ata, TransferAsksOnlyWhenTheTableHoldsRows)
{
    frmATAAnalysis w;
    w.cmdDisplay->click();
    // Designed hidden: driven directly.
    runOnData("delete from ATA_T81");
    w.cmdTransfer->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"The transfer of ATA data has been successfully completed."});
    EXPECT_EQ(tableRows().size(), 3);

    MessageBox::clearShown();
    runOnData("delete from ATA_T81");
    runOnData("insert into ATA_T81 (atSlotId, atStaffName) values (99, 'old')");
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdTransfer->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().kind, MessageBox::Question);
    EXPECT_EQ(MessageBox::shown().first().title, "QEL");
    EXPECT_TRUE(
        MessageBox::shown().first().text.startsWith("This transfer will overwrite the existing ATA data"));
    EXPECT_EQ(tableRows(), QStringList{"99||old|||||||"});

    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdTransfer->click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 2);
    EXPECT_EQ(tableRows().size(), 3);
}
// The per-staff summary: its properties keep what they are given; its getters read arrays that
// nothing fills, so every row number is error 9, also after a build of the list, which it leaves
// alone; setDataATA and the empty procedure change nothing.
TEST_F(Ata, PerStaffSummaryIsNeverFilled)
{
    clsATA ata;
    EXPECT_EQ(ata.staffId(), 0);
    ata.setstaffId(2147483647);
    ata.setitCnt(-32768);
    ata.setfullTimeLoad(32767);
    ata.setpartTimeLoad(-1);
    ata.setDataATAallStaff();
    ata.setDataATA();
    clsATAAccess::emptyProcedure(ata);
    EXPECT_EQ(ata.staffId(), 2147483647);
    EXPECT_EQ(ata.itCnt(), -32768);
    EXPECT_EQ(ata.fullTimeLoad(), 32767);
    EXPECT_EQ(ata.partTimeLoad(), -1);
    EXPECT_EQ(ata.atCnt(), 6);
    EXPECT_EQ(ata.getatStaffName(1), "Aminah");

    const std::function<void(qint16)> getters[] = {
        [&](qint16 i) { ata.getstaffNo(i); },    [&](qint16 i) { ata.getstaffName(i); },
        [&](qint16 i) { ata.getCourseCode(i); }, [&](qint16 i) { ata.getInstructType(i); },
        [&](qint16 i) { ata.getGrp(i); },        [&](qint16 i) { ata.getcontactHrs(i); },
        [&](qint16 i) { ata.getFulltime(i); },   [&](qint16 i) { ata.getPartTime(i); },
        [&](qint16 i) { ata.getitType(i); },     [&](qint16 i) { ata.getitTotal(i); },
    };
    for (const auto& get : getters)
        for (const qint16 i : {qint16(1), qint16(0), qint16(-1), qint16(32767)}) {
            try {
                get(i);
                ADD_FAILURE() << "row " << i << " was read";
            } catch (const QelError& e) {
                EXPECT_EQ(e.number(), 9);
            }
        }
}

// The mode routines: without a mode box they do nothing; with one, "1" sends Alt+D to the window,
// which its Display button answers, unless a Display runs; "3" sends Alt+M, which nothing answers.
TEST_F(Ata, ModeRoutinesAndTheirShortcut)
{
    frmATAAnalysis w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A button's access key clicks it a moment later, as a user sees it pressed.
    const auto listedAfterAWhile = [&w] {
        for (int i = 0; i < 40 && w.lvATA->topLevelItemCount() == 0; ++i)
            QTest::qWait(25);
        return w.lvATA->topLevelItemCount();
    };
    frmATAAnalysisAccess::setModeText1(w);
    frmATAAnalysisAccess::setModeText3(w);
    frmATAAnalysisAccess::doModeShortcut(w);
    EXPECT_EQ(listedAfterAWhile(), 0);

    QLineEdit modeBox;
    frmATAAnalysisAccess::setModeBox(w, &modeBox);
    frmATAAnalysisAccess::setModeText3(w);
    EXPECT_EQ(modeBox.text(), "3");
    frmATAAnalysisAccess::doModeShortcut(w);
    EXPECT_EQ(listedAfterAWhile(), 0);
    EXPECT_FALSE(w.cmdPrint->isEnabled());

    frmATAAnalysisAccess::setModeText1(w);
    EXPECT_EQ(modeBox.text(), "1");
    frmATAAnalysisAccess::setBusy(w, true);
    frmATAAnalysisAccess::doModeShortcut(w);
    EXPECT_EQ(listedAfterAWhile(), 0);
    frmATAAnalysisAccess::setBusy(w, false);
    frmATAAnalysisAccess::doModeShortcut(w);
    EXPECT_EQ(listedAfterAWhile(), 6);
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    frmATAAnalysisAccess::setModeBox(w, nullptr);
}

} // namespace
