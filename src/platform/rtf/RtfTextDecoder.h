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
    // Symbol fonts (\fcharset2) keep their own byte meanings: their bytes are
    // decoded one to one (U+0000..U+00FF) and mapped by the font's chart.
    static constexpr int SymbolCodePage = 42;

    // How a symbol font's characters are read: Windows draws the codes
    // 0x20..0xFF of such a font, and the private-use codes U+F020..U+F0FF of
    // any font, with the font's own glyphs.
    enum class SymbolChart {
        None,      // a font with Unicode letters
        Symbol,    // the Symbol font: Greek letters, mathematical signs, arrows
        Wingdings, // Wingdings and its kin: their bullets and marks
    };

    // The code page a font's \fcharset stands for; 0 when the charset says
    // nothing (the document's code page applies).
    static int codePageForCharset(int charset);

    // The chart of a font table entry: by its name, else Symbol's for any
    // other font of the symbol charset.
    static SymbolChart chartOfFont(const QString& name, int codePage);

    // The Unicode character the Symbol font draws for a code (0x20..0xFF);
    // a code with no glyph gives a null QChar.
    static QChar symbolFontCharacter(uchar code);

    // The bullets and marks that Wingdings and Symbol give as bytes or as
    // private-use characters (U+F0xx), where they have a Unicode
    // counterpart; other codes come back as they are.
    static QChar bulletCharacter(uchar code);

    // The Unicode character Wingdings draws for a code, for its boxes,
    // bullets and marks; a null QChar for the rest of its pictures.
    static QChar wingdingsCharacter(uchar code);

    // Whether a character is a symbol font's own code (U+0020..U+00FF or
    // U+F020..U+F0FF), which only that font draws as meant.
    static bool isFontCode(QChar c);

    // Text of a run in a font of that chart as the Unicode letters it shows:
    // codes 0x20..0xFF in a symbol font, and the private-use codes
    // U+F020..U+F0FF in any font (by the Symbol chart for a font without
    // one). Codes Symbol has no glyph for are dropped; codes of Wingdings
    // with no Unicode counterpart stay its own codes, to be kept in it.
    static QString mapSymbols(const QString& text, SymbolChart chart);

    QString decode(const QByteArray& bytes, int codePage);

private:
    QStringDecoder* decoderFor(int codePage);

    std::map<int, QStringDecoder> m_decoders;
};
