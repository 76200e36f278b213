#pragma once

#include "platform/rtf/RamkiAkapitu.h"

#include <QColor>
#include <QList>
#include <QTextListFormat>
#include <QTextOption>

class QTextBlock;
class QTextBlockFormat;
class QTextCursor;
class QTextEdit;

// What the paragraph commands do to the paragraphs of an editor's selection.
// Lengths are in points; the document keeps printout pixels (1/96 inch).
namespace AkapityTekstu
{

constexpr double PunktyNaPiksel = 72.0 / 96.0;

// The paragraphs the selection touches (the caret's one without a selection).
QList<QTextBlock> bloki(const QTextCursor& kursor);

// The horizontal alignment alone: an alignment set from the tool bar also
// carries Qt::AlignAbsolute, which says nothing about the side.
Qt::Alignment wyrownanie(const QTextBlockFormat& format);
void UstawWyrownanie(QTextEdit* pole, Qt::Alignment strona);

// Bullets or numbers of that style on, or any list off.
void UstawListe(QTextEdit* pole, QTextListFormat::Style styl, bool wlacz);
bool jestWypunktowanie(QTextListFormat::Style styl);
// The list of that exact style (a new one, or the caret's list restyled).
void UstawStylListy(QTextEdit* pole, QTextListFormat::Style styl);
// The whole paragraph in or out by indent levels.
void ZmienPoziom(QTextEdit* pole, int krok);
// The first line by the step in points, kept within 0..najwiecej.
void ZmienWciecieWiersza(QTextEdit* pole, int krok, int najwiecej);

struct Akapit {
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    double lewe = 0; // indents
    double prawe = 0;
    double pierwszy = 0; // of the first line, from the left indent
    double przed = 0;    // spacing
    double po = 0;
    int interlinia = 100; // per cent
};
Akapit akapit(const QTextBlockFormat& format);
void UstawAkapit(QTextEdit* pole, const Akapit& wartosci);
// The indents alone (lewe, prawe, pierwszy), as the ruler moves them: each
// paragraph keeps its own alignment, spacing and line height.
void UstawWciecia(QTextEdit* pole, const Akapit& wartosci);
void UstawInterlinie(QTextEdit* pole, int procent);
int interlinia(const QTextBlockFormat& format);
void UstawOdstepy(QTextEdit* pole, double przed, double po);
// Lines not broken at the right edge when wrap is off.
void UstawZawijanie(QTextEdit* pole, bool zawijaj);

// Shading behind the paragraphs; an invalid colour takes it away.
void UstawKolorTla(QTextEdit* pole, const QColor& kolor);

struct Ramki {
    double gora = 0; // line widths; 0: no line on that side
    double dol = 0;
    double lewa = 0;
    double prawa = 0;
    // How each side's line is drawn.
    RamkiAkapitu::Styl stylGora = RamkiAkapitu::Styl::Pojedyncza;
    RamkiAkapitu::Styl stylDol = RamkiAkapitu::Styl::Pojedyncza;
    RamkiAkapitu::Styl stylLewa = RamkiAkapitu::Styl::Pojedyncza;
    RamkiAkapitu::Styl stylPrawa = RamkiAkapitu::Styl::Pojedyncza;
    QColor kolor = Qt::black;
    double odstep = 0; // between the text and the lines
    bool operator==(const Ramki&) const = default;
};
Ramki ramki(const QTextBlockFormat& format);
void UstawRamki(QTextEdit* pole, const Ramki& wartosci);

void UstawTabulatory(QTextEdit* pole, const QList<QTextOption::Tab>& tabulatory);

// A paragraph holding only a line across the text, and the caret after it.
void WstawLiniePozioma(QTextEdit* pole);

} // namespace AkapityTekstu
