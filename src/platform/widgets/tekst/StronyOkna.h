#pragma once

// What the paragraph and table dialogs share: their pages as tabs above OK
// and "Anuluj", and the lines of a frame's four sides.

#include <QCheckBox>
#include <QString>

#include <array>

class QDialog;
class QFormLayout;
class QGroupBox;
class QTabWidget;
class QWidget;

namespace StronyOkna
{

// The tab widget for the dialog's pages; its tabs all show at once.
QTabWidget* zakladki(QDialog* okno);
// The pages above the buttons OK and "Anuluj".
void ulozZPrzyciskami(QDialog* okno, QTabWidget* strony);

// The check boxes of the sides: top, bottom, left, right.
using Boki = std::array<QCheckBox*, 4>;

// A side's check box, on when the side has a line.
QCheckBox* bok(const QString& tekst, double szerokosc, QWidget* strona);
// The sides in two rows above the lines' properties.
QGroupBox* grupaLinii(const QString& tytul, const Boki& boki, QFormLayout* cechy, QWidget* strona);

// The sides' widths as the check boxes say: the width given where one is on.
template <typename Ramki> void odczytajBoki(Ramki& ramki, const Boki& boki, double szerokosc)
{
    ramki.gora = boki[0]->isChecked() ? szerokosc : 0;
    ramki.dol = boki[1]->isChecked() ? szerokosc : 0;
    ramki.lewa = boki[2]->isChecked() ? szerokosc : 0;
    ramki.prawa = boki[3]->isChecked() ? szerokosc : 0;
}

} // namespace StronyOkna
