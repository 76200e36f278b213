/*
 * Tests the prescription print dialog TFormDrukowanieRecept. The tests cover reading the global
 * print settings into its controls, the preview drawing, printing to a PDF file and to a private
 * CUPS queue, the questions about paper bins and print success, and saving the choices on close.
 * Each test sets globals, then calls przygotuj or Przygotuj, then acts on the dialog's controls.
 * Printed pages are checked by rasterising them with pdftoppm and reading their interleaved 2 of 5
 * bar codes with zbarimg. The fixture saves the shared printer's state in SetUp and puts it back
 * in TearDown, and `dialogs` supplies scripted answers while recording the questions and messages
 * shown.
 */
#include "KestrinTest.h"
#include "NumeryTestowe.h"
#include "SerwerCups.h"

#include "data/ListyGlobalne.h"
#include "data/ReceptaInfo.h"
#include "platform/Czcionki.h"
#include "platform/widgets/GrupaOpcji.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/UkladWydrukuRecept.h"
#include "printing/Drukarka.h"
#include "settings/Ustawienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <cups/cups.h>

namespace
{

// Builds a prescription with one empty drug. Its number comes from numer, with u'9' as the second
// argument for "Rpw" and u'8' for any other type.
_ReceptaInfo recepta(qint64 kolejny, const QString& typ = QStringLiteral("Rp"))
{
    _ReceptaInfo r;
    r.typRecepty = typ;
    r.numer = numer(kolejny, typ == QLatin1String("Rpw") ? u'9' : u'8');
    r.leki = {_LekInfo()};
    return r;
}

QString uruchom(const QString& program, const QStringList& argumenty)
{
    // The exit code is ignored and only standard output is returned. If the program cannot start
    // or runs past 120 s, whatever output was read, possibly nothing, comes back.
    QProcess proces;
    proces.start(program, argumenty);
    proces.waitForFinished(120000);
    return QString::fromUtf8(proces.readAllStandardOutput());
}

bool jestNarzedzie(const QString& program)
{
    // The program counts as present when it is found on the executable search path.
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool czarny(const QImage& obraz, int x, int y)
{
    // Coordinates outside the image count as not black, so probes past the picture's edge simply
    // fail. A pixel is black when its gray level is below 128 of 255.
    return obraz.rect().contains(x, y) && qGray(obraz.pixel(x, y)) < 128;
}

} // namespace

class ReceptyDrukowanieTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        // The printer is shared by all tests, so its name, file, format and orientation are saved
        // here for TearDown to restore.
        KestrinTest::SetUp();
        ZaladujCzcionki();
        QPrinter& d = BiezacaDrukarka();
        m_nazwa = d.printerName();
        m_plik = d.outputFileName();
        m_format = d.outputFormat();
        m_orientacja = d.pageLayout().orientation();
        // Without a printer of the test's own, the forms go to a PDF file.
        d.setOutputFileName(tempPath(QStringLiteral("wydruk.pdf")));
        pacjent.pesel = QStringLiteral("44051401359");
        pacjent.imie = QStringLiteral("Anna");
        pacjent.nazwisko = QStringLiteral("Nowak");
        profil.nazwa1 = QStringLiteral("Gabinet");
        profil.LekarzPWZ = QStringLiteral("1234567");
        profil.ID_OU_SW = QStringLiteral("123456789");
    }

    void TearDown() override
    {
        QPrinter& d = BiezacaDrukarka();
        d.setOutputFileName(m_plik);
        d.setOutputFormat(m_format);
        if (!m_nazwa.isEmpty())
            d.setPrinterName(m_nazwa);
        d.setPageOrientation(m_orientacja);
        // Undoes the cupsSetServer call of the CUPS test, so later tests talk to the default
        // server again.
        cupsSetServer(nullptr);
        KestrinTest::TearDown();
    }

    void przygotuj(TFormDrukowanieRecept& okno, int ile, bool puli = false)
    {
        okno.pacjent = pacjent;
        okno.profil = profil;
        // The list is cleared first, so calling this twice on one dialog prints only the newest
        // set; prescriptions are numbered 1 to ile.
        okno.recepty.Wyczysc();
        for (int i = 0; i < ile; ++i)
            okno.recepty.Dodaj(recepta(i + 1));
        okno.wydrukPuli = puli;
        okno.Przygotuj();
    }

    // The bar codes of every page of a PDF, page by page, at 300 dpi.
    QList<QSet<QString>> kodyStron(const QString& pdf)
    {
        // pdftoppm writes one PNG per page, named from this prefix in the temporary folder.
        const QString przedrostek = tempPath(QStringLiteral("strona"));
        uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                             QStringLiteral("-png"), pdf, przedrostek});
        QList<QSet<QString>> wynik;
        QDir folder(tempPath());
        for (const QString& strona :
             folder.entryList({QStringLiteral("strona*.png")}, QDir::Files, QDir::Name)) {
            QSet<QString> kody;
            const QString tekst =
                uruchom(QStringLiteral("zbarimg"),
                        {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                         QStringLiteral("-Si25.enable"), folder.filePath(strona)});
            for (const QString& linia : tekst.split(u'\n'))
                if (!linia.trimmed().isEmpty())
                    kody.insert(linia.trimmed());
            wynik << kody;
            // Each page image is deleted after reading, so a later call does not pick up stale
            // pages.
            QFile::remove(folder.filePath(strona));
        }
        return wynik;
    }

    // Filled in SetUp and copied into each dialog by przygotuj.
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;

private:
    // Printer state saved in SetUp and written back in TearDown.
    QString m_nazwa;
    QString m_plik;
    QPrinter::OutputFormat m_format = QPrinter::NativeFormat;
    QPageLayout::Orientation m_orientacja = QPageLayout::Portrait;
};

TEST_F(ReceptyDrukowanieTest, PrzygotujZUstawien)
{
    // The globals must be set before the dialog is built and prepared, because Przygotuj reads
    // them into the controls.
    gRecDrukUkladKartki = 1;
    gRecDrukAlignV = 2;
    gRecDrukAlignH = 1;
    gRecDrukIloscRecept = 0;
    gRecDrukRamka = 2;
    gRecDrukPeselKod = true;
    gRecNadruk = true;
    gSelectZestaw = 1;
    gDrukarkaPodajnik = QStringLiteral("Podajnik 2");
    gReceptyWymiary[1].cNazwa = QStringLiteral("moje blankiety");
    TFormDrukowanieRecept okno;
    przygotuj(okno, 5);
    EXPECT_FALSE(okno.wydrukowano);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Drukowanie recepty"));
    EXPECT_EQ(okno.AdvOfficeRadioGroupKartka->ItemIndex(), 1);
    EXPECT_EQ(okno.AdvOfficeRadioGroupAlignV->ItemIndex(), 2);
    EXPECT_EQ(okno.AdvOfficeRadioGroupAlignH->ItemIndex(), 1);
    EXPECT_TRUE(okno.AdvOfficeRadioGroupAlignH->isEnabled());
    EXPECT_EQ(okno.AdvOfficeRadioGroupIlosc->ItemIndex(), 0);
    EXPECT_EQ(okno.AdvOfficeRadioGroupRamka->ItemIndex(), 2);
    EXPECT_TRUE(okno.AdvOfficeCheckBoxPesel->isChecked());
    EXPECT_TRUE(okno.AdvOfficeCheckBoxNadruk->isChecked());
    EXPECT_EQ(okno.AdvOfficeComboBoxZestaw->currentIndex(), 1);
    EXPECT_EQ(okno.AdvOfficeComboBoxZestaw->currentText(), QStringLiteral("moje blankiety"));
    EXPECT_EQ(okno.AdvComboBoxPodajniki->currentText(), QStringLiteral("Podajnik 2"));
    EXPECT_EQ(okno.HTMLabelIlosc->text(), QStringLiteral("Liczba recept do wydruku: <B>5</B>"));
    EXPECT_EQ(okno.ButtonDrukuj->text(), QStringLiteral("Drukuj (5)"));
    // Sheet layout 1 turns the shared printer's page to landscape.
    EXPECT_EQ(BiezacaDrukarka().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(okno.HTMLabelDrukarka->text().startsWith(QStringLiteral("Drukarka: <B>")));
    EXPECT_FALSE(okno.AdvOfficeCheckBoxNadruk->isHidden());
    EXPECT_FALSE(okno.AdvOfficeCheckBoxPesel->isHidden());
    // the printer's page: pixels per millimetre from its resolution
    EXPECT_NEAR(okno.pikseleNaMm, BiezacaDrukarka().resolution() / 25.4, 1e-9);
    EXPECT_GT(okno.szerokoscStrony, okno.wysokoscStrony);

    // Pool printing with the same dialog hides the overprint and PESEL boxes and turns overprint
    // off in the layout, even though gRecNadruk is still true.
    przygotuj(okno, 2, true);
    EXPECT_TRUE(okno.AdvOfficeCheckBoxNadruk->isHidden());
    EXPECT_TRUE(okno.AdvOfficeCheckBoxPesel->isHidden());
    EXPECT_FALSE(okno.Uklad().nadruk);
    EXPECT_EQ(okno.ButtonDrukuj->text(), QStringLiteral("Drukuj (2)"));
}

TEST_F(ReceptyDrukowanieTest, WieleNaKartceWyrownujeDoLewej)
{
    // Horizontal alignment starts at 2, so its reset to 0 below is visible.
    gRecDrukAlignH = 2;
    TFormDrukowanieRecept okno;
    przygotuj(okno, 3);
    auto* dwie = okno.AdvOfficeRadioGroupIlosc->findChildren<QAbstractButton*>().at(1);
    // Two forms a sheet forces left alignment and disables the horizontal choice, and going back
    // to one form enables it again.
    dwie->click();
    EXPECT_EQ(okno.AdvOfficeRadioGroupIlosc->ItemIndex(), 1);
    EXPECT_EQ(okno.AdvOfficeRadioGroupAlignH->ItemIndex(), 0);
    EXPECT_FALSE(okno.AdvOfficeRadioGroupAlignH->isEnabled());
    okno.AdvOfficeRadioGroupIlosc->findChildren<QAbstractButton*>().at(0)->click();
    EXPECT_TRUE(okno.AdvOfficeRadioGroupAlignH->isEnabled());
}

TEST_F(ReceptyDrukowanieTest, PodgladPierwszejKartki)
{
    gRecDrukUkladKartki = 1;
    gRecDrukIloscRecept = 2;
    gRecDrukRamka = 1;
    gSelectZestaw = 7; // none chosen: the first preset
    TFormDrukowanieRecept okno;
    // The size is set before preparing and showing, so the paint box has room when the preview is
    // computed.
    okno.resize(1000, 700);
    przygotuj(okno, 4);
    okno.show();
    EXPECT_EQ(okno.AdvOfficeComboBoxZestaw->currentIndex(), -1);
    // Computes the scale and the page's top-left offset that the checks below use.
    okno.PrzeliczPodglad();
    const QImage obraz = okno.PaintBoxSzer->grab().toImage();
    ASSERT_GT(okno.skala, 0);
    // the page rectangle
    EXPECT_TRUE(czarny(obraz, int(okno.lewyPodgladu), int(okno.gornyPodgladu + 20)));
    // three forms side by side, each 98 mm right of the one before
    const double krok = 98 * okno.pikseleNaMm * okno.skala;
    // A probe row 100 mm below the page top, converted from millimetres to printer pixels and then
    // to preview pixels by the scale.
    const int srodekY = int(okno.gornyPodgladu + 100 * okno.pikseleNaMm * okno.skala);
    for (int i = 0; i < 3; ++i) {
        const int L = int(okno.lewyPodgladu + i * krok);
        // The next pixel is also tried, because truncating the edge position can land one pixel
        // short of the drawn line.
        EXPECT_TRUE(czarny(obraz, L, srodekY) || czarny(obraz, L + 1, srodekY)) << i;
    }
    // Three pixels right of the third form's right edge must be blank, so no fourth form is drawn
    // on this sheet.
    const int za = int(okno.lewyPodgladu + 3 * krok) + 3;
    EXPECT_FALSE(czarny(obraz, za, srodekY));
    // the fourth form is on the second sheet
    EXPECT_EQ(okno.Uklad().LiczbaKartek(4), 2);
}

TEST_F(ReceptyDrukowanieTest, DrukujeKartkiIPytaOPoprawnosc)
{
    // Rasterising and bar code reading need both tools, so the test is skipped without them.
    if (!jestNarzedzie(QStringLiteral("pdftoppm")) || !jestNarzedzie(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "pdftoppm and zbarimg are needed";
    gRecDrukIloscRecept = 1; // two a sheet
    gRecDrukUkladKartki = 1;
    gRecDrukRamka = 1;
    TFormDrukowanieRecept okno;
    przygotuj(okno, 5);
    const QString pdf = BiezacaDrukarka().outputFileName();
    // Answering No to the success question leaves the dialog unaccepted, but the PDF is still
    // written.
    dialogs.answers = {DialogService::Answer::No};
    okno.ButtonDrukujClick();
    EXPECT_FALSE(okno.wydrukowano);
    EXPECT_NE(okno.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions.at(0),
              QStringLiteral("Poczekaj na zakończenie wydruku i odpowiedź na poniższe pytanie:\n\n"
                             "Czy wszystkie recepty zostały poprawnie wydrukowane?"));
    const QString info = uruchom(QStringLiteral("pdfinfo"), {pdf});
    // Five prescriptions at two a sheet give three pages: 1 and 2, 3 and 4, then 5 alone.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Recepta"))))
        << info.toStdString();
    const QList<QSet<QString>> strony = kodyStron(pdf);
    ASSERT_EQ(strony.size(), 3);
    EXPECT_TRUE(strony[0].contains(numer(1)) && strony[0].contains(numer(2)));
    EXPECT_TRUE(strony[1].contains(numer(3)) && strony[1].contains(numer(4)));
    EXPECT_TRUE(strony[2].contains(numer(5)));
    EXPECT_FALSE(strony[2].contains(numer(4)));
    // the choices are kept
    EXPECT_EQ(gRecDrukIloscRecept, 1);
    EXPECT_EQ(gDrukarka, BiezacaDrukarka().printerName());

    // The file is removed so that finding it again proves the second click printed anew.
    QFile::remove(pdf);
    // Answering Yes to the success question marks the forms printed and accepts the dialog.
    dialogs.answers = {DialogService::Answer::Yes};
    okno.ButtonDrukujClick();
    EXPECT_TRUE(okno.wydrukowano);
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

TEST_F(ReceptyDrukowanieTest, PodajnikKtoregoDrukarkaNieMaTrzebaPotwierdzic)
{
    gDrukarkaPodajnik = QStringLiteral("Podajnik na recepty");
    TFormDrukowanieRecept okno;
    przygotuj(okno, 1);
    const QString pdf = BiezacaDrukarka().outputFileName();
    // The PDF output has no bins, so the saved bin needs confirmation, and Cancel stops before
    // anything is written.
    dialogs.answers = {DialogService::Answer::Cancel};
    okno.ButtonDrukujClick();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions.at(0).contains(QStringLiteral("„Podajnik na recepty”")))
        << dialogs.questions.at(0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(okno.wydrukowano);

    // This time the bin question and then the success question are both answered Yes. The earlier
    // question is still recorded, giving three in all.
    dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::Yes};
    okno.ButtonDrukujClick();
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(okno.wydrukowano);
}

TEST_F(ReceptyDrukowanieTest, ZamkniecieZapisujeWybory)
{
    TFormDrukowanieRecept okno;
    przygotuj(okno, 2);
    okno.AdvOfficeRadioGroupRamka->findChildren<QAbstractButton*>().at(2)->click();
    okno.AdvOfficeRadioGroupAlignV->findChildren<QAbstractButton*>().at(1)->click();
    okno.AdvOfficeCheckBoxPesel->setChecked(true);
    okno.AdvComboBoxPodajniki->setEditText(QStringLiteral("Tacka"));
    // Closing without printing still writes the chosen options back to the globals, and asks
    // nothing.
    okno.reject();
    EXPECT_EQ(gRecDrukRamka, 2);
    EXPECT_EQ(gRecDrukAlignV, 1);
    EXPECT_TRUE(gRecDrukPeselKod);
    EXPECT_EQ(gDrukarkaPodajnik, QStringLiteral("Tacka"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(ReceptyDrukowanieTest, ZmianaDrukarkiIListaPodajnikow)
{
    TFormDrukowanieRecept okno;
    przygotuj(okno, 1);
    okno.AdvComboBoxPodajniki->setEditText(QStringLiteral("Tacka"));
    // the set-up dialog turned the page
    BiezacaDrukarka().setPageOrientation(QPageLayout::Landscape);
    dialogs.printerSetupResult = true;
    okno.Button1Click();
    EXPECT_EQ(dialogs.printerSetups, 1);
    EXPECT_EQ(okno.AdvOfficeRadioGroupKartka->ItemIndex(), 1);
    EXPECT_TRUE(okno.AdvComboBoxPodajniki->currentText().isEmpty());

    // a printer that is no queue of the printing system gives no bins
    okno.AdvComboBoxPodajnikiDropDown();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Nie można pobrać listy podajników z drukarki!")});
    EXPECT_EQ(okno.AdvComboBoxPodajniki->count(), 0);
}

// ---- a CUPS printer with three bins ----

namespace
{

// The attributes of the printer's newest job, as the server keeps them.
QMap<QString, QString> atrybutyOstatniegoZadania()
{
    // The newest job is the highest id among all jobs of queue "PDF", finished ones included. If
    // there are no jobs the id stays 0 and an empty map is returned.
    cups_job_t* zadania = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &zadania, "PDF", 0, CUPS_WHICHJOBS_ALL);
    int id = 0;
    for (int i = 0; i < n; ++i)
        id = std::max(id, zadania[i].id);
    cupsFreeJobs(n, zadania);
    QMap<QString, QString> wynik;
    if (id == 0)
        return wynik;
    ipp_t* zapytanie = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The job is addressed by a URI built from its id on the local server.
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(zapytanie, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    // the job's name is shown only to its owner
    ippAddString(zapytanie, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(zapytanie, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    ipp_t* odpowiedz = cupsDoRequest(CUPS_HTTP_DEFAULT, zapytanie, "/");
    for (ipp_attribute_t* a = ippFirstAttribute(odpowiedz); a; a = ippNextAttribute(odpowiedz)) {
        // Attributes without a name separate the groups of the response and are skipped.
        if (!ippGetName(a))
            continue;
        char bufor[1024];
        // Values longer than the buffer are cut to fit.
        ippAttributeString(a, bufor, sizeof(bufor));
        wynik.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(bufor));
    }
    ippDelete(odpowiedz);
    // The id is added so callers can tell whether a later call found a different job.
    wynik.insert(QStringLiteral("job-id"), QString::number(id));
    return wynik;
}

} // namespace

TEST_F(ReceptyDrukowanieTest, DrukarkaCupsZTrzemaPodajnikami)
{
    SerwerCups serwer;
    const QString ppd =
        serwer.ppdZPodajnikami({{QStringLiteral("Tray1"), QStringLiteral("Podajnik 1")},
                                {QStringLiteral("Tray2"), QStringLiteral("Podajnik 2")},
                                {QStringLiteral("Side"), QStringLiteral("Podajnik boczny")}});
    // An empty PPD path means the PPD could not be built. Otherwise uruchom returns an error text,
    // and an empty text means the server is running.
    const QString powod = ppd.isEmpty() ? QStringLiteral("no PPD") : serwer.uruchom(ppd);
    if (!powod.isEmpty())
        GTEST_SKIP() << "No CUPS server of our own here: " << powod.toStdString();
    if (!jestNarzedzie(QStringLiteral("pdftoppm")) || !jestNarzedzie(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "pdftoppm and zbarimg are needed";
    // Points libcups at the private server's socket; TearDown resets this.
    cupsSetServer(qPrintable(serwer.gniazdo));
    QPrinter& drukarka = BiezacaDrukarka();
    // Clearing the file name puts the printer back into native output, so the job goes to the CUPS
    // queue rather than to a file.
    drukarka.setOutputFileName(QString());
    drukarka.setPrinterName(QStringLiteral("PDF"));
    ASSERT_EQ(drukarka.outputFormat(), QPrinter::NativeFormat);

    gDrukarka = QStringLiteral("PDF");
    gRecDrukUkladKartki = 1;
    gRecDrukIloscRecept = 2;
    TFormDrukowanieRecept okno;
    okno.pacjent = pacjent;
    okno.profil = profil;
    okno.recepty.Dodaj(recepta(11));
    okno.recepty.Dodaj(recepta(12));
    // The third prescription is of type Rpw, so its number is built with u'9'.
    okno.recepty.Dodaj(recepta(13, QStringLiteral("Rpw")));
    okno.Przygotuj();
    // Opening the list asks the printer for its bins, which should show the PPD's display names in
    // PPD order.
    okno.AdvComboBoxPodajnikiDropDown();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    QStringList podajniki;
    for (int i = 0; i < okno.AdvComboBoxPodajniki->count(); ++i)
        podajniki << okno.AdvComboBoxPodajniki->itemText(i);
    EXPECT_EQ(podajniki, QStringList({QStringLiteral("Podajnik 1"), QStringLiteral("Podajnik 2"),
                                      QStringLiteral("Podajnik boczny")}));
    // Picks "Podajnik 2"; its PPD keyword Tray2 should then appear in the job as InputSlot.
    okno.AdvComboBoxPodajniki->setCurrentIndex(1);

    // The PDF files already present are noted so czekajNaNowyPdf can find the new one, waiting up
    // to 90 s.
    const QSet<QString> przed = plikiPdf(folderWydrukowCupsPdf());
    dialogs.answers = {DialogService::Answer::Yes};
    okno.ButtonDrukujClick();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(okno.wydrukowano);
    EXPECT_EQ(gDrukarkaPodajnik, QStringLiteral("Podajnik 2"));
    const QMap<QString, QString> zadanie = atrybutyOstatniegoZadania();
    EXPECT_EQ(zadanie.value(QStringLiteral("job-name")), QStringLiteral("Recepta"));
    EXPECT_EQ(zadanie.value(QStringLiteral("InputSlot")), QStringLiteral("Tray2"));
    const QString wydruk = czekajNaNowyPdf(przed, 90000);
    ASSERT_FALSE(wydruk.isEmpty()) << "no job output";
    const QList<QSet<QString>> strony = kodyStron(wydruk);
    QFile::remove(wydruk);
    // Three prescriptions at three a sheet fit on one page.
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains(numer(11)));
    EXPECT_TRUE(strony[0].contains(numer(12)));
    EXPECT_TRUE(strony[0].contains(numer(13, u'9')));

    // without a bin the job carries none
    const QString poprzednie = zadanie.value(QStringLiteral("job-id"));
    okno.Przygotuj();
    okno.AdvComboBoxPodajniki->setEditText(QString());
    const QSet<QString> przed2 = plikiPdf(folderWydrukowCupsPdf());
    dialogs.answers = {DialogService::Answer::Yes};
    okno.ButtonDrukujClick();
    const QMap<QString, QString> bezPodajnika = atrybutyOstatniegoZadania();
    EXPECT_NE(bezPodajnika.value(QStringLiteral("job-id")), poprzednie);
    EXPECT_FALSE(bezPodajnika.contains(QStringLiteral("InputSlot")));
    const QString wydruk2 = czekajNaNowyPdf(przed2, 90000);
    // The output is removed only if it appeared in time.
    if (!wydruk2.isEmpty())
        QFile::remove(wydruk2);

    // a bin the printer does not have: asked first, nothing sent on Cancel
    gDrukarkaPodajnik = QStringLiteral("Stary podajnik");
    okno.Przygotuj();
    dialogs.answers = {DialogService::Answer::Cancel};
    // The question list is cleared so the count covers this click alone.
    dialogs.questions.clear();
    okno.ButtonDrukujClick();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions.at(0).contains(QStringLiteral("„Stary podajnik”")));
    // An unchanged newest job id shows that Cancel sent nothing.
    EXPECT_EQ(atrybutyOstatniegoZadania().value(QStringLiteral("job-id")),
              bezPodajnika.value(QStringLiteral("job-id")));
}

TEST_F(ReceptyDrukowanieTest, NieudanyWydrukNieJestPotwierdzany)
{
    TFormDrukowanieRecept okno;
    przygotuj(okno, 2);
    // Output into a folder that does not exist makes the print fail.
    BiezacaDrukarka().setOutputFileName(tempPath(QStringLiteral("brak/folderu/wydruk.pdf")));
    dialogs.answers = {DialogService::Answer::Yes};
    okno.ButtonDrukujClick();
    // A failed print shows one error message, asks no success question, and leaves the dialog
    // neither printed nor accepted.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.at(0).startsWith(QStringLiteral("Nie udało się wydrukować")))
        << dialogs.messages.at(0).toStdString();
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join(u'\n').toStdString();
    EXPECT_FALSE(okno.wydrukowano);
    EXPECT_NE(okno.result(), QDialog::Accepted);
}
