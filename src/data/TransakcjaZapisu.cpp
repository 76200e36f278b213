#include "data/TransakcjaZapisu.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace
{

// True while a transaction is open on the connection.
bool wTransakcji(const QSqlDatabase& baza)
{
    const QVariant uchwyt = baza.driver() ? baza.driver()->handle() : QVariant();
    if (!uchwyt.isValid() || qstrcmp(uchwyt.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(uchwyt.data());
    return sqlite && !sqlite3_get_autocommit(sqlite);
}

} // namespace

TransakcjaZapisu::TransakcjaZapisu(QSqlDatabase baza) : m_baza(std::move(baza))
{
    if (!m_baza.isOpen()) {
        m_blad = QStringLiteral("Brak połączenia z bazą danych.");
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
    const QString blad = m_blad;
    wykonaj(QStringLiteral("ROLLBACK"));
    m_blad = blad;
}

bool TransakcjaZapisu::wykonaj(const QString& sql)
{
    QSqlQuery zapytanie(m_baza);
    if (zapytanie.exec(sql))
        return true;
    m_blad = zapytanie.lastError().text();
    return false;
}
