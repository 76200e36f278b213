#include "DuzeZdjecie.h"
#include "KestrinTest.h"

#include "platform/CzytnikObrazow.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace
{

class CzytnikObrazowTest : public KestrinTest
{
};

struct Dopasowanie {
    QSize wlasny;
    QSize najwiekszy;
    QSize wynik;
};

class RozmiarWObszarzeTest : public ::testing::TestWithParam<Dopasowanie>
{
};

TEST_P(RozmiarWObszarzeTest, TheBindingSideFillsTheBox)
{
    const Dopasowanie& d = GetParam();
    EXPECT_EQ(RozmiarWObszarze(d.wlasny, d.najwiekszy), d.wynik);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, RozmiarWObszarzeTest,
                         ::testing::Values(
                             // A camera photo in a thumbnail: the width binds, the height is cut.
                             Dopasowanie{{8000, 5000}, {102, 89}, {102, 63}},
                             // Standing: the height binds.
                             Dopasowanie{{1200, 1600}, {102, 89}, {66, 89}},
                             // A picture that fits is never enlarged.
                             Dopasowanie{{100, 50}, {800, 800}, {100, 50}},
                             Dopasowanie{{800, 800}, {800, 800}, {800, 800}},
                             // A bound on the width only, as a printout's column gives.
                             Dopasowanie{{8000, 6000}, {1080, ObrazBezGranicy}, {1080, 810}},
                             Dopasowanie{{100, 30000}, {1080, ObrazBezGranicy}, {100, 30000}},
                             // A thin strip keeps one pixel across.
                             Dopasowanie{{30000, 10}, {300, 300}, {300, 1}}));

TEST_F(CzytnikObrazowTest, ACameraPhotoIsReadAtTheSizeAsked)
{
    // 48 megapixels: decoded whole it needs 192 MB.
    const QString plik = tempPath(QStringLiteral("aparat.jpg"));
    ASSERT_TRUE(zapiszDuzeZdjecie(plik, 8000, 6000));

    for (const WczytanyObraz& w :
         {WczytajObraz(plik, QSize(800, 800)), WczytajObraz(readFile(plik), QSize(800, 800))}) {
        EXPECT_TRUE(w.blad.isEmpty()) << qPrintable(w.blad);
        EXPECT_EQ(w.wlasny, QSize(8000, 6000));
        EXPECT_EQ(w.format, QByteArray("jpeg"));
        ASSERT_EQ(w.obraz.size(), QSize(800, 600));
        EXPECT_GT(w.obraz.pixelColor(100, 300).red(), 150);
        EXPECT_GT(w.obraz.pixelColor(700, 300).blue(), 150);
    }
}

TEST_F(CzytnikObrazowTest, APageScannedAt600DpiIsRead)
{
    // An RGB PNG is decoded whole before it is scaled: 139 MB.
    const QString plik = tempPath(QStringLiteral("skan.png"));
    ASSERT_TRUE(zapiszSkanA4(plik));
    const WczytanyObraz w = WczytajObraz(plik, QSize(1000, 1000));
    EXPECT_TRUE(w.blad.isEmpty()) << qPrintable(w.blad);
    EXPECT_EQ(w.wlasny, QSize(4961, 7016));
    ASSERT_EQ(w.obraz.size(), QSize(707, 1000));
    EXPECT_EQ(w.obraz.pixelColor(350, 100), QColor(230, 120, 120));
    EXPECT_EQ(w.obraz.pixelColor(350, 900), QColor(120, 120, 230));
}

TEST_F(CzytnikObrazowTest, APhotoStandsAsTheCameraWasHeld)
{
    // 400 x 200 stored, turned a quarter by its EXIF orientation.
    QImage lezace(400, 200, QImage::Format_RGB32);
    lezace.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            lezace.setPixelColor(x, y, Qt::red);
    const WczytanyObraz w = WczytajObraz(jpegObroconyExif(lezace), QSize(50, 50));
    EXPECT_TRUE(w.przeksztalcony);
    EXPECT_EQ(w.wlasny, QSize(200, 400));
    ASSERT_EQ(w.obraz.size(), QSize(25, 50));
    EXPECT_GT(w.obraz.pixelColor(12, 5).red(), 150);
    EXPECT_GT(w.obraz.pixelColor(12, 45).blue(), 150);
}

// A JPEG header patched to declare a size its data does not hold: its
// height and width in the frame header that starts with FF C0.
QByteArray jpegOZadeklarowanymRozmiarze(int szerokosc, int wysokosc)
{
    QImage maly(16, 16, QImage::Format_RGB32);
    maly.fill(Qt::gray);
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    maly.save(&bufor, "JPEG");
    const qsizetype sof = dane.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    dane[sof + 5] = char(wysokosc >> 8);
    dane[sof + 6] = char(wysokosc & 0xFF);
    dane[sof + 7] = char(szerokosc >> 8);
    dane[sof + 8] = char(szerokosc & 0xFF);
    return dane;
}

// Refused from the header, before a pixel is decoded, with the size said.
TEST_F(CzytnikObrazowTest, APictureTooLargeToReadIsRefusedFromItsHeader)
{
    const QString png = writeFile(QStringLiteral("ogromny.png"), ogromnyPng());
    const QByteArray jpeg = jpegOZadeklarowanymRozmiarze(60000, 60000);
    ASSERT_EQ(QImageReader(png).size(), QSize(30000, 30000));

    struct Przypadek {
        const char* nazwa;
        WczytanyObraz wynik;
        QString rozmiar;
    };
    const QList<Przypadek> przypadki = {
        {"png file", WczytajObraz(png, QSize(200, 200)), QStringLiteral("30000 × 30000")},
        {"png bytes", WczytajObraz(ogromnyPng(), QSize(200, 200)), QStringLiteral("30000 × 30000")},
        {"png header", SprawdzObraz(png, QSize(200, 200)), QStringLiteral("30000 × 30000")},
        {"jpeg bytes", WczytajObraz(jpeg, QSize(200, 200)), QStringLiteral("60000 × 60000")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_TRUE(p.wynik.obraz.isNull());
        EXPECT_TRUE(p.wynik.zaDuzy);
        EXPECT_TRUE(p.wynik.blad.startsWith(QStringLiteral("Obraz jest za duży")))
            << qPrintable(p.wynik.blad);
        EXPECT_TRUE(p.wynik.blad.contains(p.rozmiar)) << qPrintable(p.wynik.blad);
    }
}

// Qt's own bound may be lifted (QT_IMAGEIO_MAXALLOC, another program's
// setting): the picture is still refused before it is decoded, where it
// would otherwise take 3.6 GB and many seconds.
TEST_F(CzytnikObrazowTest, TheBoundHoldsWithQtsOwnLimitLifted)
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const WczytanyObraz w = WczytajObraz(ogromnyPng(), QSize(200, 200));
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(w.obraz.isNull());
    EXPECT_TRUE(w.zaDuzy);
}

TEST_F(CzytnikObrazowTest, AFileThatIsNoPictureSaysSo)
{
    const QString tekst = writeFile(QStringLiteral("opis.jpg"), "to nie jest obraz");
    const WczytanyObraz zly = WczytajObraz(tekst, QSize(100, 100));
    EXPECT_TRUE(zly.obraz.isNull());
    EXPECT_FALSE(zly.zaDuzy);
    EXPECT_TRUE(zly.blad.startsWith(QStringLiteral("Plik nie jest obrazem")))
        << qPrintable(zly.blad);

    const WczytanyObraz brak =
        WczytajObraz(tempPath(QStringLiteral("nie-ma.png")), QSize(100, 100));
    EXPECT_TRUE(brak.obraz.isNull());
    EXPECT_TRUE(brak.blad.startsWith(QStringLiteral("Nie można otworzyć pliku")))
        << qPrintable(brak.blad);
}

} // namespace
