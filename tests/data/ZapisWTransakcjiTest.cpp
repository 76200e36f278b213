#include "TestZBaza.h"

#include "profiles/SzablonyProfilu.h"

#include <QSqlQuery>

#include <functional>

namespace
{

// The saves that run in one transaction: when the transaction itself cannot
// start or be committed, the user reads why in Polish, SQLite's words after
// it, and nothing is stored.
class ZapisWTransakcjiTest : public TestZBaza
{
protected:
    void TearDown() override
    {
        zakonczTransakcje();
        TestZBaza::TearDown();
    }

    // Ends a transaction the test left open on the connection; without one
    // the statement fails and that is all.
    void zakonczTransakcje() { QSqlQuery(baza->ADOBaza.database()).exec("rollback"); }

    // The transaction cannot start: another copy of the program holds the
    // file's write lock.
    void otworzTransakcje() { zajmijPlik(); }

    // The commit fails: the file's keys are checked only at the commit, and
    // the prescription's patient does not exist.
    void odlozKluczeObce() { sql("PRAGMA defer_foreign_keys=ON"); }

    // Runs the save; its result and the reason it gives.
    struct Wynik {
        bool ok = true;
        QString blad;
    };
    Wynik zapiszRecepte(int idPacjenta)
    {
        _ReceptaInfo recepta;
        recepta.numer = QStringLiteral("0100000000000001234567");
        _LekInfo lek;
        lek.nazwa = QStringLiteral("Lek");
        recepta.DodajLek(lek);
        const bool ok = baza->ZapiszRecepte(idPacjenta, recepta);
        EXPECT_EQ(recepta.id, -1);
        return {ok, baza->OstatniBlad()};
    }
};

TEST_F(ZapisWTransakcjiTest, ATransactionThatFailsIsReportedInPolish)
{
    const char* zajety =
        "Plik bazy danych jest zajęty przez inną kopię programu. Spróbuj ponownie za chwilę.";
    int idSzablonu = -1;
    int idPacjenta = -1;
    const struct {
        const char* opis;
        const char* zdanie; // the Polish sentence before SQLite's words
        std::function<void()> przygotuj;
        std::function<Wynik()> zapisz;
    } przypadki[] = {
        {"prescription, start", zajety,
         [this, &idPacjenta] {
             idPacjenta = pacjent("Nowak");
             otworzTransakcje();
         },
         [this, &idPacjenta] { return zapiszRecepte(idPacjenta); }},
        {"prescription, commit",
         "Zmiana naruszyłaby powiązania danych w bazie i nie została zapisana.",
         [this] { odlozKluczeObce(); }, [this] { return zapiszRecepte(424242); }},
        {"ready-made templates, start", zajety, [this] { otworzTransakcje(); },
         [] {
             Wynik w;
             QList<int> dodane;
             w.ok = DodajGotoweSzablony(1, {QStringLiteral("USG")}, {}, dodane, w.blad);
             EXPECT_TRUE(dodane.isEmpty());
             return w;
         }},
        {"deleting templates, start", zajety,
         [this, &idSzablonu] {
             idSzablonu =
                 int(sql("insert into D_BADANIA_TYP (id_profil, nazwa) values (1, 'USG')"));
             otworzTransakcje();
         },
         [&idSzablonu] {
             Wynik w;
             int zachowane = -1;
             w.ok = UsunSzablony({idSzablonu}, zachowane, w.blad);
             return w;
         }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        TearDown();
        SetUp();
        p.przygotuj();
        const Wynik w = p.zapisz();
        EXPECT_FALSE(w.ok);
        EXPECT_TRUE(w.blad.startsWith(QString::fromUtf8(p.zdanie) + "\n\n(")) << qPrintable(w.blad);
        EXPECT_TRUE(w.blad.endsWith(")")) << qPrintable(w.blad);
        zakonczTransakcje();
        zwolnijPlik();
        EXPECT_EQ(ile("D_RECEPTA"), 0);
        EXPECT_EQ(ile("D_LEKI"), 0);
    }
}

} // namespace
