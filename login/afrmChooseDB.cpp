/*
 * Opens a faculty's semester timetable as the current one. On load, the faculty list comes from
 * the central afaculty table, and each entry is paired by row with its server address in a hidden
 * list. A click on a faculty reads the catalogue's timetables into the semester box, each paired
 * in the same way with its database name. cmdSelect_Click takes the chosen semester's database and
 * decides the edit status from the faculty code and the latest semester. It then moves the
 * timetable connection to that database, clears the shown timetable and applies the privilege
 * again with its own caption. Each hidden list must stay in step with its box; both are filled in
 * one loop.
 */
#include "login/afrmChooseDB.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/DialogLayout.h"
#include "common/InstallationSettings.h"
#include "common/ListClick.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "db/CentralDatabase.h"
#include "login/aModLogin.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "view/MainWindowState.h"
#include "view/aModDisplayTT.h"

namespace
{
// A drop-down list without typing, with its caption.
QComboBox* dropDownList(QWidget* parent, const char* name, const QString& caption, int top)
{
    // A row of caption and box laid out by FormRow in twips; the box takes only the listed
    // entries.
    auto* box = FormRow{120, 1575, 1740, 3255}.add<QComboBox>(parent, name, caption, top);
    box->setEditable(false);
    return box;
}

QListWidget* hiddenList(QWidget* parent, const char* name)
{
    // A hidden list only carries one value for each entry of the visible box with the same index.
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->hide();
    return list;
}
} // namespace

afrmChooseDB::afrmChooseDB(QWidget* parent) : QDialog(parent)
{
    setObjectName("afrmChooseDB");
    setWindowTitle("QEL - Choose Timetable");
    makeFixedDialog(*this, 5130, 1935);

    cbFacultyBranch = dropDownList(this, "cbFacultyBranch", "Faculty / Branch:", 180);
    cbSemester = dropDownList(this, "cbSemester", "Semester:", 660);
    lstSvrIP = hiddenList(this, "lstSvrIP");
    lstDBName = hiddenList(this, "lstDBName");

    cmdSelect = new QPushButton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setGeometry(twipsRect(2460, 1320, 1215, 375));
    cmdSelect->setEnabled(false);
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(twipsRect(3780, 1320, 1215, 375));
    for (QPushButton* b : {cmdSelect, cmdClose})
        b->setAutoDefault(false);

    // A choice in the list, even of the entry already shown, reads the semesters afresh.
    ListClick::connect(cbFacultyBranch, [this](int) { cbFacultyBranch_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, &afrmChooseDB::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void afrmChooseDB::Form_Load()
{
    modErrorTrap::run("Form_Load", [this] {
        // A result of zero or below counts as reached; anything greater leaves the list empty and
        // shows the message instead.
        if (modMain::checkServerConnection(installation().serverAddress) <= 0)
            loadFacultyBranches();
        else
            MessageBox::message(this, "QEL cannot establish a connection to central server.");
    });
}

void afrmChooseDB::loadFacultyBranches()
{
    // The central academic office and the registration system hold no timetable to open.
    gSQL = "select faName, faDescrip, faLocalServerIP from afaculty Where faName<>'Yem' and "
           "faName<>'Ombrel' order by faName";
    RowSet rows = modMain::getRecordsetCentral(gSQL);
    // Signals are blocked while filling, so adding entries does not fire the click handler; index
    // -1 afterwards leaves no faculty chosen.
    const QSignalBlocker block(cbFacultyBranch);
    for (; !rows.eof(); rows.moveNext()) {
        cbFacultyBranch->addItem(rows.text("faName") + " - " + rows.text("faDescrip"));
        lstSvrIP->addItem(rows.text("faLocalServerIP"));
    }
    cbFacultyBranch->setCurrentIndex(-1);
}

void afrmChooseDB::cbFacultyBranch_Click()
{
    modErrorTrap::run("cbFacultyBranch_Click", [this] {
        // Both lists are emptied together, so that semester index i still means database name i.
        cbSemester->clear();
        lstDBName->clear();
        ModData::closeDBManagerConnection();
        loadTimetables();
    });
}

void afrmChooseDB::loadTimetables()
{
    // Newest timetable first, by descending ttId.
    gSQL = "Select ttName, ttDBName From atimetable Order By ttId DESC";
    RowSet rows = ModData::getRecordsetDBManager(gSQL);
    const QSignalBlocker block(cbSemester);
    for (; !rows.eof(); rows.moveNext()) {
        cbSemester->addItem(rows.text("ttName"));
        lstDBName->addItem(rows.text("ttDBName"));
    }
    // Nothing is chosen, so Select without a semester gets the message below.
    cbSemester->setCurrentIndex(-1);
}

void afrmChooseDB::cmdSelect_Click()
{
    modErrorTrap::run("cmdSelect_Click", [this] {
        const int semester = cbSemester->currentIndex();
        if (semester < 0) {
            MessageBox::message(this, "Please select the faculty & semester.");
            return;
        }
        // The code is the first two characters of the entry, that is of faName: an entry "AB -
        // Sciences" gives AB.
        const QString code = cbFacultyBranch->currentText().left(2);
        // Same index in the hidden list, since both were filled row by row.
        const QString chosen = lstDBName->item(semester)->text();
        // The catalogue's name becomes the database of every later connection.
        CentralDatabase::checkDatabaseName(chosen);

        QString status;
        // Example: another faculty is locked, and gOpenedDB is left as it was. The user's own
        // faculty on an older semester is locked but opened. On the latest semester it unlocks
        // only for a nonzero privilege.
        if (code != gFacultyBranchCode) {
            MainWindowState::setEditStatus(1);
            status = "Locked";
        } else if (chosen != gLatestDB) {
            MainWindowState::setEditStatus(1);
            status = "locked";
            gOpenedDB = chosen;
        } else if (aModLogin::getStaffPrivilege(gUserName) != 0) {
            MainWindowState::setEditStatus(0);
            status = "Unlocked";
            gOpenedDB = chosen;
        } else {
            MainWindowState::setEditStatus(1);
            gOpenedDB = chosen;
        }

        gDBName = chosen;
        // Closed after gDBName changes, so the next timetable connection uses the new database.
        ModData::closeTimetableConnection();
        // The connection is opened here at once only when it is a permanent one.
        if (gPermanentConn) {
            const InstallationSettings& s = installation();
            Connection& timetable = ModData::connTimetable();
            // An interactive connection: the installation's read timeout, as every query function's.
            timetable.setReadTimeout(s.readTimeout);
            timetable.open(ConnectionString::build(gServer, s.appLogin, gDBName, s.appPassword));
        }

        aModDisplayTT::doClearTT();
        MainWindowState::clearView();

        const QString caption = "Quorvane Version 5.0 [User=" + gUserName + " Status=" + status +
                                " Semester=" + cbSemester->currentText() + "(" + code + ")]";
        // doApplyPrivilege sets the edit status again by its own rules after the branch above, and
        // the caption given here replaces the one it would build. It grants rights only when the
        // chosen code matches the login's branch.
        aModLogin::doApplyPrivilege(MainWindowState::userName(), gFacultyBranchCode, code, caption);
        modMain::fillNullColumn("staff", "FacBranch", "stfDepartmentCode");
        // Accepted only after every step has gone through; an error leaves the dialog open.
        accept();
    });
}
