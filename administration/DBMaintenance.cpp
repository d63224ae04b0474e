/*
 * A dialog that creates the timetable database for the next semester. Form_Load fills the four
 * lists with month names and the current and next year, presets them from the central aadmindata
 * rows and then locks them, so the semester is taken from the central presets. Create first checks
 * staff synchronization, the ATA transfer and the creator privilege. It then checks that all four
 * lists have a choice and that the semester is not already in the atimetable catalogue. Only then
 * does it disable both buttons and run clsCreateDB::doCreateDB, with the progress bar fed by its
 * callback.
 */
#include "administration/DBMaintenance.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

#include "administration/clsCreateDB.h"
#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "masterdata/clsStaff.h"
#include "platform/Clock.h"

using namespace FormControls;

namespace
{
// The twelve month texts are used as list items and inside the semester description, and the
// stored presets are matched against them.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Each row has a caption label at 120 twips and its list at 2400 twips on the same top, and the
// caller spaces the rows 360 twips apart.
QComboBox* dropDownList(QGroupBox* frame, const char* labelName, const QString& caption, const char* name,
                        int top)
{
    label(frame, labelName, caption, twipsRect(120, top, 2175, 255));
    return placed(new QComboBox(frame), name, twipsRect(2400, top, 1095, 315));
}

// The user cannot change a locked list; it still shows its choice as any other list.
void lock(QComboBox* list)
{
    // Mouse clicks and wheel events pass through, so the popup never opens. Without focus, keys
    // never reach the list. A setCurrentIndex call from code still changes the shown choice.
    list->setAttribute(Qt::WA_TransparentForMouseEvents);
    list->setFocusPolicy(Qt::NoFocus);
}
} // namespace

DBMaintenance::DBMaintenance(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "DBMaintenance", "QEL  - Create New Timetable", 5640, 2625);
    fraDB = frame(this, "fraDB", "New semester information", twipsRect(120, 120, 3735, 1935));
    cbStartMonth = dropDownList(fraDB, "Label1", "Start month of the semester", "cbStartMonth", 360);
    cbStartYear = dropDownList(fraDB, "Label2", "Start year of the semester", "cbStartYear", 720);
    cbEndMonth = dropDownList(fraDB, "Label3", "End month of the semester", "cbEndMonth", 1080);
    cbEndYear = dropDownList(fraDB, "Label4", "End year of the semester", "cbEndYear", 1440);
    cmdCreate = button(this, "cmdCreate", "Create", twipsRect(3960, 240, 1575, 495));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(3960, 2040, 1575, 495));
    // The bar runs from 0 to 100 and only moves through the progress callback that Create
    // installs.
    pbCreateNewTT = placed(new QProgressBar(this), "pbCreateNewTT", twipsRect(120, 2160, 3735, 375));
    pbCreateNewTT->setRange(0, 100);
    pbCreateNewTT->setValue(0);
    pbCreateNewTT->setTextVisible(false);

    connect(cmdCreate, &QPushButton::clicked, this, &DBMaintenance::cmdCreate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &DBMaintenance::cmdClose_Click);

    // Form_Load runs only after the lists exist, because it fills, presets and locks them.
    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

void DBMaintenance::Form_Load()
{
    // Both month lists get the same twelve items, so index i is month i+1 in either list.
    for (const char* month : kMonths) {
        cbStartMonth->addItem(QString::fromLatin1(month));
        cbEndMonth->addItem(QString::fromLatin1(month));
    }
    // In 2025, for example, both year lists hold 2025 and 2026, so a stored preset year outside
    // these two cannot be matched.
    const int year = Clock::now().date().year();
    for (QComboBox* list : {cbStartYear, cbEndYear}) {
        list->addItem(QString::number(year));
        list->addItem(QString::number(year + 1));
    }
    // Every list starts with no choice, so a list whose preset row is missing stays at -1 and
    // getInputError reports code 1.
    for (QComboBox* list : {cbStartMonth, cbStartYear, cbEndMonth, cbEndYear})
        list->setCurrentIndex(-1);
    // The locks come after the presets are set; from then on, only code can change the lists.
    setDefaultSemester();
    for (QComboBox* list : {cbStartMonth, cbStartYear, cbEndMonth, cbEndYear})
        lock(list);
}

void DBMaintenance::setDefaultSemester()
{
    // Each central admin title feeds one list, and the stored adVal is trimmed before it is looked
    // up among that list's items.
    const std::pair<const char*, QComboBox*> presets[] = {{"adStartSem", cbStartMonth},
                                                          {"adEndSem", cbEndMonth},
                                                          {"adStartYear", cbStartYear},
                                                          {"adEndYear", cbEndYear}};
    for (const auto& [title, list] : presets) {
        gSQL =
            "select adVal from aadmindata where adTitle = " + modMain::quoteSql(QString::fromLatin1(title));
        const RowSet rows = modMain::getRecordsetCentral(gSQL);
        if (!rows.eof())
            list->setCurrentIndex(
                modMain::findListIndex(ListControl(list), rows.text("adVal").trimmed(), false));
    }
}

// For example, Jun, 2025, Oct and 2025 give "Jun25Oct25". The year texts contribute only their
// last two characters.
QString DBMaintenance::semesterDescription() const
{
    return cbStartMonth->currentText() + cbStartYear->currentText().right(2) + cbEndMonth->currentText() +
           cbEndYear->currentText().right(2);
}

int DBMaintenance::getInputError(const QString& description)
{
    // Empty choices are checked before the catalogue query, so the query never runs with a partial
    // description.
    for (QComboBox* list : {cbStartMonth, cbStartYear, cbEndMonth, cbEndYear})
        if (list->currentIndex() < 0)
            return 1;
    return isSemesterExist(description) ? 2 : 0;
}

bool DBMaintenance::isSemesterExist(const QString& description)
{
    // The catalogue is read through the DB manager connection; any matching ttid row counts as an
    // existing semester.
    gSQL = "select ttid from atimetable where ttname = " + modMain::quoteSql(description);
    return !ModData::getRecordsetDBManager(gSQL).eof();
}

void DBMaintenance::showInputError(int code)
{
    // Only codes 1 and 2 have a message, and any other code shows nothing.
    if (code == 1)
        MessageBox::message(this,
                            "Please select all items (start month, start year, end month and end year).");
    else if (code == 2)
        MessageBox::message(this, "The selected semester is already exist.");
}

void DBMaintenance::cmdCreate_Click()
{
    // The hourglass is held in an optional so that say() can end it early, before a modal message
    // appears.
    modErrorTrap::run("cmdCreate_Click", [this] {
        // The pointer is normal again before every message.
        std::optional<HourglassGuard> hourglass(std::in_place);
        const auto say = [&](const QString& text) {
            hourglass.reset();
            MessageBox::message(this, text);
        };

        // The staff data is synchronized first, and a positive local count then stops the creation
        // with the staff synchronization hint.
        clsStaff staff;
        staff.setDataSynchronizeStaff();
        if (staff.cstfStaffCntLocal() > 0)
            return say("There is at least one staff not exist in Doven. Please do the staff synchronization. "
                       "-> click Staff Button -> Click Synchronize button. ");

        // The ATA transfer and the database creator privilege are checked before the lists are
        // read, so these prerequisites are reported first.
        clsCreateDB createDB;
        if (!createDB.isATADataHasBeenTransferred())
            return say(
                "Please transfer ATA data for the current semester before creating a new timetable for "
                "the next semester.");
        if (!createDB.isregmasterDBCreator())
            return say("QEL is not given a privilege to create database on this server, therefore new "
                       "timetable cannot be created. Please contact your liason officer for further action.");

        const QString description = semesterDescription();
        // With a faculty branch code of AB and the semester above, the new database is named
        // "QEL_AB_Jun25Oct25".
        const QString newDBName = "QEL_" + gFacultyBranchCode + "_" + description;
        if (const int code = getInputError(description); code != 0) {
            hourglass.reset();
            showInputError(code);
            return;
        }

        // The callback writes straight into the bar, so the bar shows whatever values doCreateDB
        // reports.
        createDB.setProgress([this](int value) { pbCreateNewTT->setValue(value); });
        // The creation lets the event loop run: no second Create, no Close meanwhile.
        cmdCreate->setEnabled(false);
        cmdClose->setEnabled(false);
        // The scope guard enables both buttons again on every exit, including when doCreateDB
        // throws.
        const auto enable = qScopeGuard([this] {
            cmdCreate->setEnabled(true);
            cmdClose->setEnabled(true);
        });
        // An error leaves this body, and the hourglass with it, before the trap shows it.
        createDB.doCreateDB(newDBName, description);
        // The success message is reached only when doCreateDB returns normally.
        say("A database for the new timetable has been successfully created");
    });
}

void DBMaintenance::cmdClose_Click()
{
    close();
}
