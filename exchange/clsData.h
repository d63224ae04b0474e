#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The results of the older pre-transfer checks: the slots in the forbidden midday hour (course,
// start and end time labels, day and group of each) and the course codes the registration system
// does not know. Lists are 1-based and sized by the two resize operations; the counts are set
// separately from their text. An index outside a list is error 9.
class clsData
{
public:
    void doRedimfsiArray(qint32 itemCnt);
    void doRedimcniArray(qint32 itemCnt);

    qint32 getcrsInForbiddenTimeCnt() const { return m_forbiddenCnt; }
    QString getcrsInForbiddenTime(qint32 itemNum) const;
    QString getstartForbiddenTime(qint32 itemNum) const;
    QString getendForbiddenTime(qint32 itemNum) const;
    QString getdayForbiddenTime(qint32 itemNum) const;
    QString getgrpForbiddenTime(qint32 itemNum) const;
    qint32 getnoOfCrsNotInOmbrel() const { return m_missingCnt; }
    QString getcrsCodeNotInOmbrel(qint32 itemNum) const;

    // Counts from their decimal text (error 13 for no number, 6 out of range).
    void SetcrsInForbiddenTimeCnt(const QString& itemValue);
    void SetcrsInForbiddenTime(const QString& itemValue, qint32 itemNum);
    void SetstartForbiddenTime(const QString& itemValue, qint32 itemNum);
    void SetendForbiddenTime(const QString& itemValue, qint32 itemNum);
    void SetdayForbiddenTime(const QString& itemValue, qint32 itemNum);
    void SetgrpForbiddenTime(const QString& itemValue, qint32 itemNum);
    void SetnoOfCrsNotInOmbrel(const QString& itemValue);
    void SetcrsCodeNotInOmbrel(const QString& itemValue, qint32 itemNum);

private:
    qint32 m_forbiddenCnt = 0;
    QVector<QString> m_forbiddenCrs;
    QVector<QString> m_forbiddenStart;
    QVector<QString> m_forbiddenEnd;
    QVector<QString> m_forbiddenDay;
    QVector<QString> m_forbiddenGrp;
    QVector<QString> m_missingCodes;
    qint32 m_missingCnt = 0;
};
