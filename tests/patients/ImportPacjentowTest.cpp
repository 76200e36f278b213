#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "patients/ImportPacjentow.h"
#include "platform/CodePage.h"

#include <QStringEncoder>

namespace
{

struct Linia {
    const char* tekst;
    char separator;
    QStringList pola;
};

std::ostream& operator<<(std::ostream& os, const Linia& l)
{
    return os << l.tekst;
}

class PodzielLinieCSVTest : public ::testing::TestWithParam<Linia>
{
};

TEST_P(PodzielLinieCSVTest, SplitsAtSeparatorsOutsideQuotes)
{
    const Linia& l = GetParam();
    QStringList pola{QStringLiteral("stare")};
    TDataModuleFak::PodzielLinieCSV(QString::fromUtf8(l.tekst), QChar(l.separator), pola);
    EXPECT_EQ(pola, l.pola);
}

// The import splits its lines without a string per field, by the same rules.
TEST_P(PodzielLinieCSVTest, TheImportSplitsTheSame)
{
    const Linia& l = GetParam();
    ImportPacjentow::PolaLinii pola;
    ImportPacjentow::PodzielLinie(QStringLiteral("stara;linia;\"z\"\"\""), QChar(u';'), pola);
    const QString linia = QString::fromUtf8(l.tekst);
    ImportPacjentow::PodzielLinie(linia, QChar(l.separator), pola);
    QStringList teksty;
    for (const QStringView pole : pola.pola)
        teksty << pole.toString();
    EXPECT_EQ(teksty, l.pola);
}

INSTANTIATE_TEST_SUITE_P(
    Reguly, PodzielLinieCSVTest,
    ::testing::Values(
        // Quoted fields keep separators, "" is one quote, the quotes go.
        Linia{"\"a;b\";\"c\"\"d\";\"e\"", ';', {"a;b", "c\"d", "e"}},
        Linia{"a;;b", ';', {"a", "", "b"}}, Linia{"a;", ';', {"a", ""}}, Linia{";", ';', {"", ""}},
        Linia{"", ';', {""}},
        // The line is trimmed, the fields are not.
        Linia{"  a; b ;c \r", ';', {"a", " b ", "c"}}, Linia{"a;\" b \";c", ';', {"a", " b ", "c"}},
        // A lone quote inside an unquoted field is dropped; a doubled one stays.
        Linia{"x\"y;z", ';', {"xy", "z"}}, Linia{"x\"\"y", ';', {"x\"y"}},
        // Characters after a closing quote belong to the same field.
        Linia{"\"ab\"cd;e", ';', {"abcd", "e"}}, Linia{"\"\"\"a\"", ';', {"\"a"}},
        Linia{"\"\";x", ';', {"", "x"}}, Linia{"\"\"x", ';', {"x"}},
        Linia{"\"\" \"x\"", ';', {" x"}}, Linia{"\"\"\"", ';', {"\""}},
        // The other separator is an ordinary character.
        Linia{"\"a,b\",c;d", ',', {"a,b", "c;d"}}, Linia{"a,b;c", ';', {"a,b", "c"}},
        // An unclosed quote runs to the end of the line.
        Linia{"\"a;b", ';', {"a;b"}}));

struct Kodowanie {
    const char* nazwa;
    QByteArray bajty;
};

std::ostream& operator<<(std::ostream& os, const Kodowanie& k)
{
    return os << k.nazwa;
}

const QString TekstPliku =
    QStringLiteral("Nazwisko;Miasto\r\nŁukasiewicz;Łódź\r\n\r\nŻak;Gdańsk\r\n");
const QStringList LiniePliku = {QStringLiteral("Nazwisko;Miasto"),
                                QStringLiteral("Łukasiewicz;Łódź"), QString(),
                                QStringLiteral("Żak;Gdańsk")};

QByteArray utf16(const QString& tekst, QStringConverter::Encoding kodowanie, const char* bom)
{
    QStringEncoder koder(kodowanie);
    return QByteArray(bom) + QByteArray(koder.encode(tekst));
}

class CzytajLinieTest : public ::testing::TestWithParam<Kodowanie>
{
};

TEST_P(CzytajLinieTest, DecodesTheFileIntoItsLines)
{
    EXPECT_EQ(ImportPacjentow::CzytajLinie(GetParam().bajty), LiniePliku);
}

INSTANTIATE_TEST_SUITE_P(
    Kodowania, CzytajLinieTest,
    ::testing::Values(
        Kodowanie{"cp1250", encodeCp1250(TekstPliku)}, Kodowanie{"utf8", TekstPliku.toUtf8()},
        Kodowanie{"utf8 z BOM", QByteArray("\xEF\xBB\xBF") + TekstPliku.toUtf8()},
        Kodowanie{"utf16le z BOM", utf16(TekstPliku, QStringConverter::Utf16LE, "\xFF\xFE")},
        Kodowanie{"utf16be z BOM", utf16(TekstPliku, QStringConverter::Utf16BE, "\xFE\xFF")},
        Kodowanie{"same LF", TekstPliku.toUtf8().replace("\r\n", "\n")},
        Kodowanie{"same CR", TekstPliku.toUtf8().replace("\r\n", "\r")}));

TEST(CzytajLinie, AnEmptyFileHasNoLinesAndALastLineNeedsNoLineBreak)
{
    EXPECT_TRUE(ImportPacjentow::CzytajLinie(QByteArray()).isEmpty());
    EXPECT_EQ(ImportPacjentow::CzytajLinie("a\nb"), QStringList({"a", "b"}));
    EXPECT_EQ(ImportPacjentow::CzytajLinie("a\n\n"), QStringList({"a", ""}));
    EXPECT_EQ(ImportPacjentow::CzytajLinie("\n"), QStringList({""}));
    // CR LF is one line break; a CR or LF alone is one too.
    EXPECT_EQ(ImportPacjentow::CzytajLinie("a\r\r\nb\n\rc\r"),
              QStringList({"a", "", "b", "", "c"}));
}

TEST(CzytajLinie, CodePage1250BytesThatAreNotUtf8AreReadAsCodePage1250)
{
    // "ł" and "ó" in code page 1250 are not a valid UTF-8 sequence.
    EXPECT_EQ(ImportPacjentow::CzytajLinie("Bia\xB3ystok;\xF3"),
              QStringList{QStringLiteral("Białystok;ó")});
}

struct Czesc {
    const char* wartosc;
    int tryb;
    const char* wynik;
};

std::ostream& operator<<(std::ostream& os, const Czesc& c)
{
    return os << c.wartosc << '/' << c.tryb;
}

class CzescPolaTest : public ::testing::TestWithParam<Czesc>
{
};

TEST_P(CzescPolaTest, TakesThePartOfTheSplitMode)
{
    const Czesc& c = GetParam();
    EXPECT_EQ(ImportPacjentow::CzescPola(QString::fromUtf8(c.wartosc), c.tryb),
              QString::fromUtf8(c.wynik));
}

INSTANTIATE_TEST_SUITE_P(
    Tryby, CzescPolaTest,
    ::testing::Values(Czesc{"Kowalski Jan", ImportPacjentow::CalePole, "Kowalski Jan"},
                      Czesc{"Kowalski Jan", ImportPacjentow::PrzedSpacja, "Kowalski"},
                      Czesc{"Kowalski Jan", ImportPacjentow::PoSpacji, "Jan"},
                      Czesc{"Kowalski Jan Maria", ImportPacjentow::PoSpacji, "Jan Maria"},
                      Czesc{"Kowalski  Jan ", ImportPacjentow::PoSpacji, "Jan"},
                      Czesc{"Kowalski", ImportPacjentow::PrzedSpacja, "Kowalski"},
                      Czesc{"Kowalski", ImportPacjentow::PoSpacji, "Kowalski"},
                      Czesc{"", ImportPacjentow::PoSpacji, ""}));

TEST(MapujPola, ReadsMissingFieldsAsEmptyAndTrimsEveryValue)
{
    ImportPacjentow import;
    import.kolumny[ImportPacjentow::PoleNazwisko] = 0;
    import.kolumny[ImportPacjentow::PolePesel] = 1;
    import.kolumny[ImportPacjentow::PoleTelefon] = 5;
    const _PacjentInfo r =
        import.MapujPola({QStringLiteral(" Nowak "), QStringLiteral(" 85123112346\t")});
    EXPECT_EQ(r.nazwisko, QStringLiteral("Nowak"));
    EXPECT_EQ(r.pesel, QStringLiteral("85123112346"));
    EXPECT_EQ(r.telefon, QStringLiteral(""));
    EXPECT_EQ(r.imie, QStringLiteral(""));
}

} // namespace
