#include "platform/RysowanieRamek.h"

#include "platform/rtf/RamkiAkapitu.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace
{

// Borders are in points; the document is laid out in pixels of 1/96 inch.
constexpr qreal PikseleNaPunkt = 96.0 / 72.0;

// The room a line and its distance take, in pixels.
qreal miejsce(const QTextBlockFormat& format, RamkiAkapitu::Bok bok)
{
    const qreal szerokosc = RamkiAkapitu::szerokosc(format, bok);
    if (szerokosc <= 0)
        return 0;
    return (szerokosc + format.doubleProperty(RamkiAkapitu::Odstep)) * PikseleNaPunkt;
}

void rysujRamke(QPainter& painter, const QRectF& tekst, const QTextBlockFormat& format)
{
    using RamkiAkapitu::Bok;
    const qreal odstep = format.doubleProperty(RamkiAkapitu::Odstep) * PikseleNaPunkt;
    const qreal gora = RamkiAkapitu::szerokosc(format, Bok::Gora) * PikseleNaPunkt;
    const qreal dol = RamkiAkapitu::szerokosc(format, Bok::Dol) * PikseleNaPunkt;
    const qreal lewa = RamkiAkapitu::szerokosc(format, Bok::Lewa) * PikseleNaPunkt;
    const qreal prawa = RamkiAkapitu::szerokosc(format, Bok::Prawa) * PikseleNaPunkt;
    // The box the lines go round: the text and the distance on the sides
    // that have a line.
    const QRectF wnetrze = tekst.adjusted(lewa > 0 ? -odstep : 0, gora > 0 ? -odstep : 0,
                                          prawa > 0 ? odstep : 0, dol > 0 ? odstep : 0);
    const QRectF zewnatrz = wnetrze.adjusted(-lewa, -gora, prawa, dol);
    const QBrush pedzel(RamkiAkapitu::kolor(format));
    if (gora > 0)
        painter.fillRect(QRectF(zewnatrz.left(), zewnatrz.top(), zewnatrz.width(), gora), pedzel);
    if (dol > 0)
        painter.fillRect(QRectF(zewnatrz.left(), wnetrze.bottom(), zewnatrz.width(), dol), pedzel);
    if (lewa > 0)
        painter.fillRect(QRectF(zewnatrz.left(), zewnatrz.top(), lewa, zewnatrz.height()), pedzel);
    if (prawa > 0)
        painter.fillRect(QRectF(wnetrze.right(), zewnatrz.top(), prawa, zewnatrz.height()), pedzel);
}

} // namespace

void RysujRamkiAkapitow(QPainter& painter, QTextDocument* dokument, const QRectF& wycinek)
{
    if (!dokument)
        return;
    QAbstractTextDocumentLayout* uklad = dokument->documentLayout();
    for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
        const QTextBlockFormat format = blok.blockFormat();
        if (!RamkiAkapitu::maRamke(format))
            continue;
        const QRectF tekst = uklad->blockBoundingRect(blok);
        // Lines reach beyond the text by their distance and width.
        const qreal zasieg = (format.doubleProperty(RamkiAkapitu::Odstep) + 20) * PikseleNaPunkt;
        if (!tekst.adjusted(-zasieg, -zasieg, zasieg, zasieg).intersects(wycinek))
            continue;
        rysujRamke(painter, tekst, format);
    }
}

void ZrobMiejsceNaRamki(QTextDocument* dokument)
{
    if (!dokument)
        return;
    for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
        QTextBlockFormat format = blok.blockFormat();
        const qreal byloGora = format.doubleProperty(RamkiAkapitu::MiejsceGora);
        const qreal byloDol = format.doubleProperty(RamkiAkapitu::MiejsceDol);
        const qreal gora = miejsce(format, RamkiAkapitu::Bok::Gora);
        const qreal dol = miejsce(format, RamkiAkapitu::Bok::Dol);
        if (gora == byloGora && dol == byloDol)
            continue;
        format.setTopMargin(format.topMargin() - byloGora + gora);
        format.setBottomMargin(format.bottomMargin() - byloDol + dol);
        for (const auto& [wlasnosc, wartosc] : {std::pair(RamkiAkapitu::MiejsceGora, gora),
                                                std::pair(RamkiAkapitu::MiejsceDol, dol)}) {
            if (wartosc > 0)
                format.setProperty(wlasnosc, wartosc);
            else
                format.clearProperty(wlasnosc);
        }
        QTextCursor(blok).setBlockFormat(format);
    }
}
