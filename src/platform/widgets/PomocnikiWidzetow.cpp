/*
 * Builds the named widgets the windows share, and gives buttons an Enter key of their own.
 * EnterNaciskaPrzycisk marks a button with a dynamic property and attaches an EnterNaFokusie
 * filter, a child of the button, and przycisk() and przyciskNarzedzi() pass each button they make
 * through it. The other helpers create a widget in the given parent, set its object name and a few
 * settings, and return it; pokazZakladke hides or shows a page's tab.
 */
#include "platform/widgets/PomocnikiWidzetow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace
{

// Qt's auto-default buttons would press on Enter too, but a dialog without a
// default button then makes the last one that had the focus its default, and
// Enter in an edit presses it long after.
class EnterNaFokusie : public QObject
{
public:
    // As the button's child, the filter is deleted with the button, and it is installed on that
    // one button only.
    explicit EnterNaFokusie(QAbstractButton* przycisk) : QObject(przycisk), m_przycisk(przycisk)
    {
        przycisk->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (obiekt != m_przycisk || zdarzenie->type() != QEvent::KeyPress)
            return false;
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        const bool enter = klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
        // Shift, Ctrl or Alt with Enter is left to the button and the window. The keypad's Enter
        // carries KeypadModifier, which is masked off so that it counts as plain Enter. A disabled
        // button lets the key pass on.
        if (!enter || (klawisz->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            !m_przycisk->isEnabled())
            return false;
        // click() does what a mouse click does, toggling a checkable button and emitting clicked;
        // returning true keeps the key from going on to the button or the dialog.
        m_przycisk->click();
        return true;
    }

private:
    QAbstractButton* m_przycisk;
};

} // namespace

void EnterNaciskaPrzycisk(QAbstractButton* przycisk)
{
    // Once per button, however often it is asked.
    const char* const znacznik = "kestrinEnterNaFokusie";
    // A dynamic property on the button records that its filter exists, so a second call adds no
    // second filter.
    if (przycisk->property(znacznik).toBool())
        return;
    przycisk->setProperty(znacznik, true);
    new EnterNaFokusie(przycisk);
}

QPushButton* przycisk(const QString& nazwa, const QString& tekst, QWidget* rodzic)
{
    auto* p = new QPushButton(tekst, rodzic);
    p->setObjectName(nazwa);
    // Not auto-default, so focus on the button never makes it the dialog's default; Enter on it
    // comes from the filter instead.
    p->setAutoDefault(false);
    EnterNaciskaPrzycisk(p);
    return p;
}

QToolButton* przyciskNarzedzi(const QString& nazwa, const QString& tekst, QWidget* rodzic)
{
    auto* p = new QToolButton(rodzic);
    p->setObjectName(nazwa);
    p->setText(tekst);
    EnterNaciskaPrzycisk(p);
    return p;
}

QCheckBox* poleWyboru(const QString& nazwa, const QString& tekst, QWidget* rodzic)
{
    auto* pole = new QCheckBox(tekst, rodzic);
    pole->setObjectName(nazwa);
    return pole;
}

QLineEdit* edycja(const QString& nazwa, QWidget* rodzic)
{
    auto* pole = new QLineEdit(rodzic);
    pole->setObjectName(nazwa);
    return pole;
}

QDateEdit* wyborDaty(const QString& nazwa, const QDate& data, QWidget* rodzic)
{
    auto* pole = new QDateEdit(data, rodzic);
    pole->setObjectName(nazwa);
    // Day and month are zero-padded to two digits, the year written with four, all joined by
    // dashes.
    pole->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    pole->setCalendarPopup(true);
    return pole;
}

QLabel* etykieta(const QString& tekst, QWidget* pole)
{
    // The edit must have its parent and its name before this call: the caption is made in that
    // parent and named after the edit, so "nazwa" gives "nazwaLabel".
    auto* napis = new QLabel(tekst, pole->parentWidget());
    napis->setObjectName(pole->objectName() + QLatin1String("Label"));
    // The buddy lets a mnemonic in tekst (an &) move the focus to the edit.
    napis->setBuddy(pole);
    return napis;
}

QFormLayout* ukladFormularza()
{
    // Made without a parent; the widget it is set on then owns it.
    auto* uklad = new QFormLayout;
    uklad->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    uklad->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return uklad;
}

void pokazZakladke(QTabWidget* zakladki, QWidget* strona, bool widoczna)
{
    const int indeks = zakladki->indexOf(strona);
    zakladki->setTabVisible(indeks, widoczna);
    zakladki->setTabEnabled(indeks, widoczna);
}
