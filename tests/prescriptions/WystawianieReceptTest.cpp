/*
 * Tests saving a new prescription through WystawianieRecept::ZapiszNowa against a real data file.
 * It covers taking a number from the pool that matches the prescription's type, and keeping the
 * number, the prescription row and its drug rows all-or-nothing. It also covers skipping
 * numbering, and running out of numbers. Each test gets a fresh patient and two pools, loaded into
 * the in-memory list after they are inserted. One test checks that ZapiszRecepte joins a
 * transaction that is already open, and one checks which fields Kopia resets.
 */
#include "ZBazaRecept.h"

#include "data/ReceptaInfo.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"
#include "prescriptions/WystawianieRecept.h"
#include "settings/Ustawienia.h"

namespace
{

// Drug names count from 1 ("Lek 1", "Lek 2", ...) so a test can match them by position.
_ReceptaInfo receptaZLekami(const char* typ, int lekow)
{
    _ReceptaInfo r;
    r.typRecepty = QString::fromUtf8(typ);
    for (int i = 0; i < lekow; ++i) {
        _LekInfo lek;
        lek.nazwa = QStringLiteral("Lek %1").arg(i + 1);
        r.DodajLek(lek);
    }
    return r;
}

} // namespace

class WystawianieReceptTest : public ZBazaRecept
{
protected:
    void SetUp() override
    {
        ZBazaRecept::SetUp();
        idPacjenta = pacjent("Nowak");
        // Two pools of different types: rp holds numbers 1..3 of the default type and rpw holds
        // 1..2 of type '9'. rpw's two numbers let the exhaustion test run out after two saves.
        rp = pula(1, 3);
        rpw = pula(1, 2, u'9');
        // Must follow the inserts, otherwise the list would not hold the two pools just created.
        ASSERT_TRUE(PuleWBazie(*baza).WczytajPuleNumerow(profil, pule));
    }
    int idPacjenta = -1;
    int rp = -1;
    int rpw = -1;
    _PulaNumerowLista pule;
};

TEST_F(WystawianieReceptTest, NowaReceptaBierzeNumerZPuliSwojegoTypuIZapisujeSieZLekami)
{
    _ReceptaInfo r = receptaZLekami("Rpw", 1);
    QString komunikat;
    ASSERT_TRUE(WystawianieRecept::ZapiszNowa(*baza, pule, false, idPacjenta, r, komunikat))
        << qPrintable(komunikat);
    EXPECT_EQ(r.numer, numer(1, u'9'));
    EXPECT_GT(r.id, 0);
    EXPECT_GT(r.Lek(0).idl, 0);
    // Only the '9' pool advances. The default-type pool still reads an empty numerB, meaning
    // nothing has been taken from it.
    EXPECT_EQ(numerPuli(rpw), numer(1, u'9'));
    EXPECT_EQ(numerPuli(rp), QString());
    EXPECT_EQ(wartosc("select numer from D_RECEPTA where idr=?", {r.id}).toString(), r.numer);
    EXPECT_EQ(ile("D_LEKI"), 1);
    // The in-memory pool list is updated too, not just the database row.
    EXPECT_EQ(pule.Pobierz(pule.ZnajdzPoId(rpw)).numerB, numer(1, u'9'));
}

// The pool number, the prescription and its drug lines stand or fall
// together: a failed drug line leaves no prescription and the number free.
TEST_F(WystawianieReceptTest, NieudanyZapisLekuNieZuzywaNumeruINieZostawiaRecepty)
{
    // With drug-line inserts aborted by the trigger, the second half of the save fails after the
    // prescription row would already have been written.
    zablokujLeki();
    _ReceptaInfo r = receptaZLekami("Rp", 2);
    QString komunikat;
    EXPECT_FALSE(WystawianieRecept::ZapiszNowa(*baza, pule, false, idPacjenta, r, komunikat));
    EXPECT_TRUE(komunikat.startsWith("Nie udało się zapisać recepty w bazie danych."))
        << qPrintable(komunikat);
    // On failure the caller's copy goes back to its unsaved state: id -1 and no number.
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.numer, QString());
    EXPECT_EQ(ile("D_RECEPTA"), 0);
    EXPECT_EQ(ile("D_LEKI"), 0);
    EXPECT_EQ(numerPuli(rp), QString());
    // The in-memory pool is rolled back as well as the database row, so the next save does not
    // skip a number.
    EXPECT_EQ(pule.Pobierz(pule.ZnajdzPoId(rp)).numerB, QString());

    // Saving the same object again takes number 1, which shows the failed attempt gave its number
    // back.
    odblokujLeki();
    ASSERT_TRUE(WystawianieRecept::ZapiszNowa(*baza, pule, false, idPacjenta, r, komunikat));
    EXPECT_EQ(r.numer, numer(1));
    EXPECT_EQ(numerPuli(rp), numer(1));
}

TEST_F(WystawianieReceptTest, ZapisReceptyDolaczaDoOtwartejTransakcji)
{
    ASSERT_TRUE(baza->WykonajSQL("BEGIN IMMEDIATE", false));
    _ReceptaInfo r = receptaZLekami("Rp", 1);
    // Must succeed inside the caller's BEGIN IMMEDIATE rather than opening a transaction of its
    // own.
    ASSERT_TRUE(baza->ZapiszRecepte(idPacjenta, r)) << qPrintable(baza->OstatniBlad());
    // The ROLLBACK removing both the prescription and its drug rows shows that ZapiszRecepte did
    // not commit on its own.
    ASSERT_TRUE(baza->WykonajSQL("ROLLBACK", false));
    EXPECT_EQ(ile("D_RECEPTA"), 0);
    EXPECT_EQ(ile("D_LEKI"), 0);
}

TEST_F(WystawianieReceptTest, BezNumeruPuleZostajaNietkniete)
{
    _ReceptaInfo r = receptaZLekami("Rp", 1);
    QString komunikat;
    // With the fourth argument true, the prescription is saved with no number and pool rp is not
    // touched.
    ASSERT_TRUE(WystawianieRecept::ZapiszNowa(*baza, pule, true, idPacjenta, r, komunikat));
    EXPECT_EQ(r.numer, QString());
    EXPECT_EQ(numerPuli(rp), QString());

    // With NadrukRecept set and an empty pool list, an Rpw prescription still saves, without a
    // number.
    NadrukRecept = true;
    _PulaNumerowLista bezPul;
    _ReceptaInfo w = receptaZLekami("Rpw", 1);
    ASSERT_TRUE(WystawianieRecept::ZapiszNowa(*baza, bezPul, false, idPacjenta, w, komunikat));
    EXPECT_EQ(w.numer, QString());
    EXPECT_EQ(ile("D_RECEPTA"), 2);
}

TEST_F(WystawianieReceptTest, BrakWolnegoNumeruNicNieZapisuje)
{
    for (int i = 0; i < 2; ++i) {
        _ReceptaInfo r = receptaZLekami("Rpw", 1);
        QString k;
        // Uses up both numbers of the '9' pool.
        ASSERT_TRUE(WystawianieRecept::ZapiszNowa(*baza, pule, false, idPacjenta, r, k));
    }
    _ReceptaInfo r = receptaZLekami("Rpw", 1);
    QString komunikat;
    EXPECT_FALSE(WystawianieRecept::ZapiszNowa(*baza, pule, false, idPacjenta, r, komunikat));
    EXPECT_TRUE(
        komunikat.startsWith("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!"))
        << qPrintable(komunikat);
    // The failed third save adds no row.
    EXPECT_EQ(ile("D_RECEPTA"), 2);
}

TEST_F(WystawianieReceptTest, KopiaJestNowaDzisiejszaNiewydrukowanaINiecykliczna)
{
    _ReceptaInfo zrodlo = receptaZLekami("Rpw", 1);
    zrodlo.id = 17;
    zrodlo.numer = numer(5, u'9');
    zrodlo.data = QDate(2024, 1, 2);
    zrodlo.druk = true;
    zrodlo.cykliczna = true;
    zrodlo.uprawnienia = "IB";
    zrodlo.Realizacja = true;
    zrodlo.data_realizacji = QDate(2024, 2, 1);
    zrodlo.id_badRecepta = 3;
    zrodlo.Lek(0).idl = 40;
    // The second argument becomes the copy's id_badRecepta.
    const _ReceptaInfo k = WystawianieRecept::Kopia(zrodlo, 9);
    // Identity, number, date, the printed flag, the cyclic flag and drug ids are reset so the copy
    // saves as a new record. Type, entitlements and the realisation fields are carried over
    // unchanged.
    EXPECT_EQ(k.id, -1);
    EXPECT_EQ(k.numer, QString());
    EXPECT_EQ(k.data, QDate::currentDate());
    EXPECT_FALSE(k.druk);
    EXPECT_FALSE(k.cykliczna);
    EXPECT_EQ(k.id_badRecepta, 9);
    EXPECT_EQ(k.Lek(0).idl, -1);
    EXPECT_EQ(k.Lek(0).nazwa, "Lek 1");
    EXPECT_EQ(k.typRecepty, "Rpw");
    EXPECT_EQ(k.uprawnienia, "IB");
    EXPECT_TRUE(k.Realizacja);
    EXPECT_EQ(k.data_realizacji, QDate(2024, 2, 1));
}
