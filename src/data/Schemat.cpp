#include "data/Schemat.h"

#include "data/KluczSortowania.h"
#include "data/TransakcjaZapisu.h"
#include "platform/DatabaseConnection.h"
#include "platform/KomunikatBledu.h"

#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace
{

const QString Klucz = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
const QString Tekst = QStringLiteral("TEXT");
const QString Liczba = QStringLiteral("INTEGER");
const QString Flaga = QStringLiteral("INTEGER NOT NULL DEFAULT 0");
const QString Data = QStringLiteral("TEXT");
const QString Rzeczywista = QStringLiteral("REAL");

QList<KolumnaSchematu> teksty(std::initializer_list<const char*> nazwy)
{
    QList<KolumnaSchematu> kolumny;
    for (const char* n : nazwy)
        kolumny.append({QLatin1String(n), Tekst});
    return kolumny;
}

TabelaSchematu daneJednostki()
{
    TabelaSchematu t{QStringLiteral("DANE_JEDNOSTKI"), {{"idj", Klucz}, {"kod", Liczba}}, {}};
    t.kolumny += teksty({"nazwa1", "nazwa2", "nazwa3", "umowa", "nazwa4", "nazwa5", "nazwa6",
                         "nazwa7", "logo", "nazwa_skrot"});
    return t;
}

TabelaSchematu lekarze()
{
    TabelaSchematu t{QStringLiteral("LEKARZE"), {{"idl", Klucz}}, {}};
    t.kolumny += teksty({"kodLekarza", "nazwa1", "nazwa2", "nazwa3", "numer_umowy", "PodpisL1",
                         "PodpisL2", "domyslnySwiad"});
    return t;
}

TabelaSchematu swiadczeniodawcy()
{
    TabelaSchematu t{QStringLiteral("D_SWIAD"), {{"ids", Klucz}}, {}};
    t.kolumny += teksty({"Nazwa1", "Nazwa2", "Nazwa3", "Nazwa4", "Nazwa5", "Nazwa6", "Pieczatka",
                         "LekarzImie", "LekarzaNaz", "LekarzPWZ", "LekarzSpecjalizacja", "ID_OU_SW",
                         "PROFIL_NAZWA", "PROFIL_NR", "NAGLOWEK", "STOPKA"});
    t.kolumny += {{"SZABLONY_WLASNE", Liczba}, {"PASS", Tekst},         {"logoBadanie", Tekst},
                  {"TYP_PROFILU", Liczba},     {"BADANIE_1", Liczba},   {"BADANIE_2", Liczba},
                  {"BADANIE_3", Liczba},       {"LEKARZ_TYTUL", Tekst}, {"LekarzTelefon", Tekst}};
    return t;
}

TabelaSchematu pacjenci()
{
    TabelaSchematu t{QStringLiteral("D_PACJENT"), {{"idp", Klucz}}, {}};
    t.kolumny +=
        teksty({"imie", "nazwisko", "pesel", "data_ur", "kod", "miejscowosc", "ulica", "numerDomu",
                "mumerMieszkania", "telefon", "uprawnienia", "oddzialNFZ", "innyDokument"});
    t.kolumny += {{"proF", Flaga}, {"proA", Flaga}, {"przewlekle", Tekst}, {"opis", Tekst}};
    for (const QString& klucz : KolumnyKluczyPacjenta())
        t.kolumny += {{klucz, QStringLiteral("BLOB")}};
    return t;
}

TabelaSchematu recepty()
{
    return {QStringLiteral("D_RECEPTA"),
            {{"idr", Klucz},
             {"id_pacjent", Liczba},
             {"numer", Tekst},
             {"data", Data},
             {"proF", Flaga},
             {"proA", Flaga},
             {"przewlekle", Tekst},
             {"Realizacja", Flaga},
             {"data_realizacji", Data},
             {"uprawnienia", Tekst},
             {"oddzialNFZ", Tekst},
             {"druk", Flaga},
             {"cykliczna", Flaga},
             {"id_badRecepta", Liczba},
             {"typRecepty", Tekst}},
            {QStringLiteral("CONSTRAINT D_RECEPTA_PAC FOREIGN KEY (id_pacjent) REFERENCES "
                            "D_PACJENT(idp) ON DELETE CASCADE")}};
}

TabelaSchematu leki()
{
    TabelaSchematu t{
        QStringLiteral("D_LEKI"),
        {{"idl", Klucz}, {"id_recepta", Liczba}, {"nazwa", Tekst}, {"receptura", Flaga}},
        {QStringLiteral("CONSTRAINT D_LEKI_REC FOREIGN KEY (id_recepta) REFERENCES "
                        "D_RECEPTA(idr) ON DELETE CASCADE")}};
    t.kolumny += teksty(
        {"Dawakowanie", "Postac", "Dawka", "IloscWOpakowaniu", "JednostkaMiary", "Ilosc", "Tresc"});
    t.kolumny += {{"cCito", Flaga},
                  {"NieZamieniac", Flaga},
                  {"odplatnosc", Tekst},
                  {"psychotrop", Flaga},
                  {"calkowitaIloscSubstW", Tekst},
                  {"calkowitaIloscSubstT", Tekst},
                  {"DawkaJednorazowa", Tekst},
                  {"DawkaDobowa", Tekst},
                  {"trescRecptury", Tekst}};
    return t;
}

TabelaSchematu pule()
{
    return {QStringLiteral("D_PULE"),
            {{"idpuli", Klucz},
             {"id_profil", Liczba},
             {"numerP", Tekst},
             {"numerO", Tekst},
             {"numerB", Tekst},
             {"data", Data},
             {"aktywna", Flaga},
             {"REC_LISTA", Tekst}},
            {QStringLiteral("CONSTRAINT D_PULE_PROFIL FOREIGN KEY (id_profil) REFERENCES "
                            "D_SWIAD(ids) ON DELETE CASCADE")}};
}

TabelaSchematu lekiBaza()
{
    TabelaSchematu t{QStringLiteral("D_LEKI_BAZA"),
                     {{"idbl", Klucz}, {"grupa", Tekst}, {"nazwa", Tekst}, {"receptura", Flaga}},
                     {}};
    t.kolumny += teksty({"Dawakowanie", "Postac", "Dawka", "IloscWOpakowaniu", "JednostkaMiary",
                         "Ilosc", "Tresc", "odplatnosc"});
    return t;
}

TabelaSchematu badania()
{
    return {QStringLiteral("D_BADANIA"),
            {{"idbad", Klucz},
             {"id_pacjent", Liczba},
             {"typ", Liczba},
             {"id_profil", Liczba},
             {"nazwa", Tekst},
             {"data", Data},
             {"opis", Tekst},
             {"cena", Rzeczywista},
             {"NOWY_TYP", Liczba},
             {"NAZWA_WYDRUK", Tekst},
             {"DOKUMENTY", Tekst}},
            {QStringLiteral("CONSTRAINT D_BADANIA_PAC FOREIGN KEY (id_pacjent) REFERENCES "
                            "D_PACJENT(idp) ON DELETE CASCADE")}};
}

// No foreign key: deleting a profile leaves its templates in place.
TabelaSchematu typyBadan()
{
    TabelaSchematu t{QStringLiteral("D_BADANIA_TYP"),
                     {{"idbadtyp", Klucz},
                      {"id_profil", Liczba},
                      {"nazwaSkrot", Tekst},
                      {"nazwa", Tekst},
                      {"zdjecia", Flaga}},
                     {}};
    t.kolumny += teksty({"pole1", "pole2", "pole3"});
    t.kolumny += {{"aktywne", Flaga}};
    t.kolumny += teksty({"szablon", "szablon_wnioski", "pole4", "pole5", "pole6"});
    return t;
}

TabelaSchematu slowniki()
{
    return {QStringLiteral("sl_opisy_form"),
            {{"id", Klucz},
             {"idst", Liczba},
             {"pozycja", Liczba},
             {"grupa", Tekst},
             {"kod", Tekst},
             {"nazwa", Tekst},
             {"kolor", Liczba},
             {"typ", Tekst}},
            {}};
}

QString cudzyslow(const QString& nazwa)
{
    return u'"' + nazwa + u'"';
}

bool wykonaj(QSqlDatabase db, const QString& sql, QString* blad)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (blad)
        *blad = q.lastError().text() + QLatin1String(" [") + sql + u']';
    return false;
}

bool maTabele(QSqlDatabase db, const QString& tabela)
{
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("select 1 from sqlite_master where type='table' and name=? collate nocase"));
    q.addBindValue(tabela);
    return q.exec() && q.next();
}

bool maKluczObcy(QSqlDatabase db, const QString& tabela)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(cudzyslow(tabela))) && q.next();
}

// SQLite cannot drop a constraint: the table is written anew without it.
bool przebudujBezKluczaObcego(QSqlDatabase db, const TabelaSchematu& t, QString* blad)
{
    QStringList wspolne;
    QStringList wartosci;
    for (const KolumnaSchematu& k : t.kolumny) {
        if (!MaKolumne(db, t.nazwa, k.nazwa))
            continue;
        wspolne.append(cudzyslow(k.nazwa));
        // Older files let a flag be empty; the new column takes it as not set.
        wartosci.append(k.typ == Flaga ? QStringLiteral("coalesce(%1,0)").arg(cudzyslow(k.nazwa))
                                       : cudzyslow(k.nazwa));
    }
    TabelaSchematu nowa = t;
    nowa.nazwa = t.nazwa + QLatin1String("_nowa");
    return wykonaj(db, nowa.instrukcjaTworzenia(), blad) &&
           wykonaj(db,
                   QStringLiteral("insert into %1 (%2) select %3 from %4")
                       .arg(cudzyslow(nowa.nazwa), wspolne.join(u','), wartosci.join(u','),
                            cudzyslow(t.nazwa)),
                   blad) &&
           wykonaj(db, QStringLiteral("drop table %1").arg(cudzyslow(t.nazwa)), blad) &&
           wykonaj(db,
                   QStringLiteral("alter table %1 rename to %2")
                       .arg(cudzyslow(nowa.nazwa), cudzyslow(t.nazwa)),
                   blad);
}

// The first profile of a file that had no profile names yet becomes
// "profil 1" with number "1".
bool nazwijPierwszyProfil(QSqlDatabase db, QString* blad)
{
    return wykonaj(db,
                   QStringLiteral("update D_SWIAD set PROFIL_NAZWA='profil 1', PROFIL_NR='1' "
                                  "where ids=(select ids from D_SWIAD where "
                                  "coalesce(PROFIL_NR,'')='' order by rowid limit 1)"),
                   blad);
}

bool uzupelnijTabele(QSqlDatabase db, const TabelaSchematu& t, QString* blad)
{
    if (!maTabele(db, t.nazwa))
        return wykonaj(db, t.instrukcjaTworzenia(), blad);
    for (const KolumnaSchematu& k : t.kolumny) {
        if (MaKolumne(db, t.nazwa, k.nazwa))
            continue;
        if (!wykonaj(db,
                     QStringLiteral("alter table %1 add column %2 %3")
                         .arg(cudzyslow(t.nazwa), cudzyslow(k.nazwa), k.typ),
                     blad))
            return false;
        if (t.nazwa == QLatin1String("D_SWIAD") && k.nazwa == QLatin1String("PROFIL_NR") &&
            !nazwijPierwszyProfil(db, blad))
            return false;
        // The old text column of compounded drugs moves into the memo once.
        if (t.nazwa == QLatin1String("D_LEKI") && k.nazwa == QLatin1String("trescRecptury") &&
            MaKolumne(db, t.nazwa, QStringLiteral("Tresc")) &&
            !wykonaj(db, QStringLiteral("update D_LEKI set trescRecptury=Tresc"), blad))
            return false;
    }
    if (t.ograniczenia.isEmpty() && maKluczObcy(db, t.nazwa))
        return przebudujBezKluczaObcego(db, t, blad);
    return true;
}

// Indexes the patient base and the cascading deletes need on a file of a
// million patients: PESEL look-ups (window, import, eWUS), the list in Polish
// order (the sort key, holding beside it what the filters test, so a filtered
// list is read from the index alone, already in order) and the rows of one
// patient. Nothing here needs a function or collation of the program's own:
// any SQLite tool can check and write the file.
QList<QPair<QString, QString>> indeksyKluczyTekstow()
{
    QList<QPair<QString, QString>> indeksy;
    for (const KluczTekstuPacjenta& k : KluczeTekstowPacjenta) {
        const QString nazwa = QString::fromLatin1(k.kolumna).toUpper();
        indeksy.append({QStringLiteral("IX_D_PACJENT_%1").arg(nazwa),
                        QStringLiteral("create index if not exists IX_D_PACJENT_%1 on "
                                       "D_PACJENT(%2)")
                            .arg(nazwa, QLatin1String(k.klucz))});
        indeksy.append({QStringLiteral("TR_D_PACJENT_KLUCZ_%1").arg(nazwa),
                        QStringLiteral("create trigger if not exists TR_D_PACJENT_KLUCZ_%1 after "
                                       "update of %2 on D_PACJENT when new.%3 is old.%3 and "
                                       "new.%2 is not old.%2 begin update D_PACJENT set %3=null "
                                       "where idp=new.idp; end")
                            .arg(nazwa, QLatin1String(k.kolumna), QLatin1String(k.klucz))});
    }
    return indeksy;
}

const QList<QPair<QString, QString>>& indeksyBazy()
{
    static const QList<QPair<QString, QString>> indeksy =
        QList<QPair<QString, QString>>{
            {QStringLiteral("IX_D_PACJENT_PESEL"),
             QStringLiteral("create index if not exists IX_D_PACJENT_PESEL on D_PACJENT(pesel)")},
            {QStringLiteral("IX_D_PACJENT_NAZWISKO"),
             QStringLiteral("create index if not exists IX_D_PACJENT_NAZWISKO on "
                            "D_PACJENT(%1, idp, nazwisko, data_ur, pesel)")
                 .arg(QLatin1String(KolumnaKluczaSortowania))},
            // A name changed by another tool loses its key, so that the program
            // makes it anew; the program's own saves write both at once.
            {QStringLiteral("TR_D_PACJENT_KLUCZ"),
             QStringLiteral("create trigger if not exists TR_D_PACJENT_KLUCZ after update of "
                            "nazwisko, imie on D_PACJENT when new.%1 is old.%1 and "
                            "(new.nazwisko is not old.nazwisko or new.imie is not old.imie) "
                            "begin update D_PACJENT set %1=null where idp=new.idp; end")
                 .arg(QLatin1String(KolumnaKluczaSortowania))},
            {QStringLiteral("IX_D_BADANIA_PACJENT"),
             QStringLiteral(
                 "create index if not exists IX_D_BADANIA_PACJENT on D_BADANIA(id_pacjent)")},
            {QStringLiteral("IX_D_RECEPTA_PACJENT"),
             QStringLiteral(
                 "create index if not exists IX_D_RECEPTA_PACJENT on D_RECEPTA(id_pacjent)")},
            // Every number taken is first looked for on the prescriptions.
            {QStringLiteral("IX_D_RECEPTA_NUMER"),
             QStringLiteral("create index if not exists IX_D_RECEPTA_NUMER on D_RECEPTA(numer)")},
            {QStringLiteral("IX_D_LEKI_RECEPTA"),
             QStringLiteral("create index if not exists IX_D_LEKI_RECEPTA on D_LEKI(id_recepta)")},
            // The header clicks of the patient list: each order read from an
            // index, so its first rows come without sorting a million rows. The
            // row id ends every index, so ties keep the order of idp.
            {QStringLiteral("IX_D_PACJENT_DATA_UR"),
             QStringLiteral("create index if not exists IX_D_PACJENT_DATA_UR on D_PACJENT(%1)")
                 .arg(KluczDatyUrodzenia())}} +
        indeksyKluczyTekstow();
    return indeksy;
}

// What the file holds of the indexes and triggers: their names, and which
// indexes need the collation POLSKI. Older versions kept the name index in
// that collation, which only the program registers: the sqlite3 shell could
// neither check such a file nor write a patient into it.
struct IndeksyPliku {
    QStringList nazwy;
    QStringList polskie;
};

bool czytajIndeksy(QSqlDatabase db, IndeksyPliku& indeksy, QString* blad)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select name, type='index' and instr(upper(sql),'POLSKI')>0 "
                               "from sqlite_master where type in ('index','trigger')"))) {
        if (blad)
            *blad = q.lastError().text();
        return false;
    }
    while (q.next()) {
        indeksy.nazwy << q.value(0).toString();
        if (q.value(1).toInt() != 0)
            indeksy.polskie << q.value(0).toString();
    }
    return true;
}

bool usunIndeksyPolskie(QSqlDatabase db, IndeksyPliku& indeksy, QString* blad,
                        ZgodaNaZapis* zgoda = nullptr)
{
    if (!indeksy.polskie.isEmpty() && zgoda && !(*zgoda)())
        return false;
    for (const QString& nazwa : std::as_const(indeksy.polskie)) {
        if (!wykonaj(db, QStringLiteral("drop index %1").arg(cudzyslow(nazwa)), blad))
            return false;
        // A dropped index of the program's own name is made anew below.
        indeksy.nazwy.removeAll(nazwa);
    }
    indeksy.polskie.clear();
    return true;
}

// Creates what is missing; a file that has everything is not written to.
bool utworzIndeksy(QSqlDatabase db, const IndeksyPliku& indeksy, QString* blad,
                   ZgodaNaZapis* zgoda = nullptr)
{
    for (const auto& [nazwa, instrukcja] : indeksyBazy()) {
        if (indeksy.nazwy.contains(nazwa, Qt::CaseInsensitive))
            continue;
        if ((zgoda && !(*zgoda)()) || !wykonaj(db, instrukcja, blad))
            return false;
    }
    return true;
}

} // namespace

QString TabelaSchematu::instrukcjaTworzenia() const
{
    QStringList czesci;
    for (const KolumnaSchematu& k : kolumny)
        czesci.append(cudzyslow(k.nazwa) + u' ' + k.typ);
    czesci += ograniczenia;
    return QStringLiteral("create table %1 (%2)")
        .arg(cudzyslow(nazwa), czesci.join(QLatin1String(", ")));
}

const QList<TabelaSchematu>& schematBazy()
{
    static const QList<TabelaSchematu> tabele = {
        daneJednostki(), lekarze(),  swiadczeniodawcy(), pacjenci(),  recepty(), leki(),
        pule(),          lekiBaza(), badania(),          typyBadan(), slowniki()};
    return tabele;
}

bool ZgodaNaZapis::operator()()
{
    if (m_sprawdzono)
        return m_zgoda;
    m_sprawdzono = true;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
        m_uszkodzony = JestUszkodzeniemBazy(q.lastError());
        m_blad = q.lastError().text();
        return false;
    }
    const QString wynik = q.next() ? q.value(0).toString() : QString();
    if (q.lastError().isValid()) {
        m_uszkodzony = JestUszkodzeniemBazy(q.lastError());
        m_blad = q.lastError().text();
        return false;
    }
    q.finish();
    m_uszkodzony = wynik != QLatin1String("ok");
    if (m_uszkodzony)
        m_blad = wynik;
    m_zgoda = !m_uszkodzony;
    return m_zgoda;
}

bool ZapewnijIndeksy(QSqlDatabase db, ZgodaNaZapis& zgoda)
{
    // Failures are harmless here: a read-only file simply stays as it is,
    // and the patient list then computes its order itself.
    // A file of the previous version is current but has no sort keys yet.
    for (const QString& klucz : KolumnyKluczyPacjenta())
        if (!MaKolumne(db, QStringLiteral("D_PACJENT"), klucz) && zgoda())
            wykonaj(
                db,
                QStringLiteral("alter table D_PACJENT add column %1 BLOB").arg(cudzyslow(klucz)),
                nullptr);
    // Read before the keys are filled, which changes no index or trigger.
    IndeksyPliku indeksy;
    if (czytajIndeksy(db, indeksy, nullptr))
        usunIndeksyPolskie(db, indeksy, nullptr, &zgoda);
    // Keys first: filling them into an indexed column costs more.
    ZapewnijKluczeSortowania(db, nullptr, std::ref(zgoda));
    utworzIndeksy(db, indeksy, nullptr, &zgoda);
    return !zgoda.uszkodzony();
}

bool MaKolumne(QSqlDatabase db, const QString& tabela, const QString& kolumna)
{
    // SQLite answers from the schema it holds, as PRAGMA table_info would,
    // without a statement and the record Qt makes of every column.
    if (sqlite3* uchwyt = sqliteHandle(db))
        return sqlite3_table_column_metadata(uchwyt, nullptr, tabela.toUtf8().constData(),
                                             kolumna.toUtf8().constData(), nullptr, nullptr,
                                             nullptr, nullptr, nullptr) == SQLITE_OK;
    return db.record(tabela).indexOf(kolumna) >= 0;
}

bool AktualizujSchemat(QSqlDatabase db, QString* blad, QSqlError* bladSql)
{
    // Two copies starting on an old file at once: the second waits for the
    // first one's upgrade, then finds nothing left to do.
    TransakcjaZapisu transakcja(db);
    if (!transakcja.rozpoczeta()) {
        if (blad)
            *blad = transakcja.blad();
        if (bladSql)
            *bladSql = transakcja.bladSql();
        return false;
    }
    for (const TabelaSchematu& t : schematBazy()) {
        if (!uzupelnijTabele(db, t, blad))
            return false;
    }
    IndeksyPliku indeksy;
    if (!czytajIndeksy(db, indeksy, blad) || !usunIndeksyPolskie(db, indeksy, blad) ||
        !utworzIndeksy(db, indeksy, blad))
        return false;
    if (!transakcja.zatwierdz()) {
        if (blad)
            *blad = transakcja.blad();
        if (bladSql)
            *bladSql = transakcja.bladSql();
        return false;
    }
    return true;
}
