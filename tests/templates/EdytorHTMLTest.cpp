/*
 * Tests the template editor window TFormEdytorHTML from end to end. Each test opens the window on
 * a template file through UstawParametrySzablonu, drives it with keystrokes, actions, clipboard
 * pastes and scripted dialog steps, then checks the document, the saved RTF read back, and the
 * PDFs and page images it prints. The fixture builds on PrzykladWydrukuTest, whose dialogs stub
 * records messages and questions and supplies answers and file names. poppler-utils and unrtf
 * serve as outside readers of the output, and a test skips when a tool it needs is missing.
 */
#include "OknaModalne.h"
#include "TylkoDoOdczytu.h"
#include "printing/PasyStrony.h"
#include "printing/PrzykladWydruku.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/widgets/tekst/AkapityTekstu.h"
#include "platform/widgets/tekst/OknoAkapitu.h"
#include "platform/widgets/tekst/PoleceniaTekstu.h"
#include "platform/widgets/tekst/PrzyciskKoloru.h"
#include "platform/widgets/tekst/TabeleTekstu.h"
#include "platform/widgets/tekst/WstawianieTekstu.h"
#include "platform/widgets/tekst/ZnakiTekstu.h"

#include "printing/EksportWydruku.h"
#include "printing/PreviewFrm.h"
#include "templates/PoleSzablonu.h"
#include "templates/SzablonPliku.h"
#include "templates/UnitEdytorHTML.h"
#include "templates/ZnajdzZamien.h"
#include "templates/_staleedytor.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QXmlStreamReader>

#include <memory>

using namespace wydruk_test;

namespace
{

// Adds to PrzykladWydrukuTest, whose printout (wydruk), profil, folders and helpers such as
// tempPath, zapiszObraz and uruchom the tests use, the ways to open, type into and drive the
// editor.
class EdytorHTMLTest : public PrzykladWydrukuTest
{
protected:
    // Both globals are set false after the base set-up, so every test here starts with the same
    // values.
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        gPokazDanePacjentaWNAglowku = false;
        gPokazNumerStrony = false;
    }

    // The parameters must be set before the window is made, since the window takes its title, file
    // and options when constructed. show() makes focus, layout and viewport grabs work. The caller
    // owns the window, and reset() destroys it.
    std::unique_ptr<TFormEdytorHTML> otworz(const QString& plik,
                                            const QString& tytul = QStringLiteral("Szablon"))
    {
        UstawParametrySzablonu(TrybSzablonuNaglowka, gFolderUstawienia, tytul, plik);
        auto edytor = std::make_unique<TFormEdytorHTML>();
        edytor->show();
        return edytor;
    }

    // The field gets the focus first, so the keys reach the text. Return and Tab go as keys, so
    // Tab moves between table cells as a user's would. Every other character goes as a text event
    // with Key_unknown, so letters such as "Ł" arrive as typed.
    static void wpisz(TFormEdytorHTML& edytor, const QString& tekst)
    {
        edytor.RichViewEdit1->setFocus();
        for (const QChar znak : tekst) {
            if (znak == u'\n')
                QTest::keyClick(edytor.RichViewEdit1, Qt::Key_Return);
            else if (znak == u'\t')
                QTest::keyClick(edytor.RichViewEdit1, Qt::Key_Tab);
            else
                QTest::sendKeyEvent(QTest::Click, edytor.RichViewEdit1, Qt::Key_unknown,
                                    QString(znak), Qt::NoModifier);
        }
    }

    // Selects from the start of the text to where ruch takes the caret,
    // copies it and pastes it at the start wklejen times, as Ctrl+C and
    // Ctrl+V would.
    static void kopiujNaPoczatek(QTextEdit* pole, QTextCursor::MoveOperation ruch, int wklejen = 1)
    {
        // The cursor starts at position 0, so KeepAnchor selects from the start to where ruch
        // leads.
        QTextCursor kursor(pole->document());
        kursor.movePosition(ruch, QTextCursor::KeepAnchor);
        pole->setTextCursor(kursor);
        pole->copy();
        // clearSelection keeps the caret where the selection ended, so each paste goes in right
        // after the copied part. With NextBlock and two pastes, the first paragraph ends up three
        // times in a row.
        kursor.clearSelection();
        pole->setTextCursor(kursor);
        for (int i = 0; i < wklejen; ++i)
            pole->paste();
        // Lets the events the pastes posted run before the caller looks at the document.
        QApplication::processEvents();
    }

    // A line of text with the picture behind it, as "Tło..." sets it.
    void tekstNaTle(TFormEdytorHTML& edytor, const QString& obraz)
    {
        wpisz(edytor, QStringLiteral("Gabinet Lekarski"));
        // The file name must be queued before the trigger: the action asks its file dialog for the
        // picture while it runs.
        dialogs.fileNames = {obraz};
        edytor.Akcja(QStringLiteral("AkcjaTlo"))->trigger();
    }

    static QBrush tlo(const TFormEdytorHTML& edytor)
    {
        // The background of the root frame is where the editor's background picture is read from.
        return edytor.RichViewEdit1->document()->rootFrame()->frameFormat().background();
    }

    QString logo()
    {
        // A single-colour 300 x 120 PNG; ZapisanyIOtwartyPonownieBezZmian checks the width 300 and
        // the colour at (150, 60).
        return zapiszObraz(tempPath(QStringLiteral("logo.png")), QSize(300, 120),
                           QColor(20, 90, 160), "PNG");
    }

    // The letterhead a practice designs: its logo and address side by side
    // in a two-column table, and a bold line under it.
    void papierFirmowy(TFormEdytorHTML& edytor)
    {
        // One row and two columns: the logo goes into the first cell, and NextCell moves the caret
        // into the second, where Return splits the address into two paragraphs.
        TabeleTekstu::WstawTabele(edytor.RichViewEdit1, 1, 2);
        ASSERT_TRUE(edytor.Polecenia->WstawObrazZPliku(logo()));
        QTextCursor kursor = edytor.RichViewEdit1->textCursor();
        kursor.movePosition(QTextCursor::NextCell);
        edytor.RichViewEdit1->setTextCursor(kursor);
        wpisz(edytor, QStringLiteral("Przychodnia Zdrowie\nul. Polna 3, 00-950 Warszawa"));
        // UstawLinieTabeli gets false for the table. End then takes the caret out of the table,
        // and bold is switched on before the last line is typed.
        TabeleTekstu::UstawLinieTabeli(edytor.RichViewEdit1, false);
        edytor.RichViewEdit1->moveCursor(QTextCursor::End);
        edytor.Akcja(QStringLiteral("AkcjaPogrubienie"))->trigger();
        wpisz(edytor, QStringLiteral("Rejestracja: 22 600 00 00"));
    }

    static int obrazyWPdf(const QString& pdf)
    {
        const QStringList linie =
            uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                .split(u'\n', Qt::SkipEmptyParts);
        // After the heading lines there is one line per picture, so five non-empty lines mean
        // three pictures.
        return int(linie.size()) - 2; // two heading lines
    }

    // Runs krok on each modal window of that type, in turn.
    template <typename Okno> static void obsluz(QList<std::function<void(Okno&)>> kroki)
    {
        // A modal window runs its own event loop inside the caller's blocking call, but timers
        // still fire, so a 20 ms poll reaches the window. Each tick runs the next step only on a
        // visible active modal window of type Okno. The timer deletes itself after the last step.
        auto* zegar = new QTimer;
        zegar->setInterval(20);
        QObject::connect(zegar, &QTimer::timeout, zegar, [zegar, kroki]() mutable {
            auto* okno = qobject_cast<Okno*>(QApplication::activeModalWidget());
            if (!okno || !okno->isVisible() || kroki.isEmpty())
                return;
            kroki.takeFirst()(*okno);
            if (kroki.isEmpty())
                zegar->deleteLater();
        });
        zegar->start();
    }

    const QString stopka = QStringLiteral("footer_profil_7.rvf");
};

TEST(SzablonPliku, SciezkaDzielonaNaFolderIPlik)
{
    // Each case is a path with the folder and the file name it should split into.
    struct Przypadek {
        QString sciezka;
        QString folder;
        QString plik;
    };
    // The folder keeps its trailing slash and loses doubled slashes; a bare name gives an empty
    // folder.
    const QList<Przypadek> przypadki = {
        {QStringLiteral("/dane/kestrin_pliki_ustawienia/main_header.rvf"),
         QStringLiteral("/dane/kestrin_pliki_ustawienia/"), QStringLiteral("main_header.rvf")},
        {QStringLiteral("/dane//kestrin_pliki_ustawienia//footer_profil_3.rvf"),
         QStringLiteral("/dane/kestrin_pliki_ustawienia/"), QStringLiteral("footer_profil_3.rvf")},
        {QStringLiteral("main_header.rvf"), QString(), QStringLiteral("main_header.rvf")},
    };
    for (const Przypadek& p : przypadki) {
        const SciezkaSzablonu czesci = PodzielSciezkeSzablonu(p.sciezka);
        EXPECT_EQ(czesci.folder, p.folder) << p.sciezka.toStdString();
        EXPECT_EQ(czesci.plik, p.plik) << p.sciezka.toStdString();
    }

    // Set true first to show that UstawParametrySzablonu clears it.
    gSzablonBezObrazow = true;
    UstawParametrySzablonu(10, QStringLiteral("/dane//ustawienia"), QStringLiteral("Tytuł"),
                           QStringLiteral("main_header.rvf"));
    EXPECT_EQ(gSzablonFolder, QStringLiteral("/dane/ustawienia/"));
    EXPECT_EQ(gSzablonPlik, QStringLiteral("main_header.rvf"));
    EXPECT_EQ(gSzablonTytul, QStringLiteral("Tytuł"));
    EXPECT_EQ(gSzablonTryb, 10);
    EXPECT_FALSE(gSzablonBezObrazow);
    // This TEST has no fixture, so the globals it changed are put back by hand.
    resetStaleEdytora();
}

TEST_F(EdytorHTMLTest, BrakujacyPlikToPustySzablonNiezmienionyNicNieZapisuje)
{
    // A missing template file opens as an empty, unchanged document.
    auto edytor = otworz(stopka, QStringLiteral("Stopka dla profilu: Gabinet"));
    EXPECT_EQ(edytor->windowTitle(), QStringLiteral("Stopka dla profilu: Gabinet"));
    EXPECT_EQ(edytor->tytul, QStringLiteral("Stopka dla profilu: Gabinet"));
    EXPECT_EQ(edytor->plik, gFolderUstawienia + stopka);
    EXPECT_TRUE(edytor->RichViewEdit1->document()->isEmpty());
    EXPECT_FALSE(edytor->ButtonZapisz->isEnabled());
    EXPECT_EQ(edytor->ButtonZapisz->text(), QStringLiteral("Zapisz"));
    EXPECT_EQ(edytor->Button1->text(), QStringLiteral("Zamknij"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Closing an unchanged document asks nothing and creates no file.
    edytor->Button1->click();
    EXPECT_FALSE(edytor->isVisible());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gFolderUstawienia + stopka));
}

TEST_F(EdytorHTMLTest, TrzyOdpowiedziNaPytaniePrzyZamykaniu)
{
    using A = DialogService::Answer;
    struct Przypadek {
        A odpowiedz;
        bool zamkniete;
        bool zapisane;
    };
    // Yes saves and closes, No closes without saving, and Cancel keeps the window open with the
    // edit.
    for (const Przypadek& p : {Przypadek{A::Yes, true, true}, Przypadek{A::No, true, false},
                               Przypadek{A::Cancel, false, false}}) {
        // Every case starts with no file and no recorded questions, so one case cannot see
        // another's results.
        QFile::remove(gFolderUstawienia + stopka);
        dialogs.questions.clear();
        auto edytor = otworz(stopka);
        wpisz(*edytor, QStringLiteral("x"));
        EXPECT_TRUE(edytor->ButtonZapisz->isEnabled());
        // The answer is queued before the Escape key, because the question is asked while the key
        // is handled.
        dialogs.answers << p.odpowiedz;
        // Esc closes as "Zamknij" does.
        QTest::keyClick(edytor.get(), Qt::Key_Escape);
        EXPECT_EQ(dialogs.questions,
                  QStringList({QStringLiteral("Wprowadzono zmiany. Czy zapisać?")}));
        EXPECT_EQ(!edytor->isVisible(), p.zamkniete) << int(p.odpowiedz);
        EXPECT_EQ(QFileInfo::exists(gFolderUstawienia + stopka), p.zapisane) << int(p.odpowiedz);
        if (p.zapisane) {
            QTextDocument zapisany;
            ASSERT_TRUE(WczytajSzablon(gFolderUstawienia + stopka, &zapisany));
            EXPECT_EQ(zapisany.toPlainText(), QStringLiteral("x"));
        } else if (!p.zamkniete) {
            EXPECT_TRUE(edytor->RichViewEdit1->document()->isModified());
            EXPECT_EQ(edytor->RichViewEdit1->toPlainText(), QStringLiteral("x"));
        }
    }
}

TEST_F(EdytorHTMLTest, ZapisanyIOtwartyPonownieBezZmian)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    edytor->Akcja(QStringLiteral("AkcjaPogrubienie"))->trigger();
    // Bold is on only for "Gabinet Łódź"; after that text the second trigger turns it off.
    wpisz(*edytor, QStringLiteral("Gabinet Łódź"));
    edytor->Akcja(QStringLiteral("AkcjaPogrubienie"))->trigger();
    wpisz(*edytor, QStringLiteral("\n"));
    TabeleTekstu::WstawTabele(edytor->RichViewEdit1, 2, 2);
    wpisz(*edytor, QStringLiteral("A1\tB1\tA2\tB2"));
    // End takes the caret out of the table before the list starts.
    edytor->RichViewEdit1->moveCursor(QTextCursor::End);
    edytor->Akcja(QStringLiteral("AkcjaWypunktowanie"))->trigger();
    wpisz(*edytor, QStringLiteral("pierwszy\ndrugi"));
    wpisz(*edytor, QStringLiteral("\n"));
    // The second trigger ends the list, so the picture goes into a plain paragraph.
    edytor->Akcja(QStringLiteral("AkcjaWypunktowanie"))->trigger();
    ASSERT_TRUE(edytor->Polecenia->WstawObrazZPliku(logo()));
    ASSERT_TRUE(edytor->ButtonZapisz->isEnabled());
    edytor->ButtonZapisz->click();
    EXPECT_FALSE(edytor->ButtonZapisz->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();

    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");
    const QByteArray zapisane = readFile(plik);
    ASSERT_TRUE(zapisane.startsWith("{\\rtf"));
    // unrtf is optional here; its text check runs only when the tool is installed.
    if (jestNarzedzie(QStringLiteral("unrtf"))) {
        const QString tekst = uruchom(QStringLiteral("unrtf"), {QStringLiteral("--text"), plik});
        for (const char* slowo : {"Gabinet", "A1", "B2", "pierwszy", "drugi"})
            EXPECT_TRUE(tekst.contains(QLatin1String(slowo))) << slowo;
    }

    auto ponownie = otworz(QStringLiteral("main_header.rvf"));
    QTextDocument* dokument = ponownie->RichViewEdit1->document();
    EXPECT_FALSE(ponownie->ButtonZapisz->isEnabled());
    const QTextBlock pierwszy = dokument->begin();
    EXPECT_EQ(pierwszy.text(), QStringLiteral("Gabinet Łódź"));
    EXPECT_TRUE(pierwszy.begin().fragment().charFormat().font().bold());
    QTextTable* tabela = pierwszaTabela(*dokument);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rows(), 2);
    EXPECT_EQ(tabela->columns(), 2);
    EXPECT_EQ(tabela->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("B2"));
    const QTextBlock punkt = akapitZTekstem(*dokument, QStringLiteral("drugi"));
    ASSERT_NE(punkt.textList(), nullptr);
    EXPECT_EQ(punkt.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(punkt.textList()->count(), 2);
    // Counts the picture fragments across all blocks and checks each one's width and its colour at
    // the centre.
    int obrazy = 0;
    for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            ++obrazy;
            EXPECT_EQ(format.toImageFormat().width(), 300);
            const QImage obraz = QImage::fromData(
                dokument
                    ->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                    .toByteArray());
            EXPECT_EQ(obraz.pixelColor(150, 60), QColor(20, 90, 160));
        }
    }
    EXPECT_EQ(obrazy, 1);
    // Written again, the reopened template is the same file.
    ponownie->RichViewEdit1->document()->setModified(true);
    ASSERT_TRUE(ponownie->Zapisz());
    EXPECT_EQ(readFile(plik), zapisane);
}

TEST_F(EdytorHTMLTest, ZapisOdtwarzaUsunietyFolder)
{
    // Removes the whole settings folder, so Zapisz has to create it again without reporting
    // anything.
    QDir(gFolderUstawienia).removeRecursively();
    auto edytor = otworz(QStringLiteral("main_footer.rvf"));
    wpisz(*edytor, QStringLiteral("Stopka"));
    ASSERT_TRUE(edytor->Zapisz());
    EXPECT_TRUE(QFileInfo(gFolderUstawienia + QStringLiteral("main_footer.rvf")).isFile());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(EdytorHTMLTest, NieudanyZapisJestZglaszanyIDokumentZostajeZmieniony)
{
    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");
    // The template's old content is kept, so the test can show a failed save leaves the file
    // untouched.
    zapiszSzablon(plik, {QStringLiteral("Stary nagłówek")});
    const QByteArray stary = readFile(plik);

    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    EXPECT_EQ(edytor->RichViewEdit1->toPlainText(), QStringLiteral("Stary nagłówek"));
    wpisz(*edytor, QStringLiteral("Nowy "));
    {
        // The lock lives only inside this block, so the folder can be written again for the checks
        // after it.
        TylkoDoOdczytu blokada(gFolderUstawienia);
        if (!blokada.ok())
            GTEST_SKIP() << "the folder cannot be made read-only here";
        EXPECT_FALSE(edytor->Zapisz());
        // The close question's Yes with a failed save keeps the window open.
        dialogs.answers << DialogService::Answer::Yes;
        edytor->Button1->click();
        EXPECT_TRUE(edytor->isVisible());
    }
    // Two messages: one from Zapisz, and one from the save after the Yes answer.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Nie można zapisać szablonu:")));
    EXPECT_TRUE(dialogs.messages[0].contains(plik));
    EXPECT_TRUE(edytor->RichViewEdit1->document()->isModified());
    EXPECT_TRUE(edytor->ButtonZapisz->isEnabled());
    EXPECT_EQ(readFile(plik), stary);

    // A folder that cannot be made: a file stands where it should be.
    writeFile(QStringLiteral("plik"), "x");
    // A regular file named "plik" stands in the path, so the folder cannot be made.
    gSzablonFolder = tempPath(QStringLiteral("plik/ustawienia/"));
    edytor->plik = gSzablonFolder + QStringLiteral("main_header.rvf");
    dialogs.messages.clear();
    EXPECT_FALSE(edytor->Zapisz());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Nie można utworzyć folderu:")));
    EXPECT_TRUE(edytor->RichViewEdit1->document()->isModified());

    // Once it can be written, the same document is saved.
    edytor->plik = plik;
    EXPECT_TRUE(edytor->Zapisz());
    QTextDocument zapisany;
    ASSERT_TRUE(WczytajSzablon(plik, &zapisany));
    EXPECT_EQ(zapisany.toPlainText(), QStringLiteral("Nowy Stary nagłówek"));
}

TEST_F(EdytorHTMLTest, NieczytelnyPlikJestZglaszany)
{
    // Content that does not begin as RTF gives one message and an empty document.
    writeFile(gFolderUstawienia + QStringLiteral("main_header.rvf"), "RVF\x01\x02 binarny");
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("nie jest w formacie RTF")));
    EXPECT_TRUE(edytor->RichViewEdit1->document()->isEmpty());
}

TEST_F(EdytorHTMLTest, PolaCzcionkiIRozmiaru)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    wpisz(*edytor, QStringLiteral("abc"));
    edytor->RichViewEdit1->selectAll();
    // Position 1 takes the format of the character before it, the first letter.
    const auto czcionka = [&] {
        QTextCursor k = edytor->RichViewEdit1->textCursor();
        k.setPosition(1);
        return k.charFormat();
    };
    EXPECT_EQ(edytor->cmbFont->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(edytor->cmbFontSize->currentText(), QStringLiteral("10"));

    // A family that cannot be found leaves the text's font as it was.
    edytor->cmbFont->setEditText(QStringLiteral("Nie Ma Takiej Czcionki"));
    edytor->cmbFontChange();
    EXPECT_NE(czcionka().fontFamilies().toStringList().value(0),
              QStringLiteral("Nie Ma Takiej Czcionki"));
    edytor->RichViewEdit1->selectAll();
    // A name in the wrong case is applied in the spelling the font list has.
    edytor->cmbFont->setEditText(QStringLiteral("tahoma"));
    edytor->cmbFontChange();
    EXPECT_EQ(czcionka().fontFamilies().toStringList().value(0), QStringLiteral("Tahoma"));

    edytor->RichViewEdit1->selectAll();
    // A size that is not a number is ignored.
    edytor->cmbFontSize->setEditText(QStringLiteral("abc"));
    edytor->cmbFontSizeChange();
    EXPECT_EQ(czcionka().fontPointSize(), 0); // still the document's default
    edytor->cmbFontSize->setEditText(QStringLiteral("14"));
    edytor->cmbFontSizeChange();
    EXPECT_EQ(czcionka().fontPointSize(), 14);

    // While the boxes follow the caret, they change nothing themselves.
    edytor->RichViewEdit1->moveCursor(QTextCursor::End);
    EXPECT_EQ(edytor->cmbFont->currentText(), QStringLiteral("Tahoma"));
    EXPECT_EQ(edytor->cmbFontSize->currentText(), QStringLiteral("14"));
    // While aktualizacja is true, the boxes' change handlers do nothing, so the size stays 14.
    edytor->aktualizacja = true;
    edytor->RichViewEdit1->selectAll();
    edytor->cmbFontSize->setEditText(QStringLiteral("20"));
    edytor->cmbFontSizeChange();
    EXPECT_EQ(czcionka().fontPointSize(), 14);
}

TEST_F(EdytorHTMLTest, ZnajdzIZamien)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    // With case sensitivity on, "tel." matches at 0 and 16; "Tel." at 8 is passed over.
    wpisz(*edytor, QStringLiteral("tel. 1, Tel. 2, tel. 3"));
    edytor->RichViewEdit1->moveCursor(QTextCursor::Start);
    TFormZnajdzZamien* okno = edytor->OknoZnajdz();
    okno->Pokaz(true);
    okno->EditZnajdz->setText(QStringLiteral("tel."));
    okno->EditZamien->setText(QStringLiteral("telefon"));
    okno->CheckBoxWielkoscLiter->setChecked(true);
    okno->ButtonZnajdz->click();
    EXPECT_EQ(edytor->RichViewEdit1->textCursor().selectionStart(), 0);
    okno->ButtonZnajdz->click();
    EXPECT_EQ(edytor->RichViewEdit1->textCursor().selectionStart(), 16);
    // Once round the text: from the start again.
    okno->ButtonZnajdz->click();
    EXPECT_EQ(edytor->RichViewEdit1->textCursor().selectionStart(), 0);
    // Zamien replaces only the selected match, the one at 0.
    okno->ButtonZamien->click();
    EXPECT_EQ(edytor->RichViewEdit1->toPlainText(), QStringLiteral("telefon 1, Tel. 2, tel. 3"));
    okno->CheckBoxWielkoscLiter->setChecked(false);
    // Without case sensitivity, the two matches left are replaced, and the count is reported;
    // "telefon" has no dot, so it does not match.
    okno->ButtonZamienWszystko->click();
    EXPECT_EQ(edytor->RichViewEdit1->toPlainText(),
              QStringLiteral("telefon 1, telefon 2, telefon 3"));
    EXPECT_EQ(dialogs.messages, QStringList({QStringLiteral("Zamieniono: 2.")}));
    // One undo brings back every replacement of Zamien wszystko at once.
    edytor->RichViewEdit1->undo();
    EXPECT_EQ(edytor->RichViewEdit1->toPlainText(), QStringLiteral("telefon 1, Tel. 2, tel. 3"));
    dialogs.messages.clear();
    // A text that is not found gives false and a message naming it.
    EXPECT_FALSE(edytor->Znajdz(QStringLiteral("faks"), {}));
    EXPECT_EQ(dialogs.messages, QStringList({QStringLiteral("Nie znaleziono tekstu „faks”.")}));
}

TEST_F(EdytorHTMLTest, FormatowanieAkapitowIZnakowPrzetrwaZapis)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    wpisz(*edytor, QStringLiteral("Środek"));
    edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaInterlinia15"))->trigger();
    // Spacing given as 6 and 12 comes back from the file as 8 and 16, each times 4/3.
    AkapityTekstu::UstawOdstepy(edytor->RichViewEdit1, 6, 12);
    edytor->RichViewEdit1->selectAll();
    edytor->Akcja(QStringLiteral("AkcjaPrzekreslenie"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaKursywa"))->trigger();
    ZnakiTekstu::UstawKolorTekstu(edytor->RichViewEdit1, QColor(200, 0, 0));
    ZnakiTekstu::UstawKolorTla(edytor->RichViewEdit1, QColor(255, 255, 0));
    edytor->RichViewEdit1->moveCursor(QTextCursor::End);
    wpisz(*edytor, QStringLiteral("\n"));
    edytor->Akcja(QStringLiteral("AkcjaWyjustuj"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaNumerowanie"))->trigger();
    wpisz(*edytor, QStringLiteral("jeden\ndwa"));
    // Indents the second item only; the second Numerowanie after it ends the list.
    edytor->Akcja(QStringLiteral("AkcjaZwiekszWciecie"))->trigger();
    wpisz(*edytor, QStringLiteral("\n"));
    edytor->Akcja(QStringLiteral("AkcjaNumerowanie"))->trigger();
    WstawianieTekstu::WstawHiperlacze(edytor->RichViewEdit1, QStringLiteral("strona"),
                                      QStringLiteral("https://example.pl/"));
    ASSERT_TRUE(edytor->Zapisz());

    QTextDocument wczytany;
    ASSERT_TRUE(WczytajSzablon(edytor->plik, &wczytany));
    const QTextBlock srodek = akapitZTekstem(wczytany, QStringLiteral("Środek"));
    ASSERT_TRUE(srodek.isValid());
    // Only the horizontal bits of the alignment are compared.
    EXPECT_EQ(srodek.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(srodek.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(srodek.blockFormat().lineHeight(), 150);
    EXPECT_EQ(srodek.blockFormat().topMargin(), 8);
    EXPECT_EQ(srodek.blockFormat().bottomMargin(), 16);
    const QTextCharFormat znaki = srodek.begin().fragment().charFormat();
    EXPECT_TRUE(znaki.fontStrikeOut());
    EXPECT_TRUE(znaki.fontItalic());
    EXPECT_EQ(znaki.foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(znaki.background().color(), QColor(255, 255, 0));
    const QTextBlock dwa = akapitZTekstem(wczytany, QStringLiteral("dwa"));
    ASSERT_NE(dwa.textList(), nullptr);
    EXPECT_EQ(dwa.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(dwa.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    const QTextBlock lacze = akapitZTekstem(wczytany, QStringLiteral("strona"));
    ASSERT_TRUE(lacze.isValid());
    // The link keeps its address through the RTF save.
    EXPECT_EQ(lacze.begin().fragment().charFormat().anchorHref(),
              QStringLiteral("https://example.pl/"));
}

TEST_F(EdytorHTMLTest, WciecieAkapituZmniejszaSieTakzePoPonownymOtwarciu)
{
    // A paragraph indented by two steps, saved and opened again, comes back
    // to the margin step by step, and the ruler and the paragraph dialog
    // show its indent.
    {
        auto edytor = otworz(QStringLiteral("main_header.rvf"));
        wpisz(*edytor, QStringLiteral("ul. Polna 3"));
        edytor->Akcja(QStringLiteral("AkcjaZwiekszWciecie"))->trigger();
        edytor->Akcja(QStringLiteral("AkcjaZwiekszWciecie"))->trigger();
        const QTextBlockFormat f = edytor->RichViewEdit1->textCursor().blockFormat();
        // Two indent steps give 60 in the editor's own paragraph measure.
        EXPECT_EQ(AkapityTekstu::akapit(f).lewe, 60);
        ASSERT_TRUE(edytor->Zapisz());
    }
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    QTextEdit* pole = edytor->RichViewEdit1;
    // Adds the left margin to the indent levels times indentWidth, since the reopened indent can
    // be held in either. It reads 80 at first, then 40 per step down, and never goes below 0.
    const auto lewe = [pole] {
        const QTextBlockFormat f = pole->document()->begin().blockFormat();
        return f.leftMargin() + f.indent() * pole->document()->indentWidth();
    };
    EXPECT_EQ(lewe(), 80);
    edytor->Akcja(QStringLiteral("AkcjaZmniejszWciecie"))->trigger();
    EXPECT_EQ(lewe(), 40);
    edytor->Akcja(QStringLiteral("AkcjaZmniejszWciecie"))->trigger();
    EXPECT_EQ(lewe(), 0);
    edytor->Akcja(QStringLiteral("AkcjaZmniejszWciecie"))->trigger();
    EXPECT_EQ(lewe(), 0);
}

TEST_F(EdytorHTMLTest, WpisanyAdresStajeSieLaczemAWklejonyRtfZachowujeWyglad)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    wpisz(*edytor, QStringLiteral("www.przychodnia.pl dalej"));
    QTextCursor k = edytor->RichViewEdit1->textCursor();
    k.setPosition(3);
    EXPECT_EQ(k.charFormat().anchorHref(), QStringLiteral("www.przychodnia.pl"));
    k.setPosition(22);
    EXPECT_FALSE(k.charFormat().isAnchor());
    EXPECT_EQ(PoleSzablonu::AdresDoOtwarcia(QStringLiteral("www.przychodnia.pl")),
              QStringLiteral("http://www.przychodnia.pl"));

    // The clipboard takes ownership of the QMimeData. \fs28 is in half-points, so the pasted text
    // should be 14 pt.
    auto* dane = new QMimeData;
    dane->setData(QStringLiteral("text/rtf"),
                  "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}}\\f0\\fs28\\b "
                  "Wklejony\\b0  tekst\\par}");
    // The plain-text copy is set as well; the bold font and size checks show that the RTF form was
    // used.
    dane->setText(QStringLiteral("Wklejony tekst"));
    QApplication::clipboard()->setMimeData(dane);
    edytor->RichViewEdit1->moveCursor(QTextCursor::End);
    wpisz(*edytor, QStringLiteral("\n"));
    edytor->RichViewEdit1->paste();
    const QTextBlock wklejony =
        akapitZTekstem(*edytor->RichViewEdit1->document(), QStringLiteral("Wklejony tekst"));
    ASSERT_TRUE(wklejony.isValid()) << edytor->RichViewEdit1->toPlainText().toStdString();
    const QTextCharFormat format = wklejony.begin().fragment().charFormat();
    EXPECT_TRUE(format.font().bold());
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(format.fontPointSize(), 14);
}

TEST_F(EdytorHTMLTest, PodgladZMarginesami20mmBezNaglowkaIStopki)
{
    if (!jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    szablony(); // the printouts' templates must not show in a template's preview
    auto edytor = otworz(QStringLiteral("nowy.rvf"), QStringLiteral("Nagłówek gabinetu"));
    wpisz(*edytor, QStringLiteral("Tylko szablon"));
    const QString pdf = tempPath(QStringLiteral("szablon.pdf"));
    QString tytul;
    bool bezNaglowka = false;
    // The step runs inside the preview's modal loop: it reads the title, margins and header state,
    // writes the PDF, then closes.
    obsluz<TfrmPreview>({[&](TfrmPreview& okno) {
        tytul = okno.windowTitle();
        bezNaglowka = !okno.edytorNaglowka && !okno.edytorStopki;
        EXPECT_EQ(okno.RVPrint1.marginesy, QMarginsF(20, 20, 20, 20));
        EXPECT_TRUE(okno.EksportPDF(pdf, false));
        okno.reject();
    }});
    // Podglad returns only after the step has closed the preview.
    edytor->Podglad();
    EXPECT_EQ(tytul, QStringLiteral("Nagłówek gabinetu"));
    EXPECT_TRUE(bezNaglowka);

    const QString tekst = uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(tekst.simplified(), QStringLiteral("Tylko szablon"));
    const QString html =
        uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QXmlStreamReader xml(html);
    // The smallest xMin and yMin over every word box in pdftotext's -bbox output give the text's
    // left and top edges in points.
    double lewy = 1e9, gora = 1e9;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word") {
            lewy = std::min(lewy, xml.attributes().value(QStringLiteral("xMin")).toDouble());
            gora = std::min(gora, xml.attributes().value(QStringLiteral("yMin")).toDouble());
        }
    }
    // 20 mm is 56.7 points from the paper's left and top edges.
    EXPECT_NEAR(lewy, 56.7, 1.5);
    // The top edge is given a wider tolerance than the left one.
    EXPECT_NEAR(gora, 56.7, 6);
}

// The letterhead designed in the editor, with its logo and a two-column
// table, heads every page of an examination printout and of a patient card.
TEST_F(EdytorHTMLTest, PapierFirmowyZLogoNaKazdejStronieWydrukow)
{
    if (!jestNarzedzie(QStringLiteral("pdfimages")) || !jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    auto edytor = otworz(QStringLiteral("main_header.rvf"), QStringLiteral("Nagłówek gabinetu"));
    papierFirmowy(*edytor);
    ASSERT_TRUE(edytor->Zapisz());
    // The editor is gone before printing, so the printout reads the saved file.
    edytor.reset();

    const auto sprawdz = [&](const QString& nazwa) {
        const QString pdf = tempPath(nazwa);
        // The fixture's printout body, header and footer go into one PDF with its margins.
        ASSERT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                              &wydruk.RichViewEditFooter,
                              UkladPdf(wydruk.RVPrint1.marginesy, false), pdf));
        const QStringList strony = uruchom(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                       .split(u'\f', Qt::SkipEmptyParts);
        ASSERT_GE(strony.size(), 2) << nazwa.toStdString();
        for (const QString& strona : strony) {
            EXPECT_TRUE(strona.contains(QStringLiteral("Przychodnia Zdrowie")))
                << nazwa.toStdString();
            EXPECT_TRUE(strona.contains(QStringLiteral("ul. Polna 3, 00-950 Warszawa")));
            EXPECT_TRUE(strona.contains(QStringLiteral("Rejestracja: 22 600 00 00")));
        }
        // The logo on every page.
        EXPECT_GE(obrazyWPdf(pdf), int(strony.size())) << nazwa.toStdString();
    };

    // The same letterhead is checked on two printouts: the one zbuduj builds, and a patient card
    // listing one examination.
    zbuduj(120, 0);
    sprawdz(QStringLiteral("badanie.pdf"));

    _ReceptyLista badania;
    _ReceptaInfo b = badanie(120, 0);
    badania.Dodaj(b);
    wydruk.KartaPacjenta(profil, pacjent, badania, _ReceptyLista(), QDate(2024, 1, 1),
                         QDate(2024, 12, 31), true);
    sprawdz(QStringLiteral("karta.pdf"));
}

TEST_F(EdytorHTMLTest, PolecenieObrazuUkryteGdyBezObrazow)
{
    UstawParametrySzablonu(TrybSzablonuNaglowka, gFolderUstawienia, QStringLiteral("T"),
                           QStringLiteral("a.rvf"));
    gSzablonBezObrazow = true;
    // The window reads gSzablonBezObrazow when it is made, so each value needs a new window.
    TFormEdytorHTML bez;
    EXPECT_FALSE(bez.Akcja(QStringLiteral("AkcjaObraz"))->isVisible());
    gSzablonBezObrazow = false;
    TFormEdytorHTML z;
    EXPECT_TRUE(z.Akcja(QStringLiteral("AkcjaObraz"))->isVisible());
    // The window fits a 1024 x 768 screen.
    EXPECT_LE(z.frameGeometry().width(), 1024);
    EXPECT_LE(z.frameGeometry().height(), 768);
}

} // namespace

namespace
{

// The tool bar shows the paragraph and the text at the caret, wherever it
// is; a command from it gives the focus back to the text.
TEST_F(EdytorHTMLTest, PasekPokazujeAkapitIZnakiPodKursorem)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    edytor->activateWindow();
    // The window must be active, or the focus checks mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(edytor.get()));
    wpisz(*edytor, QStringLiteral("Przychodnia Zdrowie\nul. Polna 3"));
    QTextEdit* pole = edytor->RichViewEdit1;
    // Puts the caret after the first character of block n, so the formats shown are those of that
    // block's text.
    const auto akapit = [&](int numer) {
        QTextCursor k(pole->document()->findBlockByNumber(numer));
        k.movePosition(QTextCursor::NextCharacter);
        pole->setTextCursor(k);
    };
    akapit(0);
    // The focus goes to the font box first, so the check that follows shows the action gave it
    // back to the text.
    edytor->cmbFont->setFocus();
    edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->trigger();
    EXPECT_TRUE(pole->hasFocus());
    akapit(1);
    QTextCursor wiersz = pole->textCursor();
    wiersz.movePosition(QTextCursor::StartOfBlock);
    wiersz.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    pole->setTextCursor(wiersz);
    edytor->cmbFont->setEditText(QStringLiteral("Tahoma"));
    edytor->cmbFontChange();
    edytor->cmbFontSize->setEditText(QStringLiteral("14"));
    edytor->cmbFontSizeChange();
    edytor->Akcja(QStringLiteral("AkcjaPogrubienie"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaDoPrawej"))->trigger();

    struct Stan {
        int akapit;
        const char* wyrownanie;
        const char* czcionka;
        const char* rozmiar;
        bool pogrubienie;
    };
    // The third row repeats the first, to show the bar goes back when the caret returns to
    // paragraph 0.
    for (const Stan& s : {Stan{0, "AkcjaDoSrodka", "Arial", "10", false},
                          Stan{1, "AkcjaDoPrawej", "Tahoma", "14", true},
                          Stan{0, "AkcjaDoSrodka", "Arial", "10", false}}) {
        akapit(s.akapit);
        // Only the expected alignment action is checked; the other three are not.
        for (const char* a : {"AkcjaDoLewej", "AkcjaDoSrodka", "AkcjaDoPrawej", "AkcjaWyjustuj"})
            EXPECT_EQ(edytor->Akcja(QLatin1String(a))->isChecked(), qstrcmp(a, s.wyrownanie) == 0)
                << s.akapit << " " << a;
        EXPECT_EQ(edytor->cmbFont->currentText(), QLatin1String(s.czcionka)) << s.akapit;
        EXPECT_EQ(edytor->cmbFontSize->currentText(), QLatin1String(s.rozmiar)) << s.akapit;
        EXPECT_EQ(edytor->Akcja(QStringLiteral("AkcjaPogrubienie"))->isChecked(), s.pogrubienie)
            << s.akapit;
    }

    // In a table cell too.
    pole->moveCursor(QTextCursor::End);
    wpisz(*edytor, QStringLiteral("\n"));
    TabeleTekstu::WstawTabele(pole, 1, 2);
    edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->trigger();
    wpisz(*edytor, QStringLiteral("komórka"));
    akapit(0);
    // Table properties are disabled outside a table and enabled once the caret is in a cell.
    EXPECT_FALSE(edytor->Akcja(QStringLiteral("AkcjaWlasciwosciTabeli"))->isEnabled());
    pole->setTextCursor(pole->document()->find(QStringLiteral("komórka")));
    EXPECT_TRUE(edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->isChecked());
    EXPECT_TRUE(edytor->Akcja(QStringLiteral("AkcjaWlasciwosciTabeli"))->isEnabled());
}

// Every command of the menus is there, in the menu its kind belongs to.
TEST_F(EdytorHTMLTest, MenuMaKazdePolecenie)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    const auto wMenu = [&](const char* menu) {
        QStringList nazwy;
        // Walks submenus recursively and collects each action's object name, skipping separators.
        const std::function<void(QMenu*)> zbierz = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu())
                    zbierz(a->menu());
                else if (!a->isSeparator())
                    nazwy << a->objectName();
            }
        };
        // The top menu is found by its object name under MainMenu.
        zbierz(edytor->MainMenu->findChild<QMenu*>(QLatin1String(menu)));
        return nazwy;
    };
    const struct {
        const char* menu;
        QStringList akcje;
    } oczekiwane[] = {
        {"MenuEdycja", {"AkcjaWielkieLitery", "AkcjaMaleLitery", "AkcjaJakWZdaniu"}},
        {"MenuCzcionka",
         {"AkcjaCzcionkaZaawansowana", "AkcjaNadkreslenie", "AkcjaWersaliki", "AkcjaZmniejszO1"}},
        {"MenuAkapit",
         {"AkcjaAkapit", "AkcjaRamkiAkapitu", "AkcjaZawijanie", "AkcjaInterlinia1",
          "AkcjaInterlinia15", "AkcjaInterlinia2", "AkcjaKolorAkapitu"}},
        {"MenuFormat",
         {"AkcjaTlo", "AkcjaKolorDokumentu", "AkcjaKolorWypelnienia", "AkcjaWlasciwosci"}},
        {"MenuWstaw", {"AkcjaPlik", "AkcjaObraz", "AkcjaLiniaPozioma", "AkcjaSymbol"}},
        {"MenuTabela",
         {"AkcjaRamkiKomorek", "AkcjaWlasciwosciTabeli", "AkcjaZaznaczTabele",
          "AkcjaZaznaczKolumny", "AkcjaZaznaczWiersze", "AkcjaZaznaczKomorke"}},
    };
    for (const auto& o : oczekiwane) {
        const QStringList jest = wMenu(o.menu);
        // Only the presence of each named action is checked; a menu may hold more.
        for (const QString& a : o.akcje)
            EXPECT_TRUE(jest.contains(a)) << o.menu << " " << a.toStdString();
    }
}

} // namespace

namespace
{

// The editor's own PDF is set letter by letter, as printouts are: "fi" and
// "fl" stay two letters a PDF viewer finds.
TEST_F(EdytorHTMLTest, EksportPdfMaZwykleLitery)
{
    if (!jestNarzedzie(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    const QString slowa = QStringLiteral("refluksowa identyfikacyjny flegmona profilaktyka");
    // A letterhead written by another program, and words typed in the editor.
    QFile plik(gFolderUstawienia + QStringLiteral("main_header.rvf"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    // The words are ASCII, so Latin-1 is the same text. They are written twice, plain and then
    // bold, and typed once more, so three copies are expected.
    plik.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20 " + slowa.toLatin1() +
               "\\par\\b " + slowa.toLatin1() + "\\par}");
    plik.close();
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    edytor->RichViewEdit1->moveCursor(QTextCursor::End);
    wpisz(*edytor, u'\n' + slowa);
    const QString pdf = tempPath(QStringLiteral("szablon.pdf"));
    ASSERT_TRUE(edytor->EksportujDo(pdf));
    const QString tekst = uruchom(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // A ligature laid out as one glyph would not be found by pdftotext as "fi" or "fl", and the
    // count would fall short.
    EXPECT_EQ(tekst.count(slowa), 3) << tekst.toStdString();
}

// The template's preview, print and PDF lay out a paragraph after a table as
// the printouts do: with its 24 points before it.
TEST_F(EdytorHTMLTest, KopiaDoWydrukuZOdstepemZaTabela)
{
    QFile plik(gFolderUstawienia + QStringLiteral("main_header.rvf"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    // A one-row table, then a paragraph with \sb480: 480 twips is 24 points, which the layout
    // gives as 32, times 4/3.
    plik.write("{\\rtf1\\ansi\\trowd\\cellx3000\\pard\\intbl A\\cell\\row"
               "\\pard\\sb480 X\\par}");
    plik.close();
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    QTextDocument kopia;
    edytor->KopiaDoWydruku(&kopia);
    // A fixed width and a very tall page, so the layout has a width and no page break between the
    // table and X.
    kopia.setPageSize(QSizeF(680, 100000));
    const QTextTable* tabela = nullptr;
    // Keeps the first table among the root's child frames.
    for (QTextFrame* ramka : kopia.rootFrame()->childFrames())
        tabela = tabela ? tabela : qobject_cast<QTextTable*>(ramka);
    ASSERT_NE(tabela, nullptr);
    const QTextBlock x = akapitZTekstem(kopia, QStringLiteral("X"));
    ASSERT_TRUE(x.isValid());
    QAbstractTextDocumentLayout* uklad = kopia.documentLayout();
    EXPECT_NEAR(uklad->blockBoundingRect(x).top() -
                    uklad->frameBoundingRect(const_cast<QTextTable*>(tabela)).bottom(),
                32, 0.5);
}

} // namespace

namespace
{

// The letterhead practices make, typed in the editor as a user does: a
// centred bold name, the address with a line under it, a shaded line, all at
// one and a half line spacing. Saved, reopened and printed, it looks the same
// on the screen, in the RTF and on paper.
TEST_F(EdytorHTMLTest, PapierFirmowyWpisanyWygladaTakSamoNaEkranieWRtfINaPapierze)
{
    if (!jestNarzedzie(QStringLiteral("pdftoppm")) || !jestNarzedzie(QStringLiteral("unrtf")))
        GTEST_SKIP() << "poppler-utils and unrtf are needed (scripts/install-deps)";
    const QColor szary(200, 200, 200);
    const auto ok = [](QDialog& okno) {
        okno.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    auto edytor = otworz(QStringLiteral("main_header.rvf"), QStringLiteral("Nagłówek gabinetu"));
    edytor->resize(900, 600);
    edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaInterlinia15"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaPogrubienie"))->trigger();
    wpisz(*edytor, QStringLiteral("Gabinet Lekarski Anny Wiśniewskiej"));
    edytor->Akcja(QStringLiteral("AkcjaPogrubienie"))->trigger();
    wpisz(*edytor, QStringLiteral("\nul. Piotrkowska 12, 90-001 Łódź"));

    // The steps run in order, one per modal window. The first dialog sets the bottom line, the
    // second clears the line that the new paragraph took over, and the third gives the grey
    // shading. start() must come before the actions that open the dialogs.
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([&](OknoAkapitu& o) {
            o.CheckDol->setChecked(true);
            o.SpinGrubosc->setValue(1.5);
            o.SpinOdstep->setValue(2);
            o.KolorRamek->UstawKolor(Qt::black);
            ok(o);
        })
        // The next paragraph takes the line over: off with it there.
        .potem<OknoAkapitu>([&](OknoAkapitu& o) {
            o.CheckDol->setChecked(false);
            ok(o);
        })
        .potem<QColorDialog>([&](QColorDialog& o) {
            o.setCurrentColor(szary);
            o.accept();
        })
        .start();
    edytor->Akcja(QStringLiteral("AkcjaRamkiAkapitu"))->trigger();
    wpisz(*edytor, QStringLiteral("\n"));
    edytor->Akcja(QStringLiteral("AkcjaRamkiAkapitu"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaDoLewej"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaKolorAkapitu"))->trigger();
    wpisz(*edytor, QStringLiteral("Przyjęcia: poniedziałek – piątek"));
    // Fails unless every queued step has run.
    ASSERT_TRUE(kroki.wykonane());
    edytor->ButtonZapisz->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    edytor.reset();

    // The RTF in its own words, and its text as another reader gets it.
    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");
    const QByteArray rtf = readFile(plik);
    // RTF words: \qc is centred and \sl360\slmult1 is 1.5 lines (360 of 240).
    // \brdrb\brdrs\brdrw30\brsp40 is a single bottom border, 30 twips (1.5 pt) thick and 40 twips
    // (2 pt) from the text. \cbpat is the shading colour.
    for (const char* slowa : {"\\qc\\sl360\\slmult1", "\\brdrb\\brdrs\\brdrw30\\brsp40", "\\cbpat"})
        EXPECT_TRUE(rtf.contains(slowa)) << slowa << "\n" << rtf.constData();
    const QString odczytany = tekstUnrtf(plik).simplified();
    for (const QString& linia : {QStringLiteral("Gabinet Lekarski Anny Wiśniewskiej"),
                                 QStringLiteral("ul. Piotrkowska 12, 90-001 Łódź"),
                                 QStringLiteral("Przyjęcia: poniedziałek – piątek")})
        EXPECT_TRUE(odczytany.contains(linia)) << qPrintable(linia) << "\n"
                                               << qPrintable(odczytany);

    // Reopened in the editor: the name, its line, the shaded band.
    auto ponownie = otworz(QStringLiteral("main_header.rvf"));
    ponownie->resize(900, 600);
    QApplication::processEvents();
    const QImage ekran = ponownie->RichViewEdit1->viewport()->grab().toImage();
    ekran.save(tempPath(QStringLiteral("ekran.png")));
    // pasy splits the picture into horizontal bands, and rodzaje writes one letter per band.
    // "TTLS" is the name and the address, then the line, then the shaded paragraph.
    const QString naEkranie = rodzaje(pasy(ekran));
    EXPECT_TRUE(naEkranie.startsWith(QStringLiteral("TTLS"))) << qPrintable(naEkranie);
    ponownie.reset();

    // On paper: in the header and at the top of the body.
    QString naPapierze = rodzaje(pasy(wydrukujZPapierem(profil, plik, tempPath("papier"))));
    EXPECT_TRUE(naPapierze.startsWith(QStringLiteral("TTL"))) << qPrintable(naPapierze);
    // With the text bands removed, the line and the shading appear twice: once in the header and
    // once at the top of the body.
    naPapierze.remove(u'T');
    EXPECT_EQ(naPapierze, QStringLiteral("LSLS"));
}

} // namespace

namespace
{

TEST_F(EdytorHTMLTest, DuzyObrazTlaJestPoPonownymOtwarciu)
{
    // A scan at 600 dpi is wider than any background a file keeps: it is
    // made smaller when chosen, so what is shown is what is saved and read.
    const QColor kolor(180, 210, 240);
    // 4960 pixels is the width of A4 (210 mm) at 600 dpi.
    const QString obraz =
        zapiszObraz(tempPath(QStringLiteral("skan.png")), QSize(4960, 700), kolor, "PNG");
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    tekstNaTle(*edytor, obraz);
    const QImage pokazane = tlo(*edytor).textureImage();
    ASSERT_FALSE(pokazane.isNull());
    ASSERT_TRUE(edytor->Zapisz());
    edytor.reset();

    auto ponownie = otworz(QStringLiteral("main_header.rvf"));
    const QBrush odczytane = tlo(*ponownie);
    ASSERT_EQ(odczytane.style(), Qt::TexturePattern);
    // The size read back must equal the size shown before the save, so the scaling happens once,
    // when the picture is chosen.
    EXPECT_EQ(odczytane.textureImage().size(), pokazane.size());
    EXPECT_EQ(odczytane.textureImage().pixelColor(100, 100), kolor);
}

// "Tło...": a picture behind the letterhead, kept in the saved file and
// printed across the template's band.
TEST_F(EdytorHTMLTest, ObrazTlaZapisanyIWydrukowany)
{
    if (!jestNarzedzie(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    const QColor kolor(250, 220, 160);
    const QString obraz =
        zapiszObraz(tempPath(QStringLiteral("tlo.png")), QSize(40, 40), kolor, "PNG");
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    tekstNaTle(*edytor, obraz);
    const QBrush pokazane = tlo(*edytor);
    ASSERT_EQ(pokazane.style(), Qt::TexturePattern);
    EXPECT_EQ(pokazane.textureImage().pixelColor(20, 20), kolor);
    ASSERT_TRUE(edytor->Zapisz());
    edytor.reset();

    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");
    // fillBlip is the RTF shape property that holds the picture fill.
    EXPECT_TRUE(readFile(plik).contains("fillBlip"));
    auto ponownie = otworz(QStringLiteral("main_header.rvf"));
    const QBrush odczytane = tlo(*ponownie);
    ASSERT_EQ(odczytane.style(), Qt::TexturePattern);
    EXPECT_EQ(odczytane.textureImage().pixelColor(20, 20), kolor);
    ponownie.reset();

    const QImage strona = wydrukujZPapierem(profil, plik, tempPath(QStringLiteral("tlo")));
    ASSERT_FALSE(strona.isNull());
    // The picture's fill colour in the header band, and nowhere lower.
    int wPasie = 0;
    int nizej = 0;
    // Every fourth column is sampled; a pixel counts as background when its three channel
    // differences add up to less than 12. The top eighth of the page counts as the header band.
    for (int y = 0; y < strona.height(); ++y) {
        for (int x = 0; x < strona.width(); x += 4) {
            const QColor c(strona.pixel(x, y));
            const bool naTle = std::abs(c.red() - kolor.red()) +
                                   std::abs(c.green() - kolor.green()) +
                                   std::abs(c.blue() - kolor.blue()) <
                               12;
            (y < strona.height() / 8 ? wPasie : nizej) += naTle;
        }
    }
    EXPECT_EQ(nizej, 0);
    EXPECT_GT(wPasie, 1000);
}

} // namespace

namespace
{

// The rows of background between the first line across the text and what is
// right above it; -1 when there is no line or something else comes first.
int tloNadLinia(const QImage& obraz)
{
    // Needs a first band and a line right after it. The result is the rows strictly between them:
    // text ending at row 40 and a line starting at row 44 give 3.
    const QList<Pas> lista = pasy(obraz);
    if (lista.size() < 2 || lista[1].rodzaj != 'L')
        return -1;
    return lista[1].gora - lista[0].dol - 1;
}

// A line under a paragraph has room of its own in the editor as on paper: it
// stands apart from the text, and the shaded paragraph below starts under the
// line, not under the text with the line drawn over the shading.
// The room stays out of the saved file, which keeps the spacing it was given,
// saved again unchanged.
TEST_F(EdytorHTMLTest, LiniaPodAkapitemMaMiejsceNaEkranieJakNaPapierze)
{
    const auto ok = [](QDialog& okno) {
        okno.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    edytor->resize(900, 600);
    wpisz(*edytor, QStringLiteral("ul. Piotrkowska 12, 90-001 Łódź"));
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([&](OknoAkapitu& o) {
            o.CheckDol->setChecked(true);
            o.SpinGrubosc->setValue(1.5);
            o.SpinOdstep->setValue(2);
            ok(o);
        })
        .potem<OknoAkapitu>([&](OknoAkapitu& o) {
            o.CheckDol->setChecked(false);
            ok(o);
        })
        .potem<QColorDialog>([&](QColorDialog& o) {
            o.setCurrentColor(QColor(200, 200, 200));
            o.accept();
        })
        .start();
    // The same dialog steps as the letterhead test: the line under the first paragraph, none under
    // the second, and grey shading.
    edytor->Akcja(QStringLiteral("AkcjaRamkiAkapitu"))->trigger();
    wpisz(*edytor, QStringLiteral("\n"));
    edytor->Akcja(QStringLiteral("AkcjaRamkiAkapitu"))->trigger();
    edytor->Akcja(QStringLiteral("AkcjaKolorAkapitu"))->trigger();
    wpisz(*edytor, QStringLiteral("Przyjęcia: poniedziałek – piątek"));
    ASSERT_TRUE(kroki.wykonane());
    QApplication::processEvents();
    const QImage ekran = edytor->RichViewEdit1->viewport()->grab().toImage();
    ekran.save(tempPath(QStringLiteral("ekran.png")));
    // No T band after the shading, since the last line is typed into the shaded paragraph.
    EXPECT_EQ(rodzaje(pasy(ekran)), QStringLiteral("TLS"));
    EXPECT_GT(tloNadLinia(ekran), 0);
    ASSERT_TRUE(edytor->Zapisz());
    edytor.reset();

    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");
    const QByteArray rtf = readFile(plik);
    EXPECT_TRUE(rtf.contains("\\brdrb\\brdrs\\brdrw30\\brsp40")) << rtf.constData();
    // The room for the line on screen is not written as paragraph spacing.
    EXPECT_FALSE(rtf.contains("\\sa")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\sb")) << rtf.constData();

    // On paper.
    const QImage papier = wydrukujZPapierem(profil, plik, tempPath("papier"));
    EXPECT_TRUE(rodzaje(pasy(papier)).startsWith(QStringLiteral("TLS")))
        << qPrintable(rodzaje(pasy(papier)));
    EXPECT_GT(tloNadLinia(papier), 0);

    // Reopened: the room is there again, and saving adds nothing to the file.
    auto ponownie = otworz(QStringLiteral("main_header.rvf"));
    ponownie->resize(900, 600);
    QApplication::processEvents();
    // Opening adds the room again without marking the document changed, and a save then gives the
    // same bytes.
    EXPECT_FALSE(ponownie->RichViewEdit1->document()->isModified());
    const QImage znowu = ponownie->RichViewEdit1->viewport()->grab().toImage();
    EXPECT_EQ(rodzaje(pasy(znowu)), QStringLiteral("TLS"));
    EXPECT_GT(tloNadLinia(znowu), 0);
    ASSERT_TRUE(ponownie->Zapisz());
    EXPECT_EQ(readFile(plik), rtf);
}

TEST_F(EdytorHTMLTest, SkopiowanyAkapitZLiniaZachowujeLinieIOdstepy)
{
    // A paragraph with a line under it, copied and pasted in the editor,
    // is the same paragraph again: its line, and no room for the line
    // turned into spacing.
    const QString plik = gFolderUstawienia + QStringLiteral("main_header.rvf");
    QFile pliku(plik);
    ASSERT_TRUE(pliku.open(QIODevice::WriteOnly));
    pliku.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                "\\pard\\brdrb\\brdrs\\brdrw30\\brsp40 ul. Piotrkowska 12\\par"
                "\\pard Rejestracja\\par}");
    pliku.close();
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    QApplication::processEvents();
    // NextBlock selects the first paragraph with its end, so the two pastes add two whole copies
    // after it.
    kopiujNaPoczatek(edytor->RichViewEdit1, QTextCursor::NextBlock, 2);
    ASSERT_TRUE(edytor->Zapisz());

    const QByteArray rtf = readFile(plik);
    // Three copies of the line and the address; four paragraph ends, three copies plus
    // Rejestracja.
    EXPECT_EQ(rtf.count("\\brdrb\\brdrs\\brdrw30\\brsp40"), 3) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\sa")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\sb")) << rtf.constData();
    EXPECT_EQ(rtf.count("ul. Piotrkowska 12"), 3) << rtf.constData();
    EXPECT_EQ(rtf.count("\\par\r\n"), 4) << rtf.constData();
}

TEST_F(EdytorHTMLTest, SkopiowanyAkapitZObrazemZachowujeObraz)
{
    // The logo and the name beside it, copied and pasted as a paragraph,
    // come with the picture.
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    QTextEdit* pole = edytor->RichViewEdit1;
    ASSERT_TRUE(edytor->Polecenia->WstawObrazZPliku(logo()));
    wpisz(*edytor, QStringLiteral(" Przychodnia Zdrowie\nRejestracja"));
    // Copies the first paragraph, the logo and the name, once.
    kopiujNaPoczatek(pole, QTextCursor::NextBlock);
    ASSERT_TRUE(edytor->Zapisz());

    const QByteArray rtf = readFile(gFolderUstawienia + QStringLiteral("main_header.rvf"));
    // Two pictures: the logo and its pasted copy.
    EXPECT_EQ(rtf.count("\\pict"), 2) << rtf.left(400).constData();
    EXPECT_EQ(rtf.count("Przychodnia Zdrowie"), 2);
}

TEST_F(EdytorHTMLTest, SkopiowanyObrazWklejonyWInnymSzablonieJestTymObrazem)
{
    // The header's logo alone, copied and pasted into the footer that has
    // a picture of its own: the footer gets the logo, not its own picture
    // again, and keeps it when saved.
    const auto zapiszZObrazem = [this](const QString& plik, const QColor& kolor) {
        auto edytor = otworz(plik);
        ASSERT_TRUE(edytor->Polecenia->WstawObrazZPliku(
            zapiszObraz(tempPath(plik + QStringLiteral(".png")), QSize(60, 40), kolor, "PNG")));
        ASSERT_TRUE(edytor->Zapisz());
    };
    zapiszZObrazem(QStringLiteral("main_header.rvf"), QColor(20, 90, 160));
    zapiszZObrazem(stopka, QColor(200, 30, 30));

    {
        auto naglowek = otworz(QStringLiteral("main_header.rvf"));
        // Selects only the header's first character, its picture. The copy must outlive the header
        // window, which is destroyed at the end of the block.
        QTextCursor logo(naglowek->RichViewEdit1->document());
        logo.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        naglowek->RichViewEdit1->setTextCursor(logo);
        naglowek->RichViewEdit1->copy();
    }
    {
        auto edytor = otworz(stopka);
        edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->trigger();
        edytor->RichViewEdit1->moveCursor(QTextCursor::End);
        edytor->RichViewEdit1->paste();
        // Beside the footer's picture, in its centred paragraph.
        EXPECT_EQ(edytor->RichViewEdit1->document()->blockCount(), 1);
        EXPECT_EQ(AkapityTekstu::wyrownanie(edytor->RichViewEdit1->textCursor().blockFormat()),
                  Qt::AlignHCenter);
        ASSERT_TRUE(edytor->Zapisz());
    }

    QTextDocument zapisany;
    ASSERT_TRUE(readRtf(readFile(gFolderUstawienia + stopka), &zapisany));
    QStringList kolory;
    for (QTextBlock blok = zapisany.begin(); blok.isValid(); blok = blok.next())
        for (auto it = blok.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QUrl nazwa(it.fragment().charFormat().toImageFormat().name());
                const QImage obraz = QImage::fromData(
                    zapisany.resource(QTextDocument::ImageResource, nazwa).toByteArray());
                kolory << obraz.pixelColor(obraz.rect().center()).name();
            }
    // In document order: the footer's own red (200, 30, 30 is #c81e1e), then the pasted blue (20,
    // 90, 160 is #145aa0).
    EXPECT_EQ(kolory, QStringList({QStringLiteral("#c81e1e"), QStringLiteral("#145aa0")}));
}

TEST_F(EdytorHTMLTest, WklejonyKlawiaturaAkapitZLiniaMaMiejsceICofanieGoNiePsuje)
{
    // A paragraph with a line under it, pasted with Ctrl+V, gets the room
    // for its line at once; a command after it can be undone and redone.
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    QTextEdit* pole = edytor->RichViewEdit1;
    auto* dane = new QMimeData;
    dane->setData(
        QStringLiteral("text/rtf"),
        "{\\rtf1\\ansi\\pard\\brdrb\\brdrs\\brdrw30 Przychodnia\\par\\pard Rejestracja\\par}");
    QApplication::clipboard()->setMimeData(dane);
    pole->setFocus();
    // Ctrl+V goes through the key handling, where paste() in the other tests is a direct call.
    QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pole->document()->begin().text(), QStringLiteral("Przychodnia"));
    // MiejsceDol is the block property that holds the room for a bottom line.
    EXPECT_GT(pole->document()->begin().blockFormat().doubleProperty(RamkiAkapitu::MiejsceDol), 0);

    pole->moveCursor(QTextCursor::Start);
    edytor->Akcja(QStringLiteral("AkcjaDoSrodka"))->trigger();
    // Undo and redo go through the editor's actions; the checks show each restores the alignment
    // of the step it reverses.
    edytor->Akcja(QStringLiteral("AkcjaCofnij"))->trigger();
    EXPECT_EQ(AkapityTekstu::wyrownanie(pole->document()->begin().blockFormat()), Qt::AlignLeft);
    ASSERT_TRUE(edytor->Akcja(QStringLiteral("AkcjaPonow"))->isEnabled());
    edytor->Akcja(QStringLiteral("AkcjaPonow"))->trigger();
    EXPECT_EQ(AkapityTekstu::wyrownanie(pole->document()->begin().blockFormat()), Qt::AlignHCenter);
}

TEST_F(EdytorHTMLTest, TabPrzechodziPrzezKomorkiObokScalonejWPionie)
{
    // A letterhead's logo in a cell over two rows, the address lines beside
    // it: Tab goes through every cell once, in reading order, then adds a
    // row; Shift+Tab goes back the same way.
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    PoleSzablonu* pole = edytor->RichViewEdit1;
    TabeleTekstu::WstawTabele(pole, 2, 2);
    QTextTable* tabela = TabeleTekstu::tabela(pole);
    ASSERT_NE(tabela, nullptr);
    // Cell (0, 0) now covers two rows. komorka gives QPoint(column, row).
    tabela->mergeCells(0, 0, 2, 1);
    pole->setTextCursor(tabela->cellAt(0, 0).firstCursorPosition());
    const auto komorka = [&] {
        const QTextTableCell c = tabela->cellAt(pole->textCursor());
        return QPoint(c.column(), c.row());
    };
    pole->setFocus();
    QTest::keyClick(pole, Qt::Key_Tab);
    EXPECT_EQ(komorka(), QPoint(1, 0));
    QTest::keyClick(pole, Qt::Key_Tab);
    EXPECT_EQ(komorka(), QPoint(1, 1));
    QTest::keyClick(pole, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(komorka(), QPoint(1, 0));
    QTest::keyClick(pole, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(komorka(), QPoint(0, 0));
    // From (0, 0), the first two Tabs reach (1, 0) and (1, 1); the third adds a row and goes to
    // its first cell, (0, 2).
    QTest::keyClick(pole, Qt::Key_Tab);
    QTest::keyClick(pole, Qt::Key_Tab);
    QTest::keyClick(pole, Qt::Key_Tab);
    EXPECT_EQ(tabela->rows(), 3);
    EXPECT_EQ(komorka(), QPoint(0, 2));
}

TEST_F(EdytorHTMLTest, SkopiowanaTabelaWklejonaJestTabela)
{
    auto edytor = otworz(QStringLiteral("main_header.rvf"));
    QTextEdit* pole = edytor->RichViewEdit1;
    papierFirmowy(*edytor);
    // End selects the whole letterhead, table and lines, and the paste copies all of it after the
    // selection.
    kopiujNaPoczatek(pole, QTextCursor::End);
    int tabele = 0;
    for (QTextFrame* ramka : pole->document()->rootFrame()->childFrames())
        tabele += qobject_cast<QTextTable*>(ramka) ? 1 : 0;
    EXPECT_EQ(tabele, 2);
    EXPECT_EQ(pole->toPlainText().count(QStringLiteral("Przychodnia Zdrowie")), 2);
    EXPECT_EQ(pole->toPlainText().count(QStringLiteral("Rejestracja: 22 600 00 00")), 2);
}

} // namespace

// The editor opens ready for typing: the caret in the page, not in the font
// box above it; typed keys go into the template.
TEST_F(EdytorHTMLTest, OtwieraSieZKursoremNaStronie)
{
    auto edytor = otworz(stopka);
    // Makes the window active, so focusWidget shows where the window put the focus itself.
    QApplication::setActiveWindow(edytor.get());
    QApplication::processEvents();
    EXPECT_EQ(edytor->focusWidget(), edytor->RichViewEdit1)
        << (edytor->focusWidget() ? qPrintable(edytor->focusWidget()->objectName()) : "none");
    // The keys go to whatever widget has the focus; the text appearing in the field shows that
    // widget is the page.
    QTest::keyClicks(edytor->focusWidget(), "Gabinet");
    EXPECT_EQ(edytor->RichViewEdit1->toPlainText(), QStringLiteral("Gabinet"));
}
