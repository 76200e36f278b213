#include "KestrinTest.h"

#include "platform/RysowanieRamek.h"
#include "platform/rtf/RamkiAkapitu.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Paragraph lines drawn over a laid-out document: where they stand against
// the text, the indents and the paragraphs around.

namespace
{

QTextBlockFormat zRamka(qreal lewe, qreal prawe, bool ramka)
{
    QTextBlockFormat format;
    format.setLeftMargin(lewe);
    format.setRightMargin(prawe);
    if (ramka) {
        for (int bok : {RamkiAkapitu::SzerokoscGora, RamkiAkapitu::SzerokoscDol,
                        RamkiAkapitu::SzerokoscLewa, RamkiAkapitu::SzerokoscPrawa})
            format.setProperty(bok, 1.5);
        format.setProperty(RamkiAkapitu::Odstep, 3.0);
    }
    return format;
}

struct Rysunek {
    QTextDocument dokument;
    QImage obraz{600, 300, QImage::Format_RGB32};

    explicit Rysunek(const QList<QTextBlockFormat>& akapity)
    {
        dokument.setDocumentMargin(0);
        dokument.setTextWidth(600);
        QTextCursor kursor(&dokument);
        for (qsizetype i = 0; i < akapity.size(); ++i) {
            if (i == 0)
                kursor.setBlockFormat(akapity.at(i));
            else
                kursor.insertBlock(akapity.at(i));
            kursor.insertText(QStringLiteral("akapit %1").arg(i));
        }
        ZrobMiejsceNaRamki(&dokument);
        obraz.fill(Qt::white);
        QPainter painter(&obraz);
        RysujRamkiAkapitow(painter, &dokument, QRectF(obraz.rect()));
    }

    QRectF blok(int numer) const
    {
        return dokument.documentLayout()->blockBoundingRect(dokument.findBlockByNumber(numer));
    }
    bool ciemny(qreal x, qreal y) const { return qGray(obraz.pixel(int(x), int(y))) < 128; }
    // The dark pixels of a row, from left to right.
    std::pair<int, int> linia(int y) const
    {
        int od = -1, do_ = -1;
        for (int x = 0; x < obraz.width(); ++x)
            if (qGray(obraz.pixel(x, y)) < 128) {
                od = od < 0 ? x : od;
                do_ = x;
            }
        return {od, do_};
    }
};

TEST(RysowanieRamek, LinieMiedzyWcieciamiAkapitu)
{
    const Rysunek r({zRamka(100, 150, true)});
    // 4 points of distance and line beyond the text: about 6 pixels.
    const int podTekstem = int(r.blok(0).bottom() + 5);
    const auto [od, do_] = r.linia(podTekstem);
    EXPECT_NEAR(od, 100 - 6, 1.5);
    EXPECT_NEAR(do_, 600 - 150 + 6, 1.5);
}

TEST(RysowanieRamek, AkapityZTakimiSamymiLiniamiWJednejRamce)
{
    const Rysunek r(
        {zRamka(0, 0, false), zRamka(50, 50, true), zRamka(50, 50, true), zRamka(0, 0, false)});
    const QRectF pierwszy = r.blok(1);
    const QRectF drugi = r.blok(2);
    // No line between the two: only the side lines cross the gap.
    const int miedzy = int((pierwszy.bottom() + drugi.top()) / 2);
    const auto [od, do_] = r.linia(miedzy);
    EXPECT_NEAR(od, 50 - 6, 1.5);
    EXPECT_NEAR(do_, 550 + 6, 1.5);
    EXPECT_FALSE(r.ciemny(300, miedzy));
    // Above the first and under the second.
    EXPECT_TRUE(r.ciemny(300, pierwszy.top() - 5));
    EXPECT_TRUE(r.ciemny(300, drugi.bottom() + 5));
}

} // namespace
