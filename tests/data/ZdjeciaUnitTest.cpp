#include "DuzeZdjecie.h"
#include "KestrinTest.h"

#include "data/ZdjeciaUnit.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

class ZdjeciaUnitTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        gPlikDanych = tempPath(QStringLiteral("dane/kestrin.kvz"));
        UstawFolderyDanych();
    }

    // A real picture file of that size, all one colour.
    QString obraz(const QString& nazwa, int szerokosc = 16, int wysokosc = 12,
                  QColor kolor = Qt::red)
    {
        const QString sciezka = tempPath(nazwa);
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QImage img(szerokosc, wysokosc, QImage::Format_RGB32);
        img.fill(kolor);
        EXPECT_TRUE(img.save(sciezka, "PNG")) << qPrintable(sciezka);
        return sciezka;
    }
};

TEST_F(ZdjeciaUnitTest, CopiesOfOneNameGetNumbersBeforeTheExtension)
{
    const QString zrodlo = obraz(QStringLiteral("aparat/skan.jpg"));
    QStringList zapisane;
    for (int i = 0; i < 3; ++i)
        zapisane << KopiujZdjecie(zrodlo);
    EXPECT_EQ(zapisane, QStringList({gFolderZdjecia + "skan.jpg", gFolderZdjecia + "skan (1).jpg",
                                     gFolderZdjecia + "skan (2).jpg"}));
    for (const QString& z : zapisane)
        EXPECT_EQ(readFile(z), readFile(zrodlo));

    const QString bezRozszerzenia = obraz(QStringLiteral("aparat/skan"));
    EXPECT_EQ(KopiujZdjecie(bezRozszerzenia), gFolderZdjecia + "skan");
    EXPECT_EQ(KopiujZdjecie(bezRozszerzenia), gFolderZdjecia + "skan (1)");
}

TEST_F(ZdjeciaUnitTest, ThereIsNoLimitOnCopiesOfOneName)
{
    const QString zrodlo = obraz(QStringLiteral("aparat/skan.jpg"));
    writeFile(gFolderZdjecia + "skan.jpg", "x");
    for (int n = 1; n <= 30; ++n)
        writeFile(gFolderZdjecia + QStringLiteral("skan (%1).jpg").arg(n), "x");
    EXPECT_EQ(KopiujZdjecie(zrodlo), gFolderZdjecia + "skan (31).jpg");
    EXPECT_EQ(readFile(gFolderZdjecia + "skan (31).jpg"), readFile(zrodlo));
}

TEST_F(ZdjeciaUnitTest, WhereThePictureIsStored)
{
    const QString zrodlo = obraz(QStringLiteral("aparat/skan.jpg"));

    // Already in the photo folder: referenced, not copied.
    const QString wFolderze = obraz(QStringLiteral("dane/kestrin_pliki_zdjecia/usg.png"));
    EXPECT_EQ(KopiujZdjecie(wFolderze), wFolderze);
    EXPECT_EQ(QDir(gFolderZdjecia).entryList(QDir::Files), QStringList{"usg.png"});

    // The setting names a folder that does not exist: beside the data file.
    gPicturePath = tempPath(QStringLiteral("nie ma/"));
    EXPECT_EQ(KopiujZdjecie(zrodlo), gFolderZdjecia + "skan.jpg");

    // The setting names an existing folder: there.
    gPicturePath = tempPath(QStringLiteral("Zdjecia"));
    QDir().mkpath(gPicturePath);
    EXPECT_EQ(KopiujZdjecie(zrodlo), gPicturePath + "/skan.jpg");

    // Folders are told apart by case: a picture in "zdjecia" is not in "Zdjecia".
    const QString innaWielkosc = obraz(QStringLiteral("zdjecia/oko.png"));
    EXPECT_EQ(KopiujZdjecie(innaWielkosc), gPicturePath + "/oko.png");

    // No photo folder at all: the picture stays where it lies.
    gPicturePath.clear();
    QDir(gFolderZdjecia).removeRecursively();
    EXPECT_EQ(KopiujZdjecie(zrodlo), zrodlo);
}

TEST_F(ZdjeciaUnitTest, AFailedCopyGivesNothing)
{
    EXPECT_EQ(KopiujZdjecie(tempPath(QStringLiteral("aparat/nie-ma.jpg"))), QString());
}

TEST_F(ZdjeciaUnitTest, AStoredPhotoIsFoundAfterItsFolderMoved)
{
    const QString wFolderze = obraz(QStringLiteral("dane/kestrin_pliki_zdjecia/skan.jpg"));
    EXPECT_EQ(ZnajdzZdjecie(wFolderze), wFolderze);
    EXPECT_EQ(ZnajdzZdjecie(QStringLiteral("/stary/dysk/skan.jpg")), wFolderze);
    EXPECT_EQ(ZnajdzZdjecie(QStringLiteral("C:\\Gabinet\\kestrin_pliki_zdjecia\\skan.jpg")),
              wFolderze);

    gPicturePath = tempPath(QStringLiteral("ustawione/"));
    const QString wUstawionym = obraz(QStringLiteral("ustawione/skan.jpg"));
    EXPECT_EQ(ZnajdzZdjecie(QStringLiteral("/stary/dysk/skan.jpg")), wUstawionym);

    EXPECT_EQ(ZnajdzZdjecie(QStringLiteral("/stary/dysk/inne.jpg")), QString());
    EXPECT_EQ(ZnajdzZdjecie(QString()), QString());
}

struct Miniatura {
    int w, h;
    QRect oczekiwany;
};

class MiniaturaTest : public ZdjeciaUnitTest, public ::testing::WithParamInterface<Miniatura>
{
};

// A box of 110 x 97 with a margin of 4: the usable area is 102 x 89 at (4, 4).
TEST_P(MiniaturaTest, ThePictureFillsItsRectangleToThePixel)
{
    const Miniatura m = GetParam();
    const QRect obszar(4, 4, 102, 89);
    EXPECT_EQ(ProstokatMiniatury(m.w, m.h, obszar), m.oczekiwany);

    const QString plik = obraz(QStringLiteral("m.png"), m.w, m.h, Qt::red);
    QImage plotno(110, 97, QImage::Format_RGB32);
    plotno.fill(Qt::black);
    {
        QPainter p(&plotno);
        EXPECT_TRUE(RysujMiniatureZdjecia(p, 0, 0, 110, 97, 4, plik, QColor(0, 0, 255)));
    }
    const QRect r = m.oczekiwany;
    // Every pixel of the drawn rectangle is picture, corners included.
    for (const QPoint& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
        EXPECT_EQ(plotno.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    // Three pixels of white frame, its outermost ring grey, then the fill.
    const QRect ramka = r.adjusted(-3, -3, 3, 3);
    EXPECT_EQ(plotno.pixelColor(r.left() - 1, r.top() + 5), QColor(Qt::white));
    EXPECT_EQ(plotno.pixelColor(r.left() - 2, r.top() + 5), QColor(Qt::white));
    EXPECT_EQ(plotno.pixelColor(r.right() + 2, r.top() + 5), QColor(Qt::white));
    EXPECT_EQ(plotno.pixelColor(ramka.left(), r.top() + 5), QColor(178, 178, 178));
    EXPECT_EQ(plotno.pixelColor(r.left() + 5, ramka.bottom()), QColor(178, 178, 178));
    EXPECT_EQ(plotno.pixelColor(0, 96), QColor(0, 0, 255));
    EXPECT_EQ(plotno.pixelColor(109, 0), QColor(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Uklady, MiniaturaTest,
    ::testing::Values(Miniatura{1600, 1200, QRect(4, 4, 102, 76)},     // scale 0.06375
                      Miniatura{1200, 1600, QRect(4 + 17, 4, 66, 89)}, // 0.055625, moved 17.625
                      Miniatura{102, 89, QRect(4, 4, 102, 89)},
                      Miniatura{51, 200, QRect(4 + 39, 4, 22, 89)}));

TEST_F(ZdjeciaUnitTest, AMissingPictureIsAnEmptyFrame)
{
    QImage plotno(110, 97, QImage::Format_RGB32);
    plotno.fill(Qt::black);
    {
        QPainter p(&plotno);
        EXPECT_FALSE(RysujMiniatureZdjecia(p, 0, 0, 110, 97, 4, tempPath("brak.png"), QColor()));
    }
    // The usable area grown by 3, white inside a grey line; no fill outside
    // the halo.
    EXPECT_EQ(plotno.pixelColor(55, 48), QColor(Qt::white));
    EXPECT_EQ(plotno.pixelColor(1, 48), QColor(178, 178, 178));
    EXPECT_EQ(plotno.pixelColor(0, 0).red(), 89); // the halo: grey at half strength over black
    EXPECT_EQ(plotno.pixelColor(4, 4), QColor(Qt::white));
}

TEST_F(ZdjeciaUnitTest, ACameraSizedPhotographHasAThumbnail)
{
    const QString plik = tempPath(QStringLiteral("aparat.jpg"));
    ASSERT_TRUE(zapiszDuzeZdjecie(plik));

    QImage plotno(110, 97, QImage::Format_RGB32);
    plotno.fill(Qt::black);
    {
        QPainter p(&plotno);
        EXPECT_TRUE(RysujMiniatureZdjecia(p, 0, 0, 110, 97, 4, plik, QColor(Qt::white)));
    }
    // 8000 x 5000 in 102 x 89 is 102 x 63 at the top: red left, blue right.
    EXPECT_EQ(ProstokatMiniatury(8000, 5000, QRect(4, 4, 102, 89)), QRect(4, 4, 102, 63));
    const QColor lewy = plotno.pixelColor(20, 30);
    const QColor prawy = plotno.pixelColor(90, 30);
    EXPECT_GT(lewy.red(), 150);
    EXPECT_LT(lewy.blue(), 80);
    EXPECT_GT(prawy.blue(), 150);
    EXPECT_LT(prawy.red(), 80);

    // Decoded at the size it is drawn, not at its own.
    const MiniaturaZdjecia miniatura = WczytajMiniature(plik, QSize(102, 89));
    EXPECT_EQ(miniatura.wlasny, QSize(8000, 5000));
    EXPECT_EQ(miniatura.obraz.size(), QSize(102, 63));
}

TEST_F(ZdjeciaUnitTest, AThumbnailIsDecodedOnceWhileItsFileStaysTheSame)
{
    const QString plik = obraz(QStringLiteral("skan.png"), 300, 200, Qt::red);
    const MiniaturaZdjecia pierwsza = WczytajMiniature(plik, QSize(60, 60));
    ASSERT_FALSE(pierwsza.obraz.isNull());
    EXPECT_EQ(pierwsza.obraz.size(), QSize(60, 40));
    // The same pixels, not a second decoding of the file.
    EXPECT_EQ(WczytajMiniature(plik, QSize(60, 60)).obraz.cacheKey(), pierwsza.obraz.cacheKey());

    // Another picture under the same name is read anew.
    QFile::remove(plik);
    obraz(QStringLiteral("skan.png"), 100, 400, Qt::blue);
    const MiniaturaZdjecia druga = WczytajMiniature(plik, QSize(60, 60));
    EXPECT_EQ(druga.wlasny, QSize(100, 400));
    EXPECT_EQ(druga.obraz.size(), QSize(15, 60));
    EXPECT_EQ(druga.obraz.pixelColor(5, 5), QColor(Qt::blue));

    // A file that is no picture gives nothing, every time.
    const QString zly = writeFile(QStringLiteral("zly.jpg"), "to nie jest obraz");
    EXPECT_TRUE(WczytajMiniature(zly, QSize(60, 60)).obraz.isNull());
    EXPECT_TRUE(WczytajMiniature(zly, QSize(60, 60)).obraz.isNull());
}

TEST_F(ZdjeciaUnitTest, AThumbnailStandsAsTheCameraWasHeld)
{
    // 400 x 200 stored, turned a quarter by its EXIF orientation: 200 x 400.
    QImage lezace(400, 200, QImage::Format_RGB32);
    lezace.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            lezace.setPixelColor(x, y, Qt::red);
    const QString plik = writeFile(QStringLiteral("pion.jpg"), jpegObroconyExif(lezace));
    ASSERT_EQ(QImageReader(plik).transformation(), QImageIOHandler::TransformationRotate90);

    const MiniaturaZdjecia miniatura = WczytajMiniature(plik, QSize(50, 50));
    EXPECT_EQ(miniatura.wlasny, QSize(200, 400));
    ASSERT_EQ(miniatura.obraz.size(), QSize(25, 50));
    // Turned clockwise: the red left half is now the top.
    EXPECT_GT(miniatura.obraz.pixelColor(12, 5).red(), 150);
    EXPECT_GT(miniatura.obraz.pixelColor(12, 45).blue(), 150);
}

TEST_F(ZdjeciaUnitTest, AScannedPageHasAThumbnail)
{
    // A4 scanned in colour at 600 dpi: a PNG is decoded whole, 139 MB.
    const QString plik = tempPath(QStringLiteral("skan.png"));
    ASSERT_TRUE(zapiszSkanA4(plik));
    QImage plotno(110, 97, QImage::Format_RGB32);
    plotno.fill(Qt::black);
    {
        QPainter p(&plotno);
        EXPECT_TRUE(RysujMiniatureZdjecia(p, 0, 0, 110, 97, 4, plik, QColor(Qt::white)));
    }
    // 4961 x 7016 in 102 x 89 stands 62 wide, centred: light red above,
    // light blue below.
    const QColor gora = plotno.pixelColor(55, 15);
    const QColor dol = plotno.pixelColor(55, 85);
    EXPECT_GT(gora.red(), 200);
    EXPECT_LT(gora.blue(), 150);
    EXPECT_GT(dol.blue(), 200);
    EXPECT_LT(dol.red(), 150);
}

TEST_F(ZdjeciaUnitTest, APictureTooLargeToReadIsAnEmptyFrame)
{
    const QString plik = writeFile(QStringLiteral("ogromny.png"), ogromnyPng());
    QImage plotno(110, 97, QImage::Format_RGB32);
    plotno.fill(Qt::black);
    QPainter p(&plotno);
    EXPECT_FALSE(RysujMiniatureZdjecia(p, 0, 0, 110, 97, 4, plik, QColor(Qt::white)));
    EXPECT_TRUE(WczytajMiniature(plik, QSize(102, 89)).obraz.isNull());
}
