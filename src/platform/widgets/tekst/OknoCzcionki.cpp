/*
 * The advanced font dialog. The constructor reads one QTextCharFormat, resolved against the
 * editor's default font, into a set of widgets, and a sample label shows the result. Format()
 * builds a new format from the current widget values, and pokazPrzyklad() uses that same format to
 * redraw the sample. Every widget must exist before the first pokazPrzyklad() call, because
 * Format() reads all of them.
 */
#include "platform/widgets/tekst/OknoCzcionki.h"

#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/tekst/PrzyciskKoloru.h"
#include "platform/widgets/tekst/ZnakiTekstu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Index i is combo box item i, so this order must match the item list added to ComboBoxPolozenie.
const QTextCharFormat::VerticalAlignment Polozenia[] = {QTextCharFormat::AlignNormal,
                                                        QTextCharFormat::AlignSuperScript,
                                                        QTextCharFormat::AlignSubScript};

} // namespace

OknoCzcionki::OknoCzcionki(const QTextCharFormat& format, const QFont& domyslna, QWidget* rodzic)
    : QDialog(rodzic)
{
    UstawKolejnoscTab(this);
    using ZnakiTekstu::Cecha;
    setObjectName(QStringLiteral("OknoCzcionki"));
    setWindowTitle(QStringLiteral("Czcionka"));
    // Resolving against the default font fills in every property the format leaves unset, so the
    // face combo gets a complete font.
    const QFont czcionka = format.font().resolve(domyslna);
    ComboBoxCzcionka = new QFontComboBox(this);
    // The font is set before currentFontChanged is connected, so this call does not redraw a
    // sample label that does not exist yet.
    ComboBoxCzcionka->setCurrentFont(czcionka);
    SpinRozmiar = new QDoubleSpinBox(this);
    SpinRozmiar->setRange(1, 1638);
    SpinRozmiar->setDecimals(1);
    SpinRozmiar->setValue(ZnakiTekstu::punkty(format, domyslna));
    // Builds one style check box preset from the format. It is checked before toggled is
    // connected, so building it never calls pokazPrzyklad while LabelPrzyklad is still null.
    const auto cecha = [this, &format](const QString& tekst, Cecha c) {
        auto* pole = new QCheckBox(tekst, this);
        pole->setChecked(ZnakiTekstu::cecha(format, c));
        connect(pole, &QCheckBox::toggled, this, &OknoCzcionki::pokazPrzyklad);
        return pole;
    };
    CheckPogrubienie = cecha(QStringLiteral("Pogrubienie"), Cecha::Pogrubienie);
    CheckKursywa = cecha(QStringLiteral("Kursywa"), Cecha::Kursywa);
    CheckPodkreslenie = cecha(QStringLiteral("Podkreślenie"), Cecha::Podkreslenie);
    CheckPrzekreslenie = cecha(QStringLiteral("Przekreślenie"), Cecha::Przekreslenie);
    CheckNadkreslenie = cecha(QStringLiteral("Nadkreślenie"), Cecha::Nadkreslenie);
    CheckWersaliki = cecha(QStringLiteral("Wersaliki"), Cecha::Wersaliki);
    // A format with no foreground brush has no colour of its own, so the button starts at black.
    const QColor kolor = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                    : format.foreground().color();
    KolorTekstu = new PrzyciskKoloru(kolor, QStringLiteral("Kolor tekstu"), this);
    // Letter spacing in points, as RTF keeps it (\expndtw).
    SpinOdstepy = new QDoubleSpinBox(this);
    SpinOdstepy->setRange(-5, 20);
    SpinOdstepy->setDecimals(1);
    SpinOdstepy->setSingleStep(0.5);
    SpinOdstepy->setSuffix(QStringLiteral(" pkt"));
    // Only absolute spacing is stored in pixels and converted to points here; any other spacing
    // type shows 0. Format() divides by the same factor to turn the points back into pixels.
    SpinOdstepy->setValue(format.fontLetterSpacingType() == QFont::AbsoluteSpacing
                              ? format.fontLetterSpacing() * ZnakiTekstu::PunktyNaPiksel
                              : 0);
    ComboBoxPolozenie = new QComboBox(this);
    ComboBoxPolozenie->addItems(
        {QStringLiteral("Zwykłe"), QStringLiteral("Indeks górny"), QStringLiteral("Indeks dolny")});
    // With no match, the combo stays on its first item, Zwykłe.
    for (int i = 0; i < 3; ++i)
        if (format.verticalAlignment() == Polozenia[i])
            ComboBoxPolozenie->setCurrentIndex(i);
    LabelPrzyklad = new QLabel(QStringLiteral("AaBbĄąŁłŻż 123"), this);
    LabelPrzyklad->setObjectName(QStringLiteral("LabelPrzyklad"));
    LabelPrzyklad->setAlignment(Qt::AlignCenter);
    LabelPrzyklad->setMinimumHeight(56);
    LabelPrzyklad->setFrameShape(QFrame::StyledPanel);
    // These connections come after the initial setValue calls, so filling the dialog triggers no
    // redraw.
    connect(ComboBoxCzcionka, &QFontComboBox::currentFontChanged, this,
            &OknoCzcionki::pokazPrzyklad);
    connect(SpinRozmiar, &QDoubleSpinBox::valueChanged, this, &OknoCzcionki::pokazPrzyklad);
    connect(SpinOdstepy, &QDoubleSpinBox::valueChanged, this, &OknoCzcionki::pokazPrzyklad);

    auto* gora = new QFormLayout;
    gora->addRow(QStringLiteral("Czcionka:"), ComboBoxCzcionka);
    gora->addRow(QStringLiteral("Rozmiar:"), SpinRozmiar);
    auto* style = new QGroupBox(QStringLiteral("Styl"), this);
    auto* s = new QGridLayout(style);
    s->addWidget(CheckPogrubienie, 0, 0);
    s->addWidget(CheckKursywa, 0, 1);
    s->addWidget(CheckPodkreslenie, 1, 0);
    s->addWidget(CheckPrzekreslenie, 1, 1);
    s->addWidget(CheckNadkreslenie, 2, 0);
    s->addWidget(CheckWersaliki, 2, 1);
    auto* dol = new QFormLayout;
    dol->addRow(QStringLiteral("Kolor:"), KolorTekstu);
    dol->addRow(QStringLiteral("Odstępy między literami:"), SpinOdstepy);
    dol->addRow(QStringLiteral("Położenie:"), ComboBoxPolozenie);
    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(style);
    uklad->addLayout(dol);
    uklad->addWidget(LabelPrzyklad);
    uklad->addWidget(przyciski);
    // Draws the sample once for the starting values, after all widgets and the label exist.
    pokazPrzyklad();
}

// Each property is set even when it is off or the default, for example weight Normal or MixedCase.
// A merge therefore clears a style the selection had and that the dialog has turned off.
QTextCharFormat OknoCzcionki::Format() const
{
    QTextCharFormat f;
    f.setFontFamilies({ComboBoxCzcionka->currentFont().family()});
    f.setFontPointSize(SpinRozmiar->value());
    f.setFontWeight(CheckPogrubienie->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(CheckKursywa->isChecked());
    f.setFontUnderline(CheckPodkreslenie->isChecked());
    f.setFontStrikeOut(CheckPrzekreslenie->isChecked());
    f.setFontOverline(CheckNadkreslenie->isChecked());
    f.setFontCapitalization(CheckWersaliki->isChecked() ? QFont::AllUppercase : QFont::MixedCase);
    f.setForeground(KolorTekstu->Kolor());
    // 0 as well: the format is merged, so only a spacing of 0 takes away
    // the spacing the text had.
    f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    f.setFontLetterSpacing(SpinOdstepy->value() / ZnakiTekstu::PunktyNaPiksel);
    // The max(0, …) guard makes a current index of -1 read the first entry instead of going out of
    // the array.
    f.setVerticalAlignment(Polozenia[std::max(0, ComboBoxPolozenie->currentIndex())]);
    return f;
}

// Gives the sample label the full dialog font. The point size is capped so a large size stays
// readable; for example, 72 pt is shown at 28 pt.
void OknoCzcionki::pokazPrzyklad()
{
    QFont przyklad = Format().font();
    przyklad.setPointSizeF(std::min(SpinRozmiar->value(), 28.0));
    LabelPrzyklad->setFont(przyklad);
}
