#include "platform/widgets/PomocnikiWidzetow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

QPushButton* przycisk(const QString& nazwa, const QString& tekst, QWidget* rodzic,
                      EnterNaPrzycisku enter)
{
    auto* p = new QPushButton(tekst, rodzic);
    p->setObjectName(nazwa);
    // Left alone, a button of a dialog takes Enter whenever it has the focus.
    if (enter == EnterNaPrzycisku::Nie)
        p->setAutoDefault(false);
    return p;
}

QToolButton* przyciskNarzedzi(const QString& nazwa, const QString& tekst, QWidget* rodzic)
{
    auto* p = new QToolButton(rodzic);
    p->setObjectName(nazwa);
    p->setText(tekst);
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
    pole->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    pole->setCalendarPopup(true);
    return pole;
}

QLabel* etykieta(const QString& tekst, QWidget* pole)
{
    auto* napis = new QLabel(tekst, pole->parentWidget());
    napis->setObjectName(pole->objectName() + QLatin1String("Label"));
    napis->setBuddy(pole);
    return napis;
}

QFormLayout* ukladFormularza()
{
    auto* uklad = new QFormLayout;
    uklad->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    uklad->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return uklad;
}
