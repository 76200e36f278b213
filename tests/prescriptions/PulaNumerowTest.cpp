/*
 * Unit tests for _PulaNumerow and _PulaNumerowLista. A _PulaNumerow is one pool of prescription
 * numbers, given either as a range from a first to a last number or as an explicit list.
 * _PulaNumerowLista picks which pool serves a prescription type. A pool's numerB holds the number
 * last handed out and is empty before the first. NastepnyNumer moves it forward and CofnijNumer
 * moves it back, while Rozmiar, DoUzycia, Opis and Wydany derive counts and answers from it.
 * ZachowanePule snapshots a list and puts it back when it leaves scope, unless Zatwierdz was
 * called.
 */
#include "KestrinTest.h"
#include "NumeryTestowe.h"

#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PulaNumerow.h"
#include "settings/Ustawienia.h"

namespace
{

// Builds a range pool from two sequence values and a type digit. The third argument of
// UtworzZNumerow is the current number and the fourth is the list text; both are empty here, so
// the pool is a range and starts unused.
_PulaNumerow zakres(qint64 od, qint64 doNumeru, QChar typ = u'8')
{
    return _PulaNumerow::UtworzZNumerow(numer(od, typ), numer(doNumeru, typ), QString(), QString());
}

} // namespace

class PulaNumerowTest : public KestrinTest
{
};

TEST_F(PulaNumerowTest, RangePoolHandsOutFromTheFirstNumberToTheLast)
{
    // Trace for 1..3: while numerB is empty, Rozmiar and DoUzycia are both "3". Each NastepnyNumer
    // hands out the next value, and after numer(3) numerB equals numerO and nothing is free.
    _PulaNumerow pula = zakres(1, 3);
    EXPECT_EQ(pula.Rozmiar(), QStringLiteral("3"));
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("3"));

    QStringList wydane;
    while (pula.NastepnyNumer())
        wydane.append(pula.numerB);
    // The first use yields the first number itself.
    EXPECT_EQ(wydane, QStringList({numer(1), numer(2), numer(3)}));
    EXPECT_EQ(pula.numerB, pula.numerO);
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("0"));
    // At the last number NastepnyNumer returns false and leaves numerB on numer(3) instead of
    // clearing it.
    EXPECT_FALSE(pula.NastepnyNumer());
    EXPECT_EQ(pula.numerB, numer(3));

    // CofnijNumer steps numerB back one value, and the free count rises with it, from "0" to "1".
    EXPECT_TRUE(pula.CofnijNumer());
    EXPECT_EQ(pula.numerB, numer(2));
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("1"));
    EXPECT_TRUE(pula.CofnijNumer());
    EXPECT_EQ(pula.numerB, numer(1));
    // Back from the first number: nothing of the pool is used.
    EXPECT_TRUE(pula.CofnijNumer());
    EXPECT_EQ(pula.numerB, QString());
    // With numerB empty there is nothing to give back, so CofnijNumer fails.
    EXPECT_FALSE(pula.CofnijNumer());
}

TEST_F(PulaNumerowTest, PoolOfOneNumberHandsOutExactlyThatNumber)
{
    // A pool whose first and last numbers are equal has size "1" and gives that number once.
    _PulaNumerow pula = zakres(7, 7);
    EXPECT_EQ(pula.Rozmiar(), QStringLiteral("1"));
    ASSERT_TRUE(pula.NastepnyNumer());
    EXPECT_EQ(pula.numerB, numer(7));
    EXPECT_FALSE(pula.NastepnyNumer());
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("0"));
}

// One row of the counting table: a pool and the Rozmiar and DoUzycia texts expected for it, with
// "?" where the pool cannot be counted.
struct PrzypadekLiczenia {
    const char* opis;
    _PulaNumerow pula;
    const char* rozmiar;
    const char* doUzycia;
};

TEST_F(PulaNumerowTest, CountsAreQuestionMarksForNumbersThatDoNotAllowCounting)
{
    // Takes the pool by value, sets its current number and returns the copy, so a case can start
    // in the middle of a pool without calling NastepnyNumer.
    auto zNumerem = [](_PulaNumerow p, const QString& b) {
        p.numerB = b;
        return p;
    };
    // Rozmiar gives "?" when last is below first, the first number has a wrong check digit, a
    // number has 20 or 21 characters, or the prefix is 03. DoUzycia also needs a readable current
    // number inside the pool: 1..9 at numer(4) leaves 9 - 4 = 5, while numer(12) or a wrong check
    // digit leaves only the size known.
    const QList<PrzypadekLiczenia> przypadki = {
        {"last below first", zakres(5, 3), "?", "?"},
        {"first with a wrong check digit",
         _PulaNumerow::UtworzZNumerow(zlaCyfra(numer(1)), numer(3), QString(), QString()), "?",
         "?"},
        {"last of 21 characters",
         _PulaNumerow::UtworzZNumerow(numer(1), numer(3).left(21), QString(), QString()), "?", "?"},
        {"prefix 03",
         _PulaNumerow::UtworzZNumerow(numer(1, u'8', "234567", "03"),
                                      numer(3, u'8', "234567", "03"), QString(), QString()),
         "?", "?"},
        {"used number with a wrong check digit", zNumerem(zakres(1, 9), zlaCyfra(numer(4))), "9",
         "?"},
        {"used number beyond the last", zNumerem(zakres(1, 9), numer(12)), "9", "?"},
        {"used number in the middle", zNumerem(zakres(1, 9), numer(4)), "9", "5"},
        {"20 digits",
         _PulaNumerow::UtworzZNumerow(numer(1).left(20), numer(3).left(20), QString(), QString()),
         "?", "?"},
    };
    for (const PrzypadekLiczenia& p : przypadki) {
        EXPECT_EQ(p.pula.Rozmiar(), QLatin1String(p.rozmiar)) << p.opis;
        EXPECT_EQ(p.pula.DoUzycia(), QLatin1String(p.doUzycia)) << p.opis;
    }
}

TEST_F(PulaNumerowTest, GeneratedNumberKeepsPrefixPoolDigitsAndTypeOfTheFirstNumber)
{
    // The first number has type digit 9, and the stored current number has another type, other
    // pool digits and another prefix. Only its sequence value 4 is used, so the next number is
    // numer(5, '9'), built on the first number's parts.
    _PulaNumerow pula = zakres(1, 9, u'9');
    // A stored current number of another pool and type.
    pula.numerB = numer(4, u'8', QStringLiteral("999999"), QStringLiteral("07"));
    ASSERT_TRUE(pula.NastepnyNumer());
    EXPECT_EQ(pula.numerB, numer(5, u'9'));
    // The generated number passes SprawdzNumerRecepty with result 1, and its last character is
    // CyfraKontrolna of the first 21 characters. NumerKolejny reads back its sequence value 5,
    // while the malformed literal reads as 0.
    QString komunikat;
    EXPECT_EQ(SprawdzNumerRecepty(pula.numerB, komunikat), 1);
    EXPECT_EQ(CyfraKontrolna(pula.numerB.left(21)), pula.numerB.right(1));
    EXPECT_EQ(_PulaNumerow::NumerKolejny(pula.numerB), 5);
    EXPECT_EQ(_PulaNumerow::NumerKolejny(QStringLiteral("0123456700000000x00189")), 0);
}

TEST_F(PulaNumerowTest, ListPoolHandsOutItsItemsInListOrder)
{
    // A list pool follows list order, not numeric order: 40 comes out before 11. The first and
    // last items are passed as the bounds.
    const QStringList lista = {numer(40), numer(11), numer(12), numer(90)};
    _PulaNumerow pula =
        _PulaNumerow::UtworzZNumerow(lista.first(), lista.last(), QString(), lista.join(u','));
    EXPECT_EQ(pula.REC_LISTA, lista);
    EXPECT_EQ(pula.Rozmiar(), QStringLiteral("4"));
    QStringList wydane;
    while (pula.NastepnyNumer())
        wydane.append(pula.numerB);
    EXPECT_EQ(wydane, lista);
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("0"));

    // numer(11) is the second of four items, so the two items after it are free. CofnijNumer then
    // walks back through 40 to empty.
    pula.numerB = numer(11);
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("2"));
    EXPECT_TRUE(pula.CofnijNumer());
    EXPECT_EQ(pula.numerB, numer(40));
    EXPECT_TRUE(pula.CofnijNumer());
    EXPECT_EQ(pula.numerB, QString());

    // A current number the list does not hold: nothing free, no next number.
    pula.numerB = numer(13);
    EXPECT_EQ(pula.DoUzycia(), QStringLiteral("0"));
    EXPECT_FALSE(pula.NastepnyNumer());
    // The failed NastepnyNumer leaves the foreign number in numerB as it was.
    EXPECT_EQ(pula.numerB, numer(13));
}

TEST_F(PulaNumerowTest, TypeDigitDecidesWhichPrescriptionsAPoolServes)
{
    // Type digit 8 serves "Rp" and the empty type, 9 serves only "Rpw", and 7 serves none. The
    // match is case-sensitive ("rp" fails), and a pool whose first number has 21 characters serves
    // nothing.
    const _PulaNumerow rp = zakres(1, 2, u'8');
    const _PulaNumerow rpw = zakres(1, 2, u'9');
    const _PulaNumerow inny = zakres(1, 2, u'7');
    EXPECT_TRUE(rp.PasujeDoTypu(QString()));
    EXPECT_TRUE(rp.PasujeDoTypu(QStringLiteral("Rp")));
    EXPECT_FALSE(rp.PasujeDoTypu(QStringLiteral("Rpw")));
    EXPECT_FALSE(rpw.PasujeDoTypu(QString()));
    EXPECT_FALSE(rpw.PasujeDoTypu(QStringLiteral("Rp")));
    EXPECT_TRUE(rpw.PasujeDoTypu(QStringLiteral("Rpw")));
    for (const char* typ : {"", "Rp", "Rpw", "rp"})
        EXPECT_FALSE(inny.PasujeDoTypu(QLatin1String(typ))) << typ;
    EXPECT_FALSE(rp.PasujeDoTypu(QStringLiteral("rp")));
    const _PulaNumerow krotki =
        _PulaNumerow::UtworzZNumerow(numer(1).left(21), numer(2), QString(), QString());
    EXPECT_FALSE(krotki.PasujeDoTypu(QStringLiteral("Rp")));
}

TEST_F(PulaNumerowTest, DescriptionLineShowsTheNumbersAndTheFreeCount)
{
    // Opis joins the first and last numbers with a blank, pads with 17 blanks and ends with "free
    // z size". For 1..10 at numer(4), free is 10 - 4 = 6, giving "6 z 10".
    _PulaNumerow pula = zakres(1, 10);
    pula.numerB = numer(4);
    EXPECT_EQ(pula.Opis(),
              numer(1) + u' ' + numer(10) + QString(17, u' ') + QStringLiteral("6 z 10"));
}

TEST_F(PulaNumerowTest, StoredListTextIsSplitAtCommasBlanksAndQuotes)
{
    // PodzielListe splits at commas and whitespace, including CR LF, and drops empty fields. It
    // keeps a blank inside quotes and turns a doubled quote into one. ZlaczListe joins with commas
    // and quotes only items holding a blank, quote or comma, so the two round-trip.
    EXPECT_EQ(_PulaNumerow::PodzielListe(QStringLiteral("a,b ,\"c d\", e\r\nf,,\"g\"\"h\"")),
              QStringList({"a", "b", "c d", "e", "f", "g\"h"}));
    EXPECT_TRUE(_PulaNumerow::PodzielListe(QString()).isEmpty());
    const QStringList numery = {numer(1), numer(2)};
    EXPECT_EQ(_PulaNumerow::ZlaczListe(numery), numer(1) + u',' + numer(2));
    const QStringList dziwne = {"a b", "c\"d", "e,f", "g"};
    EXPECT_EQ(_PulaNumerow::ZlaczListe(dziwne), QStringLiteral("\"a b\",\"c\"\"d\",\"e,f\",g"));
    EXPECT_EQ(_PulaNumerow::PodzielListe(_PulaNumerow::ZlaczListe(dziwne)), dziwne);
}

class PulaNumerowListaTest : public KestrinTest
{
protected:
    // Four pools at Pobierz indexes 0 to 3: id 1 with type digit 9, id 2 inactive, id 3 with
    // numbers 20..21, and id 4 with numbers 30..39.
    void SetUp() override
    {
        KestrinTest::SetUp();
        dodaj(1, zakres(1, 2, u'9'));    // Rpw
        dodaj(2, zakres(10, 10), false); // Rp, inactive
        dodaj(3, zakres(20, 21));        // Rp
        dodaj(4, zakres(30, 39));        // Rp
    }

    // Sets idpuli and aktywna before Dodaj, since the list chooses and reports pools by these
    // fields.
    void dodaj(int id, _PulaNumerow pula, bool aktywna = true)
    {
        pula.idpuli = id;
        pula.aktywna = aktywna;
        pule.Dodaj(pula);
    }

    _PulaNumerowLista pule;
};

const QString DodajPule = QStringLiteral("Przejdź do edycji profilu i dodaj nowe pule numerów!");

TEST_F(PulaNumerowListaTest, TakesFromTheFirstActivePoolOfTheTypeAndAdvancesOnlyThatOne)
{
    QString n;
    int id = -7;
    QString komunikat;
    // Rp skips the inactive pool 2 and takes from pool 3, and the empty type is served by the same
    // pools. Only the serving pool moves, so indexes 0 and 1 keep empty numbers afterwards.
    ASSERT_TRUE(pule.PobierzNumerRecepty(QStringLiteral("Rp"), n, id, komunikat));
    EXPECT_EQ(n, numer(20));
    EXPECT_EQ(id, 3);
    ASSERT_TRUE(pule.PobierzNumerRecepty(QString(), n, id, komunikat));
    EXPECT_EQ(n, numer(21));
    // Pool 3 is used up: the next one serves.
    ASSERT_TRUE(pule.PobierzNumerRecepty(QStringLiteral("Rp"), n, id, komunikat));
    EXPECT_EQ(n, numer(30));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(pule.Pobierz(0).numerB, QString());
    EXPECT_EQ(pule.Pobierz(1).numerB, QString());

    ASSERT_TRUE(pule.PobierzNumerRecepty(QStringLiteral("Rpw"), n, id, komunikat));
    EXPECT_EQ(n, numer(1, u'9'));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(pule.PobierzNumerRecepty(QStringLiteral("Rpw"), n, id, komunikat));
    // Pool 1 holds two numbers, so the third Rpw request fails, clears n and sets komunikat.
    EXPECT_FALSE(pule.PobierzNumerRecepty(QStringLiteral("Rpw"), n, id, komunikat));
    EXPECT_EQ(n, QString());
    EXPECT_EQ(komunikat,
              QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!\n") +
                  DodajPule);
}

TEST_F(PulaNumerowListaTest, CheckBeforeIssuingSkipsUsedUpAndInactivePoolsAndMovesNothing)
{
    QString komunikat;
    // SprawdzPuleDlaTypu only looks for a free number and moves nothing. Setting numerB to numerO
    // marks pool 1 used up, and the loop below confirms that no other pool moved.
    EXPECT_TRUE(pule.SprawdzPuleDlaTypu(QStringLiteral("Rpw"), komunikat));
    EXPECT_EQ(komunikat, QString());
    pule.Pobierz(0).numerB = pule.Pobierz(0).numerO;
    EXPECT_FALSE(pule.SprawdzPuleDlaTypu(QStringLiteral("Rpw"), komunikat));
    EXPECT_EQ(komunikat,
              QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu [Rpw]!\n") +
                  DodajPule);
    EXPECT_TRUE(pule.SprawdzPuleDlaTypu(QStringLiteral("Rp"), komunikat));
    for (const _PulaNumerow& p : pule)
        EXPECT_TRUE(p.numerB.isEmpty() || p.idpuli == 1);

    // An empty list fails both the check and the take with the message that no pools are defined.
    _PulaNumerowLista pusta;
    EXPECT_FALSE(pusta.SprawdzPuleDlaTypu(QStringLiteral("Rp"), komunikat));
    const QString brak =
        QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!\n") + DodajPule;
    EXPECT_EQ(komunikat, brak);
    QString n;
    int id = 5;
    EXPECT_FALSE(pusta.PobierzNumerRecepty(QStringLiteral("Rp"), n, id, komunikat));
    EXPECT_EQ(komunikat, brak);
}

TEST_F(PulaNumerowListaTest, OnePoolAdvancesWhateverItsFlagAndType)
{
    QString n;
    QString komunikat;
    // PobierzNumerZPuli finds the pool by idpuli and ignores its active flag; here it is pool 2,
    // which holds one number. An unknown id gets the same message as a used-up pool.
    ASSERT_TRUE(pule.PobierzNumerZPuli(2, n, komunikat));
    EXPECT_EQ(n, numer(10));
    EXPECT_FALSE(pule.PobierzNumerZPuli(2, n, komunikat));
    EXPECT_EQ(komunikat, QStringLiteral("Brak wolnego numeru w puli!"));
    EXPECT_FALSE(pule.PobierzNumerZPuli(99, n, komunikat));
    EXPECT_EQ(komunikat, QStringLiteral("Brak wolnego numeru w puli!"));
}

TEST_F(PulaNumerowListaTest, WithoutNumbersEveryOperationSucceedsWithAnEmptyNumber)
{
    // With NadrukRecept set, the check and the take succeed with an empty number, for the empty
    // list too. id keeps 42, and no pool moves.
    NadrukRecept = true;
    _PulaNumerowLista pusta;
    QString n = QStringLiteral("x");
    int id = 42;
    QString komunikat;
    EXPECT_TRUE(pusta.SprawdzPuleDlaTypu(QStringLiteral("Rpw"), komunikat));
    EXPECT_TRUE(pusta.PobierzNumerRecepty(QStringLiteral("Rpw"), n, id, komunikat));
    EXPECT_EQ(n, QString());
    EXPECT_EQ(id, 42);
    n = QStringLiteral("x");
    EXPECT_TRUE(pule.PobierzNumerZPuli(1, n, komunikat));
    EXPECT_EQ(n, QString());
    EXPECT_EQ(pule.Pobierz(0).numerB, QString());
}

TEST_F(PulaNumerowListaTest, KeptPoolsComeBackUnlessConfirmed)
{
    QString n;
    int id;
    QString komunikat;
    {
        // This snapshot is destroyed without Zatwierdz, so pool 3 at index 2 returns to an empty
        // number. The confirmed one below keeps numer(20).
        ZachowanePule kopia(pule);
        ASSERT_TRUE(pule.PobierzNumerRecepty(QStringLiteral("Rp"), n, id, komunikat));
    }
    EXPECT_EQ(pule.Pobierz(2).numerB, QString());
    {
        ZachowanePule kopia(pule);
        ASSERT_TRUE(pule.PobierzNumerRecepty(QStringLiteral("Rp"), n, id, komunikat));
        kopia.Zatwierdz();
    }
    EXPECT_EQ(pule.Pobierz(2).numerB, numer(20));
}

// Files stored before repeats were dropped on import hold list pools that
// name one number twice; such a pool once handed out two numbers by turns
// for ever. Each number now comes out once, and the pool runs dry.
TEST_F(PulaNumerowTest, ListThatRepeatsANumberHandsEachNumberOutOnce)
{
    // Each case gives the stored list and what should come out. Rozmiar counts distinct numbers,
    // and the loop is capped at 10 takes so that a pool that never runs dry still ends.
    const QString a = numer(1), b = numer(2), c = numer(3);
    struct Przypadek {
        const char* opis;
        QStringList lista;
        QStringList wydane;
    };
    const QList<Przypadek> przypadki = {
        {"repeat inside", {a, b, a, c}, {a, b, c}},
        {"repeat last", {a, b, a}, {a, b}},
        {"repeat next to it", {a, a, b, b}, {a, b}},
        {"one number twice", {a, a}, {a}},
    };
    for (const Przypadek& p : przypadki) {
        _PulaNumerow pula = _PulaNumerow::UtworzZNumerow(p.lista.first(), p.lista.last(), QString(),
                                                         p.lista.join(u','));
        EXPECT_EQ(pula.Rozmiar(), QString::number(p.wydane.size())) << p.opis;
        QStringList wydane;
        for (int i = 0; i < 10 && pula.NastepnyNumer(); ++i)
            wydane << pula.numerB;
        EXPECT_EQ(wydane, p.wydane) << p.opis;
        EXPECT_EQ(pula.DoUzycia(), QStringLiteral("0")) << p.opis;
    }
}

TEST_F(PulaNumerowTest, TellsWhichNumbersItHasHandedOut)
{
    // In range 10..20 at numer(12), numbers 10 through 12 count as handed out, and a wrong check
    // digit still matches by value. Another type, other pool digits, another prefix or a
    // 21-character number never match. In the list pool the third argument numer(5) is the current
    // number, so 7 and 5 are out and 3 is not.
    _PulaNumerow zakresowa = zakres(10, 20);
    EXPECT_FALSE(zakresowa.Wydany(numer(10)));
    zakresowa.numerB = numer(12);
    _PulaNumerow listowa = _PulaNumerow::UtworzZNumerow(
        numer(7), numer(3), numer(5), QStringList({numer(7), numer(5), numer(3)}).join(u','));
    struct Przypadek {
        const _PulaNumerow* pula;
        QString numer;
        bool wydany;
    };
    const QList<Przypadek> przypadki = {
        {&zakresowa, numer(10), true},
        {&zakresowa, numer(12), true},
        {&zakresowa, zlaCyfra(numer(11)), true},
        {&zakresowa, numer(13), false},
        {&zakresowa, numer(9), false},
        {&zakresowa, numer(11, u'9'), false},
        {&zakresowa, numer(11, u'8', QStringLiteral("234568")), false},
        {&zakresowa, numer(11, u'8', QStringLiteral("234567"), QStringLiteral("02")), false},
        {&zakresowa, numer(11).left(21), false},
        {&listowa, numer(7), true},
        {&listowa, numer(5), true},
        {&listowa, numer(3), false},
        {&listowa, numer(6), false},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(p.pula->Wydany(p.numer), p.wydany) << qPrintable(p.numer);
}
