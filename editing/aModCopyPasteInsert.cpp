// The slot of the Navigator handed over for saving.
#include <QApplication>

#include "common/MessageBox.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModInsertSlot.h"
#include "view/frmNavigator.h"

namespace aModCopyPaste
{

bool doInsertFromNavigator()
{
    const qint16 code = aModInsertSlot::getNavigatorInputError();
    if (code != 0) {
        doShowInputError(code);
        return false;
    }
    // Storing the slot (update permission, clash check and conflict dialog, save and redraw) lands
    // with slot editing; until then nothing is saved.
    return false;
}

void doShowInputError(qint16 code)
{
    const char* text = nullptr;
    switch (code) {
    case 1:
        text = "Please insert at least one item (staff or Group or Room)";
        break;
    case 2:
        text = "Please Select Course and Slot details (day, start slot, end slot, Instr. Type and Weight/Hr)";
        break;
    case 3:
        text = "The start slot must be earlier than the end slot";
        break;
    case 4:
        text = "The Weight/Hr must be a numeric value";
        break;
    default:
        return;
    }
    MessageBox::message(frmNavigator::exists() ? &frmNavigator::instance() : QApplication::activeWindow(),
                        QString::fromLatin1(text));
}

} // namespace aModCopyPaste
