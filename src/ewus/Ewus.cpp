/*
 * Checks a patient's insurance status with the payer's eWUŚ SOAP service and keeps the answer.
 * Przygotuj builds two envelope templates whose placeholders wstaw fills in one pass.
 * SprawdzStatus logs in through Zaloguj when sesja or token is empty, then sends the status
 * envelope. Each answer goes through przyjmij and SprawdzBledy, then through czytajSesje or the
 * status reading; all of them scan raw code page 1250 bytes rather than parse XML. The session
 * pair lives in the one gEwus between checks and is dropped when a credential changes or a fault
 * asks for a new login.
 */
#include "ewus/Ewus.h"

#include "platform/CodePage.h"
#include "platform/KomunikatBledu.h"
#include "platform/SoapTransport.h"
#include "settings/Ustawienia.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QSaveFile>

#include <array>
#include <utility>

// Default-constructed, so it has empty templates and no session until UstawDaneLogowania runs
// Przygotuj.
eWUS gEwus;

// Replaces the whole object, so credentials, session, last result and connection settings all
// return to their defaults; the templates stay empty until the next UstawDaneLogowania.
void resetEwus()
{
    gEwus = eWUS();
}

// Reads the five global settings values at the moment of the call; nothing of them is cached here.
void PrzejmijDaneLogowaniaEwus()
{
    gEwus.UstawDaneLogowania(gEwusUser, gEwusDomain, gEwusType, gEwusidWSD, gEwusHaslo);
}

namespace
{

// Namespaces and names of the service, as its published documentation gives
// them.
const QString kSoapEnvelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXmlSchema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXmlSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kLoginTypes = QStringLiteral("http://xml.kamsoft.pl/ws/kaas/login_types");
const QString kCommon = QStringLiteral("http://xml.kamsoft.pl/ws/common");
const QString kBroker = QStringLiteral("http://xml.kamsoft.pl/ws/broker");
// Goes into the status envelope's location namespace, followed by /ws/broker/cwu.
const QString kDomenaPlatnika = QStringLiteral("nfz.gov.pl");
const QString kStatusCwu = QStringLiteral("https://ewus.nfz.gov.pl/ws/broker/ewus/status_cwu/v3");

// Shown by SprawdzBledy whenever the body is empty, which przyjmij also produces for an oversized
// answer.
const QString kBrakPolaczenia =
    QStringLiteral("Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!");

// Branches whose users log in with login, domain and password only.
bool oddzialBezTypu(const QString& domena)
{
    // For these domain values KopertaLogowania leaves out both the type item and the identifier
    // item; any other value, an empty one included, gets them.
    static const QStringList oddzialy = {
        QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("10"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16")};
    return oddzialy.contains(domena);
}

// Every value goes into an envelope as XML text, whatever it holds.
QString xml(const QString& wartosc)
{
    // toHtmlEscaped turns &, <, > and " into entities, so a password holding < or & still leaves
    // the envelope well-formed.
    return wartosc.toHtmlEscaped();
}

// One credentials item. Its value is escaped here, so callers pass raw text and must not escape it
// first.
QString element(const QString& nazwa, const QString& wartosc)
{
    return QStringLiteral("<item><name>") + nazwa + QStringLiteral("</name><value><stringValue>") +
           xml(wartosc) + QStringLiteral("</stringValue></value></item>");
}

// Replaces the placeholders in one pass, so a value that holds another
// placeholder's name stays as it is.
QString wstaw(const QString& szablon, const QHash<QString, QString>& wartosci)
{
    // All keys are joined into one alternation such as #USERNAME#|#PASSWORD#|..., each escaped so
    // it matches literally.
    QStringList nazwy;
    for (auto it = wartosci.begin(); it != wartosci.end(); ++it)
        nazwy.append(QRegularExpression::escape(it.key()));
    // Matching ignores case, and each value is looked up by the upper-cased match. The status
    // template writes session_id and token_id in lower case, and the keys SESSION_ID and TOKEN_ID
    // still find them; PESEL_ID matches as written.
    const QRegularExpression wzor(nazwy.join(u'|'), QRegularExpression::CaseInsensitiveOption);
    QString wynik;
    qsizetype od = 0;
    for (auto it = wzor.globalMatch(szablon); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous match and this one. Values are appended unexamined,
        // so a value that contains #DOMAIN# is never substituted again.
        wynik += QStringView(szablon).mid(od, m.capturedStart() - od);
        wynik += wartosci.value(m.captured().toUpper());
        od = m.capturedEnd();
    }
    // The tail after the last match, or the whole template when nothing matched.
    wynik += QStringView(szablon).mid(od);
    return wynik;
}

// Folds only ASCII letters; bytes above 0x7F, such as code page 1250 letters, compare exactly.
char maleAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A plain byte scan. It returns the first index at or after od where wzor matches, ignoring ASCII
// case, or -1 when no match fits in the remaining length.
qsizetype znajdzBezWielkosci(const QByteArray& tekst, const QByteArray& wzor, qsizetype od)
{
    const qsizetype n = wzor.size();
    for (qsizetype i = od; i + n <= tekst.size(); ++i) {
        qsizetype j = 0;
        while (j < n && maleAscii(tekst[i + j]) == maleAscii(wzor[j]))
            ++j;
        if (j == n)
            return i;
    }
    return -1;
}

// Drops every occurrence; for example, removing "ns2:" from <NS2:a> gives <a>. The search resumes
// after each removed match, so matches never overlap.
QByteArray usunBezWielkosci(const QByteArray& tekst, const QByteArray& wzor)
{
    QByteArray wynik;
    wynik.reserve(tekst.size());
    qsizetype od = 0;
    for (qsizetype i; (i = znajdzBezWielkosci(tekst, wzor, od)) >= 0; od = i + wzor.size())
        wynik += tekst.mid(od, i - od);
    wynik += tekst.mid(od);
    return wynik;
}

// Element names without their namespace prefixes: the server may choose any
// prefix, and the status must not depend on which one it chose.
QByteArray bezPrzedrostkowElementow(const QByteArray& tekst)
{
    // Matches < or </ followed by a prefix and its colon; the group keeps the slash, so
    // <ns4:status_cwu> becomes <status_cwu> and </S:x> becomes </x>.
    static const QRegularExpression przedrostek(QStringLiteral("<(/?)[A-Za-z_][A-Za-z0-9_.\\-]*:"));
    // Latin-1 maps each byte to one code point and back again, so the code page 1250 bytes come
    // out unchanged.
    QString wynik = QString::fromLatin1(tekst);
    wynik.replace(przedrostek, QStringLiteral("<\\1"));
    return wynik.toLatin1();
}

// The double-escaped references the service writes for the Polish letters,
// each with the letter in code page 1250.
const std::array<std::pair<QByteArray, QByteArray>, 18>& polskieLitery()
{
    // Built once, on first use. Each entry pairs a double-escaped reference of the form &amp;#N;
    // with that letter as encodeCp1250 encodes it.
    static const auto tabela = [] {
        const char16_t litery[] = u"ąĄęĘóÓśŚłŁżŻźŹćĆńŃ";
        const int kody[] = {261, 260, 281, 280, 243, 211, 347, 346, 322,
                            321, 380, 379, 378, 377, 263, 262, 324, 323};
        std::array<std::pair<QByteArray, QByteArray>, 18> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = {"&amp;#" + QByteArray::number(kody[i]) + ';',
                    encodeCp1250(QString(QChar(litery[i])))};
        return t;
    }();
    return tabela;
}

// The characters that follow id=" in the window of 500 characters that
// starts at the first occurrence of the name; empty when the answer does not
// hold them all, or holds what no session id can be.
QString identyfikator(const QByteArray& odpowiedz, const QByteArray& nazwa, qsizetype dlugosc)
{
    // Takes the first occurrence of the name only, and is case-sensitive. For "session" and 32:
    // the window starts at the name, id=" follows a few bytes on, and the 32 bytes after it are
    // returned.
    const qsizetype poczatek = odpowiedz.indexOf(nazwa);
    if (poczatek < 0)
        return QString();
    const QByteArray okno = odpowiedz.mid(poczatek, 500);
    const qsizetype id = okno.indexOf("id=\"");
    // Empty when id=" is missing or the value would run past the 500-byte window or past the end
    // of the answer.
    if (id < 0 || id + 4 + dlugosc > okno.size())
        return QString();
    const QByteArray wartosc = okno.mid(id + 4, dlugosc);
    // Control characters, spaces and XML-special characters are rejected; this also catches a
    // closing quote that arrives before the expected length.
    for (const char c : wartosc)
        if (static_cast<unsigned char>(c) <= ' ' || QByteArrayView("\"'<>&").contains(c))
            return QString();
    return QString::fromLatin1(wartosc);
}

// A name part without the characters a file name cannot hold.
QString doNazwyPliku(const QString& tekst)
{
    // Keeps every character that is neither a control character nor one of the reserved file-name
    // characters.
    QString wynik;
    for (const QChar c : tekst)
        if (c.unicode() >= 0x20 && !QStringView(u"/\\:*?\"<>|").contains(c))
            wynik += c;
    return wynik;
}

} // namespace

// -- envelopes --------------------------------------------------------------

void eWUS::Przygotuj(bool zapomnijSesje)
{
    // Clearing the pair makes the next SprawdzStatus log in. The templates themselves are rebuilt
    // on every call.
    if (zapomnijSesje) {
        token.clear();
        sesja.clear();
    }
    // #TYPE# and #IDSWD# stand for whole item elements, which KopertaLogowania builds or leaves
    // empty.
    szablonLogowania =
        QStringLiteral("<?xml version=\"1.0\"?>") +
        QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + kSoapEnvelope +
        QStringLiteral("\" xmlns:xsd=\"") + kXmlSchema + QStringLiteral("\" xmlns:xsi=\"") +
        kXmlSchemaInstance + QStringLiteral("\">") + QStringLiteral("<SOAP-ENV:Body>") +
        QStringLiteral("<login xmlns=\"") + kLoginTypes + QStringLiteral("\">") +
        QStringLiteral("<credentials>") +
        QStringLiteral("<item><name>login</name><value><stringValue>#USERNAME#</stringValue>"
                       "</value></item>") +
        QStringLiteral("<item><name>domain</name><value><stringValue>#DOMAIN#</stringValue>"
                       "</value></item>") +
        QStringLiteral("#TYPE#") + QStringLiteral("#IDSWD#") + QStringLiteral("</credentials>") +
        QStringLiteral("<password>#PASSWORD#</password></login>") +
        QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");

    // The header's id attributes hold session_id and token_id, which KopertaStatusu fills
    // case-insensitively. The date, version and system values are fixed text sent with every
    // request.
    szablonStatusu =
        QStringLiteral("<?xml version=\"1.0\"?>") +
        QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"") + kSoapEnvelope +
        QStringLiteral("\" xmlns:com=\"") + kCommon + QStringLiteral("\" xmlns:brok=\"") + kBroker +
        QStringLiteral("\">") + QStringLiteral("<soapenv:Header>") +
        QStringLiteral("<com:session id=\"session_id\" xmlns:ns1=\"") + kCommon +
        QStringLiteral("\"/>") + QStringLiteral("<com:authToken id=\"token_id\" xmlns:ns1=\"") +
        kCommon + QStringLiteral("\"/>") + QStringLiteral("</soapenv:Header>") +
        QStringLiteral("<soapenv:Body>") + QStringLiteral("<brok:executeService>") +
        QStringLiteral("<com:location>") + QStringLiteral("<com:namespace>") + kDomenaPlatnika +
        QStringLiteral("/ws/broker/cwu</com:namespace>") +
        QStringLiteral("<com:localname>checkCWU</com:localname>") +
        QStringLiteral("<com:version>3.0</com:version>") + QStringLiteral("</com:location>") +
        QStringLiteral("<brok:date>2008-09-12T09:37:36.406+01:00</brok:date>") +
        QStringLiteral("<brok:payload>") + QStringLiteral("<brok:textload>") +
        QStringLiteral("<ewus:status_cwu_pyt xmlns:ewus=\"") + kStatusCwu + QStringLiteral("\">") +
        QStringLiteral("<ewus:numer_pesel>PESEL_ID</ewus:numer_pesel>") +
        QStringLiteral("<ewus:system_swiad nazwa=\"eWUS\" wersja=\"2012.07.1.0\"/>") +
        QStringLiteral("</ewus:status_cwu_pyt>") + QStringLiteral("</brok:textload>") +
        QStringLiteral("</brok:payload>") + QStringLiteral("</brok:executeService>") +
        QStringLiteral("</soapenv:Body>") + QStringLiteral("</soapenv:Envelope>");
}

void eWUS::UstawDaneLogowania(const QString& nowyLogin, const QString& nowaDomena,
                              const QString& nowyTyp, const QString& noweIdSwd,
                              const QString& noweHaslo)
{
    // Compared before the fields are overwritten. Przygotuj runs either way, so the templates
    // exist after any call.
    const bool zmienione = nowyLogin != login || nowaDomena != domena || nowyTyp != typ ||
                           noweIdSwd != idSwd || noweHaslo != haslo;
    login = nowyLogin;
    domena = nowaDomena;
    typ = nowyTyp;
    idSwd = noweIdSwd;
    haslo = noweHaslo;
    Przygotuj(zmienione);
}

QString eWUS::KopertaLogowania() const
{
    // Both stay empty for the branches in oddzialBezTypu. Otherwise SWD always sends idntSwd, even
    // an empty one; any other typ is sent as LEK, with idntLek only when idSwd is not empty.
    QString typElement;
    QString idElement;
    if (!oddzialBezTypu(domena)) {
        if (typ == QLatin1String("SWD")) {
            typElement = element(QStringLiteral("type"), QStringLiteral("SWD"));
            idElement = element(QStringLiteral("idntSwd"), idSwd);
        } else {
            typElement = element(QStringLiteral("type"), QStringLiteral("LEK"));
            if (!idSwd.isEmpty())
                idElement = element(QStringLiteral("idntLek"), idSwd);
        }
    }
    // Plain values are escaped here, while typElement and idElement were escaped inside element
    // and go in as they are.
    return wstaw(szablonLogowania, {{QStringLiteral("#USERNAME#"), xml(login)},
                                    {QStringLiteral("#PASSWORD#"), xml(haslo)},
                                    {QStringLiteral("#DOMAIN#"), xml(domena)},
                                    {QStringLiteral("#TYPE#"), typElement},
                                    {QStringLiteral("#IDSWD#"), idElement}});
}

QString eWUS::KopertaStatusu(const QString& pytanyPesel) const
{
    return wstaw(szablonStatusu, {{QStringLiteral("SESSION_ID"), xml(sesja)},
                                  {QStringLiteral("TOKEN_ID"), xml(token)},
                                  {QStringLiteral("PESEL_ID"), xml(pytanyPesel)}});
}

// -- requests ---------------------------------------------------------------

QByteArray eWUS::wyslij(const QUrl& adres, const QString& koperta)
{
    // A fresh transport for each request; its byte limit equals MaksOdpowiedzi.
    SoapTransport transport;
    transport.limitCzasuMs = polaczenie.limitCzasuMs;
    transport.certyfikatyCA = polaczenie.certyfikatyCA;
    transport.limitBajtow = MaksOdpowiedzi;
    const SoapTransport::Wynik wynik = transport.wyslij(adres, koperta.toUtf8());
    // Cleared on success, so dodajBladTransportu reports only this request's failure.
    m_bladTransportu = wynik.ok ? QString() : wynik.blad;
    return wynik.tresc;
}

// A request that got no answer says why, after the message for the user.
void eWUS::dodajBladTransportu()
{
    // Only an empty answer gets the transport reason; a fault answer keeps the message
    // SprawdzBledy made.
    if (odpowiedz.isEmpty() && !m_bladTransportu.isEmpty())
        komunikat = KomunikatBledu(komunikat, m_bladTransportu);
}

void eWUS::Zaloguj()
{
    // Cleared first, so a failed login leaves no half-valid pair behind.
    token.clear();
    sesja.clear();
    PrzyjmijOdpowiedzLogowania(wyslij(polaczenie.adresLogowania, KopertaLogowania()));
    dodajBladTransportu();
}

void eWUS::SprawdzStatus(const QString& pytanyPesel)
{
    // Every result field is reset first, so a failed check never leaves the previous PESEL's
    // status readable.
    blad = false;
    komunikat.clear();
    pesel.clear();
    idOperacji.clear();
    statusCwu = statusUbezp = statusDN = false;
    komunikatLogowania.clear();
    if (token.isEmpty() || sesja.isEmpty()) {
        Zaloguj();
        // A failed login returns with its own komunikat, and no status request is sent.
        if (blad)
            return;
    }
    PrzyjmijOdpowiedzStatusu(pytanyPesel,
                             wyslij(polaczenie.adresBrokera, KopertaStatusu(pytanyPesel)));
    dodajBladTransportu();
}

void eWUS::SprawdzStatusZPonowieniem(const QString& pytanyPesel)
{
    SprawdzStatus(pytanyPesel);
    // The fault emptied the session: the second check logs in anew. There is
    // no third.
    if (blad && ponowneLogowanie)
        SprawdzStatus(pytanyPesel);
}

// -- answers ----------------------------------------------------------------

void eWUS::SprawdzBledy()
{
    // Each entry is matched by its name anywhere in the body. The last match in table order sets
    // komunikat, and ponowneLogowanie is set if any matching entry asks for it. For example, a
    // body naming both ServiceException and SessionException shows the SessionException text and
    // drops the session.
    static const struct {
        const char* nazwa;
        bool ponownie;
        const char16_t* tekst;
    } bledy[] = {
        {"AuthenticationException", true,
         u"AuthenticationException – brak uwierzytelnienia – wymagane jest ponowne logowanie do "
         u"systemu. Sprawdź dane do logowania."},
        {"AuthorizationException", false,
         u"AuthorizationException – brak autoryzacji - wymagane jest nadanie odpowiedniego "
         u"uprawnienia w systemie autoryzacyjnym i ponowne logowanie do systemu"},
        {"ServiceException", false, u"ServiceException – błąd generowany przez serwis"},
        {"AuthTokenException", true,
         u"AuthTokenException – brak lub niepoprawny token autoryzacyjny – wymagane ponowne "
         u"logowanie do systemu. Kliknij ponownie przycisk Sprawdź."},
        {"ServerException", false, u"ServerException – nieznany błąd serwera"},
        {"InputException", false,
         u"InputException – błąd w parametrach wejściowych dla komunikatu (brak lub błędny numer "
         u"PESEL)"},
        {"SessionException", true,
         u"SessionException – błąd sesji - wymagane ponowne logowanie do systemu. Kliknij "
         u"ponownie przycisk Sprawdź."},
    };

    blad = false;
    ponowneLogowanie = false;
    komunikat.clear();
    // The fault's own text, decoded from code page 1250, is appended after a newline to whichever
    // message is chosen.
    const QByteArray fault = Wytnij(odpowiedz, "<faultstring>", "</faultstring>");
    const QString opisFault =
        fault.isEmpty() ? QString() : QStringLiteral("\n") + decodeCp1250(fault);
    // An empty body counts as a connection failure. No fault name can match it, so kBrakPolaczenia
    // stays.
    if (odpowiedz.isEmpty()) {
        blad = true;
        komunikat = kBrakPolaczenia;
    }
    for (const auto& b : bledy) {
        if (!odpowiedz.contains(b.nazwa))
            continue;
        blad = true;
        komunikat = QString::fromUtf16(b.tekst);
        if (b.ponownie)
            ponowneLogowanie = true;
    }
    // Dropping the pair makes the next SprawdzStatus log in, which is what the second attempt of
    // SprawdzStatusZPonowieniem relies on.
    if (ponowneLogowanie) {
        token.clear();
        sesja.clear();
    }
    if (blad)
        komunikat += opisFault;
}

void eWUS::przyjmij(const QByteArray& tresc)
{
    // A body over the limit is discarded whole and treated like no answer. The transport reason
    // gives the limit in kB, which is 1024 for 1024 * 1024 bytes.
    if (tresc.size() > MaksOdpowiedzi) {
        odpowiedz.clear();
        m_bladTransportu =
            QStringLiteral("Odpowiedź serwera jest większa niż %1 kB.").arg(MaksOdpowiedzi / 1024);
    } else {
        odpowiedz = tresc;
    }
}

void eWUS::PrzyjmijOdpowiedzLogowania(const QByteArray& tresc)
{
    przyjmij(tresc);
    SprawdzBledy();
    if (blad)
        return;
    czytajSesje();
}

void eWUS::czytajSesje()
{
    // An answer without faults can still lack the pair; then the fault text, if there is one, or a
    // fixed message is shown.
    const QString nowaSesja = identyfikator(odpowiedz, "session", 32);
    const QString nowyToken = identyfikator(odpowiedz, "authToken", 22);
    if (nowaSesja.isEmpty() || nowyToken.isEmpty()) {
        blad = true;
        const QByteArray fault = Wytnij(odpowiedz, "<faultstring>", "</faultstring>");
        komunikat = fault.isEmpty() ? QStringLiteral("Brak informacji o Sesji oraz Tokenie!")
                                    : QStringLiteral("Błąd: ") + decodeCp1250(fault);
        return;
    }
    sesja = nowaSesja;
    token = nowyToken;
    // The login text sits in a loginReturn element with exactly this prefix and namespace. It is
    // taken from the sixth byte on, at most 1023 bytes, and stays empty when the element is
    // absent.
    const QByteArray otwarcie = "<ns1:loginReturn xmlns:ns1=\"" + kLoginTypes.toLatin1() + "\">";
    komunikatLogowania =
        decodeCp1250(Wytnij(odpowiedz, otwarcie, "</ns1:loginReturn>").mid(5, 1023));
}

void eWUS::PrzyjmijOdpowiedzStatusu(const QString& pytanyPesel, const QByteArray& tresc)
{
    przyjmij(tresc);
    SprawdzBledy();
    if (blad)
        return;
    // The checks run on a copy with prefixes stripped in two steps: first the three known prefixes
    // anywhere, ignoring case, attribute names included, then any element prefix. odpowiedz keeps
    // the raw bytes for the answer file.
    QByteArray kopia = odpowiedz;
    for (const QByteArray& przedrostek :
         {QByteArray("soapenv:"), QByteArray("ns3:"), QByteArray("ns2:")})
        kopia = usunBezWielkosci(kopia, przedrostek);
    kopia = bezPrzedrostkowElementow(kopia);
    pesel = pytanyPesel;

    const QByteArray pole = "id_operacji=\"";
    const qsizetype poczatek = kopia.indexOf(pole);
    // koniec is the attribute's closing quote; it is -1 when the attribute or its quote is
    // missing.
    const qsizetype koniec = poczatek < 0 ? -1 : kopia.indexOf('"', poczatek + pole.size());
    if (koniec < 0) {
        blad = true;
        komunikat = QStringLiteral("Brak pola: [id_operacji]");
        return;
    }
    // Without it every patient would look missing from the register.
    if (!kopia.contains("<status_cwu>") && !kopia.contains("<status_cwu ")) {
        blad = true;
        komunikat = QStringLiteral("Brak pola: [status_cwu]");
        return;
    }
    const qsizetype od = poczatek + pole.size();
    // At most 100 bytes of the attribute value are kept.
    idOperacji = decodeCp1250(kopia.mid(od, qMin<qsizetype>(koniec - od, 100)));
    // Each flag is a plain substring test: a status element whose text ends in 1, or the DN mark
    // as an attribute anywhere in the answer.
    statusCwu = kopia.contains("1</status_cwu>");
    statusUbezp = kopia.contains("1</status_ubezp>");
    statusDN = kopia.contains("ozn_rec=\"DN\"");
}

QByteArray eWUS::Wytnij(const QByteArray& tekst, const QByteArray& otwarcie,
                        const QByteArray& zamkniecie)
{
    // Both tags are searched from the start, independently. A closing tag before the opening one,
    // or right at its end, yields empty. Example: for <a>x</a>, od is 3 and the result is x.
    const qsizetype poczatek = tekst.indexOf(otwarcie);
    const qsizetype koniec = tekst.indexOf(zamkniecie);
    if (poczatek < 0 || koniec < 0)
        return QByteArray();
    const qsizetype od = poczatek + otwarcie.size();
    QByteArray wynik = koniec > od ? tekst.mid(od, koniec - od) : QByteArray();
    // Each double-escaped reference becomes its single code page 1250 byte, so a later
    // decodeCp1250 gives the Polish letter.
    for (const auto& [odwolanie, litera] : polskieLitery())
        wynik.replace(odwolanie, litera);
    return wynik;
}

// -- the status -------------------------------------------------------------

QString eWUS::OpisStatusu() const
{
    // Order matters: without the register entry the other two flags are not looked at.
    if (!statusCwu)
        return QStringLiteral("brak osoby w CWU");
    if (!statusUbezp)
        return QStringLiteral("osoba bez uprawnień");
    return statusDN ? QStringLiteral("uprawnienie do świadczeń DN")
                    : QStringLiteral("uprawnienie do świadczeń");
}

// Compares texts, so any status shown in a line edit can be coloured. An empty one gets the
// neutral colour.
QColor eWUS::KolorStatusu(const QString& status)
{
    if (status == QLatin1String("brak osoby w CWU") ||
        status == QStringLiteral("osoba bez uprawnień"))
        return QColor(255, 0, 0);
    if (status == QStringLiteral("uprawnienie do świadczeń DN") ||
        status == QStringLiteral("uprawnienie do świadczeń"))
        return QColor(221, 255, 238);
    // The palette is read only in a GUI application; elsewhere a fixed light colour is returned.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::ToolTipBase);
    return QColor(255, 255, 220);
}

// -- the answer file --------------------------------------------------------

QString eWUS::NazwaPlikuOdpowiedzi(const QDateTime& czas) const
{
    // The name follows the pattern pesel_yyyy-MM-dd-HH-mm-ss_status_idOperacji.xml, with
    // characters a file name cannot hold removed from pesel and idOperacji.
    return doNazwyPliku(pesel) + u'_' + czas.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) +
           u'_' + OpisStatusu() + u'_' + doNazwyPliku(idOperacji) + QStringLiteral(".xml");
}

QByteArray eWUS::TrescPlikuOdpowiedzi() const
{
    // The bytes stay in code page 1250 as the service sent them; the
    // declaration says so, so that any XML reader can open the file.
    // The element keeps the prefix the service gave it, whichever that is.
    static const QRegularExpression otwarcie(
        QStringLiteral("<([A-Za-z_][A-Za-z0-9_.\\-]*:)?status_cwu_odp[\\s>/]"));
    // Example: for <ns2:status_cwu_odp xmlns...>, group 1 is ns2:. Wytnij then returns everything
    // after <ns2:status_cwu_odp, attributes included, up to the closing tag, and the element is
    // rebuilt around it. Without the element the file holds an empty one.
    const QRegularExpressionMatch m = otwarcie.match(QString::fromLatin1(odpowiedz));
    const QByteArray nazwa =
        (m.hasMatch() ? m.captured(1).toLatin1() : QByteArrayLiteral("ns2:")) + "status_cwu_odp";
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n") + '<' +
           nazwa + Wytnij(odpowiedz, '<' + nazwa, "</" + nazwa + '>') + "</" + nazwa + ">\r\n";
}

bool eWUS::ZapiszOdpowiedz(const QString& folder, QString* bladZapisu) const
{
    // A folder that is not configured is not an error, so the caller reports nothing.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    const QString sciezka =
        QDir(folder).filePath(NazwaPlikuOdpowiedzi(QDateTime::currentDateTime()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file behind.
    QSaveFile plik(sciezka);
    const QByteArray tresc = TrescPlikuOdpowiedzi();
    if (plik.open(QIODevice::WriteOnly) && plik.write(tresc) == tresc.size() && plik.commit())
        return true;
    // The reason comes from KomunikatBledu, given the path and the file.
    if (bladZapisu)
        *bladZapisu = KomunikatBledu(
            QStringLiteral("Nie można zapisać potwierdzenia z eWUŚ w pliku [%1].").arg(sciezka),
            plik);
    return false;
}
