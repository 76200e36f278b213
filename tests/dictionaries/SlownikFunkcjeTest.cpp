/*
 * Tests the dictionary helpers that need no window or database. They cover the built-in contents
 * offered for an empty dictionary, the file-mask search, turning chosen phrases into the text each
 * kind of target receives, parsing clipboard text for import, and lookups in SL_SlownikList. Every
 * case feeds literal strings and compares exact results, so these expectations fix the rules on
 * line breaks, spacing, grouping and duplicates that the window tests see through the UI.
 */
#include "KestrinTest.h"

#include "data/Slownik.h"
#include "dictionaries/SlownikFunkcje.h"

namespace
{

// ---- built-in contents ----

TEST(SlownikFunkcjeTest, BuiltInContentsOfThreeDictionaries)
{
    const auto lab = DomyslnaZawartoscSlownika(QStringLiteral("LAB_BADANIA"));
    ASSERT_TRUE(lab);
    EXPECT_EQ(lab->pytanie, QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny "
                                           "zestaw badań laboratoryjnych?"));
    ASSERT_EQ(lab->pozycje.size(), 21);
    EXPECT_EQ(lab->pozycje.first(), QStringLiteral("Mocz-badanie ogólne"));
    EXPECT_EQ(lab->pozycje.at(8), QStringLiteral("Próby wątrobowe (ALT, AST, ALP, GTP, BIL)"));
    EXPECT_EQ(lab->pozycje.last(), QStringLiteral("IgE całkowite"));

    const auto zgoda = DomyslnaZawartoscSlownika(QStringLiteral("ZNZ_ZGODA"));
    ASSERT_TRUE(zgoda);
    EXPECT_EQ(zgoda->pytanie,
              QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny tekst?"));
    EXPECT_EQ(zgoda->pozycje.size(), 1);

    const auto oswiadczenie = DomyslnaZawartoscSlownika(QStringLiteral("ZNZ_OSWIADCZENIE"));
    ASSERT_TRUE(oswiadczenie);
    ASSERT_EQ(oswiadczenie->pozycje.size(), 1);
    EXPECT_TRUE(oswiadczenie->pozycje.first().endsWith(
        QStringLiteral("zaszczepiony/a.\r\nNie wyrażam zgody na szczepienie.")));

    EXPECT_FALSE(DomyslnaZawartoscSlownika(QStringLiteral("ICD10")));
    EXPECT_FALSE(DomyslnaZawartoscSlownika(QStringLiteral("lab_badania")));
}

// ---- search ----

struct Maska {
    // The phrase text, the mask, whether the mask may match anywhere in the text, and the expected
    // result.
    const char* tekst;
    const char* szukany;
    bool calaNazwa;
    bool pasuje;
};

class MaskaTest : public ::testing::TestWithParam<Maska>
{
};

TEST_P(MaskaTest, FileMaskRules)
{
    const Maska& m = GetParam();
    EXPECT_EQ(
        PasujeDoSzukania(QString::fromUtf8(m.tekst), QString::fromUtf8(m.szukany), m.calaNazwa),
        m.pasuje)
        << m.tekst << " / " << m.szukany;
}

// Without calaNazwa the mask must match from the start, so "morf" finds "Morfologia krwi" but
// "krwi" does not; with calaNazwa "krwi" matches too. Case is ignored, Polish letters included.
// "?" is one character, "[ab]" a set, "[!ab]" its negation and "[j-l]" a range. An empty mask
// matches anything.
INSTANTIATE_TEST_SUITE_P(
    Szukanie, MaskaTest,
    ::testing::Values(
        Maska{"Morfologia krwi", "", false, true}, Maska{"Morfologia krwi", "morf", false, true},
        Maska{"Morfologia krwi", "krwi", false, false},
        Maska{"Morfologia krwi", "krwi", true, true}, Maska{"Łódź", "łó", false, true},
        Maska{"ŻÓŁW", "żół", false, true}, Maska{"A00 Cholera", "A0?", false, true},
        Maska{"A00 Cholera", "[ab]00", false, true}, Maska{"C00 Cholera", "[ab]00", false, false},
        Maska{"C00 Cholera", "[!ab]00", false, true}, Maska{"K21", "[j-l]2", false, true},
        // An unbalanced "[" stands for itself.
        Maska{"[pilne] skierowanie", "[pil", false, true}, Maska{"pilne", "[pil", false, false},
        Maska{"Zgoda [wzór", "[wz", true, true},
        // "*" runs over "/" and line breaks.
        Maska{"zostałem/am poinformowany", "zostałem*poinf", false, true},
        Maska{"pierwsza\r\ndruga linia", "pierwsza*druga", false, true},
        Maska{"abc", "a**c", false, true}, Maska{"ab", "abc", false, false}));

TEST(SlownikFunkcjeTest, ALongMaskDoesNotTakeLong)
{
    const QString tekst(5000, u'a');
    // 400 stars around a "b" that never appears in 5000 characters must give false. The test sets
    // no time limit of its own, so slow matching shows only as a long run.
    EXPECT_FALSE(
        PasujeDoMaski(tekst, QString(200, u'*') + QStringLiteral("b") + QString(200, u'*')));
    EXPECT_TRUE(PasujeDoMaski(tekst, QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*")));
}

TEST(SlownikFunkcjeTest, RowTextIsOneLineOfAtMostAHundredCharacters)
{
    // CRLF and a lone LF each become one space.
    EXPECT_EQ(TekstWiersza(QStringLiteral("pierwsza\r\ndruga\nlinia")),
              QStringLiteral("pierwsza druga linia"));
    // A longer text is cut to 100 characters.
    EXPECT_EQ(TekstWiersza(QString(150, u'x')).size(), 100);
}

// ---- choosing ----

TEST(SlownikFunkcjeTest, ChosenTextAndLine)
{
    const QStringList wybrane = {QStringLiteral("B"), QStringLiteral("A\r\nA2"),
                                 QStringLiteral("C")};
    // TekstWybrany ends each phrase with \n and turns a CRLF inside one into \n. LiniaWybrana
    // follows each phrase with a space and turns line breaks into spaces.
    EXPECT_EQ(TekstWybrany(wybrane), QStringLiteral("B\nA\nA2\nC\n"));
    EXPECT_EQ(LiniaWybrana(wybrane), QStringLiteral("B A A2 C "));
}

TEST(SlownikFunkcjeTest, IcdCodesAndSlashJoinedCodes)
{
    // The code is the text before the first space. " X bez kodu" gives an empty code and
    // "bezspacji" has no space, so both are skipped; the codes are joined with ", ".
    EXPECT_EQ(KodyICD10({QStringLiteral("A00 Cholera"), QStringLiteral("B01.1 Ospa wietrzna"),
                         QStringLiteral(" X bez kodu"), QStringLiteral("bezspacji")}),
              QStringLiteral("A00, B01.1"));
    // The code is what comes before " -"; "-zle" gives an empty code and is skipped, and the rest
    // are joined with "/".
    EXPECT_EQ(KodyPrzedMyslnikiem({QStringLiteral("01.01 -  ograniczenie pierwsze"),
                                   QStringLiteral("02.01 -  drugie"), QStringLiteral("-zle")}),
              QStringLiteral("01.01/02.01"));
}

TEST(SlownikFunkcjeTest, IntoAMemoAtTheCaretWithoutBlankLines)
{
    // The caret in the middle of a line: a line break, then the phrases.
    TekstZKursorem stan =
        WstawDoMemo(QStringLiteral("pierwsza\n\nprzed|po\n   \nostatnia"), 16,
                    TekstWybrany({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}));
    // Caret 16 falls right after "przed|" (8 + 2 line breaks + 6). The blank line and the
    // whitespace-only line disappear from the result.
    EXPECT_EQ(stan.tekst, QStringLiteral("pierwsza\nprzed|\nX\nY\nZ\npo\nostatnia"));
    // The caret ends just after the inserted phrases.
    EXPECT_EQ(stan.tekst.left(stan.kursor), QStringLiteral("pierwsza\nprzed|\nX\nY\nZ\n"));

    // At the very start nothing goes before the phrases.
    stan = WstawDoMemo(QStringLiteral("tekst"), 0, QStringLiteral("A\n"));
    EXPECT_EQ(stan.tekst, QStringLiteral("A\ntekst"));
    // The caret is 2, just after "A\n".
    EXPECT_EQ(stan.kursor, 2);

    // At the end the last line break is not left as an empty line.
    stan = WstawDoMemo(QStringLiteral("tekst"), 5, QStringLiteral("A\n"));
    // The inserted "\n" moves to the front, so the caret of 7 is the end of the text.
    EXPECT_EQ(stan.tekst, QStringLiteral("tekst\nA"));
    EXPECT_EQ(stan.kursor, 7);

    stan = WstawDoMemo(QString(), 0, QString());
    EXPECT_EQ(stan.tekst, QString());
}

TEST(SlownikFunkcjeTest, EachKindOfTarget)
{
    const QStringList icd = {QStringLiteral("A00 Cholera"), QStringLiteral("B01.1 Ospa")};
    const QString icd10 = QStringLiteral("ICD10");
    // A labelled edit appends after a blank: codes only for ICD-10 without
    // whole lines.
    EXPECT_EQ(
        TekstPoWyborze(RodzajCelu::EdycjaZEtykieta, icd10, false, icd, QStringLiteral("Z99"), 0)
            .tekst,
        QStringLiteral("Z99 A00, B01.1"));
    EXPECT_EQ(TekstPoWyborze(RodzajCelu::EdycjaZEtykieta, icd10, true, icd, QString(), 0).tekst,
              QStringLiteral("A00 Cholera B01.1 Ospa"));
    // Nothing chosen: the edit is only trimmed.
    EXPECT_EQ(TekstPoWyborze(RodzajCelu::EdycjaZEtykieta, QStringLiteral("FR_Uwagi"), false, {},
                             QStringLiteral(" ab "), 0)
                  .tekst,
              QStringLiteral("ab"));
    // The other edit is replaced; two dictionaries give "/"-joined codes.
    EXPECT_EQ(TekstPoWyborze(RodzajCelu::EdycjaTms, QStringLiteral("SL_MP_OGRANICZENIA"), true,
                             {QStringLiteral("01.01 -  a"), QStringLiteral("02.01 -  b")},
                             QStringLiteral("stare"), 0)
                  .tekst,
              QStringLiteral("01.01/02.01"));
    EXPECT_EQ(
        TekstPoWyborze(RodzajCelu::EdycjaTms, icd10, false, icd, QStringLiteral("stare"), 0).tekst,
        QStringLiteral("A00, B01.1"));
    EXPECT_EQ(
        TekstPoWyborze(RodzajCelu::Lista, QStringLiteral("X"), true, icd, QStringLiteral("s"), 0)
            .tekst,
        QStringLiteral("A00 Cholera B01.1 Ospa"));
    // The doctor's remarks are joined with ", ", whatever they hold.
    EXPECT_EQ(TekstPoWyborze(RodzajCelu::Memo, QStringLiteral("SL_UWAGI_LEKARZA"), true,
                             {QStringLiteral("nie zamieniać"), QStringLiteral("pilne, dziś"),
                              QStringLiteral("x")},
                             QStringLiteral("stare"), 2)
                  .tekst,
              QStringLiteral("nie zamieniać, pilne, dziś, x"));
}

// ---- clipboard import ----

TEST(SlownikFunkcjeTest, ImportOfThreeCharacterCodes)
{
    // Tabs become spaces, runs of spaces shrink to one, and lines are trimmed. The group is the
    // code's first letter; the "grupa" argument is not used for codes.
    const QString schowek = QStringLiteral("A00\tCholera\r\nA01.1 Dur  rzekomy A\r\nbezspacji\n"
                                           "  B02   Półpasiec  \n");
    QList<PozycjaImportu> pozycje =
        PozycjeZeSchowka(schowek, TrybImportu::KodyTrzyZnakowe, QStringLiteral("grupa"), {});
    ASSERT_EQ(pozycje.size(), 2);
    EXPECT_EQ(pozycje.at(0).nazwa, QStringLiteral("A00 Cholera"));
    EXPECT_EQ(pozycje.at(0).grupa, QStringLiteral("A"));
    EXPECT_EQ(pozycje.at(1).nazwa, QStringLiteral("B02 Półpasiec"));
    EXPECT_EQ(pozycje.at(1).grupa, QStringLiteral("B"));

    // Again: what the dictionary holds is not stored twice.
    pozycje = PozycjeZeSchowka(schowek, TrybImportu::KodyTrzyZnakowe, QString(),
                               {QStringLiteral("A00 Cholera"), QStringLiteral("B02 Półpasiec")});
    EXPECT_TRUE(pozycje.isEmpty());

    pozycje = PozycjeZeSchowka(schowek + QStringLiteral("\nA01.1 Dur rzekomy A"),
                               TrybImportu::KodyWszystkie, QString(), {});
    // The appended A01.1 line equals the earlier one once its double space is collapsed, so only
    // one copy is kept and the result has 3 entries.
    ASSERT_EQ(pozycje.size(), 3);
    EXPECT_EQ(pozycje.at(1).nazwa, QStringLiteral("A01.1 Dur rzekomy A"));
    EXPECT_EQ(pozycje.at(1).grupa, QStringLiteral("A"));
}

TEST(SlownikFunkcjeTest, ImportOfTextLinesAndOfTheWholeText)
{
    const QString schowek = QStringLiteral("pierwsza\tlinia\r\n\r\n  druga  \r\n");
    QList<PozycjaImportu> pozycje =
        PozycjeZeSchowka(schowek, TrybImportu::KazdaLinia, QStringLiteral("Moje"), {});
    // Empty lines are skipped, and each line is trimmed with its tab made a space; every entry
    // takes the given group.
    ASSERT_EQ(pozycje.size(), 2);
    EXPECT_EQ(pozycje.at(0).nazwa, QStringLiteral("pierwsza linia"));
    EXPECT_EQ(pozycje.at(1).nazwa, QStringLiteral("druga"));
    EXPECT_EQ(pozycje.at(1).grupa, QStringLiteral("Moje"));

    pozycje = PozycjeZeSchowka(QStringLiteral("a\tb\nc\rd"), TrybImportu::Calosc,
                               QStringLiteral("G"), {});
    ASSERT_EQ(pozycje.size(), 1);
    // In whole-text mode a tab becomes a space, and each \n or lone \r becomes \r\n.
    EXPECT_EQ(pozycje.first().nazwa, QStringLiteral("a b\r\nc\r\nd"));
    EXPECT_EQ(pozycje.first().grupa, QStringLiteral("G"));

    // Text that is only whitespace, or empty, gives no entries.
    EXPECT_TRUE(
        PozycjeZeSchowka(QStringLiteral(" \r\n\t"), TrybImportu::Calosc, QString(), {}).isEmpty());
    EXPECT_TRUE(PozycjeZeSchowka(QString(), TrybImportu::KazdaLinia, QString(), {}).isEmpty());
}

TEST(SlownikFunkcjeTest, ListLookups)
{
    SL_SlownikList lista;
    SL_Item a;
    a.id = 4;
    a.nazwa = QStringLiteral("Ala");
    lista.Dodaj(a);
    // ZawieraNazwe compares case-sensitively, so "ala" is not found.
    EXPECT_TRUE(lista.ZawieraNazwe(QStringLiteral("Ala")));
    EXPECT_FALSE(lista.ZawieraNazwe(QStringLiteral("ala")));
    ASSERT_NE(lista.ZnajdzPozycje(4), nullptr);
    EXPECT_EQ(lista.ZnajdzPozycje(4)->nazwa, QStringLiteral("Ala"));
    // ZnajdzPozycje finds an item by id and returns nullptr for an unknown one.
    EXPECT_EQ(lista.ZnajdzPozycje(5), nullptr);
}

} // namespace
