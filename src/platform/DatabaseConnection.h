#pragma once

#include <QSqlDatabase>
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

    // True once the file is open and a first statement has run on it.
    bool open();
    void close();
    bool isOpen() const;

    // Unique in the process: the given name with a number.
    QString connectionName() const { return m_name; }
    QString lastError() const { return m_lastError; }
    QSqlDatabase database() const;

private:
    bool fail(const QString& error);

    QString m_name;
    QString m_fileName;
    QString m_lastError;
    bool m_readOnly = false;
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
