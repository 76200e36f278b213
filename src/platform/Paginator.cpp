#include "platform/Paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace
{

bool maTresc(const QTextDocument* dokument)
{
    return dokument && !dokument->isEmpty();
}

// Fonts of the page number are sized in printout pixels so that the scaled
// painter draws them at their size on any device.
QFont czcionkaWPikselach(const QFont& czcionka)
{
    QFont wynik(czcionka);
    if (czcionka.pointSizeF() > 0)
        wynik.setPixelSize(qRound(czcionka.pointSizeF() * Paginator::PikseleNaCal / 72.0));
    return wynik;
}

} // namespace

qreal Paginator::mmNaPiksele(qreal mm)
{
    return mm * PikseleNaCal / 25.4;
}

Paginator::Paginator(QTextDocument* tresc, QTextDocument* naglowek, QTextDocument* stopka,
                     const UkladStrony& uklad)
    : m_trescDok(tresc), m_naglowekDok(naglowek), m_stopkaDok(stopka), m_uklad(uklad)
{
}

qreal Paginator::wysokosc(QTextDocument* dokument, qreal szerokosc)
{
    if (!maTresc(dokument))
        return 0;
    ZrobMiejsceNaRamki(dokument);
    dokument->setPageSize(QSizeF(szerokosc, -1));
    return dokument->size().height();
}

bool Paginator::rozloz()
{
    m_liczbaStron = 0;
    m_ramkiTresci = m_ramkiNaglowka = m_ramkiStopki = RamkiDokumentu();
    const QSizeF mm = m_uklad.rozmiar.size(QPageSize::Millimeter);
    const bool poziomo = m_uklad.orientacja == QPageLayout::Landscape;
    m_strona = QSizeF(mmNaPiksele(poziomo ? mm.height() : mm.width()),
                      mmNaPiksele(poziomo ? mm.width() : mm.height()));

    const QMarginsF& m = m_uklad.marginesy;
    const qreal lewy = mmNaPiksele(m.left());
    const qreal szerokosc = m_strona.width() - lewy - mmNaPiksele(m.right());
    if (szerokosc <= 0)
        return false;

    const qreal hNaglowka = wysokosc(m_naglowekDok, szerokosc);
    const qreal hStopki = wysokosc(m_stopkaDok, szerokosc);
    m_naglowek = QRectF(lewy, mmNaPiksele(m_uklad.naglowekOdGory), szerokosc, hNaglowka);
    m_stopka = QRectF(lewy, m_strona.height() - mmNaPiksele(m_uklad.stopkaOdDolu) - hStopki,
                      szerokosc, hStopki);

    // A header or footer that reaches into the body's margin keeps a little
    // distance from the text.
    const qreal odstep = mmNaPiksele(OdstepOdNaglowkaIStopki);
    const qreal gora =
        std::max(mmNaPiksele(m.top()), hNaglowka > 0 ? m_naglowek.bottom() + odstep : 0);
    qreal dol = m_strona.height() - mmNaPiksele(m.bottom());
    if (hStopki > 0) {
        dol = std::min(dol, m_stopka.top() - odstep);
        // The page number gets a line of its own above the footer, so the
        // two never cover each other.
        if (!m_uklad.numerStrony.isEmpty())
            dol -= wysokoscNumeru() * 1.5;
    }
    m_trescObszar = QRectF(lewy, gora, szerokosc, dol - gora);
    if (m_trescObszar.height() < mmNaPiksele(MinimalnaWysokoscTresci))
        return false;
    if (hNaglowka > 0)
        m_ramkiNaglowka = RamkiDokumentu(m_naglowekDok);
    if (hStopki > 0)
        m_ramkiStopki = RamkiDokumentu(m_stopkaDok);

    if (maTresc(m_trescDok)) {
        ZrobMiejsceNaRamki(m_trescDok);
        // Every page of the body starts a little below its top: accents of a
        // page's first line that reach above the line (the dot of "Ż") are
        // drawn on that page, not at the foot of the page before. The first
        // page is drawn that much higher, so its text still starts at the top
        // of the body area.
        QTextFrame* ramka = m_trescDok->rootFrame();
        QTextFrameFormat format = ramka->frameFormat();
        if (format.topMargin() != ZapasNadWierszem) {
            format.setTopMargin(ZapasNadWierszem);
            ramka->setFrameFormat(format);
        }
        m_trescDok->setPageSize(m_trescObszar.size());
        m_liczbaStron = m_trescDok->pageCount();
        m_ramkiTresci = RamkiDokumentu(m_trescDok);
    }
    return true;
}

qreal Paginator::wysokoscNumeru() const
{
    return std::floor(QFontMetricsF(czcionkaWPikselach(m_uklad.czcionkaNumeru)).height());
}

QRectF Paginator::obszarNumeru() const
{
    // Half a line below the body, at the right.
    const qreal wysokosc = wysokoscNumeru();
    const qreal gora = m_trescObszar.bottom() + std::floor(wysokosc / 2);
    return QRectF(m_trescObszar.left(), gora, m_trescObszar.width(), wysokosc);
}

QString Paginator::tekstNumeru(int strona) const
{
    if (m_uklad.numerStrony.isEmpty())
        return QString();
    return QString::asprintf(m_uklad.numerStrony.toUtf8().constData(), strona + 1, m_liczbaStron);
}

void Paginator::rysujDokument(QPainter& painter, QTextDocument* dokument,
                              const RamkiDokumentu& ramki, const QPointF& poczatek,
                              const QRectF& wycinek)
{
    painter.save();
    painter.translate(poczatek);
    // Side lines of paragraphs stand in the page's margins.
    const qreal boki = mmNaPiksele(MarginesLiniiBocznych);
    painter.setClipRect(wycinek.adjusted(-boki, 0, boki, 0), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext kontekst;
    kontekst.clip = wycinek;
    // Paper is white and its text black, whatever the desktop's colours.
    kontekst.palette.setColor(QPalette::Text, Qt::black);
    kontekst.palette.setColor(QPalette::WindowText, Qt::black);
    kontekst.palette.setColor(QPalette::Base, Qt::white);
    kontekst.palette.setColor(QPalette::Window, Qt::white);
    // Qt draws a horizontal rule without a colour of its own in the palette's
    // dark shade, a light grey: on paper it is as black as the text.
    kontekst.palette.setColor(QPalette::Dark, Qt::black);
    dokument->documentLayout()->draw(&painter, kontekst);
    ramki.rysuj(painter, wycinek);
    painter.restore();
}

void Paginator::rysujNumer(QPainter& painter, int strona) const
{
    const QString tekst = tekstNumeru(strona);
    if (tekst.isEmpty())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(czcionkaWPikselach(m_uklad.czcionkaNumeru));
    painter.drawText(obszarNumeru(),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, tekst);
    painter.restore();
}

void Paginator::rysujStrone(QPainter& painter, int strona, bool marginesy) const
{
    if (strona < 0 || strona >= m_liczbaStron)
        return;
    QPaintDevice* urzadzenie = painter.device();
    painter.save();
    if (urzadzenie)
        painter.scale(urzadzenie->logicalDpiX() / PikseleNaCal,
                      urzadzenie->logicalDpiY() / PikseleNaCal);

    if (marginesy) {
        const QMarginsF& m = m_uklad.marginesy;
        const QRectF ramka(QPointF(mmNaPiksele(m.left()), mmNaPiksele(m.top())),
                           QPointF(m_strona.width() - mmNaPiksele(m.right()),
                                   m_strona.height() - mmNaPiksele(m.bottom())));
        QPen kropki(Qt::gray, 0, Qt::DotLine);
        painter.save();
        painter.setPen(kropki);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ramka);
        painter.restore();
    }

    // Header and footer are drawn with room for glyphs that reach beyond
    // their first and last lines.
    const QMarginsF zapas(0, ZapasNadWierszem, 0, ZapasNadWierszem);
    if (m_naglowek.height() > 0)
        rysujDokument(painter, m_naglowekDok, m_ramkiNaglowka, m_naglowek.topLeft(),
                      QRectF(QPointF(0, 0), m_naglowek.size()) + zapas);
    const qreal h = m_trescObszar.height();
    rysujDokument(painter, m_trescDok, m_ramkiTresci,
                  m_trescObszar.topLeft() - QPointF(0, ZapasNadWierszem + strona * h),
                  QRectF(0, strona * h, m_trescObszar.width(), h));
    if (m_stopka.height() > 0)
        rysujDokument(painter, m_stopkaDok, m_ramkiStopki, m_stopka.topLeft(),
                      QRectF(QPointF(0, 0), m_stopka.size()) + zapas);
    rysujNumer(painter, strona);
    painter.restore();
}

void Paginator::rysujStrony(QPainter& painter, QPagedPaintDevice& urzadzenie, bool marginesy) const
{
    // The painter starts at the printable area; the pages are laid out from
    // the paper's corner.
    const QPageLayout uklad = urzadzenie.pageLayout();
    const QPointF poczatek = uklad.paintRectPixels(urzadzenie.logicalDpiX()).topLeft();
    for (int strona = 0; strona < m_liczbaStron; ++strona) {
        if (strona > 0)
            urzadzenie.newPage();
        painter.save();
        painter.translate(-poczatek);
        rysujStrone(painter, strona, marginesy);
        painter.restore();
    }
}

bool Paginator::drukuj(QPagedPaintDevice& urzadzenie) const
{
    QPainter painter;
    if (!painter.begin(&urzadzenie))
        return false;
    rysujStrony(painter, urzadzenie);
    return painter.end();
}
