/*
 * Checks that bold text really prints bold and that font data which is not a real font is turned
 * down. One test prints a line in pairs of plain and bold styles to PDF, and also as RTF text with
 * and without bold. It rasterises each PDF with pdftoppm and compares the counts of dark pixels.
 * Another test checks that a bold request resolves to a separate face with its own glyph data and
 * wider, but not much wider, advances. The third feeds broken font data to
 * CzcionkaJakoKrojRodziny. The pixel helpers share the fixture's tekst and need pdftoppm, so the
 * test that uses them skips when the tool is absent.
 */
#include "KestrinTest.h"
#include "WydrukTestUtil.h"

#include "platform/Czcionki.h"
#include "platform/rtf/Rtf.h"
#include "printing/DokumentWydruku.h"
#include "printing/EksportWydruku.h"
#include "printing/StyleWydruku.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

using namespace wydruk_test;

namespace
{

// Every rendering uses the same tekst, which mixes upper and lower case Polish diacritics, so the
// counted glyphs are not only ASCII ones.
class CzcionkiWydrukuTest : public KestrinTest
{
protected:
    // The dark pixels of a printout holding one line, printed to PDF and
    // rendered at 300 dots per inch.
    qint64 ciemnePiksele(QTextDocument& dokument, const QString& nazwa)
    {
        // The PDF and the image share the base name nazwa in the temp folder. With -singlefile and
        // -gray, pdftoppm writes one file, the root plus ".pgm", which is why the image is loaded
        // under that name.
        const QString pdf = tempPath(nazwa + QStringLiteral(".pdf"));
        EXPECT_TRUE(ZapiszPdf(&dokument, nullptr, nullptr,
                              UkladPdf(QMarginsF(10, 10, 10, 10), false), pdf));
        int kod = -1;
        uruchom(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                 QStringLiteral("-singlefile"), pdf, tempPath(nazwa)},
                &kod);
        EXPECT_EQ(kod, 0);
        const QImage obraz(tempPath(nazwa + QStringLiteral(".pgm")));
        EXPECT_FALSE(obraz.isNull());
        // A pixel counts as dark when its byte is below 128, the darker half of the gray range. A
        // value of 40 adds one, and 200 adds nothing.
        qint64 ciemne = 0;
        for (int y = 0; y < obraz.height(); ++y) {
            const uchar* wiersz = obraz.constScanLine(y);
            for (int x = 0; x < obraz.width(); ++x)
                ciemne += wiersz[x] < 128;
        }
        return ciemne;
    }

    qint64 liniaWStylu(int styl, const QString& nazwa)
    {
        QTextDocument dokument;
        WyczyscDokument(&dokument);
        DodajAkapit(&dokument, tekst, styl, 0);
        return ciemnePiksele(dokument, nazwa);
    }

    const QString tekst = QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak, ŻÓŁĆ gęślą jaźń");
};

TEST_F(CzcionkiWydrukuTest, PogrubienieDrukujeSieWyraznieCiemniej)
{
    if (!jestNarzedzie(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils is needed (scripts/install-deps)";
    // Pairs of styles alike but for the weight: "Normal text" / "9_bold",
    // "RaportNormal" / "RaportNormalBold".
    const struct {
        int zwykly, pogrubiony;
    } pary[] = {{0, 11}, {13, 14}};
    for (const auto& p : pary) {
        // These asserts fail early if the style table changes, so that the pixel ratio below
        // always compares two faces of equal size that differ only in weight.
        ASSERT_FALSE(StylTekstuNr(p.zwykly).pogrubienie);
        ASSERT_TRUE(StylTekstuNr(p.pogrubiony).pogrubienie);
        ASSERT_EQ(StylTekstuNr(p.zwykly).punkty, StylTekstuNr(p.pogrubiony).punkty);
        const qint64 zwykle = liniaWStylu(p.zwykly, QStringLiteral("zwykly%1").arg(p.zwykly));
        const qint64 pogrubione =
            liniaWStylu(p.pogrubiony, QStringLiteral("pogrubiony%1").arg(p.pogrubiony));
        // Requiring over 1000 dark pixels proves that the plain line printed at all, and it keeps
        // the ratio away from a zero or near-empty divisor.
        ASSERT_GT(zwykle, 1000);
        // Bold must be at least 45% darker. For 20000 plain pixels, the bold line needs more than
        // 29000.
        EXPECT_GT(double(pogrubione) / zwykle, 1.45)
            << p.zwykly << " " << zwykle << " / " << p.pogrubiony << " " << pogrubione;
    }

    // Bold Tahoma of an RTF text prints as heavily.
    const auto rtf = [this](const char* pogrubienie) {
        QTextDocument opis;
        // The RTF declares font f0 as Tahoma at \fs20, which is half-points, so 10 pt. Then comes
        // either nothing or the \b control word, a space, the UTF-8 bytes of tekst, and \par.
        EXPECT_TRUE(readRtf(QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss "
                                       "Tahoma;}}\\f0\\fs20") +
                                pogrubienie + ' ' + tekst.toUtf8() + "\\par}",
                            &opis));
        QTextDocument dokument;
        WyczyscDokument(&dokument);
        DodajDokument(&dokument, opis);
        // The file name carries the control word, "rtf" or "rtf\b", so the two renderings never
        // overwrite each other.
        return ciemnePiksele(dokument, QStringLiteral("rtf") + QLatin1String(pogrubienie));
    };
    const qint64 zwykle = rtf("");
    EXPECT_GT(double(rtf("\\b")) / zwykle, 1.45);
}

TEST_F(CzcionkiWydrukuTest, PogrubionaTahomaToPrawdziwaPogrubionaCzcionka)
{
    // The family and bold checks below rely on ZaladujCzcionki having run before the first font
    // lookup.
    ZaladujCzcionki();
    QFont pogrubiona(QStringLiteral("Tahoma"), 10);
    pogrubiona.setBold(true);
    const QFontInfo info(pogrubiona);
    EXPECT_EQ(info.family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(info.bold());
    // A face of its own, wider than the regular one as Tahoma Bold is.
    const QRawFont surowa = QRawFont::fromFont(pogrubiona);
    const QRawFont zwykla = QRawFont::fromFont(QFont(QStringLiteral("Tahoma"), 10));
    EXPECT_EQ(surowa.weight(), QFont::Bold);
    // Different glyf table bytes show that a separate bold face was chosen, not the regular
    // outlines drawn heavier.
    EXPECT_NE(surowa.fontTable("glyf"), zwykla.fontTable("glyf"));
    const QFontMetricsF szerokoscPogrubionej(pogrubiona);
    const QFontMetricsF szerokoscZwyklej(QFont(QStringLiteral("Tahoma"), 10));
    // The ratio must lie between 1.0 and 1.25. A plain width of 300 and a bold width of 330 give
    // 1.1, which passes.
    const qreal stosunek =
        szerokoscPogrubionej.horizontalAdvance(tekst) / szerokoscZwyklej.horizontalAdvance(tekst);
    EXPECT_GT(stosunek, 1.0);
    EXPECT_LT(stosunek, 1.25);
}

TEST_F(CzcionkiWydrukuTest, CzcionkaJakoKrojuNieCzytaNieczcionek)
{
    // The length is given explicitly because the literal holds embedded zero bytes, which would
    // end a plain C string early.
    QByteArray bezNazw("\x00\x01\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00"
                       "glyf\x00\x00\x00\x00\x00\x00\x00\x1c\x00\x00\x00\x00",
                       28);
    QByteArray nazwyZaPlikiem = bezNazw;
    // The same header, with the four bytes at offset 12 replaced by "name".
    nazwyZaPlikiem.replace(12, 4, "name");
    nazwyZaPlikiem[27] = 0x40; // a table longer than the file
    const QByteArray przypadki[] = {
        QByteArray(),
        QByteArray("tekst"),
        QByteArray("\x00\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12), // 256 tables
        bezNazw,
        nazwyZaPlikiem,
    };
    // Every case must give an empty result, and the hex dump names the input that did not.
    for (const QByteArray& p : przypadki)
        EXPECT_TRUE(CzcionkaJakoKrojRodziny(p, QByteArray(), "Tahoma", "Bold").isEmpty())
            << p.toHex().constData();
}

} // namespace
