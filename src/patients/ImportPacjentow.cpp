#include "patients/ImportPacjentow.h"

#include "data/BazaDanych.h"
#include "data/KluczSortowania.h"
#include "data/TransakcjaZapisu.h"
#include "patients/Pesel.h"
#include "platform/CodePage.h"
#include "platform/DatabaseConnection.h"
#include "platform/InstrukcjaSqlite.h"
#include "platform/KomunikatBledu.h"
#include "platform/Text.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include <sqlite3.h>

#include <optional>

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

bool bezDanych(const std::array<QStringView, ImportPacjentow::LiczbaPol>& wartosci)
{
    for (const QStringView w : wartosci)
        if (!w.isEmpty())
            return false;
    return true;
}

// The statements of one import, prepared once, its write transactions and
// the rows stored so far.
class ZapisImportu
{
public:
    ZapisImportu(const QSqlDatabase& baza, const ImportPacjentow& import,
                 ImportPacjentow::Wynik& wynik)
        : m_bazaQt(baza), m_baza(sqliteHandle(baza)), m_import(import), m_wynik(wynik),
          m_wgPesel(m_baza, "select idp from D_PACJENT where pesel=? limit 1"),
          // Names compare through their Polish sort key, which the name
          // index holds.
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
        // transaction's rows land all over it; the connection gets its own
        // size back afterwards.
        InstrukcjaSqlite rozmiar(m_baza, "pragma cache_size");
        m_rozmiarPamieci = rozmiar && rozmiar.wykonaj({}) == 1 ? rozmiar.liczba() : 0;
        if (m_rozmiarPamieci != 0)
            ustawPamiec(PamiecImportuKiB);
    }

    ~ZapisImportu()
    {
        zatwierdz();
        if (m_rozmiarPamieci != 0)
            ustawPamiec(m_rozmiarPamieci);
    }

    bool gotowe() const { return m_wgPesel && m_wgDanych && m_wstaw; }

    // Looks the record up and stores it when it is new, inside the current
    // batch (begun here when none is open). False when the file could not
    // be had for writing: nothing more can be stored.
    bool zapisz(const ImportPacjentow::Wiersz& r, bool wgPesel)
    {
        if (!rozpocznij())
            return false;
        const int jest = jestWBazie(r, wgPesel);
        if (jest > 0)
            ++m_wynik.odrzucono;
        else if (jest == 0)
            wstaw(r);
        if (m_transakcja && (m_oczekujace >= m_import.wierszyWTransakcji ||
                             m_zegar.elapsed() >= m_import.czasTransakcjiMs))
            zatwierdz();
        return true;
    }

    void zatwierdz()
    {
        if (!m_transakcja)
            return;
        if (m_transakcja->zatwierdz()) {
            m_wynik.wstawiono += m_oczekujace;
        } else {
            zapamietajBlad(KomunikatBledu(m_transakcja->bladSql()));
            m_wynik.bledy += m_oczekujace;
        }
        m_transakcja.reset();
        m_oczekujace = 0;
    }

private:
    // Every batch begins as a write transaction, waiting for the file as
    // long as any save would.
    bool rozpocznij()
    {
        if (m_transakcja)
            return true;
        if (m_poPierwszej)
            QThread::msleep(ImportPacjentow::PrzerwaMiedzyTransakcjamiMs);
        m_poPierwszej = true;
        m_transakcja.emplace(m_bazaQt);
        if (!m_transakcja->rozpoczeta()) {
            zapamietajBlad(KomunikatBledu(m_transakcja->bladSql()));
            m_transakcja.reset();
            return false;
        }
        m_zegar.start();
        return true;
    }

    // 1: already in the file, 0: not there, -1: the look-up failed.
    int jestWBazie(const ImportPacjentow::Wiersz& r, bool wgPesel)
    {
        using P = ImportPacjentow::Pole;
        const int jest = wgPesel ? m_wgPesel.wykonaj({r[P::PolePesel]})
                                 : m_wgDanych.wykonaj({r[P::PoleNazwisko], r[P::PoleImie],
                                                       r[P::PoleUlica], r[P::PoleMiejscowosc]});
        if (jest < 0)
            blad(wgPesel ? m_wgPesel.ostatniBlad() : m_wgDanych.ostatniBlad());
        return jest;
    }

    // The one place the import writes a patient row: every column a new
    // patient gets from the file, or from the program for it, is bound here.
    void wstaw(const ImportPacjentow::Wiersz& r)
    {
        using P = ImportPacjentow::Pole;
        // uprawnienia: always empty.
        if (m_wstaw.wykonaj({r[P::PolePesel], r[P::PoleImie], r[P::PoleNazwisko], r.dataUr,
                             r[P::PoleMiejscowosc], r[P::PoleKod], r[P::PoleUlica],
                             r[P::PoleNumerDomu], r[P::PoleNumerMieszkania], QStringView(),
                             r[P::PoleOddzial], r[P::PoleTelefon]}) < 0) {
            blad(m_wstaw.ostatniBlad());
            return;
        }
        ++m_oczekujace;
    }

    void blad(const QString& tekst)
    {
        ++m_wynik.bledy;
        zapamietajBlad(tekst);
        // SQLite rolls the whole transaction back by itself after some
        // errors (a full disk, an I/O error): its pending rows are lost.
        if (m_transakcja && sqlite3_get_autocommit(m_baza)) {
            m_transakcja->wycofaj();
            m_transakcja.reset();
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

    QSqlDatabase m_bazaQt;
    sqlite3* m_baza;
    const ImportPacjentow& m_import;
    ImportPacjentow::Wynik& m_wynik;
    int m_rozmiarPamieci = 0;
    InstrukcjaSqlite m_wgPesel;
    InstrukcjaSqlite m_wgDanych;
    InstrukcjaSqlite m_wstaw;
    std::optional<TransakcjaZapisu> m_transakcja;
    QElapsedTimer m_zegar;
    bool m_poPierwszej = false;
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
    // CR LF, a lone CR and a lone LF each end a line; cut in one pass, as a
    // file of a hundred thousand lines is read whole.
    const QString tekst = dekoduj(bajty);
    const qsizetype dlugosc = tekst.size();
    QStringList linie;
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < dlugosc; ++i) {
        const QChar znak = tekst.at(i);
        if (znak != u'\n' && znak != u'\r')
            continue;
        linie.append(tekst.sliced(poczatek, i - poczatek));
        if (znak == u'\r' && i + 1 < dlugosc && tekst.at(i + 1) == u'\n')
            ++i;
        poczatek = i + 1;
    }
    if (poczatek < dlugosc)
        linie.append(tekst.sliced(poczatek));
    return linie;
}

void ImportPacjentow::PodzielLinie(QStringView linia, QChar separator, PolaLinii& wynik)
{
    // The rules of TDataModuleFak::PodzielLinieCSV, writing the fields one
    // after another into one buffer as long as the line.
    const QStringView tekst = trimText(linia);
    wynik.pola.clear();
    wynik.bufor.resize(std::max<qsizetype>(tekst.size(), 1));
    char16_t* const bufor = wynik.bufor.data();
    const char16_t sep = separator.unicode();
    qsizetype poczatek = 0; // of the current field in bufor
    qsizetype koniec = 0;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t znak = tekst[i].unicode();
        if (znak == sep && !wCudzyslowie) {
            wynik.pola.emplace_back(bufor + poczatek, koniec - poczatek);
            poczatek = koniec;
        } else if (koniec == poczatek && !wCudzyslowie) {
            if (znak == u'"')
                wCudzyslowie = true;
            else
                bufor[koniec++] = znak;
        } else if (znak == u'"') {
            // A doubled quote is one quote; a single one closes the quotes
            // (outside them it is dropped).
            if (i + 1 < tekst.size() && tekst[i + 1] == u'"') {
                bufor[koniec++] = u'"';
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            bufor[koniec++] = znak;
        }
    }
    wynik.pola.emplace_back(bufor + poczatek, koniec - poczatek);
}

QString ImportPacjentow::CzescPola(const QString& wartosc, int tryb)
{
    const QStringView czesc = CzescPola(QStringView(wartosc), tryb);
    return czesc.size() == wartosc.size() ? wartosc : czesc.toString();
}

QStringView ImportPacjentow::CzescPola(QStringView wartosc, int tryb)
{
    if (tryb == CalePole)
        return wartosc;
    const qsizetype spacja = wartosc.indexOf(u' ');
    if (spacja < 0)
        return wartosc;
    if (tryb == PrzedSpacja)
        return trimText(wartosc.first(spacja));
    const QStringView reszta = wartosc.sliced(spacja + 1);
    return trimText(reszta.first(std::min<qsizetype>(reszta.size(), NajdluzszaReszta)));
}

void ImportPacjentow::mapujPola(const std::vector<QStringView>& pola,
                                std::array<QStringView, LiczbaPol>& w) const
{
    for (int i = 0; i < LiczbaPol; ++i) {
        const int k = kolumny[i];
        const QStringView pole = k >= 0 && k < qsizetype(pola.size()) ? pola[k] : QStringView();
        w[i] = CzescPola(trimText(pole), tryby[i]);
    }
}

_PacjentInfo ImportPacjentow::MapujPola(const QStringList& pola) const
{
    const std::vector<QStringView> widoki(pola.cbegin(), pola.cend());
    Wiersz w;
    mapujPola(widoki, w.wartosci);
    return w.pacjent();
}

_PacjentInfo ImportPacjentow::Wiersz::pacjent() const
{
    // Every value a text, an empty one too.
    const auto tekst = [](QStringView v) {
        return v.isEmpty() ? QStringLiteral("") : v.toString();
    };
    _PacjentInfo r;
    r.imie = tekst(wartosci[PoleImie]);
    r.nazwisko = tekst(wartosci[PoleNazwisko]);
    r.pesel = tekst(wartosci[PolePesel]);
    r.kod = tekst(wartosci[PoleKod]);
    r.miejscowosc = tekst(wartosci[PoleMiejscowosc]);
    r.ulica = tekst(wartosci[PoleUlica]);
    r.numerDomu = tekst(wartosci[PoleNumerDomu]);
    r.mumerMieszkania = tekst(wartosci[PoleNumerMieszkania]);
    r.telefon = tekst(wartosci[PoleTelefon]);
    r.oddzialNFZ = tekst(wartosci[PoleOddzial]);
    r.uprawnienia = QStringLiteral("");
    r.data_ur = dataUr;
    return r;
}

bool ImportPacjentow::rekordLinii(QStringView linia, PolaLinii& pola, Wiersz& rekord) const
{
    PodzielLinie(linia, separator, pola);
    mapujPola(pola.pola, rekord.wartosci);
    if (rekord[PolePesel].size() != DlugoscPesel && unikatowosc != WgPeselLubDanych)
        return false;
    // A blank line, or one of separators only, is no patient.
    if (bezDanych(rekord.wartosci))
        return false;
    QDate urodzenie;
    int plec = 0;
    if (SprawdzPesel(rekord[PolePesel], urodzenie, plec) == 1)
        rekord.dataUr = DataUrodzeniaTekst(urodzenie);
    else
        rekord.dataUr.clear();
    return true;
}

void ImportPacjentow::Podglad(const QStringList& linie,
                              const std::function<bool(const QString&)>& pokaz) const
{
    PolaLinii pola;
    Wiersz rekord;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        if (rekordLinii(linie.at(i), pola, rekord) && !pokaz(TekstPodgladu(rekord.pacjent())))
            return;
    }
}

ImportPacjentow::Wynik ImportPacjentow::Importuj(const QStringList& linie, QSqlDatabase baza) const
{
    Wynik wynik;
    // Rows another tool wrote get their sort keys, so the look-ups by name
    // find them.
    UzupelnijKluczePacjentow(baza);
    ZapisImportu zapis(baza, *this, wynik);
    PolaLinii pola;
    Wiersz rekord;
    bool zablokowana = false;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        if (!rekordLinii(linie.at(i), pola, rekord))
            continue;
        ++wynik.rekordy;
        // Once the file cannot be had for writing, the rest is counted, not
        // waited for line by line.
        if (zablokowana || !zapis.gotowe()) {
            ++wynik.bledy;
            continue;
        }
        const bool wgPesel = unikatowosc == WgPesel || rekord[PolePesel].size() == DlugoscPesel;
        if (!zapis.zapisz(rekord, wgPesel)) {
            zablokowana = true;
            ++wynik.bledy;
        }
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
