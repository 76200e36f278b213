#include "platform/widgets/ListaOdnosnikow.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPen>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace
{

// The label marks the link the keyboard is on as the style says, by default
// with a thin dotted frame that is easily missed; here it takes the selection
// colour behind it and a solid frame.
class StylOdnosnika : public QProxyStyle
{
public:
    int styleHint(StyleHint wskazowka, const QStyleOption* opcja, const QWidget* widzet,
                  QStyleHintReturn* wynik) const override
    {
        auto* wariant = qstyleoption_cast<QStyleHintReturnVariant*>(wynik);
        if (wskazowka != SH_TextControl_FocusIndicatorTextCharFormat || !wariant || !widzet)
            return QProxyStyle::styleHint(wskazowka, opcja, widzet, wynik);
        const QColor kolor = widzet->palette().color(QPalette::Highlight);
        QColor tlo = kolor;
        tlo.setAlpha(80);
        QTextCharFormat format;
        format.setBackground(tlo);
        format.setProperty(QTextFormat::OutlinePen, QPen(kolor, 1));
        wariant->variant = QVariant::fromValue<QTextFormat>(format);
        return 1;
    }
};

} // namespace

ListaOdnosnikow::ListaOdnosnikow(QWidget* rodzic) : QLabel(rodzic)
{
    auto* styl = new StylOdnosnika;
    styl->setParent(this);
    setStyle(styl);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
}

QList<ListaOdnosnikow::Odnosnik> ListaOdnosnikow::odnosniki() const
{
    // The label lays its text out in a document of the same HTML, so the
    // positions are those of its selection.
    QTextDocument dokument;
    dokument.setHtml(text());
    QList<Odnosnik> lista;
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            // A link split into fragments (a bold part) counts once.
            if (!lista.isEmpty() && lista.constLast().adres == format.anchorHref() &&
                it != blok.begin())
                continue;
            lista.append({fragment.position(), format.anchorHref()});
        }
    }
    return lista;
}

int ListaOdnosnikow::LiczbaOdnosnikow() const
{
    return int(odnosniki().size());
}

int ListaOdnosnikow::BiezacyOdnosnik() const
{
    if (!hasSelectedText())
        return -1;
    const int poczatek = selectionStart();
    const QList<Odnosnik> lista = odnosniki();
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].poczatek == poczatek)
            return int(i);
    return -1;
}

void ListaOdnosnikow::wybierz(int indeks)
{
    const int ile = LiczbaOdnosnikow();
    if (ile == 0)
        return;
    indeks = qBound(0, indeks, ile - 1);
    // The label moves its keyboard focus a link at a time, from the one it
    // is on, or from before the first when it is on none.
    int biezacy = BiezacyOdnosnik();
    if (biezacy < 0) {
        // A new text starts before the first link (the same text again would
        // change nothing). The label fills its document only when it is laid
        // out, and moves over the links of the document it has.
        const QString html = text();
        clear();
        setText(html);
        sizeHint();
    }
    for (; biezacy < indeks; ++biezacy)
        QLabel::focusNextPrevChild(true);
    for (; biezacy > indeks; --biezacy)
        QLabel::focusNextPrevChild(false);
    m_ostatni = indeks;
}

void ListaOdnosnikow::UstawOdnosniki(const QString& html)
{
    const int byl = BiezacyOdnosnik();
    if (byl >= 0)
        m_ostatni = byl;
    setText(html);
    if (hasFocus())
        wybierz(m_ostatni);
}

void ListaOdnosnikow::keyPressEvent(QKeyEvent* zdarzenie)
{
    const int biezacy = BiezacyOdnosnik();
    switch (zdarzenie->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        wybierz(biezacy < 0 ? m_ostatni : biezacy - 1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        wybierz(biezacy < 0 ? m_ostatni : biezacy + 1);
        return;
    case Qt::Key_Home:
        wybierz(0);
        return;
    case Qt::Key_End:
        wybierz(LiczbaOdnosnikow() - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (biezacy >= 0) {
            m_ostatni = biezacy;
            Q_EMIT linkActivated(odnosniki().at(biezacy).adres);
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(zdarzenie);
}

void ListaOdnosnikow::focusInEvent(QFocusEvent* zdarzenie)
{
    QLabel::focusInEvent(zdarzenie);
    // Coming back from a window it opened, or from Shift+Tab, the list shows
    // the link the user was on; from Tab its first one.
    if (zdarzenie->reason() == Qt::TabFocusReason)
        wybierz(0);
    else if (zdarzenie->reason() != Qt::MouseFocusReason)
        wybierz(zdarzenie->reason() == Qt::BacktabFocusReason ? LiczbaOdnosnikow() - 1 : m_ostatni);
}

bool ListaOdnosnikow::focusNextPrevChild(bool dalej)
{
    // Tab leaves the list as it leaves any other control; the arrows go
    // through its links.
    const int biezacy = BiezacyOdnosnik();
    if (biezacy >= 0)
        m_ostatni = biezacy;
    return QWidget::focusNextPrevChild(dalej);
}
