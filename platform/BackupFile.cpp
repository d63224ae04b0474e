/*
 * Holds one SQLCipher-encrypted SQLite handle. open checks that the file's existence suits the
 * mode, opens it, sets the key, and proves the key with a read. close rolls back an open
 * transaction first. execute prepares one statement and steps it to the end into a RowSet of
 * QVariants, typed per value by columnValue and per column by adoType. raise turns each failure
 * into a QelError with SQLite's code, its message and the file name.
 */
#include "platform/BackupFile.h"

// SQLCipher's key functions are declared only with the codec switched on.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QFileInfo>
#include <QVector>

#include "platform/QelError.h"

namespace
{
const QString kSource = QStringLiteral("BackupFile");

// Finalises a prepared statement on every path out.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    // sqlite3_finalize on a null handle does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(handle); }
};

QVariant columnValue(sqlite3_stmt* s, int i)
{
    // SQLite types each value, not each column, so rows of one column may give different QVariant
    // types.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        // The blob pointer is fetched before its length, the order in which SQLite gives the
        // length of that buffer.
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    }
}

// The record-set interface's data type code of a column, from the type the file's table declares
// for it (a computed column declares none: its code is 0).
int adoType(sqlite3_stmt* s, int i)
{
    // A computed column has no declared type: the null text becomes empty, and the code is 0.
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(s, i)).toLower();
    if (declared.isEmpty())
        return 0;
    // Order matters: "bigint" and "tinyint" give 3, "varchar(20)" gives 200 before the "char"
    // test, "nchar(5)" gives 129, and "datetime" gives 135.
    if (declared.contains("int"))
        return 3;
    if (declared.startsWith("varchar") || declared.startsWith("nvarchar"))
        return 200;
    if (declared.contains("char"))
        return 129;
    if (declared.contains("text") || declared.contains("clob") || declared.contains("memo"))
        return 201;
    if (declared.contains("date") || declared.contains("time"))
        return 135;
    if (declared.contains("real") || declared.contains("floa") || declared.contains("doub"))
        return 5;
    if (declared.contains("bit") || declared.contains("bool"))
        return 11;
    return 131; // numeric affinity
}
} // namespace

BackupFile::~BackupFile()
{
    close();
}

void BackupFile::raise(int code, const QString& what) const
{
    // sqlite3_open_v2 usually leaves a handle even when it fails, so its message is preferred; the
    // password never enters the text.
    const QString detail =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw QelError(code, what + " " + QFileInfo(m_path).fileName() + ": " + detail, kSource);
}

void BackupFile::open(const QString& path, const QString& password, Mode mode)
{
    close();
    m_path = path;
    const bool exists = QFileInfo::exists(path);
    // Checked before opening: without CREATE a missing file fails less clearly, and with CREATE an
    // existing file would just open.
    if (mode == Mode::Existing && !exists)
        throw QelError(SQLITE_CANTOPEN, "The file " + path + " cannot be found.", kSource);
    if (mode == Mode::New && exists)
        throw QelError(SQLITE_CANTOPEN, "The file " + path + " already exists.", kSource);
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::New ? SQLITE_OPEN_CREATE : 0);
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    try {
        if (opened != SQLITE_OK)
            raise(opened, "Cannot open the file");
        const QByteArray key = password.toUtf8();
        // Setting the key verifies nothing; the read below does.
        if (sqlite3_key(m_db, key.constData(), int(key.size())) != SQLITE_OK)
            raise(SQLITE_ERROR, "Cannot unlock the file");
        // The first read decrypts a page: a wrong password or a foreign file fails here.
        execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        // m_db is reset so that isOpen is false after a failed open; m_path keeps the path for
        // later messages.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

void BackupFile::close()
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}

RowSet BackupFile::execute(const QString& statement)
{
    if (!m_db)
        throw QelError(3704, "Operation is not allowed when the object is closed.", kSource);
    const QByteArray text = statement.toUtf8();
    Statement s;
    // Only the first statement of the text is compiled; the rest is ignored, and executeScript
    // runs several.
    const int prepared = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &s.handle, nullptr);
    if (prepared != SQLITE_OK)
        raise(prepared, "Statement refused by");
    const int columnCount = sqlite3_column_count(s.handle);
    QStringList columns;
    for (int i = 0; i < columnCount; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(s.handle, i));
    QVector<QVector<QVariant>> rows;
    for (;;) {
        const int step = sqlite3_step(s.handle);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            raise(step, "Statement failed on");
        QVector<QVariant> row(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row[i] = columnValue(s.handle, i);
        rows << row;
    }
    // Statements without columns (INSERT, BEGIN) are stepped to the end, then give a default
    // RowSet.
    if (columnCount == 0)
        return RowSet();
    RowSet out(columns, rows);
    QVector<int> types;
    for (int i = 0; i < columnCount; ++i)
        types << adoType(s.handle, i);
    out.setFieldTypes(types);
    return out;
}

void BackupFile::executeScript(const QString& script)
{
    if (!m_db)
        throw QelError(3704, "Operation is not allowed when the object is closed.", kSource);
    const QByteArray text = script.toUtf8();
    // Runs the statements in order and stops at the first one that fails; those before it stay
    // done unless a transaction is rolled back.
    const int done = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr);
    if (done != SQLITE_OK)
        raise(done, "Script failed on");
}

void BackupFile::begin()
{
    // A COMMIT that fails leaves the transaction open; close then rolls it back.
    execute(QStringLiteral("BEGIN"));
}

void BackupFile::commit()
{
    execute(QStringLiteral("COMMIT"));
}
