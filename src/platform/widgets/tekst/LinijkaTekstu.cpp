/*
 * Draws a ruler over a QTextEdit and edits the caret paragraph's indents and tab stops with the
 * mouse. XZPozycji and PozycjaZX convert between distances from the text's left edge and ruler x,
 * using the viewport's offset within the window, the root frame's left margin and the horizontal
 * scroll. A press either takes the mark within Chwyt or adds a tab stop. A drag keeps its position
 * in m_pozycja, which paintEvent draws in place of the format's value. Release passes that
 * position to upusc, which writes through AkapityTekstu to every selected paragraph in one undo
 * step. The ruler repaints on caret moves, document changes and scrolling.
 */
#include "platform/widgets/tekst/LinijkaTekstu.h"

#include "platform/widgets/tekst/AkapityTekstu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>

namespace
{

// 96 px per inch over 2.54 cm per inch, about 37.8 px per centimetre.
constexpr double PikseleNaCm = 96 / 2.54;
constexpr double Chwyt = 5; // how near a mark a press takes it

void trojkat(QPainter& p, double x, double y, bool wDol)
{
    QPainterPath sciezka;
    // A negative height points the triangle up.
    const double h = wDol ? 5 : -5;
    sciezka.moveTo(x - 4.5, y);
    sciezka.lineTo(x + 4.5, y);
    sciezka.lineTo(x, y + h);
    sciezka.closeSubpath();
    p.drawPath(sciezka);
}

} // namespace

LinijkaTekstu::LinijkaTekstu(QTextEdit* pole, QWidget* rodzic) : QWidget(rodzic), m_pole(pole)
{
    setObjectName(QStringLiteral("Linijka"));
    setFixedHeight(sizeHint().height());
    setToolTip(QStringLiteral("Kliknięcie ustawia tabulator; przeciągnięty poza linijkę znika."));
    const auto odswiez = [this] { update(); };
    connect(pole, &QTextEdit::cursorPositionChanged, this, odswiez);
    connect(pole->document(), &QTextDocument::contentsChanged, this, odswiez);
    connect(pole->horizontalScrollBar(), &QScrollBar::valueChanged, this, odswiez);
}

QSize LinijkaTekstu::sizeHint() const
{
    return QSize(200, 24);
}

double LinijkaTekstu::szerokoscTekstu() const
{
    const QTextDocument* d = m_pole->document();
    // A positive textWidth fixes the document's layout width; otherwise the text follows the
    // viewport's width.
    const double szerokosc = d->textWidth() > 0 ? d->textWidth() : m_pole->viewport()->width();
    // The frame's own margins may differ from side to side.
    const QTextFrameFormat ramka = d->rootFrame()->frameFormat();
    return szerokosc - ramka.leftMargin() - ramka.rightMargin();
}

double LinijkaTekstu::XZPozycji(double pozycja) const
{
    // Both points are mapped into the window, so the difference is the viewport's offset from the
    // ruler, whatever widgets lie between them. For example, a viewport at window x 30 and a ruler
    // at 10 give 20; with a frame margin of 4 and no scroll, XZPozycji(0) is 24.
    const QPoint poczatek =
        m_pole->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return poczatek.x() + m_pole->document()->rootFrame()->frameFormat().leftMargin() -
           m_pole->horizontalScrollBar()->value() + pozycja;
}

double LinijkaTekstu::PozycjaZX(double x) const
{
    // XZPozycji only adds a fixed offset, so subtracting its value at 0 inverts it.
    return x - XZPozycji(0);
}

void LinijkaTekstu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double szerokosc = szerokoscTekstu();
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.fillRect(QRectF(XZPozycji(0), 3, szerokosc, height() - 6), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::WindowText));
    QFont maly = font();
    maly.setPixelSize(8);
    p.setFont(maly);
    // One tick every half centimetre: odd ticks are short lines and even ones show the whole
    // centimetre. For example, tick 3 is a line at 1.5 cm, and tick 4 shows "2" at about 151 px.
    for (int pol = 1; pol * PikseleNaCm / 2 < szerokosc; ++pol) {
        const double x = XZPozycji(pol * PikseleNaCm / 2);
        if (pol % 2)
            p.drawLine(QPointF(x, 10), QPointF(x, 14));
        else
            p.drawText(QRectF(x - 8, 6, 16, 12), Qt::AlignCenter, QString::number(pol / 2));
    }
    const QTextBlockFormat f = m_pole->textCursor().blockFormat();
    p.setBrush(palette().color(QPalette::Button));
    // While a mark is dragged, it is drawn at m_pozycja rather than where the format has it.
    const double lewy = m_ciagniety == Znacznik::Lewy ? m_pozycja : f.leftMargin();
    const double pierwszy =
        m_ciagniety == Znacznik::Pierwszy ? m_pozycja : f.leftMargin() + f.textIndent();
    const double prawy = m_ciagniety == Znacznik::Prawy ? m_pozycja : szerokosc - f.rightMargin();
    // The first-line triangle hangs from the top edge; the left and right ones stand on the
    // bottom.
    trojkat(p, XZPozycji(pierwszy), 1, true);
    trojkat(p, XZPozycji(lewy), height() - 1, false);
    trojkat(p, XZPozycji(prawy), height() - 1, false);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    const QList<QTextOption::Tab> tabulatory = f.tabPositions();
    for (int i = 0; i < tabulatory.size(); ++i) {
        const double x = XZPozycji(i == m_tabulator && m_ciagniety == Znacznik::Tabulator
                                       ? m_pozycja
                                       : tabulatory[i].position);
        p.drawLine(QPointF(x, height() - 9), QPointF(x, height() - 3));
        p.drawLine(QPointF(x, height() - 3), QPointF(x + 5, height() - 3));
    }
}

void LinijkaTekstu::mousePressEvent(QMouseEvent* zdarzenie)
{
    const double x = zdarzenie->position().x();
    // The upper half holds the first-line mark and the lower half the left and right marks, so
    // marks at the same x can still be taken apart.
    const bool gorna = zdarzenie->position().y() < height() / 2.0;
    const QTextBlockFormat f = m_pole->textCursor().blockFormat();
    const auto blisko = [this, x](double pozycja) {
        return std::abs(XZPozycji(pozycja) - x) <= Chwyt;
    };
    m_ciagniety = Znacznik::Brak;
    // Checked in this order: first line, left, right, then tab stops. The loop condition stops at
    // the first tab stop within reach.
    if (gorna && blisko(f.leftMargin() + f.textIndent()))
        m_ciagniety = Znacznik::Pierwszy;
    else if (!gorna && blisko(f.leftMargin()))
        m_ciagniety = Znacznik::Lewy;
    else if (!gorna && blisko(szerokoscTekstu() - f.rightMargin()))
        m_ciagniety = Znacznik::Prawy;
    const QList<QTextOption::Tab> tabulatory = f.tabPositions();
    for (int i = 0; m_ciagniety == Znacznik::Brak && i < tabulatory.size(); ++i) {
        if (blisko(tabulatory[i].position)) {
            m_ciagniety = Znacznik::Tabulator;
            m_tabulator = i;
        }
    }
    if (m_ciagniety == Znacznik::Brak) {
        // A new tab stop where the ruler was clicked.
        QList<QTextOption::Tab> nowe = tabulatory;
        // The new left tab is clamped to the text width, and the list is sorted by position.
        // Nothing is dragged afterwards.
        nowe.append(QTextOption::Tab(std::clamp(PozycjaZX(x), 0.0, szerokoscTekstu()),
                                     QTextOption::LeftTab));
        std::sort(nowe.begin(), nowe.end(),
                  [](const auto& a, const auto& b) { return a.position < b.position; });
        AkapityTekstu::UstawTabulatory(m_pole, nowe);
        return;
    }
    // The press only records the position; the mark is redrawn on the next move.
    m_pozycja = PozycjaZX(x);
}

void LinijkaTekstu::mouseMoveEvent(QMouseEvent* zdarzenie)
{
    if (m_ciagniety == Znacznik::Brak)
        return;
    m_pozycja = std::clamp(PozycjaZX(zdarzenie->position().x()), 0.0, szerokoscTekstu());
    update();
}

void LinijkaTekstu::mouseReleaseEvent(QMouseEvent* zdarzenie)
{
    if (m_ciagniety == Znacznik::Brak)
        return;
    const double y = zdarzenie->position().y();
    // A release more than 10 px above or below the ruler counts as off it; only tab stops use
    // that.
    upusc(std::clamp(PozycjaZX(zdarzenie->position().x()), 0.0, szerokoscTekstu()),
          y < -10 || y > height() + 10);
    m_ciagniety = Znacznik::Brak;
    m_tabulator = -1;
    update();
    // Focus goes back to the editor so typing can go on.
    m_pole->setFocus();
}

void LinijkaTekstu::upusc(double pozycja, bool pozaLinijka)
{
    // In points, taken from the caret paragraph; UstawWciecia then gives these values to every
    // selected paragraph.
    AkapityTekstu::Akapit a = AkapityTekstu::akapit(m_pole->textCursor().blockFormat());
    const double punkty = pozycja * AkapityTekstu::PunktyNaPiksel;
    const double pierwszyWiersz = a.lewe + a.pierwszy;
    switch (m_ciagniety) {
    case Znacznik::Pierwszy:
        a.pierwszy = punkty - a.lewe;
        break;
    case Znacznik::Lewy:
        // The first line keeps its place, as on a word processor's ruler.
        a.lewe = punkty;
        // For example, with lewe 36 and pierwszy -18 the first line is at 18. Dragging left to 54
        // gives pierwszy 18 - 54 = -36, so the first line stays at 18.
        a.pierwszy = pierwszyWiersz - punkty;
        break;
    case Znacznik::Prawy:
        // The right indent is the distance from the text's right edge. For example, a 600 px text
        // is 450 pt, so a drop at 400 pt gives 50.
        a.prawe = std::max(0.0, szerokoscTekstu() * AkapityTekstu::PunktyNaPiksel - punkty);
        break;
    case Znacznik::Tabulator: {
        QList<QTextOption::Tab> tabulatory = m_pole->textCursor().blockFormat().tabPositions();
        if (m_tabulator >= 0 && m_tabulator < tabulatory.size()) {
            if (pozaLinijka)
                tabulatory.removeAt(m_tabulator);
            else
                tabulatory[m_tabulator].position = pozycja;
        }
        AkapityTekstu::UstawTabulatory(m_pole, tabulatory);
        return;
    }
    case Znacznik::Brak:
        return;
    }
    AkapityTekstu::UstawWciecia(m_pole, a);
}
