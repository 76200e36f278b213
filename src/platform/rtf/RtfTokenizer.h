#pragma once

#include <QByteArray>

// Splits RTF bytes into groups, control words and symbols, \'hh bytes and
// text. Line ends in the source mean nothing in RTF and are dropped here;
// the bytes after \binN are handed over whole, so braces and backslashes in
// them are never taken for RTF.
class RtfTokenizer
{
public:
    struct Token {
        enum Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };

        Type type = End;
        QByteArray word; // control word without the backslash
        // Longer numbers are cut to what an int holds, and a negative one to
        // -INT_MAX, so a parameter can always be negated.
        int param = 0;
        bool hasParam = false;
        char symbol = 0;
        QByteArray data; // text or binary bytes
        char byte = 0;   // \'hh
    };

    explicit RtfTokenizer(const QByteArray& data);

    Token next();

private:
    Token readControl();
    Token readWord();
    Token readHex();
    Token readText();

    QByteArray m_data;
    qsizetype m_pos = 0;
};
