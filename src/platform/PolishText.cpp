/*
 * Holds Polish text handling for sorting and for SQL LIKE, working on UTF-8 bytes with its own
 * decoder and case folding. Sort keys come from a thread-local KeyBuilder that gives each
 * character a first-level weight (Polish alphabet order, blanks, punctuation, digits) and a
 * second-level accent byte; the two levels are joined so that polishCompare and any byte-wise
 * comparison order texts alike. PolishLikePattern folds a pattern once into pieces split at "%",
 * each made of literal runs and "_" places, and matches them against folded text: the first piece
 * at the start, middle ones leftmost in order, the last one at the end.
 */
#include "platform/PolishText.h"

#include <QChar>
#include <QList>

#include <array>
#include <cstring>

namespace
{

// Returned for a byte that starts no valid sequence; foldUtf8 tells it apart from a real U+FFFD in
// the text by how far pos moved.
constexpr char32_t Invalid = 0xFFFD;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point at pos; pos moves past it. A byte that starts no valid
// sequence is one character of its own.
char32_t decodeUtf8(std::string_view s, size_t& pos)
{
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // The lead byte gives the length and its payload bits: "ł" is C5 82, so length 2, cp 0x05,
    // then (0x05 << 6) | 0x02 = 0x142.
    int length = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else {
        ++pos;
        return Invalid;
    }
    // A sequence cut off by the end of the text uses up only its lead byte, so the bytes after it
    // are read again as characters of their own.
    if (pos + length > s.size()) {
        ++pos;
        return Invalid;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        // A missing continuation byte is handled the same way: one byte, one invalid character.
        if (!isContinuation(next)) {
            ++pos;
            return Invalid;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += length;
    return cp;
}

// The inverse of decodeUtf8: 0x142 gives C5 82.
void encodeUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Simple case folding keeps one character for one, so "_" still counts
// characters after folding.
char32_t foldCase(char32_t cp)
{
    // ASCII is folded inline without calling into Qt.
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return QChar::toCaseFolded(cp);
}

// Appends the folded text; most names are ASCII and never leave the fast
// loop.
void foldUtf8(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            out += (c >= 'A' && c <= 'Z') ? char(c + 32) : char(c);
            ++pos;
            continue;
        }
        const size_t start = pos;
        const char32_t cp = decodeUtf8(text, pos);
        // A real U+FFFD in the text spans three bytes, so pos moves by three and the character is
        // encoded again instead of copied.
        if (cp == Invalid && pos == start + 1)
            out += text[start]; // kept as it is, so it still matches itself
        else
            encodeUtf8(foldCase(cp), out);
    }
}

// At least 1, because decodeUtf8 always advances; "_" and the character-by-character search rely
// on this to move forward.
size_t characterLength(std::string_view text, size_t pos)
{
    size_t next = pos;
    decodeUtf8(text, next);
    return next - pos;
}

// ---- sort keys ----

// Weights of the first level, one byte each where possible. 0 and 1 separate
// texts and levels, so no weight uses them.
constexpr unsigned char LevelSeparator = 0x01;
// Punctuation takes 0x03 to 0x22, just below OtherSymbol; digits take 0x30 to 0x39; the 35 letters
// take 0x41 to 0x63, so OtherCharacter sorts after every letter.
constexpr unsigned char Blank = 0x02;
constexpr unsigned char OtherSymbol = 0x23; // followed by the code point
constexpr unsigned char Digit0 = 0x30;
constexpr unsigned char LetterA = 0x41;
constexpr unsigned char OtherCharacter = 0xF0; // followed by the code point
// Weights of the second level (accents of letters outside the Polish
// alphabet).
constexpr unsigned char NoAccent = 0x02;
constexpr unsigned char OtherAccent = 0x80;

// The Polish alphabet in its order.
constexpr char32_t Alphabet[] = {u'a', u'ą', u'b', u'c', u'ć', u'd', u'e', u'ę', u'f',
                                 u'g', u'h', u'i', u'j', u'k', u'l', u'ł', u'm', u'n',
                                 u'ń', u'o', u'ó', u'p', u'q', u'r', u's', u'ś', u't',
                                 u'u', u'v', u'w', u'x', u'y', u'z', u'ź', u'ż'};

// The weight is LetterA plus the position in Alphabet: "ł" is at index 15, so 0x50. The result is
// 0 for anything outside the alphabet.
unsigned char letterWeight(char32_t letter)
{
    for (size_t i = 0; i < std::size(Alphabet); ++i)
        if (Alphabet[i] == letter)
            return static_cast<unsigned char>(LetterA + i);
    return 0;
}

// Punctuation and symbols of ASCII in the order of the Unicode collation's
// root, which the Polish collation keeps.
constexpr std::string_view Punctuation = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

struct AsciiWeights {
    // Control characters and DEL keep 0 and add nothing to a key.
    std::array<unsigned char, 128> weight{}; // 0: ignored
    AsciiWeights()
    {
        for (char c : std::string_view("\t\n\v\f\r "))
            weight[static_cast<unsigned char>(c)] = Blank;
        for (size_t i = 0; i < Punctuation.size(); ++i)
            weight[static_cast<unsigned char>(Punctuation[i])] =
                static_cast<unsigned char>(Blank + 1 + i);
        for (int d = 0; d < 10; ++d)
            weight['0' + d] = static_cast<unsigned char>(Digit0 + d);
        for (char32_t c = 'a'; c <= 'z'; ++c) {
            weight[c] = letterWeight(c);
            // An uppercase letter gets its lowercase weight, which makes the key case-insensitive.
            weight[c - 32] = weight[c];
        }
    }
};

const AsciiWeights& asciiWeights()
{
    static const AsciiWeights weights;
    return weights;
}

// Builds one text's key as two parallel strings, one byte per weight: primary and secondary.
// m_lastLetter indexes the last letter's primary weight so that a combining mark after it can
// change that weight.
class KeyBuilder
{
public:
    void clear()
    {
        m_primary.clear();
        m_secondary.clear();
        m_lastLetter = std::string::npos;
    }

    void add(char32_t cp)
    {
        if (cp < 0x80) {
            const unsigned char w = asciiWeights().weight[cp];
            // Only letter weights reach LetterA, so only letters accept a later combining mark.
            if (w != 0)
                single(w, NoAccent, w >= LetterA);
            return;
        }
        // Folded first: "Ł" becomes "ł" and weighs 0x50.
        if (const unsigned char w = letterWeight(foldCase(cp))) {
            single(w, NoAccent, true);
            return;
        }
        addOther(foldCase(cp));
    }

    void appendTo(std::string& key) const
    {
        key += m_primary;
        key += char(LevelSeparator);
        // Trailing NoAccent bytes are dropped: "resume" keeps an empty second level, while
        // "résumé" keeps 02 04 02 02 02 04. After equal first levels, the separator 0 of "resume"
        // sorts before 0x02, so the plain text comes first.
        size_t length = m_secondary.size();
        while (length > 0 && static_cast<unsigned char>(m_secondary[length - 1]) == NoAccent)
            --length;
        key.append(m_secondary, 0, length);
        key += PolishSortKeySeparator;
    }

private:
    void single(unsigned char weight, unsigned char accent, bool letter)
    {
        // Any non-letter clears m_lastLetter, so a mark after a digit or blank is dropped.
        m_lastLetter = letter ? m_primary.size() : std::string::npos;
        m_primary += char(weight);
        m_secondary += char(accent);
    }

    void withCodePoint(unsigned char prefix, char32_t cp)
    {
        m_lastLetter = std::string::npos;
        // The code point (at most 0x10FFFF) follows the prefix as three big-endian bytes, so such
        // characters order by code point.
        m_primary += char(prefix);
        m_primary += char((cp >> 16) & 0xFF);
        m_primary += char((cp >> 8) & 0xFF);
        m_primary += char(cp & 0xFF);
        m_secondary += char(NoAccent);
    }

    // A letter written as its base letter and a combining accent: the Polish
    // letters come together again, other accents count on the second level.
    void accent(char32_t mark)
    {
        if (m_lastLetter == std::string::npos)
            return;
        const auto base = static_cast<unsigned char>(m_primary[m_lastLetter]);
        // m_lastLetter is set only for letter weights, so base - LetterA is always an index into
        // Alphabet.
        const char32_t letter = Alphabet[base - LetterA];
        char32_t polish = 0;
        // Example: "z" followed by U+0307 turns weight 0x61 into 0x63, the weight of "ż", as if
        // "ż" had been written.
        if (mark == 0x0328 && (letter == u'a' || letter == u'e'))
            polish = letter == u'a' ? u'ą' : u'ę';
        else if (mark == 0x0307 && letter == u'z')
            polish = u'ż';
        else if (mark == 0x0301) {
            switch (letter) {
            case u'c':
                polish = u'ć';
                break;
            case u'n':
                polish = u'ń';
                break;
            case u'o':
                polish = u'ó';
                break;
            case u's':
                polish = u'ś';
                break;
            case u'z':
                polish = u'ź';
                break;
            default:
                break;
            }
        }
        if (polish != 0) {
            m_primary[m_lastLetter] = char(letterWeight(polish));
            return;
        }
        // Only the first non-Polish mark on a letter counts. U+0301 on "e" gives 0x04; marks
        // outside U+0300..U+036F give OtherAccent.
        char& last = m_secondary.back();
        if (static_cast<unsigned char>(last) == NoAccent)
            last = char(mark >= 0x0300 && mark < 0x0370 ? 0x03 + (mark - 0x0300) : OtherAccent);
    }

    // Lets a letter weigh as ASCII letters, for example "ß" as "ss". With OtherAccent on the last
    // one, it ties with "ss" on the first level and sorts after it.
    void letters(std::string_view ascii, unsigned char accentWeight = NoAccent)
    {
        for (char c : ascii)
            single(asciiWeights().weight[static_cast<unsigned char>(c)], NoAccent, true);
        if (accentWeight != NoAccent)
            m_secondary.back() = char(accentWeight);
    }

    void addOther(char32_t cp)
    {
        // Marks attach to the preceding letter; control and format characters leave no trace in
        // the key.
        switch (QChar::category(cp)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            accent(cp);
            return;
        case QChar::Other_Control:
        case QChar::Other_Format:
            return;
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            single(Blank, NoAccent, false);
            return;
        case QChar::Number_DecimalDigit:
            single(static_cast<unsigned char>(Digit0 + QChar::digitValue(cp)), NoAccent, false);
            return;
        case QChar::Punctuation_Dash:
            single(asciiWeights().weight['-'], NoAccent, false);
            return;
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
            // U+2018 and U+2019 weigh as an apostrophe; every other quotation mark weighs as a
            // double quote.
            single(asciiWeights().weight[cp == 0x2018 || cp == 0x2019 ? '\'' : '"'], NoAccent,
                   false);
            return;
        default:
            break;
        }
        // Characters that are not letters, and that no case above handled, keep their code point
        // behind a prefix.
        if (!QChar::isLetter(cp)) {
            withCodePoint(QChar::isPunct(cp) || QChar::isSymbol(cp) ? OtherSymbol : OtherCharacter,
                          cp);
            return;
        }
        switch (cp) {
        case 0x00DF:
            letters("ss", OtherAccent);
            return; // ß
        case 0x00E6:
            letters("ae");
            return; // æ
        case 0x0153:
            letters("oe");
            return; // œ
        case 0x00F8:
            letters("o", OtherAccent);
            return; // ø
        case 0x0111:
            letters("d", OtherAccent);
            return; // đ
        case 0x0127:
            letters("h", OtherAccent);
            return; // ħ
        case 0x0131:
            letters("i", OtherAccent);
            return; // ı
        case 0x0167:
            letters("t", OtherAccent);
            return; // ŧ
        default:
            break;
        }
        // The canonical or compatibility parts go back through add: "é" becomes "e" plus U+0301,
        // so it weighs as "e" with a second-level accent.
        const QString parts = QChar::decomposition(cp);
        if (parts.isEmpty()) {
            withCodePoint(OtherCharacter, cp);
            return;
        }
        for (const char32_t part : parts.toUcs4())
            add(part);
    }

    std::string m_primary;
    std::string m_secondary;
    size_t m_lastLetter = std::string::npos;
};

KeyBuilder& threadKeyBuilder()
{
    // Each thread has its own builder, and its string buffers are reused from call to call.
    thread_local KeyBuilder builder;
    return builder;
}

} // namespace

void appendPolishSortKeyUtf8(std::string& key, std::string_view utf8)
{
    KeyBuilder& builder = threadKeyBuilder();
    builder.clear();
    size_t pos = 0;
    while (pos < utf8.size())
        builder.add(decodeUtf8(utf8, pos));
    // The key is the primary weights, 0x01, the trimmed second level, then 0. "Kowal" sorts before
    // "Kowalski" because 0x01 is lower than the weight of "s".
    builder.appendTo(key);
}

void appendPolishSortKey(QByteArray& key, QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string bytes;
    appendPolishSortKeyUtf8(bytes, std::string_view(utf8.constData(), size_t(utf8.size())));
    key.append(bytes.data(), qsizetype(bytes.size()));
}

QByteArray polishSortKey(QStringView text)
{
    QByteArray key;
    appendPolishSortKey(key, text);
    return key;
}

int polishCompare(const QString& a, const QString& b)
{
    const QByteArray ka = polishSortKey(a);
    const QByteArray kb = polishSortKey(b);
    // Compared like the keys: bytes first, and on a tie the shorter key is lower.
    const int result =
        std::memcmp(ka.constData(), kb.constData(), size_t(qMin(ka.size(), kb.size())));
    if (result != 0)
        return result < 0 ? -1 : 1;
    return ka.size() < kb.size() ? -1 : (ka.size() > kb.size() ? 1 : 0);
}

// ---- LIKE ----

PolishLikePattern::PolishLikePattern(std::string_view utf8Pattern, char32_t escape)
{
    // The escape is folded like the pattern, so it is found in either case.
    const char32_t foldedEscape = escape ? foldCase(escape) : 0;
    // Piece 0 is anchored at the text's start. "%kow_l%" gives the pieces [], [kow, _, l], [].
    m_pieces.emplace_back();
    size_t pos = 0;
    while (pos < utf8Pattern.size()) {
        char32_t cp = foldCase(decodeUtf8(utf8Pattern, pos));
        Piece& piece = m_pieces.back();
        // An escape at the pattern's end falls through and becomes a literal.
        if (foldedEscape && cp == foldedEscape && pos < utf8Pattern.size()) {
            cp = foldCase(decodeUtf8(utf8Pattern, pos));
        } else if (cp == U'%') {
            // A second "%" in a row adds no empty piece.
            if (!piece.empty() || m_pieces.size() == 1)
                m_pieces.emplace_back();
            continue;
        } else if (cp == U'_') {
            piece.push_back({true, {}});
            continue;
        }
        // Adjacent literal characters join one element, which matchAt compares in one call.
        if (piece.empty() || piece.back().anyOne)
            piece.push_back({false, {}});
        encodeUtf8(cp, piece.back().literal);
    }
}

bool PolishLikePattern::matchAt(const Piece& piece, std::string_view text, size_t& pos)
{
    // Anchored at pos; pos changes only on success.
    size_t at = pos;
    for (const Element& e : piece) {
        if (e.anyOne) {
            if (at >= text.size())
                return false;
            at += characterLength(text, at);
        } else {
            if (text.compare(at, e.literal.size(), e.literal) != 0)
                return false;
            at += e.literal.size();
        }
    }
    pos = at;
    return true;
}

bool PolishLikePattern::findFrom(const Piece& piece, std::string_view text, size_t& pos) const
{
    if (piece.empty())
        return true;
    // A leading literal lets find jump to candidates. The leftmost match is taken, which leaves
    // the most text for the pieces after it.
    if (!piece.front().anyOne) {
        const std::string& first = piece.front().literal;
        for (size_t from = pos;;) {
            const size_t found = text.find(first, from);
            if (found == std::string_view::npos)
                return false;
            size_t end = found;
            if (matchAt(piece, text, end)) {
                pos = end;
                return true;
            }
            from = found + 1;
        }
    }
    // A piece that starts with "_" is tried at each character start.
    for (size_t start = pos; start < text.size(); start += characterLength(text, start)) {
        size_t end = start;
        if (matchAt(piece, text, end)) {
            pos = end;
            return true;
        }
    }
    return false;
}

bool PolishLikePattern::matches(std::string_view utf8Text) const
{
    // matches writes m_folded, so one pattern object serves one call at a time.
    foldUtf8(utf8Text, m_folded);
    const std::string_view text(m_folded);
    size_t pos = 0;
    if (!matchAt(m_pieces.front(), text, pos))
        return false;
    // With no "%", the whole text must be used up.
    if (m_pieces.size() == 1)
        return pos == text.size();
    for (size_t i = 1; i + 1 < m_pieces.size(); ++i)
        if (!findFrom(m_pieces[i], text, pos))
            return false;
    // The last piece ends the text: it starts as many characters before the
    // end as it holds.
    const Piece& last = m_pieces.back();
    // Example: "%ł" against "kał", whose folded form is 4 bytes. One character is needed, so start
    // steps from 4 to 3, which is the continuation byte 0x82, and then to 2; "ł" matches at byte
    // 2.
    size_t characters = 0;
    for (const Element& e : last) {
        if (e.anyOne) {
            ++characters;
            continue;
        }
        for (char c : e.literal)
            characters += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    size_t start = text.size();
    for (; characters > 0; --characters) {
        if (start == 0)
            return false;
        do
            --start;
        while (start > 0 && isContinuation(static_cast<unsigned char>(text[start])));
    }
    // The last piece would overlap text that an earlier piece already matched.
    if (start < pos)
        return false;
    return matchAt(last, text, start) && start == text.size();
}

bool polishLike(const QString& text, const QString& pattern, QChar escape)
{
    // The pattern is compiled on each call; QChar() gives escape 0, which means no escape
    // character.
    const QByteArray p = pattern.toUtf8();
    const QByteArray t = text.toUtf8();
    const PolishLikePattern compiled(std::string_view(p.constData(), size_t(p.size())),
                                     escape.unicode());
    return compiled.matches(std::string_view(t.constData(), size_t(t.size())));
}
