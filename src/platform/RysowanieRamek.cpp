#include "platform/RysowanieRamek.h"

#include "platform/rtf/RamkiAkapitu.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Borders are in points; the document is laid out in pixels of 1/96 inch.
constexpr qreal PikseleNaPunkt = 96.0 / 72.0;

// The room a line and its distance take, in pixels.
qreal miejsce(const QTextBlockFormat& format, RamkiAkapitu::Bok bok)
{
    const qreal grubosc = RamkiAkapitu::grubosc(format, bok);
    if (grubosc <= 0)
        return 0;
    return (grubosc + format.doubleProperty(RamkiAkapitu::Odstep)) * PikseleNaPunkt;
}

bool takieSameRamki(const QTextBlockFormat& a, const QTextBlockFormat& b)
{
    using RamkiAkapitu::Bok;
    for (const Bok bok : {Bok::Gora, Bok::Dol, Bok::Lewa, Bok::Prawa})
        if (RamkiAkapitu::szerokosc(a, bok) != RamkiAkapitu::szerokosc(b, bok) ||
            RamkiAkapitu::styl(a, bok) != RamkiAkapitu::styl(b, bok))
            return false;
    return RamkiAkapitu::kolor(a) == RamkiAkapitu::kolor(b) &&
           a.doubleProperty(RamkiAkapitu::Odstep) == b.doubleProperty(RamkiAkapitu::Odstep) &&
           a.leftMargin() == b.leftMargin() && a.rightMargin() == b.rightMargin();
}

// Both paragraphs in the body, or in the same table cell.
bool wJednymMiejscu(const QTextBlock& a, const QTextBlock& b)
{
    const QTextCursor ka(a);
    const QTextCursor kb(b);
    if (ka.currentFrame() != kb.currentFrame())
        return false;
    const QTextTable* tabela = ka.currentTable();
    return !tabela || tabela->cellAt(a.position()) == tabela->cellAt(b.position());
}

bool razem(const QTextBlock& a, const QTextBlock& b)
{
    return a.isValid() && b.isValid() && RamkiAkapitu::maRamke(b.blockFormat()) &&
           takieSameRamki(a.blockFormat(), b.blockFormat()) && wJednymMiejscu(a, b);
}

// The paragraph's text between its indents: the layout's rectangle starts
// at the frame's left edge and leaves the margins above and below out.
QRectF obszarTekstu(QAbstractTextDocumentLayout* uklad, const QTextBlock& blok)
{
    const QRectF caly = uklad->blockBoundingRect(blok);
    const QTextLayout* wiersze = blok.layout();
    if (!wiersze || wiersze->lineCount() == 0)
        return caly;
    const QTextLine pierwszy = wiersze->lineAt(0);
    const qreal lewo = caly.left() + pierwszy.x() - blok.blockFormat().textIndent();
    const qreal prawo = caly.left() + pierwszy.x() + pierwszy.width();
    return QRectF(lewo, caly.top(), prawo - lewo, caly.height());
}

// One box round the text of a run of paragraphs: the lines outside it at
// their distance, each line at least one pixel of the device wide, so that a
// thin line still shows on the screen.
void rysujRamke(QPainter& painter, const QRectF& tekst, const QTextBlockFormat& format)
{
    using RamkiAkapitu::Bok;
    using RamkiAkapitu::Styl;
    const qreal piksel = 1 / std::max(0.01, std::abs(painter.deviceTransform().m22()));
    const auto grubosc = [&](Bok bok) -> qreal {
        const qreal punkty = RamkiAkapitu::szerokosc(format, bok);
        if (punkty <= 0)
            return 0;
        const qreal linia = std::max(piksel, punkty * PikseleNaPunkt);
        switch (RamkiAkapitu::styl(format, bok)) {
        case Styl::Gruba:
            return std::max(piksel, 2 * punkty * PikseleNaPunkt);
        case Styl::Podwojna:
            return 3 * linia;
        default:
            return linia;
        }
    };
    const qreal odstep = format.doubleProperty(RamkiAkapitu::Odstep) * PikseleNaPunkt;
    const qreal gora = grubosc(Bok::Gora);
    const qreal dol = grubosc(Bok::Dol);
    const qreal lewa = grubosc(Bok::Lewa);
    const qreal prawa = grubosc(Bok::Prawa);
    // The box the lines go round: the text and the distance on the sides
    // that have a line.
    const QRectF wnetrze = tekst.adjusted(lewa > 0 ? -odstep : 0, gora > 0 ? -odstep : 0,
                                          prawa > 0 ? odstep : 0, dol > 0 ? odstep : 0);
    const QRectF zewnatrz = wnetrze.adjusted(-lewa, -gora, prawa, dol);
    const QColor kolor = RamkiAkapitu::kolor(format);
    // The inner line of a double side meets the inner lines of the sides
    // beside it, or the inner edge of their single ones.
    const auto doWnetrza = [&](Bok bok, qreal szerokosc) {
        return RamkiAkapitu::styl(format, bok) == Styl::Podwojna ? szerokosc * 2 / 3 : szerokosc;
    };
    const qreal lewyKoniec = doWnetrza(Bok::Lewa, lewa);
    const qreal prawyKoniec = doWnetrza(Bok::Prawa, prawa);
    const qreal gornyKoniec = doWnetrza(Bok::Gora, gora);
    const qreal dolnyKoniec = doWnetrza(Bok::Dol, dol);
    if (gora > 0)
        RysujLinieBoku(painter, QRectF(zewnatrz.left(), zewnatrz.top(), zewnatrz.width(), gora),
                       Qt::Horizontal, RamkiAkapitu::styl(format, Bok::Gora), kolor, true,
                       lewyKoniec, prawyKoniec);
    if (dol > 0)
        RysujLinieBoku(painter, QRectF(zewnatrz.left(), wnetrze.bottom(), zewnatrz.width(), dol),
                       Qt::Horizontal, RamkiAkapitu::styl(format, Bok::Dol), kolor, false,
                       lewyKoniec, prawyKoniec);
    if (lewa > 0)
        RysujLinieBoku(painter, QRectF(zewnatrz.left(), zewnatrz.top(), lewa, zewnatrz.height()),
                       Qt::Vertical, RamkiAkapitu::styl(format, Bok::Lewa), kolor, true,
                       gornyKoniec, dolnyKoniec);
    if (prawa > 0)
        RysujLinieBoku(painter, QRectF(wnetrze.right(), zewnatrz.top(), prawa, zewnatrz.height()),
                       Qt::Vertical, RamkiAkapitu::styl(format, Bok::Prawa), kolor, false,
                       gornyKoniec, dolnyKoniec);
}

// How far beyond the text a paragraph's lines may reach, in pixels.
qreal zasiegLinii(const QTextBlockFormat& format)
{
    using RamkiAkapitu::Bok;
    qreal linie = 20;
    for (const Bok bok : {Bok::Gora, Bok::Dol, Bok::Lewa, Bok::Prawa})
        linie = std::max(linie, RamkiAkapitu::grubosc(format, bok));
    return (format.doubleProperty(RamkiAkapitu::Odstep) + linie) * PikseleNaPunkt;
}

Qt::PenStyle stylPiora(RamkiAkapitu::Styl styl)
{
    using RamkiAkapitu::Styl;
    switch (styl) {
    case Styl::Kropkowana:
        return Qt::DotLine;
    case Styl::Kreskowana:
        return Qt::DashLine;
    case Styl::KreskaKropka:
        return Qt::DashDotLine;
    case Styl::KreskaDwieKropki:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Calls dalej(tekst, format) for each box of the document, in the
// document's order: a paragraph with lines, or a run of paragraphs with the
// same lines, which share one box as word processors draw them.
template <typename Dalej> void kazdaRamka(QTextDocument* dokument, Dalej&& dalej)
{
    QAbstractTextDocumentLayout* uklad = dokument->documentLayout();
    for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
        const QTextBlockFormat format = blok.blockFormat();
        if (!RamkiAkapitu::maRamke(format))
            continue;
        QRectF tekst = obszarTekstu(uklad, blok);
        while (razem(blok, blok.next())) {
            blok = blok.next();
            tekst.setBottom(uklad->blockBoundingRect(blok).bottom());
        }
        dalej(tekst, format);
    }
}

// Lines reach beyond the text by their distance and width.
QRectF zasiegRamki(const QRectF& tekst, const QTextBlockFormat& format)
{
    const qreal zasieg = zasiegLinii(format);
    return tekst.adjusted(-zasieg, -zasieg, zasieg, zasieg);
}

} // namespace

void RysujLinieBoku(QPainter& painter, const QRectF& pas, Qt::Orientation kierunek,
                    RamkiAkapitu::Styl styl, const QColor& kolor, bool zewnatrzNaPoczatku,
                    qreal skrocPoczatek, qreal skrocKoniec)
{
    using RamkiAkapitu::Styl;
    const bool poziomo = kierunek == Qt::Horizontal;
    const qreal grubosc = poziomo ? pas.height() : pas.width();
    if (styl == Styl::Podwojna) {
        const qreal linia = grubosc / 3;
        const qreal zewnetrzna = zewnatrzNaPoczatku ? 0 : grubosc - linia;
        const qreal wewnetrzna = zewnatrzNaPoczatku ? grubosc - linia : 0;
        if (poziomo) {
            painter.fillRect(QRectF(pas.left(), pas.top() + zewnetrzna, pas.width(), linia), kolor);
            painter.fillRect(QRectF(pas.left() + skrocPoczatek, pas.top() + wewnetrzna,
                                    pas.width() - skrocPoczatek - skrocKoniec, linia),
                             kolor);
        } else {
            painter.fillRect(QRectF(pas.left() + zewnetrzna, pas.top(), linia, pas.height()),
                             kolor);
            painter.fillRect(QRectF(pas.left() + wewnetrzna, pas.top() + skrocPoczatek, linia,
                                    pas.height() - skrocPoczatek - skrocKoniec),
                             kolor);
        }
        return;
    }
    const Qt::PenStyle pioro = stylPiora(styl);
    if (pioro == Qt::SolidLine) {
        painter.fillRect(pas, kolor);
        return;
    }
    // Dots and dashes in units of the line's width, along its middle.
    painter.save();
    painter.setPen(QPen(kolor, grubosc, pioro, Qt::FlatCap));
    const QPointF srodek = pas.center();
    if (poziomo)
        painter.drawLine(QPointF(pas.left(), srodek.y()), QPointF(pas.right(), srodek.y()));
    else
        painter.drawLine(QPointF(srodek.x(), pas.top()), QPointF(srodek.x(), pas.bottom()));
    painter.restore();
}

void RysujRamkiAkapitow(QPainter& painter, QTextDocument* dokument, const QRectF& wycinek)
{
    if (!dokument)
        return;
    kazdaRamka(dokument, [&](const QRectF& tekst, const QTextBlockFormat& format) {
        if (zasiegRamki(tekst, format).intersects(wycinek))
            rysujRamke(painter, tekst, format);
    });
}

RamkiDokumentu::RamkiDokumentu(QTextDocument* dokument)
{
    if (!dokument)
        return;
    kazdaRamka(dokument, [&](const QRectF& tekst, const QTextBlockFormat& format) {
        m_ramki.push_back({tekst, zasiegRamki(tekst, format), format});
    });
    m_odGory.resize(m_ramki.size());
    for (size_t i = 0; i < m_ramki.size(); ++i)
        m_odGory[i] = int(i);
    // Boxes side by side (paragraphs in the cells of a table row) and boxes
    // of several pages overlap: a box is passed over only when every box
    // before it in this order ends above the part drawn.
    std::stable_sort(m_odGory.begin(), m_odGory.end(), [this](int a, int b) {
        return m_ramki[size_t(a)].zasieg.normalized().top() <
               m_ramki[size_t(b)].zasieg.normalized().top();
    });
    qreal najnizszy = -std::numeric_limits<qreal>::infinity();
    m_najnizszy.reserve(m_odGory.size());
    for (const int i : m_odGory) {
        najnizszy = std::max(najnizszy, m_ramki[size_t(i)].zasieg.normalized().bottom());
        m_najnizszy.push_back(najnizszy);
    }
}

void RamkiDokumentu::rysuj(QPainter& painter, const QRectF& wycinek) const
{
    const QRectF obszar = wycinek.normalized();
    const auto pierwszy = std::lower_bound(m_najnizszy.begin(), m_najnizszy.end(), obszar.top());
    std::vector<int> trafione;
    for (auto i = m_odGory.begin() + (pierwszy - m_najnizszy.begin()); i != m_odGory.end(); ++i) {
        const Ramka& ramka = m_ramki[size_t(*i)];
        if (ramka.zasieg.normalized().top() > obszar.bottom())
            break;
        if (ramka.zasieg.intersects(wycinek))
            trafione.push_back(*i);
    }
    // In the document's order, as the whole document is drawn: where two
    // boxes of different colours cross, the later one is on top.
    std::sort(trafione.begin(), trafione.end());
    for (const int i : trafione)
        rysujRamke(painter, m_ramki[size_t(i)].tekst, m_ramki[size_t(i)].format);
}

bool MaMiejsceNaRamki(const QTextDocument* dokument)
{
    if (!dokument)
        return true;
    for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
        const QTextBlockFormat format = blok.blockFormat();
        if (format.doubleProperty(RamkiAkapitu::MiejsceGora) !=
                miejsce(format, RamkiAkapitu::Bok::Gora) ||
            format.doubleProperty(RamkiAkapitu::MiejsceDol) !=
                miejsce(format, RamkiAkapitu::Bok::Dol))
            return false;
    }
    return true;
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
