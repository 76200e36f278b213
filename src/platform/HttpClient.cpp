#include "platform/HttpClient.h"

#include "platform/OdczytOgraniczony.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace
{

QString zaDuzo(qint64 limit)
{
    const QString rozmiar = limit >= 1024 * 1024
                                ? QStringLiteral("%1 MB").arg(limit / (1024 * 1024))
                                : QStringLiteral("%1 kB").arg(limit / 1024);
    return QStringLiteral("Odpowiedź serwera jest większa niż %1: pobieranie przerwano.")
        .arg(rozmiar);
}

} // namespace

HttpClient::Result HttpClient::get(const QUrl& url)
{
    return run(url, nullptr);
}

HttpClient::Result HttpClient::get(const QUrl& url, QIODevice& target)
{
    return run(url, &target);
}

HttpClient::Result HttpClient::run(const QUrl& url, QIODevice* target)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(stallTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);

    Result result;
    QString writeError;
    OdczytOgraniczony odczyt(reply, maxBytes, [&](const QByteArray& part) {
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
    if (onProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [this](qint64 done, qint64 total) { onProgress(done, total); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    odczyt.czytaj();
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    result.tooLarge = odczyt.zaDuzo();
    if (result.tooLarge)
        writeError = zaDuzo(maxBytes);

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool statusOk = result.status >= 200 && result.status < 300;
    result.ok = writeError.isEmpty() && reply->error() == QNetworkReply::NoError && statusOk;
    if (!result.ok) {
        result.error = writeError.isEmpty() ? reply->errorString() : writeError;
        result.body.clear();
    }
    reply->deleteLater();
    return result;
}
