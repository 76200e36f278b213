/*
 * Scans the RTF bytes once, left to right, keeping m_pos as its only state. next skips line ends
 * and dispatches on the first byte: braces become group tokens, a backslash goes to readControl,
 * and anything else goes to readText. Each reader leaves m_pos just past what its token consumed.
 * readControl splits backslash sequences into control words (readWord), \'hh bytes (readHex) and
 * one-character symbols. At the end of input next returns a default Token, whose type is End.
 */
#include "platform/rtf/RtfTokenizer.h"

#include <limits>

namespace
{

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::RtfTokenizer(const QByteArray& data) : m_data(data) {}

RtfTokenizer::Token RtfTokenizer::next()
{
    while (m_pos < m_data.size()) {
        const char c = m_data.at(m_pos);
        // Line ends are skipped between tokens and also end a text run, so no Text token ever
        // contains them.
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        Token token;
        if (c == '{' || c == '}') {
            ++m_pos;
            token.type = c == '{' ? Token::GroupStart : Token::GroupEnd;
            return token;
        }
        if (c == '\\')
            return readControl();
        return readText();
    }
    return Token();
}

RtfTokenizer::Token RtfTokenizer::readControl()
{
    ++m_pos; // the backslash
    Token token;
    token.type = Token::ControlSymbol;
    // A backslash as the last byte yields a ControlSymbol whose symbol stays 0.
    if (m_pos >= m_data.size())
        return token;
    const char c = m_data.at(m_pos);
    if (isLetter(c))
        return readWord();
    if (c == '\'')
        return readHex();
    ++m_pos;
    token.symbol = c;
    return token;
}

RtfTokenizer::Token RtfTokenizer::readWord()
{
    Token token;
    token.type = Token::ControlWord;
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && isLetter(m_data.at(m_pos)))
        ++m_pos;
    token.word = m_data.mid(start, m_pos - start);

    bool negative = false;
    // A minus counts only when a digit follows it; otherwise it stays in the input and is read as
    // content next.
    if (m_pos + 1 < m_data.size() && m_data.at(m_pos) == '-' && isDigit(m_data.at(m_pos + 1))) {
        negative = true;
        ++m_pos;
    }
    qint64 value = 0;
    while (m_pos < m_data.size() && isDigit(m_data.at(m_pos))) {
        token.hasParam = true;
        // Digits past the int range are still consumed but stop accumulating; qint64 holds the
        // last step without overflow, and the cap below brings the value back to INT_MAX.
        if (value < std::numeric_limits<int>::max())
            value = value * 10 + (m_data.at(m_pos) - '0');
        ++m_pos;
    }
    value = qMin<qint64>(value, std::numeric_limits<int>::max());
    token.param = int(negative ? -value : value);
    // A space ends the word and belongs to it; any other delimiter is content.
    if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
        ++m_pos;

    // \bin with a positive parameter takes that many following bytes, or what remains if fewer, as
    // one Binary token; \bin0 or \bin with no number stays a ControlWord.
    if (token.word == "bin" && token.hasParam && token.param > 0) {
        const qsizetype length = qMin<qsizetype>(token.param, m_data.size() - m_pos);
        token.type = Token::Binary;
        token.data = m_data.mid(m_pos, length);
        m_pos += length;
    }
    return token;
}

RtfTokenizer::Token RtfTokenizer::readHex()
{
    ++m_pos; // the apostrophe
    Token token;
    token.type = Token::ControlSymbol; // a broken \' is dropped by the reader
    // With fewer than two bytes left, or a non-hex digit, only the backslash and apostrophe are
    // consumed; the following characters are read as text next.
    if (m_pos + 1 >= m_data.size())
        return token;
    const int high = hexValue(m_data.at(m_pos));
    const int low = hexValue(m_data.at(m_pos + 1));
    if (high < 0 || low < 0)
        return token;
    m_pos += 2;
    token.type = Token::HexByte;
    token.byte = char(high * 16 + low);
    return token;
}

RtfTokenizer::Token RtfTokenizer::readText()
{
    Token token;
    token.type = Token::Text;
    const qsizetype start = m_pos;
    while (m_pos < m_data.size()) {
        const char c = m_data.at(m_pos);
        // A run stops at any byte that starts another token, or at a line end; every other byte,
        // spaces included, belongs to the text.
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n')
            break;
        ++m_pos;
    }
    token.data = m_data.mid(start, m_pos - start);
    return token;
}
