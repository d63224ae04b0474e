#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

class QComboBox;
class QListWidget;

// A list box or a combo box, for the shared list fillers and the list search: both kinds of control
// serve through the same few operations. Item data is a 32-bit number kept under Qt::UserRole.
class ListControl
{
public:
    ListControl(QListWidget* list) : m_list(list) {}
    ListControl(QComboBox* combo) : m_combo(combo) {}

    int count() const;
    QString text(int index) const;
    // The entry's item data; an entry that was given none reads as 0, as list entries always did.
    qint32 itemData(int index) const;

    // Refilling: the control's own change signals stay quiet while it is emptied and filled, and a
    // combo box ends with no entry chosen, so that a refill never looks like a user's choice.
    void beginFill();
    void endFill();
    void clear();
    // Adds an entry with its item data and returns its index: the data is attached to the entry
    // itself, so a sorted list keeps text and id together.
    int addItem(const QString& text, qint32 itemData);

private:
    QListWidget* m_list = nullptr;
    QComboBox* m_combo = nullptr;
    bool m_wasBlocked = false;
};
