#include "platform/widgets/tekst/RamkiNaEkranie.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/widgets/tekst/AkapityTekstu.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

RamkiNaEkranie::RamkiNaEkranie(QTextEdit* pole) : QObject(pole), m_pole(pole)
{
    pole->viewport()->installEventFilter(this);
}

bool RamkiNaEkranie::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt != m_pole->viewport() || zdarzenie->type() != QEvent::Paint || m_wRysowaniu)
        return false;
    // The text first, then the lines over it.
    m_wRysowaniu = true;
    QCoreApplication::sendEvent(obiekt, zdarzenie);
    m_wRysowaniu = false;
    QPainter p(m_pole->viewport());
    p.setClipRegion(static_cast<QPaintEvent*>(zdarzenie)->region());
    Rysuj(p);
    return true;
}

void RamkiNaEkranie::Rysuj(QPainter& p) const
{
    using AkapityTekstu::PunktyNaPiksel;
    const QTextDocument* dokument = m_pole->document();
    QAbstractTextDocumentLayout* uklad = dokument->documentLayout();
    const QPointF przesuniecie(-m_pole->horizontalScrollBar()->value(),
                               -m_pole->verticalScrollBar()->value());
    const auto ramkiBloku = [](const QTextBlock& blok) {
        return blok.isValid() ? AkapityTekstu::ramki(blok.blockFormat()) : AkapityTekstu::Ramki();
    };
    for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
        const QTextBlockFormat format = blok.blockFormat();
        if (!RamkiAkapitu::maRamke(format))
            continue;
        const AkapityTekstu::Ramki r = ramkiBloku(blok);
        // One box for a run of paragraphs with the same lines.
        const bool zPoprzednim = ramkiBloku(blok.previous()) == r;
        const bool zNastepnym = ramkiBloku(blok.next()) == r;
        const QRectF caly = uklad->blockBoundingRect(blok).translated(przesuniecie);
        const double odstep = r.odstep / PunktyNaPiksel;
        const double lewo = caly.left() + format.leftMargin() - odstep;
        const double prawo = caly.right() - format.rightMargin() + odstep;
        const double gora = zPoprzednim ? caly.top() : caly.top() + format.topMargin() - odstep;
        const double dol =
            zNastepnym ? caly.bottom() : caly.bottom() - format.bottomMargin() + odstep;
        const auto linia = [&p, &r](double punkty, QPointF a, QPointF b) {
            if (punkty <= 0)
                return;
            p.setPen(
                QPen(r.kolor, std::max(1.0, punkty / PunktyNaPiksel), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
        };
        if (!zPoprzednim)
            linia(r.gora, {lewo, gora}, {prawo, gora});
        if (!zNastepnym)
            linia(r.dol, {lewo, dol}, {prawo, dol});
        linia(r.lewa, {lewo, gora}, {lewo, dol});
        linia(r.prawa, {prawo, gora}, {prawo, dol});
    }
}
