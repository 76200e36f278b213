/*
 * Tests the visit panel TFormKestrinBadania on a real data file with two profiles, one patient
 * with a birth date and PESEL, and one active examination template on the first profile. The tests
 * add examinations with dodajBadanie and choose the patient through the patient base. They then
 * check the list, the preview text and layout, the quick buttons and menu, the windows the panel
 * opens and the messages it shows. Modal windows are answered either from zero-delay timers or
 * from a polling timer that looks for the active modal widget, and answers to the panel's
 * questions are queued in dialogs.answers before the call that asks. Several tests break the data
 * file with SQL to see that each failure is reported with its reason.
 */
#include "TestZBaza.h"

#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "examinations/BadaniaLista.h"
#include "examinations/BadanieForm.h"
#include "patients/PacjenciLista.h"
#include "printing/PreviewFrm.h"
#include "printing/UnitKartaWydruk.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "settings/Ustawienia.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// The visit panel on a real data file: two profiles, one patient.
class BadaniaListaTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        idProfilu = int(baza->ZapiszWiersz("D_SWIAD", "ids", -1,
                                           {{"PROFIL_NAZWA", "Gabinet"},
                                            {"LekarzImie", "Anna"},
                                            {"LekarzaNaz", "Żak"},
                                            {"LEKARZ_TYTUL", "lek."}}));
        innyProfil = int(baza->ZapiszWiersz(
            "D_SWIAD", "ids", -1,
            {{"PROFIL_NAZWA", "Poradnia"}, {"LekarzImie", "Jan"}, {"LekarzaNaz", "Nowak"}}));
        idPacjenta = int(baza->ZapiszWiersz("D_PACJENT", "idp", -1,
                                            {{"imie", "Ewa"},
                                             {"nazwisko", "Łukasiewicz"},
                                             {"pesel", "44051401458"},
                                             {"data_ur", "14-05-1944"}}));
        idSzablonu = int(baza->ZapiszWiersz("D_BADANIA_TYP", "idbadtyp", -1,
                                            {{"id_profil", idProfilu},
                                             {"nazwaSkrot", "USG"},
                                             {"nazwa", "USG jamy brzusznej"},
                                             {"pole1", "Rozpoznanie ICD-10"},
                                             {"aktywne", 1}}));
        // The global profile list is filled from the stored rows before the panel is made, so the
        // panel can name the doctor of the other profile in its list.
        wczytajProfileGlobalne();
        panel = std::make_unique<TFormKestrinBadania>();
        panel->idProfilu = idProfilu;
        ASSERT_TRUE(panel->Odswiez());
    }
    void TearDown() override
    {
        panel.reset();
        TestZBaza::TearDown();
    }

    // Clears gProfile and loads both stored profiles into it; a profile that cannot be read fails
    // the test.
    void wczytajProfileGlobalne()
    {
        gProfile.Wyczysc();
        for (int ids : {idProfilu, innyProfil}) {
            _ReceptaWystawcaInfo p;
            ASSERT_TRUE(baza->WczytajProfil(p, ids, false));
            gProfile.Dodaj(p);
        }
    }

    // Stores an examination of the patient, tied to the template, with its date in ISO form, and
    // returns the new idbad. profilBadania may name a profile that has no row.
    int dodajBadanie(const QDate& data, const QString& nazwa, int profilBadania,
                     const QString& opis = QString())
    {
        return int(baza->ZapiszWiersz("D_BADANIA", "idbad", -1,
                                      {{"id_pacjent", idPacjenta},
                                       {"nazwa", nazwa},
                                       {"data", data.toString(Qt::ISODate)},
                                       {"id_profil", profilBadania},
                                       {"NOWY_TYP", idSzablonu},
                                       {"typ", 0},
                                       {"opis", opis}}));
    }

    // Chooses the patient as the patient base would.
    void wybierzPacjenta()
    {
        // The patient base is modal inside Button2Click, so the choice is made from a zero timer
        // once its loop runs.
        QTimer::singleShot(0, [this] {
            TFormBazaPacjentow* baza = panel->FormBazaPacjentow();
            baza->wybranyPacjent = idPacjenta;
            baza->done(TFormBazaPacjentow::WynikTak);
        });
        panel->Button2Click();
    }

    QTreeWidget* lista() const { return panel->findChild<QTreeWidget*>("ListViewBadania"); }
    QString podglad() const { return panel->findChild<QTextBrowser*>("RichView1")->toPlainText(); }
    QPushButton* przycisk(const char* nazwa) const { return panel->findChild<QPushButton*>(nazwa); }
    // Counts the examination rows of the whole data file, for any patient.
    int liczbaBadan() { return ile("D_BADANIA"); }

    std::unique_ptr<TFormKestrinBadania> panel;
    int idProfilu = -1;
    int innyProfil = -1;
    int idPacjenta = -1;
    int idSzablonu = -1;
};

TEST_F(BadaniaListaTest, AFreshVisitHasNoPatient)
{
    EXPECT_EQ(panel->windowTitle(), "Profil: Gabinet [Anna Żak]");
    // tekstPacjenta holds the markup of the patient box, not plain text.
    EXPECT_EQ(panel->tekstPacjenta, "<IND x=\"20\"><B>Nie wybrano pacjenta!</B><BR><IND x=\"20\">"
                                    "Wybierz pacjenta z bazy danych");
    EXPECT_FALSE(przycisk("ButtonEdytujDanePacjenta")->isEnabled());
    EXPECT_FALSE(przycisk("AdvGlowButtonKarta")->isEnabled());
    EXPECT_FALSE(przycisk("AdvGlowButtonEdytuj")->isEnabled());
    EXPECT_FALSE(przycisk("AdvGlowButtonBad1")->isEnabled());
    // A quick button with no template assigned shows this text and is disabled.
    EXPECT_EQ(przycisk("AdvGlowButtonBad1")->text(), "nie zdefiniowano");
    EXPECT_TRUE(przycisk("ButtonBad1")->isVisibleTo(panel.get()));
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    EXPECT_EQ(panel->findChild<QGroupBox*>("AdvGroupBox9")->title(),
              "  Podgląd wszystkich badań  ");
    EXPECT_FALSE(panel->findChild<QWidget*>("PanelEwus")->isVisibleTo(panel.get()));

    // A new examination without a patient is refused.
    panel->Gastroskopia1Click(idSzablonu);
    // The new examination is refused with a message, and no window opens.
    EXPECT_EQ(dialogs.messages, QStringList{"Wybierz pacjent z bazy danych!"});
}

TEST_F(BadaniaListaTest, ChosenPatientIsShownWithAgeAndSenior)
{
    wybierzPacjenta();
    EXPECT_TRUE(panel->tekstPacjenta.contains("<B>Ewa Łukasiewicz ("));
    // The birth date stored in SetUp makes the patient old enough to be marked SENIOR.
    EXPECT_TRUE(panel->tekstPacjenta.contains("SENIOR"));
    EXPECT_TRUE(panel->tekstPacjenta.endsWith("PESEL:<IND x=\"100\"><B>44051401458</B>"));
    EXPECT_TRUE(przycisk("ButtonEdytujDanePacjenta")->isEnabled());
    EXPECT_TRUE(przycisk("AdvGlowButtonKarta")->isEnabled());
    EXPECT_TRUE(przycisk("AdvGlowButtonBad1")->isEnabled());
}

TEST_F(BadaniaListaTest, ListIsNewestFirstAndNamesTheProfile)
{
    const QDate dzien(2024, 10, 5);
    const int pierwsze = dodajBadanie(dzien, "USG tarczycy", idProfilu);
    const int drugie = dodajBadanie(dzien, "USG jamy brzusznej", innyProfil);
    // 999 has no profile row, so both the doctor and the profile name of this row come out empty.
    dodajBadanie(dzien.addDays(-3), "Gastroskopia", 999); // profile deleted long ago
    wybierzPacjenta();
    ASSERT_EQ(lista()->topLevelItemCount(), 3);
    // The two rows share a date, so the newer row comes first.
    EXPECT_EQ(panel->badania.Pobierz(0).id, drugie); // equal dates: the newer row first
    EXPECT_EQ(panel->badania.Pobierz(1).id, pierwsze);
    EXPECT_EQ(lista()->topLevelItem(0)->text(0), "05-10-2024");
    // A row of another profile names its doctor and that profile; a row of the panel's own profile
    // names only the doctor.
    EXPECT_EQ(lista()->topLevelItem(0)->text(2), "Jan Nowak - badanie z profilu: Poradnia");
    EXPECT_EQ(lista()->topLevelItem(1)->text(2), "Anna Żak");
    EXPECT_EQ(lista()->topLevelItem(2)->text(2), " - badanie z profilu: ");
    // Choosing a patient selects no row.
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
}

TEST_F(BadaniaListaTest, AListThatCannotBeReadIsReportedNotShownEmpty)
{
    dodajBadanie(QDate(2024, 10, 5), "USG tarczycy", idProfilu);
    // Dropping the prescription table makes the reading of the list fail, and the message names
    // that table.
    ASSERT_TRUE(baza->WykonajSQL("drop table D_RECEPTA", false)) << qPrintable(baza->OstatniBlad());
    dialogs.messages.clear();
    wybierzPacjenta();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith("Nie udało się wczytać badań pacjenta."));
    EXPECT_TRUE(dialogs.messages.first().contains("D_RECEPTA"))
        << qPrintable(dialogs.messages.first());
}

TEST_F(BadaniaListaTest, NewExaminationClosedUntouchedLeavesNoRow)
{
    wybierzPacjenta();
    const int przed = liczbaBadan();
    // This runs inside the examination window's loop. The new row already exists, and answering No
    // to the question on reject removes it again.
    QTimer::singleShot(0, [this, przed] {
        EXPECT_EQ(liczbaBadan(), przed + 1); // stored before the window opens
        dialogs.answers = {DialogService::Answer::No};
        panel->FormBadanie()->reject();
    });
    panel->Gastroskopia1Click(idSzablonu);
    EXPECT_EQ(liczbaBadan(), przed);
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
}

// A new examination that cannot be stored opens no window and says why.
TEST_F(BadaniaListaTest, ANewExaminationThatCannotBeStoredSaysWhy)
{
    wybierzPacjenta();
    const int przed = liczbaBadan();
    // The trigger aborts every insert into D_BADANIA, so storing the new examination fails.
    ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("create trigger t before insert on D_BADANIA "
                                                "begin select raise(abort, 'zablokowane'); end"),
                                 false))
        << qPrintable(baza->OstatniBlad());
    dialogs.messages.clear();
    panel->Gastroskopia1Click(idSzablonu);
    // The window was never shown, and no row was added.
    EXPECT_FALSE(panel->FormBadanie()->isVisible());
    EXPECT_EQ(liczbaBadan(), przed);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        QStringLiteral("Nie można wstawić nowego badania do bazy danych!\n\nZmiana naruszyłaby")))
        << qPrintable(dialogs.messages[0]);
}

TEST_F(BadaniaListaTest, DeletingKeepsASensibleSelection)
{
    const int a = dodajBadanie(QDate(2024, 3, 1), "A", idProfilu);
    const int b = dodajBadanie(QDate(2024, 2, 1), "B", idProfilu);
    const int c = dodajBadanie(QDate(2024, 1, 1), "C", idProfilu);
    wybierzPacjenta();

    // The middle row: the one below takes its place.
    panel->OdswiezListe(b);
    dialogs.answers = {DialogService::Answer::Yes};
    panel->AdvGlowButtonUsunClick();
    EXPECT_EQ(dialogs.questions.last(), "Czy chcesz usunąć wybrane badanie?");
    // The delete question defaults to No.
    EXPECT_TRUE(dialogs.taskDefaultNo.last());
    // C moves up into row 1 and is selected.
    ASSERT_EQ(panel->WybranyWiersz(), 1);
    EXPECT_EQ(panel->badania.Pobierz(1).id, c);

    // The last row: the one above.
    dialogs.answers = {DialogService::Answer::Yes};
    // Row 1 is now the last row, so deleting it selects row 0.
    panel->AdvGlowButtonUsunClick();
    ASSERT_EQ(panel->WybranyWiersz(), 0);
    EXPECT_EQ(panel->badania.Pobierz(0).id, a);

    // Answered "Nie": nothing goes.
    dialogs.answers = {DialogService::Answer::No};
    panel->AdvGlowButtonUsunClick();
    EXPECT_EQ(liczbaBadan(), 1);

    // The only row: nothing selected, all previewed.
    dialogs.answers = {DialogService::Answer::Yes};
    panel->AdvGlowButtonUsunClick();
    // -1 means no row is selected.
    EXPECT_EQ(panel->WybranyWiersz(), -1);
    EXPECT_EQ(liczbaBadan(), 0);
    EXPECT_EQ(panel->findChild<QGroupBox*>("AdvGroupBox9")->title(),
              "  Podgląd wszystkich badań  ");
}

TEST_F(BadaniaListaTest, QuickButtonBindingAndUnbinding)
{
    wybierzPacjenta();
    // szybkiPrzycisk tells PrzypiszBadanie1Click which quick button to bind; the binding is stored
    // in the profile.
    panel->szybkiPrzycisk = 2;
    panel->PrzypiszBadanie1Click(idSzablonu);
    EXPECT_EQ(przycisk("AdvGlowButtonBad2")->text(), "USG");
    _ReceptaWystawcaInfo zapisany;
    ASSERT_TRUE(baza->WczytajProfil(zapisany, idProfilu, false));
    EXPECT_EQ(zapisany.BADANIE_2, idSzablonu);

    panel->szybkiPrzycisk = 2;
    // -1 unbinds the button, which goes back to "nie zdefiniowano", and the profile stores -1.
    panel->PrzypiszBadanie1Click(-1);
    EXPECT_EQ(przycisk("AdvGlowButtonBad2")->text(), "nie zdefiniowano");
    ASSERT_TRUE(baza->WczytajProfil(zapisany, idProfilu, false));
    EXPECT_EQ(zapisany.BADANIE_2, -1);
}

TEST_F(BadaniaListaTest, TemplateMenuModes)
{
    // The assign-or-remove mode adds the remove entry to the menu. After one popup the mode falls
    // back to MenuNoweBadanie.
    panel->trybMenu = TFormKestrinBadania::MenuPrzypiszLubUsun;
    panel->PopupMenu1Popup();
    QStringList pozycje;
    for (QAction* a : panel->PopupMenu1()->actions())
        pozycje << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(pozycje,
              QStringList({"USG", "-", "Edytuj listę badań ...", "-", "Usuń przypisanie ..."}));
    EXPECT_EQ(panel->trybMenu, TFormKestrinBadania::MenuNoweBadanie);

    panel->PopupMenu1Popup();
    // In the new-examination mode there are only the template, a separator and the edit entry.
    EXPECT_EQ(panel->PopupMenu1()->actions().size(), 3);
}

TEST_F(BadaniaListaTest, VanishedProfileDoesNotOpen)
{
    // A profile id that has no row.
    panel->idProfilu = 12345;
    EXPECT_FALSE(panel->Odswiez());
    // The failed refresh keeps the profile that was loaded before.
    EXPECT_EQ(panel->profil.ids, idProfilu); // what it showed before stays
}

// Each preview choice shows exactly its parts, documents, prescriptions and
// photographs included.
TEST_F(BadaniaListaTest, EachPreviewChoiceShowsExactlyItsParts)
{
    // A small image stored in a file and referred to from MemoZdjecia; in the preview text each
    // photograph stands as an object replacement character.
    QImage zdjecie(40, 30, QImage::Format_RGB32);
    zdjecie.fill(Qt::darkGreen);
    const QString plikZdjecia = tempPath("skan.png");
    ASSERT_TRUE(zdjecie.save(plikZdjecia, "PNG"));
    // KvzRaportForm gathers the examination's fields as name and value pairs; ZapiszTekst gives
    // the text stored in opis.
    KvzRaportForm zapis;
    zapis.Dodaj({"MemoZdjecia", plikZdjecia});
    zapis.Dodaj({"MemoOpis", "Wątroba niepowiększona."});
    zapis.Dodaj({"AdvEditPole1", "K76.0"});
    zapis.Dodaj({"MemoWnioski", "Kontrola za rok."});
    const int id =
        dodajBadanie(QDate(2024, 10, 5), "USG jamy brzusznej", idProfilu, zapis.ZapiszTekst());
    P_DocFiles dokumenty;
    P_DocFile dokument;
    dokument.UstawPlik("wynik.pdf", false);
    dokument.nazwa = "Wynik histopatologii";
    dokumenty.Dodaj(dokument);
    // The documents go into their own column, written by a separate update.
    ASSERT_TRUE(baza->WykonajSQL("update D_BADANIA set DOKUMENTY=? where idbad=?", false,
                                 {dokumenty.DoTekstu(), id}));
    _ReceptaInfo recepta;
    // id_badRecepta ties the prescription to this examination.
    recepta.id_badRecepta = id;
    recepta.data = QDate(2024, 10, 5);
    _LekInfo lek;
    lek.nazwa = "Omeprazol";
    recepta.DodajLek(lek);
    ASSERT_TRUE(baza->ZapiszRecepte(idPacjenta, recepta)) << qPrintable(baza->OstatniBlad());
    wybierzPacjenta();
    panel->OdswiezListe(id);

    auto* pokaz = panel->findChild<QComboBox*>("AdvComboBoxPokaz");
    const struct {
        int indeks;
        bool opis, wnioski, dokumenty, recepty, zdjecia;
    } przypadki[] = {{0, true, true, true, true, false},
                     {1, true, false, false, true, false},
                     {2, false, true, true, false, false},
                     {3, false, false, false, false, true},
                     {4, true, true, true, true, true}};
    for (const auto& p : przypadki) {
        pokaz->setCurrentIndex(p.indeks);
        const QString tekst = podglad();
        EXPECT_TRUE(tekst.contains("05-paź-2024 r.\tUSG jamy brzusznej")) << p.indeks;
        EXPECT_TRUE(tekst.contains("Badanie wykonał: lek. Anna Żak")) << p.indeks;
        EXPECT_TRUE(tekst.contains("Rozpoznanie ICD-10: K76.0")) << p.indeks;
        EXPECT_EQ(tekst.contains("Wątroba niepowiększona."), p.opis) << p.indeks;
        EXPECT_EQ(tekst.contains("Kontrola za rok."), p.wnioski) << p.indeks;
        EXPECT_EQ(tekst.contains("Dokumenty dołączone do badania:\nWynik histopatologii"),
                  p.dokumenty)
            << p.indeks;
        EXPECT_EQ(tekst.contains("Wystawiono receptę na leki:\nOmeprazol"), p.recepty) << p.indeks;
        EXPECT_EQ(tekst.contains(QChar::ObjectReplacementCharacter), p.zdjecia) << p.indeks;
    }
    // A row is selected, so the group box names the chosen examination.
    EXPECT_EQ(panel->findChild<QGroupBox*>("AdvGroupBox9")->title(),
              "  Podgląd wybranego badania  ");
}

TEST_F(BadaniaListaTest, APatientWithoutExaminations)
{
    wybierzPacjenta();
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
    EXPECT_EQ(panel->findChild<QGroupBox*>("AdvGroupBox9")->title(),
              "  Podgląd wszystkich badań  ");
    EXPECT_TRUE(podglad().isEmpty());
    // With no rows, edit, delete and print are disabled, while the quick buttons and the new
    // prescription button stay enabled.
    for (const char* nazwa : {"AdvGlowButtonEdytuj", "AdvGlowButtonUsun", "AdvGlowButtonDrukuj"})
        EXPECT_FALSE(przycisk(nazwa)->isEnabled()) << nazwa;
    for (const char* nazwa : {"AdvGlowButtonBad1", "AdvGlowButtonBad2", "AdvGlowButtonBad3",
                              "AdvGlowButtonNowaRecepta"})
        EXPECT_TRUE(przycisk(nazwa)->isEnabled()) << nazwa;
}

// An examination of a profile deleted since: no performer line, and its extra
// field without a caption once its template is gone too.
TEST_F(BadaniaListaTest, ExaminationOfADeletedProfileAndTemplate)
{
    KvzRaportForm zapis;
    zapis.Dodaj({"AdvEditPole1", "K76.0"});
    dodajBadanie(QDate(2024, 10, 5), "USG", 999, zapis.ZapiszTekst());
    // Every template goes; the refresh below reads the now empty template list.
    ASSERT_TRUE(baza->WykonajSQL("delete from D_BADANIA_TYP", false));
    ASSERT_TRUE(panel->Odswiez()); // the template list is read again
    wybierzPacjenta();
    const QString tekst = podglad();
    EXPECT_FALSE(tekst.contains("Badanie wykonał:")) << qPrintable(tekst);
    // The value stands on its own line, without a "caption: " before it.
    EXPECT_TRUE(tekst.contains("\nK76.0")) << qPrintable(tekst);
    EXPECT_FALSE(tekst.contains(": K76.0")) << qPrintable(tekst);
}

TEST_F(BadaniaListaTest, SavingAnOpenedExaminationSelectsIt)
{
    dodajBadanie(QDate(2024, 3, 1), "A", idProfilu);
    const int b = dodajBadanie(QDate(2024, 2, 1), "B", idProfilu);
    wybierzPacjenta();
    panel->OdswiezListe(b);
    // Inside the examination window: edit the extra field, then answer Yes to the save question
    // that the reject brings up.
    QTimer::singleShot(0, [this] {
        panel->FormBadanie()->findChild<QLineEdit*>("AdvEditPole1")->setText("K76.0");
        dialogs.answers = {DialogService::Answer::Yes};
        panel->FormBadanie()->reject();
    });
    panel->AdvGlowButtonEdytujClick();
    ASSERT_EQ(panel->WybranyWiersz(), 1);
    EXPECT_EQ(panel->badania.Pobierz(1).id, b);
    // The stored opis holds the field as its name, its value and the #@# marker, each on a line
    // ended by CRLF.
    EXPECT_TRUE(panel->badania.Pobierz(1).opis.contains("AdvEditPole1\r\nK76.0\r\n#@#\r\n"));
    EXPECT_EQ(panel->findChild<QGroupBox*>("AdvGroupBox9")->title(),
              "  Podgląd wybranego badania  ");
}

TEST_F(BadaniaListaTest, AQuickButtonOfADeletedTemplateOpensTheAssigningMenu)
{
    // The first quick button is bound to a template id that has no row.
    panel->profil.BADANIE_1 = 4242;
    wybierzPacjenta();
    EXPECT_EQ(przycisk("AdvGlowButtonBad1")->text(), "nie zdefiniowano");
    const int przed = liczbaBadan();
    // Clicking it sets szybkiPrzycisk to 1 and opens the assigning menu instead of adding an
    // examination.
    panel->AdvGlowButtonBadClick(1);
    EXPECT_EQ(panel->szybkiPrzycisk, 1);
    EXPECT_TRUE(panel->PopupMenu1()->isVisible());
    QStringList pozycje;
    for (QAction* a : panel->PopupMenu1()->actions())
        pozycje << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(pozycje, QStringList({"USG", "-", "Edytuj listę badań ..."}));
    panel->PopupMenu1()->close();
    EXPECT_EQ(liczbaBadan(), przed);
}

// Every examination of the preview ends with a thin grey rule across it.
TEST_F(BadaniaListaTest, EachExaminationEndsWithAGreyRule)
{
    dodajBadanie(QDate(2024, 3, 1), "A", idProfilu);
    dodajBadanie(QDate(2024, 2, 1), "B", idProfilu);
    wybierzPacjenta();
    // Laid out at a width of its own: the preview is not on screen.
    std::unique_ptr<QTextDocument> dokument(
        panel->findChild<QTextBrowser*>("RichView1")->document()->clone());
    dokument->setTextWidth(400);
    const QSizeF rozmiar = dokument->size();
    // One row more than the height, so truncating the height does not cut off the last rule.
    QImage obraz(int(rozmiar.width()), int(rozmiar.height()) + 1, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
        QPainter p(&obraz);
        dokument->documentLayout()->draw(&p, QAbstractTextDocumentLayout::PaintContext());
    }
    const QRgb szary = qRgb(128, 128, 128);
    int linie = 0;
    // A row counts as a rule when every pixel of its middle three fifths is exactly the grey. Two
    // examinations must give exactly two such rows, so each rule must be a single row of that
    // grey.
    for (int y = 0; y < obraz.height(); ++y) {
        bool cala = true;
        for (int x = obraz.width() / 5; x < obraz.width() * 4 / 5 && cala; ++x)
            cala = obraz.pixel(x, y) == szary;
        linie += cala;
    }
    EXPECT_EQ(linie, 2);
}

TEST_F(BadaniaListaTest, AProfileThatCannotBeReadIsReported)
{
    // Renaming the profile table makes the refresh fail.
    ASSERT_TRUE(baza->WykonajSQL("alter table D_SWIAD rename to D_SWIAD_X", false));
    EXPECT_FALSE(panel->Odswiez());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie udało się wczytać profilu."));
}

TEST_F(BadaniaListaTest, TheLineUnderTheDoctorStaysAfterPhotographsWereShown)
{
    QImage zdjecie(40, 30, QImage::Format_RGB32);
    zdjecie.fill(Qt::darkGreen);
    const QString plikZdjecia = tempPath("skan.png");
    ASSERT_TRUE(zdjecie.save(plikZdjecia, "PNG"));
    KvzRaportForm zapis;
    zapis.Dodaj({"MemoZdjecia", plikZdjecia});
    zapis.Dodaj({"MemoOpis", "Wątroba niepowiększona."});
    const int id =
        dodajBadanie(QDate(2024, 10, 5), "USG jamy brzusznej", idProfilu, zapis.ZapiszTekst());
    wybierzPacjenta();
    panel->OdswiezListe(id);

    // Each build of the preview, with photographs or without, whatever the
    // one before it showed.
    const QString podDanymi = "Badanie wykonał: lek. Anna Żak\n\nWątroba niepowiększona.";
    auto* pokaz = panel->findChild<QComboBox*>("AdvComboBoxPokaz");
    // The direct AdvComboBoxPokazChange call rebuilds the preview even when the index does not
    // change, as with the second 4, for which setCurrentIndex emits nothing.
    for (int indeks : {4, 4, 0, 4, 1}) {
        pokaz->setCurrentIndex(indeks);
        panel->AdvComboBoxPokazChange();
        EXPECT_TRUE(podglad().contains(podDanymi)) << indeks << " " << qPrintable(podglad());
    }
}

TEST_F(BadaniaListaTest, LinesAfterAnRtfDescriptionKeepTheirOwnTypeface)
{
    KvzRaportForm zapis;
    // An RTF description that sets its own typeface for its text.
    zapis.Dodaj({"MemoOpis", "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil DejaVu Serif;}}"
                             "\\f0\\fs28 Opis w RTF\\par}"});
    zapis.Dodaj({"AdvEditPole1", "K76.0"});
    zapis.Dodaj({"MemoWnioski", "Kontrola za rok."});
    const int id =
        dodajBadanie(QDate(2024, 10, 5), "USG jamy brzusznej", idProfilu, zapis.ZapiszTekst());
    wybierzPacjenta();
    panel->OdswiezListe(id);

    const QTextDocument* dokument = panel->findChild<QTextBrowser*>("RichView1")->document();
    QTextBlock blok = dokument->begin();
    // Finds the block that holds the RTF text.
    while (blok.isValid() && blok.text() != "Opis w RTF")
        blok = blok.next();
    ASSERT_TRUE(blok.isValid());
    EXPECT_EQ(QFontInfo(blok.begin().fragment().charFormat().font()).family(), "DejaVu Serif");
    // Every line after it, the grey rule and the empty line under it too.
    int linie = 0;
    for (blok = blok.next(); blok.isValid(); blok = blok.next(), ++linie) {
        // Every later block must be back in Tahoma at both the block and the fragment level, and
        // the font must also resolve to Tahoma on this system.
        EXPECT_EQ(blok.charFormat().fontFamilies().toStringList(), QStringList{"Tahoma"})
            << qPrintable(blok.text());
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QFont czcionka = it.fragment().charFormat().font();
            EXPECT_EQ(czcionka.families(), QStringList{"Tahoma"}) << qPrintable(blok.text());
            EXPECT_EQ(QFontInfo(czcionka).family(), "Tahoma") << qPrintable(blok.text());
        }
    }
    // Some blocks must follow the RTF text, so the checks above ran on lines after it.
    EXPECT_GE(linie, 4);
}

// Every read or delete the visit panel runs is reported when it fails, never
// passed over as if there were nothing to show.
TEST_F(BadaniaListaTest, FailuresOfTheDataFileAreReportedWhereverThePanelReads)
{
    const auto zepsuj = [this](const char* sql) {
        ASSERT_TRUE(baza->WykonajSQL(QString::fromUtf8(sql), false))
            << qPrintable(baza->OstatniBlad());
    };
    const struct {
        const char* opis;
        std::function<void()> dzialanie;
        QString komunikat;
        // The default reason; a case whose failure is a trigger's abort gives its own.
        QString powod = QStringLiteral("Baza danych zgłosiła błąd.");
    } przypadki[] = {
        {"the chosen patient",
         [&] {
             // The table is renamed inside the patient base's loop, so only the read of the chosen
             // patient fails.
             QTimer::singleShot(0, [&] {
                 zepsuj("alter table D_PACJENT rename to D_PACJENT_X");
                 panel->FormBazaPacjentow()->wybranyPacjent = idPacjenta;
                 panel->FormBazaPacjentow()->done(TFormBazaPacjentow::WynikTak);
             });
             panel->Button2Click();
             // -1: the panel took on no patient.
             EXPECT_EQ(panel->pacjent.idp, -1);
         },
         "Nie udało się wczytać danych pacjenta."},
        {"the new examination left unsaved",
         [&] {
             wybierzPacjenta();
             QTimer::singleShot(0, [&] {
                 // The trigger blocks deletes, so removing the unsaved examination after the No
                 // answer fails.
                 zepsuj("create trigger t before delete on D_BADANIA begin "
                        "select raise(abort, 'usuwanie zablokowane'); end");
                 dialogs.answers = {DialogService::Answer::No};
                 panel->FormBadanie()->reject();
             });
             panel->Gastroskopia1Click(idSzablonu);
         },
         "Nie udało się usunąć niezapisanego badania.",
         "Zmiana naruszyłaby powiązania danych w bazie i nie została zapisana."},
        {"the examination to print",
         [&] {
             wybierzPacjenta();
             const int id = dodajBadanie(QDate(2024, 3, 1), "A", idProfilu);
             zepsuj("alter table D_BADANIA rename to D_BADANIA_X");
             // Emits the window's print request directly. The table was renamed after the row was
             // stored, so the read for printing fails.
             Q_EMIT panel->FormBadanie()->drukujZadane(id);
         },
         "Nie udało się wczytać badania do wydruku."},
        {"the profile after its window",
         [&] {
             QTimer::singleShot(0, [&] {
                 zepsuj("alter table D_SWIAD rename to D_SWIAD_X");
                 // Accepting the profile window makes the panel read the profile again.
                 panel->FormSwiadczeniodawca()->accept();
             });
             panel->AdvGlowButton2Click();
         },
         "Nie udało się wczytać profilu."},
        {"the templates after their window",
         [&] {
             QTimer::singleShot(0, [&] {
                 zepsuj("alter table D_BADANIA_TYP rename to D_BADANIA_TYP_X");
                 // Rejecting the template window still makes the panel read the templates again.
                 panel->FormSwiadczeniodawca()->reject();
             });
             panel->Edytujtypybada1Click();
         },
         "Nie udało się wczytać listy szablonów badań."},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case on a fresh data file and panel.
        TearDown();
        SetUp();
        dialogs.messages.clear();
        p.dzialanie();
        EXPECT_EQ(dialogs.messages.size(), 1) << qPrintable(dialogs.messages.join(" | "));
        // When the count is wrong, the prefix check is skipped, so messages[0] is never read from
        // an empty list.
        if (dialogs.messages.size() != 1)
            continue;
        // The reason follows in Polish, SQLite's words after it.
        EXPECT_TRUE(dialogs.messages[0].startsWith(p.komunikat + "\n\n" + p.powod + "\n\n("))
            << qPrintable(dialogs.messages[0]);
    }
}

// The eWUŚ status reaches the examination window, which hands it on to the
// prescription window.
TEST_F(BadaniaListaTest, TheEwusStatusReachesTheExaminationWindow)
{
    panel->findChild<QLineEdit*>(QStringLiteral("AdvEditeWusStatus"))
        ->setText(QStringLiteral("Brak uprawnień, DN"));
    // UstawStatusRecepty reads the status field's text. A text with both a lack of rights and DN
    // sets both flags in the examination window, and the next text clears them.
    panel->UstawStatusRecepty();
    EXPECT_TRUE(panel->FormBadanie()->statusRecepty.statusDN);
    EXPECT_TRUE(panel->FormBadanie()->statusRecepty.brakUprawnien);
    panel->findChild<QLineEdit*>(QStringLiteral("AdvEditeWusStatus"))
        ->setText(QStringLiteral("Pacjent ma uprawnienie do świadczeń"));
    panel->UstawStatusRecepty();
    EXPECT_FALSE(panel->FormBadanie()->statusRecepty.statusDN);
    EXPECT_FALSE(panel->FormBadanie()->statusRecepty.brakUprawnien);
}

// "&Drukuj kartę pacjenta": the range is chosen in the card's dialog, which
// keeps the choice, and the card of the chosen patient is previewed.
TEST_F(BadaniaListaTest, PatientCardShowsTheChosenRangeOldestFirst)
{
    // Today, a past date and a future date. The card shows only up to today, oldest first.
    const QDate dzis = QDate::currentDate();
    dodajBadanie(dzis, "Dzisiejsze", idProfilu);
    dodajBadanie(QDate(2001, 2, 3), "Dawne", innyProfil);
    dodajBadanie(dzis.addDays(20), "Przyszłe", idProfilu);
    wybierzPacjenta();
    ASSERT_TRUE(przycisk("AdvGlowButtonKarta")->isEnabled());

    QStringList pokazane;
    int okien = 0;
    // Polls every 20 ms for the active modal window, because the card dialog and then the preview
    // open one after the other inside the click. The timer has the panel as its parent.
    auto* zegar = new QTimer(panel.get());
    zegar->setInterval(20);
    QObject::connect(zegar, &QTimer::timeout, [&] {
        QWidget* okno = QApplication::activeModalWidget();
        if (auto* karta = qobject_cast<TFormKartaPacjenta*>(okno)) {
            ++okien;
            // Ticks the date box before OK, so the dialog has a choice to keep.
            karta->AdvOfficeCheckBoxPokazDate->setChecked(true);
            karta->ButtonOK->click();
        } else if (auto* podglad = qobject_cast<TfrmPreview*>(okno)) {
            pokazane << podglad->edytorTresci->toPlainText();
            podglad->reject();
        }
    });
    zegar->start();
    panel->AdvGlowButtonKartaClick();
    zegar->stop();

    ASSERT_EQ(okien, 1);
    ASSERT_EQ(pokazane.size(), 1);
    const QString tresc = pokazane[0];
    EXPECT_TRUE(tresc.startsWith("Karta pacjenta"));
    EXPECT_TRUE(tresc.contains("Łukasiewicz"));
    EXPECT_TRUE(tresc.contains("Data wydruku: "));
    const qsizetype dawne = tresc.indexOf("\tDawne");
    const qsizetype dzisiejsze = tresc.indexOf("\tDzisiejsze");
    EXPECT_TRUE(dawne >= 0 && dawne < dzisiejsze) << qPrintable(tresc);
    EXPECT_FALSE(tresc.contains("Przyszłe"));
    // The past examination belongs to the other profile, so its doctor is named.
    EXPECT_TRUE(tresc.contains("Badanie wykonał: Jan Nowak"));
    // The dialog keeps the choice for the next card; "Zamknij" prints nothing.
    EXPECT_TRUE(panel->FormKartaPacjenta()->AdvOfficeCheckBoxPokazDate->isChecked());
    QTimer::singleShot(0, [this] { panel->FormKartaPacjenta()->ButtonZamknij->click(); });
    panel->AdvGlowButtonKartaClick();
    EXPECT_EQ(pokazane.size(), 1);
}

// "Drukuj" in the examination window prints the patient as that window has
// them: their data may have been corrected from the prescription window.
TEST_F(BadaniaListaTest, PrintingFromTheWindowUsesThePatientAsTheWindowHasThem)
{
    const int id = dodajBadanie(QDate(2024, 3, 1), "USG", idProfilu);
    wybierzPacjenta();
    // The corrected surname is stored and given only to the examination window's copy of the
    // patient.
    _PacjentInfo poprawiony = panel->pacjent;
    poprawiony.nazwisko = QStringLiteral("Łukasiewicz-Nowak");
    ASSERT_TRUE(baza->ZapiszPacjenta(poprawiony)) << qPrintable(baza->OstatniBlad());
    panel->FormBadanie()->pacjent = poprawiony;
    panel->FormBadanie()->zmienionyPacjent = true;

    QStringList pokazane;
    auto* zegar = new QTimer(panel.get());
    zegar->setInterval(20);
    QObject::connect(zegar, &QTimer::timeout, [&] {
        if (auto* podglad = qobject_cast<TfrmPreview*>(QApplication::activeModalWidget())) {
            pokazane << podglad->edytorTresci->toPlainText();
            podglad->reject();
        }
    });
    zegar->start();
    Q_EMIT panel->FormBadanie()->drukujZadane(id);
    zegar->stop();

    ASSERT_EQ(pokazane.size(), 1);
    EXPECT_TRUE(pokazane[0].contains(QStringLiteral("Łukasiewicz-Nowak")))
        << qPrintable(pokazane[0]);
}

// A long history: the first examinations show at once, the others follow
// while the panel is idle, in list order, each once; choosing one
// examination meanwhile leaves only it in the preview.
TEST_F(BadaniaListaTest, ThePreviewOfManyExaminationsFillsWhileThePanelIsIdle)
{
    // Enough examinations for the first part, two idle batches and three more, so filling the rest
    // takes at least three idle rounds.
    const int ile = TFormKestrinBadania::BadanWPodgladzieOdRazu +
                    2 * TFormKestrinBadania::BadanWPodgladzieNaRaz + 3;
    for (int i = 0; i < ile; ++i)
        dodajBadanie(QDate(2020, 1, 1).addDays(i),
                     QStringLiteral("Badanie %1").arg(i, 3, 10, QChar(u'0')), idProfilu);
    wybierzPacjenta();
    auto widoczne = [this] {
        QStringList nazwy;
        for (const QString& linia : podglad().split(u'\n'))
            if (linia.contains(QStringLiteral(" r.\tBadanie ")))
                nazwy << linia.section(u'\t', 1);
        return nazwy;
    };
    QStringList wszystkie;
    for (int i = ile - 1; i >= 0; --i)
        wszystkie << QStringLiteral("Badanie %1").arg(i, 3, 10, QChar(u'0'));
    // Right after the choice, only the first BadanWPodgladzieOdRazu examinations are shown, in
    // list order.
    EXPECT_TRUE(panel->PodgladNiepelny());
    EXPECT_EQ(widoczne(), wszystkie.mid(0, TFormKestrinBadania::BadanWPodgladzieOdRazu));
    // At most 100 turns of the event loop for the idle batches; the check below fails if the
    // preview is still incomplete.
    for (int i = 0; i < 100 && panel->PodgladNiepelny(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(panel->PodgladNiepelny());
    EXPECT_EQ(widoczne(), wszystkie);

    // After Button1 the preview is incomplete again, so the idle filling is still pending when a
    // row is chosen.
    przycisk("Button1")->click();
    ASSERT_TRUE(panel->PodgladNiepelny());
    lista()->setCurrentItem(lista()->topLevelItem(2));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The batches still pending must add nothing to the one chosen examination.
    EXPECT_EQ(widoczne(), QStringList{wszystkie[2]});
    EXPECT_EQ(panel->findChild<QGroupBox*>("AdvGroupBox9")->title(),
              "  Podgląd wybranego badania  ");
}

// Examinations of the whole preview, parts added while idle included, each
// with its own prescriptions in the order the panel read them, however the
// prescriptions of all the examinations were mixed when they were written.
TEST_F(BadaniaListaTest, ThePreviewShowsUnderEachExaminationItsOwnPrescriptions)
{
    // Enough examinations for the first part, one idle batch and some left over.
    const int ile = TFormKestrinBadania::BadanWPodgladzieOdRazu +
                    TFormKestrinBadania::BadanWPodgladzieNaRaz + 7;
    QList<int> idBadan;
    for (int i = 0; i < ile; ++i)
        idBadan << dodajBadanie(QDate(2020, 1, 1).addDays(i),
                                QStringLiteral("Badanie %1").arg(i, 3, 10, QChar(u'0')), idProfilu);
    auto zapiszRecepte = [this](int idBadania, const QString& lek) {
        _ReceptaInfo recepta;
        recepta.id_badRecepta = idBadania;
        recepta.data = QDate(2024, 10, 5);
        _LekInfo l;
        l.nazwa = lek;
        recepta.DodajLek(l);
        ASSERT_TRUE(baza->ZapiszRecepte(idPacjenta, recepta)) << qPrintable(baza->OstatniBlad());
    };
    // None to three for each examination, written round after round.
    for (int runda = 0; runda < 3; ++runda)
        for (int i = 0; i < ile; ++i)
            if (runda < (i * 7) % 4)
                zapiszRecepte(idBadan[i], QStringLiteral("Lek %1 nr %2").arg(i).arg(runda));
    // A prescription tied to no examination must not appear anywhere in the preview.
    zapiszRecepte(-1, QStringLiteral("Lek bez badania"));
    wybierzPacjenta();
    for (int i = 0; i < 100 && panel->PodgladNiepelny(); ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(panel->PodgladNiepelny());

    QMap<QString, QStringList> oczekiwane;
    // The expected lists come from the panel's own examinations and prescriptions, in the order it
    // read them.
    for (const _ReceptaInfo& b : panel->badania) {
        QStringList leki;
        for (const _ReceptaInfo& r : panel->recepty)
            if (r.id_badRecepta == b.id)
                leki << r.ListaLekow();
        oczekiwane[b.nazwa] = leki;
    }
    QMap<QString, QStringList> pokazane;
    QString badanie;
    bool leki = false;
    for (const QString& linia : podglad().split(u'\n')) {
        if (linia.contains(QStringLiteral(" r.\tBadanie "))) {
            badanie = linia.section(u'\t', 1);
            // Touching the key records the examination even when it has no prescriptions, so both
            // maps have one entry for each examination.
            pokazane[badanie];
            leki = false;
        } else if (linia == QStringLiteral("Wystawiono receptę na leki:")) {
            leki = true;
        } else if (linia.trimmed().isEmpty()) {
            // An empty line ends the list of medicines.
            leki = false;
        } else if (leki) {
            pokazane[badanie] << linia;
        }
    }
    EXPECT_EQ(pokazane.size(), ile);
    // Besides matching each examination's own prescriptions, every examination must appear,
    // idle-added ones included.
    EXPECT_EQ(pokazane, oczekiwane);
    EXPECT_FALSE(podglad().contains(QStringLiteral("Lek bez badania")));
}
