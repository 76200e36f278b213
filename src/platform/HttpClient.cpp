#include "platform/HttpClient.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace
{

// Bytes Qt may hold between two reads of ours.
constexpr qint64 BuforOdczytu = 256 * 1024;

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
    reply->setReadBufferSize(BuforOdczytu);

    Result result;
    qint64 received = 0;
    QString writeError;
    auto stop = [&](bool tooLarge, const QString& why) {
        result.tooLarge = tooLarge;
        writeError = why;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            stop(true, zaDuzo(maxBytes));
    });
    auto take = [&] {
        while (writeError.isEmpty() && reply->bytesAvailable() > 0) {
            // One byte past the limit is enough to know.
            const QByteArray part =
                reply->read(qMin(reply->bytesAvailable(), maxBytes - received + 1));
            received += part.size();
            if (received > maxBytes)
                stop(true, zaDuzo(maxBytes));
            else if (!target)
                result.body += part;
            else if (target->write(part) != part.size())
                stop(false, target->errorString());
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (onProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [this](qint64 done, qint64 total) { onProgress(done, total); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
    QObject::disconnect(reply, nullptr, nullptr, nullptr);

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
