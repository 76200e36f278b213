/*
 * Checks that printouts exported to PDF keep words with "fi" and "fl" as separate letters. Each
 * test writes the workspace to PDF and reads it back with pdftotext. SetUp skips the test when
 * pdftotext is missing, shows patient data in the header and writes an RTF letterhead containing
 * the words. Each test builds printouts into the fixture's shared workspace, and tekstPdf exports
 * and reads back each one. Every word in Slowa must then be in the text. The first test covers an
 * examination printout and a patient card; the second covers every document kind from 1 to
 * LiczbaRodzajowDokumentow.
 */
#include "PrzykladWydruku.h"

#include "printing/EksportWydruku.h"
#include "documents/RodzajeDokumentow.h"

#include <functional>

using namespace wydruk_test;

namespace
{

// Words whose "fi" and "fl" a font may draw as one glyph. A PDF that shows
// them so cannot be searched or copied from by the words.
const QStringList Slowa = {QStringLiteral("refluksowa"), QStringLiteral("identyfikacyjny"),
                           QStringLiteral("flegmona"), QStringLiteral("profilaktyka")};

QString zdanie()
{
    // Gives "Choroba refluksowa identyfikacyjny flegmona profilaktyka.": the four words joined by
    // single spaces, with a full stop after them.
    return QStringLiteral("Choroba ") + Slowa.join(u' ') + u'.';
}

class LiteryWPdfTest : public PrzykladWydrukuTest
{
protected:
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        // Skipping here comes before any global is changed, so a skipped test leaves no setting
        // behind.
        if (!jestNarzedzie(QStringLiteral("pdftotext")))
            GTEST_SKIP() << "pdftotext not installed";
        gPokazDanePacjentaWNAglowku = true;
        gMsc = QStringLiteral("Łódź");
        // The letterhead has the words too, written as RTF by another program.
        QFile naglowek(gFolderUstawienia + QStringLiteral("main_header.rvf"));
        ASSERT_TRUE(naglowek.open(QIODevice::WriteOnly));
        // The file is closed when naglowek goes out of scope at the end of SetUp, before any test
        // builds a printout. "refluksowej" is checked by the first test to show the letterhead was
        // printed.
        naglowek.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20 Gabinet profilaktyki "
                       "refluksowej\\par}");
    }

    // pdftotext's reading of the workspace written as PDF, ligatures as the
    // PDF gives them.
    QString tekstPdf()
    {
        const QString pdf = tempPath(QStringLiteral("wydruk.pdf"));
        EXPECT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                              &wydruk.RichViewEditFooter,
                              UkladPdf(wydruk.RVPrint1.marginesy, false), pdf));
        // Starting at -1 makes the check below fail unless uruchom writes 0 here.
        int kod = -1;
        const QString tekst =
            uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &kod);
        EXPECT_EQ(kod, 0);
        return tekst;
    }
};

TEST_F(LiteryWPdfTest, KazdyWydrukMaZwykleLitery)
{
    struct Przypadek {
        const char* opis;
        std::function<void()> zbuduj;
    };
    // Bold and regular, printout styles and RTF texts with their own fonts.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}{\\f1 Arial;}}\\f0 ") +
                        zdanie() + QStringLiteral("\\par\\b ") + zdanie() +
                        QStringLiteral("\\b0\\par\\f1 ") + zdanie() + QStringLiteral("\\par}");
    // Both cases use the same rtf string, one in the description memo and the other in the
    // conclusions memo. Both the plain and the RTF paths are therefore printed each time.
    const QList<Przypadek> przypadki = {
        {"wydruk badania",
         [&] {
             _ReceptaInfo b = badanie(1, 0);
             b.NAZWA_WYDRUK = zdanie();
             b.opis = opisBadania(
                 {{QStringLiteral("MemoOpis"), rtf}, {QStringLiteral("MemoWnioski"), zdanie()}});
             wydruk.WydrukBadania(profil, pacjent, b);
         }},
        {"karta pacjenta",
         [&] {
             _ReceptyLista badania;
             _ReceptaInfo b = badanie(1, 0);
             b.nazwa = zdanie();
             b.opis = opisBadania(
                 {{QStringLiteral("MemoOpis"), zdanie()}, {QStringLiteral("MemoWnioski"), rtf}});
             badania.Dodaj(b);
             wydruk.KartaPacjenta(profil, pacjent, badania, _ReceptyLista(), QDate(2000, 1, 1),
                                  QDate(2030, 1, 1), false);
         }},
    };
    for (const Przypadek& przypadek : przypadki) {
        SCOPED_TRACE(przypadek.opis);
        przypadek.zbuduj();
        const QString tekst = tekstPdf();
        // On failure the message gives the missing word and the whole extracted text, so a
        // ligature shows up as the word's neighbours.
        for (const QString& slowo : Slowa)
            EXPECT_TRUE(tekst.contains(slowo)) << slowo.toStdString() << "\n"
                                               << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("refluksowej")));
    }
}

TEST_F(LiteryWPdfTest, DokumentKazdegoRodzajuMaZwykleLitery)
{
    for (int numer = 1; numer <= LiczbaRodzajowDokumentow; ++numer) {
        SCOPED_TRACE(numer);
        // Whatever text the generator asks for through the callback, the answer is the sentence.
        // Every field of every kind therefore holds the four words.
        GenerujDokument(
            wydruk, RodzajDokumentuNr(numer), [](const QString&) { return zdanie(); }, profil,
            pacjent, false);
        const QString tekst = tekstPdf();
        for (const QString& slowo : Slowa)
            EXPECT_TRUE(tekst.contains(slowo)) << slowo.toStdString();
    }
}

} // namespace
