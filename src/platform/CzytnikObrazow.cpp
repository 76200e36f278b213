#include "platform/CzytnikObrazow.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <mutex>

namespace
{

// A JPEG is decoded at an eighth of its sides at the least, but every block
// of it is still unpacked: this many pixels take a fraction of a second.
constexpr qint64 NajwiecejPikseliJpeg = 400'000'000;

// Pictures above this many pixels are decoded one at a time, so a printout
// of several scans side by side does not hold them all in memory at once.
constexpr qint64 DuzyObraz = 32'000'000;

// Qt refuses to decode a picture over 128 MB, and a TIFF or BMP scan is
// decoded whole before it is scaled: an A3 page at 600 dpi takes 280 MB. The
// bounds here are checked first, so Qt's only has to let through what they
// do.
void dopuscObrazyWGranicach()
{
    static std::once_flag raz;
    std::call_once(raz, [] {
        const int megabajty = int(NajwiecejPikseliObrazu * 4 / (1024 * 1024)) + 16;
        const int teraz = QImageReader::allocationLimit();
        if (teraz > 0 && teraz < megabajty)
            QImageReader::setAllocationLimit(megabajty);
    });
}

std::mutex& kolejkaDuzych()
{
    static std::mutex kolejka;
    return kolejka;
}

qint64 piksele(const QSize& rozmiar)
{
    return qint64(rozmiar.width()) * rozmiar.height();
}

// Pixels the decoder makes to give a picture stored at that size scaled to
// cel: a JPEG is decoded at a half, a quarter or an eighth of its sides when
// that is still no smaller than asked. Any other picture counts whole: a PNG
// is scaled row by row, but every row of it is decoded.
qint64 pikseleDekodowania(const QByteArray& format, const QSize& zapisany, const QSize& cel)
{
    if (format != "jpeg" || cel == zapisany)
        return piksele(zapisany);
    const int ile = std::min(zapisany.width() / std::max(cel.width(), 1),
                             zapisany.height() / std::max(cel.height(), 1));
    const int dzielnik = ile >= 8 ? 8 : ile >= 4 ? 4 : ile >= 2 ? 2 : 1;
    return qint64((zapisany.width() + dzielnik - 1) / dzielnik) *
           ((zapisany.height() + dzielnik - 1) / dzielnik);
}

QString zaDuzy(const QSize& wlasny)
{
    return QStringLiteral("Obraz jest za duży (%1 × %2 pikseli). Zmniejsz go w programie "
                          "graficznym i wybierz go ponownie.")
        .arg(wlasny.width())
        .arg(wlasny.height());
}

QString nieObraz(const QImageReader& czytnik)
{
    return QStringLiteral("Plik nie jest obrazem w znanym formacie albo jest uszkodzony (%1).")
        .arg(czytnik.errorString());
}

// Sets the reader up for a picture fitting in najwiekszy, from the header:
// "" when it may be read, else the reason.
QString przygotuj(QImageReader& czytnik, const QSize& najwiekszy, WczytanyObraz& wynik)
{
    dopuscObrazyWGranicach();
    czytnik.setAutoTransform(true);
    wynik.format = czytnik.format();
    // The size as stored: the decoder scales the picture before it is turned.
    const QSize zapisany = czytnik.size();
    if (!zapisany.isValid() || zapisany.isEmpty())
        return czytnik.canRead() ? QString() : nieObraz(czytnik);
    wynik.przeksztalcony = czytnik.transformation() != QImageIOHandler::TransformationNone;
    const bool obrocony = czytnik.transformation() & QImageIOHandler::TransformationRotate90;
    wynik.wlasny = obrocony ? zapisany.transposed() : zapisany;
    const QSize cel = RozmiarWObszarze(wynik.wlasny, najwiekszy);
    const QSize celZapisany = obrocony ? cel.transposed() : cel;
    const QByteArray& format = wynik.format;
    if (pikseleDekodowania(format, zapisany, celZapisany) > NajwiecejPikseliObrazu ||
        (format == "jpeg" && piksele(zapisany) > NajwiecejPikseliJpeg)) {
        wynik.zaDuzy = true;
        return zaDuzy(wynik.wlasny);
    }
    if (celZapisany != zapisany)
        czytnik.setScaledSize(celZapisany);
    return QString();
}

WczytanyObraz wczytaj(QImageReader& czytnik, const QSize& najwiekszy)
{
    WczytanyObraz wynik;
    wynik.blad = przygotuj(czytnik, najwiekszy, wynik);
    if (!wynik.blad.isEmpty())
        return wynik;
    const QSize zapisany = czytnik.size();
    const bool duzy = !zapisany.isValid() || piksele(zapisany) > DuzyObraz;
    std::unique_lock<std::mutex> kolejka(kolejkaDuzych(), std::defer_lock);
    if (duzy && czytnik.format() != "jpeg")
        kolejka.lock();
    QImage obraz = czytnik.read();
    if (kolejka.owns_lock())
        kolejka.unlock();
    if (obraz.isNull()) {
        wynik.blad = nieObraz(czytnik);
        return wynik;
    }
    if (!wynik.wlasny.isValid())
        wynik.wlasny = obraz.size();
    // A picture that did not say its size is made to fit after reading.
    const QSize cel = RozmiarWObszarze(obraz.size(), najwiekszy);
    if (cel != obraz.size())
        obraz = obraz.scaled(cel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    wynik.obraz = obraz;
    return wynik;
}

// The reader says only that it could not read; the file says why.
QString otworz(const QString& plik)
{
    QFile f(plik);
    if (f.open(QIODevice::ReadOnly))
        return QString();
    return QStringLiteral("Nie można otworzyć pliku (%1).").arg(f.errorString());
}

} // namespace

QSize RozmiarWObszarze(const QSize& wlasny, const QSize& najwiekszy)
{
    const qint64 w = wlasny.width();
    const qint64 h = wlasny.height();
    const qint64 nw = std::max(najwiekszy.width(), 1);
    const qint64 nh = std::max(najwiekszy.height(), 1);
    if (w <= 0 || h <= 0 || (w <= nw && h <= nh))
        return wlasny;
    // Exact integer arithmetic: a floating factor can miss the side that
    // binds by a pixel.
    if (nh * w >= nw * h)
        return QSize(int(nw), int(std::max<qint64>(1, h * nw / w)));
    return QSize(int(std::max<qint64>(1, w * nh / h)), int(nh));
}

WczytanyObraz WczytajObraz(const QString& plik, const QSize& najwiekszy)
{
    if (QString blad = otworz(plik); !blad.isEmpty())
        return {QImage(), QSize(), blad, {}, false, false};
    QImageReader czytnik(plik);
    return wczytaj(czytnik, najwiekszy);
}

WczytanyObraz WczytajObraz(const QByteArray& dane, const QSize& najwiekszy)
{
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    QImageReader czytnik(&bufor);
    return wczytaj(czytnik, najwiekszy);
}

WczytanyObraz SprawdzObraz(const QString& plik, const QSize& najwiekszy)
{
    if (QString blad = otworz(plik); !blad.isEmpty())
        return {QImage(), QSize(), blad, {}, false, false};
    QImageReader czytnik(plik);
    WczytanyObraz wynik;
    wynik.blad = przygotuj(czytnik, najwiekszy, wynik);
    return wynik;
}
