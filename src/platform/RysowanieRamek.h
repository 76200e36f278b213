#pragma once

#include "platform/rtf/RamkiAkapitu.h"

#include <QColor>
#include <QRectF>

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

// Qt's layout gives a paragraph no room for lines above and below it: before
// a document is laid out for drawing, the room (line and distance) is added
// to its paragraphs' top and bottom margins and remembered in the paragraph
// (RamkiAkapitu::MiejsceGora, MiejsceDol), so that doing it again adds no
// more and a paragraph whose lines were taken away gets its spacing back.
void ZrobMiejsceNaRamki(QTextDocument* dokument);

// Whether every paragraph has the room for its lines that ZrobMiejsceNaRamki
// gives it, so that an editor changes its document only when it must.
bool MaMiejsceNaRamki(const QTextDocument* dokument);
