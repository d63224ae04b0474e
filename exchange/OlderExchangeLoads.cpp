/*
 * Runs the shared loads of the older exchange routines, each writing its statement into the
 * caller's text before it runs.
 */
#include "exchange/OlderExchangeLoads.h"

#include "common/LoginState.h"
#include "dataaccess/ModData.h"

namespace OlderExchangeLoads
{

void loadFacultyBranchCode(QString& sql, QString& code)
{
    sql = QStringLiteral("select adValue from aAdminData where adParam = 'facultyBranchCode'");
    RowSet rows = ModData::getRecordset(sql);
    // A closed or empty result leaves both code and gFacultyDataDB untouched.
    if (!rows.isOpen() || rows.eof())
        return;
    const QString value = checkedFacultyCode(rows.text(QStringLiteral("adValue")));
    code = value;
    gFacultyDataDB = QStringLiteral("QEL_") + value;
}

qint32 countCourses(QString& sql)
{
    sql = QStringLiteral("select count(sbj_id) as NoOfCrs from qeltest.dbo.subject");
    RowSet rows = ModData::getRecordset(sql);
    // The count is read as a 64-bit value and narrowed to 32 bits; a closed or empty result gives
    // 0.
    return rows.isOpen() && !rows.eof() ? qint32(rows.field(QStringLiteral("NoOfCrs")).toLongLong()) : 0;
}

QString courseCodesInSlotsStatement()
{
    return QStringLiteral("select s.Sbj_Code from qeltest.dbo.subject s inner join Slot_Sbj ss "
                          "on s.Sbj_ID = ss.Sbj_ID group by s.Sbj_Code");
}

QStringList courseCodesInSlots(QString& sql)
{
    sql = courseCodesInSlotsStatement();
    QStringList codes;
    // The group by gives each code once; the loop stops at the end of the rows or if the set is
    // closed.
    for (RowSet rows = ModData::getRecordset(sql); rows.isOpen() && !rows.eof(); rows.moveNext())
        codes << rows.text(QStringLiteral("Sbj_Code"));
    return codes;
}

} // namespace OlderExchangeLoads
