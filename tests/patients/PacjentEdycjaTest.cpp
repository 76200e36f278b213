/*
 * Tests drive the patient editing dialog TFormPacjentDodaj against a test database, and each test
 * gets a freshly built window from SetUp. A test opens it empty with otworzNowy or loaded with
 * otworzDoEdycji, types into child widgets found by object name, and saves through zapisz. It then
 * checks the window's visibility and result, the messages and questions recorded by dialogs, and
 * the row read back with wiersz. Some tests reopen the same window object, so they also check that
 * Przygotuj clears what an earlier use left behind. Renaming a widget in the form breaks these
 * lookups.
 */
#include "TestZBaza.h"

#include "patients/PacjentEdycja.h"
#include "settings/Ustawienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Tests treat this value as a PESEL that passes the check and fills the birth date edit when
// typed.
const QString P1 = QStringLiteral("85123112346"); // 31-12-1985

// Adds window helpers to TestZBaza; the dialog lives in okno for one test and is reused by every
// open within it.
class PacjentEdycjaTest : public TestZBaza
{
protected:
    // The base is set up before the window is created, and TearDown undoes the two in the reverse
    // order.
    void SetUp() override
    {
        TestZBaza::SetUp();
        okno = std::make_unique<TFormPacjentDodaj>();
    }

    void TearDown() override
    {
        // The window is released while the base set up by TestZBaza is still in place.
        okno.reset();
        TestZBaza::TearDown();
    }

    void otworzNowy()
    {
        // A default record replaces whatever an earlier open or save left in zbior, including its
        // idp. Przygotuj(true) gives the new-patient mode titled "Nowy pacjent". show is needed
        // because tests check isVisible and isVisibleTo.
        okno->zbior = _PacjentInfo();
        okno->Przygotuj(true);
        okno->show();
    }

    void otworzDoEdycji(int idp)
    {
        okno->zbior = _PacjentInfo();
        okno->zbior.idp = idp;
        // The row is loaded into zbior before Przygotuj(false) fills the edits from it. A failed
        // load fails the test, but an ASSERT inside a helper only returns from the helper.
        ASSERT_TRUE(baza->WczytajPacjenta(okno->zbior, false));
        okno->Przygotuj(false);
        okno->show();
    }

    template <typename T = QLineEdit> T* pole(const char* nazwa)
    {
        // Lookup is by objectName, so the name must match the form exactly. T defaults to
        // QLineEdit, and a missing widget is reported with its name.
        T* p = okno->findChild<T*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }

    QString tekst(const char* nazwa) { return pole(nazwa)->text(); }

    // Types into an edit as the user would.
    void wpisz(const char* nazwa, const QString& t)
    {
        QLineEdit* e = pole(nazwa);
        e->setFocus();
        // Selecting everything first makes insert replace the whole contents, as typing over a
        // selection would. The edit's length limit still applies, so "00-9501" in the postcode
        // edit keeps only "00-950".
        e->selectAll();
        e->insert(t);
    }

    // Button3 is the button these tests use to save.
    void zapisz() { QTest::mouseClick(pole<QPushButton>("Button3"), Qt::LeftButton); }

    // isVisibleTo tests the label's own shown or hidden state, relative to the window, so it still
    // answers after the window has closed.
    bool bladPeselWidoczny() { return pole<QLabel>("LabelBlednyPesel")->isVisibleTo(okno.get()); }

    std::unique_ptr<TFormPacjentDodaj> okno;
};

// No open is called, so the three lists are already filled when the window is constructed. Index
// 27 is the entry the new-patient test selects.
TEST_F(PacjentEdycjaTest, ListsHoldThePayerBranchesAndEntitlementsInOrder)
{
    auto* oddzialy = pole<QComboBox>("AdvOfficeComboBoxOdzial");
    ASSERT_EQ(oddzialy->count(), 47);
    EXPECT_EQ(oddzialy->itemText(0), QStringLiteral("01 - Dolnośląski"));
    EXPECT_EQ(oddzialy->itemText(16), QStringLiteral("X - brak"));
    EXPECT_EQ(oddzialy->itemText(26), QStringLiteral("GR- Grecja"));
    EXPECT_EQ(oddzialy->itemText(27), QStringLiteral("ES- Hiszpania"));
    EXPECT_EQ(oddzialy->itemText(46), QStringLiteral("IT - Włochy"));
    auto* uprawnienia = pole<QComboBox>("AdvOfficeComboBoxUpr");
    ASSERT_EQ(uprawnienia->count(), 12);
    EXPECT_EQ(uprawnienia->itemText(0), QStringLiteral("X"));
    EXPECT_EQ(uprawnienia->itemText(4), QStringLiteral("DN - PL < niż 18 lat"));
    EXPECT_EQ(uprawnienia->itemText(11), QStringLiteral("S - senior"));
    auto* przewlekle = pole<QComboBox>("AdvOfficeComboBoxPrzewlekle");
    EXPECT_EQ(przewlekle->count(), 3);
    EXPECT_EQ(przewlekle->itemText(2), QStringLiteral("P-EP"));
}

TEST_F(PacjentEdycjaTest, NewPatientIsStoredAsTypedAndTheWindowClosesWithOK)
{
    // The prescription group follows this setting each time the window is prepared, so the setting
    // is made before otworzNowy.
    gWlaczRecepty = true;
    otworzNowy();
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Nowy pacjent"));
    EXPECT_TRUE(pole<QGroupBox>("GroupBoxRecepty")->isVisibleTo(okno.get()));
    // The chronic-illness list stays hidden for a new patient.
    EXPECT_FALSE(pole<QComboBox>("AdvOfficeComboBoxPrzewlekle")->isVisibleTo(okno.get()));
    wpisz("AdvEditNazwaPesel", P1);
    // The spaces are kept in the stored row; nothing trims them.
    wpisz("AdvEditImie", QStringLiteral(" Anna "));
    wpisz("AdvEditNazwisko", QStringLiteral("O'Brien-Łącka"));
    wpisz("AdvEditKod", QStringLiteral("00-9501"));
    wpisz("AdvEditNumerMieszkania", QStringLiteral("7a"));
    pole<QComboBox>("AdvOfficeComboBoxOdzial")->setCurrentIndex(27);
    // On the editable entitlements combo the typed text is what gets saved, even though it is not
    // one of the list's items.
    pole<QComboBox>("AdvOfficeComboBoxUpr")->setEditText(QStringLiteral("własne"));
    pole<QCheckBox>("AdvOfficeCheckBoxProA")->setChecked(true);
    zapisz();

    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    // A positive idp shows the insert gave the record its id back.
    ASSERT_GT(okno->zbior.idp, 0);
    const auto w = wiersz(okno->zbior.idp);
    EXPECT_EQ(w.value("pesel"), P1);
    EXPECT_EQ(w.value("data_ur"), QStringLiteral("31-12-1985"));
    EXPECT_EQ(w.value("imie"), QStringLiteral(" Anna "));
    EXPECT_EQ(w.value("nazwisko"), QStringLiteral("O'Brien-Łącka"));
    EXPECT_EQ(w.value("kod"), QStringLiteral("00-950")); // six characters at most
    // The column name is used as the table has it.
    EXPECT_EQ(w.value("mumerMieszkania"), QStringLiteral("7a"));
    EXPECT_EQ(w.value("oddzialNFZ"), QStringLiteral("ES- Hiszpania"));
    EXPECT_EQ(w.value("uprawnienia"), QStringLiteral("własne"));
    EXPECT_EQ(w.value("proA"), QStringLiteral("1"));
    EXPECT_EQ(w.value("proF"), QStringLiteral("0"));
    // With the list hidden, a new patient is stored with "X".
    EXPECT_EQ(w.value("przewlekle"), QStringLiteral("X"));
    EXPECT_EQ(w.value("ulica"), QStringLiteral(""));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Only an eleven-character PESEL is looked up for duplicates. The ten-character one stored here
// later goes in a second time without a word.
TEST_F(PacjentEdycjaTest, NewPatientWithAKnownElevenCharacterPeselIsRefused)
{
    pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    pacjent(QStringLiteral("Nowak"), QStringLiteral("Ewa"), QStringLiteral("8512311234"));
    otworzNowy();
    wpisz("AdvEditNazwaPesel", P1);
    wpisz("AdvEditNazwisko", QStringLiteral("Lis"));
    zapisz();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Pacjent o takim numerzePESEL już jest w bazie danych!")});
    // After a refusal the window stays open with what was typed.
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(tekst("AdvEditNazwisko"), QStringLiteral("Lis"));
    // Refused, so the count stays at the two rows added above.
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 2);

    // A PESEL of another length is not checked.
    dialogs.messages.clear();
    wpisz("AdvEditNazwaPesel", QStringLiteral("8512311234"));
    zapisz();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 3);
}

// Two rows share P1 from the start. Saving an edit that leaves the PESEL unchanged is not refused.
TEST_F(PacjentEdycjaTest, EditingKeepsItsPeselEvenWhenAnotherPatientHasIt)
{
    pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    const int idp = pacjent(QStringLiteral("Kowalska"), QStringLiteral("Anna"), P1);
    // przewlekle, proF and the branch are set straight in the table. After the save they come back
    // unchanged.
    sql(QStringLiteral("update D_PACJENT set przewlekle='Q', proF=1, oddzialNFZ='07 - Mazowiecki' "
                       "where idp=?"),
        {idp});
    otworzDoEdycji(idp);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Edycja pacjenta"));
    EXPECT_EQ(tekst("AdvEditNazwisko"), QStringLiteral("Kowalska"));
    EXPECT_TRUE(pole<QCheckBox>("AdvOfficeCheckBoxProF")->isChecked());
    wpisz("AdvEditUlica", QStringLiteral("Długa"));
    zapisz();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    const auto w = wiersz(idp);
    EXPECT_EQ(w.value("ulica"), QStringLiteral("Długa"));
    EXPECT_EQ(w.value("przewlekle"), QStringLiteral("Q"));
    EXPECT_EQ(w.value("oddzialNFZ"), QStringLiteral("07 - Mazowiecki"));
    EXPECT_EQ(w.value("proF"), QStringLiteral("1"));
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 2);
}

// Typing another patient's PESEL into an edited record is refused, and the stored row keeps its
// own number.
TEST_F(PacjentEdycjaTest, EditingThePeselIntoAnotherPatientsIsRefused)
{
    pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    const int idp =
        pacjent(QStringLiteral("Nowak"), QStringLiteral("Ewa"), QStringLiteral("05213012356"));
    otworzDoEdycji(idp);
    wpisz("AdvEditNazwaPesel", P1);
    zapisz();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Pacjent o takim numerzePESEL już jest w bazie danych!")});
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(tekst("AdvEditNazwaPesel"), P1);
    EXPECT_EQ(wiersz(idp).value("pesel"), QStringLiteral("05213012356"));

    // A PESEL no one else has is saved.
    dialogs.messages.clear();
    // This number decodes to 29-02-2000. No stored row has it.
    wpisz("AdvEditNazwaPesel", QStringLiteral("00222912349"));
    zapisz();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(wiersz(idp).value("pesel"), QStringLiteral("00222912349"));
}

// The check runs as the user types. An unfinished number shows the mark and leaves the birth date
// as typed. A valid one writes its decoded date.
TEST_F(PacjentEdycjaTest, PeselCheckWritesTheBirthDateOrShowsTheMark)
{
    otworzNowy();
    EXPECT_FALSE(bladPeselWidoczny());
    wpisz("AdvEditDataUr", QStringLiteral("01-01-2000"));
    wpisz("AdvEditNazwaPesel", QStringLiteral("8512"));
    EXPECT_TRUE(bladPeselWidoczny());
    EXPECT_EQ(tekst("AdvEditDataUr"), QStringLiteral("01-01-2000"));
    // keyClicks sends real key events after the existing "8512", which completes P1 one character
    // at a time.
    QTest::keyClicks(pole("AdvEditNazwaPesel"), QStringLiteral("3112346"));
    EXPECT_FALSE(bladPeselWidoczny());
    EXPECT_EQ(tekst("AdvEditDataUr"), QStringLiteral("31-12-1985"));
    // An invalid PESEL shows the mark but is stored as typed.
    wpisz("AdvEditNazwaPesel", QStringLiteral("85123112347"));
    EXPECT_TRUE(bladPeselWidoczny());
    EXPECT_EQ(pole<QLabel>("LabelBlednyPesel")->text(), QStringLiteral("{Błędny PESEL}"));
    zapisz();
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(wiersz(okno->zbior.idp).value("pesel"), QStringLiteral("85123112347"));
    // An emptied edit hides the mark.
    otworzNowy();
    wpisz("AdvEditNazwaPesel", QStringLiteral("1"));
    // Clearing goes straight through the edit, and an empty edit takes the mark away.
    pole("AdvEditNazwaPesel")->clear();
    EXPECT_FALSE(bladPeselWidoczny());
}

TEST_F(PacjentEdycjaTest, PreparingAStoredPatientRewritesTheBirthDateFromThePesel)
{
    // The stored birth date differs from the one encoded in P1.
    const int idp =
        pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1, QStringLiteral("1-1-1900"));
    otworzDoEdycji(idp);
    // Przygotuj replaces the stored date with the one decoded from the PESEL.
    EXPECT_EQ(tekst("AdvEditDataUr"), QStringLiteral("31-12-1985"));
    // Nothing passes on to the next use.
    otworzNowy();
    for (const char* nazwa :
         {"AdvEditNazwaPesel", "AdvEditImie", "AdvEditNazwisko", "AdvEditDataUr"})
        EXPECT_TRUE(tekst(nazwa).isEmpty()) << nazwa;
    // After an edit, a new patient starts with an empty branch and "X" in both other lists.
    EXPECT_TRUE(pole<QComboBox>("AdvOfficeComboBoxOdzial")->currentText().isEmpty());
    EXPECT_EQ(pole<QComboBox>("AdvOfficeComboBoxUpr")->currentText(), QStringLiteral("X"));
    EXPECT_EQ(pole<QComboBox>("AdvOfficeComboBoxPrzewlekle")->currentText(), QStringLiteral("X"));
}

TEST_F(PacjentEdycjaTest, StoredValuesLongerThanTheTypingLimitsSurviveAnEdit)
{
    // As an import or another program may have stored them.
    const QString pesel = QStringLiteral("851231123460");
    // Longer than the ten characters the date edit takes when typing.
    const QString dataUr = QStringLiteral("1985-12-31 00:00");
    const int idp = pacjent(QStringLiteral("Smith"), QStringLiteral("John"), pesel, dataUr);
    sql(QStringLiteral("update D_PACJENT set kod='SW1A 1AA' where idp=?"), {idp});
    otworzDoEdycji(idp);
    // Loaded values are shown whole, longer than the typing limit, and the twelve-character number
    // shows the mark.
    EXPECT_EQ(tekst("AdvEditNazwaPesel"), pesel);
    EXPECT_TRUE(bladPeselWidoczny());
    wpisz("AdvEditTelefon", QStringLiteral("600100200"));
    zapisz();
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    const auto w = wiersz(idp);
    EXPECT_EQ(w.value("pesel"), pesel);
    EXPECT_EQ(w.value("data_ur"), dataUr);
    // Only the phone was typed. Each over-long value goes back to the row unchanged.
    EXPECT_EQ(w.value("kod"), QStringLiteral("SW1A 1AA"));
    EXPECT_EQ(w.value("telefon"), QStringLiteral("600100200"));

    // The next patient gets the limits back.
    otworzNowy();
    wpisz("AdvEditNazwaPesel", pesel);
    wpisz("AdvEditDataUr", dataUr);
    wpisz("AdvEditKod", QStringLiteral("SW1A 1AA"));
    // Przygotuj(true) restores the limits: eleven characters for the PESEL, ten for the date and
    // six for the postcode, so "SW1A 1AA" keeps "SW1A 1".
    EXPECT_EQ(tekst("AdvEditNazwaPesel"), QStringLiteral("85123112346"));
    EXPECT_EQ(tekst("AdvEditDataUr"), QStringLiteral("1985-12-31"));
    EXPECT_EQ(tekst("AdvEditKod"), QStringLiteral("SW1A 1"));
}

// The group is shown or hidden again on each open.
TEST_F(PacjentEdycjaTest, PrescriptionGroupFollowsTheSettingAndProBoxesExcludeEachOther)
{
    gWlaczRecepty = false;
    otworzNowy();
    EXPECT_FALSE(pole<QGroupBox>("GroupBoxRecepty")->isVisibleTo(okno.get()));
    gWlaczRecepty = true;
    otworzNowy();
    EXPECT_TRUE(pole<QGroupBox>("GroupBoxRecepty")->isVisibleTo(okno.get()));
    auto* proF = pole<QCheckBox>("AdvOfficeCheckBoxProF");
    auto* proA = pole<QCheckBox>("AdvOfficeCheckBoxProA");
    QTest::mouseClick(proF, Qt::LeftButton);
    EXPECT_TRUE(proF->isChecked());
    // Checking proA unchecks proF. Unchecking proA afterwards leaves both unchecked rather than
    // bringing proF back.
    QTest::mouseClick(proA, Qt::LeftButton);
    EXPECT_TRUE(proA->isChecked());
    EXPECT_FALSE(proF->isChecked());
    QTest::mouseClick(proA, Qt::LeftButton);
    EXPECT_FALSE(proA->isChecked());
    EXPECT_FALSE(proF->isChecked());
}

TEST_F(PacjentEdycjaTest, FailedSaveIsReportedAndTheWindowKeepsItsValues)
{
    // Saving patients is made to fail. The message must carry both the fixed opening and the
    // reason given.
    zablokujZapisPacjentow();
    otworzNowy();
    wpisz("AdvEditNazwaPesel", P1);
    wpisz("AdvEditNazwisko", QStringLiteral("Kowalski"));
    zapisz();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Nie udało się zapisać danych")))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("zapis zablokowany")));
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(tekst("AdvEditNazwisko"), QStringLiteral("Kowalski"));
    EXPECT_EQ(tekst("AdvEditNazwaPesel"), P1);
    // The failed insert leaves the record's idp at -1 and the table empty.
    EXPECT_EQ(okno->zbior.idp, -1);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
}

TEST_F(PacjentEdycjaTest, PatientDeletedMeanwhileIsReportedNotSilentlyAddedAgain)
{
    const int idp = pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    otworzDoEdycji(idp);
    // The row goes away between opening and saving. The save is reported, and the count shows it
    // was not inserted again.
    sql(QStringLiteral("delete from D_PACJENT where idp=?"), {idp});
    zapisz();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
}

// The phone is changed in the table behind the open window, so the row no longer matches what was
// loaded.
TEST_F(PacjentEdycjaTest, AChangeAnotherCopyMadeMeanwhileIsNotOverwrittenWithoutAQuestion)
{
    const int idp = pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    otworzDoEdycji(idp);
    sql(QStringLiteral("update D_PACJENT set telefon='600100200' where idp=?"), {idp});
    wpisz("AdvEditUlica", QStringLiteral("Długa"));

    dialogs.answers = {DialogService::Answer::No};
    zapisz();
    ASSERT_EQ(dialogs.questions.size(), 1);
    // The overwrite question defaults to "No".
    EXPECT_TRUE(dialogs.taskDefaultNo.value(0));
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(tekst("AdvEditUlica"), QStringLiteral("Długa"));
    EXPECT_EQ(wiersz(idp).value("telefon"), QStringLiteral("600100200"));
    // Answering "No" writes nothing, and the window keeps what was typed.
    EXPECT_EQ(wiersz(idp).value("ulica"), QStringLiteral(""));

    dialogs.answers = {DialogService::Answer::Yes};
    zapisz();
    // The second save asks again, so a "No" is not remembered.
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(wiersz(idp).value("ulica"), QStringLiteral("Długa"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
}

// When nobody has touched the row since it was loaded, the save goes through with no question.
TEST_F(PacjentEdycjaTest, AnUnchangedRowIsSavedWithoutAQuestion)
{
    const int idp = pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    otworzDoEdycji(idp);
    wpisz("AdvEditUlica", QStringLiteral("Długa"));
    zapisz();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(wiersz(idp).value("ulica"), QStringLiteral("Długa"));
}

TEST_F(PacjentEdycjaTest, ActivationFocusesThePeselWhenEmptyElseTheFirstName)
{
    otworzNowy();
    okno->activateWindow();
    // FormActivate is called directly. It puts the focus on the PESEL edit when that is empty, and
    // on the first name otherwise.
    okno->FormActivate();
    EXPECT_EQ(okno->focusWidget(), pole("AdvEditNazwaPesel"));
    const int idp = pacjent(QStringLiteral("Kowalski"), QStringLiteral("Jan"), P1);
    otworzDoEdycji(idp);
    okno->FormActivate();
    EXPECT_EQ(okno->focusWidget(), pole("AdvEditImie"));
}

} // namespace

// Esc with something typed asks as the other editing windows do: "Tak" saves,
// "Nie" throws the typing away, "Anuluj" stays with it. Untouched, the window
// closes at once; a new patient and an edited one alike.
TEST_F(PacjentEdycjaTest, EscWithTypedDataAsksWhetherToSave)
{
    // The existing patient every case edits. Its id comes back from the insert.
    const int stary = int(sql("insert into D_PACJENT (pesel, imie, nazwisko) values (?, ?, ?)",
                              {P1, "Anna", "Nowak"}));
    // Each case says whether the window is new or an edit, whether a surname was typed, and the
    // answer queued. It then gives whether the window should end up closed and the surname
    // expected in the base, where null means no new row.
    const struct {
        bool nowy;
        bool wpisano;
        DialogService::Answer odpowiedz;
        bool zamkniete;
        const char* nazwiskoWBazie;
    } przypadki[] = {
        {true, true, DialogService::Answer::Yes, true, "Kowalska"},
        {true, true, DialogService::Answer::No, true, nullptr},
        {true, true, DialogService::Answer::Cancel, false, nullptr},
        {true, false, DialogService::Answer::Cancel, true, nullptr},
        {false, true, DialogService::Answer::Yes, true, "Kowalska"},
        {false, true, DialogService::Answer::No, true, "Nowak"},
        {false, true, DialogService::Answer::Cancel, false, "Nowak"},
        {false, false, DialogService::Answer::Cancel, true, "Nowak"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(::testing::Message() << "nowy " << p.nowy << " wpisano " << p.wpisano
                                          << " odpowiedz " << int(p.odpowiedz));
        // Each case starts from the same base: the old surname restored and any row an earlier
        // case added deleted.
        sql("update D_PACJENT set nazwisko = 'Nowak' where idp = ?", {stary});
        sql("delete from D_PACJENT where idp <> ?", {stary});
        dialogs.questions.clear();
        // One answer is queued. In the untouched cases it is "Cancel", so a window that closes
        // shows that no question was asked.
        dialogs.answers = {p.odpowiedz};
        if (p.nowy)
            otworzNowy();
        else
            otworzDoEdycji(stary);
        if (p.wpisano)
            wpisz("AdvEditNazwisko", "Kowalska");
        // Esc goes to the surname edit, the way a user would press it while typing.
        QTest::keyClick(pole("AdvEditNazwisko"), Qt::Key_Escape);

        EXPECT_EQ(dialogs.questions,
                  p.wpisano ? QStringList{"Wprowadzono zmiany. Czy zapisać?"} : QStringList());
        EXPECT_EQ(okno->isVisible(), !p.zamkniete);
        if (!p.zamkniete) {
            EXPECT_EQ(tekst("AdvEditNazwisko"), "Kowalska");
        }
        const QString nowyWBazie =
            wartosc("select nazwisko from D_PACJENT where idp <> ?", {stary}).toString();
        const QString staryWBazie =
            wartosc("select nazwisko from D_PACJENT where idp = ?", {stary}).toString();
        if (p.nowy) {
            // A null expectation is compared as an empty string, meaning no new row was stored.
            EXPECT_EQ(nowyWBazie, p.nazwiskoWBazie ? QString(p.nazwiskoWBazie) : QString());
            EXPECT_EQ(staryWBazie, "Nowak");
        } else {
            EXPECT_EQ(staryWBazie, p.nazwiskoWBazie);
        }
        // The window is hidden before the next case reuses it.
        okno->hide();
    }
}
