#include "view/clsDisplayTT.h"

#include "view/clsSlot.h"

void clsDisplayTT::setslotLevel(clsSlot& model)
{
    m_model = &model;
    // Remembered once for the whole run, not per item: a slot continuing the last day seen looks
    // for a free level, any other starts its day at level 1.
    qint32 day = -1;
    for (qint32 item = 1; item <= model.itemCnt(); ++item) {
        for (qint32 k = 1; k <= model.getslotCnt(item); ++k) {
            qint32 level = 1;
            if (model.getdayIndex(item, k) == day) {
                while (isLevelTaken(item, k, level))
                    ++level;
            } else {
                day = model.getdayIndex(item, k);
            }
            model.setslotLevel(item, k, level);
        }
    }
}

bool clsDisplayTT::isLevelTaken(qint32 item, qint32 slot, qint32 level) const
{
    const qint32 day = m_model->getdayIndex(item, slot);
    const qint32 start = m_model->getstartIndex(item, slot);
    const qint32 end = m_model->getendIndex(item, slot);
    for (qint32 j = 1; j < slot; ++j) {
        if (m_model->getdayIndex(item, j) != day || m_model->getslotLevel(item, j) != level)
            continue;
        const qint32 startJ = m_model->getstartIndex(item, j);
        const qint32 endJ = m_model->getendIndex(item, j);
        if ((start < startJ && startJ < end) || (startJ < start && start < endJ) || startJ == start)
            return true;
    }
    return false;
}
