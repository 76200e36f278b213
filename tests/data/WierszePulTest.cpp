/*
 * Tests the access layer for number-pool rows in D_PULE: adding, reading one row or the active
 * ones, swapping or storing the current number, naming each pool's owner and finding numbers used
 * elsewhere. Each test starts with one profile, 'Gabinet', whose id dodaj uses unless it is given
 * another. Rows are added through WierszePul and checked either through it or by direct SQL via
 * wartosc.
 */
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "data/WierszePul.h"

#include <optional>

class WierszePulTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        // WierszePul is built on the database, which exists only after the base SetUp, hence
        // std::optional and emplace rather than a plain member.
        wiersze.emplace(*baza);
        profil = nowyProfil(QStringLiteral("Gabinet"));
    }

    int nowyProfil(const QString& nazwa)
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        // The test expects the profile to be stored and given its id in p.ids; a failure prints
        // the database's last error.
        EXPECT_TRUE(baza->WczytajProfil(p, -1, true)) << qPrintable(baza->OstatniBlad());
        return p.ids;
    }

    int dodaj(const QString& numerB, bool aktywna = true, int idProfilu = -1)
    {
        WierszePul::Wiersz w;
        // A negative idProfilu means the fixture's 'Gabinet' profile.
        w.id_profil = idProfilu < 0 ? profil : idProfilu;
        w.numerP = QStringLiteral("P");
        w.numerO = QStringLiteral("O");
        w.numerB = numerB;
        w.aktywna = aktywna;
        w.data = QStringLiteral("2024-05-01 10:00:00");
        const qint64 id = wiersze->Dodaj(w);
        // Dodaj returns a negative id on failure; the id is then narrowed to int, the type the
        // tests use for idpuli.
        EXPECT_GE(id, 0) << qPrintable(baza->OstatniBlad());
        return int(id);
    }

    QList<int> idPul(const QList<WierszePul::Wiersz>& lista)
    {
        QList<int> id;
        for (const WierszePul::Wiersz& w : lista)
            id.append(w.idpuli);
        return id;
    }

    QString zapisany(int idpuli)
    {
        return wartosc(QStringLiteral("select numerB from D_PULE where idpuli=?"), {idpuli})
            .toString();
    }

    std::optional<WierszePul> wiersze;
    int profil = -1;
};

TEST_F(WierszePulTest, NewRowIsStoredWithEmptyTextsNotNull)
{
    WierszePul::Wiersz w;
    w.id_profil = profil;
    const qint64 id = wiersze->Dodaj(w);
    ASSERT_GE(id, 0);
    // A default Wiersz must be stored as active, with empty strings rather than NULL in numerB and
    // REC_LISTA.
    EXPECT_EQ(wartosc(QStringLiteral("select count(*) from D_PULE where idpuli=? and numerB='' and "
                                     "REC_LISTA='' and aktywna=1"),
                      {id})
                  .toInt(),
              1);
    WierszePul::Wiersz odczytany;
    bool jest = false;
    ASSERT_TRUE(wiersze->Wczytaj(int(id), odczytany, jest));
    EXPECT_TRUE(jest);
    EXPECT_EQ(odczytany.id_profil, profil);

    // An id 100 past the new row has no pool: reading still succeeds, but jest is false and idpuli
    // is reset to -1.
    ASSERT_TRUE(wiersze->Wczytaj(int(id) + 100, odczytany, jest));
    EXPECT_FALSE(jest);
    EXPECT_EQ(odczytany.idpuli, -1);
}

TEST_F(WierszePulTest, LoadsActiveOfEveryProfileOrOfOne)
{
    const int inny = nowyProfil(QStringLiteral("Drugi"));
    const int a = dodaj(QString());
    dodaj(QString(), false);
    const int b = dodaj(QString(), true, inny);
    QList<WierszePul::Wiersz> lista;
    ASSERT_TRUE(wiersze->WczytajAktywne(lista));
    // The inactive row is left out while the other profile's active row is kept, with a before b
    // in the order they were added.
    EXPECT_EQ(idPul(lista), QList<int>({a, b}));
    ASSERT_TRUE(wiersze->WczytajAktywneProfilu(profil, lista));
    EXPECT_EQ(idPul(lista), QList<int>({a}));
}

TEST_F(WierszePulTest, CurrentNumberIsSwappedOnlyWhileTheRowHoldsTheExpectedOne)
{
    const int id = dodaj(QString());
    // The row holds an empty number, so the expected 'x' does not match and nothing changes (0).
    // An empty expected number matches, and the swap is made (1).
    EXPECT_EQ(wiersze->ZamienNumer(id, QStringLiteral("AB1"), QStringLiteral("x"), false), 0);
    EXPECT_EQ(wiersze->ZamienNumer(id, QStringLiteral("AB1"), QString(), false), 1);
    EXPECT_EQ(zapisany(id), QStringLiteral("AB1"));
    // The last character of the expected number need not agree, the length must.
    EXPECT_EQ(wiersze->ZamienNumer(id, QStringLiteral("AB2"), QStringLiteral("AB"), true), 0);
    // With stored 'AB1' and expected 'AB9', the exact comparison fails. With the last flag set,
    // only the last character differs and the lengths agree, so the swap to 'AB2' is made.
    EXPECT_EQ(wiersze->ZamienNumer(id, QStringLiteral("AB2"), QStringLiteral("AB9"), false), 0);
    EXPECT_EQ(wiersze->ZamienNumer(id, QStringLiteral("AB2"), QStringLiteral("AB9"), true), 1);
    EXPECT_EQ(zapisany(id), QStringLiteral("AB2"));
    // A missing row changes nothing and gives 0 rather than an error.
    EXPECT_EQ(wiersze->ZamienNumer(id + 100, QStringLiteral("AB3"), QStringLiteral("AB2"), false),
              0);
}

TEST_F(WierszePulTest, StoringTheNumberOfAPoolThatIsGoneFails)
{
    const int id = dodaj(QString());
    EXPECT_TRUE(wiersze->ZapiszNumer(id, QStringLiteral("AB1")));
    EXPECT_EQ(zapisany(id), QStringLiteral("AB1"));
    ASSERT_TRUE(wiersze->Usun(id));
    // Once the pool is deleted, the store fails and sets this Polish message as the last error;
    // changing its active flag fails too.
    EXPECT_FALSE(wiersze->ZapiszNumer(id, QStringLiteral("AB2")));
    EXPECT_EQ(baza->OstatniBlad(), QStringLiteral("Puli numerów nie ma w bazie danych."));
    EXPECT_FALSE(wiersze->ZapiszAktywna(id, false));
}

TEST_F(WierszePulTest, OwnerIsTheProfileNameOrItsNumber)
{
    const int bezNazwy = nowyProfil(QStringLiteral("x"));
    // A name of only spaces counts as no name, so this profile's pool is owned by 'nr' followed by
    // its number.
    sql(QStringLiteral("update D_SWIAD set PROFIL_NAZWA='  ' where ids=?"), {bezNazwy});
    dodaj(QString());
    dodaj(QString(), true, bezNazwy);
    QList<WierszePul::Wiersz> lista;
    ASSERT_TRUE(wiersze->WczytajWszystkieZWlascicielem(lista));
    // The rows are expected in the order they were added.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].wlasciciel, QStringLiteral("Gabinet"));
    EXPECT_EQ(lista[1].wlasciciel, QStringLiteral("nr %1").arg(bezNazwy));
}

TEST_F(WierszePulTest, OtherPoolsWithANumberAndNumbersOnPrescriptions)
{
    const int a = dodaj(QStringLiteral("AB1"));
    const int b = dodaj(QStringLiteral("AB2"));
    dodaj(QString());
    QList<WierszePul::Wiersz> lista;
    ASSERT_TRUE(wiersze->WczytajInneZNumerem(a, lista));
    // Only b is returned: a itself is excluded, and the pool with an empty number does not count.
    EXPECT_EQ(idPul(lista), QList<int>({b}));

    const qint64 idp = sql(QStringLiteral("insert into D_PACJENT (nazwisko) values ('Nowak')"));
    sql(QStringLiteral("insert into D_RECEPTA (id_pacjent, numer) values (?, 'AB1')"), {idp});
    bool jest = false;
    // NumerNaRecepcie looks for the number on stored prescriptions. 'AB1' is on one, while 'AB2'
    // is only in a pool.
    ASSERT_TRUE(wiersze->NumerNaRecepcie(QStringLiteral("AB1"), jest));
    EXPECT_TRUE(jest);
    ASSERT_TRUE(wiersze->NumerNaRecepcie(QStringLiteral("AB2"), jest));
    EXPECT_FALSE(jest);
}
