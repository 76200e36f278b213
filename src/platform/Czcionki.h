#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The fonts printouts are written in. Tahoma and MS Sans Serif come with
// Debian's fonts-wine, which keeps them in Wine's own folder where fontconfig
// does not look; they are loaded from there for this process. Arial is served
// by Liberation Sans. Runs once; later calls do nothing.
//
// Wine has no real bold Tahoma: its tahomabd.ttf draws regular-weight letters
// on bold spacing, and a regular face emboldened by Qt prints hardly heavier
// than regular text. Bold Tahoma is therefore a real bold face whose widths
// are close to Tahoma Bold's (DejaVu Sans Condensed Bold, else Liberation Sans
// Bold), filed under the family name "Tahoma", so every bold Tahoma run -- of
// the printout styles and of RTF texts alike -- prints in it.
void ZaladujCzcionki();

// Whether the machine draws text of the family rodzina in that family or in
// one that stands for it: an installed family, one Qt substitutes for it
// (Arial: Liberation Sans) or one fontconfig keeps for the name (Times New
// Roman: Liberation Serif). Text in a family the machine has nothing for is
// better shown in the document's default family than in whatever the system
// falls back to.
//
// Answers are kept for the process. A name not known yet is put to the
// system only while zapytania, the caller's allowance of such questions, is
// above zero, and takes one of it; with none left the name counts as
// unknown. A text naming thousands of fonts so costs the caller a few
// questions, not one each (one takes milliseconds, the layout of every
// paragraph in a family of its own would ask again for each).
bool RodzinaCzcionkiZnana(const QString& rodzina, int& zapytania);

// The folders searched for the Wine fonts, in order.
QStringList FolderyCzcionek();

// A TrueType or OpenType font's data made a face of another family: its
// family and style names replaced (the names the font database files it
// under), its maker taken from the family's regular face wzor, and its width
// class normal, so it is chosen as that family's face of its weight. Every
// other name and table is kept. Empty when the data is no font this can read.
QByteArray CzcionkaJakoKrojRodziny(const QByteArray& czcionka, const QByteArray& wzor,
                                   const QString& rodzina, const QString& styl);
