#include "printing/UnitKartaWydruk.h"

#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QDateEdit* wyborDaty(const QString& nazwa, const QDate& data, QWidget* rodzic)
{
    auto* pole = new QDateEdit(data, rodzic);
    pole->setObjectName(nazwa);
    pole->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    pole->setCalendarPopup(true);
    return pole;
}

QCheckBox* pole(const QString& tekst, const QString& nazwa, QWidget* rodzic)
{
    auto* wynik = new QCheckBox(tekst, rodzic);
    wynik->setObjectName(nazwa);
    return wynik;
}

} // namespace

TFormKartaPacjenta::TFormKartaPacjenta(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormKartaPacjenta"));
    setWindowTitle(QStringLiteral("Wydruk karty pacjenta"));

    const QDate dzis = QDate::currentDate();
    AdvOfficeCheckBoxOd =
        pole(QStringLiteral("Data od"), QStringLiteral("AdvOfficeCheckBoxOd"), this);
    DateTimePickerOd =
        wyborDaty(QStringLiteral("DateTimePickerOd"), QDate(dzis.year(), dzis.month(), 1), this);
    AdvOfficeCheckBoxDo =
        pole(QStringLiteral("Data do"), QStringLiteral("AdvOfficeCheckBoxDo"), this);
    DateTimePickerDo = wyborDaty(QStringLiteral("DateTimePickerDo"), dzis, this);
    AdvOfficeCheckBoxPokazDate = pole(QStringLiteral("Pokaż na wydruku datę wydruku"),
                                      QStringLiteral("AdvOfficeCheckBoxPokazDate"), this);

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    ButtonZamknij->setObjectName(QStringLiteral("ButtonZamknij"));
    ButtonZamknij->setAutoDefault(false);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormKartaPacjenta::ButtonOKClick);
    connect(ButtonZamknij, &QPushButton::clicked, this, &TFormKartaPacjenta::ButtonZamknijClick);

    auto* daty = new QGridLayout;
    daty->addWidget(AdvOfficeCheckBoxOd, 0, 0);
    daty->addWidget(DateTimePickerOd, 0, 1);
    daty->addWidget(AdvOfficeCheckBoxDo, 1, 0);
    daty->addWidget(DateTimePickerDo, 1, 1);
    daty->setColumnStretch(2, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ButtonOK);
    przyciski->addWidget(ButtonZamknij);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(daty);
    uklad->addWidget(AdvOfficeCheckBoxPokazDate);
    uklad->addSpacing(8);
    uklad->addLayout(przyciski);
    UstawRozmiarOkna(this, sizeHint().expandedTo(QSize(340, 0)));
}

void TFormKartaPacjenta::Wyczysc()
{
    zatwierdzono = false;
}

void TFormKartaPacjenta::ButtonOKClick()
{
    zatwierdzono = true;
    dataOd = DateTimePickerOd->date();
    dataDo = DateTimePickerDo->date();
    if (!AdvOfficeCheckBoxDo->isChecked())
        dataDo = QDate::currentDate().addDays(10);
    if (!AdvOfficeCheckBoxOd->isChecked())
        dataOd = QDate(1899, 12, 31);
    pokazDate = AdvOfficeCheckBoxPokazDate->isChecked();
    accept();
}

void TFormKartaPacjenta::ButtonZamknijClick()
{
    zatwierdzono = false;
    reject();
}
