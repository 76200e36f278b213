#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// Photographs of examinations. The picture files live in the photo folder
// (the setting gPicturePath when it names an existing folder, else
// gFolderZdjecia beside the data file); an examination keeps each copy's full
// path. The program never deletes a picture file.

// Copies the picture into the photo folder under a name no file there has yet
// ("skan.jpg", "skan (1).jpg", ...) and gives the path to store. A picture
// already in the photo folder, or any picture while there is no photo folder,
// is referenced where it lies. "" when the copy fails.
QString KopiujZdjecie(const QString& zrodlo);

// An existing file for a stored photo path: the path itself, else a file of
// the same name in the photo folder of the setting, else in gFolderZdjecia
// (the data file or its folder may have moved). "" when none is found.
QString ZnajdzZdjecie(const QString& sciezka);

// Where a picture of that size is drawn inside the usable area: scaled to fit
// without distortion, at the area's top, centred across when it is taller
// than the area. The side that fits fills the area to the pixel.
QRect ProstokatMiniatury(int szerokosc, int wysokosc, const QRect& obszar);

// A photograph as a thumbnail shows it: decoded no larger than it is drawn in
// an area of that size (see ProstokatMiniatury), upright as its EXIF
// orientation says, so a camera's 40-megapixel picture costs no more than a
// small one. Kept while the file keeps its path, modification time and size:
// the next call for the same area gives the same image without reading the
// file. A null image when the file cannot be read.
struct MiniaturaZdjecia {
    QImage obraz;
    QSize wlasny; // the picture's own size, upright
};
MiniaturaZdjecia WczytajMiniature(const QString& plik, const QSize& obszar);

// Draws the picture scaled into the box (left, top, right, bottom; right and
// bottom exclusive) less the margin on each side, in a white frame with a
// grey outline. The box is first filled with wypelnienie unless it is an
// invalid colour. A picture that cannot be loaded is drawn as an empty frame
// with a soft grey halo, and the result is false.
bool RysujMiniatureZdjecia(QPainter& plotno, int lewa, int gora, int prawa, int dol, int margines,
                           const QString& plik, const QColor& wypelnienie);
