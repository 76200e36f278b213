/*
 * Builds the paragraph dialog with two tabs, one for indents and spacing and one for borders and
 * shading, filled from an Akapit, a Ramki and a background colour. Akapit(), Ramki() and Tlo()
 * read the controls back. Values are shown in points, as the structs hold them. Combo box indices
 * map by position onto Wyrownania, Interlinie and RamkiAkapitu::Styl, so each array and its item
 * list must stay in the same order. The sides are four check boxes sharing one width spin box, one
 * style and one colour.
 */
#include "platform/widgets/tekst/OknoAkapitu.h"

#include "platform/RysowanieRamek.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/tekst/PrzyciskKoloru.h"
#include "platform/widgets/tekst/StronyOkna.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// A spin box in points with one decimal and a step of 1. The value is set after the range, so it
// is clamped into that range.
QDoubleSpinBox* punkty(double wartosc, double od, double do_, QWidget* rodzic)
{
    auto* pole = new QDoubleSpinBox(rodzic);
    pole->setRange(od, do_);
    pole->setDecimals(1);
    pole->setSingleStep(1);
    pole->setSuffix(QStringLiteral(" pkt"));
    pole->setValue(wartosc);
    return pole;
}

// The line styles as the border page offers them, in the order of
// RamkiAkapitu::Styl.
const char* const NazwyStylow[RamkiAkapitu::LiczbaStylow] = {
    "Pojedyncza",          "Gruba", "Podwójna", "Kropkowana", "Kreskowana", "Kreska-kropka",
    "Kreska-kropka-kropka"};

// A sample of the line as the printout draws it.
QIcon wzorLinii(RamkiAkapitu::Styl styl)
{
    // 48 by 12, the icon size set on the style combo box.
    QPixmap obraz(48, 12);
    obraz.fill(Qt::transparent);
    QPainter painter(&obraz);
    const qreal linia = 2;
    // A double line gets three line widths and a thick line two, centred vertically.
    const qreal grubosc = styl == RamkiAkapitu::Styl::Podwojna ? 3 * linia
                          : styl == RamkiAkapitu::Styl::Gruba  ? 2 * linia
                                                               : linia;
    RysujLinieBoku(painter, QRectF(0, (obraz.height() - grubosc) / 2, obraz.width(), grubosc),
                   Qt::Horizontal, styl, Qt::black);
    return QIcon(obraz);
}

// The style the paragraph's lines have: that of the first side with one.
RamkiAkapitu::Styl stylRamek(const AkapityTekstu::Ramki& r)
{
    // Sides are checked top, bottom, left, right; with no line on any side, Pojedyncza is used.
    const std::pair<double, RamkiAkapitu::Styl> boki[] = {
        {r.gora, r.stylGora}, {r.dol, r.stylDol}, {r.lewa, r.stylLewa}, {r.prawa, r.stylPrawa}};
    for (const auto& [szerokosc, styl] : boki)
        if (szerokosc > 0)
            return styl;
    return RamkiAkapitu::Styl::Pojedyncza;
}

const Qt::Alignment Wyrownania[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                    Qt::AlignJustify};
const int Interlinie[] = {100, 150, 200};

} // namespace

OknoAkapitu::OknoAkapitu(const AkapityTekstu::Akapit& akapit, const AkapityTekstu::Ramki& ramki,
                         const QColor& tlo, QWidget* rodzic)
    : QDialog(rodzic)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("OknoAkapitu"));
    setWindowTitle(QStringLiteral("Akapit"));
    Strony = StronyOkna::zakladki(this);
    Strony->addTab(stronaWciec(akapit), QStringLiteral("Wcięcia i odstępy"));
    Strony->addTab(stronaRamek(ramki, tlo), QStringLiteral("Obramowanie i cieniowanie"));
    StronyOkna::ulozZPrzyciskami(this, Strony);
}

QWidget* OknoAkapitu::stronaWciec(const AkapityTekstu::Akapit& a)
{
    auto* strona = new QWidget(this);
    ComboBoxWyrownanie = new QComboBox(strona);
    ComboBoxWyrownanie->addItems({QStringLiteral("Do lewej"), QStringLiteral("Do środka"),
                                  QStringLiteral("Do prawej"), QStringLiteral("Wyjustuj")});
    // An alignment not in Wyrownania leaves the first item, left, selected.
    for (int i = 0; i < 4; ++i)
        if (a.wyrownanie == Wyrownania[i])
            ComboBoxWyrownanie->setCurrentIndex(i);
    SpinLewe = punkty(a.lewe, 0, 500, strona);
    SpinPrawe = punkty(a.prawe, 0, 500, strona);
    // A negative first-line indent gives a hanging indent.
    SpinPierwszy = punkty(a.pierwszy, -500, 500, strona);
    SpinPrzed = punkty(a.przed, 0, 500, strona);
    SpinPo = punkty(a.po, 0, 500, strona);
    ComboBoxInterlinia = new QComboBox(strona);
    ComboBoxInterlinia->addItems(
        {QStringLiteral("Pojedyncza"), QStringLiteral("1,5 wiersza"), QStringLiteral("Podwójna")});
    m_interlinia = a.interlinia;
    // The nearest of the three choices: for example, 140 gives 1 (1,5) and 120 gives 0. The exact
    // value is kept in m_interlinia.
    m_wyborInterlinii = a.interlinia >= 175 ? 2 : a.interlinia >= 125 ? 1 : 0;
    ComboBoxInterlinia->setCurrentIndex(m_wyborInterlinii);

    auto* wciecia = new QGroupBox(QStringLiteral("Wcięcia"), strona);
    auto* w = new QFormLayout(wciecia);
    w->addRow(QStringLiteral("Z lewej:"), SpinLewe);
    w->addRow(QStringLiteral("Z prawej:"), SpinPrawe);
    w->addRow(QStringLiteral("Pierwszy wiersz:"), SpinPierwszy);
    auto* odstepy = new QGroupBox(QStringLiteral("Odstępy"), strona);
    auto* o = new QFormLayout(odstepy);
    o->addRow(QStringLiteral("Przed akapitem:"), SpinPrzed);
    o->addRow(QStringLiteral("Po akapicie:"), SpinPo);
    o->addRow(QStringLiteral("Interlinia:"), ComboBoxInterlinia);
    auto* uklad = new QVBoxLayout(strona);
    auto* gora = new QFormLayout;
    gora->addRow(QStringLiteral("Wyrównanie:"), ComboBoxWyrownanie);
    uklad->addLayout(gora);
    uklad->addWidget(wciecia);
    uklad->addWidget(odstepy);
    uklad->addStretch(1);
    return strona;
}

QWidget* OknoAkapitu::stronaRamek(const AkapityTekstu::Ramki& r, const QColor& tlo)
{
    auto* strona = new QWidget(this);
    CheckGora = StronyOkna::bok(QStringLiteral("Górna"), r.gora, strona);
    CheckDol = StronyOkna::bok(QStringLiteral("Dolna"), r.dol, strona);
    CheckLewa = StronyOkna::bok(QStringLiteral("Lewa"), r.lewa, strona);
    CheckPrawa = StronyOkna::bok(QStringLiteral("Prawa"), r.prawa, strona);
    // One width is shown for all sides: the widest one, or 0.5 when there is no line.
    const double grubosc = std::max({r.gora, r.dol, r.lewa, r.prawa});
    ComboBoxStylLinii = new QComboBox(strona);
    ComboBoxStylLinii->setObjectName(QStringLiteral("ComboBoxStylLinii"));
    ComboBoxStylLinii->setIconSize(QSize(48, 12));
    for (int i = 0; i < RamkiAkapitu::LiczbaStylow; ++i)
        ComboBoxStylLinii->addItem(wzorLinii(RamkiAkapitu::Styl(i)),
                                   QString::fromUtf8(NazwyStylow[i]));
    // The enum's value is used as the index, which matches the order of NazwyStylow.
    ComboBoxStylLinii->setCurrentIndex(int(stylRamek(r)));
    SpinGrubosc = punkty(grubosc > 0 ? grubosc : 0.5, 0.25, 6, strona);
    SpinGrubosc->setDecimals(2);
    SpinGrubosc->setSingleStep(0.25);
    // Set again: with one decimal a 3/4 point line was shown as 0.8.
    SpinGrubosc->setValue(grubosc > 0 ? grubosc : 0.5);
    SpinOdstep = punkty(r.odstep, 0, 31, strona);
    KolorRamek = new PrzyciskKoloru(r.kolor, QStringLiteral("Kolor linii"), strona);
    CheckTlo = new QCheckBox(QStringLiteral("Cieniowanie"), strona);
    CheckTlo->setChecked(tlo.isValid());
    // Without shading, light grey is offered as the starting colour and the box stays unchecked.
    KolorTla = new PrzyciskKoloru(tlo.isValid() ? tlo : QColor(230, 230, 230),
                                  QStringLiteral("Kolor tła akapitu"), strona);
    // Picking a colour turns shading on.
    connect(KolorTla, &PrzyciskKoloru::zmieniony, CheckTlo, [this] { CheckTlo->setChecked(true); });

    auto* cechy = new QFormLayout;
    cechy->addRow(QStringLiteral("Styl linii:"), ComboBoxStylLinii);
    cechy->addRow(QStringLiteral("Grubość:"), SpinGrubosc);
    cechy->addRow(QStringLiteral("Odstęp od tekstu:"), SpinOdstep);
    cechy->addRow(QStringLiteral("Kolor:"), KolorRamek);
    auto* linie = StronyOkna::grupaLinii(
        QStringLiteral("Linie"), {CheckGora, CheckDol, CheckLewa, CheckPrawa}, cechy, strona);
    auto* cien = new QGroupBox(QStringLiteral("Tło"), strona);
    auto* c = new QHBoxLayout(cien);
    c->addWidget(CheckTlo);
    c->addWidget(KolorTla);
    c->addStretch(1);
    auto* uklad = new QVBoxLayout(strona);
    uklad->addWidget(linie);
    uklad->addWidget(cien);
    uklad->addStretch(1);
    return strona;
}

void OknoAkapitu::PokazStrone(Strona strona)
{
    // The value is used as the tab index, so it has to match the order of the addTab calls in the
    // constructor.
    Strony->setCurrentIndex(strona);
}

AkapityTekstu::Akapit OknoAkapitu::Akapit() const
{
    AkapityTekstu::Akapit a;
    a.wyrownanie = Wyrownania[std::max(0, ComboBoxWyrownanie->currentIndex())];
    a.lewe = SpinLewe->value();
    a.prawe = SpinPrawe->value();
    a.pierwszy = SpinPierwszy->value();
    a.przed = SpinPrzed->value();
    a.po = SpinPo->value();
    // An unchanged choice returns the paragraph's own value, so 115% or a fixed height read as 100
    // is not replaced. A new choice takes 100, 150 or 200. max(0) covers the case where no item is
    // current.
    a.interlinia = ComboBoxInterlinia->currentIndex() == m_wyborInterlinii
                       ? m_interlinia
                       : Interlinie[std::max(0, ComboBoxInterlinia->currentIndex())];
    return a;
}

AkapityTekstu::Ramki OknoAkapitu::Ramki() const
{
    AkapityTekstu::Ramki r;
    StronyOkna::odczytajBoki(r, {CheckGora, CheckDol, CheckLewa, CheckPrawa}, SpinGrubosc->value());
    // One style for the sides with a line, as one width.
    const auto styl = RamkiAkapitu::Styl(std::max(0, ComboBoxStylLinii->currentIndex()));
    const auto stylBoku = [styl](double szerokosc) {
        // A side without a line gets Pojedyncza, the style UstawRamki stores as no property.
        return szerokosc > 0 ? styl : RamkiAkapitu::Styl::Pojedyncza;
    };
    r.stylGora = stylBoku(r.gora);
    r.stylDol = stylBoku(r.dol);
    r.stylLewa = stylBoku(r.lewa);
    r.stylPrawa = stylBoku(r.prawa);
    r.kolor = KolorRamek->Kolor();
    r.odstep = SpinOdstep->value();
    return r;
}

QColor OknoAkapitu::Tlo() const
{
    // Unchecked gives an invalid colour, which UstawKolorTla takes as removing the shading.
    return CheckTlo->isChecked() ? KolorTla->Kolor() : QColor();
}
