/*
 * Tests ZrodlaLekow against small SQLite drug files built by PlikiLekow and connected through
 * BazaDanych. ZbudujZapytanie makes the SQL for a source kind, a filter and an optional ORDER BY
 * clause from Sortowanie. Uruchom then runs it into a QSqlQueryModel, reporting errors through a
 * string. The tests cover Polish-aware filtering and ordering, the row cap, and clear errors for
 * missing files, tables or columns. They also cover a per-statement time limit, and leaving the
 * drug files and the practice data file unlocked and unchanged. The practice's own drugs, stored
 * via LekWlasny, are read through the same path.
 */
#include "PlikiLekow.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "prescriptions/LekWlasny.h"
#include "prescriptions/ZrodlaLekow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

class ZrodlaLekowBazaTest : public TestZBaza
{
protected:
    // Every test starts with the sample register and refund files connected. The dialog messages
    // from connecting are cleared so each test sees only its own.
    void SetUp() override
    {
        TestZBaza::SetUp();
        ASSERT_TRUE(PlikiLekow::BazaLekow(tempPath("BazaLekow.mdb")));
        ASSERT_TRUE(PlikiLekow::Refundacja(tempPath("Refundacja_2024_05.mdb")));
        ASSERT_TRUE(baza->PolaczBazeLekow(tempPath("BazaLekow.mdb")));
        ASSERT_TRUE(baza->PolaczBazeRefundacji(tempPath("Refundacja_2024_05.mdb")));
        dialogs.messages.clear();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("kestrin.kvz"); }

    // Bazyl reads from ADOLeki and Wlasna from the practice file. Every other kind, including the
    // three refund lists, uses ADOLekiRefundacja.
    QSqlDatabase polaczenie(int rodzaj)
    {
        if (rodzaj == ZrodlaLekow::Bazyl)
            return baza->ADOLeki.database();
        return rodzaj == ZrodlaLekow::Wlasna ? baza->ADOBaza.database()
                                             : baza->ADOLekiRefundacja.database();
    }

    // The names the source gives for the filter, in the order shown.
    QStringList nazwy(int rodzaj, const ZrodlaLekow::Filtr& filtr,
                      const QString& sortowanie = QString())
    {
        // Runs the query as the program would, then lists the name column.
        QSqlQueryModel model;
        QString blad;
        EXPECT_TRUE(ZrodlaLekow::Uruchom(model, polaczenie(rodzaj),
                                         ZrodlaLekow::ZbudujZapytanie(rodzaj, filtr, sortowanie),
                                         rodzaj, blad))
            << qPrintable(blad);
        // QSqlQueryModel fetches rows lazily in batches. Without draining it, rowCount would stop
        // at the first batch and the 2000-row cap could not be seen.
        while (model.canFetchMore())
            model.fetchMore();
        QStringList wynik;
        for (int i = 0; i < model.rowCount(); ++i)
            wynik << model.record(i)
                         .value(rodzaj == ZrodlaLekow::Bazyl ? "NAZWA" : "nazwa")
                         .toString();
        return wynik;
    }
};

TEST_F(ZrodlaLekowBazaTest, FiltryNazwyPoPolskuBezWzgleduNaWielkoscLiter)
{
    ZrodlaLekow::Filtr f;
    f.nazwa = "para";
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f),
              QStringList({"Paracetamol Accord", "Paracetamol Biofarm"}));
    f.nazwa = "łó";
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList{"Łódzki syrop prawoślazowy"});
    f.nazwa = "ŻURAW";
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList{"Żurawinex"});
    f.nazwa = "O'Brien";
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList{"O'Brien Ointment"});
    f.nazwa = "%immun";
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList{"Immunoglobulinum humanum"});
    f.nazwa = "immun";
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList{"Immunoglobulinum humanum"});
    f.nazwa = "munog";
    // "munog" lies inside "Immunoglobulinum" yet matches nothing, so the name filter matches from
    // the start of the name only.
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList());
    f.nazwa = "x' or '1'='1";
    // A quote in the filter is taken as text: the injection-shaped input matches no row rather
    // than every row.
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f), QStringList());
    // Polish order: Ł after L, Ś after S, Ż last.
    const QStringList wszystkie = nazwy(ZrodlaLekow::Bazyl, {});
    EXPECT_EQ(wszystkie.first(), "Amotaks");
    EXPECT_EQ(wszystkie.last(), "Żurawinex");
    EXPECT_LT(wszystkie.indexOf("Łódzki syrop prawoślazowy"),
              wszystkie.indexOf("O'Brien Ointment"));
    EXPECT_LT(wszystkie.indexOf("Pyralgina"), wszystkie.indexOf("Ścinaczek maść"));
}

// Each refund list has its own filters, and set filters combine. Wyroby and Srodki come from
// separate lists, so an empty filter on Srodki yields its single sample.
TEST_F(ZrodlaLekowBazaTest, FiltryListRefundacyjnych)
{
    ZrodlaLekow::Filtr f;
    f.substancja = "metf";
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaLeki, f),
              QStringList{"Siofor 500, tabl. powl., 500 mg"});
    f = {};
    f.grupa = "hormon";
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaLeki, f),
              QStringList({"Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml",
                           "Łetrox 50, tabl., 50 µg"}));
    f = {};
    f.zakres = "cukrzyca";
    f.odplatnosc = "bez";
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaLeki, f),
              QStringList{"Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml"});
    f = {};
    f.grupa = "orto";
    f.odplatnosc = "30%";
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaWyroby, f),
              QStringList{"Accu-Chek Active, paski, 50 szt."});
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaSrodki, {}),
              QStringList{"Bebilon pepti 1, proszek, 400 g"});
    f = {};
    f.nazwa = "łe";
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaLeki, f), QStringList{"Łetrox 50, tabl., 50 µg"});
}

TEST_F(ZrodlaLekowBazaTest, SortowaniePoKolumnieWObuKierunkach)
{
    // Sorting by name goes through klucz_polski for Polish order, while other columns are
    // bracketed as plain column references.
    EXPECT_EQ(ZrodlaLekow::Sortowanie(ZrodlaLekow::RefundacjaLeki, "nazwa", false),
              " order by klucz_polski([nazwa]) asc");
    EXPECT_EQ(ZrodlaLekow::Sortowanie(ZrodlaLekow::RefundacjaLeki, "limit", true),
              " order by [limit] desc");
    // A name that is not a known column gives an empty clause, so nothing from it reaches the SQL.
    EXPECT_EQ(ZrodlaLekow::Sortowanie(ZrodlaLekow::RefundacjaLeki, "nazwa; drop table A1", true),
              QString());
    const QStringList rosnaco =
        nazwy(ZrodlaLekow::RefundacjaLeki, {},
              ZrodlaLekow::Sortowanie(ZrodlaLekow::RefundacjaLeki, "cenadetaliczna", false));
    // Price order is numeric: the cheapest item comes first, and the descending order starts where
    // the ascending one ends.
    EXPECT_EQ(rosnaco.first(), "Łetrox 50, tabl., 50 µg");
    EXPECT_EQ(rosnaco.last(), "Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml");
    const QStringList malejaco =
        nazwy(ZrodlaLekow::RefundacjaLeki, {},
              ZrodlaLekow::Sortowanie(ZrodlaLekow::RefundacjaLeki, "cenadetaliczna", true));
    EXPECT_EQ(malejaco.first(), rosnaco.last());
}

TEST_F(ZrodlaLekowBazaTest, RejestrPokazujeNajwyzej2000Wierszy)
{
    QList<PlikiLekow::WierszBazyl> duzo;
    // Zero-padded to four digits ("Preparat 0000" to "Preparat 2499"), so a prefix picks an exact
    // block.
    for (int i = 0; i < 2500; ++i)
        duzo.append({QStringLiteral("Preparat %1").arg(i, 4, 10, QChar('0')), "tabl.", "1 mg",
                     "30 szt.", "A01"});
    // Drops the existing connections before the larger file is connected in their place.
    baza->RozlaczWszystko();
    ASSERT_TRUE(PlikiLekow::BazaLekow(tempPath("duza.mdb"), duzo));
    ASSERT_TRUE(baza->PolaczBazeLekow(tempPath("duza.mdb")));
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, {}).size(), 2000);
    ZrodlaLekow::Filtr f;
    f.nazwa = "preparat 249";
    // "preparat 249" matches 2490..2499 only, giving 10 rows, so the cap applies to the result and
    // not before filtering.
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, f).size(), 10);
}

TEST_F(ZrodlaLekowBazaTest, BrakPlikuLubTabeliToKomunikatIPustaSiatka)
{
    QSqlQueryModel model;
    QString blad;
    baza->RozlaczRefundacje();
    // With the refund file disconnected, the run fails with a readable message and leaves the grid
    // empty.
    EXPECT_FALSE(ZrodlaLekow::Uruchom(model, baza->ADOLekiRefundacja.database(),
                                      ZrodlaLekow::ZbudujZapytanie(2, {}, {}), 2, blad));
    EXPECT_TRUE(blad.startsWith("Nie można odczytać listy leków refundowanych"))
        << qPrintable(blad);
    EXPECT_EQ(model.rowCount(), 0);

    // A file without the table.
    ASSERT_TRUE(PlikiLekow::zbuduj(tempPath("pusta.mdb"), [](QSqlDatabase& db) {
        return PlikiLekow::wykonaj(db, "create table inna (x)");
    }));
    ASSERT_TRUE(baza->PolaczBazeLekow(tempPath("pusta.mdb")));
    blad.clear();
    EXPECT_FALSE(ZrodlaLekow::Uruchom(model, baza->ADOLeki.database(),
                                      ZrodlaLekow::ZbudujZapytanie(0, {}, {}), 0, blad));
    // When the file opens but has no register table, the message names the missing table.
    EXPECT_TRUE(blad.contains("BazylOK")) << qPrintable(blad);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ZrodlaLekowBazaTest, BrakujacaKolumnaToBladZNazwaKolumnyITabeli)
{
    // Each case is a table that lacks exactly one column the source needs. Every other column is
    // present and one row is inserted, so only that one column can cause the failure.
    const struct {
        int rodzaj;
        const char* tabela;
        const char* ddl;
        const char* kolumna;
    } przypadki[] = {
        {ZrodlaLekow::Bazyl, "BazylOK",
         "create table BazylOK (NAZWA text, POSTAC text, OPAKOWANIE text, KL_ATCWHO text)",
         "DAWKA"},
        {ZrodlaLekow::RefundacjaLeki, "A1",
         "create table A1 (sc text, nazwa text, opakowanie text, grupa text, zakres text, "
         "odplatnosc text, cenadetaliczna real, cenazbytu real, \"limit\" real)",
         "doplata"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tabela);
        const QString plik = tempPath(QString("bez_%1.mdb").arg(p.kolumna));
        ASSERT_TRUE(PlikiLekow::zbuduj(plik, [&](QSqlDatabase& db) {
            return PlikiLekow::wykonaj(db, p.ddl) &&
                   PlikiLekow::wykonaj(
                       db, QString("insert into %1 (nazwa) values ('Apap')").arg(p.tabela));
        }));
        const bool bazyl = p.rodzaj == ZrodlaLekow::Bazyl;
        ASSERT_TRUE(bazyl ? baza->PolaczBazeLekow(plik) : baza->PolaczBazeRefundacji(plik));
        QSqlQueryModel model;
        QString blad;
        // The sort by the missing column must fail too, not sort by a text.
        for (const QString& sortowanie :
             {QString(), ZrodlaLekow::Sortowanie(p.rodzaj, p.kolumna, false)}) {
            blad.clear();
            EXPECT_FALSE(ZrodlaLekow::Uruchom(
                model, polaczenie(p.rodzaj), ZrodlaLekow::ZbudujZapytanie(p.rodzaj, {}, sortowanie),
                p.rodzaj, blad));
            EXPECT_TRUE(
                blad.contains(QString("brakuje kolumny %1 w tabeli %2").arg(p.kolumna, p.tabela)))
                << qPrintable(blad);
            EXPECT_EQ(model.rowCount(), 0);
        }
    }
}

TEST_F(ZrodlaLekowBazaTest, NicNieZapisujeSieObokPlikuBazyLekowWTrybieWal)
{
    const QString folder = tempPath("leki");
    QDir().mkpath(folder);
    const QString bazyl = folder + "/BazaLekow.mdb";
    const QString refundacja = folder + "/Refundacja_2024_05.mdb";
    ASSERT_TRUE(PlikiLekow::BazaLekow(bazyl));
    ASSERT_TRUE(PlikiLekow::Refundacja(refundacja));
    // Switches each file to WAL through a separate connection. The journal mode is stored in the
    // file itself, so the program's later connection meets a WAL file.
    for (const QString& plik : {bazyl, refundacja}) {
        const QString nazwa = "wal" + plik;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nazwa);
            db.setDatabaseName(plik);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
            ASSERT_TRUE(q.next());
            ASSERT_EQ(q.value(0).toString(), "wal");
            q.finish();
            db.close();
        }
        // Called after the block ends, so no QSqlDatabase copy of the connection is still alive
        // when it is removed.
        QSqlDatabase::removeDatabase(nazwa);
    }
    const QStringList przed = QDir(folder).entryList(QDir::Files);
    const QByteArray bajtyPrzed = readFile(bazyl) + readFile(refundacja);
    ASSERT_EQ(przed, QStringList({"BazaLekow.mdb", "Refundacja_2024_05.mdb"}));

    ASSERT_TRUE(baza->PolaczBazeLekow(bazyl)) << qPrintable(baza->OstatniBlad());
    ASSERT_TRUE(baza->PolaczBazeRefundacji(refundacja)) << qPrintable(baza->OstatniBlad());
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, {}).size(), PlikiLekow::PrzykladyBazyl().size());
    EXPECT_EQ(nazwy(ZrodlaLekow::RefundacjaLeki, {}).size(),
              PlikiLekow::PrzykladyRefundacji().size());
    // Reading must create no -wal or -shm files beside the drug files, either while connected or
    // after disconnecting, and must leave their bytes unchanged.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), przed);
    baza->RozlaczWszystko();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), przed);
    EXPECT_EQ(readFile(bazyl) + readFile(refundacja), bajtyPrzed);
}

TEST_F(ZrodlaLekowBazaTest, ZapytanieBezKoncaPrzerwaneZKomunikatem)
{
    // A register whose BazylOK never ends.
    const QString plik = tempPath("bez_konca.mdb");
    ASSERT_TRUE(PlikiLekow::zbuduj(plik, [](QSqlDatabase& db) {
        // The recursive view has no stopping condition, so reading BazylOK never reaches its last
        // row.
        return PlikiLekow::wykonaj(
            db, "create view BazylOK as with recursive r(n) as (select 1 union all select n + 1 "
                "from r) select 'Lek ' || n as NAZWA, '' as POSTAC, '' as DAWKA, '' as "
                "OPAKOWANIE, '' as KL_ATCWHO from r");
    }));
    ASSERT_TRUE(baza->PolaczBazeLekow(plik));
    // Should the time limit not work, the statement is stopped from outside
    // after a while so the test ends (and fails).
    sqlite3* uchwyt = sqliteHandle(baza->ADOLeki.database());
    ASSERT_NE(uchwyt, nullptr);
    std::atomic<bool> koniec{false};
    // Gives up after 300 x 50 ms = 15 s. That is longer than the 10 s bound checked below, so the
    // watchdog only fires when the time limit has already failed.
    std::thread straznik([&] {
        for (int i = 0; i < 300 && !koniec; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!koniec)
            sqlite3_interrupt(uchwyt);
    });
    QElapsedTimer czas;
    czas.start();
    QSqlQueryModel model;
    QString blad;
    // The last argument, 300, is the time limit for this statement.
    const bool ok = ZrodlaLekow::Uruchom(model, baza->ADOLeki.database(),
                                         ZrodlaLekow::ZbudujZapytanie(0, {}, {}), 0, blad, 300);
    const qint64 ms = czas.elapsed();
    // Set before join, so the watchdog leaves its loop within 50 ms instead of waiting out the
    // full 15 s.
    koniec = true;
    straznik.join();
    EXPECT_FALSE(ok);
    EXPECT_LT(ms, 10000);
    EXPECT_TRUE(blad.contains("nie odpowiedział w ciągu")) << qPrintable(blad);
    EXPECT_EQ(model.rowCount(), 0);

    // The limit is for that statement: a sound file answers after it.
    ASSERT_TRUE(baza->PolaczBazeLekow(tempPath("BazaLekow.mdb")));
    EXPECT_EQ(nazwy(ZrodlaLekow::Bazyl, {}).size(), PlikiLekow::PrzykladyBazyl().size());
}

TEST_F(ZrodlaLekowBazaTest, WlasnyLekRecepturowyZapisujeSieBezZbednychPol)
{
    LekWlasny lek;
    lek.nazwa = "Maść z wazeliną";
    lek.receptura = true;
    lek.Postac = "maść";
    lek.Dawka = "10 g";
    lek.IloscWOpakowaniu = "20 g";
    lek.JednostkaMiary = "op.";
    lek.Dawakowanie = "2x dziennie";
    lek.Ilosc = "3";
    // A recipe drug keeps only its name, its text and its payment code. Its form, strength, pack,
    // unit and dosing fields are stored empty and its quantity is stored as "1".
    lek.Tresc = "Rp.\r\nVaselini albi ad 20,0";
    lek.odplatnosc = "R";
    ASSERT_TRUE(lek.Zapisz(*baza)) << qPrintable(baza->OstatniBlad());

    LekWlasny zwykly;
    zwykly.nazwa = "Apap";
    zwykly.Postac = "tabl.";
    zwykly.Ilosc = "2";
    // A drug that is not a recipe drops its text on save.
    zwykly.Tresc = "zbędna";
    ASSERT_TRUE(zwykly.Zapisz(*baza));

    QSqlQueryModel model;
    QString blad;
    ASSERT_TRUE(ZrodlaLekow::Uruchom(model, baza->ADOBaza.database(),
                                     ZrodlaLekow::ZbudujZapytanie(1, {}, {}), 1, blad));
    ASSERT_EQ(model.rowCount(), 2);
    // Rows come back ordered by name, so "Apap" comes before "Maść".
    const LekWlasny a = LekWlasny::ZWiersza(model.record(0));
    EXPECT_EQ(a.nazwa, "Apap");
    EXPECT_EQ(a.Tresc, QString());
    // The Recepturowy column reads "+" for a recipe drug and is empty otherwise.
    EXPECT_EQ(model.record(0).value("Recepturowy").toString(), QString());
    const LekWlasny m = LekWlasny::ZWiersza(model.record(1));
    EXPECT_EQ(m.idbl, lek.idbl);
    EXPECT_TRUE(m.receptura);
    EXPECT_EQ(model.record(1).value("Recepturowy").toString(), "+");
    EXPECT_EQ(m.Ilosc, "1");
    EXPECT_EQ(m.Tresc, "Rp.\r\nVaselini albi ad 20,0");
    for (const QString& p :
         {m.Postac, m.Dawka, m.IloscWOpakowaniu, m.JednostkaMiary, m.Dawakowanie})
        EXPECT_EQ(p, QString());
    EXPECT_EQ(m.odplatnosc, "R");

    ASSERT_TRUE(LekWlasny::Usun(*baza, m.idbl));
    ASSERT_TRUE(ZrodlaLekow::Uruchom(model, baza->ADOBaza.database(),
                                     ZrodlaLekow::ZbudujZapytanie(1, {}, {}), 1, blad));
    EXPECT_EQ(model.rowCount(), 1);
}

// The practice's own list is read from the practice data file. However many
// drugs it holds, once shown it holds no read open on the file: an open read
// would keep another copy of the program from saving anything for as long as
// the list is kept.
TEST_F(ZrodlaLekowBazaTest, WlasnaListaNieBlokujeZapisowInnejKopiiProgramu)
{
    // Inserts 1000 rows, more than QSqlQueryModel fetches in one batch.
    sql(QStringLiteral("insert into D_LEKI_BAZA (nazwa) with recursive n(i) as (select 1 union "
                       "all select i+1 from n where i<1000) select 'Lek ' || i from n"));
    QString blad;
    // Loads the list into the long-lived model the program keeps.
    ASSERT_TRUE(ZrodlaLekow::Uruchom(baza->ADOQueryLekiWlasne, baza->ADOBaza.database(),
                                     ZrodlaLekow::ZbudujZapytanie(ZrodlaLekow::Wlasna, {}, {}),
                                     ZrodlaLekow::Wlasna, blad))
        << qPrintable(blad);

    QProcess inna;
    // A separate sqlite3 process waits at most 500 ms for the file's lock. A read still open on
    // the list would make this insert fail with a non-zero exit code.
    inna.start(QStringLiteral("sqlite3"),
               {QStringLiteral("-cmd"), QStringLiteral(".timeout 500"), plikDanych(),
                QStringLiteral("insert into D_PACJENT (nazwisko) values ('Drugi');")});
    ASSERT_TRUE(inna.waitForFinished(10000));
    EXPECT_EQ(inna.exitCode(), 0) << inna.readAllStandardError().constData();
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 1);

    // Every drug is still there to be chosen.
    EXPECT_EQ(baza->ADOQueryLekiWlasne.rowCount(), 1000);
    // Names sort as text, so "Lek 1000" falls between "Lek 100" and "Lek 101", and "Lek 999" is
    // the last of the 1000 rows.
    EXPECT_EQ(baza->ADOQueryLekiWlasne.record(999).value("nazwa").toString(), "Lek 999");
}
