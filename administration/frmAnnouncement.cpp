/*
 * A dialog for the faculty's announcements, backed by a clsAnnouncement that is made on first use.
 * The list shows each title with its date and carries the announcement's id as item data. A click
 * reloads that one id into the boxes and puts the id in the hidden txtanId. Save sends the boxes
 * with that id, reloads the list and selects the saved row by its id; Remove deletes by the same
 * id and then shows the first remaining row. Each handler runs inside modErrorTrap, so its
 * failures end there.
 */
#include "administration/frmAnnouncement.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/FormControls.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"

using namespace FormControls;

namespace
{
constexpr int kMaxTextLength = 5000;
}

frmAnnouncement::frmAnnouncement(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmAnnouncement", "QEL - Announcement", 9465, 6750);

    lstTitleAnnouncement =
        placed(new QListWidget(this), "lstTitleAnnouncement", twipsRect(120, 120, 7575, 1785));
    cmdNew = button(this, "cmdNew", "New", twipsRect(7800, 120, 1575, 495));
    cmdSave = button(this, "cmdSave", "Save", twipsRect(7800, 720, 1575, 495));
    cmdRemove = button(this, "cmdRemove", "Remove", twipsRect(7800, 1320, 1575, 495));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(7800, 6120, 1575, 495));
    fraAnnouncement =
        frame(this, "fraAnnouncement", "Accouncement  details", twipsRect(120, 2040, 7575, 4575));
    label(fraAnnouncement, "lblTitle", "Title :", twipsRect(240, 240, 495, 255));
    txtTitle = textBox(fraAnnouncement, "txtTitle", twipsRect(840, 240, 6495, 285), 200);
    label(fraAnnouncement, "lblDate", "Date :", twipsRect(240, 600, 495, 255));
    txtDate = textBox(fraAnnouncement, "txtDate", twipsRect(840, 600, 6495, 285));
    txtDate->setReadOnly(true);
    // At most 5000 characters, as typing into the box always allowed.
    txtAnnouncement =
        multiLineBox(fraAnnouncement, "txtAnnouncement", twipsRect(240, 960, 7095, 3375), kMaxTextLength);
    txtAnnouncement->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtAnnouncement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAnnouncement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Hidden id box: doShowAnnouncement sets it, clearBoxes resets it, and Save and Remove read
    // it.
    txtanId = textBox(this, "txtanId", twipsRect(8280, 3960, 375, 285));
    txtanId->setText("0");
    txtanId->hide();

    ListClick::connect(lstTitleAnnouncement, [this](int row) { lstTitleAnnouncement_Click(row); });
    connect(cmdNew, &QPushButton::clicked, this, &frmAnnouncement::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAnnouncement::cmdSave_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmAnnouncement::cmdRemove_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAnnouncement::cmdClose_Click);

    modErrorTrap::run("Form_Load", [this] { loadAnnouncements(); });
}

frmAnnouncement::~frmAnnouncement() = default;

// Made on first use, so the constructor's load creates it; it then lives as long as the dialog.
clsAnnouncement& frmAnnouncement::announcements()
{
    if (!m_announcements)
        m_announcements = std::make_unique<clsAnnouncement>();
    return *m_announcements;
}

void frmAnnouncement::loadAnnouncements()
{
    clsAnnouncement& a = announcements();
    ListControl list(lstTitleAnnouncement);
    list.clear();
    // Each entry reads "Title (date)" and keeps the id as item data, which the click handler and
    // selectRow read back.
    a.setDataAnnouncement(0);
    for (int i = 1; i <= a.anCnt(); ++i)
        list.addItem(a.getanTitle(i) + " (" + a.getanDate(i) + ")", a.getanId(i));
}

void frmAnnouncement::doShowAnnouncement(qint16 id)
{
    clsAnnouncement& a = announcements();
    // Reloads just this id, replacing the object's loaded rows, so row 1 is the one wanted; when
    // nothing comes back the boxes are cleared as for a new one.
    a.setDataAnnouncement(id);
    if (a.anCnt() < 1) {
        clearBoxes();
        return;
    }
    txtTitle->setText(a.getanTitle(1));
    txtDate->setText(a.getanDate(1));
    txtAnnouncement->setPlainText(a.getanAnnouncement(1));
    txtanId->setText(QString::number(id));
}

void frmAnnouncement::clearBoxes()
{
    txtanId->setText("0");
    txtTitle->clear();
    txtDate->clear();
    txtAnnouncement->clear();
}

// The signal blocker keeps setCurrentRow from raising the list's click, so the announcement is
// shown once, by the call below; a row of -1 only clears the selection.
void frmAnnouncement::selectRow(int row)
{
    {
        // Shown here, so that a failure ends the click that selects.
        const QSignalBlocker quiet(lstTitleAnnouncement);
        lstTitleAnnouncement->setCurrentRow(row);
    }
    if (row >= 0)
        doShowAnnouncement(qint16(ListControl(lstTitleAnnouncement).itemData(row)));
}

void frmAnnouncement::lstTitleAnnouncement_Click(int row)
{
    modErrorTrap::run("lstTitleAnnouncement_Click", [this, row] {
        // Rows outside the list, such as -1 when the selection is cleared, are ignored.
        if (row >= 0 && row < lstTitleAnnouncement->count())
            doShowAnnouncement(qint16(ListControl(lstTitleAnnouncement).itemData(row)));
    });
}

void frmAnnouncement::cmdNew_Click()
{
    modErrorTrap::run("cmdNew_Click", [this] {
        // Only the selection and the boxes change; the id box goes back to "0", so the next Save
        // adds a new announcement.
        lstTitleAnnouncement->setCurrentRow(-1);
        clearBoxes();
    });
}

qint16 frmAnnouncement::getInputError() const
{
    // Code 1 when the title or the text is blank after trimming; cmdSave_Click turns it into words
    // with getErrMsg(1).
    if (txtTitle->text().trimmed().isEmpty() || txtAnnouncement->toPlainText().trimmed().isEmpty())
        return 1;
    return 0;
}

void frmAnnouncement::cmdSave_Click()
{
    modErrorTrap::run("cmdSave_Click", [this] {
        if (getInputError() != 0) {
            MessageBox::message(this, clsAnnouncement::getErrMsg(1));
            return;
        }
        clsAnnouncement& a = announcements();
        // One row is staged in the object: count 1, then the id (0 for a new one), the text and
        // the title; saveDataAnnouncement answers 0 on success, or a code that getErrMsg turns
        // into words.
        a.setanCnt(1);
        a.setanId(Numbers::toInt16(txtanId->text()));
        a.setanAnnouncement(txtAnnouncement->toPlainText());
        a.setanTitle(txtTitle->text());
        const qint16 code = a.saveDataAnnouncement();
        if (code != 0) {
            MessageBox::message(this, clsAnnouncement::getErrMsg(code));
            return;
        }
        // The saved one's id, also for a new one: the list has no order to find it by position.
        const qint16 savedId = a.getanId(1);
        loadAnnouncements();
        // The saved id's row is looked up in the reloaded list and shown through selectRow; a
        // result of -1 only clears the selection.
        selectRow(modMain::findListIndex(ListControl(lstTitleAnnouncement), QString::number(savedId), true));
        MessageBox::message(this, "Successfully save new announcement.");
    });
}

void frmAnnouncement::cmdRemove_Click()
{
    modErrorTrap::run("cmdRemove_Click", [this] {
        // A "0" id means nothing saved is shown, both at start and after New.
        if (txtanId->text() == "0") {
            MessageBox::message(this, "Please select the announcement you want to remove.");
            return;
        }
        if (MessageBox::question(this, "Are you sure to remove the announcement") != MessageBox::Yes)
            return;
        announcements().doRemoveAnnouncement(Numbers::toInt16(txtanId->text()));
        loadAnnouncements();
        // After a removal the first row is shown, or the boxes are emptied when none is left, so
        // the id box never keeps the removed id.
        if (lstTitleAnnouncement->count() == 0)
            clearBoxes();
        else
            selectRow(0);
    });
}

void frmAnnouncement::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { close(); });
}
