/*
 * Drives the prescription windows through their real controls: the data window for one
 * prescription, the drug base window, and the issuing window with its list. They run against the
 * test database of the ZBazaRecept fixture and the drug and refund files that SetUp connects.
 * Controls are found by object name, limited to the window that owns them. A button or key that
 * opens a modal window returns only after that window closes. So each test first schedules the
 * work for that window with gdyOtwarte, then clicks, then checks the database, the list, and the
 * messages and questions that the dialogs object collected or answered from its queue.
 */
#include "BlokadaPliku.h"
#include "OknaModalne.h"
#include "PlikiLekow.h"
#include "ZBazaRecept.h"

#include "data/ListyGlobalne.h"
#include "prescriptions/DaneRecepty.h"
#include "prescriptions/LekEdycja.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/RovantaFormularz.h"
#include "prescriptions/ZrodlaLekow.h"
#include "settings/Ustawienia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{

// The control of the window itself, not of a window it holds.
template <typename T = QWidget> T* w(QWidget* okno, const char* nazwa)
{
    // findChildren also walks into windows owned by this one, such as the data window inside the
    // issuing window, so a control counts only if its own top-level window is this one; the first
    // such match wins.
    for (T* k : okno->findChildren<T*>(QLatin1String(nazwa)))
        if (k->window() == okno)
            return k;
    // A missing name is a non-fatal failure, and the caller gets nullptr.
    ADD_FAILURE() << "no control " << nazwa;
    return nullptr;
}

void klik(QWidget* okno, const char* nazwa)
{
    // click() runs the handler at once, so when the handler opens a modal window this call returns
    // only after that window has closed.
    w<QPushButton>(okno, nazwa)->click();
}

// Runs the work once the window is up as the modal window (a window shown
// again after it closed counts anew).
void gdyOtwarte(QWidget* okno, std::function<void()> praca, int proby = 0)
{
    // The timer belongs to qApp, so it still fires inside the nested event loop of a modal window;
    // the lambda holds its own copies of the window pointer, the work and the try count.
    QTimer::singleShot(5, qApp, [=] {
        // Visible is not enough: the work waits until the window is the active modal one, so its
        // modal loop is already running when the work clicks in it.
        if (okno->isVisible() && QApplication::activeModalWidget() == okno) {
            praca();
            return;
        }
        // About a thousand tries, 5 ms apart, before the wait counts as a failure.
        if (proby > 1000) {
            ADD_FAILURE() << "the window did not open: " << qPrintable(okno->objectName());
            return;
        }
        gdyOtwarte(okno, praca, proby + 1);
    });
}

// Types one drug into the data window and adds it.
void dodajLek(TFormDaneRecepty* dane, const QString& nazwa, const QString& dawkowanie = "1x1")
{
    w<QLineEdit>(dane, "AdvEditNazwa")->setText(nazwa);
    w<QComboBox>(dane, "AdvOfficeComboBoxDawkowanie")->setEditText(dawkowanie);
    // BitBtn1 adds the typed drug to the prescription shown in the window.
    klik(dane, "BitBtn1");
}

QStringList wiersze(QTreeWidget* lista, int kolumna)
{
    // The texts of one column of the top-level rows, top to bottom.
    QStringList w;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        w << lista->topLevelItem(i)->text(kolumna);
    return w;
}

} // namespace

class OknaReceptTest : public ZBazaRecept
{
protected:
    void SetUp() override
    {
        ZBazaRecept::SetUp();
        // Each file must be prepared and connected, or the test stops before any window is built.
        ASSERT_TRUE(PlikiLekow::BazaLekow(tempPath("BazaLekow.mdb")));
        ASSERT_TRUE(PlikiLekow::Refundacja(tempPath("Refundacja_2024_05.mdb")));
        ASSERT_TRUE(baza->PolaczBazeLekow(tempPath("BazaLekow.mdb")));
        ASSERT_TRUE(baza->PolaczBazeRefundacji(tempPath("Refundacja_2024_05.mdb")));
        // The unit for a new drug and the NFZ branch for a new prescription; later checks expect
        // "op." and "07".
        DomyslnyJM = "op.";
        DomyslnyOddzialNFZ = "07";
    }

    void TearDown() override
    {
        // The window is destroyed before the base fixture's TearDown runs.
        okno.reset();
        ZBazaRecept::TearDown();
    }

    // The issuing window for the patient, shown as the examination window
    // shows it.
    void otworz(int idp, int idBadania = -1)
    {
        // Each call destroys the previous window and builds a fresh one.
        okno = std::make_unique<TFormWystawRecepte>();
        // Patient and profile are set before PrzygotujOkno, which reads them.
        okno->pacjent.idp = idp;
        okno->idProfilu = profil;
        okno->PrzygotujOkno(idBadania);
        okno->show();
        // Key clicks in the tests go to the focused control of the active window.
        QApplication::setActiveWindow(okno.get());
    }

    TFormDaneRecepty* dane() { return okno->FormDaneRecepty(); }
    QTreeWidget* lista() { return w<QTreeWidget>(okno.get(), "ListViewRecepty"); }

    void wybierz(int wiersz)
    {
        lista()->topLevelItem(wiersz)->setSelected(true);
        // NoUpdate moves the current row without touching the selection set on the line above.
        lista()->setCurrentItem(lista()->topLevelItem(wiersz), 0, QItemSelectionModel::NoUpdate);
    }

    // A new Rp with the drugs through the data window, started by the key
    // pressed on the control.
    void nowaRp(QWidget* cel, const QStringList& leki)
    {
        // Scheduled before the key press, because the press returns only once the data window has
        // closed.
        gdyOtwarte(dane(), [=, this] {
            for (const QString& l : leki)
                dodajLek(dane(), l);
            klik(dane(), "ButtonZapisz");
        });
        // N pressed on the given control opens the data window for a new Rp.
        QTest::keyClick(cel, Qt::Key_N);
    }

    std::unique_ptr<TFormWystawRecepte> okno;
};

// ---- the data window ----

TEST_F(OknaReceptTest, DaneReceptyPrzyjmujePiecLekowISzostyOdrzuca)
{
    TFormDaneRecepty d;
    _ReceptaInfo r;
    r.typRecepty = "Rp";
    r.uprawnienia = "x";
    // The entitlement "x" is expected to show as "DN" in the box and in the result.
    d.UstawRecepte(r, false, true);
    d.Przygotuj();
    d.show();
    // A prescription with no number is titled as new.
    EXPECT_EQ(d.windowTitle(), "Recepta [nowa]");
    EXPECT_EQ(w<QComboBox>(&d, "AdvOfficeComboBoxUpr")->currentText(), "DN");
    // Saving stays disabled until a drug is on the prescription.
    EXPECT_FALSE(w<QPushButton>(&d, "ButtonZapisz")->isEnabled());
    EXPECT_FALSE(w(&d, "PanelReceptaRpw")->isVisible());
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditJM")->text(), "op.");

    // Six adds produce one message: the sixth is refused and the list keeps five.
    for (int i = 1; i <= 6; ++i)
        dodajLek(&d, QStringLiteral("Lek nr %1").arg(i));
    EXPECT_EQ(dialogs.messages, QStringList{"Na recepcie jest już pięć leków."});
    EXPECT_EQ(wiersze(w<QTreeWidget>(&d, "ListViewLeki"), 0).size(), 5);
    EXPECT_TRUE(d.zmiany);
    ASSERT_TRUE(w<QPushButton>(&d, "ButtonZapisz")->isEnabled());
    // Checking the cyclic box before saving makes the returned prescription cyclic.
    w<QCheckBox>(&d, "AdvOfficeCheckBoxCykliczna")->click();
    klik(&d, "ButtonZapisz");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const _ReceptaInfo wynik = d.PobierzRecepte();
    EXPECT_EQ(wynik.uprawnienia, "DN");
    EXPECT_TRUE(wynik.cykliczna);
    EXPECT_EQ(wynik.LiczbaLekow(), 5);
    EXPECT_EQ(wynik.Lek(4).JednostkaMiary, "op.");
    // An accepted dosage goes into the dictionary file.
    EXPECT_TRUE(readFile(gSciezkaUzytkownika + "dawkowanie.txt").contains("1x1\r\n"));
}

TEST_F(OknaReceptTest, KalkulatorSlownyBierzeKropkeZaPrzecinek)
{
    TFormDaneRecepty d;
    _ReceptaInfo r;
    r.typRecepty = "Rpw";
    d.UstawRecepte(r, false, false);
    d.Przygotuj();
    d.show();
    w<QComboBox>(&d, "AdvOfficeComboBoxJednostka")->setEditText("grama");
    const struct {
        const char* wpisane;
        const char* liczba;
        const char* slownie;
    } przypadki[] = {
        {"1.5", "1,5", "jeden i pięć dziesiętnych grama"},
        {"-1.5", "1,5", "jeden i pięć dziesiętnych grama"},
        {"0.25", "0,25", "dwadzieścia pięć setnych grama"},
        {"2,5", "2,5", "dwa i pięć dziesiętnych grama"},
        {"3.", "3,", "trzy grama"},
    };
    // Each case starts from an empty field and types key by key, so the input handling runs on
    // every character.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wpisane);
        auto* liczba = w<QLineEdit>(&d, "AdvEditIloscSubChem");
        liczba->clear();
        QTest::keyClicks(liczba, p.wpisane);
        // A dot becomes a comma and a minus sign is dropped; the words follow the number and then
        // the unit.
        EXPECT_EQ(liczba->text(), QString::fromUtf8(p.liczba));
        EXPECT_EQ(w<QLineEdit>(&d, "AdvEditIloscSubChemT")->text(), QString::fromUtf8(p.slownie));
    }
}

TEST_F(OknaReceptTest, DaneReceptyRpwWymagaDawkowaniaIIlosciSlownieZKalkulatora)
{
    TFormDaneRecepty d;
    _ReceptaInfo r;
    r.typRecepty = "Rpw";
    r.numer = numer(7, u'9');
    d.UstawRecepte(r, false, false);
    d.Przygotuj();
    d.show();
    EXPECT_EQ(d.windowTitle(), "Recepta [" + numer(7, u'9') + "]");
    // Rpw shows its own panel and the words field, and hides the psychotropic box.
    EXPECT_TRUE(w(&d, "PanelReceptaRpw")->isVisible());
    EXPECT_FALSE(w(&d, "AdvOfficeCheckBoxLekPsychotropowy")->isVisible());
    EXPECT_TRUE(w(&d, "AdvOfficeCheckBoxPrzekroczonaDJ")->isVisible());
    EXPECT_TRUE(w(&d, "AdvEditIloscSubChemT")->isVisible());

    // An empty dosage is refused first; with a dosage, the missing words for the amount are
    // refused next.
    dodajLek(&d, "Relanium", QString());
    EXPECT_EQ(dialogs.messages.takeLast(), "Wypełnij pole [Dawkowanie]");
    dodajLek(&d, "Relanium", "1x1");
    EXPECT_EQ(dialogs.messages.takeLast(), "Wpisz słownie całkowitą ilość substancji chemicznej!");

    w<QComboBox>(&d, "AdvOfficeComboBoxJednostka")->setEditText("grama");
    // Typing the amount fills the words field, which lets the next add pass.
    QTest::keyClicks(w<QLineEdit>(&d, "AdvEditIloscSubChem"), "2,5");
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditIloscSubChemT")->text(), "dwa i pięć dziesiętnych grama");
    dodajLek(&d, "Relanium", "1x1");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join("|"));
    ASSERT_EQ(d.recepta.LiczbaLekow(), 1);
    // On Rpw the added drug is marked psychotropic even though its box is hidden.
    EXPECT_TRUE(d.recepta.Lek(0).psychotrop);
    EXPECT_EQ(d.recepta.Lek(0).calkowitaIloscSubstT, "dwa i pięć dziesiętnych grama");

    // A second drug on the same Rpw is refused.
    dodajLek(&d, "Xanax", "1x1");
    EXPECT_EQ(dialogs.messages.takeLast(),
              "Na jednej recepcie Rpw może być tylko jeden lek psychotropowy! Usuń inne leki.");
}

TEST_F(OknaReceptTest, BrakUprawnienPytaOOdplatnosc100)
{
    TFormDaneRecepty d;
    _ReceptaInfo r;
    // With the second argument true, adding a drug whose payment is below 100% asks whether to
    // switch it to 100%.
    d.UstawRecepte(r, true, false);
    d.Przygotuj();
    w<QComboBox>(&d, "AdvOfficeComboBoxOdplatnosc")->setCurrentText("30%");
    // No keeps the chosen 30% on that drug.
    dialogs.answers = {DialogService::Answer::No};
    dodajLek(&d, "Amotaks");
    EXPECT_EQ(
        dialogs.questions,
        QStringList{"Pacjent nie ma uprawnień do refundacji. Czy zmienić odpłatność na 100%!"});
    EXPECT_EQ(d.recepta.Lek(0).odplatnosc, "30%");

    w<QComboBox>(&d, "AdvOfficeComboBoxOdplatnosc")->setCurrentText("50%");
    // Yes switches the drug to 100%.
    dialogs.answers = {DialogService::Answer::Yes};
    dodajLek(&d, "Siofor");
    EXPECT_EQ(d.recepta.Lek(1).odplatnosc, "100%");

    dodajLek(&d, "Apap"); // already 100%
    // The third add asked nothing, so there are two questions in all.
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(d.recepta.LiczbaLekow(), 3);
}

TEST_F(OknaReceptTest, ZamkniecieZmienionegoOknaPyta)
{
    TFormDaneRecepty d;
    d.UstawRecepte(_ReceptaInfo(), false, false);
    d.Przygotuj();
    d.show();
    // With nothing changed, Button6 closes without asking.
    klik(&d, "Button6");
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(d.isVisible());

    d.Przygotuj();
    d.show();
    w<QCheckBox>(&d, "AdvOfficeCheckBoxProFa")->click();
    // The two boxes exclude each other: checking the second clears the first.
    w<QCheckBox>(&d, "AdvOfficeCheckBoxProAuc")->click();
    EXPECT_FALSE(w<QCheckBox>(&d, "AdvOfficeCheckBoxProFa")->isChecked());
    // No to the question from Button6 keeps the window open; close() asks the same question, and
    // its Yes closes the window.
    dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
    klik(&d, "Button6");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.questions.last(), "Wprowadzono zmiany do recepty!\n\nCzy na pewno zamknąć?");
    d.close();
    EXPECT_FALSE(d.isVisible());
    // Closing this way rejects the dialog.
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(OknaReceptTest, LekRecepturowyChowaZwyklePolaIZmianaWybranegoLeku)
{
    TFormDaneRecepty d;
    d.UstawRecepte(_ReceptaInfo(), false, false);
    d.Przygotuj();
    d.show();
    // The Receptura box swaps the ordinary form, dosage and psychotropic fields for the memo and
    // the cito box.
    w<QCheckBox>(&d, "AdvOfficeCheckBoxReceptura")->click();
    EXPECT_TRUE(w(&d, "MemoReceptura")->isVisible());
    EXPECT_TRUE(w(&d, "AdvOfficeCheckBoxCito")->isVisible());
    EXPECT_FALSE(w(&d, "AdvEditPostac")->isVisible());
    EXPECT_FALSE(w(&d, "AdvOfficeComboBoxDawkowanie")->isVisible());
    EXPECT_FALSE(w(&d, "AdvOfficeCheckBoxLekPsychotropowy")->isVisible());
    // Text left in the hidden form field is not stored.
    w<QLineEdit>(&d, "AdvEditPostac")->setText("ukryta");
    w<QPlainTextEdit>(&d, "MemoReceptura")->setPlainText("Rp.\nAcidi borici 3,0");
    w<QLineEdit>(&d, "AdvEditNazwa")->setText("Maść borna");
    klik(&d, "BitBtn1");
    ASSERT_EQ(d.recepta.LiczbaLekow(), 1);
    EXPECT_EQ(d.recepta.Lek(0).Postac, QString());
    // The memo's line breaks are stored as \r\n.
    EXPECT_EQ(d.recepta.Lek(0).trescRecptury, "Rp.\r\nAcidi borici 3,0");

    auto* leki = w<QTreeWidget>(&d, "ListViewLeki");
    // Selecting a row loads it back into the fields and enables BitBtnZmien.
    leki->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditNazwa")->text(), "Maść borna");
    EXPECT_EQ(w<QPlainTextEdit>(&d, "MemoReceptura")->toPlainText(), "Rp.\nAcidi borici 3,0");
    EXPECT_TRUE(w<QPushButton>(&d, "BitBtnZmien")->isEnabled());
    w<QLineEdit>(&d, "AdvEditNazwa")->setText("Maść borna 3%");
    klik(&d, "BitBtnZmien");
    // After the change the row is deselected and BitBtnZmien is disabled again.
    EXPECT_EQ(d.recepta.Lek(0).nazwa, "Maść borna 3%");
    EXPECT_FALSE(w<QPushButton>(&d, "BitBtnZmien")->isEnabled());
    EXPECT_TRUE(leki->selectedItems().isEmpty());

    leki->topLevelItem(0)->setSelected(true);
    // Deleting a drug asks first, and Yes removes it.
    dialogs.answers = {DialogService::Answer::Yes};
    klik(&d, "BitBtnUsunLek");
    EXPECT_EQ(dialogs.questions.last(), "Czy chcesz usunąć wybrany lek?");
    EXPECT_EQ(d.recepta.LiczbaLekow(), 0);
}

TEST_F(OknaReceptTest, SlownikDawkowaniaPodpowiadaDomyslneICtrlDeleteUsuwa)
{
    TFormDaneRecepty d;
    d.UstawRecepte(_ReceptaInfo(), false, false);
    d.Przygotuj();
    d.show();
    auto* dawkowanie = w<QComboBox>(&d, "AdvOfficeComboBoxDawkowanie");
    // Called directly, before any user file is written, the fill gives these six entries.
    d.AdvOfficeComboBoxDawkowanieBeforeDropDown();
    QStringList pozycje;
    for (int i = 0; i < dawkowanie->count(); ++i)
        pozycje << dawkowanie->itemText(i);
    EXPECT_EQ(pozycje, QStringList({"0x0x1", "1x0x1", "1x1", "1x1x1", "2x1", "3x1"}));

    writeFile("uzytkownik/dawkowanie.txt", "pół tabletki\r\n2x1\r\n");
    // Emptied so that the next fill reads the file again; the entries come back in sorted order.
    gListaDawkowania.clear();
    d.AdvOfficeComboBoxDawkowanieBeforeDropDown();
    EXPECT_EQ(gListaDawkowania, QStringList({"2x1", "pół tabletki"}));
    dawkowanie->setEditText("pół tabletki");
    // Ctrl+Delete removes the current text from the dictionary file and clears the box.
    QTest::keyClick(dawkowanie->lineEdit(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dawkowanie->currentText(), QString());
    EXPECT_EQ(readFile(gSciezkaUzytkownika + "dawkowanie.txt"), "2x1\r\n");
}

TEST_F(OknaReceptTest, SlownikWypelniaLekZListyRefundacyjnej)
{
    TFormDaneRecepty d;
    d.UstawRecepte(_ReceptaInfo(), false, false);
    d.Przygotuj();
    d.show();
    TFormBazaLekow* b = d.FormBazaLekow();
    // The base window opens on the refund list with its grid and group box shown.
    gdyOtwarte(b, [&] {
        auto* rodzaj = w<QComboBox>(b, "ComboBoxRodzaj");
        EXPECT_EQ(rodzaj->currentText(), "Refundacja - leki");
        EXPECT_TRUE(w(b, "DBAdvGridRefundacja")->isVisible());
        EXPECT_TRUE(w(b, "AdvComboBoxGrupa")->isVisible());
        auto* nazwa = w<QComboBox>(b, "AdvComboBoxNazwa");
        nazwa->setEditText("abas");
        // Return in the name box filters the grid to one row; Return in the grid takes that row
        // into the data window.
        QTest::keyClick(nazwa->lineEdit(), Qt::Key_Return);
        auto* siatka = w<QTableView>(b, "DBAdvGridRefundacja");
        EXPECT_EQ(siatka->model()->rowCount(), 1);
        QTest::keyClick(siatka, Qt::Key_Return);
    });
    // Button1 opens the drug base window.
    klik(&d, "Button1");
    EXPECT_TRUE(b->ZRefundacji);
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditNazwa")->text(), "Abasaglar");
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditPostac")->text(), "roztwór do wstrzykiwań");
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditDawka")->text(), "100 j./ml,3 ml");
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditIloscOpak")->text(), "5 wkł. 3 ml");
    // A refund row fills name, form, dose and package, and sets the payment to "B".
    EXPECT_EQ(w<QComboBox>(&d, "AdvOfficeComboBoxOdplatnosc")->currentText(), "B");

    // The register through Enter in the name field; the source stays chosen.
    gdyOtwarte(b, [&] {
        auto* rodzaj = w<QComboBox>(b, "ComboBoxRodzaj");
        // Index 0 switches the source, which hides the group box; ComboBoxRodzajChange is called
        // by hand after the index change.
        rodzaj->setCurrentIndex(0);
        b->ComboBoxRodzajChange();
        EXPECT_FALSE(w(b, "AdvComboBoxGrupa")->isVisible());
        auto* nazwa = w<QComboBox>(b, "AdvComboBoxNazwa");
        nazwa->setEditText("łó");
        QTest::keyClick(nazwa->lineEdit(), Qt::Key_Return);
        klik(b, "AdvGlowButtonWybierz");
    });
    // Return in the data window's name field opens the base window too.
    QTest::keyClick(w<QLineEdit>(&d, "AdvEditNazwa"), Qt::Key_Return);
    EXPECT_TRUE(b->ZBazyLekow);
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditNazwa")->text(), "Łódzki syrop prawoślazowy");
    EXPECT_EQ(w<QLineEdit>(&d, "AdvEditDawka")->text(), "1,5 g/5 ml");
    // A drug taken this way comes with payment 100%.
    EXPECT_EQ(w<QComboBox>(&d, "AdvOfficeComboBoxOdplatnosc")->currentText(), "100%");
}

// ---- the drug base window ----

TEST_F(OknaReceptTest, BazaLekowWlasneLekiDodawaneEdytowaneIUsuwane)
{
    TFormBazaLekow b;
    b.Przygotuj();
    b.show();
    auto* rodzaj = w<QComboBox>(&b, "ComboBoxRodzaj");
    // Index 1 is the list of own drugs, empty at first, so deleting is disabled.
    rodzaj->setCurrentIndex(1);
    b.ComboBoxRodzajChange();
    EXPECT_TRUE(w<QPushButton>(&b, "AdvGlowButtonDodaj")->isEnabled());
    EXPECT_FALSE(w<QPushButton>(&b, "AdvGlowButtonUsun")->isEnabled());

    // The same dialog object serves adding and editing; its title tells which.
    TFormLekDodaj* dialog = b.FormLekDodaj();
    gdyOtwarte(dialog, [&] {
        EXPECT_EQ(dialog->windowTitle(), "Nowy lek");
        // Saving with no name is refused and the dialog stays open.
        klik(dialog, "ButtonZapisz");
        EXPECT_EQ(dialogs.messages.takeLast(), "Wypełnij pole [Nazwa leku]");
        w<QLineEdit>(dialog, "AdvEditNazwa")->setText("Maść cynkowa");
        w<QLineEdit>(dialog, "AdvEditPostac")->setText("maść");
        w<QCheckBox>(dialog, "AdvOfficeCheckBoxReceptura")->click();
        EXPECT_FALSE(w(dialog, "AdvEditPostac")->isVisible());
        w<QPlainTextEdit>(dialog, "MemoTresc")
            ->setPlainText("Zinci oxydati 10,0\nVaselini ad 100,0");
        w<QComboBox>(dialog, "AdvOfficeComboBoxOdplatnosc")->setCurrentText("R");
        klik(dialog, "ButtonZapisz");
    });
    klik(&b, "AdvGlowButtonDodaj");
    auto* siatka = w<QTableView>(&b, "DBAdvGridLekiWlasne");
    ASSERT_EQ(siatka->model()->rowCount(), 1);
    // With Receptura checked the typed form is dropped, the amount is stored as "1" and the memo's
    // line breaks become \r\n.
    EXPECT_EQ(wartosc("select Postac from D_LEKI_BAZA").toString(), QString());
    EXPECT_EQ(wartosc("select Ilosc from D_LEKI_BAZA").toString(), "1");
    EXPECT_EQ(wartosc("select Tresc from D_LEKI_BAZA").toString(),
              "Zinci oxydati 10,0\r\nVaselini ad 100,0");
    EXPECT_TRUE(w<QPushButton>(&b, "AdvGlowButtonUsun")->isEnabled());

    gdyOtwarte(dialog, [&] {
        EXPECT_EQ(dialog->windowTitle(), "Edycja leku");
        EXPECT_EQ(w<QLineEdit>(dialog, "AdvEditNazwa")->text(), "Maść cynkowa");
        EXPECT_EQ(w<QComboBox>(dialog, "AdvOfficeComboBoxOdplatnosc")->currentText(), "R");
        w<QLineEdit>(dialog, "AdvEditNazwa")->setText("Maść cynkowa 10%");
        klik(dialog, "ButtonZapisz");
    });
    klik(&b, "AdvGlowButtonEdytuj");
    EXPECT_EQ(ile("D_LEKI_BAZA"), 1);
    EXPECT_EQ(wartosc("select nazwa from D_LEKI_BAZA").toString(), "Maść cynkowa 10%");

    // The first delete is declined and the second confirmed; the delete question has No as its
    // default answer.
    dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
    klik(&b, "AdvGlowButtonUsun");
    EXPECT_EQ(ile("D_LEKI_BAZA"), 1);
    EXPECT_EQ(dialogs.taskDefaultNo, QList<bool>{true});
    klik(&b, "AdvGlowButtonUsun");
    EXPECT_EQ(ile("D_LEKI_BAZA"), 0);
    EXPECT_EQ(siatka->model()->rowCount(), 0);
}

TEST_F(OknaReceptTest, BazaLekowZachowujeSzerokosciKolumnMiedzyKrokamiFiltru)
{
    TFormBazaLekow b;
    b.Przygotuj();
    b.show();
    // Each source has its own grid and name column: column 0 in DBAdvGridNabywcy, column 1 in
    // DBAdvGridRefundacja.
    for (const int rodzaj : {int(ZrodlaLekow::Bazyl), int(ZrodlaLekow::RefundacjaLeki)}) {
        SCOPED_TRACE(rodzaj);
        w<QComboBox>(&b, "ComboBoxRodzaj")->setCurrentIndex(rodzaj);
        b.ZmianaFiltru();
        auto* siatka = w<QTableView>(&b, rodzaj == ZrodlaLekow::Bazyl ? "DBAdvGridNabywcy"
                                                                      : "DBAdvGridRefundacja");
        const int nazwa = rodzaj == ZrodlaLekow::Bazyl ? 0 : 1;
        const int szerokoscNazwy = siatka->columnWidth(nazwa);
        // The first load already makes the name column wide.
        EXPECT_GT(szerokoscNazwy, 200);
        // A width the user set stays too.
        siatka->setColumnWidth(nazwa + 1, 173);
        // Narrowing, widening, clearing and a text with % must all leave both widths as they were.
        for (const char* tekst : {"p", "pa", "", "%a"}) {
            w<QComboBox>(&b, "AdvComboBoxNazwa")->setEditText(tekst);
            b.ZmianaFiltru();
            EXPECT_EQ(siatka->columnWidth(nazwa), szerokoscNazwy) << tekst;
            EXPECT_EQ(siatka->columnWidth(nazwa + 1), 173) << tekst;
        }
        // The filter is cleared so the next source starts unfiltered.
        w<QComboBox>(&b, "AdvComboBoxNazwa")->setEditText(QString());
    }
}

TEST_F(OknaReceptTest, BazaLekowSortujeKliknieciemNaglowkaIZglaszaBrakPliku)
{
    TFormBazaLekow b;
    b.Przygotuj();
    b.show();
    auto* siatka = w<QTableView>(&b, "DBAdvGridRefundacja");
    // The refund file holds five rows.
    ASSERT_EQ(siatka->model()->rowCount(), 5);
    const auto pierwsza = [&] { return siatka->model()->index(0, 1).data().toString(); };
    EXPECT_EQ(pierwsza(), "Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml");
    // A click 5 px inside section 1 sorts by name ascending; a second click on it reverses the
    // order.
    QTest::mouseClick(siatka->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(siatka->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(b.SortowanieRefundacji, " order by klucz_polski([nazwa]) asc");
    QTest::mouseClick(siatka->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(siatka->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(b.SortowanieRefundacji, " order by klucz_polski([nazwa]) desc");
    EXPECT_EQ(pierwsza(), "Zoloft");
    // The cell's tooltip repeats its text.
    EXPECT_EQ(siatka->model()->index(0, 1).data(Qt::ToolTipRole).toString(), "Zoloft");

    // With the refund file disconnected, filtering again reports one error and empties the grid.
    baza->RozlaczRefundacje();
    b.ZmianaFiltru();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages.first().startsWith("Nie można odczytać listy leków refundowanych"));
    EXPECT_EQ(siatka->model()->rowCount(), 0);
}

// ---- the issuing window ----

// A file another copy is writing cannot be read: that is no missing profile,
// and the profile and patient stay chosen.
TEST_F(OknaReceptTest, AFileThatCannotBeReadIsNotAMissingProfile)
{
    const int idp = pacjent("Kowalski", "80051212345");
    dialogs.messages.clear();
    {
        // The lock lasts only for this block, so the window is opened while the file is busy.
        BlokadaPliku blokada(*baza, baza->ADOBaza.fileName());
        ASSERT_TRUE(blokada.zajety());
        otworz(idp);
    }
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie udało się odczytać profilu.\n\nPlik bazy "
                                               "danych jest zajęty przez inną kopię programu."))
        << qPrintable(dialogs.messages[0]);
    EXPECT_FALSE(dialogs.messages.contains("Brak profilu o tym ID"));
    // Profile and patient ids stay as they were set.
    EXPECT_EQ(okno->idProfilu, profil);
    EXPECT_EQ(okno->pacjent.idp, idp);

    // With the file free again the window reads them.
    dialogs.messages.clear();
    // The same window is prepared again after the block, with the lock gone.
    okno->PrzygotujOkno(-1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(" | "));
    EXPECT_EQ(okno->windowTitle(), "Profil: Poradnia [Anna Wiśniewska]");
    EXPECT_EQ(okno->pacjent.nazwisko, "Kowalski");
}

TEST_F(OknaReceptTest, KlawiszeNKEDDzialajaZListyIZFiltru)
{
    const int idp = pacjent("Kowalski", "80051212345");
    pula(1, 10);
    // Examination id 5 is stored with each new prescription in id_badRecepta.
    otworz(idp, 5);
    EXPECT_EQ(okno->windowTitle(), "Profil: Poradnia [Anna Wiśniewska]");
    // With no prescriptions yet, printing and copying are disabled and the print button shows 0.
    EXPECT_FALSE(w<QPushButton>(okno.get(), "AdvGlowButtonDrukuj")->isEnabled());
    EXPECT_EQ(w<QPushButton>(okno.get(), "AdvGlowButtonDrukuj")->text(), "&Drukuj (0)");
    EXPECT_FALSE(w<QPushButton>(okno.get(), "AdvGlowButtonKopiuj")->isEnabled());

    lista()->setFocus();
    nowaRp(lista(), {"Apap", "Amotaks", "Pyralgina"});
    // The new row shows the first pool number, three drugs and "+" in column 3, and the pool then
    // reports that number as used.
    ASSERT_EQ(lista()->topLevelItemCount(), 1);
    EXPECT_EQ(wiersze(lista(), 1), QStringList{numer(1)});
    EXPECT_EQ(wiersze(lista(), 2), QStringList{"3"});
    EXPECT_EQ(wiersze(lista(), 3), QStringList{"+"});
    EXPECT_EQ(numerPuli(1), numer(1));
    EXPECT_TRUE(okno->zmienioneRecepty);
    EXPECT_EQ(w<QPushButton>(okno.get(), "AdvGlowButtonDrukuj")->text(), "&Drukuj (1)");
    EXPECT_EQ(wartosc("select id_badRecepta from D_RECEPTA").toInt(), 5);
    EXPECT_EQ(wartosc("select oddzialNFZ from D_RECEPTA").toString(), "07");
    EXPECT_EQ(wartosc("select uprawnienia from D_RECEPTA").toString(), "x");

    // From the filter drop-down, with Shift: the key never reaches the box.
    auto* zakres = w<QComboBox>(okno.get(), "AdvOfficeComboBoxZakres");
    zakres->setFocus();
    gdyOtwarte(dane(), [=, this] {
        dodajLek(dane(), "Siofor");
        klik(dane(), "ButtonZapisz");
    });
    // Shift+N on the range box starts a new Rp and leaves the box at index 0.
    QTest::keyClick(zakres, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(zakres->currentIndex(), 0);
    EXPECT_EQ(lista()->topLevelItemCount(), 2);
    EXPECT_EQ(numerPuli(1), numer(2));

    // K copies the selected one; the focus in the list does not move it.
    wybierz(1);
    lista()->setFocus();
    gdyOtwarte(dane(), [=, this] {
        EXPECT_EQ(dane()->windowTitle(), "Recepta [" + numer(3) + "]");
        klik(dane(), "Button6");
    });
    QTest::keyClick(lista(), Qt::Key_K);
    EXPECT_EQ(lista()->topLevelItemCount(), 3);
    EXPECT_EQ(numerPuli(1), numer(3));

    // E edits; D prints through the one print entry point.
    wybierz(0);
    gdyOtwarte(dane(), [=, this] {
        dodajLek(dane(), "Xylometazolin");
        klik(dane(), "ButtonZapisz");
    });
    // Ctrl+E edits the top row, the copy, and adds one drug: 3 in the first Rp, 1 in the second, 3
    // in the copy and 1 from the edit.
    QTest::keyClick(lista(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ile("D_LEKI"), 3 + 1 + 3 + 1);
    dialogs.messages.clear();
    int doDruku = -1;
    KrokiOkien kroki;
    // The step runs on the print window when it opens: it records how many prescriptions it got
    // and rejects the window.
    kroki.potem<TFormDrukowanieRecept>([&](TFormDrukowanieRecept& druk) {
        doDruku = druk.recepty.Ilosc();
        druk.reject();
    });
    kroki.start();
    QTest::keyClick(lista(), Qt::Key_D);
    EXPECT_TRUE(kroki.wykonane());
    // All three prescriptions in the list go to printing.
    EXPECT_EQ(doDruku, 3);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));

    // Keys of no command pass on.
    QTest::keyClick(lista(), Qt::Key_F8);
    QTest::keyClick(lista(), Qt::Key_W);
    // F8 and W leave no modal window open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(OknaReceptTest, AnulowanieNowejReceptyNieBierzeNumeru)
{
    const int idp = pacjent("Kowalski");
    const int p = pula(1, 10);
    otworz(idp);
    // The queued Yes answers the close question that follows the added drug.
    gdyOtwarte(dane(), [=, this] {
        dodajLek(dane(), "Apap");
        dialogs.answers = {DialogService::Answer::Yes};
        klik(dane(), "Button6");
    });
    klik(okno.get(), "AdvGlowButtonNowaRecepta");
    // Cancelling saves nothing and leaves the pool's number unused.
    EXPECT_EQ(ile("D_RECEPTA"), 0);
    EXPECT_EQ(numerPuli(p), QString());
    EXPECT_FALSE(okno->zmienioneRecepty);
}

TEST_F(OknaReceptTest, NieudanyZapisOtwieraOknoPonownieIZwalniaNumer)
{
    const int idp = pacjent("Kowalski");
    const int p = pula(1, 10);
    otworz(idp);
    // After zablokujLeki the save fails, as the message checked below shows.
    zablokujLeki();
    gdyOtwarte(dane(), [=, this] {
        dodajLek(dane(), "Apap");
        dodajLek(dane(), "Amotaks");
        klik(dane(), "ButtonZapisz");
        // Opened again with what was typed; given up.
        gdyOtwarte(dane(), [=, this] {
            EXPECT_EQ(dane()->recepta.LiczbaLekow(), 2);
            EXPECT_TRUE(w<QPushButton>(dane(), "ButtonZapisz")->isEnabled());
            dialogs.answers = {DialogService::Answer::Yes};
            klik(dane(), "Button6");
        });
    });
    klik(okno.get(), "AdvGlowButtonNowaRecepta");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith("Nie udało się zapisać recepty"));
    EXPECT_TRUE(dialogs.messages.first().contains("okno recepty otworzy się ponownie"));
    EXPECT_EQ(ile("D_RECEPTA"), 0);
    // The failed save hands back its number and leaves no row.
    EXPECT_EQ(numerPuli(p), QString());
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    EXPECT_FALSE(okno->zmienioneRecepty);

    // The same number goes to the next prescription.
    odblokujLeki();
    nowaRp(lista(), {"Apap"});
    EXPECT_EQ(wiersze(lista(), 1), QStringList{numer(1)});
}

TEST_F(OknaReceptTest, KopiaZamknietaBezZapisuJestZapisanaAUsunietyNumerNieWraca)
{
    const int idp = pacjent("Kowalski");
    const int p = pula(1, 10);
    otworz(idp);
    nowaRp(lista(), {"Apap", "Amotaks"});
    // The first prescription is marked printed, cyclic and dated; column 3 turns to "-".
    sql("update D_RECEPTA set druk=1, cykliczna=1, data='2024-01-02'");
    okno->OdswiezListe();
    EXPECT_EQ(wiersze(lista(), 3), QStringList{"-"});

    wybierz(0);
    // The copy is saved even though its window is closed with Button6.
    gdyOtwarte(dane(), [=, this] { klik(dane(), "Button6"); });
    klik(okno.get(), "AdvGlowButtonKopiuj");
    ASSERT_EQ(lista()->topLevelItemCount(), 2);
    // The copy is dated today and gets the next number; columns 3 and 4 show it unprinted and not
    // cyclic, and the original the other way round.
    EXPECT_EQ(wiersze(lista(), 0),
              QStringList({QDate::currentDate().toString("dd-MM-yyyy"), "02-01-2024"}));
    EXPECT_EQ(wiersze(lista(), 1), QStringList({numer(2), numer(1)}));
    EXPECT_EQ(wiersze(lista(), 2), QStringList({"2", "2"}));
    EXPECT_EQ(wiersze(lista(), 3), QStringList({"+", "-"}));
    EXPECT_EQ(wiersze(lista(), 4), QStringList({"-", "+"}));

    // Deleting the newest does not give its number back.
    wybierz(0);
    dialogs.answers = {DialogService::Answer::Yes};
    // Deleting the copy, numer(2), frees no number: the next Rp gets numer(3).
    klik(okno.get(), "AdvGlowButtonUsun");
    EXPECT_EQ(dialogs.questions.last(), "Czy chcesz usunąć wybraną receptę?");
    EXPECT_EQ(lista()->topLevelItemCount(), 1);
    nowaRp(lista(), {"Apap"});
    EXPECT_EQ(numerPuli(p), numer(3));

    // Editing a printed prescription keeps it printed.
    for (int i = 0; i < lista()->topLevelItemCount(); ++i)
        if (lista()->topLevelItem(i)->text(1) == numer(1))
            wybierz(i);
    // The selected row is the one holding numer(1), wherever the list put it.
    gdyOtwarte(dane(), [=, this] {
        dodajLek(dane(), "Siofor");
        klik(dane(), "ButtonZapisz");
    });
    klik(okno.get(), "AdvGlowButtonEdytuj");
    // The edit keeps druk=1 and brings the prescription to three drugs.
    EXPECT_EQ(wartosc("select druk from D_RECEPTA where numer=?", {numer(1)}).toInt(), 1);
    EXPECT_EQ(wartosc("select count(*) from D_LEKI join D_RECEPTA on idr=id_recepta where numer=?",
                      {numer(1)})
                  .toInt(),
              3);
}

TEST_F(OknaReceptTest, KopiaZamknietaZRezygnacjaZeZmianNieZapisujeUsunietegoLeku)
{
    const int idp = pacjent("Kowalski");
    pula(1, 10);
    otworz(idp);
    nowaRp(lista(), {"Apap", "Amotaks"});

    wybierz(0);
    gdyOtwarte(dane(), [=, this] {
        auto* leki = w<QTreeWidget>(dane(), "ListViewLeki");
        // The second drug is removed and the change is then given up, yet the copy is saved with
        // both drugs in their order.
        leki->topLevelItem(1)->setSelected(true);
        dialogs.answers = {DialogService::Answer::Yes};
        klik(dane(), "BitBtnUsunLek");
        ASSERT_EQ(leki->topLevelItemCount(), 1);
        // The change is given up.
        dialogs.answers = {DialogService::Answer::Yes};
        klik(dane(), "Button6");
    });
    klik(okno.get(), "AdvGlowButtonKopiuj");
    EXPECT_EQ(dialogs.questions.last(), "Wprowadzono zmiany do recepty!\n\nCzy na pewno zamknąć?");
    ASSERT_EQ(lista()->topLevelItemCount(), 2);
    EXPECT_EQ(wiersze(lista(), 2), QStringList({"2", "2"}));
    EXPECT_EQ(wartosc("select group_concat(nazwa, '|') from (select nazwa from D_LEKI join "
                      "D_RECEPTA on idr=id_recepta where numer=? order by idl)",
                      {numer(2)})
                  .toString(),
              "Apap|Amotaks");
}

TEST_F(OknaReceptTest, DwochPacjentowZJednymPeselemWidziTylkoSwojeRecepty)
{
    const int pierwszy = pacjent("Nowak", "80051212345");
    // Both patients share a PESEL; the list goes by patient id.
    const int drugi = pacjent("Nowakowski", "80051212345");
    pula(1, 10);
    otworz(drugi);
    nowaRp(lista(), {"Apap"});
    otworz(pierwszy);
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    EXPECT_EQ(okno->pacjent.nazwisko, "Nowak");
    otworz(drugi);
    EXPECT_EQ(lista()->topLevelItemCount(), 1);
    EXPECT_EQ(okno->pacjent.nazwisko, "Nowakowski");
    EXPECT_EQ(wartosc("select id_pacjent from D_RECEPTA").toInt(), drugi);
}

TEST_F(OknaReceptTest, ProfilBezNumerowINadrukBezPul)
{
    const int idp = pacjent("Kowalski");
    // Profile type 1 issues prescriptions with no pool number and no message, so the number column
    // is empty.
    sql("update D_SWIAD set TYP_PROFILU=1");
    otworz(idp);
    nowaRp(lista(), {"Apap"});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join("|"));
    EXPECT_EQ(wiersze(lista(), 1), QStringList{QString()});

    sql("update D_SWIAD set TYP_PROFILU=0");
    otworz(idp);
    // Profile type 0 with no pool: the Rpw button reports one message and opens no window.
    klik(okno.get(), "AdvGlowButtonNowaReceptaRpw");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // With NadrukRecept set, the same button opens the data window despite the missing pool.
    NadrukRecept = true;
    gdyOtwarte(dane(), [=, this] {
        dodajLek(dane(), "Relanium");
        klik(dane(), "ButtonZapisz");
    });
    // Rpw wants the amount in words: refused first, then given.
    gdyOtwarte(dane(), [=, this] {
        // The words are typed before the drug is added again, so this save passes.
        w<QLineEdit>(dane(), "AdvEditIloscSubChemT")->setText("sto miligramów");
        dodajLek(dane(), "Relanium");
        klik(dane(), "ButtonZapisz");
    });
    klik(okno.get(), "AdvGlowButtonNowaReceptaRpw");
    // Two rows: the Rp from above and this Rpw.
    EXPECT_EQ(lista()->topLevelItemCount(), 2);
}

TEST_F(OknaReceptTest, NowaReceptaBierzeDanePacjentaIDomyslne)
{
    const int idp = pacjent("Kowalski");
    // The patient's entitlement, chronic flag and branch are emptied so that the new prescription
    // falls back to defaults.
    sql("update D_PACJENT set uprawnienia='', przewlekle='', oddzialNFZ='', proA=1 where idp=?",
        {idp});
    pula(1, 10);
    otworz(idp);
    // statusDN set on the window makes the entitlement "DN".
    okno->statusDN = true;
    nowaRp(lista(), {"Apap"});
    // przewlekle falls back to "x" and the branch to DomyslnyOddzialNFZ, while proA comes from the
    // patient.
    EXPECT_EQ(wartosc("select przewlekle from D_RECEPTA").toString(), "x");
    EXPECT_EQ(wartosc("select uprawnienia from D_RECEPTA").toString(), "DN");
    EXPECT_EQ(wartosc("select oddzialNFZ from D_RECEPTA").toString(), "07");
    EXPECT_EQ(wartosc("select proA from D_RECEPTA").toInt(), 1);
}

TEST_F(OknaReceptTest, BrakProfiluIListaPulDoDruku)
{
    const int idp = pacjent("Kowalski");
    const int dobra = pula(1, 10);
    const int pelna = pula(20, 21);
    // A pool whose numerB equals numerO is left out as full, and the inactive one is left out too;
    // only the first remains, and none is chosen.
    sql("update D_PULE set numerB=numerO where idpuli=?", {pelna});
    const int nieaktywna = pula(30, 40);
    sql("update D_PULE set aktywna=0 where idpuli=?", {nieaktywna});
    otworz(idp);
    auto* pule = w<QComboBox>(okno.get(), "AdvOfficeComboBoxPule");
    ASSERT_EQ(pule->count(), 1);
    EXPECT_EQ(pule->itemData(0).toInt(), dobra);
    EXPECT_EQ(pule->currentIndex(), -1);

    // An unknown profile id resets profile and patient to -1, disables new prescriptions and
    // reports that no patient is chosen.
    okno->idProfilu = 999;
    okno->PrzygotujOkno(-1);
    EXPECT_EQ(dialogs.messages.last(), "Brak profilu o tym ID");
    EXPECT_EQ(okno->idProfilu, -1);
    EXPECT_EQ(okno->pacjent.idp, -1);
    EXPECT_FALSE(w<QPushButton>(okno.get(), "AdvGlowButtonNowaRecepta")->isEnabled());
    EXPECT_TRUE(w<QLabel>(okno.get(), "HTMLabelPacjent")->text().contains("Nie wybrano pacjenta!"));
}

TEST_F(OknaReceptTest, FiltrDzisiejszeICykliczne)
{
    const int idp = pacjent("Kowalski");
    sql("update D_SWIAD set TYP_PROFILU=1");
    otworz(idp);
    nowaRp(lista(), {"Apap"});
    nowaRp(lista(), {"Amotaks"});
    sql("update D_RECEPTA set data='2020-01-01', druk=1 where idr=1");
    auto* zakres = w<QComboBox>(okno.get(), "AdvOfficeComboBoxZakres");
    zakres->setCurrentIndex(1);
    EXPECT_EQ(lista()->topLevelItemCount(), 1);
    zakres->setCurrentIndex(0);
    EXPECT_EQ(lista()->topLevelItemCount(), 2);
    w<QCheckBox>(okno.get(), "AdvOfficeCheckBoxTylkoCykliczne")->click();
    EXPECT_EQ(wiersze(lista(), 2), QStringList{"1"});
    wybierz(0);
    EXPECT_EQ(w<QPlainTextEdit>(okno.get(), "MemoLeki")->toPlainText().section('\n', 0, 0),
              "Amotaks");
}

// Another copy of the program uses up the pool, and adds a new one, while
// the prescription is typed: the save fails and the typed prescription is
// offered again; saving it again takes a number of the new pool.
TEST_F(OknaReceptTest, ZapisPoWyczerpaniuPuliPrzezInnaKopieUdajeSieZaDrugimRazem)
{
    const int idp = pacjent("Kowalski");
    const int p = pula(1, 3);
    otworz(idp);
    int nowa = -1;
    gdyOtwarte(dane(), [&, this] {
        dodajLek(dane(), "Apap");
        // While the window is open, the pool's numerB is moved to its last number, 3, and a second
        // pool is added.
        sql("update D_PULE set numerB=? where idpuli=?", {numer(3), p});
        nowa = pula(101, 110);
        // This save fails; the nested wait below saves again when the window reopens.
        klik(dane(), "ButtonZapisz");
        gdyOtwarte(dane(), [this] {
            EXPECT_EQ(dane()->recepta.LiczbaLekow(), 1);
            // Offered a third time: the second save failed too; give up.
            QTimer::singleShot(50, qApp, [this] {
                if (dane()->isVisible()) {
                    ADD_FAILURE() << "the second save failed";
                    dialogs.answers = {DialogService::Answer::Yes};
                    klik(dane(), "Button6");
                }
            });
            klik(dane(), "ButtonZapisz");
        });
    });
    klik(okno.get(), "AdvGlowButtonNowaRecepta");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("okno recepty otworzy się ponownie"));
    EXPECT_EQ(ile("D_RECEPTA"), 1);
    // The saved prescription holds the first number of the new pool, and the old pool stays at
    // numer(3).
    EXPECT_EQ(wiersze(lista(), 1), QStringList{numer(101)});
    EXPECT_EQ(numerPuli(nowa), numer(101));
    EXPECT_EQ(numerPuli(p), numer(3));
}
