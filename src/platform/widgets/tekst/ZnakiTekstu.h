#pragma once

#include <QColor>

class QFont;
class QTextCharFormat;
class QTextEdit;

// What the character commands do to an editor's selection (or to what is
// typed next, without one).
namespace ZnakiTekstu
{

constexpr double PunktyNaPiksel = 72.0 / 96.0;

enum class Cecha { Pogrubienie, Kursywa, Podkreslenie, Przekreslenie, Nadkreslenie, Wersaliki };

enum class WielkoscLiter { Wielkie, Male, JakWZdaniu };

void polacz(QTextEdit* pole, const QTextCharFormat& format);
void UstawCeche(QTextEdit* pole, Cecha cecha, bool wlacz);
bool cecha(const QTextCharFormat& format, Cecha cecha);
void UstawCzcionke(QTextEdit* pole, const QString& rodzina);
void UstawRozmiar(QTextEdit* pole, double punkty);
// Next standard size up or down, or one point.
void ZmienRozmiar(QTextEdit* pole, bool wiekszy, bool oJedenPunkt);
// Size in points of a format, the document's default when it has none.
double punkty(const QTextCharFormat& format, const QFont& domyslna);
// All of the font dialog's choice.
void UstawFont(QTextEdit* pole, const QFont& czcionka);
void UstawKolorTekstu(QTextEdit* pole, const QColor& kolor);
// Highlight behind the text; an invalid colour takes it away.
void UstawKolorTla(QTextEdit* pole, const QColor& kolor);
void ZmienWielkoscLiter(QTextEdit* pole, WielkoscLiter wielkosc);

} // namespace ZnakiTekstu
