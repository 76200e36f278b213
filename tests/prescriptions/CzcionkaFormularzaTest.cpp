/*
 * Checks that the form drawn first in a fresh process comes out in the same face, text height and
 * pixels as a form drawn after a PDF printout. The parent test starts this program again with a
 * marker variable set and a filter for FormularzWSwiezymProcesieTest. Each side skips when it
 * finds itself in the other's role. The copy draws a form, writes a printout, draws again and
 * compares the two images pixel by pixel.
 */
#include "KestrinTest.h"

#include "data/ReceptaInfo.h"
#include "platform/Czcionki.h"
#include "prescriptions/FormularzRecepty.h"
#include "prescriptions/RysowanieRecepty.h"
#include "printing/DokumentWydruku.h"
#include "printing/EksportWydruku.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextDocument>

namespace
{

const char* const ZmiennaSwiezegoProcesu = "KESTRIN_TEST_SWIEZY_PROCES";

bool saCzcionkiWine()
{
    // True once any font folder holds the needed font file. Without it the expected face cannot be
    // matched and the test skips.
    for (const QString& folder : FolderyCzcionek())
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("tahoma.ttf"))))
            return true;
    return false;
}

_ReceptaInfo recepta()
{
    _ReceptaInfo r;
    r.numer = QStringLiteral("0123456700000000004286");
    r.typRecepty = QStringLiteral("Rp");
    r.data = QDate(2024, 10, 15);
    r.oddzialNFZ = QStringLiteral("07 - Mazowiecki");
    r.uprawnienia = QStringLiteral("X");
    r.pacjent.pesel = QStringLiteral("44051401359");
    r.pacjent.imie = QStringLiteral("Anna");
    r.pacjent.nazwisko = QStringLiteral("Żółkiewska");
    r.pacjent.miejscowosc = QStringLiteral("Łódź");
    r.wystawca.nazwa1 = QStringLiteral("Gabinet Lekarski");
    r.wystawca.LekarzImie = QStringLiteral("Jan");
    r.wystawca.LekarzaNaz = QStringLiteral("Kowalski");
    _LekInfo lek;
    lek.nazwa = QStringLiteral("Paracetamol Biofarm");
    lek.Postac = QStringLiteral("tabl.");
    lek.Dawakowanie = QStringLiteral("3x1");
    r.DodajLek(lek);
    return r;
}

struct Formularz {
    QImage obraz;
    QString kroj; // the face drawn in 3 mm
    int h3 = 0;
};

// The form as the preview draws it, at 10 pixels per millimetre.
Formularz rysuj()
{
    constexpr double k = 10;
    Formularz f;
    // 1000 by 2000 pixels at 10000 dots per metre is 100 by 200 mm at the 10 pixels per millimetre
    // passed below.
    f.obraz = QImage(1000, 2000, QImage::Format_RGB32);
    f.obraz.fill(Qt::white);
    f.obraz.setDotsPerMeterX(10000);
    f.obraz.setDotsPerMeterY(10000);
    QPainter p(&f.obraz);
    RysujRecepte(recepta(), p, f.obraz.width(), f.obraz.height(), k, 1, 0, 0, 0, 0, 1, 1, true,
                 false);
    // After the form the painter is set to 3 mm, which is 30 pixels. The face and cell height it
    // then resolves can be compared between the two drawings.
    UstawWysokoscCzcionki(p, int(3 * k));
    f.kroj = QFontInfo(p.font()).family();
    f.h3 = WysokoscTekstu(p);
    return f;
}

class CzcionkaFormularzaTest : public KestrinTest
{
};

// The drawing runs in a copy of this program of its own: what fonts a
// process has loaded is decided by what it drew before.
TEST_F(CzcionkaFormularzaTest, PierwszyFormularzPoStarcieJakFormularzPoWydruku)
{
    if (qEnvironmentVariableIsSet(ZmiennaSwiezegoProcesu))
        GTEST_SKIP() << "the copy itself";
    if (!saCzcionkiWine())
        GTEST_SKIP() << "fonts-wine is needed (scripts/install-deps)";
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    // The parent sets the marker, so only the copy runs the drawing test.
    srodowisko.insert(ZmiennaSwiezegoProcesu, tempPath(QString()));
    QProcess kopia;
    kopia.setProcessEnvironment(srodowisko);
    kopia.setProcessChannelMode(QProcess::MergedChannels);
    // Only the fresh-process fixture runs in the copy. Its channels are merged so a failure shows
    // the whole log.
    kopia.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FormularzWSwiezymProcesieTest.*"});
    ASSERT_TRUE(kopia.waitForFinished(120000));
    const QString wynik = QString::fromUtf8(kopia.readAll());
    EXPECT_EQ(kopia.exitCode(), 0) << qPrintable(wynik);
    // The copy must report one passed test and no skip. A copy that skipped for want of the marker
    // or the fonts does not count as a success.
    EXPECT_TRUE(wynik.contains("[  PASSED  ] 1 test.")) << qPrintable(wynik);
    EXPECT_FALSE(wynik.contains("SKIPPED")) << qPrintable(wynik);
}

class FormularzWSwiezymProcesieTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(ZmiennaSwiezegoProcesu))
            GTEST_SKIP() << "run by CzcionkaFormularzaTest in a process of its own";
        KestrinTest::SetUp();
    }
};

TEST_F(FormularzWSwiezymProcesieTest, TenSamKrojIObrazPrzedIPoWydruku)
{
    // Drawn before anything else in this process, so the first form meets no fonts loaded by
    // earlier drawing.
    const Formularz pierwszy = rysuj();

    // A printout in the printout styles, written as a PDF.
    QTextDocument dokument;
    WyczyscDokument(&dokument);
    DodajAkapit(&dokument, QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak"), 0, 0);
    ASSERT_TRUE(ZapiszPdf(&dokument, nullptr, nullptr, UkladPdf(QMarginsF(10, 10, 10, 10), false),
                          tempPath("wydruk.pdf")));

    const Formularz po = rysuj();
    // Both drawings must resolve the expected face and a 30-pixel cell.
    EXPECT_EQ(pierwszy.kroj, "Tahoma");
    EXPECT_EQ(po.kroj, "Tahoma");
    EXPECT_EQ(pierwszy.h3, 30);
    EXPECT_EQ(po.h3, 30);
    qint64 rozne = 0;
    for (int y = 0; y < pierwszy.obraz.height(); ++y)
        for (int x = 0; x < pierwszy.obraz.width(); ++x)
            rozne += pierwszy.obraz.pixel(x, y) != po.obraz.pixel(x, y);
    EXPECT_EQ(rozne, 0) << "pixels that differ";
}

} // namespace
