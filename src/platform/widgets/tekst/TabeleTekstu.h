#pragma once

#include <QColor>
#include <QTextLength>

class QTextEdit;
class QTextTable;

// What the table commands do to the table at an editor's caret; outside a
// table they do nothing.
namespace TabeleTekstu
{

QTextTable* tabela(const QTextEdit* pole);

// Lines round every cell, the columns sharing the width.
void WstawTabele(QTextEdit* pole, int wiersze, int kolumny);
void WstawWiersz(QTextEdit* pole, bool ponizej);
void WstawKolumne(QTextEdit* pole, bool zPrawej);
void UsunWiersze(QTextEdit* pole);
void UsunKolumny(QTextEdit* pole);
void UsunTabele(QTextEdit* pole);
void ScalKomorki(QTextEdit* pole);
void PodzielKomorke(QTextEdit* pole);
void WyrownajWKomorce(QTextEdit* pole, Qt::Alignment pionowo);
// Visible lines of the table's cells, or none.
void UstawLinieTabeli(QTextEdit* pole, bool widoczne);
// Shading of the selected cells (the caret's one); invalid: none.
void UstawKolorKomorki(QTextEdit* pole, const QColor& kolor);
void UstawKolorTabeli(QTextEdit* pole, const QColor& kolor);
void UstawSzerokoscTabeli(QTextEdit* pole, int procent);

enum class Zaznacz { Tabela, Wiersze, Kolumny, Komorka };
void ZaznaczWTabeli(QTextEdit* pole, Zaznacz co);

// Lines of the selected cells, each side on its own, in points; 0: none.
struct RamkiKomorki {
    double gora = 0;
    double dol = 0;
    double lewa = 0;
    double prawa = 0;
    QColor kolor = Qt::black;
    bool operator==(const RamkiKomorki&) const = default;
};
RamkiKomorki ramkiKomorki(const QTextEdit* pole);
void UstawRamkiKomorek(QTextEdit* pole, const RamkiKomorki& ramki);

struct Wlasciwosci {
    int szerokosc = 100;        // per cent of the text width
    double marginesKomorek = 3; // printout pixels, as the table keeps it
    double odstepKomorek = 0;
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    QColor tlo; // invalid: none
};
Wlasciwosci wlasciwosci(const QTextTable* tabela);
void UstawWlasciwosci(QTextEdit* pole, const Wlasciwosci& w);

} // namespace TabeleTekstu
