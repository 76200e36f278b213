#pragma once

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
