/*
 * Loads every row of aInstructionType, ordered by type code, into three parallel vectors of id,
 * code and description, and serves row i of each through the getters. setDataInstructionType
 * empties the vectors before reading, so a reload replaces the lists instead of appending to them.
 */
#include "masterdata/clsInstructionType.h"

#include "common/Numbers.h"
#include "common/OneBased.h"
#include "dataaccess/TimetableQuery.h"

namespace
{
constexpr const char* kSource = "clsInstructionType";
} // namespace

qint16 clsInstructionType::getitId(int i) const
{
    return oneBased(m_itId, i, kSource);
}

QString clsInstructionType::getitType(int i) const
{
    return oneBased(m_itType, i, kSource);
}

QString clsInstructionType::getitDescription(int i) const
{
    return oneBased(m_itDescription, i, kSource);
}

void clsInstructionType::setDataInstructionType()
{
    m_itCnt = 0;
    m_itId.clear();
    m_itType.clear();
    m_itDescription.clear();
    RowSet rows = timetableQuery("select * from aInstructionType order by itType");
    for (; !rows.eof(); rows.moveNext()) {
        m_itId << Numbers::roundToInt16(rows.field("itId").toDouble());
        m_itType << rows.text("itType");
        m_itDescription << rows.text("itDescription");
    }
    // The count comes from the ids actually read, so an empty table leaves it at 0.
    m_itCnt = Numbers::roundToInt16(m_itId.size());
}
