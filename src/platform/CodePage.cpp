/*
 * Converts between QString and code page 1250, falling back to Latin-1 when Qt has no codec for
 * it, and tells valid UTF-8 from other bytes.
 */
#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString decodeCp1250(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encodeCp1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

bool isValidUtf8(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end counts as an error instead of waiting for more
    // bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString decodeUtf8OrCp1250(const QByteArray& bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeCp1250(bytes);
}
