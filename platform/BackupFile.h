#pragma once

#include <QString>

#include "platform/RowSet.h"

struct sqlite3;

// A backup file (and the backup template): an SQLite database encrypted with SQLCipher under the
// installation's backup password, in place of the password-protected Access files of the original.
// Statements are SQLite SQL; names may be written in [brackets], as Access accepts them.
// Every error is raised as QelError with SQLite's result code, never with the password in it.
class BackupFile
{
public:
    enum class Mode { Existing, New };

    BackupFile() = default;
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    // Existing: opens a file that must exist; New: creates the file, which must not exist. The
    // password is checked at once: a wrong one, or a file that is no backup file, is an error.
    void open(const QString& path, const QString& password, Mode mode = Mode::Existing);
    // Rolls back a transaction still open.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }

    // One statement. A query gives its rows (integers as qlonglong, reals as double, texts as
    // QString, blobs as QByteArray, NULL as an invalid QVariant); any other statement a closed
    // row set.
    RowSet execute(const QString& statement);
    // Several statements, each ended by ";" (a schema script).
    void executeScript(const QString& script);

    // Many writes in one transaction: far faster than one per statement.
    void begin();
    void commit();

private:
    [[noreturn]] void raise(int code, const QString& what) const;

    sqlite3* m_db = nullptr;
    QString m_path;
};
