#pragma once

#include <QDialog>
#include <memory>

#include "masterdata/FacultyTable.h"
#include "masterdata/MasterDataForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SimpleCombo;

// "QEL - Room": the rooms of the login's campus and faculty with their capacities, in the
// master-data pattern. The capacity is a 16-bit whole number (a fraction rounds half to even).
class frmDataRoom : public QDialog
{
    Q_OBJECT

public:
    explicit frmDataRoom(QWidget* parent = nullptr);

    // True when a slot uses the faculty's room of that name.
    bool IsRoomUsedInSlot_Room(const QString& room);

    SimpleCombo* cbRoom;
    QGroupBox* fraRoomDetails;
    QLabel* lblRoomName;
    QLineEdit* txtRoomName;
    QLabel* lblRoomCapacity;
    QLineEdit* txtRoomCapacity;
    QLabel* lblRoomDescript;
    QPlainTextEdit* txtRoomDescript;
    QLineEdit* txtRoomId;
    QPushButton* cmdDisplayTT;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdRemove;
    QPushButton* cmdExit;

private:
    void displayRoom(const QString& name);
    qint16 validateSave();
    qint16 validateRemove();
    bool isRoomAlreadyExist(const QString& name, qint32 roomId);
    void saveRoom(qint32 roomId);
    void deleteRoom(const QString& name);
    void showErrMsg(qint16 errCode);

    FacultyTable m_table;
    std::unique_ptr<MasterDataForm> m_form;
};
