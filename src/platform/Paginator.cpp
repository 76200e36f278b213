#include "platform/Paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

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
    dokument->setPageSize(QSizeF(szerokosc, -1));
    return dokument->size().height();
}

bool Paginator::rozloz()
{
    m_liczbaStron = 0;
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

    const qreal gora = std::max(mmNaPiksele(m.top()), m_naglowek.bottom());
    const qreal dol =
        std::min(m_strona.height() - mmNaPiksele(m.bottom()), hStopki > 0 ? m_stopka.top() : 1e9);
    m_trescObszar = QRectF(lewy, gora, szerokosc, dol - gora);
    if (m_trescObszar.height() < mmNaPiksele(MinimalnaWysokoscTresci))
        return false;

    if (maTresc(m_trescDok)) {
        m_trescDok->setPageSize(m_trescObszar.size());
        m_liczbaStron = m_trescDok->pageCount();
    }
    return true;
}

QRectF Paginator::obszarNumeru() const
{
    const QFont czcionka = czcionkaWPikselach(m_uklad.czcionkaNumeru);
    const qreal polowa = std::floor(QFontMetricsF(czcionka).height()) / 2;
    const qreal gora = m_trescObszar.bottom() + std::floor(polowa);
    const qreal dol = m_strona.height() - mmNaPiksele(m_uklad.stopkaOdDolu);
    return QRectF(m_trescObszar.left(), gora, m_trescObszar.width(),
                  std::max<qreal>(dol - gora, 0));
}

QString Paginator::tekstNumeru(int strona) const
{
    if (m_uklad.numerStrony.isEmpty())
        return QString();
    return QString::asprintf(m_uklad.numerStrony.toUtf8().constData(), strona + 1, m_liczbaStron);
}

void Paginator::rysujDokument(QPainter& painter, QTextDocument* dokument, const QPointF& miejsce,
                              const QRectF& wycinek)
{
    painter.save();
    painter.translate(miejsce - wycinek.topLeft());
    painter.setClipRect(wycinek, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext kontekst;
    kontekst.clip = wycinek;
    // Paper is white and its text black, whatever the desktop's colours.
    kontekst.palette.setColor(QPalette::Text, Qt::black);
    kontekst.palette.setColor(QPalette::WindowText, Qt::black);
    kontekst.palette.setColor(QPalette::Base, Qt::white);
    kontekst.palette.setColor(QPalette::Window, Qt::white);
    dokument->documentLayout()->draw(&painter, kontekst);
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

    if (m_naglowek.height() > 0)
        rysujDokument(painter, m_naglowekDok, m_naglowek.topLeft(),
                      QRectF(QPointF(0, 0), m_naglowek.size()));
    const qreal h = m_trescObszar.height();
    rysujDokument(painter, m_trescDok, m_trescObszar.topLeft(),
                  QRectF(0, strona * h, m_trescObszar.width(), h));
    if (m_stopka.height() > 0)
        rysujDokument(painter, m_stopkaDok, m_stopka.topLeft(),
                      QRectF(QPointF(0, 0), m_stopka.size()));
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
