// The simulation against a real server: the staff search and the teaching items of clsSimulation,
// the simulation window (search, pick, rows, removal, layout, calculation) and the add-item window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "common/Twips.h"
#include "masterdata/MasterDataFixture.h"
#include "platform/QelError.h"
#include "view/frmMain2.h"
#include "workload/SimulationControls.h"
#include "workload/clsSimulation.h"
#include "workload/frmSimulation.h"
#include "workload/frmSimulationItem.h"

namespace
{
using SimulationControls::choose;

// Staff and slot ids above 32,767: they are 32-bit.
constexpr qint32 kAhmad = 40001, kBakar = 40002, kChong = 40003, kDewi = 40004, kEve = 40005;

// Seeds the reference and timetable databases once for the whole suite, so every test reads the
// same courses, types, staff, groups and slots. The static helpers drive frmSimulation through its
// own widgets: setting combo boxes, clicking buttons and reading texts back, just as a user would.
class Simulation : public MasterDataFixture
{
protected:
    static void SetUpTestSuite()
    {
        TestServer::instance();
        // Each insert is preceded by a delete of the same ids, so the suite can run again on the
        // same server without duplicate keys.
        runOnReference("delete from subject where Sbj_ID in (90001, 90002)");
        runOnReference(
            "insert into subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg) values "
            "(90001, 'SIM101', 'Simulation one', 3, 0, 1), (90002, 'SIM102', 'Simulation two', 3, 0, 1)");
        // The whole type table is replaced with exactly four types. WindowAsDesigned relies on
        // this count of four, and EleventhTypeIsPreselected adds to it.
        runOnTimetable("delete from aInstructionType");
        runOnTimetable(
            "insert into aInstructionType (itId, itType, itDescription) values (1, 'K', 'Kuliah'), "
            "(2, 'T', 'Tutorial'), (3, 'S', 'Studio'), (4, 'R', 'Research')");
        runOnTimetable("delete from Staff where Staff_ID between 40001 and 40005");
        runOnTimetable(
            "insert into Staff (Staff_ID, Staff_Num, Name, stfPrivilege) values (40001, 'S1', 'Ahmad', 1), "
            "(40002, 'S2', 'Bakar', 1), (40003, 'S3', 'Chong', 1), (40004, 'S4', 'Dewi', 1), "
            "(40005, 'S5', 'Eve', 1)");
        runOnTimetable("delete from Grp where Grp_ID in (70001, 70002)");
        runOnTimetable(
            QString("insert into Grp (Grp_ID, Grp, campus, faculty) values (70001, 'G-A', %1, %2), "
                    "(70002, 'G-B', %1, %2)")
                .arg(kCampus)
                .arg(kFaculty));
        // The three slot tables are emptied completely. The search results below depend on the
        // slots inserted here being the only ones present.
        runOnTimetable("delete from Slot_Sbj");
        runOnTimetable("delete from Slot_Staff");
        runOnTimetable("delete from Slot_Grp");
        // Ahmad: course SIM101 of type K in two slots (4 + 6) with the same groups read in either
        // order, SIM101 of type T, SIM102 of type T without a group. Bakar: 4 + 4 + 4 of type K.
        // Chong: SIM102 of type K in three slots, 32 hours. Dewi: type T only. Eve: one hour of K on
        // a course that is not in the course table.
        slot(50001, 90001, 0, 4, 1, kAhmad, {70001, 70002});
        // A slot's hours are end minus start, so 0–4 and 4–10 give Ahmad's 4 + 6. The groups are
        // given in the opposite order to the first slot.
        slot(50002, 90001, 4, 10, 1, kAhmad, {70002, 70001});
        slot(50003, 90001, 0, 2, 2, kAhmad, {70001});
        slot(50004, 90002, 2, 4, 2, kAhmad, {});
        slot(50005, 90001, 0, 4, 1, kBakar, {70001});
        slot(50006, 90001, 4, 8, 1, kBakar, {70001});
        slot(50007, 90002, 8, 12, 1, kBakar, {70001});
        slot(50008, 90002, 0, 10, 1, kChong, {70002});
        slot(50009, 90002, 0, 10, 1, kChong, {70002});
        slot(50010, 90002, 0, 12, 1, kChong, {70002});
        slot(50011, 90001, 0, 3, 2, kDewi, {70001});
        // Course 99999 has no row in subject. The search still counts Eve's hour, but the teaching
        // items leave this slot out.
        slot(50012, 99999, 0, 1, 1, kEve, {});
    }

    // Writes one Slot_Sbj row on day 0, one Slot_Staff row linking the staff member, and one
    // Slot_Grp row per group. An empty list leaves the slot without a group, which the teaching
    // items show as "--".
    static void slot(int id, int course, int start, int end, int type, int staff,
                     std::initializer_list<int> groups)
    {
        runOnTimetable(
            QString("insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, ssitId) "
                    "values (%1, %2, 0, %3, %4, %5)")
                .arg(id)
                .arg(course)
                .arg(start)
                .arg(end)
                .arg(type));
        runOnTimetable(QString("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('x', %1, %2)")
                           .arg(id)
                           .arg(staff));
        for (int g : groups)
            runOnTimetable(
                QString("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (%1, %2)").arg(id).arg(g));
    }

    // Destroys the main window singleton after each test, so a test that opens it starts again
    // from nothing.
    void TearDown() override { frmMain2::destroyInstance(); }

    // Lists each entry as "name|id", taking the id from ListControl's item data. The const_cast is
    // there only because ListControl is built from a non-const list pointer.
    static QStringList listed(const QListWidget& list)
    {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.item(i)->text() + "|" +
                        QString::number(ListControl(const_cast<QListWidget*>(&list)).itemData(i));
        return rows;
    }

    // The three combo boxes keep their choices after this call, so a later click of cmdSearch
    // without new choices repeats this search.
    static QStringList search(frmSimulation& w, const char* type, const char* op, const char* hours)
    {
        choose(w.cbInstructType, type);
        choose(w.cbOperator, op);
        choose(w.cbATA, hours);
        w.cmdSearch->click();
        return listed(*w.lstSearchStaff);
    }

    // Searches and picks the staff member with that name.
    static void pick(frmSimulation& w, const char* type, const char* op, const char* hours,
                     const QString& name)
    {
        search(w, type, op, hours);
        const auto found = w.lstSearchStaff->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        w.show();
        clickRow(w.lstSearchStaff, w.lstSearchStaff->row(found.first()));
    }

    // The seven choices of the add-item window's teaching frame, in column order.
    static void chooseTeaching(frmSimulationItem& item, const QStringList& choices)
    {
        QComboBox* const lists[] = {item.cbCrsCode,      item.cbGrp,        item.cbInstrucType,
                                    item.cbContactHrs,   item.cbBilPelajar, item.cbLevelPelajar,
                                    item.cbLevelPenyelia};
        for (int i = 0; i < choices.size(); ++i)
            choose(lists[i], choices[i]);
    }

    // Joins nine fields with "|": No., course, group, type, hours, students, level, supervisor and
    // ATA. A row with all widgets empty therefore reads "||||||||".
    static QString teachingRow(const frmSimulation::PengajaranRow& r)
    {
        return QStringList{r.txtBil->text(),
                           r.txtCrsCode->text(),
                           r.txtGrp->text(),
                           r.cbInstrucTypePP->currentText(),
                           r.cbContactHrs->currentText(),
                           r.cbBilPelajar->currentText(),
                           r.cbLevelPelajar->currentText(),
                           r.cbLevelPenyelia->currentText(),
                           r.txtATAPengajaran->text()}
            .join('|');
    }

    static QStringList teachingRows(const frmSimulation& w)
    {
        QStringList rows;
        for (const auto& r : w.pengajaranRows())
            rows << teachingRow(r);
        return rows;
    }

    // Gives subtotal then percent for teaching, research and service, followed by the total, as
    // seven texts.
    static QStringList results(const frmSimulation& w)
    {
        return {w.txtSubTotalPP->text(), w.txtPercentPP->text(),  w.txtSubTotalP->text(),
                w.txtPercentP->text(),   w.txtSubTotalKU->text(), w.txtPercentKU->text(),
                w.txtTotalATA->text()};
    }
};

TEST_F(Simulation, SearchByHoursOfOneType)
{
    clsSimulation sim;
    EXPECT_EQ(sim.staffCnt(), 0);
    // Rows of clsSimulation are numbered from 1. Only Ahmad has exactly 10 hours of K, from 4 + 6.
    sim.setDataSearchStaff("K", clsSimulation::Equal, 10);
    ASSERT_EQ(sim.staffCnt(), 1);
    EXPECT_EQ(sim.getstaffName(1), "Ahmad");
    EXPECT_EQ(sim.getstaffId(1), kAhmad);

    frmSimulation w;
    EXPECT_EQ(search(w, "K", "=", "10"), QStringList{"Ahmad|40001"});
    // Bakar has 12 hours of K and Chong has 32. Both are over 10, and Ahmad's 10 is not.
    EXPECT_EQ(search(w, "K", ">", "10"), (QStringList{"Bakar|40002", "Chong|40003"}));
    // Staff without a slot of the type take no part, also under "<".
    EXPECT_EQ(search(w, "K", "<", "11"), (QStringList{"Ahmad|40001", "Eve|40005"}));
    EXPECT_EQ(search(w, "K", "<", "1"), QStringList{});
    EXPECT_EQ(search(w, "T", "=", "3"), QStringList{"Dewi|40004"});
    EXPECT_EQ(search(w, "S", ">", "1"), QStringList{});
    // A type with an apostrophe is a literal.
    sim.setDataSearchStaff("K' or ''='", clsSimulation::Greater, 0);
    EXPECT_EQ(sim.staffCnt(), 0);
    // No message box was shown, so the search with the quoted type ran without an error.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// Ahmad's two K slots of SIM101 have the same groups in different orders and merge into one item
// of 10 hours, listed as "G-A, G-B". His T slots remain separate items. An index past slotCnt
// throws QelError.
TEST_F(Simulation, TeachingItemsMergeSlots)
{
    clsSimulation sim;
    sim.setSelstaffId(kAhmad);
    sim.setDataATA();
    ASSERT_EQ(sim.slotCnt(), 3);
    QStringList items;
    for (int i = 1; i <= sim.slotCnt(); ++i)
        items << QString("%1|%2|%3|%4")
                     .arg(sim.getcrsCode(i), sim.getGrp(i), sim.getinstrucType(i))
                     .arg(sim.getcontactHrs(i));
    EXPECT_EQ(items, (QStringList{"SIM101|G-A, G-B|K|10", "SIM101|G-A|T|2", "SIM102|--|T|2"}));
    EXPECT_THROW(sim.getcrsCode(4), QelError);

    // A slot whose course is not in the course table is not read.
    sim.setSelstaffId(kEve);
    sim.setDataATA();
    EXPECT_EQ(sim.slotCnt(), 0);
    // The selected staff id is kept even when no slot is read.
    EXPECT_EQ(sim.selstaffId(), kEve);
}

TEST_F(Simulation, WindowAsDesigned)
{
    frmSimulation w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - ATA simulation");
    EXPECT_EQ(w.cbOperator->currentText(), "<");
    EXPECT_EQ(w.cbATA->count(), 40);
    EXPECT_EQ(w.cbATA->currentText(), "10");
    // Four types: the designed eleventh entry does not exist, so none is chosen.
    EXPECT_EQ(w.cbInstructType->count(), 4);
    EXPECT_EQ(w.cbInstructType->currentIndex(), -1);
    EXPECT_EQ(w.txtTotalATA->text(), "40");
    EXPECT_EQ(w.curPengajaranItemCnt(), 1);
    EXPECT_EQ(w.curPenyelidikanItemCnt(), 1);
    EXPECT_EQ(w.curKhidmatItemCnt(), 1);
    EXPECT_FALSE(w.pengajaranRows()[0].chkSelectPengajaran->isEnabled());
    EXPECT_FALSE(w.penyelidikanRows()[0].chkSelectPenyelidikan->isEnabled());
    EXPECT_FALSE(w.khidmatRows()[0].chkSelectKhidmat->isEnabled());
    EXPECT_EQ(w.pengajaranRows()[0].cbInstrucTypePP->count(), 4);
    EXPECT_EQ(w.pengajaranRows()[0].cbBilPelajar->count(), 100);
    EXPECT_EQ(w.penyelidikanRows()[0].cbLevelPenyelidikan->itemText(4),
              "Projek Jangkapendek tidak melebihi 50000 (geran dalaman/kem. Pend. Tinggi dll)");
    EXPECT_EQ(w.khidmatRows()[0].cbJenisKhidmat->count(), 9);
    EXPECT_EQ(w.fraPengajaran->title(), "Pengajaran && Penyeliaan");
    // The frames stand 1440 twips apart (2880, 4320, 5760) when each holds one row. The later
    // tests measure growth from these positions.
    EXPECT_EQ(w.fraPengajaran->geometry(), twipsRect(120, 2880, 9855, 1335));
    EXPECT_EQ(w.fraPenyelidikan->geometry(), twipsRect(120, 4320, 9855, 1335));
    EXPECT_EQ(w.fraKhidmat->geometry(), twipsRect(120, 5760, 9855, 1335));
    EXPECT_EQ(w.cmdClose->geometry(), twipsRect(8520, 7200, 1455, 495));
    EXPECT_EQ(w.client()->size(), QSize(twips(10260), twips(7785)));
    // While the client fits on the screen, the window takes exactly the client's size.
    // WindowPastTheScreenScrolls covers the case where it does not fit.
    EXPECT_EQ(w.size(), w.client()->size());
    saveShot(w, "simulation.png");

    // Without a type chosen the search refuses and keeps the list.
    search(w, "K", "=", "10");
    w.cbInstructType->setCurrentIndex(-1);
    w.cmdSearch->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select all items."});
    EXPECT_EQ(MessageBox::shown().first().title, "QEL");
    EXPECT_EQ(listed(*w.lstSearchStaff), QStringList{"Ahmad|40001"});
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Simulation, EleventhTypeIsPreselected)
{
    runOnTimetable("insert into aInstructionType (itId, itType) values (11, 'T1'), (12, 'T2'), (13, 'T3'), "
                   "(14, 'T4'), (15, 'T5'), (16, 'T6'), (17, 'T7')");
    frmSimulation w;
    // The extra types are deleted only after the window is built, so the window still lists eleven
    // while the other tests see four.
    runOnTimetable("delete from aInstructionType where itId > 10");
    ASSERT_EQ(w.cbInstructType->count(), 11);
    EXPECT_EQ(w.cbInstructType->currentIndex(), 10);
    EXPECT_EQ(w.cbInstructType->currentText(), "T7");
}

TEST_F(Simulation, PickGivesTeachingRowsWithDefaults)
{
    frmSimulation w;
    w.show();
    pick(w, "K", "=", "10", "Ahmad");
    EXPECT_EQ(w.curPengajaranItemCnt(), 3);
    // Each picked row gets the defaults of 30 students, "Degree/Diploma" and "Utama", and its ATA
    // equals its hours.
    EXPECT_EQ(teachingRows(w), (QStringList{"1|SIM101|G-A, G-B|K|10|30|Degree/Diploma|Utama|10",
                                            "2|SIM101|G-A|T|2|30|Degree/Diploma|Utama|2",
                                            "3|SIM102|--|T|2|30|Degree/Diploma|Utama|2"}));
    EXPECT_TRUE(w.pengajaranRows()[2].chkSelectPengajaran->isEnabled());
    EXPECT_FALSE(w.pengajaranRows()[2].chkSelectPengajaran->isChecked());
    // Rows are 315 twips apart, so row 2 sits 2 × 315 = 630 below row 0.
    EXPECT_EQ(w.pengajaranRows()[2].txtBil->geometry(), twipsRect(240, 720 + 630, 375, 315));
    // The frames below move down by 630 twips and the window grows by as much.
    EXPECT_EQ(w.fraPengajaran->geometry(), twipsRect(120, 2880, 9855, 1335 + 630));
    EXPECT_EQ(w.fraPenyelidikan->geometry(), twipsRect(120, 4320 + 630, 9855, 1335));
    EXPECT_EQ(w.fraKhidmat->geometry(), twipsRect(120, 5760 + 630, 9855, 1335));
    EXPECT_EQ(w.cmdClose->y(), twips(7200 + 630));
    EXPECT_EQ(w.client()->height(), twips(7785 + 630));
    saveShot(w, "simulation_picked.png");

    // An item of 32 hours has no choice under "Con. Hrs" and its hours as ATA.
    pick(w, "K", ">", "10", "Chong");
    // Chong's 32 hours have no entry in the hours list, so that box is blank while the ATA still
    // shows 32. The pick replaced the three rows with one, so the height returns to 7785.
    EXPECT_EQ(teachingRows(w), QStringList{"1|SIM102|G-B|K||30|Degree/Diploma|Utama|32"});
    EXPECT_EQ(w.client()->height(), twips(7785));

    // A staff member without items: count 0, row 0 stays as it was.
    pick(w, "K", "<", "10", "Eve");
    EXPECT_EQ(w.curPengajaranItemCnt(), 0);
    EXPECT_EQ(teachingRows(w), QStringList{"1|SIM102|G-B|K||30|Degree/Diploma|Utama|32"});
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(Simulation, PickEmptiesResearchAndService)
{
    frmSimulation w;
    // Two extra rows in each of research and service. The service frame moves down by the two
    // research rows, 630 twips, and the client grows by all four rows, 1260.
    for (qint16 n = 1; n <= 2; ++n) {
        w.setCurPenyelidikanItemCnt(n + 1);
        w.doLoadItemsPenyelidikan(n);
        w.setCurKhidmatItemCnt(n + 1);
        w.doLoadItemsKhidmat(n);
    }
    choose(w.penyelidikanRows()[0].cbLevelPenyelidikan, "Projek IRPA top-down");
    w.penyelidikanRows()[0].txtATAPenyelidikan->setText("8");
    choose(w.khidmatRows()[0].cbJenisKhidmat, "Ketua Program");
    EXPECT_EQ(w.fraKhidmat->y(), twips(5760 + 630));
    EXPECT_EQ(w.client()->height(), twips(7785 + 1260));

    // A pick resets research and service to a single row with nothing chosen, and the client
    // returns to its one-row height.
    pick(w, "T", "=", "3", "Dewi");
    ASSERT_EQ(w.penyelidikanRows().size(), 1);
    ASSERT_EQ(w.khidmatRows().size(), 1);
    EXPECT_EQ(w.curPenyelidikanItemCnt(), 1);
    EXPECT_EQ(w.curKhidmatItemCnt(), 1);
    EXPECT_EQ(w.penyelidikanRows()[0].cbLevelPenyelidikan->currentIndex(), -1);
    EXPECT_TRUE(w.penyelidikanRows()[0].txtATAPenyelidikan->text().isEmpty());
    EXPECT_EQ(w.khidmatRows()[0].cbJenisKhidmat->currentIndex(), -1);
    EXPECT_EQ(teachingRows(w), QStringList{"1|SIM101|G-A|T|3|30|Degree/Diploma|Utama|3"});
    EXPECT_EQ(w.client()->height(), twips(7785));
}

TEST_F(Simulation, RemovalTakesTrailingTickedRowsOnly)
{
    frmSimulation w;
    // Five teaching rows, 0 to 4. Row 0's tick box stays disabled, so row 0 is never removed.
    for (qint16 n = 1; n <= 4; ++n) {
        w.setCurPengajaranItemCnt(n + 1);
        w.doLoadItemsPengajaran(n);
    }
    // Rows 2 and 4 are ticked, but unticked row 3 stands between them. Only row 4 goes, leaving
    // four rows and moving the research frame up by one row.
    w.pengajaranRows()[2].chkSelectPengajaran->setChecked(true);
    w.pengajaranRows()[4].chkSelectPengajaran->setChecked(true);
    w.cmdRemoveItem->click();
    EXPECT_EQ(w.pengajaranRows().size(), 4);
    EXPECT_EQ(w.curPengajaranItemCnt(), 4);
    EXPECT_EQ(w.fraPenyelidikan->y(), twips(4320 + 3 * 315));

    // Row 2 is still ticked from before. With rows 1 to 3 all ticked and trailing, all three go,
    // and only row 0 remains.
    for (int r = 1; r < 4; ++r)
        w.pengajaranRows()[r].chkSelectPengajaran->setChecked(true);
    w.cmdRemoveItem->click();
    EXPECT_EQ(w.pengajaranRows().size(), 1);
    EXPECT_EQ(w.curPengajaranItemCnt(), 1);
    EXPECT_EQ(w.fraPenyelidikan->y(), twips(4320));

    // Nothing ticked: nothing goes.
    w.setCurKhidmatItemCnt(2);
    w.doLoadItemsKhidmat(1);
    w.cmdRemoveItem->click();
    EXPECT_EQ(w.khidmatRows().size(), 2);
    EXPECT_EQ(w.curKhidmatItemCnt(), 2);
}

TEST_F(Simulation, CalculateShowsPointsSubTotalsAndShares)
{
    frmSimulation w;
    // Teaching is 8 + 2 + 2 = 12. Research gives 8 and 4 to the two Ketua rows and 0 to the third,
    // which the cap of 12 has already filled. Service gives 1 + 1.
    pick(w, "K", "=", "10", "Ahmad");                       // teaching 10 + 2 + 2
    choose(w.pengajaranRows()[0].cbLevelPelajar, "Master"); // 30 students x 10 h, Utama: 8
    const auto research = [&w](qint16 n, const char* level, const char* projects, const char* status) {
        if (n > 0) {
            w.setCurPenyelidikanItemCnt(n + 1);
            w.doLoadItemsPenyelidikan(n);
        }
        const auto& row = w.penyelidikanRows()[n];
        choose(row.cbLevelPenyelidikan, level);
        choose(row.cbJumlahResearch, projects);
        choose(row.cbStatusAhli, status);
    };
    research(0, "Projek IRPA top-down", "1", "Ketua");
    research(1, "Projek IRPA top-down", "1", "Ketua");
    research(2, "Projek IRPA top-down", "1", "");
    w.setCurKhidmatItemCnt(2);
    w.doLoadItemsKhidmat(1);
    choose(w.khidmatRows()[0].cbJenisKhidmat, "Penglibatan dlm Badan Profesional/Akademik");
    choose(w.khidmatRows()[1].cbJenisKhidmat, "JK Peringkat Universiti");

    // An incomplete research row stops before any box changes.
    w.cmdCalculate->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please fill all boxes for Penyelidikan."});
    // The first click is refused. The results stay blank, the designed total "40" stays, and row 0
    // still shows its picked ATA of 10.
    EXPECT_EQ(results(w), (QStringList{"", "", "", "", "", "", "40"}));
    EXPECT_EQ(w.pengajaranRows()[0].txtATAPengajaran->text(), "10");

    choose(w.penyelidikanRows()[2].cbStatusAhli, "Ahli");
    w.cmdCalculate->click();
    // Still only the earlier message, so the second click raised nothing new.
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    QStringList rowPoints;
    for (const auto& r : w.pengajaranRows())
        rowPoints << r.txtATAPengajaran->text();
    for (const auto& r : w.penyelidikanRows())
        rowPoints << r.txtATAPenyelidikan->text();
    for (const auto& r : w.khidmatRows())
        rowPoints << r.txtATAKhidmat->text();
    EXPECT_EQ(rowPoints, (QStringList{"8", "2", "2", "8", "4", "0", "1", "1"}));
    // 12 + 12 + 2 = 26: 0.4615 -> 46, 46, 0.0769 -> 8.
    EXPECT_EQ(results(w), (QStringList{"12", "46%", "12", "46%", "2", "8%", "26"}));

    // A teaching row without hours takes no part and shows no points.
    w.pengajaranRows()[1].cbContactHrs->setCurrentIndex(-1);
    w.cmdCalculate->click();
    EXPECT_EQ(w.pengajaranRows()[1].txtATAPengajaran->text(), "");
    EXPECT_EQ(w.txtSubTotalPP->text(), "10");
    EXPECT_EQ(w.txtTotalATA->text(), "24");
}

TEST_F(Simulation, AddItemWindowAppendsRows)
{
    frmSimulation w;
    w.show();
    frmSimulationItem* shown = nullptr;
    QStringList texts;
    // The handler runs in place of the modal loop. It works the add-item window while the main
    // window waits, records it in shown so the test can confirm the handler ran, and closes it
    // with Rejected.
    MessageBox::setModalHandler([&](QDialog* dialog) {
        auto* item = qobject_cast<frmSimulationItem*>(dialog);
        EXPECT_NE(item, nullptr);
        if (!item)
            return int(QDialog::Rejected);
        shown = item;
        item->show();
        EXPECT_EQ(item->windowTitle(), "QEL - Add Simulation Item");
        EXPECT_TRUE(item->cbCrsCode->findText("SIM101") >= 0);
        EXPECT_EQ(item->cbCrsCode->currentIndex(), -1);
        EXPECT_TRUE(item->cbGrp->findText("G-A") >= 0);
        QStringList types;
        for (int i = 0; i < item->cbInstrucType->count(); ++i)
            types << item->cbInstrucType->itemText(i);
        // The types come back sorted by letter, not in the itId order of the seeded table.
        EXPECT_EQ(types, (QStringList{"K", "R", "S", "T"}));
        EXPECT_EQ(item->cbBilPelajar->count(), 100);
        saveShot(*item, "simulation_item.png");

        // Incomplete choices are refused and change nothing.
        item->cmdInsertPengajaran->click();
        choose(item->cbLevelPenyelidikan, "Projek dengan geran melebihi 1 juta.");
        choose(item->cbJumlahResearch, "2");
        item->cmdInsertPenyelidikan->click();
        item->cmdInsertKhidmat->click();
        texts = MessageBox::shownTexts();
        EXPECT_EQ(w.pengajaranRows().size(), 1);
        EXPECT_EQ(w.penyelidikanRows().size(), 1);
        EXPECT_EQ(w.khidmatRows().size(), 1);

        // Teaching: a new row at the bottom with the choices, No. and ATA empty.
        chooseTeaching(*item, {"SIM102", "G-B", "S", "3", "60", "Degree/Diploma", "Bersama"});
        item->cmdInsertPengajaran->click();
        // Research and service, the service twice.
        choose(item->cbStatusAhli, "Ahli");
        item->cmdInsertPenyelidikan->click();
        choose(item->cbJenisKhidmat, "Ketua Program");
        item->cmdInsertKhidmat->click();
        // The same service choice is inserted twice and gives two rows. Nothing prevents
        // duplicates.
        item->cmdInsertKhidmat->click();
        item->cmdClose->click();
        EXPECT_FALSE(item->isVisible());
        return int(QDialog::Rejected);
    });
    w.cmdAddItem->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(texts, (QStringList{"Please fill all boxes.", "Please fill all boxes.",
                                  "Please select Jenis Khidmat."}));
    EXPECT_EQ(MessageBox::shown().last().title, "QEL");

    // No staff was picked: the teaching row went to row 1, row 0 unchanged.
    EXPECT_EQ(w.curPengajaranItemCnt(), 2);
    EXPECT_EQ(teachingRows(w), (QStringList{"||||||||", "|SIM102|G-B|S|3|60|Degree/Diploma|Bersama|"}));
    EXPECT_EQ(w.curPenyelidikanItemCnt(), 2);
    const auto& research = w.penyelidikanRows()[1];
    // Index 1 is the level chosen by its text inside the handler.
    EXPECT_EQ(research.cbLevelPenyelidikan->currentIndex(), 1);
    EXPECT_EQ(research.cbJumlahResearch->currentText(), "2");
    EXPECT_EQ(research.cbStatusAhli->currentText(), "Ahli");
    EXPECT_EQ(w.curKhidmatItemCnt(), 3);
    ASSERT_EQ(w.khidmatRows().size(), 3);
    EXPECT_EQ(w.khidmatRows()[1].cbJenisKhidmat->currentText(), "Ketua Program");
    EXPECT_EQ(w.khidmatRows()[2].cbJenisKhidmat->currentText(), "Ketua Program");
    EXPECT_EQ(w.khidmatRows()[0].cbJenisKhidmat->currentIndex(), -1);
    // The new teaching row moves the research frame down 315. The research row moves the service
    // frame a further 315. The client grows by all four new rows: one teaching, one research and
    // two service.
    EXPECT_EQ(w.fraPenyelidikan->y(), twips(4320 + 315));
    EXPECT_EQ(w.fraKhidmat->y(), twips(5760 + 315 + 315));
    EXPECT_EQ(w.client()->height(), twips(7785 + 4 * 315));

    // After a pick without teaching items the next teaching insert fills row 0.
    pick(w, "K", "<", "10", "Eve");
    ASSERT_EQ(w.curPengajaranItemCnt(), 0);
    // A static_cast is used because the first handler already confirmed that the dialog is a
    // frmSimulationItem.
    MessageBox::setModalHandler([](QDialog* dialog) {
        auto* item = static_cast<frmSimulationItem*>(dialog);
        chooseTeaching(*item, {"SIM101", "G-A", "K", "2", "1", "Phd", "Utama"});
        item->cmdInsertPengajaran->click();
        return int(QDialog::Rejected);
    });
    w.cmdAddItem->click();
    EXPECT_EQ(w.curPengajaranItemCnt(), 1);
    // The pick reduced teaching to row 0 with a count of 0. The insert filled row 0 instead of
    // adding a row below it.
    EXPECT_EQ(teachingRows(w), QStringList{"|SIM101|G-A|K|2|1|Phd|Utama|"});
}

TEST_F(Simulation, WindowPastTheScreenScrolls)
{
    frmSimulation w;
    w.show();
    // Twenty extra teaching rows make the client taller than the screen. The window is capped at
    // the available height, and the scroll area "scrollClient" shows a vertical scroll bar.
    for (qint16 n = 1; n <= 20; ++n) {
        w.setCurPengajaranItemCnt(n + 1);
        w.doLoadItemsPengajaran(n);
    }
    EXPECT_EQ(w.client()->height(), twips(7785 + 20 * 315));
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_LT(w.height(), w.client()->height());
    EXPECT_LE(w.height(), screen.height());
    auto* scroll = w.findChild<QScrollArea*>("scrollClient");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(Simulation, HiddenMenuItemOpensTheWindow)
{
    QStringList opened;
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2& main = frmMain2::instance();
    EXPECT_FALSE(main.mnSimulation->isVisible());
    // The menu item is hidden, but triggering it still opens the window modally. The handler
    // records the window's title and rejects it.
    main.mnSimulation->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - ATA simulation"});
}

} // namespace
