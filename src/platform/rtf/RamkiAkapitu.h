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

// How a side's line is drawn. A double line is two lines of the width with
// the width between them; a thick one is twice the width (RTF's \brdrth).
// Stored as an int; no property is a single solid line.
enum class Styl {
    Pojedyncza,
    Gruba,
    Podwojna,
    Kropkowana,
    Kreskowana,
    KreskaKropka,
    KreskaDwieKropki,
};
constexpr int LiczbaStylow = 7;

// Width of the line on each side, in points.
constexpr int SzerokoscGora = QTextFormat::UserProperty + 0x5241;
constexpr int SzerokoscDol = QTextFormat::UserProperty + 0x5242;
constexpr int SzerokoscLewa = QTextFormat::UserProperty + 0x5243;
constexpr int SzerokoscPrawa = QTextFormat::UserProperty + 0x5244;
// One colour for all sides (QColor); black when missing.
constexpr int Kolor = QTextFormat::UserProperty + 0x5245;
// Distance between the text and the lines, in points (RTF \brsp).
constexpr int Odstep = QTextFormat::UserProperty + 0x5246;
// The line style of each side (Styl).
constexpr int StylGora = QTextFormat::UserProperty + 0x5249;
constexpr int StylDol = QTextFormat::UserProperty + 0x524A;
constexpr int StylLewa = QTextFormat::UserProperty + 0x524B;
constexpr int StylPrawa = QTextFormat::UserProperty + 0x524C;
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

constexpr int wlasciwoscStylu(Bok bok)
{
    switch (bok) {
    case Bok::Gora:
        return StylGora;
    case Bok::Dol:
        return StylDol;
    case Bok::Lewa:
        return StylLewa;
    case Bok::Prawa:
        break;
    }
    return StylPrawa;
}

inline qreal szerokosc(const QTextBlockFormat& format, Bok bok)
{
    return format.doubleProperty(wlasciwosc(bok));
}

inline Styl styl(const QTextBlockFormat& format, Bok bok)
{
    const int zapisany = format.intProperty(wlasciwoscStylu(bok));
    return zapisany > 0 && zapisany < LiczbaStylow ? Styl(zapisany) : Styl::Pojedyncza;
}

// The width across all the side's line takes, in points: a double line is
// three times the width of one of its lines, a thick one twice.
inline qreal grubosc(const QTextBlockFormat& format, Bok bok)
{
    const qreal linia = szerokosc(format, bok);
    switch (styl(format, bok)) {
    case Styl::Gruba:
        return 2 * linia;
    case Styl::Podwojna:
        return 3 * linia;
    default:
        return linia;
    }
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
