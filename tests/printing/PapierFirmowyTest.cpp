#include "FolderyPraktyki.h"
#include "KestrinTest.h"
#include "PasyStrony.h"
#include "WydrukTestUtil.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/Rtf.h"
#include "printing/DokumentWydruku.h"
#include "printing/EksportWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "templates/SzablonPliku.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>
#include <cmath>

// A letterhead as practices make them: a centred name, a line under the
// address, a shaded line, one and a half line spacing and a table whose
// cells are underlined. Built, saved as the header and footer templates,
// read back, printed, and looked at as the page shows it.

using namespace wydruk_test;

namespace
{

const QColor Cieniowanie(200, 200, 200);

QTextCharFormat tekst(double punkty, bool pogrubiony = false)
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Tahoma")});
    format.setFontPointSize(punkty);
    if (pogrubiony)
        format.setFontWeight(QFont::Bold);
    return format;
}

QTextBlockFormat akapit(Qt::Alignment wyrownanie, int interlinia)
{
    QTextBlockFormat format;
    format.setAlignment(wyrownanie);
    format.setLineHeight(interlinia, QTextBlockFormat::ProportionalHeight);
    return format;
}

void zbudujPapierFirmowy(QTextDocument& dokument, int interlinia)
{
    dokument.setDocumentMargin(0);
    QTextCursor kursor(&dokument);
    kursor.setBlockFormat(akapit(Qt::AlignHCenter, interlinia));
    kursor.insertText(QStringLiteral("Gabinet Lekarski Anny Wiśniewskiej"), tekst(16, true));

    QTextBlockFormat adres = akapit(Qt::AlignHCenter, interlinia);
    adres.setProperty(RamkiAkapitu::SzerokoscDol, 1.5);
    adres.setProperty(RamkiAkapitu::Odstep, 2.0);
    kursor.insertBlock(adres, tekst(10));
    kursor.insertText(QStringLiteral("ul. Piotrkowska 12, 90-001 Łódź"), tekst(10));

    QTextBlockFormat cieniowany = akapit(Qt::AlignLeft, interlinia);
    cieniowany.setBackground(Cieniowanie);
    kursor.insertBlock(cieniowany, tekst(10));
    kursor.insertText(QStringLiteral("Przyjęcia: poniedziałek – piątek"), tekst(10));

    QTextTableFormat tabela;
    tabela.setBorder(0);
    tabela.setBorderCollapse(true);
    tabela.setCellSpacing(0);
    tabela.setCellPadding(2);
    tabela.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* wiersz = kursor.insertTable(1, 2, tabela);
    const QStringList komorki = {QStringLiteral("NIP 725-000-00-00"),
                                 QStringLiteral("REGON 470000000")};
    for (int k = 0; k < 2; ++k) {
        QTextTableCell komorka = wiersz->cellAt(0, k);
        QTextTableCellFormat format = komorka.format().toTableCellFormat();
        format.setBottomBorder(2);
        format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBottomBorderBrush(QColor(Qt::black));
        komorka.setFormat(format);
        komorka.firstCursorPosition().insertText(komorki.at(k), tekst(10));
    }
}

class PapierFirmowyTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        folderyPraktyki(tempPath());
        gPokazDanePacjentaWNAglowku = false;
        profil.ids = 7;
    }

    QImage wydrukuj(const QString& nazwa)
    {
        return wydrukujZPapierem(profil, gFolderUstawienia + QStringLiteral("main_header.rvf"),
                                 tempPath(nazwa));
    }

    void zapiszSzablony(int interlinia)
    {
        QTextDocument papier;
        zbudujPapierFirmowy(papier, interlinia);
        const QByteArray rtf = writeRtf(papier);
        for (const char* plik : {"main_header.rvf", "main_footer.rvf"})
            writeFile(QStringLiteral("dane_pliki_ustawienia/") + QLatin1String(plik), rtf);
    }

    _ReceptaWystawcaInfo profil;
};

} // namespace

TEST_F(PapierFirmowyTest, ZapisanyOdczytanyIWydrukowanyWygladaTakSamo)
{
    if (!jestNarzedzie(QStringLiteral("pdftoppm")) || !jestNarzedzie(QStringLiteral("unrtf")))
        GTEST_SKIP() << "poppler-utils and unrtf are needed (scripts/install-deps)";
    zapiszSzablony(150);
    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");

    // The saved RTF says it in its own words, and other readers get the text.
    const QByteArray rtf = readFile(plik);
    for (const char* slowa : {"\\qc\\sl360\\slmult1", "\\brdrb\\brdrs\\brdrw30\\brsp40\\brdrcf",
                              "\\cbpat", "\\clbrdrb\\brdrs\\brdrw30\\brdrcf"})
        EXPECT_TRUE(rtf.contains(slowa)) << slowa;
    const QString odczytany = tekstUnrtf(plik).simplified();
    for (const QString& linia :
         {QStringLiteral("Gabinet Lekarski Anny Wiśniewskiej"),
          QStringLiteral("ul. Piotrkowska 12, 90-001 Łódź"),
          QStringLiteral("Przyjęcia: poniedziałek – piątek"), QStringLiteral("NIP 725-000-00-00"),
          QStringLiteral("REGON 470000000")})
        EXPECT_TRUE(odczytany.contains(linia)) << qPrintable(linia) << "\n"
                                               << qPrintable(odczytany);

    // Reopened, it holds what was built.
    QTextDocument otwarty;
    ASSERT_TRUE(WczytajSzablon(plik, &otwarty));
    const QTextBlock nazwa = otwarty.begin();
    EXPECT_EQ(nazwa.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(nazwa.blockFormat().lineHeight(), 150);
    const QTextBlockFormat adres = nazwa.next().blockFormat();
    EXPECT_DOUBLE_EQ(RamkiAkapitu::szerokosc(adres, RamkiAkapitu::Bok::Dol), 1.5);
    EXPECT_DOUBLE_EQ(adres.doubleProperty(RamkiAkapitu::Odstep), 2);
    EXPECT_EQ(nazwa.next().next().blockFormat().background().color(), Cieniowanie);

    // On paper, in the header, at the top of the body and in the footer: the
    // line under the address, the shaded line, the cells' bottom lines.
    const QImage strona = wydrukuj(QStringLiteral("papier150"));
    ASSERT_FALSE(strona.isNull());
    const QList<Pas> wszystkie = pasy(strona);
    QString bezTekstu = rodzaje(wszystkie);
    bezTekstu.remove(u'T');
    EXPECT_EQ(bezTekstu, QStringLiteral("LSLLSLLSL")) << qPrintable(rodzaje(wszystkie));
    // The address is above its line, the name above the address.
    const QString kolejnosc = rodzaje(wszystkie);
    EXPECT_TRUE(kolejnosc.startsWith(QStringLiteral("TTL"))) << qPrintable(kolejnosc);

    // One and a half lines: the line under the address is half a line of
    // the name lower than with single spacing.
    const auto liniaPodAdresem = [](const QList<Pas>& lista) {
        for (const Pas& p : lista)
            if (p.rodzaj == 'L')
                return p.gora - lista.first().gora;
        return -1;
    };
    const int poltora = liniaPodAdresem(wszystkie);
    zapiszSzablony(100);
    const int jeden = liniaPodAdresem(pasy(wydrukuj(QStringLiteral("papier100"))));
    QImage obraz96(1, 1, QImage::Format_RGB32);
    obraz96.setDotsPerMeterX(3780);
    obraz96.setDotsPerMeterY(3780);
    const qreal wierszNazwy =
        std::ceil(QFontMetricsF(tekst(16, true).font(), &obraz96).height()) * 150 / 96;
    EXPECT_NEAR(poltora - jeden, wierszNazwy / 2, 3) << poltora << " / " << jeden;
}

namespace
{

struct Slowo {
    QString tekst;
    double lewo;
    double prawo;
};

// Words of a PDF's first page with their left and right edges, in points.
QList<Slowo> slowaPdf(const QString& pdf)
{
    QList<Slowo> wynik;
    QXmlStreamReader xml(
        uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                              QStringLiteral("1"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word")
            continue;
        const double lewo = xml.attributes().value(QStringLiteral("xMin")).toDouble();
        const double prawo = xml.attributes().value(QStringLiteral("xMax")).toDouble();
        wynik.append({xml.readElementText(), lewo, prawo});
    }
    return wynik;
}

Slowo slowo(const QList<Slowo>& slowa, const QString& tekst)
{
    for (const Slowo& s : slowa)
        if (s.tekst == tekst)
            return s;
    ADD_FAILURE() << "no word " << tekst.toStdString();
    return {};
}

// Tab stops and a table's alignment, set in the editor and saved as RTF, are
// where the editor put them on the printed page.
TEST_F(PapierFirmowyTest, TabulatoryIWyrownanieTabeliNaPapierze)
{
    if (!jestNarzedzie(QStringLiteral("pdftotext")) || !jestNarzedzie(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    QList<double> komorki;
    for (const Qt::Alignment wyrownanie : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        QTextDocument papier;
        QTextCursor kursor(&papier);
        QTextBlockFormat tabulatory;
        tabulatory.setTabPositions({QTextOption::Tab(200, QTextOption::CenterTab),
                                    QTextOption::Tab(400, QTextOption::RightTab)});
        kursor.setBlockFormat(tabulatory);
        kursor.insertText(QStringLiteral("NIP\tŚrodkowy\tREGON"), tekst(10));
        QTextTableFormat format;
        format.setAlignment(wyrownanie);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 30));
        format.setBorder(0);
        QTextTable* tabela = kursor.insertTable(1, 1, format);
        tabela->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Komórka"), tekst(10));
        writeFile(QStringLiteral("dane_pliki_ustawienia/main_header.rvf"), writeRtf(papier));

        const QString nazwa = QStringLiteral("tabulatory%1").arg(int(wyrownanie));
        wydrukuj(nazwa);
        const QList<Slowo> slowa = slowaPdf(tempPath(nazwa + QStringLiteral(".pdf")));
        const double lewyMargines = slowo(slowa, QStringLiteral("NIP")).lewo;
        // 200 and 400 pixels are 150 and 300 points from the text's left edge.
        const Slowo srodkowy = slowo(slowa, QStringLiteral("Środkowy"));
        EXPECT_NEAR((srodkowy.lewo + srodkowy.prawo) / 2 - lewyMargines, 150, 2);
        EXPECT_NEAR(slowo(slowa, QStringLiteral("REGON")).prawo - lewyMargines, 300, 2);
        komorki.append(slowo(slowa, QStringLiteral("Komórka")).lewo - lewyMargines);
    }
    ASSERT_EQ(komorki.size(), 3);
    // On the left, then as far right as it goes, and centred midway.
    EXPECT_NEAR(komorki.at(0), 0, 2);
    EXPECT_GT(komorki.at(2), 100);
    EXPECT_NEAR(komorki.at(1), komorki.at(2) / 2, 2);
}

// A template's page colour fills its band on the printed page, behind the
// letterhead's text, and nowhere else.
TEST_F(PapierFirmowyTest, KolorTlaSzablonuWypelniaJegoPas)
{
    if (!jestNarzedzie(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    const QColor tlo(255, 240, 200);
    QTextDocument papier;
    QTextFrameFormat strona = papier.rootFrame()->frameFormat();
    strona.setBackground(tlo);
    papier.rootFrame()->setFrameFormat(strona);
    QTextCursor(&papier).insertText(QStringLiteral("Gabinet Lekarski"), tekst(10));
    writeFile(QStringLiteral("dane_pliki_ustawienia/main_header.rvf"), writeRtf(papier));

    const QImage obraz = wydrukuj(QStringLiteral("tlo"));
    ASSERT_FALSE(obraz.isNull());
    int wPasie = 0;
    int nizej = 0;
    int naMarginesie = 0;
    for (int y = 0; y < obraz.height(); ++y) {
        const bool kolor = QColor(obraz.pixel(obraz.width() * 3 / 4, y)) == tlo;
        (y < obraz.height() / 4 ? wPasie : nizej) += kolor;
        // The page's margins stay white.
        for (const int x : {40, obraz.width() - 10})
            naMarginesie += QColor(obraz.pixel(x, y)) == tlo;
    }
    EXPECT_GT(wPasie, 10);
    EXPECT_EQ(nizej, 0);
    EXPECT_EQ(naMarginesie, 0);
}

// A letterhead saved by LibreOffice, as practices bring them: its logo is a
// shape in a SHAPE field, a double line runs under the address and a dotted
// one under the phone number, and a dose has its μ in the Symbol font. On
// paper: the logo once at its 4 x 2 cm, the lines as drawn, "5 μg" as written.
TEST_F(PapierFirmowyTest, PapierZLibreOfficeMaLogoLinieIMikrogramy)
{
    if (!jestNarzedzie(QStringLiteral("pdftoppm")) || !jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    writeFile(QStringLiteral("dane_pliki_ustawienia/main_header.rvf"),
              readFile(fixturePath(QStringLiteral("rtf/libreoffice-papier-logo.rtf"))));
    wydrukuj(QStringLiteral("libreoffice"));
    const QString pdf = tempPath(QStringLiteral("libreoffice.pdf"));
    const QString tekstPdf =
        uruchom(QStringLiteral("pdftotext"),
                {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(tekstPdf.contains(QStringLiteral("Dawka: 5 μg dziennie"))) << qPrintable(tekstPdf);
    EXPECT_FALSE(tekstPdf.contains(QStringLiteral("5 mg"))) << qPrintable(tekstPdf);

    // At 300 dots per inch: a point is 300/72 pixels.
    int kod = -1;
    const QString png = tempPath(QStringLiteral("libreoffice300"));
    uruchom(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-l"), QStringLiteral("1"), pdf, png},
            &kod);
    ASSERT_EQ(kod, 0);
    const QImage strona(png + QStringLiteral(".png"));
    ASSERT_FALSE(strona.isNull());

    // The logo of the header: the first band of its colour, inside its frame
    // of 4 of its 120 x 60 pixels, drawn 4 x 2 cm.
    const auto logo = [](QRgb piksel) {
        const QColor c(piksel);
        return qAbs(c.red() - 20) < 30 && qAbs(c.green() - 140) < 30 && qAbs(c.blue() - 130) < 30;
    };
    QRect obszarLogo;
    for (int y = 0; y < strona.height(); ++y) {
        bool wWierszu = false;
        for (int x = 0; x < strona.width(); ++x) {
            if (!logo(strona.pixel(x, y)))
                continue;
            wWierszu = true;
            obszarLogo |= QRect(x, y, 1, 1);
        }
        if (!wWierszu && obszarLogo.isValid())
            break;
    }
    ASSERT_TRUE(obszarLogo.isValid()) << "no logo on the page";
    const double cm = 300 / 2.54;
    EXPECT_NEAR(obszarLogo.width(), 4 * cm * 112 / 120, 0.1 * cm);
    EXPECT_NEAR(obszarLogo.height(), 2 * cm * 52 / 60, 0.1 * cm);

    // Under the logo, rows that are lines across the text (long dark runs)
    // and rows of dots (many short ones spread as wide).
    struct Rzad {
        int y;
        char rodzaj; // 'L' a line, 'K' dots
    };
    QList<Rzad> rzedy;
    for (int y = obszarLogo.bottom(); y < strona.height() / 3; ++y) {
        int ciag = 0, najdluzszy = 0, ciagow = 0, pierwszy = -1, ostatni = -1;
        for (int x = 0; x < strona.width(); ++x) {
            const bool ciemny = qGray(strona.pixel(x, y)) < 128;
            if (ciemny && ciag == 0)
                ++ciagow;
            ciag = ciemny ? ciag + 1 : 0;
            najdluzszy = qMax(najdluzszy, ciag);
            if (ciemny) {
                pierwszy = pierwszy < 0 ? x : pierwszy;
                ostatni = x;
            }
        }
        const bool szeroko = ostatni - pierwszy > strona.width() * 6 / 10;
        if (szeroko && najdluzszy > strona.width() * 6 / 10)
            rzedy.append({y, 'L'});
        else if (szeroko && ciagow > 100 && najdluzszy < 20)
            rzedy.append({y, 'K'});
    }
    // Bands of such rows, from the top of the header down.
    QString pasma;
    QList<int> gory;
    for (qsizetype i = 0; i < rzedy.size(); ++i) {
        if (i == 0 || rzedy[i].rodzaj != rzedy[i - 1].rodzaj || rzedy[i].y > rzedy[i - 1].y + 1) {
            pasma += QLatin1Char(rzedy[i].rodzaj);
            gory.append(rzedy[i].y);
        }
    }
    // The double line: two lines of a point with a point between them; then
    // the dotted line; then the body's copy of the letterhead, lower.
    ASSERT_TRUE(pasma.startsWith(QStringLiteral("LLK"))) << qPrintable(pasma);
    const double punkt = 300 / 72.0;
    EXPECT_NEAR(gory[1] - gory[0], 2 * punkt, 2);
    EXPECT_GT(gory[2] - gory[1], 20);
}

} // namespace
