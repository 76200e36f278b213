/*
 * Builds a window's Tab chain from its layouts. Porzadek walks the widgets depth-first, reading
 * grid and form layouts row by row and box layouts along their direction, and collects the
 * focusable controls. uporzadkuj chains them with setTabOrder and makes multi-line editors pass
 * Tab on, unless ZachowajTabulator marked them. A Straznik child, found by its object name so each
 * window gets at most one, repeats this on every Show and then focuses the first usable control if
 * nothing has the focus. ZachowajTabulator marks an editor with a property, keeps Tab as text in
 * it, and adds a filter that moves on with Ctrl+Tab.
 */
#include "platform/widgets/KolejnoscTab.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>

namespace
{

// A dynamic property set by ZachowajTabulator; uporzadkuj leaves editors that carry it alone.
const char* const WlasnoscTabulatora = "kestrinTabulatorWTekscie";
// The object name that marks the installed guard, so UstawKolejnoscTab adds at most one per
// window.
const char* const NazwaStraznika = "kestrinKolejnoscTab";

class Porzadek
{
public:
    explicit Porzadek(QWidget* okno) : m_okno(okno) {}

    QList<QWidget*> zbierz()
    {
        dodajWidget(m_okno);
        return m_lista;
    }

private:
    void dodajWidget(QWidget* w)
    {
        // The visited set stops repeats, because a widget can be reached both from a layout and
        // from children(). Other top-level windows are not entered.
        if (!w || m_odwiedzone.contains(w) || (w != m_okno && w->isWindow()))
            return;
        m_odwiedzone.insert(w);
        // The window itself is never listed. Plain group boxes and splitters are walked but not
        // listed themselves.
        if (w != m_okno && (w->focusPolicy() & Qt::TabFocus) && !jestKontenerem(w))
            m_lista.append(w);

        // For a tab widget the tab bar comes first, then each page in tab order.
        if (auto* zakladki = qobject_cast<QTabWidget*>(w)) {
            dodajWidget(zakladki->tabBar());
            for (int i = 0; i < zakladki->count(); ++i)
                dodajWidget(zakladki->widget(i));
        } else if (auto* przewijany = qobject_cast<QScrollArea*>(w)) {
            dodajWidget(przewijany->widget());
        } else if (auto* dzielnik = qobject_cast<QSplitter*>(w)) {
            for (int i = 0; i < dzielnik->count(); ++i)
                dodajWidget(dzielnik->widget(i));
        } else if (w->layout()) {
            // Layout items come first, in reading order; the children() loop below then adds only
            // what is not yet visited.
            dodajUklad(w->layout());
        } else if (w != m_okno && (w->focusPolicy() & Qt::TabFocus)) {
            // A compound control (a spin box, a combo box): its parts keep
            // their own order.
            return;
        }
        // Children outside every layout, in the order they were made.
        for (QObject* o : w->children())
            if (auto* dziecko = qobject_cast<QWidget*>(o))
                dodajWidget(dziecko);
    }

    static bool jestKontenerem(QWidget* w)
    {
        // A checkable group box has its own check box, so it stays in the chain.
        if (auto* grupa = qobject_cast<QGroupBox*>(w))
            return !grupa->isCheckable();
        // A tab widget and a scroll area stay in the chain: Tab into the one
        // lands on its tab bar, into the other lets the keys scroll it.
        return qobject_cast<QSplitter*>(w) != nullptr;
    }

    void dodajUklad(QLayout* uklad)
    {
        // Spacer items have neither a widget nor a layout and are skipped.
        for (QLayoutItem* element : elementyWKolejnosci(uklad)) {
            if (element->widget())
                dodajWidget(element->widget());
            else if (element->layout())
                dodajUklad(element->layout());
        }
    }

    // A grid and a form are read row by row, a box along its direction.
    static QList<QLayoutItem*> elementyWKolejnosci(QLayout* uklad)
    {
        struct Miejsce {
            int wiersz;
            int kolumna;
            QLayoutItem* element;
        };
        QList<Miejsce> miejsca;
        auto* siatka = qobject_cast<QGridLayout*>(uklad);
        auto* formularz = qobject_cast<QFormLayout*>(uklad);
        auto* pudelko = qobject_cast<QBoxLayout*>(uklad);
        const bool wstecz = pudelko && (pudelko->direction() == QBoxLayout::RightToLeft ||
                                        pudelko->direction() == QBoxLayout::BottomToTop);
        for (int i = 0; i < uklad->count(); ++i) {
            QLayoutItem* element = uklad->itemAt(i);
            if (!element)
                continue;
            int wiersz = 0;
            // In a box layout every item is on row 0 with its index as the column. A reversed box
            // negates the index so the sort runs backwards: items 0, 1, 2 of a RightToLeft box
            // sort as 2, 1, 0.
            int kolumna = wstecz ? -i : i;
            if (siatka) {
                int wiersze = 0;
                int kolumny = 0;
                // A spanning item is placed by its top-left cell.
                siatka->getItemPosition(i, &wiersz, &kolumna, &wiersze, &kolumny);
            } else if (formularz) {
                QFormLayout::ItemRole rola = QFormLayout::LabelRole;
                formularz->getItemPosition(i, &wiersz, &rola);
                // In a form row the label comes before the field; a SpanningRole item counts as
                // column 0.
                kolumna = rola == QFormLayout::FieldRole ? 1 : 0;
            }
            miejsca.append({wiersz, kolumna, element});
        }
        // The stable sort keeps the layout's own order among items at the same place.
        std::stable_sort(miejsca.begin(), miejsca.end(), [](const Miejsce& a, const Miejsce& b) {
            return a.wiersz != b.wiersz ? a.wiersz < b.wiersz : a.kolumna < b.kolumna;
        });
        QList<QLayoutItem*> elementy;
        for (const Miejsce& m : miejsca)
            elementy.append(m.element);
        return elementy;
    }

    QWidget* m_okno;
    QList<QWidget*> m_lista;
    QSet<QWidget*> m_odwiedzone;
};

QList<QWidget*> uporzadkuj(QWidget* okno)
{
    const QList<QWidget*> lista = Porzadek(okno).zbierz();
    // Links each pair of neighbours, so the chain follows the list; with fewer than two controls
    // nothing changes.
    for (qsizetype i = 1; i < lista.size(); ++i)
        QWidget::setTabOrder(lista[i - 1], lista[i]);

    // All descendant editors are changed, including ones not in the list.
    for (QTextEdit* pole : okno->findChildren<QTextEdit*>())
        if (!qobject_cast<QTextBrowser*>(pole) && !pole->property(WlasnoscTabulatora).toBool())
            pole->setTabChangesFocus(true);
    for (QPlainTextEdit* pole : okno->findChildren<QPlainTextEdit*>())
        if (!pole->property(WlasnoscTabulatora).toBool())
            pole->setTabChangesFocus(true);
    return lista;
}

// A window opens with the focus on its first control, unless it chose one.
void ustawPierwszy(QWidget* okno, const QList<QWidget*>& lista)
{
    // A focus widget already chosen wins, even one set by the constructor.
    if (okno->focusWidget())
        return;
    for (QWidget* w : lista) {
        // Hidden, disabled and non-Tab controls are skipped. isVisibleTo() checks against the
        // window, so the test holds during Show, before the window counts as visible.
        if (w->isVisibleTo(okno) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

class Straznik : public QObject
{
public:
    // Parented to the window, so it is destroyed with it.
    explicit Straznik(QWidget* okno) : QObject(okno)
    {
        setObjectName(QLatin1String(NazwaStraznika));
        okno->installEventFilter(this);
    }

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        // Reacts only to its own window's Show; returning false lets the event go on.
        if (zdarzenie->type() == QEvent::Show && obiekt == parent()) {
            auto* okno = static_cast<QWidget*>(obiekt);
            ustawPierwszy(okno, uporzadkuj(okno));
        }
        return false;
    }
};

} // namespace

void UstawKolejnoscTab(QWidget* okno)
{
    // Looks for the guard's name only among direct children, so repeated calls add no second
    // filter; the order is also set at once.
    if (!okno->findChild<QObject*>(QLatin1String(NazwaStraznika), Qt::FindDirectChildrenOnly))
        new Straznik(okno);
    uporzadkuj(okno);
}

namespace
{

// Ctrl+Tab out of an editor that keeps Tab as text; without it the keyboard
// could not leave the editor at all.
class WyjscieZTekstu : public QObject
{
public:
    explicit WyjscieZTekstu(QWidget* edytor) : QObject(edytor), m_edytor(edytor)
    {
        edytor->installEventFilter(this);
    }

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (obiekt != m_edytor || zdarzenie->type() != QEvent::KeyPress)
            return false;
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        const bool tab = klawisz->key() == Qt::Key_Tab || klawisz->key() == Qt::Key_Backtab;
        if (!tab || !(klawisz->modifiers() & Qt::ControlModifier))
            return false;
        const bool wstecz =
            klawisz->key() == Qt::Key_Backtab || (klawisz->modifiers() & Qt::ShiftModifier);
        QWidget* w = m_edytor;
        // Goes round the focus chain from the editor, skipping widgets of other windows and any
        // that are hidden, disabled, not Tab-focusable or have a focus proxy. If none qualifies,
        // the walk comes back to the editor and the focus stays there.
        do {
            w = wstecz ? w->previousInFocusChain() : w->nextInFocusChain();
        } while (w != m_edytor &&
                 !(w->window() == m_edytor->window() && w->isVisible() && w->isEnabled() &&
                   (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()));
        w->setFocus(wstecz ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // Consuming the key keeps the editor from handling it.
        return true;
    }

private:
    QWidget* m_edytor;
};

} // namespace

void ZachowajTabulator(QWidget* edytor)
{
    // The property also marks the installed filter, so a second call adds no second one.
    if (!edytor->property(WlasnoscTabulatora).toBool())
        new WyjscieZTekstu(edytor);
    edytor->setProperty(WlasnoscTabulatora, true);
    // Only these two editor types have setTabChangesFocus; any other widget just gets the mark and
    // the filter.
    if (auto* tekst = qobject_cast<QTextEdit*>(edytor))
        tekst->setTabChangesFocus(false);
    else if (auto* zwykly = qobject_cast<QPlainTextEdit*>(edytor))
        zwykly->setTabChangesFocus(false);
}
