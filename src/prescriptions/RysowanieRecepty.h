#pragma once

#include <QString>

class QPainter;
class _ReceptaInfo;

// The pieces of a prescription form that the page drawing hands out: bar
// codes, drug lines, the stamp as text or picture, and the entitlement code.
// They draw on any painter (printer, PDF, picture) in its device pixels; a
// real position or length becomes whole pixels by truncation when it is used.

// An Interleaved 2 of 5 code of the digits, its top-left corner at (lewy,
// gora), every wide element twice the module. A module outside 1..49 pixels
// becomes one pixel. Without a painter nothing is drawn and only the width is
// worked out. A text that is empty, odd in length or not all digits has no
// code: nothing is drawn and the width is 0.
double RysujKodKreskowy(QPainter* painter, double modul, double lewy, double gora,
                        const QString& cyfry, double wysokosc);

// The drug lines of the prescription in the column from lewy, wide
// szerokosc, the first in its slot at gora and each further one in its own
// slot (odstep apart) unless the text above runs longer. The payment level
// stands right of the column, moved by przesuniecieOdplatnosci div 3, unless
// ukryjOdplatnosc. The caller sets the font face and height.
void RysujLeki(const _ReceptaInfo& recepta, QPainter& painter, double lewy, double gora,
               double szerokosc, double odstep, int przesuniecieOdplatnosci, bool ukryjOdplatnosc);

// The six stamp lines of the prescription's profile, centred on srodek, the
// first with its top at gora, in the painter's font face at that height. An
// empty line keeps its place.
void RysujPieczatke(const _ReceptaInfo& recepta, QPainter& painter, double gora, double srodek,
                    double wysokoscCzcionki);

// The picture scaled into the box without distortion: at the box's top,
// filling its width, or its height and centred across. False when there is
// no file name, the file does not read or the picture has no size.
bool RysujObraz(QPainter& painter, const QString& plik, int lewy, int gora, double szerokosc,
                double wysokosc);

// The entitlement code: the prescription's entitlement text up to its first
// "-", trimmed ("IB - inwalidzi wojenni" gives "IB").
QString KodUprawnien(const _ReceptaInfo& recepta);

// Sizes the painter's font by its cell height (ascent and descent, internal
// leading included) in device pixels, as every text of the form is sized.
void UstawWysokoscCzcionki(QPainter& painter, int wysokosc);
// The height of a line of text in the painter's font, in whole pixels.
int WysokoscTekstu(const QPainter& painter);
