#include "KestrinTest.h"

#include "patients/Pesel.h"

namespace
{

const QDate Nietknieta(1111, 11, 11);
constexpr int NietknietaPlec = 7;

struct Przypadek {
    const char* pesel;
    int wynik;
    QDate data; // Nietknieta: the outputs stay as they were
    int plec;
};

std::ostream& operator<<(std::ostream& os, const Przypadek& p)
{
    return os << '"' << p.pesel << '"';
}

class SprawdzPeselTest : public ::testing::TestWithParam<Przypadek>
{
};

TEST_P(SprawdzPeselTest, GivesTheResultAndTheDecodedDateAndSex)
{
    const Przypadek& p = GetParam();
    QDate data = Nietknieta;
    int plec = NietknietaPlec;
    EXPECT_EQ(SprawdzPesel(QString::fromUtf8(p.pesel), data, plec), p.wynik);
    EXPECT_EQ(data, p.data);
    EXPECT_EQ(plec, p.plec);
}

INSTANTIATE_TEST_SUITE_P(Tablica, SprawdzPeselTest,
                         ::testing::Values(
                             // 31-12-1985, even tenth digit: a woman.
                             Przypadek{"85123112346", 1, QDate(1985, 12, 31), 0},
                             // 30-01-2005 (month written 21), odd tenth digit: a man.
                             Przypadek{"05213012356", 1, QDate(2005, 1, 30), 1},
                             // 29 February of 2000, a leap century year.
                             Przypadek{"00222912349", 1, QDate(2000, 2, 29), 0},
                             // 29 February of 1900, a century year that is not leap.
                             Przypadek{"00022912343", -1, Nietknieta, NietknietaPlec},
                             // A wrong check digit: the date still decodes.
                             Przypadek{"85123112347", -1, QDate(1985, 12, 31), 0},
                             // Weighted sum a multiple of 10: only the check digit 0 is right.
                             Przypadek{"85010100920", 1, QDate(1985, 1, 1), 0},
                             Przypadek{"85010100921", -1, QDate(1985, 1, 1), 0},
                             Przypadek{"85010100929", -1, QDate(1985, 1, 1), 0},
                             // A letter after a valid date part: date and sex given back, -1.
                             Przypadek{"8512311234a", -1, QDate(1985, 12, 31), 0},
                             Przypadek{"85123112a56", -1, QDate(1985, 12, 31), 1},
                             // A letter as the tenth character leaves the sex alone.
                             Przypadek{"851231123x6", -1, QDate(1985, 12, 31), NietknietaPlec},
                             // Letters, spaces and "x" in the date part.
                             Przypadek{"8a123112346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85 23112346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85123X12346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"abcdefghijk", -1, Nietknieta, NietknietaPlec},
                             // Wrong lengths.
                             Przypadek{"8512311234", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"851231123460", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"", -1, Nietknieta, NietknietaPlec},
                             // Dates that do not exist: month 13, 30 February, the 1800s (81-92),
                             // the 2100s (41-52) and the 2200s (61-72).
                             Przypadek{"85133112346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85023012346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85810112346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85410112346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85610112346", -1, Nietknieta, NietknietaPlec},
                             Przypadek{"85000112346", -1, Nietknieta, NietknietaPlec}));

TEST(DataUrodzeniaTekst, IsTwoDigitDayAndMonthWithTheFullYear)
{
    EXPECT_EQ(DataUrodzeniaTekst(QDate(2005, 1, 3)), QStringLiteral("03-01-2005"));
}

} // namespace
