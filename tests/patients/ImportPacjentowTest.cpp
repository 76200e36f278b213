#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "patients/CzytnikCSV.h"
#include "patients/ImportPacjentow.h"
#include "platform/CodePage.h"

#include <QBuffer>
#include <QFile>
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

// A line break inside quotes belongs to the field, read as one blank; quotes
// are told by the splitting rules, so a quote that opens no field opens no
// record across lines either.
TEST(CzytajLinie, QuotedLineBreaksStayInTheirRecord)
{
    const struct {
        const char* bajty;
        char separator;
        QStringList linie;
    } przypadki[] = {
        {"a;\"ul. D\u0142uga 5\nm. 3\";600\nb", ';', {"a;\"ul. D\u0142uga 5 m. 3\";600", "b"}},
        {"a;\"x\r\ny\"\r\nb", ';', {"a;\"x y\"", "b"}},
        {"a;\"x\n\n\r\ny\"\nb", ';', {"a;\"x y\"", "b"}},
        // The separator decides where a field begins.
        {"a,\"x\ny\"\nb", ',', {"a,\"x y\"", "b"}},
        {"a,\"x\ny\"\nb", ';', {"a,\"x", "y\"", "b"}},
        // Quotes opened after a field's first character, or closed, end nothing.
        {"x\"y\nz", ';', {"x\"y", "z"}},
        {"\"a\"\"\";b\nc", ';', {"\"a\"\"\";b", "c"}},
        {"\"a\"x\"\nb", ';', {"\"a\"x\"", "b"}},
        // Blanks before the first field are trimmed before it is split.
        {"  \"a\nb\"\nc", ';', {"  \"a b\"", "c"}},
        // A quote left open at the end of the file ends the lines before
        // its record.
        {"h\na;\"b\nc\nd", ';', {"h"}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ImportPacjentow::CzytajLinie(p.bajty, QChar(p.separator)), p.linie) << p.bajty;
}

// The file is read in parts: a record, a CR LF and a UTF-8 letter across the
// border of two parts are read as if whole.
TEST(CzytnikCSV, RecordsAndLettersAcrossThePartsOfTheFile)
{
    for (int przesuniecie = 0; przesuniecie < 6; ++przesuniecie) {
        const int doGranicy = 64 * 1024 - 40001 - 3 + przesuniecie;
        QByteArray bajty = QByteArray(40000, 'h') + '\n' + QByteArray(doGranicy, 'a');
        bajty += "\xC5\x82\xC3\xB3\r\n\"x\r\ny\";\xC4\x85\r\n";
        bajty += QByteArray(50 * 1024, 'b') + "\n";
        bajty += QByteArray(60 * 1024, 'c');
        const QStringList linie = ImportPacjentow::CzytajLinie(bajty);
        ASSERT_EQ(linie.size(), 5) << przesuniecie;
        EXPECT_EQ(linie[0], QString(40000, u'h'));
        EXPECT_EQ(linie[1], QString(doGranicy, u'a') + QStringLiteral("łó")) << przesuniecie;
        EXPECT_EQ(linie[2], QStringLiteral("\"x y\";ą")) << przesuniecie;
        EXPECT_EQ(linie[3], QString(50 * 1024, u'b'));
        EXPECT_EQ(linie[4], QString(60 * 1024, u'c'));
    }
}

TEST(CzytnikCSV, ARecordPastTheBoundStopsTheReadingWithItsLine)
{
    QBuffer plik;
    plik.setData("naglowek\nkrotki\n\"x\n" + QByteArray(CzytnikCSV::NajdluzszyRekord, 'z'));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    CzytnikCSV czytnik(plik, u';');
    ASSERT_TRUE(czytnik.odPoczatku());
    QString linia;
    EXPECT_TRUE(czytnik.nastepny(linia));
    EXPECT_TRUE(czytnik.nastepny(linia));
    EXPECT_EQ(czytnik.liniaRekordu(), 2);
    EXPECT_FALSE(czytnik.nastepny(linia));
    EXPECT_TRUE(czytnik.blad().startsWith("Wiersz 3 pliku ma ponad 65536 znaków"))
        << qPrintable(czytnik.blad());
    // Read again from the start, it stops at the same place.
    ASSERT_TRUE(czytnik.odPoczatku());
    EXPECT_TRUE(czytnik.nastepny(linia));
    EXPECT_EQ(linia, "naglowek");
}

// A quoted field still open at the end of the file, or holding more line
// breaks than any address, stops the reading at its record, naming the line
// the quotes opened on; the records before it are read.
class CzytnikCSVCudzyslow : public KestrinTest
{
};

TEST_F(CzytnikCSVCudzyslow, AQuoteLeftOpenStopsTheReadingWithItsLine)
{
    const QString niezamkniete =
        QStringLiteral("Wiersz %1: pole otwarte cudzysłowem nie zostało zamknięte. Plik nie "
                       "został wczytany.");
    const QString zaWiele = QStringLiteral(
        "Wiersz %1: pole otwarte cudzysłowem obejmuje ponad 101 wierszy pliku. Plik nie został "
        "wczytany. Sprawdź, czy w nim nie brakuje cudzysłowu zamykającego pole.");
    const struct {
        const char* opis;
        QByteArray bajty;
        QStringList linie;
        QString blad;
    } przypadki[] = {
        {"open at the end of the file",
         "nazwisko;pesel;ulica\nNowak;P1;Długa\n\"Kowalski;P2;Krótka\nZieliński;"
         "P3;Polna\n",
         {"nazwisko;pesel;ulica", "Nowak;P1;Długa"},
         niezamkniete.arg(3)},
        {"opened on the second line of a record",
         "h\na;\"x\ny\";\"z\nw\n",
         {"h"},
         niezamkniete.arg(3)},
        {"a hundred line breaks, CR LF each, in one field",
         "h\na;\"" + QByteArray("x\r\n").repeated(100) + "y\";b\r\nc",
         {"h", QString("a;\"" + QString("x ").repeated(100) + "y\";b"), "c"},
         QString()},
        {"six line breaks in each of two fields of one record",
         "h\n\"a\n\n\n\n\n\nb\";\"c\n\n\n\n\n\nd\"\ne",
         {"h", "\"a b\";\"c d\"", "e"},
         QString()},
        {"a hundred and one line breaks in one field",
         "h\na;\"" + QByteArray("x\n").repeated(101) + "y\";b\nc",
         {"h"},
         zaWiele.arg(2)},
        {"open in the middle, closed by the next quoted field",
         "h\n\"Kowalski;1\n" + QByteArray("Nowak;2\n").repeated(120) + "\"Wiśniewska\";3\n",
         {"h"},
         zaWiele.arg(2)},
    };
    for (const auto& p : przypadki) {
        QFile plik(writeFile(QStringLiteral("dane.csv"), p.bajty));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << p.opis;
        CzytnikCSV czytnik(plik, u';');
        ASSERT_TRUE(czytnik.odPoczatku()) << p.opis;
        QStringList linie;
        QString linia;
        while (czytnik.nastepny(linia))
            linie.append(linia);
        EXPECT_EQ(linie, p.linie) << p.opis;
        EXPECT_EQ(czytnik.blad(), p.blad) << p.opis;
    }
}

} // namespace
