/*
 * Checks loading and saving the global settings through config.ini in the test's temp folder.
 * WczytajUstawienia fills the globals from the file and falls back to defaults when the file is
 * missing or unreadable or a value is bad. ZapiszUstawienia writes them back and keeps keys that
 * others wrote meanwhile. ZamykanieTest adds the main window, which asks before closing and saves
 * to gPlikIni only after Yes. The last tests check how print-preset numbers are clamped and that
 * credentials read from the file reach the gEwus client.
 */
#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "ewus/Ewus.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "shell/FormNawigatorKestrin.h"

#include <QDir>
#include <QFile>

class UstawieniaTest : public KestrinTest
{
protected:
    // Each test has its own temp path, and nothing exists there until a test writes it.
    QString ini() const { return tempPath("config.ini"); }
};

TEST_F(UstawieniaTest, MissingFileGivesTheDefaults)
{
    // Set away from the defaults first, so the checks below prove that reading restored them
    // rather than left them as they were.
    gWlaczRecepty = false;
    gMsc.clear();
    // A missing file still counts as success: the call returns true with every default in place.
    ASSERT_TRUE(WczytajUstawienia(ini()));
    EXPECT_EQ(gMsc, "[nazwę miejscowości ustaw w ustawieniach programu]");
    EXPECT_EQ(DomyslnyJM, "OP");
    EXPECT_EQ(gEtykietaWendora, "Wendora:");
    EXPECT_EQ(gEtykietaWnioski, "Wnioski (zalecenia):");
    EXPECT_EQ(SMTPPort, 25);
    EXPECT_EQ(gRecDrukRamka, 2);
    EXPECT_EQ(Skala, 100);
    EXPECT_TRUE(gWlaczRecepty);
    EXPECT_TRUE(gWlaczDokumenty);
    EXPECT_TRUE(gPokazNumerStrony);
    EXPECT_TRUE(gPokazDanePacjentaWNAglowku);
    EXPECT_TRUE(gZdjecia2Kolumny);
    EXPECT_FALSE(gEwusAktive);
    EXPECT_FALSE(NowaWersjaCheck);
    // Index 1 is the second preset, the one [Nadruk2] fills in the later tests.
    EXPECT_EQ(gReceptyWymiary[1].cNazwa, "zestaw 2");
    EXPECT_EQ(gReceptyWymiary[1].cRecSzerokosc, 98);
}

TEST_F(UstawieniaTest, UnreadableFileGivesTheDefaults)
{
    QDir().mkpath(ini()); // a folder where the file should be cannot be read
    gWlaczRecepty = false;
    gEtykietaWendora.clear();
    // Unlike a missing file, an unreadable one makes the call return false, yet the defaults are
    // still applied.
    EXPECT_FALSE(WczytajUstawienia(ini()));
    EXPECT_TRUE(gWlaczRecepty);
    EXPECT_EQ(gEtykietaWendora, "Wendora:");
}

TEST_F(UstawieniaTest, TrickyValuesSurviveARoundTrip)
{
    // Backslashes, separators, quotes, a leading semicolon, an equals sign and Polish letters:
    // each could be misread on the way through an INI file if it were not quoted or escaped.
    const QStringList wartosci = {"C:\\Dane\\Zdjęcia\\", "a,b;c",
                                  "\"w cudzysłowie\"",   "Łódź, ul. Żółkiewskiego 5",
                                  "; nie komentarz",     "x=y"};
    for (const QString& w : wartosci) {
        // Reset before the write and again before the read, so a passing check can only come from
        // the file.
        resetSettings();
        gPicturePath = w;
        gMsc = w;
        gEwusHaslo = w;
        ASSERT_TRUE(ZapiszUstawienia(ini()));
        resetSettings();
        ASSERT_TRUE(WczytajUstawienia(ini()));
        EXPECT_EQ(gPicturePath, w);
        EXPECT_EQ(gMsc, w);
        EXPECT_EQ(gEwusHaslo, w);
    }
}

TEST_F(UstawieniaTest, Cp1250FileIsRead)
{
    // Written in Windows-1250 with CRLF line ends; the reader must decode it as such, not as
    // UTF-8.
    writeFile("config.ini", encodeCp1250("[Ustawienia]\r\ngMsc=Białystok\r\n"
                                         "[Recepta]\r\ngPicturePath=D:\\Zdjęcia\\\r\n"));
    ASSERT_TRUE(WczytajUstawienia(ini()));
    EXPECT_EQ(gMsc, "Białystok");
    EXPECT_EQ(gPicturePath, "D:\\Zdjęcia\\");
}

TEST_F(UstawieniaTest, WritingKeepsDataFileSprawdzAndUnknownKeys)
{
    // DataFile and the unknown key zInnejWersji are present before the read.
    writeFile("config.ini", "[BazaDanych]\r\nDataFile=/stary.kvz\r\n"
                            "[Ustawienia]\r\nzInnejWersji=42\r\ngMsc=Gdańsk\r\n");
    ASSERT_TRUE(WczytajUstawienia(ini()));
    // Written meanwhile, the moment they changed.
    writeIniValue(ini(), "BazaDanych", "DataFile", "/nowy.kvz");
    // Sprawdz and a whole foreign section appear only after the read, so the save must merge with
    // what is on disk rather than rewrite the file from memory.
    writeIniValue(ini(), "Aktualizacja", "Sprawdz", "46000");
    writeIniValue(ini(), "Obca", "klucz", "zostaje");
    gMsc = "Sopot";
    ASSERT_TRUE(ZapiszUstawienia(ini()));

    IniFile plik(ini());
    ASSERT_TRUE(plik.load());
    EXPECT_EQ(plik.value("BazaDanych", "DataFile"), "/nowy.kvz");
    EXPECT_EQ(plik.value("Aktualizacja", "Sprawdz"), "46000");
    EXPECT_EQ(plik.value("Obca", "klucz"), "zostaje");
    EXPECT_EQ(plik.value("Ustawienia", "zInnejWersji"), "42");
    EXPECT_EQ(plik.value("Ustawienia", "gMsc"), "Sopot");
    // Keys that were never in the file are written with their current values, such as the default
    // Skala 100 and preset 3's name.
    EXPECT_EQ(plik.value("Recepta", "Skala"), "100");
    EXPECT_EQ(plik.value("Nadruk3", "cNazwa"), "zestaw 3");
}

TEST_F(UstawieniaTest, PresetOddzialWidthFollowsTheOtherTwo)
{
    // Width 100 minus patient frame 70 leaves 30 for the branch frame, overriding the 5 in the
    // file; cMargX=abc is not a number.
    writeFile("config.ini", "[Nadruk2]\r\ncNazwa=Druki A6\r\ncRecSzerokosc=100\r\n"
                            "cSzerRamkaPacjent=70\r\ncSzerRamkaOddzial=5\r\ncMargX=abc\r\n");
    ASSERT_TRUE(WczytajUstawienia(ini()));
    EXPECT_EQ(gReceptyWymiary[1].cNazwa, "Druki A6");
    EXPECT_EQ(gReceptyWymiary[1].cSzerRamkaOddzial, 30);
    EXPECT_EQ(gReceptyWymiary[1].cMargX, 0); // not a number: the default stays
    // Preset 1 keeps its own default branch width of 23, untouched by [Nadruk2].
    EXPECT_EQ(gReceptyWymiary[0].cSzerRamkaOddzial, 23);
}

TEST_F(UstawieniaTest, BadNumbersReadAsDefaults)
{
    // "tak" reads as the default true, "1" reads as true, and an empty port falls back to 25.
    writeFile("config.ini", "[Ustawienia]\r\ngWlaczRecepty=tak\r\nNowaWersjaCheck=1\r\n"
                            "[Poczta]\r\nSMTPPort=\r\n[Recepta]\r\nSkala=20\r\n");
    ASSERT_TRUE(WczytajUstawienia(ini()));
    EXPECT_TRUE(gWlaczRecepty);
    EXPECT_TRUE(NowaWersjaCheck);
    EXPECT_EQ(SMTPPort, 25);
    EXPECT_EQ(Skala, 20); // kept as read; only the settings window clamps it
}

// Closing the main window asks first and writes only after Yes.
class ZamykanieTest : public UstawieniaTest
{
protected:
    // The global DataModuleFak points at this fixture's module for the window's lifetime; TearDown
    // clears it before the module is freed.
    void SetUp() override
    {
        UstawieniaTest::SetUp();
        dane = std::make_unique<TDataModuleFak>();
        DataModuleFak = dane.get();
        okno = std::make_unique<TFormPanelGlownyKestrin>(tempPath("wendora"));
        okno->PierwszyStart = false;
        // The window's close writes to gPlikIni, so it is pointed at this test's file.
        gPlikIni = ini();
    }
    void TearDown() override
    {
        // Torn down in reverse order: the window first, then the global pointer is cleared before
        // the module it points to is destroyed.
        okno.reset();
        DataModuleFak = nullptr;
        dane.reset();
        UstawieniaTest::TearDown();
    }
    std::unique_ptr<TDataModuleFak> dane;
    std::unique_ptr<TFormPanelGlownyKestrin> okno;
};

TEST_F(ZamykanieTest, NoOrCancelKeepsTheProgramAndTheFile)
{
    const QByteArray przed = "[Ustawienia]\r\ngMsc=Kraków\r\n";
    writeFile("config.ini", przed);
    gMsc = "Poznań";
    // Each refusal leaves the window visible and the file byte for byte as it was, even though
    // gMsc now differs from it.
    for (auto odpowiedz : {DialogService::Answer::No, DialogService::Answer::Cancel}) {
        dialogs.answers = {odpowiedz};
        okno->show();
        EXPECT_FALSE(okno->close());
        EXPECT_TRUE(okno->isVisible());
        EXPECT_EQ(readFile(ini()), przed);
    }
    // The question is asked once for each close attempt.
    EXPECT_EQ(dialogs.questions, QStringList({"Czy zamknąć program?", "Czy zamknąć program?"}));
}

TEST_F(ZamykanieTest, YesWritesTheSettingsAndCloses)
{
    gMsc = "Poznań";
    dialogs.answers = {DialogService::Answer::Yes};
    okno->show();
    EXPECT_TRUE(okno->close());
    IniFile plik(ini());
    ASSERT_TRUE(plik.load());
    EXPECT_EQ(plik.value("Ustawienia", "gMsc"), "Poznań");
    // Both the group and the other read bits are cleared on the written file, which can hold
    // gEwusHaslo.
    EXPECT_EQ(QFile::permissions(ini()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(ZamykanieTest, FailedWriteIsShownWithTheFileName)
{
    // This folder does not exist, so the write fails; the window still closes and reports the
    // failure once, naming the file.
    gPlikIni = tempPath("brak/config.ini");
    dialogs.answers = {DialogService::Answer::Yes};
    okno->show();
    EXPECT_TRUE(okno->close());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(gPlikIni));
}

TEST_F(UstawieniaTest, AbsurdPresetNumbersAreHeldToMillimetresAForm)
{
    // Every value is read into its range and written back as read; numbers
    // that are no int at all keep the default.
    const struct {
        const char* klucz;
        const char* zapisane;
        int odczytane;
    } przypadki[] = {
        {"cMargX", "-2147483648", -1000},
        {"cMargY", "2147483647", 1000},
        {"cRecWysokosc", "-2147483648", 0},
        {"cRecSzerokosc", "1001", 1000},
        {"cWysRamkaSw", "-1", 0},
        {"cWysRamkaPac", "99999999999", 32},
        {"cWysRamkaOddzial", "1000", 1000},
        {"cWysRamkaDataW", "2147483647", 1000},
        {"cWysRamkaDataR", "0", 0},
        {"cOdstepStopka", "-7", 0},
        {"cSzerRamkaPacjent", "2147483647", 1000},
        {"cWysLekiPoz", "12", 12},
        {"cOdstepLiniaLekiPLek", "-2147483647", 0},
    };
    // One [Nadruk2] section holds every case, so a single load reads them all.
    QByteArray plik = "[Nadruk2]\r\n";
    for (const auto& p : przypadki)
        plik += QByteArray(p.klucz) + '=' + p.zapisane + "\r\n";
    writeFile("config.ini", plik);
    // The values are clamped on reading. For example, -2147483648 for cMargX becomes -1000 and
    // 1001 for cRecSzerokosc becomes 1000, while 99999999999 does not fit an int and leaves
    // cWysRamkaPac at its default 32.
    ASSERT_TRUE(WczytajUstawienia(ini()));
    const _ReceptyWymiary& zestaw = gReceptyWymiary[1];
    const struct {
        const char* klucz;
        // A pointer to an int member of _ReceptyWymiary, so one loop can read each field named by
        // its case.
        int _ReceptyWymiary::*pole;
    } pola[] = {
        {"cMargX", &_ReceptyWymiary::cMargX},
        {"cMargY", &_ReceptyWymiary::cMargY},
        {"cRecWysokosc", &_ReceptyWymiary::cRecWysokosc},
        {"cRecSzerokosc", &_ReceptyWymiary::cRecSzerokosc},
        {"cWysRamkaSw", &_ReceptyWymiary::cWysRamkaSw},
        {"cWysRamkaPac", &_ReceptyWymiary::cWysRamkaPac},
        {"cWysRamkaOddzial", &_ReceptyWymiary::cWysRamkaOddzial},
        {"cWysRamkaDataW", &_ReceptyWymiary::cWysRamkaDataW},
        {"cWysRamkaDataR", &_ReceptyWymiary::cWysRamkaDataR},
        {"cOdstepStopka", &_ReceptyWymiary::cOdstepStopka},
        {"cSzerRamkaPacjent", &_ReceptyWymiary::cSzerRamkaPacjent},
        {"cWysLekiPoz", &_ReceptyWymiary::cWysLekiPoz},
        {"cOdstepLiniaLekiPLek", &_ReceptyWymiary::cOdstepLiniaLekiPLek},
    };
    // The two tables are matched by index, so they must list the same keys in the same order.
    ASSERT_EQ(std::size(pola), std::size(przypadki));
    for (size_t i = 0; i < std::size(pola); ++i)
        EXPECT_EQ(zestaw.*pola[i].pole, przypadki[i].odczytane) << przypadki[i].klucz;
    // The branch frame is what the patient frame leaves: nothing here.
    EXPECT_EQ(zestaw.cSzerRamkaOddzial, 0);

    // Saving stores the clamped values, not the text that was read; for example cRecSzerokosc is
    // written as 1000 rather than 1001.
    ASSERT_TRUE(ZapiszUstawienia(ini()));
    IniFile zapisany(ini());
    ASSERT_TRUE(zapisany.load());
    for (const auto& p : przypadki)
        EXPECT_EQ(zapisany.value("Nadruk2", p.klucz), QString::number(p.odczytane)) << p.klucz;
    EXPECT_EQ(zapisany.value("Nadruk2", "cSzerRamkaOddzial"), "0");
}

TEST_F(UstawieniaTest, CredentialsReadReachTheEwusClient)
{
    // The file is written through IniFile directly, as another program could write it.
    IniFile plik(ini());
    plik.setValue("Ustawienia", "gEwusUser", "lekarz");
    plik.setValue("Ustawienia", "gEwusDomain", "01");
    plik.setValue("Ustawienia", "gEwusType", "LEK");
    plik.setValue("Ustawienia", "gEwusidWSD", "5551234");
    // The ampersand and angle brackets exercise XML escaping in the login envelope checked below.
    plik.setValue("Ustawienia", "gEwusHaslo", "Hasło&<1>");
    plik.setValue("Ustawienia", "gEwusFolder", "/dane/ewus/");
    ASSERT_TRUE(plik.save());

    ASSERT_TRUE(WczytajUstawienia(ini()));
    // Called after each read, because the checks below look at gEwus, which gets its values from
    // this step.
    PrzejmijDaneLogowaniaEwus();
    EXPECT_EQ(gEwus.login, "lekarz");
    EXPECT_EQ(gEwus.domena, "01");
    EXPECT_EQ(gEwus.typ, "LEK");
    EXPECT_EQ(gEwus.idSwd, "5551234");
    EXPECT_EQ(gEwus.haslo, "Hasło&<1>");
    EXPECT_TRUE(gEwus.KopertaLogowania().contains("<password>Hasło&amp;&lt;1&gt;</password>"));

    // Read again unchanged, the login is kept; with another password it goes.
    gEwus.sesja = "SESJA";
    gEwus.token = "TOKEN";
    // The same file is read again with the credentials unchanged, so the session and token
    // survive.
    ASSERT_TRUE(WczytajUstawienia(ini()));
    PrzejmijDaneLogowaniaEwus();
    EXPECT_EQ(gEwus.sesja, "SESJA");
    // Changing only the password and taking the credentials over again clears both the session and
    // the token.
    plik.setValue("Ustawienia", "gEwusHaslo", "inne");
    ASSERT_TRUE(plik.save());
    ASSERT_TRUE(WczytajUstawienia(ini()));
    PrzejmijDaneLogowaniaEwus();
    EXPECT_TRUE(gEwus.sesja.isEmpty());
    EXPECT_TRUE(gEwus.token.isEmpty());

    // A missing file leaves a client with empty credentials, ready to build
    // its envelopes.
    ASSERT_TRUE(QFile::remove(ini()));
    ASSERT_TRUE(WczytajUstawienia(ini()));
    PrzejmijDaneLogowaniaEwus();
    EXPECT_TRUE(gEwus.login.isEmpty());
    EXPECT_FALSE(gEwus.szablonStatusu.isEmpty());
}
