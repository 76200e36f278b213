/*
 * Tests for the settings window TFormUstawieniaProgramu: each test sets the program's global
 * settings and opens the window the way its openers do, either through UstawTryb, Zestaw,
 * UkryjNieuzywaneOpcje and FormActivate or by showing it. It then edits controls found by object
 * name, presses save or close, and checks the globals, the preset array gReceptyWymiary and the
 * gEwus client. Mode 1 opens the general pages and mode 2 opens the print-preset page. Each test
 * gets a fresh window, and gPlikIni points into the test's temporary folder. Questions and file
 * dialogs are answered from the base fixture's scripted `dialogs`.
 */
#include "KestrinTest.h"

#include "data/ListyGlobalne.h"
#include "ewus/Ewus.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "shell/UstawieniaProgramu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace
{
// Tab caption of the preset page, leading and trailing spaces included; pages are looked up by
// exact caption, so the spaces must match.
const QString kStronaNadruk = QStringLiteral(" Ustawienia do nadruku recept  ");
}

class UstawieniaProgramuTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // Pointed at a temporary file before the window exists, so a write to the settings file
        // could only land there; one test checks that it never appears.
        gPlikIni = tempPath(QStringLiteral("config.ini"));
        // Created anew for every test, so no page, mode or preset choice carries over between
        // tests.
        okno = std::make_unique<TFormUstawieniaProgramu>();
    }

    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down its own state.
        okno.reset();
        KestrinTest::TearDown();
    }

    // As the openers do it, then activated as showing the window would.
    void otworz(int tryb, int zestaw = 0)
    {
        // UstawTryb resets Zestaw to 0, so the preset has to be set after it; setting Zestaw = 2
        // and then calling UstawTryb(2) leaves Zestaw at 0.
        okno->UstawTryb(tryb);
        okno->Zestaw = zestaw;
        okno->UkryjNieuzywaneOpcje();
        // Activation fills the controls from the globals, so calling otworz again on the same
        // window refills them from whatever the last save stored.
        okno->FormActivate();
    }

    template <typename T> T* k(const QString& nazwa)
    {
        // Looks the control up by object name and type; on a miss it records a non-fatal failure
        // and returns nullptr.
        T* kontrolka = okno->findChild<T*>(nazwa);
        if (!kontrolka)
            ADD_FAILURE() << "no control " << nazwa.toStdString();
        return kontrolka;
    }

    QTabWidget* strony() { return k<QTabWidget>(QStringLiteral("PageControl1")); }
    QString biezacaStrona() { return strony()->tabText(strony()->currentIndex()); }
    // Matches the caption exactly; an unknown caption records a failure and reports the page as
    // hidden.
    bool stronaWidoczna(const QString& tekst)
    {
        for (int i = 0; i < strony()->count(); ++i)
            if (strony()->tabText(i) == tekst)
                return strony()->isTabVisible(i);
        ADD_FAILURE() << "no page " << tekst.toStdString();
        return false;
    }
    void pokazStrone(const QString& tekst)
    {
        // An unknown caption changes nothing and records no failure.
        for (int i = 0; i < strony()->count(); ++i)
            if (strony()->tabText(i) == tekst)
                strony()->setCurrentIndex(i);
    }
    // Rows are zero-based: row 2 is listed as "Zestaw 3".
    void wybierzZestaw(int zestaw) { k<QListWidget>("ListBoxZestaw")->setCurrentRow(zestaw); }
    // QSpinBox::setValue clamps to the box's range, so only values within it reach the preset.
    void ustawMm(const char* nazwa, int wartosc) { k<QSpinBox>(nazwa)->setValue(wartosc); }
    int mm(const char* nazwa) { return k<QSpinBox>(nazwa)->value(); }
    void zapisz() { k<QPushButton>("ButtonZapisz")->click(); }
    void zamknij() { k<QPushButton>("ButtonZamknij")->click(); }
    void wybierzOddzial(const QString& oddzial)
    {
        auto* lista = k<QComboBox>("ComboBoxEwusOddzial");
        // findText gives -1 for a text not in the list, and setCurrentIndex(-1) leaves no branch
        // selected.
        lista->setCurrentIndex(lista->findText(oddzial));
    }

    std::unique_ptr<TFormUstawieniaProgramu> okno;
};

TEST_F(UstawieniaProgramuTest, GeneralModeOpensOnOgolneWithThePresetPageHidden)
{
    // The same window opened for presets first, then for the general settings.
    otworz(2, 1);
    // Same window, second opening: the page and hidden options chosen for mode 2 must not survive
    // the switch to mode 1.
    otworz(1);
    EXPECT_EQ(biezacaStrona(), "Ogólne");
    EXPECT_FALSE(stronaWidoczna(kStronaNadruk));
    EXPECT_TRUE(stronaWidoczna("Recepty"));
    EXPECT_TRUE(stronaWidoczna("e-WUŚ"));
    EXPECT_TRUE(k<QCheckBox>("CheckBoxLokalneUstawienia")->isHidden());
    // isVisibleTo asks whether the control would show within the window, independent of whether
    // the window or its page is on screen at the moment.
    EXPECT_FALSE(k<QSpinBox>("EditSkala")->isVisibleTo(okno.get()));
    EXPECT_FALSE(k<QLabel>("LabelSkalaPrzedzial")->isVisibleTo(okno.get()));
    EXPECT_FALSE(k<QCheckBox>("CheckBoxNowaWersja")->isHidden());
}

TEST_F(UstawieniaProgramuTest, PresetModeOpensOnThePresetPageWithTheGivenPreset)
{
    // Set before opening, because the preset's controls are filled from the array when the window
    // is activated.
    gReceptyWymiary[2].cNazwa = "Druk A5";
    gReceptyWymiary[2].cMargX = 7;
    gReceptyWymiary[2].cWysLekiPoz = 12;

    okno->Zestaw = 2;
    okno->UstawTryb(2);
    EXPECT_EQ(okno->Tryb, 2);
    // Shows the rule otworz relies on: Zestaw set before UstawTryb is lost.
    EXPECT_EQ(okno->Zestaw, 0);

    otworz(2, 2);
    EXPECT_EQ(biezacaStrona(), kStronaNadruk);
    EXPECT_TRUE(stronaWidoczna(kStronaNadruk));
    // Preset index 2 shows up as the list's third row.
    EXPECT_EQ(k<QListWidget>("ListBoxZestaw")->currentItem()->text(), "Zestaw 3");
    EXPECT_EQ(k<QLineEdit>("EditNazwa")->text(), "Druk A5");
    EXPECT_EQ(mm("EditMargX"), 7);
    EXPECT_EQ(mm("EditWysLekiPoz"), 12);
}

TEST_F(UstawieniaProgramuTest, ShowingTheWindowActivatesIt)
{
    gMsc = "Kraków";
    okno->UstawTryb(2);
    okno->Zestaw = 1;
    // show() alone must reach the activation code that selects the page, picks the preset row and
    // fills EditMsc.
    okno->show();
    EXPECT_EQ(biezacaStrona(), kStronaNadruk);
    EXPECT_EQ(k<QListWidget>("ListBoxZestaw")->currentRow(), 1);
    EXPECT_EQ(k<QLineEdit>("EditMsc")->text(), "Kraków");
}

TEST_F(UstawieniaProgramuTest, FlagsAreFilledFromTheirGlobalsAndSavedBack)
{
    const struct {
        const char* nazwa;
        bool* globalna;
    } przypadki[] = {
        {"CheckBoxNowaWersja", &NowaWersjaCheck},
        {"CheckBoxZdjecia2Kolumny", &gZdjecia2Kolumny},
        {"CheckBoxPokazDanePacjenta", &gPokazDanePacjentaWNAglowku},
        {"CheckBoxWlaczDokumenty", &gWlaczDokumenty},
        {"CheckBoxPokazNumerStrony", &gPokazNumerStrony},
        {"CheckBoxWlaczRecepty", &gWlaczRecepty},
        {"CheckBoxNadrukRecept", &NadrukRecept},
        {"CheckBoxWspolnePuleRecept", &gWspolnePuleRecept},
        {"CheckBoxBlokuj100Proc", &gBlokuj100Proc},
        {"CheckBoxEwusAktive", &gEwusAktive},
        {"CheckBoxEwusAutoCheck", &gEwusAutoCheck},
    };
    // Runs with every flag false and then with every flag true, so a box wired to the wrong global
    // or to a constant fails in one of the two rounds.
    for (const bool poczatek : {false, true}) {
        for (const auto& p : przypadki)
            *p.globalna = poczatek;
        otworz(1);
        for (const auto& p : przypadki) {
            EXPECT_EQ(k<QCheckBox>(p.nazwa)->isChecked(), poczatek) << p.nazwa;
            // Each box is flipped after its check, so after saving every global must hold the
            // opposite of where it started.
            k<QCheckBox>(p.nazwa)->setChecked(!poczatek);
        }
        zapisz();
        for (const auto& p : przypadki)
            EXPECT_EQ(*p.globalna, !poczatek) << p.nazwa;
    }
    // Saving from a general page ends the dialog as Accepted.
    EXPECT_EQ(okno->result(), QDialog::Accepted);
}

TEST_F(UstawieniaProgramuTest, TextsAreFilledFromTheirGlobalsAndSavedAsTyped)
{
    const struct {
        const char* nazwa;
        QString* globalna;
        const char* przed;
        const char* po;
    } przypadki[] = {
        {"EditMsc", &gMsc, "Łódź", " Zielona Góra "},
        {"EditEtykietaWendora", &gEtykietaWendora, "Opis:", "Badanie USG:"},
        {"EditEtykietaWnioski", &gEtykietaWnioski, "Wnioski:", ""},
        {"EditDomyslnaJM", &DomyslnyJM, "OP", "szt."},
        {"EditFolderZdjec", &gPicturePath, "/dane/zdjęcia/", "/mnt/żółw/"},
        {"EditEwusLogin", &gEwusUser, "lekarz", "świadczeniodawca1"},
        {"EditEwusHaslo", &gEwusHaslo, "tajne", "Hasło;z\"cudzysłowem"},
        {"EditEwusSwiadczeniodawca", &gEwusidWSD, "123", "4567"},
        {"EditEwusFolder", &gEwusFolder, "/dane/ewuś/", "/tmp/potwierdzenia/"},
    };
    for (const auto& p : przypadki)
        *p.globalna = QString::fromUtf8(p.przed);
    otworz(1);
    for (const auto& p : przypadki) {
        EXPECT_EQ(k<QLineEdit>(p.nazwa)->text(), QString::fromUtf8(p.przed)) << p.nazwa;
        k<QLineEdit>(p.nazwa)->setText(QString::fromUtf8(p.po));
    }
    // The password edit masks its text.
    EXPECT_EQ(k<QLineEdit>("EditEwusHaslo")->echoMode(), QLineEdit::Password);
    zapisz();
    for (const auto& p : przypadki)
        EXPECT_EQ(*p.globalna, QString::fromUtf8(p.po)) << p.nazwa;
}

TEST_F(UstawieniaProgramuTest, CombosAreFilledFromTheirGlobalsAndSavedBack)
{
    const struct {
        const char* nazwa;
        QString* globalna;
        const char* przed;
        const char* po;
    } przypadki[] = {
        {"ComboBoxOddzialNFZ", &DomyslnyOddzialNFZ, "07", "12"},
        {"ComboBoxEwusOddzial", &gEwusDomain, "05", "16"},
        {"ComboBoxEwusTyp", &gEwusType, "LEK", "SWD"},
    };
    for (const auto& p : przypadki)
        *p.globalna = QString::fromUtf8(p.przed);
    otworz(1);
    for (const auto& p : przypadki) {
        auto* lista = k<QComboBox>(p.nazwa);
        EXPECT_EQ(lista->currentText(), p.przed) << p.nazwa;
        lista->setCurrentIndex(lista->findText(p.po));
    }
    // The e-WUŚ branch list holds 16 entries beginning with "01", and the default NFZ branch list
    // has "16" as its sixteenth item.
    EXPECT_EQ(k<QComboBox>("ComboBoxEwusOddzial")->count(), 16);
    EXPECT_EQ(k<QComboBox>("ComboBoxEwusOddzial")->itemText(0), "01");
    EXPECT_EQ(k<QComboBox>("ComboBoxOddzialNFZ")->itemText(15), "16");
    zapisz();
    for (const auto& p : przypadki)
        EXPECT_EQ(*p.globalna, p.po) << p.nazwa;

    // The default branch takes any text typed into it.
    k<QComboBox>("ComboBoxOddzialNFZ")->setEditText("");
    zapisz();
    EXPECT_EQ(DomyslnyOddzialNFZ, "");
}

// A saved folder gets a trailing "/" only when it ends in neither "/" nor "\"; for example
// "/dane/zdjęcia" becomes "/dane/zdjęcia/", while "C:\Zdjecia\" and "" are stored unchanged.
TEST_F(UstawieniaProgramuTest, SavedFoldersEndWithASlash)
{
    const struct {
        const char* wpisany;
        const char* zapisany;
    } przypadki[] = {
        {"/dane/zdjęcia", "/dane/zdjęcia/"},
        {"/dane/zdjęcia/", "/dane/zdjęcia/"},
        {"C:\\Zdjecia\\", "C:\\Zdjecia\\"},
        {"", ""},
    };
    for (const auto& p : przypadki) {
        // Reopened for each case, so the edits start from the value the previous save stored.
        otworz(1);
        k<QLineEdit>("EditFolderZdjec")->setText(QString::fromUtf8(p.wpisany));
        k<QLineEdit>("EditEwusFolder")->setText(QString::fromUtf8(p.wpisany));
        zapisz();
        EXPECT_EQ(gPicturePath, QString::fromUtf8(p.zapisany)) << p.wpisany;
        EXPECT_EQ(gEwusFolder, QString::fromUtf8(p.zapisany)) << p.wpisany;
    }
}

TEST_F(UstawieniaProgramuTest, FolderButtonsAskForAFolder)
{
    const struct {
        const char* przycisk;
        const char* edycja;
        const char* tytul;
    } przypadki[] = {
        {"ButtonFolderZdjec", "EditFolderZdjec", "Przechowuj zdjęcia w folderze"},
        {"ButtonEwusFolder", "EditEwusFolder", "Folder na pliki potwierdzeń"},
    };
    otworz(1);
    for (const auto& p : przypadki) {
        // Cleared for each button, so the title check below counts only this button's two dialogs.
        dialogs.fileDialogTitles.clear();
        k<QLineEdit>(p.edycja)->setText("/stary/");
        // The first click is answered with a folder and the second with an empty name, which acts
        // as a cancelled dialog.
        dialogs.fileNames = QStringList{"/nowy/folder", ""};
        k<QToolButton>(p.przycisk)->click();
        // The chosen folder gets its trailing slash as soon as it is picked, not only on saving.
        EXPECT_EQ(k<QLineEdit>(p.edycja)->text(), "/nowy/folder/") << p.przycisk;
        // Cancelled: the edit keeps its folder.
        k<QToolButton>(p.przycisk)->click();
        EXPECT_EQ(k<QLineEdit>(p.edycja)->text(), "/nowy/folder/") << p.przycisk;
        EXPECT_EQ(dialogs.fileDialogTitles, QStringList(2, QString::fromUtf8(p.tytul)));
    }
    // No dialog other than the two scripted folder dialogs was opened.
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
}

TEST_F(UstawieniaProgramuTest, SkalaIsKeptWithinItsRangeOnlyBySaving)
{
    const struct {
        int wFolderze;
        int poZapisie;
    } przypadki[] = {{20, 50}, {49, 50}, {50, 50}, {100, 100}, {150, 150}, {200, 150}};
    for (const auto& p : przypadki) {
        Skala = p.wFolderze;
        otworz(1);
        // Nothing was edited, so closing asks nothing and leaves Skala as it was, even when it
        // lies outside the range.
        zamknij();
        EXPECT_EQ(Skala, p.wFolderze);
        otworz(1);
        zapisz();
        EXPECT_EQ(Skala, p.poZapisie) << p.wFolderze;
    }
}

TEST_F(UstawieniaProgramuTest, SkalaFromTheFileIsWrittenBackLimitedOnceSaved)
{
    for (const bool zapisano : {false, true}) {
        // The file is rewritten each round, so both rounds start from Skala=20.
        const QString plik = writeFile("config.ini", "[Recepta]\r\nSkala=20\r\n");
        ASSERT_TRUE(WczytajUstawienia(plik));
        otworz(1);
        if (zapisano)
            zapisz();
        else
            zamknij();
        // The window itself never writes the file, so the limited value reaches disk only through
        // ZapiszUstawienia.
        ASSERT_TRUE(ZapiszUstawienia(plik));
        EXPECT_TRUE(readFile(plik).contains(zapisano ? "Skala=50" : "Skala=20")) << zapisano;
    }
}

TEST_F(UstawieniaProgramuTest, SavingAPresetKeepsTheBranchFrameWidthInStep)
{
    // A copy of preset 0, kept to show that saving preset 1 does not touch it.
    const _ReceptyWymiary pierwszy = gReceptyWymiary[0];
    otworz(2, 1);
    k<QLineEdit>("EditNazwa")->setText("Własny");
    ustawMm("EditRecSzerokosc", 100);
    ustawMm("EditSzerRamkaPacjent", 70);
    // A negative margin is accepted and stored as set.
    ustawMm("EditMargX", -3);
    ustawMm("EditOdstepStopka", 5);
    zapisz();

    const _ReceptyWymiary& drugi = gReceptyWymiary[1];
    EXPECT_EQ(drugi.cNazwa, "Własny");
    EXPECT_EQ(drugi.cRecSzerokosc, 100);
    EXPECT_EQ(drugi.cSzerRamkaPacjent, 70);
    // Derived on saving as cRecSzerokosc minus cSzerRamkaPacjent: 100 - 70 = 30.
    EXPECT_EQ(drugi.cSzerRamkaOddzial, 30);
    EXPECT_EQ(drugi.cMargX, -3);
    EXPECT_EQ(drugi.cOdstepStopka, 5);
    EXPECT_EQ(gReceptyWymiary[0].cNazwa, pierwszy.cNazwa);
    EXPECT_EQ(gReceptyWymiary[0].cRecSzerokosc, pierwszy.cRecSzerokosc);
}

TEST_F(UstawieniaProgramuTest, EveryPresetEditGoesToItsOwnMember)
{
    const struct {
        const char* nazwa;
        // Pointer-to-member, so a single loop can both set and read each field of the preset.
        int _ReceptyWymiary::*pole;
    } przypadki[] = {
        {"EditMargX", &_ReceptyWymiary::cMargX},
        {"EditMargY", &_ReceptyWymiary::cMargY},
        {"EditWysRamkaSw", &_ReceptyWymiary::cWysRamkaSw},
        {"EditSzerRamkaPacjent", &_ReceptyWymiary::cSzerRamkaPacjent},
        {"EditWysRamkaDataW", &_ReceptyWymiary::cWysRamkaDataW},
        {"EditWysRamkaDataR", &_ReceptyWymiary::cWysRamkaDataR},
        {"EditWysRamkaPac", &_ReceptyWymiary::cWysRamkaPac},
        {"EditRecSzerokosc", &_ReceptyWymiary::cRecSzerokosc},
        {"EditRecWysokosc", &_ReceptyWymiary::cRecWysokosc},
        {"EditWysRamkaOddzial", &_ReceptyWymiary::cWysRamkaOddzial},
        {"EditOdstepLiniaLekiPLek", &_ReceptyWymiary::cOdstepLiniaLekiPLek},
        {"EditWysLekiPoz", &_ReceptyWymiary::cWysLekiPoz},
        {"EditOdstepStopka", &_ReceptyWymiary::cOdstepStopka},
    };
    int wartosc = 300;
    // Gives each field its own value from 301 to 313, so two edits bound to each other's fields
    // would be caught.
    for (const auto& p : przypadki)
        gReceptyWymiary[2].*p.pole = ++wartosc;
    otworz(2, 2);
    for (const auto& p : przypadki) {
        EXPECT_EQ(mm(p.nazwa), gReceptyWymiary[2].*p.pole) << p.nazwa;
        // Each edit is raised by 100, so after saving the fields must read 401 to 413 in the same
        // order.
        ustawMm(p.nazwa, mm(p.nazwa) + 100);
    }
    zapisz();
    // Reset so the same sequence 301 to 313 is produced again for the check.
    wartosc = 300;
    for (const auto& p : przypadki)
        EXPECT_EQ(gReceptyWymiary[2].*p.pole, ++wartosc + 100) << p.nazwa;
}

TEST_F(UstawieniaProgramuTest, RestoringDefaultsChangesThePresetAtOnce)
{
    _ReceptyWymiary& zestaw = gReceptyWymiary[1];
    zestaw.cNazwa = "Stary";
    zestaw.cMargX = 9;
    zestaw.cRecWysokosc = 150;
    zestaw.cSzerRamkaPacjent = 60;
    zestaw.cSzerRamkaOddzial = 38;
    otworz(2, 1);
    k<QLineEdit>("EditNazwa")->setText("Nowa nazwa");
    // Restoring the defaults writes them into the preset straight away; the window is then closed
    // without saving, and the changes stay.
    k<QPushButton>("ButtonDomyslne")->click();
    zamknij();

    const _ReceptyWymiary domyslne;
    // The name typed before restoring ends up in the preset alongside the defaults.
    EXPECT_EQ(zestaw.cNazwa, "Nowa nazwa");
    EXPECT_EQ(zestaw.cMargX, domyslne.cMargX);
    EXPECT_EQ(zestaw.cRecWysokosc, domyslne.cRecWysokosc);
    EXPECT_EQ(zestaw.cSzerRamkaPacjent, domyslne.cSzerRamkaPacjent);
    // The branch frame width follows from the defaults the same way as on saving: width minus
    // patient frame.
    EXPECT_EQ(zestaw.cSzerRamkaOddzial, domyslne.cRecSzerokosc - domyslne.cSzerRamkaPacjent);
    EXPECT_EQ(mm("EditMargX"), domyslne.cMargX);
    EXPECT_EQ(mm("EditRecWysokosc"), domyslne.cRecWysokosc);
}

TEST_F(UstawieniaProgramuTest, ChoosingAnotherPresetDropsUnsavedEdits)
{
    gReceptyWymiary[0].cMargX = 1;
    gReceptyWymiary[1].cMargX = 2;
    gReceptyWymiary[1].cNazwa = "Drugi";
    otworz(2, 0);
    ustawMm("EditMargX", 42);
    k<QLineEdit>("EditNazwa")->setText("Zmieniony");
    // Choosing another preset refills the edits from the array and drops what was typed.
    wybierzZestaw(1);
    EXPECT_EQ(mm("EditMargX"), 2);
    EXPECT_EQ(k<QLineEdit>("EditNazwa")->text(), "Drugi");
    wybierzZestaw(0);
    EXPECT_EQ(mm("EditMargX"), 1);
    // Preset 0 still holds its earlier margin and name: the edits made before switching were never
    // written to it.
    EXPECT_EQ(gReceptyWymiary[0].cMargX, 1);
    EXPECT_EQ(gReceptyWymiary[0].cNazwa, "zestaw 1");
}

TEST_F(UstawieniaProgramuTest, BranchDecidesWhetherTypeAndProviderAreShown)
{
    const struct {
        const char* oddzial;
        bool widoczne;
    } przypadki[] = {
        {"15", false}, {"01", true},  {"", false},   {"02", false}, {"03", false}, {"07", false},
        {"10", false}, {"13", false}, {"14", false}, {"16", false}, {"04", true},  {"12", true},
    };
    const char* kontrolki[] = {"ComboBoxEwusTyp", "LabelEwusTyp", "EditEwusSwiadczeniodawca",
                               "LabelEwusSwiadczeniodawca"};
    gEwusAktive = true;
    for (const auto& p : przypadki) {
        // On activation ...
        gEwusDomain = p.oddzial;
        otworz(1);
        for (const char* nazwa : kontrolki)
            EXPECT_EQ(!k<QWidget>(nazwa)->isHidden(), p.widoczne) << p.oddzial << " " << nazwa;
        // ... and when the branch is chosen, from a branch that shows them
        // and from one that hides them.
        for (const char* poprzedni : {"01", "15"}) {
            wybierzOddzial(poprzedni);
            wybierzOddzial(p.oddzial);
            for (const char* nazwa : kontrolki)
                EXPECT_EQ(!k<QWidget>(nazwa)->isHidden(), p.widoczne)
                    << poprzedni << " -> " << p.oddzial << " " << nazwa;
        }
    }
}

TEST_F(UstawieniaProgramuTest, PanelsFollowTheirCheckBoxes)
{
    const struct {
        const char* pole;
        const char* panel;
        bool* globalna;
    } przypadki[] = {
        {"CheckBoxWlaczRecepty", "PanelRecepty", &gWlaczRecepty},
        {"CheckBoxEwusAktive", "GroupBoxEwus", &gEwusAktive},
    };
    for (const auto& p : przypadki) {
        for (const bool wlaczone : {true, false}) {
            *p.globalna = wlaczone;
            otworz(1);
            // The panel follows its global on activation and its box when toggled, in both
            // directions.
            EXPECT_EQ(k<QWidget>(p.panel)->isHidden(), !wlaczone) << p.panel;
            k<QCheckBox>(p.pole)->setChecked(!wlaczone);
            EXPECT_EQ(k<QWidget>(p.panel)->isHidden(), wlaczone) << p.panel;
        }
    }
}

TEST_F(UstawieniaProgramuTest, SavingOnThePresetPageKeepsTheWindowOpen)
{
    // Mode 2 with preset 1, opened by showing the window as the program does.
    okno->UstawTryb(2);
    okno->Zestaw = 1;
    okno->show();
    ustawMm("EditMargY", 11);
    zapisz();
    EXPECT_TRUE(okno->isVisible());
    // Saving on the preset page stores the preset and neither closes nor accepts the dialog.
    EXPECT_NE(okno->result(), QDialog::Accepted);
    EXPECT_EQ(gReceptyWymiary[1].cMargY, 11);

    // The next preset, then another page: that one closes the window.
    wybierzZestaw(2);
    ustawMm("EditMargY", 12);
    zapisz();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(gReceptyWymiary[2].cMargY, 12);

    // Off the preset page, the same button saves and closes the window with Accepted.
    pokazStrone("e-WUŚ");
    zapisz();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->result(), QDialog::Accepted);
}

TEST_F(UstawieniaProgramuTest, ClosingWithoutSavingCopiesNothing)
{
    // Run once with the close button and once with Esc; both paths must behave the same.
    for (const bool klawiszEsc : {false, true}) {
        gMsc = "Gdańsk";
        gWlaczDokumenty = true;
        gEwusUser = "lekarz";
        gEwusDomain = "01";
        Skala = 20;
        gReceptyWymiary[0].cMargX = 4;
        okno->UstawTryb(2);
        okno->show();
        k<QLineEdit>("EditMsc")->setText("Sopot");
        k<QCheckBox>("CheckBoxWlaczDokumenty")->setChecked(false);
        k<QLineEdit>("EditEwusLogin")->setText("inny");
        wybierzOddzial("15");
        ustawMm("EditMargX", 30);
        // The edits make the window ask whether to save; "No" closes it without copying anything.
        dialogs.answers = {DialogService::Answer::No};
        if (klawiszEsc)
            QTest::keyClick(k<QLineEdit>("EditMsc"), Qt::Key_Escape);
        else
            zamknij();

        EXPECT_FALSE(okno->isVisible()) << klawiszEsc;
        // The dialog is rejected, and every global and the preset keep the values set above.
        EXPECT_EQ(okno->result(), QDialog::Rejected);
        EXPECT_EQ(gMsc, "Gdańsk");
        EXPECT_TRUE(gWlaczDokumenty);
        EXPECT_EQ(gEwusUser, "lekarz");
        EXPECT_EQ(gEwusDomain, "01");
        EXPECT_EQ(Skala, 20);
        EXPECT_EQ(gReceptyWymiary[0].cMargX, 4);
    }
}

TEST_F(UstawieniaProgramuTest, EwusCredentialsAreSavedAsTyped)
{
    otworz(1);
    k<QCheckBox>("CheckBoxEwusAktive")->setChecked(true);
    k<QLineEdit>("EditEwusLogin")->setText("Łukasz Żółć");
    k<QLineEdit>("EditEwusHaslo")->setText("zaż€łć");
    wybierzOddzial("06");
    k<QComboBox>("ComboBoxEwusTyp")->setCurrentText("LEK");
    // Leading zeros in the provider number must survive.
    k<QLineEdit>("EditEwusSwiadczeniodawca")->setText("000123");
    zapisz();
    EXPECT_TRUE(gEwusAktive);
    EXPECT_EQ(gEwusUser, "Łukasz Żółć");
    EXPECT_EQ(gEwusHaslo, "zaż€łć");
    EXPECT_EQ(gEwusDomain, "06");
    EXPECT_EQ(gEwusType, "LEK");
    EXPECT_EQ(gEwusidWSD, "000123");
}

TEST_F(UstawieniaProgramuTest, TheWindowWritesNothingToConfigIni)
{
    otworz(2, 0);
    k<QLineEdit>("EditMsc")->setText("Opole");
    k<QPushButton>("ButtonDomyslne")->click();
    zapisz();
    pokazStrone("Ogólne");
    zapisz();
    EXPECT_FALSE(QFile::exists(gPlikIni));

    const QByteArray zawartosc = "[Ustawienia]\r\ngMsc=Kielce\r\n";
    writeFile("config.ini", zawartosc);
    otworz(1);
    k<QLineEdit>("EditMsc")->setText("Radom");
    zapisz();
    EXPECT_EQ(gMsc, "Radom");
    EXPECT_EQ(readFile(gPlikIni), zawartosc);
}

TEST_F(UstawieniaProgramuTest, SavingHandsTheCredentialsToTheEwusClient)
{
    gEwusUser = "lekarz";
    gEwusDomain = "01";
    gEwusType = "SWD";
    gEwusidWSD = "000123";
    gEwusHaslo = "tajne";
    // The client starts with the same credentials as the globals, so saving them unchanged is not
    // a change.
    gEwus.UstawDaneLogowania(gEwusUser, gEwusDomain, gEwusType, gEwusidWSD, gEwusHaslo);
    // Stands for a logged-in client: a session and a token that a credential change is expected to
    // clear.
    const auto zalogowany = [] {
        gEwus.sesja = "SESJA";
        gEwus.token = "TOKEN";
    };

    // Only the folder changes: the login is kept.
    zalogowany();
    otworz(1);
    // Changing only the folder must leave the session, the token and szablonLogowania as they
    // were.
    k<QLineEdit>("EditEwusFolder")->setText(tempPath("ewus/"));
    zapisz();
    EXPECT_EQ(gEwus.sesja, "SESJA");
    EXPECT_EQ(gEwus.token, "TOKEN");
    EXPECT_FALSE(gEwus.szablonLogowania.isEmpty());

    // Each credential dropped the login when it changed.
    const struct {
        const char* kontrolka;
        const char* wartosc;
    } zmiany[] = {
        {"EditEwusLogin", "inny"}, {"EditEwusHaslo", "nowe"}, {"EditEwusSwiadczeniodawca", "999"}};
    // Each round begins logged in and changes a single credential, so each one on its own has to
    // clear the session.
    for (const auto& z : zmiany) {
        zalogowany();
        otworz(1);
        k<QLineEdit>(z.kontrolka)->setText(QString::fromUtf8(z.wartosc));
        zapisz();
        EXPECT_TRUE(gEwus.sesja.isEmpty()) << z.kontrolka;
        EXPECT_TRUE(gEwus.token.isEmpty()) << z.kontrolka;
    }
    zalogowany();
    otworz(1);
    wybierzOddzial("06");
    zapisz();
    EXPECT_TRUE(gEwus.sesja.isEmpty());
    zalogowany();
    otworz(1);
    k<QComboBox>("ComboBoxEwusTyp")->setCurrentText("LEK");
    zapisz();
    EXPECT_TRUE(gEwus.sesja.isEmpty());

    // The changes accumulated over the rounds, so the client now holds every value typed.
    EXPECT_EQ(gEwus.login, "inny");
    EXPECT_EQ(gEwus.haslo, "nowe");
    EXPECT_EQ(gEwus.idSwd, "999");
    EXPECT_EQ(gEwus.domena, "06");
    EXPECT_EQ(gEwus.typ, "LEK");

    // Closing without saving hands nothing over.
    zalogowany();
    otworz(1);
    k<QLineEdit>("EditEwusLogin")->setText("jeszcze inny");
    // The question is answered "No", so the typed login never reaches the client and the session
    // stays.
    dialogs.answers = {DialogService::Answer::No};
    zamknij();
    EXPECT_EQ(gEwus.login, "inny");
    EXPECT_EQ(gEwus.sesja, "SESJA");
}

// Esc with something changed asks whether to save: "Tak" saves and closes,
// "Nie" closes with nothing copied, "Anuluj" stays with the changes. A window
// only refilled (another preset chosen, the defaults restored) asks nothing.
TEST_F(UstawieniaProgramuTest, EscWithChangesAsksWhetherToSave)
{
    const struct {
        const char* zmiana;
        DialogService::Answer odpowiedz;
        bool pytanie;
        bool zamkniete;
        // pytanie: whether the question is expected; zamkniete: whether the window ends up closed;
        // msc: what gMsc must then hold.
        const char* msc;
    } przypadki[] = {
        {"EditMsc", DialogService::Answer::Yes, true, true, "Sopot"},
        {"EditMsc", DialogService::Answer::No, true, true, "Gdańsk"},
        {"EditMsc", DialogService::Answer::Cancel, true, false, "Gdańsk"},
        {"CheckBoxWlaczDokumenty", DialogService::Answer::No, true, true, "Gdańsk"},
        {"ListBoxZestaw", DialogService::Answer::Cancel, false, true, "Gdańsk"},
        {"ButtonDomyslne", DialogService::Answer::Cancel, false, true, "Gdańsk"},
        {"", DialogService::Answer::Cancel, false, true, "Gdańsk"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.zmiana);
        gMsc = "Gdańsk";
        gWlaczDokumenty = true;
        dialogs.questions.clear();
        dialogs.answers = {p.odpowiedz};
        // Each round resets the mode, which resets Zestaw to 0, and shows the window again, so the
        // controls are refilled from the globals reset just above.
        okno->UstawTryb(2);
        okno->show();
        const QString zmiana = QLatin1String(p.zmiana);
        if (zmiana == "EditMsc")
            k<QLineEdit>("EditMsc")->setText("Sopot");
        else if (zmiana == "CheckBoxWlaczDokumenty")
            k<QCheckBox>("CheckBoxWlaczDokumenty")->setChecked(false);
        else if (zmiana == "ListBoxZestaw")
            wybierzZestaw(2);
        else if (zmiana == "ButtonDomyslne")
            k<QPushButton>("ButtonDomyslne")->click();
        // Esc is sent to an edit on the preset page, the page that is open in mode 2.
        QTest::keyClick(k<QLineEdit>("EditNazwa"), Qt::Key_Escape);

        EXPECT_EQ(dialogs.questions,
                  p.pytanie ? QStringList{"Wprowadzono zmiany. Czy zapisać?"} : QStringList());
        EXPECT_EQ(okno->isVisible(), !p.zamkniete);
        EXPECT_EQ(gMsc, p.msc);
        if (zmiana == "CheckBoxWlaczDokumenty") {
            // After "No", the cleared box must not have reached its global.
            EXPECT_TRUE(gWlaczDokumenty);
        }
        if (p.zamkniete) {
            // Accepted only when the question was asked and answered "Yes"; every other way of
            // closing is Rejected.
            EXPECT_EQ(okno->result(), p.odpowiedz == DialogService::Answer::Yes && p.pytanie
                                          ? QDialog::Accepted
                                          : QDialog::Rejected);
        }
        // Hidden so that the next round's show() activates the window afresh.
        okno->hide();
    }
}
