#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// A blocking HTTP(S) GET: the caller waits while the event loop keeps the
// window painting and progress reported. TLS certificates are verified.
class HttpClient
{
public:
    struct Result {
        bool ok = false;     // the whole body arrived with a 2xx status
        int status = 0;      // HTTP status, 0 when no answer came
        QByteArray body;
        QString error;       // why it failed, for messages
    };

    // Called during the transfer with the bytes so far and the expected total
    // (-1 when the server did not say).
    std::function<void(qint64 received, qint64 total)> onProgress;

    // No data for this long ends the transfer as failed.
    int stallTimeoutMs = 30000;

    Result get(const QUrl& url);
};
