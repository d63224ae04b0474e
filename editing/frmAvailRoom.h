#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class SimpleCombo;

// "QEL - Available Room": the rooms of the faculty free over the period of the selected cell
// (gAvailRoomMode 1) or the selected slot label (any other value); Update adds the chosen room to
// that slot's rooms or replaces them with it, after which the list and the Navigator show the slot
// as stored.
class frmAvailRoom : public QDialog
{
    Q_OBJECT

public:
    explicit frmAvailRoom(QWidget* parent = nullptr);

    QLabel* lblDay;
    QLabel* lblStartSlot;
    QLabel* lblEndSlot;
    SimpleCombo* cbAvailableRoom;
    QRadioButton* optUpdate[2];
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    // The slot Update writes to: the slot of the label examined (0 in cell mode or for the unsaved
    // new slot).
    qint32 slotId() const { return m_slotId; }

    // Update's write: the room of that name added to the stored slot's rooms, or with replace in
    // place of them; false, with nothing written, when an Add finds the room already in the slot.
    // Refused in words (QelError) when another user has removed the slot or the room.
    static bool storeRoom(qint32 slotId, const QString& room, bool replace);

public Q_SLOTS:
    void cmdUpdate_Click();

private:
    void Form_Load();
    // The rooms of the campus and faculty free over the period shown, as now stored.
    void fillAvailableRooms();

    qint32 m_slotId = 0;
    qint16 m_day = 0;
    qint16 m_start = 0;
    qint16 m_end = 0;
};
