// The group comparison with another faculty's timetable on the second server, and the Synchronize
// Slot window.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/InstallationSettings.h"
#include "exchange/StandInPinger.h"
#include "exchange/clsSynchoSlot.h"
#include "exchange/frmSynchroSlot.h"
#include "masterdata/MasterDataFixture.h"

namespace
{
// Course XSY101 is 9301 here and 9401 on the target: only code and names match.
//  SY1: slots 0;1:3 and 2;4:6 here, 0;1:3 and 4;1:2 there; staff AB1, " C2 ", d3 against AB1, C2,
//       D3; rooms R1, R2 against R1; 30/F against 40/BOTH; programs BSC001, BSC002 here only.
//  SY2: the same on both sides, program BSC001 on both.
//  SY3: slots 0;1:3 and 2;4:6 here, 5;0:1 there; program BSC003 there only.
//  SY4: no course group on the target.
//  S'6: no slot on the target.
// The link table of course groups and slots is filled here and empty on the target.
QStringList sideRows(bool local)
{
    // The only local-versus-target difference in the slot rows is the course id. The comparison
    // links the two sides through the course code XSY101.
    const QString crs = local ? "9301" : "9401";
    // Builds one Slot_Sbj tuple with status 0, weight 1, instruction type 1, campus 85 and faculty
    // 86. A slot (9502, day 2, 4, 6) shows in the results as "2;4:6", in the form day;start:end.
    const auto slot = [&](int id, int day, int start, int end) {
        return QString("(%1, %2, %3, %4, %5, 0, 1, 1, 85, 86)").arg(id).arg(crs).arg(day).arg(start).arg(end);
    };
    // Each side first deletes ids 9501 to 9599 from every table it fills, so the suite can run
    // again on the same databases. Groups, rooms and programs are then the same on both sides;
    // group S'6 is written as 'S''6'.
    QStringList rows = {
        "delete from Slot_Sbj where SbjSlot_ID between 9501 and 9599",
        "delete from Slot_Grp where SbjSlot_ID between 9501 and 9599",
        "delete from Slot_Staff where SbjSlot_ID between 9501 and 9599",
        "delete from Slot_Room where SbjSlot_ID between 9501 and 9599",
        "delete from Grp where Grp_ID between 9501 and 9599",
        "delete from Staff where Staff_ID between 9501 and 9599",
        "delete from Room where Room_ID between 9501 and 9599",
        "delete from aCourseGroup where cgId between 9501 and 9599",
        "delete from aCrsGrpProg where cgpcgId between 9501 and 9599",
        "delete from aProgram where prgId between 9501 and 9599",
        "insert into Grp (Grp_ID, Grp, Description, campus, faculty) values (9501, 'SY1', 'g', 85, 86), "
        "(9502, 'SY2', 'g', 85, 86), (9503, 'SY3', 'g', 85, 86), (9504, 'SY4', 'g', 85, 86), "
        "(9506, 'S''6', 'g', 85, 86)",
        "insert into Room (Room_ID, Room, Capacity, Description, campus, faculty) values (9501, 'R1', 40, "
        "'r', 85, 86), (9502, 'R2', 40, 'r', 85, 86), (9503, 'R3', 40, 'r', 85, 86)",
        "insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (9501, 'BSC001', 'p', "
        "'CS'), "
        "(9502, 'BSC002', 'p', 'CS'), (9503, 'BSC003', 'p', 'CS')",
    };
    // The second argument becomes Staff_No, which is the value the staff comparison reports.
    // Staff_Num is derived from the id, for example SY-9501.
    const auto staff = [](int id, const QString& no) {
        return QString("(%1, 'SY-%1', 'n', '%2', 'TETAP', 'CS', 'JSK01', 'pw', 1, 'LECT', 85, 86)")
            .arg(id)
            .arg(no);
    };
    const QString staffInsert =
        "insert into Staff (Staff_ID, Staff_Num, Name, Staff_No, Status, FacBranch, "
        "stfDepartmentCode, stfPwd, stfPrivilege, stfUserGrp, campus, faculty) values ";
    const QString slotInsert = "insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, "
                               "Status, ssWeight, ssitId, campus, faculty) values ";
    const QString cgInsert = "insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, "
                             "cgOpenReg, cgModeOfStudy) values ";
    if (local) {
        // Locally, slot 9501 has staff AB1 and " C2 " and room R1, while slot 9502 (2;4:6) has
        // staff d3 and room R2. Group SY3 owns slots 9504 and 9505, SY4 owns 9506, and S'6 owns
        // 9507.
        rows << staffInsert + staff(9501, "AB1") + ", " + staff(9502, " C2 ") + ", " + staff(9503, "d3") +
                    ", " + staff(9505, "E5")
             << slotInsert + slot(9501, 0, 1, 3) + ", " + slot(9502, 2, 4, 6) + ", " + slot(9503, 1, 0, 1) +
                    ", " + slot(9504, 0, 1, 3) + ", " + slot(9505, 2, 4, 6) + ", " + slot(9506, 3, 0, 1) +
                    ", " + slot(9507, 4, 0, 1)
             << "insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (9501, 9501), (9502, 9501), (9503, 9502), "
                "(9504, 9503), (9505, 9503), (9506, 9504), (9507, 9506)"
             << "insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values ('9501', 9501, "
                "9501, "
                "'7'), ('9502', 9501, 9502, '7'), ('9503', 9502, 9503, '7'), ('9504', 9503, 9505, '7')"
             << "insert into Slot_Room (SbjSlot_ID, Room_ID) values (9501, 9501), (9502, 9502), (9503, 9503)"
             << cgInsert +
                    "(9501, 9301, 9501, 30, 'F', '1', 'FT'), (9502, 9301, 9502, 25, 'BOTH', '0', 'PT'), "
                    "(9503, 9301, 9503, 20, 'F', '1', 'FT'), (9504, 9301, 9504, 20, 'F', '1', 'FT'), "
                    "(9506, 9301, 9506, 20, 'F', '1', 'FT')"
             << "insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, 9501, 9501), (0, 9501, 9502), "
                "(0, 9502, 9501)"
             << "delete from aCrsGrpSlotSbj where cgsscgId between 9501 and 9599"
             << "insert into aCrsGrpSlotSbj (cgsscgId, cgssSlotSbjId) values (9501, 9501), (9502, 9503), "
                "(9503, 9504)";
    } else {
        // On the target, slot 9502 becomes 4;1:2 with staff D3 and no room. SY3 owns only 9504
        // (5;0:1), S'6 owns no slot, and only SY1 to SY3 have course groups.
        rows << staffInsert + staff(9501, "AB1") + ", " + staff(9502, "C2") + ", " + staff(9503, "D3") +
                    ", " + staff(9505, "E5")
             << slotInsert + slot(9501, 0, 1, 3) + ", " + slot(9502, 4, 1, 2) + ", " + slot(9503, 1, 0, 1) +
                    ", " + slot(9504, 5, 0, 1) + ", " + slot(9506, 3, 0, 1)
             << "insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (9501, 9501), (9502, 9501), (9503, 9502), "
                "(9504, 9503), (9506, 9504)"
             << "insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values ('9501', 9501, "
                "9501, "
                "'7'), ('9502', 9501, 9502, '7'), ('9503', 9502, 9503, '7'), ('9504', 9503, 9505, '7')"
             << "insert into Slot_Room (SbjSlot_ID, Room_ID) values (9501, 9501), (9503, 9503)"
             << cgInsert + "(9501, 9401, 9501, 40, 'BOTH', '1', 'FT'), (9502, 9401, 9502, 25, 'BOTH', '0', "
                           "'PT'), (9503, 9401, 9503, 20, 'F', '1', 'FT')"
             << "insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, 9502, 9501), (0, 9503, 9503)"
             << "delete from aCrsGrpSlotSbj";
    }
    return rows;
}

class SynchroSlot : public MasterDataFixture
{
protected:
    // Runs once for the suite. It creates course 9401 in the target's reference database and 9301
    // in the local one, both coded XSY101. It then applies sideRows to the local timetable and to
    // the target's timetable.
    static void SetUpTestSuite()
    {
        TestServer::instance().sourceServer();
        runOnTarget("delete from `" + source().referenceDb + "`.subject where Sbj_ID = 9401");
        runOnTarget("insert into `" + source().referenceDb +
                    "`.subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, status) values "
                    "(9401, 'XSY101', 'Compared', 3, 0, 1, 'APPROVED')");
        runOnReference("delete from subject where Sbj_ID = 9301");
        runOnReference("insert into subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, "
                       "status) values (9301, 'XSY101', 'Compared', 3, 0, 1, 'APPROVED')");
        for (const QString& sql : sideRows(true))
            runOnTimetable(sql);
        for (const QString& sql : sideRows(false))
            runOnTarget(sql);
    }

    static const InstallationSettings& source() { return TestServer::instance().sourceSettings(); }

    // Opens a new root connection to the second server's timetable database for every statement.
    static RowSet runOnTarget(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().sourceServer().rootConnectionString(source().timetableDb));
        return root.executeNative(sql);
    }

    void SetUp() override
    {
        MasterDataFixture::SetUp();
        gLatestDB = settings().timetableDb;
        setIcmpPinger(&pinger);
    }

    void TearDown() override
    {
        setIcmpPinger(nullptr);
        MessageBox::clearShown();
    }

    // Every result text of each group: existence, slot, staff, room, open registration, maximum
    // students, group status, mode of study, program.
    static QList<QStringList> compare(const QStringList& groups, const QString& server, const QString& db)
    {
        clsSynchoSlot sync;
        sync.setGrpCnt(qint16(groups.size()));
        for (qint16 i = 1; i <= sync.grpCnt(); ++i)
            sync.setGrpName(i, groups[i - 1]);
        sync.doSynchronizeCourseGroup(server, db, "XSY101");
        QList<QStringList> results;
        for (qint16 i = 1; i <= sync.grpCnt(); ++i)
            results << QStringList{sync.getgrpExist(i),
                                   sync.getslotDifference(i),
                                   sync.getstaffDifference(i),
                                   sync.getroomDifference(i),
                                   sync.getopenRegDifference(i),
                                   sync.getmaxStudDifference(i),
                                   sync.getgrpStatusDifference(i),
                                   sync.getmodeOfStudyDifference(i),
                                   sync.getprogramDifference(i)};
        return results;
    }

    static QList<QStringList> rows(const QTreeWidget& list)
    {
        QList<QStringList> texts;
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list.columnCount(); ++c)
                cells << list.topLevelItem(r)->text(c);
            texts << cells;
        }
        return texts;
    }

    // Picks the first entry whose text starts with the given text. A missing entry fails the
    // assertion and ends only this helper, so the calling test carries on.
    static void choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        chooseInCombo(box, index);
    }

    // The semester entry of a database, -1 when it is not listed.
    static int semesterOf(const frmSynchroSlot& w, const QString& db)
    {
        const QList<QListWidgetItem*> found = w.lstDBName->findItems(db, Qt::MatchExactly);
        // The row found is used as the cbSemester index, so the window's two lists are taken to
        // share order.
        return found.isEmpty() ? -1 : w.lstDBName->row(found[0]);
    }

    StandInPinger pinger;
};

TEST_F(SynchroSlot, ComparesEachGroupWithTheTarget)
{
    const QList<QStringList> results =
        compare({"SY1", "SY2", "SY3", "SY4", "S'6"}, source().serverAddress, source().timetableDb);
    ASSERT_EQ(results.size(), 5);
    // Only what the target lacks; case counts for staff numbers, blanks do not. The target's empty
    // link table hides no difference.
    EXPECT_EQ(results[0], QStringList({"Both", "2;4:6", "d3", "R2", "", "30 <> 40", "F <> BOTH", "",
                                       "BSC001,BSC002 <> All"}));
    EXPECT_EQ(results[1], QStringList({"Both", "", "", "", "", "", "", "", " <> "}));
    // SY3: neither local slot exists on the target. The local group has no program, shown as All,
    // against BSC003.
    EXPECT_EQ(results[2], QStringList({"Both", "0;1:3,2;4:6", "", "", "", "", "", "", "All <> BSC003"}));
    // No course group on the target: the slots are still compared, the values are not.
    EXPECT_EQ(results[3], QStringList({"Both", "", "", "", "", "", "", "", ""}));
    // S'6 has no slot on the target, so it exists only locally and nothing else is compared.
    EXPECT_EQ(results[4], QStringList({"Local", "", "", "", "", "", "", "", ""}));
    // The comparison records its target in gSyncServer and gSyncDB.
    EXPECT_EQ(gSyncServer, source().serverAddress);
    EXPECT_EQ(gSyncDB, source().timetableDb);

    // A new target is read on a connection made for it: the current timetable against itself.
    EXPECT_EQ(compare({"SY1"}, settings().serverAddress, settings().timetableDb)[0],
              QStringList({"Both", "", "", "", "", "", "", "", " <> "}));
    // Comparing against the second server again still finds 2;4:6. The connection made for the
    // previous target was therefore not kept.
    EXPECT_EQ(compare({"SY1"}, source().serverAddress, source().timetableDb)[0][1], "2;4:6");
}

TEST_F(SynchroSlot, Window)
{
    runOnReference("delete from afaculty where faId in (931, 932)");
    // Two faculty rows: TIMP with the listed address and HOME with this server's address. HOME is
    // used later to compare the current timetable with itself.
    runOnReference("insert into afaculty (faId, faName, faDescrip, faLocalServerIP, faKmpId, faFakId) values "
                   "(931, 'TIMP', 'Nowhere', '127.0.0.1,1', 81, 83), (932, 'HOME', 'This server', '" +
                   settings().serverAddress + "', 81, 84)");
    frmSynchroSlot w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Synchronize Slot");
    EXPECT_EQ(w.lvSynchroSlot->headerItem()->text(9), "Program");
    w.cmdRun->click();
    // Run with nothing chosen shows only the selection message.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select faculty / branch, semester & Course."}));

    choose(w.cbFacultyBranch, "CS");
    // The current semester's database is not offered.
    EXPECT_EQ(semesterOf(w, settings().timetableDb), -1);
    w.cbSemester->setCurrentIndex(semesterOf(w, source().timetableDb));
    ASSERT_GE(w.cbSemester->currentIndex(), 0);
    choose(w.cbCourseCode, "XSY101");
    ASSERT_EQ(w.lstGrp->count(), 5);
    MessageBox::clearShown();
    w.cmdRun->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select the group(s) you want to check."}));
    // The refused Run leaves no override cursor set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    w.chkSelectAll->click();
    w.cmdRun->click();
    QList<QStringList> shown = rows(*w.lvSynchroSlot);
    ASSERT_EQ(shown.size(), 5);
    // In the window, a group that exists only locally shows "Not Exist" and "-" in every other
    // column. The S'6 row comes first among the five.
    EXPECT_EQ(shown[0], QStringList({"S'6", "Not Exist", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(shown[1], QStringList({"SY1", "", "2;4:6", "d3", "R2", "", "30 <> 40", "F <> BOTH", "",
                                     "BSC001,BSC002 <> All"}));
    saveShot(w, "frmSynchroSlot.png");

    // A failed ping leaves no semester of the server chosen before.
    pinger.answer = false;
    MessageBox::clearShown();
    // With the pinger answering false, choosing TIMP shows the unreachable message and empties
    // both the semester and database lists.
    choose(w.cbFacultyBranch, "TIMP");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"the selected server could not be reached."}));
    EXPECT_EQ(w.cbSemester->count(), 0);
    EXPECT_EQ(w.lstDBName->count(), 0);
    MessageBox::clearShown();
    w.cmdRun->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select faculty / branch, semester & Course."}));
    // The refused Run keeps the rows from the previous comparison on view.
    EXPECT_EQ(rows(*w.lvSynchroSlot), shown);

    // A second Run reads the new target: this server's own timetable, offered once it is no
    // longer the current semester.
    pinger.answer = true;
    // Changing gLatestDB makes this server's own timetable no longer the current semester, so HOME
    // offers it.
    gLatestDB = "QEL_none";
    choose(w.cbFacultyBranch, "HOME");
    w.cbSemester->setCurrentIndex(semesterOf(w, settings().timetableDb));
    ASSERT_GE(w.cbSemester->currentIndex(), 0);
    w.cmdRun->click();
    shown = rows(*w.lvSynchroSlot);
    ASSERT_EQ(shown.size(), 5);
    // Compared with itself, SY1 shows no difference except the " <> " text in the program column.
    EXPECT_EQ(shown[1], QStringList({"SY1", "", "", "", "", "", "", "", "", " <> "}));
    EXPECT_EQ(gSyncServer, settings().serverAddress);
    runOnReference("delete from afaculty where faId in (931, 932)");
}

} // namespace
