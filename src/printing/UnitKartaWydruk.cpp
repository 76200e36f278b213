/*
 * Asks for the date range and the print-date option of the patient card printout. ButtonOKClick
 * turns the two checkbox-and-date rows and the print-date box into dataOd, dataDo and pokazDate,
 * then accepts. ButtonZamknijClick rejects. The widgets keep their state between shows and Wyczysc
 * resets only zatwierdzono, so the caller clears it before each show and reads the dates only when
 * it is true.
 */
#include "printing/UnitKartaWydruk.h"

#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormKartaPacjenta::TFormKartaPacjenta(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormKartaPacjenta"));
    setWindowTitle(QStringLiteral("Wydruk karty pacjenta"));

    // Read once, so both pickers start from the same day: "Data od" at the first day of the
    // current month, "Data do" at today.
    const QDate dzis = QDate::currentDate();
    AdvOfficeCheckBoxOd =
        poleWyboru(QStringLiteral("AdvOfficeCheckBoxOd"), QStringLiteral("Data od"), this);
    DateTimePickerOd =
        wyborDaty(QStringLiteral("DateTimePickerOd"), QDate(dzis.year(), dzis.month(), 1), this);
    AdvOfficeCheckBoxDo =
        poleWyboru(QStringLiteral("AdvOfficeCheckBoxDo"), QStringLiteral("Data do"), this);
    DateTimePickerDo = wyborDaty(QStringLiteral("DateTimePickerDo"), dzis, this);
    AdvOfficeCheckBoxPokazDate = poleWyboru(QStringLiteral("AdvOfficeCheckBoxPokazDate"),
                                            QStringLiteral("Pokaż na wydruku datę wydruku"), this);

    ButtonOK = przycisk(QStringLiteral("ButtonOK"), QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonZamknij = przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), this);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormKartaPacjenta::ButtonOKClick);
    connect(ButtonZamknij, &QPushButton::clicked, this, &TFormKartaPacjenta::ButtonZamknijClick);

    auto* daty = new QGridLayout;
    daty->addWidget(AdvOfficeCheckBoxOd, 0, 0);
    daty->addWidget(DateTimePickerOd, 0, 1);
    daty->addWidget(AdvOfficeCheckBoxDo, 1, 0);
    daty->addWidget(DateTimePickerDo, 1, 1);
    // Column 2 takes the spare width, which keeps each picker next to its checkbox.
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
    // The window is at least 340 px wide even when its natural size is narrower.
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
    // An unticked box overrides its picker, so a range left open at one end still has two dates to
    // compare.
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
