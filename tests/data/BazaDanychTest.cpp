/*
 * Tests the data module TDataModuleFak on real SQLite files. The tests cover an empty file getting
 * the whole schema, an old layout being upgraded once in a single step with its data fix-ups, and
 * a failed or blocked upgrade leaving the file byte for byte as it was. Other tests cover text and
 * damaged files being refused or fenced off from writes, read-only files, bound parameters, row
 * saving, cascading deletes and Polish sort order. Each test gets a new module in SetUp and checks
 * both what the module returns and what the recorded dialogs told the user. The helpers give the
 * expected schema, read a table's real columns, fetch one value, build an old file and overwrite
 * one page.
 */
#include "BlokadaPliku.h"
#include "KestrinTest.h"
#include "TylkoDoOdczytu.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

// Every table of a current data file with its columns, as the program and its
// older versions use them.
const QMap<QString, QStringList>& pelnySchemat()
{
    // Built once on first use. QMap keeps the tables in key order, which does not matter; the
    // order of the columns within each list matters when the columns are compared in order.
    static const QMap<QString, QStringList> tabele = {
        {"D_SWIAD", {"ids",          "Nazwa1",          "Nazwa2",    "Nazwa3",
                     "Nazwa4",       "Nazwa5",          "Nazwa6",    "Pieczatka",
                     "LekarzImie",   "LekarzaNaz",      "LekarzPWZ", "LekarzSpecjalizacja",
                     "ID_OU_SW",     "PROFIL_NAZWA",    "PROFIL_NR", "NAGLOWEK",
                     "STOPKA",       "SZABLONY_WLASNE", "PASS",      "logoBadanie",
                     "TYP_PROFILU",  "BADANIE_1",       "BADANIE_2", "BADANIE_3",
                     "LEKARZ_TYTUL", "LekarzTelefon"}},
        {"D_PACJENT",
         {"idp", "imie", "nazwisko", "pesel", "data_ur", "kod", "miejscowosc", "ulica",
          "numerDomu", "mumerMieszkania", "telefon", "uprawnienia", "oddzialNFZ", "innyDokument",
          "proF", "proA", "przewlekle", "opis", "kluczSortowania", "kluczImienia",
          "kluczMiejscowosci", "kluczTelefonu"}},
        {"D_RECEPTA",
         {"idr", "id_pacjent", "numer", "data", "proF", "proA", "przewlekle", "Realizacja",
          "data_realizacji", "uprawnienia", "oddzialNFZ", "druk", "cykliczna", "id_badRecepta",
          "typRecepty"}},
        {"D_LEKI",
         {"idl",
          "id_recepta",
          "nazwa",
          "receptura",
          "Dawakowanie",
          "Postac",
          "Dawka",
          "IloscWOpakowaniu",
          "JednostkaMiary",
          "Ilosc",
          "Tresc",
          "cCito",
          "NieZamieniac",
          "odplatnosc",
          "psychotrop",
          "calkowitaIloscSubstW",
          "calkowitaIloscSubstT",
          "DawkaJednorazowa",
          "DawkaDobowa",
          "trescRecptury"}},
        {"D_PULE",
         {"idpuli", "id_profil", "numerP", "numerO", "numerB", "data", "aktywna", "REC_LISTA"}},
        {"D_LEKI_BAZA",
         {"idbl", "grupa", "nazwa", "receptura", "Dawakowanie", "Postac", "Dawka",
          "IloscWOpakowaniu", "JednostkaMiary", "Ilosc", "Tresc", "odplatnosc"}},
        {"D_BADANIA",
         {"idbad", "id_pacjent", "typ", "id_profil", "nazwa", "data", "opis", "cena", "NOWY_TYP",
          "NAZWA_WYDRUK", "DOKUMENTY"}},
        {"D_BADANIA_TYP",
         {"idbadtyp", "id_profil", "nazwaSkrot", "nazwa", "zdjecia", "pole1", "pole2", "pole3",
          "aktywne", "szablon", "szablon_wnioski", "pole4", "pole5", "pole6"}},
        {"sl_opisy_form", {"id", "idst", "pozycja", "grupa", "kod", "nazwa", "kolor", "typ"}},
        {"DANE_JEDNOSTKI",
         {"idj", "kod", "nazwa1", "nazwa2", "nazwa3", "umowa", "nazwa4", "nazwa5", "nazwa6",
          "nazwa7", "logo", "nazwa_skrot"}},
        {"LEKARZE",
         {"idl", "kodLekarza", "nazwa1", "nazwa2", "nazwa3", "numer_umowy", "PodpisL1", "PodpisL2",
          "domyslnySwiad"}},
    };
    return tabele;
}

QStringList kolumny(TDataModuleFak& dane, const QString& tabela)
{
    // A table that is not in the file gives an empty record, and so an empty list, so a missing
    // table fails the comparison rather than the helper.
    const QSqlRecord rekord = dane.ADOBaza.database().record(tabela);
    QStringList nazwy;
    for (int i = 0; i < rekord.count(); ++i)
        nazwy << rekord.fieldName(i);
    return nazwy;
}

QVariant jednaWartosc(TDataModuleFak& dane, const QString& sql)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT can only be used in functions returning
    // void. After a failure the function still goes on and returns an invalid QVariant.
    EXPECT_TRUE(dane.WykonajSQL(sql, true)) << qPrintable(dane.OstatniBlad());
    // Only the first column of the first row is returned; a query with no rows gives an invalid
    // QVariant.
    if (!dane.ADOQuery.next())
        return QVariant();
    return dane.ADOQuery.value(0);
}

} // namespace

class BazaDanychTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // A new module for every test, so no connection, error text or damage mark carries over.
        dane = std::make_unique<TDataModuleFak>();
    }
    void TearDown() override
    {
        // The module and its connections go first, before the base class tears down.
        dane.reset();
        KestrinTest::TearDown();
    }

    // A new file has the columns in their order; an upgraded one has them
    // all, the added ones at the end.
    void oczekujPelnegoSchematu(bool wKolejnosci = true)
    {
        for (auto it = pelnySchemat().begin(); it != pelnySchemat().end(); ++it) {
            QStringList jest = kolumny(*dane, it.key());
            QStringList oczekiwane = it.value();
            // For an upgraded file, sorting both lists compares the names as sets, because the
            // added columns are appended after the old ones. In the old D_PACJENT, for example,
            // idp comes before proA, and opis follows them.
            if (!wKolejnosci) {
                jest.sort();
                oczekiwane.sort();
            }
            EXPECT_EQ(jest, oczekiwane) << qPrintable(it.key());
        }
    }

    // A file written by an older version: fewer columns, some rows, the old
    // foreign key of the templates, and flag columns still allowed to be empty
    // (NULL), as the old engine left them, in every table that has flags.
    QString staryPlik()
    {
        // The old file is built through a connection of its own, which closes when the function
        // returns, before the test connects the module.
        const QString plik = writeFile("stary.kvz", QByteArray());
        DatabaseConnection polaczenie("stary", false);
        polaczenie.setFileName(plik);
        EXPECT_TRUE(polaczenie.open());
        QSqlQuery q(polaczenie.database());
        // The flag columns are declared "logical" with no NOT NULL, so rows that leave them out
        // store NULL, and one row stores -1 as a set flag. D_BADANIA_TYP keeps a cascading foreign
        // key to D_SWIAD, and its third row has no profile and no names.
        const char* instrukcje[] = {
            "create table D_SWIAD (ids INTEGER PRIMARY KEY AUTOINCREMENT, Nazwa1 TEXT, Nazwa2 TEXT,"
            " Nazwa3 TEXT, Nazwa4 TEXT, Nazwa5 TEXT, Nazwa6 TEXT, Pieczatka TEXT, LekarzImie TEXT,"
            " LekarzaNaz TEXT, LekarzPWZ TEXT, LekarzSpecjalizacja TEXT)",
            "insert into D_SWIAD (Nazwa1) values ('Gabinet A')",
            "insert into D_SWIAD (Nazwa1) values ('Gabinet B')",
            "create table D_PACJENT (idp INTEGER PRIMARY KEY AUTOINCREMENT, imie TEXT,"
            " nazwisko TEXT, pesel TEXT, proF logical, proA logical)",
            "insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Łukasiewicz')",
            "insert into D_PACJENT (imie, nazwisko, proF, proA) values ('Ewa', 'Nowak', 1, -1)",
            "create table D_RECEPTA (idr INTEGER PRIMARY KEY AUTOINCREMENT, id_pacjent INTEGER,"
            " numer TEXT, data date, proF logical, proA logical, Realizacja logical,"
            " druk logical, cykliczna logical, CONSTRAINT D_RECEPTA_PAC FOREIGN KEY"
            " (id_pacjent) REFERENCES D_PACJENT(idp) ON DELETE CASCADE)",
            "insert into D_RECEPTA (id_pacjent, numer) values (1, '123')",
            "insert into D_RECEPTA (id_pacjent, numer, druk) values (1, '456', 1)",
            "create table D_LEKI (idl INTEGER PRIMARY KEY AUTOINCREMENT, id_recepta INTEGER,"
            " nazwa TEXT, receptura logical, Tresc TEXT, cCito logical, NieZamieniac logical,"
            " CONSTRAINT D_LEKI_REC FOREIGN KEY (id_recepta) REFERENCES"
            " D_RECEPTA(idr) ON DELETE CASCADE)",
            "insert into D_LEKI (id_recepta, nazwa, Tresc) values (1, 'Rp. maść', 'Acidi "
            "salicylici 2,0')",
            "create table D_PULE (idpuli INTEGER PRIMARY KEY AUTOINCREMENT, id_profil INTEGER,"
            " numerP TEXT, numerO TEXT, numerB TEXT, data date, aktywna logical,"
            " CONSTRAINT D_PULE_PROFIL FOREIGN KEY (id_profil) REFERENCES D_SWIAD(ids)"
            " ON DELETE CASCADE)",
            "insert into D_PULE (id_profil, numerP) values (1, '0100000001')",
            "create table D_LEKI_BAZA (idbl INTEGER PRIMARY KEY AUTOINCREMENT, grupa TEXT,"
            " nazwa TEXT, receptura logical, Tresc TEXT)",
            "insert into D_LEKI_BAZA (nazwa) values ('Maść własna')",
            "create table D_BADANIA_TYP (idbadtyp INTEGER PRIMARY KEY AUTOINCREMENT,"
            " id_profil INTEGER, nazwaSkrot TEXT, nazwa TEXT, zdjecia logical, pole1 varchar(100),"
            " pole2 varchar(100), pole3 varchar(100), aktywne logical,"
            " CONSTRAINT D_BADANIA_TYP_PROFIL"
            " FOREIGN KEY (id_profil) REFERENCES D_SWIAD(ids) ON DELETE CASCADE)",
            "insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa) values (1, 'USG', 'USG jamy "
            "brzusznej')",
            "insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, zdjecia, pole1, aktywne)"
            " values (2, 'EKG', 'EKG spoczynkowe', 1, 'Rytm', -1)",
            "insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, aktywne)"
            " values (NULL, NULL, NULL, 0)",
        };
        // Each statement is checked on its own, with its SQL as the failure message.
        for (const char* sql : instrukcje)
            EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        return plik;
    }

    std::unique_ptr<TDataModuleFak> dane;
};

TEST_F(BazaDanychTest, EmptyFileGetsTheWholeSchemaInOneConnect)
{
    const QString plik = writeFile("nowy.kvz", QByteArray());
    ASSERT_TRUE(dane->PolaczBaze(plik)) << qPrintable(dane->OstatniBlad());
    // An empty file goes through the upgrade as well, so the user sees exactly one upgrade notice.
    EXPECT_EQ(dialogs.messages, QStringList{"Aktualizacja bazy danych..."});
    oczekujPelnegoSchematu();

    dane->RozlaczWszystko();
    dialogs.messages.clear();
    ASSERT_TRUE(dane->PolaczBaze(plik));
    // A second connect shows no notice: the first one left the file marked as current.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BazaDanychTest, TemplateIsCurrentAndCarriesOneProfile)
{
    // Both shipped template files are checked through copies, so the files in the build folder are
    // never changed.
    for (const char* szablon : {"tempdb", "tempdb_hlv"}) {
        const QString kopia = tempPath(QString::fromLatin1(szablon) + ".kvz");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIN_BIN_DIR "/") + szablon, kopia));
        ASSERT_TRUE(dane->PolaczBaze(kopia)) << qPrintable(dane->OstatniBlad());
        // A current template needs no upgrade, so no notice appears.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << szablon;
        oczekujPelnegoSchematu();
        EXPECT_EQ(jednaWartosc(*dane, "select PROFIL_NAZWA from D_SWIAD").toString(), "profil 1");
        // Disconnects before the next template's copy is connected.
        dane->RozlaczWszystko();
    }
}

TEST_F(BazaDanychTest, OldFileIsUpgradedOnceWithItsFixUps)
{
    const QString plik = staryPlik();
    ASSERT_TRUE(dane->PolaczBaze(plik)) << qPrintable(dane->OstatniBlad());
    EXPECT_EQ(dialogs.messages, QStringList{"Aktualizacja bazy danych..."});
    // The upgraded tables have their new columns at the end, so only the column names are
    // compared, not their order.
    oczekujPelnegoSchematu(false);

    // The first profile gets a name and number, the others stay empty.
    ASSERT_TRUE(dane->WykonajSQL("select PROFIL_NAZWA, PROFIL_NR from D_SWIAD order by ids", true));
    ASSERT_TRUE(dane->ADOQuery.next());
    EXPECT_EQ(dane->ADOQuery.value(0).toString(), "profil 1");
    EXPECT_EQ(dane->ADOQuery.value(1).toString(), "1");
    ASSERT_TRUE(dane->ADOQuery.next());
    // The second profile has no number, whether it is NULL or empty.
    EXPECT_TRUE(dane->ADOQuery.value(1).toString().isEmpty());

    // The compounded drug's text moved into the new column; rows kept.
    EXPECT_EQ(jednaWartosc(*dane, "select trescRecptury from D_LEKI").toString(),
              "Acidi salicylici 2,0");
    EXPECT_EQ(jednaWartosc(*dane, "select nazwisko from D_PACJENT").toString(), "Łukasiewicz");
    // The first patient's proF was left NULL in the old file and now reads as 0.
    EXPECT_EQ(jednaWartosc(*dane, "select proF from D_PACJENT").toInt(), 0);

    // Templates lost their foreign key: deleting a profile keeps them.
    EXPECT_EQ(jednaWartosc(*dane, "select count(*) from pragma_foreign_key_list('D_BADANIA_TYP')")
                  .toInt(),
              0);
    // Profile 1 owned the USG template; with the cascade gone, the row survives the profile's
    // deletion.
    ASSERT_TRUE(dane->WykonajSQL("delete from D_SWIAD where ids=1", false));
    EXPECT_EQ(jednaWartosc(*dane, "select nazwa from D_BADANIA_TYP").toString(),
              "USG jamy brzusznej");

    // The next connect leaves the file alone.
    ASSERT_TRUE(dane->WykonajSQL("update D_SWIAD set PROFIL_NR='' where ids=2", false));
    dane->RozlaczWszystko();
    dialogs.messages.clear();
    ASSERT_TRUE(dane->PolaczBaze(plik));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(jednaWartosc(*dane, "select PROFIL_NR from D_SWIAD where ids=2").toString(), "");
}

TEST_F(BazaDanychTest, OldFileWithEmptyFlagsIsUpgradedWithEveryRow)
{
    const QString plik = staryPlik();
    ASSERT_TRUE(dane->PolaczBaze(plik)) << qPrintable(dane->OstatniBlad());
    // ASSERT, because everything below reads data that only the upgrade prepares.
    ASSERT_EQ(dialogs.messages, QStringList{"Aktualizacja bazy danych..."});

    // The templates were written anew without their foreign key: every row
    // came along, an empty flag as "no", a set one (the old engine's -1 too)
    // as "yes".
    _BadaniaTypyLista szablony;
    ASSERT_TRUE(dane->WczytajTypyBadan(0, szablony, true)) << qPrintable(dane->OstatniBlad());
    // Three rows: the rebuild copied every row, including the one with no profile and no names.
    ASSERT_EQ(szablony.Ilosc(), 3);
    ASSERT_GE(szablony.ZnajdzPoId(1), 0);
    ASSERT_GE(szablony.ZnajdzPoId(2), 0);
    ASSERT_GE(szablony.ZnajdzPoId(3), 0);
    // The pointers are taken only after all three ids are found, so Pobierz always gets a valid
    // index.
    const _BadaniaTyp* usg = &szablony.Pobierz(szablony.ZnajdzPoId(1));
    const _BadaniaTyp* ekg = &szablony.Pobierz(szablony.ZnajdzPoId(2));
    const _BadaniaTyp* pusty = &szablony.Pobierz(szablony.ZnajdzPoId(3));
    EXPECT_EQ(usg->nazwa, "USG jamy brzusznej");
    // A NULL flag reads as false; on the EKG row, 1 and the old engine's -1 both read as true.
    EXPECT_FALSE(usg->zdjecia);
    EXPECT_FALSE(usg->aktywne);
    EXPECT_EQ(ekg->pole1, "Rytm");
    EXPECT_TRUE(ekg->zdjecia);
    EXPECT_TRUE(ekg->aktywne);
    // A NULL profile reads as 0.
    EXPECT_EQ(pusty->id_profil, 0);
    EXPECT_TRUE(pusty->nazwa.isEmpty());
    // The rebuild wrote real values into the flag columns, so no NULL is left in them.
    EXPECT_EQ(jednaWartosc(*dane, "select count(*) from D_BADANIA_TYP where zdjecia is null or "
                                  "aktywne is null")
                  .toInt(),
              0);

    // Empty flags elsewhere read as "no".
    _PacjentInfo jan;
    jan.idp = 1;
    ASSERT_TRUE(dane->WczytajPacjenta(jan, false));
    EXPECT_EQ(jan.nazwisko, "Łukasiewicz");
    EXPECT_FALSE(jan.proF);
    EXPECT_FALSE(jan.proA);
    _PacjentInfo ewa;
    ewa.idp = 2;
    ASSERT_TRUE(dane->WczytajPacjenta(ewa, false));
    // The second patient stored proF as 1 and proA as -1; both read as true.
    EXPECT_TRUE(ewa.proF);
    EXPECT_TRUE(ewa.proA);

    _ReceptyLista recepty;
    // The default filter lists both prescriptions of patient 1.
    ASSERT_TRUE(dane->WczytajRecepty(1, recepty, FiltrRecept()));
    ASSERT_EQ(recepty.Ilosc(), 2);
    const _ReceptaInfo* pierwsza = ZnajdzRecepte(recepty, 1);
    ASSERT_TRUE(pierwsza);
    EXPECT_FALSE(pierwsza->druk);
    EXPECT_FALSE(pierwsza->Realizacja);
    ASSERT_EQ(pierwsza->leki.size(), 1);
    EXPECT_FALSE(pierwsza->leki[0].receptura);
    EXPECT_FALSE(pierwsza->leki[0].cCito);
    // The drug's text was moved from Tresc into trescRecptury by the upgrade.
    EXPECT_EQ(pierwsza->leki[0].trescRecptury, "Acidi salicylici 2,0");

    // A prescription with no print mark was never printed: it is listed for
    // printing, the printed one is not.
    FiltrRecept doWydruku;
    doWydruku.tylkoCykliczne = true;
    doWydruku.tylkoDoWydruku = true;
    // With both filters set, only "123" is listed: its druk was NULL, so it counts as not printed,
    // while "456" had druk 1.
    ASSERT_TRUE(dane->WczytajRecepty(1, recepty, doWydruku));
    ASSERT_EQ(recepty.Ilosc(), 1);
    EXPECT_EQ(recepty.Pobierz(0).numer, "123");

    // Tables with no flags to fix keep their rows too.
    EXPECT_EQ(jednaWartosc(*dane, "select numerP from D_PULE").toString(), "0100000001");
    EXPECT_EQ(jednaWartosc(*dane, "select nazwa from D_LEKI_BAZA").toString(), "Maść własna");
}

TEST_F(BazaDanychTest, FailedUpgradeLeavesTheFileAsItWas)
{
    const QString plik = staryPlik();
    {
        // A separate connection in its own block, closed before the module tries the upgrade.
        DatabaseConnection polaczenie("zepsuj", false);
        polaczenie.setFileName(plik);
        ASSERT_TRUE(polaczenie.open());
        // A view where a table must be created makes the upgrade fail half-way.
        ASSERT_TRUE(QSqlQuery(polaczenie.database()).exec("create view sl_opisy_form as select 1"));
    }
    EXPECT_FALSE(dane->PolaczBaze(plik));
    // A failed upgrade leaves no connection open.
    EXPECT_FALSE(dane->ADOBaza.isOpen());
    // Only the notice of the upgrade is shown here; why it failed is the
    // caller's to tell, once.
    EXPECT_EQ(dialogs.messages, QStringList{"Aktualizacja bazy danych..."});
    // The fixed Polish reason comes first, then a blank line and SQLite's own text in parentheses.
    EXPECT_TRUE(dane->OstatniBlad().startsWith("Nie udało się zaktualizować bazy danych. Plik nie "
                                               "został zmieniony. Baza danych zgłosiła błąd.\n\n("))
        << qPrintable(dane->OstatniBlad());

    // Read by a fresh connection, the file has neither PROFIL_NAZWA nor opis, which the upgrade
    // adds, so its earlier steps were undone.
    DatabaseConnection sprawdz("sprawdz", true);
    sprawdz.setFileName(plik);
    ASSERT_TRUE(sprawdz.open());
    EXPECT_EQ(sprawdz.database().record("D_SWIAD").indexOf("PROFIL_NAZWA"), -1);
    EXPECT_EQ(sprawdz.database().record("D_PACJENT").indexOf("opis"), -1);
}

// Another copy reading the file lets the upgrade write but not commit: the
// reason is told in Polish by SQLite's code.
TEST_F(BazaDanychTest, UpgradeThatCannotBeCommittedSaysWhy)
{
    const QString plik = staryPlik();
    const QByteArray przed = readFile(plik);
    {
        // While czytelnik holds the file for reading in this block, the module's connect must
        // fail.
        BlokadaPliku czytelnik(*dane, plik, BlokadaPliku::Odczyt);
        ASSERT_TRUE(czytelnik.zajety());
        EXPECT_FALSE(dane->PolaczBaze(plik));
    }
    EXPECT_TRUE(dane->OstatniBlad().startsWith(
        "Nie udało się zaktualizować bazy danych. Plik nie został zmieniony. Plik bazy danych "
        "jest zajęty przez inną kopię programu. Spróbuj ponownie za chwilę.\n\n("))
        << qPrintable(dane->OstatniBlad());
    // Byte for byte the same as before the attempt.
    EXPECT_EQ(readFile(plik), przed);
}

TEST_F(BazaDanychTest, TextFileIsRefusedUnchanged)
{
    // Plain text, not a database.
    const QByteArray tresc = "Lista pacjentów na jutro\n";
    const QString plik = writeFile("notatki.kvz", tresc);
    EXPECT_FALSE(dane->PolaczBaze(plik));
    EXPECT_FALSE(dane->ADOBaza.isOpen());
    // No upgrade notice either: the file is refused before any upgrade starts.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(readFile(plik), tresc);
}

TEST_F(BazaDanychTest, WykonajSQLReportsErrorsAsFalse)
{
    // With no connection yet, a query returns false.
    EXPECT_FALSE(dane->WykonajSQL("select 1", true)); // not connected
    ASSERT_TRUE(dane->PolaczBaze(writeFile("a.kvz", QByteArray())));
    EXPECT_TRUE(dane->WykonajSQL("select 1", true));
    // A syntax error, an unknown table and an unknown column each give false, not an exception.
    EXPECT_FALSE(dane->WykonajSQL("selec 1", true));
    EXPECT_FALSE(dane->WykonajSQL("select * from BRAK", true));
    EXPECT_FALSE(dane->WykonajSQL("select brak from D_SWIAD", true));
    // A prescription of a patient that does not exist breaks the foreign key.
    EXPECT_FALSE(dane->WykonajSQL("insert into D_RECEPTA (id_pacjent) values (?)", false, {999}));
    EXPECT_FALSE(dane->OstatniBlad().isEmpty());
}

TEST_F(BazaDanychTest, ValuesAreBoundNotSpliced)
{
    ASSERT_TRUE(dane->PolaczBaze(writeFile("a.kvz", QByteArray())));
    // The text holds a quote, a double quote, a semicolon and a comment marker; spliced into the
    // SQL, it would change the statement.
    const QString nazwisko = "O'Brien\"; drop table D_PACJENT; --";
    ASSERT_TRUE(dane->WykonajSQL("insert into D_PACJENT (nazwisko) values (?)", false, {nazwisko}));
    // Read back unchanged, which shows the value went in as a bound parameter.
    EXPECT_EQ(jednaWartosc(*dane, "select nazwisko from D_PACJENT").toString(), nazwisko);
}

TEST_F(BazaDanychTest, ZapiszWierszInsertsUpdatesAndNeverReusesIds)
{
    ASSERT_TRUE(dane->PolaczBaze(writeFile("a.kvz", QByteArray())));
    // -1 as the id means insert; the new id is returned. An existing id means update and returns
    // that same id.
    const qint64 pierwszy = dane->ZapiszWiersz("D_SWIAD", "ids", -1, {{"PROFIL_NAZWA", "A"}});
    ASSERT_GT(pierwszy, 0);
    EXPECT_EQ(dane->ZapiszWiersz("D_SWIAD", "ids", pierwszy, {{"PROFIL_NAZWA", "B"}}), pierwszy);
    EXPECT_EQ(jednaWartosc(*dane, "select PROFIL_NAZWA from D_SWIAD").toString(), "B");

    // Once the row is gone, an update by its id changes no rows and returns -1.
    ASSERT_TRUE(dane->WykonajSQL("delete from D_SWIAD where ids=?", false, {pierwszy}));
    // Another copy of the program deleted the row: the update is a failure.
    EXPECT_EQ(dane->ZapiszWiersz("D_SWIAD", "ids", pierwszy, {{"PROFIL_NAZWA", "C"}}), -1);
    const qint64 drugi = dane->ZapiszWiersz("D_SWIAD", "ids", -1, {{"PROFIL_NAZWA", "D"}});
    // A new row gets an id above the deleted one, so ids are never reused.
    EXPECT_GT(drugi, pierwszy);
}

TEST_F(BazaDanychTest, DeletingAPatientCascades)
{
    ASSERT_TRUE(dane->PolaczBaze(writeFile("a.kvz", QByteArray())));
    const qint64 p = dane->ZapiszWiersz("D_PACJENT", "idp", -1, {{"nazwisko", "Nowak"}});
    const qint64 r = dane->ZapiszWiersz("D_RECEPTA", "idr", -1, {{"id_pacjent", p}});
    // The chain runs from patient to prescription to drug, and from patient to examination;
    // deleting the patient must empty all three tables.
    ASSERT_GT(dane->ZapiszWiersz("D_LEKI", "idl", -1, {{"id_recepta", r}}), 0);
    ASSERT_GT(dane->ZapiszWiersz("D_BADANIA", "idbad", -1, {{"id_pacjent", p}}), 0);
    ASSERT_TRUE(dane->WykonajSQL("delete from D_PACJENT where idp=?", false, {p}));
    for (const char* tabela : {"D_RECEPTA", "D_LEKI", "D_BADANIA"})
        EXPECT_EQ(
            jednaWartosc(*dane, QStringLiteral("select count(*) from %1").arg(tabela)).toInt(), 0)
            << tabela;
}

TEST_F(BazaDanychTest, PytanieTakNieIsYesOnlyForTak)
{
    // One answer is used per question, in order.
    dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No,
                       DialogService::Answer::Cancel};
    EXPECT_TRUE(dane->PytanieTakNie("Usunąć?", 1));
    EXPECT_FALSE(dane->PytanieTakNie("Usunąć?", 1));
    EXPECT_FALSE(dane->PytanieTakNie("Usunąć?", 0));
    // Records whether each question made No the default. The second arguments 1, 1 and 0 give
    // true, true and false. Cancel counts as No, like No itself.
    EXPECT_EQ(dialogs.taskDefaultNo, (QList<bool>{true, true, false}));
}

TEST_F(BazaDanychTest, PatientListIsInPolishOrder)
{
    ASSERT_TRUE(dane->PolaczBaze(writeFile("a.kvz", QByteArray())));
    // Inserted out of order. Polish order puts a surname beginning with Ł between L and M, while
    // plain code-point order would put it after Z.
    for (const char* n : {"Zięba", "Łukasiewicz", "Lis", "Mazur"})
        ASSERT_GE(dane->ZapiszWiersz("D_PACJENT", "idp", -1, {{"nazwisko", QString::fromUtf8(n)}}),
                  0);
    // Opening the list fills the sort keys that SqlPacjenci orders by.
    ASSERT_TRUE(dane->OtworzListePacjentow());
    ASSERT_TRUE(dane->WykonajSQL(TDataModuleFak::SqlPacjenci, true));
    QStringList kolejnosc;
    while (dane->ADOQuery.next())
        kolejnosc << dane->ADOQuery.value("nazwisko").toString();
    EXPECT_EQ(kolejnosc, QStringList({"Lis", "Łukasiewicz", "Mazur", "Zięba"}));
}

TEST_F(BazaDanychTest, ReadOnlyFileIsSaidAtOpeningAndSavesFailInPolish)
{
    // The file itself, or the folder where SQLite must put its journal.
    for (const bool folder : {false, true}) {
        const QString katalog = tempPath(folder ? "folder" : "plik");
        QDir().mkpath(katalog);
        const QString plik = katalog + "/dane.kvz";
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIN_BIN_DIR "/tempdb"), plik));
        // A writable connect first brings the copied file up to date, so the read-only open has
        // nothing to write.
        ASSERT_TRUE(dane->PolaczBaze(plik)); // brought to this program's order once
        dane->RozlaczWszystko();
        const QByteArray przed = readFile(plik);

        TylkoDoOdczytu tylkoDoOdczytu(folder ? katalog : plik);
        // GTEST_SKIP ends the whole test here, including a case that has not run yet.
        if (!tylkoDoOdczytu.ok())
            GTEST_SKIP() << "cannot make a file read-only here";
        dialogs.messages.clear();
        // The open succeeds, and the user is told once that changes cannot be saved.
        ASSERT_TRUE(dane->PolaczBaze(plik)) << qPrintable(dane->OstatniBlad());
        EXPECT_EQ(dialogs.messages,
                  QStringList{"Plik z danymi [" + plik +
                              "] jest tylko do odczytu: można go przeglądać, ale zmian nie da "
                              "się w nim zapisać."})
            << folder;

        // It can be read...
        EXPECT_EQ(jednaWartosc(*dane, "select PROFIL_NAZWA from D_SWIAD").toString(), "profil 1");
        // ...and a save fails with a Polish reason, SQLite's words after it.
        _PacjentInfo pacjent;
        pacjent.nazwisko = "Nowak";
        // Saving fails with the Polish reason, followed by SQLite's text in parentheses.
        EXPECT_FALSE(dane->ZapiszPacjenta(pacjent));
        EXPECT_TRUE(dane->OstatniBlad().startsWith(
            "Plik z danymi jest tylko do odczytu: zmian nie można w nim zapisać.\n\n("))
            << qPrintable(dane->OstatniBlad());
        dane->RozlaczWszystko();
        // Neither reading nor the failed save changed a byte.
        EXPECT_EQ(readFile(plik), przed) << folder;
    }
}

namespace
{

// Writes garbage over one page of a database file.
void zniszczStrone(const QString& plik, qint64 strona, int rozmiarStrony)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page 3 with 4096-byte pages starts at byte 8192.
    ASSERT_TRUE(f.seek((strona - 1) * rozmiarStrony));
    // The whole page is overwritten with one repeated byte. An ASSERT here ends only this helper;
    // the calling test goes on.
    ASSERT_EQ(f.write(QByteArray(rozmiarStrony, char(0xA5))), rozmiarStrony);
}

} // namespace

class UszkodzonaBazaTest : public BazaDanychTest
{
protected:
    // A real, current data file with a few thousand patients; gives the first
    // page of each table's and index's rows.
    QString plikZPacjentami(QMap<QString, qint64>& stronyTabel, int& rozmiarStrony)
    {
        // A copy of the shipped current template, so opening it needs no upgrade.
        const QString plik = tempPath("dane.kvz");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KESTRIN_BIN_DIR "/tempdb"), plik));
        EXPECT_TRUE(dane->PolaczBaze(plik));
        // The recursive CTE counts from 1 to 3000, giving Nowak1 to Nowak3000, each with a
        // 200-character hex street. That spreads the table over many pages.
        EXPECT_TRUE(dane->WykonajSQL(
            "insert into D_PACJENT (nazwisko, imie, ulica) "
            "with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
            "select 'Nowak' || i, 'Jan', hex(zeroblob(100)) from n",
            false))
            << qPrintable(dane->OstatniBlad());
        // The patients' sort keys are filled: opening the file again has
        // nothing to write.
        EXPECT_TRUE(dane->OtworzListePacjentow()) << qPrintable(dane->OstatniBlad());
        // The page size is read from the file, so the damage lines up with a page.
        rozmiarStrony = jednaWartosc(*dane, "PRAGMA page_size").toInt();
        EXPECT_TRUE(dane->WykonajSQL(
            "select name, rootpage from sqlite_master where type in ('table','index')", true));
        while (dane->ADOQuery.next())
            stronyTabel[dane->ADOQuery.value(0).toString()] = dane->ADOQuery.value(1).toLongLong();
        // Disconnects, so the file can be damaged and opened again.
        dane->RozlaczWszystko();
        return plik;
    }
};

TEST_F(UszkodzonaBazaTest, DamageFoundWhileWorkingIsSaidOnceAndNothingMoreIsWritten)
{
    QMap<QString, qint64> strony;
    int rozmiar = 0;
    const QString plik = plikZPacjentami(strony, rozmiar);
    // D_PACJENT's root page is overwritten.
    zniszczStrone(plik, strony.value("D_PACJENT"), rozmiar);
    const QByteArray uszkodzony = readFile(plik);

    ASSERT_TRUE(dane->PolaczBaze(plik)) << qPrintable(dane->OstatniBlad());
    // Opening does not read the patients, so the damage is not noticed yet.
    EXPECT_TRUE(dialogs.messages.isEmpty());

    _PacjentInfo pacjent;
    pacjent.idp = 1500;
    // Reading patient 1500 goes through the damaged page: the read fails, the file is marked
    // damaged, and the user is told once, with its path.
    EXPECT_FALSE(dane->WczytajPacjenta(pacjent, false));
    EXPECT_TRUE(dane->PlikUszkodzony());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Plik z danymi [" + plik +
                                               "] jest uszkodzony. Program nie zapisze w nim już "
                                               "żadnych zmian. Zamknij program i przywróć plik z "
                                               "kopii zapasowej.\n\n("))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dane->OstatniBlad().startsWith("Plik z danymi jest uszkodzony"));

    // Tables that are still whole can be read, but nothing is written any
    // more, into them neither.
    _ReceptaWystawcaInfo profil;
    // D_SWIAD is still whole, so reading from it works.
    ASSERT_TRUE(dane->WczytajProfil(profil, 1, false));
    EXPECT_EQ(profil.PROFIL_NAZWA, "profil 1");
    // Writing is refused even into that whole table, with the damage as the reason.
    EXPECT_EQ(dane->ZapiszWiersz("D_SWIAD", "ids", -1, {{"PROFIL_NAZWA", "Nowy"}}), -1);
    EXPECT_TRUE(dane->OstatniBlad().startsWith("Plik z danymi jest uszkodzony"));
    _PacjentInfo nowy;
    nowy.nazwisko = "Kowalski";
    EXPECT_FALSE(dane->ZapiszPacjenta(nowy));
    // Still one message: later refusals do not tell the user again.
    EXPECT_EQ(dialogs.messages.size(), 1);

    dane->RozlaczWszystko();
    // Not one byte was written after the damage was found.
    EXPECT_EQ(readFile(plik), uszkodzony);
}

TEST_F(UszkodzonaBazaTest, DamageFoundAtOpeningRefusesTheFileUnchanged)
{
    // The file's first page (its header and table list), and the profiles,
    // which the first look at a file reads.
    for (const char* uszkodzenie : {"naglowek", "D_SWIAD"}) {
        QMap<QString, qint64> strony;
        int rozmiar = 0;
        const QString plik = plikZPacjentami(strony, rozmiar);
        // Page 1 holds the file header and its list of tables.
        zniszczStrone(plik, QLatin1String(uszkodzenie) == "naglowek" ? 1 : strony.value("D_SWIAD"),
                      rozmiar);
        const QByteArray uszkodzony = readFile(plik);
        dialogs.messages.clear();

        // Refused, with no message: the reason is left in OstatniBlad for the caller to show.
        EXPECT_FALSE(dane->PolaczBaze(plik)) << uszkodzenie;
        EXPECT_FALSE(dane->ADOBaza.isOpen());
        // The caller tells the user, with this reason.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(" | "));
        EXPECT_TRUE(dane->OstatniBlad().contains("uszkodzony") &&
                    dane->OstatniBlad().contains("Przywróć go z kopii zapasowej."))
            << qPrintable(dane->OstatniBlad());
        EXPECT_EQ(readFile(plik), uszkodzony) << uszkodzenie;
        // Removed, so that the next case can copy the template to the same path; QFile::copy does
        // not overwrite an existing file.
        QFile::remove(plik);
    }
}

// Opening that would write anything (an upgrade, an index, sort keys) checks
// the file first and writes nothing into a damaged one, whose damage lies
// where opening itself does not read: an index of PESEL numbers. A file that
// needs an upgrade is refused; a current one is read as it is, as when damage
// shows up later.
TEST_F(UszkodzonaBazaTest, DamagedFileThatOpeningWouldChangeIsLeftByteForByte)
{
    const struct {
        const char* opis;
        QStringList instrukcje; // what makes the file need writing at opening
        // Whether the module is expected to open the file despite the damage.
        bool otwarty;
    } przypadki[] = {
        {"older layout", {"alter table D_SWIAD drop column LekarzTelefon"}, false},
        {"previous version",
         {"drop trigger TR_D_PACJENT_KLUCZ", "drop index IX_D_PACJENT_NAZWISKO",
          "alter table D_PACJENT drop column kluczSortowania",
          "create index IX_D_PACJENT_POLSKI on D_PACJENT(nazwisko collate POLSKI)",
          "PRAGMA user_version=0"},
         true},
        {"sort keys missing", {"update D_PACJENT set kluczSortowania=null"}, true},
        {"index missing", {"drop index IX_D_RECEPTA_PACJENT"}, true},
    };
    for (const auto& p : przypadki) {
        QMap<QString, qint64> strony;
        int rozmiar = 0;
        const QString plik = plikZPacjentami(strony, rozmiar);
        {
            // The changes are made through another connection, closed at the end of the block and
            // before the damage is written.
            DatabaseConnection inny("inny", false);
            inny.setFileName(plik);
            ASSERT_TRUE(inny.open());
            for (const QString& instrukcja : p.instrukcje) {
                QSqlQuery q(inny.database());
                EXPECT_TRUE(q.exec(instrukcja)) << p.opis << qPrintable(q.lastError().text());
            }
        }
        // The PESEL index is the damaged page; opening does not read it for its own use.
        zniszczStrone(plik, strony.value("IX_D_PACJENT_PESEL"), rozmiar);
        const QByteArray uszkodzony = readFile(plik);
        dialogs.messages.clear();

        // Whether or not the file is opened, the check made before writing has marked it as
        // damaged.
        EXPECT_EQ(dane->PolaczBaze(plik), p.otwarty) << p.opis;
        EXPECT_TRUE(dane->PlikUszkodzony()) << p.opis;
        // Opened as it is: the user is warned once, and a save is refused.
        if (p.otwarty) {
            ASSERT_EQ(dialogs.messages.size(), 1) << p.opis;
            EXPECT_TRUE(dialogs.messages[0].startsWith(
                "Plik z danymi [" + plik +
                "] jest uszkodzony. Program nie zapisze w nim już żadnych zmian. Zamknij program "
                "i przywróć plik z kopii zapasowej.\n\n("))
                << p.opis << qPrintable(dialogs.messages[0]);
            _PacjentInfo nowy;
            nowy.nazwisko = "Kowalski";
            EXPECT_FALSE(dane->ZapiszPacjenta(nowy)) << p.opis;
        } else {
            // The caller tells the user, with this reason.
            EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(" | "));
            // Refused: the reason says that nothing was written.
            EXPECT_TRUE(dane->OstatniBlad().startsWith(
                "Plik z danymi [" + plik +
                "] jest uszkodzony. Program nic w nim nie zapisał. Przywróć go z kopii "
                "zapasowej.\n\n("))
                << p.opis << qPrintable(dane->OstatniBlad());
        }
        dane->RozlaczWszystko();
        EXPECT_EQ(readFile(plik), uszkodzony) << p.opis;
        // Removed, so the next case's copy can succeed.
        QFile::remove(plik);
    }
}
