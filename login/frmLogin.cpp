/*
 * Builds the login dialog, fills it from the reference database and runs the login. The
 * constructor lays out the widgets in twips and then runs Form_Load, which loads the
 * faculty/branch list through the lazily created clsLogin. The combo box and the hidden list
 * widget are filled in step, so one row index gives both the campus id (combo item data) and the
 * faculty id (list item data) of a choice. cmdLogin_Click checks the input, the client version and
 * the user. Then doSetSession writes the session globals before the dialog is accepted and
 * loggedIn is emitted. Closing without a login asks for confirmation.
 */
#include "login/frmLogin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SecretMask.h"
#include "common/Twips.h"
#include "common/UserSettings.h"
#include "dataaccess/modErrorTrap.h"
#include "login/aModLogin.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"

namespace
{

QPixmap productLogo()
{
    // The logo is drawn at run time: the product name centred on a filled square the size of the
    // picture label.
    QPixmap logo(twips(1215), twips(1215));
    logo.fill(QColor(0, 51, 102));
    QPainter p(&logo);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(logo.rect(), Qt::AlignCenter, "QEL");
    return logo;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    // Every caption has the same size; only its position varies.
    label->setGeometry(twipsRect(left, top, 1215, 315));
    return label;
}
} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("QEL - Login Screen");
    // Fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // All sizes and positions are given in twips and converted by twips and twipsRect.
    setFixedSize(twips(5640), twips(3150));

    auto* picture = new QLabel(this);
    picture->setObjectName("picLogo");
    picture->setGeometry(twipsRect(120, 120, 1215, 1215));
    picture->setPixmap(productLogo());

    caption(this, "Fac/Branch:", 1455, 180);
    cbFacultyBranch = new QComboBox(this);
    cbFacultyBranch->setObjectName("cbFacultyBranch");
    cbFacultyBranch->setEditable(false);
    cbFacultyBranch->setGeometry(twipsRect(2700, 150, 2775, 345));

    caption(this, "User Name:", 1455, 660);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName("txtUserName");
    txtUserName->setGeometry(twipsRect(2700, 630, 2775, 345));

    caption(this, "Password:", 1455, 1140);
    txtPwd = new QLineEdit(this);
    txtPwd->setObjectName("txtPwd");
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPwd->setStyleSheet("lineedit-password-character: 42"); // "*"
    txtPwd->setGeometry(twipsRect(2700, 1110, 2775, 345));

    lstSvrIp = new QListWidget(this);
    lstSvrIp->setObjectName("lstSvrIp");
    lstSvrIp->setGeometry(twipsRect(120, 1500, 1215, 495));
    // The list is never shown. It only carries each row's server address and faculty id,
    // index-aligned with cbFacultyBranch.
    lstSvrIp->hide();

    chkPermanentConn = new QCheckBox("Permanent Conn.", this);
    chkPermanentConn->setObjectName("chkPermanentConn");
    chkPermanentConn->setGeometry(twipsRect(2700, 1590, 2775, 315));
    chkPermanentConn->setChecked(true);
    // It is checked by default, and Form_Load unchecks it only when the saved setting is "0".
    chkPermanentConn->setEnabled(false);

    cmdLogin = new QPushButton("Login", this);
    cmdLogin->setObjectName("cmdLogin");
    cmdLogin->setGeometry(twipsRect(2700, 2190, 1335, 435));
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(twipsRect(4140, 2190, 1335, 435));
    // Enter in a text box runs the login; no button is the dialog's default.
    for (QPushButton* b : {cmdLogin, cmdClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(cmdLogin, &QPushButton::clicked, this, &frmLogin::cmdLogin_Click);
    // close() goes through closeEvent, so the button asks for confirmation like the title-bar
    // button.
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    // Return in either text box runs the same login as the button.
    connect(txtUserName, &QLineEdit::returnPressed, this, &frmLogin::cmdLogin_Click);
    connect(txtPwd, &QLineEdit::returnPressed, this, &frmLogin::cmdLogin_Click);
    connect(chkPermanentConn, &QCheckBox::clicked, this, [this] { chkPermanentConn_Click(); });

    Form_Load();
}

frmLogin::~frmLogin() = default;

clsLogin& frmLogin::login()
{
    // clsLogin is created on first use and kept for the window's life, so the arrays loaded by
    // Form_Load are still there at login.
    if (!m_login)
        m_login = std::make_unique<clsLogin>();
    return *m_login;
}

void frmLogin::Form_Load()
{
    // This clears the close confirmation of a previous showing.
    m_closeConfirmed = false;
    cbFacultyBranch->clear();
    lstSvrIp->clear();
    const InstallationSettings& s = installation();
    // The semester values come from the installation settings, so they are set even when the
    // server cannot be reached.
    gSemesterLabel = s.semesterLabel;
    gSesi = qint16(s.sesi);
    gSesiPrevious1 = qint16(s.sesiPrevious1);
    gSesiPrevious2 = qint16(s.sesiPrevious2);
    try {
        const QString permanent = getSetting("QEL", "Login", "PermanentConnection", "-1");
        // "-1" stands for a missing setting, and the first run stores "1". Only a stored "0"
        // unchecks the box; any other value leaves it checked.
        if (permanent == "-1")
            saveSetting("QEL", "Login", "PermanentConnection", "1");
        else if (permanent == "0")
            chkPermanentConn->setChecked(false);
        // With no matching faName the combo stays at index -1, which getInputError reports as code
        // 1.
        const QString usedCode = getSetting("QEL", "Local", "facultyBranchCode", "NA");
        login().setDataFacultyBranch();
        int selected = -1;
        for (int d = 1; d <= login().faCnt(); ++d) {
            // Combo row d-1 and list row d-1 describe the same faculty/branch.
            cbFacultyBranch->addItem(login().getfaName(d) + " - " + login().getfaDescrip(d),
                                     login().getfaKmpId(d));
            auto* item = new QListWidgetItem(login().getfaLocalServerIP(d), lstSvrIp);
            item->setData(Qt::UserRole, login().getfaFakId(d));
            // With duplicate names, the last matching row is selected.
            if (login().getfaName(d) == usedCode)
                selected = d - 1;
        }
        cbFacultyBranch->setCurrentIndex(selected);
    } catch (const std::exception&) {
        MessageBox::message(this,
                            "A connection to Ombrel central server cannot be established. Please check your "
                            "network connection");
    }
}

qint16 frmLogin::getInputError() const
{
    // The checks run in order, so a missing choice is reported before empty boxes. Text of only
    // spaces counts as empty.
    if (cbFacultyBranch->currentIndex() < 0)
        return 1;
    if (txtUserName->text().trimmed().isEmpty() || txtPwd->text().trimmed().isEmpty())
        return 2;
    return 0;
}

void frmLogin::cmdLogin_Click()
{
    modErrorTrap::run("cmdLogin_Click", [this] {
        try {
            // Input errors are thrown as QelError so that they share the message path below.
            if (const qint16 input = getInputError())
                throw QelError(input, login().getErrMsg(input), "Login");
            // A failed version check shows its own message and returns without a QelError.
            if (!login().isQELVersionCorrect()) {
                MessageBox::message(
                    this, "You are not running the latest version of QEL. Please run QEL.exe from " +
                              installation().downloadUrl + ".");
                return;
            }
            const int index = cbFacultyBranch->currentIndex();
            // The index is at least 0 here because getInputError passed.
            const qint16 campusId = qint16(cbFacultyBranch->itemData(index).toInt());
            const qint16 facultyId = qint16(lstSvrIp->item(index)->data(Qt::UserRole).toInt());
            // A non-zero status (3 or 4) is thrown with its fixed text.
            if (const qint16 status = login().getLoginStatus(txtUserName->text().trimmed(),
                                                             txtPwd->text().trimmed(), campusId, facultyId))
                throw QelError(status, login().getErrMsg(status), "Login");
            // The session globals are written before accept and loggedIn, so they are already set
            // for whatever reacts to the signal.
            doSetSession();
            m_loggedIn = true;
            // With these set, confirmClose returns true without asking.
            m_closeConfirmed = true;
            accept();
            Q_EMIT loggedIn();
        } catch (const QelError& e) {
            // The login's own codes show their fixed texts; a server's error its description and number.
            const QString text = (e.number() >= 1 && e.number() <= 99)
                                     ? login().getErrMsg(e.number())
                                     : withoutSecrets(e.description()) + " = " + QString::number(e.number());
            MessageBox::message(this, text);
        }
    });
}

void frmLogin::doSetSession()
{
    const int index = cbFacultyBranch->currentIndex();
    // The faculty id is read from the hidden list at the chosen index, as in cmdLogin_Click.
    gFacultyId = qint16(lstSvrIp->item(index)->data(Qt::UserRole).toInt());
    gFacultyLabel = cbFacultyBranch->currentText();
    gUserName = txtUserName->text().trimmed();
    gUserStaffId = aModLogin::getLoginStaffId(gUserName);

    MainWindowState::setUserName(gUserName);
    // A non-zero staff privilege sets edit status 0. Privilege 0 leaves it as it was.
    if (aModLogin::getStaffPrivilege(gUserName) != 0)
        MainWindowState::setEditStatus(0);
    aModLogin::doApplyPrivilege(gUserName, gFacultyBranchCode, gFacultyBranchCode, QString());

    gRowAutofit = true;
    // This is the same campus id that isUserExist already stored.
    gCampusId = qint16(cbFacultyBranch->itemData(index).toInt());
    // Only the code of this login's campus kind is kept; the other one of an earlier login is dropped.
    const QString facultyCode = aModLogin::getFacultyCode(gFacultyId, gCampusId);
    // Campus ids 2 and 85 take the main code; every other id takes the other code.
    if (gCampusId == 2 || gCampusId == 85) {
        gFacultyCodeMain = facultyCode;
        gFacultyCodeOther.clear();
    } else {
        gFacultyCodeOther = facultyCode;
        gFacultyCodeMain.clear();
    }
}

bool frmLogin::confirmClose()
{
    // After a login or an earlier Yes, the window closes without asking. A No keeps it open and
    // asks again next time.
    if (m_loggedIn || m_closeConfirmed)
        return true;
    if (MessageBox::question(this, "Are you sure you want to close login screen?") != MessageBox::Yes)
        return false;
    m_closeConfirmed = true;
    return true;
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog open.
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmLogin::reject()
{
    // Escape calls reject, which closes a QDialog without a closeEvent, so the confirmation is
    // also asked here.
    if (confirmClose())
        QDialog::reject();
}

void frmLogin::chkPermanentConn_Click()
{
    // It stores "1" or "0", the values Form_Load reads back.
    saveSetting("QEL", "Login", "PermanentConnection", chkPermanentConn->isChecked() ? "1" : "0");
}
