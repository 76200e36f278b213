/*
 * Converts the bytes of RTF text runs into Unicode, and maps symbol-font codes to the letters
 * those fonts draw. codePageForCharset and chartOfFont classify a font table entry. decode then
 * turns bytes into a QString in the chosen code page. It reads the symbol code page, and any code
 * page Qt cannot decode, as Latin-1, one character per byte. mapSymbols afterwards rewrites that
 * text through the Symbol chart or the Wingdings switch. decode is the one non-static path: it
 * caches one decoder per code page in m_decoders, creating each on first use.
 */
#include "platform/rtf/RtfTextDecoder.h"

#include <QHash>

#include <array>

namespace
{

// Offset of the private-use block that holds symbol-font codes, so U+F020..U+F0FF correspond to
// codes 0x20..0xFF once this is subtracted.
constexpr char16_t PrivateUseSymbols = 0xF000;

// The Symbol font's chart from 0x20 on: what each code draws, 0 where the
// font has no glyph.
constexpr std::array<char16_t, 224> SymbolFontChart = {
    // 0x20
    u' ', u'!', 0x2200, u'#', 0x2203, u'%', u'&', 0x220B, u'(', u')', 0x2217, u'+', u',', 0x2212,
    u'.', u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A,
    0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, u'[',
    0x2234, u']', 0x22A5, u'_',
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA,
    0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, u'{',
    u'|', u'}', 0x223C, 0,
    // 0x80, 0x90: no glyphs
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284,
    0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6,
    0x23AB, 0x23AC, 0x23AD, 0};

// Any name that starts with Wingdings matches, in any case, so numbered variants count too;
// Webdings matches only as the exact name.
bool isWingdings(const QString& name)
{
    return name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String("Webdings"), Qt::CaseInsensitive) == 0;
}

} // namespace

int RtfTextDecoder::codePageForCharset(int charset)
{
    // Built once, on the first call. A charset absent from the table yields 0, which leaves the
    // document's own code page in force.
    static const QHash<int, int> codePages = {
        {0, 1252},   {2, SymbolCodePage}, {77, 10000}, {128, 932},  {129, 949},  {134, 936},
        {136, 950},  {161, 1253},         {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251},         {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    return codePages.value(charset, 0);
}

RtfTextDecoder::SymbolChart RtfTextDecoder::chartOfFont(const QString& name, int codePage)
{
    // Name checks come first, so a Wingdings or Symbol font is recognised whatever charset its
    // entry declares.
    if (isWingdings(name))
        return SymbolChart::Wingdings;
    if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolChart::Symbol;
    // LibreOffice's OpenSymbol has Unicode letters, whatever charset it is given.
    if (name.compare(QLatin1String("OpenSymbol"), Qt::CaseInsensitive) == 0)
        return SymbolChart::None;
    // Any other font is judged by its charset alone: the symbol code page, which
    // codePageForCharset gives for charset 2, means the Symbol chart.
    return codePage == SymbolCodePage ? SymbolChart::Symbol : SymbolChart::None;
}

QChar RtfTextDecoder::symbolFontCharacter(uchar code)
{
    // The chart has 224 entries for codes 0x20..0xFF, so code - 0x20 stays within 0..223 for every
    // uchar from 0x20 up; for example, code 0x41 reads index 0x21. Codes below 0x20 give a null
    // QChar, as do the chart's zero entries.
    return code < 0x20 ? QChar() : QChar(SymbolFontChart[code - 0x20]);
}

// A list's 0x6F is answered before the Wingdings lookup, which would otherwise return a white
// square.
QChar RtfTextDecoder::bulletCharacter(uchar code)
{
    // A list's "o" is the Courier-style hollow bullet, not Wingdings' square.
    if (code == 0x6F)
        return QChar(0x25E6);
    const QChar mark = wingdingsCharacter(code);
    // Codes with no Wingdings counterpart come back as QChar(code), the Latin-1 character of that
    // byte.
    return mark.isNull() ? QChar(code) : mark;
}

QChar RtfTextDecoder::wingdingsCharacter(uchar code)
{
    // Only the listed codes have a counterpart; every other code returns a null QChar, which
    // callers test to choose their fallback.
    switch (code) {
    case 0x6C:
        return QChar(0x25CF); // black circle
    case 0x6E:
        return QChar(0x25A0); // black square
    case 0x6F:
        return QChar(0x25A1); // white square
    case 0x71:
        return QChar(0x2751); // shadowed square
    case 0x75:
        return QChar(0x25C6); // diamond
    case 0x76:
        return QChar(0x2756); // four diamonds
    case 0xA1:
        return QChar(0x25CB); // white circle
    case 0xA7:
        return QChar(0x25AA); // small square
    case 0xA8:
        return QChar(0x2610); // ballot box
    case 0xB7:
        return QChar(0x2022); // bullet, as lists written for Symbol have it
    case 0xD8:
        return QChar(0x27A2); // arrowhead
    case 0xFB:
        return QChar(0x2717); // ballot x
    case 0xFC:
        return QChar(0x2713); // check mark
    case 0xFD:
        return QChar(0x2612); // ballot box with x
    case 0xFE:
        return QChar(0x2611); // ballot box with check
    default:
        return QChar();
    }
}

bool RtfTextDecoder::isFontCode(QChar c)
{
    const char16_t u = c.unicode();
    // Both ranges are inclusive: 0x20..0xFF, and the same span shifted by PrivateUseSymbols,
    // 0xF020..0xF0FF. Control codes below 0x20 never count.
    return (u >= 0x20 && u <= 0xFF) ||
           (u >= PrivateUseSymbols + 0x20 && u <= PrivateUseSymbols + 0xFF);
}

QString RtfTextDecoder::mapSymbols(const QString& text, SymbolChart chart)
{
    QString mapped;
    mapped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Private-use codes are mapped under every chart, None included; plain codes 0x20..0xFF
        // are mapped only in a symbol font.
        const bool privateUse = u >= PrivateUseSymbols + 0x20 && u <= PrivateUseSymbols + 0xFF;
        const bool fontCode = chart != SymbolChart::None && u >= 0x20 && u <= 0xFF;
        if (!privateUse && !fontCode) {
            mapped += c;
            continue;
        }
        // Both ranges reduce to one byte: U+F041, and U+0041 in a symbol font, both give code
        // 0x41.
        const uchar code = uchar(privateUse ? u - PrivateUseSymbols : u);
        // Symbol and None both read the Symbol chart. A code with no glyph there is dropped, not
        // copied.
        if (chart != SymbolChart::Wingdings) {
            if (const QChar shown = symbolFontCharacter(code); !shown.isNull())
                mapped += shown;
            continue;
        }
        // For Wingdings, a known mark is replaced. A code in 0x7F..0x9F moves to its private-use
        // form, so no control character enters the text. Any other code keeps the input character
        // c, in whichever of its two forms it arrived.
        const QChar shown = wingdingsCharacter(code);
        if (!shown.isNull())
            mapped += shown;
        else if (code >= 0x7F && code <= 0x9F)
            mapped += QChar(char16_t(PrivateUseSymbols + code)); // no control character in text
        else
            mapped += c;
    }
    return mapped;
}

QString RtfTextDecoder::decode(const QByteArray& bytes, int codePage)
{
    // The symbol code page bypasses decoders: each byte becomes U+0000..U+00FF, for mapSymbols to
    // chart afterwards.
    if (codePage == SymbolCodePage)
        return QString::fromLatin1(bytes);
    QStringDecoder* decoder = decoderFor(codePage);
    // A code page with no valid decoder also falls back on Latin-1, so each byte still yields one
    // character.
    if (!decoder)
        return QString::fromLatin1(bytes);
    // The decoder is created Stateless, so a multibyte sequence split across two calls is not
    // joined.
    return decoder->decode(bytes);
}

QStringDecoder* RtfTextDecoder::decoderFor(int codePage)
{
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end()) {
        // On a cache miss, a decoder is built by name. The listed code pages use their named
        // encodings; every other number becomes windows-N, so 1250 gives windows-1250.
        static const QHash<int, const char*> names = {
            {437, "IBM437"}, {850, "IBM850"}, {932, "Shift_JIS"},   {936, "GBK"},
            {949, "EUC-KR"}, {950, "Big5"},   {10000, "macintosh"}, {65001, "UTF-8"},
        };
        const QByteArray name = names.contains(codePage)
                                    ? QByteArray(names.value(codePage))
                                    : "windows-" + QByteArray::number(codePage);
        // An invalid decoder is cached as well, so an unknown code page is looked up by name only
        // once. std::map keeps the stored decoder at a stable address, so the returned pointer
        // stays usable after later insertions.
        found = m_decoders
                    .emplace(codePage,
                             QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless))
                    .first;
    }
    // nullptr tells decode to fall back on Latin-1.
    return found->second.isValid() ? &found->second : nullptr;
}
