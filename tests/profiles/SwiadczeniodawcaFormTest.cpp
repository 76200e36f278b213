/*
 * Tests the provider-profile window TFormSwiadczeniodawca against the database fixture TestZBaza.
 * Each test first writes profile rows into D_SWIAD through nowyProfil, then opens the window on
 * one of them with otworz in mode 2 (profile-data page) or mode 4 (general page with the stamp and
 * the doctor). It fills widgets found by object name, presses Button3 to save or Button4/Escape to
 * cancel, and compares the stored rows column by column with snapshots taken before. The fixture
 * shares the window okno, the profile list and the messages recorded in dialogs.messages.
 */
#include "TestZBaza.h"

#include "profiles/SwiadczeniodawcaForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace
{

using Wiersz = QMap<QString, QString>;

// One test profile: its row key and a snapshot of its stored row taken before any window edits it;
// ids stays -1 until assigned.
struct Profil {
    int ids = -1;
    Wiersz wiersz;
};

// A full profile row whose every text tells the profile apart.
TDataModuleFak::Wartosci pelnyProfil(const QString& znak)
{
    // Each of the 16 text columns gets its own name, a space and the mark, so znak "B" gives
    // "Nazwa1 B" and every field can be traced to its column and profile.
    TDataModuleFak::Wartosci k;
    for (const char* kolumna :
         {"Nazwa1", "Nazwa2", "Nazwa3", "Nazwa4", "Nazwa5", "Nazwa6", "Pieczatka", "LekarzImie",
          "LekarzaNaz", "LekarzSpecjalizacja", "PROFIL_NR", "NAGLOWEK", "STOPKA", "logoBadanie",
          "LEKARZ_TYTUL", "LekarzTelefon"})
        k.append({QLatin1String(kolumna), QString(QLatin1String(kolumna) + u' ' + znak)});
    // The mark's position in the alphabet is appended to "123456", so "A" gives 1 and "1234561",
    // the value the mode-4 test expects in the PWZ field.
    k.append(
        {QStringLiteral("LekarzPWZ"),
         QString(QStringLiteral("123456") + QString::number(znak.at(0).unicode() - u'A' + 1))});
    // The same ID_OU_SW for every profile, so only the mode-4 save can make the middle profile's
    // ID differ.
    k.append({QStringLiteral("ID_OU_SW"), QStringLiteral("12345678")});
    k.append({QStringLiteral("PROFIL_NAZWA"), QString(QStringLiteral("Profil ") + znak)});
    // No password by default; tests that need one append a second PASS entry and expect that later
    // value to be the one stored.
    k.append({QStringLiteral("PASS"), QStringLiteral("")});
    // Value 1 makes the own-templates box start checked, and TYP_PROFILU 1 makes the refund-note
    // box start checked.
    k.append({QStringLiteral("SZABLONY_WLASNE"), 1});
    k.append({QStringLiteral("TYP_PROFILU"), 1});
    k.append({QStringLiteral("BADANIE_1"), 7});
    return k;
}

} // namespace

class SwiadczeniodawcaFormTest : public TestZBaza
{
protected:
    // The window is released first, before the base class tears down the shared fixture.
    void TearDown() override
    {
        okno.reset();
        TestZBaza::TearDown();
    }

    // Loads a profile for id -1 with the flag true, which the test expects to leave a new ids in
    // p. It then overwrites that D_SWIAD row with the given columns. Failures are only recorded
    // with EXPECT, so the ids is returned anyway and the test fails later.
    int nowyProfil(const TDataModuleFak::Wartosci& kolumny)
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("nowy profil");
        EXPECT_TRUE(baza->WczytajProfil(p, -1, true)) << qPrintable(baza->OstatniBlad());
        EXPECT_GE(
            baza->ZapiszWiersz(QStringLiteral("D_SWIAD"), QStringLiteral("ids"), p.ids, kolumny), 0)
            << qPrintable(baza->OstatniBlad());
        return p.ids;
    }

    // Reads the whole row as column-to-text pairs, so numbers compare as "0" or "1". A missing row
    // gives an empty map, which is what the deleted-profile test expects.
    Wiersz wiersz(int ids)
    {
        Wiersz w;
        EXPECT_TRUE(
            baza->WykonajSQL(QStringLiteral("select * from D_SWIAD where ids=?"), true, {ids}));
        if (!baza->ADOQuery.next())
            return w;
        const QSqlRecord r = baza->ADOQuery.record();
        for (int i = 0; i < r.count(); ++i)
            w.insert(r.fieldName(i), r.value(i).toString());
        return w;
    }

    // Three profiles; the window edits the middle one.
    void trzyProfile()
    {
        // All three rows are written before any snapshot is taken, so each snapshot shows the row
        // as it stands when a window opens.
        for (const char* znak : {"A", "B", "C"})
            profile.append(Profil{nowyProfil(pelnyProfil(QLatin1String(znak))), Wiersz()});
        for (Profil& p : profile)
            p.wiersz = wiersz(p.ids);
    }

    // Each call builds a fresh window and destroys the previous one. The ASSERT only leaves this
    // helper, not the test. show() is needed because isVisible() stays false for widgets of a
    // window never shown.
    void otworz(int ids, int tryb)
    {
        okno = std::make_unique<TFormSwiadczeniodawca>();
        ASSERT_TRUE(baza->WczytajProfil(okno->profil, ids, false));
        okno->PokazDane(tryb);
        okno->show();
    }

    // Looks a child up by object name, QLineEdit unless another type is given, and records a
    // failure naming the widget when it is absent.
    template <typename T = QLineEdit> T* pole(const char* nazwa)
    {
        T* p = okno->findChild<T*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }

    void wpisz(const char* nazwa, const QString& tekst) { pole(nazwa)->setText(tekst); }

    // Button3 is the save button; a real mouse click runs the same path as a user.
    void zapisz() { QTest::mouseClick(pole<QPushButton>("Button3"), Qt::LeftButton); }

    // A successful save hides the window with an Accepted result.
    bool zamknietyZOK() const { return !okno->isVisible() && okno->result() == QDialog::Accepted; }

    // Resolves the page widget by name to its index in PageControl1 and asks whether that tab is
    // shown.
    bool kartaWidoczna(const char* strona)
    {
        auto* karty = pole<QTabWidget>("PageControl1");
        return karty->isTabVisible(karty->indexOf(okno->findChild<QWidget*>(strona)));
    }

    std::unique_ptr<TFormSwiadczeniodawca> okno;
    QList<Profil> profile;
};

TEST_F(SwiadczeniodawcaFormTest, Mode2ShowsOnlyTheProfileDataOfTheRecord)
{
    TDataModuleFak::Wartosci k = pelnyProfil(QStringLiteral("A"));
    k.append({QStringLiteral("PASS"), QStringLiteral("tajne")});
    // Stored with CRLF, shown with LF in the memo; the mode-2 save test expects CRLF back in the
    // row.
    k.append({QStringLiteral("STOPKA"), QStringLiteral("pierwsza\r\ndruga")});
    otworz(nowyProfil(k), 2);

    EXPECT_TRUE(kartaWidoczna("TabSheetDaneProfilu"));
    EXPECT_FALSE(kartaWidoczna("TabSheetOgolne"));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Profil A"));
    EXPECT_EQ(pole("AdvEditProfil1")->text(), QStringLiteral("Profil A"));
    EXPECT_EQ(pole("AdvEditLekImie1")->text(), QStringLiteral("LekarzImie A"));
    EXPECT_EQ(pole("AdvEditLekNaz1")->text(), QStringLiteral("LekarzaNaz A"));
    EXPECT_EQ(pole("AdvEditLekTytul")->text(), QStringLiteral("LEKARZ_TYTUL A"));
    EXPECT_EQ(pole<QPlainTextEdit>("MemoStopka")->toPlainText(), QStringLiteral("pierwsza\ndruga"));
    EXPECT_TRUE(pole<QCheckBox>("AdvOfficeCheckBoxWlasneSzablony")->isChecked());
    EXPECT_TRUE(pole<QCheckBox>("AdvOfficeCheckBoxPass")->isChecked());
    EXPECT_EQ(pole("AdvEditPass1")->text(), QStringLiteral("tajne"));
    EXPECT_EQ(pole("AdvEditPass2")->text(), QStringLiteral("tajne"));
    EXPECT_TRUE(pole("AdvEditPass1")->isEnabled());
    EXPECT_TRUE(pole<QPushButton>("Button3")->isVisible());

    // The window title follows the profile-name field while it is edited, not only on load.
    wpisz("AdvEditProfil1", QStringLiteral("Gabinet"));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Gabinet"));

    // The window is reused: a profile without a password leaves no trace of
    // the one shown before.
    ASSERT_TRUE(baza->WczytajProfil(okno->profil, nowyProfil(pelnyProfil("B")), false));
    // The same window is filled again without being rebuilt. The password box, both fields and
    // their enabled state must be reset from the new profile, not kept from profile A.
    okno->PokazDane(2);
    EXPECT_FALSE(pole<QCheckBox>("AdvOfficeCheckBoxPass")->isChecked());
    EXPECT_EQ(pole("AdvEditPass1")->text(), QString());
    EXPECT_EQ(pole("AdvEditPass2")->text(), QString());
    EXPECT_FALSE(pole("AdvEditPass1")->isEnabled());
    EXPECT_FALSE(pole("AdvEditPass2")->isEnabled());
}

TEST_F(SwiadczeniodawcaFormTest, Mode4ShowsTheStampAndTheDoctorButNotTheProfileData)
{
    otworz(nowyProfil(pelnyProfil(QStringLiteral("A"))), 4);

    auto* karty = pole<QTabWidget>("PageControl1");
    EXPECT_TRUE(kartaWidoczna("TabSheetOgolne"));
    EXPECT_FALSE(kartaWidoczna("TabSheetDaneProfilu"));
    // Mode 4 selects the tab titled "Recepty" and, inside it, the doctor page.
    EXPECT_EQ(karty->tabText(karty->currentIndex()), QStringLiteral("Recepty"));
    EXPECT_EQ(pole<QTabWidget>("PageControlOgolne")->currentWidget()->objectName(),
              QStringLiteral("TabSheetDaneLekarza"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(okno->findChild<QLineEdit*>(QStringLiteral("AdvEditNazwa%1").arg(i))->text(),
                  QStringLiteral("Nazwa%1 A").arg(i));
    EXPECT_EQ(pole("AdvEditID")->text(), QStringLiteral("12345678"));
    EXPECT_EQ(pole("AdvEditLekImie")->text(), QStringLiteral("LekarzImie A"));
    EXPECT_EQ(pole("AdvEditLekNaz")->text(), QStringLiteral("LekarzaNaz A"));
    EXPECT_EQ(pole("AdvEditNazwaSpec")->text(), QStringLiteral("LekarzSpecjalizacja A"));
    // "1234561" comes from pelnyProfil("A"): "123456" plus the position 1 of A.
    EXPECT_EQ(pole("AdvEdittPWZ")->text(), QStringLiteral("1234561"));
    EXPECT_EQ(pole("AdvEdittTEL")->text(), QStringLiteral("LekarzTelefon A"));
    // Profile-name and password widgets live on the hidden profile-data page.
    EXPECT_FALSE(pole("AdvEditProfil1")->isVisible());
    EXPECT_FALSE(pole("AdvEditPass1")->isVisible());
    EXPECT_TRUE(pole<QPushButton>("Button3")->isVisible());
}

TEST_F(SwiadczeniodawcaFormTest, EditsTakeOnlyWhatTheirColumnsAllow)
{
    struct Przypadek {
        const char* pole;
        QString wpisane;
        QString przyjete;
    };
    const QList<Przypadek> przypadki = {
        {"AdvEdittPWZ", QStringLiteral("12a3-4 5"), QStringLiteral("12345")},
        {"AdvEditID", QStringLiteral("1234567890"), QStringLiteral("123456789")},
    };
    // The refusal rules only apply to typed input, so keyClicks simulates keystrokes; setText
    // would bypass them. Each field is cleared first because it arrives filled. PWZ keeps only
    // digits ("12a3-4 5" becomes "12345"), and the ID stops at nine characters.
    otworz(nowyProfil(pelnyProfil(QStringLiteral("A"))), 4);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.pole);
        pole(p.pole)->clear();
        QTest::keyClicks(pole(p.pole), p.wpisane);
        EXPECT_EQ(pole(p.pole)->text(), p.przyjete);
    }
}

TEST_F(SwiadczeniodawcaFormTest, BadProfileDataIsRefusedWithItsMessageAndNothingIsStored)
{
    struct Przypadek {
        QString nazwa;
        bool zHaslem;
        QString haslo;
        QString powtorzone;
        QString komunikat;
    };
    const QString pustaNazwa = QStringLiteral("Nazwa profilu nie może być pusta!");
    const QString krotkie = QStringLiteral("Hasło powinno zawierać przynajmniej 3 znaki!");
    const QString bledne = QStringLiteral("Błędne potwierdzenie hasła!");
    // Order of checks: an empty or blank name wins even over a bad password (third case). A
    // checked box needs at least three characters, so empty and "ab" are refused. The repetition
    // must then match exactly, with no trimming and no case folding.
    const QList<Przypadek> przypadki = {
        {QString(), false, QString(), QString(), pustaNazwa},
        {QStringLiteral("   "), false, QString(), QString(), pustaNazwa},
        {QString(), true, QStringLiteral("ab"), QStringLiteral("xy"), pustaNazwa},
        {QStringLiteral("P"), true, QString(), QString(), krotkie},
        {QStringLiteral("P"), true, QStringLiteral("ab"), QStringLiteral("ab"), krotkie},
        {QStringLiteral("P"), true, QStringLiteral("abc"), QStringLiteral("abd"), bledne},
        {QStringLiteral("P"), true, QStringLiteral("abc"), QString(), bledne},
        // The repetition is compared with the password as it will be stored.
        {QStringLiteral("P"), true, QStringLiteral("abc "), QStringLiteral("abc"), bledne},
        {QStringLiteral("P"), true, QStringLiteral(" abc"), QStringLiteral("abc"), bledne},
        {QStringLiteral("P"), true, QStringLiteral("Żółw"), QStringLiteral("żółw"), bledne},
    };
    const int ids = nowyProfil(pelnyProfil(QStringLiteral("A")));
    const Wiersz przed = wiersz(ids);
    for (const Przypadek& p : przypadki) {
        // The trace joins name, password and repetition with '|' so a failing case can be
        // identified.
        SCOPED_TRACE(qPrintable(p.nazwa + u'|' + p.haslo + u'|' + p.powtorzone));
        dialogs.messages.clear();
        // Each case reopens the same stored profile, so no state carries over from the previous
        // attempt.
        otworz(ids, 2);
        wpisz("AdvEditProfil1", p.nazwa);
        wpisz("AdvEditLekTytul", QStringLiteral("dr"));
        pole<QCheckBox>("AdvOfficeCheckBoxPass")->setChecked(p.zHaslem);
        wpisz("AdvEditPass1", p.haslo);
        wpisz("AdvEditPass2", p.powtorzone);
        zapisz();
        // Exactly one message, the first failed rule. The window stays open with the typed values,
        // and the row stays unchanged.
        EXPECT_EQ(dialogs.messages, QStringList{p.komunikat});
        EXPECT_TRUE(okno->isVisible());
        EXPECT_EQ(pole("AdvEditPass1")->text(), p.haslo);
        EXPECT_EQ(pole("AdvEditLekTytul")->text(), QStringLiteral("dr"));
        EXPECT_EQ(wiersz(ids), przed);
    }
}

TEST_F(SwiadczeniodawcaFormTest, PasswordIsStoredExactlyAsTyped)
{
    struct Przypadek {
        bool zHaslem;
        QString haslo;
        QString zapisane;
    };
    // Three spaces count as three characters and pass the length rule; spaces, Polish letters and
    // other Unicode are stored untrimmed. With the box unchecked, the typed password is ignored
    // and PASS is stored empty.
    const QList<Przypadek> przypadki = {
        {true, QStringLiteral("   "), QStringLiteral("   ")},
        {true, QStringLiteral(" zażółć gęślą jaźń "), QStringLiteral(" zażółć gęślą jaźń ")},
        {true, QStringLiteral("Ω€ß"), QStringLiteral("Ω€ß")},
        {false, QStringLiteral("niewazne"), QString()},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(qPrintable(p.haslo));
        // A new profile per case, so every save starts from the same empty password.
        const int ids = nowyProfil(pelnyProfil(QStringLiteral("A")));
        otworz(ids, 2);
        pole<QCheckBox>("AdvOfficeCheckBoxPass")->setChecked(p.zHaslem);
        wpisz("AdvEditPass1", p.haslo);
        wpisz("AdvEditPass2", p.haslo);
        zapisz();
        EXPECT_TRUE(zamknietyZOK());
        EXPECT_EQ(dialogs.messages, QStringList());
        _ReceptaWystawcaInfo zapisany;
        ASSERT_TRUE(baza->WczytajProfil(zapisany, ids, false));
        EXPECT_EQ(zapisany.pass, p.zapisane);
    }
}

TEST_F(SwiadczeniodawcaFormTest, ProtectedProfileKeepsItsPasswordUntilTheBoxIsCleared)
{
    TDataModuleFak::Wartosci k = pelnyProfil(QStringLiteral("A"));
    k.append({QStringLiteral("PASS"), QStringLiteral("Tajne1")});
    const int ids = nowyProfil(k);

    // The box starts checked from the stored password, so saving without touching the fields keeps
    // "Tajne1".
    otworz(ids, 2);
    wpisz("AdvEditProfil1", QStringLiteral("Gabinet USG"));
    zapisz();
    ASSERT_TRUE(zamknietyZOK());
    EXPECT_EQ(wiersz(ids).value("PASS"), QStringLiteral("Tajne1"));
    EXPECT_EQ(wiersz(ids).value("PROFIL_NAZWA"), QStringLiteral("Gabinet USG"));

    otworz(ids, 2);
    // Clearing the box disables the fields, and the save then empties PASS.
    pole<QCheckBox>("AdvOfficeCheckBoxPass")->setChecked(false);
    EXPECT_FALSE(pole("AdvEditPass1")->isEnabled());
    zapisz();
    ASSERT_TRUE(zamknietyZOK());
    EXPECT_EQ(wiersz(ids).value("PASS"), QString());
}

TEST_F(SwiadczeniodawcaFormTest, Mode2StoresTheProfileDataOfThisProfileOnly)
{
    trzyProfile();
    otworz(profile[1].ids, 2);
    wpisz("AdvEditProfil1", QStringLiteral("Pracownia Łódź"));
    wpisz("AdvEditLekImie1", QStringLiteral("Żaneta"));
    wpisz("AdvEditLekNaz1", QStringLiteral("Śliwińska"));
    wpisz("AdvEditLekTytul", QStringLiteral("dr n. med."));
    pole<QPlainTextEdit>("MemoStopka")->setPlainText(QStringLiteral("linia 1\nlinia 2"));
    pole<QCheckBox>("AdvOfficeCheckBoxWlasneSzablony")->setChecked(false);
    pole<QCheckBox>("AdvOfficeCheckBoxPass")->setChecked(true);
    wpisz("AdvEditPass1", QStringLiteral("hasło"));
    wpisz("AdvEditPass2", QStringLiteral("hasło"));
    zapisz();
    ASSERT_TRUE(zamknietyZOK());
    EXPECT_EQ(dialogs.messages, QStringList());

    // The expected row is the snapshot plus the edited columns, so any other column changed by the
    // save fails the comparison. The memo's LF becomes CRLF in the row, and the unchecked box
    // becomes "0".
    Wiersz oczekiwany = profile[1].wiersz;
    oczekiwany["PROFIL_NAZWA"] = QStringLiteral("Pracownia Łódź");
    oczekiwany["LekarzImie"] = QStringLiteral("Żaneta");
    oczekiwany["LekarzaNaz"] = QStringLiteral("Śliwińska");
    oczekiwany["LEKARZ_TYTUL"] = QStringLiteral("dr n. med.");
    oczekiwany["STOPKA"] = QStringLiteral("linia 1\r\nlinia 2");
    oczekiwany["SZABLONY_WLASNE"] = QStringLiteral("0");
    oczekiwany["PASS"] = QStringLiteral("hasło");
    EXPECT_EQ(wiersz(profile[1].ids), oczekiwany);
    // Profiles A and C must be untouched by a mode-2 save.
    EXPECT_EQ(wiersz(profile[0].ids), profile[0].wiersz);
    EXPECT_EQ(wiersz(profile[2].ids), profile[2].wiersz);
}

TEST_F(SwiadczeniodawcaFormTest, Mode4CopiesTheDoctorIntoEveryProfileAndTheStampIntoThisOne)
{
    trzyProfile();
    otworz(profile[1].ids, 4);
    for (int i = 1; i <= 6; ++i)
        okno->findChild<QLineEdit*>(QStringLiteral("AdvEditNazwa%1").arg(i))
            ->setText(QStringLiteral("Pieczątka %1").arg(i));
    wpisz("AdvEditID", QStringLiteral("987654321"));
    wpisz("AdvEditLekImie", QStringLiteral("Jerzy"));
    wpisz("AdvEditLekNaz", QStringLiteral("Żółkiewski"));
    wpisz("AdvEditNazwaSpec", QStringLiteral("radiologia"));
    wpisz("AdvEdittPWZ", QStringLiteral("7654321"));
    wpisz("AdvEdittTEL", QStringLiteral("+48 600 100 200"));
    zapisz();
    ASSERT_TRUE(zamknietyZOK());
    EXPECT_EQ(dialogs.messages, QStringList());

    // The doctor columns change in every profile, while the six stamp lines and ID_OU_SW change
    // only in the edited profile (index 1).
    for (int p = 0; p < profile.size(); ++p) {
        SCOPED_TRACE(p);
        Wiersz oczekiwany = profile[p].wiersz;
        oczekiwany["LekarzImie"] = QStringLiteral("Jerzy");
        oczekiwany["LekarzaNaz"] = QStringLiteral("Żółkiewski");
        oczekiwany["LekarzSpecjalizacja"] = QStringLiteral("radiologia");
        oczekiwany["LekarzPWZ"] = QStringLiteral("7654321");
        oczekiwany["LekarzTelefon"] = QStringLiteral("+48 600 100 200");
        if (p == 1) {
            for (int i = 1; i <= 6; ++i)
                oczekiwany[QStringLiteral("Nazwa%1").arg(i)] =
                    QStringLiteral("Pieczątka %1").arg(i);
            oczekiwany["ID_OU_SW"] = QStringLiteral("987654321");
        }
        EXPECT_EQ(wiersz(profile[p].ids), oczekiwany);
    }
}

TEST_F(SwiadczeniodawcaFormTest, ClosingWithoutSavingStoresNothing)
{
    struct Przypadek {
        int tryb;
        bool klawiszEsc;
    };
    trzyProfile();
    // Cancel is tried by Button4 and by Escape in mode 2, and by Button4 in mode 4. The trace
    // value encodes mode and key: 20, 21, 40.
    for (const Przypadek& p : {Przypadek{2, false}, Przypadek{2, true}, Przypadek{4, false}}) {
        SCOPED_TRACE(p.tryb * 10 + p.klawiszEsc);
        otworz(profile[1].ids, p.tryb);
        // Fields from both pages are filled, including ones hidden in the current mode, to show
        // that cancelling stores none of them.
        for (const char* nazwa : {"AdvEditProfil1", "AdvEditLekImie1", "AdvEditLekTytul",
                                  "AdvEditNazwa1", "AdvEditID", "AdvEditLekImie", "AdvEdittTEL"})
            wpisz(nazwa, QStringLiteral("123"));
        pole<QCheckBox>("AdvOfficeCheckBoxPass")->setChecked(true);
        wpisz("AdvEditPass1", QStringLiteral("nowe"));
        wpisz("AdvEditPass2", QStringLiteral("nowe"));
        if (p.klawiszEsc)
            QTest::keyClick(okno.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(pole<QPushButton>("Button4"), Qt::LeftButton);
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(okno->result(), QDialog::Rejected);
        for (const Profil& profil : profile)
            EXPECT_EQ(wiersz(profil.ids), profil.wiersz);
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(SwiadczeniodawcaFormTest, ProfileDeletedMeanwhileIsReportedAndTheWindowKeepsItsValues)
{
    for (int tryb : {2, 4}) {
        SCOPED_TRACE(tryb);
        // trzyProfile appends, so the list is emptied before each mode adds its three new
        // profiles.
        profile.clear();
        trzyProfile();
        dialogs.messages.clear();
        otworz(profile[1].ids, tryb);
        // The profile is deleted after the window has loaded it, so the save hits a missing row.
        ASSERT_TRUE(baza->UsunProfil(profile[1].ids));
        wpisz("AdvEditLekImie1", QStringLiteral("Anna"));
        wpisz("AdvEditLekImie", QStringLiteral("Anna"));
        zapisz();

        // One message starting with the save-failure text. The window stays open with the typed
        // values. The deleted row is not recreated and, in mode 4, no other profile gets the
        // doctor.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(
            dialogs.messages[0].startsWith(QStringLiteral("Nie udało się zapisać profilu.")))
            << qPrintable(dialogs.messages[0]);
        EXPECT_TRUE(okno->isVisible());
        EXPECT_NE(okno->result(), QDialog::Accepted);
        EXPECT_EQ(pole("AdvEditLekImie1")->text(), QStringLiteral("Anna"));
        EXPECT_EQ(pole("AdvEditLekImie")->text(), QStringLiteral("Anna"));
        EXPECT_EQ(wiersz(profile[1].ids), Wiersz());
        // The doctor is not copied into the other profiles either.
        EXPECT_EQ(wiersz(profile[0].ids), profile[0].wiersz);
        EXPECT_EQ(wiersz(profile[2].ids), profile[2].wiersz);
    }
}

TEST_F(SwiadczeniodawcaFormTest, DoctorCopiedIntoEveryProfileThatCannotStartIsReportedInPolish)
{
    trzyProfile();
    otworz(profile[1].ids, 4);
    wpisz("AdvEditLekImie", QStringLiteral("Jerzy"));
    // Another copy of the program holds the file: the save cannot start.
    zajmijPlik();
    zapisz();
    // Released right after the click so the later row reads can reach the database.
    zwolnijPlik();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "Nie udało się zapisać profilu.\nPlik bazy danych jest zajęty przez inną kopię programu. "
        "Spróbuj ponownie za chwilę.\n\n("))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(okno->isVisible());
    for (const Profil& p : profile)
        EXPECT_EQ(wiersz(p.ids), p.wiersz);
}

TEST_F(SwiadczeniodawcaFormTest, RefundNoteBoxFollowsTheProfileTypeAndIsSavedOnlyInMode4)
{
    struct Przypadek {
        int tryb;
        int zapisany;
        bool zaznacz;
        QString oczekiwany;
    };
    // The box is checked exactly when TYP_PROFILU is 1 and is visible only in mode 4. Only a
    // mode-4 save stores it, as "1" or "0". In mode 2 the stored type survives even if the hidden
    // box is toggled.
    const QList<Przypadek> przypadki = {
        {4, 0, true, QStringLiteral("1")},
        {4, 1, false, QStringLiteral("0")},
        {4, 1, true, QStringLiteral("1")},
        // The box is not on the profile-data page: mode 2 keeps the stored type.
        {2, 1, false, QStringLiteral("1")},
        {2, 0, true, QStringLiteral("0")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(
            QStringLiteral("tryb %1, zapisany %2").arg(p.tryb).arg(p.zapisany).toStdString());
        TDataModuleFak::Wartosci kolumny = pelnyProfil(QStringLiteral("A"));
        // The existing TYP_PROFILU entry is overwritten in place rather than appended, so the row
        // gets this case's stored type.
        for (auto& [kolumna, wartosc] : kolumny)
            if (kolumna == QLatin1String("TYP_PROFILU"))
                wartosc = p.zapisany;
        otworz(nowyProfil(kolumny), p.tryb);
        auto* pudelko = pole<QCheckBox>("AdvOfficeCheckBoxBezRefundacji");
        EXPECT_EQ(
            pudelko->text(),
            QStringLiteral("Recepty bez adnotacji o refundacji [wzór zgodny z zaleceniem NIL]"));
        EXPECT_EQ(pudelko->isChecked(), p.zapisany == 1);
        EXPECT_EQ(pudelko->isVisible(), p.tryb == 4);
        pudelko->setChecked(p.zaznacz);
        zapisz();
        ASSERT_TRUE(zamknietyZOK());
        // The new profile's ids is not kept by the test, so it is read back from the window's
        // loaded profile.
        EXPECT_EQ(wiersz(okno->profil.ids).value(QStringLiteral("TYP_PROFILU")), p.oczekiwany);
    }
}
