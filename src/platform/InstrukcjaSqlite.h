#pragma once

#include <QSqlError>
#include <QString>
#include <QStringEncoder>
#include <QStringView>
#include <QVariant>

#include <initializer_list>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on a connection's own SQLite handle (sqliteHandle),
// for the reads and writes of many rows where Qt's per-value work would cost
// more than SQLite's. Finalized, and its read ended, as soon as it goes out
// of scope. A statement that could not be prepared is false; blad() says why.
class InstrukcjaSqlite
{
public:
    InstrukcjaSqlite(sqlite3* baza, const QString& sql);
    InstrukcjaSqlite(sqlite3* baza, const char* sql);
    ~InstrukcjaSqlite();
    InstrukcjaSqlite(const InstrukcjaSqlite&) = delete;
    InstrukcjaSqlite& operator=(const InstrukcjaSqlite&) = delete;

    sqlite3_stmt* operator*() const { return m_instrukcja; }
    explicit operator bool() const { return m_instrukcja != nullptr; }

    // Binds one value (1-based), by its type; a null value as NULL.
    void wiaz(int numer, const QVariant& w);

    // Binds the texts in order and runs the statement to its first row.
    // 1: a row, 0: done, -1: an error (ostatniBlad() says which).
    int wykonaj(std::initializer_list<QStringView> wartosci);
    QString ostatniBlad() const { return m_ostatniBlad; }
    // The first column of the row the last wykonaj found.
    int liczba() const { return m_liczba; }

    // The error with SQLite's code, so the data module can tell a damaged
    // file from other failures.
    QSqlError bladSql() const;
    // SQLite's own words for the last error.
    QString blad() const;
    // The Polish sentence for the connection's last error, SQLite's own
    // words after it.
    static QString Opis(sqlite3* baza);

private:
    void koduj(std::initializer_list<QStringView> wartosci);

    sqlite3* m_baza;
    sqlite3_stmt* m_instrukcja = nullptr;
    QStringEncoder m_koder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<char> m_utf8;
    QString m_ostatniBlad;
    int m_liczba = 0;
};
