#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>

// Turns \'hh bytes and raw text bytes into Unicode in the code page of the
// font in use (\fcharset) or of the document (\ansicpg).
class RtfTextDecoder
{
public:
    // Symbol fonts (\fcharset2) keep their own byte meanings.
    static constexpr int SymbolCodePage = 42;

    // The code page a font's \fcharset stands for; 0 when the charset says
    // nothing (the document's code page applies).
    static int codePageForCharset(int charset);

    // The bullets and marks that symbol fonts give as bytes or as private-use
    // characters (U+F0xx), where they have a Unicode counterpart.
    static QChar symbolCharacter(uchar byte);

    QString decode(const QByteArray& bytes, int codePage);

private:
    QStringDecoder* decoderFor(int codePage);

    std::map<int, QStringDecoder> m_decoders;
};
