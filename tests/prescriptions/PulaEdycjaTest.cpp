/*
 * Drives the prescription-number pool dialog TFormPulaDodaj against a test database. The fixture
 * loads a profile, can insert D_PULE rows directly, and opens the dialog the way the profile
 * window does. It types into and clicks widgets by object name, then reads the stored row back.
 * The tests cover counting while numbers are typed, refusing malformed or inconsistent numbers
 * with one message and no row, edits that write only the current number and the active flag,
 * refusing a number that another connection moved meanwhile, and stored lists with repeated
 * numbers.
 */
#include "NumeryTestowe.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "prescriptions/PulaEdycja.h"
#include "prescriptions/PuleWBazie.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

class PulaEdycjaTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        // WczytajProfil fills p.ids, which becomes the profile id of every pool row written here.
        // Messages raised during setup are cleared, so each test sees only its own.
        TestZBaza::SetUp();
        plik = plikDanych();
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("profil");
        ASSERT_TRUE(baza->WczytajProfil(p, -1, true));
        profil = p.ids;
        dialogs.messages.clear();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("kestrin.kvz"); }

    void TearDown() override
    {
        // The dialog is destroyed before the base tear-down, while the database is still open.
        okno.reset();
        TestZBaza::TearDown();
    }

    // Writes a D_PULE row directly, bypassing the dialog's checks, so tests can store numbers the
    // dialog would correct or refuse. The value returned is used as the pool id.
    int pula(const QString& p, const QString& o, const QString& b, bool aktywna = true)
    {
        return int(
            baza->ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1,
                               {{QStringLiteral("id_profil"), profil},
                                {QStringLiteral("numerP"), p},
                                {QStringLiteral("numerO"), o},
                                {QStringLiteral("numerB"), b},
                                {QStringLiteral("aktywna"), aktywna ? 1 : 0},
                                {QStringLiteral("data"), QStringLiteral("2024-03-07 14:05:00")}}));
    }

    // Opens the dialog as the profile window does.
    void otworz(int idpuli)
    {
        // Each call makes a new dialog, and the unique_ptr destroys the previous one.
        okno = std::make_unique<TFormPulaDodaj>();
        ASSERT_TRUE(PuleWBazie(*baza).WczytajPule(idpuli, okno->pula, okno->dataPuli));
        okno->idProfilu = profil;
        // True for a new pool. The tests show that this leaves the first and last numbers
        // editable, while an edit makes them read-only.
        okno->Przygotuj(idpuli < 0);
        okno->show();
    }

    template <typename T = QLineEdit> T* pole(const char* nazwa)
    {
        // EXPECT_NE records a failure naming the widget but lets the test go on.
        T* p = okno->findChild<T*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }
    QString tekst(const char* nazwa) { return pole(nazwa)->text(); }
    void wpisz(const char* nazwa, const QString& t)
    {
        // Clearing and then typing key by key sends real key events, so the field's input
        // filtering applies, as the letters-and-digits case depends on.
        pole(nazwa)->clear();
        QTest::keyClicks(pole(nazwa), t);
    }
    void kliknij(const char* nazwa)
    {
        QTest::mouseClick(pole<QAbstractButton>(nazwa), Qt::LeftButton);
    }
    bool wlaczony(const char* nazwa) { return pole<QAbstractButton>(nazwa)->isEnabled(); }

    // Returns the five columns as strings, or an empty list when the row is gone. finish releases
    // the shared ADOQuery so later queries can run.
    QStringList wiersz(int idpuli)
    {
        EXPECT_TRUE(baza->WykonajSQL(QStringLiteral("select id_profil, numerP, numerO, numerB, "
                                                    "aktywna from D_PULE where idpuli=?"),
                                     true, {idpuli}));
        QStringList w;
        if (baza->ADOQuery.next()) {
            for (int i = 0; i < 5; ++i)
                w.append(baza->ADOQuery.value(i).toString());
        }
        baza->ADOQuery.finish();
        return w;
    }

    int ostatniaPula()
    {
        EXPECT_TRUE(baza->WykonajSQL(QStringLiteral("select max(idpuli) from D_PULE"), true));
        // Over an empty table, max gives one row holding NULL, which toInt turns into 0. Tests
        // therefore check for 0 to mean that no pool was stored.
        const int id = baza->ADOQuery.next() ? baza->ADOQuery.value(0).toInt() : -1;
        baza->ADOQuery.finish();
        return id;
    }

    QString plik;
    int profil = -1;
    std::unique_ptr<TFormPulaDodaj> okno;
};

// The first number, typed with letters and a 23rd digit, keeps only numer(11). Against a last
// number of numer(20), the count and the number left to print are both 10 (11 to 20). Three Next
// clicks reach 13, leaving 7 (14 to 20). One Prev brings it back to 12, which is stored with the
// active flag 0.
TEST_F(PulaEdycjaTest, NewPoolCountsAsTheNumbersAreTypedAndIsStoredWithItsUsedNumber)
{
    otworz(-1);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Nowa pula"));
    EXPECT_TRUE(pole<QCheckBox>("AdvOfficeCheckBoxAktywna")->isChecked());
    EXPECT_FALSE(tekst("AdvEditDataWpr").isEmpty());
    EXPECT_FALSE(pole("AdvEditNazwaNumer1")->isReadOnly());
    EXPECT_TRUE(pole("AdvEditNumerB")->isReadOnly());

    // Letters and a 23rd digit are not taken.
    wpisz("AdvEditNazwaNumer1", QStringLiteral("ab") + numer(11) + QStringLiteral("7"));
    EXPECT_EQ(tekst("AdvEditNazwaNumer1"), numer(11));
    // Until a last number is typed the count cannot be worked out and shows "?".
    EXPECT_EQ(tekst("AdvEditLiczbaRecept"), QStringLiteral("?"));
    wpisz("AdvEditNazwaNumerO", numer(20));
    EXPECT_EQ(tekst("AdvEditLiczbaRecept"), QStringLiteral("10"));
    EXPECT_EQ(tekst("AdvEditLiczbaDoWydruku"), QStringLiteral("10"));
    EXPECT_FALSE(wlaczony("SpeedButtonPrev"));
    EXPECT_TRUE(wlaczony("SpeedButtonNext"));

    kliknij("SpeedButtonNext");
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(11));
    EXPECT_FALSE(wlaczony("SpeedButtonPrev")) << "the first number is the least";
    kliknij("SpeedButtonNext");
    kliknij("SpeedButtonNext");
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(13));
    EXPECT_EQ(tekst("AdvEditLiczbaDoWydruku"), QStringLiteral("7"));
    kliknij("SpeedButtonPrev");
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(12));

    pole<QCheckBox>("AdvOfficeCheckBoxAktywna")->setChecked(false);
    kliknij("Button3");
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(wiersz(ostatniaPula()),
              QStringList({QString::number(profil), numer(11), numer(20), numer(12), "0"}));
}

// Each case gets a fresh dialog. Exactly one expected message and a still-visible dialog show that
// saving stopped. At the end no pool row exists.
TEST_F(PulaEdycjaTest, BadNumbersAreRefusedWithTheirMessageAndNothingIsStored)
{
    struct Przypadek {
        QString pierwszy;
        QString ostatni;
        const char* komunikat;
    };
    const QList<Przypadek> przypadki = {
        {numer(1).left(19), numer(5), "Numer pierwszej recepty musi zawierać 20 lub 22 cyfry!"},
        {numer(1).left(21), numer(5), "Numer pierwszej recepty musi zawierać 20 lub 22 cyfry!"},
        {numer(1), numer(5).left(21), "Numer ostatniej recepty musi zawierać 20 lub 22 cyfry!"},
        {numer(1).left(20), numer(5), "Błędne numery recept!"},
        {zlaCyfra(numer(1)), numer(5), "Błędne numery recept!"},
        {numer(6), numer(5), "Błędne numery recept!"},
        {QStringLiteral("03") + numer(1).mid(2), numer(5), "Błędne numery recept!"},
    };
    for (const Przypadek& p : przypadki) {
        otworz(-1);
        dialogs.messages.clear();
        wpisz("AdvEditNazwaNumer1", p.pierwszy);
        wpisz("AdvEditNazwaNumerO", p.ostatni);
        kliknij("Button3");
        EXPECT_EQ(dialogs.messages, QStringList(QString::fromUtf8(p.komunikat)))
            << p.pierwszy.toStdString();
        EXPECT_TRUE(okno->isVisible());
    }
    EXPECT_EQ(ostatniaPula(), 0);
}

TEST_F(PulaEdycjaTest, EditShowsCorrectedNumbersAndStepsBackOnlyToTheStoredNumber)
{
    // Stored with a wrong digit in each number and marked inactive. The dialog shows corrected
    // numbers, and with 4 used out of 1 to 9 it counts 9 and 5 left to print.
    const int id = pula(zlaCyfra(numer(1)), zlaCyfra(numer(9)), zlaCyfra(numer(4)), false);
    otworz(id);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Edycja puli"));
    EXPECT_EQ(tekst("AdvEditNazwaNumer1"), numer(1));
    EXPECT_EQ(tekst("AdvEditNazwaNumerO"), numer(9));
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(4));
    EXPECT_EQ(tekst("AdvEditDataWpr"), QStringLiteral("07-03-2024 14:05"));
    EXPECT_FALSE(pole<QCheckBox>("AdvOfficeCheckBoxAktywna")->isChecked());
    EXPECT_TRUE(pole("AdvEditNazwaNumer1")->isReadOnly());
    EXPECT_TRUE(pole("AdvEditNazwaNumerO")->isReadOnly());
    EXPECT_EQ(tekst("AdvEditLiczbaRecept"), QStringLiteral("9"));
    EXPECT_EQ(tekst("AdvEditLiczbaDoWydruku"), QStringLiteral("5"));

    EXPECT_FALSE(wlaczony("SpeedButtonPrev"));
    kliknij("SpeedButtonNext");
    kliknij("SpeedButtonNext");
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(6));
    EXPECT_TRUE(wlaczony("SpeedButtonPrev"));
    kliknij("SpeedButtonPrev");
    kliknij("SpeedButtonPrev");
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(4));
    EXPECT_FALSE(wlaczony("SpeedButtonPrev"));
    // Calling the slot directly gets past the disabled button, and the number must still stay at
    // numer(4).
    okno->SpeedButtonPrevClick();
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(4));

    kliknij("SpeedButtonNext");
    pole<QCheckBox>("AdvOfficeCheckBoxAktywna")->setChecked(true);
    kliknij("Button3");
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    // Only the current number and the flag change.
    EXPECT_EQ(wiersz(id), QStringList({QString::number(profil), zlaCyfra(numer(1)),
                                       zlaCyfra(numer(9)), numer(5), "1"}));
}

TEST_F(PulaEdycjaTest, EditNeverWritesBackANumberAnotherCopyMovedMeanwhile)
{
    const int id = pula(numer(1), numer(9), numer(4));
    otworz(id);
    // Another workstation takes two numbers while the dialog is open.
    TDataModuleFak druga;
    ASSERT_TRUE(druga.PolaczBaze(plik));
    ASSERT_TRUE(PuleWBazie(druga).ZapiszNumerPuli(id, numer(6)));

    // Switching the pool off leaves the current number alone.
    pole<QCheckBox>("AdvOfficeCheckBoxAktywna")->setChecked(false);
    kliknij("Button3");
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(wiersz(id),
              QStringList({QString::number(profil), numer(1), numer(9), numer(6), "0"}));

    // Moving it from the stale number is refused.
    otworz(id);
    // The reopened dialog read numer(6). The other connection now sets numer(7), so the dialog's
    // Next from its stale 6 must be refused, and numer(7) stays.
    ASSERT_TRUE(PuleWBazie(druga).ZapiszNumerPuli(id, numer(7)));
    kliknij("SpeedButtonNext");
    kliknij("Button3");
    EXPECT_TRUE(okno->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(QStringLiteral("w innym programie")));
    EXPECT_EQ(wiersz(id),
              QStringList({QString::number(profil), numer(1), numer(9), numer(7), "0"}));
}

TEST_F(PulaEdycjaTest, PoolDeletedWhileTheDialogWasOpenIsReported)
{
    // An empty used number.
    const int id = pula(numer(1), numer(9), QString());
    otworz(id);
    ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("delete from D_PULE where idpuli=?"), false, {id}));
    // Saving after the row was deleted gives one message and keeps the dialog open. No pool is
    // recreated, so max(idpuli) reads 0.
    kliknij("SpeedButtonNext");
    kliknij("Button3");
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(ostatniaPula(), 0);
}

// Numbers are generated from the first one onwards: a new pool whose last or
// used number lies in another pool, or whose used number is before its first
// one, would hand out numbers that are not the pad's.
TEST_F(PulaEdycjaTest, NewPoolWhoseNumbersLieInDifferentPoolsIsRefused)
{
    // Passed to numer to give numbers of a pool other than the default one.
    const QString innaPula = QStringLiteral("234568");
    struct Przypadek {
        const char* opis;
        QString pierwszyPrzedKliknieciem;
        int klikniecia;
        QString pierwszy;
        QString ostatni;
        const char* komunikat;
    };
    const char* rozne = "Pierwszy i ostatni numer recepty należą do różnych pul!";
    const char* uzyty = "Ostatnio użyty numer nie należy do tej puli! Popraw numery puli.";
    // Each case types numer(1) to numer(9), clicks Next klikniecia times to set the used number,
    // then retypes the first and last. In "used before the first", two clicks set the used number
    // to 2 and the first becomes 5. In "used after the last", five clicks give 5 while the last
    // becomes 3.
    const QList<Przypadek> przypadki = {
        {"last of another pool", numer(1), 0, numer(1), numer(9, u'8', innaPula), rozne},
        {"last of another type", numer(1), 0, numer(1), numer(9, u'9'), rozne},
        {"last of another prefix", numer(1), 0, numer(1),
         numer(9, u'8', QStringLiteral("234567"), QStringLiteral("02")), rozne},
        {"used before the first", numer(1), 2, numer(5), numer(9), uzyty},
        {"used of another pool", numer(1, u'8', innaPula), 2, numer(1), numer(9), uzyty},
        {"used after the last", numer(1), 5, numer(1), numer(3), uzyty},
    };
    for (const Przypadek& p : przypadki) {
        otworz(-1);
        dialogs.messages.clear();
        wpisz("AdvEditNazwaNumer1", p.pierwszyPrzedKliknieciem);
        wpisz("AdvEditNazwaNumerO", numer(9));
        for (int i = 0; i < p.klikniecia; ++i)
            kliknij("SpeedButtonNext");
        wpisz("AdvEditNazwaNumer1", p.pierwszy);
        wpisz("AdvEditNazwaNumerO", p.ostatni);
        kliknij("Button3");
        EXPECT_EQ(dialogs.messages, QStringList(QString::fromUtf8(p.komunikat))) << p.opis;
        EXPECT_TRUE(okno->isVisible()) << p.opis;
    }
    EXPECT_EQ(ostatniaPula(), 0);

    // Numbers of one pool, the used one among them, are stored.
    otworz(-1);
    dialogs.messages.clear();
    wpisz("AdvEditNazwaNumer1", numer(1));
    wpisz("AdvEditNazwaNumerO", numer(9));
    kliknij("SpeedButtonNext");
    kliknij("SpeedButtonNext");
    // Two clicks set the used number to 2. Shrinking the last number to 2 keeps the used number
    // inside 1 to 2, so the pool is stored.
    wpisz("AdvEditNazwaNumerO", numer(2));
    kliknij("Button3");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(wiersz(ostatniaPula()),
              QStringList({QString::number(profil), numer(1), numer(2), numer(2), "1"}));
}

// A list stored by a version that kept repeated numbers: the dialog counts
// and steps through each number once, as the pool hands them out, and never
// moves the pool back to a number it has handed out.
TEST_F(PulaEdycjaTest, ListWithRepeatsStepsThroughEachNumberOnce)
{
    const int id = pula(numer(1), numer(3), numer(2));
    // The pool is 1 to 3 with 2 used, and its REC_LISTA is overwritten with numer(1) appearing
    // twice.
    ASSERT_TRUE(
        baza->WykonajSQL(QStringLiteral("update D_PULE set REC_LISTA=? where idpuli=?"), false,
                         {QStringList({numer(1), numer(2), numer(1), numer(3)}).join(u','), id}));
    otworz(id);
    // Three distinct numbers are counted. Only numer(3) comes after the used numer(2), so one is
    // left to print, and Next goes to 3 rather than back to numer(1).
    EXPECT_EQ(tekst("AdvEditLiczbaRecept"), QStringLiteral("3"));
    EXPECT_EQ(tekst("AdvEditLiczbaDoWydruku"), QStringLiteral("1"));
    kliknij("SpeedButtonNext");
    EXPECT_EQ(tekst("AdvEditNumerB"), numer(3));
    kliknij("Button3");
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(wiersz(id),
              QStringList({QString::number(profil), numer(1), numer(3), numer(3), "1"}));
}
