#pragma once

#include <QDialog>
#include <memory>

#include "administration/clsAnnouncement.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The faculty's announcements: the list of titles with their dates, and one announcement's title
// and text to add, edit or remove. txtanId "0" means a new announcement.
class frmAnnouncement : public QDialog
{
    Q_OBJECT

public:
    explicit frmAnnouncement(QWidget* parent = nullptr);
    ~frmAnnouncement() override;

    QListWidget* lstTitleAnnouncement;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QPushButton* cmdClose;
    QGroupBox* fraAnnouncement;
    QLineEdit* txtTitle;
    QLineEdit* txtDate;
    QPlainTextEdit* txtAnnouncement;
    QLineEdit* txtanId;

public Q_SLOTS:
    void lstTitleAnnouncement_Click(int row);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdRemove_Click();
    void cmdClose_Click();

private:
    qint16 getInputError() const;
    void loadAnnouncements();
    void doShowAnnouncement(qint16 id);
    void selectRow(int row);
    void clearBoxes();
    clsAnnouncement& announcements();

    std::unique_ptr<clsAnnouncement> m_announcements;
};
