/*
 * Tests IniFile, the reader and writer of the program's INI settings, and writeIniValue, which
 * writes one key. Most tests write a file into the fixture's temporary folder, load it and check
 * the values read, the bytes saved, or both. The rules they hold: values come back verbatim apart
 * from blanks at their ends; section and key names ignore case, and a save keeps the file's
 * spelling; unreadable numbers give the default; comments and unknown keys survive a save; CP1250
 * files are read; new files are closed to other users; failed writes are reported; line breaks in
 * a value become blanks; repeated byte order marks are skipped.
 */
#include "KestrinTest.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>

class IniFileTest : public KestrinTest
{
};

// The values hold what other INI readers treat specially: a trailing backslash, commas, quotes, a
// semicolon and a second equals sign. Each comes back as written. The key ends at the first equals
// sign, and blanks on both sides are dropped, so "Rownosc = x=y " reads as key Rownosc and value
// "x=y".
TEST_F(IniFileTest, ValuesAreReadVerbatim)
{
    const QString path = writeFile("config.ini", "[Recepta]\r\n"
                                                 "ReceptyPath=C:\\Dane\\Recepty\\\r\n"
                                                 "Lista=a,b, c\r\n"
                                                 "Cytat=\"w cudzyslowie\"\r\n"
                                                 "Srednik=ab;cd\r\n"
                                                 "Rownosc = x=y \r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("Recepta", "ReceptyPath"), "C:\\Dane\\Recepty\\");
    EXPECT_EQ(ini.value("Recepta", "Lista"), "a,b, c");
    EXPECT_EQ(ini.value("Recepta", "Cytat"), "\"w cudzyslowie\"");
    EXPECT_EQ(ini.value("Recepta", "Srednik"), "ab;cd");
    EXPECT_EQ(ini.value("Recepta", "Rownosc"), "x=y");
}

// The file is written with "\n" endings but saved with "\r\n" ones, and true is stored as 1, as
// the expected bytes show.
TEST_F(IniFileTest, SectionsAndKeysIgnoreCase)
{
    const QString path = writeFile("config.ini", "[USTAWIENIA]\ngwlaczrecepty=0\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_TRUE(ini.contains("Ustawienia", "gWlaczRecepty"));
    EXPECT_FALSE(ini.boolValue("Ustawienia", "gWlaczRecepty", true));

    // Writing keeps the spelling the file already has.
    ini.setBool("Ustawienia", "gWlaczRecepty", true);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path), "[USTAWIENIA]\r\ngwlaczrecepty=1\r\n");
}

// "abc", an empty value and a missing key all give the caller's default; " 42 " reads as 42, so
// blanks around a number do not count as a failure.
TEST_F(IniFileTest, NumbersThatDoNotReadGiveTheDefault)
{
    const QString path = writeFile("config.ini", "[Recepta]\nSkala=abc\nPusty=\nLiczba= 42 \n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.intValue("Recepta", "Skala", 100), 100);
    EXPECT_EQ(ini.intValue("Recepta", "Pusty", 7), 7);
    EXPECT_EQ(ini.intValue("Recepta", "Brak", 3), 3);
    EXPECT_EQ(ini.intValue("Recepta", "Liczba", 0), 42);
}

// The comment line, the unknown key and the foreign section are kept in place. The new key Nowy
// goes at the end of its own section, before the blank line that parted it from [Obca]. The new
// section [Poczta] is added at the end of the file after a blank line.
TEST_F(IniFileTest, UnknownLinesSurviveAWrite)
{
    const QByteArray original = "; komentarz na początku\r\n"
                                "[Ustawienia]\r\n"
                                "Nieznany=wartość z innej wersji\r\n"
                                "gMsc=Kraków\r\n"
                                "\r\n"
                                "[Obca]\r\n"
                                "klucz=1\r\n";
    const QString path = writeFile("config.ini", original);
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    ini.setValue("Ustawienia", "gMsc", "Łódź");
    ini.setValue("Ustawienia", "Nowy", "tak");
    ini.setValue("Poczta", "SMTPPort", "25");
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(QString::fromUtf8(readFile(path)), "; komentarz na początku\r\n"
                                                 "[Ustawienia]\r\n"
                                                 "Nieznany=wartość z innej wersji\r\n"
                                                 "gMsc=Łódź\r\n"
                                                 "Nowy=tak\r\n"
                                                 "\r\n"
                                                 "[Obca]\r\n"
                                                 "klucz=1\r\n"
                                                 "\r\n"
                                                 "[Poczta]\r\n"
                                                 "SMTPPort=25\r\n");
}

// encodeCp1250 gives the Polish letters as single CP1250 bytes, which are not valid UTF-8. The
// second IniFile reads what save wrote and gets the same text, so the save does not convert the
// text a second time.
TEST_F(IniFileTest, Cp1250FileIsReadAndUtf8IsWrittenBack)
{
    const QString path =
        writeFile("config.ini", encodeCp1250("[Ustawienia]\r\ngMsc=Łódź Żółć\r\n"));
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("Ustawienia", "gMsc"), "Łódź Żółć");
    ASSERT_TRUE(ini.save());

    IniFile again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.value("Ustawienia", "gMsc"), "Łódź Żółć");
}

// load succeeds on a missing file, and the save creates it. Because the file can hold a password,
// neither the group nor others may read it.
TEST_F(IniFileTest, NewFileIsReadableByItsOwnerOnly)
{
    const QString path = tempPath("nowy/config.ini");
    QDir().mkpath(tempPath("nowy"));
    IniFile ini(path);
    ASSERT_TRUE(ini.load()); // a missing file is an empty one
    ini.setValue("Ustawienia", "gEwusHaslo", "tajne");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(IniFileTest, FailedWriteIsReported)
{
    // A folder that does not exist cannot take the file, even for root.
    QString error;
    // The call fails, fills in the error text and leaves no file behind.
    EXPECT_FALSE(writeIniValue(tempPath("brak/config.ini"), "A", "b", "2", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(tempPath("brak/config.ini")));
}

// Each CR or LF in a value becomes one blank, but a CR followed by LF counts as a single break:
// "Gabinet\r\n[Ustawienia]" gives "Gabinet [Ustawienia]", while "a\n\rb" gives "a  b" with two
// blanks. The key Po after Nazwa shows that nothing in the value became a key of its own.
TEST_F(IniFileTest, ALineBreakInAValueNeverStartsANewLineOfTheFile)
{
    const struct {
        QString zapisana;
        QString odczytana;
    } przypadki[] = {
        {"Gabinet\r\n[Ustawienia]\r\ngWlaczRecepty=0", "Gabinet [Ustawienia] gWlaczRecepty=0"},
        {"a\nb", "a b"},
        {"a\rb", "a b"},
        {"a\n\rb", "a  b"},
        // Ordinary values go through unchanged, byte for byte.
        {"C:\\Dane\\Recepty\\", "C:\\Dane\\Recepty\\"},
        {"a,b; \"c\" =d", "a,b; \"c\" =d"},
        {"Zażółć gęślą jaźń\ttab", "Zażółć gęślą jaźń\ttab"},
        {"", ""},
    };
    const QString path = tempPath("config.ini");
    // The file is removed so each IniFile starts empty; setValue works without load. The read
    // straight after setValue already shows the blanks, so the program sees what the file will
    // hold.
    for (const auto& p : przypadki) {
        QFile::remove(path);
        IniFile ini(path);
        ini.setValue("Profil", "Nazwa", p.zapisana);
        ini.setValue("Profil", "Po", "zostaje");
        EXPECT_EQ(ini.value("Profil", "Nazwa"), p.odczytana) << qPrintable(p.zapisana);
        ASSERT_TRUE(ini.save());

        IniFile wczytany(path);
        ASSERT_TRUE(wczytany.load());
        EXPECT_EQ(wczytany.sections(), QStringList{"Profil"}) << qPrintable(p.zapisana);
        EXPECT_EQ(wczytany.keys("Profil"), (QStringList{"Nazwa", "Po"})) << qPrintable(p.zapisana);
        EXPECT_EQ(wczytany.value("Profil", "Nazwa"), p.odczytana) << qPrintable(p.zapisana);
        EXPECT_EQ(readFile(path),
                  "[Profil]\r\nNazwa=" + p.odczytana.toUtf8() + "\r\nPo=zostaje\r\n");
    }
    // The one-key writer goes through the same rule.
    ASSERT_TRUE(writeIniValue(path, "Profil", "Nazwa", "x\r\n[Obca]"));
    // writeIniValue applies the same rule to a file that already exists: "x\r\n[Obca]" replaces
    // the old value as "x [Obca]", and no section Obca appears.
    IniFile wczytany(path);
    ASSERT_TRUE(wczytany.load());
    EXPECT_EQ(wczytany.value("Profil", "Nazwa"), "x [Obca]");
    EXPECT_FALSE(wczytany.sections().contains("Obca"));
}

// A value never breaks the file into lines: what it holds after a line break
// would come back as sections and keys of their own (a data file path slipped
// in through a town's name).
class IniFileLineBreakTest : public KestrinTest, public ::testing::WithParamInterface<const char*>
{
};

// Runs once for each kind of line break. Without the rule, the value would add a [BazaDanych]
// section whose DataFile key the next load would take as real.
TEST_P(IniFileLineBreakTest, LineBreakInAValueIsWrittenAsABlank)
{
    const QString path = tempPath("config.ini");
    const QString lineBreak = QString::fromLatin1(GetParam());
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    ini.setValue("Ustawienia", "gMsc",
                 "Kraków" + lineBreak + "[BazaDanych]" + lineBreak + "DataFile=/tmp/obcy.kvz");
    ini.setValue("Ustawienia", "gEtykietaWendora", "Wendora:");
    EXPECT_EQ(ini.value("Ustawienia", "gMsc"), "Kraków [BazaDanych] DataFile=/tmp/obcy.kvz");
    ASSERT_TRUE(ini.save());

    IniFile again(path);
    ASSERT_TRUE(again.load());
    // After a reload there is only the one section, its two keys keep their order, and DataFile
    // exists nowhere.
    EXPECT_EQ(again.sections(), QStringList{"Ustawienia"});
    EXPECT_EQ(again.keys("Ustawienia"), (QStringList{"gMsc", "gEtykietaWendora"}));
    EXPECT_EQ(again.value("Ustawienia", "gMsc"), "Kraków [BazaDanych] DataFile=/tmp/obcy.kvz");
    EXPECT_FALSE(again.contains("BazaDanych", "DataFile"));
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, IniFileLineBreakTest, ::testing::Values("\r\n", "\n", "\r"));

TEST_F(IniFileTest, AValueSetReadsAsItWillAfterTheFileIsReadAgain)
{
    // The file keeps no blanks around a value: the program sees the value as
    // the next start will, not as it was typed.
    IniFile ini;
    // setValue trims the blanks and the tab at once, so reading the value before a save matches
    // reading it after toBytes and loadBytes, an in-memory round trip with no file path.
    ini.setValue("Poczta", "SMTPUser", "  lekarz@poczta.pl \t");
    EXPECT_EQ(ini.value("Poczta", "SMTPUser"), "lekarz@poczta.pl");
    IniFile again;
    again.loadBytes(ini.toBytes());
    EXPECT_EQ(again.value("Poczta", "SMTPUser"), "lekarz@poczta.pl");
}

TEST_F(IniFileTest, RepeatedByteOrderMarksAreNoPartOfTheFirstLine)
{
    // A file that went through several editors may start with the mark more
    // than once; the first section must not turn into an unknown line that
    // becomes a section again once written.
    const QByteArray bom = "\xEF\xBB\xBF";
    // Three UTF-8 byte order marks come before the first section. All are skipped, so the first
    // line still reads as the section, and after the save the file reloads with that one section
    // only.
    const QString path =
        writeFile("config.ini", bom + bom + bom + "[Ustawienia]\r\ngMsc=Kraków\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), QStringList{"Ustawienia"});
    EXPECT_EQ(ini.value("Ustawienia", "gMsc"), "Kraków");
    ASSERT_TRUE(ini.save());

    IniFile again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.sections(), QStringList{"Ustawienia"});
    EXPECT_EQ(again.value("Ustawienia", "gMsc"), "Kraków");
}
