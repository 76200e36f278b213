#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// The style table every printout is built with: 17 text styles and 15
// paragraph styles, addressed by their numbers (the builders of every printout
// use the same numbers, so the order is fixed). Sizes of indents and spacing
// are printout pixels (1/96 inch).

inline constexpr int LiczbaStylowTekstu = 17;
inline constexpr int LiczbaStylowAkapitu = 15;

struct StylTekstu {
    QString nazwa;
    QString czcionka;
    int punkty = 10;
    bool pogrubienie = false;
    bool kursywa = false;
    bool podkreslenie = false;
    bool kropkowane = false; // dotted underline in black
    QColor kolor{};          // invalid: the window-text colour
};

struct StylAkapitu {
    QString nazwa;
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    int wciecieLewe = 0;
    int wcieciePrawe = 0;
    int odstepPrzed = 0;
    int odstepPo = 0;
    // A single line over the paragraph, at this distance above its text; -1
    // for none.
    int liniaGorna = -1;
};

// Printout text is set letter by letter: no "fi" or "fl" drawn as one glyph,
// so a PDF is searched and copied from by its words.
inline constexpr QFont::StyleStrategy BezLigatur = QFont::PreferNoShaping;

// Out-of-range numbers give style 0.
const StylTekstu& StylTekstuNr(int numer);
const StylAkapitu& StylAkapituNr(int numer);

// The formats a QTextDocument needs for a style. The text format's font is
// sized in points; a document laid out at 96 dots per inch (see
// DokumentWydruku) turns 9 points into 12 pixels.
QTextCharFormat FormatTekstu(int numer);
QTextBlockFormat FormatAkapitu(int numer);
