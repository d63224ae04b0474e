#pragma once

#include <QDialog>
#include <QVector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
struct SlotRecord;

// "Conflict slot": the members of a slot about to be saved that are busy in other slots, the slot
// beside the conflicting slot of the chosen member, and the choice to save anyway (Accept), give up
// (Abort) or look at the composite timetable of the current slot (the third button). One per
// process, loaded by aModChkClash::doShowConflictDetail and unloaded by the flow that showed it.
class afrmConflictDtl : public QDialog
{
    Q_OBJECT

public:
    static afrmConflictDtl& instance();
    static bool exists();
    // Forgets the window and deletes it once the current event is over.
    static void unload();

    static constexpr int kRows = 9;

    QGroupBox* fraConflictList;
    QListWidget* lstConflictItem;
    QPushButton* cmdAccept;
    QPushButton* cmdAbort;
    QPushButton* cmdTTAndRoom;
    QGroupBox* fraConflictInfo;
    QLabel* lblItemTitle;
    QLabel* lblItem;
    // Elements 0 to 8 the row titles, 9 the heading of the title column.
    QVector<QLabel*> lblConflictDtl;
    QLabel* lblDescription;
    QLabel* lblConflictSlotTitle;
    QVector<QLabel*> lblNewSlotDtl;
    QVector<QLabel*> lblConflictSlotDtl;

    // Fills a value column from a slot (course, staff, groups, rooms, day, start, end, type, weight).
    static void fillColumn(const QVector<QLabel*>& column, const SlotRecord& record);

public Q_SLOTS:
    void lstConflictItem_Click(int p);
    void cmdAccept_Click();
    void cmdAbort_Click();
    void cmdTTAndRoom_Click();

private:
    explicit afrmConflictDtl(QWidget* parent);
    ~afrmConflictDtl() override;

    // The Conflict Slot column from stored slot slotId; a slot that no longer exists leaves the
    // column as it was.
    void setConflictSlotDetail(qint32 slotId);
};
