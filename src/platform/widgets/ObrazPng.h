#pragma once

#include <QImage>
#include <QString>

// A PNG picture of the style or of the icon theme, read without Qt's image
// reader looking for its format: on its first use that reader lists and loads
// every image-format plugin to ask each whether it reads PNG, a good part of
// the main window's first paint. Libpng, which Qt reads PNG with anyway, reads
// it directly, unless the picture has 16 bits a channel or says how its
// colours are to be taken, which the two readers take differently: then Qt's
// reader reads it, as PNG. The same pixels as Qt's reader either way; a null
// image when the file cannot be read.
QImage CzytajPng(const QString& plik);
