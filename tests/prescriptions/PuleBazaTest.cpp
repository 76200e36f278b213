/*
 * Database tests for PuleWBazie. It loads a profile's pools from D_PULE into a _PulaNumerowLista,
 * takes numbers from them and stores each pool's current number back in numerB. Each take rereads
 * the stored row, so a stale snapshot, a second connection or a second process does not hand out a
 * number twice. Numbers already on D_RECEPTA rows, or handed out through an overlapping pool, are
 * passed over and counted as used. Adding a pool or importing pads from a number file refuses
 * overlaps, and a failed write leaves memory as it was and reports a Polish message.
 */
#include "NumeryTestowe.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "platform/DatabaseConnection.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"
#include "settings/Ustawienia.h"

#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <memory>

#include <sqlite3.h>

class PuleBazaTest : public TestZBaza
{
protected:
    // The base opens the data file first. plik keeps its path for further connections, and each
    // test gets a fresh profile for its pools.
    void SetUp() override
    {
        TestZBaza::SetUp();
        plik = plikDanych();
        bazaPul = std::make_unique<PuleWBazie>(*baza);
        profil = nowyProfil();
    }

    // bazaPul was built on *baza, so it is released before the base tears the database down.
    void TearDown() override
    {
        bazaPul.reset();
        TestZBaza::TearDown();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("kestrin.kvz"); }

    // Stores a new profile through WczytajProfil and returns the id it reports in ids.
    int nowyProfil()
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("profil");
        EXPECT_TRUE(baza->WczytajProfil(p, -1, true)) << qPrintable(baza->OstatniBlad());
        return p.ids;
    }

    // Writes a D_PULE row straight through ZapiszWiersz, without PuleWBazie's checks, so
    // malformed, overlapping or repeating pools can be set up. A profile id below 0 means the
    // fixture's profile, and every row gets the same date.
    int pula(const QVariant& p, const QVariant& o, const QVariant& b = QString(),
             bool aktywna = true, int idProfilu = -1, const QString& lista = QString())
    {
        const qint64 id =
            baza->ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1,
                               {{QStringLiteral("id_profil"), idProfilu < 0 ? profil : idProfilu},
                                {QStringLiteral("numerP"), p},
                                {QStringLiteral("numerO"), o},
                                {QStringLiteral("numerB"), b},
                                {QStringLiteral("aktywna"), aktywna ? 1 : 0},
                                {QStringLiteral("data"), QStringLiteral("2024-05-01 10:00:00")},
                                {QStringLiteral("REC_LISTA"), lista}});
        EXPECT_GE(id, 0) << qPrintable(baza->OstatniBlad());
        return int(id);
    }

    // Reads numerB straight from the table, or "(brak)" when no row has that id. finish releases
    // the shared ADOQuery before its next use.
    QString zapisanyNumer(int idpuli)
    {
        EXPECT_TRUE(baza->WykonajSQL(QStringLiteral("select numerB from D_PULE where idpuli=?"),
                                     true, {idpuli}));
        const QString n = baza->ADOQuery.next() ? baza->ADOQuery.value(0).toString() : "(brak)";
        baza->ADOQuery.finish();
        return n;
    }

    QList<int> idPul(const _PulaNumerowLista& lista)
    {
        QList<int> id;
        for (const _PulaNumerow& p : lista)
            id.append(p.idpuli);
        return id;
    }

    QString plik;
    int profil = -1;
    std::unique_ptr<PuleWBazie> bazaPul;
};

// Of nine rows only three load: the well-formed one, the one whose wrong check digits are
// corrected on load (numerB becomes numer(4)), and the one with NULL numerB, read as empty. The
// inactive row, the 21- and 23-character numbers, prefix 03, the 20-character current number and
// the other profile's pool are all left out.
TEST_F(PuleBazaTest, LoadsTheUsableActivePoolsOfTheProfileWithCorrectedCheckDigits)
{
    const int inny = nowyProfil();
    const int dobra = pula(numer(1), numer(9));
    pula(numer(1), numer(9), QString(), false);                      // inactive
    pula(numer(1).left(21), numer(9));                               // 21 characters
    pula(QString(numer(1) + u'0'), numer(9));                        // 23 characters
    pula(QString(QStringLiteral("03") + numer(1).mid(2)), numer(9)); // unknown prefix
    pula(numer(1), numer(9), numer(3).left(20));                     // bad current number
    const int poprawiona = pula(zlaCyfra(numer(1)), zlaCyfra(numer(9)), zlaCyfra(numer(4)));
    const int zNull = pula(numer(1), numer(9), QVariant()); // NULL current number
    const int obca = pula(numer(1, u'9'), numer(5, u'9'), QString(), true, inny);

    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista)) << qPrintable(bazaPul->OstatniBlad());
    EXPECT_EQ(idPul(lista), QList<int>({dobra, poprawiona, zNull}));
    const _PulaNumerow& p = lista.Pobierz(1);
    EXPECT_EQ(p.numerP, numer(1));
    EXPECT_EQ(p.numerO, numer(9));
    EXPECT_EQ(p.numerB, numer(4));
    EXPECT_TRUE(p.aktywna);
    EXPECT_EQ(lista.Pobierz(2).numerB, QString());

    // With gWspolnePuleRecept set, the other profile's pool joins the list. Profile -1 loads
    // nothing, yet the call still succeeds.
    gWspolnePuleRecept = true;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    EXPECT_EQ(idPul(lista), QList<int>({dobra, poprawiona, zNull, obca}));

    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(-1, lista));
    EXPECT_EQ(lista.Ilosc(), 0);
}

// The profile window's pool list: every pool of the profile, switched off or
// not, and none of another profile; the malformed ones left out.
TEST_F(PuleBazaTest, ProfilesPoolListHoldsItsActiveAndInactivePools)
{
    const int inny = nowyProfil();
    const int aktywna = pula(numer(1), numer(9));
    const int wylaczona = pula(zlaCyfra(numer(10)), numer(19), QString(), false);
    pula(numer(1).left(21), numer(9)); // malformed
    pula(numer(1, u'9'), numer(5, u'9'), QString(), true, inny);

    QList<_PulaNumerow> pule;
    QStringList daty;
    // WczytajPuleProfilu returns inactive pools too, with one date string each in daty. The
    // malformed row and the other profile's pool are left out, and the inactive pool's first
    // number comes back corrected.
    ASSERT_TRUE(bazaPul->WczytajPuleProfilu(profil, pule, daty))
        << qPrintable(bazaPul->OstatniBlad());
    ASSERT_EQ(pule.size(), 2);
    EXPECT_EQ(daty.size(), 2);
    // Same date: the newer row first.
    EXPECT_EQ(pule[0].idpuli, wylaczona);
    EXPECT_FALSE(pule[0].aktywna);
    EXPECT_EQ(pule[0].numerP, numer(10));
    EXPECT_EQ(pule[1].idpuli, aktywna);
    EXPECT_TRUE(pule[1].aktywna);
    EXPECT_EQ(daty[1], "2024-05-01 10:00:00");

    // UsunPule deletes the row, so the reload shows only the active pool.
    ASSERT_TRUE(bazaPul->UsunPule(wylaczona));
    ASSERT_TRUE(bazaPul->WczytajPuleProfilu(profil, pule, daty));
    ASSERT_EQ(pule.size(), 1);
    EXPECT_EQ(pule[0].idpuli, aktywna);
}

TEST_F(PuleBazaTest, ListPoolKeepsItsItemsAsStored)
{
    // The list text is split into REC_LISTA as stored, keeping numer(7) with its wrong check
    // digit.
    const QStringList numery = {numer(5), zlaCyfra(numer(7)), numer(6)};
    pula(numer(5), numer(6), QString(), true, -1, numery.join(u','));
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    ASSERT_EQ(lista.Ilosc(), 1);
    EXPECT_EQ(lista.Pobierz(0).REC_LISTA, numery);
}

TEST_F(PuleBazaTest, TakenNumberIsStoredAndTheNextLoadStartsAfterIt)
{
    // Each take writes the handed-out number to numerB at once, so the next load starts after it.
    // PobierzNumerZPuli takes from a given pool id, and ZapiszNumerPuli sets the number directly
    // but fails when no row has that id.
    const int id = pula(numer(1), numer(3));
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    QString n;
    int idPuli = -1;
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli))
        << qPrintable(bazaPul->OstatniBlad());
    EXPECT_EQ(n, numer(1));
    EXPECT_EQ(idPuli, id);
    EXPECT_EQ(zapisanyNumer(id), numer(1));

    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    ASSERT_TRUE(bazaPul->PobierzNumerZPuli(lista, id, n)) << qPrintable(bazaPul->OstatniBlad());
    EXPECT_EQ(n, numer(2));
    EXPECT_EQ(zapisanyNumer(id), numer(2));

    EXPECT_TRUE(bazaPul->ZapiszNumerPuli(id, numer(3)));
    EXPECT_EQ(zapisanyNumer(id), numer(3));
    EXPECT_FALSE(bazaPul->ZapiszNumerPuli(id + 100, numer(3)));
}

TEST_F(PuleBazaTest, WithoutNumbersNothingIsStored)
{
    const int id = pula(numer(1), numer(3));
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    // With NadrukRecept set, the take returns an empty number, and ZapiszNumerPuli reports success
    // without writing, so numerB stays empty.
    NadrukRecept = true;
    QString n = QStringLiteral("x");
    int idPuli = -1;
    EXPECT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
    EXPECT_EQ(n, QString());
    EXPECT_TRUE(bazaPul->ZapiszNumerPuli(id, numer(2)));
    EXPECT_EQ(zapisanyNumer(id), QString());
}

TEST_F(PuleBazaTest, NumberTakenByAnotherCopyMeanwhileIsNeverHandedOutAgain)
{
    const int id = pula(numer(1), numer(5));
    // A second workstation with its own connection and its own snapshot.
    TDataModuleFak druga;
    ASSERT_TRUE(druga.PolaczBaze(plik));
    _PulaNumerowLista tutaj;
    _PulaNumerowLista tam;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, tutaj));
    ASSERT_TRUE(PuleWBazie(druga).WczytajPuleNumerow(profil, tam));

    QString n1;
    QString n2;
    int idPuli = -1;
    // druga takes and stores numer(1). The local take then rereads the row, sees numer(1) gone and
    // gives numer(2), updating its own snapshot.
    ASSERT_TRUE(PuleWBazie(druga).PobierzNumerRecepty(tam, QStringLiteral("Rp"), n1, idPuli));
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(tutaj, QStringLiteral("Rp"), n2, idPuli))
        << qPrintable(bazaPul->OstatniBlad());
    EXPECT_EQ(n1, numer(1));
    EXPECT_EQ(n2, numer(2));
    EXPECT_EQ(tutaj.Pobierz(0).numerB, numer(2));
    EXPECT_EQ(zapisanyNumer(id), numer(2));

    // The other copy used up the pool: the stale snapshot gets the message.
    ASSERT_TRUE(PuleWBazie(druga).ZapiszNumerPuli(id, numer(5)));
    // Once druga has stored the last number, the local take fails with the no-free-number message.
    // The pool in memory is not moved to the stored value.
    EXPECT_FALSE(bazaPul->PobierzNumerRecepty(tutaj, QStringLiteral("Rp"), n2, idPuli));
    EXPECT_TRUE(bazaPul->OstatniBlad().startsWith(
        QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!")));
    EXPECT_EQ(tutaj.Pobierz(0).numerB, numer(2)) << "pools in memory as they were";
    EXPECT_EQ(zapisanyNumer(id), numer(5));
}

TEST_F(PuleBazaTest, PoolDeletedOrSwitchedOffMeanwhileGivesWayToTheNextOne)
{
    const int pierwsza = pula(numer(1), numer(5));
    const int druga = pula(numer(11), numer(15));
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    // Behind the snapshot, the first pool is switched off and moved to numer(2). The take passes
    // it over without writing and serves numer(11) from the second pool.
    ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("update D_PULE set numerB=?, aktywna=0 where "
                                                "idpuli=?"),
                                 false, {numer(2), pierwsza}));
    QString n;
    int idPuli = -1;
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
    EXPECT_EQ(n, numer(11));
    EXPECT_EQ(idPuli, druga);
    EXPECT_EQ(zapisanyNumer(pierwsza), numer(2));
}

TEST_F(PuleBazaTest, NumberTakenInTheCallersTransactionGoesBackWithItsRollback)
{
    // The pool starts at numer(2).
    const int id = pula(numer(1), numer(5), numer(2));
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    QSqlDatabase polaczenie = baza->ADOBaza.database();
    QString n;
    int idPuli = -1;
    {
        ZachowanePule kopia(lista);
        // Inside the caller's BEGIN IMMEDIATE the take joins the transaction instead of
        // committing. ROLLBACK undoes the stored number, and the unconfirmed ZachowanePule undoes
        // the memory.
        ASSERT_TRUE(QSqlQuery(polaczenie).exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
        EXPECT_EQ(n, numer(3));
        // Joined, not committed: still the caller's to decide.
        EXPECT_TRUE(QSqlQuery(polaczenie).exec(QStringLiteral("ROLLBACK")));
    }
    EXPECT_EQ(zapisanyNumer(id), numer(2));
    EXPECT_EQ(lista.Pobierz(0).numerB, numer(2));
    // And committed it stays.
    {
        ZachowanePule kopia(lista);
        ASSERT_TRUE(QSqlQuery(polaczenie).exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
        // With COMMIT and Zatwierdz, the stored row and the memory both keep numer(3).
        ASSERT_TRUE(QSqlQuery(polaczenie).exec(QStringLiteral("COMMIT")));
        kopia.Zatwierdz();
    }
    EXPECT_EQ(zapisanyNumer(id), numer(3));
    EXPECT_EQ(lista.Pobierz(0).numerB, numer(3));
}

TEST_F(PuleBazaTest, FailedStoreLeavesThePoolsInMemoryAsTheyWere)
{
    pula(numer(1), numer(5));
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    // RozlaczWszystko drops the connection, so the store fails. The message starts with the Polish
    // update-failure text, numerB stays empty and idPuli keeps -1.
    baza->RozlaczWszystko();
    QString n;
    int idPuli = -1;
    EXPECT_FALSE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
    EXPECT_TRUE(bazaPul->OstatniBlad().startsWith(
        QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\n"
                       "Recepta nie została dodana!\n\n")))
        << qPrintable(bazaPul->OstatniBlad());
    EXPECT_EQ(lista.Pobierz(0).numerB, QString());
    EXPECT_EQ(idPuli, -1);
}

TEST_F(PuleBazaTest, TwoProcessesTakingNumbersAtOnceNeverGetTheSameOne)
{
    // 400 numbers for 2 x 250 requests: the pool runs dry while both take.
    const int id = pula(numer(1001), numer(1400));
    // Disconnects so the two helper processes are the file's only users. Each gets the data file,
    // the profile and 250 as arguments.
    baza->RozlaczWszystko();
    const QString program = QStringLiteral(KESTRIN_POBIERZ_NUMERY);
    QProcess a;
    QProcess b;
    for (QProcess* p : {&a, &b})
        p->start(program, {plik, QString::number(profil), QStringLiteral("250")});
    for (QProcess* p : {&a, &b}) {
        // Waits at most 120 s per process, and a non-zero exit code shows its stderr.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Lines other than BRAK are numbers. Together they must be exactly the pool's 400 numbers,
    // each once, and each process must print more than one line.
    QStringList wszystkie;
    for (QProcess* p : {&a, &b}) {
        const QStringList linie =
            QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(linie.isEmpty());
        for (const QString& l : linie) {
            if (l != u"BRAK")
                wszystkie.append(l);
        }
        // Each one took some of the numbers.
        EXPECT_GT(linie.size(), 1);
    }
    QSet<QString> oczekiwane;
    for (int i = 1001; i <= 1400; ++i)
        oczekiwane.insert(numer(i));
    EXPECT_EQ(wszystkie.size(), 400);
    EXPECT_EQ(QSet<QString>(wszystkie.begin(), wszystkie.end()), oczekiwane);

    // Reconnects to check that the stored number ended on the pool's last, numer(1400).
    ASSERT_TRUE(baza->PolaczBaze(plik));
    EXPECT_EQ(zapisanyNumer(id), numer(1400));
}

// ---- no number on two prescriptions, whatever the pools hold ----

TEST_F(PuleBazaTest, NumbersAlreadyOnPrescriptionsArePassedOver)
{
    // "<" in the pool dialog, or a pad whose numbers were issued elsewhere.
    const int id = pula(numer(1), numer(5));
    // A patient row, and prescriptions numbered 1, 2 and 4. The loop takes until failure, passing
    // over those numbers to give 3 and 5, and the stored number ends on numer(5).
    const int idp =
        int(baza->ZapiszWiersz(QStringLiteral("D_PACJENT"), QStringLiteral("idp"), -1,
                               {{QStringLiteral("nazwisko"), QStringLiteral("Nowak")}}));
    for (const int k : {1, 2, 4})
        ASSERT_GE(baza->ZapiszWiersz(
                      QStringLiteral("D_RECEPTA"), QStringLiteral("idr"), -1,
                      {{QStringLiteral("id_pacjent"), idp}, {QStringLiteral("numer"), numer(k)}}),
                  0);
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    QStringList wydane;
    QString n;
    int idPuli = -1;
    while (bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli))
        wydane << n;
    EXPECT_EQ(wydane, QStringList({numer(3), numer(5)}));
    EXPECT_EQ(zapisanyNumer(id), numer(5));
    EXPECT_TRUE(
        bazaPul->OstatniBlad().startsWith(QStringLiteral("W żadnej aktywnej puli numerów recept")))
        << qPrintable(bazaPul->OstatniBlad());
}

// A pad imported under two profiles before that was refused: with the pools
// of all profiles shared, and in blank forms printed from one of them while
// the other issues, each number still comes out once.
TEST_F(PuleBazaTest, APadStoredTwiceGivesEachNumberOnce)
{
    // Two list pools with the same four numbers in two profiles, plus a range pool 1..4 in the
    // other profile.
    const int inny = nowyProfil();
    const QString lista = QStringList({numer(1), numer(2), numer(3), numer(4)}).join(u',');
    const int pierwsza = pula(numer(1), numer(4), QString(), true, profil, lista);
    const int druga = pula(numer(1), numer(4), QString(), true, inny, lista);
    const int zakresowa = pula(numer(1), numer(4), QString(), true, inny);

    gWspolnePuleRecept = true;
    _PulaNumerowLista pule;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, pule));
    ASSERT_EQ(pule.Ilosc(), 3);
    QString n;
    int idPuli = -1;
    // With shared pools the first take gives numer(1) from the first pool. ZamienNumerPuli then
    // puts numer(3) in place of numer(1) as that pool's number and reports the change through
    // zamieniony.
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli));
    EXPECT_EQ(n, numer(1));
    // Blank forms up to 3 from the first pool, as a batch holds them.
    bool zamieniony = false;
    ASSERT_TRUE(bazaPul->ZamienNumerPuli(pierwsza, numer(3), numer(1), zamieniony));
    ASSERT_TRUE(zamieniony);
    gWspolnePuleRecept = false;

    // The other profile, its own pools only.
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(inny, pule));
    QStringList wydane;
    while (bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli))
        wydane << n;
    EXPECT_EQ(wydane, QStringList({numer(4)}));
    EXPECT_EQ(zapisanyNumer(druga), numer(4));
    // Its numbers all given: the search found none, and stored nothing.
    EXPECT_EQ(zapisanyNumer(zakresowa), QString());
}

// A data file stored by a version that kept repeated numbers opens, and its
// pool goes on from where it was without giving a number again.
TEST_F(PuleBazaTest, StoredListWithRepeatsGoesOnWithoutRepeating)
{
    const QString lista =
        QStringList({numer(1), numer(2), numer(1), numer(3), numer(2)}).join(u',');
    // The stored list repeats 1 and 2 and the current number is numer(1). With 1 and 2 on
    // prescriptions only numer(3) is free (DoUzycia "1"), and up to five takes give it once and
    // store it.
    const int id = pula(numer(1), numer(2), numer(1), true, profil, lista);
    const int idp =
        int(baza->ZapiszWiersz(QStringLiteral("D_PACJENT"), QStringLiteral("idp"), -1,
                               {{QStringLiteral("nazwisko"), QStringLiteral("Nowak")}}));
    // The old loop went 1, 2, 1, 2...: both are on prescriptions already.
    for (const int k : {1, 2})
        ASSERT_GE(baza->ZapiszWiersz(
                      QStringLiteral("D_RECEPTA"), QStringLiteral("idr"), -1,
                      {{QStringLiteral("id_pacjent"), idp}, {QStringLiteral("numer"), numer(k)}}),
                  0);
    _PulaNumerowLista pule;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, pule));
    ASSERT_EQ(pule.Ilosc(), 1);
    EXPECT_EQ(pule.Pobierz(0).DoUzycia(), QStringLiteral("1"));
    QStringList wydane;
    QString n;
    int idPuli = -1;
    for (int i = 0; i < 5 && bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli);
         ++i)
        wydane << n;
    EXPECT_EQ(wydane, QStringList({numer(3)}));
    EXPECT_EQ(zapisanyNumer(id), numer(3));
}

// A commit that fails (here: another copy keeps reading the file, so the
// write cannot finish) is told in Polish, with SQLite's words after it.
TEST_F(PuleBazaTest, FailedCommitsOfPoolChangesAreToldInPolish)
{
    // Three actions that write pool changes: saving a two-number pad through ZapiszBloczki, saving
    // the pool dialog through ZapiszZmianyPuli, and taking a number. Each lambda returns the
    // message the user would read, empty on success.
    const int id = pula(numer(1), numer(9));
    _Wniosek wniosek;
    _Bloczek bloczek;
    bloczek.numery = {numer(21), numer(22)};
    bloczek.liczba = 2;
    wniosek.format = 2;
    wniosek.DodajBloczek(bloczek);
    struct Przypadek {
        const char* opis;
        std::function<QString()> wykonaj; // the message the user reads
    };
    const QList<Przypadek> przypadki = {
        {"number-file import",
         [&] {
             int dodane = 0;
             return bazaPul->ZapiszBloczki(profil, wniosek, {0}, dodane) ? QString()
                                                                         : bazaPul->OstatniBlad();
         }},
        {"pool dialog",
         [&] {
             return bazaPul->ZapiszZmianyPuli(id, numer(2), QString(), true)
                        ? QString()
                        : bazaPul->OstatniBlad();
         }},
        {"taking a number",
         [&] {
             _PulaNumerowLista pule;
             EXPECT_TRUE(bazaPul->WczytajPuleNumerow(profil, pule));
             QString n;
             int idPuli = -1;
             EXPECT_FALSE(bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli));
             return bazaPul->OstatniBlad();
         }},
    };
    // A 50 ms busy timeout on the test's connection makes the wait for the file's lock end
    // quickly.
    sqlite3_busy_timeout(sqliteHandle(baza->ADOBaza.database()), 50);
    for (const Przypadek& p : przypadki) {
        {
            // Per case, a second QSQLITE connection begins a transaction and reads D_PULE, holding
            // it open while the action runs. The action must fail with the Polish busy text
            // followed by "(" and SQLite's own words.
            QSqlDatabase inna = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                          QStringLiteral("czytajaca kopia"));
            inna.setDatabaseName(plik);
            ASSERT_TRUE(inna.open());
            QSqlQuery odczyt(inna);
            ASSERT_TRUE(odczyt.exec(QStringLiteral("begin")));
            ASSERT_TRUE(odczyt.exec(QStringLiteral("select count(*) from D_PULE")));
            ASSERT_TRUE(odczyt.next());
            const QString komunikat = p.wykonaj();
            EXPECT_TRUE(komunikat.contains(QStringLiteral(
                "Plik bazy danych jest zajęty przez inną kopię programu. Spróbuj ponownie za "
                "chwilę.\n\n(")))
                << p.opis << ": " << qPrintable(bazaPul->OstatniBlad());
            // The read is finished and rolled back, and the QSqlDatabase handle leaves scope
            // before removeDatabase, as Qt expects no live handle when a connection is removed.
            odczyt.finish();
            EXPECT_TRUE(odczyt.exec(QStringLiteral("rollback")));
            inna.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("czytajaca kopia"));
    }
    // None of the three failed writes left a number stored.
    EXPECT_EQ(zapisanyNumer(id), QString());
}

// A list stored by a version that kept the numbers of the file as they came:
// a listed number with a wrong check digit is printed with the right one, and
// the pool goes on past it, also once the data file is opened again.
TEST_F(PuleBazaTest, ListedNumberWithAWrongCheckDigitIsHandedOutCorrectedAndThePoolGoesOn)
{
    const QString lista =
        QStringList({zlaCyfra(numer(5)), numer(8), zlaCyfra(numer(7)), numer(6)}).join(u',');
    // The stored list and its first number carry wrong check digits for 5 and 7.
    const int id = pula(zlaCyfra(numer(5)), numer(6), QString(), true, profil, lista);
    QStringList wydane;
    QString n;
    int idPuli = -1;
    // The pool is reloaded before each take, yet it hands out 5, 8, 7, 6 with corrected check
    // digits and goes on past each one, ending stored on numer(6).
    for (int i = 0; i < 6; ++i) {
        // Every number from a freshly opened file.
        _PulaNumerowLista pule;
        ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, pule));
        ASSERT_EQ(pule.Ilosc(), 1);
        if (!bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli))
            break;
        wydane << n;
    }
    EXPECT_EQ(wydane, QStringList({numer(5), numer(8), numer(7), numer(6)}));
    EXPECT_EQ(zapisanyNumer(id), numer(6));

    // And in one go from the pools in memory.
    ASSERT_TRUE(bazaPul->ZapiszNumerPuli(id, QString()));
    _PulaNumerowLista pule;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, pule));
    wydane.clear();
    for (int i = 0; i < 6 && bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli);
         ++i)
        wydane << n;
    EXPECT_EQ(wydane, QStringList({numer(5), numer(8), numer(7), numer(6)}));
    EXPECT_EQ(pule.Pobierz(0).DoUzycia(), QStringLiteral("0"));

    // A number listed again with another check digit is still one number.
    ASSERT_TRUE(bazaPul->UsunPule(id));
    // The list names numer(1) twice, once with a wrong check digit; it still counts as one number,
    // so 1, 2 and 3 each come out once.
    pula(numer(1), numer(3), QString(), true, profil,
         QStringList({numer(1), numer(2), zlaCyfra(numer(1)), numer(3)}).join(u','));
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, pule));
    wydane.clear();
    for (int i = 0; i < 6 && bazaPul->PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, idPuli);
         ++i)
        wydane << n;
    EXPECT_EQ(wydane, QStringList({numer(1), numer(2), numer(3)}));
}

// ---- counts that tell the truth when pools share numbers ----

// Files stored before overlapping pools were refused: B handed out its
// first number itself and the other two went out through A. The pool list,
// the check before the data window and the issuing window's line all count
// them used.
TEST_F(PuleBazaTest, NumbersHandedOutThroughAnotherPoolAreNotCountedFree)
{
    // Joins the numbers for the given sequence values into list text.
    const auto lista = [](std::initializer_list<int> kolejne) {
        QStringList numery;
        for (int k : kolejne)
            numery << numer(k);
        return numery.join(u',');
    };
    // Pool A has every number handed out; pool B has handed out only its first. B's other numbers
    // went out through A. For example, with the overlapping pad, A is 1..4 at numer(4) and B is
    // 2..4 at numer(2), so B shows "0 z 3", and the Rp check fails.
    struct Przypadek {
        const char* opis;
        QString listaA, pA, oA, bA; // A: every number handed out
        QString listaB, pB, oB;     // B: its first number handed out
    };
    const QList<Przypadek> przypadki = {
        {"overlapping pad", lista({1, 2, 3, 4}), numer(1), numer(4), numer(4), QString(), numer(2),
         numer(4)},
        {"same pad in reverse order", lista({3, 2, 1}), numer(3), numer(1), numer(1),
         lista({1, 2, 3}), numer(1), numer(3)},
        {"typed pool repeating an imported one", lista({1, 2, 3}), numer(1), numer(3), numer(3),
         QString(), numer(1), numer(3)},
    };
    for (const Przypadek& p : przypadki) {
        // Empties D_PULE so that each case's two pools are the only ones.
        ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("delete from D_PULE"), false));
        pula(p.pA, p.oA, p.bA, true, profil, p.listaA);
        const int b = pula(p.pB, p.oB, p.pB, true, profil, p.listaB);

        QList<_PulaNumerow> pule;
        QStringList daty;
        ASSERT_TRUE(bazaPul->WczytajPuleProfilu(profil, pule, daty));
        ASSERT_EQ(pule.size(), 2) << p.opis;
        // The order of the two pools is not relied on, so B is picked by its id.
        const _PulaNumerow& wB = pule[0].idpuli == b ? pule[0] : pule[1];
        EXPECT_EQ(wB.DoUzycia(), QStringLiteral("0")) << p.opis;
        EXPECT_TRUE(wB.Opis().endsWith(QStringLiteral("0 z 3"))) << p.opis;

        _PulaNumerowLista lista;
        ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
        QString komunikat;
        EXPECT_FALSE(lista.SprawdzPuleDlaTypu(QStringLiteral("Rp"), komunikat)) << p.opis;
        EXPECT_TRUE(komunikat.startsWith(
            QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu [Rp]!")))
            << p.opis;
    }
}

// Numbers on prescriptions count used wherever they lie in the pool, and a
// number taken from one pool stops being free in the pools that share it.
TEST_F(PuleBazaTest, FreeCountsLeaveOutNumbersOnPrescriptionsAndNumbersJustTaken)
{
    // Range 1..5 and list 1, 6, 7 share numer(1), and a prescription holds numer(3). A has 5 - 1 =
    // 4 free and B has 3.
    const int a = pula(numer(1), numer(5));
    const int b = pula(numer(1), numer(7), QString(), true, profil,
                       QStringList({numer(1), numer(6), numer(7)}).join(u','));
    const int idp = pacjent(QStringLiteral("Nowak"));
    sql(QStringLiteral("insert into D_RECEPTA (id_pacjent, numer) values (?, ?)"), {idp, numer(3)});
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    ASSERT_EQ(idPul(lista), QList<int>({a, b}));
    EXPECT_EQ(lista.Pobierz(0).DoUzycia(), QStringLiteral("4"));
    EXPECT_EQ(lista.Pobierz(1).DoUzycia(), QStringLiteral("3"));

    QString n;
    int idPuli = -1;
    // Taking numer(1) from A lowers both counts, to 3 and 2.
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
    EXPECT_EQ(n, numer(1));
    EXPECT_EQ(lista.Pobierz(0).DoUzycia(), QStringLiteral("3"));
    EXPECT_EQ(lista.Pobierz(1).DoUzycia(), QStringLiteral("2"));
    // Passing over numer(3) on the way to numer(4) changes no count.
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
    // The next takes give 2 and then 4, passing over 3. A has only 5 left, and IleWydanych counts
    // 1 to 4 as handed out.
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli));
    EXPECT_EQ(n, numer(4));
    EXPECT_EQ(lista.Pobierz(0).DoUzycia(), QStringLiteral("1"));
    EXPECT_EQ(lista.Pobierz(0).IleWydanych(), 4);
}

// A pool read again because another copy moved it keeps counting the numbers
// on prescriptions as used.
TEST_F(PuleBazaTest, FreeCountStaysRightAfterAnotherCopyMovedThePool)
{
    const int id = pula(numer(1), numer(10));
    const int idp = pacjent(QStringLiteral("Nowak"));
    // Prescriptions hold 6..10, so range 1..10 starts with 5 free.
    for (int n = 6; n <= 10; ++n)
        sql(QStringLiteral("insert into D_RECEPTA (id_pacjent, numer) values (?, ?)"),
            {idp, numer(n)});
    _PulaNumerowLista lista;
    ASSERT_TRUE(bazaPul->WczytajPuleNumerow(profil, lista));
    EXPECT_EQ(lista.Pobierz(0).DoUzycia(), QStringLiteral("5"));

    // Another copy stores numer(1) behind the snapshot. The take rereads it and gives numer(2),
    // and the count becomes 3 (numbers 3, 4 and 5), with 6..10 still counted as used.
    sql(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), {numer(1), id});
    QString n;
    int idPuli = -1;
    ASSERT_TRUE(bazaPul->PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli))
        << qPrintable(bazaPul->OstatniBlad());
    EXPECT_EQ(n, numer(2));
    EXPECT_EQ(lista.Pobierz(0).DoUzycia(), QStringLiteral("3"));
}

// A pool typed in that shares a number with a stored one, of any profile, is
// refused with the pool it meets; so is a pad of a number file.
TEST_F(PuleBazaTest, PoolsSharingNumbersWithAStoredPoolAreRefused)
{
    // Stored pools: a list 12, 11, 10 in a second profile, and a range 20..29 in the fixture's
    // profile.
    _ReceptaWystawcaInfo p;
    p.PROFIL_NAZWA = QStringLiteral("Gabinet drugi");
    ASSERT_TRUE(baza->WczytajProfil(p, -1, true));
    pula(numer(12), numer(10), QString(), true, p.ids,
         QStringList({numer(12), numer(11), numer(10)}).join(u','));
    pula(numer(20), numer(29), QString(), true, profil);
    const int przed = ile(QStringLiteral("D_PULE"));

    struct Przypadek {
        qint64 od, doNumeru;
        QString z;
    };
    const QString lista = numer(12) + QStringLiteral(" – ") + numer(10);
    // Every tried range meets a stored pool and is refused with that pool's bounds as stored,
    // first to last; 1..100 meets both and names the list pool. The row count does not change, and
    // the message names the other profile.
    for (const Przypadek& w :
         QList<Przypadek>{{10, 12, lista},
                          {5, 10, lista},
                          {29, 40, numer(20) + QStringLiteral(" – ") + numer(29)},
                          {1, 100, lista}}) {
        EXPECT_FALSE(bazaPul->DodajPule(profil, numer(w.od), numer(w.doNumeru), QString(), true))
            << w.od;
        EXPECT_TRUE(bazaPul->OstatniBlad().startsWith(
            QStringLiteral("Numery tej puli pokrywają się z pulą ") + w.z))
            << qPrintable(bazaPul->OstatniBlad());
    }
    EXPECT_TRUE(bazaPul->OstatniBlad().contains(QStringLiteral("(profil: Gabinet drugi)")));
    EXPECT_EQ(ile(QStringLiteral("D_PULE")), przed);
    // Next to them, or of the other type, it is stored.
    EXPECT_TRUE(bazaPul->DodajPule(profil, numer(13), numer(19), QString(), true));
    EXPECT_TRUE(bazaPul->DodajPule(profil, numer(10, u'9'), numer(12, u'9'), QString(), true));

    // The same pad in reverse order from a number file.
    _Wniosek wniosek;
    wniosek.format = 2;
    _Bloczek odwrotny;
    odwrotny.numery = {numer(10), numer(11), numer(12)};
    odwrotny.liczba = 3;
    wniosek.DodajBloczek(odwrotny);
    QStringList czyje, wspolne, niezapisane;
    // ZaimportowaneBloczki gives one empty entry in czyje and the overlap text in wspolne.
    // ZapiszBloczki then stores no pad and reports it as "Pula numerów 1".
    ASSERT_TRUE(bazaPul->ZaimportowaneBloczki(wniosek, czyje, &wspolne));
    EXPECT_EQ(czyje, QStringList(QString()));
    EXPECT_EQ(wspolne, QStringList(QStringLiteral("numery pokrywają się z zapisaną pulą (profil: "
                                                  "Gabinet drugi):\n") +
                                   lista));
    int dodane = -1;
    ASSERT_TRUE(bazaPul->ZapiszBloczki(profil, wniosek, {0}, dodane, &niezapisane));
    EXPECT_EQ(dodane, 0);
    EXPECT_EQ(niezapisane, QStringList(QStringLiteral("Pula numerów 1: ") + wspolne.first()));
}
