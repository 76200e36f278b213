#include "KestrinTest.h"

#include "platform/widgets/IkonaWysrodkowana.h"

#include <QImage>
#include <QPixmap>

namespace
{

QIcon ikonaJednegoRozmiaru(int bok, const QColor& kolor)
{
    QPixmap obraz(bok, bok);
    obraz.fill(kolor);
    QIcon ikona;
    ikona.addPixmap(obraz);
    return ikona;
}

} // namespace

class IkonaWysrodkowanaTest : public KestrinTest
{
};

// A picture smaller than asked for keeps its size, in the middle of a clear
// square of the size asked for; one of that size is drawn as it is.
TEST_F(IkonaWysrodkowanaTest, SmallerPictureIsCentredOnAClearSquare)
{
    const QImage obraz =
        IkonaWysrodkowana(ikonaJednegoRozmiaru(16, Qt::red)).pixmap(QSize(32, 32)).toImage();
    ASSERT_EQ(obraz.size(), QSize(32, 32));
    EXPECT_EQ(obraz.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(obraz.pixelColor(7, 16).alpha(), 0);
    EXPECT_EQ(obraz.pixelColor(24, 16).alpha(), 0);
    EXPECT_EQ(obraz.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(obraz.pixelColor(23, 23), QColor(Qt::red));

    const QImage pelny =
        IkonaWysrodkowana(ikonaJednegoRozmiaru(32, Qt::blue)).pixmap(QSize(32, 32)).toImage();
    ASSERT_EQ(pelny.size(), QSize(32, 32));
    EXPECT_EQ(pelny.pixelColor(0, 0), QColor(Qt::blue));
}
