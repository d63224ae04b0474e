#pragma once

#include <functional>

class QAbstractItemView;
class QComboBox;

// The Click of a list box, a list view or a combo box, in one place. onClick gets the row (the
// combo box's index) of the entry chosen:
// - on every mouse press on an entry, also on the entry already chosen (a click reads afresh);
// - when the keys or the program choose another entry (setCurrentRow, setCurrentIndex);
// - for a combo box, on every choice in its list, also of the entry already chosen; once for one
//   choice, whatever onClick lets the event loop do meanwhile (a message box, a step that paints).
// When onClick runs, the control's current entry and its selection are that entry: a mouse press
// moves the current row before the selection, so that change is reported once the press has
// selected it. A refill with the control's signals blocked (ListControl::beginFill) stays quiet, and
// so does a change to no entry.
namespace ListClick
{
void connect(QAbstractItemView* view, std::function<void(int row)> onClick);
void connect(QComboBox* combo, std::function<void(int index)> onClick);
} // namespace ListClick
