/*
 * Checks the helper functions for records: how a performer's name and description are built, how a
 * profile is found by id and an examination type by its short name, and how a prescription status
 * is read from eWUŚ reply text.
 */
#include "KestrinTest.h"

#include "data/FunkcjeRekordow.h"

// NazwaWykonawcy always joins first name and surname with one space. OpisWykonawcy leaves out
// empty parts and puts the title in front when there is one.
TEST(BadaniaListaFunkcje, PerformerTexts)
{
    _ReceptaWystawcaInfo p;
    p.LekarzImie = "Anna";
    p.LekarzaNaz = "Żak";
    EXPECT_EQ(NazwaWykonawcy(p), "Anna Żak");
    EXPECT_EQ(OpisWykonawcy(p), "Anna Żak");
    p.LEKARZ_TYTUL = "lek. med.";
    EXPECT_EQ(OpisWykonawcy(p), "lek. med. Anna Żak");
    EXPECT_EQ(OpisWykonawcy(_ReceptaWystawcaInfo()), "");
    // With both names empty, only the joining space is left. OpisWykonawcy gives an empty text in
    // the same case.
    EXPECT_EQ(NazwaWykonawcy(_ReceptaWystawcaInfo()), " ");
}

TEST(BadaniaListaFunkcje, FindsProfilesAndTemplates)
{
    _WystawcyLista profile;
    _ReceptaWystawcaInfo p;
    p.ids = 7;
    profile.Dodaj(p);
    // ZnajdzProfil matches on the profile's ids field. An id with no profile gives nullptr rather
    // than a fallback profile.
    ASSERT_NE(ZnajdzProfil(profile, 7), nullptr);
    EXPECT_EQ(ZnajdzProfil(profile, 8), nullptr);

    _BadaniaTypyLista typy;
    _BadaniaTyp usg;
    usg.idbadtyp = 3;
    usg.nazwaSkrot = "Usg żołądka";
    typy.Dodaj(usg);
    // Uppercase text with Polish letters still finds "Usg żołądka", so the short name is compared
    // without regard to case, diacritics included.
    const _BadaniaTyp* znaleziony = ZnajdzTypBadaniaPoSkrocie(typy, "USG ŻOŁĄDKA");
    ASSERT_NE(znaleziony, nullptr);
    EXPECT_EQ(znaleziony->idbadtyp, 3);
    // The type's number "3" does not find it, because only the short name is searched.
    EXPECT_EQ(ZnajdzTypBadaniaPoSkrocie(typy, "3"), nullptr);
}

TEST(BadaniaListaFunkcje, PrescriptionStatusFromTheEwusText)
{
    const struct {
        const char* tekst;
        bool dn;
        bool brak;
    } przypadki[] = {
        {"", false, false},
        {"Pacjent posiada uprawnienie do świadczeń", false, false},
        {"Pacjent posiada uprawnienie do świadczeń (DN)", true, false},
        {"Pacjent nie posiada uprawnień do świadczeń", false, true},
        {"Błąd komunikacja", false, true},
    };
    // Empty text sets neither flag. Only the "(DN)" suffix sets statusDN. Both a refusal and an
    // unrelated error text count as no entitlement.
    for (const auto& p : przypadki) {
        const StatusRecepty s = StatusRecepty::zTekstu(QString::fromUtf8(p.tekst));
        EXPECT_EQ(s.statusDN, p.dn) << p.tekst;
        EXPECT_EQ(s.brakUprawnien, p.brak) << p.tekst;
    }
}
