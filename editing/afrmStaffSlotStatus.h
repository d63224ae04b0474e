#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "QEL - Slot Status for Staff": one staff member's courses and slots, the hours of the chosen slot
// each taught full-time ("FT") or part-time ("PT"), and on the "Lecture Duration" tab the number
// of weeks of each of the staff member's slots. One window per process, loaded on first use
// (modMain2::loadStaffCourses fills it), shown modally and unloaded by its opener.
class afrmStaffSlotStatus : public QDialog
{
    Q_OBJECT

public:
    static afrmStaffSlotStatus& instance();
    static bool exists();
    static void unload();
    // Fills the window for the staff member (modMain2::loadStaffCourses), chooses the slot's course
    // and the slot, shows the window modally and unloads it.
    static void showForSlot(const QString& staffNum, qint32 slotId);
    // Update's write: the staff member's part-time hours of the stored slot, the hours at the
    // positions given (from 1) marked part-time and the others not. Refused in words (QelError) when
    // another user has removed the slot.
    static void storePartTimeHours(qint32 slotId, qint32 staffId, const QList<int>& positions);

    QLabel* lblStaffName;
    QTabWidget* sstSlotStatusATA;
    QPushButton* cmdClose;
    QLineEdit* txtstfId;
    // Slot Status tab.
    QComboBox* cbCourse;
    QComboBox* cbSlot;
    QListWidget* lstSlotSbjId;
    QLineEdit* txtGrp;
    QLineEdit* txtStaffNum;
    QPushButton* cmdUpdate;
    QVector<QLabel*> lblDay;
    QVector<QLabel*> lblSlot;
    QVector<QComboBox*> cbStatus;
    // Lecture Duration tab.
    QTreeWidget* lvLectureDuration;
    QListWidget* lstsstId;
    QComboBox* cbNoOfWeeks;
    QPushButton* cmdUpdateLectDuration;

    // Number of hour rows created so far.
    int maxLblNum() const { return int(lblDay.size()); }
    void doLoadLectureDuration();

public Q_SLOTS:
    void cbCourse_Click();
    void cbSlot_Click();
    void cmdUpdate_Click();
    void lvLectureDuration_Click(int position);
    void cmdUpdateLectDuration_Click();

private:
    explicit afrmStaffSlotStatus(QWidget* parent);
    void Form_Load();
    void addHourRow();
    void setHeightForRows(int rows);
    void hideHourRows();

    QWidget* m_slotTab = nullptr;
};
