#include "platform/widgets/WyborZatwierdzany.h"

#include <QKeyEvent>
#include <QWheelEvent>

WyborZatwierdzany::WyborZatwierdzany(QWidget* rodzic) : QComboBox(rodzic)
{
    connect(this, &QComboBox::activated, this, [this](int indeks) {
        if (!m_wybranoZListy)
            return;
        m_wybranoZListy = false;
        Q_EMIT zatwierdzono(indeks);
    });
}

void WyborZatwierdzany::hidePopup()
{
    // The open list closes before it reports the item clicked or confirmed
    // with Enter; closed with Esc or a click elsewhere it reports nothing, and
    // the next key or wheel turn clears the mark.
    m_wybranoZListy = true;
    QComboBox::hidePopup();
}

void WyborZatwierdzany::keyPressEvent(QKeyEvent* zdarzenie)
{
    m_wybranoZListy = false;
    const bool enter = zdarzenie->key() == Qt::Key_Return || zdarzenie->key() == Qt::Key_Enter;
    // The keypad's Enter comes with its own modifier.
    const bool bezModyfikatorow = (zdarzenie->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && bezModyfikatorow && !isEditable()) {
        Q_EMIT zatwierdzono(currentIndex());
        return;
    }
    QComboBox::keyPressEvent(zdarzenie);
}

void WyborZatwierdzany::wheelEvent(QWheelEvent* zdarzenie)
{
    m_wybranoZListy = false;
    QComboBox::wheelEvent(zdarzenie);
}
