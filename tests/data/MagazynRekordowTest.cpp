/*
 * Tests the record store in baza for issuer profiles, patients, examination templates,
 * examinations, prescriptions with drug lines, and phrase dictionaries kept in the global
 * gSlownik. Each test writes rows directly with SQL, as an older copy of the program might have
 * left them, or through the store's save methods. It then reads them back with the load methods
 * and checks fields, order, defaults for NULL or out-of-range columns, and OstatniBlad after
 * failures. Failures are provoked by renaming or dropping tables, deleting rows meanwhile, or an
 * aborting trigger. The date helpers work relative to today, so the prescription filter cases hold
 * on any day.
 */
#include "TestZBaza.h"

#include "data/ListyGlobalne.h"

#include <QSqlQuery>

namespace
{

// Date text in yyyy-MM-dd form, as prescription rows are stored by receptaWBazie.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Today's date, so the filter rows sit at fixed distances from the day the test runs.
QDate dzis()
{
    return QDate::currentDate();
}

class MagazynRekordowTest : public TestZBaza
{
protected:
    int nowyPacjent(const QString& pesel = QString())
    {
        // Inserts a patient named Nowak with the given PESEL and returns the value sql gives back,
        // which the tests use as the new row's id.
        return int(sql("insert into D_PACJENT (nazwisko, pesel) values ('Nowak', ?)", {pesel}));
    }

    // A prescription row written as an older copy of the program may have
    // left it (data may carry a time).
    int receptaWBazie(int pacjent, const QString& numer, const QString& data, bool druk = false,
                      bool cykliczna = false, const QVariant& typ = QStringLiteral("Rp"))
    {
        // druk and cykliczna are stored as 0 or 1, and typ may be a null QVariant to leave
        // typRecepty NULL.
        return int(sql("insert into D_RECEPTA (id_pacjent, numer, data, druk, cykliczna, "
                       "typRecepty) values (?, ?, ?, ?, ?, ?)",
                       {pacjent, numer, data, int(druk), int(cykliczna), typ}));
    }

    // Only the name is set; every other member keeps the default of a new _LekInfo.
    static _LekInfo lek(const QString& nazwa)
    {
        _LekInfo l;
        l.nazwa = nazwa;
        return l;
    }

    // Every one of the sixteen stored members differs from a new line's.
    static _LekInfo pelnyLek()
    {
        // Each bool is set to true and each text to a non-empty value, so a member that is not
        // stored or read back shows up as a mismatch.
        _LekInfo l;
        l.receptura = true;
        l.nazwa = QStringLiteral("Rp. maść salicylowa");
        l.Dawakowanie = QStringLiteral("2 x dziennie");
        l.Postac = QStringLiteral("maść");
        l.Dawka = QStringLiteral("2%");
        l.IloscWOpakowaniu = QStringLiteral("30 g");
        l.JednostkaMiary = QStringLiteral("op.");
        l.Ilosc = QStringLiteral("2");
        l.cCito = true;
        l.NieZamieniac = true;
        // Contains a CR LF pair, so the test also checks that a line break inside the text is
        // kept.
        l.trescRecptury = QStringLiteral("Acidi salicylici 0,6\r\nVaselini ad 30,0");
        l.odplatnosc = QStringLiteral("50%");
        l.psychotrop = true;
        l.calkowitaIloscSubstT = QStringLiteral("sześćset miligramów");
        l.DawkaJednorazowa = QStringLiteral("pół grama");
        l.DawkaDobowa = QStringLiteral("jeden gram");
        return l;
    }

    // Checks all sixteen members with EXPECT, so every differing member is reported; idl is not
    // compared here and is checked separately.
    static void oczekujLeku(const _LekInfo& jest, const _LekInfo& ma)
    {
        EXPECT_EQ(jest.receptura, ma.receptura);
        EXPECT_EQ(jest.nazwa, ma.nazwa);
        EXPECT_EQ(jest.Dawakowanie, ma.Dawakowanie);
        EXPECT_EQ(jest.Postac, ma.Postac);
        EXPECT_EQ(jest.Dawka, ma.Dawka);
        EXPECT_EQ(jest.IloscWOpakowaniu, ma.IloscWOpakowaniu);
        EXPECT_EQ(jest.JednostkaMiary, ma.JednostkaMiary);
        EXPECT_EQ(jest.Ilosc, ma.Ilosc);
        EXPECT_EQ(jest.cCito, ma.cCito);
        EXPECT_EQ(jest.NieZamieniac, ma.NieZamieniac);
        EXPECT_EQ(jest.trescRecptury, ma.trescRecptury);
        EXPECT_EQ(jest.odplatnosc, ma.odplatnosc);
        EXPECT_EQ(jest.psychotrop, ma.psychotrop);
        EXPECT_EQ(jest.calkowitaIloscSubstT, ma.calkowitaIloscSubstT);
        EXPECT_EQ(jest.DawkaJednorazowa, ma.DawkaJednorazowa);
        EXPECT_EQ(jest.DawkaDobowa, ma.DawkaDobowa);
    }

    _ReceptyLista wczytajRecepty(int pacjent, FiltrRecept filtr = FiltrRecept())
    {
        _ReceptyLista lista;
        // A failed read is reported with the store's message, and the list is returned as it
        // stands.
        EXPECT_TRUE(baza->WczytajRecepty(pacjent, lista, filtr)) << qPrintable(baza->OstatniBlad());
        return lista;
    }

    // Reads D_LEKI directly in idl order, bypassing the store, to see exactly which line rows
    // exist for a prescription.
    QStringList nazwyLekow(int idr)
    {
        QStringList nazwy;
        QSqlQuery q(baza->ADOBaza.database());
        q.prepare("select nazwa from D_LEKI where id_recepta=? order by idl");
        q.addBindValue(idr);
        EXPECT_TRUE(q.exec());
        while (q.next())
            nazwy << q.value(0).toString();
        return nazwy;
    }
};

// ---- profiles ----

TEST_F(MagazynRekordowTest, ProfileColumnsThatAreNullOrOutOfRangeLoadAsDefaults)
{
    // Each case pairs raw column values with the values the loaded profile must hold.
    struct Przypadek {
        QVariant badanie;
        int oczekiwaneBadanie;
        QVariant szablonyWlasne;
        int oczekiwaneSzablony;
        QVariant typProfilu;
        int oczekiwanyTyp;
    };
    // Case by case: NULL, 0 and -3 in BADANIE load as -1 while 7 stays 7; SZABLONY_WLASNE keeps
    // only 1 and turns NULL or 2 into 0; TYP_PROFILU keeps 1 and turns NULL into 0.
    const Przypadek przypadki[] = {
        {QVariant(), -1, QVariant(), 0, QVariant(), 0},
        {0, -1, 2, 0, 1, 1},
        {-3, -1, 1, 1, 0, 0},
        {7, 7, 0, 0, QVariant(), 0},
    };
    for (const Przypadek& p : przypadki) {
        // BADANIE_1 is always 12, and BADANIE_2 and BADANIE_3 both receive the case's value.
        const int ids =
            int(sql("insert into D_SWIAD (PROFIL_NAZWA, Nazwa1, NAGLOWEK, BADANIE_1, "
                    "BADANIE_2, BADANIE_3, SZABLONY_WLASNE, TYP_PROFILU) "
                    "values ('Gabinet Łódź', 'Przychodnia', 'nagłówek', 12, ?, ?, ?, ?)",
                    {p.badanie, p.badanie, p.szablonyWlasne, p.typProfilu}));
        _ReceptaWystawcaInfo profil;
        // Preset to values that must be overwritten, showing that loading replaces every field
        // rather than only those that are not NULL.
        profil.pass = QStringLiteral("stare hasło");
        profil.BADANIE_2 = 99;
        // The false flag means the profile is only read and never added.
        ASSERT_TRUE(baza->WczytajProfil(profil, ids, false));
        EXPECT_EQ(profil.ids, ids);
        EXPECT_EQ(profil.PROFIL_NAZWA, "Gabinet Łódź");
        EXPECT_EQ(profil.nazwa1, "Przychodnia");
        EXPECT_EQ(profil.naglowek, "nagłówek");
        EXPECT_TRUE(profil.pass.isEmpty()) << "NULL text reads as empty";
        EXPECT_TRUE(profil.LekarzTelefon.isEmpty());
        EXPECT_EQ(profil.BADANIE_1, 12);
        EXPECT_EQ(profil.BADANIE_2, p.oczekiwaneBadanie);
        EXPECT_EQ(profil.BADANIE_3, p.oczekiwaneBadanie);
        EXPECT_EQ(profil.SZABLONY_WLASNE, p.oczekiwaneSzablony);
        EXPECT_EQ(profil.TYP_PROFILU, p.oczekiwanyTyp);
    }
}

TEST_F(MagazynRekordowTest, MissingProfileKeepsTheRecordAndInsertsNothing)
{
    _ReceptaWystawcaInfo profil;
    profil.ids = 5;
    profil.PROFIL_NAZWA = QStringLiteral("zostaje");
    // A missing id still returns true; only ids is set to -1, the other fields are kept and no row
    // is added.
    ASSERT_TRUE(baza->WczytajProfil(profil, 12345, false));
    EXPECT_EQ(profil.ids, -1);
    EXPECT_EQ(profil.PROFIL_NAZWA, "zostaje");
    EXPECT_EQ(ile("D_SWIAD"), 0);
}

TEST_F(MagazynRekordowTest, AddFlagInsertsANamedProfileWithEmptyPasswordAndGivesItsId)
{
    const int przed = ile("D_SWIAD");
    QList<int> nowe;
    for (int i = 0; i < 2; ++i) {
        _ReceptaWystawcaInfo profil;
        profil.PROFIL_NAZWA = QStringLiteral("nowy profil");
        // With the add flag and id -1 a new row is written with the record's name, and its new id
        // is given back.
        ASSERT_TRUE(baza->WczytajProfil(profil, -1, true)) << qPrintable(baza->OstatniBlad());
        ASSERT_GT(profil.ids, 0);
        EXPECT_EQ(profil.PROFIL_NAZWA, "nowy profil");
        // A new profile gets BADANIE_1 of -1, the same value a 0 or NULL column loads as.
        EXPECT_EQ(profil.BADANIE_1, -1);
        nowe << profil.ids;
    }
    // Two adds give two distinct rows, not one reused row.
    EXPECT_NE(nowe[0], nowe[1]);
    EXPECT_EQ(ile("D_SWIAD"), przed + 2);
    // An empty password, not a missing one.
    EXPECT_EQ(wartosc("select count(*) from D_SWIAD where ids=? and PASS=''", {nowe[0]}).toInt(),
              1);

    // An existing profile is only loaded, even with the add flag.
    _ReceptaWystawcaInfo jeszczeRaz;
    ASSERT_TRUE(baza->WczytajProfil(jeszczeRaz, nowe[1], true));
    EXPECT_EQ(jeszczeRaz.ids, nowe[1]);
    EXPECT_EQ(ile("D_SWIAD"), przed + 2);
}

TEST_F(MagazynRekordowTest, DeletingAProfileTakesItsPoolsAndLeavesItsTemplates)
{
    // The profile gets one pool and one template, so the delete can be checked against both
    // tables.
    const int ids = int(sql("insert into D_SWIAD (PROFIL_NAZWA) values ('do usunięcia')"));
    sql("insert into D_PULE (id_profil, numerP) values (?, '1')", {ids});
    sql("insert into D_BADANIA_TYP (id_profil, nazwa) values (?, 'USG')", {ids});
    ASSERT_TRUE(baza->UsunProfil(ids));
    EXPECT_EQ(ile("D_SWIAD"), 0);
    EXPECT_EQ(ile("D_PULE"), 0);
    // The template's id_profil points at the deleted profile, yet the row remains.
    EXPECT_EQ(ile("D_BADANIA_TYP"), 1);
}

TEST_F(MagazynRekordowTest, ProfileListHoldsTheShortRecordsInRowOrder)
{
    const int pierwszy = int(
        sql("insert into D_SWIAD (PROFIL_NAZWA, PROFIL_NR, NAGLOWEK, Nazwa1, Nazwa6, ID_OU_SW, "
            "LekarzImie, LekarzaNaz, LEKARZ_TYTUL, BADANIE_1, BADANIE_2, TYP_PROFILU, PASS, "
            "Pieczatka, logoBadanie, STOPKA, LekarzPWZ, LekarzTelefon, LekarzSpecjalizacja, "
            "SZABLONY_WLASNE) values ('Gabinet Łódź', '7', 'nagłówek', 'Przychodnia', 'tel.', "
            "'123', 'Anna', 'Żak', 'lek.', 4, 0, 1, 'tajne', 'pieczątka', 'logo.png', 'stopka', "
            "'1234567', '600', 'radiologia', 1)"));
    const int drugi = int(sql("insert into D_SWIAD (PROFIL_NAZWA) values ('Poradnia')"));

    _WystawcyLista lista;
    ASSERT_TRUE(baza->WczytajProfile(lista)) << qPrintable(baza->OstatniBlad());
    ASSERT_EQ(lista.Ilosc(), 2);
    const _ReceptaWystawcaInfo& p = lista.Pobierz(0);
    EXPECT_EQ(p.ids, pierwszy);
    EXPECT_EQ(p.PROFIL_NAZWA, "Gabinet Łódź");
    EXPECT_EQ(p.PROFIL_NR, "7");
    EXPECT_EQ(p.naglowek, "nagłówek");
    EXPECT_EQ(p.nazwa1, "Przychodnia");
    EXPECT_EQ(p.nazwa6, "tel.");
    EXPECT_EQ(p.ID_OU_SW, "123");
    EXPECT_EQ(p.LekarzImie, "Anna");
    EXPECT_EQ(p.LekarzaNaz, "Żak");
    EXPECT_EQ(p.LEKARZ_TYTUL, "lek.");
    EXPECT_EQ(p.BADANIE_1, 4);
    // BADANIE_2 is 0 in the row and loads as -1, and BADANIE_3 is NULL and loads as -1, the same
    // as for a single profile.
    EXPECT_EQ(p.BADANIE_2, -1);
    EXPECT_EQ(p.BADANIE_3, -1);
    EXPECT_EQ(p.TYP_PROFILU, 1);
    // What only the profile itself needs stays in the file.
    EXPECT_TRUE(p.pass.isEmpty());
    EXPECT_TRUE(p.Pieczatka.isEmpty());
    EXPECT_TRUE(p.logoBadanie.isEmpty());
    EXPECT_TRUE(p.STOPKA.isEmpty());
    EXPECT_TRUE(p.LekarzPWZ.isEmpty());
    EXPECT_TRUE(p.LekarzTelefon.isEmpty());
    EXPECT_TRUE(p.LekarzSpecjalizacja.isEmpty());
    // The row holds 1, yet the list shows 0 because this column is not read for the list.
    EXPECT_EQ(p.SZABLONY_WLASNE, 0);
    EXPECT_EQ(lista.Pobierz(1).ids, drugi);
    EXPECT_EQ(lista.Pobierz(1).PROFIL_NAZWA, "Poradnia");
}

TEST_F(MagazynRekordowTest, ProfileListThatCannotBeReadIsEmptyAndSaysWhyInPolish)
{
    sql("insert into D_SWIAD (PROFIL_NAZWA) values ('Gabinet')");
    _WystawcyLista lista;
    // An entry placed beforehand shows that a failed read leaves the list empty rather than
    // unchanged.
    lista.Dodaj(_ReceptaWystawcaInfo());
    // Renaming the table makes the select fail without touching any other table.
    sql("alter table D_SWIAD rename to D_SWIAD_X");
    EXPECT_FALSE(baza->WczytajProfile(lista));
    EXPECT_EQ(lista.Ilosc(), 0);
    EXPECT_TRUE(baza->OstatniBlad().startsWith("Baza danych zgłosiła błąd.\n\n("))
        << qPrintable(baza->OstatniBlad());
}

// ---- patients ----

TEST_F(MagazynRekordowTest, PatientByPeselTakesTheFirstRowAndSurvivesAQuote)
{
    // The PESEL contains an apostrophe, which must not break the lookup statement.
    const QString pesel = QStringLiteral("80'01011234");
    const int pierwszy = int(sql("insert into D_PACJENT (imie, nazwisko, pesel, proF, przewlekle) "
                                 "values ('Anna', 'Żak', ?, 1, 'P')",
                                 {pesel}));
    // A second row with the same PESEL and a higher id; the lookup with the flag must still return
    // the first row.
    sql("insert into D_PACJENT (imie, pesel) values ('Druga', ?)", {pesel});

    _PacjentInfo pacjent;
    pacjent.pesel = pesel;
    ASSERT_TRUE(baza->WczytajPacjenta(pacjent, true));
    EXPECT_EQ(pacjent.idp, pierwszy);
    EXPECT_EQ(pacjent.imie, "Anna");
    EXPECT_EQ(pacjent.nazwisko, "Żak");
    EXPECT_TRUE(pacjent.proF);
    EXPECT_FALSE(pacjent.proA);
    EXPECT_EQ(pacjent.przewlekle, "P");
    EXPECT_TRUE(pacjent.uprawnienia.isEmpty()) << "a NULL column reads as empty text";
    EXPECT_EQ(ile("D_PACJENT"), 2);

    // Without the flag the key decides.
    _PacjentInfo poKluczu;
    // The id of the second row with the first row's PESEL: without the flag the id is used and the
    // PESEL is ignored.
    poKluczu.idp = pierwszy + 1;
    poKluczu.pesel = pesel;
    ASSERT_TRUE(baza->WczytajPacjenta(poKluczu, false));
    EXPECT_EQ(poKluczu.imie, "Druga");
}

TEST_F(MagazynRekordowTest, UnknownPatientWithoutPeselIsReset)
{
    _PacjentInfo pacjent;
    pacjent.idp = 77;
    pacjent.imie = QStringLiteral("Jan");
    pacjent.oddzialNFZ = QStringLiteral("07");
    // The second round starts from the record the first round reset, so both flag values are seen
    // to reset and neither inserts a row.
    for (bool poPeselu : {false, true}) {
        ASSERT_TRUE(baza->WczytajPacjenta(pacjent, poPeselu));
        EXPECT_EQ(pacjent.idp, -1);
        EXPECT_TRUE(pacjent.imie.isEmpty());
        // A reset record gets "X" as its NFZ branch, not an empty text.
        EXPECT_EQ(pacjent.oddzialNFZ, "X");
    }
    EXPECT_EQ(ile("D_PACJENT"), 0);
}

TEST_F(MagazynRekordowTest, UnknownPatientWithPeselIsStoredWithEveryField)
{
    _PacjentInfo pacjent;
    pacjent.pesel = QStringLiteral("02270803628");
    pacjent.imie = QStringLiteral("Łucja");
    pacjent.nazwisko = QStringLiteral("Gęś-Źdźbło");
    pacjent.data_ur = QStringLiteral("08-07-2002");
    pacjent.miejscowosc = QStringLiteral("Kraków");
    pacjent.kod = QStringLiteral("30-001");
    pacjent.ulica = QStringLiteral("Długa");
    pacjent.numerDomu = QStringLiteral("5");
    pacjent.mumerMieszkania = QStringLiteral("12");
    pacjent.uprawnienia = QStringLiteral("IB");
    pacjent.oddzialNFZ = QStringLiteral("06");
    pacjent.telefon = QStringLiteral("600 100 200");
    pacjent.innyDokument = QStringLiteral("ABC123456");
    pacjent.proF = true;
    pacjent.proA = true;
    pacjent.przewlekle = QStringLiteral("P");
    // A copy is kept because the call writes the new id into pacjent.
    const _PacjentInfo zapisany = pacjent;

    // idp -1 and no row with that PESEL: stored even without the flag.
    ASSERT_TRUE(baza->WczytajPacjenta(pacjent, false)) << qPrintable(baza->OstatniBlad());
    ASSERT_GT(pacjent.idp, 0);
    EXPECT_EQ(ile("D_PACJENT"), 1);

    _PacjentInfo wczytany;
    wczytany.idp = pacjent.idp;
    // Read back by id alone, so every field below must come from the row, not from the record
    // passed in.
    ASSERT_TRUE(baza->WczytajPacjenta(wczytany, false));
    EXPECT_EQ(wczytany.pesel, zapisany.pesel);
    EXPECT_EQ(wczytany.imie, zapisany.imie);
    EXPECT_EQ(wczytany.nazwisko, zapisany.nazwisko);
    EXPECT_EQ(wczytany.data_ur, zapisany.data_ur);
    EXPECT_EQ(wczytany.miejscowosc, zapisany.miejscowosc);
    EXPECT_EQ(wczytany.kod, zapisany.kod);
    EXPECT_EQ(wczytany.ulica, zapisany.ulica);
    EXPECT_EQ(wczytany.numerDomu, zapisany.numerDomu);
    EXPECT_EQ(wczytany.mumerMieszkania, zapisany.mumerMieszkania);
    EXPECT_EQ(wczytany.uprawnienia, zapisany.uprawnienia);
    EXPECT_EQ(wczytany.oddzialNFZ, zapisany.oddzialNFZ);
    EXPECT_EQ(wczytany.telefon, zapisany.telefon);
    EXPECT_EQ(wczytany.innyDokument, zapisany.innyDokument);
    EXPECT_EQ(wczytany.proF, zapisany.proF);
    EXPECT_EQ(wczytany.proA, zapisany.proA);
    EXPECT_EQ(wczytany.przewlekle, zapisany.przewlekle);

    // Looked up by PESEL afterwards: found, not stored again.
    _PacjentInfo ponownie;
    ponownie.pesel = zapisany.pesel;
    // With the flag the row stored above is found by PESEL and no second row is added.
    ASSERT_TRUE(baza->WczytajPacjenta(ponownie, true));
    EXPECT_EQ(ponownie.idp, pacjent.idp);
    EXPECT_EQ(ile("D_PACJENT"), 1);
}

TEST_F(MagazynRekordowTest, PeselLookUpGivesTheOldestPatientOrNone)
{
    const int pierwszy = nowyPacjent("80010112345");
    nowyPacjent("80010112345");
    nowyPacjent("90010112345");
    const struct {
        const char* pesel;
        int idp;
    } przypadki[] = {{"80010112345", pierwszy},
                     {"90010112345", pierwszy + 2},
                     {"8001011234", -1},
                     {"80'01011234", -1}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.pesel);
        // Preset to 12345 to show that the id is overwritten with -1 when nothing is found.
        int idp = 12345;
        ASSERT_TRUE(baza->IdPacjentaZPeselem(QString::fromUtf8(p.pesel), idp))
            << qPrintable(baza->OstatniBlad());
        EXPECT_EQ(idp, p.idp);
    }
    EXPECT_EQ(ile("D_PACJENT"), 3);

    // With the table renamed the lookup fails, sets idp to -1 and reports the database error in
    // Polish.
    sql("alter table D_PACJENT rename to D_PACJENT_X");
    int idp = 12345;
    EXPECT_FALSE(baza->IdPacjentaZPeselem("80010112345", idp));
    EXPECT_EQ(idp, -1);
    EXPECT_TRUE(baza->OstatniBlad().startsWith("Baza danych zgłosiła błąd.\n\n("));
}

// ---- examination templates ----

TEST_F(MagazynRekordowTest, TemplatesOfOneProfileOrAllInPolishNameOrder)
{
    // Inserts a template with the first three characters of the name as its short name, photos on,
    // fields a, b and c, and an RTF template text.
    auto szablon = [this](int profil, const QString& nazwa, bool aktywne) {
        return int(sql("insert into D_BADANIA_TYP (id_profil, nazwaSkrot, nazwa, zdjecia, pole1, "
                       "pole2, pole3, aktywne, szablon) values (?, ?, ?, 1, 'a', 'b', 'c', ?, "
                       "'{\\rtf1 x}')",
                       {profil, nazwa.left(3), nazwa, int(aktywne)}));
    };
    szablon(1, "Mammografia", true);
    const int lokiec = szablon(1, "Łokieć", false);
    szablon(1, "lewy bark", true);
    szablon(2, "Żołądek", true);
    szablon(2, "ablacja", true);

    _BadaniaTypyLista lista;
    ASSERT_TRUE(baza->WczytajTypyBadan(1, lista, false));
    QStringList nazwy;
    for (const _BadaniaTyp& t : lista)
        nazwy << t.nazwa;
    // Only profile 1, sorted without regard to case, with Ł between L and M.
    EXPECT_EQ(nazwy, (QStringList{"lewy bark", "Łokieć", "Mammografia"}));

    // ZnajdzPoId returns a position in the list, which Pobierz then uses.
    const _BadaniaTyp& t = lista.Pobierz(lista.ZnajdzPoId(lokiec));
    EXPECT_EQ(t.id_profil, 1);
    EXPECT_EQ(t.nazwaSkrot, "Łok");
    EXPECT_TRUE(t.zdjecia);
    EXPECT_FALSE(t.aktywne) << "inactive templates are listed too";
    EXPECT_EQ(t.pole1 + t.pole2 + t.pole3, "abc");
    EXPECT_EQ(t.szablon, "{\\rtf1 x}");

    // The all flag ignores the profile id; the list is emptied first.
    ASSERT_TRUE(baza->WczytajTypyBadan(1, lista, true));
    nazwy.clear();
    for (const _BadaniaTyp& x : lista)
        nazwy << x.nazwa;
    // The earlier contents are gone and both profiles are listed in one Polish order, from
    // "ablacja" to "Żołądek".
    EXPECT_EQ(nazwy, (QStringList{"ablacja", "lewy bark", "Łokieć", "Mammografia", "Żołądek"}));
}

TEST_F(MagazynRekordowTest, TemplateIsInsertedForItsOwnerAndUpdatedWithoutIt)
{
    _BadaniaTyp typ;
    typ.id_profil = 3;
    typ.nazwaSkrot = QStringLiteral("USG");
    typ.nazwa = QStringLiteral("Badanie USG jamy brzusznej");
    typ.pole1 = QStringLiteral("Rozpoznanie");
    typ.zdjecia = true;
    // The first save inserts and writes the new id back into the record.
    ASSERT_TRUE(baza->ZapiszTypBadania(typ)) << qPrintable(baza->OstatniBlad());
    ASSERT_GT(typ.idbadtyp, 0);
    const QString wiersz = "select id_profil || '|' || nazwaSkrot || '|' || nazwa || '|' || "
                           "pole1 || '|' || pole2 || '|' || pole3 || '|' || zdjecia || '|' || "
                           "aktywne || '|' || szablon from D_BADANIA_TYP where idbadtyp=?";
    // Texts left empty are stored as empty text, so the concatenation is not NULL.
    EXPECT_EQ(wartosc(wiersz, {typ.idbadtyp}).toString(),
              "3|USG|Badanie USG jamy brzusznej|Rozpoznanie|||1|0|");

    typ.id_profil = 8; // the owner is not changed by an edit
    typ.nazwaSkrot = QStringLiteral("USG 2");
    typ.pole3 = QStringLiteral("Uwagi");
    typ.zdjecia = false;
    typ.aktywne = true;
    typ.szablon = QStringLiteral("{\\rtf1 opis}");
    const int id = typ.idbadtyp;
    // With an id already set the save updates the row in place; the id stays and id_profil remains
    // 3.
    ASSERT_TRUE(baza->ZapiszTypBadania(typ)) << qPrintable(baza->OstatniBlad());
    EXPECT_EQ(typ.idbadtyp, id);
    EXPECT_EQ(wartosc(wiersz, {id}).toString(),
              "3|USG 2|Badanie USG jamy brzusznej|Rozpoznanie||Uwagi|0|1|{\\rtf1 opis}");
    EXPECT_EQ(ile("D_BADANIA_TYP"), 1);

    // Deleted meanwhile by another copy of the program: a failure, nothing inserted.
    sql("delete from D_BADANIA_TYP");
    // The update finds no row, so the save fails with a Polish message, keeps the id and does not
    // insert the template again.
    EXPECT_FALSE(baza->ZapiszTypBadania(typ));
    EXPECT_EQ(typ.idbadtyp, id);
    EXPECT_EQ(baza->OstatniBlad(), "Zapisywany wiersz nie istnieje już w bazie danych.");
    EXPECT_EQ(ile("D_BADANIA_TYP"), 0);
}

// ---- examinations ----

TEST_F(MagazynRekordowTest, ExaminationsNewestFirstWithThePrintNameRule)
{
    const int pacjent = nowyPacjent();
    // Inserts an examination of this patient with NOWY_TYP and id_profil NULL and the given date,
    // typ and print name.
    auto badanie = [&](const QString& data, const QVariant& typ, const QVariant& wydruk) {
        return int(sql("insert into D_BADANIA (id_pacjent, nazwa, data, typ, NOWY_TYP, "
                       "NAZWA_WYDRUK, id_profil) values (?, 'usg żołądka', ?, ?, NULL, ?, NULL)",
                       {pacjent, data, typ, wydruk}));
    };
    const int bezTypu = badanie("2024-03-05", QVariant(), QVariant());
    const int wbudowane = badanie("2024-03-05T14:30:00", 2, QString(""));
    const int wlasnaNazwa = badanie("2023-01-01", 2, QStringLiteral("Badanie USG"));
    const int najnowsze = badanie("2024-06-01", 0, QVariant());
    // An examination of another patient must not appear in this list.
    sql("insert into D_BADANIA (id_pacjent, nazwa) values (?, 'cudze')", {nowyPacjent()});

    _ReceptyLista lista;
    ASSERT_TRUE(baza->WczytajBadania(pacjent, lista));
    ASSERT_EQ(lista.Ilosc(), 4);
    // Order is by date, newest first: June, then the two March rows, then the 2023 row.
    EXPECT_EQ(lista.Pobierz(0).id, najnowsze);
    // Same day: the later key first.
    EXPECT_EQ(lista.Pobierz(1).id, wbudowane);
    EXPECT_EQ(lista.Pobierz(2).id, bezTypu);
    EXPECT_EQ(lista.Pobierz(3).id, wlasnaNazwa);

    // With typ 0 or 2 and an empty or NULL print name, the name is printed in capitals.
    EXPECT_EQ(lista.Pobierz(0).NAZWA_WYDRUK, "USG ŻOŁĄDKA") << "typ 0 is a built-in kind too";
    EXPECT_EQ(lista.Pobierz(1).NAZWA_WYDRUK, "USG ŻOŁĄDKA");
    // The stored time of day is dropped and only the date is kept.
    EXPECT_EQ(lista.Pobierz(1).data, QDate(2024, 3, 5));
    // With typ NULL the name is printed as stored, and typ, NOWY_TYP and id_profil load as -1, -1
    // and 0.
    EXPECT_EQ(lista.Pobierz(2).NAZWA_WYDRUK, "usg żołądka");
    EXPECT_EQ(lista.Pobierz(2).typ, -1);
    EXPECT_EQ(lista.Pobierz(2).NOWY_TYP, -1);
    EXPECT_EQ(lista.Pobierz(2).id_profil, 0);
    // A print name that is set is used as stored, while the examination's own name stays
    // unchanged.
    EXPECT_EQ(lista.Pobierz(3).NAZWA_WYDRUK, "Badanie USG");
    EXPECT_EQ(lista.Pobierz(3).nazwa, "usg żołądka");
}

TEST_F(MagazynRekordowTest, ExaminationIsStoredOnceWithItsDocumentsAndGetsItsId)
{
    const int pacjent = nowyPacjent();
    _ReceptaInfo badanie;
    badanie.nazwa = QStringLiteral("Konsultacja");
    badanie.data = QDate(2024, 2, 29);
    badanie.opis = QStringLiteral("{\\rtf1 opis}");
    badanie.typ = -1;
    badanie.NOWY_TYP = 17;
    badanie.id_profil = 3;
    badanie.NAZWA_WYDRUK = QStringLiteral("Konsultacja lekarska");
    P_DocFile dokument;
    // Quotes and a dollar sign in the name check that the document list survives the trip through
    // its text form.
    dokument.nazwa = QStringLiteral("wynik \"krwi\" $ 1.pdf");
    dokument.data = QStringLiteral("01-03-2024");
    dokument.plik = QStringLiteral("{ABC}.pdf");
    badanie.dokumenty.Dodaj(dokument);

    ASSERT_TRUE(baza->ZapiszBadanie(pacjent, badanie)) << qPrintable(baza->OstatniBlad());
    ASSERT_GT(badanie.id, 0);
    // The DOKUMENTY column holds exactly the list's DoTekstu text.
    EXPECT_EQ(wartosc("select DOKUMENTY from D_BADANIA").toString(), badanie.dokumenty.DoTekstu());

    badanie.opis = QStringLiteral("{\\rtf1 poprawiony}");
    const int id = badanie.id;
    // The second save updates the same row: the id is kept and there is still one row.
    ASSERT_TRUE(baza->ZapiszBadanie(pacjent, badanie));
    EXPECT_EQ(badanie.id, id);
    EXPECT_EQ(ile("D_BADANIA"), 1);

    _ReceptyLista lista;
    ASSERT_TRUE(baza->WczytajBadania(pacjent, lista));
    ASSERT_EQ(lista.Ilosc(), 1);
    const _ReceptaInfo& b = lista.Pobierz(0);
    EXPECT_EQ(b.opis, "{\\rtf1 poprawiony}");
    EXPECT_EQ(b.data, QDate(2024, 2, 29));
    EXPECT_EQ(b.typ, -1);
    EXPECT_EQ(b.NOWY_TYP, 17);
    EXPECT_EQ(b.id_profil, 3);
    EXPECT_EQ(b.NAZWA_WYDRUK, "Konsultacja lekarska");
    ASSERT_EQ(b.dokumenty.Ilosc(), 1);
    EXPECT_EQ(b.dokumenty.Pobierz(0).nazwa, dokument.nazwa);
    EXPECT_EQ(b.dokumenty.Pobierz(0).plik, dokument.plik);

    // Deleted meanwhile: the save fails and brings nothing back.
    ASSERT_TRUE(baza->UsunBadanie(id));
    // Once the row has been deleted, the save fails, keeps the id and does not add the row back.
    EXPECT_FALSE(baza->ZapiszBadanie(pacjent, badanie));
    EXPECT_EQ(badanie.id, id);
    EXPECT_EQ(ile("D_BADANIA"), 0);
}

// ---- prescriptions ----

TEST_F(MagazynRekordowTest, PrescriptionFilterRangesAndFlags)
{
    const int pacjent = nowyPacjent();
    // Today with a time of day, so the range filters must compare by date, not by full timestamp.
    const QString teraz = dzis().toString(Qt::ISODate) + QLatin1String("T14:30:00");
    // numer names each row: what it is, printed (d) and cyclic (c) as given.
    receptaWBazie(pacjent, "rok+", iso(dzis().addYears(-1).addDays(-1)), false, true);
    receptaWBazie(pacjent, "rok", iso(dzis().addYears(-1)), true, false);
    receptaWBazie(pacjent, "miesiac+", iso(dzis().addMonths(-1).addDays(-1)), false, false);
    receptaWBazie(pacjent, "miesiac", iso(dzis().addMonths(-1)), true, true);
    receptaWBazie(pacjent, "wczoraj", iso(dzis().addDays(-1)), false, false);
    receptaWBazie(pacjent, "dzis-druk", iso(dzis()), true, false);
    receptaWBazie(pacjent, "dzis-1430", teraz, false, false);
    receptaWBazie(pacjent, "jutro-druk-cykl", iso(dzis().addDays(1)), true, true);
    receptaWBazie(nowyPacjent(), "cudza", iso(dzis()));

    struct Przypadek {
        int zakres;
        bool cykliczne;
        bool doWydruku;
        QStringList oczekiwane;
    };
    // Newest first; this is the order of every expected list below.
    const QStringList wszystkie = {"jutro-druk-cykl", "dzis-1430", "dzis-druk", "wczoraj",
                                   "miesiac",         "miesiac+",  "rok",       "rok+"};
    // Range 0 keeps every date; 1 keeps today and later; 2 goes back a month, including the edge
    // day; 3 goes back a year, including the edge day. Either flag alone changes nothing, as the
    // cases with one flag show. With both flags set, rows that are printed but not cyclic are
    // dropped, e.g. "dzis-druk" and "rok".
    const Przypadek przypadki[] = {
        {0, false, false, wszystkie},
        {0, true, false, wszystkie},
        {0, false, true, wszystkie},
        {0, true, true, {"jutro-druk-cykl", "dzis-1430", "wczoraj", "miesiac", "miesiac+", "rok+"}},
        {1, false, false, {"jutro-druk-cykl", "dzis-1430", "dzis-druk"}},
        {1, true, true, {"jutro-druk-cykl", "dzis-1430"}},
        {2, false, false, {"jutro-druk-cykl", "dzis-1430", "dzis-druk", "wczoraj", "miesiac"}},
        {2, true, true, {"jutro-druk-cykl", "dzis-1430", "wczoraj", "miesiac"}},
        {3,
         false,
         false,
         {"jutro-druk-cykl", "dzis-1430", "dzis-druk", "wczoraj", "miesiac", "miesiac+", "rok"}},
        {3, true, true, {"jutro-druk-cykl", "dzis-1430", "wczoraj", "miesiac", "miesiac+"}},
        {3,
         true,
         false,
         {"jutro-druk-cykl", "dzis-1430", "dzis-druk", "wczoraj", "miesiac", "miesiac+", "rok"}},
    };
    for (const Przypadek& p : przypadki) {
        FiltrRecept filtr;
        filtr.zakresDat = p.zakres;
        filtr.tylkoCykliczne = p.cykliczne;
        filtr.tylkoDoWydruku = p.doWydruku;
        QStringList numery;
        // The patient's rows are read with this filter, and their numbers are compared in order.
        for (const _ReceptaInfo& r : wczytajRecepty(pacjent, filtr))
            numery << r.numer;
        EXPECT_EQ(numery, p.oczekiwane)
            << "zakres " << p.zakres << ", flagi " << p.cykliczne << p.doWydruku;
    }
}

TEST_F(MagazynRekordowTest, FilterStartsWithEverything)
{
    const FiltrRecept filtr;
    // A default filter has range 0 and both flags off, so it keeps every prescription.
    EXPECT_EQ(filtr.zakresDat, 0);
    EXPECT_FALSE(filtr.tylkoCykliczne);
    EXPECT_FALSE(filtr.tylkoDoWydruku);
}

TEST_F(MagazynRekordowTest, PrescriptionIsListedOnceWithItsDrugLinesInOrder)
{
    const int pacjent = nowyPacjent();
    // typRecepty is NULL in this row and loads as "Rp".
    const int bezLekow = receptaWBazie(pacjent, "pusta", "2024-01-02", false, false, QVariant());
    const int zLekami = receptaWBazie(pacjent, "trzy", "2024-01-01", true, true, "Rpw");
    // Lowercase "rpw" also loads as "Rp", because only the exact text "Rpw" is kept.
    const int rpw = receptaWBazie(pacjent, "male", "2023-01-01", false, false, "rpw");
    // Fills the columns receptaWBazie leaves out, so the checks below cover the whole prescription
    // record.
    sql("update D_RECEPTA set proF=1, Realizacja=1, data_realizacji='2024-01-15', "
        "przewlekle='P', uprawnienia='IB', oddzialNFZ='07', id_badRecepta=41 where idr=?",
        {zLekami});
    for (const char* nazwa : {"Apap", "Ibuprom", "Rutinoscorbin"})
        sql("insert into D_LEKI (id_recepta, nazwa) values (?, ?)", {zLekami, nazwa});

    const _ReceptyLista lista = wczytajRecepty(pacjent);
    // Newest first: 2024-01-02, then 2024-01-01, then 2023.
    ASSERT_EQ(lista.Ilosc(), 3);
    EXPECT_EQ(lista.Pobierz(0).id, bezLekow);
    EXPECT_EQ(lista.Pobierz(0).LiczbaLekow(), 0);
    EXPECT_EQ(lista.Pobierz(0).typRecepty, "Rp");

    const _ReceptaInfo& r = lista.Pobierz(1);
    EXPECT_EQ(r.id, zLekami);
    QStringList nazwy;
    for (const _LekInfo& l : r.leki)
        nazwy << l.nazwa;
    EXPECT_EQ(nazwy, (QStringList{"Apap", "Ibuprom", "Rutinoscorbin"}));
    EXPECT_TRUE(r.leki[0].Dawakowanie.isEmpty()) << "columns, not a new line's sample values";
    EXPECT_EQ(r.typRecepty, "Rpw");
    EXPECT_EQ(r.data, QDate(2024, 1, 1));
    EXPECT_TRUE(r.druk);
    EXPECT_TRUE(r.cykliczna);
    EXPECT_TRUE(r.proF);
    EXPECT_FALSE(r.proA);
    EXPECT_TRUE(r.Realizacja);
    EXPECT_EQ(r.data_realizacji, QDate(2024, 1, 15));
    EXPECT_EQ(r.przewlekle, "P");
    EXPECT_EQ(r.uprawnienia, "IB");
    EXPECT_EQ(r.oddzialNFZ, "07");
    EXPECT_EQ(r.id_badRecepta, 41);

    EXPECT_EQ(lista.Pobierz(2).id, rpw);
    EXPECT_EQ(lista.Pobierz(2).typRecepty, "Rp") << "only \"Rpw\" itself stays Rpw";

    // The lookups give the stored elements themselves.
    _ReceptyLista kopia = lista;
    _ReceptaInfo* znaleziona = ZnajdzRecepte(kopia, zLekami);
    ASSERT_EQ(znaleziona, &kopia.Pobierz(1));
    // An unknown prescription id, or line id -1, gives nullptr.
    EXPECT_EQ(ZnajdzRecepte(kopia, 999), nullptr);
    const int idl = znaleziona->leki[1].idl;
    EXPECT_EQ(ZnajdzLek(*znaleziona, idl), &znaleziona->leki[1]);
    EXPECT_EQ(ZnajdzLek(*znaleziona, -1), nullptr);
}

TEST_F(MagazynRekordowTest, PrescriptionsOfAnOlderFileWithCapitalisedColumnsAndAFailedRead)
{
    const int pacjent = nowyPacjent();
    const int idr = receptaWBazie(pacjent, "stara", "2024-02-03", false, true);
    // Renaming the column to capitals reproduces an older file, and reading must still find the
    // name.
    sql("alter table D_LEKI rename column nazwa to NAZWA");
    sql("insert into D_LEKI (id_recepta, NAZWA, Ilosc) values (?, 'Apap', '2')", {idr});
    const _ReceptyLista lista = wczytajRecepty(pacjent);
    ASSERT_EQ(lista.Ilosc(), 1);
    ASSERT_EQ(lista.Pobierz(0).LiczbaLekow(), 1);
    EXPECT_EQ(lista.Pobierz(0).Lek(0).nazwa, "Apap");
    EXPECT_EQ(lista.Pobierz(0).Lek(0).Ilosc, "2");
    EXPECT_TRUE(lista.Pobierz(0).cykliczna);

    // A read that fails says so, in Polish with SQLite's reason.
    sql("drop table D_LEKI");
    _ReceptyLista nieudana;
    EXPECT_FALSE(baza->WczytajRecepty(pacjent, nieudana, FiltrRecept()));
    EXPECT_TRUE(baza->OstatniBlad().contains("D_LEKI")) << qPrintable(baza->OstatniBlad());
    EXPECT_EQ(nieudana.Ilosc(), 0);
}

TEST_F(MagazynRekordowTest, SavingANewPrescriptionTwiceMakesOneRowOfEach)
{
    const int pacjent = nowyPacjent();
    _ReceptaInfo recepta;
    recepta.numer = QStringLiteral("0100000100000000000188");
    recepta.data = QDate(2024, 5, 6);
    recepta.typRecepty = QStringLiteral("Rpw");
    recepta.cykliczna = true;
    recepta.id_badRecepta = 12;
    recepta.DodajLek(pelnyLek());
    recepta.DodajLek(lek("Apap"));

    // The first save gives ids to the prescription and its lines, in line order.
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, recepta)) << qPrintable(baza->OstatniBlad());
    ASSERT_GT(recepta.id, 0);
    ASSERT_GT(recepta.leki[0].idl, 0);
    ASSERT_GT(recepta.leki[1].idl, recepta.leki[0].idl);
    // The second save sees those ids and updates the rows instead of adding new ones.
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, recepta));
    EXPECT_EQ(ile("D_RECEPTA"), 1);
    EXPECT_EQ(ile("D_LEKI"), 2);

    const _ReceptyLista lista = wczytajRecepty(pacjent);
    ASSERT_EQ(lista.Ilosc(), 1);
    const _ReceptaInfo& r = lista.Pobierz(0);
    EXPECT_EQ(r.id, recepta.id);
    EXPECT_EQ(r.numer, recepta.numer);
    EXPECT_EQ(r.data, recepta.data);
    EXPECT_EQ(r.typRecepty, "Rpw");
    EXPECT_TRUE(r.cykliczna);
    // druk was never set, so the stored prescription is not printed.
    EXPECT_FALSE(r.druk);
    EXPECT_EQ(r.id_badRecepta, 12);
    ASSERT_EQ(r.LiczbaLekow(), 2);
    oczekujLeku(r.leki[0], pelnyLek());
    EXPECT_EQ(r.leki[0].idl, recepta.leki[0].idl);
    EXPECT_EQ(r.leki[1].nazwa, "Apap");
}

TEST_F(MagazynRekordowTest, SavingReconcilesDrugLinesByTheirIds)
{
    const int pacjent = nowyPacjent();
    _ReceptaInfo recepta;
    for (const char* nazwa : {"Apap", "Ibuprom", "Rutinoscorbin"})
        recepta.DodajLek(lek(nazwa));
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, recepta));
    // Marks the saved prescription printed, so the edit below can show that druk is kept.
    ASSERT_TRUE(baza->OznaczReceptyWydrukowane(pacjent));

    _ReceptaInfo edytowana = wczytajRecepty(pacjent).Pobierz(0);
    const int apap = edytowana.leki[0].idl;
    const int rutinoscorbin = edytowana.leki[2].idl;
    // The edit removes the middle line, overwrites the first line's content while keeping Apap's
    // idl, and adds a line that has no id yet.
    edytowana.UsunLek(1);
    _LekInfo zmieniony = pelnyLek();
    zmieniony.idl = apap;
    edytowana.leki[0] = zmieniony;
    edytowana.DodajLek(pelnyLek());
    edytowana.leki.last().nazwa = QStringLiteral("Nowy lek");
    edytowana.numer = QStringLiteral("zmieniony numer");
    // Lines are matched by idl: Apap is updated, Ibuprom is deleted and the new line is inserted.
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, edytowana)) << qPrintable(baza->OstatniBlad());

    const _ReceptaInfo r = wczytajRecepty(pacjent).Pobierz(0);
    EXPECT_EQ(r.numer, "zmieniony numer");
    EXPECT_TRUE(r.druk) << "an edited printed prescription stays printed";
    ASSERT_EQ(r.LiczbaLekow(), 3);
    EXPECT_EQ(r.leki[0].idl, apap);
    oczekujLeku(r.leki[0], zmieniony);
    EXPECT_EQ(r.leki[1].idl, rutinoscorbin);
    EXPECT_EQ(r.leki[1].nazwa, "Rutinoscorbin");
    // The id given to the inserted line is written back into the edited record.
    EXPECT_EQ(r.leki[2].idl, edytowana.leki[2].idl) << "the new line got its id back";
    _LekInfo nowy = pelnyLek();
    nowy.nazwa = QStringLiteral("Nowy lek");
    oczekujLeku(r.leki[2], nowy);
    EXPECT_EQ(ile("D_LEKI"), 3);
}

TEST_F(MagazynRekordowTest, LineWhoseRowIsGoneIsStoredAgainNotDropped)
{
    const int pacjent = nowyPacjent();
    _ReceptaInfo recepta;
    recepta.DodajLek(lek("Apap"));
    recepta.DodajLek(lek("Ibuprom"));
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, recepta));
    // Another copy of the program removed a line meanwhile.
    sql("delete from D_LEKI where idl=?", {recepta.leki[1].idl});

    // The line whose row was deleted still holds its old idl; the save stores it again instead of
    // dropping it from the prescription.
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, recepta));
    EXPECT_EQ(nazwyLekow(recepta.id), (QStringList{"Apap", "Ibuprom"}));

    // A copy that kept the original's line ids gets rows of its own.
    _ReceptaInfo kopia = recepta;
    // With id -1 the copy is saved as a new prescription, and its lines get new rows even though
    // they carry the original's idl values.
    kopia.id = -1;
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, kopia));
    EXPECT_NE(kopia.id, recepta.id);
    EXPECT_EQ(nazwyLekow(kopia.id), (QStringList{"Apap", "Ibuprom"}));
    EXPECT_EQ(nazwyLekow(recepta.id), (QStringList{"Apap", "Ibuprom"}));
}

TEST_F(MagazynRekordowTest, FailedSaveStoresNothingAndLeavesTheIds)
{
    const int pacjent = nowyPacjent();
    _ReceptaInfo istniejaca;
    istniejaca.numer = QStringLiteral("stary");
    istniejaca.DodajLek(lek("Apap"));
    istniejaca.DodajLek(lek("Ibuprom"));
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, istniejaca));
    // The trigger makes any insert into D_LEKI fail, so every save that adds a line fails partway.
    sql("create trigger t before insert on D_LEKI begin select raise(abort, 'test'); end");

    _ReceptaInfo nowa;
    nowa.DodajLek(lek("Apap"));
    EXPECT_FALSE(baza->ZapiszRecepte(pacjent, nowa));
    // The prescription row already written is undone, and the ids given during the failed save are
    // reset to -1.
    EXPECT_EQ(nowa.id, -1);
    EXPECT_EQ(nowa.leki[0].idl, -1);
    EXPECT_EQ(ile("D_RECEPTA"), 1);
    EXPECT_FALSE(baza->OstatniBlad().isEmpty());

    // An edit that fails half-way undoes its update and its deletes too.
    _ReceptaInfo edytowana = istniejaca;
    edytowana.numer = QStringLiteral("nowy");
    edytowana.UsunLek(1);
    edytowana.DodajLek(lek("Nowy"));
    // The edit updates the number, deletes Ibuprom and inserts Nowy; the insert fails, and the
    // number and both old lines are left as they were.
    EXPECT_FALSE(baza->ZapiszRecepte(pacjent, edytowana));
    EXPECT_EQ(edytowana.leki[1].idl, -1);
    EXPECT_EQ(wartosc("select numer from D_RECEPTA").toString(), "stary");
    EXPECT_EQ(nazwyLekow(istniejaca.id), (QStringList{"Apap", "Ibuprom"}));

    // The connection is usable afterwards.
    sql("drop trigger t");
    // Once the trigger is gone the same edit succeeds, so the failed save did not leave a
    // transaction open on the connection.
    EXPECT_TRUE(baza->ZapiszRecepte(pacjent, edytowana)) << qPrintable(baza->OstatniBlad());
    EXPECT_EQ(nazwyLekow(istniejaca.id), (QStringList{"Apap", "Nowy"}));
}

TEST_F(MagazynRekordowTest, SavingADeletedPrescriptionFails)
{
    const int pacjent = nowyPacjent();
    _ReceptaInfo recepta;
    recepta.DodajLek(lek("Apap"));
    ASSERT_TRUE(baza->ZapiszRecepte(pacjent, recepta));
    const int id = recepta.id;
    ASSERT_TRUE(baza->UsunRecepte(id));
    // Deleting a prescription also removes its drug lines.
    EXPECT_EQ(ile("D_LEKI"), 0) << "the drug lines go with it";

    recepta.numer = QStringLiteral("po usunięciu");
    // The save finds no row to update, so it fails, keeps the id and adds neither the prescription
    // nor its lines again.
    EXPECT_FALSE(baza->ZapiszRecepte(pacjent, recepta));
    EXPECT_EQ(recepta.id, id);
    EXPECT_EQ(ile("D_RECEPTA"), 0);
    EXPECT_EQ(ile("D_LEKI"), 0);
}

TEST_F(MagazynRekordowTest, MarkingPrintedTouchesOnlyThatPatient)
{
    const int pacjent = nowyPacjent();
    const int inny = nowyPacjent();
    receptaWBazie(pacjent, "a", "2024-01-01");
    receptaWBazie(pacjent, "b", "2024-01-02");
    receptaWBazie(inny, "c", "2024-01-03");
    ASSERT_TRUE(baza->OznaczReceptyWydrukowane(pacjent));
    // Niewydrukowane counts not-printed prescriptions: none remain for this patient, and the other
    // patient's one is untouched.
    EXPECT_EQ(wczytajRecepty(pacjent).Niewydrukowane(), 0);
    EXPECT_EQ(wczytajRecepty(inny).Niewydrukowane(), 1);
}

// ---- phrase dictionaries ----

TEST_F(MagazynRekordowTest, DictionaryLoadsItsOwnItemsInPolishOrder)
{
    const QString typ = QStringLiteral("Opis żółć – ćwiczenia");
    // Every item gets parent 0, position 1 and colour 255, so the colour check below shows that
    // the stored colour is not read.
    auto pozycja = [this](const QString& typ, const QString& grupa, const QString& nazwa) {
        sql("insert into sl_opisy_form (idst, pozycja, grupa, nazwa, kolor, typ) "
            "values (0, 1, ?, ?, 255, ?)",
            {grupa, nazwa, typ});
    };
    pozycja(typ, "Wątroba", "miąższ jednorodny");
    pozycja(typ, "Żołądek", "Łagodne zmiany");
    pozycja(typ, "Wątroba", "lewy płat");
    pozycja(typ, "Nerki", "Mała torbiel");
    // An item of another type, which loading this type must leave out.
    pozycja("inny", "x", "aaa");

    // Loading fills gSlownik with this type's items only and clears its refresh flag.
    ASSERT_TRUE(baza->WczytajSlownik(typ));
    EXPECT_FALSE(gSlownik.doOdswiezenia);
    QStringList nazwy, grupy;
    for (const SL_Item& p : gSlownik) {
        nazwy << p.nazwa;
        grupy << p.grupa;
        EXPECT_EQ(p.typ, typ);
        EXPECT_EQ(p.kolor, 16777215) << "the colour is not read";
    }
    // Sorted by name without regard to case, with Ł between L and M; the groups follow their
    // names.
    EXPECT_EQ(nazwy,
              (QStringList{"lewy płat", "Łagodne zmiany", "Mała torbiel", "miąższ jednorodny"}));
    EXPECT_EQ(grupy, (QStringList{"Wątroba", "Żołądek", "Nerki", "Wątroba"}));
}

TEST_F(MagazynRekordowTest, DictionaryItemsAreSavedAndDeletedWithinTheirType)
{
    const QString typ = QStringLiteral("o'typ źdźbła");
    SL_Item nowa;
    nowa.grupa = QStringLiteral("Głowa");
    nowa.nazwa = QStringLiteral("ból \"tępy\"");
    nowa.typ = typ;
    // Cleared first, so the test can see that saving sets the refresh flag.
    gSlownik.doOdswiezenia = false;
    // For a new item the second argument becomes idst; the position is 1 and the colour 16777215,
    // whatever the item holds.
    ASSERT_TRUE(baza->ZapiszPozycjeSlownika(nowa, 7)) << qPrintable(baza->OstatniBlad());
    EXPECT_TRUE(gSlownik.doOdswiezenia);
    EXPECT_EQ(wartosc("select idst from sl_opisy_form where typ=?", {typ}).toInt(), 7);
    EXPECT_EQ(wartosc("select pozycja from sl_opisy_form where typ=?", {typ}).toInt(), 1);
    EXPECT_EQ(wartosc("select kolor from sl_opisy_form where typ=?", {typ}).toInt(), 16777215);

    nowa.nazwa = QStringLiteral("zawroty");
    ASSERT_TRUE(baza->ZapiszPozycjeSlownika(nowa, 0));
    SL_Item obca = nowa;
    obca.typ = QStringLiteral("o");
    // The same text under type "o", to check that saves and deletes stay within their own type.
    ASSERT_TRUE(baza->ZapiszPozycjeSlownika(obca, 0));

    ASSERT_TRUE(baza->WczytajSlownik(typ));
    ASSERT_EQ(gSlownik.Ilosc(), 2);
    EXPECT_EQ(gSlownik.Pobierz(0).typ, typ) << "Polish letters of the type survive";
    EXPECT_EQ(gSlownik.Pobierz(0).nazwa, "ból \"tępy\"");

    // Edit in place: the parent id stays, the text changes.
    SL_Item zmieniona = gSlownik.Pobierz(1);
    zmieniona.nazwa = QStringLiteral("zawroty głowy");
    zmieniona.kolor = 255;
    // An edit stores the new name and colour but keeps parent 0, even though 99 is passed; no row
    // is added.
    ASSERT_TRUE(baza->ZapiszPozycjeSlownika(zmieniona, 99));
    EXPECT_EQ(wartosc("select nazwa || '/' || kolor || '/' || idst from sl_opisy_form where id=?",
                      {zmieniona.id})
                  .toString(),
              "zawroty głowy/255/0");
    EXPECT_EQ(ile("sl_opisy_form"), 3);

    ASSERT_TRUE(baza->WczytajSlownik(typ));
    // Deletes one item by its id and marks the dictionary for refresh.
    ASSERT_TRUE(baza->UsunPozycjeSlownika(gSlownik.Pobierz(0).id));
    EXPECT_TRUE(gSlownik.doOdswiezenia);
    EXPECT_EQ(ile("sl_opisy_form"), 2);

    ASSERT_TRUE(baza->WczytajSlownik(typ));
    // Deletes every item of this type and leaves the item of type "o".
    ASSERT_TRUE(baza->UsunSlownik(typ));
    EXPECT_TRUE(gSlownik.doOdswiezenia);
    EXPECT_EQ(wartosc("select count(*) from sl_opisy_form where typ=?", {typ}).toInt(), 0);
    EXPECT_EQ(wartosc("select count(*) from sl_opisy_form where typ='o'").toInt(), 1);
}

} // namespace
