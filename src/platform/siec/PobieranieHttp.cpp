/*
 * Performs one blocking HTTP GET with the HttpClient's settings. A local event loop runs until the
 * reply finishes, while OdczytOgraniczony hands each arriving part to a sink that appends it to
 * result.body, or writes it to target when one is given, with client.maxBytes as the limit. A
 * single-shot timer aborts the request at the total time limit. The przerwij callback lets the
 * caller abort meanwhile, and each sets its flag in result before abort(). After the loop the
 * connections are cut and a single error text is chosen in this order: size, the user's cancel,
 * time-out, a write error, then the reply's own error.
 */
#include "platform/ModulSieci.h"
#include "platform/siec/OdczytOgraniczony.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <type_traits>

namespace
{

// Rounds down to whole MB from 1 MiB up, and to whole kB below that: 1,500,000 gives "1 MB" and
// 900,000 gives "878 kB".
QString zaDuzo(qint64 limit)
{
    const QString rozmiar = limit >= 1024 * 1024
                                ? QStringLiteral("%1 MB").arg(limit / (1024 * 1024))
                                : QStringLiteral("%1 kB").arg(limit / 1024);
    return QStringLiteral("Odpowiedź serwera jest większa niż %1: pobieranie przerwano.")
        .arg(rozmiar);
}

// From one minute up the time is shown in whole minutes, rounded down; below that, in seconds with
// a fraction: 90000 ms gives "1 min" and 2500 ms gives "2.5 s".
QString zaDlugo(int limitMs)
{
    const QString czas = limitMs >= 60000 ? QStringLiteral("%1 min").arg(limitMs / 60000)
                                          : QStringLiteral("%1 s").arg(limitMs / 1000.0);
    return QStringLiteral("Serwer nie przesłał odpowiedzi w ciągu %1: pobieranie przerwano.")
        .arg(czas);
}

} // namespace

// The module's GET: the client's settings come in, the result goes out.
extern "C" Q_DECL_EXPORT void kestrinSiecHttp(const HttpClient& client, const QUrl& url,
                                              QIODevice* target, HttpClient::Result& result,
                                              std::function<void()>& przerwij)
{
    static_assert(std::is_same_v<decltype(&kestrinSiecHttp), ModulSieci::FunkcjaHttp>);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // This timeout only catches a transfer that stalls; the limit on the whole request is the
    // separate timer below.
    request.setTransferTimeout(client.stallTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);

    QString writeError;
    // A short write keeps the device's error string and returns false. That text becomes the error
    // unless size, cancel or time-out replace it further down.
    OdczytOgraniczony odczyt(reply, client.maxBytes, [&](const QByteArray& part) {
        if (!target) {
            result.body += part;
            return true;
        }
        if (target->write(part) == part.size())
            return true;
        writeError = target->errorString();
        return false;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (client.onProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [&client](qint64 done, qint64 total) { client.onProgress(done, total); });
    QTimer clock;
    clock.setSingleShot(true);
    QObject::connect(&clock, &QTimer::timeout, reply, [&result, reply] {
        if (reply->isFinished())
            return;
        result.timedOut = true;
        reply->abort();
    });
    // The callback holds the reply and result by reference, so it is cleared again right after the
    // loop, before either goes away.
    przerwij = [&result, reply] {
        if (reply->isFinished())
            return;
        result.cancelled = true;
        reply->abort();
    };
    clock.start(client.totalTimeoutMs);
    // A reply that has already finished, such as one that failed at once, has sent finished
    // already, and exec() would wait for nothing.
    if (!reply->isFinished())
        loop.exec(client.allowUserInput ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
    clock.stop();
    przerwij = nullptr;
    // A last read after the loop passes whatever is left through the same sink and limit before
    // the size check.
    odczyt.czytaj();
    // Cuts every connection from the reply, so neither the sink nor onProgress can fire after this
    // point.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    result.tooLarge = odczyt.zaDuzo();
    if (result.tooLarge)
        writeError = zaDuzo(client.maxBytes);
    else if (result.cancelled)
        writeError = QStringLiteral("Pobieranie przerwano na życzenie użytkownika.");
    else if (result.timedOut)
        writeError = zaDlugo(client.totalTimeoutMs);

    // The status is 0 when no HTTP answer arrived. Anything outside 200–299 fails even when the
    // reply reports no error.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool statusOk = result.status >= 200 && result.status < 300;
    result.ok = writeError.isEmpty() && reply->error() == QNetworkReply::NoError && statusOk;
    // On failure the body is dropped even when parts were already appended, so callers see a body
    // only when ok is set.
    if (!result.ok) {
        result.error = writeError.isEmpty() ? reply->errorString() : writeError;
        result.body.clear();
    }
    reply->deleteLater();
}
