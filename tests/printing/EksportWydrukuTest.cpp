/*
 * Tests exporting the sample printout to PDF and RTF through the preview window TfrmPreview. The
 * fixture skips when pdfinfo or unrtf are missing. It puts the shared current printer back to
 * portrait after each test, and podlacz wires the window to wydruk's three editors and print
 * object before any export. The static helpers run poppler tools: pdfinfo for paper and page
 * count, pdftotext for the text of one page or for word boxes, and pdfimages for an image count.
 * Tests call EksportPDF directly or go through ButtonPDFClick, whose file dialog, overwrite
 * question and messages are answered from, and recorded in, the dialogs fake.
 */
#include "PrzykladWydruku.h"

#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"
#include "printing/PreviewFrm.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <limits>

using namespace wydruk_test;

namespace
{

class EksportWydrukuTest : public PrzykladWydrukuTest
{
protected:
    // The base SetUp runs first, so its state is in place for TearDown even when GTEST_SKIP then
    // skips the test body.
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        if (!jestNarzedzie(QStringLiteral("pdfinfo")) || !jestNarzedzie(QStringLiteral("unrtf")))
            GTEST_SKIP() << "poppler-utils and unrtf are needed (scripts/install-deps)";
    }

    void TearDown() override
    {
        // PdfPoziomyGdyDrukarkaJestPozioma turns the shared printer to landscape. Without this
        // reset, later tests would export 842 x 595 pages.
        BiezacaDrukarka().setPageOrientation(QPageLayout::Portrait);
        PrzykladWydrukuTest::TearDown();
    }

    // Must be called before EksportPDF or ButtonPDFClick. AnulowanyDialogNicNieRobi shows that an
    // unwired window opens no file dialog.
    void podlacz(TfrmPreview& okno)
    {
        okno.edytorTresci = &wydruk.RichViewEdit1;
        okno.edytorNaglowka = &wydruk.RichViewEditHeader;
        okno.edytorStopki = &wydruk.RichViewEditFooter;
        okno.RVPrint1 = wydruk.RVPrint1;
    }

    static QString info(const QString& pdf) { return uruchom(QStringLiteral("pdfinfo"), {pdf}); }

    static int strony(const QString& pdf)
    {
        // "Pages:          3" gives 3. If nothing matches, the capture is empty and toInt returns
        // 0.
        const QRegularExpression wzor(QStringLiteral("Pages:\\s+(\\d+)"));
        return wzor.match(info(pdf)).captured(1).toInt();
    }

    static QString tekstStrony(const QString& pdf, int strona)
    {
        // "-f" and "-l" limit the output to one page, and "-" sends it to stdout. -layout keeps
        // fields printed on one line together, so the header's patient line can be matched by one
        // pattern.
        return uruchom(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(strona),
                        QStringLiteral("-l"), QString::number(strona), pdf, QStringLiteral("-")});
    }

    // The left edge of the leftmost word on a page, in points.
    static double lewyBrzeg(const QString& pdf, int strona)
    {
        // With -bbox, pdftotext emits XHTML with one word element per word, carrying its xMin,
        // yMin, xMax and yMax.
        const QString html =
            uruchom(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(strona),
                     QStringLiteral("-l"), QString::number(strona), pdf, QStringLiteral("-")});
        QXmlStreamReader xml(html);
        // This starts at the largest double, so a page with no words returns that value, which
        // fails any margin check.
        double wynik = std::numeric_limits<double>::max();
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word")
                wynik = std::min(wynik, xml.attributes().value(QStringLiteral("xMin")).toDouble());
        }
        return wynik;
    }

    static int obrazyWPdf(const QString& pdf)
    {
        const QStringList linie =
            uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                .split(u'\n', Qt::SkipEmptyParts);
        // pdfimages -list prints two heading lines and then one line per image, and SkipEmptyParts
        // drops the empty tail. Six lines mean four images, while empty output gives -2.
        return int(linie.size()) - 2; // two heading lines
    }
};

TEST_F(EksportWydrukuTest, PdfMaNaglowekIStopkeNaKazdejStronie)
{
    szablony();
    // Turned on so that every page's header carries the patient line checked in the page loop.
    gPokazDanePacjentaWNAglowku = true;
    gPokazNumerStrony = true; // the printer's page numbers stay out of the PDF
    zbuduj(120, 4);
    TfrmPreview okno;
    podlacz(okno);
    const QString pdf = tempPath(QStringLiteral("wydruk.pdf"));
    ASSERT_TRUE(okno.EksportPDF(pdf, false));
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // 595 x 842 points is A4 in portrait.
    EXPECT_TRUE(info(pdf).contains(QStringLiteral("595 x 842 pts (A4)")))
        << info(pdf).toStdString();
    const int ile = strony(pdf);
    // The content built here must run to at least three pages, so the per-page checks cover more
    // than a first and last page.
    ASSERT_GE(ile, 3);
    // Every page must carry the header template, the footer's contact line and the patient line,
    // and no printer page number.
    for (int s = 1; s <= ile; ++s) {
        const QString tekst = tekstStrony(pdf, s);
        EXPECT_TRUE(tekst.contains(QStringLiteral("Gabinet Endoskopii Przewodu Pokarmowego"))) << s;
        EXPECT_TRUE(tekst.contains(QStringLiteral("Rejestracja: tel. 42 600 00 00"))) << s;
        EXPECT_TRUE(tekst.contains(
            QRegularExpression(QStringLiteral("Pacjent: Józef Żółkiewski\\s+PESEL: 80010112345"))))
            << s;
        EXPECT_FALSE(tekst.contains(QStringLiteral("Strona"))) << s;
    }
    const QString pierwsza = tekstStrony(pdf, 1);
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Opis badania gastroskopowego")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Imię i nazwisko pacjenta:")));
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Żołądek: błona śluzowa gładka")));
    EXPECT_TRUE(uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak")));
    // 20 mm from the paper's left edge is 56.7 points.
    EXPECT_NEAR(lewyBrzeg(pdf, 2), 56.7, 1.5);
    EXPECT_GE(obrazyWPdf(pdf), 4);
}

TEST_F(EksportWydrukuTest, PdfPoziomyGdyDrukarkaJestPozioma)
{
    // The printer is turned only after building, so the orientation is read at export time.
    zbuduj(10, 0);
    BiezacaDrukarka().setPageOrientation(QPageLayout::Landscape);
    TfrmPreview okno;
    podlacz(okno);
    const QString pdf = tempPath(QStringLiteral("poziomo.pdf"));
    ASSERT_TRUE(okno.EksportPDF(pdf, false));
    // Width and height swap for landscape A4.
    EXPECT_TRUE(info(pdf).contains(QStringLiteral("842 x 595 pts (A4)")))
        << info(pdf).toStdString();
}

TEST_F(EksportWydrukuTest, WyzszyNaglowekSkracaTrescNaKazdejStronie)
{
    // The number of the first description line on page 2.
    const auto pierwszyNaDrugiej = [](const QString& pdf) {
        // This captures the number before ". Żołądek" on the first line of page 2 that has it. The
        // description lines are numbered, so this number tells how many fit before page 2.
        const QRegularExpression wiersz(QStringLiteral("(\\d+)\\. Żołądek"));
        return wiersz.match(tekstStrony(pdf, 2)).captured(1).toInt();
    };
    zbuduj(150, 0);
    TfrmPreview okno;
    podlacz(okno);
    const QString bez = tempPath(QStringLiteral("bez.pdf"));
    ASSERT_TRUE(okno.EksportPDF(bez, false));
    // A three-line header template is written after the first export. A taller header leaves less
    // room for body text on each page.
    zapiszSzablon(
        gFolderUstawienia + QStringLiteral("main_header.rvf"),
        {QStringLiteral("Linia 1"), QStringLiteral("Linia 2"), QStringLiteral("Linia 3")});
    // The printout is rebuilt so the new template is read. The same window stays valid because it
    // points at wydruk's editors, not at a copy.
    zbuduj(150, 0);
    const QString z = tempPath(QStringLiteral("z.pdf"));
    ASSERT_TRUE(okno.EksportPDF(z, false));
    // With the taller header, page 2 must start at an earlier line. For example, it might start at
    // 37 instead of 40.
    EXPECT_GT(pierwszyNaDrugiej(bez), pierwszyNaDrugiej(z));
    for (int s = 1; s <= strony(z); ++s)
        EXPECT_TRUE(tekstStrony(z, s).contains(QStringLiteral("Linia 3"))) << s;
}

TEST_F(EksportWydrukuTest, EksportWedlugRozszerzenia)
{
    szablony();
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);

    struct Przypadek {
        QString nazwa;
        bool rtf;
        bool pdf;
    };
    // The extension is matched regardless of case. .rtf and .Doc both give RTF, .PDF gives PDF,
    // and .txt is refused.
    const QList<Przypadek> przypadki = {{QStringLiteral("raport.rtf"), true, false},
                                        {QStringLiteral("Raport.Doc"), true, false},
                                        {QStringLiteral("Raport.PDF"), false, true},
                                        {QStringLiteral("raport.txt"), false, false}};
    for (const Przypadek& p : przypadki) {
        dialogs.messages.clear();
        dialogs.opened.clear();
        const QString plik = tempPath(p.nazwa);
        // This queues the file name that the fake save dialog returns on its next call.
        dialogs.fileNames << plik;
        okno.ButtonPDFClick();
        // The dialog title stays "Eksport do PDF" whichever format is chosen.
        EXPECT_EQ(dialogs.fileDialogTitles.last(), QStringLiteral("Eksport do PDF"));
        const QByteArray dane = readFile(plik);
        if (p.rtf) {
            EXPECT_TRUE(dane.startsWith("{\\rtf")) << p.nazwa.toStdString();
            const QString tekst =
                uruchom(QStringLiteral("unrtf"), {QStringLiteral("--text"), plik});
            EXPECT_TRUE(tekst.contains(QStringLiteral("Opis badania gastroskopowego")));
            // The header template is not part of the exported body.
            EXPECT_FALSE(tekst.contains(QStringLiteral("Gabinet Endoskopii")));
        }
        if (p.pdf) {
            EXPECT_TRUE(dane.startsWith("%PDF")) << p.nazwa.toStdString();
        }
        if (p.rtf || p.pdf) {
            EXPECT_EQ(dialogs.opened, QStringList({plik}));
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            // A refused extension leaves no file with data, gives exactly one message and opens
            // nothing.
            EXPECT_TRUE(dane.isEmpty());
            EXPECT_EQ(dialogs.messages,
                      QStringList({QStringLiteral(
                          "Raport można zapisać tylko do formatu RTF, DOC lub PDF")}));
            EXPECT_TRUE(dialogs.opened.isEmpty());
        }
    }
    // The filter pairs a description with its pattern, separated by "|".
    EXPECT_EQ(dialogs.fileDialogFilters.last(),
              QStringLiteral("Pliki (*.pdf)|*.pdf|Plik (*.doc)|*.doc"));
}

TEST_F(EksportWydrukuTest, NieudanyZapisJestZglaszany)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    // A path under folders that do not exist makes the write fail in both the PDF and the DOC
    // branch. Each must give exactly one message naming the path, and no file may be opened.
    for (const QString& nazwa : {QStringLiteral("nie/ma/folderu/raport.pdf"),
                                 QStringLiteral("nie/ma/folderu/raport.doc")}) {
        dialogs.messages.clear();
        const QString plik = tempPath(nazwa);
        dialogs.fileNames << plik;
        okno.ButtonPDFClick();
        EXPECT_FALSE(QFileInfo::exists(plik));
        ASSERT_EQ(dialogs.messages.size(), 1) << nazwa.toStdString();
        EXPECT_TRUE(dialogs.messages.first().contains(plik));
        EXPECT_TRUE(dialogs.opened.isEmpty());
    }
    // A direct export to a missing folder must report failure through its return value.
    EXPECT_FALSE(okno.EksportPDF(tempPath(QStringLiteral("nie/ma/raport.pdf")), true));
}

TEST_F(EksportWydrukuTest, IstniejacyPlikZastepowanyTylkoZaZgoda)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    struct Przypadek {
        QString nazwa;
        DialogService::Answer odpowiedz;
        bool zastapiony;
    };
    // No and Cancel both keep the old file and open nothing. Yes replaces it, for both a PDF and
    // an RTF name.
    const QList<Przypadek> przypadki = {
        {QStringLiteral("stary.pdf"), DialogService::Answer::No, false},
        {QStringLiteral("stary.doc"), DialogService::Answer::Cancel, false},
        {QStringLiteral("nowy.pdf"), DialogService::Answer::Yes, true},
        {QStringLiteral("nowy.rtf"), DialogService::Answer::Yes, true}};
    for (const Przypadek& p : przypadki) {
        dialogs.questions.clear();
        dialogs.opened.clear();
        const QString plik = tempPath(p.nazwa);
        // A file already at the path makes ButtonPDFClick ask before it overwrites.
        writeFile(p.nazwa, "poprzedni plik");
        dialogs.fileNames << plik;
        dialogs.answers << p.odpowiedz;
        okno.ButtonPDFClick();
        ASSERT_EQ(dialogs.questions.size(), 1) << p.nazwa.toStdString();
        EXPECT_TRUE(dialogs.questions.first().contains(plik));
        // The content differs from the placeholder text only when the file was replaced.
        EXPECT_EQ(readFile(plik) != "poprzedni plik", p.zastapiony) << p.nazwa.toStdString();
        EXPECT_EQ(dialogs.opened.isEmpty(), !p.zastapiony) << p.nazwa.toStdString();
    }

    // A new file is written without asking.
    dialogs.questions.clear();
    dialogs.fileNames << tempPath(QStringLiteral("inny.pdf"));
    okno.ButtonPDFClick();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(readFile(tempPath(QStringLiteral("inny.pdf"))).startsWith("%PDF"));
}

TEST_F(EksportWydrukuTest, AnulowanyDialogNicNieRobi)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    // An empty name is the fake dialog's way of cancelling: no message and no opened file may
    // follow.
    dialogs.fileNames << QString();
    okno.ButtonPDFClick();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.opened.isEmpty());

    // This window is never wired. The title count stays at the single dialog from the first click,
    // which shows that a window without content opens no file dialog.
    TfrmPreview bezTresci;
    bezTresci.ButtonPDFClick();
    EXPECT_EQ(dialogs.fileDialogTitles.size(), 1);
}

TEST_F(EksportWydrukuTest, ZaWysokiNaglowekDajeKomunikat)
{
    QStringList linie;
    // Sixty lines each in the header and the footer leave no room for body text on a page.
    for (int i = 0; i < 60; ++i)
        linie << QStringLiteral("Nagłówek %1").arg(i);
    zapiszSzablon(gFolderUstawienia + QStringLiteral("main_header.rvf"), linie);
    zapiszSzablon(gFolderUstawienia + QStringLiteral("main_footer.rvf"), linie);
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    const QString pdf = tempPath(QStringLiteral("wysoki.pdf"));
    EXPECT_FALSE(okno.EksportPDF(pdf, true));
    // Exactly one message is expected, the one for an oversized header, and no PDF may be left
    // behind.
    EXPECT_EQ(dialogs.messages, QStringList({KomunikatZaDuzyNaglowek()}));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
