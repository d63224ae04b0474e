// The Setup window against a real server: the period check, the round trip of the periods keyed by
// their row ids, the start-day guard, the options and print titles, Apply as one transaction, and
// the main window's titles following.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "administration/afrmSetup.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "masterdata/MasterDataFixture.h"
#include "view/frmMain2.h"

namespace
{
constexpr qint16 kOtherFaculty = 83;

class Setup : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        // The deletes filter by campus only, so rows of both kFaculty and kOtherFaculty are
        // cleared and every test starts from empty tables, which the exact ids and row counts in
        // the assertions rely on.
        for (const char* table : {"aTime", "aAdminData", "Slot_Sbj"})
            runOnTimetable(QString("delete from %1 where campus = %2").arg(table).arg(kCampus));
        // These rows are inserted, not replaced. A test that needs another value for one of these
        // keys must call removeSetting first; otherwise the key has two rows and setting() returns
        // both.
        settings({{"DayStart", "0"},
                  {"WithinGroup", "0"},
                  {"AllowUpdateLevel", "0"},
                  {"SemPrintTitle", "Semester Title"},
                  {"FacultyBranchName", "Faculty Name"}});
    }

    // Destroying the main window singleton keeps the titles loaded in MainWindowTitlesFollowApply,
    // and the menu used in OpensFromTheAdministratorMenu, from carrying over into the next test.
    void TearDown() override { frmMain2::destroyInstance(); }

    // Period rows (id, name, start, length) of a faculty.
    static void addPeriods(const QList<QStringList>& rows, qint16 faculty = kFaculty)
    {
        // The four-string arg call fills %1 to %4 from the row. The next two calls then fill the
        // lowest remaining markers, %5 with kCampus and %6 with the faculty. Every value goes in
        // quoted, as text.
        for (const QStringList& r : rows)
            runOnTimetable(QString("insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) "
                                   "values (%1, '%2', '%3', '%4', %5, %6)")
                               .arg(r[0], r[1], r[2], r[3])
                               .arg(kCampus)
                               .arg(faculty));
    }

    // The 14 standard periods with the given ids.
    static void addStandardPeriods(const QList<int>& ids, qint16 faculty = kFaculty)
    {
        // Names are paired with ids by their place in the list, not by id value. For {40, 3, ...},
        // id 40 gets "8.00" and id 3 gets "9.00". Each row starts at "00" with length "60".
        static const char* const names[] = {"8.00", "9.00", "10.00", "11.00", "12.00", "1.00", "2.00", "3.00",
                                            "4.00", "5.00", "6.00",  "7.00",  "8.00",  "9.00", "10.00"};
        QList<QStringList> rows;
        for (int i = 0; i < ids.size(); ++i)
            rows << QStringList{QString::number(ids[i]), names[i], "00", "60"};
        addPeriods(rows, faculty);
    }

    // Each pair becomes one aAdminData row of the given faculty. Key and value pass through
    // modMain::quoteSql, so values with quotes or spaces can be stored.
    static void settings(const QList<QPair<QString, QString>>& values, qint16 faculty = kFaculty)
    {
        for (const auto& [key, value] : values)
            runOnTimetable("insert into aAdminData (adParam, adValue, campus, faculty) values (" +
                           modMain::quoteSql(key) + ", " + modMain::quoteSql(value) + ", " +
                           QString::number(kCampus) + ", " + QString::number(faculty) + ")");
    }

    // Removes the key for kFaculty only; rows of kOtherFaculty are kept.
    static void removeSetting(const QString& key)
    {
        runOnTimetable("delete from aAdminData where adParam = " + modMain::quoteSql(key) +
                       QString(" and campus = %1 and faculty = %2").arg(kCampus).arg(kFaculty));
    }

    // Every value of a key of the faculty (one expected).
    static QStringList setting(const QString& key, qint16 faculty = kFaculty)
    {
        // Returns a list so that a duplicate shows up as a second entry. Comparing with a
        // one-element list therefore also checks that there is exactly one row.
        return column("select adValue from aAdminData where adParam = " + modMain::quoteSql(key) +
                      QString(" and campus = %1 and faculty = %2").arg(kCampus).arg(faculty));
    }

    // "id:name:start:length" of every period row of a faculty, by id.
    static QStringList periods(qint16 faculty = kFaculty)
    {
        // Ordering by tmId makes index k the k-th lowest id of the faculty, which is the order the
        // window shows its rows in.
        return column(QString("select concat(tmId, ':', tmName, ':', tmStart, ':', tmLength) from aTime "
                              "where campus = %1 and faculty = %2 order by tmId")
                          .arg(kCampus)
                          .arg(faculty));
    }

    // One Slot_Sbj row for kFaculty. Its presence is what locks the start day in StartDayGuard.
    static void addSlot()
    {
        runOnTimetable(QString("insert into Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, sesi, campus, "
                               "faculty) values (1, 0, 0, 1, 1146, %1, %2)")
                           .arg(kCampus)
                           .arg(kFaculty));
    }

    // Only fills row k's boxes. Nothing is checked or saved until cmdApply is clicked.
    static void type(afrmSetup& w, int k, const QString& start, const QString& length)
    {
        w.txtSlotStart[k]->setText(start);
        w.txtSlotLength[k]->setText(length);
    }

    // Joins title, start and length of every shown row, so that two windows can be compared row by
    // row.
    static QStringList shownRows(const afrmSetup& w)
    {
        QStringList rows;
        for (int k = 0; k < afrmSetup::kPeriods; ++k)
            rows << w.txtSlotTitle[k]->text() + ":" + w.txtSlotStart[k]->text() + ":" +
                        w.txtSlotLength[k]->text();
        return rows;
    }
};

TEST_F(Setup, WindowAsDesigned)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    afrmSetup w;
    EXPECT_EQ(w.windowTitle(), "QEL - Setup");
    // Sizes and positions are given in twips and converted by the shared helpers, so the
    // expectations follow the designed layout values.
    EXPECT_EQ(w.size(), QSize(twips(5880), twips(6240)));
    ASSERT_EQ(w.SSTab1->count(), 3);
    EXPECT_EQ(w.SSTab1->tabText(0), "Day && Slot");
    EXPECT_EQ(w.SSTab1->tabText(1), "Printing");
    EXPECT_EQ(w.SSTab1->tabText(2), "Modification");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.txtSlotStart[8]->geometry(), twipsRect(3720, 720 + 360, 375, 315));
    EXPECT_EQ(w.lblNum[13]->text(), "14");
    EXPECT_TRUE(w.txtSlotTitle[0]->isReadOnly());
    EXPECT_EQ(w.txtSlotStart[0]->maxLength(), 2);
    EXPECT_EQ(w.Text1->text(), "Kolm");
    EXPECT_TRUE(w.Text1->isReadOnly());
    EXPECT_EQ(w.txtSecond->text(), "Semester Title");
    EXPECT_EQ(w.txtThird->text(), "Faculty Name");
    EXPECT_EQ(w.optModify[1]->text(), "prompt for confirmation");
    // With all 14 periods present, opening the window shows no message.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    w.show();
    saveShot(w, "afrmSetup.png");
}

TEST_F(Setup, InputCheckFirstFailingRowWinsAndNothingIsSaved)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    const QString numeric =
        "Please enter numeric value only for Start (between 0 and 59) and Length (between 1 and 60)";
    const QString start = "Please enter numeric value only for Start (between 0 and 59)";
    const QString length = "Please enter numeric value only for Length (between 1 and 60)";
    struct Case {
        int row;
        QString start;
        QString length;
        qint16 code;
        QString message;
    };
    // Code 2 means a start outside 0 to 59, code 3 a length outside 1 to 60, and code 1 a
    // non-number in either box. For example, "60"/"60" gives 2 and "30"/"61" gives 3. The case "
    // 5" passes, so a leading space is accepted.
    const Case cases[] = {
        {2, "60", "60", 2, start},  {2, "-1", "60", 2, start}, {2, "30", "0", 3, length},
        {2, "30", "61", 3, length}, {2, "", "60", 1, numeric}, {2, "30", "x", 1, numeric},
        {2, "59", "1", 0, {}},      {2, " 5", "60", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + "/" + c.length).toStdString());
        // A new window for each case, so typing from an earlier case cannot affect this one.
        afrmSetup w;
        type(w, c.row, c.start, c.length);
        EXPECT_EQ(w.getInputError(), c.code);
        if (c.code == 0)
            continue;
        // A later faulty row of another kind does not decide.
        type(w, 10, "00", c.code == 3 ? "" : "99");
        EXPECT_EQ(w.getInputError(), c.code);
        // The box is ticked so that a save, had one happened, would change WithinGroup. The check
        // below shows it is still "0".
        w.chkWithinGrp->setChecked(true);
        MessageBox::clearShown();
        w.cmdApply->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{c.message});
        EXPECT_EQ(w.txtSlotStart[c.row]->text(), c.start); // the input stays as typed
        EXPECT_EQ(setting("WithinGroup"), QStringList{"0"});
        // Row c.row still holds id c.row + 1 with its seeded start "00" and length "60".
        EXPECT_EQ(periods()[c.row], QString("%1:%2:00:60").arg(c.row + 1).arg(w.txtSlotTitle[c.row]->text()));
    }
}

TEST_F(Setup, PeriodsRoundTripByRowIdWithGapsAndAFifteenthRowLeftAlone)
{
    // Gapped ids, inserted out of order; a 15th row; another faculty's rows with the same ids.
    addStandardPeriods({40, 3, 5, 6, 9, 10, 11, 12, 20, 21, 22, 30, 31, 32, 33});
    // The other faculty reuses ids 3, 5 and 6, so the window has to pick rows by faculty as well
    // as by id. The final check shows those rows are unchanged.
    addStandardPeriods({3, 5, 6}, kOtherFaculty);
    const QStringList otherBefore = periods(kOtherFaculty);
    {
        afrmSetup w;
        // Row 0 holds the lowest id, 3, and row 13 holds the 14th lowest, 33. Id 40, the 15th,
        // gets no row in the window.
        EXPECT_EQ(w.slotTmId(0), 3);
        EXPECT_EQ(w.slotTmId(13), 33);
        EXPECT_EQ(w.txtSlotTitle[0]->text(), "9.00"); // the row with the lowest id comes first
        for (int k = 0; k < afrmSetup::kPeriods; ++k)
            type(w, k, QString::number(k), QString::number(45 + k));
        w.cmdApply->click();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    }
    // A second window reads the stored values back, so the check covers the load as well as the
    // save.
    afrmSetup again;
    for (int k = 0; k < afrmSetup::kPeriods; ++k) {
        EXPECT_EQ(again.txtSlotStart[k]->text(), QString::number(k)) << k;
        EXPECT_EQ(again.txtSlotLength[k]->text(), QString::number(45 + k)) << k;
    }
    const QStringList rows = periods();
    EXPECT_EQ(rows[0], "3:9.00:0:45");
    EXPECT_EQ(rows[13], "33:10.00:13:58");
    EXPECT_EQ(rows[14], "40:8.00:00:60"); // the 15th row in id order
    EXPECT_EQ(periods(kOtherFaculty), otherBefore);
}

TEST_F(Setup, MissingPeriodRowsAreAddedWhenTheirTimesPassTheCheck)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Id 70 exists only in the other faculty, yet the added rows get 71 to 74. New ids therefore
    // follow the highest id in the whole table, not the faculty's highest.
    addStandardPeriods({70}, kOtherFaculty); // the table's highest id
    afrmSetup w;
    EXPECT_EQ(w.txtSlotTitle[9]->text(), "5.00");
    // Rows 10 to 13 have no stored period: no id and no title, and "00" in both boxes.
    EXPECT_FALSE(w.slotTmId(10).has_value());
    EXPECT_EQ(w.txtSlotTitle[10]->text(), "");
    EXPECT_EQ(w.txtSlotStart[10]->text(), "00");
    EXPECT_EQ(w.txtSlotLength[10]->text(), "00");
    // Their "00" lengths fail the check: nothing is written.
    w.cmdApply->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"Please enter numeric value only for Length (between 1 and 60)"});
    EXPECT_EQ(periods().size(), 10);

    MessageBox::clearShown();
    // Valid times for the four empty rows let Apply insert them. They get the titles "6.00" to
    // "9.00" shown below.
    for (int k = 10; k < 14; ++k)
        type(w, k, "30", "50");
    w.cmdApply->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    const QStringList rows = periods();
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows.mid(10),
              (QStringList{"71:6.00:30:50", "72:7.00:30:50", "73:8.00:30:50", "74:9.00:30:50"}));
    EXPECT_EQ(w.slotTmId(13), 74);
    EXPECT_EQ(w.txtSlotTitle[13]->text(), "9.00");
    // A second Apply updates the new rows instead of adding more.
    type(w, 13, "15", "45");
    w.cmdApply->click();
    EXPECT_EQ(periods().size(), 14);
    EXPECT_EQ(periods()[13], "74:9.00:15:45");
    afrmSetup again;
    EXPECT_EQ(shownRows(again), shownRows(w));
}

TEST_F(Setup, StartDayGuard)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    addSlot();
    {
        // Removing first leaves exactly one DayStart row, with value "1", which puts optDay[1] on.
        removeSetting("DayStart");
        settings({{"DayStart", "1"}});
        // Opening with slots present asks nothing.
        afrmSetup w;
        EXPECT_TRUE(w.optDay[1]->isChecked());
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
        // With a slot stored, clicking optDay[0] is undone: optDay[1] stays checked and the
        // message is shown.
        w.optDay[0]->click();
        EXPECT_TRUE(w.optDay[1]->isChecked());
        EXPECT_FALSE(w.optDay[0]->isChecked());
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList{"At least one slot already exist. Changing start day is not allowed."});
        w.cmdApply->click();
        EXPECT_EQ(setting("DayStart"), QStringList{"1"});
    }
    // Once the faculty has no slots, the same click is accepted and Apply stores "0".
    runOnTimetable(QString("delete from Slot_Sbj where campus = %1").arg(kCampus));
    MessageBox::clearShown();
    afrmSetup w;
    w.optDay[0]->click();
    EXPECT_TRUE(w.optDay[0]->isChecked());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    w.cmdApply->click();
    EXPECT_EQ(setting("DayStart"), QStringList{"0"});
}

TEST_F(Setup, StartDayValuesOnLoad)
{
    const struct {
        const char* value; // nullptr: no row
        bool sunday;
    } cases[] = {{"Sunday", true},  {" 1 ", true}, {"1", true},     {"0", false},
                 {"Monday", false}, {"x", false},  {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no row");
        removeSetting("DayStart");
        if (c.value)
            settings({{"DayStart", c.value}});
        afrmSetup w;
        EXPECT_EQ(w.optDay[1]->isChecked(), c.sunday);
        EXPECT_EQ(w.optDay[0]->isChecked(), !c.sunday);
    }
}

TEST_F(Setup, OptionsAndTitlesAreStored)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // The other faculty's rows must survive Apply unchanged; the checks against kOtherFaculty
    // below confirm this.
    settings({{"WithinGroup", "0"}, {"AllowUpdateLevel", "1"}, {"SemPrintTitle", "Other"}}, kOtherFaculty);
    removeSetting("AllowUpdateLevel");
    removeSetting("WithinGroup");
    // For kFaculty this leaves AllowUpdateLevel "1" and no WithinGroup row, so Apply has to insert
    // one.
    settings({{"AllowUpdateLevel", "1"}});
    {
        afrmSetup w;
        w.show();
        EXPECT_TRUE(w.optModify[1]->isChecked());
        EXPECT_FALSE(w.chkWithinGrp->isChecked());
        w.SSTab1->setCurrentIndex(2);
        w.optModify[2]->click();
        w.chkWithinGrp->click();
        // The surrounding spaces are trimmed when saved, while the single quotes are stored as
        // typed, as the stored values below show.
        w.txtSecond->setText("  Jadual Waktu Kuliah Semester O'Brien 2017 ");
        w.txtThird->setText("Fakulti 'Awam'");
        w.cmdApply->click();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
        EXPECT_TRUE(w.isVisible()); // no confirmation, and the window stays open
    }
    EXPECT_EQ(setting("AllowUpdateLevel"), QStringList{"2"});
    EXPECT_EQ(setting("WithinGroup"), QStringList{"1"}); // the missing row is added
    EXPECT_EQ(setting("SemPrintTitle"), QStringList{"Jadual Waktu Kuliah Semester O'Brien 2017"});
    EXPECT_EQ(setting("FacultyBranchName"), QStringList{"Fakulti 'Awam'"});
    EXPECT_EQ(setting("AllowUpdateLevel", kOtherFaculty), QStringList{"1"});
    EXPECT_EQ(setting("SemPrintTitle", kOtherFaculty), QStringList{"Other"});

    afrmSetup again;
    EXPECT_TRUE(again.optModify[2]->isChecked());
    EXPECT_TRUE(again.chkWithinGrp->isChecked());
    EXPECT_EQ(again.txtSecond->text(), "Jadual Waktu Kuliah Semester O'Brien 2017");
    EXPECT_EQ(again.txtThird->text(), "Fakulti 'Awam'");
}

TEST_F(Setup, OverLongTitlesStopAtTheirWidth)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    afrmSetup w;
    w.show();
    w.txtSecond->setText(QString(10000, QChar('s')));
    w.txtThird->setText(QString(10000, QChar('t')));
    // The box holds at most 200 characters, so the 10000-character text is cut on entry and the
    // save stores exactly 200.
    EXPECT_EQ(w.txtSecond->text().size(), 200);
    w.cmdApply->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(setting("SemPrintTitle"), QStringList{QString(200, QChar('s'))});
    EXPECT_EQ(setting("FacultyBranchName"), QStringList{QString(200, QChar('t'))});
}

TEST_F(Setup, MissingPrintTitlesShowTheirDefaults)
{
    removeSetting("SemPrintTitle");
    removeSetting("FacultyBranchName");
    afrmSetup w;
    EXPECT_EQ(w.txtSecond->text(), "Jadual Waktu Kuliah Semester Jun - Oktober 2004");
    EXPECT_EQ(w.txtThird->text(), "Fakulti / Kampus");
    // Just opening the window writes the default faculty name when its row is missing.
    EXPECT_EQ(setting("FacultyBranchName"), QStringList{"Fakulti / Kampus"});
}

TEST_F(Setup, OptionValuesThatAreNoIndexKeepTheDesign)
{
    // None of these values is a whole-number option index, so the designed state stays:
    // optModify[0] checked and chkWithinGrp unchecked.
    for (const char* value : {"3", "-1", "1.5", "x", ""}) {
        SCOPED_TRACE(value);
        removeSetting("AllowUpdateLevel");
        removeSetting("WithinGroup");
        settings({{"AllowUpdateLevel", value}, {"WithinGroup", value}});
        afrmSetup w;
        EXPECT_TRUE(w.optModify[0]->isChecked());
        EXPECT_FALSE(w.chkWithinGrp->isChecked());
    }
}

TEST_F(Setup, ApplyIsAllOrNothing)
{
    // Only 12 periods exist, so this Apply would also insert two new period rows.
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const QStringList before = periods();
    afrmSetup w;
    w.chkWithinGrp->setChecked(true);
    w.optDay[1]->click();
    for (int k = 0; k < afrmSetup::kPeriods; ++k)
        type(w, k, "10", "50");
    // The last save fails: the server refuses the title (the box itself holds no over-long one).
    for (const char* event : {"insert", "update"})
        runOnTimetable(
            QString("create trigger refused_title_%1 before %1 on aAdminData for each row if "
                    "new.adValue = 'refused title' then signal sqlstate '45000' set message_text = "
                    "'title refused'; end if")
                .arg(event));
    w.txtSecond->setText("refused title");
    w.cmdApply->click();
    // The triggers are dropped before the ASSERT, so a failing check cannot leave them on the
    // table for later tests.
    for (const char* event : {"insert", "update"})
        runOnTimetable(QString("drop trigger if exists refused_title_%1").arg(event));
    ASSERT_EQ(MessageBox::shownTexts(), QStringList{"title refused"});
    // Options, day and periods written before the title are all rolled back together with it.
    EXPECT_EQ(setting("WithinGroup"), QStringList{"0"});
    EXPECT_EQ(setting("DayStart"), QStringList{"0"});
    EXPECT_EQ(setting("FacultyBranchName"), QStringList{"Faculty Name"});
    EXPECT_EQ(periods(), before);
    EXPECT_FALSE(w.slotTmId(12).has_value()); // a row rolled back is not kept as loaded

    MessageBox::clearShown();
    // After a valid title, the same Apply stores everything, including the two new period rows,
    // which brings the count to 14.
    w.txtSecond->setText("Fixed");
    w.cmdApply->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(setting("WithinGroup"), QStringList{"1"});
    EXPECT_EQ(periods().size(), 14);
}

TEST_F(Setup, MainWindowTitlesFollowApply)
{
    addStandardPeriods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // The main window's slot and day titles are loaded before Setup opens, so the checks after
    // Apply show that the labels were refreshed.
    frmMain2& main = frmMain2::instance();
    main.DoLoadSlotTitle();
    main.LoadDayTitle();
    EXPECT_EQ(main.lblDay[0]->text(), "ISNIN");
    afrmSetup w;
    type(w, 0, "30", "45");
    w.optDay[1]->click();
    w.cmdApply->click();
    EXPECT_EQ(main.lblSlotTitle[0]->text(), frmMain2::hourTitle("8.00", "30", "45"));
    // Choosing optDay[1] moves "AHAD" to the first day label and "ISNIN" to the second.
    EXPECT_EQ(main.lblDay[0]->text(), "AHAD");
    EXPECT_EQ(main.lblDay[1]->text(), "ISNIN");
}

TEST_F(Setup, OpensFromTheAdministratorMenu)
{
    QStringList opened;
    // The handler records each modal dialog's title and rejects it, so trigger returns instead of
    // waiting for a user.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2::instance().mnSetup->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Setup"});
}

} // namespace
