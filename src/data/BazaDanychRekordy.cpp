// The record store of the data module: loaders and savers of the shared
// records. Every value travels as a bound parameter; texts stay QString from
// the record to the column and back.

#include "data/BazaDanych.h"

#include "data/KluczSortowania.h"
#include "data/LekWlasnyInfo.h"
#include "data/ListyGlobalne.h"
#include "data/TransakcjaZapisu.h"
#include "platform/DatabaseConnection.h"
#include "platform/PolishText.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>

namespace
{

// Reads a value by column name from a Qt query; together with the two overloads below it lets
// tekst, liczba, flaga and data work on a QSqlQuery, a WierszSqlite or a WierszQt alike.
QVariant kolumna(const QSqlQuery& q, const char* nazwa)
{
    return q.value(QString::fromLatin1(nazwa));
}

// A statement's rows read through SQLite itself, by column name, each name
// looked up once. Qt's driver makes a value of every column of every row,
// which costs more than SQLite's reading when there are thousands of rows.
class WierszSqlite
{
public:
    // The loop runs from the last column to the first and QHash::insert replaces an existing
    // value, so the lowest index of a repeated name is the one kept. If columns 2 and 7 are both
    // "data", index 7 goes in first and index 2 then overwrites it.
    explicit WierszSqlite(sqlite3_stmt* zapytanie) : m_zapytanie(zapytanie)
    {
        // Names in any case, and the first of two columns of one name, as a
        // look-up by name in Qt's record gives (older files spell some
        // columns in capitals).
        for (int i = sqlite3_column_count(zapytanie) - 1; i >= 0; --i)
            m_nazwy.insert(QByteArray(sqlite3_column_name(zapytanie, i)).toLower(), i);
    }
    // Turns the current row's value of the named column into a QVariant by SQLite's storage class.
    // A name the statement lacks, and a NULL, both give a null QVariant, which liczba turns into
    // its default and tekst into an empty text.
    QVariant wartosc(const char* nazwa)
    {
        // The cache is keyed by the pointer, not the text. Every caller in this file passes a
        // string literal, so one call site finds its index after the first row, and the pointer
        // stays valid for the whole read.
        auto it = m_pozycje.constFind(nazwa);
        if (it == m_pozycje.constEnd())
            it = m_pozycje.insert(nazwa, m_nazwy.value(QByteArray(nazwa).toLower(), -1));
        const int i = it.value();
        if (i < 0)
            return QVariant();
        switch (sqlite3_column_type(m_zapytanie, i)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            // Integers are kept as 64-bit values, so large row keys are not cut.
            return QVariant(qint64(sqlite3_column_int64(m_zapytanie, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_zapytanie, i));
        // Text, and any other storage class, is read as UTF-8 text. sqlite3_column_text is called
        // before sqlite3_column_bytes, so the byte count is that of the UTF-8 form just returned.
        default: {
            const auto* tekst = reinterpret_cast<const char*>(sqlite3_column_text(m_zapytanie, i));
            return QVariant(QString::fromUtf8(tekst, sqlite3_column_bytes(m_zapytanie, i)));
        }
        }
    }

private:
    // Not owned: the statement is finalized by whoever prepared it, and this object must not be
    // used after that.
    sqlite3_stmt* m_zapytanie;
    // Lower-cased column name to its first index, filled once in the constructor.
    QHash<QByteArray, int> m_nazwy;
    // Name pointer to column index (or -1), filled lazily by wartosc.
    QHash<const char*, int> m_pozycje;
};

QVariant kolumna(WierszSqlite& wiersz, const char* nazwa)
{
    return wiersz.wartosc(nazwa);
}

// The rows of a Qt query read by column name, each name looked up in its
// record once for all the rows rather than once a value. Made before the
// first row, so that the record holds the columns alone, without values.
class WierszQt
{
public:
    // Keeps a reference to the query, so the reader must not outlive it. The record is copied at
    // construction, so it has to be made after the statement runs and before next(), as
    // WczytajProfile does.
    explicit WierszQt(const QSqlQuery& zapytanie)
        : m_zapytanie(zapytanie), m_kolumny(zapytanie.record())
    {
    }
    QVariant wartosc(const char* nazwa)
    {
        auto it = m_pozycje.constFind(nazwa);
        if (it == m_pozycje.constEnd())
            it = m_pozycje.insert(nazwa, m_kolumny.indexOf(QString::fromLatin1(nazwa)));
        // A name the query lacks goes the usual way, warning included.
        return it.value() < 0 ? m_zapytanie.value(QString::fromLatin1(nazwa))
                              : m_zapytanie.value(it.value());
    }

private:
    // Borrowed; every value is read from it at the row it is currently on.
    const QSqlQuery& m_zapytanie;
    QSqlRecord m_kolumny;
    // Name pointer to column index, as in WierszSqlite; -1 marks a name the record lacks.
    QHash<const char*, int> m_pozycje;
};

QVariant kolumna(WierszQt& wiersz, const char* nazwa)
{
    return wiersz.wartosc(nazwa);
}

// SQLite's error in the form the data module describes.
QSqlError bladSqlite(sqlite3* baza, int kod)
{
    // Wraps the text of the connection's last SQLite error, with the SQLite result code as the
    // native code, so that OpiszBlad can report it like an error from Qt's driver.
    return QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(baza)),
                     QSqlError::StatementError, QString::number(kod));
}

// NULL reads as an empty text.
template <typename Wiersz> QString tekst(Wiersz& q, const char* nazwa)
{
    return kolumna(q, nazwa).toString();
}

// gdyNull is used only for NULL or a missing column; a text that is not a number still gives 0
// through toInt.
template <typename Wiersz> int liczba(Wiersz& q, const char* nazwa, int gdyNull = 0)
{
    const QVariant w = kolumna(q, nazwa);
    return w.isNull() ? gdyNull : w.toInt();
}

template <typename Wiersz> bool flaga(Wiersz& q, const char* nazwa)
{
    // NULL and a missing column read as false, and any nonzero number reads as true.
    return kolumna(q, nazwa).toInt() != 0;
}

// Date columns hold "yyyy-MM-dd", older rows may carry a time after it.
template <typename Wiersz> QDate data(Wiersz& q, const char* nazwa)
{
    // Only the first ten characters are parsed, so a stored time after the day is ignored;
    // anything that is not an ISO day gives an invalid QDate.
    return QDate::fromString(tekst(q, nazwa).left(10), Qt::ISODate);
}

QVariant doBazy(const QDate& d)
{
    // An invalid date is stored as NULL, and data() reads NULL back as an invalid date, so "no
    // date" survives a save and a reload.
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// Texts that must never be stored as NULL.
QVariant niePusty(const QString& t)
{
    // Only a null QString is replaced; an empty but non-null text is passed through as it is.
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

// The quick-button templates: nothing stored, or no valid key, means none.
template <typename Wiersz> int szablonPrzycisku(Wiersz& q, const char* nazwa)
{
    // NULL reads as -1, and so do 0 and any negative key, while 5 stays 5. ZapiszSzybkieBadania
    // writes -1 for "none", and it reads back the same way.
    const int id = liczba(q, nazwa, -1);
    return id < 1 ? -1 : id;
}

// What the main window keeps of every profile.
template <typename Wiersz> void czytajSkrotProfilu(Wiersz& q, _ReceptaWystawcaInfo& p)
{
    // A missing or NULL key gives -1, which callers treat as "no profile".
    p.ids = liczba(q, "ids", -1);
    p.PROFIL_NR = tekst(q, "PROFIL_NR");
    p.PROFIL_NAZWA = tekst(q, "PROFIL_NAZWA");
    p.naglowek = tekst(q, "naglowek");
    p.nazwa1 = tekst(q, "nazwa1");
    p.nazwa2 = tekst(q, "nazwa2");
    p.nazwa3 = tekst(q, "nazwa3");
    p.nazwa4 = tekst(q, "nazwa4");
    p.nazwa5 = tekst(q, "nazwa5");
    p.nazwa6 = tekst(q, "nazwa6");
    p.ID_OU_SW = tekst(q, "ID_OU_SW");
    p.LekarzImie = tekst(q, "LekarzImie");
    p.LekarzaNaz = tekst(q, "LekarzaNaz");
    p.LEKARZ_TYTUL = tekst(q, "LEKARZ_TYTUL");
    p.BADANIE_1 = szablonPrzycisku(q, "BADANIE_1");
    p.BADANIE_2 = szablonPrzycisku(q, "BADANIE_2");
    p.BADANIE_3 = szablonPrzycisku(q, "BADANIE_3");
    p.TYP_PROFILU = liczba(q, "TYP_PROFILU");
}

void czytajProfil(const QSqlQuery& q, _ReceptaWystawcaInfo& p)
{
    czytajSkrotProfilu(q, p);
    p.LekarzSpecjalizacja = tekst(q, "LekarzSpecjalizacja");
    p.LekarzPWZ = tekst(q, "LekarzPWZ");
    p.LekarzTelefon = tekst(q, "LekarzTelefon");
    p.pass = tekst(q, "pass");
    p.Pieczatka = tekst(q, "Pieczatka");
    p.logoBadanie = tekst(q, "logoBadanie");
    p.STOPKA = tekst(q, "STOPKA");
    // Normalized to 0 or 1: a stored 2 reads as 0, just as kolumnyProfilu writes it back.
    p.SZABLONY_WLASNE = liczba(q, "SZABLONY_WLASNE") == 1 ? 1 : 0;
}

void czytajPacjenta(const QSqlQuery& q, _PacjentInfo& p)
{
    // A NULL key reads as -1.
    p.idp = liczba(q, "idp", -1);
    p.pesel = tekst(q, "pesel");
    p.imie = tekst(q, "imie");
    p.nazwisko = tekst(q, "nazwisko");
    p.data_ur = tekst(q, "data_ur");
    p.miejscowosc = tekst(q, "miejscowosc");
    p.kod = tekst(q, "kod");
    p.ulica = tekst(q, "ulica");
    p.numerDomu = tekst(q, "numerDomu");
    p.mumerMieszkania = tekst(q, "mumerMieszkania");
    p.uprawnienia = tekst(q, "uprawnienia");
    p.oddzialNFZ = tekst(q, "oddzialNFZ");
    p.telefon = tekst(q, "telefon");
    p.innyDokument = tekst(q, "innyDokument");
    p.proF = flaga(q, "proF");
    p.proA = flaga(q, "proA");
    p.przewlekle = tekst(q, "przewlekle");
}

TDataModuleFak::Wartosci kolumnyPacjenta(const _PacjentInfo& p)
{
    // The plain columns, then the sort key built from surname and first name, then one sort-key
    // column for each entry of KluczeTekstowPacjenta.
    TDataModuleFak::Wartosci wartosci = {
        {"pesel", p.pesel},
        {"imie", p.imie},
        {"nazwisko", p.nazwisko},
        {"data_ur", p.data_ur},
        {"miejscowosc", p.miejscowosc},
        {"kod", p.kod},
        {"ulica", p.ulica},
        {"numerDomu", p.numerDomu},
        {"mumerMieszkania", p.mumerMieszkania},
        {"uprawnienia", p.uprawnienia},
        {"oddzialNFZ", p.oddzialNFZ},
        {"telefon", p.telefon},
        {"innyDokument", p.innyDokument},
        {"proF", int(p.proF)},
        {"proA", int(p.proA)},
        {"przewlekle", p.przewlekle},
        {KolumnaKluczaSortowania, KluczSortowaniaPacjenta(p.nazwisko, p.imie)}};
    // Written with their texts, so the file never needs them filled later.
    for (const KluczTekstuPacjenta& k : KluczeTekstowPacjenta) {
        // The loop looks in the list built above for the column the key is taken from. Each
        // k.kolumna must name one of those columns, because the entry found is used without a
        // check.
        const auto tekst = std::find_if(wartosci.cbegin(), wartosci.cend(), [&](const auto& w) {
            return w.first == QLatin1String(k.kolumna);
        });
        // The key column holds polishSortKey of that column's text, and is appended after the
        // plain columns.
        wartosci.append({QLatin1String(k.klucz), polishSortKey(tekst->second.toString())});
    }
    return wartosci;
}

_BadaniaTyp czytajTypBadania(const QSqlQuery& q)
{
    _BadaniaTyp t;
    // Missing key reads as -1; a NULL profile reads as 0.
    t.idbadtyp = liczba(q, "idbadtyp", -1);
    t.id_profil = liczba(q, "id_profil");
    t.nazwaSkrot = tekst(q, "nazwaSkrot");
    t.nazwa = tekst(q, "nazwa");
    t.pole1 = tekst(q, "pole1");
    t.pole2 = tekst(q, "pole2");
    t.pole3 = tekst(q, "pole3");
    t.zdjecia = flaga(q, "zdjecia");
    t.aktywne = flaga(q, "aktywne");
    t.szablon = tekst(q, "szablon");
    return t;
}

_ReceptaInfo czytajBadanie(const QSqlQuery& q)
{
    _ReceptaInfo b;
    // The key column of examinations is idbad, not id.
    b.id = liczba(q, "idbad", -1);
    b.nazwa = tekst(q, "nazwa");
    b.data = data(q, "data");
    b.opis = tekst(q, "opis");
    b.dokumenty.ZTekstu(tekst(q, "DOKUMENTY"));
    b.typ = liczba(q, "typ", -1);
    b.NOWY_TYP = liczba(q, "nowy_typ", -1);
    b.NAZWA_WYDRUK = tekst(q, "NAZWA_WYDRUK");
    b.id_profil = liczba(q, "id_profil");
    // Examinations of the legacy built-in kinds print their name in capitals.
    if (b.NAZWA_WYDRUK.isEmpty())
        b.NAZWA_WYDRUK = b.typ != -1 ? b.nazwa.toUpper() : b.nazwa;
    // With NAZWA_WYDRUK empty, nazwa "Usg" and typ 3 give "USG"; with typ NULL (read as -1), the
    // name stays "Usg".
    return b;
}

_ReceptaInfo czytajRecepte(WierszSqlite& q)
{
    _ReceptaInfo r;
    // Called on the first joined row of each prescription. A name that both joined tables have
    // reads D_RECEPTA's value, since its columns come first in the select list.
    r.id = liczba(q, "idr", -1);
    r.numer = tekst(q, "numer");
    r.data = data(q, "data");
    r.proF = flaga(q, "proF");
    r.proA = flaga(q, "proA");
    r.Realizacja = flaga(q, "Realizacja");
    r.data_realizacji = data(q, "data_realizacji");
    // Anything but exactly "Rpw", including an empty or NULL text, becomes "Rp".
    r.typRecepty = tekst(q, "typRecepty") == QLatin1String("Rpw") ? QStringLiteral("Rpw")
                                                                  : QStringLiteral("Rp");
    r.przewlekle = tekst(q, "przewlekle");
    r.uprawnienia = tekst(q, "uprawnienia");
    r.oddzialNFZ = tekst(q, "oddzialNFZ");
    r.druk = flaga(q, "druk");
    r.cykliczna = flaga(q, "cykliczna");
    r.id_badRecepta = liczba(q, "id_badRecepta");
    return r;
}

// Called only on joined rows whose idl is not NULL, so a prescription with no drug lines gets
// none.
_LekInfo czytajLek(WierszSqlite& q)
{
    _LekInfo l;
    l.idl = liczba(q, "idl", -1);
    l.receptura = flaga(q, "receptura");
    l.nazwa = tekst(q, "nazwa");
    l.Dawakowanie = tekst(q, "Dawakowanie");
    l.Postac = tekst(q, "Postac");
    l.Dawka = tekst(q, "Dawka");
    l.IloscWOpakowaniu = tekst(q, "IloscWOpakowaniu");
    l.JednostkaMiary = tekst(q, "JednostkaMiary");
    l.Ilosc = tekst(q, "Ilosc");
    l.cCito = flaga(q, "cCito");
    l.NieZamieniac = flaga(q, "NieZamieniac");
    l.trescRecptury = tekst(q, "trescRecptury");
    l.odplatnosc = tekst(q, "odplatnosc");
    l.psychotrop = flaga(q, "psychotrop");
    l.calkowitaIloscSubstT = tekst(q, "calkowitaIloscSubstT");
    l.DawkaJednorazowa = tekst(q, "DawkaJednorazowa");
    l.DawkaDobowa = tekst(q, "DawkaDobowa");
    return l;
}

TDataModuleFak::Wartosci kolumnyRecepty(const _ReceptaInfo& r)
{
    // druk is not among these columns, so saving a prescription keeps the printed flag as stored.
    // Only the two OznaczWydrukowane calls set it. id_pacjent and id_badRecepta are added by the
    // caller, and only for a new row.
    return {{"numer", r.numer},
            {"data", doBazy(r.data)},
            {"proF", int(r.proF)},
            {"proA", int(r.proA)},
            {"Realizacja", int(r.Realizacja)},
            {"data_realizacji", doBazy(r.data_realizacji)},
            {"przewlekle", r.przewlekle},
            {"uprawnienia", r.uprawnienia},
            {"oddzialNFZ", r.oddzialNFZ},
            {"cykliczna", int(r.cykliczna)},
            {"typRecepty", r.typRecepty}};
}

TDataModuleFak::Wartosci kolumnyLeku(const _LekInfo& l)
{
    // id_recepta is not here; zapiszRecepteILeki adds it only when it inserts a line.
    return {{"receptura", int(l.receptura)},
            {"nazwa", l.nazwa},
            {"Dawakowanie", l.Dawakowanie},
            {"Postac", l.Postac},
            {"Dawka", l.Dawka},
            {"IloscWOpakowaniu", l.IloscWOpakowaniu},
            {"JednostkaMiary", l.JednostkaMiary},
            {"Ilosc", l.Ilosc},
            {"cCito", int(l.cCito)},
            {"NieZamieniac", int(l.NieZamieniac)},
            {"trescRecptury", l.trescRecptury},
            {"odplatnosc", l.odplatnosc},
            {"psychotrop", int(l.psychotrop)},
            {"calkowitaIloscSubstT", l.calkowitaIloscSubstT},
            {"DawkaJednorazowa", l.DawkaJednorazowa},
            {"DawkaDobowa", l.DawkaDobowa}};
}

// The first day a prescription may carry to pass the date range; invalid for
// "all" (and for a range the list does not know).
QDate poczatekZakresu(int zakres)
{
    // Taken from today's date each time, so the range moves with the calendar.
    const QDate dzis = QDate::currentDate();
    switch (zakres) {
    case FiltrRecept::Dzisiejsze:
        return dzis;
    case FiltrRecept::OstatniMiesiac:
        // QDate::addMonths clamps to the month's last day: day 31 of a month that follows a 30-day
        // month goes back to day 30.
        return dzis.addMonths(-1);
    case FiltrRecept::OstatniRok:
        return dzis.addYears(-1);
    default:
        return QDate();
    }
}

} // namespace

// ---- lookups ----

_ReceptaInfo* ZnajdzRecepte(_ReceptyLista& lista, int id)
{
    // A linear search that returns the first record with the key, or nullptr when none has it.
    for (_ReceptaInfo& recepta : lista) {
        if (recepta.id == id)
            return &recepta;
    }
    return nullptr;
}

const _ReceptaInfo* ZnajdzRecepte(const _ReceptyLista& lista, int id)
{
    // The const overload reuses the loop above. The list itself is never changed; the pointer
    // returned goes back to const.
    return ZnajdzRecepte(const_cast<_ReceptyLista&>(lista), id);
}

_LekInfo* ZnajdzLek(_ReceptaInfo& recepta, int idl)
{
    for (_LekInfo& lek : recepta.leki) {
        if (lek.idl == idl)
            return &lek;
    }
    return nullptr;
}

const _LekInfo* ZnajdzLek(const _ReceptaInfo& recepta, int idl)
{
    return ZnajdzLek(const_cast<_ReceptaInfo&>(recepta), idl);
}

// A read that stopped on an error rather than at the last row.
bool TDataModuleFak::przeczytano()
{
    // After a loop ends on next() returning false, a valid lastError tells a failed read apart
    // from having reached the last row.
    if (!ADOQuery.lastError().isValid())
        return true;
    OpiszBlad(ADOQuery.lastError());
    return false;
}

// ---- profiles ----

bool TDataModuleFak::WczytajProfil(_ReceptaWystawcaInfo& profil, int ids, bool dodaj)
{
    const QString sql = QStringLiteral("select * from D_SWIAD where ids=?");
    // Run with true, as every read in this file is, so that ADOQuery keeps the rows for next().
    if (!WykonajSQL(sql, true, {ids}))
        return false;
    // With no row and dodaj set, a row is added with the profile's name and an empty PASS, then
    // read back by its new key. Without dodaj, the missing row falls through to the check below.
    if (!ADOQuery.next() && dodaj) {
        const qint64 nowe = ZapiszWiersz(
            QStringLiteral("D_SWIAD"), QStringLiteral("ids"), -1,
            {{"PROFIL_NAZWA", profil.PROFIL_NAZWA}, {"PASS", QString(QLatin1String(""))}});
        if (nowe < 0 || !WykonajSQL(sql, true, {nowe}))
            return false;
        ADOQuery.next();
    }
    // Reached with no row both when dodaj is unset and when the re-read found nothing. It is not
    // an error: the caller sees ids -1 and true.
    if (!ADOQuery.isValid()) {
        profil.ids = -1;
        return true;
    }
    czytajProfil(ADOQuery, profil);
    // A statement left on its row keeps the file locked for other copies of
    // the program while the profile is shown.
    ADOQuery.finish();
    return true;
}

bool TDataModuleFak::UsunProfil(int ids)
{
    return WykonajSQL(QStringLiteral("delete from D_SWIAD where ids=?"), false, {ids});
}

namespace
{

// Text columns are stored as "", never as NULL.
QVariant tekstProfilu(const QString& wartosc)
{
    // The same rule as niePusty, kept for the profile's columns; only a null text becomes "".
    return wartosc.isNull() ? QVariant(QStringLiteral("")) : QVariant(wartosc);
}

TDataModuleFak::Wartosci kolumnyProfilu(const _ReceptaWystawcaInfo& p,
                                        TDataModuleFak::CzescProfilu czesc)
{
    // SQLite matches column names regardless of case, so "NAGLOWEK" here and "naglowek" in
    // czytajSkrotProfilu name one column.
    TDataModuleFak::Wartosci k;
    k.append({QStringLiteral("NAGLOWEK"), tekstProfilu(p.naglowek)});
    const std::array<const QString*, 6> nazwy = {&p.nazwa1, &p.nazwa2, &p.nazwa3,
                                                 &p.nazwa4, &p.nazwa5, &p.nazwa6};
    for (int i = 0; i < int(nazwy.size()); ++i)
        k.append({QStringLiteral("Nazwa%1").arg(i + 1), tekstProfilu(*nazwy[i])});
    k.append({QStringLiteral("ID_OU_SW"), tekstProfilu(p.ID_OU_SW)});
    // Any value other than 1 is stored as 0.
    k.append({QStringLiteral("TYP_PROFILU"), p.TYP_PROFILU == 1 ? 1 : 0});
    k.append({QStringLiteral("LekarzSpecjalizacja"), tekstProfilu(p.LekarzSpecjalizacja)});
    k.append({QStringLiteral("LekarzPWZ"), tekstProfilu(p.LekarzPWZ)});
    k.append({QStringLiteral("LekarzTelefon"), tekstProfilu(p.LekarzTelefon)});
    k.append({QStringLiteral("STOPKA"), tekstProfilu(p.STOPKA)});
    k.append({QStringLiteral("SZABLONY_WLASNE"), p.SZABLONY_WLASNE == 1 ? 1 : 0});
    // The Recepty part adds only the stamp and the doctor's names. The profile name, password,
    // logo and title are written by the Dane part alone, and the BADANIE_ columns by neither.
    if (czesc == TDataModuleFak::CzescProfilu::Recepty) {
        k.append({QStringLiteral("Pieczatka"), tekstProfilu(p.Pieczatka)});
        k.append({QStringLiteral("LekarzImie"), tekstProfilu(p.LekarzImie)});
        k.append({QStringLiteral("LekarzaNaz"), tekstProfilu(p.LekarzaNaz)});
        return k;
    }
    k.append({QStringLiteral("PROFIL_NAZWA"), tekstProfilu(p.PROFIL_NAZWA)});
    k.append({QStringLiteral("PASS"), tekstProfilu(p.pass)});
    k.append({QStringLiteral("logoBadanie"), tekstProfilu(p.logoBadanie)});
    k.append({QStringLiteral("LekarzImie"), tekstProfilu(p.LekarzImie)});
    k.append({QStringLiteral("LekarzaNaz"), tekstProfilu(p.LekarzaNaz)});
    k.append({QStringLiteral("LEKARZ_TYTUL"), tekstProfilu(p.LEKARZ_TYTUL)});
    return k;
}

} // namespace

bool TDataModuleFak::ZapiszProfil(const _ReceptaWystawcaInfo& profil, CzescProfilu czesc)
{
    // The Dane part writes one row and needs no transaction.
    const Wartosci kolumny = kolumnyProfilu(profil, czesc);
    if (czesc == CzescProfilu::Dane)
        return ZapiszWiersz(QStringLiteral("D_SWIAD"), QStringLiteral("ids"), profil.ids,
                            kolumny) >= 0;
    // The doctor is the same in every profile: this row and the copies go
    // together or not at all.
    TransakcjaZapisu transakcja(ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        OpiszBlad(transakcja.bladSql());
        return false;
    }
    // The && stops at the first failure, so when the profile row cannot be written, the doctor's
    // fields of the other profiles are not touched.
    const bool zapisany =
        ZapiszWiersz(QStringLiteral("D_SWIAD"), QStringLiteral("ids"), profil.ids, kolumny) >= 0 &&
        ZapiszLekarzaWszedzie(tekstProfilu(profil.LekarzImie), tekstProfilu(profil.LekarzaNaz),
                              tekstProfilu(profil.LekarzSpecjalizacja),
                              tekstProfilu(profil.LekarzPWZ), tekstProfilu(profil.LekarzTelefon));
    // A failed commit is described here; when a write failed, the commit is not tried.
    if (zapisany && transakcja.zatwierdz())
        return true;
    if (zapisany)
        OpiszBlad(transakcja.bladSql());
    return false;
}

bool TDataModuleFak::ZapiszSzybkieBadania(const _ReceptaWystawcaInfo& profil)
{
    // Writes only the three template columns; -1 is stored as it is and szablonPrzycisku reads it
    // back as "none".
    return ZapiszWiersz(QStringLiteral("D_SWIAD"), QStringLiteral("ids"), profil.ids,
                        {{QStringLiteral("BADANIE_1"), profil.BADANIE_1},
                         {QStringLiteral("BADANIE_2"), profil.BADANIE_2},
                         {QStringLiteral("BADANIE_3"), profil.BADANIE_3}}) >= 0;
}

bool TDataModuleFak::WczytajProfile(_WystawcyLista& lista)
{
    // Cleared before anything else, so on any failure the caller's list is left empty.
    lista.Wyczysc();
    if (!WykonajSQL(QStringLiteral("select * from D_SWIAD order by ids"), true))
        return false;
    _WystawcyLista wczytane;
    // Made after the statement runs and before the first next(), as WierszQt needs.
    WierszQt wiersz(ADOQuery);
    while (ADOQuery.next()) {
        _ReceptaWystawcaInfo p;
        czytajSkrotProfilu(wiersz, p);
        wczytane.Dodaj(p);
    }
    // Part of the list would pass for a file with fewer profiles.
    if (!przeczytano())
        return false;
    // The caller's list is replaced only after every row has been read without an error.
    lista = wczytane;
    return true;
}

// ---- patients ----

bool TDataModuleFak::WczytajPacjenta(_PacjentInfo& pacjent, bool poPeselu)
{
    // Two rows may share a PESEL: the oldest one is the patient.
    const bool wgPeselu = poPeselu && !pacjent.pesel.isEmpty();
    // A PESEL search is used only when asked for and when the record has a PESEL; otherwise the
    // record's idp is looked up.
    const bool otwarto =
        wgPeselu ? WykonajSQL(QStringLiteral("select * from D_PACJENT where pesel=? order by idp"),
                              true, {pacjent.pesel})
                 : WykonajSQL(QStringLiteral("select * from D_PACJENT where idp=?"), true,
                              {pacjent.idp});
    if (!otwarto)
        return false;
    if (ADOQuery.next()) {
        czytajPacjenta(ADOQuery, pacjent);
        // Released at once: the patient stays on screen long after, and the
        // open statement would lock the file for other copies meanwhile.
        ADOQuery.finish();
        return true;
    }
    // With no row found and no PESEL, there is nothing to add: the record is cleared and the call
    // still succeeds.
    if (pacjent.pesel.isEmpty()) {
        pacjent.Wyczysc();
        return true;
    }
    // With no row found but a PESEL known, the record is stored as a new patient (key -1), and the
    // new key goes into pacjent.idp.
    const qint64 idp = ZapiszWiersz(QStringLiteral("D_PACJENT"), QStringLiteral("idp"), -1,
                                    kolumnyPacjenta(pacjent));
    if (idp < 0)
        return false;
    pacjent.idp = int(idp);
    return true;
}

bool TDataModuleFak::ZapiszPacjenta(_PacjentInfo& pacjent)
{
    // The same call that WczytajPacjenta uses with -1 to add a row. The returned key replaces idp,
    // and a negative result means the write failed.
    const qint64 idp = ZapiszWiersz(QStringLiteral("D_PACJENT"), QStringLiteral("idp"), pacjent.idp,
                                    kolumnyPacjenta(pacjent));
    if (idp < 0)
        return false;
    pacjent.idp = int(idp);
    return true;
}

bool TDataModuleFak::UsunPacjenta(int idp)
{
    return WykonajSQL(QStringLiteral("delete from D_PACJENT where idp=?"), false, {idp});
}

bool TDataModuleFak::IdPacjentaZPeselem(const QString& pesel, int& idp)
{
    // Set before the query, so a caller sees -1 whenever no row is found, or when the query cannot
    // run.
    idp = -1;
    if (!WykonajSQL(QStringLiteral("select idp from D_PACJENT where pesel=? order by idp limit 1"),
                    true, {pesel}))
        return false;
    // "limit 1" with "order by idp" picks the oldest of the patients who share a PESEL, as
    // WczytajPacjenta does.
    if (ADOQuery.next())
        idp = ADOQuery.value(0).toInt();
    ADOQuery.finish();
    return true;
}

// ---- examination templates ----

bool TDataModuleFak::WczytajTypBadania(int idbadtyp, _BadaniaTyp& typ)
{
    // Reset first, so a missing row leaves a default template and still returns true.
    typ = _BadaniaTyp();
    if (!WykonajSQL(QStringLiteral("select * from D_BADANIA_TYP where idbadtyp=?"), true,
                    {idbadtyp}))
        return false;
    if (ADOQuery.next())
        typ = czytajTypBadania(ADOQuery);
    // The error is checked before finish() releases the statement.
    const bool ok = przeczytano();
    // Left open, the statement would lock the file for other copies of the
    // program as long as the editor is shown.
    ADOQuery.finish();
    return ok;
}

bool TDataModuleFak::ZapiszLekarzaWszedzie(const QVariant& imie, const QVariant& nazwisko,
                                           const QVariant& specjalizacja, const QVariant& pwz,
                                           const QVariant& telefon)
{
    // There is no where clause, so the doctor's fields of every profile row are overwritten.
    return WykonajSQL(QStringLiteral("update D_SWIAD set LekarzImie=?, LekarzaNaz=?, "
                                     "LekarzSpecjalizacja=?, LekarzPWZ=?, LekarzTelefon=?"),
                      false, {imie, nazwisko, specjalizacja, pwz, telefon});
}

bool TDataModuleFak::WczytajTypyBadan(int idProfilu, _BadaniaTypyLista& lista, bool wszystkie)
{
    lista.Wyczysc();
    // With wszystkie set, idProfilu is ignored. Templates with the same name follow their key, so
    // the order stays the same from one read to the next.
    const bool otwarto =
        wszystkie ? WykonajSQL(QStringLiteral("select * from D_BADANIA_TYP "
                                              "order by nazwa collate POLSKI asc, idbadtyp"),
                               true)
                  : WykonajSQL(QStringLiteral("select * from D_BADANIA_TYP where id_profil=? "
                                              "order by nazwa collate POLSKI asc, idbadtyp"),
                               true, {idProfilu});
    if (!otwarto)
        return false;
    while (ADOQuery.next())
        lista.Dodaj(czytajTypBadania(ADOQuery));
    return przeczytano();
}

bool TDataModuleFak::ZapiszTypBadania(_BadaniaTyp& typ)
{
    // Every text goes through niePusty, so a template never stores NULL in these columns.
    Wartosci wartosci = {{"nazwaSkrot", niePusty(typ.nazwaSkrot)},
                         {"nazwa", niePusty(typ.nazwa)},
                         {"pole1", niePusty(typ.pole1)},
                         {"pole2", niePusty(typ.pole2)},
                         {"pole3", niePusty(typ.pole3)},
                         {"zdjecia", int(typ.zdjecia)},
                         {"aktywne", int(typ.aktywne)},
                         {"szablon", niePusty(typ.szablon)}};
    // id_profil is written only for a new template; saving an existing one never moves it to
    // another profile.
    if (typ.idbadtyp < 0)
        wartosci.append({QStringLiteral("id_profil"), typ.id_profil});
    const qint64 id = ZapiszWiersz(QStringLiteral("D_BADANIA_TYP"), QStringLiteral("idbadtyp"),
                                   typ.idbadtyp, wartosci);
    if (id < 0)
        return false;
    typ.idbadtyp = int(id);
    return true;
}

// ---- examinations ----

bool TDataModuleFak::WczytajBadania(int idPacjenta, _ReceptyLista& lista)
{
    lista.Wyczysc();
    // Newest first; on the same date, the higher key comes first.
    if (!WykonajSQL(QStringLiteral("select * from D_BADANIA where id_pacjent=? "
                                   "order by data desc, idbad desc"),
                    true, {idPacjenta}))
        return false;
    while (ADOQuery.next())
        lista.Dodaj(czytajBadanie(ADOQuery));
    return przeczytano();
}

bool TDataModuleFak::ZapiszBadanie(int idPacjenta, _ReceptaInfo& badanie)
{
    Wartosci wartosci = {{"data", doBazy(badanie.data)},
                         {"nazwa", badanie.nazwa},
                         {"opis", badanie.opis},
                         {"typ", badanie.typ},
                         {"id_profil", badanie.id_profil},
                         {"nowy_typ", badanie.NOWY_TYP},
                         {"NAZWA_WYDRUK", badanie.NAZWA_WYDRUK},
                         {"DOKUMENTY", badanie.dokumenty.DoTekstu()}};
    // The patient is set only for a new row, so an existing examination is never moved to another
    // patient.
    if (badanie.id < 0)
        wartosci.prepend({QStringLiteral("id_pacjent"), idPacjenta});
    const qint64 idbad =
        ZapiszWiersz(QStringLiteral("D_BADANIA"), QStringLiteral("idbad"), badanie.id, wartosci);
    if (idbad < 0)
        return false;
    badanie.id = int(idbad);
    return true;
}

bool TDataModuleFak::UsunNieuzywanyTypBadania(int idbadtyp, bool& zachowany)
{
    zachowany = false;
    // The examination check is part of the delete itself, so an examination
    // added meanwhile by another copy of the program still keeps its
    // template.
    if (!WykonajSQL(QStringLiteral("delete from D_BADANIA_TYP where idbadtyp=? and not exists "
                                   "(select 1 from D_BADANIA where NOWY_TYP=?)"),
                    false, {idbadtyp, idbadtyp}))
        return false;
    // The template's row is looked up again after the delete. If it still exists, some
    // examination's NOWY_TYP points at it; a key that had no row at all also gives zachowany
    // false.
    if (!WykonajSQL(QStringLiteral("select 1 from D_BADANIA_TYP where idbadtyp=?"), true,
                    {idbadtyp}))
        return false;
    zachowany = ADOQuery.next();
    ADOQuery.finish();
    return true;
}

bool TDataModuleFak::ZapiszLekWlasny(_LekWlasnyInfo& lek)
{
    // The group is the old program's and is left as the row has it.
    const Wartosci wartosci = {{QStringLiteral("receptura"), int(lek.receptura)},
                               {QStringLiteral("nazwa"), lek.nazwa},
                               {QStringLiteral("Ilosc"), lek.Ilosc},
                               {QStringLiteral("Tresc"), lek.Tresc},
                               {QStringLiteral("Dawakowanie"), lek.Dawakowanie},
                               {QStringLiteral("Postac"), lek.Postac},
                               {QStringLiteral("Dawka"), lek.Dawka},
                               {QStringLiteral("IloscWOpakowaniu"), lek.IloscWOpakowaniu},
                               {QStringLiteral("JednostkaMiary"), lek.JednostkaMiary},
                               {QStringLiteral("odplatnosc"), lek.odplatnosc}};
    // The key returned replaces idbl, so a new drug gets its key, and a negative result leaves the
    // record unchanged.
    const qint64 id =
        ZapiszWiersz(QStringLiteral("D_LEKI_BAZA"), QStringLiteral("idbl"), lek.idbl, wartosci);
    if (id < 0)
        return false;
    lek.idbl = int(id);
    return true;
}

bool TDataModuleFak::UsunLekWlasny(int idbl)
{
    return WykonajSQL(QStringLiteral("delete from D_LEKI_BAZA where idbl=?"), false, {idbl});
}

bool TDataModuleFak::UsunBadanie(int idbad)
{
    return WykonajSQL(QStringLiteral("delete from D_BADANIA where idbad=?"), false, {idbad});
}

// ---- prescriptions ----

bool TDataModuleFak::WczytajRecepty(int idPacjenta, _ReceptyLista& lista, FiltrRecept filtr)
{
    lista.Wyczysc();
    // With the left join, each drug line is one row, and a prescription without lines is one row
    // whose D_LEKI columns are NULL.
    QString sql = QStringLiteral("select D_RECEPTA.*, D_LEKI.* from D_RECEPTA "
                                 "left join D_LEKI on D_RECEPTA.idr = D_LEKI.id_recepta "
                                 "where D_RECEPTA.id_pacjent=?");
    QVariantList wartosci{idPacjenta};
    // Only the two flags together add this condition, which keeps prescriptions that are cyclic or
    // not yet printed; one flag alone adds nothing.
    if (filtr.tylkoCykliczne && filtr.tylkoDoWydruku)
        // Older files may hold NULL for a flag: it means not set.
        sql += QLatin1String(" and (D_RECEPTA.cykliczna<>0 or coalesce(D_RECEPTA.druk,0)=0)");
    // Whole calendar days: a prescription of 14:30 today is today's.
    const QDate od = poczatekZakresu(filtr.zakresDat);
    if (od.isValid()) {
        // Comparing the first ten characters as text works for days because ISO days sort as text
        // in date order.
        sql += QLatin1String(" and substr(D_RECEPTA.data,1,10)>=?");
        wartosci << od.toString(Qt::ISODate);
    }
    // The drug lines in the order they were written.
    sql += QLatin1String(" order by D_RECEPTA.data desc, D_RECEPTA.idr desc, D_LEKI.idl");
    sqlite3* uchwyt = sqliteHandle(ADOBaza.database());
    // The statement is prepared on SQLite's own handle, so the open Qt connection and its handle
    // must both be there.
    if (!ADOBaza.isOpen() || !uchwyt) {
        m_ostatniBlad = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    sqlite3_stmt* zapytanie = nullptr;
    const QByteArray tekstSql = sql.toUtf8();
    int kod =
        sqlite3_prepare_v2(uchwyt, tekstSql.constData(), int(tekstSql.size()), &zapytanie, nullptr);
    // Finalizes the statement on every return; sqlite3_finalize accepts a null statement, which is
    // what a failed prepare leaves.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> zwolnij(zapytanie,
                                                                        sqlite3_finalize);
    // SQLITE_STATIC means SQLite does not copy bound text, so the UTF-8 buffers are kept here
    // until the function returns. Each QByteArray keeps its own heap data, so constData stays
    // valid even when the list grows.
    QList<QByteArray> teksty;
    for (int i = 0; kod == SQLITE_OK && i < wartosci.size(); ++i) {
        const QVariant& w = wartosci.at(i);
        // Texts (the date bound above) are bound as text; everything else, here the patient's key,
        // is bound as a 64-bit integer. Parameters are numbered from 1.
        if (w.typeId() == QMetaType::QString) {
            teksty.append(w.toString().toUtf8());
            kod = sqlite3_bind_text(zapytanie, i + 1, teksty.constLast().constData(),
                                    int(teksty.constLast().size()), SQLITE_STATIC);
        } else {
            kod = sqlite3_bind_int64(zapytanie, i + 1, w.toLongLong());
        }
    }
    // Covers both a failed prepare and a failed bind.
    if (kod != SQLITE_OK) {
        OpiszBlad(bladSqlite(uchwyt, kod));
        return false;
    }

    // The rows of one prescription come one after another (the order ends
    // in idr): a new idr starts the next prescription, and the list is never
    // searched.
    int poprzedniIdr = -1;
    _ReceptaInfo* recepta = nullptr;
    WierszSqlite wiersz(zapytanie);
    while ((kod = sqlite3_step(zapytanie)) == SQLITE_ROW) {
        const int idr = liczba(wiersz, "idr", -1);
        // The first row, or a change of idr, starts a new record. Every later row with the same
        // idr only adds a drug line to it.
        if (!recepta || idr != poprzedniIdr) {
            lista.Dodaj(czytajRecepte(wiersz));
            // Points at the record just added; it takes the drug lines until idr changes.
            recepta = &lista.Pobierz(lista.Ilosc() - 1);
            poprzedniIdr = idr;
        }
        // A NULL idl marks the one row of a prescription that has no lines.
        if (!kolumna(wiersz, "idl").isNull())
            recepta->DodajLek(czytajLek(wiersz));
    }
    // The loop stops on SQLITE_DONE at the end of the rows; any other code is an error of the
    // step.
    if (kod != SQLITE_DONE) {
        OpiszBlad(bladSqlite(uchwyt, kod));
        return false;
    }
    return true;
}

bool TDataModuleFak::ZapiszRecepte(int idPacjenta, _ReceptaInfo& recepta)
{
    if (!ADOBaza.isOpen()) {
        m_ostatniBlad = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    // Joins the caller's transaction, so a pool number taken in it and the
    // prescription stored here stand or fall together.
    TransakcjaZapisu transakcja(ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        OpiszBlad(transakcja.bladSql());
        return false;
    }
    // The keys are kept apart from the record until the commit succeeds.
    qint64 idr = -1;
    QList<int> idLekow;
    const bool zapisano = zapiszRecepteILeki(idPacjenta, recepta, idr, idLekow);
    if (!zapisano || !transakcja.zatwierdz()) {
        if (zapisano)
            OpiszBlad(transakcja.bladSql());
        // The shared query may still hold the failed statement.
        ADOQuery.finish();
        transakcja.wycofaj();
        return false;
    }
    // Only now that the rows exist does the record learn their keys.
    recepta.id = int(idr);
    // idLekow holds one key for each line, in the same order. After a rolled-back save, a new
    // prescription keeps id -1 and can be stored again as new.
    for (qsizetype i = 0; i < recepta.leki.size(); ++i)
        recepta.leki[i].idl = idLekow.at(i);
    return true;
}

// Stores the prescription row, then brings its drug-line rows in line with
// the record: rows of lines the record lost are deleted, the others updated,
// and every line without a row of this prescription is inserted -- also one
// whose row another copy of the program deleted meanwhile, so a line the user
// sees is never silently dropped. idLekow gets each line's key, in order.
bool TDataModuleFak::zapiszRecepteILeki(int idPacjenta, const _ReceptaInfo& recepta, qint64& idr,
                                        QList<int>& idLekow)
{
    // id_pacjent and id_badRecepta are put first, and only for a new prescription.
    Wartosci wartosci = kolumnyRecepty(recepta);
    if (recepta.id < 0) {
        wartosci.prepend({QStringLiteral("id_badRecepta"), recepta.id_badRecepta});
        wartosci.prepend({QStringLiteral("id_pacjent"), idPacjenta});
    }
    idr = ZapiszWiersz(QStringLiteral("D_RECEPTA"), QStringLiteral("idr"), recepta.id, wartosci);
    if (idr < 0)
        return false;

    // All of this prescription's line keys are gathered into a set before any delete or write,
    // because those reuse ADOQuery and would end its rows.
    if (!WykonajSQL(QStringLiteral("select idl from D_LEKI where id_recepta=?"), true, {idr}))
        return false;
    QSet<int> wiersze;
    while (ADOQuery.next())
        wiersze.insert(ADOQuery.value(0).toInt());
    if (!przeczytano())
        return false;

    // A line is kept when its idl is one of this prescription's rows. A key held by another
    // prescription is not in the set, so that line gets a new row.
    QSet<int> zachowane;
    for (const _LekInfo& lek : recepta.leki) {
        if (wiersze.contains(lek.idl) && !zachowane.contains(lek.idl))
            zachowane.insert(lek.idl);
    }
    // Rows that no line of the record names are deleted before any line is written.
    for (const int idl : std::as_const(wiersze)) {
        if (!zachowane.contains(idl) &&
            !WykonajSQL(QStringLiteral("delete from D_LEKI where idl=?"), false, {idl}))
            return false;
    }

    idLekow.clear();
    QSet<int> zapisane;
    for (const _LekInfo& lek : recepta.leki) {
        // Only the first line with a kept key updates its row. A second line with the same key is
        // inserted. Lines keyed 7, 7 and -1 against rows {7, 9}: row 9 is deleted, row 7 updated,
        // then two rows are inserted.
        const bool maWiersz = zachowane.contains(lek.idl) && !zapisane.contains(lek.idl);
        Wartosci kolumny = kolumnyLeku(lek);
        // An inserted line needs its prescription; an updated one already has it.
        if (!maWiersz)
            kolumny.prepend({QStringLiteral("id_recepta"), idr});
        const qint64 idl = ZapiszWiersz(QStringLiteral("D_LEKI"), QStringLiteral("idl"),
                                        maWiersz ? lek.idl : -1, kolumny);
        if (idl < 0)
            return false;
        // The key returned (new or kept) is recorded in order, and marks the row as written for a
        // later line with the same key.
        zapisane.insert(int(idl));
        idLekow.append(int(idl));
    }
    return true;
}

bool TDataModuleFak::UsunRecepte(int idr)
{
    return WykonajSQL(QStringLiteral("delete from D_RECEPTA where idr=?"), false, {idr});
}

bool TDataModuleFak::OznaczReceptyWydrukowane(int idPacjenta)
{
    // Marks every prescription of the patient, whatever filter the list was read with.
    return WykonajSQL(QStringLiteral("update D_RECEPTA set druk=1 where id_pacjent=?"), false,
                      {idPacjenta});
}

bool TDataModuleFak::OznaczWydrukowane(const QList<int>& idRecept)
{
    // All the flags are set in one transaction; an empty list commits nothing and returns true.
    TransakcjaZapisu transakcja(ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        m_ostatniBlad = OpiszBlad(transakcja.bladSql());
        return false;
    }
    for (int idr : idRecept) {
        if (!WykonajSQL(QStringLiteral("update D_RECEPTA set druk=1 where idr=?"), false, {idr}))
            return false;
    }
    // The shared query is released before the commit.
    ADOQuery.finish();
    if (!transakcja.zatwierdz()) {
        m_ostatniBlad = OpiszBlad(transakcja.bladSql());
        return false;
    }
    return true;
}

// ---- phrase dictionaries ----

bool TDataModuleFak::WczytajSlownik(const QString& typ)
{
    // gSlownik is cleared first, so a failed read leaves it empty.
    gSlownik.Wyczysc();
    if (!WykonajSQL(QStringLiteral("select * from sl_opisy_form where typ=? "
                                   "order by nazwa collate POLSKI, id"),
                    true, {typ}))
        return false;
    while (ADOQuery.next()) {
        SL_Item pozycja;
        pozycja.id = liczba(ADOQuery, "id", -1);
        pozycja.grupa = tekst(ADOQuery, "grupa");
        pozycja.nazwa = tekst(ADOQuery, "nazwa");
        pozycja.typ = tekst(ADOQuery, "typ");
        gSlownik.Dodaj(pozycja);
    }
    // A failed read must be tried again next time.
    if (!przeczytano())
        return false;
    // Cleared only after a complete read, so the next call reads the dictionary again.
    gSlownik.doOdswiezenia = false;
    return true;
}

bool TDataModuleFak::ZapiszPozycjeSlownika(SL_Item pozycja, int idRodzica)
{
    // An item without a group or a name stores '' there, as items typed in
    // the chooser do: a never-set text would be bound as NULL.
    const auto tekst = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    // pozycja is always 1, and kolor and typ are written as they are.
    Wartosci wartosci = {{"pozycja", 1},
                         {"grupa", tekst(pozycja.grupa)},
                         {"nazwa", tekst(pozycja.nazwa)},
                         {"kolor", pozycja.kolor},
                         {"typ", pozycja.typ}};
    // The parent idst is set only for a new item.
    if (pozycja.id < 0)
        wartosci.prepend({QStringLiteral("idst"), idRodzica});
    const bool ok = ZapiszWiersz(QStringLiteral("sl_opisy_form"), QStringLiteral("id"), pozycja.id,
                                 wartosci) >= 0;
    // The dictionary is marked for reloading whether or not the write succeeded.
    gSlownik.doOdswiezenia = true;
    return ok;
}

bool TDataModuleFak::UsunPozycjeSlownika(int id)
{
    // Marked for reloading even when the delete fails.
    const bool ok = WykonajSQL(QStringLiteral("delete from sl_opisy_form where id=?"), false, {id});
    gSlownik.doOdswiezenia = true;
    return ok;
}

bool TDataModuleFak::UsunSlownik(const QString& typ)
{
    // Deletes every item of the type at once, then marks the dictionary for reloading whatever the
    // result.
    const bool ok =
        WykonajSQL(QStringLiteral("delete from sl_opisy_form where typ=?"), false, {typ});
    gSlownik.doOdswiezenia = true;
    return ok;
}
