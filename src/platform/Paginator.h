#pragma once

#include "platform/RysowanieRamek.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// How a printout sits on its pages. Lengths are millimetres.
struct UkladStrony {
    QPageSize rozmiar{QPageSize::A4};
    QPageLayout::Orientation orientacja = QPageLayout::Portrait;
    QMarginsF marginesy{20, 10, 5, 10}; // left, top, right, bottom
    qreal naglowekOdGory = 5;           // paper's top edge to the header's top
    qreal stopkaOdDolu = 5;             // footer's bottom to the paper's bottom edge
    // A pattern with two %d, the page number and the page count, drawn at the
    // right of the footer area; empty for none.
    QString numerStrony;
    QFont czcionkaNumeru;
};

// Lays a body document out on pages and draws every page with the header at
// the top and the footer at the bottom. The printer, the preview and the PDF
// export all draw through it, so they show the same pages.
//
// The documents are laid out in printout pixels of 1/96 inch; drawing scales
// them to the device. The body starts below the header and ends above the
// footer, so a tall letterhead pushes the text down instead of covering it.
// Laying out sets the documents' page size, so one document is paginated by
// one paginator at a time.
class Paginator
{
public:
    static constexpr qreal PikseleNaCal = 96.0;
    static qreal mmNaPiksele(qreal mm);

    // The header and footer may be null; an empty one takes no room.
    Paginator(QTextDocument* tresc, QTextDocument* naglowek, QTextDocument* stopka,
              const UkladStrony& uklad);

    // False when the header and footer leave the body less than
    // MinimalnaWysokoscTresci millimetres; there are no pages then.
    bool rozloz();
    static constexpr qreal MinimalnaWysokoscTresci = 20;
    // Room in printout pixels above each page's first line of the body.
    static constexpr qreal ZapasNadWierszem = 4;
    // Millimetres between the body and a header or footer that reaches into
    // the margins.
    static constexpr qreal OdstepOdNaglowkaIStopki = 2;
    // Millimetres beside the text where paragraphs' side lines are drawn.
    static constexpr qreal MarginesLiniiBocznych = 5;

    // 0 for an empty body.
    int liczbaStron() const { return m_liczbaStron; }
    // In printout pixels.
    QSizeF rozmiarStrony() const { return m_strona; }
    QRectF obszarNaglowka() const { return m_naglowek; }
    QRectF obszarTresci() const { return m_trescObszar; }
    QRectF obszarStopki() const { return m_stopka; }
    // The page number's line: half a line below the body, right-aligned.
    // With a footer the body leaves room for it above the footer.
    QRectF obszarNumeru() const;
    QString tekstNumeru(int strona) const;

    // Draws page strona (from 0) with the painter's origin at the paper's
    // top-left corner and its units the device's pixels. With marginesy the
    // margins are outlined in dots, as a preview shows them.
    void rysujStrone(QPainter& painter, int strona, bool marginesy = false) const;
    // Draws every page on a printer or PDF writer, which the painter is open
    // on, starting a new sheet before each page but the first.
    void rysujStrony(QPainter& painter, QPagedPaintDevice& urzadzenie,
                     bool marginesy = false) const;
    // Opens a painter on the device and draws every page. False when painting
    // could not start.
    bool drukuj(QPagedPaintDevice& urzadzenie) const;

private:
    static qreal wysokosc(QTextDocument* dokument, qreal szerokosc);
    // Draws the part wycinek of a document (in its own coordinates) with the
    // document's origin at poczatek, and the paragraph lines found in it.
    static void rysujDokument(QPainter& painter, QTextDocument* dokument,
                              const RamkiDokumentu& ramki, const QPointF& poczatek,
                              const QRectF& wycinek);
    void rysujNumer(QPainter& painter, int strona) const;
    qreal wysokoscNumeru() const;

    QTextDocument* m_trescDok;
    QTextDocument* m_naglowekDok;
    QTextDocument* m_stopkaDok;
    UkladStrony m_uklad;
    QSizeF m_strona;
    QRectF m_naglowek;
    QRectF m_trescObszar;
    QRectF m_stopka;
    int m_liczbaStron = 0;
    // Found once the documents are laid out, for every page.
    RamkiDokumentu m_ramkiTresci;
    RamkiDokumentu m_ramkiNaglowka;
    RamkiDokumentu m_ramkiStopki;
};
