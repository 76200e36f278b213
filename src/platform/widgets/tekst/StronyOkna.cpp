/*
 * Builds the pieces the paragraph and table dialogs share: a tab widget for the pages, OK and
 * Anuluj below it wired to accept and reject, and the side check boxes gathered in a group above a
 * form of line properties.
 */
#include "platform/widgets/tekst/StronyOkna.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace StronyOkna
{

QTabWidget* zakladki(QDialog* okno)
{
    auto* strony = new QTabWidget(okno);
    // Without scroll buttons no tab can be scrolled out of view.
    strony->setUsesScrollButtons(false);
    return strony;
}

void ulozZPrzyciskami(QDialog* okno, QTabWidget* strony)
{
    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, okno);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QObject::connect(przyciski, &QDialogButtonBox::accepted, okno, &QDialog::accept);
    QObject::connect(przyciski, &QDialogButtonBox::rejected, okno, &QDialog::reject);
    auto* uklad = new QVBoxLayout(okno);
    uklad->addWidget(strony);
    uklad->addWidget(przyciski);
}

QCheckBox* bok(const QString& tekst, double szerokosc, QWidget* strona)
{
    auto* pole = new QCheckBox(tekst, strona);
    // Any width above zero counts as a line; zero or a negative width leaves the box off.
    pole->setChecked(szerokosc > 0);
    return pole;
}

QGroupBox* grupaLinii(const QString& tytul, const Boki& boki, QFormLayout* cechy, QWidget* strona)
{
    auto* linie = new QGroupBox(tytul, strona);
    auto* l = new QGridLayout(linie);
    l->addWidget(boki[0], 0, 0);
    l->addWidget(boki[1], 0, 1);
    l->addWidget(boki[2], 1, 0);
    l->addWidget(boki[3], 1, 1);
    // The properties span both columns of the third row, under top and bottom, then left and
    // right.
    l->addLayout(cechy, 2, 0, 1, 2);
    return linie;
}

} // namespace StronyOkna
