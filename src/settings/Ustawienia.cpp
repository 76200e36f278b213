/*
 * Keeps the program's settings as plain globals and moves them between config.ini and memory
 * through one table: each row of klucze() ties a section and key to a pointer to its global and a
 * default of the same type. resetSettings() walks the table assigning defaults.
 * WczytajUstawienia() resets, then reads every row through IniFile. ZapiszUstawienia() loads the
 * file on disk and writes every row back over it. The three print presets in gReceptyWymiary take
 * the same route through sections Nadruk1 to Nadruk3, and NumerDnia() turns a date into the day
 * count the file stores.
 */
#include "settings/Ustawienia.h"

#include "platform/IniFile.h"
#include "settings/Sciezki.h"

#include <QDate>

#include <variant>
#include <vector>

// Defined without initialisers, so static storage makes them 0, false or empty until
// resetSettings() gives each one the default from its row in klucze().
int LastAkt;
bool NowaWersjaCheck;
QString DomyslnyOddzialNFZ;
QString DomyslnyJM;
QString gMsc;
bool gPokazDanePacjentaWNAglowku;
bool gWlaczRecepty;
bool gWlaczDokumenty;
bool gPokazNumerStrony;
bool NadrukRecept;
QString gEtykietaWendora;
QString gEtykietaWnioski;
bool gZdjecia2Kolumny;
bool gWspolnePuleRecept;
bool gBlokuj100Proc;
int gDomyslnyProfil;
bool gEwusAutoCheck;
QString gEwusFolder;
bool gEwusAktive;
QString gEwusUser;
QString gEwusDomain;
QString gEwusType;
QString gEwusidWSD;
QString gEwusHaslo;

QString SMTPSerwer;
QString SMTPUser;
QString SMTPPass;
int SMTPPort;
QString SMTPOd;
QString SMTPEmail;

QString ReceptyPath;
QString ReceptyStopka;
bool ReceptyRamka;
bool DrukujPokwitowanie;
int Skala;
bool ReceptyStos;
bool ReceptyDrukujPrzekladka;
bool ReceptyElementyGraf;
bool ReceptyDrukujPogrubioneLinie;
bool ReceptyLiniePodzialow;
bool CentrujNaglowek;
int ReceptyLiczba;
bool ReceptyDrukujONFZ;
QString gPicturePath;
QString gPicturePathStart;

int gRecDrukUkladKartki;
int gRecDrukAlignV;
int gRecDrukAlignH;
int gRecDrukIloscRecept;
QString gDrukarka;
QString gDrukarkaPodajnik;
int gRecDrukRamka;
bool gRecDrukPeselKod;
bool gRecNadruk;
int gSelectZestaw;

namespace
{

// Index 0, 1 and 2 hold Zestaw(1), Zestaw(2) and Zestaw(3), matching the sections Nadruk1, Nadruk2
// and Nadruk3 that wczytajZestawy reads.
std::array<_ReceptyWymiary, 3> poczatkoweWymiary()
{
    return {_ReceptyWymiary::Zestaw(1), _ReceptyWymiary::Zestaw(2), _ReceptyWymiary::Zestaw(3)};
}

} // namespace

// Filled during static initialisation, before any settings are read; resetSettings() rebuilds it
// the same way.
std::array<_ReceptyWymiary, 3> gReceptyWymiary = poczatkoweWymiary();

namespace
{

using Wskaznik = std::variant<QString*, int*, bool*>;
using Domyslna = std::variant<QString, int, bool>;

// One row of the table. The alternative held in domyslna must match the pointer type in globalna
// (QString* with QString, int* with int, bool* with bool), because std::get in ustawDomyslna and
// wczytaj throws std::bad_variant_access on a mismatch.
struct Klucz {
    const char* sekcja;
    const char* nazwa;
    Wskaznik globalna;
    Domyslna domyslna;
};

// Every key of config.ini with its global and default, in the order the file
// is written.
const std::vector<Klucz>& klucze()
{
    // A function-local static, so the table is built on first use, after the globals it points to
    // already exist. Every key is named exactly as its global.
    static const std::vector<Klucz> lista = {
        {"Ustawienia", "LastAkt", &LastAkt, 0},
        {"Ustawienia", "NowaWersjaCheck", &NowaWersjaCheck, false},
        {"Ustawienia", "DomyslnyOddzialNFZ", &DomyslnyOddzialNFZ, QString()},
        {"Ustawienia", "DomyslnyJM", &DomyslnyJM, QStringLiteral("OP")},
        {"Ustawienia", "gMsc", &gMsc,
         QStringLiteral("[nazwę miejscowości ustaw w ustawieniach programu]")},
        {"Ustawienia", "gPokazDanePacjentaWNAglowku", &gPokazDanePacjentaWNAglowku, true},
        {"Ustawienia", "gWlaczRecepty", &gWlaczRecepty, true},
        {"Ustawienia", "gWlaczDokumenty", &gWlaczDokumenty, true},
        {"Ustawienia", "gPokazNumerStrony", &gPokazNumerStrony, true},
        {"Ustawienia", "NadrukRecept", &NadrukRecept, false},
        {"Ustawienia", "gEtykietaWendora", &gEtykietaWendora, QStringLiteral("Wendora:")},
        {"Ustawienia", "gEtykietaWnioski", &gEtykietaWnioski,
         QStringLiteral("Wnioski (zalecenia):")},
        {"Ustawienia", "gZdjecia2Kolumny", &gZdjecia2Kolumny, true},
        {"Ustawienia", "gWspolnePuleRecept", &gWspolnePuleRecept, false},
        {"Ustawienia", "gBlokuj100Proc", &gBlokuj100Proc, false},
        {"Ustawienia", "gDomyslnyProfil", &gDomyslnyProfil, 1},
        {"Poczta", "SMTPSerwer", &SMTPSerwer, QString()},
        {"Poczta", "SMTPUser", &SMTPUser, QString()},
        {"Poczta", "SMTPPass", &SMTPPass, QString()},
        {"Poczta", "SMTPPort", &SMTPPort, 25},
        {"Poczta", "SMTPOd", &SMTPOd, QStringLiteral("nazwa wysyłającego e-mail")},
        {"Poczta", "SMTPEmail", &SMTPEmail, QStringLiteral("zwrotny adres e-mail")},
        {"Recepta", "ReceptyPath", &ReceptyPath, QString()},
        {"Recepta", "ReceptyStopka", &ReceptyStopka, QStringLiteral("wydruk własny")},
        {"Recepta", "ReceptyRamka", &ReceptyRamka, false},
        {"Recepta", "DrukujPokwitowanie", &DrukujPokwitowanie, true},
        {"Recepta", "Skala", &Skala, 100},
        {"Recepta", "ReceptyLiczba", &ReceptyLiczba, 1},
        {"Recepta", "ReceptyStos", &ReceptyStos, true},
        {"Recepta", "ReceptyDrukujPrzekladka", &ReceptyDrukujPrzekladka, false},
        {"Recepta", "ReceptyElementyGraf", &ReceptyElementyGraf, true},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &ReceptyDrukujPogrubioneLinie, false},
        {"Recepta", "ReceptyLiniePodzialow", &ReceptyLiniePodzialow, true},
        {"Recepta", "CentrujNaglowek", &CentrujNaglowek, false},
        {"Recepta", "gPicturePath", &gPicturePath, QString()},
        {"Recepta", "gPicturePathStart", &gPicturePathStart, QString()},
        {"Wydruk", "gRecDrukUkladKartki", &gRecDrukUkladKartki, 1},
        {"Wydruk", "gRecDrukAlignV", &gRecDrukAlignV, 1},
        {"Wydruk", "gRecDrukAlignH", &gRecDrukAlignH, 0},
        {"Wydruk", "gRecDrukIloscRecept", &gRecDrukIloscRecept, 1},
        {"Wydruk", "gDrukarka", &gDrukarka, QString()},
        {"Wydruk", "gDrukarkaPodajnik", &gDrukarkaPodajnik, QString()},
        {"Wydruk", "gRecDrukRamka", &gRecDrukRamka, 2},
        {"Wydruk", "gRecDrukPeselKod", &gRecDrukPeselKod, true},
        {"Wydruk", "gRecNadruk", &gRecNadruk, false},
        {"Wydruk", "gSelectZestaw", &gSelectZestaw, 0},
        {"Ustawienia", "gEwusAktive", &gEwusAktive, false},
        {"Ustawienia", "gEwusUser", &gEwusUser, QString()},
        {"Ustawienia", "gEwusDomain", &gEwusDomain, QString()},
        {"Ustawienia", "gEwusType", &gEwusType, QString()},
        {"Ustawienia", "gEwusidWSD", &gEwusidWSD, QString()},
        {"Ustawienia", "gEwusHaslo", &gEwusHaslo, QString()},
        {"Ustawienia", "gEwusAutoCheck", &gEwusAutoCheck, true},
        {"Ustawienia", "gEwusFolder", &gEwusFolder, QString()},
        {"Recepta", "ReceptyDrukujONFZ", &ReceptyDrukujONFZ, false},
    };
    return lista;
}

void ustawDomyslna(const Klucz& k)
{
    // The lambda is instantiated once per pointer type: for int* the removed pointer is int, so
    // the default's int alternative is assigned through it.
    std::visit(
        [&](auto* globalna) {
            *globalna = std::get<std::remove_pointer_t<decltype(globalna)>>(k.domyslna);
        },
        k.globalna);
}

void wczytaj(const IniFile& ini, const Klucz& k)
{
    const QString sekcja = QLatin1String(k.sekcja);
    const QString nazwa = QLatin1String(k.nazwa);
    // The type of the global chooses the IniFile reader, and the row's default is passed as the
    // fallback the reader returns for a missing or unreadable value.
    if (const auto* tekst = std::get_if<QString*>(&k.globalna))
        **tekst = ini.value(sekcja, nazwa, std::get<QString>(k.domyslna));
    else if (const auto* liczba = std::get_if<int*>(&k.globalna))
        **liczba = ini.intValue(sekcja, nazwa, std::get<int>(k.domyslna));
    else if (const auto* flaga = std::get_if<bool*>(&k.globalna))
        **flaga = ini.boolValue(sekcja, nazwa, std::get<bool>(k.domyslna));
}

void zapisz(IniFile& ini, const Klucz& k)
{
    const QString sekcja = QLatin1String(k.sekcja);
    const QString nazwa = QLatin1String(k.nazwa);
    // The same dispatch as wczytaj, writing each global's current value under its section and key.
    if (const auto* tekst = std::get_if<QString*>(&k.globalna))
        ini.setValue(sekcja, nazwa, **tekst);
    else if (const auto* liczba = std::get_if<int*>(&k.globalna))
        ini.setInt(sekcja, nazwa, **liczba);
    else if (const auto* flaga = std::get_if<bool*>(&k.globalna))
        ini.setBool(sekcja, nazwa, **flaga);
}

QString sekcjaZestawu(int numer)
{
    // Preset numbers count from 1: sekcjaZestawu(1) gives "Nadruk1".
    return QStringLiteral("Nadruk%1").arg(numer);
}

// Names an int field of _ReceptyWymiary through a pointer to member, so one loop can read or write
// every listed field by name.
struct PoleZestawu {
    const char* nazwa;
    int _ReceptyWymiary::*pole;
};

const std::vector<PoleZestawu>& polaZestawu()
{
    // Only int fields appear here; the QString cNazwa is read and written separately.
    static const std::vector<PoleZestawu> lista = {
        {"cMargX", &_ReceptyWymiary::cMargX},
        {"cMargY", &_ReceptyWymiary::cMargY},
        {"cRecWysokosc", &_ReceptyWymiary::cRecWysokosc},
        {"cRecSzerokosc", &_ReceptyWymiary::cRecSzerokosc},
        {"cWysRamkaSw", &_ReceptyWymiary::cWysRamkaSw},
        {"cWysRamkaPac", &_ReceptyWymiary::cWysRamkaPac},
        {"cWysRamkaOddzial", &_ReceptyWymiary::cWysRamkaOddzial},
        {"cWysRamkaDataW", &_ReceptyWymiary::cWysRamkaDataW},
        {"cWysRamkaDataR", &_ReceptyWymiary::cWysRamkaDataR},
        {"cOdstepStopka", &_ReceptyWymiary::cOdstepStopka},
        {"cSzerRamkaPacjent", &_ReceptyWymiary::cSzerRamkaPacjent},
        {"cSzerRamkaOddzial", &_ReceptyWymiary::cSzerRamkaOddzial},
        {"cWysLekiPoz", &_ReceptyWymiary::cWysLekiPoz},
        {"cOdstepLiniaLekiPLek", &_ReceptyWymiary::cOdstepLiniaLekiPLek},
    };
    return lista;
}

void wczytajZestawy(const IniFile& ini)
{
    for (int i = 0; i < 3; ++i) {
        _ReceptyWymiary& w = gReceptyWymiary[i];
        const QString sekcja = sekcjaZestawu(i + 1);
        // The preset's current value, which resetSettings() has just set to its built-in one, is
        // the fallback. A section that is missing therefore leaves the preset unchanged rather
        // than zeroed.
        w.cNazwa = ini.value(sekcja, QStringLiteral("cNazwa"), w.cNazwa);
        for (const PoleZestawu& p : polaZestawu())
            w.*p.pole = ini.intValue(sekcja, QLatin1String(p.nazwa), w.*p.pole);
        // Ogranicz() is called once every field of the preset has been read, so it sees the whole
        // preset. Values are written back as they stand after it.
        w.Ogranicz();
    }
}

void zapiszZestawy(IniFile& ini)
{
    for (int i = 0; i < 3; ++i) {
        const _ReceptyWymiary& w = gReceptyWymiary[i];
        const QString sekcja = sekcjaZestawu(i + 1);
        ini.setValue(sekcja, QStringLiteral("cNazwa"), w.cNazwa);
        for (const PoleZestawu& p : polaZestawu())
            ini.setInt(sekcja, QLatin1String(p.nazwa), w.*p.pole);
    }
}

} // namespace

void resetSettings()
{
    // gPlikDanych is not in the table and is not touched here.
    for (const Klucz& k : klucze())
        ustawDomyslna(k);
    gReceptyWymiary = poczatkoweWymiary();
}

bool WczytajUstawienia(const QString& plikIni, QString* blad)
{
    // Reset first, so a key missing from this file gets its default rather than a value left over
    // from an earlier read.
    resetSettings();
    IniFile ini(plikIni);
    const bool wczytano = ini.load();
    if (wczytano) {
        // Read only when the file loads. On failure gPlikDanych keeps whatever it held, since
        // resetSettings() does not reset it.
        gPlikDanych = ini.value(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"));
        for (const Klucz& k : klucze())
            wczytaj(ini, k);
        wczytajZestawy(ini);
    } else if (blad) {
        *blad = ini.errorString();
    }
    return wczytano;
}

bool ZapiszUstawienia(const QString& plikIni, QString* blad)
{
    // Merge into the file as it is now: DataFile and Sprawdz, written when they
    // changed, and keys of other versions of the program stay.
    IniFile ini(plikIni);
    // Nothing is written when the file cannot be loaded. The reason is then the load's error,
    // returned through *blad.
    bool ok = ini.load();
    if (ok) {
        for (const Klucz& k : klucze())
            zapisz(ini, k);
        zapiszZestawy(ini);
        // After a successful load, ok reflects only the save, so *blad then holds the save's
        // error.
        ok = ini.save();
    }
    if (!ok && blad)
        *blad = ini.errorString();
    return ok;
}

int NumerDnia(const QDate& data)
{
    // The count starts at 0 on 30-12-1899, so 31-12-1899 gives 1 and 01-01-1900 gives 2. The
    // qint64 from daysTo is cut to int.
    return static_cast<int>(QDate(1899, 12, 30).daysTo(data));
}
