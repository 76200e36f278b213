/*
 * A dialog for picking one symbol from a fixed list. The constructor lays out one button per
 * character of Symbole() in a grid that is Kolumny wide. A click calls Wybierz, which stores the
 * choice in m_wybrany and shows it large in LabelPodglad; the caller reads Wybrany() once the
 * dialog has been accepted.
 */
#include "platform/widgets/tekst/OknoSymbolu.h"

#include "platform/widgets/KolejnoscTab.h"
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Grid width: symbol i goes to row i / 16, column i % 16. For example, index 17 lands on row 1,
// column 1.
constexpr int Kolumny = 16;

} // namespace

QString OknoSymbolu::Symbole()
{
    // The constructor gives each QChar its own button, so every entry here must be a single UTF-16
    // unit.
    return QStringLiteral("©®™§¶°±×÷·•…–—„”«»‹›‰€£$¥¢µ¹²³¼½¾←↑→↓↔⇒≈≠≤≥∞√∑Ω"
                          "αβγδεθλπσφωΑΒΓΔΘΛΠΣΦ☎✆✉✓✗★☆♀♂†‡");
}

OknoSymbolu::OknoSymbolu(const QFont& czcionka, QWidget* rodzic) : QDialog(rodzic)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("OknoSymbolu"));
    setWindowTitle(QStringLiteral("Symbol"));
    auto* siatka = new QGridLayout;
    siatka->setSpacing(2);
    QFont duza = czcionka;
    duza.setPointSize(14);
    const QString symbole = Symbole();
    for (int i = 0; i < symbole.size(); ++i) {
        const QString znak = symbole.mid(i, 1);
        auto* przycisk = new QToolButton(this);
        przycisk->setText(znak);
        przycisk->setFont(duza);
        przycisk->setFixedSize(32, 32);
        // The tooltip is the character code in upper-case hex, padded to four digits; for example,
        // code 0xE9 gives "U+00E9".
        przycisk->setToolTip(
            QStringLiteral("U+%1").arg(znak.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper());
        // A click only selects and previews the symbol; it does not close the dialog.
        connect(przycisk, &QToolButton::clicked, this, [this, znak] { Wybierz(znak); });
        siatka->addWidget(przycisk, i / Kolumny, i % Kolumny);
    }
    LabelPodglad = new QLabel(this);
    LabelPodglad->setObjectName(QStringLiteral("LabelPodglad"));
    QFont podglad = czcionka;
    podglad.setPointSize(28);
    LabelPodglad->setFont(podglad);
    LabelPodglad->setAlignment(Qt::AlignCenter);
    LabelPodglad->setMinimumHeight(52);
    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Wstaw"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addWidget(LabelPodglad);
    uklad->addWidget(przyciski);
    // Preselects the first symbol, so Wybrany() is not empty for a non-empty list even if the user
    // clicks nothing.
    Wybierz(symbole.left(1));
}

void OknoSymbolu::Wybierz(const QString& znak)
{
    m_wybrany = znak;
    LabelPodglad->setText(znak);
}
