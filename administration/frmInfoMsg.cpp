/*
 * A message window that, at start, plays through the user's unread messages one after another and
 * marks each one read once its time is up. Form_Load fills the title list. In reading mode it also
 * fills the hidden lstLengthView, at the same rows, with each message's seconds. The one-second
 * timer then selects each row in turn, counts down its time, records the read mark and moves on.
 * While reading, the list is disabled and closing is refused; after the last row, everything is
 * enabled and gAllMsgShown is set.
 */
#include "administration/frmInfoMsg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "common/DeveloperMode.h"
#include "common/FormControls.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"

using namespace FormControls;

namespace
{
// A message shown for less than two seconds would never reach its end: it counts as two.
constexpr qint16 kShortestView = 2;
} // namespace

frmInfoMsg::frmInfoMsg(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmInfoMsg", "QEL - Message", 9720, 7650);

    txtMsg = multiLineBox(this, "txtMsg", twipsRect(120, 120, 9495, 4335));
    txtMsg->setReadOnly(true);
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstTitleMsg = placed(new QListWidget(this), "lstTitleMsg", twipsRect(120, 4560, 9495, 2175));
    lblInfo = label(this, "lblInfo", "Time lapse : ", twipsRect(120, 7080, 2175, 255));
    lstLengthView = placed(new QListWidget(this), "lstLengthView", twipsRect(4080, 6960, 615, 255));
    lstLengthView->hide();
    cmdDisplayAllMsg =
        button(this, "cmdDisplayAllMsg", "Display All Messages", twipsRect(6240, 7080, 1695, 495));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(8040, 7080, 1575, 495));
    cmdDisplayAllMsg->setEnabled(false);
    cmdClose->setEnabled(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // One tick a second: each tick counts as one second of a message's viewing time.
    Timer1->setInterval(1000);

    // Every click on a title, also on the one shown, and a choice by the reading mode read its text afresh.
    ListClick::connect(lstTitleMsg, [this](int row) { lstTitleMsg_Click(row); });
    connect(cmdDisplayAllMsg, &QPushButton::clicked, this, &frmInfoMsg::cmdDisplayAllMsg_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmInfoMsg::cmdClose_Click);
    connect(Timer1, &QTimer::timeout, this, &frmInfoMsg::Timer1_Timer);

    // The timer starts after the load, so its first tick already sees the filled lists.
    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
    Timer1->start();
}

frmInfoMsg::~frmInfoMsg() = default;

void frmInfoMsg::showAllMessages(QWidget* owner)
{
    // Set before the window is built, so its Form_Load loads every message and the timer does
    // nothing.
    gAllMsgShown = true;
    frmInfoMsg window(owner);
    window.cmdClose->setEnabled(true);
    window.cmdDisplayAllMsg->setEnabled(true);
    window.lstTitleMsg->setEnabled(true);
    MessageBox::execModal(&window);
}

clsMessage& frmInfoMsg::messages()
{
    if (!m_messages)
        m_messages = std::make_unique<clsMessage>();
    return *m_messages;
}

void frmInfoMsg::Form_Load()
{
    m_position = 0;
    if (gAllMsgShown) {
        loadMessages(true);
    } else {
        loadMessages(false);
        lstTitleMsg->setEnabled(false);
    }
    if (isDeveloperModeOn())
        cmdClose->setEnabled(true);
}

void frmInfoMsg::loadMessages(bool showAll)
{
    clsMessage& m = messages();
    m.setDataMessageUser();
    ListControl titles(lstTitleMsg);
    titles.beginFill();
    titles.clear();
    for (int i = 1; i <= m.msCnt(); ++i) {
        // In reading mode, read messages are skipped and each kept title gets its viewing time at
        // the same row of lstLengthView; that list is filled only on this path, which only
        // Form_Load takes.
        if (!showAll && m.getmsViewStatus(i) != 0)
            continue;
        titles.addItem(m.getmsMsgTitle(i), m.getmsId(i));
        if (!showAll)
            lstLengthView->addItem(QString::number(m.getmsLengthView(i)));
    }
    titles.endFill();
}

void frmInfoMsg::lstTitleMsg_Click(int row)
{
    modErrorTrap::run("lstTitleMsg_Click", [this, row] {
        if (row < 0 || row >= lstTitleMsg->count())
            return;
        // The text is fetched again by id on each click, so it shows the central row as it is at
        // that moment.
        txtMsg->setPlainText(messages().getMsgByMsgId(ListControl(lstTitleMsg).itemData(row)));
    });
}

void frmInfoMsg::cmdDisplayAllMsg_Click()
{
    modErrorTrap::run("cmdDisplayAllMsg_Click", [this] { loadMessages(true); });
}

void frmInfoMsg::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { close(); });
}

void frmInfoMsg::closeEvent(QCloseEvent* event)
{
    // Closing is refused while Close is disabled, that is, until reading mode ends or developer
    // mode enables it.
    if (!cmdClose->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmInfoMsg::reject()
{
    // Escape ends the dialog only under the same condition.
    if (cmdClose->isEnabled())
        QDialog::reject();
}

void frmInfoMsg::endReadingMode()
{
    cmdClose->setEnabled(true);
    cmdDisplayAllMsg->setEnabled(true);
    lstTitleMsg->setEnabled(true);
    gAllMsgShown = true;
}

void frmInfoMsg::Timer1_Timer()
{
    // The tick lets the event loop run: a tick that comes meanwhile waits for the next one.
    if (m_inTick)
        return;
    m_inTick = true;
    modErrorTrap::run("Timer1_Timer", [this] {
        if (gAllMsgShown)
            return;
        // Every row is done: the window is freed, and because gAllMsgShown is now set, later ticks
        // return at once.
        if (m_position > lstTitleMsg->count() - 1) {
            endReadingMode();
            return;
        }
        if (m_elapsed == 0) {
            // A message begins: selected as a click would, while the list stays out of the user's reach.
            lstTitleMsg->setEnabled(true);
            lstTitleMsg->setCurrentRow(m_position);
            lstTitleMsg->setEnabled(false);
            // A view length of 5, for example: this tick sets elapsed to 1, the next four raise it
            // to 5 while the label shows 3, 2, 1 and 0, and the read mark is written on the tick
            // that reaches 5; a length of 0 or 1 counts as 2.
            m_lengthView = qMax(kShortestView, Numbers::toInt16(lstLengthView->item(m_position)->text()));
            m_elapsed = 1;
            return;
        }
        ++m_elapsed;
        lblInfo->setText("Time lapse : " + QString::number(m_lengthView - m_elapsed));
        // Lets the window repaint the countdown before the next tick.
        QCoreApplication::processEvents();
        if (m_elapsed == m_lengthView) {
            m_elapsed = 0;
            // The mark uses the row's item data, the message id; the next row begins on the
            // following tick, because elapsed is back to 0.
            messages().doMarkUserReadThisMessage(ListControl(lstTitleMsg).itemData(m_position));
            ++m_position;
        }
    });
    m_inTick = false;
}
