/*
 * Tests the prescription-number helpers. CyfraKontrolna weighs each character by 7, 9, 1, 3 in
 * turn and returns the sum modulo 10 as one digit. PoprawnyFormatNumeru checks for 22 characters
 * starting with 01, 02 or 07. SprawdzNumerRecepty applies both checks and reports through its
 * message argument, and UzupelnijCyfreKontrolna writes the check digit into place 22.
 */
#include "KestrinTest.h"

#include "prescriptions/NumerRecepty.h"

TEST(CyfraKontrolnaTest, WeightsSevenNineOneThreeSumModuloTen)
{
    // 1*7 + 2*9 + 3*1 + 4*3 + 5*7 = 75
    EXPECT_EQ(CyfraKontrolna(QStringLiteral("12345")), QStringLiteral("5"));
    // Worked by hand from the weights: a range pool's first three numbers.
    EXPECT_EQ(CyfraKontrolna(QStringLiteral("012345670000000000018")), QStringLiteral("9"));
    // Only places 20 and 21 differ from the case above: the first 19 places give 120, and 2*3 +
    // 8*7 = 62, so the sum is 182 and the digit is 2.
    EXPECT_EQ(CyfraKontrolna(QStringLiteral("012345670000000000028")), QStringLiteral("2"));
    EXPECT_EQ(CyfraKontrolna(QStringLiteral("012345670000000000038")), QStringLiteral("5"));
    // The type digit stands in place 21, which weighs 7 again.
    EXPECT_EQ(CyfraKontrolna(QStringLiteral("012345670000000000019")), QStringLiteral("6"));
    // A character that is not a digit counts as 0.
    EXPECT_EQ(CyfraKontrolna(QStringLiteral("0123456700000000000a8")), QStringLiteral("6"));
    // An empty text sums to 0, which still yields the digit "0".
    EXPECT_EQ(CyfraKontrolna(QString()), QStringLiteral("0"));
}

TEST(CyfraKontrolnaTest, WeightsRestartAtSevenEveryFourthPlace)
{
    // A single 1 in place k weighs 7, 9, 1, 3, 7, ... by k.
    const char wagi[] = {'7', '9', '1', '3'};
    for (int k = 0; k < 40; ++k) {
        QString tekst(40, u'0');
        tekst[k] = u'1';
        // With one 1 among zeros the sum is the weight itself, always below 10, so the result is
        // that weight; for k = 5 it is '9'.
        EXPECT_EQ(CyfraKontrolna(tekst), QString(QChar(wagi[k % 4]))) << k;
    }
}

// One table row: the text to check, the expected return (1 valid, -1 not) and the message expected
// after the call.
struct PrzypadekNumeru {
    const char* numer;
    int wynik;
    const char* komunikat;
};

std::ostream& operator<<(std::ostream& os, const PrzypadekNumeru& p)
{
    // Lets gtest name a failing row by its number alone.
    return os << '"' << p.numer << '"';
}

class SprawdzNumerReceptyTest : public ::testing::TestWithParam<PrzypadekNumeru>
{
};

TEST_P(SprawdzNumerReceptyTest, GivesTheResultAndItsMessage)
{
    const PrzypadekNumeru& p = GetParam();
    // Preset so that rows expecting "bez zmian" prove that a valid number leaves the message
    // untouched.
    QString komunikat = QStringLiteral("bez zmian");
    EXPECT_EQ(SprawdzNumerRecepty(QString::fromUtf8(p.numer), komunikat), p.wynik);
    EXPECT_EQ(komunikat, QString::fromUtf8(p.komunikat));
}

// The single message shared by a wrong length, a wrong prefix and an empty text.
const char* const ZlyFormat =
    "Numer recepty musi być 22 cyfrowy. Dwie pierwsze cyfry to 01 lub 02 lub 07.";

INSTANTIATE_TEST_SUITE_P(
    Tablica, SprawdzNumerReceptyTest,
    ::testing::Values(PrzypadekNumeru{"0123456700000000000189", 1, "bez zmian"},
                      PrzypadekNumeru{"0123456700000000000188", -1, "Błędna cyfra kontrolna!"},
                      PrzypadekNumeru{"0712345600000000100083", 1, "bez zmian"},
                      // "02" is accepted exactly like "01".
                      PrzypadekNumeru{"0223456700000000000188", 1, "bez zmian"},
                      PrzypadekNumeru{"0323456700000000000189", -1, ZlyFormat},
                      PrzypadekNumeru{"012345670000000000018", -1, ZlyFormat},
                      PrzypadekNumeru{"01234567000000000001890", -1, ZlyFormat},
                      PrzypadekNumeru{"", -1, ZlyFormat},
                      // Places 3 to 21 need not be digits for this test.
                      PrzypadekNumeru{"0123456700000000000a86", 1, "bez zmian"}));

TEST(NumerReceptyTest, PrefixDecidesTheFormat)
{
    // The 20 zeros after the prefix make 22 characters, so only the prefix decides.
    for (const char* prefiks : {"01", "02", "07"})
        EXPECT_TRUE(PoprawnyFormatNumeru(QLatin1String(prefiks) + QString(20, u'0'))) << prefiks;
    for (const char* prefiks : {"00", "03", "10", "7 ", "ab"})
        EXPECT_FALSE(PoprawnyFormatNumeru(QLatin1String(prefiks) + QString(20, u'0'))) << prefiks;
    // A good prefix with 21 characters still fails.
    EXPECT_FALSE(PoprawnyFormatNumeru(QStringLiteral("01") + QString(19, u'0')));
}

TEST(NumerReceptyTest, CheckDigitIsReplacedOnlyInATwentyTwoCharacterText)
{
    // The first 21 characters sum to 179, which gives 9, so the trailing 1 becomes 9.
    EXPECT_EQ(UzupelnijCyfreKontrolna(QStringLiteral("0123456700000000000181")),
              QStringLiteral("0123456700000000000189"));
    // A 2 in place 2 adds 9 to that 179: 188 gives 8.
    EXPECT_EQ(UzupelnijCyfreKontrolna(QStringLiteral("0223456700000000000181")),
              QStringLiteral("0223456700000000000188"));
    // Texts of 0, 21 and 23 characters come back unchanged.
    for (const char* inny : {"", "012345670000000000018", "01234567000000000001812"})
        EXPECT_EQ(UzupelnijCyfreKontrolna(QLatin1String(inny)), QLatin1String(inny));
}
