/*
 * Drives the template editor's picture actions and checks what its document keeps. Each test opens
 * a fresh editor on the header template with `otworz`. `wybierz` then puts one path in
 * `dialogs.fileNames` and triggers the named action. `obrazy` decodes each image resource named by
 * a text fragment, so the tests can compare size, pixels and stored bytes. Anything the editor
 * reports lands in `dialogs.messages`, which the tests read as the error channel.
 */
#include "DuzeZdjecie.h"
#include "printing/PasyStrony.h"
#include "printing/PrzykladWydruku.h"

#include "templates/PoleSzablonu.h"
#include "templates/UnitEdytorHTML.h"
#include "templates/_staleedytor.h"

#include <QAction>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

using namespace wydruk_test;

namespace
{

// Pictures chosen in the template editor ("Wstaw obraz", "Tło..."): a camera
// photo and a scanned page are read at the size they are kept, a picture too
// large to read is refused with its reason.
class ObrazyEdytoraTest : public PrzykladWydrukuTest
{
protected:
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        // Both are switched off for every test of this fixture before any editor opens, so the
        // printed header depends only on the template's own content.
        gPokazDanePacjentaWNAglowku = false;
        gPokazNumerStrony = false;
    }

    std::unique_ptr<TFormEdytorHTML> otworz()
    {
        // Set before the editor is constructed; main_header.rvf in gFolderUstawienia is also the
        // file the print step below reads after Zapisz.
        UstawParametrySzablonu(TrybSzablonuNaglowka, gFolderUstawienia, QStringLiteral("Szablon"),
                               QStringLiteral("main_header.rvf"));
        auto edytor = std::make_unique<TFormEdytorHTML>();
        edytor->show();
        return edytor;
    }

    void wybierz(TFormEdytorHTML& edytor, const char* akcja, const QString& plik)
    {
        // The name has to be in place before trigger(), since triggering the action is what uses
        // it.
        dialogs.fileNames = {plik};
        edytor.Akcja(QString::fromLatin1(akcja))->trigger();
    }

    // The pictures of the document as it keeps them.
    static QList<QImage> obrazy(const QTextDocument& dokument, QList<QByteArray>* dane = nullptr)
    {
        QList<QImage> wynik;
        for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
            for (auto it = blok.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                // The image format's name is the key of the resource in the document. An entry
                // that does not decode becomes a null QImage rather than being skipped, and its
                // raw bytes are still appended.
                const QByteArray bajty =
                    dokument
                        .resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                        .toByteArray();
                wynik.append(QImage::fromData(bajty));
                if (dane)
                    dane->append(bajty);
            }
        }
        return wynik;
    }
};

TEST_F(ObrazyEdytoraTest, ZdjecieZAparatuWstawiaSieIDrukuje)
{
    // 48 megapixels, 8000 x 6000: decoded whole it needs 192 MB.
    const QString zdjecie = tempPath(QStringLiteral("aparat.jpg"));
    ASSERT_TRUE(zapiszDuzeZdjecie(zdjecie, 8000, 6000));
    auto edytor = otworz();
    wybierz(*edytor, "AkcjaObraz", zdjecie);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));

    // Kept at twice the width it is shown at, still a JPEG.
    QList<QByteArray> dane;
    const QList<QImage> wstawione = obrazy(*edytor->RichViewEdit1->document(), &dane);
    ASSERT_EQ(wstawione.size(), 1);
    // FF D8 is the JPEG start-of-image marker, so the stored picture was encoded as JPEG rather
    // than in another format.
    EXPECT_TRUE(dane.first().startsWith("\xFF\xD8"));
    const QImage& obraz = wstawione.first();
    // 8000 x 6000 is 4:3, so the height is the width times 3/4; for a shown width of 400 the kept
    // picture would be 800 x 600.
    EXPECT_EQ(obraz.size(), QSize(2 * PoleSzablonu::MaksymalnaSzerokoscObrazu,
                                  2 * PoleSzablonu::MaksymalnaSzerokoscObrazu * 3 / 4));
    // Row 300, sampled 100 pixels in from each side, falls in the red and blue halves; a threshold
    // of 150 leaves room for scaling and JPEG drift.
    EXPECT_GT(obraz.pixelColor(100, 300).red(), 150);
    EXPECT_GT(obraz.pixelColor(obraz.width() - 100, 300).blue(), 150);
    ASSERT_TRUE(edytor->Zapisz());
    // With the editor gone, the printout can only get the picture from the saved main_header.rvf.
    edytor.reset();

    // Without pdftoppm the page cannot be rasterised, so the print half is skipped rather than
    // failed; the insertion checks have already run.
    if (!jestNarzedzie(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    const QImage strona =
        wydrukujZPapierem(profil, gFolderUstawienia + QStringLiteral("main_header.rvf"),
                          tempPath(QStringLiteral("aparat")));
    ASSERT_FALSE(strona.isNull());
    int czerwone = 0;
    int niebieskie = 0;
    for (int y = 0; y < strona.height(); y += 2) {
        for (int x = 0; x < strona.width(); x += 2) {
            const QColor c(strona.pixel(x, y));
            // A pixel counts only when one channel is strong and the other two weak, so white,
            // grey and blended edge pixels are left out; each bool adds 0 or 1.
            czerwone += c.red() > 170 && c.green() < 80 && c.blue() < 80;
            niebieskie += c.blue() > 170 && c.red() < 80 && c.green() < 80;
        }
    }
    // Both halves of the photo, each some 640 x 240 pixels at 150 dpi.
    EXPECT_GT(czerwone, 20000);
    // Each half is 640 x 240 = 153,600 pixels, about 38,400 when every second pixel in each
    // direction is sampled, so 20,000 allows for edges and blur.
    EXPECT_GT(niebieskie, 20000);
}

TEST_F(ObrazyEdytoraTest, SkanStronyJestTlem)
{
    // A4 scanned in colour at 600 dpi: 4961 x 7016, 139 MB decoded whole.
    const QString skan = tempPath(QStringLiteral("skan.png"));
    ASSERT_TRUE(zapiszSkanA4(skan));
    auto edytor = otworz();
    wybierz(*edytor, "AkcjaTlo", skan);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    // A background is the root frame's brush, not an inline image, so `obrazy` would not see it.
    const QBrush tlo = edytor->RichViewEdit1->document()->rootFrame()->frameFormat().background();
    ASSERT_EQ(tlo.style(), Qt::TexturePattern);
    const QImage obraz = tlo.textureImage();
    // 4961 x 7016 scaled with its aspect kept to a long side of 4000 gives 4961 × 4000 / 7016 ≈
    // 2828.
    EXPECT_EQ(obraz.size(), QSize(2828, 4000));
    // Exact colours near the top and bottom show both ends of the scan survived scaling in place.
    EXPECT_EQ(obraz.pixelColor(1400, 200), QColor(230, 120, 120));
    EXPECT_EQ(obraz.pixelColor(1400, 3800), QColor(120, 120, 230));
}

TEST_F(ObrazyEdytoraTest, ZaDuzyObrazJestOdrzucanyZPowodem)
{
    const QString plik = writeFile(QStringLiteral("ogromny.png"), ogromnyPng());
    for (const char* akcja : {"AkcjaObraz", "AkcjaTlo"}) {
        SCOPED_TRACE(akcja);
        // Cleared on each pass so the single expected message belongs to this action alone.
        dialogs.messages.clear();
        // A fresh editor per action, so nothing left by the first refusal affects the second.
        auto edytor = otworz();
        wybierz(*edytor, akcja, plik);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.first(),
                  QStringLiteral("Nie można wczytać obrazu z pliku:\n\n") + plik +
                      QStringLiteral("\n\nObraz jest za duży (30000 × 30000 pikseli). Zmniejsz "
                                     "go w programie graficznym i wybierz go ponownie."));
        // After a refusal nothing may remain: no inline picture, no background brush, and the
        // document still unmodified.
        EXPECT_TRUE(obrazy(*edytor->RichViewEdit1->document()).isEmpty());
        EXPECT_EQ(
            edytor->RichViewEdit1->document()->rootFrame()->frameFormat().background().style(),
            Qt::NoBrush);
        EXPECT_FALSE(edytor->RichViewEdit1->document()->isModified());
    }
}

} // namespace
