/*
 * Keeps the fixed tables of text and paragraph styles and turns a style number into the formats a
 * QTextDocument uses. Both tables are function-local statics built on first use; StylTekstuNr and
 * StylAkapituNr send out-of-range numbers to entry 0, and FormatTekstu and FormatAkapitu copy a
 * style's fields into a fresh QTextCharFormat or QTextBlockFormat.
 */
#include "printing/StyleWydruku.h"

#include "platform/Czcionki.h"

#include <QBrush>
#include <QFont>

#include <array>

namespace
{

const QColor kolorMaroon(0x80, 0x00, 0x00);
const QColor kolorGreen(0x00, 0x80, 0x00);

// Entries fill the fields in order (name, font, points, bold, italic, underline, dotted, colour),
// leaving the rest at their defaults; the index is the style number, so 12 is "Opis", Tahoma 11
// points.
const std::array<StylTekstu, LiczbaStylowTekstu>& styleTekstu()
{
    // Colours left invalid are the window-text colour, black on paper.
    static const std::array<StylTekstu, LiczbaStylowTekstu> style = {{
        {QStringLiteral("Normal text"), QStringLiteral("Tahoma"), 9},
        {QStringLiteral("Nazwa"), QStringLiteral("Tahoma"), 12, true},
        {QStringLiteral("naglowek"), QStringLiteral("Tahoma"), 9, false, false, true},
        {QStringLiteral("stopka"), QStringLiteral("Tahoma"), 8},
        {QStringLiteral("naglowek_bold"), QStringLiteral("Tahoma"), 10, true},
        {QStringLiteral("Naglowek_tabeli"), QStringLiteral("Tahoma"), 8, false, false, false, false,
         Qt::black},
        {QStringLiteral("Wyroznienie"), QStringLiteral("Tahoma"), 10, true, false, false, false,
         Qt::black},
        {QStringLiteral("Keywords"), QStringLiteral("Arial"), 10, false, true, false, false,
         kolorMaroon},
        {QStringLiteral("Jump 1"), QStringLiteral("Arial"), 10, false, false, true, false,
         kolorGreen},
        {QStringLiteral("Jump 2"), QStringLiteral("Arial"), 10, false, false, true, false,
         kolorGreen},
        {QStringLiteral("Small"), QStringLiteral("Tahoma"), 8},
        {QStringLiteral("9_bold"), QStringLiteral("Tahoma"), 9, true},
        {QStringLiteral("Opis"), QStringLiteral("Tahoma"), 11},
        {QStringLiteral("RaportNormal"), QStringLiteral("Tahoma"), 10},
        {QStringLiteral("RaportNormalBold"), QStringLiteral("Tahoma"), 10, true},
        {QStringLiteral("RaportDot"), QStringLiteral("Tahoma"), 10, false, false, true, true},
        {QStringLiteral("RaportSmall"), QStringLiteral("Tahoma"), 6},
    }};
    return style;
}

// Fills the paragraph fields in order: left and right indent, space before and after, and the line
// above (-1, none, unless given).
StylAkapitu akapit(const char* nazwa, Qt::Alignment wyrownanie, int lewe = 0, int prawe = 0,
                   int przed = 0, int po = 0, int linia = -1)
{
    return {QString::fromLatin1(nazwa), wyrownanie, lewe, prawe, przed, po, linia};
}

const std::array<StylAkapitu, LiczbaStylowAkapitu>& styleAkapitu()
{
    static const std::array<StylAkapitu, LiczbaStylowAkapitu> style = {{
        akapit("Paragraph Style", Qt::AlignLeft),
        akapit("Centered", Qt::AlignHCenter),
        akapit("Left", Qt::AlignLeft, 0, 0, 4),
        akapit("Right", Qt::AlignRight),
        akapit("Srodek", Qt::AlignJustify, 10, 0, 10),
        akapit("Stopka", Qt::AlignLeft, 0, 0, 20, 0, 3),
        akapit("Centere_Obnizony", Qt::AlignHCenter, 0, 0, 10),
        akapit("Centered_GornaRamka", Qt::AlignHCenter, 20, 20, 0, 0, 0),
        akapit("Adres", Qt::AlignLeft, 40),
        akapit("LeftTable", Qt::AlignRight),
        akapit("TextLong", Qt::AlignJustify, 0, 0, 2, 2),
        akapit("PrawyPrzesuniety", Qt::AlignRight, 0, 5),
        akapit("PrawyOdstep10", Qt::AlignRight, 0, 0, 30),
        akapit("RaportLeft", Qt::AlignLeft, 0, 0, 4),
        akapit("RaportJustify", Qt::AlignJustify, 0, 0, 4),
    }};
    return style;
}

} // namespace

const StylTekstu& StylTekstuNr(int numer)
{
    const auto& style = styleTekstu();
    // Negative and too-large numbers both fall back to "Normal text".
    return numer >= 0 && numer < LiczbaStylowTekstu ? style[numer] : style[0];
}

const StylAkapitu& StylAkapituNr(int numer)
{
    const auto& style = styleAkapitu();
    return numer >= 0 && numer < LiczbaStylowAkapitu ? style[numer] : style[0];
}

QTextCharFormat FormatTekstu(int numer)
{
    // Whatever shows a printout style, a preview or a page, needs its fonts.
    ZaladujCzcionki();
    const StylTekstu& styl = StylTekstuNr(numer);
    QTextCharFormat format;
    QFont czcionka(styl.czcionka);
    czcionka.setPointSize(styl.punkty);
    czcionka.setBold(styl.pogrubienie);
    czcionka.setItalic(styl.kursywa);
    czcionka.setStyleStrategy(BezLigatur);
    // FontPropertiesAll makes every font property take the style's value rather than only those
    // set.
    format.setFont(czcionka, QTextCharFormat::FontPropertiesAll);
    if (styl.kropkowane) {
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(Qt::black);
    } else {
        format.setFontUnderline(styl.podkreslenie);
    }
    // An invalid colour is written as explicit black, so the printout does not depend on the
    // window-text colour.
    format.setForeground(QBrush(styl.kolor.isValid() ? styl.kolor : QColor(Qt::black)));
    return format;
}

QTextBlockFormat FormatAkapitu(int numer)
{
    const StylAkapitu& styl = StylAkapituNr(numer);
    QTextBlockFormat format;
    format.setAlignment(styl.wyrownanie);
    format.setLeftMargin(styl.wciecieLewe);
    format.setRightMargin(styl.wcieciePrawe);
    format.setTopMargin(styl.odstepPrzed);
    format.setBottomMargin(styl.odstepPo);
    return format;
}
