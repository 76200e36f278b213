#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <limits>

// Pictures from files and documents, read at the size they are used at.
//
// A camera photograph or a page scanned at 600 dpi holds tens of megapixels;
// decoded whole it needs more memory than Qt's image readers allow, and the
// work grows with every pixel. Every picture the program shows or prints is
// read here: its declared size is checked before any pixel is decoded, a
// JPEG is scaled while it is decoded, and a picture too large to read in a
// moment is refused with a Polish reason instead of holding the program up.

// A bound on one side only, as for a picture fitted to a column's width.
constexpr int ObrazBezGranicy = std::numeric_limits<int>::max();

// Pixels a picture may have when it has to be decoded whole (PNG, BMP, TIFF,
// GIF): an A3 page scanned at 600 dpi has 70 million. A JPEG counts the
// pixels it is decoded at, an eighth of its sides at the least.
constexpr qint64 NajwiecejPikseliObrazu = 80'000'000;

struct WczytanyObraz {
    QImage obraz;                // upright, no larger than asked; null when not read
    QSize wlasny;                // the picture's own size, upright; invalid when unknown
    QString blad;                // why it was not read, in Polish; empty when it was
    QByteArray format;           // as Qt names it: "jpeg", "png", ...
    bool przeksztalcony = false; // turned or mirrored by its EXIF orientation
    bool zaDuzy = false;         // refused for its size alone
};

// The picture turned upright as its EXIF orientation says and scaled to fit
// in najwiekszy with its shape kept; never enlarged. A picture that is no
// picture, is damaged or is too large gives a null image and the reason.
WczytanyObraz WczytajObraz(const QString& plik, const QSize& najwiekszy);
WczytanyObraz WczytajObraz(const QByteArray& dane, const QSize& najwiekszy);

// What WczytajObraz would say of the file, from its header alone: the
// picture's own size, or why it cannot be read at a size fitting in
// najwiekszy. No pixel is decoded, so a picture that is damaged further on
// passes.
WczytanyObraz SprawdzObraz(const QString& plik, const QSize& najwiekszy);

// The size a picture of that size gets when fitted in najwiekszy: the side
// that binds fills it to the pixel, the other is cut to a whole pixel, at
// least one. A picture that fits keeps its size.
QSize RozmiarWObszarze(const QSize& wlasny, const QSize& najwiekszy);
