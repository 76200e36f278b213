#include "data/TransakcjaZapisu.h"

#include <QSqlError>
#include <QSqlQuery>

TransakcjaZapisu::TransakcjaZapisu(QSqlDatabase baza) : m_baza(std::move(baza))
{
    if (!m_baza.isOpen()) {
        m_blad = QStringLiteral("Brak połączenia z bazą danych.");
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
