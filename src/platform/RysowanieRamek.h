#pragma once

#include "platform/rtf/RamkiAkapitu.h"

#include <QColor>
#include <QRectF>
#include <QTextBlockFormat>

#include <vector>

class QPainter;
class QTextDocument;

// Qt's text engine draws a paragraph's shading and a horizontal rule but has
// no paragraph borders: they are drawn over a laid-out document by whoever
// draws it (the paginator for every page, header and footer; the template
// editor on screen). The painter's origin is the document's, and only the
// paragraphs that reach into wycinek (in the document's coordinates) are
// drawn.
//
// A line sits outside the paragraph's text, at its distance (RamkiAkapitu::
// Odstep) from it, across the paragraph's width between its indents; side
// lines stand in the indent or the page's margin. Paragraphs in a row with the
// same lines and indents share one box, as word processors draw them.
//
// It looks through the whole document each time: right for an editor, whose
// text changes between two paints; a printout drawn page by page uses
// RamkiDokumentu.
void RysujRamkiAkapitow(QPainter& painter, QTextDocument* dokument, const QRectF& wycinek);

// One side's line in the strip it takes: its whole length, and across it the
// width of all its lines (RamkiAkapitu::grubosc). The outer line of a double
// one is at the strip's start (top and left sides) with zewnatrzNaPoczatku,
// else at its end; its inner line stops skrocPoczatek and skrocKoniec short
// of the ends, so that it meets the lines of the sides beside it. Dots and
// dashes are as long as the line is wide.
void RysujLinieBoku(QPainter& painter, const QRectF& pas, Qt::Orientation kierunek,
                    RamkiAkapitu::Styl styl, const QColor& kolor, bool zewnatrzNaPoczatku = true,
                    qreal skrocPoczatek = 0, qreal skrocKoniec = 0);

// The boxes of a laid-out document, found once, so that drawing a page looks
// only at the boxes that reach into it instead of at every paragraph of the
// document: a printout of a thousand pages would otherwise look through the
// whole document for each of them. The boxes are where the layout had them
// when they were found; a document laid out again needs them found again.
class RamkiDokumentu
{
public:
    RamkiDokumentu() = default;
    explicit RamkiDokumentu(QTextDocument* dokument);

    // Draws what RysujRamkiAkapitow draws for the same wycinek.
    void rysuj(QPainter& painter, const QRectF& wycinek) const;

private:
    struct Ramka {
        QRectF tekst;
        QRectF zasieg; // the text and as far as its lines may reach
        QTextBlockFormat format;
    };
    std::vector<Ramka> m_ramki;     // in the document's order, as they are drawn
    std::vector<int> m_odGory;      // the boxes by the top of their reach
    std::vector<qreal> m_najnizszy; // the lowest bottom of a reach so far in m_odGory
};

// Qt's layout gives a paragraph no room for lines above and below it: before
// a document is laid out for drawing, the room (line and distance) is added
// to its paragraphs' top and bottom margins and remembered in the paragraph
// (RamkiAkapitu::MiejsceGora, MiejsceDol), so that doing it again adds no
// more and a paragraph whose lines were taken away gets its spacing back.
void ZrobMiejsceNaRamki(QTextDocument* dokument);

// Whether every paragraph has the room for its lines that ZrobMiejsceNaRamki
// gives it, so that an editor changes its document only when it must.
bool MaMiejsceNaRamki(const QTextDocument* dokument);
