#pragma once

#include <QDialog>
#include <QtGlobal>
#include <memory>

#include "administration/clsMessage.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The central messages of the faculty. With gAllMsgShown set (the toolbar's way in) it lists every
// message to browse; otherwise, in its timed reading mode, it shows each unread message for its
// display time, marks it read and can be closed only after the last one.
class frmInfoMsg : public QDialog
{
    Q_OBJECT

public:
    explicit frmInfoMsg(QWidget* parent = nullptr);
    ~frmInfoMsg() override;

    // The toolbar's Message button: every message of the faculty, modally.
    static void showAllMessages(QWidget* owner);

    QPlainTextEdit* txtMsg;
    QListWidget* lstTitleMsg;
    QLabel* lblInfo;
    QListWidget* lstLengthView;
    QPushButton* cmdDisplayAllMsg;
    QPushButton* cmdClose;
    // Ticks every second; it has work only in the reading mode. Tests stop it and tick by hand.
    QTimer* Timer1;

public Q_SLOTS:
    void lstTitleMsg_Click(int row);
    void cmdDisplayAllMsg_Click();
    void cmdClose_Click();
    void Timer1_Timer();
    // Escape: refused as any close request while Close is disabled.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void loadMessages(bool showAll);
    void endReadingMode();
    clsMessage& messages();

    std::unique_ptr<clsMessage> m_messages;
    int m_position = 0;
    qint16 m_lengthView = 0;
    qint16 m_elapsed = 0;
    bool m_inTick = false;
};
