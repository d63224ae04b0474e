/*
 * A dialog that shows one radio button per staff number of a slot, stacked 360 twips apart, with
 * the dialog's height growing 360 twips per button. Hidden text boxes keep the staff count and the
 * slot id. Select keeps the checked button's text as the choice and accepts.
 */
#include "editing/afrmSlotStatus.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/FormControls.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"

using namespace FormControls;

afrmSlotStatus::afrmSlotStatus(qint32 slotId, const QStringList& staffNums, QWidget* parent) : QDialog(parent)
{
    const int n = int(staffNums.size());
    setUpDialog(this, "afrmSlotStatus", "QEL - Slot Status", 5055, 885 + 360 * n);
    // The first button is always built and captioned "Staff". The loop below recaptions it only
    // when at least one staff number is given.
    optStaff << placed(new QRadioButton(QStringLiteral("Staff"), this), "optStaff0",
                       twipsRect(240, 120, 3375, 315));
    for (int k = 1; k < n; ++k)
        optStaff << placed(new QRadioButton(this), qPrintable(QStringLiteral("optStaff%1").arg(k)),
                           twipsRect(240, 120 + 360 * k, 3375, 315));
    for (int k = 0; k < n; ++k)
        optStaff[k]->setText(staffNums.at(k));
    cmdSelect = button(this, "cmdSelect", "Select", twipsRect(3840, 120, 1095, 495));
    txtStaffCnt = textBox(this, "txtStaffCnt", twipsRect(3960, 600, 855, 285));
    txtStaffCnt->setText(QString::number(n));
    txtStaffCnt->hide();
    txtSbjSlotID = textBox(this, "txtSbjSlotID", twipsRect(3960, 960, 855, 285));
    txtSbjSlotID->setText(QString::number(slotId));
    txtSbjSlotID->hide();
    connect(cmdSelect, &QPushButton::clicked, this, &afrmSlotStatus::cmdSelect_Click);
}

void afrmSlotStatus::cmdSelect_Click()
{
    modErrorTrap::run("cmdSelect_Click", [this] {
        // The loop is bounded by both the hidden count and the number of buttons. When nothing is
        // checked, no choice is made and the dialog stays open.
        for (int k = 0; k < txtStaffCnt->text().toInt() && k < optStaff.size(); ++k) {
            if (optStaff[k]->isChecked()) {
                m_chosen = optStaff[k]->text();
                accept();
                return;
            }
        }
    });
}
