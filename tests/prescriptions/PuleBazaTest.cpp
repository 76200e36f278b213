#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PulaNumerow.h"
#include "settings/Ustawienia.h"

#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace
{

QString numer(qint64 kolejny, QChar typ = u'8', const QString& pula = QStringLiteral("234567"))
{
    const QString poczatek =
        QStringLiteral("01") + pula + QString::number(kolejny).rightJustified(12, u'0') + typ;
    return poczatek + CyfraKontrolna(poczatek);
}

QString zlaCyfra(const QString& n)
{
    return n.left(21) + QChar(u'0' + (n.at(21).unicode() - u'0' + 1) % 10);
}

} // namespace

class PuleBazaTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        plik = writeFile(QStringLiteral("kestrin.kvz"), QByteArray());
        ASSERT_TRUE(baza.PolaczBaze(plik)) << qPrintable(baza.OstatniBlad());
        DataModuleFak = &baza;
        profil = nowyProfil();
    }

    void TearDown() override
    {
        DataModuleFak = nullptr;
        KestrinTest::TearDown();
    }

    int nowyProfil()
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("profil");
        EXPECT_TRUE(baza.WczytajProfil(p, -1, true)) << qPrintable(baza.OstatniBlad());
        return p.ids;
    }

    int pula(const QVariant& p, const QVariant& o, const QVariant& b = QString(),
             bool aktywna = true, int idProfilu = -1, const QString& lista = QString())
    {
        const qint64 id =
            baza.ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1,
                              {{QStringLiteral("id_profil"), idProfilu < 0 ? profil : idProfilu},
                               {QStringLiteral("numerP"), p},
                               {QStringLiteral("numerO"), o},
                               {QStringLiteral("numerB"), b},
                               {QStringLiteral("aktywna"), aktywna ? 1 : 0},
                               {QStringLiteral("data"), QStringLiteral("2024-05-01 10:00:00")},
                               {QStringLiteral("REC_LISTA"), lista}});
        EXPECT_GE(id, 0) << qPrintable(baza.OstatniBlad());
        return int(id);
    }

    QString zapisanyNumer(int idpuli)
    {
        EXPECT_TRUE(baza.WykonajSQL(QStringLiteral("select numerB from D_PULE where idpuli=?"),
                                    true, {idpuli}));
        const QString n = baza.ADOQuery.next() ? baza.ADOQuery.value(0).toString() : "(brak)";
        baza.ADOQuery.finish();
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
    TDataModuleFak baza;
    int profil = -1;
};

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
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista)) << qPrintable(baza.OstatniBlad());
    EXPECT_EQ(idPul(lista), QList<int>({dobra, poprawiona, zNull}));
    const _PulaNumerow& p = lista.Pobierz(1);
    EXPECT_EQ(p.numerP, numer(1));
    EXPECT_EQ(p.numerO, numer(9));
    EXPECT_EQ(p.numerB, numer(4));
    EXPECT_TRUE(p.aktywna);
    EXPECT_EQ(lista.Pobierz(2).numerB, QString());

    gWspolnePuleRecept = true;
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    EXPECT_EQ(idPul(lista), QList<int>({dobra, poprawiona, zNull, obca}));

    ASSERT_TRUE(baza.WczytajPuleNumerow(-1, lista));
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
    ASSERT_TRUE(baza.WczytajPuleProfilu(profil, pule, daty)) << qPrintable(baza.OstatniBlad());
    ASSERT_EQ(pule.size(), 2);
    EXPECT_EQ(daty.size(), 2);
    // Same date: the newer row first.
    EXPECT_EQ(pule[0].idpuli, wylaczona);
    EXPECT_FALSE(pule[0].aktywna);
    EXPECT_EQ(pule[0].numerP, numer(10));
    EXPECT_EQ(pule[1].idpuli, aktywna);
    EXPECT_TRUE(pule[1].aktywna);
    EXPECT_EQ(daty[1], "2024-05-01 10:00:00");

    ASSERT_TRUE(baza.UsunPule(wylaczona));
    ASSERT_TRUE(baza.WczytajPuleProfilu(profil, pule, daty));
    ASSERT_EQ(pule.size(), 1);
    EXPECT_EQ(pule[0].idpuli, aktywna);
}

TEST_F(PuleBazaTest, ListPoolKeepsItsItemsAsStored)
{
    const QStringList numery = {numer(5), zlaCyfra(numer(7)), numer(6)};
    pula(numer(5), numer(6), QString(), true, -1, numery.join(u','));
    _PulaNumerowLista lista;
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    ASSERT_EQ(lista.Ilosc(), 1);
    EXPECT_EQ(lista.Pobierz(0).REC_LISTA, numery);
}

TEST_F(PuleBazaTest, TakenNumberIsStoredAndTheNextLoadStartsAfterIt)
{
    const int id = pula(numer(1), numer(3));
    _PulaNumerowLista lista;
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    QString n;
    int idPuli = -1;
    QString komunikat;
    ASSERT_TRUE(baza.PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli, komunikat))
        << qPrintable(komunikat);
    EXPECT_EQ(n, numer(1));
    EXPECT_EQ(idPuli, id);
    EXPECT_EQ(zapisanyNumer(id), numer(1));

    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    ASSERT_TRUE(baza.PobierzNumerZPuli(lista, id, n, komunikat)) << qPrintable(komunikat);
    EXPECT_EQ(n, numer(2));
    EXPECT_EQ(zapisanyNumer(id), numer(2));

    EXPECT_TRUE(baza.ZapiszNumerPuli(id, numer(3)));
    EXPECT_EQ(zapisanyNumer(id), numer(3));
    EXPECT_FALSE(baza.ZapiszNumerPuli(id + 100, numer(3)));
}

TEST_F(PuleBazaTest, WithoutNumbersNothingIsStored)
{
    const int id = pula(numer(1), numer(3));
    _PulaNumerowLista lista;
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    NadrukRecept = true;
    QString n = QStringLiteral("x");
    int idPuli = -1;
    QString komunikat;
    EXPECT_TRUE(baza.PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli, komunikat));
    EXPECT_EQ(n, QString());
    EXPECT_TRUE(baza.ZapiszNumerPuli(id, numer(2)));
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
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, tutaj));
    ASSERT_TRUE(druga.WczytajPuleNumerow(profil, tam));

    QString n1;
    QString n2;
    int idPuli = -1;
    QString komunikat;
    ASSERT_TRUE(druga.PobierzNumerRecepty(tam, QStringLiteral("Rp"), n1, idPuli, komunikat));
    ASSERT_TRUE(baza.PobierzNumerRecepty(tutaj, QStringLiteral("Rp"), n2, idPuli, komunikat))
        << qPrintable(komunikat);
    EXPECT_EQ(n1, numer(1));
    EXPECT_EQ(n2, numer(2));
    EXPECT_EQ(tutaj.Pobierz(0).numerB, numer(2));
    EXPECT_EQ(zapisanyNumer(id), numer(2));

    // The other copy used up the pool: the stale snapshot gets the message.
    ASSERT_TRUE(druga.ZapiszNumerPuli(id, numer(5)));
    EXPECT_FALSE(baza.PobierzNumerRecepty(tutaj, QStringLiteral("Rp"), n2, idPuli, komunikat));
    EXPECT_TRUE(komunikat.startsWith(
        QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!")));
    EXPECT_EQ(tutaj.Pobierz(0).numerB, numer(2)) << "pools in memory as they were";
    EXPECT_EQ(zapisanyNumer(id), numer(5));
}

TEST_F(PuleBazaTest, PoolDeletedOrSwitchedOffMeanwhileGivesWayToTheNextOne)
{
    const int pierwsza = pula(numer(1), numer(5));
    const int druga = pula(numer(11), numer(15));
    _PulaNumerowLista lista;
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    ASSERT_TRUE(baza.WykonajSQL(QStringLiteral("update D_PULE set numerB=?, aktywna=0 where "
                                               "idpuli=?"),
                                false, {numer(2), pierwsza}));
    QString n;
    int idPuli = -1;
    QString komunikat;
    ASSERT_TRUE(baza.PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli, komunikat));
    EXPECT_EQ(n, numer(11));
    EXPECT_EQ(idPuli, druga);
    EXPECT_EQ(zapisanyNumer(pierwsza), numer(2));
}

TEST_F(PuleBazaTest, NumberTakenInTheCallersTransactionGoesBackWithItsRollback)
{
    const int id = pula(numer(1), numer(5), numer(2));
    _PulaNumerowLista lista;
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    QSqlDatabase polaczenie = baza.ADOBaza.database();
    QString n;
    int idPuli = -1;
    QString komunikat;
    {
        ZachowanePule kopia(lista);
        ASSERT_TRUE(QSqlQuery(polaczenie).exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(baza.PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli, komunikat));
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
        ASSERT_TRUE(baza.PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli, komunikat));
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
    ASSERT_TRUE(baza.WczytajPuleNumerow(profil, lista));
    baza.RozlaczWszystko();
    QString n;
    int idPuli = -1;
    QString komunikat;
    EXPECT_FALSE(baza.PobierzNumerRecepty(lista, QStringLiteral("Rp"), n, idPuli, komunikat));
    EXPECT_TRUE(komunikat.startsWith(
        QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\n"
                       "Recepta nie została dodana!\n\n")))
        << qPrintable(komunikat);
    EXPECT_EQ(lista.Pobierz(0).numerB, QString());
    EXPECT_EQ(idPuli, -1);
}

TEST_F(PuleBazaTest, TwoProcessesTakingNumbersAtOnceNeverGetTheSameOne)
{
    // 400 numbers for 2 x 250 requests: the pool runs dry while both take.
    const int id = pula(numer(1001), numer(1400));
    baza.RozlaczWszystko();
    const QString program = QStringLiteral(KESTRIN_POBIERZ_NUMERY);
    QProcess a;
    QProcess b;
    for (QProcess* p : {&a, &b})
        p->start(program, {plik, QString::number(profil), QStringLiteral("250")});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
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

    ASSERT_TRUE(baza.PolaczBaze(plik));
    EXPECT_EQ(zapisanyNumer(id), numer(1400));
}
