#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// A transaction that will write on the practice data file, begun as one
// ("BEGIN IMMEDIATE"): it takes the file's write lock at once, waiting out the
// busy timeout while another copy of the program writes. Qt's transaction()
// begins a deferred one instead, which reads under a shared lock first; its
// later move to the write lock fails at once when another copy is writing,
// since SQLite would rather fail than let two waiting copies lock each other
// out. Every transaction that writes goes through this class.
//
// Inside a transaction already open on the connection (a caller's, which
// stores more rows with these), it joins it: nothing is begun, committed or
// rolled back here, and the caller's transaction decides for all.
//
// Rolled back when it ends uncommitted.
class TransakcjaZapisu
{
public:
    explicit TransakcjaZapisu(QSqlDatabase baza);
    ~TransakcjaZapisu();
    TransakcjaZapisu(const TransakcjaZapisu&) = delete;
    TransakcjaZapisu& operator=(const TransakcjaZapisu&) = delete;

    // False when the write lock could not be had (blad() says why); nothing
    // may be written then.
    [[nodiscard]] bool rozpoczeta() const { return m_otwarta || m_dolaczona; }
    // False (with blad()) when the commit failed; the transaction is then
    // still open and wycofaj() or the end of the object rolls it back.
    [[nodiscard]] bool zatwierdz();
    void wycofaj();

    QString blad() const { return m_blad.text(); }
    // The same with SQLite's code, for the data module's Polish message.
    QSqlError bladSql() const { return m_blad; }

private:
    bool wykonaj(const QString& sql);

    QSqlDatabase m_baza;
    bool m_otwarta = false;
    bool m_dolaczona = false;
    QSqlError m_blad;
};
