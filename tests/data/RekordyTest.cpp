/*
 * Pins down, with GoogleTest, how the program's in-memory records render and parse text: patient
 * age suffixes, sex, address parts, drug and prescription descriptions, list lookups and the
 * dollar-separated text of attached documents. Most tests build a record in place, set a few
 * fields and compare one method's string with a literal, so a change in spacing or punctuation
 * fails at once. Age cases are derived from the current date rather than fixed dates.
 * UstawPlikTest alone works on disk: its SetUp points the global gFolderPliki at a fresh temporary
 * folder, and the copy tests read back what UstawPlik wrote there.
 */
#include "KestrinTest.h"

#include "data/Daty.h"
#include "data/DocFiles.h"
#include "data/Listy.h"
#include "data/ListyGlobalne.h"
#include "data/Narzedzia.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaInfo.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <ostream>

namespace
{

// Adds nothing to KestrinTest; it only gives the record tests their own suite name.
class RekordyTest : public KestrinTest
{
};

// Writes the birth date in the day-month-year form that data_ur holds and that Wiek and
// NazwaZWiekiem read back.
QString jakoDataUr(const QDate& data)
{
    return data.toString(QStringLiteral("dd-MM-yyyy"));
}

// Every age case shares this name, so the expected text is "Jan Kowalski" followed only by the
// suffix under test.
_PacjentInfo pacjentUrodzony(const QDate& urodzenie)
{
    _PacjentInfo pacjent;
    pacjent.imie = QStringLiteral("Jan");
    pacjent.nazwisko = QStringLiteral("Kowalski");
    pacjent.data_ur = jakoDataUr(urodzenie);
    return pacjent;
}

// The expected marker appended after the age in window mode from 75 years on; form mode never
// expects it.
const QString kSenior = QStringLiteral(" | <FONT color=\"#FF0000\">SENIOR</FONT>");

// --- Age suffix -------------------------------------------------------------

struct PrzypadekWieku {
    const char* opis;
    // Years, months and days are subtracted from today; a negative value moves the birth date
    // forward, so lat 3 with dni -1 is the day before the third birthday.
    int lat;
    int miesiecy;
    int dni;
    // True selects the form variant of NazwaZWiekiem, which hides the age for adults between 18
    // and 64.
    bool trybFormularza;
    QString przyrostek;
};

// GoogleTest calls this to name a failing parameter, e.g. "2y 11m (form)", instead of dumping the
// struct's bytes.
void PrintTo(const PrzypadekWieku& p, std::ostream* os)
{
    *os << p.opis << (p.trybFormularza ? " (form)" : " (window)");
}

class NazwaZWiekiemTest : public KestrinTest, public ::testing::WithParamInterface<PrzypadekWieku>
{
};

TEST_P(NazwaZWiekiemTest, GivesAgeSuffix)
{
    const PrzypadekWieku& p = GetParam();
    // The steps run as years, then months, then days, so lat 0 with miesiecy 35 lands exactly 35
    // months back from today.
    const QDate urodzenie =
        QDate::currentDate().addYears(-p.lat).addMonths(-p.miesiecy).addDays(-p.dni);
    EXPECT_EQ(pacjentUrodzony(urodzenie).NazwaZWiekiem(p.trybFormularza),
              QStringLiteral("Jan Kowalski") + p.przyrostek);
}

// In the window, under three years is given in months, so both born tomorrow and born today give
// "0 mies.". From three on, years use the Polish plural: "lata" for numbers ending in 2 to 4
// except 12 to 14, "lat" otherwise, so 22 gives "lata" and 21 gives "lat".
INSTANTIATE_TEST_SUITE_P(
    Okno, NazwaZWiekiemTest,
    ::testing::Values(PrzypadekWieku{"born tomorrow", 0, 0, -1, false, " (0 mies.)"},
                      PrzypadekWieku{"born today", 0, 0, 0, false, " (0 mies.)"},
                      PrzypadekWieku{"2y 11m", 0, 35, 0, false, " (35 mies.)"},
                      PrzypadekWieku{"day before 3rd birthday", 3, 0, -1, false, " (35 mies.)"},
                      PrzypadekWieku{"3", 3, 0, 0, false, " (3 lata)"},
                      PrzypadekWieku{"4", 4, 0, 0, false, " (4 lata)"},
                      PrzypadekWieku{"5", 5, 0, 0, false, " (5 lat)"},
                      PrzypadekWieku{"12", 12, 0, 0, false, " (12 lat)"},
                      PrzypadekWieku{"14", 14, 0, 0, false, " (14 lat)"},
                      PrzypadekWieku{"21", 21, 0, 0, false, " (21 lat)"},
                      PrzypadekWieku{"22", 22, 0, 0, false, " (22 lata)"},
                      PrzypadekWieku{"24", 24, 0, 0, false, " (24 lata)"},
                      PrzypadekWieku{"25", 25, 0, 0, false, " (25 lat)"},
                      PrzypadekWieku{"32", 32, 0, 0, false, " (32 lata)"},
                      PrzypadekWieku{"74y 11m", 74, 11, 0, false, " (74 lata)"},
                      PrzypadekWieku{"75", 75, 0, 0, false, " (75 lat)" + kSenior},
                      PrzypadekWieku{"112", 112, 0, 0, false, " (112 lat)" + kSenior}));

// The form shows months under 3, years up to 17, nothing from 18 through 64 years 11 months, and
// years again from 65, without the senior marker.
INSTANTIATE_TEST_SUITE_P(Formularz, NazwaZWiekiemTest,
                         ::testing::Values(PrzypadekWieku{"born today", 0, 0, 0, true,
                                                          " (0 mies.)"},
                                           PrzypadekWieku{"2y 11m", 2, 11, 0, true, " (35 mies.)"},
                                           PrzypadekWieku{"4", 4, 0, 0, true, " (4 lata)"},
                                           PrzypadekWieku{"17", 17, 0, 0, true, " (17 lat)"},
                                           PrzypadekWieku{"18", 18, 0, 0, true, ""},
                                           PrzypadekWieku{"30", 30, 0, 0, true, ""},
                                           PrzypadekWieku{"64y 11m", 64, 11, 0, true, ""},
                                           PrzypadekWieku{"65", 65, 0, 0, true, " (65 lat)"},
                                           PrzypadekWieku{"72", 72, 0, 0, true, " (72 lata)"},
                                           PrzypadekWieku{"90", 90, 0, 0, true, " (90 lat)"}));

TEST_F(RekordyTest, UnreadableBirthDateGivesNoSuffixAndNoAge)
{
    // An empty text, an impossible day (31 February), the year-first order and letters must all be
    // rejected in the same way.
    for (const QString& dataUr : {QString(), QStringLiteral("31-02-1980"),
                                  QStringLiteral("1980-02-01"), QStringLiteral("abc")}) {
        SCOPED_TRACE(qPrintable(dataUr));
        // The birth date is overwritten on the next line, so the empty date here only reuses the
        // name setup.
        _PacjentInfo pacjent = pacjentUrodzony(QDate());
        pacjent.data_ur = dataUr;
        EXPECT_EQ(pacjent.NazwaZWiekiem(false), QStringLiteral("Jan Kowalski"));
        // -1 marks an unknown age rather than an age of zero.
        EXPECT_EQ(pacjent.Wiek(), -1);
    }
}

TEST_F(RekordyTest, WiekCountsWholeYearsAndRejectsTodayAndLater)
{
    const QDate dzis = QDate::currentDate();
    // One day short of the 40th birthday still counts as 39, so Wiek counts completed years, not a
    // difference of year numbers.
    EXPECT_EQ(pacjentUrodzony(dzis.addYears(-40)).Wiek(), 40);
    EXPECT_EQ(pacjentUrodzony(dzis.addYears(-40).addDays(1)).Wiek(), 39);
    EXPECT_EQ(pacjentUrodzony(dzis.addDays(-1)).Wiek(), 0);
    // Unlike the window suffix, which shows "0 mies." for today, Wiek gives -1 for a birth today
    // or later.
    EXPECT_EQ(pacjentUrodzony(dzis).Wiek(), -1);
    EXPECT_EQ(pacjentUrodzony(dzis.addDays(1)).Wiek(), -1);
}

TEST_F(RekordyTest, BirthDateWithoutLeadingZerosIsRead)
{
    const QDate urodzenie = QDate::currentDate().addYears(-30);
    _PacjentInfo pacjent;
    // Built without zero padding, e.g. "5-3-1994", to show that single-digit day and month are
    // accepted.
    pacjent.data_ur = QStringLiteral("%1-%2-%3")
                          .arg(urodzenie.day())
                          .arg(urodzenie.month())
                          .arg(urodzenie.year());
    EXPECT_EQ(pacjent.Wiek(), 30);
}

// --- Other patient texts ------------------------------------------------------

TEST_F(RekordyTest, PlecFollowsTenthPeselCharacter)
{
    // The sex follows the tenth PESEL character: odd is male, even is female. In "80010100020" the
    // tenth character is 2, so the result is "żeńska"; a 10-character number or a non-digit there
    // gives an empty text.
    const struct {
        const char* pesel;
        const char* plec;
    } przypadki[] = {
        {"44051401359", "męska"},
        {"80010100020", "żeńska"},
        {"80010100080", "żeńska"},
        {"80010100090", "męska"},
        {"8001010002", ""},
        {"800101000X0", ""},
        {"", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.pesel);
        _PacjentInfo pacjent;
        pacjent.pesel = QString::fromUtf8(p.pesel);
        EXPECT_EQ(pacjent.Plec(), QString::fromUtf8(p.plec));
    }
}

TEST_F(RekordyTest, UlicaJoinsHouseAndFlatWithSlashOnlyWhenBothGiven)
{
    // The slash joins house and flat only when both are present; a flat of a single blank counts
    // as missing, and with no street the result has no leading blank.
    const struct {
        const char* ulica;
        const char* dom;
        const char* mieszkanie;
        const char* wynik;
    } przypadki[] = {
        {"Długa", "5", "7", "Długa 5/7"},
        {"Długa", "", "7", "Długa 7"},
        {"Długa", "5", "", "Długa 5"},
        {"Długa", "5", " ", "Długa 5"},
        {"", "5", "7", "5/7"},
        {"", "", "", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wynik);
        _PacjentInfo pacjent;
        pacjent.ulica = QString::fromUtf8(p.ulica);
        pacjent.numerDomu = QString::fromUtf8(p.dom);
        pacjent.mumerMieszkania = QString::fromUtf8(p.mieszkanie);
        EXPECT_EQ(pacjent.Ulica(), QString::fromUtf8(p.wynik));
    }
}

TEST_F(RekordyTest, AdresAndMiejscowoscAndImieNazwiskoAreTrimmed)
{
    _PacjentInfo pacjent;
    pacjent.kod = QStringLiteral("00-950");
    pacjent.miejscowosc = QStringLiteral("Warszawa");
    pacjent.ulica = QStringLiteral("Długa");
    pacjent.numerDomu = QStringLiteral("5");
    // Postcode and town come first, then a comma and the street part.
    EXPECT_EQ(pacjent.Adres(), QStringLiteral("00-950 Warszawa, Długa 5"));
    pacjent.mumerMieszkania = QStringLiteral("7");
    // Here the flat follows the house number after a blank, not the slash that Ulica uses.
    EXPECT_EQ(pacjent.Adres(), QStringLiteral("00-950 Warszawa, Długa 5 7"));
    // No lone comma when one side is missing.
    EXPECT_EQ(_PacjentInfo().Adres(), QString());
    _PacjentInfo tylkoMiasto;
    tylkoMiasto.miejscowosc = QStringLiteral("Łódź");
    EXPECT_EQ(tylkoMiasto.Adres(), QStringLiteral("Łódź"));
    _PacjentInfo tylkoUlica;
    tylkoUlica.ulica = QStringLiteral("Złota");
    tylkoUlica.numerDomu = QStringLiteral("5");
    EXPECT_EQ(tylkoUlica.Adres(), QStringLiteral("Złota 5"));

    pacjent.kod.clear();
    // With the postcode cleared, no leading blank remains before the town.
    EXPECT_EQ(pacjent.Miejscowosc(), QStringLiteral("Warszawa"));

    pacjent.nazwisko = QStringLiteral("Nowak");
    // With no first name set, the joined name is trimmed to the surname alone.
    EXPECT_EQ(pacjent.ImieNazwisko(), QStringLiteral("Nowak"));
}

TEST_F(RekordyTest, WyczyscLeavesUnknownPayerBranchUnlikeNewRecord)
{
    _PacjentInfo pacjent;
    // A freshly built record leaves the payer branch empty, while Wyczysc below sets it to "X".
    EXPECT_TRUE(pacjent.oddzialNFZ.isEmpty());
    pacjent.idp = 12;
    pacjent.pesel = QStringLiteral("44051401359");
    pacjent.uprawnienia = QStringLiteral("IB");
    pacjent.oddzialNFZ = QStringLiteral("07");
    pacjent.proA = true;

    pacjent.Wyczysc();

    EXPECT_EQ(pacjent.idp, -1);
    EXPECT_TRUE(pacjent.pesel.isEmpty());
    // After clearing, the entitlement, payer branch and chronic-disease fields hold "X" rather
    // than an empty text.
    EXPECT_EQ(pacjent.uprawnienia, QStringLiteral("X"));
    EXPECT_EQ(pacjent.oddzialNFZ, QStringLiteral("X"));
    EXPECT_EQ(pacjent.przewlekle, QStringLiteral("X"));
    EXPECT_FALSE(pacjent.proA);
}

// --- Drug lines -------------------------------------------------------------

_LekInfo lek(const QString& nazwa, const QString& dawka, const QString& dawkowanie,
             const QString& wOpakowaniu)
{
    // Only the name, strength, dosage and pack size vary; the form "tabl." and the quantity "2 op"
    // are the same for every line built here.
    _LekInfo l;
    l.nazwa = nazwa;
    l.Postac = QStringLiteral("tabl.");
    l.Dawka = dawka;
    l.Dawakowanie = dawkowanie;
    l.IloscWOpakowaniu = wOpakowaniu;
    l.Ilosc = QStringLiteral("2");
    l.JednostkaMiary = QStringLiteral("op");
    return l;
}

TEST_F(RekordyTest, OpisOpakowaniaWithoutPackSizeStartsWithBlank)
{
    _LekInfo l;
    l.IloscWOpakowaniu.clear();
    l.Ilosc = QStringLiteral("1");
    l.JednostkaMiary = QStringLiteral("op");
    // With no pack size the description still starts with the blank that would separate it from
    // the quantity.
    EXPECT_EQ(l.OpisOpakowania(), QStringLiteral(" 1 op"));

    l.IloscWOpakowaniu = QStringLiteral("20 tabl.");
    EXPECT_EQ(l.OpisOpakowania(), QStringLiteral("(20 tabl. w op) 1 op"));
    l.JednostkaMiary.clear();
    // With no unit, no trailing blank follows the quantity.
    EXPECT_EQ(l.OpisOpakowania(), QStringLiteral("(20 tabl. w op) 1"));
}

TEST_F(RekordyTest, OpisLekowListsEveryLineAndCompoundedText)
{
    _ReceptaInfo recepta;
    recepta.DodajLek(lek(QStringLiteral("Apap"), QStringLiteral("500 mg"), QStringLiteral("2x1"),
                         QStringLiteral("20 szt.")));
    _LekInfo receptura = lek(QStringLiteral("Maść"), QString(), QString(), QString());
    receptura.receptura = true;
    receptura.odplatnosc = QStringLiteral("R");
    receptura.trescRecptury = QStringLiteral("Rp. Acidi salicylici 2,0\nVaselini ad 100,0");
    recepta.DodajLek(receptura);

    // Each drug gives its name, its payment level (a drug without one shows "100%"), form and
    // strength, then the package, with an empty line between drugs. A compounded drug shows its
    // recipe text instead of the form and package lines.
    EXPECT_EQ(recepta.OpisLekow(), QStringLiteral("Apap\n"
                                                  "Odpłatność: 100%\n"
                                                  "tabl. 500 mg\n"
                                                  "(20 szt. w op) 2 op\n"
                                                  "\n"
                                                  "Maść\n"
                                                  "Odpłatność: R\n"
                                                  "Rp. Acidi salicylici 2,0\n"
                                                  "Vaselini ad 100,0"));
    // A compounded line on its own makes the prescription count as holding a special drug.
    EXPECT_TRUE(recepta.MaLekSpecjalny());
}

TEST_F(RekordyTest, OpisLekowOfSingleDrugHasNoTrailingEmptyLine)
{
    _ReceptaInfo recepta;
    recepta.DodajLek(lek(QStringLiteral("Apap"), QStringLiteral("500 mg"), QString(), QString()));
    // The last drug gets no trailing newline, and an empty pack size leaves the package text
    // starting with a blank.
    EXPECT_EQ(recepta.OpisLekow(), QStringLiteral("Apap\nOdpłatność: 100%\ntabl. 500 mg\n 2 op"));
    EXPECT_FALSE(recepta.MaLekSpecjalny());
}

TEST_F(RekordyTest, ListaLekowAndNazwyLekowSkipEmptyStrengthAndDosage)
{
    _ReceptaInfo recepta;
    recepta.DodajLek(lek(QStringLiteral("Apap"), QStringLiteral("500 mg"), QStringLiteral("2x1"),
                         QStringLiteral("20 szt.")));
    recepta.DodajLek(lek(QStringLiteral("Rutinoscorbin"), QString(), QString(), QString()));

    // Brackets and dosage are left out when empty; the double blank before "2 op" comes from the
    // package text's own leading blank.
    EXPECT_EQ(recepta.ListaLekow(), QStringLiteral("Apap [500 mg] 2x1 (20 szt. w op) 2 op\n"
                                                   "Rutinoscorbin  2 op"));
    // Name and dosage each take a line, and an empty dosage adds no empty line.
    EXPECT_EQ(recepta.NazwyLekow(), QStringLiteral("Apap\n2x1\nRutinoscorbin"));
}

TEST_F(RekordyTest, DrugLinesAreChangedAndRemovedInPlace)
{
    _ReceptaInfo recepta;
    // An empty prescription gives an empty description.
    EXPECT_TRUE(recepta.OpisLekow().isEmpty());
    recepta.DodajLek(lek(QStringLiteral("A"), QString(), QString(), QString()));
    recepta.DodajLek(lek(QStringLiteral("B"), QString(), QString(), QString()));
    recepta.DodajLek(lek(QStringLiteral("C"), QString(), QString(), QString()));

    // Lek returns a reference, so the flag is set on the stored line itself.
    recepta.Lek(2).psychotrop = true;
    EXPECT_TRUE(recepta.MaLekSpecjalny());
    // Removing index 1 shifts C down to index 1, and its psychotropic flag moves with it.
    recepta.UsunLek(1);

    ASSERT_EQ(recepta.LiczbaLekow(), 2);
    EXPECT_EQ(recepta.Lek(0).nazwa, QStringLiteral("A"));
    EXPECT_EQ(recepta.Lek(1).nazwa, QStringLiteral("C"));
    EXPECT_TRUE(recepta.Lek(1).psychotrop);
}

TEST_F(RekordyTest, PrescriptionKindIsCaseSensitive)
{
    const struct {
        const char* typ;
        bool rp;
        bool rpw;
        const char* symbol;
    } przypadki[] = {
        {"", true, false, "Rp"},     {"Rp", true, false, "Rp"},  {"Rpw", false, true, "Rpw"},
        {"rpw", false, false, "Rp"}, {"RP", false, false, "Rp"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.typ);
        _ReceptaInfo recepta;
        recepta.typRecepty = QString::fromUtf8(p.typ);
        // Only the exact spellings count: "Rpw" alone is Rpw; an empty text or "Rp" is Rp; "rpw"
        // and "RP" are neither, though the symbol still falls back to "Rp".
        EXPECT_EQ(recepta.JestRp(), p.rp);
        EXPECT_EQ(recepta.JestRpw(), p.rpw);
        EXPECT_EQ(recepta.SymbolTypu(), QString::fromUtf8(p.symbol));
    }
}

TEST_F(RekordyTest, NewPrescriptionIsDatedToday)
{
    const _ReceptaInfo recepta;
    EXPECT_EQ(recepta.data, QDate::currentDate());
    // The issue date and the realisation date both start as today.
    EXPECT_EQ(recepta.data_realizacji, QDate::currentDate());
}

// --- Lists --------------------------------------------------------------------

TEST_F(RekordyTest, ListsFindByIdAndCountUnprinted)
{
    _WystawcyLista profile;
    for (int ids : {4, 9, 2}) {
        _ReceptaWystawcaInfo profil;
        profil.ids = ids;
        profile.Dodaj(profil);
    }
    // ZnajdzPoId returns the position, not the id: id 2 was added third, so it sits at index 2,
    // and the absent id 5 gives -1.
    EXPECT_EQ(profile.ZnajdzPoId(2), 2);
    EXPECT_EQ(profile.ZnajdzPoId(5), -1);

    _BadaniaTypyLista typy;
    _BadaniaTyp typ;
    typ.idbadtyp = 7;
    typy.Dodaj(typ);
    EXPECT_EQ(typy.ZnajdzPoId(7), 0);
    EXPECT_EQ(typy.ZnajdzPoId(-1), -1);

    _ReceptyLista recepty;
    recepty.Dodaj(_ReceptaInfo());
    recepty.Dodaj(_ReceptaInfo());
    recepty.Dodaj(_ReceptaInfo());
    // Pobierz returns a reference, so marking index 1 as printed leaves two unprinted.
    recepty.Pobierz(1).druk = true;
    EXPECT_EQ(recepty.Niewydrukowane(), 2);
    // Index 0 was unprinted, so after its removal one unprinted prescription remains.
    recepty.Usun(0);
    EXPECT_EQ(recepty.Niewydrukowane(), 1);
}

TEST_F(RekordyTest, ResetRestoresSharedLists)
{
    // Each shared list is changed away from its default first, so the checks below prove the
    // resets undo it.
    gReceptyWymiary[1].cNazwa = QStringLiteral("moje");
    gReceptyWymiary[1].cRecWysokosc = 150;
    gProfile.Dodaj(_ReceptaWystawcaInfo());
    gListaDawkowania << QStringLiteral("1x1");
    gSlownik.Dodaj(SL_Item());
    gSlownik.doOdswiezenia = false;

    resetSharedLists();
    resetSettings(); // the print presets are settings

    // The three print presets return to their default names and to a height of 200.
    EXPECT_EQ(gReceptyWymiary[0].cNazwa, QStringLiteral("zestaw 1"));
    EXPECT_EQ(gReceptyWymiary[1].cNazwa, QStringLiteral("zestaw 2"));
    EXPECT_EQ(gReceptyWymiary[2].cNazwa, QStringLiteral("zestaw 3"));
    EXPECT_EQ(gReceptyWymiary[1].cRecWysokosc, 200);
    EXPECT_EQ(gProfile.Ilosc(), 0);
    EXPECT_TRUE(gListaDawkowania.isEmpty());
    EXPECT_EQ(gSlownik.Ilosc(), 0);
    // The dictionary is marked for refresh again after the reset.
    EXPECT_TRUE(gSlownik.doOdswiezenia);
}

// --- RoznicaDat ---------------------------------------------------------------

struct PrzypadekRoznicy {
    QDate od;
    // Named with a trailing underscore because do is a C++ keyword.
    QDate do_;
    int lata;
    int miesiace;
    int dni;
};

void PrintTo(const PrzypadekRoznicy& p, std::ostream* os)
{
    *os << qPrintable(p.od.toString(Qt::ISODate)) << " -> "
        << qPrintable(p.do_.toString(Qt::ISODate));
}

class RoznicaDatTest : public KestrinTest, public ::testing::WithParamInterface<PrzypadekRoznicy>
{
};

TEST_P(RoznicaDatTest, CountsCalendarSteps)
{
    const PrzypadekRoznicy& p = GetParam();
    // Preset to -9 so a call that leaves the outputs untouched cannot pass.
    int lata = -9, miesiace = -9, dni = -9;
    // RoznicaDat returns true even for a reversed or invalid start date; those cases expect 0, 0,
    // 0.
    EXPECT_TRUE(RoznicaDat(p.od, p.do_, lata, miesiace, dni));
    EXPECT_EQ(lata, p.lata);
    EXPECT_EQ(miesiace, p.miesiace);
    EXPECT_EQ(dni, p.dni);
}

// Years are counted first, then months, then the remaining days. 15 Mar 2020 to 14 Mar 2021 is 11
// months to 15 Feb 2021, then 27 days; 29 Feb 2024 to 27 Feb 2025 is 11 months to 29 Jan, then 29
// days.
INSTANTIATE_TEST_SUITE_P(Daty, RoznicaDatTest,
                         ::testing::Values(
                             // 31 Jan + 1 month lands exactly on 29 Feb.
                             PrzypadekRoznicy{QDate(2024, 1, 31), QDate(2024, 2, 29), 0, 1, 0},
                             PrzypadekRoznicy{QDate(2023, 1, 31), QDate(2023, 2, 28), 0, 1, 0},
                             PrzypadekRoznicy{QDate(2023, 3, 31), QDate(2023, 4, 30), 0, 1, 0},
                             // Months are added to the start date, not stepped through 28 Feb.
                             PrzypadekRoznicy{QDate(2023, 1, 31), QDate(2023, 3, 31), 0, 2, 0},
                             // Born on 29 Feb: a year later is 28 Feb.
                             PrzypadekRoznicy{QDate(2024, 2, 29), QDate(2025, 2, 28), 1, 0, 0},
                             PrzypadekRoznicy{QDate(2024, 2, 29), QDate(2025, 2, 27), 0, 11, 29},
                             PrzypadekRoznicy{QDate(2020, 3, 15), QDate(2021, 3, 14), 0, 11, 27},
                             PrzypadekRoznicy{QDate(2000, 1, 1), QDate(2024, 12, 31), 24, 11, 30},
                             PrzypadekRoznicy{QDate(2024, 5, 5), QDate(2024, 5, 5), 0, 0, 0},
                             PrzypadekRoznicy{QDate(2024, 5, 6), QDate(2024, 5, 5), 0, 0, 0},
                             PrzypadekRoznicy{QDate(), QDate(2024, 5, 5), 0, 0, 0}));

// --- Attached documents ----------------------------------------------------

P_DocFile dokument(const QString& nazwa, const QString& data, const QString& plik)
{
    // Passing false takes the name as given, so building a document here copies no file.
    P_DocFile d;
    d.nazwa = nazwa;
    d.data = data;
    d.UstawPlik(plik, false);
    return d;
}

void expectSameDocuments(const P_DocFiles& a, const P_DocFiles& b)
{
    // The count is asserted first, so the loop never indexes past the shorter list.
    ASSERT_EQ(a.Ilosc(), b.Ilosc());
    for (int i = 0; i < a.Ilosc(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.Pobierz(i).nazwa, b.Pobierz(i).nazwa);
        EXPECT_EQ(a.Pobierz(i).data, b.Pobierz(i).data);
        EXPECT_EQ(a.Pobierz(i).plik, b.Pobierz(i).plik);
    }
}

TEST_F(RekordyTest, DocumentTextOfPlainNamesIsUnquoted)
{
    P_DocFiles pliki;
    pliki.Dodaj(
        dokument(QStringLiteral("wynik"), QStringLiteral("01-02-2024"), QStringLiteral("{A}.pdf")));
    pliki.Dodaj(
        dokument(QStringLiteral("rtg"), QStringLiteral("03-02-2024"), QStringLiteral("{B}.jpg")));
    // Each field is an item starting with "#", items are joined by "$", and a "#DOK#" item opens
    // each document; the last item has no trailing "$".
    EXPECT_EQ(pliki.DoTekstu(), QStringLiteral("#DOK#$#wynik$#01-02-2024$#{A}.pdf$"
                                               "#DOK#$#rtg$#03-02-2024$#{B}.jpg"));
}

TEST_F(RekordyTest, DocumentTextQuotesBlanksQuotesAndDollars)
{
    P_DocFiles pliki;
    pliki.Dodaj(dokument(QStringLiteral("wynik badania"), QStringLiteral("01-02-2024"),
                         QStringLiteral("a\"b$c.pdf")));
    // A field holding a blank, a quote or a dollar is wrapped in quotes together with its "#", and
    // inner quotes are doubled, so a"b$c.pdf becomes "#a""b$c.pdf"; the date needs no quotes.
    EXPECT_EQ(pliki.DoTekstu(),
              QStringLiteral("#DOK#$\"#wynik badania\"$#01-02-2024$\"#a\"\"b$c.pdf\""));
}

TEST_F(RekordyTest, DocumentTextRoundTrips)
{
    P_DocFiles pliki;
    // The names mix blanks, a dollar, single and doubled quotes, line breaks, a tab and Polish
    // letters, and one document has no date and no file, so each quoting path must read back
    // unchanged.
    pliki.Dodaj(dokument(QStringLiteral("wynik badania krwi"), QStringLiteral("01-02-2024"),
                         QStringLiteral("{1}.pdf")));
    pliki.Dodaj(dokument(QStringLiteral("koszt 100$"), QStringLiteral("02-02-2024"),
                         QStringLiteral("{2}.doc")));
    pliki.Dodaj(dokument(QStringLiteral("\"Cytat\" i \"\"podwójny\"\""),
                         QStringLiteral("03-02-2024"), QStringLiteral("{3}")));
    pliki.Dodaj(dokument(QStringLiteral("linie\r\ntab\t$"), QString(), QString()));
    pliki.Dodaj(dokument(QStringLiteral("żółć ąę"), QStringLiteral("04-02-2024"),
                         QStringLiteral("{5}.txt")));

    P_DocFiles odczytane;
    odczytane.ZTekstu(pliki.DoTekstu());
    expectSameDocuments(odczytane, pliki);
}

TEST_F(RekordyTest, TrailingIncompleteGroupStillGivesDocument)
{
    P_DocFiles pliki;
    // The second document stops after its name, yet still becomes an entry with empty date and
    // file.
    pliki.ZTekstu(QStringLiteral("#DOK#$#wynik$#01-02-2024$#{A}.pdf$#DOK#$\"#opis rtg\""));
    ASSERT_EQ(pliki.Ilosc(), 2);
    EXPECT_EQ(pliki.Pobierz(1).nazwa, QStringLiteral("opis rtg"));
    EXPECT_TRUE(pliki.Pobierz(1).data.isEmpty());
    EXPECT_TRUE(pliki.Pobierz(1).plik.isEmpty());

    // A "$" at the very end gives one more, empty, item.
    pliki.ZTekstu(QStringLiteral("#DOK#$#wynik$"));
    // The empty item after the trailing "$" does not add a second document.
    ASSERT_EQ(pliki.Ilosc(), 1);
    EXPECT_EQ(pliki.Pobierz(0).nazwa, QStringLiteral("wynik"));
    EXPECT_TRUE(pliki.Pobierz(0).data.isEmpty());
}

TEST_F(RekordyTest, EmptyDocumentTextEmptiesList)
{
    P_DocFiles pliki;
    pliki.Dodaj(dokument(QStringLiteral("x"), QString(), QString()));
    // Reading an empty text clears the earlier entry instead of keeping it.
    pliki.ZTekstu(QString());
    EXPECT_EQ(pliki.Ilosc(), 0);
    // An empty list gives an empty text, with no lone "#DOK#".
    EXPECT_TRUE(pliki.DoTekstu().isEmpty());
}

TEST_F(RekordyTest, DocumentListRemovesByIndex)
{
    P_DocFiles pliki;
    pliki.Dodaj(dokument(QStringLiteral("a"), QString(), QString()));
    pliki.Dodaj(dokument(QStringLiteral("b"), QString(), QString()));
    pliki.Dodaj(dokument(QStringLiteral("c"), QString(), QString()));
    pliki.Usun(0);
    // After the removal, index 1 is "c", and the reference returned by Pobierz lets it be renamed
    // in place.
    pliki.Pobierz(1).nazwa = QStringLiteral("C");
    ASSERT_EQ(pliki.Ilosc(), 2);
    EXPECT_EQ(pliki.Pobierz(0).nazwa, QStringLiteral("b"));
    EXPECT_EQ(pliki.Pobierz(1).nazwa, QStringLiteral("C"));
}

// Matches a braced, upper-case hex GUID of 38 characters; only the start is anchored, so an
// extension may follow.
const QRegularExpression kWzorGuid(
    QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"));

class UstawPlikTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // The trailing slash matters: the tests expect the full path to be this folder string with
        // the file name simply appended.
        gFolderPliki = tempPath(QStringLiteral("kestrin_pliki/"));
        // Asserting in SetUp stops the test before any copy runs into a missing folder.
        ASSERT_TRUE(QDir().mkpath(gFolderPliki));
    }
};

TEST_F(UstawPlikTest, CopiesUnderNewGuidNameKeepingExtension)
{
    const QString zrodlo = writeFile(QStringLiteral("skany/wynik krwi.pdf"), "PDF-1");
    P_DocFile d;
    ASSERT_TRUE(d.UstawPlik(zrodlo, true));

    // 38 characters of braced GUID plus ".pdf" give 42; the source's folder and its name with a
    // blank are not kept.
    EXPECT_EQ(d.plik.size(), 38 + 4);
    EXPECT_TRUE(kWzorGuid.match(d.plik).hasMatch()) << qPrintable(d.plik);
    EXPECT_TRUE(d.plik.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(d.PelnaSciezka(), gFolderPliki + d.plik);
    EXPECT_EQ(readFile(d.PelnaSciezka()), QByteArray("PDF-1"));
    // The source file stays in place, so UstawPlik copies rather than moves.
    EXPECT_TRUE(QFile::exists(zrodlo));
}

TEST_F(UstawPlikTest, SameSourceTwiceGivesTwoFiles)
{
    const QString zrodlo = writeFile(QStringLiteral("wynik.pdf"), "pierwszy");
    P_DocFile a, b;
    ASSERT_TRUE(a.UstawPlik(zrodlo, true));
    writeFile(QStringLiteral("wynik.pdf"), "drugi");
    // The source was overwritten in between, so the two copies can only differ if each call copies
    // the contents at that moment.
    ASSERT_TRUE(b.UstawPlik(zrodlo, true));

    EXPECT_NE(a.plik, b.plik);
    EXPECT_EQ(readFile(a.PelnaSciezka()), QByteArray("pierwszy"));
    EXPECT_EQ(readFile(b.PelnaSciezka()), QByteArray("drugi"));
}

TEST_F(UstawPlikTest, SourceWithoutExtensionGivesBareGuid)
{
    P_DocFile d;
    ASSERT_TRUE(d.UstawPlik(writeFile(QStringLiteral("README"), "x"), true));
    // With no extension on the source, the name is the 38-character GUID alone.
    EXPECT_EQ(d.plik.size(), 38);
    EXPECT_TRUE(kWzorGuid.match(d.plik).hasMatch());
}

TEST_F(UstawPlikTest, FailedCopyKeepsOldName)
{
    const QString istniejacy = writeFile(QStringLiteral("wynik.pdf"), "x");
    const struct {
        const char* opis;
        QString zrodlo;
        QString folder;
    } przypadki[] = {
        {"missing source", tempPath(QStringLiteral("brak.pdf")), gFolderPliki},
        {"empty source", QString(), gFolderPliki},
        {"folder as source", tempPath(), gFolderPliki},
        {"no data file open", istniejacy, QString()},
        {"missing target folder", istniejacy, tempPath(QStringLiteral("brak/"))},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        gFolderPliki = p.folder;
        P_DocFile d;
        d.plik = QStringLiteral("stary.pdf");
        // Every failure returns false and leaves the earlier file name unchanged.
        EXPECT_FALSE(d.UstawPlik(p.zrodlo, true));
        EXPECT_EQ(d.plik, QStringLiteral("stary.pdf"));
    }
}

TEST_F(UstawPlikTest, WithoutCopyTakesNameUnchanged)
{
    P_DocFile d;
    EXPECT_TRUE(d.UstawPlik(QStringLiteral("{X}.pdf"), false));
    EXPECT_EQ(d.NazwaPliku(), QStringLiteral("{X}.pdf"));
    // Taking a name without copying writes nothing into the documents folder.
    EXPECT_EQ(QDir(gFolderPliki).entryList(QDir::Files).size(), 0);
}

// --- Free functions ---------------------------------------------------------

TEST_F(RekordyTest, NowyGuidHasRegistryFormAndIsNew)
{
    const QString a = NowyGUID();
    EXPECT_EQ(a.size(), 38);
    EXPECT_TRUE(kWzorGuid.match(a).hasMatch()) << qPrintable(a);
    // Two calls in a row must give different values.
    EXPECT_NE(a, NowyGUID());
}

TEST_F(RekordyTest, NazwaPlikuBezRozszerzeniaDropsFolderAndLastExtension)
{
    const struct {
        const char* sciezka;
        const char* nazwa;
    } przypadki[] = {
        {"C:\\Dane\\wynik.pdf", "wynik"},
        {"/home/jan/raport.2020.pdf", "raport.2020"},
        {"C:\\a.b\\plik", "plik"},
        {"/a.b/plik", "plik"},
        {"skany/x\\opis rtg.jpeg", "opis rtg"},
        {"wynik", "wynik"},
        {"wynik.", "wynik"},
        {".profile", ".profile"},
        {"", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.sciezka);
        EXPECT_EQ(NazwaPlikuBezRozszerzenia(QString::fromUtf8(p.sciezka)),
                  QString::fromUtf8(p.nazwa));
    }
}

} // namespace
