/*
 * Begins a write transaction on the data module's connection, or joins one already open there, and
 * commits or rolls back only a transaction it began itself. Rozpocznij comes first; Zatwierdz then
 * commits, and the destructor rolls back an own transaction that was begun but not committed,
 * after finishing the module's shared query.
 */
#include "data/TransakcjaZapisu.h"

#include "data/BazaDanych.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace
{

// The raw SQLite handle behind the Qt connection, or nullptr when the driver gives no sqlite3*
// handle; Rozpocznij then always begins its own transaction.
sqlite3* uchwyt(const QSqlDatabase& baza)
{
    const QVariant h = baza.driver() ? baza.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

} // namespace

TransakcjaZapisu::~TransakcjaZapisu()
{
    if (m_wlasna && !m_zakonczona) {
        m_modul.ADOQuery.finish();
        QSqlQuery(m_modul.ADOBaza.database()).exec(QStringLiteral("ROLLBACK"));
    }
}

bool TransakcjaZapisu::Rozpocznij(QString& blad)
{
    if (!m_modul.ADOBaza.isOpen()) {
        blad = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    sqlite3* baza = uchwyt(m_modul.ADOBaza.database());
    // SQLite reports autocommit off only while a transaction is open, so m_wlasna stays false and
    // Zatwierdz and the destructor leave it alone.
    if (baza && !sqlite3_get_autocommit(baza))
        return true; // the caller's transaction
    QSqlQuery poczatek(m_modul.ADOBaza.database());
    if (!poczatek.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        blad = poczatek.lastError().text();
        return false;
    }
    m_wlasna = true;
    return true;
}

bool TransakcjaZapisu::Zatwierdz(QString& blad)
{
    if (!m_wlasna)
        return true;
    m_modul.ADOQuery.finish();
    QSqlQuery koniec(m_modul.ADOBaza.database());
    if (!koniec.exec(QStringLiteral("COMMIT"))) {
        blad = koniec.lastError().text();
        return false;
    }
    m_zakonczona = true;
    return true;
}
