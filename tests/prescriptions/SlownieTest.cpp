/*
 * Checks that Slownie spells a qint64 out as Polish words, choosing the right noun form for each
 * power of a thousand (tysiąc, tysiące or tysięcy, for example). One parameterised table pairs
 * values with their exact expected strings. It runs from zero through the teens and the hundreds
 * up to both qint64 limits, with a few negatives. A second test sweeps a range of values and
 * checks only the trailing-blank rule that every non-zero result keeps.
 */
#include "KestrinTest.h"

#include "prescriptions/Liczby_z_gramatyka.h"

#include <limits>

// One table row: the value passed to Slownie and the exact UTF-8 string it must return, trailing
// blank included.
struct PrzypadekSlownie {
    qint64 liczba;
    const char* slowa;
};

// Prints only the number, so gtest names a failing parameter by its value rather than by its raw
// bytes.
std::ostream& operator<<(std::ostream& os, const PrzypadekSlownie& p)
{
    return os << p.liczba;
}

class SlownieTest : public ::testing::TestWithParam<PrzypadekSlownie>
{
};

TEST_P(SlownieTest, WritesTheNumberInWordsWithTheFormsItRequires)
{
    // The expected text is UTF-8 in the source, so it is decoded with fromUtf8 before comparing
    // with the QString result.
    EXPECT_EQ(Slownie(GetParam().liczba), QString::fromUtf8(GetParam().slowa));
}

// The plural cases are what matter here: 12000 takes "tysięcy" though it ends in 2, while 22000
// takes "tysiące". 21000 keeps "jeden" with "tysięcy". The min row ends in "osiem" where max ends
// in "siedem", because its magnitude is one more than max.
INSTANTIATE_TEST_SUITE_P(
    Tablica, SlownieTest,
    ::testing::Values(
        PrzypadekSlownie{0, "zero"}, PrzypadekSlownie{1, "jeden "}, PrzypadekSlownie{7, "siedem "},
        PrzypadekSlownie{10, "dziesięć "}, PrzypadekSlownie{11, "jedenaście "},
        PrzypadekSlownie{15, "piętnaście "}, PrzypadekSlownie{19, "dziewiętnaście "},
        PrzypadekSlownie{20, "dwadzieścia "}, PrzypadekSlownie{99, "dziewięćdziesiąt dziewięć "},
        PrzypadekSlownie{100, "sto "}, PrzypadekSlownie{110, "sto dziesięć "},
        PrzypadekSlownie{212, "dwieście dwanaście "},
        PrzypadekSlownie{999, "dziewięćset dziewięćdziesiąt dziewięć "},
        PrzypadekSlownie{1000, "jeden tysiąc "}, PrzypadekSlownie{1001, "jeden tysiąc jeden "},
        PrzypadekSlownie{2000, "dwa tysiące "}, PrzypadekSlownie{4000, "cztery tysiące "},
        PrzypadekSlownie{5000, "pięć tysięcy "}, PrzypadekSlownie{12000, "dwanaście tysięcy "},
        PrzypadekSlownie{21000, "dwadzieścia jeden tysięcy "},
        PrzypadekSlownie{22000, "dwadzieścia dwa tysiące "},
        PrzypadekSlownie{101000, "sto jeden tysięcy "},
        PrzypadekSlownie{1000001, "jeden milion jeden "},
        PrzypadekSlownie{1000300, "jeden milion trzysta "},
        PrzypadekSlownie{3000000, "trzy miliony "},
        PrzypadekSlownie{25000000, "dwadzieścia pięć milionów "},
        PrzypadekSlownie{2000000000, "dwa miliardy "},
        PrzypadekSlownie{1000000000000, "jeden bilion "},
        PrzypadekSlownie{5000000000000000, "pięć biliardów "},
        PrzypadekSlownie{2000000000000000000, "dwa tryliony "},
        PrzypadekSlownie{std::numeric_limits<qint64>::max(),
                         "dziewięć trylionów dwieście dwadzieścia trzy biliardy trzysta "
                         "siedemdziesiąt dwa biliony trzydzieści sześć miliardów osiemset "
                         "pięćdziesiąt cztery miliony siedemset siedemdziesiąt pięć tysięcy "
                         "osiemset siedem "},
        PrzypadekSlownie{-15, "minus piętnaście "}, PrzypadekSlownie{-1, "minus jeden "},
        PrzypadekSlownie{-2000, "minus dwa tysiące "},
        PrzypadekSlownie{std::numeric_limits<qint64>::min(),
                         "minus dziewięć trylionów dwieście dwadzieścia trzy biliardy trzysta "
                         "siedemdziesiąt dwa biliony trzydzieści sześć miliardów osiemset "
                         "pięćdziesiąt cztery miliony siedemset siedemdziesiąt pięć tysięcy "
                         "osiemset osiem "}));

// Walks -1200 to 30000 in steps of 7, covering negatives, teens and thousands without listing each
// value.
TEST(SlownieKoniecTest, EveryResultButZeroEndsWithOneBlank)
{
    for (qint64 liczba = -1200; liczba <= 30000; liczba += 7) {
        // Zero alone returns "zero" with no blank. Since -1200 is not a multiple of 7, the stride
        // never lands on 0, so this guard only keeps the rule explicit.
        if (liczba == 0)
            continue;
        const QString s = Slownie(liczba);
        EXPECT_TRUE(s.endsWith(u' ') && !s.endsWith(QLatin1String("  "))) << liczba;
        // Stricter than the check above: no doubled blank anywhere, so every word joins the next
        // with exactly one space.
        EXPECT_FALSE(s.contains(QLatin1String("  "))) << liczba;
    }
}
