#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class RowSet;

// The staff of the login's campus and faculty (table Staff) and their comparison with the central
// staff records (aStaff, aStaffPartTime of the reference database). Local half: the loaded list,
// one record being edited (element 1 of the same arrays), its save with the central lookup of its
// staff number, the duplicate check and the guarded removal. Central half: the faculty's central
// list, the comparison that writes central details into the local rows, and its two lists of what
// is left over. Holds no connection; a failing statement raises to the caller.
class clsStaff
{
public:
    // Loads one staff member of the login's campus and faculty, or all of them by short name for 0.
    void setDataStaff(qint32 i_stfId);
    qint32 staffCnt() const { return m_staffCnt; }
    void setstaffCnt(qint32 vNewValue) { m_staffCnt = vNewValue; }
    qint32 getstaffId(qint32 dataIndex) const;
    QString getFacBranch(qint32 dataIndex) const;
    QString getStaff_Num(qint32 dataIndex) const;
    QString getstfName(qint32 dataIndex) const;
    QString getStaff_No(qint32 dataIndex) const;
    QString getstfDepartmentCode(qint32 dataIndex) const;
    QString getstfStatus(qint32 dataIndex) const;
    QString getstfPwd(qint32 dataIndex) const;
    qint16 getstfPrivilege(qint32 dataIndex) const;
    QString getstfUserGrp(qint32 dataIndex) const;
    QString getstfJobCategory(qint32 dataIndex) const;

    // The record being edited: each setter makes its own array a one-element array.
    void setstfId(qint32 i_stfId);
    void setStaff_Num(const QString& i_staffNum);
    void setStaff_No(const QString& i_Staff_No);
    void setStaffName(const QString& i_StaffName);
    // Checks and saves the record: 0 saved, 2 the short name or staff number is taken.
    qint16 saveDataStaff();
    // Another staff member of the campus and faculty than i_staffId has the short name or the number.
    bool isStaffAlreadyExist(const QString& i_staffNum, qint32 i_staffId, const QString& i_staffNo) const;
    // 0 removed; 12 the staff member teaches a slot; 13 the faculty's last administrator.
    qint16 removeStaff(qint32 i_stfId);
    static QString getErrMsg(qint16 MsgNum);

    // The central list.
    qint32 bstaffCnt() const { return m_bstaffCnt; }
    void setbstaffCnt(qint32 vNewValue) { m_bstaffCnt = vNewValue; }
    QString getbstfStaffNumber(qint32 dataIndex) const;
    QString getbstfName(qint32 dataIndex) const;
    QString getbstfPositionType(qint32 dataIndex) const;
    QString getbstfStatusPosition(qint32 dataIndex) const;
    QString getbstfDepartmentCode(qint32 dataIndex) const;
    QString getbfaDescrip(qint32 dataIndex) const;
    // Central staff of the login's faculty-branch for an empty search text, else those whose name
    // contains the text; a part-time row merges into the permanent entry of the same number.
    void setDataStaffFromCentral(const QString& i_searchString);

    // Local staff that the central records do not know.
    qint32 cstfStaffCntLocal() const { return m_cstfStaffCntLocal; }
    void setcstfStaffCntLocal(qint32 vNewValue) { m_cstfStaffCntLocal = vNewValue; }
    QString getcstfStaffNumberLocal(qint32 dataIndex) const;
    QString getcstfStaffNameLocal(qint32 dataIndex) const;
    qint32 getcstfStaffIDLocal(qint32 dataIndex) const;
    QString getcstfJobCategoryLocal(qint32 dataIndex) const;
    QString getcstfStatusLocal(qint32 dataIndex) const;

    // Central staff of the faculty-branch missing locally.
    qint32 cstfStaffCntCentral() const { return m_cstfStaffCntCentral; }
    void setcstfStaffCntCentral(qint32 vNewValue) { m_cstfStaffCntCentral = vNewValue; }
    QString getcstfStaffNumberCentral(qint32 dataIndex) const;
    QString getcstfStaffNameCentral(qint32 dataIndex) const;
    QString getcFacBranchCentral(qint32 dataIndex) const;
    QString getcstfDepartmentCodeCentral(qint32 dataIndex) const;
    QString getcstfStatusCentral(qint32 dataIndex) const;
    QString getcstfJobCategoryCentral(qint32 dataIndex) const;

    // Compares the local with the central staff: differing details of a known number are written
    // into the local row, a number known under another faculty takes that record, and the rest
    // fills the two lists. The loaded lists keep what they read before the writes.
    void setDataSynchronizeStaff();
    // Overwrites the local row with the central record of that number; nothing when it is unknown.
    void doReplaceStaffData(qint32 i_staffIDLocal, const QString& i_staffNumberCentral);

private:
    friend class clsStaffAccess; // tests reach the central check that nothing calls

    // The central record of a number: part-time first, then permanent by faculty, then permanent by
    // department; a closed or empty row set when none has it.
    static RowSet centralRecord(const QString& staffNumber);
    // Sets the record's details from the central record of its staff number; false when unknown.
    bool setStaffDetailFromCentral(const QString& staffNumber);
    // The number is in the part-time or else in the permanent central staff, of any faculty.
    // Nothing in the program asks it.
    static bool isStaffExistInCentral(const QString& staffNumber);
    qint16 validateSaveStaff() const;
    void doSaveStaff();
    static void doRemoveStaff(qint32 stfId);
    static qint16 validateRemoveStaff(qint32 stfId);
    static bool isLastAdministrator(qint32 stfId);
    static bool isStaffUsedInSlot(qint32 stfId);
    static void writeReplacement(qint32 staffId, const QString& staffNumber, const RowSet& central);
    bool doReplaceIfExistInCentral(const QString& staffNumber, qint32 staffId);
    // The comparison's reads and writes of the local rows, and its list of local staff unknown
    // centrally.
    void synchronizeLocalRows();

    qint32 m_staffCnt = 0;
    QVector<qint32> m_staffId;
    QVector<QString> m_staffNum, m_facBranch, m_name, m_staffNo, m_departmentCode, m_status, m_pwd;
    QVector<qint16> m_privilege;
    QVector<QString> m_userGrp, m_jobCategory;

    qint32 m_bstaffCnt = 0;
    QVector<QString> m_bNumber, m_bName, m_bPositionType, m_bStatusPosition, m_bDepartmentCode, m_bFaDescrip;

    qint32 m_cstfStaffCntLocal = 0;
    QVector<QString> m_cLocalNumber, m_cLocalName;
    QVector<qint32> m_cLocalId;
    QVector<QString> m_cLocalJobCategory, m_cLocalStatus;

    qint32 m_cstfStaffCntCentral = 0;
    QVector<QString> m_cCentralNumber, m_cCentralName, m_cCentralFacBranch, m_cCentralDepartmentCode,
        m_cCentralStatus, m_cCentralJobCategory;
};
