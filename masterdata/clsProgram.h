#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The academic programs of the timetable database (table aProgram, shared by every campus and
// faculty): lists of programs, one program record for saving or removal, and the faculty names
// that programs belong to. Each one-record setter replaces the loaded rows by a single row holding
// its value, so that row 1 is the record that the save or the removal works on. A failing
// statement raises to the caller.
class clsProgram
{
public:
    qint16 prgCnt() const { return m_prgCnt; }
    void setprgCnt(qint16 count) { m_prgCnt = count; }

    void setprgProgram(const QString& program);
    void setprgId(qint16 prgId);
    void setprgDescription(const QString& description);

    // The id of the program with that code; 0 when none.
    qint16 getprgIdForProgram(const QString& program) const;

    // Loads programs: those of a course group when its id is above 0; else the one program with
    // that id when it is above 0; else all programs by code for an empty faculty name; else the
    // programs of that faculty ("NA" lists none).
    void setLstOfProgram(const qint32& cgId, const qint16& prgId, const QString& faName);

    // Row i (1-based) of the loaded programs; code and description trimmed.
    qint16 getprgId(int i) const;
    QString getprgProgram(int i) const;
    QString getprgDescription(int i) const;

    // The same lookup as getprgIdForProgram.
    qint16 getprgIdForprogProgram(const QString& program) const;

    // Writes row 1: a new program when its id is 0, else the program of that id. False, after the
    // message, when another program has the code.
    bool saveDataProgram();
    // Removes the program of row 1's id after the user's Yes. False, after the message, when a
    // course group uses it, or on No.
    bool deleteDataProgram();

    qint16 faCnt() const { return m_faCnt; }
    void setfaCnt(qint16 count) { m_faCnt = count; }
    QString getfaName(int i) const;
    // Loads the names of the faculties that programs belong to ("NA", none, left out), by name.
    void setDataFaculty();

private:
    qint16 validateSaveProgram() const;
    bool isProgramAlreadyExist() const;
    void doSaveProgram();
    qint16 getNewprgId() const;
    qint16 validateDeleteProgram() const;
    bool isProgramUsed() const;
    void doDeleteProgram();
    void showProgramErrMsg(qint16 errCode) const;

    QVector<qint16> m_prgId;
    QVector<QString> m_prgProgram;
    QVector<QString> m_prgDescription;
    qint16 m_prgCnt = 0;
    QVector<QString> m_faName;
    qint16 m_faCnt = 0;
};
