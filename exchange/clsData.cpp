/*
 * Keeps the results of the pre-transfer checks as parallel string lists, read and written by item
 * numbers that start at one. Five lists describe each forbidden-time entry, and one list holds
 * course codes. A caller sizes the lists with the two resize methods before setting any item. The
 * two counts are parsed from text on their own and are not tied to the list sizes.
 */
#include "exchange/clsData.h"

#include "common/Numbers.h"
#include "common/OneBased.h"

namespace
{
constexpr const char* kSource = "clsData";
}

void clsData::doRedimfsiArray(qint32 itemCnt)
{
    // Negative counts clamp to zero, so doRedimfsiArray(-3) leaves five empty lists. Each list is
    // replaced by empty strings, which discards any items set earlier.
    const int size = qMax(0, itemCnt);
    for (QVector<QString>* list :
         {&m_forbiddenCrs, &m_forbiddenStart, &m_forbiddenEnd, &m_forbiddenDay, &m_forbiddenGrp})
        *list = QVector<QString>(size);
}

void clsData::doRedimcniArray(qint32 itemCnt)
{
    // The list is rebuilt with empty strings, so any earlier codes are lost; a negative count
    // gives an empty list.
    m_missingCodes = QVector<QString>(qMax(0, itemCnt));
}

QString clsData::getcrsInForbiddenTime(qint32 itemNum) const
{
    return oneBased(m_forbiddenCrs, itemNum, kSource);
}

QString clsData::getstartForbiddenTime(qint32 itemNum) const
{
    return oneBased(m_forbiddenStart, itemNum, kSource);
}

QString clsData::getendForbiddenTime(qint32 itemNum) const
{
    return oneBased(m_forbiddenEnd, itemNum, kSource);
}

QString clsData::getdayForbiddenTime(qint32 itemNum) const
{
    return oneBased(m_forbiddenDay, itemNum, kSource);
}

QString clsData::getgrpForbiddenTime(qint32 itemNum) const
{
    return oneBased(m_forbiddenGrp, itemNum, kSource);
}

QString clsData::getcrsCodeNotInOmbrel(qint32 itemNum) const
{
    return oneBased(m_missingCodes, itemNum, kSource);
}

void clsData::SetcrsInForbiddenTimeCnt(const QString& itemValue)
{
    // Nothing resizes the lists from this count, so the count and the list sizes can disagree.
    m_forbiddenCnt = Numbers::toInt32(itemValue);
}

void clsData::SetcrsInForbiddenTime(const QString& itemValue, qint32 itemNum)
{
    // The value is written through the element reference from oneBased, so the list must already
    // hold this item number.
    oneBased(m_forbiddenCrs, itemNum, kSource) = itemValue;
}

void clsData::SetstartForbiddenTime(const QString& itemValue, qint32 itemNum)
{
    oneBased(m_forbiddenStart, itemNum, kSource) = itemValue;
}

void clsData::SetendForbiddenTime(const QString& itemValue, qint32 itemNum)
{
    oneBased(m_forbiddenEnd, itemNum, kSource) = itemValue;
}

void clsData::SetdayForbiddenTime(const QString& itemValue, qint32 itemNum)
{
    oneBased(m_forbiddenDay, itemNum, kSource) = itemValue;
}

void clsData::SetgrpForbiddenTime(const QString& itemValue, qint32 itemNum)
{
    oneBased(m_forbiddenGrp, itemNum, kSource) = itemValue;
}

void clsData::SetnoOfCrsNotInOmbrel(const QString& itemValue)
{
    m_missingCnt = Numbers::toInt32(itemValue);
}

void clsData::SetcrsCodeNotInOmbrel(const QString& itemValue, qint32 itemNum)
{
    oneBased(m_missingCodes, itemNum, kSource) = itemValue;
}
