/*
 * Forwards each operation to the list box when one was given, else to the combo box; beginFill and
 * endFill must bracket a refill.
 */
#include "common/ListControl.h"

#include <QComboBox>
#include <QListWidget>

int ListControl::count() const
{
    return m_list ? m_list->count() : m_combo->count();
}

QString ListControl::text(int index) const
{
    return m_list ? m_list->item(index)->text() : m_combo->itemText(index);
}

qint32 ListControl::itemData(int index) const
{
    const QVariant data = m_list ? m_list->item(index)->data(Qt::UserRole) : m_combo->itemData(index);
    return data.isValid() ? qint32(data.toLongLong()) : 0;
}

void ListControl::beginFill()
{
    QObject* control = m_list ? static_cast<QObject*>(m_list) : m_combo;
    // Keeps the earlier blocking state for endFill to restore, so a fill nested inside another
    // stays quiet to the end.
    m_wasBlocked = control->blockSignals(true);
}

void ListControl::endFill()
{
    // Done while signals are still blocked, so clearing the choice emits nothing.
    if (m_combo)
        m_combo->setCurrentIndex(-1);
    QObject* control = m_list ? static_cast<QObject*>(m_list) : m_combo;
    control->blockSignals(m_wasBlocked);
}

void ListControl::clear()
{
    if (m_list)
        m_list->clear();
    else
        m_combo->clear();
}

int ListControl::addItem(const QString& text, qint32 itemData)
{
    if (m_list) {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, itemData);
        m_list->addItem(item);
        // Read back from the list, because a sorting list need not put the new item last.
        return m_list->row(item);
    }
    m_combo->addItem(text, itemData);
    return m_combo->count() - 1;
}
