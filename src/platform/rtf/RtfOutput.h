#pragma once

#include <QByteArray>
#include <QString>

// RTF text as it is written out: plain ASCII, control words delimited only
// where needed, lines broken before control words once they grow long, and
// never a line that is exactly "#@#" (the separator of stored texts).
class RtfOutput
{
public:
    void word(const char* name);
    void word(const char* name, int param);
    void symbol(char symbol);
    void openGroup();
    void closeGroup();
    // Document text: escapes, \tab, \line and \uN? for everything past ASCII.
    void text(const QString& text);
    // Bytes that need no escaping (hexadecimal picture data), in short lines.
    void hexData(const QByteArray& bytes);
    // ASCII that is RTF syntax rather than text, such as the ";" of tables.
    void rawText(const QByteArray& ascii);
    // \'hh
    void escapedByte(uchar byte);
    // Ends the line unless it is empty, so sections start on lines of their own.
    void lineBreak();

    QByteArray finish();

private:
    // Words and symbols inside document text never start a new line, so a
    // word is not cut by a line break that some readers would take for a space.
    void textWord(const char* name);
    void textSymbol(char symbol);
    void startToken();
    void literal(char c);
    void unicode(char16_t unit);
    void newLine();
    static void joinSeparatorLines(QByteArray& bytes);

    QByteArray m_out;
    qsizetype m_lineStart = 0;
    bool m_needDelimiter = false;
    bool m_afterFallback = false;
};
