// The transfer window: its layout, the checks in order with their exact messages, a successful
// run's progress labels, and a run that fails.
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "administration/clsCreateDB.h"
#include "common/ClientVersion.h"
#include "common/UserSettings.h"
#include "exchange/TransferFixture.h"
#include "exchange/frmTransData.h"
#include "view/frmMain2.h"

namespace
{
// The holder's name is prefixed as "User <name>".
const QString kLockMessage = " is doing the data transfer. This process can only be done once at one time.";
const QString kPendingMessage =
    "The previously transferred data has not yet been processed. Please wait for a "
    "while, but if this message appears for more than 10 minutes, please contact Yem";

// Sets the computer name to "O", which differs from the developer code, so developer mode is off.
// The stored version is set equal to the client's, so the version check passes unless a test
// changes it.
class TransferWindow : public TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        InstallationSettings s = installation();
        s.developerCode = "kzotcode";
        // The contact is appended in parentheses to the permission message.
        s.transferContact = "Encik Hafiz, 03-1234 5678";
        setInstallation(s);
        saveSetting("kzot", "security", "compName", "O");
        setVersion(clientVersion());
    }
    void TearDown() override
    {
        setVersion(clientVersion());
        saveSetting("kzot", "security", "compName", "O");
        sql("DROP TRIGGER IF EXISTS " + data("trf_fail"));
        // Destroys the main window singleton so the next test builds a fresh one.
        frmMain2::destroyInstance();
        TransferFixture::TearDown();
    }

    static void setVersion(const QString& version)
    {
        // The client version the installation accepts is the adVal of the adVersionQEL row.
        sql("UPDATE " + ref("aadmindata") + " SET adVal = '" + version + "' WHERE adTitle = 'adVersionQEL'");
    }

    // One press of Transfer: the messages shown.
    static QStringList press(frmTransData& w)
    {
        // Cleared first, so only the messages of this press are returned.
        MessageBox::clearShown();
        w.cmdTransfer->click();
        return MessageBox::shownTexts();
    }
    static int changeRows()
    {
        // Sums the four change tables. A successful run gives 2 group-property, 3 slot, 1 clash
        // and 1 deleted-group row, 7 in all.
        int n = 0;
        for (const char* t : {"aChanges_SlotInfo_TRF", "aChanges_grpProp_TRF", "aChanges_ClashInfo_TRF",
                              "aChanges_DeletedGrp_TRF"})
            n += value("SELECT COUNT(*) FROM " + data(t)).toInt();
        return n;
    }
};

TEST_F(TransferWindow, LayoutAsDesigned)
{
    frmTransData w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Transfer Timetable Data");
    EXPECT_EQ(w.Frame1->title(), "Transfer Options");
    EXPECT_TRUE(w.optTransData[0]->isChecked());
    EXPECT_TRUE(w.optTransData[0]->isEnabled());
    EXPECT_FALSE(w.optTransData[1]->isEnabled());
    EXPECT_FALSE(w.optTransData[2]->isEnabled());
    EXPECT_EQ(w.optTransData[2]->text(), "From MS Access file into Central server");
    EXPECT_FALSE(w.txtFileName->isEnabled());
    EXPECT_FALSE(w.cmdBrowse->isEnabled());
    EXPECT_FALSE(w.fraProgress->isVisible());
    EXPECT_EQ(w.fraTransferStatus->title(), "transfer Status");
    EXPECT_EQ(w.findChild<QLabel*>("Label5")->text(),
              "1. All courses used in the timetable exist in oVIT database");
    EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "2. No class is scheduled between 1.00 pm - 2.10 pm");
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    // Saves a picture of the window for inspection.
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR) + "/frmTransData.png"));
}

// Each step removes one failing condition, so each press shows the message of the next check in
// order: version, permission, lock, pending, missing courses.
TEST_F(TransferWindow, ChecksInOrderEachWithItsMessage)
{
    frmTransData w;
    // Every check fails: only the version message.
    // An installation that accepts only a newer client.
    setVersion(QString::number(clientVersion().toDouble() + 0.01, 'f', 2));
    sql("UPDATE " + ref("afaculty") + " SET faAllowTransfer = 0, faRequestUpdate = 1 WHERE faId = 921");
    setLock("30", "ALI");
    EXPECT_EQ(press(w),
              QStringList{"You are not running the latest version of QEL. Please run QEL.exe from " +
                          installation().downloadUrl + "."});
    setVersion(clientVersion());
    EXPECT_EQ(press(w),
              QStringList{"Your faculty/branch is not granted permission to transfer data at this moment "
                          "because of some reasons. Please contact Yem for further details (Encik Hafiz, "
                          "03-1234 5678)"});
    // Developer mode skips the permission: the lock comes next.
    saveSetting("kzot", "security", "compName", "kzotcode");
    EXPECT_EQ(press(w), QStringList{"User ALI" + kLockMessage});
    saveSetting("kzot", "security", "compName", "O");
    sql("UPDATE " + ref("afaculty") + " SET faAllowTransfer = 1 WHERE faId = 921");
    // ALI's lock from minute 30 is 6 minutes old at 10:36, so it is stale and the lock check
    // passes.
    at(10, 36);
    // With the request flag still 1 and a change row present, the pending check stops the run.
    sql("INSERT INTO " + data("aChanges_DeletedGrp_TRF") + " VALUES (0, 1, 'X', 'G')");
    EXPECT_EQ(press(w), QStringList{kPendingMessage});
    // The lock minute is -1 after the pending message.
    EXPECT_EQ(lockRows().first(), "Transferstatus|-1");

    sql("UPDATE " + ref("afaculty") + " SET faRequestUpdate = 0 WHERE faId = 921");
    sql("DELETE FROM " + ref("aCourse") + " WHERE crsCourseCode IN ('TRF101', 'TRF102')");
    // The missing codes follow a carriage return, joined by commas.
    EXPECT_EQ(press(w),
              QStringList{"The following courses do not exist in ovit. QEL cannot transfer data into "
                          "central server. \rTRF101,TRF102"});
    // The pending check emptied the change tables; nothing was written.
    EXPECT_EQ(changeRows(), 0);
    // The wait cursor is gone, and no step was shown.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.lblStepInfo->text(), "");
}

TEST_F(TransferWindow, SuccessfulRunShowsItsLastProgressAndCompletes)
{
    frmTransData w;
    w.show();
    EXPECT_EQ(press(w), QStringList{"Transfer completed."});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The labels keep the last step and a cleared course.
    EXPECT_EQ(w.lblStepInfo->text(), "Processing step 5 of 5");
    EXPECT_EQ(w.lblInfoCourse->text(), "");
    EXPECT_EQ(changeRows(), 2 + 3 + 1 + 1);
    EXPECT_EQ(faculty("faRequestUpdate"), "1");
    EXPECT_TRUE(w.cmdTransfer->isEnabled());
    // The request now waits for the registration system.
    EXPECT_EQ(press(w), QStringList{kPendingMessage});
}

// Create New Timetable while another user's transfer holds the lock of the current database: the
// new database starts with its lock free, and a transfer there runs; the current one keeps its lock.
TEST_F(TransferWindow, ANewTimetableMadeDuringATransferStartsWithItsLockFree)
{
    // The guard drops the new database, removes its catalogue row, and points gDBName and the
    // timetable connection back at kDb for later tests.
    const QString next = QStringLiteral("qel_trf_next");
    const auto dropNext = qScopeGuard([&] {
        sql("DROP DATABASE IF EXISTS " + next);
        sql("DELETE FROM `" + installation().catalogueDb + "`.atimetable WHERE ttDBName = '" + next + "'");
        gDBName = kDb;
        ModData::closeTimetableConnection();
    });
    setLock("30", "ALI");
    // Creating the timetable switches gDBName to the new database.
    ASSERT_TRUE(clsCreateDB().doCreateDB(next, "TrfNext"));
    ASSERT_EQ(gDBName, next);
    EXPECT_EQ(rows("SELECT adParam, adValue FROM `" + next +
                   "`.aAdminData WHERE adParam IN ('Transferstatus', 'UserTransfer') ORDER BY adParam"),
              (QStringList{"Transferstatus|-1", "UserTransfer|-1"}));
    // The current database keeps ALI's lock untouched.
    EXPECT_EQ(lockRows(), (QStringList{"Transferstatus|30", "UserTransfer|ALI"}));
    frmTransData w;
    EXPECT_EQ(press(w), QStringList{"Transfer completed."});
}

TEST_F(TransferWindow, FailedRunReportsTheErrorAndFreesTheLock)
{
    // Every insert into the course list is rejected, so the run fails partway through.
    sql("CREATE TRIGGER " + data("trf_fail") + " BEFORE INSERT ON " + data("aListOfCourses_TRF") +
        " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'course list refused'");
    frmTransData w;
    const QStringList shown = press(w);
    ASSERT_EQ(shown.size(), 1);
    // The server's error text reaches the one message shown.
    EXPECT_TRUE(shown.first().contains("course list refused")) << shown.first().toStdString();
    EXPECT_EQ(lockRows().first(), "Transferstatus|-1");
    EXPECT_EQ(changeRows(), 0);
    EXPECT_EQ(faculty("faRequestUpdate"), "0");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // After the failure the lock is freed, nothing is written, the cursor is restored and the
    // button works again.
    EXPECT_TRUE(w.cmdTransfer->isEnabled());
}

TEST_F(TransferWindow, MenuItemStaysHiddenAndDisabledAndOpensTheWindow)
{
    QStringList opened;
    // Records each modal dialog's title and rejects it at once, so no dialog blocks the test.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2& main = frmMain2::instance();
    EXPECT_FALSE(main.mnTransData->isVisible());
    EXPECT_FALSE(main.mnTransData->isEnabled());
    // Triggering a disabled QAction does nothing, so no window opens.
    main.mnTransData->trigger();
    EXPECT_TRUE(opened.isEmpty());
    // Were it enabled, it would open the window.
    main.mnTransData->setEnabled(true);
    main.mnTransData->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Transfer Timetable Data"});
}
} // namespace
