/*
 * Tests program start-up and the helpers it relies on: choosing the edition from the executable
 * name, naming the reimbursed-drug database files, placing folders beside the data file, and
 * starting the main window in a temporary folder tree. The StartProgramuTest fixture installs a
 * fake data module, copies templates into a temporary program folder, builds
 * TFormPanelGlownyKestrin with redirected folders and calls FormActivate. The tests then check
 * global state, the settings file read back with IniFile, and the messages, questions and
 * file-dialog calls recorded by the dialogs fake. Several tests go on to run the data-file
 * command, AdvToolBarButton3Click, with file names queued in advance.
 */
#include "KestrinTest.h"
#include "TylkoDoOdczytu.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "platform/IniFile.h"
#include "settings/Edycja.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "shell/BazaRefundacji.h"
#include "shell/FormNawigatorKestrin.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>

// The cases show how the edition is chosen. Only the base name of the executable counts, so
// "/opt/halvik/wendora" gives WN. The match ignores case and a single trailing ".exe". Any other
// name gives WN, including one with digits added ("halvik2") or a suffix after ".exe".
TEST(Edycja, ChosenByTheExecutableName)
{
    const struct {
        const char* plik;
        const char* edycja;
    } przypadki[] = {
        {"/opt/x/halvik", "HV"},  {"C:/Program/HALVIK.EXE", "HV"}, {"Halvik.exe", "HV"},
        {"/opt/x/wendora", "WN"}, {"/opt/halvik/wendora", "WN"},   {"halvik2", "WN"},
        {"halvik.exe.bak", "WN"},
    };
    for (const auto& p : przypadki) {
        UstalEdycje(QString::fromLatin1(p.plik));
        EXPECT_EQ(gEdycja, p.edycja) << p.plik;
    }
    // Once HV is chosen, ProgramStala returns that edition's constants and an empty string for an
    // unknown key. resetEdition then clears the global edition, so later tests in this process do
    // not start as HV.
    UstalEdycje("halvik");
    EXPECT_EQ(ProgramStala("PROGRAM_NAME"), "Halvik");
    EXPECT_EQ(ProgramStala("PROGRAM_DBNAME"), "tempdb_hlv");
    EXPECT_EQ(ProgramStala("PROGRAM_VERSION"), "1.5.6.0");
    EXPECT_EQ(ProgramStala("COKOLWIEK"), "");
    resetEdition();
}

// A day in an even month is filed under the odd month before it: month 02 gives "_01", month 10
// gives "_09", month 12 gives "_11". A day in an odd month keeps its own month. The description
// always names the first day of that odd month, and the server name adds a further number fixed
// for each period.
TEST(BazaRefundacji, NamesFollowTheOddMonthOfThePeriod)
{
    const struct {
        QDate dzien;
        const char* lokalna;
        const char* serwer;
        const char* opis;
    } przypadki[] = {
        {QDate(2018, 2, 6), "Refundacja_2018_01.mdb", "Refundacja_2018_01_19.mdb",
         "Baza leków refundowanych na dzień 1-01-2018 r."},
        {QDate(2018, 10, 15), "Refundacja_2018_09.mdb", "Refundacja_2018_09_243.mdb",
         "Baza leków refundowanych na dzień 1-09-2018 r."},
        {QDate(2018, 12, 31), "Refundacja_2018_11.mdb", "Refundacja_2018_11_319.mdb",
         "Baza leków refundowanych na dzień 1-11-2018 r."},
        {QDate(2026, 11, 1), "Refundacja_2026_11.mdb", "Refundacja_2026_11_407.mdb",
         "Baza leków refundowanych na dzień 1-11-2026 r."},
    };
    for (const auto& p : przypadki) {
        const NazwyRefundacji n = NazwyRefundacji::naDzien(p.dzien);
        EXPECT_EQ(n.PlikRefundacji, p.lokalna);
        EXPECT_EQ(n.PlikNaSerwerze, p.serwer);
        EXPECT_EQ(n.OpisRefundacji, QString::fromUtf8(p.opis));
    }
    // The address is the base with "/opisy/pliki/Leki/" and the server file name appended; the
    // base is given without a trailing slash.
    EXPECT_EQ(AdresRefundacji("http://127.0.0.1:8080", NazwyRefundacji::naDzien(QDate(2018, 2, 6))),
              "http://127.0.0.1:8080/opisy/pliki/Leki/Refundacja_2018_01_19.mdb");
}

// Only the last extension of the file name is removed before the suffix is appended, so
// "Dane.Gabinetu.kvz" keeps "Dane.Gabinetu". A dot in a folder name, as in "/x.y/kestrin", is not
// treated as an extension.
TEST(Sciezki, FoldersBesideTheDataFile)
{
    EXPECT_EQ(folderObokPliku("/x/kestrin.kvz", "_pliki/"), "/x/kestrin_pliki/");
    EXPECT_EQ(folderObokPliku("/x/Dane.Gabinetu.kvz", "_pliki_zdjecia/"),
              "/x/Dane.Gabinetu_pliki_zdjecia/");
    EXPECT_EQ(folderObokPliku("/x.y/kestrin", "_pliki/"), "/x.y/kestrin_pliki/");
}

// The start-up of the main window in a temporary world: a program folder with
// the templates, and the user's application-data and documents folders.
class StartProgramuTest : public KestrinTest
{
protected:
    // The fake module is published through the global DataModuleFak before any window exists, so
    // the window built later in uruchom works against it. The "program" and "home" folders start
    // empty; each test writes into them what it needs.
    void SetUp() override
    {
        KestrinTest::SetUp();
        dane = std::make_unique<TDataModuleFak>();
        DataModuleFak = dane.get();
        QDir().mkpath(tempPath("program"));
        QDir().mkpath(tempPath("home"));
    }
    // The window goes first because it may still use the data module. The global pointer is
    // cleared before the module is freed, so no dangling pointer outlives the test.
    void TearDown() override
    {
        okno.reset();
        DataModuleFak = nullptr;
        dane.reset();
        KestrinTest::TearDown();
    }

    // Copies a built template from KESTRIN_BIN_DIR into the temporary program folder. An ASSERT
    // failing inside this helper returns only from the helper, so the calling test goes on
    // running.
    void dodajSzablon(const QString& nazwa)
    {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(KESTRIN_BIN_DIR "/") + nazwa, tempPath("program/") + nazwa));
    }

    // The executable path passed to the constructor decides the edition. The constructor fills the
    // folders from the environment, as StandardFoldersComeFromHome shows, so they are overwritten
    // here before FormActivate, which does the start-up work.
    void uruchom(const QString& nazwaProgramu)
    {
        okno = std::make_unique<TFormPanelGlownyKestrin>(tempPath("program/") + nazwaProgramu);
        okno->FolderProgramu = tempPath("program");
        okno->FolderDanychAplikacji = tempPath("home/.local/share");
        okno->FolderDokumentow = tempPath("home/Documents");
        okno->FormActivate();
    }

    // Reads the label that lists the profiles as HTML links; the test crashes rather than fails if
    // no child with that name exists.
    QString profile() const { return okno->findChild<QLabel*>("HTMLabel5")->text(); }

    std::unique_ptr<TDataModuleFak> dane;
    std::unique_ptr<TFormPanelGlownyKestrin> okno;
};

// First start of an installed copy with no settings file and prescriptions on by default. Start-up
// creates the per-user folders and copies the template to the default data file with its three
// side folders. It then writes the settings and opens the database.
TEST_F(StartProgramuTest, FirstStartInstalledCreatesFoldersSettingsAndDataFile)
{
    dodajSzablon("tempdb");
    uruchom("wendora");

    const QString plik = tempPath("home/Documents/Wendora/kestrin.kvz");
    EXPECT_FALSE(gTrybPrzenosny);
    EXPECT_EQ(gSciezkaUzytkownika, tempPath("home/.local/share/Trevalo/wendora/"));
    EXPECT_EQ(gSciezkaDokumentow, tempPath("home/Documents/Wendora/"));
    EXPECT_TRUE(QDir(gSciezkaUzytkownika + "bazalekow").exists());
    EXPECT_EQ(gPlikDanych, plik);
    EXPECT_TRUE(QFile::exists(plik));
    for (const char* folder :
         {"kestrin_pliki", "kestrin_pliki_ustawienia", "kestrin_pliki_zdjecia"})
        EXPECT_TRUE(QDir(tempPath("home/Documents/Wendora/") + folder).exists()) << folder;
    EXPECT_EQ(gFolderPliki, tempPath("home/Documents/Wendora/kestrin_pliki/"));

    IniFile ini(gPlikIni);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("BazaDanych", "DataFile"), plik);
    // The next update check is stored as today's day number plus four.
    EXPECT_EQ(ini.intValue("Aktualizacja", "Sprawdz", 0), NumerDnia(QDate::currentDate()) + 4);

    EXPECT_EQ(okno->windowTitle(), "Wendora [" + plik + "]");
    // Prescriptions are on by default and no drug database ships: the missing
    // reimbursed list is offered for download (declined here) before connecting.
    EXPECT_EQ(dialogs.messages, QStringList({"Brak aktualnego pliku:\n\n" + okno->OpisRefundacji,
                                             "Nie można połaczyć się z bazą leków!",
                                             "Nie można połaczyć się z bazą leków refundacji!"}));
    EXPECT_EQ(dialogs.questions,
              QStringList{"Czy chcesz pobrać aktualną bazę leków refundowanych?"});
    EXPECT_TRUE(dane->ADOBaza.isOpen());
    // A data file fresh from the template holds exactly one profile, "profil 1". It is shown as a
    // single link with href "1".
    ASSERT_EQ(gProfile.Ilosc(), 1);
    EXPECT_EQ(gProfile.Pobierz(0).PROFIL_NAZWA, "profil 1");
    EXPECT_EQ(profile(), "<BR><a href=\"1\">profil 1</a><BR>");
}

// The settings file is written before start-up with prescriptions off. The HV edition then uses
// the "tempdb_hlv" template and its own folder names.
TEST_F(StartProgramuTest, HalvikUsesItsOwnFoldersAndTemplate)
{
    dodajSzablon("tempdb_hlv");
    writeFile("home/.local/share/Trevalo/Halvik/config.ini", "[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("halvik");

    EXPECT_EQ(gEdycja, "HV");
    EXPECT_EQ(gPlikDanych, tempPath("home/Documents/Halvik/kestrin.kvz"));
    EXPECT_TRUE(QFile::exists(gPlikDanych));
    EXPECT_EQ(okno->windowTitle(), "Halvik [" + gPlikDanych + "]");
    // With prescriptions off the missing drug databases are not mentioned.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

// The file named by DataFile is opened in place. No default file is copied, and the "_pliki"
// folder is made beside the named file, keeping the space in its name.
TEST_F(StartProgramuTest, DataFileNamedInTheSettingsIsOpenedAsItIs)
{
    dodajSzablon("tempdb");
    const QString wlasny = tempPath("gabinet/Dane Gabinetu.kvz");
    QDir().mkpath(tempPath("gabinet"));
    ASSERT_TRUE(QFile::copy(tempPath("program/tempdb"), wlasny));
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[BazaDanych]\r\nDataFile=" + wlasny.toUtf8() +
                  "\r\n[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");

    EXPECT_EQ(gPlikDanych, wlasny);
    EXPECT_FALSE(QFile::exists(tempPath("home/Documents/Wendora/kestrin.kvz")));
    EXPECT_TRUE(QDir(tempPath("gabinet/Dane Gabinetu_pliki")).exists());
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + wlasny + "]");
}

// No template has been copied, so the copy fails first. The empty data-file name is reported in
// brackets, then the file dialog opens with this title and filter. After the cancel, no file is
// set, the title shows "[brak danych]" and the database stays closed.
TEST_F(StartProgramuTest, MissingTemplateIsReportedAndTheFileDialogFollows)
{
    dialogs.fileNames = {""}; // the user cancels the data-file dialog
    uruchom("wendora");

    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie można skopiować szablonu bazy danych"));
    EXPECT_EQ(dialogs.messages[1], "Brak pliku z danymi: []");
    EXPECT_EQ(dialogs.messages[2], "Brak pliku z danymi. Utwórz nowy plik!");
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList{"Wskaż plik z danymi"});
    EXPECT_EQ(dialogs.fileDialogFilters, QStringList{"Baza danych programu Kestrin|*.kvz"});
    EXPECT_TRUE(gPlikDanych.isEmpty());
    EXPECT_EQ(okno->windowTitle(), "Wendora [brak danych]");
    EXPECT_FALSE(dane->ADOBaza.isOpen());
}

// A config.ini beside the program switches to portable mode. User and document paths both become
// "program/inne/" and the data file is always "program/BazaDanych/kestrin.kvz", whatever DataFile
// says. Nothing is created under the home folder, and the DataFile entry is left as it was.
TEST_F(StartProgramuTest, PortableModeKeepsEverythingBesideTheProgram)
{
    dodajSzablon("tempdb");
    writeFile("program/config.ini", "[BazaDanych]\r\nDataFile=/gdzie/indziej.kvz\r\n");
    QDir().mkpath(tempPath("program/BazaDanych"));
    ASSERT_TRUE(
        QFile::copy(tempPath("program/tempdb"), tempPath("program/BazaDanych/kestrin.kvz")));
    uruchom("wendora");

    EXPECT_TRUE(gTrybPrzenosny);
    EXPECT_EQ(gSciezkaUzytkownika, tempPath("program/inne/"));
    EXPECT_EQ(gSciezkaDokumentow, gSciezkaUzytkownika);
    EXPECT_TRUE(QDir(gSciezkaUzytkownika).exists());
    EXPECT_EQ(gPlikDanych, tempPath("program/BazaDanych/kestrin.kvz"));
    EXPECT_EQ(okno->SciezkaRefundacji, tempPath("program/bazalekow/Refundacja.mdb"));
    EXPECT_FALSE(QDir(tempPath("home/.local/share/Trevalo")).exists());
    IniFile ini(gPlikIni);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("BazaDanych", "DataFile"), "/gdzie/indziej.kvz");
}

// A plain text file named as the data file is refused with a Polish reason followed by SQLite's
// text. The file's bytes stay the same, no profile is loaded, and the title still names the file.
TEST_F(StartProgramuTest, TextFileAsDataFileIsRefusedButNamedInTheTitle)
{
    const QByteArray tekst = "to nie baza\n";
    const QString plik = writeFile("dane.kvz", tekst);
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[BazaDanych]\r\nDataFile=" + plik.toUtf8() +
                  "\r\n[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");

    // The reason follows in Polish, SQLite's own words after it.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Nie można połaczyć się z bazą danych. Wybierz inny plik z bazą danych lub utwórz nowy!"
        "\n\nPlik bazy danych jest uszkodzony albo nie jest plikiem bazy danych. Przywróć go z "
        "kopii zapasowej.\n\n(file is not a database"))
        << qPrintable(dialogs.messages[0]);
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + plik + "]");
    EXPECT_EQ(readFile(plik), tekst);
    EXPECT_EQ(okno->LiczbaProfili, 0);
}

// The old file has only a D_SWIAD table and a view named sl_opisy_form. A progress message comes
// first, then a single error.
TEST_F(StartProgramuTest, FailedUpgradeIsToldOnceWithItsReason)
{
    // An old file whose upgrade fails half-way: a view stands where a table
    // must be created.
    const QString plik = writeFile("dane.kvz", QByteArray());
    {
        // The braces close this connection before the snapshot below and before start-up opens the
        // file.
        DatabaseConnection stary("stary", false);
        stary.setFileName(plik);
        ASSERT_TRUE(stary.open());
        QSqlQuery q(stary.database());
        ASSERT_TRUE(q.exec("create table D_SWIAD (ids INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "Nazwa1 TEXT)"));
        ASSERT_TRUE(q.exec("create view sl_opisy_form as select 1"));
    }
    // Because the snapshot is taken after the preparation, comparing it at the end shows that the
    // failed upgrade left every byte as it was.
    const QByteArray przed = readFile(plik);
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[BazaDanych]\r\nDataFile=" + plik.toUtf8() +
                  "\r\n[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");

    ASSERT_EQ(dialogs.messages.size(), 2) << qPrintable(dialogs.messages.join(" | "));
    EXPECT_EQ(dialogs.messages[0], "Aktualizacja bazy danych...");
    EXPECT_TRUE(dialogs.messages[1].startsWith(
        "Nie można połaczyć się z bazą danych. Wybierz inny plik z bazą danych lub utwórz nowy!"
        "\n\nNie udało się zaktualizować bazy danych. Plik nie został zmieniony. Baza danych "
        "zgłosiła błąd.\n\n("))
        << qPrintable(dialogs.messages[1]);
    EXPECT_EQ(readFile(plik), przed);
}

// A name typed without an extension gets ".kvz". The new file is made from the template, opened
// and written to the settings, and a cancelled dialog keeps the current file open.
TEST_F(StartProgramuTest, DataFileCommandCreatesANewFileFromTheTemplate)
{
    dodajSzablon("tempdb");
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");
    dialogs.messages.clear();

    dialogs.fileNames = {tempPath("nowa")}; // typed without an extension
    okno->AdvToolBarButton3Click();

    const QString nowa = tempPath("nowa.kvz");
    EXPECT_EQ(dialogs.messages,
              QStringList{"Utworzono nowy plik z danymi.\n\nNazwa pliku: [" + nowa + "]!"});
    EXPECT_EQ(gPlikDanych, nowa);
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + nowa + "]");
    IniFile ini(gPlikIni);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value("BazaDanych", "DataFile"), nowa);
    EXPECT_TRUE(dane->ADOBaza.isOpen());

    // Cancelled from the ribbon: nothing changes.
    dialogs.fileNames = {""};
    okno->AdvToolBarButton3Click();
    EXPECT_EQ(gPlikDanych, nowa);
    EXPECT_TRUE(dane->ADOBaza.isOpen());
}

// HOME is swapped and the XDG variables are removed so the standard folders follow HOME. HOME is
// restored right after construction, which shows the constructor is what reads the folders.
TEST_F(StartProgramuTest, StandardFoldersComeFromHome)
{
    const QByteArray dom = qgetenv("HOME");
    qputenv("HOME", tempPath("home").toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    TFormPanelGlownyKestrin domyslne(tempPath("program/wendora"));
    qputenv("HOME", dom);
    EXPECT_EQ(domyslne.FolderDanychAplikacji, tempPath("home/.local/share"));
    EXPECT_EQ(domyslne.FolderDokumentow, tempPath("home/Documents"));
}

// Pointing gPlikIni into a folder that does not exist makes saving the settings fail. The new file
// is still used, as the title shows, and the second message reports the failed save.
TEST_F(StartProgramuTest, DataFileThatCannotBeRememberedIsReported)
{
    dodajSzablon("tempdb");
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");
    dialogs.messages.clear();
    gPlikIni = tempPath("brak/config.ini");
    dialogs.fileNames = {tempPath("druga.kvz")};
    okno->AdvToolBarButton3Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith("Nie można zapisać ustawień programu w pliku [" +
                                               gPlikIni + "]"));
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + tempPath("druga.kvz") + "]");
}

// A portable first start copies the template beside the program without any message, and it leaves
// the settings' DataFile alone.
TEST_F(StartProgramuTest, PortableFirstStartCreatesTheDataFileFromTheTemplate)
{
    dodajSzablon("tempdb");
    writeFile("program/config.ini",
              "[BazaDanych]\r\nDataFile=/gdzie/indziej.kvz\r\n[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");

    const QString przenosny = tempPath("program/BazaDanych/kestrin.kvz");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(" | "));
    EXPECT_EQ(gPlikDanych, przenosny);
    EXPECT_TRUE(QFile::exists(przenosny));
    EXPECT_TRUE(dane->ADOBaza.isOpen());
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + przenosny + "]");
    EXPECT_EQ(profile(), "<BR><a href=\"1\">profil 1</a><BR>");
    // Start-up leaves the settings' data file alone in this mode.
    {
        IniFile ini(gPlikIni);
        ASSERT_TRUE(ini.load());
        EXPECT_EQ(ini.value("BazaDanych", "DataFile"), "/gdzie/indziej.kvz");
    }

    // A file made elsewhere with the data-file command is used until the end
    // of this run and remembered in the settings...
    const QString inny = tempPath("gdzie/indziej/inny.kvz");
    dialogs.fileNames = {inny};
    okno->AdvToolBarButton3Click();
    EXPECT_EQ(gPlikDanych, inny);
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + inny + "]");
    EXPECT_TRUE(dane->ADOBaza.isOpen());
    {
        IniFile ini(gPlikIni);
        ASSERT_TRUE(ini.load());
        EXPECT_EQ(ini.value("BazaDanych", "DataFile"), inny);
    }

    // ...but the next portable start opens the one beside the program again,
    // as it is: no second copy of the template.
    ASSERT_TRUE(dane->WykonajSQL("update D_SWIAD set PROFIL_NAZWA='Gabinet' where ids=1", false));
    // The window is destroyed and every connection closed before the portable file is opened
    // directly and changed.
    okno.reset();
    dane->RozlaczWszystko();
    ASSERT_TRUE(dane->PolaczBaze(przenosny));
    ASSERT_TRUE(dane->WykonajSQL("update D_SWIAD set PROFIL_NAZWA='Przenośny' where ids=1", false));
    dane->RozlaczWszystko();
    dialogs.messages.clear();
    uruchom("wendora");
    EXPECT_EQ(gPlikDanych, przenosny);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(" | "));
    EXPECT_EQ(profile(), "<BR><a href=\"1\">Przenośny</a><BR>");
}

// In portable mode with no template there is no file dialog, only two messages. The data-file path
// is still the portable one, but the database stays closed.
TEST_F(StartProgramuTest, PortableStartWithoutTemplateSaysWhy)
{
    writeFile("program/config.ini", "[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");

    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie można skopiować szablonu bazy danych"));
    EXPECT_EQ(dialogs.messages[1], "Brak pliku z danymi. Utwórz nowy plik!");
    EXPECT_EQ(gPlikDanych, tempPath("program/BazaDanych/kestrin.kvz"));
    EXPECT_FALSE(dane->ADOBaza.isOpen());
}

// The command creates every missing parent folder of the new file, spaces included, and then the
// "_pliki" folder beside it.
TEST_F(StartProgramuTest, DataFileCommandCreatesTheFoldersOfTheNewFile)
{
    dodajSzablon("tempdb");
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");
    dialogs.messages.clear();

    const QString nowa = tempPath("nowy gabinet/2024/dane.kvz");
    dialogs.fileNames = {nowa};
    okno->AdvToolBarButton3Click();
    EXPECT_EQ(dialogs.messages,
              QStringList{"Utworzono nowy plik z danymi.\n\nNazwa pliku: [" + nowa + "]!"});
    EXPECT_EQ(gPlikDanych, nowa);
    EXPECT_TRUE(dane->ADOBaza.isOpen());
    EXPECT_TRUE(QDir(tempPath("nowy gabinet/2024/dane_pliki")).exists());
}

// Each failed creation gives exactly one message and keeps the file that was open before, still
// connected.
TEST_F(StartProgramuTest, DataFileThatCannotBeCreatedIsExplainedInPolish)
{
    dodajSzablon("tempdb");
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");
    const QString otwarty = gPlikDanych;
    dialogs.messages.clear();

    // A file stands where the folder should be; a folder that takes no new
    // files.
    writeFile("zajete", "x");
    QDir().mkpath(tempPath("zamkniety"));
    TylkoDoOdczytu zamkniety(tempPath("zamkniety"));
    struct Przypadek {
        QString plik;
        QString poczatek;
    };
    QList<Przypadek> przypadki = {
        {tempPath("zajete/dane.kvz"),
         "Nie można utworzyć folderu [" + tempPath("zajete") + "] na plik z danymi."}};
    // The read-only folder case is added only when zamkniety.ok() returns true, so the test still
    // runs the first case on its own.
    if (zamkniety.ok())
        przypadki.append({tempPath("zamkniety/dane.kvz"),
                          "Nie można skopiować szablonu bazy danych [" +
                              tempPath("program/tempdb") + "] do pliku [" +
                              tempPath("zamkniety/dane.kvz") +
                              "]. Sprawdź, czy folder istnieje i czy można w nim "
                              "zapisywać.\n\n("});
    for (const Przypadek& p : przypadki) {
        dialogs.messages.clear();
        dialogs.fileNames = {p.plik};
        okno->AdvToolBarButton3Click();
        ASSERT_EQ(dialogs.messages.size(), 1) << qPrintable(p.plik);
        EXPECT_TRUE(dialogs.messages[0].startsWith(p.poczatek)) << qPrintable(dialogs.messages[0]);
        // The file that was open stays open.
        EXPECT_EQ(gPlikDanych, otwarty);
        EXPECT_TRUE(dane->ADOBaza.isOpen());
    }
}

// The table is filled with 2000 rows of 200 hex characters so that it spans many pages. Then its
// root page is overwritten with one page of a constant byte.
TEST_F(StartProgramuTest, DamagedDataFileIsReportedOnceAtStart)
{
    // A real data file whose patient rows are partly overwritten.
    dodajSzablon("tempdb");
    const QString plik = tempPath("gabinet/dane.kvz");
    QDir().mkpath(tempPath("gabinet"));
    ASSERT_TRUE(QFile::copy(tempPath("program/tempdb"), plik));
    qint64 strona = 0;
    int rozmiar = 0;
    {
        DatabaseConnection polaczenie("przygotuj", false);
        polaczenie.setFileName(plik);
        ASSERT_TRUE(polaczenie.open());
        QSqlQuery q(polaczenie.database());
        ASSERT_TRUE(q.exec("insert into D_PACJENT (nazwisko, ulica) with recursive n(i) as "
                           "(select 1 union all select i+1 from n where i<2000) "
                           "select 'Nowak' || i, hex(zeroblob(100)) from n"));
        ASSERT_TRUE(q.exec("select rootpage from sqlite_master where name='D_PACJENT'") &&
                    q.next());
        strona = q.value(0).toLongLong();
        ASSERT_TRUE(q.exec("PRAGMA page_size") && q.next());
        rozmiar = q.value(0).toInt();
    }
    {
        QFile f(plik);
        // SQLite numbers pages from 1, so page N starts at (N-1) times the page size. For example,
        // root page 5 with 4096-byte pages starts at byte 16384.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek((strona - 1) * rozmiar));
        f.write(QByteArray(rozmiar, char(0x5A)));
    }
    writeFile("home/.local/share/Trevalo/wendora/config.ini",
              "[BazaDanych]\r\nDataFile=" + plik.toUtf8() +
                  "\r\n[Ustawienia]\r\ngWlaczRecepty=0\r\n");
    uruchom("wendora");

    // The damage in its own words; the connection message does not repeat it.
    ASSERT_EQ(dialogs.messages.size(), 2) << qPrintable(dialogs.messages.join(" | "));
    // The damage message comes first and names the file. The connection message that follows is
    // the short form without a reason.
    EXPECT_TRUE(dialogs.messages[0].startsWith("Plik z danymi [" + plik + "] jest uszkodzony."));
    EXPECT_EQ(dialogs.messages[1], "Nie można połaczyć się z bazą danych. Wybierz inny plik z "
                                   "bazą danych lub utwórz nowy!");
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + plik + "]");
    EXPECT_TRUE(dane->PlikUszkodzony());
}

// A settings file that cannot be read would have named the practice's data
// file: the user is told and picks it, and the file is not written over with
// the defaults at closing, even once it can be read again.
TEST_F(StartProgramuTest, UnreadableSettingsAreToldAndNotWrittenOverAtClosing)
{
    dodajSzablon("tempdb");
    const QString gabinet = tempPath("gabinet/Dane.kvz");
    QDir().mkpath(tempPath("gabinet"));
    ASSERT_TRUE(QFile::copy(tempPath("program/tempdb"), gabinet));
    const QString ini = tempPath("home/.local/share/Trevalo/wendora/config.ini");
    QDir().mkpath(ini); // a folder where the file should be cannot be read
    // The queued name answers the data-file dialog that follows the warning about the settings.
    dialogs.fileNames = {gabinet};
    uruchom("wendora");

    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Nie można odczytać pliku ustawień [" + ini +
        "]. Program nie wie, którego pliku z danymi używasz: wskaż go w następnym oknie. "
        "Ustawienia nie zostaną w nim zapisane przy zamknięciu programu.\n\n("))
        << qPrintable(dialogs.messages.join(" | "));
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList{"Wskaż plik z danymi"});
    EXPECT_EQ(gPlikDanych, gabinet);
    EXPECT_EQ(okno->windowTitle(), "Wendora [" + gabinet + "]");
    EXPECT_FALSE(QFile::exists(tempPath("home/Documents/Wendora/kestrin.kvz")));

    // The file can be read again by the time the program closes.
    ASSERT_TRUE(QDir(ini).removeRecursively());
    const QByteArray ustawienia = "[BazaDanych]\r\nDataFile=" + gabinet.toUtf8() +
                                  "\r\n[Ustawienia]\r\ngMsc=Kraków\r\ngWlaczRecepty=0\r\n";
    writeFile("home/.local/share/Trevalo/wendora/config.ini", ustawienia);
    // The queued Yes answers the question asked at closing. The settings file is compared byte for
    // byte to show that closing wrote nothing into it.
    dialogs.answers = {DialogService::Answer::Yes};
    okno->show();
    EXPECT_TRUE(okno->close());
    EXPECT_EQ(readFile(ini), ustawienia);
}

// In portable mode the data-file path is fixed, so an unreadable config.ini brings no file dialog.
// The message says the program runs on defaults.
TEST_F(StartProgramuTest, UnreadableSettingsInPortableModeAreToldAndNotWrittenOver)
{
    dodajSzablon("tempdb");
    QDir().mkpath(tempPath("program/config.ini"));
    uruchom("wendora");

    EXPECT_TRUE(gTrybPrzenosny);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Nie można odczytać pliku ustawień [" + tempPath("program/config.ini") +
        "]. Program działa na ustawieniach domyślnych. Ustawienia nie zostaną w nim zapisane "
        "przy zamknięciu programu.\n\n("))
        << qPrintable(dialogs.messages.join(" | "));
    EXPECT_EQ(gPlikDanych, tempPath("program/BazaDanych/kestrin.kvz"));
    ASSERT_TRUE(QDir(tempPath("program/config.ini")).removeRecursively());
    writeFile("program/config.ini", "[Ustawienia]\r\ngMsc=Kraków\r\n");
    dialogs.answers = {DialogService::Answer::Yes};
    okno->show();
    EXPECT_TRUE(okno->close());
    // The file written while the program ran must survive closing unchanged.
    EXPECT_EQ(readFile(tempPath("program/config.ini")), "[Ustawienia]\r\ngMsc=Kraków\r\n");
}
