#include "data/TransakcjaZapisu.h"

#include "platform/DatabaseConnection.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace
{

// True while a transaction is open on the connection.
bool wTransakcji(const QSqlDatabase& baza)
{
    sqlite3* sqlite = sqliteHandle(baza);
    return sqlite && !sqlite3_get_autocommit(sqlite);
}

} // namespace

TransakcjaZapisu::TransakcjaZapisu(QSqlDatabase baza) : m_baza(std::move(baza))
{
    if (!m_baza.isOpen()) {
        m_blad = QSqlError(QString(), QStringLiteral("Brak połączenia z bazą danych."),
                           QSqlError::ConnectionError);
        return;
    }
    if (wTransakcji(m_baza)) {
        m_dolaczona = true;
        return;
    }
    m_otwarta = wykonaj(QStringLiteral("BEGIN IMMEDIATE"));
}

TransakcjaZapisu::~TransakcjaZapisu()
{
    wycofaj();
}

bool TransakcjaZapisu::zatwierdz()
{
    if (m_dolaczona)
        return true;
    if (!m_otwarta)
        return false;
    if (!wykonaj(QStringLiteral("COMMIT")))
        return false;
    m_otwarta = false;
    return true;
}

void TransakcjaZapisu::wycofaj()
{
    if (!m_otwarta)
        return;
    m_otwarta = false;
    // SQLite may have rolled back by itself (a full disk, an I/O error): the
    // statement then finds no transaction, which is what was wanted.
    const QSqlError blad = m_blad;
    wykonaj(QStringLiteral("ROLLBACK"));
    m_blad = blad;
}

bool TransakcjaZapisu::wykonaj(const QString& sql)
{
    QSqlQuery zapytanie(m_baza);
    if (zapytanie.exec(sql))
        return true;
    m_blad = zapytanie.lastError();
    return false;
}
