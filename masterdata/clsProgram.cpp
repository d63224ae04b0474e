/*
 * Reads and writes the aProgram table in four ways: program lists chosen by course group, id,
 * faculty or none; the distinct faculty names; and a single program record in row 1 that saving
 * and deleting act on. The one-record setters replace each vector by one element, so a caller sets
 * id, code and description before calling saveDataProgram or deleteDataProgram. Both pass a check
 * that returns an error code, together with the write, to CheckedWrite::run. A non-zero code is
 * shown through showProgramErrMsg and makes the call return false. The faculty names live in their
 * own vectors and count, apart from the program rows.
 */
#include "masterdata/clsProgram.h"

#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/OneBased.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/CheckedWrite.h"

namespace
{
constexpr const char* kSource = "clsProgram";

// Shared by the code lookup and the list load, so both turn prgId into qint16 the same way.
qint16 programId(const RowSet& rows)
{
    return Numbers::roundToInt16(rows.field("prgId").toDouble());
}
} // namespace

void clsProgram::setprgProgram(const QString& program)
{
    // The braces build a one-element vector, so any loaded list is dropped and row 1 becomes this
    // value; the id and description setters work the same way.
    m_prgProgram = {program};
}

void clsProgram::setprgId(qint16 prgId)
{
    m_prgId = {prgId};
}

void clsProgram::setprgDescription(const QString& description)
{
    m_prgDescription = {description};
}

qint16 clsProgram::getprgIdForProgram(const QString& program) const
{
    const RowSet rows =
        timetableQuery("select prgId from aProgram where prgProgram=" + modMain::quoteSql(program));
    // An unknown code gives 0, the same id that doSaveProgram treats as a new program. With
    // several matching rows, the first one returned is used.
    return rows.eof() ? 0 : programId(rows);
}

// The arguments are tried in order: cgId, then prgId, then faName. For example, cgId 0 and prgId 5
// load only program 5, whatever faName holds.
void clsProgram::setLstOfProgram(const qint32& cgId, const qint16& prgId, const QString& faName)
{
    QString sql;
    if (cgId > 0)
        sql =
            "select aProgram.* from aProgram inner join aCrsGrpProg on aProgram.prgId = aCrsGrpProg.cgpPrgId "
            "where aCrsGrpProg.cgpcgId = " +
            QString::number(cgId) + " order by aProgram.prgProgram";
    else if (prgId > 0)
        sql = "select * from aProgram Where prgId=" + QString::number(prgId);
    else if (faName.isEmpty())
        sql = "select * from aProgram order by prgProgram";
    else
        sql = "select * from aProgram where prgfaName=" + modMain::quoteSql(faName) + " and prgfaName<>'NA'";

    // Cleared before the query, so a statement that finds nothing leaves an empty list with a
    // count of 0.
    m_prgCnt = 0;
    m_prgId.clear();
    m_prgProgram.clear();
    m_prgDescription.clear();
    RowSet rows = timetableQuery(sql);
    if (rows.eof())
        return;
    // The count is taken from recordCount before the walk, not from the number of rows added.
    m_prgCnt = Numbers::roundToInt16(rows.recordCount());
    for (; !rows.eof(); rows.moveNext()) {
        m_prgId << programId(rows);
        m_prgProgram << rows.text("prgProgram").trimmed();
        m_prgDescription << rows.text("prgDescription").trimmed();
    }
}

qint16 clsProgram::getprgId(int i) const
{
    return oneBased(m_prgId, i, kSource);
}

QString clsProgram::getprgProgram(int i) const
{
    // Trimmed again on read, so values given through the one-record setters also come back
    // trimmed.
    return oneBased(m_prgProgram, i, kSource).trimmed();
}

QString clsProgram::getprgDescription(int i) const
{
    return oneBased(m_prgDescription, i, kSource).trimmed();
}

qint16 clsProgram::getprgIdForprogProgram(const QString& program) const
{
    return getprgIdForProgram(program);
}

bool clsProgram::saveDataProgram()
{
    // The code check and the write as one step of the table: two users saving one new code at the
    // same moment make one program.
    const qint16 errCode = CheckedWrite::run(
        {QStringLiteral("aProgram")}, [this] { return validateSaveProgram(); }, [this] { doSaveProgram(); });
    // Any non-zero code ends in the message and false; validateSaveProgram returns 11 for a
    // duplicate code.
    if (errCode != 0) {
        showProgramErrMsg(errCode);
        return false;
    }
    return true;
}

bool clsProgram::deleteDataProgram()
{
    // This first check runs before the question, so a program in use is refused without asking the
    // user.
    const qint16 errCode = validateDeleteProgram();
    if (errCode != 0) {
        showProgramErrMsg(errCode);
        return false;
    }
    // A No answer returns false and shows no message.
    if (MessageBox::question(nullptr, "Are you sure you want to remove the selected Program?") !=
        MessageBox::Yes)
        return false;
    // Asked again with the delete, under the locks of the writers of course groups' programs: no
    // course group takes the program meanwhile.
    const qint16 again = CheckedWrite::run(
        aModInsertSlot::slotLocks(), [this] { return validateDeleteProgram(); },
        [this] { doDeleteProgram(); });
    if (again != 0) {
        showProgramErrMsg(again);
        return false;
    }
    return true;
}

QString clsProgram::getfaName(int i) const
{
    return oneBased(m_faName, i, kSource);
}

void clsProgram::setDataFaculty()
{
    // Emptied first, so that a reload after the last faculty's programs went lists none.
    m_faCnt = 0;
    m_faName.clear();
    RowSet rows = timetableQuery(
        "select prgfaName from aprogram where prgfaName<>'NA' group by prgfaName order by prgfaname");
    if (rows.eof())
        return;
    m_faCnt = Numbers::roundToInt16(rows.recordCount());
    for (; !rows.eof(); rows.moveNext())
        m_faName << rows.text("prgfaName").trimmed();
}

qint16 clsProgram::validateSaveProgram() const
{
    // Returns 11 when another program already has row 1's code, and 0 to let the write go ahead.
    return isProgramAlreadyExist() ? 11 : 0;
}

bool clsProgram::isProgramAlreadyExist() const
{
    // Leaving out row 1's own id lets an existing program be saved with its code unchanged. A new
    // program has id 0 here.
    const RowSet rows =
        timetableQuery("select prgId from aProgram where prgProgram=" + modMain::quoteSql(getprgProgram(1)) +
                       " and prgId<>" + QString::number(getprgId(1)));
    return !rows.eof();
}

void clsProgram::doSaveProgram()
{
    // Read raw from row 1, not through the trimming getters, so spaces given by the caller are
    // stored as given.
    const QString program = modMain::quoteSql(oneBased(m_prgProgram, 1, kSource));
    const QString description = modMain::quoteSql(oneBased(m_prgDescription, 1, kSource));
    // Row 1's id decides the statement: a non-zero id updates that program and 0 inserts a new
    // one.
    if (getprgId(1) != 0) {
        timetableQuery("update aProgram set prgProgram=" + program + ", prgDescription=" + description +
                       " where prgId=" + QString::number(getprgId(1)));
        return;
    }
    // The new id is drawn and used inside the save's transaction. A program added here belongs to no
    // faculty: "NA", the value the faculty lists skip (the column takes no empty value).
    const qint16 newId = getNewprgId();
    timetableQuery("insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (" +
                   QString::number(newId) + ", " + program + ", " + description + ", 'NA')");
    // Row 1 takes the new id, so a second save of the same object updates the row instead of
    // inserting another.
    m_prgId = {newId};
}

qint16 clsProgram::getNewprgId() const
{
    return Numbers::roundToInt16(modMain::nextId("aProgram", "prgId", "NewprgId"));
}

qint16 clsProgram::validateDeleteProgram() const
{
    // Returns 21 when any aCrsGrpProg row refers to row 1's program id.
    return isProgramUsed() ? 21 : 0;
}

bool clsProgram::isProgramUsed() const
{
    return !timetableQuery("select cgpprgId From aCrsGrpProg Where cgpprgId = " +
                           QString::number(getprgId(1)))
                .eof();
}

void clsProgram::doDeleteProgram()
{
    // Deletes by row 1's id; only the aProgram row is touched.
    timetableQuery("Delete From aProgram Where prgId=" + QString::number(getprgId(1)));
}

void clsProgram::showProgramErrMsg(qint16 /*errCode*/) const
{
    // Every refusal shows the same text.
    MessageBox::message(nullptr, "error");
}
