#pragma once

#include <QDialog>
#include <QVector>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "QEL - Slot Status": which staff member of a slot with several (or no) staff the part-time hours
// are set for; Select opens the staff slot-status window on the slot.
class afrmSlotStatus : public QDialog
{
    Q_OBJECT

public:
    explicit afrmSlotStatus(qint32 slotId, const QStringList& staffNums, QWidget* parent = nullptr);

    QVector<QRadioButton*> optStaff;
    QPushButton* cmdSelect;
    QLineEdit* txtStaffCnt;
    QLineEdit* txtSbjSlotID;

    // The staff number chosen by Select; empty until then.
    QString chosenStaffNum() const { return m_chosen; }

public Q_SLOTS:
    void cmdSelect_Click();

private:
    QString m_chosen;
};
