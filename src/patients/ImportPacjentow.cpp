/*
 * Turns the lines of a CSV export into patient records and previews or stores them. The work is
 * driven by a column and split mode per field, the separator and the uniqueness rule. PodzielLinie
 * splits each line into a reused PolaLinii, mapujPola maps it into views held in a reused Wiersz,
 * and rekordLinii classes it as a record, a skipped line or a PESEL that lost its zeros. podglad
 * and importuj share this path over a Linie callback fed by a QStringList or a CzytnikCSV,
 * skipping the header. importuj stores through ZapisImportuPacjentow and gathers the counts into a
 * Wynik.
 */
#include "patients/ImportPacjentow.h"

#include "data/BazaDanych.h"
#include "data/KluczSortowania.h"
#include "data/ZapisImportuPacjentow.h"
#include "patients/CzytnikCSV.h"
#include "patients/Pesel.h"
#include "platform/Text.h"

#include <QBuffer>

#include <utility>

namespace
{

constexpr int DlugoscPesel = 11;
// "Po spacji" takes at most this much of the rest of a field.
constexpr int NajdluzszaReszta = 1024;

// A PESEL a spreadsheet kept as a number: nine or ten digits that with the
// zeros put back in front are a valid PESEL. One zero goes for those born
// 1900-1909 or 2000-2009, two for those born in 1900 or 2000.
bool bezZera(QStringView pesel)
{
    // Only 9 or 10 characters qualify, all of them ASCII digits; an 11-character value is never
    // treated as having lost zeros.
    if (pesel.size() < DlugoscPesel - 2 || pesel.size() > DlugoscPesel - 1)
        return false;
    for (const QChar znak : pesel)
        if (znak < u'0' || znak > u'9')
            return false;
    QDate urodzenie;
    int plec = 0;
    // A 10-digit value gets one leading '0' and a 9-digit one gets two, giving the 11 characters
    // that SprawdzPesel checks.
    const QString pelny = QString(DlugoscPesel - pesel.size(), u'0').append(pesel);
    // Only a result of 1 counts, the same test rekordLinii uses before taking the birth date.
    return SprawdzPesel(pelny, urodzenie, plec) == 1;
}

// True when all ten mapped values, already trimmed and split, are empty.
bool bezDanych(const std::array<QStringView, ImportPacjentow::LiczbaPol>& wartosci)
{
    for (const QStringView w : wartosci)
        if (!w.isEmpty())
            return false;
    return true;
}

// The record as the data module stores it: views into the same line.
ZapisImportuPacjentow::Wiersz wierszZapisu(const ImportPacjentow::Wiersz& r)
{
    using P = ImportPacjentow::Pole;
    // The views point into the PolaLinii buffer of the current line, so the row must be stored
    // before the next line is split, as importuj does.
    return {.pesel = r[P::PolePesel],
            .imie = r[P::PoleImie],
            .nazwisko = r[P::PoleNazwisko],
            .data_ur = r.dataUr,
            .miejscowosc = r[P::PoleMiejscowosc],
            .kod = r[P::PoleKod],
            .ulica = r[P::PoleUlica],
            .numerDomu = r[P::PoleNumerDomu],
            .mumerMieszkania = r[P::PoleNumerMieszkania],
            .oddzialNFZ = r[P::PoleOddzial],
            .telefon = r[P::PoleTelefon]};
}

} // namespace

ImportPacjentow::ImportPacjentow()
{
    // Every field starts skipped and whole, so an import nobody configured maps nothing.
    kolumny.fill(-1);
    tryby.fill(CalePole);
}

QStringList ImportPacjentow::CzytajLinie(const QByteArray& bajty, QChar separator)
{
    // The bytes go through a QBuffer so the same CzytnikCSV rules apply as for a file; if
    // odPoczatku fails the list is empty, and reading stops at the first nastepny that fails.
    QBuffer bufor;
    bufor.setData(bajty);
    bufor.open(QIODevice::ReadOnly);
    CzytnikCSV czytnik(bufor, separator);
    QStringList linie;
    QString linia;
    if (czytnik.odPoczatku())
        while (czytnik.nastepny(linia))
            linie.append(linia);
    return linie;
}

void ImportPacjentow::PodzielLinie(QStringView linia, QChar separator, PolaLinii& wynik)
{
    // The rules of TDataModuleFak::PodzielLinieCSV, writing the fields one
    // after another into one buffer as long as the line.
    const QStringView tekst = trimText(linia);
    wynik.pola.clear();
    // Each input character is written at most once and a doubled quote writes one, so the fields
    // never outgrow the trimmed line and the buffer is never reallocated under views already
    // taken. The size is at least 1, so data() points into storage even for an empty line.
    wynik.bufor.resize(std::max<qsizetype>(tekst.size(), 1));
    char16_t* const bufor = wynik.bufor.data();
    const char16_t sep = separator.unicode();
    qsizetype poczatek = 0; // of the current field in bufor
    qsizetype koniec = 0;
    bool wCudzyslowie = false;
    // Example with ';': a;"b;c";"d""e" gives a, b;c and d"e, all copied into bufor. Text after a
    // closing quote is appended, so "ab"cd gives abcd.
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
    // The last field is always added, so an empty line yields one empty field and n separators
    // outside quotes yield n+1 fields.
    wynik.pola.emplace_back(bufor + poczatek, koniec - poczatek);
}

QString ImportPacjentow::CzescPola(const QString& wartosc, int tryb)
{
    const QStringView czesc = CzescPola(QStringView(wartosc), tryb);
    // When the part is the whole value, the original string is returned without building a new
    // one.
    return czesc.size() == wartosc.size() ? wartosc : czesc.toString();
}

QStringView ImportPacjentow::CzescPola(QStringView wartosc, int tryb)
{
    if (tryb == CalePole)
        return wartosc;
    // Only the first space counts. Example "Anna Maria Nowak": PrzedSpacja gives "Anna" and any
    // mode other than CalePole or PrzedSpacja gives "Maria Nowak"; a value with no space comes
    // back whole in every mode.
    const qsizetype spacja = wartosc.indexOf(u' ');
    if (spacja < 0)
        return wartosc;
    if (tryb == PrzedSpacja)
        return trimText(wartosc.first(spacja));
    const QStringView reszta = wartosc.sliced(spacja + 1);
    // The rest is cut to 1024 characters before it is trimmed.
    return trimText(reszta.first(std::min<qsizetype>(reszta.size(), NajdluzszaReszta)));
}

void ImportPacjentow::mapujPola(const std::vector<QStringView>& pola,
                                std::array<QStringView, LiczbaPol>& w) const
{
    for (int i = 0; i < LiczbaPol; ++i) {
        const int k = kolumny[i];
        // An unmapped column (-1), or one past the end of a short line, gives an empty view.
        const QStringView pole = k >= 0 && k < qsizetype(pola.size()) ? pola[k] : QStringView();
        // The value is trimmed before the split, so a leading space cannot leave the part before
        // the space empty.
        w[i] = CzescPola(trimText(pole), tryby[i]);
    }
}

_PacjentInfo ImportPacjentow::MapujPola(const QStringList& pola) const
{
    // The views borrow the list's strings, and pacjent() copies them into QStrings; dataUr is
    // never filled on this path, so the birth date stays empty.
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
    // uprawnienia is always an empty text, since no file column maps to it.
    r.uprawnienia = QStringLiteral("");
    r.data_ur = dataUr;
    return r;
}

ImportPacjentow::Linia ImportPacjentow::rekordLinii(QStringView linia, PolaLinii& pola,
                                                    Wiersz& rekord) const
{
    PodzielLinie(linia, separator, pola);
    mapujPola(pola.pola, rekord.wartosci);
    const QStringView pesel = rekord[PolePesel];
    // Under WgPesel a PESEL that is not exactly 11 characters long skips the line, and it is
    // counted as BezZera when 9 or 10 digits make a valid PESEL with zeros in front. Under
    // WgPeselLubDanych any length passes on. An 11-character PESEL is not validated at this point.
    if (pesel.size() != DlugoscPesel && unikatowosc != WgPeselLubDanych)
        return bezZera(pesel) ? Linia::BezZera : Linia::Pominieta;
    // A blank line, or one of separators only, is no patient.
    if (bezDanych(rekord.wartosci))
        return Linia::Pominieta;
    QDate urodzenie;
    int plec = 0;
    // The date is cleared in the other case because rekord is reused across lines and would
    // otherwise keep the previous line's date.
    if (SprawdzPesel(pesel, urodzenie, plec) == 1)
        rekord.dataUr = DataUrodzeniaTekst(urodzenie);
    else
        rekord.dataUr.clear();
    return Linia::Rekord;
}

QString ImportPacjentow::Sprawdz(CzytnikCSV& czytnik) const
{
    if (!czytnik.odPoczatku())
        return czytnik.blad();
    QString linia;
    PolaLinii pola;
    bool naglowek = true;
    while (czytnik.nastepny(linia)) {
        // std::exchange returns true only on the first call, so only the first line, the header,
        // is skipped.
        if (std::exchange(naglowek, false))
            continue;
        PodzielLinie(linia, separator, pola);
        // Only mapped columns present in this line are checked. The message numbers columns from
        // 1, so k = 2 is reported as column 3, on the reader's current record line.
        for (const int k : kolumny) {
            if (k < 0 || k >= qsizetype(pola.pola.size()) ||
                trimText(pola.pola[k]).size() <= NajdluzszePole)
                continue;
            return QStringLiteral("Kolumna %1 w wierszu %2 pliku ma ponad %3 znaków, a tak "
                                  "długiego imienia, nazwiska, adresu ani telefonu nie ma: plik "
                                  "nie został wczytany.")
                .arg(k + 1)
                .arg(czytnik.liniaRekordu())
                .arg(NajdluzszePole);
        }
    }
    // Returns the reader's error, which is empty after a clean read to the end.
    return czytnik.blad();
}

void ImportPacjentow::Podglad(const QStringList& linie,
                              const std::function<bool(const QString&)>& pokaz) const
{
    // i is captured by reference, so each call yields the next line, and false after the last one.
    qsizetype i = 0;
    podglad(
        [&](QString& linia) {
            if (i >= linie.size())
                return false;
            linia = linie.at(i++);
            return true;
        },
        pokaz);
}

void ImportPacjentow::Podglad(CzytnikCSV& czytnik,
                              const std::function<bool(const QString&)>& pokaz) const
{
    // If the reader cannot start over, nothing is shown and no message is given.
    if (czytnik.odPoczatku())
        podglad([&](QString& linia) { return czytnik.nastepny(linia); }, pokaz);
}

void ImportPacjentow::podglad(const Linie& linie,
                              const std::function<bool(const QString&)>& pokaz) const
{
    PolaLinii pola;
    Wiersz rekord;
    QString linia;
    // The header is never a record.
    if (!linie(linia))
        return;
    // Only lines classed as records are shown; skipped lines and lines with a PESEL missing its
    // zeros are not shown.
    while (linie(linia)) {
        if (rekordLinii(linia, pola, rekord) == Linia::Rekord &&
            !pokaz(TekstPodgladu(rekord.pacjent())))
            return;
    }
}

ImportPacjentow::Wynik ImportPacjentow::Importuj(const QStringList& linie, QSqlDatabase baza) const
{
    qsizetype i = 0;
    // Lines taken from a list leave bladOdczytu empty.
    return importuj(
        [&](QString& linia) {
            if (i >= linie.size())
                return false;
            linia = linie.at(i++);
            return true;
        },
        baza);
}

ImportPacjentow::Wynik ImportPacjentow::Importuj(CzytnikCSV& czytnik, QSqlDatabase baza) const
{
    Wynik wynik;
    if (!czytnik.odPoczatku()) {
        wynik.bladOdczytu = czytnik.blad();
        return wynik;
    }
    wynik = importuj([&](QString& linia) { return czytnik.nastepny(linia); }, baza);
    // Taken after the loop, so an error that stopped reading early is reported next to the counts.
    wynik.bladOdczytu = czytnik.blad();
    return wynik;
}

ImportPacjentow::Wynik ImportPacjentow::importuj(const Linie& linie, QSqlDatabase baza) const
{
    Wynik wynik;
    // Rows another tool wrote get their sort keys, so the look-ups by name
    // find them.
    UzupelnijKluczePacjentow(baza);
    ZapisImportuPacjentow zapis(baza, wierszyWTransakcji, czasTransakcjiMs,
                                PrzerwaMiedzyTransakcjamiMs);
    PolaLinii pola;
    Wiersz rekord;
    QString linia;
    bool zablokowana = false;
    // The header is never a record.
    if (!linie(linia))
        return wynik;
    while (linie(linia)) {
        const Linia jaka = rekordLinii(linia, pola, rekord);
        // Lines with a PESEL missing its zeros are counted separately and are not part of rekordy.
        if (jaka == Linia::BezZera)
            ++wynik.bezZera;
        if (jaka != Linia::Rekord)
            continue;
        // rekordy counts every accepted line, including those later counted in bledy.
        ++wynik.rekordy;
        // Once the file cannot be had for writing, the rest is counted, not
        // waited for line by line.
        if (zablokowana || !zapis.gotowe()) {
            ++wynik.bledy;
            continue;
        }
        // Under WgPeselLubDanych a row is matched by PESEL only when its PESEL has 11 characters;
        // a 10-character or empty one passes false.
        const bool wgPesel = unikatowosc == WgPesel || rekord[PolePesel].size() == DlugoscPesel;
        if (!zapis.zapisz(wierszZapisu(rekord), wgPesel)) {
            // After the first refused row the flag stays set, so every later record only adds to
            // bledy.
            zablokowana = true;
            ++wynik.bledy;
        }
    }
    // Commits the last batch. wstawiono and odrzucono come from the writer, and bledy adds the
    // writer's count to the rows counted here.
    zapis.zatwierdz();
    const ZapisImportuPacjentow::Wynik& zapisano = zapis.wynik();
    wynik.wstawiono = zapisano.wstawiono;
    wynik.odrzucono = zapisano.odrzucono;
    wynik.bledy += zapisano.bledy;
    wynik.pierwszyBlad = zapisano.pierwszyBlad;
    wynik.uszkodzenie = zapisano.uszkodzenie;
    return wynik;
}

QString ImportPacjentow::TekstPodgladu(const _PacjentInfo& r)
{
    QString tekst = QStringLiteral("Imię: ") + r.imie + QStringLiteral("\nNazwisko: ") +
                    r.nazwisko + QStringLiteral("\nPESEL: ") + r.pesel;
    // The birth-date line appears only when a PESEL produced a date.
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
    // The first three counts are always shown. The database-error and missing-zero lines appear
    // only when their counts are above zero, and the read error only when there is one.
    if (w.bledy > 0)
        tekst += QStringLiteral("\n\nNie zapisano [błąd bazy danych]: %1\n%2")
                     .arg(w.bledy)
                     .arg(w.pierwszyBlad);
    if (w.bezZera > 0)
        tekst += QStringLiteral("\n\nPominięto [PESEL bez zera na początku: arkusz zapisał "
                                "go jako liczbę]: %1")
                     .arg(w.bezZera);
    if (!w.bladOdczytu.isEmpty())
        tekst += QStringLiteral("\n\n") + w.bladOdczytu;
    return tekst;
}
