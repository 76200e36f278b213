/*
 * Table properties dialog. The constructor builds two tabs from a table's properties, the selected
 * cells' lines and the cell background. The getters read the widgets back into the same types and
 * convert points shown in the dialog to the pixels stored. Tab order is the Strona order, which
 * PokazStrone relies on.
 */
#include "platform/widgets/tekst/OknoTabeli.h"

#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/tekst/PrzyciskKoloru.h"
#include "platform/widgets/tekst/StronyOkna.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The dialog shows points but the values are kept in pixels. At 72/96 = 0.75, a 4 px margin shows
// as 3 pkt, and 3 pkt comes back as 4 px.
constexpr double PunktyNaPiksel = 72.0 / 96.0;
// Same order as the alignment combo's items.
const Qt::Alignment Wyrownania[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

// A point field from 0 to do_ in steps of 0.25. A starting value above do_ is clamped by the spin
// box.
QDoubleSpinBox* punkty(double wartosc, double do_, QWidget* rodzic)
{
    auto* pole = new QDoubleSpinBox(rodzic);
    pole->setRange(0, do_);
    pole->setDecimals(2);
    pole->setSingleStep(0.25);
    pole->setSuffix(QStringLiteral(" pkt"));
    pole->setValue(wartosc);
    return pole;
}

// A check box that turns on when its colour is picked.
QHBoxLayout* tlo(QCheckBox* pole, PrzyciskKoloru* kolor)
{
    // Picking a colour also checks the box, so the chosen colour is actually returned.
    QObject::connect(kolor, &PrzyciskKoloru::zmieniony, pole, [pole] { pole->setChecked(true); });
    auto* uklad = new QHBoxLayout;
    uklad->addWidget(pole);
    uklad->addWidget(kolor);
    uklad->addStretch(1);
    return uklad;
}

} // namespace

OknoTabeli::OknoTabeli(const TabeleTekstu::Wlasciwosci& tabela,
                       const TabeleTekstu::RamkiKomorki& ramki, const QColor& tloKomorki,
                       QWidget* rodzic)
    : QDialog(rodzic)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("OknoTabeli"));
    setWindowTitle(QStringLiteral("Właściwości tabeli"));
    // Tabs are added in the order of the Strona enum, so each enum value is its tab index.
    Strony = StronyOkna::zakladki(this);
    Strony->addTab(stronaTabeli(tabela), QStringLiteral("Tabela"));
    Strony->addTab(stronaKomorek(ramki, tloKomorki), QStringLiteral("Komórki"));
    StronyOkna::ulozZPrzyciskami(this, Strony);
}

QWidget* OknoTabeli::stronaTabeli(const TabeleTekstu::Wlasciwosci& w)
{
    auto* strona = new QWidget(this);
    SpinSzerokosc = new QSpinBox(strona);
    // The width is a percentage; a stored value outside 5–100 is clamped when set.
    SpinSzerokosc->setRange(5, 100);
    SpinSzerokosc->setSuffix(QStringLiteral(" %"));
    SpinSzerokosc->setValue(w.szerokosc);
    ComboBoxWyrownanie = new QComboBox(strona);
    ComboBoxWyrownanie->addItems(
        {QStringLiteral("Do lewej"), QStringLiteral("Do środka"), QStringLiteral("Do prawej")});
    for (int i = 0; i < 3; ++i)
        if (w.wyrownanie == Wyrownania[i])
            ComboBoxWyrownanie->setCurrentIndex(i);
    SpinMargines = punkty(w.marginesKomorek * PunktyNaPiksel, 30, strona);
    SpinOdstep = punkty(w.odstepKomorek * PunktyNaPiksel, 30, strona);
    CheckTloTabeli = new QCheckBox(QStringLiteral("Tło tabeli"), strona);
    // An invalid colour means no background. The box starts unchecked and the button starts at
    // white, ready for when the box is turned on.
    CheckTloTabeli->setChecked(w.tlo.isValid());
    KolorTabeli = new PrzyciskKoloru(w.tlo.isValid() ? w.tlo : QColor(Qt::white),
                                     QStringLiteral("Kolor tła tabeli"), strona);
    auto* uklad = new QFormLayout(strona);
    uklad->addRow(QStringLiteral("Szerokość:"), SpinSzerokosc);
    uklad->addRow(QStringLiteral("Wyrównanie:"), ComboBoxWyrownanie);
    uklad->addRow(QStringLiteral("Margines komórek:"), SpinMargines);
    uklad->addRow(QStringLiteral("Odstęp między komórkami:"), SpinOdstep);
    uklad->addRow(tlo(CheckTloTabeli, KolorTabeli));
    return strona;
}

QWidget* OknoTabeli::stronaKomorek(const TabeleTekstu::RamkiKomorki& r, const QColor& tloKomorki)
{
    auto* strona = new QWidget(this);
    CheckGora = StronyOkna::bok(QStringLiteral("Górna"), r.gora, strona);
    CheckDol = StronyOkna::bok(QStringLiteral("Dolna"), r.dol, strona);
    CheckLewa = StronyOkna::bok(QStringLiteral("Lewa"), r.lewa, strona);
    CheckPrawa = StronyOkna::bok(QStringLiteral("Prawa"), r.prawa, strona);
    // The thickness field starts at the widest side. For sides 0, 1.5, 0 and 0.5 it starts at 1.5;
    // with no lines it starts at 0.75.
    const double grubosc = std::max({r.gora, r.dol, r.lewa, r.prawa});
    SpinGrubosc = punkty(grubosc > 0 ? grubosc : 0.75, 6, strona);
    KolorLinii = new PrzyciskKoloru(r.kolor, QStringLiteral("Kolor linii"), strona);
    CheckTloKomorki = new QCheckBox(QStringLiteral("Tło komórek"), strona);
    CheckTloKomorki->setChecked(tloKomorki.isValid());
    // With no cell background, the button starts at light grey.
    KolorKomorki = new PrzyciskKoloru(tloKomorki.isValid() ? tloKomorki : QColor(230, 230, 230),
                                      QStringLiteral("Kolor tła komórki"), strona);

    auto* cechy = new QFormLayout;
    cechy->addRow(QStringLiteral("Grubość:"), SpinGrubosc);
    cechy->addRow(QStringLiteral("Kolor:"), KolorLinii);
    auto* linie =
        StronyOkna::grupaLinii(QStringLiteral("Linie zaznaczonych komórek"),
                               {CheckGora, CheckDol, CheckLewa, CheckPrawa}, cechy, strona);
    auto* uklad = new QVBoxLayout(strona);
    uklad->addWidget(linie);
    uklad->addLayout(tlo(CheckTloKomorki, KolorKomorki));
    uklad->addStretch(1);
    return strona;
}

void OknoTabeli::PokazStrone(Strona strona)
{
    Strony->setCurrentIndex(strona);
}

TabeleTekstu::Wlasciwosci OknoTabeli::Wlasciwosci() const
{
    TabeleTekstu::Wlasciwosci w;
    w.szerokosc = SpinSzerokosc->value();
    // The max(0, …) guard reads a current index of -1 as left alignment.
    w.wyrownanie = Wyrownania[std::max(0, ComboBoxWyrownanie->currentIndex())];
    w.marginesKomorek = SpinMargines->value() / PunktyNaPiksel;
    w.odstepKomorek = SpinOdstep->value() / PunktyNaPiksel;
    // An unchecked box gives an invalid colour, meaning no background, whatever colour the button
    // holds.
    w.tlo = CheckTloTabeli->isChecked() ? KolorTabeli->Kolor() : QColor();
    return w;
}

TabeleTekstu::RamkiKomorki OknoTabeli::RamkiKomorki() const
{
    TabeleTekstu::RamkiKomorki r;
    // All four side boxes are read with the one thickness from SpinGrubosc.
    StronyOkna::odczytajBoki(r, {CheckGora, CheckDol, CheckLewa, CheckPrawa}, SpinGrubosc->value());
    r.kolor = KolorLinii->Kolor();
    return r;
}

QColor OknoTabeli::TloKomorki() const
{
    return CheckTloKomorki->isChecked() ? KolorKomorki->Kolor() : QColor();
}
