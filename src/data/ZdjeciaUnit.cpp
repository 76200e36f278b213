#include "data/ZdjeciaUnit.h"

#include "platform/CzytnikObrazow.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace
{

bool JestFolderem(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString FolderZdjec()
{
    return JestFolderem(gPicturePath) ? gPicturePath : gFolderZdjecia;
}

// Paths stored by the old program use backslashes; both separators count.
QString NazwaPlikuZeSciezki(const QString& sciezka)
{
    const qsizetype ukosnik = std::max(sciezka.lastIndexOf(u'/'), sciezka.lastIndexOf(u'\\'));
    return sciezka.mid(ukosnik + 1);
}

// Both without a trailing separator; case-sensitive, as paths are.
bool TenSamFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

// "skan.jpg" with n gives "skan (n).jpg"; a name without an extension gets
// the number at its end.
QString NazwaZNumerem(const QString& nazwa, int n)
{
    const QString numer = QStringLiteral(" (%1)").arg(n);
    const qsizetype kropka = nazwa.lastIndexOf(u'.');
    if (kropka <= 0)
        return nazwa + numer;
    return nazwa.left(kropka) + numer + nazwa.mid(kropka);
}

QString DolaczDoFolderu(const QString& folder, const QString& nazwa)
{
    if (folder.endsWith(u'/'))
        return folder + nazwa;
    return folder + u'/' + nazwa;
}

const QColor Szary(178, 178, 178);
const QColor SzaryPolprzezroczysty(178, 178, 178, 128);

// The rectangle filled white with a one-pixel grey line on its outermost
// pixels, so the line stays sharp with anti-aliasing on.
void RysujRamke(QPainter& plotno, const QRect& ramka)
{
    plotno.fillRect(ramka, Qt::white);
    plotno.setPen(QPen(Szary, 1));
    plotno.setBrush(Qt::NoBrush);
    plotno.drawRect(QRectF(ramka).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The thumbnails decoded last, one per file; their cost is kilobytes.
QCache<QString, MiniaturaZdjecia>& pamiecMiniatur()
{
    static QCache<QString, MiniaturaZdjecia> pamiec(64 * 1024);
    return pamiec;
}

// A file changed in place gets another key.
QString kluczPliku(const QFileInfo& plik)
{
    return plik.absoluteFilePath() + u'\n' +
           QString::number(plik.lastModified().toMSecsSinceEpoch()) + u'\n' +
           QString::number(plik.size());
}

MiniaturaZdjecia dekodujMiniature(const QString& plik, const QSize& obszar)
{
    const WczytanyObraz wczytany = WczytajObraz(plik, obszar);
    return {wczytany.obraz, wczytany.wlasny};
}

} // namespace

MiniaturaZdjecia WczytajMiniature(const QString& plik, const QSize& obszar)
{
    const QFileInfo info(plik);
    if (plik.isEmpty() || !info.isFile())
        return {};
    const QString klucz = kluczPliku(info);
    const QString kluczObszaru = QStringLiteral("%1x%2").arg(obszar.width()).arg(obszar.height());
    auto& pamiec = pamiecMiniatur();
    if (const MiniaturaZdjecia* zapamietana = pamiec.object(klucz + u'\n' + kluczObszaru))
        return *zapamietana;
    const MiniaturaZdjecia miniatura = dekodujMiniature(plik, obszar);
    // A file that cannot be read is not read again either, until it changes.
    pamiec.insert(klucz + u'\n' + kluczObszaru, new MiniaturaZdjecia(miniatura),
                  std::max<qsizetype>(1, miniatura.obraz.sizeInBytes() / 1024));
    return miniatura;
}

QString KopiujZdjecie(const QString& zrodlo)
{
    const QString folder = FolderZdjec();
    if (!JestFolderem(folder))
        return zrodlo;
    const QFileInfo plik(zrodlo);
    if (TenSamFolder(plik.absolutePath(), folder))
        return zrodlo;

    const QString nazwa = plik.fileName();
    QString cel = DolaczDoFolderu(folder, nazwa);
    // However many copies of one name the folder already holds, the next one
    // gets a free number.
    for (int n = 1; QFileInfo::exists(cel); ++n) {
        if (n == std::numeric_limits<int>::max())
            return QString();
        cel = DolaczDoFolderu(folder, NazwaZNumerem(nazwa, n));
    }
    // QFile::copy never overwrites: a file that appeared meanwhile fails it.
    return QFile::copy(zrodlo, cel) ? cel : QString();
}

QString ZnajdzZdjecie(const QString& sciezka)
{
    if (sciezka.isEmpty())
        return QString();
    if (QFileInfo(sciezka).isFile())
        return sciezka;
    const QString nazwa = NazwaPlikuZeSciezki(sciezka);
    if (nazwa.isEmpty())
        return QString();
    for (const QString& folder : {gPicturePath, gFolderZdjecia}) {
        if (!JestFolderem(folder))
            continue;
        const QString kandydat = DolaczDoFolderu(folder, nazwa);
        if (QFileInfo(kandydat).isFile())
            return kandydat;
    }
    return QString();
}

QRect ProstokatMiniatury(int szerokosc, int wysokosc, const QRect& obszar)
{
    const qint64 w = szerokosc;
    const qint64 h = wysokosc;
    const qint64 aw = obszar.width();
    const qint64 ah = obszar.height();
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return QRect(obszar.topLeft(), QSize(0, 0));
    // Exact integer arithmetic: the side that fits gets the whole area, which
    // a floating scale factor can miss by a pixel.
    if (ah * w >= aw * h) // the height would fit at the width's scale
        return QRect(obszar.left(), obszar.top(), int(aw), int(h * aw / w));
    const qint64 szer = w * ah / h;
    const qint64 przesuniecie = (aw * h - w * ah) / (2 * h);
    return QRect(obszar.left() + int(przesuniecie), obszar.top(), int(szer), int(ah));
}

bool RysujMiniatureZdjecia(QPainter& plotno, int lewa, int gora, int prawa, int dol, int margines,
                           const QString& plik, const QColor& wypelnienie)
{
    const QRect obszar(lewa + margines, gora + margines, prawa - lewa - 2 * margines,
                       dol - gora - 2 * margines);
    // Decoded for the device's pixels, which a high-density screen has more of.
    const qreal gestosc = plotno.device() ? plotno.device()->devicePixelRatioF() : 1.0;
    const MiniaturaZdjecia miniatura = WczytajMiniature(plik, obszar.size() * gestosc);
    const QImage& obraz = miniatura.obraz;

    plotno.save();
    plotno.setRenderHint(QPainter::Antialiasing, true);
    plotno.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (wypelnienie.isValid())
        plotno.fillRect(QRect(QPoint(lewa, gora), QPoint(prawa - 1, dol - 1)),
                        QColor(wypelnienie.rgb()));

    const bool jestObraz = !obraz.isNull() && !miniatura.wlasny.isEmpty();
    if (!jestObraz) {
        plotno.fillRect(obszar.adjusted(-4, -4, 4, 4), SzaryPolprzezroczysty);
        RysujRamke(plotno, obszar.adjusted(-3, -3, 3, 3));
    } else {
        const QRect cel =
            ProstokatMiniatury(miniatura.wlasny.width(), miniatura.wlasny.height(), obszar);
        RysujRamke(plotno, cel.adjusted(-3, -3, 3, 3));
        plotno.drawImage(cel, obraz);
    }
    plotno.restore();
    return jestObraz;
}
