// The per-staff summary of the ATA list: its arrays stay empty, so every row read is error 9.
#include "common/OneBased.h"
#include "workload/clsATA.h"

namespace
{
constexpr const char* kSource = "clsATA";
} // namespace

// Each getter reads its array with an index that counts from 1, through oneBased, which reports
// failures under kSource.
QString clsATA::getstaffNo(qint16 dataIndex) const
{
    return oneBased(m_sumStaffNo, dataIndex, kSource);
}

QString clsATA::getstaffName(qint16 dataIndex) const
{
    return oneBased(m_sumStaffName, dataIndex, kSource);
}

QString clsATA::getCourseCode(qint16 dataIndex) const
{
    // The trimming applies only to a value that was read successfully.
    return oneBased(m_sumCourseCode, dataIndex, kSource).trimmed();
}

QString clsATA::getInstructType(qint16 dataIndex) const
{
    return oneBased(m_sumInstructType, dataIndex, kSource);
}

QString clsATA::getGrp(qint16 dataIndex) const
{
    return oneBased(m_sumGrp, dataIndex, kSource);
}

qint16 clsATA::getcontactHrs(qint16 dataIndex) const
{
    return oneBased(m_sumContactHrs, dataIndex, kSource);
}

qint16 clsATA::getFulltime(qint16 dataIndex) const
{
    return oneBased(m_sumFulltime, dataIndex, kSource);
}

qint16 clsATA::getPartTime(qint16 dataIndex) const
{
    return oneBased(m_sumPartTime, dataIndex, kSource);
}

QString clsATA::getitType(qint16 dataIndex) const
{
    return oneBased(m_sumItType, dataIndex, kSource);
}

qint16 clsATA::getitTotal(qint16 dataIndex) const
{
    return oneBased(m_sumItTotal, dataIndex, kSource);
}

// setDataATA changes neither the arrays nor the counts, so they keep their defaults.
void clsATA::setDataATA() {}

void clsATA::doNothing() {}
