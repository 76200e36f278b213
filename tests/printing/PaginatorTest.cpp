/*
 * Tests Paginator, which splits a body document into pages between optional header and footer
 * documents, laid out by a UkladStrony. The fixture prepares the three documents. Each test fills
 * them, calls rozloz, then reads the page count, the header, body, footer and number areas, and
 * the page number text. The tests draw pages with rysujStrone into 96 dpi images and check where
 * non-white pixels fall. Other tests cover paragraph border lines set by RamkiAkapitu properties:
 * the spacing printing adds for them, the colour of horizontal rules, and that each page's lines
 * match those RysujRamkiAkapitow draws from the whole document.
 */
#include "KestrinTest.h"
#include "WydrukTestUtil.h"

#include "platform/Paginator.h"
#include "platform/RysowanieRamek.h"
#include "platform/rtf/RamkiAkapitu.h"
#include "printing/DokumentWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "settings/Ustawienia.h"

#include <QPainter>
#include <QTextTable>

using namespace wydruk_test;

namespace
{

class PaginatorTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        for (QTextDocument* d : {&tresc, &naglowek, &stopka})
            PrzygotujDokument(d);
    }

    // Body text of about that many A4 pages.
    void wypelnij(int strony)
    {
        QStringList linie;
        // At 60 lines a page, wypelnij(3) adds "Wiersz 1" to "Wiersz 180", which the first test
        // expects to fill exactly three A4 pages.
        for (int i = 0; i < strony * 60; ++i)
            linie << QStringLiteral("Wiersz %1 opisu badania").arg(i + 1);
        DodajLinie(&tresc, linie, 0, 0, 0);
    }

    void linie(QTextDocument* dokument, int ile, const QString& tekst)
    {
        QStringList l;
        for (int i = 0; i < ile; ++i)
            l << tekst;
        DodajLinie(dokument, l, 1, 1, 1);
    }

    // A page drawn at 96 dots per inch: 1 pixel per printout pixel.
    static QImage strona(const Paginator& strony, int numer)
    {
        const QSize rozmiar = strony.rozmiarStrony().toSize();
        QImage obraz(rozmiar, QImage::Format_RGB32);
        // 96 dots per inch is 96 / 0.0254 ≈ 3779.5 dots per metre, rounded to 3780.
        obraz.setDotsPerMeterX(3780);
        obraz.setDotsPerMeterY(3780);
        // White fill matters because zapisaneWiersze counts any pixel that is not pure white as
        // ink.
        obraz.fill(Qt::white);
        QPainter painter(&obraz);
        strony.rysujStrone(painter, numer);
        painter.end();
        return obraz;
    }

    // The rows of the picture holding anything but white.
    static QList<int> zapisaneWiersze(const QImage& obraz, const QRect& obszar)
    {
        QList<int> wynik;
        // QRect's bottom() and right() are the last row and column inside it, so the inclusive
        // loops cover the rectangle exactly. Each row is listed at most once, because of the
        // break.
        for (int y = obszar.top(); y <= obszar.bottom(); ++y) {
            for (int x = obszar.left(); x <= obszar.right(); ++x) {
                if (obraz.pixel(x, y) != qRgb(255, 255, 255)) {
                    wynik << y;
                    break;
                }
            }
        }
        return wynik;
    }

    QTextDocument tresc;
    QTextDocument naglowek;
    QTextDocument stopka;
};

TEST_F(PaginatorTest, NumeryStronNaTrzystronicowymWydruku)
{
    wypelnij(3);
    TFormCreateWydruk wydruk;
    gPokazNumerStrony = true;
    const UkladStrony uklad = wydruk.UkladDrukarki(QPageSize(QPageSize::A4), QPageLayout::Portrait);

    Paginator strony(&tresc, &naglowek, &stopka, uklad);
    ASSERT_TRUE(strony.rozloz());
    ASSERT_EQ(strony.liczbaStron(), 3);
    // tekstNumeru takes a 0-based page index, while the text counts from 1.
    EXPECT_EQ(strony.tekstNumeru(0), QStringLiteral("-- Strona 1 z 3 --"));
    EXPECT_EQ(strony.tekstNumeru(2), QStringLiteral("-- Strona 3 z 3 --"));

    // The number is drawn at the right of the footer area, below the body.
    const QImage pierwsza = strona(strony, 0);
    const QRectF numer = strony.obszarNumeru();
    EXPECT_GE(numer.top(), strony.obszarTresci().bottom());
    // An 80 by 20 box at the right end of the number area must hold ink and a 200 wide box at its
    // left must not, so the number is right-aligned.
    const QRect prawa(int(numer.right()) - 80, int(numer.top()), 80, 20);
    const QRect lewa(int(numer.left()), int(numer.top()), 200, 20);
    EXPECT_FALSE(zapisaneWiersze(pierwsza, prawa).isEmpty());
    EXPECT_TRUE(zapisaneWiersze(pierwsza, lewa).isEmpty());

    gPokazNumerStrony = false;
    // A new Paginator is built after the flag is cleared. The same right-hand box must then stay
    // blank.
    Paginator bezNumerow(&tresc, &naglowek, &stopka,
                         wydruk.UkladDrukarki(QPageSize(QPageSize::A4), QPageLayout::Portrait));
    ASSERT_TRUE(bezNumerow.rozloz());
    EXPECT_EQ(bezNumerow.tekstNumeru(0), QString());
    EXPECT_TRUE(zapisaneWiersze(strona(bezNumerow, 0), prawa).isEmpty());
}

TEST_F(PaginatorTest, TrescZaczynaSiePodNaglowkiemIKonczyNadStopka)
{
    wypelnij(2);
    linie(&naglowek, 8, QStringLiteral("Wysoki nagłówek"));
    linie(&stopka, 6, QStringLiteral("Wysoka stopka"));
    UkladStrony uklad;
    Paginator strony(&tresc, &naglowek, &stopka, uklad);
    ASSERT_TRUE(strony.rozloz());

    const QRectF n = strony.obszarNaglowka();
    const QRectF t = strony.obszarTresci();
    const QRectF s = strony.obszarStopki();
    // With a default UkladStrony the header starts 5 mm from the top, the footer ends 5 mm above
    // the bottom and the body starts 20 mm from the left.
    EXPECT_NEAR(n.top(), Paginator::mmNaPiksele(5), 0.01);
    EXPECT_NEAR(s.bottom(), strony.rozmiarStrony().height() - Paginator::mmNaPiksele(5), 0.01);
    // Eight header lines are taller than the 10 mm top margin, so the body must start below the
    // header, not at the margin.
    EXPECT_GT(n.height(), Paginator::mmNaPiksele(10)); // taller than the top margin
    EXPECT_GE(t.top(), n.bottom());
    EXPECT_LE(t.bottom(), s.top());
    EXPECT_NEAR(t.left(), Paginator::mmNaPiksele(20), 0.01);

    // On every page the body's ink stays between header and footer.
    for (int i = 0; i < strony.liczbaStron(); ++i) {
        const QImage obraz = strona(strony, i);
        const QList<int> wNaglowku = zapisaneWiersze(obraz, n.toAlignedRect());
        // The body rectangle loses one row at top and bottom, so rounding at a shared edge cannot
        // count header or footer ink as body.
        const QList<int> wTresci = zapisaneWiersze(obraz, t.toRect().adjusted(0, 1, 0, -1));
        const QList<int> wStopce = zapisaneWiersze(obraz, s.toAlignedRect());
        EXPECT_FALSE(wNaglowku.isEmpty()) << i;
        EXPECT_FALSE(wTresci.isEmpty()) << i;
        EXPECT_FALSE(wStopce.isEmpty()) << i;
    }
}

TEST_F(PaginatorTest, ZaWysokiNaglowekIStopkaNieDajaStron)
{
    wypelnij(1);
    // Forty lines each of header and footer leave no room for the body: rozloz fails and reports
    // no pages.
    linie(&naglowek, 40, QStringLiteral("Nagłówek"));
    linie(&stopka, 40, QStringLiteral("Stopka"));
    Paginator strony(&tresc, &naglowek, &stopka, UkladStrony());
    EXPECT_FALSE(strony.rozloz());
    EXPECT_EQ(strony.liczbaStron(), 0);
}

TEST_F(PaginatorTest, PustaTrescNieMaStron)
{
    // Null header and footer are accepted; an empty body lays out successfully but yields zero
    // pages.
    Paginator strony(&tresc, nullptr, nullptr, UkladStrony());
    EXPECT_TRUE(strony.rozloz());
    EXPECT_EQ(strony.liczbaStron(), 0);
}

TEST_F(PaginatorTest, PustyNaglowekNieZajmujeMiejsca)
{
    wypelnij(1);
    Paginator strony(&tresc, &naglowek, nullptr, UkladStrony());
    ASSERT_TRUE(strony.rozloz());
    EXPECT_EQ(strony.obszarNaglowka().height(), 0);
    // An empty header takes no height, so the body fills the page between the 10 mm margins.
    EXPECT_NEAR(strony.obszarTresci().top(), Paginator::mmNaPiksele(10), 0.01);
    EXPECT_NEAR(strony.obszarTresci().bottom(),
                strony.rozmiarStrony().height() - Paginator::mmNaPiksele(10), 0.01);
}

TEST_F(PaginatorTest, PoziomaStronaJestSzersza)
{
    wypelnij(2);
    UkladStrony uklad;
    uklad.orientacja = QPageLayout::Landscape;
    Paginator strony(&tresc, nullptr, nullptr, uklad);
    ASSERT_TRUE(strony.rozloz());
    EXPECT_NEAR(strony.rozmiarStrony().width(), Paginator::mmNaPiksele(297), 0.5);
    EXPECT_NEAR(strony.rozmiarStrony().height(), Paginator::mmNaPiksele(210), 0.5);
    // Landscape A4 is 297 by 210 mm; fewer lines fit on it, so text worth two portrait pages takes
    // at least three.
    EXPECT_GE(strony.liczbaStron(), 3);
}

} // namespace

// Qt leaves no room for a paragraph's top and bottom lines: printing adds it
// to the paragraph's spacing once, however often the pages are laid out,
// gives it back when the lines go, and a saved paragraph keeps its spacing.
TEST_F(PaginatorTest, MiejsceNaLinieAkapituDodaneRazINieZapisywane)
{
    QTextCursor kursor(&tresc);
    QTextBlockFormat adres;
    adres.setTopMargin(6);
    adres.setBottomMargin(8);
    adres.setProperty(RamkiAkapitu::SzerokoscDol, 1.5);
    adres.setProperty(RamkiAkapitu::SzerokoscGora, 0.75);
    adres.setProperty(RamkiAkapitu::Odstep, 1.5);
    kursor.setBlockFormat(adres);
    kursor.insertText(QStringLiteral("ul. Piotrkowska 12"));
    kursor.insertBlock(QTextBlockFormat());
    kursor.insertText(QStringLiteral("tel. 42 123 45 67"));
    const QTextBlock blok = tresc.begin();

    for (int raz = 0; raz < 2; ++raz) {
        Paginator strony(&tresc, &naglowek, &stopka, UkladStrony());
        ASSERT_TRUE(strony.rozloz());
        // Line widths and the gap are in points: the top margin becomes 6 + (0.75 + 1.5) × 96/72 =
        // 9 pixels and the bottom 8 + (1.5 + 1.5) × 96/72 = 12. The second pass checks that they
        // are not added twice.
        EXPECT_DOUBLE_EQ(blok.blockFormat().topMargin(), 6 + (0.75 + 1.5) * 96 / 72) << raz;
        EXPECT_DOUBLE_EQ(blok.blockFormat().bottomMargin(), 8 + (1.5 + 1.5) * 96 / 72) << raz;
    }
    const QByteArray rtf = writeRtf(tresc);
    // The RTF holds the original 6 and 8 pixels: 6 × 0.75 = 4.5 pt = 90 twips, and 8 × 0.75 = 6 pt
    // = 120 twips. It does not hold the 9 and 12 used for printing.
    EXPECT_TRUE(rtf.contains("\\sb90\\sa120")) << rtf.constData();

    QTextBlockFormat bezLinii = blok.blockFormat();
    bezLinii.clearProperty(RamkiAkapitu::SzerokoscDol);
    bezLinii.clearProperty(RamkiAkapitu::SzerokoscGora);
    // Clearing the widths and laying out again must give back the 3 and 4 pixels added before.
    QTextCursor(blok).setBlockFormat(bezLinii);
    Paginator strony(&tresc, &naglowek, &stopka, UkladStrony());
    ASSERT_TRUE(strony.rozloz());
    EXPECT_DOUBLE_EQ(blok.blockFormat().topMargin(), 6);
    EXPECT_DOUBLE_EQ(blok.blockFormat().bottomMargin(), 8);
}

// Qt draws a horizontal rule itself, in the block's background colour or
// else the text's: on paper black, or the grey a printout asks for, also
// after the rule was saved as RTF and read back.
TEST_F(PaginatorTest, LiniaPoziomaDrukujeSieWSwoimKolorze)
{
    // The longest horizontal run, in any row, of pixels within 40 of the colour in each channel.
    const auto najdluzszyCiag = [](const QImage& obraz, QRgb kolor) {
        int najdluzszy = 0;
        for (int y = 0; y < obraz.height(); ++y) {
            int ciag = 0;
            for (int x = 0; x < obraz.width(); ++x) {
                const QRgb p = obraz.pixel(x, y);
                const bool taki = qAbs(qRed(p) - qRed(kolor)) < 40 &&
                                  qAbs(qGreen(p) - qGreen(kolor)) < 40 &&
                                  qAbs(qBlue(p) - qBlue(kolor)) < 40;
                ciag = taki ? ciag + 1 : 0;
                najdluzszy = qMax(najdluzszy, ciag);
            }
        }
        return najdluzszy;
    };
    for (const QColor kolor : {QColor(Qt::black), QColor(128, 128, 128)}) {
        for (const bool przezRtf : {false, true}) {
            QTextDocument zrodlo;
            QTextCursor kursor(&zrodlo);
            kursor.insertText(QStringLiteral("nad linią"));
            QTextBlockFormat linia;
            linia.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                              QTextLength(QTextLength::PercentageLength, 100));
            // Black sets no background, so the rule takes the text colour, which on the page is
            // black.
            if (kolor != Qt::black)
                linia.setBackground(kolor);
            kursor.insertBlock(linia);
            kursor.insertBlock(QTextBlockFormat());
            kursor.insertText(QStringLiteral("pod linią"));
            // tresc is emptied on each pass, so each of the four combinations starts from a blank
            // body.
            WyczyscDokument(&tresc);
            if (przezRtf) {
                QTextDocument odczytany;
                ASSERT_TRUE(readRtf(writeRtf(zrodlo), &odczytany));
                DodajDokument(&tresc, odczytany);
            } else {
                DodajDokument(&tresc, zrodlo);
            }
            Paginator strony(&tresc, &naglowek, &stopka, UkladStrony());
            ASSERT_TRUE(strony.rozloz());
            const QImage obraz = strona(strony, 0);
            // The rule is set to 100 percent length, so its run must cover more than 90 percent of
            // the body width.
            EXPECT_GT(najdluzszyCiag(obraz, kolor.rgb()), strony.obszarTresci().width() * 0.9)
                << qPrintable(kolor.name()) << " " << przezRtf;
        }
    }
}

namespace
{

// Text nobody sees on white paper, so that a page holds the paragraph lines
// alone.
QTextCharFormat bialyTekst()
{
    QTextCharFormat format;
    format.setForeground(Qt::white);
    return format;
}

QTextBlockFormat zLiniami(QColor kolor, bool gora, bool dol, bool boki)
{
    QTextBlockFormat format;
    format.setLeftMargin(30);
    format.setRightMargin(30);
    // Left and right widths differ (1.5 against 0.75). The 30-pixel margins leave room for side
    // lines outside the text.
    format.setProperty(RamkiAkapitu::SzerokoscGora, gora ? 1.5 : 0.0);
    format.setProperty(RamkiAkapitu::SzerokoscDol, dol ? 2.25 : 0.0);
    format.setProperty(RamkiAkapitu::SzerokoscLewa, boki ? 1.5 : 0.0);
    format.setProperty(RamkiAkapitu::SzerokoscPrawa, boki ? 0.75 : 0.0);
    format.setProperty(RamkiAkapitu::Kolor, kolor);
    format.setProperty(RamkiAkapitu::Odstep, 3.0);
    return format;
}

void akapity(QTextCursor& kursor, int ile, const QTextBlockFormat& format, const QString& tekst)
{
    for (int i = 0; i < ile; ++i) {
        // Each paragraph gets the given block format and white text, numbered 1 to ile through
        // tekst's %1.
        kursor.insertBlock(format, bialyTekst());
        kursor.insertText(tekst.arg(i + 1), bialyTekst());
    }
}

// The lines of a document's part as looking through the whole document for
// them draws them, where and as the paginator draws that part.
void linieZCalegoDokumentu(QPainter& painter, QTextDocument* dokument, const QPointF& poczatek,
                           const QRectF& wycinek)
{
    painter.save();
    painter.translate(poczatek);
    const qreal boki = Paginator::mmNaPiksele(Paginator::MarginesLiniiBocznych);
    // The clip is widened on both sides by the side-line margin, so side lines outside the text
    // width are not cut off. The slice limits only the height.
    painter.setClipRect(wycinek.adjusted(-boki, 0, boki, 0), Qt::IntersectClip);
    RysujRamkiAkapitow(painter, dokument, wycinek);
    painter.restore();
}

} // namespace

// A printout of several pages with paragraph lines of every kind: single
// paragraphs, a box of many paragraphs running over three pages, boxes side
// by side in a table, lines in the header and footer. Each page has the
// lines that looking through the whole document for that page gives, pixel
// for pixel.
TEST_F(PaginatorTest, LinieAkapitowNaKazdejStronieTakieJakZCalegoDokumentu)
{
    const QString tekst = QStringLiteral("%1. Wątroba niepowiększona, o jednorodnej "
                                         "echostrukturze, pęcherzyk żółciowy bez złogów.");
    for (QTextDocument* d : {&naglowek, &stopka}) {
        QTextCursor kursor(d);
        kursor.setBlockFormat(zLiniami(Qt::black, true, true, true));
        kursor.insertText(QStringLiteral("Gabinet Ultrasonografii"), bialyTekst());
    }
    QTextCursor kursor(&tresc);
    // Six rounds of 25 plain paragraphs, two boxed black paragraphs and one red paragraph with
    // only a bottom line.
    for (int i = 0; i < 6; ++i) {
        akapity(kursor, 25, QTextBlockFormat(), tekst);
        akapity(kursor, 2, zLiniami(Qt::black, true, true, true), tekst);
        akapity(kursor, 1, zLiniami(Qt::red, false, true, false), tekst);
    }
    // One box from its first paragraph to its last, pages below its top.
    akapity(kursor, 160, zLiniami(Qt::blue, true, true, true), tekst);
    akapity(kursor, 5, QTextBlockFormat(), tekst);
    QTextTableFormat bezKrawedzi;
    bezKrawedzi.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    bezKrawedzi.setCellSpacing(0);
    // The two cells hold 51 and 71 boxed paragraphs, so the side-by-side boxes end on different
    // pages.
    QTextTable* tabela = kursor.insertTable(1, 2, bezKrawedzi);
    for (int kolumna = 0; kolumna < 2; ++kolumna) {
        QTextCursor komorka = tabela->cellAt(0, kolumna).firstCursorPosition();
        komorka.setBlockFormat(zLiniami(kolumna ? Qt::darkGreen : Qt::magenta, true, true, true));
        komorka.insertText(QStringLiteral("komórka"), bialyTekst());
        akapity(komorka, 50 + kolumna * 20,
                zLiniami(kolumna ? Qt::darkGreen : Qt::magenta, true, true, true), tekst);
    }
    // The cell cursors leave kursor inside the table, so it moves to the end before the last
    // paragraphs.
    kursor.movePosition(QTextCursor::End);
    akapity(kursor, 40, QTextBlockFormat(), tekst);
    akapity(kursor, 3, zLiniami(Qt::black, true, true, true), tekst);

    Paginator strony(&tresc, &naglowek, &stopka, UkladStrony());
    ASSERT_TRUE(strony.rozloz());
    ASSERT_GE(strony.liczbaStron(), 8);
    // The header and footer slices reach ZapasNadWierszem beyond their areas at top and bottom.
    const QMarginsF zapas(0, Paginator::ZapasNadWierszem, 0, Paginator::ZapasNadWierszem);
    const qreal h = strony.obszarTresci().height();
    for (int numer = 0; numer < strony.liczbaStron(); ++numer) {
        const QImage wydrukowana = strona(strony, numer);
        QImage oczekiwana(wydrukowana.size(), QImage::Format_RGB32);
        oczekiwana.setDotsPerMeterX(3780);
        oczekiwana.setDotsPerMeterY(3780);
        oczekiwana.fill(Qt::white);
        QPainter painter(&oczekiwana);
        linieZCalegoDokumentu(painter, &naglowek, strony.obszarNaglowka().topLeft(),
                              QRectF(QPointF(), strony.obszarNaglowka().size()) + zapas);
        // Page numer shows the body slice from numer × h to (numer + 1) × h, so page 1 shows h to
        // 2h. Subtracting numer × h and ZapasNadWierszem from the origin places that slice where
        // the paginator prints the page's body.
        linieZCalegoDokumentu(painter, &tresc,
                              strony.obszarTresci().topLeft() -
                                  QPointF(0, Paginator::ZapasNadWierszem + numer * h),
                              QRectF(0, numer * h, strony.obszarTresci().width(), h));
        linieZCalegoDokumentu(painter, &stopka, strony.obszarStopki().topLeft(),
                              QRectF(QPointF(), strony.obszarStopki().size()) + zapas);
        painter.end();
        const QRect trescStrony = strony.obszarTresci().toRect();
        // The expected page must contain lines, so two blank pages cannot pass the comparison.
        ASSERT_FALSE(zapisaneWiersze(oczekiwana, trescStrony).isEmpty()) << "strona " << numer;
        // All text is white, so the pages can differ only in their lines, and they are compared
        // pixel for pixel.
        EXPECT_TRUE(wydrukowana == oczekiwana) << "strona " << numer;
    }
}
