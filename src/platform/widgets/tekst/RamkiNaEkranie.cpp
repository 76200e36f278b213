#include "platform/widgets/tekst/RamkiNaEkranie.h"

#include "platform/RysowanieRamek.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

RamkiNaEkranie::RamkiNaEkranie(QTextEdit* pole)
    : QObject(pole), m_pole(pole), m_viewport(pole->viewport())
{
    m_viewport->installEventFilter(this);
}

bool RamkiNaEkranie::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The viewport is compared as kept: while the editor is being destroyed
    // its viewport still gets events, and the editor is no editor any more.
    if (obiekt != m_viewport || zdarzenie->type() != QEvent::Paint || m_wRysowaniu)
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
    // The lines are drawn as on paper, in the document's coordinates.
    const QPointF przesuniecie(m_pole->horizontalScrollBar()->value(),
                               m_pole->verticalScrollBar()->value());
    p.save();
    p.translate(-przesuniecie);
    RysujRamkiAkapitow(p, m_pole->document(),
                       QRectF(przesuniecie, QSizeF(m_pole->viewport()->size())));
    p.restore();
}

void RamkiNaEkranie::ZrobMiejsce()
{
    QTextDocument* dokument = m_pole->document();
    if (MaMiejsceNaRamki(dokument))
        return;
    QTextCursor zmiany(dokument);
    if (dokument->isUndoAvailable())
        zmiany.joinPreviousEditBlock();
    else
        zmiany.beginEditBlock();
    ZrobMiejsceNaRamki(dokument);
    zmiany.endEditBlock();
}
