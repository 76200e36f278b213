#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// A colour JPEG of a camera's size (8000 x 5000, 40 megapixels): decoded
// whole it needs 160 MB, more than Qt's image readers allow. Written from an
// 8-bit picture, so making it takes about 40 MB and half a second. Left half
// red, right half blue, for telling a turned picture from an upright one.
inline bool zapiszDuzeZdjecie(const QString& sciezka, int szerokosc = 8000, int wysokosc = 5000)
{
    QImage obraz(szerokosc, wysokosc, QImage::Format_Indexed8);
    obraz.setColorTable(QList<QRgb>{qRgb(200, 30, 30), qRgb(30, 30, 200)});
    for (int y = 0; y < wysokosc; ++y) {
        uchar* wiersz = obraz.scanLine(y);
        for (int x = 0; x < szerokosc; ++x)
            wiersz[x] = x < szerokosc / 2 ? 0 : 1;
    }
    return obraz.save(sciezka, "JPEG", 80);
}

// The picture as a JPEG whose EXIF block says "turn a quarter clockwise"
// (orientation 6), as a camera held upright writes it. Qt's own writer turns
// the pixels instead of writing the tag, so the block is put in by hand: one
// tag right after the start marker.
inline QByteArray jpegObroconyExif(const QImage& obraz)
{
    QByteArray jpeg;
    QBuffer bufor(&jpeg);
    bufor.open(QIODevice::WriteOnly);
    if (!obraz.save(&bufor, "JPEG"))
        return {};
    const QByteArray tiff = QByteArray("II*\0\x08\0\0\0", 8) + QByteArray("\x01\0", 2) +
                            QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12) +
                            QByteArray(4, '\0');
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const int dlugosc = int(exif.size()) + 2;
    jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(dlugosc >> 8) + char(dlugosc & 0xFF) + exif);
    return jpeg;
}
