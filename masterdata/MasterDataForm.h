#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/ListControl.h"
#include "view/frmNavigator.h"

class QDialog;
class QLineEdit;
class QPushButton;
class SimpleCombo;

// The behaviour that the group, room, staff and course windows share: a list of the records of the
// login's campus and faculty, a details frame, New, Save (edit guard, validation code, write, list
// refilled and reselected, confirmation), Remove (edit guard, code, question, delete, list refilled),
// Timetable and Close (the Navigator's list of the same records refilled). Each window keeps its
// own controls, statements and messages and hands them over as steps.
class MasterDataForm
{
public:
    struct Steps {
        // The record's word in the confirmations and the removal question ("Grp", "Room").
        QString noun;
        // The timetable category of "Timetable" ("G", "R") and its text when no entry is chosen.
        QString category;
        QString selectMessage;
        // Fills a list with the records' names, ids as item data.
        std::function<void(ListControl)> fill;
        // Shows the record of that name in the details frame.
        std::function<void(const QString& name)> display;
        // Sets the details frame, all but the name and id boxes, for a new record.
        std::function<void()> newRecord;
        std::function<qint16()> validateSave;
        // Writes the details frame: an update of the record with that id, or a new record for 0.
        std::function<void(qint32 id)> save;
        std::function<qint16()> validateRemove;
        std::function<void(const QString& name)> remove;
        std::function<void(qint16 code)> showErrMsg;
        // The Navigator's picker of the same records.
        SimpleCombo* frmNavigator::*navigatorList;
        // For a window whose data class checks (and asks) on its own: used instead of save and
        // remove; false stops with nothing refilled and no confirmation.
        std::function<bool(qint32 id)> trySave = {};
        std::function<bool(const QString& name)> tryRemove = {};
        // Refills the Navigator's picker in place of fill on navigatorList.
        std::function<void(frmNavigator& navigator)> refillNavigator = {};
        // The tables whose locks Save and Remove hold (TimetableTransaction): the checks of
        // validateSave and save, and those of validateRemove (asked again after the question) and
        // remove, each as one step, so that two users never both pass a check. None: as they stand.
        QStringList saveLocks = {};
        QStringList removeLocks = {};
        // A window whose failed removal is reported under this procedure's name, once the locks
        // are released, and followed by the refill; none: the failure ends the click.
        const char* removeTrap = nullptr;
    };

    // The pattern's buttons in their design places, right of the list: Timetable below the details
    // frame, then New, Save, Remove (designed disabled) and Close along the bottom.
    struct Buttons {
        QPushButton* cmdDisplayTT;
        QPushButton* cmdNew;
        QPushButton* cmdSave;
        QPushButton* cmdRemove;
        QPushButton* cmdExit;
    };
    static Buttons addButtons(QDialog* window);
    // The same, each button also handed to the window's own member of that name.
    static Buttons addButtons(QDialog* window, QPushButton*& cmdDisplayTT, QPushButton*& cmdNew,
                              QPushButton*& cmdSave, QPushButton*& cmdRemove, QPushButton*& cmdExit);

    // The name box and the id box ("0" for a new record) are those of the details frame.
    MasterDataForm(QDialog* window, SimpleCombo* list, QLineEdit* nameBox, QLineEdit* idBox, Steps steps);

    // The id box as a number; error 13 when it is none.
    qint32 shownId() const;
    // The removal check: 11 when no entry is chosen, 12 when the chosen record is in use, else 0.
    qint16 removalCode(const std::function<bool(const QString& name)>& isUsed) const;

    // Wires the list's click and the buttons to the steps, each handler through the error runner
    // under its control's name ("cbGrp_Click", "cmdSave_Click").
    void connectHandlers(const Buttons& buttons);

    void loadList();
    void choose(int index);
    void newRecord();
    void save();
    void remove();
    void showTimetable();
    void close();

private:
    // Refills the list and chooses the entry at index (none for -1), which shows it.
    void refillAndChoose(const std::function<int()>& index);

    QDialog* m_window;
    SimpleCombo* m_list;
    QLineEdit* m_nameBox;
    QLineEdit* m_idBox;
    Steps m_steps;
};
