/*
 * Checks the ten kinds of medical document. Each kind is built by GenerujDokument into a
 * TFormCreateWydruk and saved with ZapiszPdf. The PDF is then read back through pdftotext and
 * searched for the title, the place-and-date line, the patient rows, every body row and the tail
 * after the signature caption. The fixture's SetUp fixes the globals, the patient and the practice
 * profile, and `generuj` chains generation and export. The other tests read the paragraphs and
 * tables of the rich edit directly, or the starting values from WartoscPoczatkowa, without a PDF.
 * Tests that need pdftotext skip when it is missing.
 */
#include "FolderyPraktyki.h"
#include "KestrinTest.h"
#include "printing/WydrukTestUtil.h"

#include "printing/DokumentWydruku.h"
#include "printing/EksportWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "documents/RodzajeDokumentow.h"
#include "printing/StyleWydruku.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QHash>
#include <QTextBlock>
#include <QTextTable>

using namespace wydruk_test;

namespace
{

// Taken once with the same dd-MM-yyyy form the document prints, so it can be matched inside "Łódź,
// dnia … r.".
const QString Dzis = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));

// Every field of a kind with a text of its own: edits and memos name
// themselves, lists take their first item when none is chosen, dates their
// starting day.
QHash<QString, QString> wartosciRodzaju(const RodzajDokumentu& rodzaj, const _PacjentInfo& pacjent)
{
    // Keyed by field name, the same key GenerujDokument's lookup lambda receives.
    QHash<QString, QString> wartosci;
    for (const PoleDokumentu& pole : rodzaj.pola) {
        // Unnamed fields cannot be looked up, so they get no value.
        if (pole.nazwa.isEmpty())
            continue;
        switch (pole.rodzaj) {
        case RodzajPola::Edycja:
        case RodzajPola::Memo:
            // The field's own name makes each value distinct in the PDF, so a hit is tied to one
            // field; the word adds non-ASCII letters to every check.
            wartosci.insert(pole.nazwa, QStringLiteral("tekst %1 źdźbło").arg(pole.nazwa));
            break;
        case RodzajPola::Lista:
            // A negative wybrana (nothing chosen) is clamped to 0, so -1 picks the first item;
            // value() gives an empty string if the list has no items.
            wartosci.insert(pole.nazwa, pole.pozycje.value(std::max(pole.wybrana, 0)));
            break;
        case RodzajPola::Data:
        case RodzajPola::Etykieta:
            // Dates and captions take the value the form would start with today, so the PDF shows
            // what an untouched form prints.
            wartosci.insert(pole.nazwa, WartoscPoczatkowa(pole, pacjent, QDate::currentDate()));
            break;
        }
    }
    return wartosci;
}

// The text pdftotext reads, with every run of white space one blank and
// ligatures ("fi") as their letters.
QString tekstPdf(const QString& pdf)
{
    // Starts at -1 so the check below fails unless uruchom reports 0.
    int kod = -1;
    // "-" as the output file makes pdftotext write the text to standard output.
    const QString tekst = uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &kod);
    EXPECT_EQ(kod, 0);
    // After folding, a label and value that the layout breaks over two lines still compare as one
    // phrase.
    return tekst.normalized(QString::NormalizationForm_KC).simplified();
}

// Gives expected strings the same white-space folding as tekstPdf, so a multi-space or empty part
// cannot break a contains() match.
QString pojedynczo(const QString& tekst)
{
    return tekst.simplified();
}

class DokumentyMedyczneTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // Points the practice folders at the test's temporary directory before anything is
        // generated.
        folderyPraktyki(tempPath());
        // The place that opens the "Łódź, dnia … r." line.
        gMsc = QStringLiteral("Łódź");
        // Off here; only HiddenPeselLeavesItsRowEmpty turns it on.
        gPokazDanePacjentaWNAglowku = false;

        pacjent.imie = QStringLiteral("Józefina");
        pacjent.nazwisko = QStringLiteral("Żółkiewska-Ćwik");
        pacjent.pesel = QStringLiteral("80010112347");
        pacjent.data_ur = QStringLiteral("01-01-1980");
        pacjent.kod = QStringLiteral("90-001");
        pacjent.miejscowosc = QStringLiteral("Łódź");
        pacjent.ulica = QStringLiteral("Piękna");
        // Together these print as "Adres: 90-001 Łódź, Piękna 5", which the kind test looks for.
        pacjent.numerDomu = QStringLiteral("5");

        profil.ids = 3;
        // The tests use "Gabinet Śląski" to tell whether the practice header was printed.
        profil.naglowek = QStringLiteral("Gabinet Śląski\r\nul. Długa 5");
    }

    // Missing names resolve to empty strings through QHash::value. Each kind is written to its own
    // PDF in the temp folder. The path is returned even when saving fails, because the check is
    // EXPECT and not ASSERT.
    QString generuj(int numer, const QHash<QString, QString>& wartosci, bool bezPeselu = false)
    {
        GenerujDokument(
            wydruk, RodzajDokumentuNr(numer),
            [&](const QString& nazwa) { return wartosci.value(nazwa); }, profil, pacjent,
            bezPeselu);
        const QString pdf = tempPath(QStringLiteral("dokument%1.pdf").arg(numer));
        QString blad;
        EXPECT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                              &wydruk.RichViewEditFooter,
                              UkladPdf(wydruk.RVPrint1.marginesy, false), pdf, &blad))
            << qPrintable(blad);
        return pdf;
    }

    // The print form that every generation in a test writes into. Its body, header and footer
    // edits are what the PDF is made from and what the paragraph checks read.
    TFormCreateWydruk wydruk;
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;
};

// What the tail of each kind writes after the signature caption.
QStringList ogon(int numer)
{
    // Twenty-three dots, the blank the receiver fills in by hand.
    const QString kropki = QString(23, u'.');
    switch (numer) {
    case 4:
        return {QStringLiteral("Uwagi pracowni diagnostycznej:"),
                QStringLiteral("Data zgłoszenia się pacjenta ze skierowaniem: ") + kropki,
                QStringLiteral("Wyznaczony termin badania: ") + kropki,
                QStringLiteral("czytelny podpis pracownika pracowni diagnostycznej")};
    case 5:
        return {QStringLiteral("Uwagi poradni specjalistycznej:"),
                QStringLiteral("Data zgłoszenia się pacjenta ze skierowaniem: ") + kropki,
                QStringLiteral("Termin wyznaczonej porady: ") + kropki};
    case 7:
        return {QStringLiteral("Otrzymano dnia:"), QStringLiteral("Rozpoznanie histopatologiczne:"),
                QStringLiteral("Data:")};
    case 8:
        return {QStringLiteral("pieczęć szpitala, adres, telefon"),
                QStringLiteral("numer umowy"),
                QStringLiteral("(miejscowość, data)"),
                QStringLiteral("Uwagi szpitala:"),
                QStringLiteral("Data zgłoszenia się ze skierowaniem:"),
                QStringLiteral("Termin przyjęcia do Szpitala:"),
                QStringLiteral("Informacja dla lekarza kierującego"),
                QStringLiteral("Pacjent:"),
                QStringLiteral("Data ur.:"),
                QStringLiteral("Przyczyna ewentualnej odmowy / zalecenia:"),
                QStringLiteral("czytelny podpis i pieczątka lekarza")};
    // Kinds with no receiver's part check nothing past the caption.
    default:
        return {};
    }
}

// Runs once per kind number; see the instantiation below.
class KazdyRodzajTest : public DokumentyMedyczneTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(KazdyRodzajTest, TheDocumentReadsBackFromItsPdf)
{
    if (!jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext is not installed";
    const int numer = GetParam();
    const RodzajDokumentu& rodzaj = RodzajDokumentuNr(numer);
    // Guards against the table returning a different kind than asked for.
    ASSERT_EQ(rodzaj.numer, numer);
    QHash<QString, QString> wartosci = wartosciRodzaju(rodzaj, pacjent);
    // Overrides any preset title with one that carries the kind number, so the PDF is known to
    // hold this kind.
    wartosci.insert(QStringLiteral("TYT"), QStringLiteral("Tytuł %1 żółw").arg(numer));
    const QString tekst = tekstPdf(generuj(numer, wartosci));
    // Prints the whole PDF text with any failure below.
    SCOPED_TRACE(tekst.toStdString());

    EXPECT_TRUE(tekst.contains(QStringLiteral("Tytuł %1 żółw").arg(numer))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Łódź, dnia ") + Dzis + QStringLiteral(" r.")));

    // The patient: by name in the table, or for a hospital referral in the
    // "Kieruję" line with the age.
    if (numer == 8) {
        // The age comes from the same Wiek() the document uses, so the check does not depend on
        // today's date.
        EXPECT_TRUE(
            tekst.contains(QStringLiteral("Kieruję Pana/Panią Żółkiewska-Ćwik Józefina lat ") +
                           QString::number(pacjent.Wiek())));
        EXPECT_FALSE(tekst.contains(QStringLiteral("Nazwisko:")));
    } else {
        EXPECT_TRUE(tekst.contains(QStringLiteral("Nazwisko: Żółkiewska-Ćwik")));
        EXPECT_TRUE(tekst.contains(QStringLiteral("Imię: Józefina")));
    }
    EXPECT_TRUE(tekst.contains(QStringLiteral("PESEL: 80010112347")));
    // Kinds 2, 3 and 7 print no address. Comparing with EXPECT_EQ checks that the row is absent
    // there as well as present elsewhere.
    const bool zAdresem = numer != 2 && numer != 3 && numer != 7;
    EXPECT_EQ(tekst.contains(QStringLiteral("Adres: 90-001 Łódź, Piękna 5")), zAdresem);
    if (numer == 7) {
        // These values are the ones wartosciRodzaju made, "tekst " plus the field name.
        EXPECT_TRUE(tekst.contains(QStringLiteral("materiał (rodzaj): tekst KH_MA źdźbło")));
        EXPECT_TRUE(tekst.contains(QStringLiteral("Wiek: tekst KH_WIEK źdźbło")));
        EXPECT_TRUE(tekst.contains(QStringLiteral("Nr .....................")));
    }
    if (numer >= 4 && numer <= 6) {
        // Kinds 4 to 6 fill their first header pattern from the same values; the filled text must
        // appear whole.
        EXPECT_TRUE(tekst.contains(WypelnijWzor(
            rodzaj.naglowek.first().wzor, [&](const QString& n) { return wartosci.value(n); })));
    }

    // Every body row: its label and its value.
    for (const WierszTresci& wiersz : rodzaj.tresc) {
        const auto pole = [&](const QString& n) { return wartosci.value(n); };
        const QString etykieta = pojedynczo(WypelnijWzor(wiersz.etykieta, pole));
        const QString wartosc = pojedynczo(WypelnijWzor(wiersz.wartosc, pole));
        // Label and value are joined by one space and then folded again. For example, "Uwagi:" and
        // "  a  b " give "Uwagi: a b", and an empty value leaves just "Uwagi:".
        const QString linia = pojedynczo(etykieta + u' ' + wartosc);
        EXPECT_TRUE(tekst.contains(linia)) << numer << ": " << qPrintable(linia);
    }

    // The tail: the signature caption, then what the receiver fills in.
    EXPECT_TRUE(tekst.contains(rodzaj.podpisLekarza));
    // Tail lines are searched for from the last caption on, except in kind 8, where the search
    // starts at the first caption.
    qsizetype od = tekst.lastIndexOf(rodzaj.podpisLekarza);
    if (numer == 8)
        od = tekst.indexOf(rodzaj.podpisLekarza);
    for (const QString& linia : ogon(numer)) {
        // Each tail line must appear at or after the previous one. indexOf gives -1 when a line is
        // missing, and that fails the check.
        const qsizetype gdzie = tekst.indexOf(linia, od);
        EXPECT_GE(gdzie, od) << numer << ": " << qPrintable(linia);
        // std::max keeps a missing line's -1 from moving the search back to the start for the
        // lines after it.
        od = std::max(gdzie, od);
    }

    // Kinds 3 and 8 carry a stamp box instead of the practice's header.
    const bool pieczatka = numer == 3 || numer == 8;
    EXPECT_EQ(tekst.contains(QStringLiteral("Gabinet Śląski")), !pieczatka);
    // The header edit itself must be empty for stamp kinds, not just free of the practice name.
    EXPECT_EQ(wydruk.RichViewEditHeader.isEmpty(), pieczatka);
    if (numer == 3) {
        EXPECT_TRUE(
            tekst.contains(QStringLiteral("numer identyfikacyjny (UMOWY) świadczeniodawcy")));
    }
    if (numer == 8) {
        EXPECT_TRUE(tekst.contains(QStringLiteral("pieczęć jednostki kierującej, adres, telefon")));
    }
}

// Range is half-open, so kinds 1 to 10 run as Kind1 … Kind10.
INSTANTIATE_TEST_SUITE_P(DziesiecRodzajow, KazdyRodzajTest, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

TEST_F(DokumentyMedyczneTest, HiddenPeselLeavesItsRowEmpty)
{
    if (!jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext is not installed";
    // Turns patient data in the header on, so the body's patient table is checked with the PESEL
    // hidden.
    gPokazDanePacjentaWNAglowku = true;
    // No field values; the last argument hides the PESEL.
    const QString tekst = tekstPdf(generuj(1, {}, true));
    EXPECT_FALSE(tekst.contains(QStringLiteral("80010112347"))) << qPrintable(tekst);
    EXPECT_FALSE(tekst.contains(QStringLiteral("PESEL")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Nazwisko: Żółkiewska-Ćwik")));

    // The last table in the body is the patient table. Its third row stays as an empty line, so
    // the table keeps four rows.
    QTextTable* tabela = tabele(wydruk.RichViewEdit1).last();
    ASSERT_EQ(tabela->rows(), 4);
    EXPECT_TRUE(tabela->cellAt(2, 0).firstCursorPosition().block().text().isEmpty());
}

TEST_F(DokumentyMedyczneTest, AnUnknownAgeIsLeftOut)
{
    // With no birth date and a PESEL that is not valid, no age can be worked out.
    pacjent.data_ur.clear();
    pacjent.pesel = QStringLiteral("abc");
    GenerujDokument(
        wydruk, RodzajDokumentuNr(8), [](const QString&) { return QString(); }, profil, pacjent,
        false);
    // The referred patient is "surname name", with no age added.
    EXPECT_EQ(wydruk.kierowanyPacjent, QStringLiteral("Żółkiewska-Ćwik Józefina"));
    const QStringList tekst = akapity(wydruk.RichViewEdit1);
    // contains() on the paragraph list needs an exact paragraph, so a trailing "lat …" would fail
    // it.
    EXPECT_TRUE(tekst.contains(QStringLiteral("Kieruję Pana/Panią Żółkiewska-Ćwik Józefina")));

    // The histopathology card starts with empty age and sex.
    for (const PoleDokumentu& pole : RodzajDokumentuNr(7).pola) {
        if (pole.nazwa == QLatin1String("KH_WIEK") || pole.nazwa == QLatin1String("KH_PLEC")) {
            EXPECT_TRUE(WartoscPoczatkowa(pole, pacjent, QDate::currentDate()).isEmpty());
        }
    }
}

TEST_F(DokumentyMedyczneTest, AValueOfSeveralLinesFollowsItsLabelThenMakesParagraphs)
{
    wydruk.NaglowekDokumentu(QStringLiteral("T"), 1, profil, pacjent, false);
    // A value over several lines: the first line follows the label and the rest become paragraphs
    // of their own. Leading spaces, trailing spaces and the final empty line are dropped, as the
    // expected list shows.
    wydruk.DodajPole(QStringLiteral("Rozpoznanie: "),
                     QStringLiteral("  pierwsza linia\r\ndruga linia\r\ntrzecia  \r\n"), true,
                     false);
    // With the last flag set, the value starts below the label: "Lista: " stands alone, then "a"
    // and "b".
    wydruk.DodajPole(QStringLiteral("Lista: "), QStringLiteral("a\nb"), false, true);
    wydruk.DodajPole(QStringLiteral("Sama etykieta"), QString(), false, false);
    // A blank label with a blank value still yields one paragraph, " ".
    wydruk.DodajPole(QStringLiteral(" "), QStringLiteral(" "), false, false);

    const QStringList tekst = akapity(wydruk.RichViewEdit1);
    const qsizetype i = tekst.indexOf(QStringLiteral("Rozpoznanie: pierwsza linia"));
    ASSERT_GE(i, 0) << qPrintable(tekst.join(u'|'));
    EXPECT_EQ(
        tekst.mid(i, 8),
        (QStringList{QStringLiteral("Rozpoznanie: pierwsza linia"), QStringLiteral("druga linia"),
                     QStringLiteral("trzecia"), QStringLiteral("Lista: "), QStringLiteral("a"),
                     QStringLiteral("b"), QStringLiteral("Sama etykieta"), QStringLiteral(" ")}));

    const QTextBlock etykieta = akapitZTekstem(wydruk.RichViewEdit1, tekst.at(i));
    // The label fragment is bold and the value fragment after it is not.
    EXPECT_TRUE(etykieta.begin().fragment().charFormat().font().bold());
    EXPECT_FALSE((++etykieta.begin()).fragment().charFormat().font().bold());
    const QTextBlock druga = etykieta.next();
    // The lines that follow are justified while the label line stays left-aligned.
    EXPECT_EQ(druga.blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_EQ(etykieta.blockFormat().alignment(), Qt::AlignLeft);
}

TEST_F(DokumentyMedyczneTest, TheSignatureLineGrowsWithItsCaption)
{
    const auto linia = [this](const QString& podpis) {
        wydruk.NaglowekDokumentu(QStringLiteral("T"), 1, profil, pacjent, false);
        wydruk.StopkaDokumentu(1, podpis);
        const QStringList tekst = akapity(wydruk.RichViewEdit1);
        // The caption paragraph ends in three non-breaking spaces. The paragraph before it is the
        // dotted line above it.
        const qsizetype i = tekst.indexOf(podpis + QString(3, QChar(0xa0)));
        EXPECT_GE(i, 1);
        const QTextBlock blok = akapitZTekstem(wydruk.RichViewEdit1, tekst.value(i - 1));
        EXPECT_EQ(blok.begin().fragment().charFormat().underlineStyle(), QTextCharFormat::DotLine);
        // The dotted line's length in characters.
        return tekst.value(i - 1).size();
    };
    const qsizetype krotka = linia(QStringLiteral("podpis lekarza"));
    const qsizetype dluga = linia(QStringLiteral("podpis lekarzapodpis lekarza"));
    EXPECT_GT(krotka, 6);
    // The line is about 6 characters plus a part that grows with the caption. Doubling the
    // caption, from 14 to 28 characters, should about double that part, within 2 characters.
    EXPECT_NEAR(double(dluga - 6), 2.0 * (krotka - 6), 2.0);
}

TEST_F(DokumentyMedyczneTest, GuidelinesWithoutSpecialtyWriteNothingAfterTheirHeading)
{
    QHash<QString, QString> wartosci;
    // An empty guideline leaves only two spaces in the paragraph after the heading.
    wartosci.insert(QStringLiteral("LK_WY"), QString());
    GenerujDokument(
        wydruk, RodzajDokumentuNr(3), [&](const QString& n) { return wartosci.value(n); }, profil,
        pacjent, false);
    QStringList tekst = akapity(wydruk.RichViewEdit1);
    qsizetype i =
        tekst.indexOf(QStringLiteral("Wytyczne dotyczące dalszego postępowania medycznego:"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(tekst.value(i + 1), QStringLiteral("  "));

    wartosci.insert(QStringLiteral("LK_WY"),
                    QStringLiteral("wydano skierowanie na hospitalizację"));
    // A blank specialty with a guideline that needs none prints the guideline alone.
    wartosci.insert(QStringLiteral("LK_SPEC"), QStringLiteral("   "));
    GenerujDokument(
        wydruk, RodzajDokumentuNr(3), [&](const QString& n) { return wartosci.value(n); }, profil,
        pacjent, false);
    tekst = akapity(wydruk.RichViewEdit1);
    EXPECT_TRUE(tekst.contains(QStringLiteral("wydano skierowanie na hospitalizację")));

    wartosci.insert(QStringLiteral("LK_WY"),
                    QStringLiteral("wymaga dalszego leczenia w poradni specjalistycznej"));
    wartosci.insert(QStringLiteral("LK_SPEC"), QStringLiteral("kardiologia"));
    GenerujDokument(
        wydruk, RodzajDokumentuNr(3), [&](const QString& n) { return wartosci.value(n); }, profil,
        pacjent, false);
    // A specialty is joined to its guideline with " - ".
    EXPECT_TRUE(akapity(wydruk.RichViewEdit1)
                    .contains(QStringLiteral(
                        "wymaga dalszego leczenia w poradni specjalistycznej - kardiologia")));
}

TEST_F(DokumentyMedyczneTest, KindsStartWithTheirFieldsAndDays)
{
    // 2024 is a leap year, so the day after 28 February is 29 February.
    const QDate dzien(2024, 2, 28);
    const auto poczatek = [&](int numer, const QString& nazwa) {
        for (const PoleDokumentu& pole : RodzajDokumentuNr(numer).pola) {
            if (pole.nazwa == nazwa)
                return WartoscPoczatkowa(pole, pacjent, dzien);
        }
        // A name missing from the kind fails the test and gives an empty value.
        ADD_FAILURE() << qPrintable(nazwa);
        return QString();
    };
    EXPECT_EQ(poczatek(2, QStringLiteral("KI_LOD")), QStringLiteral("28-02-2024"));
    // KI_LDO starts one calendar day after the given day.
    EXPECT_EQ(poczatek(2, QStringLiteral("KI_LDO")), QStringLiteral("29-02-2024"));
    EXPECT_EQ(poczatek(9, QStringLiteral("ZNZ_DATA")), QStringLiteral("28-02-2024"));
    EXPECT_EQ(poczatek(7, QStringLiteral("KH_WIEK")), QString::number(pacjent.Wiek()));
    // The fixture's patient gives "żeńska" as the starting sex.
    EXPECT_EQ(poczatek(7, QStringLiteral("KH_PLEC")), QStringLiteral("żeńska"));
    EXPECT_EQ(poczatek(3, QStringLiteral("TYT")),
              QStringLiteral("INFORMACJA DLA LEKARZA KIERUJACEGO/POZ"));
    // Kind 10 has no preset title.
    EXPECT_EQ(poczatek(10, QStringLiteral("TYT")), QString());

    // Kinds 4 and 5 differ in the unit's caption and dictionary.
    EXPECT_EQ(RodzajDokumentuNr(4).pola.at(1).podpis, QStringLiteral("Nazwa pracowni:"));
    EXPECT_EQ(RodzajDokumentuNr(5).pola.at(1).podpis, QStringLiteral("Nazwa poradni:"));
    EXPECT_EQ(RodzajDokumentuNr(5).pola.at(1).slownik, QStringLiteral("PS_NAZWA"));

    // Kind 8's first line names where the patient is sent.
    QHash<QString, QString> wartosci = {
        {QStringLiteral("SS_GDZIE"), QStringLiteral("szpitala klinicznego")},
        {QStringLiteral("SS_NAZWA"), QStringLiteral("Szpital im. Curie")}};
    GenerujDokument(
        wydruk, RodzajDokumentuNr(8), [&](const QString& n) { return wartosci.value(n); }, profil,
        pacjent, false);
    EXPECT_TRUE(akapity(wydruk.RichViewEdit1)
                    .contains(QStringLiteral("Do szpitala klinicznego Szpital im. Curie")));

    // A free document without content has only its head and tail.
    GenerujDokument(
        wydruk, RodzajDokumentuNr(10), [](const QString&) { return QString(); }, profil, pacjent,
        false);
    const QStringList tekst = akapity(wydruk.RichViewEdit1);
    const qsizetype koniecTabeli = tekst.lastIndexOf(QStringLiteral("Adres: "));
    ASSERT_GE(koniecTabeli, 0);
    // The table's value cell, the empty line after it, the signature line.
    EXPECT_EQ(tekst.size() - koniecTabeli, 5) << qPrintable(tekst.join(u'|'));
}

} // namespace
