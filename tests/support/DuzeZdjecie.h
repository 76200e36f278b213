#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <functional>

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

namespace duze_zdjecie_detail
{

inline quint32 crc32(const QByteArray& dane)
{
    static const auto tablica = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : dane)
        c = tablica[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray be32(quint32 v)
{
    const char bajty[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bajty, 4);
}

inline QByteArray kawalek(const char* typ, const QByteArray& dane)
{
    const QByteArray typIDane = QByteArray(typ, 4) + dane;
    return be32(quint32(dane.size())) + typIDane + be32(crc32(typIDane));
}

// A PNG whose rows are given one by one, as a scanner writes them.
inline QByteArray png(int szerokosc, int wysokosc, char glebia, char rodzaj,
                      const std::function<QByteArray(int)>& wiersz)
{
    QByteArray surowe;
    for (int y = 0; y < wysokosc; ++y)
        surowe += '\0' + wiersz(y); // each row without a filter
    // qCompress gives the zlib stream a PNG holds, after four bytes of length.
    const QByteArray idat = qCompress(surowe, 1).mid(4);
    surowe.clear();
    const QByteArray ihdr =
        be32(quint32(szerokosc)) + be32(quint32(wysokosc)) + glebia + rodzaj + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + kawalek("IHDR", ihdr) + kawalek("IDAT", idat) +
           kawalek("IEND", QByteArray());
}

} // namespace duze_zdjecie_detail

// A page scanned in colour at 600 dpi: A4, 4961 x 7016 RGB pixels, the upper
// half light red and the lower half light blue. Decoded whole it needs
// 139 MB, more than Qt's image readers allow.
inline bool zapiszSkanA4(const QString& sciezka)
{
    constexpr int Szerokosc = 4961;
    constexpr int Wysokosc = 7016;
    QByteArray gora;
    QByteArray dol;
    for (int x = 0; x < Szerokosc; ++x) {
        gora += QByteArray("\xE6\x78\x78", 3); // 230, 120, 120
        dol += QByteArray("\x78\x78\xE6", 3);
    }
    const QByteArray dane = duze_zdjecie_detail::png(
        Szerokosc, Wysokosc, 8, 2, [&](int y) { return y < Wysokosc / 2 ? gora : dol; });
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size();
}

namespace duze_zdjecie_detail
{

// A zlib stream of n zero bytes, written by hand: one literal zero, then
// copies of 258 bytes from one byte back, 13 bits each in deflate's fixed
// code. Nothing of the n bytes is held in memory.
inline QByteArray zlibZer(qint64 n)
{
    QByteArray wynik("\x78\x01", 2);
    quint32 bity = 0;
    int ile = 0;
    const auto bit = [&](quint32 b) {
        bity |= b << ile;
        if (++ile == 8) {
            wynik += char(bity);
            bity = 0;
            ile = 0;
        }
    };
    // Huffman codes go out from their highest bit.
    const auto kod = [&](quint32 k, int dlugosc) {
        for (int i = dlugosc - 1; i >= 0; --i)
            bit((k >> i) & 1);
    };
    bit(1); // the last block
    bit(1); // of the fixed code
    bit(0);
    kod(0x30, 8); // literal 0
    for (qint64 i = 0; i < (n - 1) / 258; ++i) {
        kod(0xC5, 8); // length 258
        kod(0, 5);    // distance 1
    }
    for (qint64 i = 0; i < (n - 1) % 258; ++i)
        kod(0x30, 8);
    kod(0, 7); // end of block
    if (ile > 0)
        wynik += char(bity);
    // Adler-32 of zeros: the sum stays 1, the sum of sums grows by one a byte.
    wynik.append(be32(quint32(n % 65521) << 16 | 1));
    return wynik;
}

} // namespace duze_zdjecie_detail

// A PNG that declares 30000 x 30000 colour pixels, all black, in 17 MB.
// Qt decodes it row by row when asked for a smaller size, seconds of work
// for a thumbnail; decoded whole it needs 3.6 GB. Made once a run.
inline QByteArray ogromnyPng()
{
    static const QByteArray dane = [] {
        using namespace duze_zdjecie_detail;
        constexpr int Bok = 30000;
        QByteArray ihdr = be32(Bok);
        ihdr.append(be32(Bok));
        ihdr.append("\x08\x02\0\0\0", 5); // 8-bit RGB
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        png.append(kawalek("IHDR", ihdr));
        png.append(kawalek("IDAT", zlibZer(qint64(Bok) * (3 * Bok + 1))));
        png.append(kawalek("IEND", QByteArray()));
        return png;
    }();
    return dane;
}
