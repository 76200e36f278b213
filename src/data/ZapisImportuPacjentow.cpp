#include "data/ZapisImportuPacjentow.h"

#include "platform/DatabaseConnection.h"
#include "platform/KomunikatBledu.h"

#include <QByteArray>
#include <QThread>

#include <sqlite3.h>

namespace
{

// Negative: KiB, as SQLite counts a cache size.
constexpr int PamiecImportuKiB = -32768;

} // namespace

ZapisImportuPacjentow::ZapisImportuPacjentow(const QSqlDatabase& baza, int wierszyWTransakcji,
                                             int czasTransakcjiMs, int przerwaMs)
    : m_bazaQt(baza), m_baza(sqliteHandle(baza)), m_wierszyWTransakcji(wierszyWTransakcji),
      m_czasTransakcjiMs(czasTransakcjiMs), m_przerwaMs(przerwaMs),
      m_wgPesel(m_baza, "select idp from D_PACJENT where pesel=? limit 1"),
      // Names compare through their Polish sort key, which the name index
      // holds.
      m_wgDanych(m_baza, "select idp from D_PACJENT where kluczSortowania=klucz_polski(?1,?2) "
                         "and coalesce(ulica,'')=?3 collate POLSKI "
                         "and coalesce(miejscowosc,'')=?4 collate POLSKI limit 1"),
      m_wstaw(m_baza, "insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, "
                      "kod, ulica, numerDomu, mumerMieszkania, uprawnienia, oddzialNFZ, "
                      "telefon, kluczSortowania, kluczImienia, kluczMiejscowosci, "
                      "kluczTelefonu) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,"
                      "klucz_polski(?3,?2),klucz_polski(?2),klucz_polski(?5),"
                      "klucz_polski(?12))")
{
    if (!gotowe())
        zapamietajBlad(InstrukcjaSqlite::Opis(m_baza));
    // A larger page cache keeps the name index in memory while a
    // transaction's rows land all over it; the connection gets its own size
    // back afterwards.
    InstrukcjaSqlite rozmiar(m_baza, "pragma cache_size");
    m_rozmiarPamieci = rozmiar && rozmiar.wykonaj({}) == 1 ? rozmiar.liczba() : 0;
    if (m_rozmiarPamieci != 0)
        ustawPamiec(PamiecImportuKiB);
}

ZapisImportuPacjentow::~ZapisImportuPacjentow()
{
    zatwierdz();
    if (m_rozmiarPamieci != 0)
        ustawPamiec(m_rozmiarPamieci);
}

bool ZapisImportuPacjentow::gotowe() const
{
    return m_wgPesel && m_wgDanych && m_wstaw;
}

bool ZapisImportuPacjentow::zapisz(const Wiersz& r, bool wgPesel)
{
    // Writing on into a damaged file would spread the damage.
    if (m_wynik.uszkodzenie.isValid() || !rozpocznij())
        return false;
    const int jest = jestWBazie(r, wgPesel);
    if (jest > 0 && m_pierwszyWPartii > 0 && m_znaleziony >= m_pierwszyWPartii)
        ++m_odrzuconeWPartii;
    else if (jest > 0)
        ++m_wynik.odrzucono;
    else if (jest == 0)
        wstaw(r);
    if (m_transakcja &&
        (m_oczekujace >= m_wierszyWTransakcji || m_zegar.elapsed() >= m_czasTransakcjiMs))
        zatwierdz();
    return true;
}

void ZapisImportuPacjentow::zatwierdz()
{
    if (!m_transakcja)
        return;
    if (m_transakcja->zatwierdz()) {
        m_wynik.wstawiono += m_oczekujace;
        m_wynik.odrzucono += m_odrzuconeWPartii;
    } else {
        zapamietajBlad(m_transakcja->bladSql());
        m_wynik.bledy += m_oczekujace + m_odrzuconeWPartii;
    }
    m_transakcja.reset();
    m_oczekujace = 0;
    m_odrzuconeWPartii = 0;
    m_pierwszyWPartii = 0;
}

// Every batch begins as a write transaction, waiting for the file as long as
// any save would.
bool ZapisImportuPacjentow::rozpocznij()
{
    if (m_transakcja)
        return true;
    if (m_poPierwszej)
        QThread::msleep(m_przerwaMs);
    m_poPierwszej = true;
    m_transakcja.emplace(m_bazaQt);
    if (!m_transakcja->rozpoczeta()) {
        zapamietajBlad(m_transakcja->bladSql());
        m_transakcja.reset();
        return false;
    }
    m_zegar.start();
    return true;
}

// 1: already in the file, 0: not there, -1: the look-up failed.
int ZapisImportuPacjentow::jestWBazie(const Wiersz& r, bool wgPesel)
{
    const int jest = wgPesel ? m_wgPesel.wykonaj({r.pesel})
                             : m_wgDanych.wykonaj({r.nazwisko, r.imie, r.ulica, r.miejscowosc});
    if (jest < 0)
        blad(wgPesel ? m_wgPesel : m_wgDanych);
    m_znaleziony = wgPesel ? m_wgPesel.liczba() : m_wgDanych.liczba();
    return jest;
}

// The one place the import writes a patient row: every column a new patient
// gets from the file, or from the program for it, is bound here.
void ZapisImportuPacjentow::wstaw(const Wiersz& r)
{
    // uprawnienia: always empty.
    if (m_wstaw.wykonaj({r.pesel, r.imie, r.nazwisko, r.data_ur, r.miejscowosc, r.kod, r.ulica,
                         r.numerDomu, r.mumerMieszkania, QStringView(), r.oddzialNFZ, r.telefon}) <
        0) {
        blad(m_wstaw);
        return;
    }
    // Keys only grow, and no other copy writes while the batch is open.
    if (m_pierwszyWPartii == 0)
        m_pierwszyWPartii = sqlite3_last_insert_rowid(m_baza);
    ++m_oczekujace;
}

void ZapisImportuPacjentow::blad(const InstrukcjaSqlite& instrukcja)
{
    ++m_wynik.bledy;
    zapamietajBlad(instrukcja.ostatniBlad());
    if (JestUszkodzeniemBazy(instrukcja.bladSql()) && !m_wynik.uszkodzenie.isValid())
        m_wynik.uszkodzenie = instrukcja.bladSql();
    // SQLite rolls the whole transaction back by itself after some errors (a
    // full disk, an I/O error): its pending rows are lost.
    if (m_transakcja && sqlite3_get_autocommit(m_baza)) {
        m_transakcja->wycofaj();
        m_transakcja.reset();
        m_wynik.bledy += m_oczekujace + m_odrzuconeWPartii;
        m_oczekujace = 0;
        m_odrzuconeWPartii = 0;
        m_pierwszyWPartii = 0;
    }
}

void ZapisImportuPacjentow::zapamietajBlad(const QString& tekst)
{
    if (m_wynik.pierwszyBlad.isEmpty())
        m_wynik.pierwszyBlad = tekst;
}

void ZapisImportuPacjentow::zapamietajBlad(const QSqlError& bladSql)
{
    zapamietajBlad(KomunikatBledu(bladSql));
    if (JestUszkodzeniemBazy(bladSql) && !m_wynik.uszkodzenie.isValid())
        m_wynik.uszkodzenie = bladSql;
}

void ZapisImportuPacjentow::ustawPamiec(int rozmiar)
{
    const QByteArray sql = "pragma cache_size=" + QByteArray::number(rozmiar);
    sqlite3_exec(m_baza, sql.constData(), nullptr, nullptr, nullptr);
}
