/*
 * Tests how TFormCreateWydruk prepares a printout and how the image and style helpers around it
 * behave. Covered are header and footer loading from template files in the settings folder, photo
 * tables, and the examination body built by WydrukBadania. The fixture points the global settings,
 * photo and document folders at fresh temporary directories before each test, so every test writes
 * its own templates and images there and then calls the code under test. Repeated calls on the
 * shared wydruk object within one test are checked by exact comparison, so each call must replace
 * the earlier header, footer or body rather than add to it. The PDF checks read the output back
 * through poppler tools and skip when those tools are absent.
 */
#include "DuzeZdjecie.h"
#include "KestrinTest.h"
#include "WydrukTestUtil.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "printing/EksportWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "printing/StyleWydruku.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QFontInfo>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamReader>

using namespace wydruk_test;

namespace
{

// Fixture holding one printout form and one patient, plus helpers that build issuer and
// examination records with known values.
class PrzygotujWydrukTest : public KestrinTest
{
protected:
    // Runs the base setup first, then redirects the three folder globals into the temporary area
    // and creates them, because the code under test reads templates and photos from them and
    // writes its working JPEG into the document folder.
    void SetUp() override
    {
        KestrinTest::SetUp();
        gFolderUstawienia = tempPath(QStringLiteral("dane_pliki_ustawienia/"));
        gFolderZdjecia = tempPath(QStringLiteral("dane_pliki_zdjecia/"));
        gSciezkaDokumentow = tempPath(QStringLiteral("dokumenty/"));
        QDir().mkpath(gFolderUstawienia);
        QDir().mkpath(gFolderZdjecia);
        QDir().mkpath(gSciezkaDokumentow);
        // The patient's name carries Polish diacritics, so any loss of encoding on the way to the
        // printout shows up in the exact text comparisons.
        pacjent.imie = QStringLiteral("Józef");
        pacjent.nazwisko = QStringLiteral("Żółkiewski");
        pacjent.pesel = QStringLiteral("80010112345");
        // This global persists between tests and LiniaPacjentaWNaglowku sets it to true, so it is
        // reset here to give every test a header without the patient line.
        gPokazDanePacjentaWNAglowku = false;
    }

    void TearDown() override
    {
        // BadanieInnegoProfiluZJegoPelnymRekordem points this global at a database object on its
        // own stack, so it is cleared here to keep later tests from reaching a destroyed object.
        DataModuleFak = nullptr;
        KestrinTest::TearDown();
    }

    // Writes the given lines as a template with this file name in the settings folder, where
    // WczytajNaglowekStopke looks for main_ and profile templates.
    QString szablon(const QString& nazwa, const QStringList& linie)
    {
        return zapiszSzablon(gFolderUstawienia + nazwa, linie);
    }

    // The header text has a CRLF in it, which the printout splits into two paragraphs, as
    // BezSzablonowNaglowekToTekstProfilu checks.
    static _ReceptaWystawcaInfo profil(int ids)
    {
        _ReceptaWystawcaInfo p;
        p.ids = ids;
        p.naglowek = QStringLiteral("Gabinet Endoskopii\r\nul. Długa 5, Łódź");
        p.LEKARZ_TYTUL = QStringLiteral("dr n. med.");
        p.LekarzImie = QStringLiteral("Anna");
        p.LekarzaNaz = QStringLiteral("Nowak");
        return p;
    }

    // The default profile 7 matches profil(7) and the header_profil_7.rvf template; the date
    // 2024-10-05 is printed as "05-10-2024 r.", and opisBadania packs the name and value pairs
    // into the examination's opis.
    _ReceptaInfo badanie(const QList<KvzRaportItem>& pozycje, int idProfilu = 7)
    {
        _ReceptaInfo b;
        b.id = 1;
        b.nazwa = QStringLiteral("Gastroskopia");
        b.NAZWA_WYDRUK = QStringLiteral("Opis gastroskopii");
        b.data = QDate(2024, 10, 5);
        b.id_profil = idProfilu;
        b.opis = opisBadania(pozycje);
        return b;
    }

    // Shared by every call in a test, so a test may call WczytajNaglowekStopke or WydrukBadania
    // several times and check only the latest result.
    TFormCreateWydruk wydruk;
    _PacjentInfo pacjent;
};

// A profile template named with the profile's ids wins over the common main_ template, and the
// header and the footer are chosen separately. Profile 7 has only a header template, so its footer
// falls back to main_footer; profile 8 is the reverse; profile 9 and no profile get both main_
// files.
TEST_F(PrzygotujWydrukTest, SzablonProfiluWygrywaZeWspolnym)
{
    szablon(QStringLiteral("main_header.rvf"), {QStringLiteral("Nagłówek gabinetu")});
    szablon(QStringLiteral("main_footer.rvf"), {QStringLiteral("Stopka gabinetu")});
    szablon(QStringLiteral("header_profil_7.rvf"), {QStringLiteral("Nagłówek profilu 7")});
    szablon(QStringLiteral("footer_profil_8.rvf"), {QStringLiteral("Stopka profilu 8")});

    struct Przypadek {
        int ids; // -1: no profile
        QString naglowek;
        QString stopka;
    };
    const QList<Przypadek> przypadki = {
        {7, QStringLiteral("Nagłówek profilu 7"), QStringLiteral("Stopka gabinetu")},
        {8, QStringLiteral("Nagłówek gabinetu"), QStringLiteral("Stopka profilu 8")},
        {9, QStringLiteral("Nagłówek gabinetu"), QStringLiteral("Stopka gabinetu")},
        {-1, QStringLiteral("Nagłówek gabinetu"), QStringLiteral("Stopka gabinetu")},
    };
    for (const Przypadek& p : przypadki) {
        const _ReceptaWystawcaInfo wystawca = profil(p.ids);
        // A negative ids stands for no profile and passes a null issuer.
        wydruk.WczytajNaglowekStopke(p.ids < 0 ? nullptr : &wystawca, pacjent);
        EXPECT_EQ(wydruk.RichViewEditHeader.toPlainText(), p.naglowek) << p.ids;
        EXPECT_EQ(wydruk.RichViewEditFooter.toPlainText(), p.stopka) << p.ids;
    }
}

// With no template at all, a null issuer gives an empty header. An issuer gives its own header
// text, split at CRLF, with the first paragraph centred in bold 12-point Tahoma; the footer stays
// empty.
TEST_F(PrzygotujWydrukTest, BezSzablonowNaglowekToTekstProfilu)
{
    wydruk.WczytajNaglowekStopke(nullptr, pacjent);
    EXPECT_TRUE(wydruk.RichViewEditHeader.isEmpty());

    const _ReceptaWystawcaInfo wystawca = profil(3);
    wydruk.WczytajNaglowekStopke(&wystawca, pacjent);
    EXPECT_EQ(
        akapity(wydruk.RichViewEditHeader),
        QStringList({QStringLiteral("Gabinet Endoskopii"), QStringLiteral("ul. Długa 5, Łódź")}));
    const QTextBlock pierwszy = wydruk.RichViewEditHeader.begin();
    EXPECT_EQ(pierwszy.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat tekst = pierwszy.begin().fragment().charFormat();
    EXPECT_EQ(tekst.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(tekst.font().pointSize(), 12);
    EXPECT_TRUE(tekst.font().bold());
    EXPECT_TRUE(wydruk.RichViewEditFooter.isEmpty());
}

// When the profile has a logo, the header becomes one row of two cells: a fixed 220-wide logo
// column and a variable text column, spanning the full width. The logo file is looked up by name
// in the document folder.
TEST_F(PrzygotujWydrukTest, NaglowekZLogoToTabelaZObrazemITekstem)
{
    zapiszObraz(gSciezkaDokumentow + QStringLiteral("logo.png"), QSize(400, 200));
    _ReceptaWystawcaInfo wystawca = profil(3);
    wystawca.logoBadanie = QStringLiteral("logo.png");
    wystawca.STOPKA = QStringLiteral("Stopka z profilu");
    wydruk.WczytajNaglowekStopke(&wystawca, pacjent);

    QTextTable* tabela = pierwszaTabela(wydruk.RichViewEditHeader);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rows(), 1);
    EXPECT_EQ(tabela->columns(), 2);
    const QList<QTextLength> kolumny = tabela->format().columnWidthConstraints();
    ASSERT_EQ(kolumny.size(), 2);
    EXPECT_EQ(kolumny[0], QTextLength(QTextLength::FixedLength, 220));
    EXPECT_EQ(kolumny[1].type(), QTextLength::VariableLength);
    EXPECT_EQ(tabela->format().width(), QTextLength(QTextLength::PercentageLength, 100));
    // The 400 x 200 logo is scaled to 180 wide, so its height is 200 * 180 / 400 = 90.
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(0, 0)), QList<QSizeF>({QSizeF(180, 90)}));
    const QTextTableCell tekst = tabela->cellAt(0, 1);
    EXPECT_EQ(tekst.firstCursorPosition().block().text(), QStringLiteral("Gabinet Endoskopii"));
    EXPECT_EQ(tekst.lastCursorPosition().block().text(), QStringLiteral("ul. Długa 5, Łódź"));
    // The footer text of the profile belongs to the body, not to the footer.
    EXPECT_TRUE(wydruk.RichViewEditFooter.isEmpty());
}

// A template holding an embedded picture and its own font is written as RTF under the .rvf name.
// Loading it must keep both the picture's pixels and the Courier New 14-point text, not replace
// them with a header style.
TEST_F(PrzygotujWydrukTest, SzablonZObrazemZachowujeObrazIWlasneCzcionki)
{
    QTextDocument szablon;
    QTextCursor kursor(&szablon);
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 90, 160));
    szablon.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png")), logo);
    QTextImageFormat obraz;
    obraz.setName(QStringLiteral("logo.png"));
    obraz.setWidth(120);
    obraz.setHeight(60);
    kursor.insertImage(obraz);
    QTextCharFormat czcionka;
    czcionka.setFontFamilies({QStringLiteral("Courier New")});
    czcionka.setFontPointSize(14);
    kursor.insertBlock();
    kursor.insertText(QStringLiteral("Gabinet z logo"), czcionka);
    QFile plik(gFolderUstawienia + QStringLiteral("main_header.rvf"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(writeRtf(szablon));
    plik.close();

    wydruk.WczytajNaglowekStopke(nullptr, pacjent);
    QTextDocument& naglowek = wydruk.RichViewEditHeader;
    QImage wczytany;
    // Walks every fragment of every block and keeps the last image found, taking its data from the
    // header document's resources.
    for (QTextBlock blok = naglowek.begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant dane = naglowek.resource(QTextDocument::ImageResource,
                                                    QUrl(format.toImageFormat().name()));
            // The RTF reader keeps a picture's bytes; a document decodes them.
            wczytany = dane.userType() == QMetaType::QByteArray
                           ? QImage::fromData(dane.toByteArray())
                           : dane.value<QImage>();
        }
    }
    ASSERT_FALSE(wczytany.isNull());
    // A pixel's colour is compared, not only the image's presence, so an image that was dropped
    // and replaced would fail.
    EXPECT_EQ(wczytany.pixelColor(10, 10), QColor(20, 90, 160));
    const QTextBlock tekst = akapitZTekstem(naglowek, QStringLiteral("Gabinet z logo"));
    ASSERT_TRUE(tekst.isValid());
    EXPECT_EQ(tekst.begin().fragment().charFormat().font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(tekst.begin().fragment().charFormat().font().pointSize(), 14);
}

// A file that is not readable RTF and a folder standing where a template file should be are both
// passed over. The header falls back to the profile's text and the footer stays empty.
TEST_F(PrzygotujWydrukTest, NieczytelnySzablonJestPomijany)
{
    writeFile(QStringLiteral("dane_pliki_ustawienia/main_header.rvf"), "to nie jest RTF \xff\x00");
    QDir().mkpath(gFolderUstawienia + QStringLiteral("main_footer.rvf")); // a folder, not a file
    const _ReceptaWystawcaInfo wystawca = profil(3);
    wydruk.WczytajNaglowekStopke(&wystawca, pacjent);
    EXPECT_EQ(akapity(wydruk.RichViewEditHeader).first(), QStringLiteral("Gabinet Endoskopii"));
    EXPECT_TRUE(wydruk.RichViewEditFooter.isEmpty());
}

// The patient line is added only while gPokazDanePacjentaWNAglowku is true. It comes after the
// template text, is aligned right and puts five spaces before the PESEL; the header's last block
// carries a horizontal rule. Passing true as the third argument leaves the PESEL out.
TEST_F(PrzygotujWydrukTest, LiniaPacjentaWNaglowku)
{
    szablon(QStringLiteral("main_header.rvf"), {QStringLiteral("Nagłówek gabinetu")});
    const _ReceptaWystawcaInfo wystawca = profil(3);

    wydruk.WczytajNaglowekStopke(&wystawca, pacjent);
    EXPECT_EQ(wydruk.RichViewEditHeader.toPlainText(), QStringLiteral("Nagłówek gabinetu"));

    gPokazDanePacjentaWNAglowku = true;
    wydruk.WczytajNaglowekStopke(&wystawca, pacjent);
    QStringList linie = akapity(wydruk.RichViewEditHeader);
    // At least three paragraphs are needed: the template text, the patient line, and the final
    // block that carries the rule.
    ASSERT_GE(linie.size(), 3);
    EXPECT_EQ(linie[0], QStringLiteral("Nagłówek gabinetu"));
    EXPECT_EQ(linie[1], QStringLiteral("Pacjent: Józef Żółkiewski     PESEL: 80010112345"));
    const QTextBlock linia = wydruk.RichViewEditHeader.lastBlock();
    EXPECT_TRUE(linia.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_EQ(akapitZTekstem(wydruk.RichViewEditHeader, linie[1]).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    wydruk.WczytajNaglowekStopke(&wystawca, pacjent, true);
    linie = akapity(wydruk.RichViewEditHeader);
    EXPECT_EQ(linie[1], QStringLiteral("Pacjent: Józef Żółkiewski"));
    EXPECT_FALSE(wydruk.RichViewEditHeader.toPlainText().contains(pacjent.pesel));
}

// With two columns across a width of 600, a 400 x 300 photo is scaled to 270 wide, so its height
// is 300 * 270 / 400 = 202.5, shown as 202. A 100 x 80 photo is narrower than 270 and keeps its
// size. The table is centred.
TEST_F(PrzygotujWydrukTest, ZdjeciaSaZmniejszaneNigdyPowiekszane)
{
    gZdjecia2Kolumny = true;
    const QString duze = zapiszObraz(gFolderZdjecia + QStringLiteral("duze.jpg"), QSize(400, 300));
    const QString male = zapiszObraz(gFolderZdjecia + QStringLiteral("male.jpg"), QSize(100, 80));
    QTextDocument dokument;
    wydruk.WstawZdjecia(&dokument, duze + QStringLiteral("\r\n") + male, -1, 1, 600);

    QTextTable* tabela = pierwszaTabela(dokument);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(0, 0)), QList<QSizeF>({QSizeF(270, 202)}));
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(0, 1)), QList<QSizeF>({QSizeF(100, 80)}));
    EXPECT_EQ(tabela->format().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Five 800 x 600 photos, one of them given by a Windows path that does not exist here. Two columns
// give 3 rows, with cell (2,1) left empty; one column gives 5 rows. Cells are 300 or 600 wide and
// photos 270 or 540, nine tenths of the cell. Every filled cell is aligned to the top.
TEST_F(PrzygotujWydrukTest, PiecZdjecWJednejIDwochKolumnach)
{
    QStringList zdjecia;
    for (int i = 0; i < 5; ++i)
        zdjecia << zapiszObraz(gFolderZdjecia + QStringLiteral("z%1.jpg").arg(i), QSize(800, 600));
    // Stored paths of another computer are found by name in the photo folder.
    zdjecia[4] = QStringLiteral("C:\\Stare\\zdjecia\\z4.jpg");

    struct Przypadek {
        bool dwieKolumny;
        int wiersze;
        qreal szerokoscKomorki;
        qreal szerokoscZdjecia;
    };
    for (const Przypadek& p : {Przypadek{true, 3, 300, 270}, Przypadek{false, 5, 600, 540}}) {
        gZdjecia2Kolumny = p.dwieKolumny;
        QTextDocument dokument;
        wydruk.WstawZdjecia(&dokument, zdjecia.join(QStringLiteral("\r\n")), -1, 1, 600);
        QTextTable* tabela = pierwszaTabela(dokument);
        ASSERT_NE(tabela, nullptr);
        EXPECT_EQ(tabela->rows(), p.wiersze);
        const int kolumny = p.dwieKolumny ? 2 : 1;
        EXPECT_EQ(tabela->columns(), kolumny);
        for (const QTextLength& k : tabela->format().columnWidthConstraints())
            EXPECT_EQ(k.rawValue(), p.szerokoscKomorki);
        int obrazy = 0;
        for (int w = 0; w < tabela->rows(); ++w) {
            for (int k = 0; k < kolumny; ++k) {
                const QList<QSizeF> rozmiary = obrazyKomorki(tabela->cellAt(w, k));
                obrazy += int(rozmiary.size());
                for (const QSizeF& r : rozmiary)
                    EXPECT_EQ(r.width(), p.szerokoscZdjecia);
                if (!rozmiary.isEmpty()) {
                    EXPECT_EQ(tabela->cellAt(w, k).format().verticalAlignment(),
                              QTextCharFormat::AlignTop);
                }
            }
        }
        // All five photos must be present, including the one found by name only.
        EXPECT_EQ(obrazy, 5);
        if (p.dwieKolumny) {
            EXPECT_TRUE(obrazyKomorki(tabela->cellAt(2, 1)).isEmpty());
        }
    }
}

// A missing file keeps its place in the layout as an empty cell, so the second photo still lands
// in cell (0,1). WstawObraz returns 0 both for a path that does not exist and for a file that
// cannot be decoded as an image.
TEST_F(PrzygotujWydrukTest, BrakujaceZdjecieZostawiaPustaKomorke)
{
    gZdjecia2Kolumny = true;
    const QString jest = zapiszObraz(gFolderZdjecia + QStringLiteral("a.png"), QSize(50, 50));
    QTextDocument dokument;
    wydruk.WstawZdjecia(&dokument, QStringLiteral("/nie/ma/takiego.jpg\r\n") + jest, -1, 1, 600);
    QTextTable* tabela = pierwszaTabela(dokument);
    ASSERT_NE(tabela, nullptr);
    EXPECT_TRUE(obrazyKomorki(tabela->cellAt(0, 0)).isEmpty());
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(0, 1)).size(), 1);
    EXPECT_EQ(wydruk.WstawObraz(QStringLiteral("/nie/ma/takiego.jpg"), 100, nullptr, 0, 0), 0);
    writeFile(QStringLiteral("zly.jpg"), "nie obraz");
    EXPECT_EQ(wydruk.WstawObraz(tempPath(QStringLiteral("zly.jpg")), 100, nullptr, 0, 0), 0);
}

// A fully transparent PNG is flattened onto white. PrzeskalujZdjecie returns an image with no
// alpha channel, so nothing prints through as black or shows the page colour. WstawObraz returns 1
// for this readable file.
TEST_F(PrzygotujWydrukTest, PrzezroczysteLogoDrukujeSieNaBialym)
{
    QImage obraz(40, 20, QImage::Format_ARGB32);
    obraz.fill(Qt::transparent);
    const QString plik = gSciezkaDokumentow + QStringLiteral("logo.png");
    obraz.save(plik);
    QTextDocument dokument;
    ASSERT_EQ(wydruk.WstawObraz(plik, 100, nullptr, 0, 0), 1);
    const QImage wynik = PrzeskalujZdjecie(plik, 100);
    EXPECT_FALSE(wynik.hasAlphaChannel());
    EXPECT_EQ(wynik.pixelColor(10, 10), QColor(Qt::white));
}

// PrzeskalujZdjecieDoPliku writes tempfile.jpg into the document folder. A 400 x 300 photo scaled
// to 300 wide becomes 300 x 225, since 300 * 300 / 400 = 225. When the document folder does not
// exist, it returns an empty string.
TEST_F(PrzygotujWydrukTest, PrzeskalowanePlikRoboczy)
{
    const QString zdjecie = zapiszObraz(tempPath(QStringLiteral("z.png")), QSize(400, 300));
    const QString plik = PrzeskalujZdjecieDoPliku(zdjecie, 300);
    EXPECT_EQ(plik, gSciezkaDokumentow + QStringLiteral("tempfile.jpg"));
    EXPECT_EQ(QImage(plik).size(), QSize(300, 225));
    gSciezkaDokumentow = tempPath(QStringLiteral("nie/ma/folderu/"));
    EXPECT_EQ(PrzeskalujZdjecieDoPliku(zdjecie, 300), QString());
}

// Checks the whole body of the printout paragraph by paragraph, in this order: patient table cells
// (label, then value), title, the description under its label with CRLF lines split, the type's
// captioned fields, the conclusions under their label, the signature, and the profile footer
// trimmed of spaces. The page must be portrait.
TEST_F(PrzygotujWydrukTest, WydrukBadaniaUkladaTrescPoKolei)
{
    gEtykietaWendora = QStringLiteral("Opis badania:");
    gEtykietaWnioski = QStringLiteral("Wnioski:");
    _BadaniaTyp typ;
    typ.idbadtyp = 12;
    typ.pole1 = QStringLiteral("Test ureazowy");
    typ.pole2 = QStringLiteral("Wycinki");
    typ.pole3 = QString(); // a value without a caption prints nothing
    gBadaniaTypyLista.Dodaj(typ);

    _ReceptaInfo b = badanie({
        {QStringLiteral("MemoOpis"), QStringLiteral("Przełyk bez zmian.\r\nŻołądek: rumień.")},
        {QStringLiteral("AdvEditPole1"), QStringLiteral("ujemny")},
        {QStringLiteral("AdvEditPole3"), QStringLiteral("bez podpisu")},
        {QStringLiteral("MemoWnioski"), QStringLiteral("Gastropatia rumieniowa.")},
    });
    // Selects the examination type added above with idbadtyp 12, whose captions turn AdvEditPole1
    // into "Test ureazowy: ujemny"; AdvEditPole3 is left out because pole3 is empty.
    b.NOWY_TYP = 12;
    _ReceptaWystawcaInfo wystawca = profil(7);
    // The spaces around this footer are removed in the expected last paragraph.
    wystawca.STOPKA = QStringLiteral("  Zapraszamy ponownie.  ");
    wydruk.WydrukBadania(wystawca, pacjent, b);

    const QStringList tresc = akapity(wydruk.RichViewEdit1);
    // The document's first paragraph is the empty one before the table.
    const QStringList oczekiwane = {QString(),
                                    QStringLiteral("Imię i nazwisko pacjenta: "),
                                    QStringLiteral("Józef Żółkiewski"),
                                    QStringLiteral("PESEL: "),
                                    QStringLiteral("80010112345"),
                                    QStringLiteral("Data badania: "),
                                    QStringLiteral("05-10-2024 r."),
                                    QString(),
                                    QString(),
                                    QStringLiteral("Opis gastroskopii"),
                                    QString(),
                                    QString(),
                                    QStringLiteral("Opis badania:"),
                                    QStringLiteral("Przełyk bez zmian."),
                                    QStringLiteral("Żołądek: rumień."),
                                    QString(),
                                    QStringLiteral("Test ureazowy: ujemny"),
                                    QString(),
                                    QStringLiteral("Wnioski:"),
                                    QStringLiteral("Gastropatia rumieniowa."),
                                    QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak"),
                                    QString(),
                                    QString(),
                                    QString(),
                                    QStringLiteral("Zapraszamy ponownie.")};
    EXPECT_EQ(tresc, oczekiwane);
    EXPECT_TRUE(wydruk.orientacjaPionowa);

    // The title comes from NAZWA_WYDRUK, centred and bold; the description text is 11 point; the
    // signature is aligned right with a top margin of 30.
    const QTextBlock tytul =
        akapitZTekstem(wydruk.RichViewEdit1, QStringLiteral("Opis gastroskopii"));
    EXPECT_EQ(tytul.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(tytul.begin().fragment().charFormat().font().bold());
    const QTextBlock opis =
        akapitZTekstem(wydruk.RichViewEdit1, QStringLiteral("Przełyk bez zmian."));
    EXPECT_EQ(opis.begin().fragment().charFormat().font().pointSize(), 11);
    const QTextBlock lekarz = akapitZTekstem(
        wydruk.RichViewEdit1, QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak"));
    EXPECT_EQ(lekarz.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(lekarz.blockFormat().topMargin(), 30);
}

// With NAZWA_WYDRUK empty, the examination's nazwa is used as the title.
TEST_F(PrzygotujWydrukTest, TytulZNazwyGdyBrakNazwyWydruku)
{
    _ReceptaInfo b = badanie({});
    b.NAZWA_WYDRUK.clear();
    wydruk.WydrukBadania(profil(7), pacjent, b);
    EXPECT_TRUE(akapitZTekstem(wydruk.RichViewEdit1, QStringLiteral("Gastroskopia")).isValid());
}

// Older examination kinds are chosen by a negative NOWY_TYP together with typ and carry fixed
// captions. Kind 3 captions AdvEditTestUrazowy and AdvEditWycinek, kind 1 captions AdvEditPole1 as
// the biopsy line, and kind 5 prints no captioned line for AdvEditPole1.
TEST_F(PrzygotujWydrukTest, StareRodzajeBadanMajaSwojePodpisy)
{
    struct Przypadek {
        int typ;
        QList<KvzRaportItem> pozycje;
        QStringList linie;
    };
    const QList<Przypadek> przypadki = {
        {3,
         {{QStringLiteral("AdvEditTestUrazowy"), QStringLiteral("dodatni")},
          {QStringLiteral("AdvEditWycinek"), QStringLiteral("2 wycinki")}},
         {QStringLiteral("Test urazowy na Helicobacter pylori: dodatni"),
          QStringLiteral("Wycinek do badania hist-pat.: 2 wycinki")}},
        {1,
         {{QStringLiteral("AdvEditPole1"), QStringLiteral("pobrano")}},
         {QStringLiteral("Wycinek do badania hist-pat.: pobrano")}},
        {5, {{QStringLiteral("AdvEditPole1"), QStringLiteral("bez podpisu")}}, {}},
    };
    for (const Przypadek& p : przypadki) {
        _ReceptaInfo b = badanie(p.pozycje);
        b.typ = p.typ;
        b.NOWY_TYP = -p.typ;
        wydruk.WydrukBadania(profil(7), pacjent, b);
        QStringList znalezione;
        for (const QString& linia : akapity(wydruk.RichViewEdit1)) {
            // Keeps only "caption: value" lines. Table labels end in ": " and the signature starts
            // with "Badanie", so both are dropped.
            if (linia.contains(QStringLiteral(": ")) && !linia.endsWith(QStringLiteral(": ")) &&
                !linia.startsWith(QStringLiteral("Badanie")))
                znalezione << linia;
        }
        EXPECT_EQ(znalezione, p.linie) << p.typ;
    }
}

// A description starting with "{\rtf1" is read as RTF and keeps its own font. The same text
// starting with "{\RTF1" fails the case-sensitive test and is printed as a literal paragraph.
TEST_F(PrzygotujWydrukTest, OpisRtfZachowujeSwojeCzcionki)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil Courier "
                                       "New;}}\\f0\\fs24 Opis w RTF\\par}");
    _ReceptaInfo b = badanie({{QStringLiteral("MemoOpis"), rtf}});
    wydruk.WydrukBadania(profil(7), pacjent, b);
    const QTextBlock blok = akapitZTekstem(wydruk.RichViewEdit1, QStringLiteral("Opis w RTF"));
    ASSERT_TRUE(blok.isValid());
    EXPECT_EQ(blok.begin().fragment().charFormat().font().family(), QStringLiteral("Courier New"));

    // The test for RTF is case-sensitive: this text is printed as it stands.
    QString duze = rtf;
    duze.replace(QStringLiteral("{\\rtf1"), QStringLiteral("{\\RTF1"));
    b = badanie({{QStringLiteral("MemoOpis"), duze}});
    wydruk.WydrukBadania(profil(7), pacjent, b);
    EXPECT_TRUE(akapitZTekstem(wydruk.RichViewEdit1, duze).isValid());
}

// An examination whose id_profil differs from the issuer passed in is printed with its own
// profile's full record from D_SWIAD. The logo, footer and doctor come from that database row, not
// from the short gProfile entry or from profil(7).
TEST_F(PrzygotujWydrukTest, BadanieInnegoProfiluZJegoPelnymRekordem)
{
    // An empty file is enough for PolaczBaze to open a database that ZapiszWiersz can write to.
    const QString plik = writeFile(QStringLiteral("kestrin.kvz"), QByteArray());
    TDataModuleFak baza;
    ASSERT_TRUE(baza.PolaczBaze(plik));
    DataModuleFak = &baza;
    zapiszObraz(gSciezkaDokumentow + QStringLiteral("logo2.png"), QSize(300, 100));
    const qint64 ids =
        baza.ZapiszWiersz(QStringLiteral("D_SWIAD"), QStringLiteral("ids"), -1,
                          {{QStringLiteral("PROFIL_NAZWA"), QStringLiteral("Drugi")},
                           {QStringLiteral("NAGLOWEK"), QStringLiteral("Poradnia Druga")},
                           {QStringLiteral("logoBadanie"), QStringLiteral("logo2.png")},
                           {QStringLiteral("STOPKA"), QStringLiteral("Stopka drugiego profilu")},
                           {QStringLiteral("LekarzImie"), QStringLiteral("Piotr")},
                           {QStringLiteral("LekarzaNaz"), QStringLiteral("Wiśniewski")}});
    ASSERT_GT(ids, 0);
    // The main window's short record has neither logo nor footer.
    _ReceptaWystawcaInfo krotki;
    krotki.ids = int(ids);
    krotki.naglowek = QStringLiteral("Poradnia Druga");
    // Only the short record goes into gProfile, so the logo, footer and doctor checked below can
    // come only from the database row.
    gProfile.Dodaj(krotki);

    _ReceptaInfo b = badanie({}, int(ids));
    wydruk.WydrukBadania(profil(7), pacjent, b);

    QTextTable* logo = pierwszaTabela(wydruk.RichViewEditHeader);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(obrazyKomorki(logo->cellAt(0, 0)).size(), 1);
    const QStringList tresc = akapity(wydruk.RichViewEdit1);
    EXPECT_TRUE(tresc.contains(QStringLiteral("Stopka drugiego profilu")));
    EXPECT_TRUE(tresc.contains(QStringLiteral("Badanie wykonał: Piotr Wiśniewski")));
}

// The text and paragraph style tables list their names in index order, and their sizes equal
// LiczbaStylowTekstu and LiczbaStylowAkapitu. A sample of formats is checked by index: text 16 is
// 6 point, text 15 has a dotted underline, text 7 is Arial italic, paragraph 9 is aligned right,
// and paragraph 8 has a left margin of 40.
TEST(StyleWydruku, NumeryINazwyStylow)
{
    const QStringList tekstowe = {
        "Normal text",     "Nazwa",       "naglowek", "stopka",       "naglowek_bold",
        "Naglowek_tabeli", "Wyroznienie", "Keywords", "Jump 1",       "Jump 2",
        "Small",           "9_bold",      "Opis",     "RaportNormal", "RaportNormalBold",
        "RaportDot",       "RaportSmall"};
    const QStringList akapitowe = {"Paragraph Style",
                                   "Centered",
                                   "Left",
                                   "Right",
                                   "Srodek",
                                   "Stopka",
                                   "Centere_Obnizony",
                                   "Centered_GornaRamka",
                                   "Adres",
                                   "LeftTable",
                                   "TextLong",
                                   "PrawyPrzesuniety",
                                   "PrawyOdstep10",
                                   "RaportLeft",
                                   "RaportJustify"};
    ASSERT_EQ(tekstowe.size(), LiczbaStylowTekstu);
    ASSERT_EQ(akapitowe.size(), LiczbaStylowAkapitu);
    for (int i = 0; i < LiczbaStylowTekstu; ++i)
        EXPECT_EQ(StylTekstuNr(i).nazwa, tekstowe[i]);
    for (int i = 0; i < LiczbaStylowAkapitu; ++i)
        EXPECT_EQ(StylAkapituNr(i).nazwa, akapitowe[i]);

    EXPECT_EQ(FormatTekstu(16).font().pointSize(), 6);
    EXPECT_EQ(FormatTekstu(15).underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_EQ(FormatTekstu(7).font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(FormatTekstu(7).font().italic());
    EXPECT_EQ(FormatAkapitu(9).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(FormatAkapitu(8).leftMargin(), 40);
}

} // namespace

// After an RTF description set in bold DejaVu Sans, whose last line has no \par, the printout's
// own later lines must go back to their style fonts: text style 0 for the field and signature
// lines and 12 for the conclusions, each resolving to Tahoma. The run is done without and with a
// photo, and the PDF is checked as well.
TEST_F(PrzygotujWydrukTest, PoOpisieRtfKazdyAkapitMaCzcionkeSwojegoStylu)
{
    _BadaniaTyp typ;
    typ.idbadtyp = 12;
    typ.pole1 = QStringLiteral("Test ureazowy");
    gBadaniaTypyLista.Dodaj(typ);
    const QString zdjecie = zapiszObraz(gFolderZdjecia + QStringLiteral("a.png"), QSize(50, 40));
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil DejaVu Sans;}}"
                       "\\f0\\fs24\\b Opis w RTF\\par Druga linia bez konca akapitu}");
    for (const QString& zdjecia : {QString(), zdjecie}) {
        _ReceptaInfo b = badanie({{QStringLiteral("MemoOpis"), rtf},
                                  {QStringLiteral("AdvEditPole1"), QStringLiteral("ujemny")},
                                  {QStringLiteral("MemoZdjecia"), zdjecia},
                                  {QStringLiteral("MemoWnioski"), QStringLiteral("Kontrola.")}});
        b.NOWY_TYP = 12;
        wydruk.WydrukBadania(profil(7), pacjent, b);

        // The printout's own lines after the description, each in its style.
        const struct {
            QString tekst;
            int styl;
        } linie[] = {{QStringLiteral("Test ureazowy: ujemny"), 0},
                     {QStringLiteral("Kontrola."), 12},
                     {QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak"), 0}};
        for (const auto& l : linie) {
            const QTextBlock blok = akapitZTekstem(wydruk.RichViewEdit1, l.tekst);
            ASSERT_TRUE(blok.isValid()) << qPrintable(l.tekst);
            const QFont styl = FormatTekstu(l.styl).font();
            // Both the block's own char format and its first fragment's are checked, so a font
            // carried over from the RTF is caught in either place.
            for (const QFont& czcionka :
                 {blok.charFormat().font(), blok.begin().fragment().charFormat().font()}) {
                EXPECT_EQ(czcionka.families(), styl.families()) << qPrintable(l.tekst);
                EXPECT_EQ(czcionka.pointSize(), styl.pointSize()) << qPrintable(l.tekst);
                EXPECT_EQ(czcionka.bold(), styl.bold()) << qPrintable(l.tekst);
                // QFontInfo reports the font actually matched, not only the one asked for, so this
                // confirms that Tahoma is available.
                EXPECT_EQ(QFontInfo(czcionka).family(), QStringLiteral("Tahoma"));
            }
        }
    }

    // And so in the PDF: the line is set in the Tahoma the program loads.
    if (!jestNarzedzie(QStringLiteral("pdftohtml")))
        GTEST_SKIP() << "poppler-utils is needed (scripts/install-deps)";
    const QString pdf = tempPath(QStringLiteral("wydruk.pdf"));
    ASSERT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, nullptr, nullptr,
                          UkladPdf(QMarginsF(10, 10, 10, 10), false), pdf));
    QXmlStreamReader xml(
        uruchom(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"), pdf}));
    QHash<QString, QString> rodziny;
    QString rodzinaLinii;
    // Maps each fontspec id to its family and reads the family of the text element holding the
    // field line. This relies on each fontspec appearing before the text that uses its id.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"fontspec")
            rodziny.insert(a.value(QStringLiteral("id")).toString(),
                           a.value(QStringLiteral("family")).toString());
        else if (xml.name() == u"text") {
            const QString font = a.value(QStringLiteral("font")).toString();
            // IncludeChildElements gathers text inside child tags such as bold markup, so a styled
            // line still matches the whole string.
            if (xml.readElementText(QXmlStreamReader::IncludeChildElements) ==
                QStringLiteral("Test ureazowy: ujemny"))
                rodzinaLinii = rodziny.value(font);
        }
    }
    EXPECT_TRUE(rodzinaLinii.contains(QStringLiteral("Tahoma"))) << qPrintable(rodzinaLinii);
}

// The camera photo is read and scaled even though it is too large to load whole. In one column it
// prints 540 wide, and its 8:5 shape gives 337.5, shown as 337. Scaled to 800 it is 800 x 500 with
// a red left and a blue right. The working file at 300 wide is 300 x 187.
TEST_F(PrzygotujWydrukTest, ZdjecieZAparatuDrukujeSie)
{
    // 40 megapixels: more than Qt reads whole.
    const QString zdjecie = gFolderZdjecia + QStringLiteral("aparat.jpg");
    ASSERT_TRUE(zapiszDuzeZdjecie(zdjecie));

    gZdjecia2Kolumny = false;
    QTextDocument dokument;
    wydruk.WstawZdjecia(&dokument, zdjecie, -1, 1, 600);
    QTextTable* tabela = pierwszaTabela(dokument);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(0, 0)), QList<QSizeF>({QSizeF(540, 337)}));

    const QImage obraz = PrzeskalujZdjecie(zdjecie, 800);
    EXPECT_EQ(obraz.size(), QSize(800, 500));
    EXPECT_GT(obraz.pixelColor(100, 250).red(), 150);
    EXPECT_GT(obraz.pixelColor(700, 250).blue(), 150);

    const QString plik = PrzeskalujZdjecieDoPliku(zdjecie, 300);
    EXPECT_EQ(plik, gSciezkaDokumentow + QStringLiteral("tempfile.jpg"));
    EXPECT_EQ(QImage(plik).size(), QSize(300, 187));
}

// The EXIF orientation is applied: the stored 400 x 200 image becomes 200 x 400, and at width 100
// it is 100 x 200. Asking for 1000 returns the natural 200 x 400, not an enlarged image.
TEST_F(PrzygotujWydrukTest, ZdjecieStoiTakJakTrzymanoAparat)
{
    // 400 x 200 stored, turned a quarter by its EXIF orientation: on paper it
    // stands 200 wide and 400 high, as its thumbnail does.
    QImage lezace(400, 200, QImage::Format_RGB32);
    lezace.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            lezace.setPixelColor(x, y, Qt::red);
    const QString plik = writeFile(QStringLiteral("pion.jpg"), jpegObroconyExif(lezace));
    // A precondition that the written JPEG really carries a quarter-turn orientation, so the size
    // checks test the rotation and not the raw image.
    ASSERT_EQ(QImageReader(plik).transformation(), QImageIOHandler::TransformationRotate90);

    const QImage wynik = PrzeskalujZdjecie(plik, 100);
    ASSERT_EQ(wynik.size(), QSize(100, 200));
    // Turned clockwise: the red left half is now the top.
    EXPECT_GT(wynik.pixelColor(50, 20).red(), 150);
    EXPECT_GT(wynik.pixelColor(50, 180).blue(), 150);

    const QImage caly = PrzeskalujZdjecie(plik, 1000);
    EXPECT_EQ(caly.size(), QSize(200, 400));
}

// The photographs a practice takes: a 48-megapixel camera photo and a page
// scanned in colour at 600 dpi print in their cells; a picture too large to
// read leaves its cell empty and holds nothing up.
TEST_F(PrzygotujWydrukTest, DuzeZdjeciaISkanyDrukujaSie)
{
    // The page is rendered to pixels with pdftoppm, so the test is skipped without it.
    if (!jestNarzedzie(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    const QString aparat = gFolderZdjecia + QStringLiteral("aparat.jpg");
    ASSERT_TRUE(zapiszDuzeZdjecie(aparat, 8000, 6000));
    const QString skan = gFolderZdjecia + QStringLiteral("skan.png");
    ASSERT_TRUE(zapiszSkanA4(skan));
    const QString ogromny =
        writeFile(QStringLiteral("dane_pliki_zdjecia/ogromny.png"), ogromnyPng());

    gZdjecia2Kolumny = true;
    // The paths are joined with a plain LF rather than CRLF, and all three must still be placed.
    // The photo at 8000 x 6000 prints 270 x 202, the unreadable huge PNG leaves cell (0,1) empty,
    // and the scan goes on to cell (1,0) at 270 x 381.
    wydruk.WstawZdjecia(&wydruk.RichViewEdit1, QStringList({aparat, ogromny, skan}).join(u'\n'), -1,
                        1, 600);
    QTextTable* tabela = pierwszaTabela(wydruk.RichViewEdit1);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(0, 0)), QList<QSizeF>({QSizeF(270, 202)}));
    EXPECT_TRUE(obrazyKomorki(tabela->cellAt(0, 1)).isEmpty());
    EXPECT_EQ(obrazyKomorki(tabela->cellAt(1, 0)), QList<QSizeF>({QSizeF(270, 381)}));

    const QString pdf = tempPath(QStringLiteral("zdjecia.pdf"));
    ASSERT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, nullptr, nullptr,
                          UkladPdf(QMarginsF(10, 10, 10, 10), false), pdf));
    // Receives the exit code of pdftoppm; it stays -1 if the tool's run does not report one.
    int kod = -1;
    uruchom(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, tempPath(QStringLiteral("zdjecia"))},
            &kod);
    ASSERT_EQ(kod, 0);
    const QImage strona(tempPath(QStringLiteral("zdjecia.png")));
    ASSERT_FALSE(strona.isNull());
    // Counted by colour: the photo's red and blue halves, the scan's light
    // red and light blue ones.
    const auto ile = [&](const QColor& kolor) {
        int n = 0;
        for (int y = 0; y < strona.height(); ++y)
            for (int x = 0; x < strona.width(); ++x) {
                const QColor c(strona.pixel(x, y));
                n += std::abs(c.red() - kolor.red()) + std::abs(c.green() - kolor.green()) +
                         std::abs(c.blue() - kolor.blue()) <
                     40;
            }
        return n;
    };
    // At 100 dpi a 270-pixel cell is some 280 pixels wide.
    EXPECT_GT(ile(QColor(200, 30, 30)), 15000);
    EXPECT_GT(ile(QColor(30, 30, 200)), 15000);
    EXPECT_GT(ile(QColor(230, 120, 120)), 25000);
    EXPECT_GT(ile(QColor(120, 120, 230)), 25000);
}
