#include "platform/rtf/RtfTextDecoder.h"

#include <QHash>

int RtfTextDecoder::codePageForCharset(int charset)
{
    static const QHash<int, int> codePages = {
        {0, 1252},   {2, SymbolCodePage}, {77, 10000}, {128, 932},  {129, 949},  {134, 936},
        {136, 950},  {161, 1253},         {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251},         {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    return codePages.value(charset, 0);
}

QChar RtfTextDecoder::symbolCharacter(uchar byte)
{
    switch (byte) {
    case 0xB7:
        return QChar(0x2022); // Symbol: bullet
    case 0xA7:
        return QChar(0x25AA); // Wingdings: small square
    case 0x6F:
        return QChar(0x25E6); // Courier-style "o" bullet
    case 0xFC:
        return QChar(0x2713); // Wingdings: check mark
    default:
        return QChar(byte);
    }
}

QString RtfTextDecoder::decode(const QByteArray& bytes, int codePage)
{
    if (codePage == SymbolCodePage) {
        QString text;
        text.reserve(bytes.size());
        for (const char byte : bytes)
            text += symbolCharacter(uchar(byte));
        return text;
    }
    QStringDecoder* decoder = decoderFor(codePage);
    if (!decoder)
        return QString::fromLatin1(bytes);
    return decoder->decode(bytes);
}

QStringDecoder* RtfTextDecoder::decoderFor(int codePage)
{
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end()) {
        static const QHash<int, const char*> names = {
            {437, "IBM437"}, {850, "IBM850"}, {932, "Shift_JIS"},   {936, "GBK"},
            {949, "EUC-KR"}, {950, "Big5"},   {10000, "macintosh"}, {65001, "UTF-8"},
        };
        const QByteArray name = names.contains(codePage)
                                    ? QByteArray(names.value(codePage))
                                    : "windows-" + QByteArray::number(codePage);
        found = m_decoders
                    .emplace(codePage,
                             QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless))
                    .first;
    }
    return found->second.isValid() ? &found->second : nullptr;
}
