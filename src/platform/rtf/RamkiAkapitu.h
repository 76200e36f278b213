#pragma once

#include <QColor>
#include <QTextBlockFormat>

// Qt's text engine has no paragraph borders, so a paragraph's border lines
// are kept as properties of its block format: the RTF reader sets them from
// \brdrt, \brdrb, \brdrl, \brdrr and \box, the writer writes them back, the
// template editor sets and shows them and the paginator draws them. A width
// of 0 (or no property) means no line on that side.
namespace RamkiAkapitu
{

enum class Bok { Gora, Dol, Lewa, Prawa };

// Width of the line on each side, in points.
constexpr int SzerokoscGora = QTextFormat::UserProperty + 0x5241;
constexpr int SzerokoscDol = QTextFormat::UserProperty + 0x5242;
constexpr int SzerokoscLewa = QTextFormat::UserProperty + 0x5243;
constexpr int SzerokoscPrawa = QTextFormat::UserProperty + 0x5244;
// One colour for all sides (QColor); black when missing.
constexpr int Kolor = QTextFormat::UserProperty + 0x5245;
// Distance between the text and the lines, in points (RTF \brsp).
constexpr int Odstep = QTextFormat::UserProperty + 0x5246;
// Room for the top and bottom lines that printing added to the paragraph's
// top and bottom margins, in pixels (RysujRamkiAkapitow); the RTF writer
// takes it off again, so a saved paragraph keeps the spacing it was given.
constexpr int MiejsceGora = QTextFormat::UserProperty + 0x5247;
constexpr int MiejsceDol = QTextFormat::UserProperty + 0x5248;

constexpr int wlasciwosc(Bok bok)
{
    switch (bok) {
    case Bok::Gora:
        return SzerokoscGora;
    case Bok::Dol:
        return SzerokoscDol;
    case Bok::Lewa:
        return SzerokoscLewa;
    case Bok::Prawa:
        break;
    }
    return SzerokoscPrawa;
}

inline qreal szerokosc(const QTextBlockFormat& format, Bok bok)
{
    return format.doubleProperty(wlasciwosc(bok));
}

inline bool maRamke(const QTextBlockFormat& format)
{
    for (Bok bok : {Bok::Gora, Bok::Dol, Bok::Lewa, Bok::Prawa})
        if (szerokosc(format, bok) > 0)
            return true;
    return false;
}

inline QColor kolor(const QTextBlockFormat& format)
{
    const QColor c = format.colorProperty(Kolor);
    return c.isValid() ? c : QColor(Qt::black);
}

} // namespace RamkiAkapitu
