/*
 * Unit tests for the drug form of a prescription and its helpers. They cover the ordered checks of
 * PolaLeku::Sprawdz and which fields ZapiszDo keeps for compounded, psychotropic and Rpw drugs.
 * They also cover ZLeku, number-to-words conversion in IloscSlownie, name splitting and
 * reimbursement levels in ZrodlaLekow, mapping source rows into PolaLeku, and merging the dosage
 * dictionary file. Most tests are table-driven: a case starts from the fully filled pelne form,
 * changes one thing, and compares the resulting message or stored fields.
 */
#include "KestrinTest.h"

#include "data/ReceptaInfo.h"
#include "prescriptions/KalkulatorSlowny.h"
#include "prescriptions/PolaLeku.h"
#include "prescriptions/SlownikDawkowania.h"
#include "prescriptions/ZrodlaLekow.h"

#include <QFile>
#include <QSqlField>
#include <QSqlRecord>

#include <functional>

namespace
{

// Shared by three rules: a second drug added to an Rpw prescription, an edit on an Rpw that holds
// two drugs, and an Rpw drug with no dosage while another drug is present.
const QString JedenRpw =
    "Na jednej recepcie Rpw może być tylko jeden lek psychotropowy! Usuń inne leki.";
// Expected both for an Rpw drug and for a psychotropic Rp drug that lacks the amount in words.
const QString WpiszIlosc = "Wpisz słownie całkowitą ilość substancji chemicznej!";

// Only the name is set. recepta uses this helper for filler drugs named "Lek 1", "Lek 2" and so
// on.
_LekInfo zwykly(const QString& nazwa)
{
    _LekInfo lek;
    lek.nazwa = nazwa;
    return lek;
}

// A prescription of the type with n ordinary drugs; with specjalny the first
// of them is compounded.
_ReceptaInfo recepta(const char* typ, int n, bool specjalny = false)
{
    _ReceptaInfo r;
    r.typRecepty = QString::fromUtf8(typ);
    for (int i = 0; i < n; ++i)
        r.DodajLek(zwykly(QStringLiteral("Lek %1").arg(i + 1)));
    // With n of 0 there is no drug to mark, so specjalny is ignored.
    if (specjalny && n > 0)
        r.Lek(0).receptura = true;
    return r;
}

// Every field a rule can demand is filled, including dosage and the amount in words, so each rule
// case can break exactly one of them.
PolaLeku pelne()
{
    PolaLeku p;
    p.nazwa = "Relanium";
    p.dawkowanie = "1x1";
    p.postac = "tabl.";
    p.dawka = "5 mg";
    p.iloscWOpakowaniu = "20 szt.";
    p.ilosc = "1";
    p.iloscSubstancji = "sto miligramów";
    return p;
}

// opis labels a failing case. typ, lekow and specjalny feed recepta. nowy is the second argument
// of Sprawdz and is false in the cases described as a change to an existing drug. zmiana alters
// the form. An empty komunikat means the drug is accepted.
struct Regula {
    const char* opis;
    const char* typ;
    int lekow;
    bool specjalny;
    bool nowy;
    std::function<void(PolaLeku&)> zmiana;
    QString komunikat;
};

} // namespace

// Every rule of what a prescription may hold, in the order they are tried:
// the first that applies is the one the user reads.
TEST(RegulyLeku, PierwszaPasujacaRegulaOdrzucaLek)
{
    // Some cases contain two faults to pin the order of the checks. For example, "bez nazwy przed
    // drugim lekiem Rpw" has an empty name on an Rpw that already holds one drug, and it expects
    // the name message rather than JedenRpw. "piąty lek" (Rp, 4 drugs) passes, while "szósty lek"
    // (5 drugs) is refused.
    const QList<Regula> reguly = {
        {"bez nazwy", "Rp", 0, false, true, [](PolaLeku& p) { p.nazwa.clear(); },
         "Wypełnij pole [Nazwa leku]"},
        {"bez nazwy przed drugim lekiem Rpw", "Rpw", 1, false, true,
         [](PolaLeku& p) { p.nazwa.clear(); }, "Wypełnij pole [Nazwa leku]"},
        {"drugi lek Rpw", "Rpw", 1, false, true, [](PolaLeku& p) { p.dawkowanie.clear(); },
         JedenRpw},
        {"Rpw bez dawkowania", "Rpw", 0, false, true, [](PolaLeku& p) { p.dawkowanie.clear(); },
         "Wypełnij pole [Dawkowanie]"},
        {"Rpw bez ilości słownie", "Rpw", 0, false, true,
         [](PolaLeku& p) { p.iloscSubstancji.clear(); }, WpiszIlosc},
        {"Rpw z pustą DJ", "Rpw", 0, false, true, [](PolaLeku& p) { p.przekroczonaDJ = true; },
         "Wpisz słownie maksymalną dawkę jednorazową!"},
        {"Rpw z pustą DD", "Rpw", 0, false, true, [](PolaLeku& p) { p.przekroczonaDD = true; },
         "Wpisz słownie maksymalną dawkę dobową!"},
        {"zmiana na Rpw z dwoma lekami", "Rpw", 2, false, false, [](PolaLeku&) {}, JedenRpw},
        {"Rp z lekiem recepturowym", "Rp", 1, true, true, [](PolaLeku&) {},
         "Na recepcie jest już jeden lek recepturowy lub psychotropowy! Nie można dodać innych."},
        {"recepturowy do leków", "Rp", 1, false, true, [](PolaLeku& p) { p.receptura = true; },
         "Na recepcie są już leki! Na recepcie może być tylko jeden lek psychotropowy lub "
         "recepturowy."},
        {"psychotropowy do leków", "Rp", 2, false, true, [](PolaLeku& p) { p.psychotrop = true; },
         "Na recepcie są już leki! Na recepcie może być tylko jeden lek psychotropowy lub "
         "recepturowy."},
        {"zmiana przy leku specjalnym", "Rp", 2, true, false, [](PolaLeku&) {},
         "Na recepcie jest już jeden lek psychotropowy lub recepturowy!"},
        {"zmiana na recepturowy", "Rp", 2, false, false, [](PolaLeku& p) { p.receptura = true; },
         "Na recepcie może być tylko jeden lek recepturowy lub psychotropowy!"},
        {"szósty lek", "Rp", 5, false, true, [](PolaLeku&) {}, "Na recepcie jest już pięć leków."},
        {"psychotropowy bez ilości", "Rp", 0, false, true,
         [](PolaLeku& p) {
             p.psychotrop = true;
             p.iloscSubstancji.clear();
         },
         WpiszIlosc},
        {"bez ilości leku", "Rp", 0, false, true, [](PolaLeku& p) { p.ilosc.clear(); },
         "Wypełnij pole [Ilość leku]"},
        {"Rpw bez ilości leku", "Rpw", 0, false, true, [](PolaLeku& p) { p.ilosc.clear(); },
         "Wypełnij pole [Ilość leku]"},
        // Accepted
        {"recepturowy bez ilości", "Rp", 0, false, true,
         [](PolaLeku& p) {
             p.receptura = true;
             p.ilosc.clear();
         },
         QString()},
        {"piąty lek", "Rp", 4, false, true, [](PolaLeku&) {}, QString()},
        {"zmiana jedynego leku Rpw", "Rpw", 1, false, false, [](PolaLeku&) {}, QString()},
        {"Rpw z wpisaną DJ", "Rpw", 0, false, true,
         [](PolaLeku& p) {
             p.przekroczonaDJ = true;
             p.dawkaJednorazowa = "dwadzieścia miligramów";
         },
         QString()},
        {"zmiana leku przy jednym", "Rp", 1, true, false, [](PolaLeku&) {}, QString()},
        // A compounded drug on an Rpw: its dosage, amount in words and dose
        // boxes are hidden (the compounded text says it all), so they are
        // not asked for; left over from an earlier drug they do not count.
        {"recepturowy Rpw", "Rpw", 0, false, true,
         [](PolaLeku& p) {
             p.receptura = true;
             p.trescReceptury = "Rp.\r\nMorphini hydrochloridi 0,1\r\nAquae ad 100,0";
             p.dawkowanie.clear();
             p.iloscSubstancji.clear();
             p.przekroczonaDJ = true;
             p.przekroczonaDD = true;
         },
         QString()},
    };
    // Each case starts from a fresh pelne, so no change carries over into the next rule.
    for (const Regula& r : reguly) {
        PolaLeku p = pelne();
        r.zmiana(p);
        EXPECT_EQ(p.Sprawdz(recepta(r.typ, r.lekow, r.specjalny), r.nowy), r.komunikat) << r.opis;
    }
}

TEST(RegulyLeku, LekRecepturowyZachowujeTylkoNazweOdplatnoscTrescICito)
{
    PolaLeku p = pelne();
    p.receptura = true;
    p.cito = true;
    p.nieZamieniac = true;
    p.trescReceptury = "Rp.\r\nAcidi borici 3,0\r\nAquae ad 100,0";
    p.odplatnosc = "R";
    p.przekroczonaDJ = true;
    p.dawkaJednorazowa = "dużo";
    _LekInfo lek;
    // false is the Rpw flag. The Rpw test below passes true and gets a psychotropic drug.
    p.ZapiszDo(lek, false);
    EXPECT_EQ(lek.nazwa, "Relanium");
    EXPECT_EQ(lek.odplatnosc, "R");
    EXPECT_EQ(lek.trescRecptury, p.trescReceptury);
    EXPECT_TRUE(lek.cCito);
    EXPECT_TRUE(lek.receptura);
    // All nine fields are expected empty, although pelne filled most of them and a one-time dose
    // was ticked with text.
    for (const QString& pusty :
         {lek.Dawakowanie, lek.Postac, lek.Dawka, lek.IloscWOpakowaniu, lek.JednostkaMiary,
          lek.Ilosc, lek.calkowitaIloscSubstT, lek.DawkaJednorazowa, lek.DawkaDobowa})
        EXPECT_EQ(pusty, QString());
    EXPECT_FALSE(lek.NieZamieniac);
    EXPECT_FALSE(lek.psychotrop);
}

TEST(RegulyLeku, ZwyklyLekNaRpNieMaTresciCitoDawekAniIlosciSlownie)
{
    PolaLeku p = pelne();
    p.cito = true;
    p.trescReceptury = "coś";
    p.przekroczonaDJ = true;
    p.dawkaJednorazowa = "jedna";
    p.przekroczonaDD = true;
    p.dawkaDobowa = "dwie";
    _LekInfo lek;
    p.ZapiszDo(lek, false);
    EXPECT_EQ(lek.trescRecptury, QString());
    EXPECT_FALSE(lek.cCito);
    EXPECT_EQ(lek.DawkaJednorazowa, QString());
    EXPECT_EQ(lek.DawkaDobowa, QString());
    EXPECT_EQ(lek.calkowitaIloscSubstT, QString());
    EXPECT_FALSE(lek.psychotrop);
    EXPECT_EQ(lek.Dawakowanie, "1x1");
    EXPECT_EQ(lek.IloscWOpakowaniu, "20 szt.");

    // The same lek is saved again. With psychotrop set, the amount in words now appears, so it
    // depends on the flag and not on the field being filled.
    p.psychotrop = true;
    p.ZapiszDo(lek, false);
    EXPECT_TRUE(lek.psychotrop);
    EXPECT_EQ(lek.calkowitaIloscSubstT, "sto miligramów");
}

// Rpw set to true marks the drug psychotropic although p.psychotrop was never set. A dose is kept
// only when its box is ticked, so the daily dose text, with its box unticked, is dropped.
TEST(RegulyLeku, KazdyLekRpwJestPsychotropowyIZachowujeZaznaczoneDawki)
{
    PolaLeku p = pelne();
    p.przekroczonaDJ = true;
    p.dawkaJednorazowa = "dwadzieścia miligramów";
    p.dawkaDobowa = "niezaznaczona";
    _LekInfo lek;
    p.ZapiszDo(lek, true);
    EXPECT_TRUE(lek.psychotrop);
    EXPECT_EQ(lek.DawkaJednorazowa, "dwadzieścia miligramów");
    EXPECT_EQ(lek.DawkaDobowa, QString());
    EXPECT_EQ(lek.calkowitaIloscSubstT, "sto miligramów");
}

// ZLeku ticks a dose box when that dose has text. An odplatnosc of 75% comes back as 100%, while
// 30% is kept.
TEST(RegulyLeku, PolaZLekuZaznaczajaDawkiZTekstemIPoprawiajaOdplatnosc)
{
    _LekInfo lek;
    lek.DawkaDobowa = "trzy";
    lek.odplatnosc = "75%";
    const PolaLeku p = PolaLeku::ZLeku(lek);
    EXPECT_FALSE(p.przekroczonaDJ);
    EXPECT_TRUE(p.przekroczonaDD);
    EXPECT_EQ(p.odplatnosc, "100%");
    lek.odplatnosc = "30%";
    EXPECT_EQ(PolaLeku::ZLeku(lek).odplatnosc, "30%");
}

// Whole part and fraction are joined with "i", and a bare fraction is named by its denominator, as
// in 0,25 giving "dwadzieścia pięć setnych". 5,0 and "2," give whole numbers, while 1,10 keeps
// "dziesięć setnych". A dot acts like a comma, and an empty unit leaves only the number. Empty
// text and 1234567890 both give an empty result.
TEST(KalkulatorSlowny, IloscSlownieZLiczbyIJednostki)
{
    const struct {
        const char* liczba;
        const char* jednostka;
        const char* wynik;
    } przypadki[] = {
        {"2,5", "grama", "dwa i pięć dziesiętnych grama"},
        {"0,25", "gramów", "dwadzieścia pięć setnych gramów"},
        {"1,01", "gramów", "jeden i jedna setna gramów"},
        {"3", "gramów", "trzy gramów"},
        {"0,5", "grama", "pięć dziesiętnych grama"},
        {"0,2", "grama", "dwie dziesiętne grama"},
        {"10,003", "miligramów", "dziesięć i trzy tysięczne miligramów"},
        {"0,0004", "grama", "cztery dziesięciotysięczne grama"},
        {"0,00001", "grama", "jedna stutysięczna grama"},
        {"1,10", "gramów", "jeden i dziesięć setnych gramów"},
        {"7,05", "gramów", "siedem i pięć setnych gramów"},
        {"5,0", "gramów", "pięć gramów"},
        {"2,", "gramy", "dwa gramy"},
        {"1.5", "grama", "jeden i pięć dziesiętnych grama"},
        {"0", "gramów", "zero gramów"},
        {"12", "", "dwanaście"},
        {"", "gramów", ""},
        {"1234567890", "gramów", ""},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(IloscSlownie(QString::fromUtf8(p.liczba), QString::fromUtf8(p.jednostka)),
                  QString::fromUtf8(p.wynik))
            << p.liczba;
}

// The expected results show that a comma followed by a space splits, while "Ab,Cd" stays whole.
// Spaces around the parts are trimmed. The first part is the name, the second the form, and the
// rest, rejoined with bare commas, the strength. Text with fewer than three parts, like Zoloft or
// the Siofor case, stays whole in the name.
TEST(ZrodlaLekow, NazwaZListyRefundacyjnejDzieliSieNaNazwePostacIDawke)
{
    const struct {
        const char* tekst;
        const char* nazwa;
        const char* postac;
        const char* dawka;
    } przypadki[] = {
        {"Abc, tabl., 10 mg, 5 ml", "Abc", "tabl.", "10 mg,5 ml"},
        {"Amotaks, kaps., 500 mg", "Amotaks", "kaps.", "500 mg"},
        {"Zoloft", "Zoloft", "", ""},
        {"Siofor 500, tabl. powl.", "Siofor 500, tabl. powl.", "", ""},
        {"Łetrox 50 , tabl. ,  50 µg", "Łetrox 50", "tabl.", "50 µg"},
        {"Ab,Cd, tabl., 1 g", "Ab,Cd", "tabl.", "1 g"},
        {"Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml, 5 wkł.", "Abasaglar",
         "roztwór do wstrzykiwań", "100 j./ml,3 ml,5 wkł."},
    };
    for (const auto& p : przypadki) {
        QString nazwa, postac, dawka;
        ZrodlaLekow::PodzielNazwe(QString::fromUtf8(p.tekst), nazwa, postac, dawka);
        EXPECT_EQ(nazwa, QString::fromUtf8(p.nazwa)) << p.tekst;
        EXPECT_EQ(postac, QString::fromUtf8(p.postac)) << p.tekst;
        EXPECT_EQ(dawka, QString::fromUtf8(p.dawka)) << p.tekst;
    }
}

// Lower-case "bezpłatny" gives B and "ryczałt" gives R, and the three percentages are kept. A
// capital B, empty text and a leading space all fall back to 100%.
TEST(ZrodlaLekow, OdplatnoscZListyRefundacyjnejPoPierwszymZnaku)
{
    const struct {
        const char* tekst;
        const char* poziom;
    } przypadki[] = {{"bezpłatny", "B"}, {"ryczałt", "R"},      {"30%", "30%"}, {"50%", "50%"},
                     {"100%", "100%"},   {"Bezpłatny", "100%"}, {"", "100%"},   {" 30%", "100%"}};
    for (const auto& p : przypadki)
        EXPECT_EQ(ZrodlaLekow::OdplatnoscRefundacji(QString::fromUtf8(p.tekst)),
                  QString::fromUtf8(p.poziom))
            << p.tekst;
}

// Each source maps a row onto the previous form. From the reimbursement row, unit and quantity
// carry over while dosage is cleared. The Bazyl row drops the compounded flag and turns R into
// 100%. The own-base row with receptura "1" becomes compounded, 75% becomes 100%, and the previous
// unit is not kept.
TEST(ZrodlaLekow, WierszeZrodelDajaPolaLeku)
{
    PolaLeku poprzednie;
    poprzednie.jednostkaMiary = "op.";
    poprzednie.ilosc = "2";
    poprzednie.dawkowanie = "3x1";

    // The record is built in memory with only the columns this case sets, so no database is
    // opened.
    QSqlRecord ref;
    for (const char* k : {"nazwa", "opakowanie", "odplatnosc"})
        ref.append(QSqlField(QLatin1String(k), QMetaType(QMetaType::QString)));
    ref.setValue("nazwa", "Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml");
    ref.setValue("opakowanie", "5 wkł. 3 ml");
    ref.setValue("odplatnosc", "ryczałt");
    // "Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml" splits into name, form and "100 j./ml,3
    // ml", and "ryczałt" becomes R.
    const PolaLeku r = ZrodlaLekow::ZRefundacji(ref, poprzednie);
    EXPECT_EQ(r.nazwa, "Abasaglar");
    EXPECT_EQ(r.postac, "roztwór do wstrzykiwań");
    EXPECT_EQ(r.dawka, "100 j./ml,3 ml");
    EXPECT_EQ(r.iloscWOpakowaniu, "5 wkł. 3 ml");
    EXPECT_EQ(r.odplatnosc, "R");
    EXPECT_EQ(r.jednostkaMiary, "op.");
    EXPECT_EQ(r.ilosc, "2");
    EXPECT_EQ(r.dawkowanie, QString());

    QSqlRecord bazyl;
    for (const char* k : {"NAZWA", "POSTAC", "DAWKA", "OPAKOWANIE"})
        bazyl.append(QSqlField(QLatin1String(k), QMetaType(QMetaType::QString)));
    bazyl.setValue("NAZWA", "Pyralgina");
    bazyl.setValue("POSTAC", "tabl.");
    bazyl.setValue("DAWKA", "500 mg");
    bazyl.setValue("OPAKOWANIE", "12 szt.");
    PolaLeku zRecepturowego = poprzednie;
    zRecepturowego.receptura = true;
    zRecepturowego.odplatnosc = "R";
    const PolaLeku b = ZrodlaLekow::ZBazyl(bazyl, zRecepturowego);
    EXPECT_EQ(b.nazwa, "Pyralgina");
    EXPECT_EQ(b.postac, "tabl.");
    EXPECT_EQ(b.dawka, "500 mg");
    EXPECT_EQ(b.iloscWOpakowaniu, "12 szt.");
    EXPECT_EQ(b.odplatnosc, "100%");
    EXPECT_FALSE(b.receptura);

    QSqlRecord wlasny;
    for (const char* k : {"nazwa", "Postac", "Dawka", "IloscWOpakowaniu", "Dawakowanie",
                          "JednostkaMiary", "Ilosc", "Tresc", "receptura", "odplatnosc"})
        wlasny.append(QSqlField(QLatin1String(k), QMetaType(QMetaType::QString)));
    wlasny.setValue("nazwa", "Maść borna");
    wlasny.setValue("Tresc", "Acidi borici 3,0");
    wlasny.setValue("receptura", "1");
    wlasny.setValue("Ilosc", "1");
    wlasny.setValue("odplatnosc", "75%");
    const PolaLeku w = ZrodlaLekow::ZWlasnej(wlasny, poprzednie);
    EXPECT_EQ(w.nazwa, "Maść borna");
    EXPECT_TRUE(w.receptura);
    EXPECT_EQ(w.trescReceptury, "Acidi borici 3,0");
    EXPECT_EQ(w.odplatnosc, "100%");
    EXPECT_EQ(w.jednostkaMiary, QString());
}

// An empty fixture that gives these tests KestrinTest's file helpers writeFile, readFile and
// tempPath.
class SlownikDawkowaniaTest : public KestrinTest
{
};

// Wczytaj returns the entries sorted, as the first expectation shows. Zapisz merges the list with
// what is on disk at that moment and skips the entries passed as removed.
TEST_F(SlownikDawkowaniaTest, ZapisLaczyWpisyInnejKopiiProgramuIPomijaUsuniete)
{
    const QString plik = writeFile("dawkowanie.txt", "1x1\r\npół tabletki wieczorem\r\n2x1\r\n");
    QStringList lista;
    ASSERT_TRUE(SlownikDawkowania::Wczytaj(lista, plik));
    EXPECT_EQ(lista, QStringList({"1x1", "2x1", "pół tabletki wieczorem"}));

    // Another copy of the program adds an entry meanwhile.
    writeFile("dawkowanie.txt", "1x1\r\npół tabletki wieczorem\r\n2x1\r\n3x1 po jedzeniu\r\n");
    SlownikDawkowania::Dodaj(lista, "1x0x1");
    SlownikDawkowania::Dodaj(lista, "1X1"); // already there, case aside
    // With no removals, the disk's "3x1 po jedzeniu" is merged in and "1x0x1" is added, giving
    // five sorted entries. "1X1" added no duplicate.
    ASSERT_TRUE(SlownikDawkowania::Zapisz(lista, {}, plik));
    QStringList zPliku;
    ASSERT_TRUE(SlownikDawkowania::Wczytaj(zPliku, plik));
    EXPECT_EQ(zPliku,
              QStringList({"1x0x1", "1x1", "2x1", "3x1 po jedzeniu", "pół tabletki wieczorem"}));

    lista.removeAll("2x1");
    // "2x1" is both gone from lista and named as removed. The first save shows that disk entries
    // get merged back, so without the removal list it would return.
    ASSERT_TRUE(SlownikDawkowania::Zapisz(lista, {"2x1"}, plik));
    zPliku.clear();
    SlownikDawkowania::Wczytaj(zPliku, plik);
    EXPECT_FALSE(zPliku.contains("2x1"));
    EXPECT_TRUE(zPliku.contains("3x1 po jedzeniu"));
    // The file is written with CRLF line ends.
    EXPECT_TRUE(readFile(plik).contains("pół tabletki wieczorem\r\n"));
}

// A missing file makes Wczytaj return false and leaves the list as it was rather than emptying it.
TEST_F(SlownikDawkowaniaTest, BrakPlikuNieZmieniaListy)
{
    QStringList lista{"1x1"};
    EXPECT_FALSE(SlownikDawkowania::Wczytaj(lista, tempPath("nie-ma.txt")));
    EXPECT_EQ(lista, QStringList{"1x1"});
}
