#include "PrzykladWydruku.h"
#include "SerwerCups.h"

#include "printing/Drukarka.h"
#include "printing/PreviewFrm.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace wydruk_test;

namespace
{

class DrukowanieCupsTest : public PrzykladWydrukuTest
{
protected:
    void TearDown() override
    {
        cupsSetServer(nullptr);
        PrzykladWydrukuTest::TearDown();
    }
};

TEST_F(DrukowanieCupsTest, DrukujeNaKolejceCups)
{
    SerwerCups serwer;
    const QString powod = serwer.uruchom();
    if (!powod.isEmpty())
        GTEST_SKIP() << "No CUPS server of our own here: " << powod.toStdString();
    cupsSetServer(qPrintable(serwer.gniazdo));

    szablony();
    zbuduj(60, 1);
    TfrmPreview okno;
    okno.edytorTresci = &wydruk.RichViewEdit1;
    okno.edytorNaglowka = &wydruk.RichViewEditHeader;
    okno.edytorStopki = &wydruk.RichViewEditFooter;
    okno.RVPrint1 = wydruk.RVPrint1;
    Paginator paginator(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                        &wydruk.RichViewEditFooter, wydruk.RVPrint1);
    ASSERT_TRUE(paginator.rozloz());
    const int strony = paginator.liczbaStron();
    ASSERT_GE(strony, 2);

    const QString folder = folderWydrukowCupsPdf();
    const bool folderByl = QFileInfo::exists(folder);
    const QSet<QString> przed = plikiPdf(folder);
    QPrinter& drukarka = BiezacaDrukarka();
    const QString poprzednia = drukarka.printerName();
    drukarka.setPrinterName(QStringLiteral("PDF"));
    ASSERT_EQ(drukarka.printerName(), QStringLiteral("PDF"));
    ASSERT_EQ(drukarka.outputFormat(), QPrinter::NativeFormat);
    okno.ButtonDrukujClick();
    drukarka.setPrinterName(poprzednia);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();

    QString wydrukowany;
    const bool jest = SerwerCups::czekaj(
        [&] {
            // Other jobs may land in the same folder meanwhile (the queue is
            // the machine's own); ours is the one with our title. cups-pdf
            // writes the file and then gives it away; wait for it whole.
            const QRegularExpression nasz(QStringLiteral("Title:\\s+\\(?Wydruk"));
            for (const QString& plik : plikiPdf(folder) - przed) {
                const QString info = uruchom(QStringLiteral("pdfinfo"), {plik});
                if (info.contains(QStringLiteral("Pages:")) && info.contains(nasz)) {
                    wydrukowany = plik;
                    return true;
                }
            }
            return false;
        },
        90000);
    ASSERT_TRUE(jest) << "no job output in " << folder.toStdString();
    const QString info = uruchom(QStringLiteral("pdfinfo"), {wydrukowany});
    QFile::remove(wydrukowany);
    if (!folderByl)
        QDir().rmdir(folder); // made by cups-pdf for this job
    // cups-pdf rewrites the fonts, so the text is not read back here; the
    // pages, the paper and the job's title are.
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+\\(?Wydruk"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(strony))))
        << info.toStdString();
}

} // namespace
