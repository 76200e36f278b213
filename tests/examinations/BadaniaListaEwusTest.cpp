/*
 * Tests the visit panel's eWUŚ check end to end against a local HTTPS test server that answers the
 * login and broker paths with canned answers from OdpowiedziEwus. SetUp points the global eWUŚ
 * connection at that server and gives it the test authority. It also switches eWUŚ on, makes an
 * answer folder, stores one profile and one patient with the shared PESEL, and opens the panel on
 * that profile. Each test queues answers, chooses a patient through the patient base or clicks
 * Sprawdź. It then reads the dialog messages, the status and operation fields with their colours,
 * the server's request count and the files written to the answer folder.
 */
#include "BlokadaPliku.h"
#include "TestCertificates.h"
#include "TestHttpsServer.h"
#include "TestZBaza.h"
#include "TylkoDoOdczytu.h"
#include "ewus/OdpowiedziEwus.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "ewus/Ewus.h"
#include "examinations/BadaniaLista.h"
#include "examinations/BadanieForm.h"
#include "patients/PacjenciLista.h"
#include "patients/PacjentEdycja.h"
#include "settings/Ustawienia.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace OdpowiedziEwus;

namespace
{

// SetUp joins these paths to the server address, and the tests reuse them as the keys of queued
// answers, so both uses must stay the same string.
const QString kLogowanie = QStringLiteral("/ws-broker-server-ewus/services/Auth?wsdl");
const QString kBroker = QStringLiteral("/ws-broker-server-ewus/services/ServiceBroker?wsdl");
// Every message after a successful check begins with this text, and the status text follows it.
const QString kSprawdzony = QStringLiteral("Status osoby został sprawdzony:\n\n");

} // namespace

// The visit panel's eWUŚ panel against a real HTTPS server on 127.0.0.1, with
// eWUŚ switched on in the settings and a folder for the answer files.
class BadaniaListaEwusTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        const TestCertificates& c = TestCertificates::get();
        // With no usable certificate set, SetUp stops before any server starts, and the message
        // gives the reason.
        ASSERT_TRUE(c.ok) << c.error.toStdString();
        serwer = std::make_unique<TestHttpsServer>(c.server.certificate, c.server.key);
        ASSERT_TRUE(serwer->start());
        gEwus.polaczenie.adresLogowania = QUrl(serwer->address() + kLogowanie);
        gEwus.polaczenie.adresBrokera = QUrl(serwer->address() + kBroker);
        // The client gets the test authority's PEM, so it can verify the server's certificate,
        // which comes from the same test set.
        gEwus.polaczenie.certyfikatyCA = c.authorityPem;
        gEwus.UstawDaneLogowania("lekarz", "07", "SWD", "", "tajne");
        // A global switch that the panel reads on Odswiez. WithEwusSwitchedOffNothingIsChecked
        // turns it off and refreshes to hide the panel.
        gEwusAktive = true;
        gEwusFolder = tempPath("potwierdzenia/");
        // The answer files of successful checks are written here; several tests count them.
        ASSERT_TRUE(QDir().mkpath(gEwusFolder));

        dane = baza.get();
        idProfilu = int(dane->ZapiszWiersz(
            "D_SWIAD", "ids", -1,
            {{"PROFIL_NAZWA", "Gabinet"}, {"LekarzImie", "Anna"}, {"LekarzaNaz", "Żak"}}));
        idPacjenta = dodajPacjenta(QString::fromLatin1(kPesel));
        // Messages left from the setup are dropped, so each test sees only the messages of its own
        // steps.
        dialogs.messages.clear();
        panel = std::make_unique<TFormKestrinBadania>();
        panel->idProfilu = idProfilu;
        ASSERT_TRUE(panel->Odswiez());
    }
    void TearDown() override
    {
        // The panel is released first while the server still exists, then the server, then the
        // data file of TestZBaza.
        panel.reset();
        serwer.reset();
        TestZBaza::TearDown();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("dane.kvz"); }

    // Stores a patient with the given PESEL, which may be empty or malformed, and returns the new
    // idp.
    int dodajPacjenta(const QString& pesel)
    {
        return int(
            dane->ZapiszWiersz("D_PACJENT", "idp", -1,
                               {{"imie", "Ewa"}, {"nazwisko", "Łukasiewicz"}, {"pesel", pesel}}));
    }

    // Chooses the patient as the patient base would.
    void wybierzPacjenta(int idp)
    {
        // The patient base runs modally inside Button2Click, so the choice is queued on a zero
        // timer and made once that window's event loop runs. WynikTak closes the window, and
        // Button2Click returns with the patient taken on.
        QTimer::singleShot(0, [this, idp] {
            TFormBazaPacjentow* baza = panel->FormBazaPacjentow();
            baza->wybranyPacjent = idp;
            baza->done(TFormBazaPacjentow::WynikTak);
        });
        panel->Button2Click();
    }

    // One login answer and one status answer: on a fresh session, the first check makes exactly
    // these two requests.
    void odpowiedzi(Status s)
    {
        serwer->answer(kLogowanie, {200, logowanie(), 0});
        serwer->answer(kBroker, {200, status(s), 0});
    }

    QLineEdit* pole(const char* nazwa) const { return panel->findChild<QLineEdit*>(nazwa); }
    QColor kolor(const char* nazwa) const { return pole(nazwa)->palette().color(QPalette::Base); }
    QStringList plikiOdpowiedzi() const { return QDir(gEwusFolder).entryList(QDir::Files); }
    // Counts every request received since SetUp, login requests included.
    int zapytan() const { return int(serwer->requests.size()); }

    std::unique_ptr<TestHttpsServer> serwer;
    TDataModuleFak* dane = nullptr;
    std::unique_ptr<TFormKestrinBadania> panel;
    int idProfilu = -1;
    int idPacjenta = -1;
};

TEST_F(BadaniaListaEwusTest, ChoosingAPatientChecksTheStatusAtOnce)
{
    // The colour of an empty status, used as the fields' look before any check and after a failed
    // one.
    const QColor podpowiedz = eWUS::KolorStatusu(QString());
    EXPECT_TRUE(panel->findChild<QWidget*>("PanelEwus")->isVisibleTo(panel.get()));
    EXPECT_EQ(kolor("AdvEditeWusStatus"), podpowiedz);

    odpowiedzi(Status::Uprawniony);
    wybierzPacjenta(idPacjenta);

    // The login text shows only because this check opens the session; a later check on the same
    // session does not show it.
    EXPECT_EQ(dialogs.messages,
              QStringList({kTekstLogowania, kSprawdzony + "uprawnienie do świadczeń"}));
    EXPECT_EQ(pole("AdvEditeWusStatus")->text(), "uprawnienie do świadczeń");
    EXPECT_EQ(pole("AdvEditeWusOperacja")->text(), QString::fromLatin1(kIdOperacji));
    EXPECT_EQ(kolor("AdvEditeWusStatus"), QColor(221, 255, 238));
    // The operation field takes the same colour as the status field.
    EXPECT_EQ(kolor("AdvEditeWusOperacja"), QColor(221, 255, 238));
    EXPECT_EQ(zapytan(), 2);

    const QStringList pliki = plikiOdpowiedzi();
    // A successful check writes exactly one file, named from the PESEL, the status text and the
    // operation id, and holding the answer with its id_operacji.
    ASSERT_EQ(pliki.size(), 1);
    EXPECT_TRUE(pliki[0].startsWith(QString::fromLatin1(kPesel) + '_'));
    EXPECT_TRUE(pliki[0].endsWith(QStringLiteral("_uprawnienie do świadczeń_") +
                                  QString::fromLatin1(kIdOperacji) + ".xml"));
    EXPECT_TRUE(readFile(gEwusFolder + pliki[0])
                    .contains(QByteArray("id_operacji=\"" + kIdOperacji + '"')));

    // "Sprawdź" again: the session is held, one request, no login text.
    dialogs.messages.clear();
    // Button4 is Sprawdź; it checks the chosen patient again.
    panel->findChild<QPushButton*>("Button4")->click();
    EXPECT_EQ(dialogs.messages, QStringList({kSprawdzony + "uprawnienie do świadczeń"}));
    // Three requests in total: the earlier login and status, plus one new status request, since
    // the session held needs no new login.
    EXPECT_EQ(zapytan(), 3);
    // The button is enabled again once the check is over.
    EXPECT_TRUE(panel->findChild<QPushButton*>("Button4")->isEnabled());
}

TEST_F(BadaniaListaEwusTest, TheStatusGoesOnToThePrescriptions)
{
    // A stored visit for the patient, so that row 0 exists and the examination window can be
    // opened on it.
    ASSERT_GE(dane->ZapiszWiersz("D_BADANIA", "idbad", -1,
                                 {{"id_pacjent", idPacjenta},
                                  {"nazwa", "USG"},
                                  {"data", "2024-10-05"},
                                  {"id_profil", idProfilu},
                                  {"typ", 0}}),
              0);
    const struct {
        Status status;
        const char* tekst;
        QColor kolor;
        bool dn, brakUprawnien;
    } przypadki[] = {
        {Status::DN, "uprawnienie do świadczeń DN", QColor(221, 255, 238), true, false},
        {Status::BezUprawnien, "osoba bez uprawnień", QColor(255, 0, 0), false, true},
        {Status::BrakWCwu, "brak osoby w CWU", QColor(255, 0, 0), false, true},
        {Status::Uprawniony, "uprawnienie do świadczeń", QColor(221, 255, 238), false, false},
    };
    // Only one login is queued, because the session is kept across the loop's checks. The four
    // broker answers are queued in the order the loop takes them.
    serwer->answer(kLogowanie, {200, logowanie(), 0});
    for (const auto& p : przypadki)
        serwer->answer(kBroker, {200, status(p.status), 0});
    for (const auto& p : przypadki) {
        dialogs.messages.clear();
        wybierzPacjenta(idPacjenta);
        EXPECT_EQ(dialogs.messages.last(), kSprawdzony + QString::fromUtf8(p.tekst));
        EXPECT_EQ(pole("AdvEditeWusStatus")->text(), QString::fromUtf8(p.tekst));
        EXPECT_EQ(kolor("AdvEditeWusStatus"), p.kolor) << p.tekst;
        EXPECT_EQ(kolor("AdvEditeWusOperacja"), p.kolor) << p.tekst;

        // Selecting the visit lets AdvGlowButtonEdytujClick open the examination window. The
        // queued reject closes it at once, after the status has been handed over.
        panel->OdswiezListe(panel->badania.Pobierz(0).id);
        QTimer::singleShot(0, [this] { panel->FormBadanie()->reject(); });
        panel->AdvGlowButtonEdytujClick();
        // Both the panel's own prescription status and the copy in the examination window must
        // match the case.
        EXPECT_EQ(panel->statusRecepty.statusDN, p.dn) << p.tekst;
        EXPECT_EQ(panel->statusRecepty.brakUprawnien, p.brakUprawnien) << p.tekst;
        EXPECT_EQ(panel->FormBadanie()->statusRecepty.statusDN, p.dn) << p.tekst;
        EXPECT_EQ(panel->FormBadanie()->statusRecepty.brakUprawnien, p.brakUprawnien) << p.tekst;
    }
}

TEST_F(BadaniaListaEwusTest, AFaultIsShownAndLeavesTheFieldsEmpty)
{
    odpowiedzi(Status::Uprawniony);
    // This fault is queued after the good status. Choosing the patient takes the good answer and
    // writes one file, and the explicit check below gets the 500 fault.
    serwer->answer(kBroker, {500, blad("InputException", "B&amp;#322;&amp;#261;d"), 0});
    wybierzPacjenta(idPacjenta);
    ASSERT_EQ(plikiOdpowiedzi().size(), 1);

    dialogs.messages.clear();
    panel->Button4Click(true);
    // The message is the exception's description, a line break, and the unescaped faultstring.
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral("InputException – błąd w parametrach wejściowych dla "
                                          "komunikatu (brak lub błędny numer PESEL)\nBłąd")}));
    EXPECT_TRUE(pole("AdvEditeWusStatus")->text().isEmpty());
    EXPECT_TRUE(pole("AdvEditeWusOperacja")->text().isEmpty());
    EXPECT_EQ(kolor("AdvEditeWusStatus"), eWUS::KolorStatusu(QString()));
    // A fault writes no answer file, so the file from the first check is the only one.
    EXPECT_EQ(plikiOdpowiedzi().size(), 1);
}

TEST_F(BadaniaListaEwusTest, NoNetworkIsReportedAndTheVisitGoesOn)
{
    // Destroying the server closes its port, so the client's connection fails.
    serwer.reset(); // nobody listens any more
    wybierzPacjenta(idPacjenta);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!"));
    EXPECT_TRUE(pole("AdvEditeWusStatus")->text().isEmpty());
    // The patient stays chosen though the check failed.
    EXPECT_EQ(panel->pacjent.idp, idPacjenta);
    EXPECT_TRUE(plikiOdpowiedzi().isEmpty());
}

TEST_F(BadaniaListaEwusTest, AnInvalidPeselSendsNothing)
{
    // The first value differs from the valid PESEL in its last digit, the second is empty, and the
    // third is one digit short.
    for (const char* pesel : {"44051401459", "", "4405140145"}) {
        const int idp = dodajPacjenta(QString::fromLatin1(pesel));
        dialogs.messages.clear();
        wybierzPacjenta(idp);
        EXPECT_EQ(dialogs.messages,
                  QStringList({QStringLiteral("Osoba nie została automatycznie sprawdzona w "
                                              "systemie eWUŚ.\n\nBrak lub błędny numer PESEL")}))
            << pesel;
    }
    EXPECT_EQ(zapytan(), 0);
    // No TLS handshake was started either, so each PESEL was refused before any connection.
    EXPECT_EQ(serwer->handshakesStarted, 0);
}

TEST_F(BadaniaListaEwusTest, WithoutAPatientTheCheckAsksForOne)
{
    // Sprawdź with no patient chosen asks for one instead of checking.
    panel->findChild<QPushButton*>("Button4")->click();
    EXPECT_EQ(dialogs.messages, QStringList({"Wybierz pacjenta z bazy danych!"}));

    // Leaving the patient base without a choice checks no one either.
    dialogs.messages.clear();
    // Rejecting the patient base leaves no patient, so the check asks for one again.
    QTimer::singleShot(0, [this] { panel->FormBazaPacjentow()->reject(); });
    panel->Button2Click();
    EXPECT_EQ(dialogs.messages, QStringList({"Wybierz pacjenta z bazy danych!"}));
    EXPECT_EQ(zapytan(), 0);
}

TEST_F(BadaniaListaEwusTest, WithEwusSwitchedOffNothingIsChecked)
{
    gEwusAktive = false;
    // Odswiez reads the switch again and hides the eWUŚ panel.
    ASSERT_TRUE(panel->Odswiez());
    EXPECT_FALSE(panel->findChild<QWidget*>("PanelEwus")->isVisibleTo(panel.get()));
    odpowiedzi(Status::Uprawniony);
    wybierzPacjenta(idPacjenta);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(zapytan(), 0);
}

TEST_F(BadaniaListaEwusTest, ChangingThePeselChecksAgainOtherChangesDoNot)
{
    odpowiedzi(Status::Uprawniony);
    wybierzPacjenta(idPacjenta);
    ASSERT_EQ(zapytan(), 2);

    // Edits one field in the patient window and saves it with Button3Click. The step is queued on
    // a timer because the window is modal inside ButtonEdytujDanePacjentaClick.
    const auto edytuj = [this](const char* pole, const QString& wartosc) {
        QTimer::singleShot(0, [this, pole, wartosc] {
            TFormPacjentDodaj* okno = panel->FormPacjentDodaj();
            okno->findChild<QLineEdit*>(pole)->setText(wartosc);
            okno->Button3Click();
        });
        panel->ButtonEdytujDanePacjentaClick();
    };
    dialogs.messages.clear();
    edytuj("AdvEditImie", QStringLiteral("Ewelina"));
    // A change of name sends no request and shows nothing.
    EXPECT_EQ(zapytan(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    edytuj("AdvEditNazwaPesel", QStringLiteral("85123112346"));
    EXPECT_EQ(zapytan(), 3);
    EXPECT_EQ(dialogs.messages, QStringList({kSprawdzony + "uprawnienie do świadczeń"}));
    // The new request's body carries the edited PESEL, so the check used the value just saved.
    EXPECT_TRUE(serwer->requests.last().body.contains("<ewus:numer_pesel>85123112346<"));
}

TEST_F(BadaniaListaEwusTest, AnAnswerFileThatCannotBeWrittenIsReportedAfterTheStatus)
{
    // Makes the answer folder read-only while this object lives; where the platform cannot do
    // that, the test is skipped.
    TylkoDoOdczytu zablokowany(gEwusFolder);
    if (!zablokowany.ok())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    odpowiedzi(Status::Uprawniony);
    wybierzPacjenta(idPacjenta);
    // Login text, status text, then the write error, in this order; the status field is filled
    // even though the file failed.
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[1], kSprawdzony + "uprawnienie do świadczeń");
    EXPECT_TRUE(dialogs.messages[2].startsWith("Nie można zapisać potwierdzenia z eWUŚ w pliku [" +
                                               gEwusFolder))
        << dialogs.messages[2].toStdString();
    EXPECT_EQ(pole("AdvEditeWusStatus")->text(), "uprawnienie do świadczeń");
}

TEST_F(BadaniaListaEwusTest, ANewVisitStartsWithEmptyFields)
{
    odpowiedzi(Status::BezUprawnien);
    wybierzPacjenta(idPacjenta);
    ASSERT_EQ(pole("AdvEditeWusStatus")->text(), "osoba bez uprawnień");
    // Odswiez starts a new visit, so both fields and their colours go back to the empty look.
    ASSERT_TRUE(panel->Odswiez());
    EXPECT_TRUE(pole("AdvEditeWusStatus")->text().isEmpty());
    EXPECT_TRUE(pole("AdvEditeWusOperacja")->text().isEmpty());
    EXPECT_EQ(kolor("AdvEditeWusStatus"), eWUS::KolorStatusu(QString()));
    EXPECT_EQ(kolor("AdvEditeWusOperacja"), eWUS::KolorStatusu(QString()));
}

TEST_F(BadaniaListaEwusTest, ACheckOnItsWayIsNotStartedTwice)
{
    serwer->answer(kLogowanie, {200, logowanie(), 0});
    // The third field holds back the status answer, so the check is still under way when the
    // second click comes.
    serwer->answer(kBroker, {200, status(Status::Uprawniony), 1000});
    // The second click comes once the status question has reached the server
    // and waits for its answer, however slow the machine is.
    bool wTrakcie = false;
    // Polls every 5 ms until the server holds both the login and the status request. It then
    // clicks once, while the status answer is still pending.
    QTimer czekaj;
    czekaj.setInterval(5);
    QObject::connect(&czekaj, &QTimer::timeout, [this, &wTrakcie, &czekaj] {
        if (serwer->requests.size() < 2)
            return;
        czekaj.stop();
        wTrakcie = true;
        EXPECT_FALSE(panel->findChild<QPushButton*>("Button4")->isEnabled());
        // The click made during the check, with Button4 disabled, must start nothing more: the
        // count stays at 2 and no message is added.
        panel->Button4Click(true);
    });
    czekaj.start();
    wybierzPacjenta(idPacjenta);
    // Makes sure the poll did click; without this the checks below could pass with no second click
    // at all.
    ASSERT_TRUE(wTrakcie);
    EXPECT_EQ(dialogs.messages,
              QStringList({kTekstLogowania, kSprawdzony + "uprawnienie do świadczeń"}));
    EXPECT_EQ(zapytan(), 2);
    EXPECT_TRUE(panel->findChild<QPushButton*>("Button4")->isEnabled());
}

// Patient data another copy keeps from being read are not edited, and the
// message says why.
TEST_F(BadaniaListaEwusTest, PatientDataThatCannotBeReadAreToldWithTheReason)
{
    odpowiedzi(Status::Uprawniony);
    wybierzPacjenta(idPacjenta);
    dialogs.messages.clear();
    {
        // BlokadaPliku holds the data file busy until the end of this block, as another copy of
        // the program would, and the edit is tried while the file is held.
        BlokadaPliku blokada(*dane, dane->ADOBaza.fileName());
        ASSERT_TRUE(blokada.zajety());
        panel->ButtonEdytujDanePacjentaClick();
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie można połączyć się z bazą danych\n\nPlik bazy "
                                               "danych jest zajęty przez inną kopię programu."))
        << qPrintable(dialogs.messages[0]);
}
