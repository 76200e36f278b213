/*
 * Exercises the main window against a temporary data file and a local TestHttpServer. It covers
 * the profile links, delete mode, the password gate, the refund list download, the version query,
 * help and keyboard use. The fixture builds one window per test and points its server addresses at
 * the fixture's server. Each test sets DialogService answers before calling a window method, then
 * compares the recorded questions, messages and opened addresses. Modal windows are answered by
 * QTimer callbacks scheduled before the blocking call, because those callbacks only run once the
 * modal loop is spinning.
 */
#include "TestHttpServer.h"
#include "TestZBaza.h"

#include "data/ListyGlobalne.h"
#include "examinations/BadaniaLista.h"
#include "platform/IniFile.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "shell/BazaRefundacji.h"
#include "shell/FormLogin.h"
#include "shell/FormNawigatorKestrin.h"
#include "shell/NowaWersja.h"
#include "shell/PobieranieRefundacji.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The main window on an open data file, without the start-up sequence.
class NawigatorTest : public TestZBaza
{
protected:
    // The base fixture is set up first, because everything below relies on tempPath and the
    // database it provides.
    void SetUp() override
    {
        TestZBaza::SetUp();
        // The settings file lives in the test's temporary folder, so the version tests can delete
        // it and read back what the window wrote.
        gPlikIni = tempPath("config.ini");
        okno = std::make_unique<TFormPanelGlownyKestrin>(tempPath("wendora"));
        okno->PierwszyStart = false;
        okno->WersjaProgramu = "1.5.6.0";
        // The refund list target lies under bazalekow in the temporary folder. Several tests put
        // "stara lista" there first and then check that it survives a failed download.
        okno->SciezkaRefundacji = tempPath("bazalekow/Refundacja_2018_01.mdb");
        // ASSERT inside SetUp ends the test before any body runs if the server cannot start
        // listening.
        ASSERT_TRUE(serwer.start());
        okno->AdresSerwera = serwer.address();
        // The default download address is on the fixture's server. Tests that need a fresh server
        // for each case overwrite AdresRefundacji with their own server's address.
        okno->AdresRefundacji = serwer.address() + "/opisy/pliki/Leki/Refundacja_2018_01_19.mdb";
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown, so it goes before the fixture state it
        // was built on.
        okno.reset();
        TestZBaza::TearDown();
    }

    // Writes a D_SWIAD row with id -1 and returns ZapiszWiersz's result as an int. With the
    // default empty haslo the profile gets an empty PASS. The link test expects four such calls to
    // produce hrefs 1 to 4 in call order.
    int dodajProfil(const QString& nazwa, const QString& haslo = QString())
    {
        return int(
            baza->ZapiszWiersz("D_SWIAD", "ids", -1, {{"PROFIL_NAZWA", nazwa}, {"PASS", haslo}}));
    }
    // The profile list is HTML text in the QLabel HTMLabel5; the tests compare it as a string.
    QString linki() const { return okno->findChild<QLabel*>("HTMLabel5")->text(); }
    // Counts the D_SWIAD rows in the database directly, independent of the window's own
    // LiczbaProfili.
    int liczbaProfili() { return ile("D_SWIAD"); }
    // A refund list the drug database connection can open, about rozmiar bytes.
    QByteArray listaRefundacji(int rozmiar)
    {
        // One table holds a single row whose BLOB is rozmiar bytes of 'x', so the file is a real
        // SQLite database a little larger than rozmiar.
        const QString plik = tempPath("serwer/lista.mdb");
        QDir().mkpath(tempPath("serwer"));
        {
            // A named connection is used, so the default connection stays untouched.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lista");
            db.setDatabaseName(plik);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec("create table A1 (nazwa TEXT, opis BLOB)"));
            q.prepare("insert into A1 values ('Lek', ?)");
            q.addBindValue(QByteArray(rozmiar, 'x'));
            EXPECT_TRUE(q.exec());
        }
        // The inner braces have already destroyed db and q. Qt warns on removeDatabase while a
        // QSqlDatabase or query on that connection still exists.
        QSqlDatabase::removeDatabase("lista");
        // The bytes returned are the ones a test serves, and later compares with the stored file.
        return readFile(plik);
    }
    // Answers the login window once it is shown.
    void zalogujZa(const QString& haslo, bool anuluj = false)
    {
        // A zero-delay singleShot runs only once an event loop spins, which here is inside the
        // login window's modal loop opened by the next call. It must therefore be scheduled before
        // that call. The lambda captures haslo and anuluj by value because it runs after this
        // function has returned.
        QTimer::singleShot(0, [this, haslo, anuluj] {
            TFormLogin* login = okno->FormLogin();
            login->EditHaslo()->setText(haslo);
            // Either path closes the login window, so the call that opened it can return.
            if (anuluj)
                login->reject();
            else
                login->findChild<QPushButton*>("ButtonZaloguj")->click();
        });
    }

    // Owned by the fixture and reset in TearDown. SetUp gives it a fixed version, a refund list
    // path and the server's addresses.
    std::unique_ptr<TFormPanelGlownyKestrin> okno;
    // Started in SetUp. Tests queue answers per path as {status, body, ...}, and its requests list
    // records each path asked for.
    TestHttpServer serwer;
};

// Four rows with a duplicate name, an empty name and HTML special characters. Each href is the
// profile's id as text, and that text is what HTMLabel5AnchorClick receives. The empty name is
// shown as "?", and the link text escapes &, < and > while gProfile keeps the raw name. Pobierz(3)
// is the fourth profile, so indexing starts at zero.
TEST_F(NawigatorTest, ProfileLinksInRowOrderWithAwkwardNames)
{
    dodajProfil("A");
    dodajProfil("");
    dodajProfil("A");
    dodajProfil("Kowalski & <Nowak>");
    okno->WczytajProfile();
    EXPECT_EQ(okno->LiczbaProfili, 4);
    EXPECT_EQ(linki(), "<BR><a href=\"1\">A</a><BR>"
                       "<BR><a href=\"2\">?</a><BR>"
                       "<BR><a href=\"3\">A</a><BR>"
                       "<BR><a href=\"4\">Kowalski &amp; &lt;Nowak&gt;</a><BR>");
    EXPECT_EQ(gProfile.Ilosc(), 4);
    EXPECT_EQ(gProfile.Pobierz(3).PROFIL_NAZWA, "Kowalski & <Nowak>");
}

// The first press on the delete button only enters delete mode: a hint, a new button caption and
// links prefixed "usuń -> ". The next link click asks, and a Yes deletes profile 2, leaves delete
// mode and reloads the list.
TEST_F(NawigatorTest, DeleteModeDeletesAfterTheQuestion)
{
    dodajProfil("Gabinet");
    dodajProfil("Poradnia");
    okno->WczytajProfile();
    okno->AdvGlowButtonDeleteClick();
    EXPECT_EQ(dialogs.messages, QStringList{"Kliknij na profil, których chcesz usunąć"});
    EXPECT_TRUE(okno->TrybUsuwania);
    EXPECT_EQ(okno->findChild<QPushButton*>("AdvGlowButtonDelete")->text(), "Anuluj usuwanie");
    EXPECT_TRUE(linki().startsWith("<BR><a href=\"1\">usuń -> Gabinet</a><BR>"));

    // The answer must be set before the click, because the question is asked inside
    // HTMLabel5AnchorClick.
    dialogs.answers = {DialogService::Answer::Yes};
    okno->HTMLabel5AnchorClick("2");
    EXPECT_EQ(dialogs.questions, QStringList{"Czy chcesz usunąć ten profil?"});
    EXPECT_FALSE(okno->TrybUsuwania);
    EXPECT_EQ(okno->findChild<QPushButton*>("AdvGlowButtonDelete")->text(), "Usuń profil");
    EXPECT_EQ(linki(), "<BR><a href=\"1\">Gabinet</a><BR>");
}

// With D_SWIAD renamed, reading the clicked profile fails. The window reports that error and then
// the failed list reload, asks nothing and leaves delete mode.
TEST_F(NawigatorTest, ProfileThatCannotBeReadIsNotDeletedAndIsReported)
{
    dodajProfil("Gabinet");
    okno->WczytajProfile();
    okno->AdvGlowButtonDeleteClick();
    // The delete-mode hint is cleared, so only the messages caused by the click are counted.
    dialogs.messages.clear();
    ASSERT_TRUE(baza->WykonajSQL("alter table D_SWIAD rename to D_SWIAD_X", false));
    okno->HTMLabel5AnchorClick("1");
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // ASSERT guards the indexing of [0] and [1] below; on failure every message is printed, joined
    // by " | ".
    ASSERT_EQ(dialogs.messages.size(), 2) << qPrintable(dialogs.messages.join(" | "));
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie udało się wczytać profilu.\n\nBaza danych "
                                               "zgłosiła błąd.\n\n("))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[1].startsWith("Nie udało się wczytać listy profili."));
    EXPECT_FALSE(okno->TrybUsuwania);
}

// A profile with a password is refused in delete mode: a message, no question, delete mode ends
// and the single row stays.
TEST_F(NawigatorTest, ProtectedProfileIsNotDeleted)
{
    dodajProfil("Gabinet", "tajne");
    okno->WczytajProfile();
    okno->AdvGlowButtonDeleteClick();
    okno->HTMLabel5AnchorClick("1");
    EXPECT_EQ(dialogs.messages.last(), "Profil jest zabezpieczony hasłem. Przed usunięciem profilu "
                                       "należy usunąć hasło!");
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(okno->TrybUsuwania);
    EXPECT_EQ(liczbaProfili(), 1);
}

// With no profiles the delete button shows no hint and does not enter delete mode.
TEST_F(NawigatorTest, DeleteWithNoProfilesDoesNothing)
{
    okno->WczytajProfile();
    okno->AdvGlowButtonDeleteClick();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(okno->TrybUsuwania);
}

// The stored password is compared exactly. A lower-case first letter, the text without Polish
// letters and the empty string all fail. Each round schedules the answer and then clicks the link
// again.
TEST_F(NawigatorTest, PasswordGate)
{
    dodajProfil("Gabinet", "Zażółć1");
    okno->WczytajProfile();
    // Exactly as stored: another case or a wrong text does nothing.
    for (const QString& haslo : {QString("zażółć1"), QString("Zazolc1"), QString()}) {
        zalogujZa(haslo);
        okno->HTMLabel5AnchorClick("1");
        // After each failed attempt the login form's haslo field holds the text that was typed.
        EXPECT_EQ(okno->FormLogin()->haslo, haslo);
    }
    // The login title is built from the profile name, here "Profil: Gabinet".
    EXPECT_EQ(okno->FormLogin()->windowTitle(), "Profil: Gabinet");
    // isVisibleTo checks against the login form itself, so the result does not depend on that form
    // being shown at this moment.
    EXPECT_FALSE(okno->FormLogin()->Podpowiedz()->isVisibleTo(okno->FormLogin()));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A 200000-byte SQLite list is served and the single question is answered Yes. The file is stored
// byte for byte at SciezkaRefundacji from exactly one request, and the refund connection is open
// afterwards.
TEST_F(NawigatorTest, DownloadAsksStoresAndReconnects)
{
    const QByteArray lista = listaRefundacji(200000);
    serwer.answer("/opisy/pliki/Leki/Refundacja_2018_01_19.mdb", {200, lista, -1});
    dialogs.answers = {DialogService::Answer::Yes};
    okno->PobierzBazeLekow();
    EXPECT_EQ(dialogs.questions,
              QStringList{"Czy chcesz pobrać aktualną bazę leków refundowanych?"});
    EXPECT_EQ(dialogs.messages, QStringList{"Baza leków została pobrana."});
    EXPECT_EQ(readFile(okno->SciezkaRefundacji), lista);
    EXPECT_EQ(serwer.requests, QStringList{"/opisy/pliki/Leki/Refundacja_2018_01_19.mdb"});
    EXPECT_TRUE(baza->ADOLekiRefundacja.isOpen());
}

// 200006 bytes that are not a database are stored and reported as downloaded. The connect then
// fails with a second message and leaves the connection closed.
TEST_F(NawigatorTest, DownloadedListThatCannotBeOpenedIsReported)
{
    serwer.answer("/opisy/pliki/Leki/Refundacja_2018_01_19.mdb",
                  {200, QByteArray(200000, 'x') + "koniec", -1});
    dialogs.answers = {DialogService::Answer::Yes};
    okno->PobierzBazeLekow();
    EXPECT_EQ(dialogs.messages, QStringList({"Baza leków została pobrana.",
                                             "Nie można połaczyć się z bazą leków refundacji!"}));
    EXPECT_FALSE(baza->ADOLekiRefundacja.isOpen());
}

// With no answer queued for the path, the window reports the file missing on the server. It asks
// only the first question, so no retry is offered, and no file is written.
TEST_F(NawigatorTest, Download404EndsWithoutRetry)
{
    dialogs.answers = {DialogService::Answer::Yes};
    okno->PobierzBazeLekow();
    EXPECT_EQ(dialogs.messages, QStringList{"Brak pliku z bazą leków refundowanych na serwerze."});
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_FALSE(QFile::exists(okno->SciezkaRefundacji));
}

// The first answer queued for the path is the cut-off one and the second is whole. In the first
// round, Yes starts the download, the failure brings the retry question, and No leaves the old
// list in place.
TEST_F(NawigatorTest, CutOffDownloadKeepsTheOldFileAndOffersARetry)
{
    const QByteArray stara = "stara lista";
    writeFile("bazalekow/Refundacja_2018_01.mdb", stara);
    const QString sciezka = "/opisy/pliki/Leki/Refundacja_2018_01_19.mdb";
    serwer.answer(sciezka, {200, QByteArray(50000, 'n'), 1000});
    serwer.answer(sciezka, {200, "nowa lista", -1});
    dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
    okno->PobierzBazeLekow();
    EXPECT_EQ(dialogs.questions.last(),
              "Wystąpił błąd podczas pobierania pliku z serwera.\n\nCzy spróbować ponownie?");
    EXPECT_EQ(readFile(okno->SciezkaRefundacji), stara);

    // Retried: the second answer is whole.
    dialogs.questions.clear();
    dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::Yes};
    // The same cut-off answer followed by the whole one is queued again, so the retry gets "nowa
    // lista".
    serwer.answer(sciezka, {200, QByteArray(50000, 'n'), 1000});
    serwer.answer(sciezka, {200, "nowa lista", -1});
    okno->PobierzBazeLekow();
    EXPECT_EQ(readFile(okno->SciezkaRefundacji), "nowa lista");
}

TEST_F(NawigatorTest, ListLongerThanTheLimitIsNotReadOnAndKeepsTheOldFile)
{
    const QString sciezka = "/opisy/pliki/Leki/Refundacja_2018_01_19.mdb";
    // 1024 * 1024 = 1048576 bytes, which the message gives as "1 MB". The second case sends
    // 1048577 bytes, one over.
    okno->MaksRozmiarListy = 1024 * 1024;
    const struct {
        const char* opis;
        TestHttpServer::Answer odpowiedz;
    } przypadki[] = {
        {"without end", {200, "lista", -1, true}},
        {"one byte too long", {200, QByteArray(1024 * 1024 + 1, 'n'), -1}},
    };
    for (const auto& p : przypadki) {
        // Each case gets its own server, so requests counts only that case's requests and no
        // earlier answer is left queued.
        TestHttpServer jeden;
        ASSERT_TRUE(jeden.start());
        jeden.answer(sciezka, p.odpowiedz);
        okno->AdresRefundacji = jeden.address() + sciezka;
        // The folder is wiped and refilled with only the old list, so the final entryList check
        // sees exactly what this case left behind.
        QDir(tempPath("bazalekow")).removeRecursively();
        writeFile("bazalekow/Refundacja_2018_01.mdb", "stara lista");
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::Yes};
        // Two Yes replies are ready, so a retry question, if asked, would be accepted; the
        // questions check below shows that none is asked.
        okno->PobierzBazeLekow();
        // Asking again would fetch the same: no retry is offered.
        EXPECT_EQ(dialogs.questions,
                  QStringList{"Czy chcesz pobrać aktualną bazę leków refundowanych?"})
            << p.opis;
        ASSERT_FALSE(dialogs.messages.isEmpty()) << p.opis;
        EXPECT_TRUE(dialogs.messages[0].startsWith(
            "Plik na serwerze jest za duży jak na bazę leków refundowanych: pobieranie "
            "przerwano, poprzednia baza została bez zmian.\n\n(Odpowiedź serwera jest większa "
            "niż 1 MB"))
            << qPrintable(dialogs.messages[0]);
        // The oversized body is fetched once and not asked for again.
        EXPECT_EQ(jeden.requests.size(), 1) << p.opis;
        EXPECT_EQ(readFile(okno->SciezkaRefundacji), "stara lista") << p.opis;
        // Nothing of the download is left beside the list.
        EXPECT_EQ(QDir(tempPath("bazalekow")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Refundacja_2018_01.mdb"})
            << p.opis;
    }
}

// A list trickled in a byte at a time never stalls: the download is given
// up at its time limit, says so, and offers a retry; the old list stays.
TEST_F(NawigatorTest, TrickledListIsGivenUpAtTheTimeLimitAndSaysSo)
{
    const QString sciezka = "/opisy/pliki/Leki/Refundacja_2018_01_19.mdb";
    writeFile("bazalekow/Refundacja_2018_01.mdb", "stara lista");
    // The list is trickled per the comment above, so it cannot finish within the one-second limit
    // set next.
    serwer.answer(sciezka, {200, QByteArray(2000, 'n'), -1, false, 20});
    // 1000 ms appears in the retry question as "1 s". The No reply declines the retry, so the call
    // returns with the old list kept.
    okno->LimitCzasuListyMs = 1000;
    dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
    okno->PobierzBazeLekow();
    EXPECT_EQ(dialogs.questions,
              QStringList({"Czy chcesz pobrać aktualną bazę leków refundowanych?",
                           "Wystąpił błąd podczas pobierania pliku z serwera.\n\nCzy spróbować "
                           "ponownie?\n\n(Serwer nie przesłał odpowiedzi w ciągu 1 s: pobieranie "
                           "przerwano.)"}));
    EXPECT_EQ(readFile(okno->SciezkaRefundacji), "stara lista");
    // The progress bar is hidden again once the download gives up.
    EXPECT_FALSE(okno->findChild<QWidget*>("AdvProgressBar1")->isVisible());
}

// The download can be cancelled from beside its progress bar, while the
// rest of the window waits; the old list stays and no retry is offered.
TEST_F(NawigatorTest, DownloadIsCancelledFromBesideItsProgressBar)
{
    const QString sciezka = "/opisy/pliki/Leki/Refundacja_2018_01_19.mdb";
    writeFile("bazalekow/Refundacja_2018_01.mdb", "stara lista");
    serwer.answer(sciezka, {200, QByteArray(2000, 'n'), -1, false, 20});
    // The window is shown, so isVisible reports real visibility. The cancel button stays hidden
    // until a download runs.
    okno->show();
    auto* przerwij = okno->findChild<QPushButton*>("ButtonPrzerwijPobieranie");
    // ASSERT stops here, because the timer lambda below dereferences przerwij.
    ASSERT_NE(przerwij, nullptr);
    EXPECT_FALSE(przerwij->isVisible());
    // Both flags start true, so the checks below fail if the timer never reached its click.
    bool wstazkaCzynna = true;
    bool listaCzynna = true;
    QTimer zegar;
    // Polled every 10 ms while PobierzBazeLekow waits. Once the cancel button shows and the bar
    // reaches 5, the lambda records whether the ribbon and the list are enabled, then clicks. It
    // stops itself first, so it clicks only once. The reference captures stay valid because
    // PobierzBazeLekow returns before this test ends.
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        if (!przerwij->isVisible() ||
            okno->findChild<QProgressBar*>("AdvProgressBar1")->value() < 5)
            return;
        zegar.stop();
        wstazkaCzynna = okno->findChild<QWidget*>("AdvToolBarPager1")->isEnabled();
        listaCzynna = okno->findChild<QWidget*>("ScrollBox1")->isEnabled();
        QTest::mouseClick(przerwij, Qt::LeftButton);
    });
    zegar.start(10);
    dialogs.answers = {DialogService::Answer::Yes};
    okno->PobierzBazeLekow();
    EXPECT_FALSE(wstazkaCzynna);
    EXPECT_FALSE(listaCzynna);
    EXPECT_EQ(dialogs.questions,
              QStringList{"Czy chcesz pobrać aktualną bazę leków refundowanych?"});
    // (Then that the old list, no list here, cannot be opened.)
    EXPECT_EQ(dialogs.messages.value(0), "Pobieranie bazy leków refundowanych przerwano: "
                                         "poprzednia baza została bez zmian.");
    // Cancelling sends no second request.
    EXPECT_EQ(serwer.requests.size(), 1);
    EXPECT_EQ(readFile(okno->SciezkaRefundacji), "stara lista");
    // After the cancel, the button is hidden and the ribbon and list are enabled again.
    EXPECT_FALSE(przerwij->isVisible());
    EXPECT_TRUE(okno->findChild<QWidget*>("AdvToolBarPager1")->isEnabled());
    EXPECT_TRUE(okno->findChild<QWidget*>("ScrollBox1")->isEnabled());
}

// The version query at start waits no longer than its limit for an answer
// trickled in.
TEST_F(NawigatorTest, TrickledVersionAnswerIsNoAnswer)
{
    // The answer starts with a newer version but is trickled. With a 1000 ms limit the query gives
    // up and counts it as no answer.
    serwer.answer("/akt.php?akc=check&id=WN&ver=1.5.6.0",
                  {200, "OK:1.5.6.1" + QByteArray(500, ' '), -1, false, 20});
    okno->LimitCzasuWersjiMs = 1000;
    // The settings file is removed first, so its absence afterwards shows that nothing was written
    // for a query that got no answer.
    QFile::remove(gPlikIni);
    EXPECT_FALSE(okno->JestNowaWersja());
    EXPECT_FALSE(QFile::exists(gPlikIni));
}

TEST_F(NawigatorTest, VersionAnswerLongerThanALineIsNoAnswer)
{
    const QString adres = "/akt.php?akc=check&id=WN&ver=1.5.6.0";
    // Two cases: a version line followed by a body that never ends, and the same line followed by
    // MaksOdpowiedziOWersji spaces, which is longer than that limit. Each is treated as no answer,
    // with one request and no settings file. p.endless tells the failing case apart.
    const TestHttpServer::Answer przypadki[] = {
        {200, "OK:1.5.6.1\r\n", -1, true},
        {200, "OK:1.5.6.1\r\n" + QByteArray(MaksOdpowiedziOWersji, ' '), -1},
    };
    for (const auto& p : przypadki) {
        TestHttpServer jeden;
        ASSERT_TRUE(jeden.start());
        jeden.answer(adres, p);
        okno->AdresSerwera = jeden.address();
        QFile::remove(gPlikIni);
        EXPECT_FALSE(okno->JestNowaWersja()) << p.endless;
        EXPECT_EQ(jeden.requests, QStringList{adres});
        EXPECT_FALSE(QFile::exists(gPlikIni));
    }
}

// PobierzBazeLekow(true) opens with a message naming OpisRefundacji. A No reply then ends the call
// without contacting the server.
TEST_F(NawigatorTest, DeclinedDownloadFetchesNothing)
{
    dialogs.answers = {DialogService::Answer::No};
    okno->PobierzBazeLekow(true);
    EXPECT_EQ(dialogs.messages.first(), "Brak aktualnego pliku:\n\n" + okno->OpisRefundacji);
    EXPECT_TRUE(serwer.requests.isEmpty());
}

TEST_F(NawigatorTest, VersionAnswers)
{
    const struct {
        const char* odpowiedz;
        bool nowa;
    } przypadki[] = {
        {"OK:1.5.6.0", false}, {"OK:1.5.6.1", true},      {"OK:1.5.5.0", true},
        {"ok:1.5.6.1", false}, {"OK:1.5.6.0\r\n", false}, {"OK:", false},
        {"", false},
    };
    const QString adres = "/akt.php?akc=check&id=WN&ver=1.5.6.0";
    for (const auto& p : przypadki) {
        TestHttpServer jeden;
        ASSERT_TRUE(jeden.start());
        jeden.answer(adres, {200, p.odpowiedz, -1});
        okno->AdresSerwera = jeden.address();
        QFile::remove(gPlikIni);
        EXPECT_EQ(okno->JestNowaWersja(), p.nowa) << p.odpowiedz;
        EXPECT_EQ(jeden.requests, QStringList{adres});
        IniFile ini(gPlikIni);
        ini.load();
        EXPECT_EQ(ini.intValue("Aktualizacja", "Sprawdz", 0),
                  p.nowa ? NumerDnia(QDate::currentDate()) + 7 : 0);
    }
}

TEST_F(NawigatorTest, VersionQueryRunsOnlyWhenDue)
{
    // Start-up in a program folder with its template; settings say when.
    QFile::copy(QStringLiteral(KESTRIN_BIN_DIR "/tempdb"), tempPath("program/tempdb"));
    // Two start-ups: with Sprawdz equal to today the query is skipped, and with Sprawdz one day
    // earlier it runs.
    const int dzis = NumerDnia(QDate::currentDate());
    for (int termin : {dzis, dzis - 1}) {
        TestHttpServer jeden;
        ASSERT_TRUE(jeden.start());
        jeden.answer("/akt.php?akc=check&id=WN&ver=1.5.6.0", {200, "OK:2.0.0.0", -1});
        // The settings are written under the data folder set on the window below, with the version
        // check switched on and the due day given in Sprawdz.
        writeFile(
            "home/.local/share/Trevalo/wendora/config.ini",
            "[Ustawienia]\r\nNowaWersjaCheck=1\r\ngWlaczRecepty=0\r\n[Aktualizacja]\r\nSprawdz=" +
                QByteArray::number(termin) + "\r\n");
        // A fresh window on the stack for each round, started through FormActivate as the program
        // starts, with the folders set to the temporary tree.
        TFormPanelGlownyKestrin start(tempPath("program/wendora"));
        start.FolderProgramu = tempPath("program");
        start.FolderDanychAplikacji = tempPath("home/.local/share");
        start.FolderDokumentow = tempPath("home/Documents");
        start.AdresSerwera = jeden.address();
        dialogs.questions.clear();
        // The Yes reply accepts the new-version question, which then opens the update address.
        dialogs.answers = {DialogService::Answer::Yes};
        start.FormActivate();
        if (termin == dzis) {
            EXPECT_TRUE(jeden.requests.isEmpty());
        } else {
            EXPECT_EQ(jeden.requests.size(), 1);
            EXPECT_EQ(dialogs.questions,
                      QStringList{"Jest nowa wersja programu. Czy chcesz pobrać nową wersję?"});
            ASSERT_EQ(dialogs.opened.size(), 1);
            // The opened address starts with the server's "/update.php?id=" and ends with the
            // running version.
            EXPECT_TRUE(dialogs.opened[0].startsWith(jeden.address() + "/update.php?id="));
            EXPECT_TRUE(dialogs.opened[0].endsWith("&ver=1.5.6.0"));
        }
    }
}

TEST_F(NawigatorTest, HelpOpensTheHelpBesideTheProgram)
{
    // The trailing slash matters, because the help path is this folder followed directly by
    // "help.html".
    gSciezkaProgramu = tempPath("program/");
    okno->PokazPomoc();
    EXPECT_EQ(dialogs.opened, QStringList{tempPath("program/help.html")});
}

// Cancelling the new-profile dialog leaves one row in the database and in the window's count.
// Accepting afterwards adds a second profile whose link has href 3, not 2.
TEST_F(NawigatorTest, NewProfileClosedWithoutSavingLeavesNoRow)
{
    dodajProfil("Gabinet");
    okno->WczytajProfile();
    // AdvGlowButton1Click blocks in the profile dialog, so the answer is scheduled before the
    // call.
    QTimer::singleShot(0, [this] {
        QDialog* profil = static_cast<QDialog*>(okno->FormSwiadczeniodawca());
        EXPECT_TRUE(profil->isVisible());
        profil->reject();
    });
    okno->AdvGlowButton1Click();
    EXPECT_EQ(liczbaProfili(), 1);
    EXPECT_EQ(okno->LiczbaProfili, 1);

    // A new profile never takes over the id of one deleted before.
    QTimer::singleShot(0,
                       [this] { static_cast<QDialog*>(okno->FormSwiadczeniodawca())->accept(); });
    okno->AdvGlowButton1Click();
    EXPECT_EQ(liczbaProfili(), 2);
    // An accepted profile with nothing typed is listed as "nowy profil".
    EXPECT_TRUE(linki().endsWith("<BR><a href=\"3\">nowy profil</a><BR>")) << linki().toStdString();
}

TEST_F(NawigatorTest, RightPasswordOpensTheVisitPanel)
{
    dodajProfil("Gabinet", "Zażółć1");
    okno->WczytajProfile();
    bool otwarty = false;
    zalogujZa("Zażółć1");
    // This fires 50 ms after the login answer, so it handles the visit panel opened after the
    // login. The title carries the profile name followed by " [ ]".
    QTimer::singleShot(50, [this, &otwarty] {
        TFormKestrinBadania* panel = okno->FormKestrinBadania();
        otwarty = panel->isVisible();
        EXPECT_EQ(panel->windowTitle(), "Profil: Gabinet [ ]");
        panel->reject();
    });
    okno->HTMLabel5AnchorClick("1");
    // otwarty is set only if the panel was visible when the timer fired.
    EXPECT_TRUE(otwarty);
}

TEST_F(NawigatorTest, VanishedProfileReloadsTheListInsteadOfOpening)
{
    dodajProfil("Gabinet");
    okno->WczytajProfile();
    // The row is deleted behind the window's back, so the link points at a profile that no longer
    // exists.
    ASSERT_TRUE(baza->WykonajSQL("delete from D_SWIAD", false));
    okno->HTMLabel5AnchorClick("1");
    EXPECT_FALSE(okno->FormKestrinBadania()->isVisible());
    // The click reloads the list, now empty, instead of opening the visit panel.
    EXPECT_EQ(okno->LiczbaProfili, 0);
}

// PobierzListeRefundacji is called directly, and its last argument counts how often the progress
// was started. It also records how many requests the server had seen at that moment.
TEST_F(NawigatorTest, ProgressStartsOnlyAfterTheUserAgreesAndBeforeTheFirstRequest)
{
    const QString sciezka = "/opisy/pliki/Leki/Refundacja_2018_01_19.mdb";
    struct Przypadek {
        QList<DialogService::Answer> odpowiedzi;
        int wywolania;
    };
    // No and Cancel never start the progress. Yes followed by a retry Yes starts it once, before
    // the first request.
    const QList<Przypadek> przypadki = {
        {{DialogService::Answer::No}, 0},
        {{DialogService::Answer::Cancel}, 0},
        // Agreed, failed once and retried: the bar is started once.
        {{DialogService::Answer::Yes, DialogService::Answer::Yes}, 1},
    };
    // Only the agreed case asks the server: a failure first, then the list.
    serwer.answer(sciezka, {500, "blad", -1});
    // Only the third case reaches the server: the 500 fails, the retry gets "lista". That makes
    // two requests in all and "lista" in the file.
    serwer.answer(sciezka, {200, "lista", -1});
    for (const Przypadek& p : przypadki) {
        dialogs.answers = p.odpowiedzi;
        int wywolania = 0;
        // -1 marks a callback that never ran.
        qsizetype zapytaniaPrzedStartem = -1;
        HttpClient klient;
        PobierzListeRefundacji(serwer.address() + sciezka, tempPath("lista.mdb"), klient, [&] {
            ++wywolania;
            zapytaniaPrzedStartem = serwer.requests.size();
        });
        EXPECT_EQ(wywolania, p.wywolania);
        if (p.wywolania > 0) {
            EXPECT_EQ(zapytaniaPrzedStartem, 0);
        }
    }
    EXPECT_EQ(serwer.requests.size(), 2);
    EXPECT_EQ(readFile(tempPath("lista.mdb")), "lista");
}

TEST_F(NawigatorTest, ProfilesThatCannotBeReadAreReported)
{
    // With D_SWIAD renamed, loading the profiles reports exactly one error and leaves the count at
    // 0.
    ASSERT_TRUE(baza->WykonajSQL("alter table D_SWIAD rename to D_SWIAD_X", false));
    okno->WczytajProfile();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie udało się wczytać listy profili."));
    EXPECT_EQ(okno->LiczbaProfili, 0);
}

// Every ribbon button draws its icon at the ribbon's size, so the captions
// under them stand on one line even when a picture comes in a smaller size
// only (the style keeps the printer's drive picture in 16 px).
TEST_F(NawigatorTest, RibbonIconsAreDrawnAtOneSizeSoCaptionsLineUp)
{
    const QList<QToolButton*> przyciski = okno->findChildren<QToolButton*>();
    int wstazki = 0;
    for (const QToolButton* p : przyciski) {
        if (!p->objectName().startsWith(QLatin1String("AdvToolBarButton")))
            continue;
        ++wstazki;
        // QIcon::pixmap may return a smaller pixmap than requested. Equality therefore means each
        // picture is really drawn at the button's icon size.
        EXPECT_EQ(p->icon().pixmap(p->iconSize()).size(), p->iconSize())
            << p->objectName().toStdString();
    }
    // At least eight ribbon buttons must be found, so the loop cannot pass on an empty match.
    EXPECT_GE(wstazki, 8);
}

// The profile list is reached and used with the keyboard: Tab comes to it
// with its first profile shown focused, the arrows move from profile to
// profile (never off the list), Enter opens the focused one: its password
// window, or the visit panel of a profile without a password. Tab goes on
// past the list.
TEST_F(NawigatorTest, ProfilesAreOpenedWithTheKeyboard)
{
    dodajProfil("Gabinet");
    dodajProfil("Poradnia", "tajne");
    dodajProfil("Pracownia");
    okno->WczytajProfile();
    okno->show();
    // The window is made active, so key clicks and focus changes behave as they do for a user.
    QApplication::setActiveWindow(okno.get());
    auto* lista = okno->findChild<QLabel*>("HTMLabel5");

    // Walks back along the focus chain to the nearest visible widget that takes Tab focus. Tab
    // from there must land on the list.
    QWidget* przed = lista->previousInFocusChain();
    while (przed != lista && !(przed->isVisible() && przed->focusPolicy() & Qt::TabFocus))
        przed = przed->previousInFocusChain();
    ASSERT_NE(przed, lista);
    przed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(przed, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lista)
        << qPrintable(przed->objectName()) << " -> "
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                        : "none");
    // selectedText shows which profile has keyboard focus. Tab shows the first one.
    EXPECT_EQ(lista->selectedText(), "Gabinet");

    // Down at the last profile and Up at the first one stay put, and Right moves as Down does;
    // focus never leaves the list.
    const struct {
        Qt::Key klawisz;
        const char* profil;
    } kroki[] = {{Qt::Key_Down, "Poradnia"},  {Qt::Key_Down, "Pracownia"},
                 {Qt::Key_Down, "Pracownia"}, {Qt::Key_Up, "Poradnia"},
                 {Qt::Key_Up, "Gabinet"},     {Qt::Key_Up, "Gabinet"},
                 {Qt::Key_Right, "Poradnia"}};
    for (const auto& k : kroki) {
        QTest::keyClick(lista, k.klawisz);
        EXPECT_EQ(lista->selectedText(), k.profil) << k.profil;
        EXPECT_EQ(QApplication::focusWidget(), lista);
    }

    // A password first.
    QString tytulLogowania;
    QTimer::singleShot(0, [this, &tytulLogowania] {
        tytulLogowania = okno->FormLogin()->windowTitle();
        okno->FormLogin()->reject();
    });
    // Poradnia has a password, so Return opens the login window. It is rejected, and the visit
    // panel stays closed.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(tytulLogowania, "Profil: Poradnia");
    EXPECT_FALSE(okno->FormKestrinBadania()->isVisible());

    // Without one the visit panel; afterwards the list still shows the
    // profile the user was on.
    QTest::keyClick(lista, Qt::Key_Down);
    int otwartyProfil = -1;
    QTimer::singleShot(0, [this, &otwartyProfil] {
        TFormKestrinBadania* panel = okno->FormKestrinBadania();
        if (panel->isVisible())
            otwartyProfil = panel->idProfilu;
        panel->reject();
    });
    // Key_Enter opens Pracownia, which has no password, straight in the visit panel with id 3.
    QTest::keyClick(lista, Qt::Key_Enter);
    EXPECT_EQ(otwartyProfil, 3);
    // The window is made active again and the list refocused after the panel closes, before
    // reading which profile is shown.
    QApplication::setActiveWindow(okno.get());
    lista->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(lista->selectedText(), "Pracownia");

    // Space opens as Enter does.
    QTest::keyClick(lista, Qt::Key_Up);
    // Two Ups go from Pracownia back to Gabinet.
    QTest::keyClick(lista, Qt::Key_Up);
    otwartyProfil = -1;
    QTimer::singleShot(0, [this, &otwartyProfil] {
        TFormKestrinBadania* panel = okno->FormKestrinBadania();
        if (panel->isVisible())
            otwartyProfil = panel->idProfilu;
        panel->reject();
    });
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(otwartyProfil, 1);

    // Tab leaves the list for the buttons under it.
    QApplication::setActiveWindow(okno.get());
    // The focus is put back on the list with a Tab reason, so the Tab below starts from the list.
    lista->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lista, Qt::Key_Tab);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "AdvGlowButton1");
    // No message appeared during the whole walk through the list.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(" | "));
}
