#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// One SOAP 1.1 request: the envelope posted by HTTPS and the answer's body
// handed back. The caller waits, while the event loop keeps the windows
// painting (user input waits until the answer is in). The server's
// certificate is verified; a certificate that does not verify ends the
// request before anything is sent.
class SoapTransport
{
public:
    struct Wynik {
        // The body came with status 2xx, or 500, which carries a SOAP fault.
        bool ok = false;
        int status = 0;      // HTTP status, 0 when no answer came
        QByteArray tresc;    // the body as received; empty when not ok
        QString blad;        // why it failed, for the log of whoever helps the user
        bool zaDuza = false; // the answer was longer than limitBajtow
    };

    // Whole request, from connecting to the last byte of the answer.
    int limitCzasuMs = 30000;
    // The longest answer body read; a longer one ends the request as failed
    // as soon as it is announced or its byte past the limit arrives.
    qint64 limitBajtow = 1024 * 1024;
    // Certificate authorities trusted for the server, each in PEM; empty:
    // the system's.
    QList<QByteArray> certyfikatyCA;

    // Posts the envelope (UTF-8) to the address. A second call while one is
    // running (from a nested event loop) fails at once without sending.
    Wynik wyslij(const QUrl& adres, const QByteArray& koperta);

    // True while a request is on its way.
    static bool wTrakcie();
};
