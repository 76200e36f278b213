/*
 * Runs the client's full status check against a local HTTPS test server that answers each path
 * with queued canned answers and records every request it gets. SetUp starts that server with this
 * run's certificate. It points the client's login and broker addresses at it, hands the client the
 * test authority as its only trusted CA, and stores credentials. Each test queues answers with
 * odpowiedzLogowania and odpowiedzStatusu, then calls SprawdzStatusZPonowieniem. It checks the
 * client's result fields along with the ordered list of paths the server saw, which is how the
 * login, reuse and retry order is pinned down.
 */
#include "KestrinTest.h"
#include "TestCertificates.h"
#include "TestHttpServer.h"
#include "TestHttpsServer.h"
#include "ewus/OdpowiedziEwus.h"

#include "ewus/Ewus.h"

#include <QTimer>

#include <memory>

using namespace OdpowiedziEwus;

namespace
{

// Server answers and recorded requests are both keyed by these two paths, so the path list from
// sciezki shows exactly which service was called and in what order.
const QString kLogowanie = QStringLiteral("/ws-broker-server-ewus/services/Auth?wsdl");
const QString kBroker = QStringLiteral("/ws-broker-server-ewus/services/ServiceBroker?wsdl");
// Prefix of the message the client gives when no usable answer arrives; tests compare with
// startsWith because details may follow it.
const QString kBrakPolaczenia =
    QStringLiteral("Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!");
// Full text expected for a SessionException fault; the server's own fault detail is appended after
// a newline.
const QString kSesjaWygasla = QStringLiteral(
    "SessionException – błąd sesji - wymagane ponowne logowanie do systemu. Kliknij ponownie "
    "przycisk Sprawdź.");

} // namespace

// The client against a real HTTPS server on 127.0.0.1 with a certificate made
// for this run; the client trusts only the test's certificate authority.
class EwusSerwerTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        const TestCertificates& c = TestCertificates::get();
        ASSERT_TRUE(c.ok) << c.error.toStdString();
        // uruchom is also called inside the table-driven tests, so each case gets a server whose
        // request list starts empty.
        uruchom(c.server);
        klient.UstawDaneLogowania(QStringLiteral("Łukasz"), "01", "SWD", "000123", "tajne");
    }

    void uruchom(const TestCertificates::Pair& certyfikat)
    {
        // Assigning the unique_ptr destroys any previous server, so the client's addresses must be
        // re-pointed at the address the new one reports.
        serwer = std::make_unique<TestHttpsServer>(certyfikat.certificate, certyfikat.key);
        ASSERT_TRUE(serwer->start());
        klient.polaczenie.adresLogowania = QUrl(serwer->address() + kLogowanie);
        klient.polaczenie.adresBrokera = QUrl(serwer->address() + kBroker);
        // Trusting only the test authority is what makes the self-signed and wrong-host
        // certificates fail verification in ACertificateThatDoesNotVerifySendsNothing.
        klient.polaczenie.certyfikatyCA = TestCertificates::get().authorityPem;
    }

    void odpowiedzLogowania(const QByteArray& tresc, int status = 200)
    {
        // The third field holds the answer back; 0 sends it at once, while the timeout tests pass
        // larger values.
        serwer->answer(kLogowanie, {status, tresc, 0});
    }
    void odpowiedzStatusu(const QByteArray& tresc, int status = 200)
    {
        serwer->answer(kBroker, {status, tresc, 0});
    }
    // Turns the recorded requests into their target paths, in arrival order, for whole-sequence
    // comparisons.
    QStringList sciezki() const
    {
        QStringList s;
        for (const auto& z : serwer->requests)
            s.append(QString::fromLatin1(z.target));
        return s;
    }

    // A status envelope as it must go out for this session.
    static QByteArray kopertaStatusu(const QByteArray& sesja, const QByteArray& token)
    {
        // A separate prepared client builds the expected envelope, so the sent body is checked
        // against the client's own envelope builder for the given session and token rather than a
        // hand-copied string.
        eWUS wzor;
        wzor.Przygotuj(true);
        wzor.sesja = QString::fromLatin1(sesja);
        wzor.token = QString::fromLatin1(token);
        return wzor.KopertaStatusu(QString::fromLatin1(kPesel)).toUtf8();
    }

    eWUS klient;
    std::unique_ptr<TestHttpsServer> serwer;
};

// With no session yet, one check must log in first and then query the broker, leaving the session,
// token and login text from the login answer on the client.
TEST_F(EwusSerwerTest, FirstCheckLogsInThenAsks)
{
    odpowiedzLogowania(logowanie());
    odpowiedzStatusu(status(Status::Uprawniony));
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    EXPECT_FALSE(klient.blad) << klient.komunikat.toStdString();
    EXPECT_EQ(klient.komunikatLogowania, kTekstLogowania);
    EXPECT_EQ(klient.OpisStatusu(), "uprawnienie do świadczeń");
    EXPECT_EQ(klient.idOperacji, QString::fromLatin1(kIdOperacji));
    EXPECT_EQ(klient.sesja, QString::fromLatin1(kSesja));
    EXPECT_EQ(klient.token, QString::fromLatin1(kToken));
    ASSERT_EQ(sciezki(), QStringList({kLogowanie, kBroker}));

    const QByteArray logowanieWyslane =
        "<?xml version=\"1.0\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<SOAP-ENV:Body><login xmlns=\"http://xml.kamsoft.pl/ws/kaas/login_types\"><credentials>"
        "<item><name>login</name><value><stringValue>\xC5\x81ukasz</stringValue></value></item>"
        "<item><name>domain</name><value><stringValue>01</stringValue></value></item>"
        "<item><name>type</name><value><stringValue>SWD</stringValue></value></item>"
        "<item><name>idntSwd</name><value><stringValue>000123</stringValue></value></item>"
        "</credentials><password>tajne</password></login></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // Both requests must be POSTs with the same SOAP headers, and Content-Length must equal the
    // byte size of the exact expected body.
    for (const auto& [zadanie, tresc] :
         {std::pair{serwer->requests[0], logowanieWyslane},
          std::pair{serwer->requests[1], kopertaStatusu(kSesja, kToken)}}) {
        EXPECT_EQ(zadanie.method, "POST");
        EXPECT_EQ(zadanie.body, tresc);
        EXPECT_EQ(zadanie.header("Content-Type"), "text/xml; charset=\"utf-8\"");
        EXPECT_EQ(zadanie.header("SOAPAction"), "\"\"");
        EXPECT_EQ(zadanie.header("Content-Length"), QByteArray::number(tresc.size()));
        EXPECT_EQ(zadanie.header("User-Agent"), "Kestrin-eWUS/1.0");
    }
    // The session and token from the login answer travel as id attributes in the status envelope's
    // header.
    EXPECT_TRUE(serwer->requests[1].body.contains(QByteArray(
        "<com:session id=\"" + kSesja + "\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/>")));
    EXPECT_TRUE(
        serwer->requests[1].body.contains(QByteArray("<com:authToken id=\"" + kToken + "\"")));
}

// The second check finds a session and goes straight to the broker, so only one login is made;
// komunikatLogowania is empty because no login answer was read that time.
TEST_F(EwusSerwerTest, ASecondCheckReusesTheSession)
{
    odpowiedzLogowania(logowanie());
    odpowiedzStatusu(status(Status::DN, "PIERWSZA"));
    odpowiedzStatusu(status(Status::BezUprawnien, "DRUGA"));
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    EXPECT_FALSE(klient.blad);
    EXPECT_TRUE(klient.komunikatLogowania.isEmpty());
    EXPECT_EQ(klient.OpisStatusu(), "osoba bez uprawnień");
    EXPECT_EQ(klient.idOperacji, "DRUGA");
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kBroker, kBroker}));
}

TEST_F(EwusSerwerTest, AnExpiredSessionLogsInOnceMoreAndAsksAgain)
{
    // The first login hands out a different session and token, so request 4 can prove the repeated
    // query uses the second login's values.
    odpowiedzLogowania(logowanie("11111111111111111111111111111111", "2222222222222222222222"));
    odpowiedzLogowania(logowanie());
    odpowiedzStatusu(status(Status::Uprawniony, "PIERWSZA"));
    // A 500 reply carrying a SOAP fault is read as a fault, unlike the 503 case in
    // NoUsableAnswerIsACommunicationFault, which counts as no answer at all.
    odpowiedzStatusu(blad("SessionException", "Sesja wygas&amp;#322;a"), 500);
    odpowiedzStatusu(status(Status::DN, "DRUGA"));
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
    ASSERT_EQ(klient.idOperacji, "PIERWSZA");

    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
    EXPECT_FALSE(klient.blad) << klient.komunikat.toStdString();
    EXPECT_EQ(klient.komunikatLogowania, kTekstLogowania);
    EXPECT_EQ(klient.OpisStatusu(), "uprawnienie do świadczeń DN");
    EXPECT_EQ(klient.idOperacji, "DRUGA");
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kBroker, kBroker, kLogowanie, kBroker}));
    // The repeated query carries the new session.
    EXPECT_EQ(serwer->requests[4].body, kopertaStatusu(kSesja, kToken));
}

// With one answer queued per path, the server gives the same answers again, so the re-login
// succeeds and the repeated query meets the same SessionException; the client stops after that
// second try and reports it.
TEST_F(EwusSerwerTest, ASecondSessionFaultIsReportedWithoutFurtherTries)
{
    odpowiedzLogowania(logowanie());
    odpowiedzStatusu(blad("SessionException", "Sesja wygas&amp;#322;a"), 500);
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    EXPECT_TRUE(klient.blad);
    EXPECT_EQ(klient.komunikat, kSesjaWygasla + QStringLiteral("\nSesja wygasła"));
    EXPECT_TRUE(klient.idOperacji.isEmpty());
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kBroker, kLogowanie, kBroker}));
}

// A failed login is repeated once, and the broker is never called because no session was obtained.
TEST_F(EwusSerwerTest, AFailedLoginIsTriedOnceMoreThenReported)
{
    odpowiedzLogowania(blad("AuthenticationException", "Nieprawid&amp;#322;owe has&amp;#322;o"),
                       500);
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    EXPECT_TRUE(klient.blad);
    EXPECT_EQ(klient.komunikat,
              QStringLiteral("AuthenticationException – brak uwierzytelnienia – wymagane jest "
                             "ponowne logowanie do systemu. Sprawdź dane do logowania.\n"
                             "Nieprawidłowe hasło"));
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kLogowanie}));
}

// An InputException asks for no new login, so the session is kept and no request is repeated.
TEST_F(EwusSerwerTest, AFaultThatNeedsNoLoginIsReportedAtOnce)
{
    odpowiedzLogowania(logowanie());
    odpowiedzStatusu(blad("InputException", "B&amp;#322;&amp;#281;dny PESEL"), 500);
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    EXPECT_TRUE(klient.blad);
    EXPECT_EQ(klient.komunikat,
              QStringLiteral("InputException – błąd w parametrach wejściowych dla komunikatu "
                             "(brak lub błędny numer PESEL)\nBłędny PESEL"));
    EXPECT_EQ(klient.sesja, QString::fromLatin1(kSesja));
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kBroker}));
}

TEST_F(EwusSerwerTest, NoUsableAnswerIsACommunicationFault)
{
    // zapytan is how many requests reach the server before the client gives up: 1 when the login
    // fails, 2 when the status query fails; none of the cases is retried or followed.
    const struct {
        const char* opis;
        int statusLogowania;
        QByteArray logowanie;
        int statusStatusu;
        QByteArray status;
        int zapytan;
    } przypadki[] = {
        {"empty login answer", 200, "", 200, status(Status::Uprawniony), 1},
        {"login not found", 404, logowanie(), 200, status(Status::Uprawniony), 1},
        {"empty status answer", 200, logowanie(), 200, "", 2},
        {"status redirected", 200, logowanie(), 302, status(Status::Uprawniony), 2},
        {"status 503", 200, logowanie(), 503, blad("ServerException", "x"), 2},
    };
    for (const auto& p : przypadki) {
        // A fresh server resets the recorded requests, and the session is cleared so each case
        // logs in again instead of reusing the previous case's session.
        uruchom(TestCertificates::get().server);
        klient.sesja.clear();
        odpowiedzLogowania(p.logowanie, p.statusLogowania);
        odpowiedzStatusu(p.status, p.statusStatusu);
        klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
        EXPECT_TRUE(klient.blad) << p.opis;
        EXPECT_TRUE(klient.komunikat.startsWith(kBrakPolaczenia)) << p.opis;
        EXPECT_FALSE(klient.statusCwu) << p.opis;
        EXPECT_TRUE(klient.idOperacji.isEmpty()) << p.opis;
        EXPECT_EQ(serwer->requests.size(), p.zapytan) << p.opis;
    }
}

TEST_F(EwusSerwerTest, ACertificateThatDoesNotVerifySendsNothing)
{
    const TestCertificates& c = TestCertificates::get();
    // Neither certificate chains to the trusted authority for this host. handshakesStarted above
    // zero shows a connection was tried, while the empty request list shows no HTTP request got
    // through. The message adds details in parentheses after a blank line.
    for (const TestCertificates::Pair* certyfikat : {&c.selfSigned, &c.otherHost}) {
        uruchom(*certyfikat);
        odpowiedzLogowania(logowanie());
        odpowiedzStatusu(status(Status::Uprawniony));
        klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
        EXPECT_TRUE(klient.blad);
        EXPECT_TRUE(klient.komunikat.startsWith(kBrakPolaczenia + "\n\n("))
            << klient.komunikat.toStdString();
        EXPECT_GT(serwer->handshakesStarted, 0);
        EXPECT_TRUE(serwer->requests.isEmpty());
    }
}

// Only the login address is switched to plain HTTP; the check must fail before sending anything
// there, so the broker is never reached either.
TEST_F(EwusSerwerTest, APlainHttpAddressIsNeverUsed)
{
    TestHttpServer http;
    ASSERT_TRUE(http.start());
    http.answer(kLogowanie, {200, logowanie(), -1});
    klient.polaczenie.adresLogowania = QUrl(http.address() + kLogowanie);
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
    EXPECT_TRUE(klient.blad);
    EXPECT_TRUE(klient.komunikat.startsWith(kBrakPolaczenia));
    EXPECT_TRUE(http.requests.isEmpty());
}

TEST_F(EwusSerwerTest, AnAnswerThatDoesNotComeInTimeIsACommunicationFault)
{
    // A 200 ms limit against a broker answer held back for 20 s. The message names the limit in
    // seconds, with a comma or a dot depending on the locale's decimal separator.
    klient.polaczenie.limitCzasuMs = 200;
    odpowiedzLogowania(logowanie());
    serwer->answer(kBroker, {200, status(Status::Uprawniony), 20000});
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    EXPECT_TRUE(klient.blad);
    EXPECT_TRUE(klient.komunikat.startsWith(kBrakPolaczenia)) << klient.komunikat.toStdString();
    EXPECT_TRUE(klient.komunikat.contains("0,2 s") || klient.komunikat.contains("0.2 s"))
        << klient.komunikat.toStdString();
    EXPECT_TRUE(klient.idOperacji.isEmpty());
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kBroker}));
}

TEST_F(EwusSerwerTest, AnAnswerLongerThanTheLimitIsNotReadOn)
{
    // Padding after the envelope: the service's answer stays readable up to
    // the limit.
    const QByteArray uprawniony = status(Status::Uprawniony);
    // doLimitu is exactly MaksOdpowiedzi bytes: the status answer padded with spaces, which must
    // still parse; one more byte must be refused.
    const QByteArray doLimitu =
        uprawniony + QByteArray(eWUS::MaksOdpowiedzi - uprawniony.size(), ' ');
    const struct {
        const char* opis;
        TestHttpsServer::Answer logowanie;
        TestHttpsServer::Answer status;
        // odmowa tells whether the case must be refused; answers marked true in their fourth field
        // are the cases described as without end.
        bool odmowa;
    } przypadki[] = {
        {"status up to the limit", {200, logowanie(), 0}, {200, doLimitu, 0}, false},
        {"status one byte longer", {200, logowanie(), 0}, {200, doLimitu + ' ', 0}, true},
        {"status without end", {200, logowanie(), 0}, {200, uprawniony, 0, true}, true},
        {"fault without end",
         {200, logowanie(), 0},
         {500, blad("ServerException", "x"), 0, true},
         true},
        {"login without end", {200, logowanie(), 0, true}, {200, uprawniony, 0}, true},
    };
    for (const auto& p : przypadki) {
        uruchom(TestCertificates::get().server);
        // Without the limit the answer would be read until this time passed.
        klient.polaczenie.limitCzasuMs = 5000;
        klient.sesja.clear();
        serwer->answer(kLogowanie, p.logowanie);
        serwer->answer(kBroker, p.status);
        // SprawdzStatus without retry is used so each case makes a single attempt.
        klient.SprawdzStatus(QString::fromLatin1(kPesel));
        EXPECT_EQ(klient.blad, p.odmowa) << p.opis << qPrintable(klient.komunikat);
        if (!p.odmowa) {
            EXPECT_TRUE(klient.statusCwu) << p.opis;
            continue;
        }
        EXPECT_EQ(klient.komunikat, kBrakPolaczenia + "\n\n(Odpowiedź serwera jest większa niż "
                                                      "1024 kB: jej odczyt przerwano.)")
            << p.opis << qPrintable(klient.komunikat);
        // Bytes read before the cut are discarded, not kept as a partial answer.
        EXPECT_TRUE(klient.odpowiedz.isEmpty()) << p.opis;
        EXPECT_FALSE(klient.statusCwu) << p.opis;
    }
}

TEST_F(EwusSerwerTest, NoSecondRequestWhileOneIsOnItsWay)
{
    odpowiedzLogowania(logowanie());
    serwer->answer(kBroker, {200, status(Status::Uprawniony), 300});
    // The copy is a separate object, yet the check it starts 50 ms in, while the broker answer is
    // held for 300 ms, must be refused; the server sees only the first client's two requests.
    eWUS drugi = klient;
    bool sprawdzonoWTrakcie = false;
    QTimer::singleShot(50, [&] {
        drugi.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));
        sprawdzonoWTrakcie = true;
    });
    klient.SprawdzStatusZPonowieniem(QString::fromLatin1(kPesel));

    ASSERT_TRUE(sprawdzonoWTrakcie);
    EXPECT_TRUE(drugi.blad);
    EXPECT_TRUE(drugi.komunikat.startsWith(kBrakPolaczenia));
    EXPECT_FALSE(klient.blad) << klient.komunikat.toStdString();
    EXPECT_EQ(klient.OpisStatusu(), "uprawnienie do świadczeń");
    EXPECT_EQ(sciezki(), QStringList({kLogowanie, kBroker}));
}
