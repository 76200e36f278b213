#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

// A blocking HTTP(S) GET: the caller waits while the event loop keeps the
// window painting and progress reported. TLS certificates are verified. No
// answer is read past maxBytes, whatever the server sends or promises, nor
// waited for past totalTimeoutMs, however slowly it comes.
class HttpClient
{
public:
    struct Result {
        bool ok = false;        // the whole body arrived with a 2xx status
        int status = 0;         // HTTP status, 0 when no answer came
        QByteArray body;        // empty when the body went to a device
        QString error;          // why it failed, for messages
        bool tooLarge = false;  // the answer was longer than maxBytes; reading stopped
        bool noModule = false;  // the network module is missing: nothing was sent, no retry helps
        bool timedOut = false;  // totalTimeoutMs passed before the answer was whole
        bool cancelled = false; // cancel() ended it
    };

    // Called during the transfer with the bytes so far and the expected total
    // (-1 when the server did not say).
    std::function<void(qint64 received, qint64 total)> onProgress;

    // No data for this long ends the transfer as failed.
    int stallTimeoutMs = 30000;
    // The whole transfer, from connecting to the last byte: an answer that
    // trickles in a byte now and then never stalls, and would never end.
    int totalTimeoutMs = 60000;
    // While a transfer runs the user's clicks and keys reach the windows, so
    // that a button can cancel it; the caller keeps the rest of its window
    // out of use meanwhile. Off, the user waits for the limits.
    bool allowUserInput = false;

    // The longest answer body taken; a longer one ends the transfer as
    // failed, as soon as the server announces it or sends the byte past it.
    qint64 maxBytes = 64 * 1024;

    // The body in memory.
    Result get(const QUrl& url);
    // The body written to target as it arrives, so that memory stays small
    // whatever its size. A failed write ends the transfer as failed.
    Result get(const QUrl& url, QIODevice& target);

    // Ends the transfer under way as failed and cancelled; with none under
    // way it does nothing.
    void cancel();

private:
    Result run(const QUrl& url, QIODevice* target);

    // Set by the network module for as long as a transfer runs.
    std::function<void()> m_przerwij;
};
