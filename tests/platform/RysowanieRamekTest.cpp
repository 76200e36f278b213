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
    // The runs of dark pixels down a column, or along a row, between od and do_.
    QList<std::pair<int, int>> ciagi(int staly, int od, int do_, Qt::Orientation kierunek) const
    {
        QList<std::pair<int, int>> wynik;
        for (int i = od; i <= do_; ++i) {
            const bool jest = kierunek == Qt::Vertical ? ciemny(staly, i) : ciemny(i, staly);
            if (!jest)
                continue;
            if (!wynik.isEmpty() && wynik.last().second == i - 1)
                wynik.last().second = i;
            else
                wynik.append({i, i});
        }
        return wynik;
    }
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

QTextBlockFormat zLiniaPod(RamkiAkapitu::Styl styl, qreal punkty)
{
    QTextBlockFormat format;
    format.setProperty(RamkiAkapitu::SzerokoscDol, punkty);
    format.setProperty(RamkiAkapitu::StylDol, int(styl));
    format.setProperty(RamkiAkapitu::Odstep, 3.0);
    return format;
}

// A line under a paragraph as its style draws it: down the middle column its
// lines, along its middle row its dots and dashes; and the room it takes.
TEST(RysowanieRamek, StylLiniiRysowanyJakUstawiony)
{
    using RamkiAkapitu::Styl;
    struct Przypadek {
        Styl styl;
        int liniiWPoprzek; // dark runs down the column
        int grubosc;       // pixels from the first dark one to the last
        bool przerywana;   // gaps along the line
    };
    // 1.5 points are 2 pixels.
    const Przypadek przypadki[] = {
        {Styl::Pojedyncza, 1, 2, false},      {Styl::Gruba, 1, 4, false},
        {Styl::Podwojna, 2, 6, false},        {Styl::Kropkowana, 1, 2, true},
        {Styl::Kreskowana, 1, 2, true},       {Styl::KreskaKropka, 1, 2, true},
        {Styl::KreskaDwieKropki, 1, 2, true},
    };
    const Rysunek pojedyncza({zLiniaPod(Styl::Pojedyncza, 1.5), QTextBlockFormat()});
    for (const Przypadek& p : przypadki) {
        const Rysunek r({zLiniaPod(p.styl, 1.5), QTextBlockFormat()});
        const int podTekstem = int(r.blok(0).bottom());
        const auto wPoprzek = r.ciagi(300, podTekstem, podTekstem + 16, Qt::Vertical);
        ASSERT_EQ(wPoprzek.size(), p.liniiWPoprzek) << int(p.styl);
        EXPECT_EQ(wPoprzek.last().second - wPoprzek.first().first + 1, p.grubosc) << int(p.styl);
        const int srodek = (wPoprzek.first().first + wPoprzek.last().second) / 2;
        const auto wzdluz =
            r.ciagi(wPoprzek.size() == 2 ? wPoprzek.first().first : srodek, 0, 599, Qt::Horizontal);
        ASSERT_FALSE(wzdluz.isEmpty());
        EXPECT_EQ(wzdluz.size() > 20, p.przerywana) << int(p.styl) << " " << wzdluz.size();
        EXPECT_EQ(wzdluz.first().first, 0);
        // To the end, but for the last dash's gap.
        EXPECT_GE(wzdluz.last().second, 600 - 24);
        // The next paragraph makes room for all the line's width.
        EXPECT_NEAR(r.blok(1).top() - pojedyncza.blok(1).top(), p.grubosc - 2, 0.01) << int(p.styl);
    }
}

// A double box: the outer lines meet at the corners, and so do the inner
// ones, the gap between them unbroken. (Qt lays the document's first
// paragraph out without its top margin: the box is on the second.)
TEST(RysowanieRamek, PodwojnaRamkaZamknietaWNarozach)
{
    QTextBlockFormat format = zRamka(100, 100, true);
    for (int styl : {RamkiAkapitu::StylGora, RamkiAkapitu::StylDol, RamkiAkapitu::StylLewa,
                     RamkiAkapitu::StylPrawa})
        format.setProperty(styl, int(RamkiAkapitu::Styl::Podwojna));
    const Rysunek r({zRamka(0, 0, false), format});
    const QRectF tekst = r.blok(1);
    // Across the left side: two lines of 2 pixels with 2 between them.
    const auto lewa = r.ciagi(int(tekst.center().y()), 80, 100, Qt::Horizontal);
    ASSERT_EQ(lewa.size(), 2);
    const int zewnetrzna = lewa.first().first;
    const int wewnetrzna = lewa.last().first;
    EXPECT_EQ(wewnetrzna - zewnetrzna, 4);
    // Down the gap between the lines: only the top and bottom outer lines
    // cross it.
    const auto wSzczelinie = r.ciagi(zewnetrzna + 2, 0, 299, Qt::Vertical);
    ASSERT_EQ(wSzczelinie.size(), 2);
    // Down the outer line: one run from the top's outer line to the bottom's.
    const auto zewnatrz = r.ciagi(zewnetrzna, 0, 299, Qt::Vertical);
    ASSERT_EQ(zewnatrz.size(), 1);
    EXPECT_EQ(zewnatrz.first(), std::pair(wSzczelinie.first().first, wSzczelinie.last().second));
    // Down the inner line: the outer lines, and between them one run from
    // the top's inner line to the bottom's, 2 pixels of gap from them.
    const auto wewnatrz = r.ciagi(wewnetrzna, 0, 299, Qt::Vertical);
    ASSERT_EQ(wewnatrz.size(), 3);
    EXPECT_EQ(wewnatrz[1].first - wewnatrz[0].second, 3);
    EXPECT_EQ(wewnatrz[2].first - wewnatrz[1].second, 3);
    // The inner line stands at the box's distance from the text.
    EXPECT_NEAR(wewnatrz[1].first, tekst.top() - 4 - 2, 1);
}

} // namespace
