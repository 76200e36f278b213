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

} // namespace
