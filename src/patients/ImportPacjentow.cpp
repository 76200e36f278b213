#include "patients/ImportPacjentow.h"

#include "data/BazaDanych.h"
#include "data/KluczSortowania.h"
#include "patients/Pesel.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

#include <QSqlDriver>
#include <QStringDecoder>

#include <sqlite3.h>

namespace
{

constexpr int DlugoscPesel = 11;
// "Po spacji" takes at most this much of the rest of a field.
constexpr int NajdluzszaReszta = 1024;

QString zUtf16(const QByteArray& bajty, QStringConverter::Encoding kodowanie)
{
    QStringDecoder dekoder(kodowanie);
    return dekoder.decode(bajty);
}

QString dekoduj(const QByteArray& bajty)
{
    if (bajty.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bajty.mid(3));
    if (bajty.startsWith("\xFF\xFE"))
        return zUtf16(bajty.mid(2), QStringConverter::Utf16LE);
    if (bajty.startsWith("\xFE\xFF"))
        return zUtf16(bajty.mid(2), QStringConverter::Utf16BE);
    return decodeUtf8OrCp1250(bajty);
}

bool rekordBezDanych(const _PacjentInfo& r)
{
    for (const QString* w : {&r.imie, &r.nazwisko, &r.pesel, &r.kod, &r.miejscowosc, &r.ulica,
                             &r.numerDomu, &r.mumerMieszkania, &r.telefon, &r.oddzialNFZ})
        if (!w->isEmpty())
            return false;
    return true;
}

sqlite3* uchwytSqlite(const QSqlDatabase& baza)
{
    if (!baza.isOpen())
        return nullptr;
    const QVariant uchwyt = baza.driver()->handle();
    if (!uchwyt.isValid() || qstrcmp(uchwyt.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(uchwyt.data());
}

// One prepared statement on the file's own handle. A hundred thousand rows
// are bound and stepped here; Qt's binding costs more than SQLite's work.
class Instrukcja
{
public:
    static constexpr int NajwiecejWartosci = 12;

    Instrukcja(sqlite3* baza, const char* sql) : m_baza(baza)
    {
        if (baza)
            sqlite3_prepare_v2(baza, sql, -1, &m_instrukcja, nullptr);
    }
    ~Instrukcja() { sqlite3_finalize(m_instrukcja); }
    Instrukcja(const Instrukcja&) = delete;
    Instrukcja& operator=(const Instrukcja&) = delete;

    bool gotowa() const { return m_instrukcja != nullptr; }

    // Binds the texts in order and runs the statement to its first row.
    // 1: a row, 0: done, -1: an error (ostatniBlad() says which).
    int wykonaj(std::initializer_list<const QString*> wartosci)
    {
        sqlite3_reset(m_instrukcja);
        // The file keeps UTF-8: the values go in as UTF-8, held here until
        // the statement has run. An empty value is an empty text, never NULL,
        // so that a later look-up matches it.
        std::array<QByteArray, NajwiecejWartosci> utf8;
        int i = 0;
        for (const QString* w : wartosci) {
            utf8[i] = w->toUtf8();
            sqlite3_bind_text(m_instrukcja, i + 1, utf8[i].isNull() ? "" : utf8[i].constData(),
                              int(utf8[i].size()), SQLITE_STATIC);
            ++i;
        }
        const int wynik = sqlite3_step(m_instrukcja);
        const int odpowiedz = wynik == SQLITE_ROW ? 1 : (wynik == SQLITE_DONE ? 0 : -1);
        m_liczba = wynik == SQLITE_ROW ? sqlite3_column_int(m_instrukcja, 0) : 0;
        if (odpowiedz < 0)
            m_blad = blad(m_baza);
        sqlite3_reset(m_instrukcja);
        sqlite3_clear_bindings(m_instrukcja);
        return odpowiedz;
    }

    QString ostatniBlad() const { return m_blad; }
    // The first column of the row the last run found.
    int liczba() const { return m_liczba; }

    static QString blad(sqlite3* baza)
    {
        return baza ? QString::fromUtf8(sqlite3_errmsg(baza))
                    : QStringLiteral("Brak połączenia z bazą danych.");
    }

private:
    sqlite3* m_baza;
    sqlite3_stmt* m_instrukcja = nullptr;
    QString m_blad;
    int m_liczba = 0;
};

// The statements of one import, prepared once, and the rows stored so far.
class ZapisImportu
{
public:
    ZapisImportu(sqlite3* baza, ImportPacjentow::Wynik& wynik)
        : m_baza(baza), m_wynik(wynik),
          m_wgPesel(baza, "select idp from D_PACJENT where pesel=? limit 1"),
          // Names compare through their Polish sort key, which the name
          // index holds.
          m_wgDanych(baza, "select idp from D_PACJENT where kluczSortowania=klucz_polski(?1,?2) "
                           "and coalesce(ulica,'')=?3 collate POLSKI "
                           "and coalesce(miejscowosc,'')=?4 collate POLSKI limit 1"),
          m_wstaw(baza, "insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, kod, "
                        "ulica, numerDomu, mumerMieszkania, uprawnienia, oddzialNFZ, telefon, "
                        "kluczSortowania) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,"
                        "klucz_polski(?3,?2))")
    {
        if (!gotowe())
            zapamietajBlad(Instrukcja::blad(baza));
        // A larger page cache keeps the name index in memory while a
        // transaction's rows land all over it; the connection gets its own
        // size back afterwards.
        Instrukcja rozmiar(baza, "pragma cache_size");
        m_rozmiarPamieci = rozmiar.gotowa() && rozmiar.wykonaj({}) == 1 ? rozmiar.liczba() : 0;
        if (m_rozmiarPamieci != 0)
            ustawPamiec(PamiecImportuKiB);
    }

    ~ZapisImportu()
    {
        zatwierdz();
        if (m_rozmiarPamieci != 0)
            ustawPamiec(m_rozmiarPamieci);
    }

    bool gotowe() const { return m_wgPesel.gotowa() && m_wgDanych.gotowa() && m_wstaw.gotowa(); }

    // Starts a transaction when none is open; without one every row is
    // stored on its own.
    void rozpocznij()
    {
        if (!m_wTransakcji)
            m_wTransakcji = sqlite3_exec(m_baza, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // 1: already in the file, 0: not there, -1: the look-up failed.
    int jestWBazie(const _PacjentInfo& r, bool wgPesel)
    {
        const int jest = wgPesel
                             ? m_wgPesel.wykonaj({&r.pesel})
                             : m_wgDanych.wykonaj({&r.nazwisko, &r.imie, &r.ulica, &r.miejscowosc});
        if (jest < 0)
            blad(wgPesel ? m_wgPesel.ostatniBlad() : m_wgDanych.ostatniBlad());
        return jest;
    }

    void wstaw(const _PacjentInfo& r)
    {
        if (m_wstaw.wykonaj({&r.pesel, &r.imie, &r.nazwisko, &r.data_ur, &r.miejscowosc, &r.kod,
                             &r.ulica, &r.numerDomu, &r.mumerMieszkania, &r.uprawnienia,
                             &r.oddzialNFZ, &r.telefon}) < 0) {
            blad(m_wstaw.ostatniBlad());
            return;
        }
        if (m_wTransakcji)
            ++m_oczekujace;
        else
            ++m_wynik.wstawiono;
        if (m_oczekujace >= ImportPacjentow::WierszyWTransakcji)
            zatwierdz();
    }

    void zatwierdz()
    {
        if (!m_wTransakcji)
            return;
        m_wTransakcji = false;
        if (sqlite3_exec(m_baza, "commit", nullptr, nullptr, nullptr) == SQLITE_OK) {
            m_wynik.wstawiono += m_oczekujace;
        } else {
            zapamietajBlad(Instrukcja::blad(m_baza));
            sqlite3_exec(m_baza, "rollback", nullptr, nullptr, nullptr);
            m_wynik.bledy += m_oczekujace;
        }
        m_oczekujace = 0;
    }

private:
    void blad(const QString& tekst)
    {
        ++m_wynik.bledy;
        zapamietajBlad(tekst);
        // SQLite rolls the whole transaction back by itself after some
        // errors (a full disk, an I/O error): its pending rows are lost.
        if (m_wTransakcji && sqlite3_get_autocommit(m_baza)) {
            m_wTransakcji = false;
            m_wynik.bledy += m_oczekujace;
            m_oczekujace = 0;
        }
    }

    void zapamietajBlad(const QString& tekst)
    {
        if (m_wynik.pierwszyBlad.isEmpty())
            m_wynik.pierwszyBlad = tekst;
    }

    // Negative: KiB, as SQLite counts a cache size.
    static constexpr int PamiecImportuKiB = -32768;

    void ustawPamiec(int rozmiar)
    {
        const QByteArray sql = "pragma cache_size=" + QByteArray::number(rozmiar);
        sqlite3_exec(m_baza, sql.constData(), nullptr, nullptr, nullptr);
    }

    sqlite3* m_baza;
    int m_rozmiarPamieci = 0;
    ImportPacjentow::Wynik& m_wynik;
    Instrukcja m_wgPesel;
    Instrukcja m_wgDanych;
    Instrukcja m_wstaw;
    bool m_wTransakcji = false;
    int m_oczekujace = 0;
};

} // namespace

ImportPacjentow::ImportPacjentow()
{
    kolumny.fill(-1);
    tryby.fill(CalePole);
}

QStringList ImportPacjentow::CzytajLinie(const QByteArray& bajty)
{
    QString tekst = dekoduj(bajty);
    tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    tekst.replace(u'\r', u'\n');
    if (tekst.isEmpty())
        return {};
    if (tekst.endsWith(u'\n'))
        tekst.chop(1);
    return tekst.split(u'\n');
}

QString ImportPacjentow::CzescPola(const QString& wartosc, int tryb)
{
    const qsizetype spacja = wartosc.indexOf(u' ');
    if (tryb == CalePole || spacja < 0)
        return wartosc;
    if (tryb == PrzedSpacja)
        return trimText(wartosc.left(spacja));
    return trimText(wartosc.mid(spacja + 1, NajdluzszaReszta));
}

_PacjentInfo ImportPacjentow::MapujPola(const QStringList& pola) const
{
    std::array<QString, LiczbaPol> w;
    for (int i = 0; i < LiczbaPol; ++i) {
        const int k = kolumny[i];
        w[i] = k >= 0 && k < pola.size() ? trimText(pola.at(k)) : QStringLiteral("");
        w[i] = CzescPola(w[i], tryby[i]);
    }
    _PacjentInfo r;
    r.imie = w[PoleImie];
    r.nazwisko = w[PoleNazwisko];
    r.pesel = w[PolePesel];
    r.kod = w[PoleKod];
    r.miejscowosc = w[PoleMiejscowosc];
    r.ulica = w[PoleUlica];
    r.numerDomu = w[PoleNumerDomu];
    r.mumerMieszkania = w[PoleNumerMieszkania];
    r.telefon = w[PoleTelefon];
    r.oddzialNFZ = w[PoleOddzial];
    r.uprawnienia = QStringLiteral("");
    return r;
}

bool ImportPacjentow::rekordLinii(const QString& linia, _PacjentInfo& rekord) const
{
    QStringList pola;
    TDataModuleFak::PodzielLinieCSV(linia, separator, pola);
    rekord = MapujPola(pola);
    if (rekord.pesel.size() != DlugoscPesel && unikatowosc != WgPeselLubDanych)
        return false;
    // A blank line, or one of separators only, is no patient.
    if (rekordBezDanych(rekord))
        return false;
    QDate urodzenie;
    int plec = 0;
    rekord.data_ur = SprawdzPesel(rekord.pesel, urodzenie, plec) == 1
                         ? DataUrodzeniaTekst(urodzenie)
                         : QStringLiteral("");
    return true;
}

void ImportPacjentow::Podglad(const QStringList& linie,
                              const std::function<bool(const QString&)>& pokaz) const
{
    _PacjentInfo rekord;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        if (rekordLinii(linie.at(i), rekord) && !pokaz(TekstPodgladu(rekord)))
            return;
    }
}

ImportPacjentow::Wynik ImportPacjentow::Importuj(const QStringList& linie, QSqlDatabase baza) const
{
    Wynik wynik;
    // Rows another tool wrote get their sort keys, so the look-ups by name
    // find them.
    UzupelnijKluczePacjentow(baza);
    ZapisImportu zapis(uchwytSqlite(baza), wynik);
    _PacjentInfo rekord;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        if (!rekordLinii(linie.at(i), rekord))
            continue;
        ++wynik.rekordy;
        if (!zapis.gotowe()) {
            ++wynik.bledy;
            continue;
        }
        zapis.rozpocznij();
        const bool wgPesel = unikatowosc == WgPesel || rekord.pesel.size() == DlugoscPesel;
        const int jest = zapis.jestWBazie(rekord, wgPesel);
        if (jest > 0)
            ++wynik.odrzucono;
        else if (jest == 0)
            zapis.wstaw(rekord);
    }
    zapis.zatwierdz();
    return wynik;
}

QString ImportPacjentow::TekstPodgladu(const _PacjentInfo& r)
{
    QString tekst = QStringLiteral("Imię: ") + r.imie + QStringLiteral("\nNazwisko: ") +
                    r.nazwisko + QStringLiteral("\nPESEL: ") + r.pesel;
    if (!r.data_ur.isEmpty())
        tekst += QStringLiteral("\nData urodzenia: ") + r.data_ur;
    tekst += QStringLiteral("\nKod: ") + r.kod + QStringLiteral("\nMiejscowość: ") + r.miejscowosc +
             QStringLiteral("\nUlica: ") + r.ulica + QStringLiteral("\nNumer domu: ") +
             r.numerDomu + QStringLiteral("\nNumer mieszkania: ") + r.mumerMieszkania +
             QStringLiteral("\nTelefon: ") + r.telefon + QStringLiteral("\nOddział NFZ: ") +
             r.oddzialNFZ + QStringLiteral("\n\nKliknij OK aby zobaczyć nastęny rekord.");
    return tekst;
}

QString ImportPacjentow::Podsumowanie(const Wynik& w)
{
    QString tekst = QStringLiteral("Dane zostały wczytane:\n\nLiczba rekordów: %1\n\nWstawiono: "
                                   "%2\n\nOdrzucono [PESEL już jest w bazie]: %3")
                        .arg(w.rekordy)
                        .arg(w.wstawiono)
                        .arg(w.odrzucono);
    if (w.bledy > 0)
        tekst += QStringLiteral("\n\nNie zapisano [błąd bazy danych]: %1\n%2")
                     .arg(w.bledy)
                     .arg(w.pierwszyBlad);
    return tekst;
}
