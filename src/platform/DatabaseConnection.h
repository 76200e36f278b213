#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// One named connection to an SQLite database file. Opening never creates a
// file: a missing file, or one that is not a database, is a failure and the
// file is left as it was. Every connection gets foreign keys, a busy timeout
// (several copies of the program may share one file) and the Polish-aware,
// case-insensitive LIKE, collation "POLSKI" and sort-key function.
class DatabaseConnection
{
public:
    DatabaseConnection(const QString& connectionName, bool readOnly);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    void setFileName(const QString& path) { m_fileName = path; }
    QString fileName() const { return m_fileName; }
    bool readOnly() const { return m_readOnly; }
    // For a file that is only ever read and that nothing changes while it
    // is open: SQLite writes nothing beside it, not even the -wal and -shm
    // files of a file in WAL mode, and takes no locks. Set before open().
    void setImmutable(bool immutable) { m_immutable = immutable; }

    // True once the file is open and a first statement has run on it.
    bool open();
    void close();
    bool isOpen() const;

    // False when changes cannot be saved into the open file: the file, or the
    // folder where SQLite keeps its journal beside it, may only be read.
    bool canWrite() const;
    // From now on nothing is written into the file through this connection
    // (a transaction left open is rolled back); reading goes on. False when
    // the connection could not be switched, and it was closed instead.
    bool stopWriting();
    // Asks SQLite to check the file's pages; true when it reports damage.
    bool looksDamaged();

    // Unique in the process: the given name with a number.
    QString connectionName() const { return m_name; }
    // Why the last open failed: a Polish sentence with the technical text.
    QString lastError() const { return m_lastError; }
    // The database error behind it, if any.
    QSqlError lastSqlError() const { return m_lastSqlError; }
    QSqlDatabase database() const;

private:
    bool fail(const QString& error);
    bool fail(const QSqlError& error);

    QString m_name;
    QString m_fileName;
    QString m_lastError;
    QSqlError m_lastSqlError;
    bool m_readOnly = false;
    bool m_immutable = false;
    bool m_open = false;
};

struct sqlite3;

// Registers the Polish LIKE, the "POLSKI" collation and the function
// klucz_polski(text, ...) (the texts' Polish sort key, see polishSortKey) on
// an open SQLite connection. False when the driver gives no SQLite handle.
// They serve statements only: nothing stored in a file may use them, so that
// other SQLite tools can still check and write it.
bool registerPolishText(QSqlDatabase& db);
inline constexpr const char* PolishSortKeyFunction = "klucz_polski";

// The SQLite handle of an open connection, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& db);
