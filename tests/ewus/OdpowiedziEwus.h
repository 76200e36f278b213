/*
 * Builds canned SOAP answers of the eWUŚ service as raw UTF-8 byte arrays for the client's tests:
 * a login answer, a broker status answer and a fault. logowanie and status both put the session
 * and token into the SOAP header as id attributes. status wraps the body made by trescStatusu
 * inside executeServiceReturn's text load. blad repeats the exception name as the detail element's
 * name, as its faultCode and in its closing tag. The inline constants are shared with the tests,
 * which compare what the client shows and saves against them, so changing one changes what the
 * tests expect.
 */
#pragma once

// Answers of the eWUŚ service, built like the examples of its published
// interface description: the login answer with the session and token in the
// SOAP header, the broker's answer with status_cwu_odp in its text load, and
// SOAP faults. Polish letters come double-escaped, as the service sends them.

#include <QByteArray>

namespace OdpowiedziEwus
{

// Default session and token of both the login and the status answer. status writes these two
// constants and takes no session or token of its own, so a test that logs in with other values
// still gets these back from the broker.
inline const QByteArray kSesja = "7A3F0C9E12B44D8AA1E56F0B9C2D4E81"; // 32 characters
inline const QByteArray kToken = "uT4k9Qm2Xw7Lp3Zr8Vn1Bc";           // 22 characters
// Written only into id_operacji of a status answer. The tests look for it in the operation field,
// in the saved answer file's name and in that file's content.
inline const QByteArray kIdOperacji = "L1703090805011234567";
// Every status answer carries this PESEL in numer_pesel, whichever patient was asked about.
inline const QByteArray kPesel = "44051401458";

// The login text as the tests expect to see it shown: the loginReturn text after its "[000]" code
// with the letters unescaped. The leading space is the one that follows "[000]".
inline const QString kTekstLogowania = QStringLiteral(" Użytkownik został prawidłowo zalogowany.");

// The defaults give the shared session and token; passing others makes a login whose header
// differs from what status later sends.
inline QByteArray logowanie(const QByteArray& sesja = kSesja, const QByteArray& token = kToken)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<soapenv:Header>"
           "<ns1:session id=\"" +
           sesja +
           "\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/>"
           "<ns1:authToken id=\"" +
           token +
           "\" xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\"/>"
           "</soapenv:Header>"
           "<soapenv:Body>"
           "<ns1:loginReturn xmlns:ns1=\"http://xml.kamsoft.pl/ws/kaas/login_types\">"
           "[000] U&amp;#380;ytkownik zosta&amp;#322; prawid&amp;#322;owo zalogowany."
           "</ns1:loginReturn>"
           "</soapenv:Body></soapenv:Envelope>";
}

// BrakWCwu gives status_cwu 0 and no pacjent element. The other three give status_cwu 1 with a
// pacjent, and differ only in status_ubezp: 1 for Uprawniony, 1 with ozn_rec="DN" for DN, and 0
// for BezUprawnien.
enum class Status { Uprawniony, BezUprawnien, DN, BrakWCwu };

// The body of status_cwu_odp, from its start tag's attributes to its content.
inline QByteArray trescStatusu(Status s, const QByteArray& idOperacji)
{
    // The text begins inside the still open start tag, with its namespace and attributes, so
    // status must append it straight after "<ns2:status_cwu_odp" with nothing between them.
    QByteArray t = " xmlns:ns2=\"https://ewus.nfz.gov.pl/ws/broker/ewus/status_cwu/v3\" "
                   "data_czas_operacji=\"2017-03-09T08:05:01.123+01:00\" id_operacji=\"" +
                   idOperacji + "\">";
    t += s == Status::BrakWCwu ? "<ns2:status_cwu>0</ns2:status_cwu>"
                               : "<ns2:status_cwu>1</ns2:status_cwu>";
    t += "<ns2:numer_pesel>" + kPesel +
         "</ns2:numer_pesel>"
         "<ns2:system_swiad nazwa=\"eWUS\" wersja=\"2012.07.1.0\"/>"
         "<ns2:swiad><ns2:id_swiad>123456789</ns2:id_swiad>"
         "<ns2:id_operatora>1001</ns2:id_operatora></ns2:swiad>";
    if (s != Status::BrakWCwu) {
        t += "<ns2:pacjent>"
             "<ns2:data_waznosci_potwierdzenia>2017-03-09+01:00"
             "</ns2:data_waznosci_potwierdzenia>";
        // Only DN carries the ozn_rec attribute; BezUprawnien is the one case left for the else
        // branch.
        if (s == Status::Uprawniony)
            t += "<ns2:status_ubezp>1</ns2:status_ubezp>";
        else if (s == Status::DN)
            t += "<ns2:status_ubezp ozn_rec=\"DN\">1</ns2:status_ubezp>";
        else
            t += "<ns2:status_ubezp>0</ns2:status_ubezp>";
        t += "<ns2:dane_pacjenta><ns2:imie>EWA</ns2:imie>"
             "<ns2:nazwisko>&amp;#321;UKASIEWICZ-&amp;#377;&amp;#260;BEK</ns2:nazwisko>"
             "</ns2:dane_pacjenta></ns2:pacjent>";
    }
    return t;
}

// idOperacji is passed on to trescStatusu and ends up only in id_operacji.
inline QByteArray status(Status s, const QByteArray& idOperacji = kIdOperacji)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soapenv:Header>"
           "<com:session id=\"" +
           kSesja +
           "\" xmlns:com=\"http://xml.kamsoft.pl/ws/common\"/>"
           "<com:authToken id=\"" +
           kToken +
           "\" xmlns:com=\"http://xml.kamsoft.pl/ws/common\"/>"
           "</soapenv:Header>"
           "<soapenv:Body>"
           "<ns3:executeServiceReturn xmlns:ns3=\"http://xml.kamsoft.pl/ws/broker\" "
           "xmlns:com=\"http://xml.kamsoft.pl/ws/common\">"
           "<com:location><com:namespace>nfz.gov.pl/ws/broker/cwu</com:namespace>"
           "<com:localname>checkCWU</com:localname><com:version>3.0</com:version>"
           "</com:location>"
           "<ns3:date>2017-03-09T08:05:01.123+01:00</ns3:date>"
           "<ns3:payload><ns3:textload>"
           "<ns2:status_cwu_odp" +
           trescStatusu(s, idOperacji) +
           "</ns2:status_cwu_odp>"
           "</ns3:textload></ns3:payload></ns3:executeServiceReturn>"
           "</soapenv:Body></soapenv:Envelope>";
}

// A SOAP fault of the service: the exception's name in the detail, the text
// in faultstring.
inline QByteArray blad(const QByteArray& wyjatek, const QByteArray& faultstring)
{
    // wyjatek is used both as an element name and as text, so it has to be a valid XML name.
    // faultstring goes in as given, with no escaping, so callers pass text that is already
    // escaped, such as the double-escaped letters the tests use.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soapenv:Body><soapenv:Fault>"
           "<faultcode>soapenv:Server.userException</faultcode>"
           "<faultstring>" +
           faultstring +
           "</faultstring>"
           "<detail><ns1:" +
           wyjatek +
           " xmlns:ns1=\"http://xml.kamsoft.pl/ws/common\">"
           "<ns1:faultCode>" +
           wyjatek +
           "</ns1:faultCode>"
           "</ns1:" +
           wyjatek +
           "></detail>"
           "</soapenv:Fault></soapenv:Body></soapenv:Envelope>";
}

} // namespace OdpowiedziEwus
