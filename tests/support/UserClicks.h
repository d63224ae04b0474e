#pragma once

// Lists, list views and combo boxes driven as a user drives them: a mouse press and release in the
// middle of the entry, in the view's viewport.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

// Clicks the entry at row (column 0) of a list or list view.
inline void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, at);
}

// Clicks the first entry of the list with that text; false when there is none.
inline bool clickText(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    clickRow(list, list->row(found.first()));
    return true;
}

// Opens the combo box's list and clicks the entry at index.
inline void chooseInCombo(QComboBox* combo, int index)
{
    combo->showPopup();
    // The list ignores a release so soon after it opened (the release of the click that opened it).
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* view = combo->view();
    // The entry's row, in the middle of the list's width (an entry may be wider than the list).
    const QPoint at(view->viewport()->width() / 2,
                    view->visualRect(view->model()->index(index, 0)).center().y());
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}
