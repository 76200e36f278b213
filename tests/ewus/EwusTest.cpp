/*
 * Tests the client's offline parts without any server. These cover the envelope templates and how
 * credentials, session, token and PESEL are escaped into them, the mapping of fault names to
 * messages and re-login, and Wytnij's cutting and letter decoding. They also cover reading login
 * and status answers, the status texts and colours, the answer file's name, bytes and failure
 * cases, and how changed credentials drop the session. SetUp calls Przygotuj(true) on a fresh
 * client, which fills the templates and default connection settings read here. Every other step
 * feeds canned answers from OdpowiedziEwus straight into the parsing methods.
 */
#include "KestrinTest.h"
#include "TylkoDoOdczytu.h"
#include "ewus/OdpowiedziEwus.h"

#include "ewus/Ewus.h"
#include "platform/CodePage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QXmlStreamReader>

using namespace OdpowiedziEwus;

// The client without a server: envelopes, the reading of answers, the status
// texts and colours, the answer file.
class EwusTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        klient.Przygotuj(true);
    }

    eWUS klient;
};

// The login template keeps #TYPE# and #IDSWD# as bare placeholders, filled with whole items or
// with nothing, as the next test shows. The status template carries fixed date and version values,
// and the default timeout is 30000 ms.
TEST_F(EwusTest, EnvelopeTemplatesAreLaidOutPieceByPiece)
{
    EXPECT_EQ(
        klient.szablonLogowania,
        QStringLiteral(
            "<?xml version=\"1.0\"?>"
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<SOAP-ENV:Body>"
            "<login xmlns=\"http://xml.kamsoft.pl/ws/kaas/login_types\">"
            "<credentials>"
            "<item><name>login</name><value><stringValue>#USERNAME#</stringValue></value></item>"
            "<item><name>domain</name><value><stringValue>#DOMAIN#</stringValue></value></item>"
            "#TYPE#"
            "#IDSWD#"
            "</credentials>"
            "<password>#PASSWORD#</password></login>"
            "</SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    EXPECT_EQ(klient.szablonStatusu,
              QStringLiteral(
                  "<?xml version=\"1.0\"?>"
                  "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                  "xmlns:com=\"http://xml.kamsoft.pl/ws/common\" "
                  "xmlns:brok=\"http://xml.kamsoft.pl/ws/broker\">"
                  "<soapenv:Header>"
                  "<com:session id=\"session_id\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/>"
                  "<com:authToken id=\"token_id\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/>"
                  "</soapenv:Header>"
                  "<soapenv:Body>"
                  "<brok:executeService>"
                  "<com:location>"
                  "<com:namespace>nfz.gov.pl/ws/broker/cwu</com:namespace>"
                  "<com:localname>checkCWU</com:localname>"
                  "<com:version>3.0</com:version>"
                  "</com:location>"
                  "<brok:date>2008-09-12T09:37:36.406+01:00</brok:date>"
                  "<brok:payload>"
                  "<brok:textload>"
                  "<ewus:status_cwu_pyt "
                  "xmlns:ewus=\"https://ewus.nfz.gov.pl/ws/broker/ewus/status_cwu/v3\">"
                  "<ewus:numer_pesel>PESEL_ID</ewus:numer_pesel>"
                  "<ewus:system_swiad nazwa=\"eWUS\" wersja=\"2012.07.1.0\"/>"
                  "</ewus:status_cwu_pyt>"
                  "</brok:textload>"
                  "</brok:payload>"
                  "</brok:executeService>"
                  "</soapenv:Body>"
                  "</soapenv:Envelope>"));
    EXPECT_EQ(klient.polaczenie.adresLogowania.toString(),
              "https://ewus.nfz.gov.pl/ws-broker-server-ewus/services/Auth?wsdl");
    EXPECT_EQ(klient.polaczenie.adresBrokera.toString(),
              "https://ewus.nfz.gov.pl/ws-broker-server-ewus/services/ServiceBroker?wsdl");
    EXPECT_EQ(klient.polaczenie.limitCzasuMs, 30000);
}

// In this table, domains 07 and 15 get no extra items. Domain 01 always gets a type item, and for
// SWD an idntSwd item even when the id is empty. Domain 06 with a doctor id gets idntLek, and an
// empty type in domain 04 is treated as LEK.
TEST_F(EwusTest, LoginItemsFollowTheBranchAndTheUserType)
{
    const QString typSwd =
        "<item><name>type</name><value><stringValue>SWD</stringValue></value></item>";
    const QString typLek =
        "<item><name>type</name><value><stringValue>LEK</stringValue></value></item>";
    const struct {
        const char* domena;
        const char* typ;
        const char* id;
        QString pozycje; // what stands between the domain item and </credentials>
    } przypadki[] = {
        {"07", "SWD", "123", ""},
        {"15", "LEK", "", ""},
        {"01", "SWD", "",
         typSwd + "<item><name>idntSwd</name><value><stringValue></stringValue></value></item>"},
        {"01", "SWD", "000123",
         typSwd +
             "<item><name>idntSwd</name><value><stringValue>000123</stringValue></value></item>"},
        {"01", "LEK", "", typLek},
        {"06", "LEK", "5551234",
         typLek +
             "<item><name>idntLek</name><value><stringValue>5551234</stringValue></value></item>"},
        // Anything but "SWD" logs in as a doctor.
        {"04", "", "77",
         typLek + "<item><name>idntLek</name><value><stringValue>77</stringValue></value></item>"},
    };
    for (const auto& p : przypadki) {
        klient.UstawDaneLogowania("lekarz", p.domena, p.typ, p.id, "haslo");
        const QString koperta = klient.KopertaLogowania();
        const QString domena = QStringLiteral("<item><name>domain</name><value><stringValue>") +
                               p.domena + "</stringValue></value></item>";
        // od points just past the domain item and doKonca at </credentials>, so the slice is
        // exactly what the type and id placeholders turned into.
        const qsizetype od = koperta.indexOf(domena) + domena.size();
        const qsizetype doKonca = koperta.indexOf("</credentials>");
        EXPECT_EQ(koperta.mid(od, doKonca - od), p.pozycje) << p.domena << ' ' << p.typ;
        EXPECT_TRUE(koperta.contains("<item><name>login</name><value><stringValue>lekarz<"));
        EXPECT_TRUE(koperta.contains("<password>haslo</password>"));
    }
}

// A login containing #PASSWORD# must stay literal: if placeholders were replaced in a second pass,
// the password would land inside the login item, and the count of 1 catches that.
TEST_F(EwusTest, EveryValueIsEscapedAndPlaceholdersAreReplacedOnce)
{
    klient.UstawDaneLogowania("#PASSWORD# & <ja>", "01\"", "SWD", "<id>&", "<&>");
    const QString koperta = klient.KopertaLogowania();
    EXPECT_TRUE(koperta.contains(
        "<item><name>login</name><value><stringValue>#PASSWORD# &amp; &lt;ja&gt;</stringValue>"));
    EXPECT_TRUE(koperta.contains("<password>&lt;&amp;&gt;</password>"));
    EXPECT_EQ(koperta.count("&lt;&amp;&gt;"), 1) << "the password went into the login item";
    EXPECT_TRUE(koperta.contains("<stringValue>01&quot;</stringValue>"));
    EXPECT_TRUE(
        koperta.contains("<name>idntSwd</name><value><stringValue>&lt;id&gt;&amp;</stringValue>"));

    klient.sesja = "s\"e";
    klient.token = "t<k";
    // Session, token and PESEL are escaped as well, including the double quote inside the id
    // attributes, and no template placeholder may remain.
    const QString status = klient.KopertaStatusu("1<2&3");
    EXPECT_TRUE(status.contains("<com:session id=\"s&quot;e\""));
    EXPECT_TRUE(status.contains("<com:authToken id=\"t&lt;k\""));
    EXPECT_TRUE(status.contains("<ewus:numer_pesel>1&lt;2&amp;3</ewus:numer_pesel>"));
    EXPECT_FALSE(status.contains("session_id"));
    EXPECT_FALSE(status.contains("PESEL_ID"));
}

TEST_F(EwusTest, EachFaultHasItsMessageAndTheLastOneWins)
{
    // The three names with ponownie true ask for a new login and clear both session and token; the
    // rest keep them. The fault detail's double-escaped references are decoded, so the expected
    // text ends in Polish letters after a newline.
    const struct {
        const char* nazwa;
        bool ponownie;
        const char* tekst;
    } bledy[] = {
        {"AuthenticationException", true,
         "AuthenticationException – brak uwierzytelnienia – wymagane jest ponowne logowanie do "
         "systemu. Sprawdź dane do logowania."},
        {"AuthorizationException", false,
         "AuthorizationException – brak autoryzacji - wymagane jest nadanie odpowiedniego "
         "uprawnienia w systemie autoryzacyjnym i ponowne logowanie do systemu"},
        {"ServiceException", false, "ServiceException – błąd generowany przez serwis"},
        {"AuthTokenException", true,
         "AuthTokenException – brak lub niepoprawny token autoryzacyjny – wymagane ponowne "
         "logowanie do systemu. Kliknij ponownie przycisk Sprawdź."},
        {"ServerException", false, "ServerException – nieznany błąd serwera"},
        {"InputException", false,
         "InputException – błąd w parametrach wejściowych dla komunikatu (brak lub błędny numer "
         "PESEL)"},
        {"SessionException", true,
         "SessionException – błąd sesji - wymagane ponowne logowanie do systemu. Kliknij "
         "ponownie przycisk Sprawdź."},
    };
    for (const auto& b : bledy) {
        klient.sesja = QString::fromLatin1(kSesja);
        klient.token = QString::fromLatin1(kToken);
        klient.odpowiedz =
            blad(b.nazwa, "Nieprawid&amp;#322;owe &amp;#378;r&amp;#243;d&amp;#322;o");
        klient.SprawdzBledy();
        EXPECT_TRUE(klient.blad) << b.nazwa;
        EXPECT_EQ(klient.ponowneLogowanie, b.ponownie) << b.nazwa;
        EXPECT_EQ(klient.komunikat,
                  QString::fromUtf8(b.tekst) + QStringLiteral("\nNieprawidłowe źródło"));
        EXPECT_EQ(klient.sesja.isEmpty(), b.ponownie) << b.nazwa;
        EXPECT_EQ(klient.token.isEmpty(), b.ponownie) << b.nazwa;
    }

    // Several names in one answer: the later one in the list gives the message;
    // a name that asks for a new login still drops the session.
    klient.odpowiedz = blad("SessionException", "x") + "ServerException";
    klient.SprawdzBledy();
    EXPECT_EQ(klient.komunikat, QString::fromUtf8(bledy[6].tekst) + QStringLiteral("\nx"));
    klient.odpowiedz = blad("AuthTokenException", "") + "ServerException";
    klient.SprawdzBledy();
    EXPECT_EQ(klient.komunikat, QString::fromUtf8(bledy[4].tekst));
    EXPECT_TRUE(klient.ponowneLogowanie);

    // An empty answer is a communication fault with no request for a new login.
    klient.odpowiedz.clear();
    klient.SprawdzBledy();
    EXPECT_TRUE(klient.blad);
    EXPECT_FALSE(klient.ponowneLogowanie);
    EXPECT_EQ(klient.komunikat,
              "Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!");

    // A normal status answer clears both the error flag and the previous message.
    klient.odpowiedz = status(Status::Uprawniony);
    klient.SprawdzBledy();
    EXPECT_FALSE(klient.blad);
    EXPECT_TRUE(klient.komunikat.isEmpty());
}

TEST_F(EwusTest, CutDecodesThePolishReferencesOnly)
{
    // Only the double-escaped references for the eighteen Polish letters become single code-page
    // bytes; the reference for 252, the escaped &amp;amp; and the single-escaped &#261; are left
    // as they are.
    const QByteArray wszystkie =
        "<a>&amp;#261;&amp;#260;&amp;#281;&amp;#280;&amp;#243;&amp;#211;&amp;#347;&amp;#346;"
        "&amp;#322;&amp;#321;&amp;#380;&amp;#379;&amp;#378;&amp;#377;&amp;#263;&amp;#262;"
        "&amp;#324;&amp;#323; &amp;#252; &amp;amp; &#261;</a>";
    EXPECT_EQ(decodeCp1250(eWUS::Wytnij(wszystkie, "<a>", "</a>")),
              QStringLiteral("ąĄęĘóÓśŚłŁżŻźŹćĆńŃ &amp;#252; &amp;amp; &#261;"));
    // The first two decoded letters are checked as raw code-page bytes, not as text.
    EXPECT_EQ(eWUS::Wytnij(wszystkie, "<a>", "</a>").left(2), QByteArray("\xB9\xA5"));

    const struct {
        const char* tekst;
        const char* wynik;
    } ciecia[] = {
        {"x<a>tekst</a>y<a>inny</a>", "tekst"},
        {"tylko zamkniecie</a>", ""},
        {"<a>bez zamkniecia", ""},
        {"</a> zamkniecie przed <a>otwarciem", ""},
        {"<a></a>", ""},
        {"", ""},
    };
    for (const auto& c : ciecia)
        EXPECT_EQ(eWUS::Wytnij(c.tekst, "<a>", "</a>"), QByteArray(c.wynik)) << c.tekst;
}

// The login text is also stored so it can be shown to the user after a successful login.
TEST_F(EwusTest, LoginAnswerGivesTheSessionTheTokenAndItsText)
{
    klient.PrzyjmijOdpowiedzLogowania(logowanie());
    EXPECT_FALSE(klient.blad);
    EXPECT_EQ(klient.sesja, QString::fromLatin1(kSesja));
    EXPECT_EQ(klient.token, QString::fromLatin1(kToken));
    EXPECT_EQ(klient.komunikatLogowania, kTekstLogowania);

    // The login text is cut to 1023 characters.
    QByteArray dluga = logowanie();
    // Replacing one word with 2000 characters makes the text longer than the 1023 kept.
    dluga.replace("zalogowany.", QByteArray(2000, 'x'));
    klient.PrzyjmijOdpowiedzLogowania(dluga);
    EXPECT_EQ(klient.komunikatLogowania.size(), 1023);
}

TEST_F(EwusTest, ALoginAnswerWithoutAWholeSessionIsAFaultNotACrash)
{
    const QByteArray dobra = logowanie();
    const struct {
        const char* opis;
        QByteArray tresc;
        const char* komunikat;
    } przypadki[] = {
        {"no token", logowanie().replace("authToken", "authTaken"),
         "Brak informacji o Sesji oraz Tokenie!"},
        {"no session", logowanie().replace("session", "sesion"),
         "Brak informacji o Sesji oraz Tokenie!"},
        {"session cut short", dobra.left(dobra.indexOf(kSesja) + 10),
         "Brak informacji o Sesji oraz Tokenie!"},
        {"token cut short", dobra.left(dobra.indexOf(kToken) + 21),
         "Brak informacji o Sesji oraz Tokenie!"},
        {"session id too short", logowanie("ABC", kToken), "Brak informacji o Sesji oraz Tokenie!"},
        {"id= too far away",
         logowanie().replace("<ns1:session id=",
                             QByteArray("<ns1:session " + QByteArray(500, ' ') + "id=")),
         "Brak informacji o Sesji oraz Tokenie!"},
        {"only the names", "session authToken", "Brak informacji o Sesji oraz Tokenie!"},
        {"fault text", "<faultstring>Konto zablokowane &amp;#379;</faultstring>",
         "Błąd: Konto zablokowane Ż"},
    };
    for (const auto& p : przypadki) {
        klient.sesja = "stara";
        klient.PrzyjmijOdpowiedzLogowania(p.tresc);
        EXPECT_TRUE(klient.blad) << p.opis;
        EXPECT_EQ(klient.komunikat, QString::fromUtf8(p.komunikat)) << p.opis;
        EXPECT_TRUE(klient.komunikatLogowania.isEmpty()) << p.opis;
    }
}

TEST_F(EwusTest, FourStatusesWithTheirTextsAndColours)
{
    // Both kinds of entitlement are shown in the pale green; no entitlement and absence from CWU
    // are shown in red.
    const QColor czerwony(255, 0, 0);
    const QColor zielony(221, 255, 238);
    const struct {
        Status status;
        const char* opis;
        QColor kolor;
        bool cwu, ubezp, dn;
    } przypadki[] = {
        {Status::Uprawniony, "uprawnienie do świadczeń", zielony, true, true, false},
        {Status::DN, "uprawnienie do świadczeń DN", zielony, true, true, true},
        {Status::BezUprawnien, "osoba bez uprawnień", czerwony, true, false, false},
        {Status::BrakWCwu, "brak osoby w CWU", czerwony, false, false, false},
    };
    for (const auto& p : przypadki) {
        klient.PrzyjmijOdpowiedzStatusu("44051401458", status(p.status));
        EXPECT_FALSE(klient.blad) << p.opis;
        EXPECT_EQ(klient.pesel, "44051401458");
        EXPECT_EQ(klient.idOperacji, QString::fromLatin1(kIdOperacji));
        EXPECT_EQ(klient.statusCwu, p.cwu) << p.opis;
        EXPECT_EQ(klient.statusUbezp, p.ubezp) << p.opis;
        EXPECT_EQ(klient.statusDN, p.dn) << p.opis;
        EXPECT_EQ(klient.OpisStatusu(), QString::fromUtf8(p.opis));
        EXPECT_EQ(eWUS::KolorStatusu(QString::fromUtf8(p.opis)), p.kolor) << p.opis;
    }
    const QColor podpowiedz = QGuiApplication::palette().color(QPalette::ToolTipBase);
    // Colours match only the exact status texts: a trailing space, upper case or a bare "DN" falls
    // back to the palette's tooltip background.
    for (const char* inny : {"", "uprawnienie do świadczeń ", "UPRAWNIENIE DO ŚWIADCZEŃ", "DN"})
        EXPECT_EQ(eWUS::KolorStatusu(QString::fromUtf8(inny)), podpowiedz) << inny;
}

TEST_F(EwusTest, StatusIsReadWhateverTheCaseOfThePrefixes)
{
    QByteArray tresc = status(Status::DN);
    // Upper-case prefixes and an id_operacji that gains a prefix must still be read.
    tresc.replace("ns2:", "NS2:").replace("id_operacji", "ns3:id_operacji");
    klient.PrzyjmijOdpowiedzStatusu("44051401458", tresc);
    EXPECT_FALSE(klient.blad);
    EXPECT_EQ(klient.OpisStatusu(), "uprawnienie do świadczeń DN");
    EXPECT_EQ(klient.idOperacji, QString::fromLatin1(kIdOperacji));
}

TEST_F(EwusTest, StatusIsReadWhateverPrefixTheAnswerGivesItsElements)
{
    // The prefix of a namespace is the server's choice: the same answer with
    // ns4: or with ewus: says the same.
    for (const QByteArray& przedrostek : {QByteArray("ns4:"), QByteArray("ewus:")}) {
        const struct {
            Status status;
            const char* opis;
        } przypadki[] = {
            {Status::Uprawniony, "uprawnienie do świadczeń"},
            {Status::DN, "uprawnienie do świadczeń DN"},
            {Status::BezUprawnien, "osoba bez uprawnień"},
            {Status::BrakWCwu, "brak osoby w CWU"},
        };
        for (const auto& p : przypadki) {
            QByteArray tresc = status(p.status);
            // The prefix is changed both on the elements and in the xmlns declaration, and
            // chopped(1) drops the colon for the declaration, so the answer stays consistent XML.
            tresc.replace("ns2:", przedrostek)
                .replace("xmlns:ns2=", QByteArray("xmlns:" + przedrostek.chopped(1) + '='));
            klient.PrzyjmijOdpowiedzStatusu("44051401458", tresc);
            EXPECT_FALSE(klient.blad) << przedrostek.constData() << p.opis;
            EXPECT_EQ(klient.OpisStatusu(), QString::fromUtf8(p.opis)) << przedrostek.constData();
        }
    }
}

TEST_F(EwusTest, AStatusWithoutTheOperationIdIsAFault)
{
    const QByteArray dobra = status(Status::Uprawniony);
    // bezPola renames the attribute. bezKonca keeps 15 bytes from the start of the 12-byte
    // "id_operacji=", so it ends after the opening quote and two value characters, with no closing
    // quote.
    const QByteArray bezPola = QByteArray(dobra).replace("id_operacji=", "id_oper=");
    const QByteArray bezKonca = dobra.left(dobra.indexOf("id_operacji=") + 15);
    for (const QByteArray& tresc : {bezPola, bezKonca}) {
        klient.PrzyjmijOdpowiedzStatusu("44051401458", tresc);
        EXPECT_TRUE(klient.blad);
        EXPECT_FALSE(klient.ponowneLogowanie);
        EXPECT_EQ(klient.komunikat, "Brak pola: [id_operacji]");
        EXPECT_TRUE(klient.idOperacji.isEmpty());
    }
    // A very long id is cut to 100 characters.
    klient.PrzyjmijOdpowiedzStatusu("44051401458",
                                    status(Status::Uprawniony, QByteArray(300, '7')));
    EXPECT_EQ(klient.idOperacji, QString(100, u'7'));
}

TEST_F(EwusTest, AStatusAnswerWithoutTheStatusIsAFaultNotAPersonMissingFromCwu)
{
    const QByteArray dobra = status(Status::Uprawniony);
    const qsizetype od = dobra.indexOf("<ns2:status_cwu>");
    const QByteArray bezStatusu =
        QByteArray(dobra).remove(od, dobra.indexOf("</ns2:status_cwu>") + 17 - od);
    ASSERT_FALSE(bezStatusu.contains("status_cwu>"));
    klient.PrzyjmijOdpowiedzStatusu("44051401458", bezStatusu);
    EXPECT_TRUE(klient.blad);
    EXPECT_FALSE(klient.ponowneLogowanie);
    EXPECT_EQ(klient.komunikat, "Brak pola: [status_cwu]");
}

TEST_F(EwusTest, TheAnswerFileIsNamedAfterTheCheckAndReadsAsXml)
{
    klient.PrzyjmijOdpowiedzStatusu("44051401458", status(Status::Uprawniony));
    // The name is the PESEL, the check time as year-month-day-hour-minute-second, the status text
    // and the operation id, joined by underscores.
    EXPECT_EQ(klient.NazwaPlikuOdpowiedzi(QDateTime(QDate(2017, 3, 9), QTime(8, 5, 1))),
              QStringLiteral("44051401458_2017-03-09-08-05-01_uprawnienie do świadczeń_") +
                  QString::fromLatin1(kIdOperacji) + ".xml");

    const QString folder = tempPath("potwierdzenia/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString blad;
    ASSERT_TRUE(klient.ZapiszOdpowiedz(folder, &blad)) << blad.toStdString();
    const QStringList pliki = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(pliki.size(), 1);
    EXPECT_TRUE(pliki[0].startsWith("44051401458_"));
    EXPECT_TRUE(pliki[0].endsWith(QStringLiteral("_uprawnienie do świadczeń_") +
                                  QString::fromLatin1(kIdOperacji) + ".xml"));

    const QByteArray bajty = readFile(folder + pliki[0]);
    // The file gets a windows-1250 XML declaration and CRLF line ends. Three double-escaped
    // references in the body become their single code-page bytes, so the decoded surname parses
    // with QXmlStreamReader.
    EXPECT_EQ(bajty, "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
                     "<ns2:status_cwu_odp" +
                         trescStatusu(Status::Uprawniony, kIdOperacji)
                             .replace("&amp;#321;", "\xA3")
                             .replace("&amp;#377;", "\x8F")
                             .replace("&amp;#260;", "\xA5") +
                         "</ns2:status_cwu_odp>\r\n");
    EXPECT_FALSE(bajty.contains("haslo"));

    QXmlStreamReader xml(bajty);
    QString nazwisko;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"nazwisko")
            nazwisko = xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(nazwisko, "ŁUKASIEWICZ-ŹĄBEK");
}

TEST_F(EwusTest, TheAnswerFileHoldsTheAnswerWhateverPrefixItsElementsHave)
{
    QByteArray tresc = status(Status::Uprawniony);
    tresc.replace("ns2:", "ns4:").replace("xmlns:ns2=", "xmlns:ns4=");
    klient.PrzyjmijOdpowiedzStatusu("44051401458", tresc);
    ASSERT_FALSE(klient.blad);

    const QString folder = tempPath();
    QString blad;
    ASSERT_TRUE(klient.ZapiszOdpowiedz(folder, &blad)) << blad.toStdString();
    const QStringList pliki = QDir(folder).entryList({"*.xml"}, QDir::Files);
    ASSERT_EQ(pliki.size(), 1);
    QByteArray oczekiwana = "<ns2:status_cwu_odp" +
                            trescStatusu(Status::Uprawniony, kIdOperacji)
                                .replace("&amp;#321;", "\xA3")
                                .replace("&amp;#377;", "\x8F")
                                .replace("&amp;#260;", "\xA5") +
                            "</ns2:status_cwu_odp>\r\n";
    // The expected file is built from the ns2 form and then given the ns4 prefix, so the file must
    // keep the prefix the server used.
    oczekiwana.replace("ns2:", "ns4:").replace("xmlns:ns2=", "xmlns:ns4=");
    EXPECT_EQ(readFile(folder + pliki[0]),
              QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n" + oczekiwana));
}

TEST_F(EwusTest, TheAnswerFileNameHoldsNoCharacterAFileNameCannot)
{
    // The operation id keeps every character; only the file name drops the ones a file name cannot
    // hold, so "a/b\c:d*e?f|g<h>" becomes "abcdefgh".
    klient.PrzyjmijOdpowiedzStatusu("44051401458", status(Status::BrakWCwu, "a/b\\c:d*e?f|g<h>"));
    EXPECT_EQ(klient.idOperacji, "a/b\\c:d*e?f|g<h>");
    const QString nazwa = klient.NazwaPlikuOdpowiedzi(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(nazwa, "44051401458_2024-01-02-03-04-05_brak osoby w CWU_abcdefgh.xml");

    const QString folder = tempPath();
    QString blad;
    ASSERT_TRUE(klient.ZapiszOdpowiedz(folder, &blad)) << blad.toStdString();
    EXPECT_EQ(QDir(folder).entryList({"*.xml"}, QDir::Files).size(), 1);
}

TEST_F(EwusTest, NoAnswerFileWithoutAnExistingFolder)
{
    klient.PrzyjmijOdpowiedzStatusu("44051401458", status(Status::Uprawniony));
    // An empty or missing folder counts as success with no error and no file written, and the
    // missing folder is not created.
    for (const QString& folder : {QString(), tempPath("nie ma/")}) {
        QString blad;
        EXPECT_TRUE(klient.ZapiszOdpowiedz(folder, &blad));
        EXPECT_TRUE(blad.isEmpty());
    }
    EXPECT_TRUE(
        QDir(tempPath()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(EwusTest, AnAnswerFileThatCannotBeWrittenIsReported)
{
    klient.PrzyjmijOdpowiedzStatusu("44051401458", status(Status::Uprawniony));
    const QString folder = tempPath("potwierdzenia/");
    ASSERT_TRUE(QDir().mkpath(folder));
    TylkoDoOdczytu zablokowany(folder);
    // Where permissions cannot block writing, the test is skipped rather than failed.
    if (!zablokowany.ok())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    QString blad;
    EXPECT_FALSE(klient.ZapiszOdpowiedz(folder, &blad));
    // The error names the target file, beginning with the folder path.
    EXPECT_TRUE(blad.startsWith("Nie można zapisać potwierdzenia z eWUŚ w pliku [" + folder))
        << blad.toStdString();
}

TEST_F(EwusTest, NewCredentialsDropTheSessionTheSameOnesKeepIt)
{
    klient.UstawDaneLogowania("lekarz", "01", "SWD", "1", "tajne");
    klient.sesja = "S";
    klient.token = "T";
    // Setting identical credentials again keeps the session and token.
    klient.UstawDaneLogowania("lekarz", "01", "SWD", "1", "tajne");
    EXPECT_EQ(klient.sesja, "S");
    // Each row changes one more field than the row before it (login, then domain, type, id and
    // password), so every single change must drop the session and token while the login template
    // stays filled.
    const char* zmiany[][5] = {{"inny", "01", "SWD", "1", "tajne"},
                               {"inny", "02", "SWD", "1", "tajne"},
                               {"inny", "02", "LEK", "1", "tajne"},
                               {"inny", "02", "LEK", "2", "tajne"},
                               {"inny", "02", "LEK", "2", "jawne"}};
    for (const auto& z : zmiany) {
        klient.sesja = "S";
        klient.token = "T";
        klient.UstawDaneLogowania(z[0], z[1], z[2], z[3], z[4]);
        EXPECT_TRUE(klient.sesja.isEmpty()) << z[1];
        EXPECT_TRUE(klient.token.isEmpty()) << z[1];
        EXPECT_FALSE(klient.szablonLogowania.isEmpty());
    }
    EXPECT_EQ(klient.login, "inny");
    EXPECT_EQ(klient.domena, "02");
    EXPECT_EQ(klient.typ, "LEK");
    EXPECT_EQ(klient.idSwd, "2");
    EXPECT_EQ(klient.haslo, "jawne");
}
