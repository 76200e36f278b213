#include "platform/rtf/RtfOutput.h"

namespace
{

// Lines are broken before a control word once they are this long.
constexpr qsizetype LineLength = 100;
// Long runs of plain text are broken after a space.
constexpr qsizetype TextLineLength = 200;
constexpr qsizetype HexLineLength = 128;

} // namespace

void RtfOutput::startToken()
{
    if (m_out.size() - m_lineStart >= LineLength)
        newLine();
    m_needDelimiter = false;
    m_afterFallback = false;
}

void RtfOutput::newLine()
{
    m_out += "\r\n";
    m_lineStart = m_out.size();
}

void RtfOutput::word(const char* name)
{
    startToken();
    m_out += '\\';
    m_out += name;
    m_needDelimiter = true;
}

void RtfOutput::textWord(const char* name)
{
    m_needDelimiter = false;
    m_afterFallback = false;
    m_out += '\\';
    m_out += name;
    m_needDelimiter = true;
}

void RtfOutput::textSymbol(char symbol)
{
    m_needDelimiter = false;
    m_afterFallback = false;
    m_out += '\\';
    m_out += symbol;
}

void RtfOutput::word(const char* name, int param)
{
    word(name);
    m_out += QByteArray::number(param);
}

void RtfOutput::symbol(char symbol)
{
    startToken();
    m_out += '\\';
    m_out += symbol;
}

void RtfOutput::openGroup()
{
    startToken();
    m_out += '{';
}

void RtfOutput::closeGroup()
{
    startToken();
    m_out += '}';
}

void RtfOutput::text(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            textSymbol(char(u));
        else if (u == u'\t')
            textWord("tab");
        else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == u'\n')
            textWord("line");
        else if (u == 0x00A0)
            textSymbol('~');
        else if (u == 0x00AD)
            textSymbol('-');
        else if (u == 0x2011)
            textSymbol('_');
        else if (u >= 0x20 && u < 0x7F)
            literal(char(u));
        else if (u >= 0xA0 && u != QChar::ObjectReplacementCharacter)
            unicode(u);
    }
}

void RtfOutput::rawText(const QByteArray& ascii)
{
    if (m_needDelimiter)
        m_out += ' ';
    m_needDelimiter = false;
    m_afterFallback = false;
    m_out += ascii;
}

void RtfOutput::escapedByte(uchar byte)
{
    symbol('\'');
    m_out += QByteArray::number(byte, 16).rightJustified(2, '0');
}

void RtfOutput::lineBreak()
{
    if (m_out.size() > m_lineStart)
        newLine();
    m_needDelimiter = false;
}

void RtfOutput::literal(char c)
{
    if (m_needDelimiter)
        m_out += ' ';
    // Some readers take everything up to the next space or control word as
    // the fallback of \uN; an empty group ends the fallback for them.
    if (m_afterFallback)
        m_out += "{}";
    m_needDelimiter = false;
    m_afterFallback = false;
    m_out += c;
    if (c == ' ' && m_out.size() - m_lineStart >= TextLineLength)
        newLine();
}

// A UTF-16 unit as a signed 16-bit number; characters past the BMP come as
// their two surrogates, as RTF wants.
void RtfOutput::unicode(char16_t unit)
{
    textWord("u");
    m_out += QByteArray::number(int(qint16(unit)));
    m_out += '?';
    m_needDelimiter = false;
    m_afterFallback = true;
}

void RtfOutput::hexData(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    if (m_needDelimiter)
        m_out += ' ';
    m_needDelimiter = false;
    m_afterFallback = false;
    for (qsizetype i = 0; i < hex.size(); i += HexLineLength) {
        newLine();
        m_out += hex.mid(i, HexLineLength);
    }
}

QByteArray RtfOutput::finish()
{
    joinSeparatorLines(m_out);
    return m_out;
}

// Line breaks only come before control words and groups, or after a long
// run of text, so "#@#" alone on a line should never happen; stored texts
// are cut at such lines, so it is made certain here.
void RtfOutput::joinSeparatorLines(QByteArray& bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArray line = bytes.mid(start, end - start).trimmed();
        if (line == "#@#" && start > 0) {
            const qsizetype breakStart =
                start >= 2 && bytes.at(start - 2) == '\r' ? start - 2 : start - 1;
            bytes.remove(breakStart, start - breakStart);
            start = bytes.lastIndexOf('\n', breakStart - 1) + 1;
            continue;
        }
        start = end + 1;
    }
}
