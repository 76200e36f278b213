/*
 * Checks that saving drugs and prescriptions writes empty text, not NULL, into the text columns of
 * D_LEKI_BAZA and D_LEKI. One compounded drug and one ordinary drug are saved through
 * LekWlasny::Zapisz, and a prescription is saved through ZapiszRecepte. Each column listed is then
 * queried for NULL rows.
 */
#include "ZBazaRecept.h"

#include "data/ReceptaInfo.h"
#include "prescriptions/LekWlasny.h"

class PusteTekstyLekowTest : public ZBazaRecept
{
protected:
    // Text columns of a table that hold NULL in some row.
    QStringList kolumnyZNull(const QString& tabela, const QStringList& kolumny)
    {
        // Collects the columns that have at least one NULL row, in the order given, so an empty
        // list means every listed column is free of NULL.
        QStringList wynik;
        for (const QString& k : kolumny)
            if (wartosc("select count(*) from " + tabela + " where \"" + k + "\" is null").toInt() >
                0)
                wynik << k;
        return wynik;
    }
};

TEST_F(PusteTekstyLekowTest, PustePolaLekowZapisaneJakoPustyTekstNieNull)
{
    // A compounded drug clears its dosage, form and the rest; an ordinary
    // one was never given a compounded text.
    LekWlasny recepturowy;
    recepturowy.nazwa = "Maść";
    recepturowy.receptura = true;
    recepturowy.Postac = "maść";
    recepturowy.Tresc = "Rp.";
    ASSERT_TRUE(recepturowy.Zapisz(*baza)) << qPrintable(baza->OstatniBlad());
    LekWlasny zwykly;
    zwykly.nazwa = "Apap";
    ASSERT_TRUE(zwykly.Zapisz(*baza)) << qPrintable(baza->OstatniBlad());
    EXPECT_EQ(
        kolumnyZNull("D_LEKI_BAZA", {"nazwa", "Ilosc", "Tresc", "Dawakowanie", "Postac", "Dawka",
                                     "IloscWOpakowaniu", "JednostkaMiary", "odplatnosc"}),
        QStringList());
    // Both rows count here: the compounded drug's "maść" form is cleared on save, and the ordinary
    // drug never had one.
    EXPECT_EQ(wartosc("select count(*) from D_LEKI_BAZA where Postac = ''").toInt(), 2);

    _ReceptaInfo r;
    r.typRecepty = "Rp";
    r.data = QDate(2024, 5, 2);
    _LekInfo lek;
    lek.nazwa = "Apap";
    r.DodajLek(lek);
    // Saving the prescription writes its one drug, Apap, as a row of D_LEKI, which is the table
    // checked next.
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent("Nowak"), r)) << qPrintable(baza->OstatniBlad());
    EXPECT_EQ(
        kolumnyZNull("D_LEKI", {"nazwa", "Dawakowanie", "Postac", "Dawka", "IloscWOpakowaniu",
                                "JednostkaMiary", "Ilosc", "trescRecptury", "calkowitaIloscSubstT",
                                "DawkaJednorazowa", "DawkaDobowa", "odplatnosc"}),
        QStringList());
    // Only the one prescribed drug is in D_LEKI, so exactly one row has an empty unit.
    EXPECT_EQ(wartosc("select count(*) from D_LEKI where JednostkaMiary = ''").toInt(), 1);
}
