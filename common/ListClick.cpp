#include "common/ListClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QSet>
#include <utility>

namespace
{
// Owned by the view. A press runs from the event (current row moved, selection not yet) to the
// view's pressed signal (both on the pressed entry); a change of the current row in between is the
// press's own and is reported by pressed.
class ViewClick : public QObject
{
public:
    ViewClick(QAbstractItemView* view, std::function<void(int)> onClick)
        : QObject(view), m_view(view), m_onClick(std::move(onClick))
    {
        view->viewport()->installEventFilter(this);
        QObject::connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
            m_pressing = false;
            fire(index.row());
        });
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                         [this](const QModelIndex& current) {
                             // Only a chosen row: focus alone makes a row current without choosing it.
                             if (!m_pressing && current.isValid() &&
                                 m_view->selectionModel()->isSelected(current))
                                 fire(current.row());
                         });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pressing = true;
            break;
        case QEvent::MouseButtonRelease:
            // A press beside the entries, or the second press of a double-click, emits no pressed.
            m_pressing = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fire(int row)
    {
        if (!m_view->signalsBlocked())
            m_onClick(row);
    }

    QAbstractItemView* m_view;
    std::function<void(int)> m_onClick;
    bool m_pressing = false;
};

// Owned by the combo box. A user's choice in its list, by its keys or its wheel is one input event
// in which Qt changes the index (currentIndexChanged) and then reports the choice (activated), one
// after the other; a choice of the entry already chosen only reports it. The change is reported at
// once and marks the choice as reported; the activated that ends the same event is then the same
// choice. The mark lasts whatever the handler does (a message box's own loop, a step that paints) and
// is cleared by the next input event that reaches the box or its list, before Qt handles it: every
// activated comes from such an event, so a mark left by a program's choice never swallows a user's.
// The first entry that Qt chooses by itself when an empty combo box gets entries is nobody's choice.
class ComboClick : public QObject
{
public:
    ComboClick(QComboBox* combo, std::function<void(int)> onClick)
        : QObject(combo), m_onClick(std::move(onClick))
    {
        // Installed after the list's own filters (view() makes the list), so that this one runs first.
        for (QObject* target : {static_cast<QObject*>(combo), static_cast<QObject*>(combo->view()),
                                static_cast<QObject*>(combo->view()->viewport())})
            target->installEventFilter(this);
        // Connected after the combo box's own handler of the model, so the insertion covers its choice.
        QObject::connect(combo->model(), &QAbstractItemModel::rowsAboutToBeInserted, this,
                         [this] { m_inserting = true; });
        QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, this,
                         [this] { m_inserting = false; });
        QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0 || m_inserting)
                return;
            m_reported = true;
            m_onClick(index);
        });
        QObject::connect(combo, &QComboBox::activated, this, [this](int index) {
            const bool reported = std::exchange(m_reported, false);
            if (!reported && index >= 0)
                m_onClick(index);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const QSet<QEvent::Type> input = {QEvent::MouseButtonPress,    QEvent::MouseButtonRelease,
                                                 QEvent::MouseButtonDblClick, QEvent::KeyPress,
                                                 QEvent::ShortcutOverride,    QEvent::Wheel,
                                                 QEvent::InputMethod};
        if (input.contains(event->type()))
            m_reported = false;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_onClick;
    bool m_reported = false;
    bool m_inserting = false;
};
} // namespace

void ListClick::connect(QAbstractItemView* view, std::function<void(int row)> onClick)
{
    new ViewClick(view, std::move(onClick));
}

void ListClick::connect(QComboBox* combo, std::function<void(int index)> onClick)
{
    new ComboClick(combo, std::move(onClick));
}
