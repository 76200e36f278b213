#include "DuzeZdjecie.h"
#include "KestrinTest.h"

#include "platform/rtf/Rtf.h"
#include "platform/rtf/RtfDocumentBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace
{

class RtfDuzeObrazyTest : public KestrinTest
{
protected:
    // A document with one picture shown at that size in pixels, as word
    // processors write it.
    static QByteArray zObrazem(const QByteArray& dane, const char* rodzaj, const QSize& pokazany)
    {
        return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Logo: {\\pict\\") + rodzaj +
               "\\picwgoal" + QByteArray::number(pokazany.width() * 15) + "\\pichgoal" +
               QByteArray::number(pokazany.height() * 15) + "\n" + dane.toHex() + "}\\par}";
    }

    // The bytes the document keeps for its picture.
    static QByteArray daneObrazu(const QTextDocument& dokument)
    {
        for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next())
            for (auto it = blok.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return dokument
                        .resource(QTextDocument::ImageResource,
                                  QUrl(it.fragment().charFormat().toImageFormat().name()))
                        .toByteArray();
        return {};
    }
};

// A camera photo pasted into a letterhead and shown small is kept at twice
// the size it is shown at, still as JPEG: the document does not decode 48
// megapixels each time it is drawn.
TEST_F(RtfDuzeObrazyTest, APhotoShownSmallIsKeptAtTheSizeItIsShown)
{
    const QString plik = tempPath(QStringLiteral("aparat.jpg"));
    ASSERT_TRUE(zapiszDuzeZdjecie(plik, 8000, 6000));
    QTextDocument dokument;
    ASSERT_TRUE(readRtf(zObrazem(readFile(plik), "jpegblip", QSize(200, 150)), &dokument));
    const QByteArray dane = daneObrazu(dokument);
    EXPECT_TRUE(dane.startsWith("\xFF\xD8"));
    const QImage obraz = QImage::fromData(dane);
    ASSERT_EQ(obraz.size(), QSize(400, 300));
    EXPECT_GT(obraz.pixelColor(50, 150).red(), 150);
    EXPECT_GT(obraz.pixelColor(350, 150).blue(), 150);

    // Written again, the file holds the smaller picture at the same place.
    const QByteArray zapisany = writeRtf(dokument);
    EXPECT_TRUE(zapisany.contains("\\picw400\\pich300\\picwgoal3000\\pichgoal2250"));
}

// A word processor's picture shown smaller than it is: 64 x 48 shown at
// 16 x 12 is kept at 32 x 24, its two halves as they were.
TEST_F(RtfDuzeObrazyTest, APictureFromAFileIsKeptAtTwiceTheSizeShown)
{
    QTextDocument dokument;
    ASSERT_TRUE(
        readRtf(readFile(fixturePath(QStringLiteral("rtf/obraz-ponad-miare.rtf"))), &dokument));
    EXPECT_EQ(
        dokument.toPlainText().remove(QChar(QChar::ObjectReplacementCharacter)),
        QString::fromUtf8(readFile(fixturePath(QStringLiteral("rtf/obraz-ponad-miare.txt"))).mid(3))
                .trimmed() +
            u' ');
    const QImage obraz = QImage::fromData(daneObrazu(dokument));
    ASSERT_EQ(obraz.size(), QSize(32, 24));
    EXPECT_EQ(obraz.pixelColor(4, 12), QColor(200, 30, 30));
    EXPECT_EQ(obraz.pixelColor(28, 12), QColor(30, 30, 200));
}

// A picture no larger than it is kept stays byte for byte as it came.
TEST_F(RtfDuzeObrazyTest, APictureShownAtItsSizeKeepsItsBytes)
{
    QImage maly(120, 60, QImage::Format_RGB32);
    maly.fill(QColor(20, 90, 160));
    QByteArray png;
    QBuffer bufor(&png);
    bufor.open(QIODevice::WriteOnly);
    ASSERT_TRUE(maly.save(&bufor, "PNG"));
    QTextDocument dokument;
    ASSERT_TRUE(readRtf(zObrazem(png, "pngblip", QSize(120, 60)), &dokument));
    EXPECT_EQ(daneObrazu(dokument), png);
}

// Pictures are made smaller within a budget of pixels for the whole
// document: past it they keep their bytes, so a file of many huge pictures
// is read in a moment and still saved whole.
TEST_F(RtfDuzeObrazyTest, PicturesPastTheBudgetKeepTheirBytes)
{
    const int bok = int(std::sqrt(RtfPixelsShrunkOnReading * 0.4));
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    QList<QByteArray> pngi;
    for (int i = 0; i < 4; ++i) {
        QImage skan(bok, bok, QImage::Format_Mono);
        skan.fill(0);
        skan.setPixel(i, i, 1); // each picture its own
        QByteArray png;
        QBuffer bufor(&png);
        bufor.open(QIODevice::WriteOnly);
        ASSERT_TRUE(skan.save(&bufor, "PNG"));
        pngi.append(png);
        rtf += "{\\pict\\pngblip\\picwgoal1500\\pichgoal1500\n" + png.toHex() + "}";
    }
    QTextDocument dokument;
    ASSERT_TRUE(readRtf(rtf + "\\par}", &dokument));
    QList<QByteArray> dane;
    for (auto it = dokument.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            dane.append(dokument
                            .resource(QTextDocument::ImageResource,
                                      QUrl(it.fragment().charFormat().toImageFormat().name()))
                            .toByteArray());
    ASSERT_EQ(dane.size(), 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(QImage::fromData(dane.at(i)).size(), QSize(200, 200)) << i;
    for (int i = 2; i < 4; ++i)
        EXPECT_EQ(dane.at(i), pngi.at(i)) << i;
}

} // namespace
