/*
 * Builds the transfer dialog and runs a chain of checks before the data transfer done through
 * clsTransferData. Only the first option, local server into central server, can be chosen; the
 * other options, the file name, browse button and credential boxes are built disabled. A press on
 * Transfer disables the button, then doTransfer stops at the first failed check and shows why. The
 * checks are program version, faculty/branch permission, another user's transfer in progress,
 * earlier data not yet processed and courses unknown centrally. Otherwise it calls doChkChanges.
 * clsTransferData is made on first use and reports progress to the two status labels.
 */
#include "exchange/frmTransData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/DeveloperMode.h"
#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "login/clsLogin.h"

using namespace FormControls;

namespace
{
// The label gets a plain box frame and takes the palette's base and text colours, so it looks like
// an input field showing status text.
QLabel* statusLabel(QWidget* parent, const char* name, const QRect& rect)
{
    QLabel* l = label(parent, name, QString(), rect);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    l->setPalette(p);
    return l;
}

// The box is both read-only and disabled, so it can neither be edited nor focused.
QLineEdit* lockedBox(QWidget* parent, const char* name, const QRect& rect)
{
    QLineEdit* t = textBox(parent, name, rect);
    t->setReadOnly(true);
    t->setEnabled(false);
    return t;
}
} // namespace

frmTransData::frmTransData(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmTransData", "QEL - Transfer Timetable Data", 8925, 5055);

    Frame1 = frame(this, "Frame1", "Transfer Options", twipsRect(120, 120, 6975, 3135));
    optTransData[0] = placed(new QRadioButton("From Local Server into Central Server", Frame1),
                             "optTransData0", twipsRect(240, 360, 6615, 255));
    label(Frame1, "Label7", " (QEL will automatically update the course details in local server's database)",
          twipsRect(480, 600, 5655, 255));
    optTransData[1] = placed(new QRadioButton("From Local Server into MS Access File ", Frame1),
                             "optTransData1", twipsRect(240, 840, 3375, 375));
    optTransData[2] = placed(new QRadioButton("From MS Access file into Central server", Frame1),
                             "optTransData2", twipsRect(240, 1320, 3615, 255));
    // Only option 0 can be chosen, because options 1 and 2 are disabled. Nothing reads the option
    // in the shown code.
    optTransData[0]->setChecked(true);
    optTransData[1]->setEnabled(false);
    optTransData[2]->setEnabled(false);
    label(Frame1, "Label1", "FileName:", twipsRect(240, 1800, 855, 315));
    txtFileName = lockedBox(Frame1, "txtFileName", twipsRect(1080, 1800, 4815, 315));
    cmdBrowse = button(Frame1, "cmdBrowse", "...", twipsRect(6000, 1800, 495, 315));
    cmdBrowse->setEnabled(false);
    label(Frame1, "Label2", "Username:", twipsRect(240, 2160, 855, 315));
    txtUserName = lockedBox(Frame1, "txtUserName", twipsRect(1080, 2160, 4815, 315));
    label(Frame1, "Label3", "Password:", twipsRect(240, 2520, 855, 315));
    txtPwd = lockedBox(Frame1, "txtPwd", twipsRect(1080, 2520, 4815, 315));
    txtPwd->setEchoMode(QLineEdit::Password);

    label(this, "Label4", "QEL will only allow data transfer if the following rules are satisfied:",
          twipsRect(120, 3360, 6975, 255));
    label(this, "Label5", "1. All courses used in the timetable exist in oVIT database",
          twipsRect(120, 3600, 6975, 255));
    label(this, "Label6", "2. No class is scheduled between 1.00 pm - 2.10 pm",
          twipsRect(120, 3840, 6975, 255));

    fraTransferStatus = frame(this, "fraTransferStatus", "transfer Status", twipsRect(120, 4200, 7095, 735));
    lblStepInfo = statusLabel(fraTransferStatus, "lblStepInfo", twipsRect(120, 240, 2295, 375));
    lblInfoCourse = statusLabel(fraTransferStatus, "lblInfoCourse", twipsRect(2520, 240, 4455, 375));

    cmdTransfer = button(this, "cmdTransfer", "Transfer", twipsRect(7320, 240, 1455, 495));
    // Written only by the older table copy and the step-wise upload; nothing shows it.
    fraProgress = frame(this, "fraProgress", "Transfer status", twipsRect(7320, 840, 1335, 735));
    pbTransData = placed(new QProgressBar(fraProgress), "pbTransData", twipsRect(120, 240, 975, 375));
    pbTransData->setRange(0, 100);
    pbTransData->setValue(0);
    fraProgress->hide();
    cmdClose = button(this, "cmdClose", "Close", twipsRect(7320, 4440, 1455, 495));

    connect(cmdTransfer, &QPushButton::clicked, this, &frmTransData::cmdTransfer_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTransData::cmdClose_Click);
}

frmTransData::~frmTransData() = default;

// Made once. The two status labels are attached only at creation, so every later step writes to
// them.
clsTransferData& frmTransData::transfer()
{
    if (!m_transfer) {
        m_transfer = std::make_unique<clsTransferData>();
        m_transfer->setProgressLabels(lblStepInfo, lblInfoCourse);
    }
    return *m_transfer;
}

void frmTransData::cmdTransfer_Click()
{
    modErrorTrap::run("cmdTransfer_Click", [this] {
        // The run lets the event loop run: a second press must not start it again meanwhile.
        cmdTransfer->setEnabled(false);
        // The destructor re-enables the button on every exit from the lambda, including when
        // doTransfer leaves by an exception.
        struct Reenable {
            QPushButton* button;
            ~Reenable() { button->setEnabled(true); }
        } reenable{cmdTransfer};
        doTransfer();
    });
}

void frmTransData::doTransfer()
{
    clsLogin login;
    // The version check comes first, before any transfer state is read.
    if (!login.isQELVersionCorrect()) {
        MessageBox::message(this, "You are not running the latest version of QEL. Please run QEL.exe from " +
                                      installation().downloadUrl + ".");
        return;
    }
    clsTransferData& t = transfer();
    // In developer mode the permission check is skipped, and the remaining checks still apply.
    if (!isDeveloperModeOn() && !t.isFacultyBranchCanTransferData()) {
        MessageBox::message(this,
                            "Your faculty/branch is not granted permission to transfer data at this moment "
                            "because of some reasons. Please contact Yem for further details (" +
                                installation().transferContact + ")");
        return;
    }
    // This returns the name of the user holding the transfer, or an empty string when none does.
    const QString holder = t.isTransferInProcess();
    if (!holder.isEmpty()) {
        MessageBox::message(
            this, "User " + holder +
                      " is doing the data transfer. This process can only be done once at one time.");
        return;
    }
    if (t.isPrevTransferStillExist()) {
        MessageBox::message(
            this, "The previously transferred data has not yet been processed. Please wait for a "
                  "while, but if this message appears for more than 10 minutes, please contact Yem");
        return;
    }
    {
        // The wait cursor lasts only for this block, so it is gone before the final "Transfer
        // completed." message.
        HourglassGuard hourglass;
        // This returns the course list as text, empty when every course is known centrally.
        const QString missing = t.getCrsNotExistInOmbrel();
        if (!missing.isEmpty()) {
            MessageBox::message(this,
                                "The following courses do not exist in ovit. QEL cannot transfer data into "
                                "central server. " +
                                    QString(QChar(13)) + missing);
            return;
        }
        if (!t.doChkChanges()) {
            // Another workstation took the lock after the check above.
            const QString other = t.isTransferInProcess();
            MessageBox::message(this,
                                "User " + other +
                                    " is doing the data transfer. This process can only be done once at one "
                                    "time.");
            return;
        }
    }
    MessageBox::message(this, "Transfer completed.");
}

void frmTransData::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { close(); });
}

// Looks up the database name of the current faculty/branch in the central aFaculty table. The name
// is quoted by quoteSql, gSQL is overwritten, and the result is an empty string when no row
// matches.
QString frmTransData::getFacultyDB()
{
    gSQL = "Select faDB from aFaculty Where faName = " + modMain::quoteSql(gFacultyBranchCode);
    RowSet rows = modMain::getRecordsetCentral(gSQL);
    return rows.eof() ? QString() : rows.text("faDB");
}
