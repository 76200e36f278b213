/*
 * Sends one SOAP envelope as an HTTP POST and waits for the answer in a local event loop that
 * ignores user input. The request follows no redirects, stays on HTTP/1.1, carries the SOAP
 * headers and, when PEM certificates are given, trusts only those as CAs. The answer collects in a
 * local buffer through OdczytOgraniczony, up to transport.limitBajtow. A single-shot timer aborts
 * the reply at transport.limitCzasuMs. The answer counts as ok for a 2xx status without an error,
 * or for a SOAP fault sent with status 500; only then does the body reach wynik.
 */
#include "platform/ModulSieci.h"
#include "platform/siec/OdczytOgraniczony.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include <type_traits>

namespace
{

// A certificate that fails to parse adds nothing, and an empty list keeps the default CAs. Either
// way the peer must verify.
QNetworkRequest zadanie(const QUrl& adres, const QList<QByteArray>& certyfikatyCA)
{
    QNetworkRequest z(adres);
    // A redirect would carry the password to another address.
    z.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Keeps the request on HTTP/1.1.
    z.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    z.setRawHeader("Content-Type", "text/xml; charset=\"utf-8\"");
    // SOAPAction is sent as an empty quoted string.
    z.setRawHeader("SOAPAction", "\"\"");
    z.setRawHeader("User-Agent", "Kestrin-eWUS/1.0");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!certyfikatyCA.isEmpty()) {
        QList<QSslCertificate> zaufane;
        for (const QByteArray& pem : certyfikatyCA)
            zaufane += QSslCertificate::fromData(pem, QSsl::Pem);
        ssl.setCaCertificates(zaufane);
    }
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    z.setSslConfiguration(ssl);
    return z;
}

} // namespace

// The module's SOAP request: the transport's settings come in, the answer
// goes out. The transport has checked the address and that no other
// request is running.
extern "C" Q_DECL_EXPORT void kestrinSiecSoap(const SoapTransport& transport, const QUrl& adres,
                                              const QByteArray& koperta,
                                              SoapTransport::Wynik& wynik)
{
    static_assert(std::is_same_v<decltype(&kestrinSiecSoap), ModulSieci::FunkcjaSoap>);
    const qint64 limitBajtow = transport.limitBajtow;
    const int limitCzasuMs = transport.limitCzasuMs;
    QNetworkAccessManager menedzer;
    QNetworkReply* odpowiedz = menedzer.post(zadanie(adres, transport.certyfikatyCA), koperta);
    QByteArray tresc;
    OdczytOgraniczony odczyt(odpowiedz, limitBajtow, [&tresc](const QByteArray& czesc) {
        tresc += czesc;
        return true;
    });
    QEventLoop petla;
    QObject::connect(odpowiedz, &QNetworkReply::finished, &petla, &QEventLoop::quit);
    bool czasMinal = false;
    QTimer zegar;
    zegar.setSingleShot(true);
    // czasMinal lives on this function's stack, so the timer must not outlive the call;
    // zegar.stop() after the loop ensures that.
    QObject::connect(&zegar, &QTimer::timeout, odpowiedz, [&czasMinal, odpowiedz] {
        czasMinal = true;
        odpowiedz->abort();
    });
    zegar.start(limitCzasuMs);
    // A reply that has already finished has sent finished already, and exec() would wait for
    // nothing.
    if (!odpowiedz->isFinished())
        petla.exec(QEventLoop::ExcludeUserInputEvents);
    zegar.stop();
    odczyt.czytaj();
    QObject::disconnect(odpowiedz, nullptr, nullptr, nullptr);
    // Taken after the final read, so a limit crossed by the last part counts too.
    wynik.zaDuza = odczyt.zaDuzo();

    wynik.status = odpowiedz->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports a 500 answer as InternalServerError, so a fault has to be recognised by that pair
    // and not by bezBledu.
    const bool bezBledu = odpowiedz->error() == QNetworkReply::NoError;
    // A fault comes with status 500 and is an answer like any other.
    const bool fault =
        wynik.status == 500 && odpowiedz->error() == QNetworkReply::InternalServerError;
    // A time-out or an oversized answer always fails. Status 500 with InternalServerError is ok,
    // but the same status after a time-out is not.
    wynik.ok = !czasMinal && !wynik.zaDuza &&
               ((bezBledu && wynik.status >= 200 && wynik.status < 300) || fault);
    // The error text goes by priority: size, then time-out, then the reply's own message. The
    // limit is shown in whole kB and the time in seconds with a fraction, so 30000 ms gives "30
    // s".
    if (wynik.ok)
        wynik.tresc = tresc;
    else if (wynik.zaDuza)
        wynik.blad = QStringLiteral("Odpowiedź serwera jest większa niż %1 kB: jej odczyt "
                                    "przerwano.")
                         .arg(limitBajtow / 1024);
    else if (czasMinal)
        wynik.blad =
            QStringLiteral("Serwer nie odpowiedział w ciągu %1 s.").arg(limitCzasuMs / 1000.0);
    else
        wynik.blad = odpowiedz->errorString();
    delete odpowiedz;
}
