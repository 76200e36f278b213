/*
 * Takes the value the user can change in each control of a window into a hash keyed by the
 * control's address, and compares a fresh reading with the stored one. Zapamietaj replaces the
 * whole stored state, ZapamietajCzesc overwrites the entries of one part, and Zmieniony reports
 * any difference.
 */
#include "platform/widgets/StanKontrolek.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{

// What the user can change in a control; an invalid value for a control that
// holds none (a label, a push button).
QVariant wartosc(const QObject* kontrolka)
{
    // The order counts: QDateTimeEdit is itself a QAbstractSpinBox, so it is tested before that
    // class and compared by its date and time rather than by its text.
    if (const auto* e = qobject_cast<const QLineEdit*>(kontrolka))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(kontrolka))
        return c->currentText();
    if (const auto* d = qobject_cast<const QDateTimeEdit*>(kontrolka))
        return d->dateTime();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(kontrolka))
        return s->text();
    // Only a checkable button (a check box, a radio button, a toggle) has a value.
    if (const auto* b = qobject_cast<const QAbstractButton*>(kontrolka))
        return b->isCheckable() ? QVariant(b->isChecked()) : QVariant();
    // A read-only text view has none, as the user cannot change it.
    if (const auto* t = qobject_cast<const QTextEdit*>(kontrolka))
        return t->isReadOnly() ? QVariant() : QVariant(t->toHtml());
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(kontrolka))
        return p->isReadOnly() ? QVariant() : QVariant(p->toPlainText());
    return {};
}

} // namespace

QHash<const QObject*, QVariant> StanKontrolek::odczytaj(const QWidget* okno, const QWidget* czesc)
{
    QHash<const QObject*, QVariant> stan;
    // findChildren searches every descendant, not only direct children; czesc itself is not among
    // them.
    for (const QWidget* w : czesc->findChildren<QWidget*>()) {
        // A window opened from this one keeps its own values.
        if (w->window() != okno)
            continue;
        const QVariant v = wartosc(w);
        // Controls with no value are left out, so they never count as a change.
        if (v.isValid())
            stan.insert(w, v);
    }
    return stan;
}

void StanKontrolek::Zapamietaj(const QWidget* okno)
{
    m_stan = odczytaj(okno, okno);
}

void StanKontrolek::ZapamietajCzesc(const QWidget* czesc)
{
    const QHash<const QObject*, QVariant> teraz = odczytaj(czesc->window(), czesc);
    // insert overwrites the entries of controls in the part and leaves every other entry as it
    // was.
    for (auto it = teraz.begin(); it != teraz.end(); ++it)
        m_stan.insert(it.key(), it.value());
}

bool StanKontrolek::Zmieniony(const QWidget* okno) const
{
    // QHash equality compares both keys and values, so one edited field, or a control added or
    // removed since, gives true.
    return odczytaj(okno, okno) != m_stan;
}
