// The input check of the slot in the Navigator.
#include <QComboBox>
#include <QListWidget>
#include <cmath>

#include "common/Numbers.h"
#include "editing/aModInsertSlot.h"
#include "view/frmNavigator.h"

namespace aModInsertSlot
{

namespace
{
constexpr double kMaxWeight = 32767;
}

qint16 getNavigatorInputError()
{
    const frmNavigator& nav = frmNavigator::instance();
    if (nav.lstSelData->count() == 0)
        return 1;
    for (const QComboBox* chosen : {nav.cbSbj, nav.cbDay, nav.cbStart, nav.cbEnd, nav.cbInstrType})
        if (chosen->currentIndex() < 0)
            return 2;
    if (nav.cbWeightPerHr->currentText().isEmpty())
        return 2;
    if (nav.cbStart->currentIndex() >= nav.cbEnd->currentIndex())
        return 3;
    // A weight per hour from 0 up to what the 16-bit load figures of a staff member can carry.
    if (!Numbers::isWithin(nav.cbWeightPerHr->currentText(), 0, kMaxWeight))
        return 4;
    return 0;
}

} // namespace aModInsertSlot
