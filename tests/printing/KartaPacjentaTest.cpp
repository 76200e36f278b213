/*
 * Tests the patient card built by wydruk.KartaPacjenta and its options dialog TFormKartaPacjenta.
 * The fixture adds the patient's address and phone and turns off patient data in the header.
 * badanie builds an examination of profile 7 from field–value pairs, and recepta builds a
 * prescription with one drug tied to an examination id. kolejnosc reads the card's "date
 * r.<tab>name" heading paragraphs back in print order. kartaZOkna copies the visit panel: it calls
 * Wyczysc, clicks OK, then passes the dialog's resolved dataOd, dataDo and pokazDate to
 * KartaPacjenta. The tests cover the dialog's defaults, range filtering and oldest-first order,
 * prescriptions under their own examination, the patient table, the order and format of an
 * examination's parts, and the PDF with letterhead.
 */
#include "PrzykladWydruku.h"

#include "data/ListyGlobalne.h"
#include "printing/EksportWydruku.h"
#include "printing/UnitKartaWydruk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>

using namespace wydruk_test;

namespace
{

class KartaPacjentaTest : public PrzykladWydrukuTest
{
protected:
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        gPokazDanePacjentaWNAglowku = false;
        // These fields appear in the card's patient table, where the address is joined as "90-001
        // Łódź, Piotrkowska 5".
        pacjent.kod = QStringLiteral("90-001");
        pacjent.miejscowosc = QStringLiteral("Łódź");
        pacjent.ulica = QStringLiteral("Piotrkowska");
        pacjent.numerDomu = QStringLiteral("5");
        pacjent.telefon = QStringLiteral("600 100 200");
    }

    // An examination of profile 7 on that day; badania lists are newest first.
    static _ReceptaInfo badanie(int id, const QDate& data, const QString& nazwa,
                                const QList<KvzRaportItem>& pozycje = {})
    {
        _ReceptaInfo b;
        b.id = id;
        b.id_profil = 7;
        b.nazwa = nazwa;
        b.data = data;
        // With no pozycje given, the description is a single MemoOpis item reading "Opis " plus
        // the name. For example, "Dawne" gives "Opis Dawne".
        b.opis =
            opisBadania(pozycje.isEmpty() ? QList<KvzRaportItem>{{QStringLiteral("MemoOpis"),
                                                                  QStringLiteral("Opis ") + nazwa}}
                                          : pozycje);
        return b;
    }

    static _ReceptaInfo recepta(int idBadania, const QString& lek)
    {
        _ReceptaInfo r;
        // id_badRecepta ties the prescription to an examination id. An id that matches no
        // examination on the card, such as -1, keeps it off the card.
        r.id_badRecepta = idBadania;
        _LekInfo l;
        l.nazwa = lek;
        r.leki.append(l);
        return r;
    }

    // The examination names in the order the card prints their headings.
    QStringList kolejnosc() const
    {
        // The pattern is a two-digit day, a month token without spaces, a four-digit year, " r.",
        // a tab and the name. "05-paź-2024 r.\tGastroskopia" gives "Gastroskopia".
        static const QRegularExpression naglowek(
            QStringLiteral("^\\d\\d-\\S+-\\d{4} r\\.\\t(.*)$"));
        QStringList wynik;
        for (const QString& akapit : akapity(wydruk.RichViewEdit1)) {
            const QRegularExpressionMatch m = naglowek.match(akapit);
            if (m.hasMatch())
                wynik << m.captured(1);
        }
        return wynik;
    }

    // The card made as the visit panel makes it: the dialog's choice first.
    void kartaZOkna(TFormKartaPacjenta& okno)
    {
        // Wyczysc clears zatwierdzono, so the assert proves that the OK click itself set it.
        okno.Wyczysc();
        okno.ButtonOK->click();
        ASSERT_TRUE(okno.zatwierdzono);
        // The card is built from the dialog's resolved fields, not from the pickers, so the
        // checkbox rules are tested along with it.
        wydruk.KartaPacjenta(profil, pacjent, badania, recepty, okno.dataOd, okno.dataDo,
                             okno.pokazDate);
    }

    // Both lists start empty for each test. With no examinations, the card holds only the title
    // and the patient table.
    _ReceptyLista badania;
    _ReceptyLista recepty;
};

TEST_F(KartaPacjentaTest, OknoZaczynaOdPierwszegoDniaMiesiacaDoDzis)
{
    TFormKartaPacjenta okno;
    const QDate dzis = QDate::currentDate();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Wydruk karty pacjenta"));
    // By default, the range runs from the first day of the current month to today.
    EXPECT_EQ(okno.DateTimePickerOd->date(), QDate(dzis.year(), dzis.month(), 1));
    EXPECT_EQ(okno.DateTimePickerDo->date(), dzis);
    for (QCheckBox* pole :
         {okno.AdvOfficeCheckBoxOd, okno.AdvOfficeCheckBoxDo, okno.AdvOfficeCheckBoxPokazDate})
        EXPECT_FALSE(pole->isChecked()) << pole->objectName().toStdString();
    EXPECT_EQ(okno.AdvOfficeCheckBoxPokazDate->text(),
              QStringLiteral("Pokaż na wydruku datę wydruku"));

    // Wyczysc must clear a flag that was already set. Closing rejects the dialog and leaves the
    // flag false.
    okno.zatwierdzono = true;
    okno.Wyczysc();
    EXPECT_FALSE(okno.zatwierdzono);
    okno.ButtonZamknij->click();
    EXPECT_FALSE(okno.zatwierdzono);
    EXPECT_EQ(okno.result(), QDialog::Rejected);
}

TEST_F(KartaPacjentaTest, ZakresDatIKolejnoscOdNajstarszego)
{
    const QDate dzis = QDate::currentDate();
    // Newest first, as the loader gives them.
    badania.Dodaj(badanie(5, dzis.addDays(11), QStringLiteral("Za jedenaście dni")));
    badania.Dodaj(badanie(4, dzis.addDays(10), QStringLiteral("Za dziesięć dni")));
    badania.Dodaj(badanie(3, dzis, QStringLiteral("Dzisiejsze")));
    badania.Dodaj(badanie(2, dzis.addDays(-1), QStringLiteral("Wczorajsze")));
    badania.Dodaj(badanie(1, QDate(2001, 3, 4), QStringLiteral("Dawne")));

    struct Przypadek {
        const char* opis;
        bool od;
        QDate dataOd;
        bool do_;
        QDate dataDo;
        QStringList badania;
    };
    // With nothing checked, the card runs up to ten days after today, so +10 is in and +11 is out,
    // and the 2001 examination is included. "Do" set to today includes today. Yesterday to today
    // includes both ends. A start after the end gives none.
    const QList<Przypadek> przypadki = {
        {"nic nie zaznaczono: do dziesięciu dni po dziś",
         false,
         dzis,
         false,
         dzis,
         {QStringLiteral("Dawne"), QStringLiteral("Wczorajsze"), QStringLiteral("Dzisiejsze"),
          QStringLiteral("Za dziesięć dni")}},
        {"data do dziś obejmuje dzisiejsze",
         false,
         dzis,
         true,
         dzis,
         {QStringLiteral("Dawne"), QStringLiteral("Wczorajsze"), QStringLiteral("Dzisiejsze")}},
        {"od wczoraj do dziś, oba dni włącznie",
         true,
         dzis.addDays(-1),
         true,
         dzis,
         {QStringLiteral("Wczorajsze"), QStringLiteral("Dzisiejsze")}},
        {"od po do: żadne", true, dzis, true, dzis.addDays(-1), {}},
    };
    TFormKartaPacjenta okno;
    for (const Przypadek& p : przypadki) {
        okno.AdvOfficeCheckBoxOd->setChecked(p.od);
        okno.DateTimePickerOd->setDate(p.dataOd);
        okno.AdvOfficeCheckBoxDo->setChecked(p.do_);
        okno.DateTimePickerDo->setDate(p.dataDo);
        kartaZOkna(okno);
        // The same dialog and printout are reused. An exact match of the heading list proves that
        // each build replaces the earlier card's headings rather than adding to them.
        EXPECT_EQ(kolejnosc(), p.badania) << p.opis;
        EXPECT_TRUE(wydruk.RichViewEdit1.toPlainText().startsWith(QStringLiteral("Karta pacjenta")))
            << p.opis;
    }
    // Without "Data od" the range starts at the first day of the old date scale.
    okno.AdvOfficeCheckBoxOd->setChecked(false);
    kartaZOkna(okno);
    EXPECT_EQ(okno.dataOd, QDate(1899, 12, 31));
}

TEST_F(KartaPacjentaTest, ReceptaTylkoPodSwoimBadaniem)
{
    // Kolonoskopia is newer, so it is added first but must print after Gastroskopia.
    badania.Dodaj(badanie(2, QDate(2024, 10, 7), QStringLiteral("Kolonoskopia")));
    badania.Dodaj(badanie(1, QDate(2024, 10, 5), QStringLiteral("Gastroskopia")));
    recepty.Dodaj(recepta(2, QStringLiteral("Xenna Extra")));
    recepty.Dodaj(recepta(1, QStringLiteral("Polprazol 20 mg")));
    recepty.Dodaj(recepta(-1, QStringLiteral("Ibuprom")));
    recepty.Dodaj(recepta(1, QStringLiteral("Controloc")));
    wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(2024, 1, 1), QDate(2024, 12, 31),
                         false);

    const QString tekst = wydruk.RichViewEdit1.toPlainText();
    // The text is cut at the two headings. The part from the Gastroskopia heading up to the
    // Kolonoskopia heading belongs to the older examination, and the rest to the newer one.
    const qsizetype gastro = tekst.indexOf(QStringLiteral("\tGastroskopia"));
    const qsizetype kolono = tekst.indexOf(QStringLiteral("\tKolonoskopia"));
    ASSERT_GE(gastro, 0);
    ASSERT_GT(kolono, gastro);
    const QString podGastro = tekst.mid(gastro, kolono - gastro);
    const QString podKolono = tekst.mid(kolono);
    // Two prescriptions under one examination share a single heading, and their drugs follow the
    // list order: Polprazol, then Controloc.
    EXPECT_EQ(podGastro.count(QStringLiteral("Wystawiono receptę na leki:")), 1);
    EXPECT_TRUE(podGastro.contains(QStringLiteral("Polprazol 20 mg")));
    EXPECT_TRUE(podGastro.contains(QStringLiteral("Controloc")));
    EXPECT_LT(podGastro.indexOf(QStringLiteral("Polprazol")),
              podGastro.indexOf(QStringLiteral("Controloc")));
    EXPECT_FALSE(podGastro.contains(QStringLiteral("Xenna")));
    EXPECT_TRUE(podKolono.contains(QStringLiteral("Xenna Extra")));
    EXPECT_FALSE(podKolono.contains(QStringLiteral("Polprazol")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Ibuprom")));
}

TEST_F(KartaPacjentaTest, TabelaPacjentaZDataWydrukuLubPustymWierszem)
{
    for (const bool pokazDate : {true, false}) {
        // The badania list is empty here, so the wide range still prints no examination. The check
        // after the loop relies on that.
        wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(2000, 1, 1),
                             QDate(2030, 1, 1), pokazDate);
        QTextTable* tabela = pierwszaTabela(wydruk.RichViewEdit1);
        ASSERT_NE(tabela, nullptr);
        // Six rows, one with two cells for each field and the last for the print date. Both
        // columns have fixed widths of 120 and 300.
        ASSERT_EQ(tabela->rows(), 6);
        ASSERT_EQ(tabela->columns(), 2);
        const QList<QTextLength> kolumny = tabela->format().columnWidthConstraints();
        EXPECT_EQ(kolumny.value(0), QTextLength(QTextLength::FixedLength, 120));
        EXPECT_EQ(kolumny.value(1), QTextLength(QTextLength::FixedLength, 300));
        QStringList lewa, prawa;
        for (int w = 0; w < 6; ++w) {
            lewa << tabela->cellAt(w, 0).firstCursorPosition().block().text();
            prawa << tabela->cellAt(w, 1).firstCursorPosition().block().text();
        }
        // The format gives, for example, "05-10-2024 r." for 5 October 2024.
        const QString dzis =
            QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" r.");
        // Without pokazDate, the sixth row is still there, with both cells empty.
        EXPECT_EQ(lewa, QStringList({QStringLiteral("Nazwisko: "), QStringLiteral("Imię: "),
                                     QStringLiteral("PESEL: "), QStringLiteral("Adres: "),
                                     QStringLiteral("Telefon: "),
                                     pokazDate ? QStringLiteral("Data wydruku: ") : QString()}));
        EXPECT_EQ(prawa,
                  QStringList({QStringLiteral("Żółkiewski"), QStringLiteral("Józef"),
                               QStringLiteral("80010112345"),
                               QStringLiteral("90-001 Łódź, Piotrkowska 5"),
                               QStringLiteral("600 100 200"), pokazDate ? dzis : QString()}));
        const QTextBlock podpis = tabela->cellAt(0, 0).firstCursorPosition().block();
        // Labels are right-aligned, and the values are bold at 9 pt.
        EXPECT_EQ(podpis.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        const QTextCharFormat dane =
            tabela->cellAt(0, 1).firstCursorPosition().block().begin().fragment().charFormat();
        EXPECT_TRUE(dane.font().bold());
        EXPECT_EQ(dane.font().pointSize(), 9);
    }
    // No examination in the range: title, patient table and nothing more.
    EXPECT_EQ(akapity(wydruk.RichViewEdit1).filter(QRegularExpression(QStringLiteral("\\S"))),
              QStringList({QStringLiteral("Karta pacjenta"), QStringLiteral("Nazwisko: "),
                           QStringLiteral("Żółkiewski"), QStringLiteral("Imię: "),
                           QStringLiteral("Józef"), QStringLiteral("PESEL: "),
                           QStringLiteral("80010112345"), QStringLiteral("Adres: "),
                           QStringLiteral("90-001 Łódź, Piotrkowska 5"),
                           QStringLiteral("Telefon: "), QStringLiteral("600 100 200")}));
}

TEST_F(KartaPacjentaTest, BadanieZeWszystkimiCzesciamiPoKolei)
{
    // Type 12 supplies the label "Test ureazowy" for AdvEditPole1. b has no AdvEditPole2 item, so
    // the expected list has no line for pole2.
    _BadaniaTyp typ;
    typ.idbadtyp = 12;
    typ.pole1 = QStringLiteral("Test ureazowy");
    typ.pole2 = QStringLiteral("Wycinki");
    gBadaniaTypyLista.Dodaj(typ);
    // Profile 8 supplies the performer line of the second examination.
    _ReceptaWystawcaInfo inny;
    inny.ids = 8;
    inny.LekarzImie = QStringLiteral("Jan");
    inny.LekarzaNaz = QStringLiteral("Kowalski");
    gProfile.Dodaj(inny);
    // With a single column, the only photograph fills the table cell as 561 x 420.
    gZdjecia2Kolumny = false;

    // This writes an 800 x 600 green JPEG into the photographs folder. Its path is the MemoZdjecia
    // value.
    const QString zdjecie =
        zapiszObraz(gFolderZdjecia + QStringLiteral("a.jpg"), QSize(800, 600), Qt::green, "JPEG");
    _ReceptaInfo b = badanie(
        3, QDate(2024, 10, 5), QStringLiteral("Gastroskopia"),
        {{QStringLiteral("MemoOpis"), QStringLiteral("Przełyk bez zmian.\r\nŻołądek: rumień.")},
         {QStringLiteral("AdvEditPole1"), QStringLiteral("  ujemny ")},
         {QStringLiteral("AdvEditPole3"), QStringLiteral("bez podpisu")},
         {QStringLiteral("MemoWnioski"), QStringLiteral("Gastropatia.")},
         {QStringLiteral("MemoZdjecia"), zdjecie}});
    // NOWY_TYP links the examination to type 12. bezSzablonu uses 99, which matches no type, so
    // its AdvEditPole1 value prints without a label.
    b.NOWY_TYP = 12;
    P_DocFile dokument;
    dokument.nazwa = QStringLiteral("wynik.pdf");
    b.dokumenty.Dodaj(dokument);
    _ReceptaInfo bezSzablonu =
        badanie(4, QDate(2024, 10, 6), QStringLiteral("Kolonoskopia"),
                {{QStringLiteral("MemoOpis"), QStringLiteral("Jelito grube bez zmian.")},
                 {QStringLiteral("AdvEditPole1"), QStringLiteral("wartość bez szablonu")}});
    bezSzablonu.NOWY_TYP = 99;
    bezSzablonu.id_profil = 8;
    // The examinations are added newest first, 6 October before 5 October, as the loader gives
    // them.
    badania.Dodaj(bezSzablonu);
    badania.Dodaj(b);
    recepty.Dodaj(recepta(3, QStringLiteral("Polprazol")));
    wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(2024, 1, 1), QDate(2024, 12, 31),
                         false);

    QStringList tresc = akapity(wydruk.RichViewEdit1);
    // Everything before the first heading is the title and the patient table, so the comparison
    // starts there.
    const qsizetype poczatek = tresc.indexOf(QStringLiteral("05-paź-2024 r.\tGastroskopia"));
    ASSERT_GE(poczatek, 0) << tresc.join(u'|').toStdString();
    tresc = tresc.mid(poczatek);
    // "  ujemny " is trimmed and prefixed with the type's label. AdvEditPole3 has no label and
    // prints as it is. The CRLF in MemoOpis splits the text into two paragraphs.
    const QStringList oczekiwane = {
        QStringLiteral("05-paź-2024 r.\tGastroskopia"),
        QStringLiteral("Badanie wykonał: dr n. med. Anna Nowak"),
        QString(),
        QStringLiteral("Przełyk bez zmian."),
        QStringLiteral("Żołądek: rumień."),
        QStringLiteral("Test ureazowy: ujemny"),
        QStringLiteral("bez podpisu"),
        QStringLiteral("Gastropatia."),
        QString(),
        QStringLiteral("Dokumenty dołączone do badania:"),
        QStringLiteral("wynik.pdf"),
        QString(),
        QStringLiteral("Wystawiono receptę na leki:"),
        recepta(3, QStringLiteral("Polprazol")).ListaLekow(),
        QString(),              // the paragraph holding the photographs' table
        QString(QChar(0xFFFC)), // the photograph
        QString(),              // the grey rule
        QStringLiteral("06-paź-2024 r.\tKolonoskopia"),
        QStringLiteral("Badanie wykonał: Jan Kowalski"),
        QString(),
        QStringLiteral("Jelito grube bez zmian."),
        QStringLiteral("wartość bez szablonu"),
        QString(), // no conclusions: one empty paragraph
        QString(), // the grey rule
    };
    EXPECT_EQ(tresc, oczekiwane);

    // The heading is bold 10 pt with a top margin of 4, the performer line is 8 pt, and the
    // conclusions are 9 pt.
    const QTextBlock naglowek =
        akapitZTekstem(wydruk.RichViewEdit1, QStringLiteral("05-paź-2024 r.\tGastroskopia"));
    const QFont czcionka = naglowek.begin().fragment().charFormat().font();
    EXPECT_TRUE(czcionka.bold());
    EXPECT_EQ(czcionka.pointSize(), 10);
    EXPECT_EQ(naglowek.blockFormat().topMargin(), 4);
    const QTextBlock wykonawca = naglowek.next();
    EXPECT_EQ(wykonawca.begin().fragment().charFormat().font().pointSize(), 8);
    const QTextBlock wnioski = akapitZTekstem(wydruk.RichViewEdit1, QStringLiteral("Gastropatia."));
    EXPECT_EQ(wnioski.begin().fragment().charFormat().font().pointSize(), 9);

    // The photographs share 624 pixels; the rule after them is grey.
    const QList<QTextTable*> tabeleKarty = tabele(wydruk.RichViewEdit1);
    // There are two tables: the patient table and the photographs' table of the first examination.
    ASSERT_EQ(tabeleKarty.size(), 2);
    EXPECT_EQ(obrazyKomorki(tabeleKarty[1]->cellAt(0, 0)), QList<QSizeF>({QSizeF(561, 420)}));
    int linie = 0;
    // Each block with a trailing horizontal ruler is one examination's closing rule, and each must
    // be mid-grey. Two examinations give two rules.
    for (QTextBlock blok = wydruk.RichViewEdit1.begin(); blok.isValid(); blok = blok.next()) {
        if (!blok.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            continue;
        ++linie;
        EXPECT_EQ(blok.blockFormat().background().color(), QColor(128, 128, 128));
    }
    EXPECT_EQ(linie, 2);
}

TEST_F(KartaPacjentaTest, KartaWPdfNaPapierzeFirmowymNaKazdejStronie)
{
    if (!jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    szablony();
    QStringList dlugi;
    // Forty lines of description in each of three examinations push the card to at least three
    // pages.
    for (int i = 0; i < 40; ++i)
        dlugi << QStringLiteral("%1. Błona śluzowa gładka, bez nadżerek.").arg(i + 1);
    // Newest first.
    for (int i = 3; i >= 1; --i)
        badania.Dodaj(badanie(i, QDate(2024, 10, i), QStringLiteral("Badanie %1").arg(i),
                              {{QStringLiteral("MemoOpis"), dlugi.join(QStringLiteral("\r\n"))}}));
    recepty.Dodaj(recepta(2, QStringLiteral("Polprazol")));
    // The range from 1899-12-31 to ten days ahead includes every examination. pokazDate adds the
    // print date row.
    wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(1899, 12, 31),
                         QDate::currentDate().addDays(10), true);

    const QString pdf = tempPath(QStringLiteral("karta.pdf"));
    ASSERT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                          &wydruk.RichViewEditFooter, UkladPdf(wydruk.RVPrint1.marginesy, false),
                          pdf));
    const QString tekst =
        uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext separates pages with form feeds. SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList strony = tekst.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(strony.size(), 3);
    for (const QString& strona : strony) {
        EXPECT_TRUE(strona.contains(QStringLiteral("Gabinet Endoskopii Przewodu Pokarmowego")));
        EXPECT_TRUE(strona.contains(QStringLiteral("Rejestracja: tel. 42 600 00 00")));
    }
    EXPECT_TRUE(strony[0].contains(QStringLiteral("Karta pacjenta")));
    EXPECT_TRUE(strony[0].contains(QRegularExpression(QStringLiteral("Nazwisko:\\s+Żółkiewski"))));
    EXPECT_TRUE(strony[0].contains(QRegularExpression(
        QStringLiteral("Data wydruku:\\s+") +
        QRegularExpression::escape(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))))));
    // Examinations print oldest first. The prescription of examination 2 must fall between its
    // heading and that of examination 3.
    const qsizetype b1 = tekst.indexOf(QStringLiteral("01-paź-2024 r."));
    const qsizetype b2 = tekst.indexOf(QStringLiteral("02-paź-2024 r."));
    const qsizetype b3 = tekst.indexOf(QStringLiteral("03-paź-2024 r."));
    EXPECT_TRUE(b1 >= 0 && b1 < b2 && b2 < b3) << b1 << " " << b2 << " " << b3;
    const qsizetype leki = tekst.indexOf(QStringLiteral("Wystawiono receptę na leki:"));
    EXPECT_TRUE(leki > b2 && leki < b3);
}

} // namespace

namespace
{

// Thirty examinations with none to three prescriptions each, the
// prescriptions of all of them mixed and some of no examination on the card:
// under each examination its own, in the order of the list.
TEST_F(KartaPacjentaTest, ReceptyKazdegoZWieluBadanPodNimWKolejnosciListy)
{
    // Thirty examinations are added from id 30 down to 1, dated 2024-01-01 plus id, so all of them
    // fall within 2024. The two-digit numbers keep names like "Badanie nr 05" unique.
    const int ile = 30;
    for (int id = ile; id >= 1; --id)
        badania.Dodaj(badanie(id, QDate(2024, 1, 1).addDays(id),
                              QStringLiteral("Badanie nr %1").arg(id, 2, 10, QChar(u'0'))));
    QMap<QString, QStringList> oczekiwane;
    // Every examination gets an entry, so one without prescriptions compares as an empty list.
    for (int id = 1; id <= ile; ++id)
        oczekiwane[QStringLiteral("Badanie nr %1").arg(id, 2, 10, QChar(u'0'))];
    for (int runda = 0; runda < 3; ++runda) {
        for (int id = 1; id <= ile; ++id) {
            // Examination id gets (id*7)%4 prescriptions: id 1 gives 3, id 2 gives 2, id 3 gives 1
            // and id 4 gives 0. Looping rounds on the outside mixes the prescriptions of all
            // examinations.
            if (runda >= (id * 7) % 4)
                continue;
            const _ReceptaInfo r = recepta(id, QStringLiteral("Lek %1 nr %2").arg(id).arg(runda));
            recepty.Dodaj(r);
            oczekiwane[QStringLiteral("Badanie nr %1").arg(id, 2, 10, QChar(u'0'))]
                << r.ListaLekow();
        }
        // Ids 31, 32 and 33 match no examination, so these drugs must not print.
        recepty.Dodaj(recepta(ile + 1 + runda, QStringLiteral("Lek innego pacjenta")));
    }
    wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(2024, 1, 1), QDate(2024, 12, 31),
                         false);

    static const QRegularExpression naglowek(QStringLiteral("^\\d\\d-\\S+-\\d{4} r\\.\\t(.*)$"));
    QMap<QString, QStringList> wydrukowane;
    QString biezace;
    bool leki = false;
    // A heading switches the current examination. The prescription line starts collecting drugs,
    // and a blank paragraph stops it.
    for (const QString& akapit : akapity(wydruk.RichViewEdit1)) {
        const QRegularExpressionMatch m = naglowek.match(akapit);
        if (m.hasMatch()) {
            biezace = m.captured(1);
            // The entry is created even if no drug follows, so the map's keys match the expected
            // map's keys.
            wydrukowane[biezace];
            leki = false;
        } else if (akapit == QStringLiteral("Wystawiono receptę na leki:")) {
            leki = true;
        } else if (akapit.trimmed().isEmpty()) {
            leki = false;
        } else if (leki) {
            wydrukowane[biezace] << akapit;
        }
    }
    EXPECT_EQ(wydrukowane, oczekiwane);
    EXPECT_FALSE(wydruk.RichViewEdit1.toPlainText().contains(QStringLiteral("innego pacjenta")));
}

} // namespace
