/*
 * A dialog that backs up a semester's timetable database into a new file copied from a template,
 * and lists the backup files for restore. The semester combo and the hidden lstDBName are filled
 * in step, so a combo index is also the index of that semester's database name. Choosing a
 * semester enables Restore only for the latest database. A backup copies the template to a stamped
 * file name, has clsBackup fill it from the chosen database and record the backup, then lists the
 * folder again. Restore checks the chosen file's semester and faculty and asks before calling
 * clsBackup's doRestoreData and clearing the shown timetable.
 */
#include "administration/frmBackupRestoreDB.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "administration/clsBackup.h"
#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "platform/Clock.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"
#include "view/aModDisplayTT.h"

using namespace FormControls;

namespace
{
// Path/File access error, as a folder or file operation of the system reports it.
constexpr long kPathFileAccess = 75;

// Paths are shown to the user with the platform's own separators.
QString folderShown(const QString& folder)
{
    return QDir::toNativeSeparators(folder);
}
} // namespace

frmBackupRestoreDB::frmBackupRestoreDB(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmBackupRestoreDB", "QEL - Backup / Restore Database", 6975, 5760);

    QWidget* backup = frame(this, "fraBackup", "Backup database", twipsRect(120, 0, 6735, 1935));
    label(backup, "lblBackup", "Backup:", twipsRect(120, 360, 735, 255));
    cbSemester = placed(new QComboBox(backup), "cbSemester", twipsRect(960, 360, 5535, 315));
    label(backup, "lblLocation", "Location:", twipsRect(120, 840, 735, 255));
    txtLocation = textBox(backup, "txtLocation", twipsRect(960, 840, 5535, 325));
    // The box only shows the folder; the backup itself is always written into the installation's
    // backup folder.
    txtLocation->setText(folderShown(installation().backupFolder));
    cmdBackup = button(backup, "cmdBackup", "Backup", twipsRect(960, 1320, 1335, 495));
    // Hidden companion of cbSemester: row i holds the database name of combo entry i.
    lstDBName = placed(new QListWidget(backup), "lstDBName", twipsRect(4920, 1320, 375, 225));
    lstDBName->hide();

    QWidget* restore = frame(this, "fraRestore", "Restore database", twipsRect(120, 2040, 6735, 3015));
    lstBackup = placed(new QListWidget(restore), "lstBackup", twipsRect(240, 360, 6255, 1980));
    cmdView = button(restore, "cmdView", "View", twipsRect(240, 2400, 1335, 495));
    cmdRestore = button(restore, "cmdRestore", "Restore", twipsRect(1680, 2400, 1335, 495));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(5520, 5160, 1335, 495));

    // A selection made by the program raises the click as a user's does.
    ListClick::connect(cbSemester, [this](int) { cbSemester_Click(); });
    connect(cmdBackup, &QPushButton::clicked, this, &frmBackupRestoreDB::cmdBackup_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmBackupRestoreDB::cmdRestore_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmBackupRestoreDB::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBackupRestoreDB::cmdClose_Click);

    modErrorTrap::run("Form_Load", [this] {
        const InstallationSettings& s = installation();
        // Both folders are created when missing, parents included; a folder that cannot be made
        // stops the load with error 75 before either list is filled.
        for (const QString& folder : {s.qelFolder, s.backupFolder})
            if (!QDir().mkpath(folder))
                throw QelError(kPathFileAccess, "Path/File access error: " + folderShown(folder),
                               "frmBackupRestoreDB");
        doLoadLstOfBackupFile();
        doFillSemester();
    });
}

void frmBackupRestoreDB::doLoadLstOfBackupFile()
{
    lstBackup->clear();
    // Every name with ".mdb" in it, in these lower-case letters, as the listing gives them.
    for (const QString& name : QDir(installation().backupFolder).entryList(QDir::Files, QDir::Name))
        if (name.contains(QStringLiteral(".mdb")))
            lstBackup->addItem(name);
}

void frmBackupRestoreDB::doFillSemester()
{
    clsBackup backup;
    backup.doLoadLstOfSemester();
    ListControl semesters(cbSemester);
    semesters.beginFill();
    lstDBName->clear();
    for (int i = 1; i <= backup.semCnt(); ++i) {
        // The combo entries carry no data of their own (0); the database name is found at the same
        // index in lstDBName.
        semesters.addItem(backup.getsemName(i), 0);
        lstDBName->addItem(backup.getdbaseName(i));
    }
    semesters.endFill();
    // The login's current database is preselected, and through the connected click this also sets
    // whether Restore is enabled; when it is not listed, the combo is left as filled.
    const int current = modMain::findListIndex(ListControl(lstDBName), gDBName, false);
    if (current >= 0)
        cbSemester->setCurrentIndex(current);
}

void frmBackupRestoreDB::cbSemester_Click()
{
    modErrorTrap::run("cbSemester_Click", [this] {
        const int index = cbSemester->currentIndex();
        // Restore is enabled only while the chosen semester's database is gLatestDB; an index with
        // no name behind it changes nothing.
        if (index >= 0 && index < lstDBName->count())
            cmdRestore->setEnabled(lstDBName->item(index)->text() == gLatestDB);
    });
}

void frmBackupRestoreDB::doCopyFile(const QString& source, const QString& target)
{
    // An existing target is removed first, since QFile::copy does not overwrite; either failure is
    // reported as error 75 with the target's path.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw QelError(kPathFileAccess, "Path/File access error: " + folderShown(target),
                       "frmBackupRestoreDB");
    if (!QFile::copy(source, target))
        throw QelError(kPathFileAccess, "Path/File access error: " + folderShown(target),
                       "frmBackupRestoreDB");
    // The copy must be writable even when the template is not.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void frmBackupRestoreDB::cmdBackup_Click()
{
    modErrorTrap::run("cmdBackup_Click", [this] {
        const InstallationSettings& s = installation();
        const int index = cbSemester->currentIndex();
        if (index < 0) {
            MessageBox::message(this, "Please select semester.");
            return;
        }
        // Both template checks come before anything is written: a missing file and an outdated one
        // each stop with their own message.
        if (!QFileInfo::exists(s.backupTemplatePath())) {
            MessageBox::message(this,
                                "File qel_backup.mdb used as a template for backup cannot be found. Please "
                                "run QEL Installer to obtain this file.");
            return;
        }
        if (!clsBackup().isFileConfigCurrent()) {
            MessageBox::message(this,
                                "A copy of file qel_backup.mdb (used as a template for backup) in your "
                                "computer is not the latest version. Please run QEL Installer to obtain "
                                "this file.");
            return;
        }

        HourglassGuard hourglass;
        const QString semester = cbSemester->currentText();
        const QDateTime now = Clock::now();
        // Time then date, as HHmmss_ddMMyyyy; a backup of the same semester made in the same
        // second as an earlier one gets the same name, and doCopyFile removes the earlier file.
        const QString stamp =
            now.toString(QStringLiteral("HHmmss")) + "_" + now.toString(QStringLiteral("ddMMyyyy"));
        // The code and the semester become part of a path: letters, digits and "_" only.
        if (!SqlNames::isPlainName("QEL_" + gFacultyBranchCode + "_" + semester)) {
            MessageBox::message(this, "The backup file cannot be named after the faculty/branch code \"" +
                                          gFacultyBranchCode + "\" and the semester \"" + semester +
                                          "\": a backup file name holds only letters, digits and _.");
            return;
        }
        // The name is built from QEL_, the faculty code, the semester's text as shown in the combo
        // (not its database name) and the stamp.
        const QString fileName = "QEL_" + gFacultyBranchCode + "_" + semester + "_" + stamp + ".mdb";
        const QString path = s.backupFolder + "/" + fileName;
        doCopyFile(s.backupTemplatePath(), path);

        clsBackup backup;
        // The database to copy from is the lstDBName entry at the combo's index.
        backup.setsourceDBName(lstDBName->item(index)->text());
        // The copy lets the event loop run: its progress shows in the caption, and nothing that
        // would start another backup or a restore can be pressed meanwhile.
        const QString caption = windowTitle();
        backup.setProgress(
            [this, caption](const QString& table) { setWindowTitle(caption + " - " + table); });
        // Each button's enabled state is saved and restored afterwards, so Restore stays disabled
        // if the semester had disabled it.
        QPushButton* const buttons[] = {cmdBackup, cmdRestore, cmdView};
        bool enabled[3];
        for (int i = 0; i < 3; ++i) {
            enabled[i] = buttons[i]->isEnabled();
            buttons[i]->setEnabled(false);
        }
        // The guard runs on every exit from the lambda, a rethrown error included, and puts back
        // the buttons and the caption.
        const auto restore = qScopeGuard([&] {
            for (int i = 0; i < 3; ++i)
                buttons[i]->setEnabled(enabled[i]);
            setWindowTitle(caption);
        });
        try {
            backup.doBackupData(path);
            // doUpdateBackupInfo runs only after the data is in the file; a failure of either call
            // removes the file.
            backup.doUpdateBackupInfo(semester, stamp);
        } catch (...) {
            // A half-written file must never be listed as a backup.
            QFile::remove(path);
            throw;
        }
        // The list is refilled so that the new file shows at once.
        doLoadLstOfBackupFile();
        MessageBox::message(this,
                            "The backup operation of the selected timetable has been successfully done. the "
                            "backup file is " +
                                fileName + " and is located in folder " + folderShown(s.backupFolder + "/"));
    });
}

void frmBackupRestoreDB::cmdRestore_Click()
{
    modErrorTrap::run("cmdRestore_Click", [this] {
        QListWidgetItem* chosen = lstBackup->currentItem();
        // A current item can remain after its selection is cleared, so the selection is checked as
        // well.
        if (!chosen || !chosen->isSelected()) {
            MessageBox::message(this, "Please select the backup file (.mdb)");
            return;
        }
        const QString path = installation().backupFolder + "/" + chosen->text();
        clsBackup backup;
        // The semester check comes before the faculty check, and each refusal stops before the
        // confirmation question.
        if (!backup.isBackupSemSimilarToSvr(path)) {
            MessageBox::message(this, "You can only backup the timetable data of current semester.");
            return;
        }
        if (!backup.isBackupBelongsToUserFaculty(path)) {
            MessageBox::message(this,
                                "You can only backup the timetable data belongs to your faculty/branch.");
            return;
        }
        if (MessageBox::question(this,
                                 "This process will replace the existing timetable data with the data in "
                                 "backup file. do you want to proceed?") != MessageBox::Yes)
            return;
        HourglassGuard hourglass;
        backup.doRestoreData(path);
        // Once the restore call returns, the shown timetable is cleared through aModDisplayTT.
        aModDisplayTT::doClearTT();
    });
}

void frmBackupRestoreDB::doViewBackup()
{
    HourglassGuard hourglass;
}

void frmBackupRestoreDB::cmdView_Click()
{
    modErrorTrap::run("cmdView_Click", [this] { doViewBackup(); });
}

void frmBackupRestoreDB::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { close(); });
}

// Gives the name of the highest ttId in the database manager's atimetable; empty when the row set
// is not open or holds no row.
QString frmBackupRestoreDB::getLatestTimetableName()
{
    gSQL = QStringLiteral("Select ttName From atimetable Order By ttId DESC");
    const RowSet rs = ModData::getRecordsetDBManager(gSQL);
    return rs.isOpen() && !rs.eof() ? rs.text("ttName") : QString();
}
