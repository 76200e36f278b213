#include "platform/widgets/ObrazPng.h"

#include <QFile>
#include <QImageReader>

#ifdef KESTRIN_LIBPNG
#include <png.h>
#endif

QImage CzytajPng(const QString& plik)
{
#ifdef KESTRIN_LIBPNG
    QFile f(plik);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray dane = f.readAll();
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&png, dane.constData(), size_t(dane.size()))) {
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
