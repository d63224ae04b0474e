#include "common/SimpleCombo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "common/ListClick.h"

SimpleCombo::SimpleCombo(QWidget* parent) : QWidget(parent)
{
    edit = new QLineEdit(this);
    edit->setObjectName("edit");
    list = new QListWidget(this);
    list->setObjectName("list");
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(edit, &QLineEdit::textEdited, this, &SimpleCombo::onTextEdited);
    // A choice in the list (mouse, keys or setCurrentIndex), and every click on an entry; a choice
    // made by typing keeps the typed text and is no click (the list is quiet while typing chooses).
    ListClick::connect(list, [this](int row) {
        const QString text = list->item(row)->text();
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
        emit clicked(row);
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { emit doubleClicked(); });
}

int SimpleCombo::currentIndex() const
{
    // The selected entry (a click's handler runs once the press has selected it).
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.first());
}

void SimpleCombo::setCurrentIndex(int index)
{
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        edit->clear();
        return;
    }
    list->setCurrentRow(index);
    list->item(index)->setSelected(true);
    edit->setText(list->item(index)->text());
}

QString SimpleCombo::currentText() const
{
    const int index = currentIndex();
    return index >= 0 ? list->item(index)->text() : QString();
}

int SimpleCombo::count() const
{
    return list->count();
}

QString SimpleCombo::itemText(int index) const
{
    return list->item(index)->text();
}

void SimpleCombo::addItem(const QString& text)
{
    list->addItem(text);
}

void SimpleCombo::clear()
{
    list->clear();
    edit->clear();
}

void SimpleCombo::setSorted(bool sorted)
{
    list->setSortingEnabled(sorted);
    if (sorted)
        list->sortItems();
}

void SimpleCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int editHeight = edit->sizeHint().height();
    edit->setGeometry(0, 0, width(), editHeight);
    list->setGeometry(0, editHeight, width(), height() - editHeight);
}

void SimpleCombo::onTextEdited(const QString& text)
{
    // The first entry that begins with the text comes into view; only an exact match is chosen.
    int exact = -1;
    int first = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->item(i)->text();
        if (first < 0 && entry.startsWith(text, Qt::CaseInsensitive))
            first = i;
        if (entry == text) {
            exact = i;
            break;
        }
    }
    const QSignalBlocker block(list);
    if (exact >= 0) {
        list->setCurrentRow(exact);
        list->item(exact)->setSelected(true);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    if (first >= 0 && !text.isEmpty())
        list->scrollToItem(list->item(exact >= 0 ? exact : first), QAbstractItemView::PositionAtTop);
}
