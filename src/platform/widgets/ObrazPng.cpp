#include "platform/widgets/ObrazPng.h"

#include <QFile>
#include <QImageReader>

#ifdef KESTRIN_LIBPNG
#include <QtEndian>

#include <png.h>

namespace
{

// Whether the picture says how its colours are to be taken (gamma, primaries,
// a colour profile): libpng's simple reader then turns them into sRGB, while
// Qt's reader keeps the values stored, so Qt's reader reads it.
bool maOpisBarw(const QByteArray& dane)
{
    qsizetype i = 8; // after the signature
    while (i + 8 <= dane.size()) {
        const auto dlugosc = qFromBigEndian<quint32>(dane.constData() + i);
        const QByteArrayView typ(dane.constData() + i + 4, 4);
        if (typ == "IDAT")
            return false;
        if (typ == "gAMA" || typ == "cHRM" || typ == "iCCP" || dlugosc > quint32(dane.size()))
            return true;
        i += 12 + qsizetype(dlugosc);
    }
    return false;
}

} // namespace
#endif

QImage CzytajPng(const QString& plik)
{
#ifdef KESTRIN_LIBPNG
    QFile f(plik);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray dane = f.readAll();
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        // Sixteen bits a channel are taken as linear light by the simple
        // reader, and their colours changed: Qt's reader reads them too.
        if (png_image_begin_read_from_memory(&png, dane.constData(), size_t(dane.size())) &&
            !(png.format & PNG_FORMAT_FLAG_LINEAR) && !maOpisBarw(dane)) {
            // The byte order of QImage::Format_ARGB32 in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            png.format = PNG_FORMAT_BGRA;
#else
            png.format = PNG_FORMAT_ARGB;
#endif
            QImage obraz(int(png.width), int(png.height), QImage::Format_ARGB32);
            if (!obraz.isNull() &&
                png_image_finish_read(&png, nullptr, obraz.bits(), obraz.bytesPerLine(), nullptr))
                return obraz;
        }
        png_image_free(&png);
    }
#endif
    // Named as PNG, the picture is read by Qt's own reader without every
    // image-format plugin being loaded to be asked about it.
    QImageReader czytnik(plik, "png");
    czytnik.setAutoDetectImageFormat(false);
    return czytnik.read();
}
