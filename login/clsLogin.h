#pragma once

#include <QString>
#include <QVector>

// The faculty/branch list and the checks of the login.
class clsLogin
{
public:
    qint16 faCnt() const { return m_faCnt; }
    void setFaCnt(qint16 count) { m_faCnt = count; }
    // Rows 1..faCnt; an index outside is the caller's error.
    QString getfaName(int i) const { return m_faName[i]; }
    qint16 getfaFakId(int i) const { return m_faFakId[i]; }
    qint16 getfaKmpId(int i) const { return m_faKmpId[i]; }
    QString getfaLocalServerIP(int i) const { return m_faLocalServerIP[i]; }
    QString getfaDescrip(int i) const { return m_faDescrip[i]; }

    // Loads the faculties and branches from the reference database.
    void setDataFacultyBranch();
    // 3 when the user does not exist; else 0 when the password is correct, else 4. The campus and
    // faculty are those of the chosen faculty/branch.
    qint16 getLoginStatus(const QString& userName, const QString& password, qint16 campusId,
                          qint16 facultyId);
    bool DoGetUsedDB();
    bool isQELVersionCorrect();
    QString getcurQELVersion();
    QString getcurSvrConfiguration();
    bool isServerConfigurationCorrect();
    QString getErrMsg(long code) const;

private:
    bool isUserExist(const QString& userName, qint16 campusId, qint16 facultyId);
    bool isPasswordCorrect(const QString& userName, const QString& password);
    QString getFacultyBranchCode();

    qint16 m_faCnt = 0;
    QVector<QString> m_faName, m_faDescrip, m_faLocalServerIP;
    QVector<qint16> m_faKmpId, m_faFakId;
};
