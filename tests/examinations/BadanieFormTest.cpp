/*
 * Exercises the examination window TFormBadanieForm against a test database, opening new or stored
 * examinations the way the visit panel does, then driving its controls by object name. Dialogs are
 * scripted through `dialogs`, whose queued answers are used in order and whose questions, messages
 * and file-dialog titles are recorded for checks. Results are read back from the window's fields,
 * from the record given to Przygotuj and straight from the D_BADANIA row. The stored description
 * is a sequence of items, each a control name, CRLF, the value, CRLF and a "#@#" line; the tests
 * pin its order, round trip, legacy migration, close and save rules, photos, attached documents,
 * dictionaries, generated reports and Ctrl+S. A test must call otworzNowe or otworzZapisane, or
 * Przygotuj itself, before inspecting controls, because Przygotuj fills them.
 */
#include "DuzeZdjecie.h"
#include "OknaModalne.h"
#include "TestZBaza.h"

#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "dictionaries/FormWybor_slownik.h"
#include "documents/RaportForm.h"
#include "documents/RodzajeDokumentow.h"
#include "examinations/BadanieForm.h"
#include "examinations/BadanieFunkcje.h"
#include "platform/HtmlZWcieciami.h"
#include "platform/Text.h"
#include "platform/rtf/Rtf.h"
#include "prescriptions/DaneRecepty.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/PreviewFrm.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using Answer = DialogService::Answer;

namespace
{

// Every template built by szablon carries this id, so a test that opens IdSzablonu gets the
// template it has just added to gBadaniaTypyLista.
constexpr int IdSzablonu = 7;
const QString PytanieZamkniecia =
    QStringLiteral("Wprowadzono zmiany!\n\nCzy zapisać zmiany i zamknąć formularz?");

// Builds an active template on profile 1; the three captions label the extra-field rows, and an
// empty caption hides its row, as the caption tests check. opis is the text a new examination's
// description starts from.
_BadaniaTyp szablon(const QString& pole1, const QString& pole2, const QString& pole3,
                    const QString& opis = QString())
{
    _BadaniaTyp t;
    t.idbadtyp = IdSzablonu;
    t.id_profil = 1;
    t.nazwaSkrot = QStringLiteral("USG jamy brzusznej");
    t.nazwa = QStringLiteral("Badanie USG jamy brzusznej");
    t.pole1 = pole1;
    t.pole2 = pole2;
    t.pole3 = pole3;
    t.szablon = opis;
    t.aktywne = true;
    return t;
}

// The stored text of a memo holding the RTF writer's text: lines end in
// CR LF, the whole trimmed.
QString zapisanyRtf(const QTextDocument& dokument)
{
    // Line ends are first folded to LF and only then all turned into CRLF, so a mix never doubles
    // a CR: "a\r\nb\n" becomes "a\nb\n", then "a\r\nb\r\n", and trimText leaves "a\r\nb".
    QString rtf = writeRtfText(dokument);
    rtf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    rtf.replace(u'\n', QLatin1String("\r\n"));
    return trimText(rtf);
}

} // namespace

// Each test gets a stored patient and a new window; helpers open examinations, find controls, read
// the stored text and make picture files.
class BadanieFormTest : public TestZBaza
{
protected:
    // The documents folders lie beside the data file.
    QString nazwaPlikuDanych() const override { return QStringLiteral("gabinet/kestrin.kvz"); }

    // gPlikDanych is set to this test's data file before the data folders are set up, so the photo
    // and document folders lie beside it as the comment above says.
    void SetUp() override
    {
        TestZBaza::SetUp();
        gPlikDanych = plikDanych();
        UstawFolderyDanych();

        pacjent.imie = QStringLiteral("Łucja");
        pacjent.nazwisko = QStringLiteral("Żak");
        pacjent.pesel = QStringLiteral("80010112345");
        pacjent.data_ur = QStringLiteral("01-01-1980");
        // The patient is stored first because every examination below is saved under pacjent.idp
        // and reloaded by it.
        ASSERT_TRUE(baza->ZapiszPacjenta(pacjent)) << qPrintable(baza->OstatniBlad());
        // A new window per test, so no state carries from one test to the next.
        okno = std::make_unique<TFormBadanieForm>();
    }

    void TearDown() override
    {
        // The window is released before the base teardown, so it is gone before the database
        // fixture is closed.
        okno.reset();
        TestZBaza::TearDown();
    }

    template <typename T> T* kontrolka(const QString& nazwa)
    {
        // Searches the window's children recursively by object name; a missing control records a
        // non-fatal failure naming it and returns null.
        T* k = okno->findChild<T*>(nazwa);
        EXPECT_NE(k, nullptr) << qPrintable(nazwa);
        return k;
    }

    // What the visit panel does for a new examination: prepares the window
    // without a record, inserts the row from its content, prepares it again
    // with the record and shows it.
    void otworzNowe(int typ)
    {
        // Przygotuj runs twice: first without a record, to fill the controls from the template, so
        // PobierzOpis gives the text the new row starts with.
        okno->pacjent = pacjent;
        okno->Przygotuj(typ, nullptr, 1, false);
        badanie = _ReceptaInfo();
        badanie.opis = okno->PobierzOpis();
        badanie.nazwa = okno->nazwa;
        badanie.NAZWA_WYDRUK = okno->nazwaWydruk;
        badanie.data = QDate::currentDate();
        badanie.NOWY_TYP = typ;
        badanie.id_profil = 1;
        // ZapiszBadanie inserts the row and gives badanie its id, which opisWBazie and the close
        // tests use afterwards.
        ASSERT_TRUE(baza->ZapiszBadanie(pacjent.idp, badanie)) << qPrintable(baza->OstatniBlad());
        // The second preparation binds the window to the stored record; the window later writes
        // its saved text, date and print name back into badanie.
        okno->Przygotuj(typ, &badanie, 1, true);
        // Cleared so that the insert done here does not look like a save by the window.
        okno->zapisano = false;
        okno->show();
    }

    // An examination stored earlier, opened as the visit panel opens it.
    void otworzZapisane(int typ, const QString& opis,
                        const QString& nazwa = QStringLiteral("Badanie"))
    {
        // A fixed date, which the date test moves by one day to see that a date-only change is
        // stored.
        badanie = _ReceptaInfo();
        badanie.opis = opis;
        badanie.nazwa = nazwa;
        badanie.NAZWA_WYDRUK = nazwa + QStringLiteral(" (wydruk)");
        badanie.data = QDate(2023, 3, 14);
        badanie.NOWY_TYP = typ;
        ASSERT_TRUE(baza->ZapiszBadanie(pacjent.idp, badanie)) << qPrintable(baza->OstatniBlad());
        okno->pacjent = pacjent;
        // The documents are handed to the window before Przygotuj, as the visit panel does.
        okno->dokumenty = badanie.dokumenty;
        // Unlike otworzNowe, this is a single preparation with the stored record.
        okno->Przygotuj(typ, &badanie, 1, false);
        okno->zapisano = false;
        okno->show();
    }

    // A stored examination with one attached document, "Wynik", whose name
    // the documents list is editing: the name's editor, or null.
    QLineEdit* edytorNazwyDokumentu()
    {
        // The document's file name has the braced form the documents tests expect of copied files;
        // the file itself does not have to exist for renaming.
        P_DocFile dokument;
        dokument.plik = QStringLiteral("{11111111-2222-3333-4444-555555555555}.pdf");
        dokument.nazwa = QStringLiteral("Wynik");
        badanie.dokumenty.Dodaj(dokument);
        otworzZapisane(-1, QString());
        okno->dokumenty.Dodaj(dokument);
        // Storing now leaves the typed name as the only pending change, so the tests that use this
        // see the name alone trigger the close question and Ctrl+S.
        EXPECT_TRUE(okno->Zapisz());
        okno->OdswiezDokumenty(0);
        // The window is made active and the documents tab current, so the list is shown and the
        // rename button can open its in-place editor.
        QApplication::setActiveWindow(okno.get());
        kontrolka<QTabWidget>("PageControl1")
            ->setCurrentWidget(kontrolka<QWidget>("TabSheetDokumenty"));
        auto* lista = kontrolka<QTreeWidget>("AdvListViewDokumenty");
        kontrolka<QPushButton>("ButtonZmienNazwe")->click();
        // The in-place editor is a line edit inside the list's viewport; null means no editor
        // opened, and callers assert on that.
        return lista->viewport()->findChild<QLineEdit*>();
    }

    // Reads the opis column straight from D_BADANIA, bypassing the window and the record, so tests
    // see what was written; with no row or a failed query it records a failure and returns an
    // empty string.
    QString opisWBazie(int idbad)
    {
        QSqlQuery q(baza->ADOBaza.database());
        q.prepare(QStringLiteral("select opis from D_BADANIA where idbad=?"));
        q.addBindValue(idbad);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toString();
    }

    // An ASSERT here only ends this helper, not the calling test; the failure is still recorded
    // with the SQL text.
    void wykonaj(const QString& sql)
    {
        QSqlQuery q(baza->ADOBaza.database());
        ASSERT_TRUE(q.exec(sql)) << qPrintable(sql);
    }

    // Writes a 40 × 30 dark green PNG under the temporary folder, making its folders, and returns
    // the full path for use as a file-dialog answer.
    QString obraz(const QString& nazwa)
    {
        const QString sciezka = tempPath(nazwa);
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        EXPECT_TRUE(img.save(sciezka, "PNG"));
        return sciezka;
    }

    QStringList zdjecia() { return okno->Zdjecia(); }

    // The description item as the window writes it for what the editor holds.
    QString opisRtf()
    {
        return QStringLiteral("MemoOpis\r\n") +
               zapisanyRtf(*kontrolka<QTextEdit>("RichEdit1")->document()) +
               QStringLiteral("\r\n#@#\r\n");
    }

    // The patient stored in SetUp and handed to the window before each preparation.
    _PacjentInfo pacjent;
    // The record last stored by otworzNowe or otworzZapisane; the window holds a pointer to it, so
    // a save by the window shows up here.
    _ReceptaInfo badanie;
    std::unique_ptr<TFormBadanieForm> okno;
};

// ---- the stored text ----

TEST_F(BadanieFormTest, SavingWritesTheSavedControlsInTheirOrder)
{
    // Rows 1 and 3 are captioned and row 2 is not, so the stored text must skip AdvEditPole2.
    gBadaniaTypyLista.Dodaj(
        szablon(QStringLiteral("Rozpoznanie ICD-10"), QString(), QStringLiteral("Uwagi")));
    otworzNowe(IdSzablonu);
    // The next file dialog answers with two pictures; WstawZdjecia copies them into
    // gFolderZdjecia, and the stored paths point at the copies.
    dialogs.fileNameLists.append({obraz("aparat/usg1.png"), obraz("aparat/usg2.png")});
    okno->WstawZdjecia();
    kontrolka<QTextEdit>("RichEdit1")
        ->setPlainText(QStringLiteral("Wątroba bez zmian.\nŚledziona w normie."));
    kontrolka<QLineEdit>("AdvEditPole1")->setText(QStringLiteral("K29.7"));
    kontrolka<QLineEdit>("AdvEditPole3")->setText(QStringLiteral("brak"));
    kontrolka<QPlainTextEdit>("MemoWnioski")
        ->setPlainText(QStringLiteral("Kontrola za 3 mies.\nDieta lekkostrawna\n"));
    kontrolka<QDateEdit>("DateTimePickerDataBadania")->setDate(QDate(2024, 5, 6));
    kontrolka<QLineEdit>("LabeledEditNazwaWydruk")->setText(QStringLiteral("USG - wydruk"));

    ASSERT_TRUE(okno->zmieniono);
    // "Edytuj" saves; it acts only while zmieniono is set, which the edits above have done.
    kontrolka<QToolButton>("AdvGlowButtonEdytuj")->click();

    const QString rtf = zapisanyRtf(*kontrolka<QTextEdit>("RichEdit1")->document());
    // Expected order: photos, description, the captioned rows, then the conclusions. The date and
    // the print name go into record fields, not this text. The conclusions' trailing newline is
    // dropped: "…lekkostrawna\n" is stored as "…lekkostrawna\r\n#@#".
    const QString oczekiwany = QStringLiteral("MemoZdjecia\r\n") + gFolderZdjecia +
                               QStringLiteral("usg1.png\r\n") + gFolderZdjecia +
                               QStringLiteral("usg2.png\r\n#@#\r\n"
                                              "MemoOpis\r\n") +
                               rtf +
                               QStringLiteral("\r\n#@#\r\n"
                                              "AdvEditPole1\r\nK29.7\r\n#@#\r\n"
                                              "AdvEditPole3\r\nbrak\r\n#@#\r\n"
                                              "MemoWnioski\r\nKontrola za 3 mies.\r\n"
                                              "Dieta lekkostrawna\r\n#@#\r\n");
    // Compared as UTF-8 bytes, so a mismatch prints the raw bytes, with CR, LF and the Polish
    // letters visible.
    EXPECT_EQ(opisWBazie(badanie.id).toUtf8(), oczekiwany.toUtf8());
    EXPECT_EQ(badanie.opis, oczekiwany);
    EXPECT_EQ(okno->opis, oczekiwany);
    EXPECT_EQ(badanie.data, QDate(2024, 5, 6));
    EXPECT_EQ(badanie.NAZWA_WYDRUK, QStringLiteral("USG - wydruk"));
    // The record keeps the template's short name; only the print name follows the edited field.
    EXPECT_EQ(badanie.nazwa, QStringLiteral("USG jamy brzusznej"));
    EXPECT_TRUE(okno->zapisano);
    EXPECT_FALSE(okno->zmieniono);
    // With nothing left unsaved, the save button is disabled again.
    EXPECT_FALSE(kontrolka<QToolButton>("AdvGlowButtonEdytuj")->isEnabled());

    // The description is RTF and reads back whole, Polish letters included.
    QTextDocument odczytany;
    // The stored text is split into its items by gKvzRaportForm, and the MemoOpis item must be RTF
    // that readRtf can parse.
    gKvzRaportForm.WczytajTekst(opisWBazie(badanie.id));
    ASSERT_TRUE(readRtf(gKvzRaportForm.Wartosc(QStringLiteral("MemoOpis")), &odczytany));
    EXPECT_EQ(odczytany.toPlainText(), QStringLiteral("Wątroba bez zmian.\nŚledziona w normie."));

    // Opening the stored examination again restores every control.
    _ReceptyLista lista;
    // The examination is reloaded from the database and prepared with a copy of the stored record,
    // as otworzZapisane does.
    ASSERT_TRUE(baza->WczytajBadania(pacjent.idp, lista));
    _ReceptaInfo wczytane = lista.Pobierz(0);
    okno->Przygotuj(IdSzablonu, &wczytane, 1, false);
    EXPECT_EQ(kontrolka<QTextEdit>("RichEdit1")->toPlainText(),
              QStringLiteral("Wątroba bez zmian.\nŚledziona w normie."));
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole1")->text(), QStringLiteral("K29.7"));
    // The conclusions read back without the trailing newline that was typed.
    EXPECT_EQ(kontrolka<QPlainTextEdit>("MemoWnioski")->toPlainText(),
              QStringLiteral("Kontrola za 3 mies.\nDieta lekkostrawna"));
    EXPECT_EQ(zdjecia().size(), 2);
    EXPECT_EQ(kontrolka<QDateEdit>("DateTimePickerDataBadania")->date(), QDate(2024, 5, 6));
    // Loading a stored examination does not count as a change.
    EXPECT_FALSE(okno->zmieniono);
}

TEST_F(BadanieFormTest, ANewExaminationStartsFromTheTemplate)
{
    // The template text "Narządy bez zmian." must become the new examination's description.
    gBadaniaTypyLista.Dodaj(szablon(QStringLiteral("Rozpoznanie ICD-10"), QString(), QString(),
                                    QStringLiteral("Narządy bez zmian.")));
    otworzNowe(IdSzablonu);
    EXPECT_EQ(kontrolka<QTextEdit>("RichEdit1")->toPlainText(),
              QStringLiteral("Narządy bez zmian."));
    // The caption takes the template's short name and the print-name field its full name.
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("USG jamy brzusznej"));
    EXPECT_EQ(kontrolka<QLineEdit>("LabeledEditNazwaWydruk")->text(),
              QStringLiteral("Badanie USG jamy brzusznej"));
    // A new examination with a description counts as changed at once.
    EXPECT_TRUE(okno->zmieniono);
    // The non-empty template text makes zmieniono true at once; with an empty template, as in the
    // next test, it stays false.
    EXPECT_TRUE(kontrolka<QToolButton>("AdvGlowButtonEdytuj")->isEnabled());
}

TEST_F(BadanieFormTest, GettingTheTextChangesNothingElse)
{
    // All three captions are empty, so the text holds only the description item and the
    // conclusions.
    gBadaniaTypyLista.Dodaj(szablon(QString(), QString(), QString()));
    otworzNowe(IdSzablonu);
    ASSERT_FALSE(okno->zmieniono);
    kontrolka<QPlainTextEdit>("MemoWnioski")->setPlainText(QStringLiteral("x"));
    // The change flag is cleared by hand so the test can see PobierzOpis leave it alone.
    okno->UstawZmiany(false);
    const QString tekst = okno->PobierzOpis();
    // PobierzOpis builds the full stored text from the controls: here the description item
    // followed by the conclusions item "x".
    EXPECT_EQ(tekst, opisRtf() + QStringLiteral("MemoWnioski\r\nx\r\n#@#\r\n"));
    EXPECT_FALSE(okno->zmieniono);
    EXPECT_FALSE(okno->zapisano);
    // Getting the text writes nothing: the row still holds what otworzNowe stored.
    EXPECT_EQ(opisWBazie(badanie.id), badanie.opis);
}

// ---- legacy kinds and extra fields ----

struct Dawny {
    int typ;
    QString opis;
    QStringList podpisy;  // of the visible rows
    QStringList wartosci; // of AdvEditPole1..
    QString zapisanePola; // the extra-field items after a save
};

// Runs the legacy test once for each Dawny value listed below.
class DawnyRodzajTest : public BadanieFormTest, public ::testing::WithParamInterface<Dawny>
{
};

// Opens the old record and collects the caption and value of each visible row 1 to 3. The rows'
// box must be WysokoscPola per row plus 8 high; the single-row template test expects 36 for one
// row.
TEST_P(DawnyRodzajTest, LegacyValuesMoveIntoTheExtraFields)
{
    const Dawny d = GetParam();
    otworzZapisane(d.typ, d.opis, QStringLiteral("Badanie dawne"));
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Badanie dawne"));
    QStringList podpisy;
    QStringList wartosci;
    for (int k = 1; k <= 3; ++k) {
        if (kontrolka<QWidget>(QStringLiteral("AdvGroupBoxPole%1").arg(k))->isVisible()) {
            podpisy << kontrolka<QLabel>(QStringLiteral("AdvEditPole%1Label").arg(k))->text();
            wartosci << kontrolka<QLineEdit>(QStringLiteral("AdvEditPole%1").arg(k))->text();
        }
    }
    EXPECT_EQ(podpisy, d.podpisy);
    EXPECT_EQ(wartosci, d.wartosci);
    EXPECT_EQ(kontrolka<QWidget>("AdvGroupBoxPola")->height(),
              TFormBadanieForm::WysokoscPola * int(d.podpisy.size()) + 8);
    EXPECT_FALSE(okno->zmieniono);

    // One edit, then a save: the values must now be stored under AdvEditPoleN, and neither legacy
    // item name may remain in the text.
    kontrolka<QPlainTextEdit>("MemoWnioski")->setPlainText(QStringLiteral("W"));
    ASSERT_TRUE(okno->Zapisz());
    const QString zapisany = opisWBazie(badanie.id);
    EXPECT_TRUE(zapisany.contains(d.zapisanePola)) << qPrintable(zapisany);
    EXPECT_FALSE(zapisany.contains(QStringLiteral("AdvEditTestUrazowy")));
    EXPECT_FALSE(zapisany.contains(QStringLiteral("AdvEditWycinek")));
}

// Kind -3 shows two rows and kinds -1 and -2 one row. Kind 99 has no template and is shown like
// the legacy kinds. In the first case " ujemny " is shown and stored trimmed, as "ujemny".
INSTANTIATE_TEST_SUITE_P(
    Rodzaje, DawnyRodzajTest,
    ::testing::Values(
        Dawny{-3,
              "AdvEditTestUrazowy\r\n ujemny \r\n#@#\r\nAdvEditWycinek\r\ntak\r\n#@#\r\n",
              {"Test urazowy na Helicobacter pylori", "Wycinek do badania hist-pat."},
              {"ujemny", "tak"},
              "AdvEditPole1\r\nujemny\r\n#@#\r\nAdvEditPole2\r\ntak\r\n#@#\r\n"},
        // Values already moved are kept when the legacy item is absent.
        Dawny{-3,
              "AdvEditPole1\r\ndodatni\r\n#@#\r\n",
              {"Test urazowy na Helicobacter pylori", "Wycinek do badania hist-pat."},
              {"dodatni", ""},
              "AdvEditPole1\r\ndodatni\r\n#@#\r\n"},
        Dawny{-1,
              "AdvEditWycinek\r\nnie\r\n#@#\r\n",
              {"Wycinek do badania hist-pat."},
              {"nie"},
              "AdvEditPole1\r\nnie\r\n#@#\r\n"},
        Dawny{-2,
              "AdvEditWycinek\r\npobrano 2\r\n#@#\r\n",
              {"Wycinek do badania hist-pat."},
              {"pobrano 2"},
              "AdvEditPole1\r\npobrano 2\r\n#@#\r\n"},
        // A template deleted since: shown like the legacy kinds.
        Dawny{99,
              "AdvEditPole1\r\nK21\r\n#@#\r\n",
              {"Wycinek do badania hist-pat."},
              {"K21"},
              "AdvEditPole1\r\nK21\r\n#@#\r\n"}));

TEST_F(BadanieFormTest, LegacyKindsAreCaptionedByKindUntilTheRecordNamesThem)
{
    // Without a record, each legacy kind captions the window by its kind; the captions are narrow
    // literals, read as UTF-8.
    for (const auto& [typ, tytul] : {std::pair{-1, "Kolonoskopia"}, std::pair{-2, "Sigmoidoskopia"},
                                     std::pair{-3, "Gastroskopia"}}) {
        okno->Przygotuj(typ, nullptr, 1, false);
        EXPECT_EQ(okno->windowTitle(), QString::fromUtf8(tytul));
    }
}

TEST_F(BadanieFormTest, OnlyCaptionedRowsAreShownAndHiddenOnesKeepTheirValues)
{
    // Only row 2 is captioned, so rows 1 and 3 are hidden while their stored values stay in the
    // text.
    gBadaniaTypyLista.Dodaj(szablon(QString(), QStringLiteral("Rozpoznanie ICD-10"), QString()));
    otworzZapisane(IdSzablonu, QStringLiteral("AdvEditPole1\r\nstare\r\n#@#\r\n"
                                              "AdvEditPole3\r\nukryte\r\n#@#\r\n"));
    EXPECT_FALSE(kontrolka<QWidget>("AdvGroupBoxPole1")->isVisible());
    EXPECT_TRUE(kontrolka<QWidget>("AdvGroupBoxPole2")->isVisible());
    EXPECT_FALSE(kontrolka<QWidget>("AdvGroupBoxPole3")->isVisible());
    // One visible row gives a box height of 36.
    EXPECT_EQ(kontrolka<QWidget>("AdvGroupBoxPola")->height(), 36);
    EXPECT_EQ(kontrolka<QLabel>("AdvEditPole2Label")->text(), QStringLiteral("Rozpoznanie ICD-10"));
    // The caption "Rozpoznanie ICD-10" selects the ICD10 dictionary, and the row's dictionary
    // button, SpeedButton3 for row 2, is shown.
    EXPECT_EQ(TypSlownikaPola(kontrolka<QLabel>("AdvEditPole2Label")->text()),
              QStringLiteral("ICD10"));
    EXPECT_TRUE(kontrolka<QToolButton>("SpeedButton3")->isVisible());

    kontrolka<QLineEdit>("AdvEditPole2")->setText(QStringLiteral("K29"));
    ASSERT_TRUE(okno->Zapisz());
    // Hidden rows keep their stored values: after the save the text still carries "stare" and
    // "ukryte", in row order 1, 2, 3, around the edited row 2.
    EXPECT_EQ(opisWBazie(badanie.id),
              opisRtf() + QStringLiteral("AdvEditPole1\r\nstare\r\n#@#\r\n"
                                         "AdvEditPole2\r\nK29\r\n#@#\r\n"
                                         "AdvEditPole3\r\nukryte\r\n#@#\r\n"));
}

TEST_F(BadanieFormTest, ATemplateWithoutCaptionsHasNoRows)
{
    gBadaniaTypyLista.Dodaj(szablon(QString(), QString(), QString()));
    otworzNowe(IdSzablonu);
    // With no rows the box shrinks to a height of 2, not the 8 that the per-row formula would give
    // for zero rows.
    EXPECT_EQ(kontrolka<QWidget>("AdvGroupBoxPola")->height(), 2);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(kontrolka<QWidget>(QStringLiteral("AdvGroupBoxPole%1").arg(k))->isVisible());
}

TEST_F(BadanieFormTest, DictionaryOfAnExtraField)
{
    // Only the exact caption "Rozpoznanie ICD-10" maps to ICD10; any other caption maps to "FR_"
    // followed by the caption, and the match is case-sensitive, as the lower-case case shows.
    EXPECT_EQ(TypSlownikaPola(QStringLiteral("Rozpoznanie ICD-10")), QStringLiteral("ICD10"));
    EXPECT_EQ(TypSlownikaPola(QStringLiteral("Uwagi")), QStringLiteral("FR_Uwagi"));
    EXPECT_EQ(TypSlownikaPola(QStringLiteral("rozpoznanie ICD-10")),
              QStringLiteral("FR_rozpoznanie ICD-10"));
}

// ---- changes and closing ----

TEST_F(BadanieFormTest, ClosingUntouchedAsksNothing)
{
    // An untouched new examination: closing with the close button asks nothing, closes the window
    // and stores nothing.
    gBadaniaTypyLista.Dodaj(szablon(QStringLiteral("Rozpoznanie ICD-10"), QString(), QString()));
    otworzNowe(IdSzablonu);
    EXPECT_FALSE(okno->zmieniono);
    kontrolka<QToolButton>("AdvGlowButton1")->click();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(okno->zapisano);
}

// One answer to the close question, and whether the examination must then be stored and the window
// still open.
struct Zamkniecie {
    Answer odpowiedz;
    bool zapisane;
    bool otwarte;
};

class ZamkniecieTest : public BadanieFormTest, public ::testing::WithParamInterface<Zamkniecie>
{
};

// Each way of closing is tried on a freshly opened new examination, with one scripted answer
// queued and the questions cleared.
TEST_P(ZamkniecieTest, TheCloseQuestionDecides)
{
    const Zamkniecie z = GetParam();
    gBadaniaTypyLista.Dodaj(szablon(QString(), QString(), QString()));
    // Every way of closing asks the same question.
    const std::function<void()> sposoby[] = {
        [this] { kontrolka<QToolButton>("AdvGlowButton1")->click(); },
        [this] { QTest::keyClick(okno.get(), Qt::Key_Escape); },
        [this] { okno->close(); },
    };
    for (const auto& zamknij : sposoby) {
        dialogs.questions.clear();
        otworzNowe(IdSzablonu);
        const QString opisPrzed = opisWBazie(badanie.id);
        kontrolka<QPlainTextEdit>("MemoWnioski")->setPlainText(QStringLiteral("zalecenia"));
        dialogs.answers = {z.odpowiedz};
        zamknij();
        // Exactly one question, whichever way the window was closed.
        EXPECT_EQ(dialogs.questions, QStringList{PytanieZamkniecia});
        EXPECT_EQ(okno->isVisible(), z.otwarte);
        EXPECT_EQ(okno->zapisano, z.zapisane);
        // Only a save clears the change flag; No and Cancel leave it set.
        EXPECT_EQ(okno->zmieniono, !z.zapisane);
        // The row's text changes only when the answer saved.
        EXPECT_EQ(opisWBazie(badanie.id) != opisPrzed, z.zapisane);
        if (z.otwarte)
            continue;
        // The visit panel drops a new examination the window did not store.
        if (!okno->zapisano) {
            ASSERT_TRUE(baza->UsunBadanie(badanie.id));
        }
        _ReceptyLista lista;
        ASSERT_TRUE(baza->WczytajBadania(pacjent.idp, lista));
        // After the deletions, a row remains only when the answer saved; that row is deleted too,
        // so the next way of closing starts with none stored.
        EXPECT_EQ(lista.Ilosc() > 0, z.zapisane);
        if (lista.Ilosc() > 0) {
            ASSERT_TRUE(baza->UsunBadanie(badanie.id));
        }
    }
}

// Yes saves and closes, No closes without saving, and Cancel keeps the window open and unsaved.
INSTANTIATE_TEST_SUITE_P(Odpowiedzi, ZamkniecieTest,
                         ::testing::Values(Zamkniecie{Answer::Yes, true, false},
                                           Zamkniecie{Answer::No, false, false},
                                           Zamkniecie{Answer::Cancel, false, true}));

TEST_F(BadanieFormTest, ChangingOnlyTheDateIsAChange)
{
    otworzZapisane(-1, QStringLiteral("MemoWnioski\r\nx\r\n#@#\r\n"));
    ASSERT_FALSE(okno->zmieniono);
    // Only the date is moved, from the 14th to the 15th; that alone sets zmieniono.
    kontrolka<QDateEdit>("DateTimePickerDataBadania")->setDate(QDate(2023, 3, 15));
    EXPECT_TRUE(okno->zmieniono);
    dialogs.answers = {Answer::Yes};
    // reject, the Escape path, asks the close question, and Yes must store the new date, read back
    // from the database.
    okno->reject();
    EXPECT_EQ(dialogs.questions, QStringList{PytanieZamkniecia});
    _ReceptyLista lista;
    ASSERT_TRUE(baza->WczytajBadania(pacjent.idp, lista));
    EXPECT_EQ(lista.Pobierz(0).data, QDate(2023, 3, 15));
}

TEST_F(BadanieFormTest, IssuedPrescriptionsMakeTheWindowAskBeforeANewExaminationIsDropped)
{
    gBadaniaTypyLista.Dodaj(szablon(QString(), QString(), QString()));
    otworzNowe(IdSzablonu);
    // Issuing prescriptions marks the window even though no field was edited, so closing still
    // asks and a Yes stores the examination.
    okno->ReceptyWystawione();
    EXPECT_TRUE(okno->wystawionoRecepty);
    dialogs.answers = {Answer::Yes};
    okno->reject();
    EXPECT_EQ(dialogs.questions, QStringList{PytanieZamkniecia});
    EXPECT_TRUE(okno->zapisano);
}

TEST_F(BadanieFormTest, AFailedSaveIsReportedAndTheWindowKeepsItsChanges)
{
    otworzZapisane(-2, QStringLiteral("MemoWnioski\r\nstare\r\n#@#\r\n"));
    // The trigger aborts every update of D_BADANIA with the message "zablokowane", so each save
    // attempt below fails in the database.
    wykonaj(QStringLiteral("create trigger blokada before update on D_BADANIA "
                           "begin select raise(abort, 'zablokowane'); end"));
    QSignalSpy druk(okno.get(), &TFormBadanieForm::drukujZadane);
    kontrolka<QPlainTextEdit>("MemoWnioski")->setPlainText(QStringLiteral("nowe"));
    // A copy is taken first, because a successful save would write into badanie through the
    // window's pointer.
    const _ReceptaInfo przed = badanie;

    // The failed save is reported once, with the database's error text, and leaves the flags, the
    // record, the window's text and the edited memo as they were.
    kontrolka<QToolButton>("AdvGlowButtonEdytuj")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("zablokowane")));
    EXPECT_TRUE(okno->zmieniono);
    EXPECT_FALSE(okno->zapisano);
    EXPECT_EQ(badanie.opis, przed.opis);
    EXPECT_EQ(okno->opis, przed.opis);
    EXPECT_EQ(kontrolka<QPlainTextEdit>("MemoWnioski")->toPlainText(), QStringLiteral("nowe"));

    // Printing saves first, so with the save failing no print request is sent and a second message
    // is shown.
    kontrolka<QToolButton>("AdvGlowButtonDrukuj")->click();
    EXPECT_EQ(druk.count(), 0);
    EXPECT_EQ(dialogs.messages.size(), 2);

    dialogs.answers = {Answer::Yes};
    // Yes to the close question tries to save; since the save fails the window stays open and the
    // row is unchanged.
    okno->close();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(opisWBazie(badanie.id), przed.opis);

    wykonaj(QStringLiteral("drop trigger blokada"));
    dialogs.answers = {Answer::Yes};
    // With the trigger gone, the same answer saves and closes, and the row holds the edited
    // conclusions.
    okno->close();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(opisWBazie(badanie.id), opisRtf() + QStringLiteral("MemoWnioski\r\nnowe\r\n#@#\r\n"));
}

TEST_F(BadanieFormTest, PrintingSavesFirst)
{
    otworzZapisane(-1, QString());
    QSignalSpy druk(okno.get(), &TFormBadanieForm::drukujZadane);
    kontrolka<QPlainTextEdit>("MemoWnioski")->setPlainText(QStringLiteral("do druku"));
    // Printing with unsaved changes saves them first, then emits drukujZadane once with the
    // examination id.
    kontrolka<QToolButton>("AdvGlowButtonDrukuj")->click();
    ASSERT_EQ(druk.count(), 1);
    EXPECT_EQ(druk.at(0).at(0).toInt(), badanie.id);
    EXPECT_TRUE(okno->zapisano);
    EXPECT_EQ(opisWBazie(badanie.id),
              opisRtf() + QStringLiteral("MemoWnioski\r\ndo druku\r\n#@#\r\n"));
}

// ---- activation and the patient box ----

TEST_F(BadanieFormTest, ActivationFollowsTheSettings)
{
    // The settings are read when the window is shown: with documents and prescriptions switched
    // off, their buttons and the documents tab are hidden, and the conclusions label takes
    // gEtykietaWnioski.
    gWlaczDokumenty = false;
    gWlaczRecepty = false;
    gEtykietaWnioski = QStringLiteral("Zalecenia:");
    otworzZapisane(-1, QString());
    auto* strony = kontrolka<QTabWidget>("PageControl1");
    EXPECT_FALSE(kontrolka<QToolButton>("AdvGlowButtonDokumenty")->isVisible());
    EXPECT_FALSE(kontrolka<QToolButton>("AdvGlowButtonRecepty")->isVisible());
    EXPECT_FALSE(strony->isTabVisible(strony->indexOf(kontrolka<QWidget>("TabSheetDokumenty"))));
    EXPECT_EQ(strony->currentWidget(), kontrolka<QWidget>("TabSheetZdjecia"));
    EXPECT_EQ(kontrolka<QLabel>("Label4")->text(), QStringLiteral("Zalecenia:"));
    okno->hide();

    gWlaczDokumenty = true;
    gWlaczRecepty = true;
    // Changed while hidden, the settings apply on the next show, and the photos tab is current
    // again even though another tab was selected.
    strony->setCurrentIndex(1);
    okno->show();
    EXPECT_TRUE(kontrolka<QToolButton>("AdvGlowButtonDokumenty")->isVisible());
    EXPECT_TRUE(kontrolka<QToolButton>("AdvGlowButtonRecepty")->isVisible());
    EXPECT_TRUE(strony->isTabVisible(strony->indexOf(kontrolka<QWidget>("TabSheetDokumenty"))));
    EXPECT_EQ(strony->currentWidget(), kontrolka<QWidget>("TabSheetZdjecia"));
}

TEST_F(BadanieFormTest, ThePatientBox)
{
    okno->pacjent = pacjent;
    okno->PokazPacjenta();
    const QString tekst = kontrolka<QLabel>("HTMLabelPacjent")->text();
    // The name may be bolded with either tag case; the box must also show the PESEL and an address
    // line.
    EXPECT_TRUE(tekst.contains(QStringLiteral("<b>Łucja Żak")) ||
                tekst.contains(QStringLiteral("<B>Łucja Żak")))
        << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("80010112345")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Adres:")));

    // An empty patient replaces the details with a notice to pick a patient.
    okno->pacjent = _PacjentInfo();
    okno->PokazPacjenta();
    EXPECT_TRUE(kontrolka<QLabel>("HTMLabelPacjent")
                    ->text()
                    .contains(QStringLiteral("<B>Nie wybrano pacjenta!</B>")));
    EXPECT_TRUE(kontrolka<QLabel>("HTMLabelPacjent")
                    ->text()
                    .contains(QStringLiteral("Wybierz pacjenta z bazy danych")));
}

TEST_F(BadanieFormTest, TabStopsBecomeColumns)
{
    // Each IND x tag is a column stop: the first stop, at 20, gives an empty cell 20 wide, and the
    // stop at 100 gives the text before it a cell 100 − 20 = 80 wide. The text after the last stop
    // fills a plain cell, and each BR ends a table row.
    EXPECT_EQ(HtmlZWcieciami(QStringLiteral("<IND x=\"20\">Pacjent:<IND x=\"100\"><B>Jan</B>"
                                            "<BR><IND x=\"20\">PESEL:<IND x=\"100\">123")),
              QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">"
                             "<tr><td width=\"20\"></td><td width=\"80\">Pacjent:</td>"
                             "<td><B>Jan</B></td></tr>"
                             "<tr><td width=\"20\"></td><td width=\"80\">PESEL:</td>"
                             "<td>123</td></tr></table>"));
}

// ---- photographs ----

TEST_F(BadanieFormTest, AtMostFourPhotosAreAdded)
{
    otworzZapisane(-1, QString());
    dialogs.fileNameLists.append({obraz("Aparat/a.png"), obraz("Aparat/b.png")});
    // The first two pictures are copied, the next file dialog starts in their folder, and the
    // examination counts as changed.
    okno->WstawZdjecia();
    ASSERT_EQ(zdjecia().size(), 2);
    EXPECT_EQ(gPicturePathStart, tempPath(QStringLiteral("Aparat/")));
    EXPECT_TRUE(okno->zmieniono);

    dialogs.fileNameLists.append({obraz("Inne/c.png"), obraz("Inne/d.png"), obraz("Inne/e.png"),
                                  obraz("Inne/f.png"), obraz("Inne/g.png")});
    // Five more are chosen but only two slots are left, so only c and d are copied and e is never
    // written. With all four slots full, the insert button hides and the four remove buttons show.
    kontrolka<QPushButton>("ButtonWstawZdjecie")->click();
    EXPECT_EQ(zdjecia(), QStringList({gFolderZdjecia + "a.png", gFolderZdjecia + "b.png",
                                      gFolderZdjecia + "c.png", gFolderZdjecia + "d.png"}));
    EXPECT_FALSE(QFileInfo::exists(gFolderZdjecia + "e.png"));
    EXPECT_FALSE(kontrolka<QPushButton>("ButtonWstawZdjecie")->isVisible());
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(kontrolka<QToolButton>(QStringLiteral("SpeedButtonU%1").arg(k))->isVisible());

    // A full examination opens no dialog, a click on a photo neither.
    dialogs.fileDialogTitles.clear();
    // With four photos, inserting opens no file dialog, and a click on a filled slot opens none
    // either; dialogs.unexpected being empty shows that no unscripted dialog came up.
    okno->WstawZdjecia();
    QTest::mouseClick(kontrolka<QWidget>("PaintBox2"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.fileDialogTitles.isEmpty());
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
}

// Photographs chosen beyond the fourth are named, not dropped unseen.
TEST_F(BadanieFormTest, PhotosBeyondTheFourthAreReported)
{
    otworzZapisane(-1, QString());
    const QStringList wybrane = {obraz("Aparat/a.png"), obraz("Aparat/b.png"),
                                 obraz("Aparat/c.png"), obraz("Aparat/d.png"),
                                 obraz("Aparat/e.png"), obraz("Aparat/f.png")};
    dialogs.fileNameLists.append(wybrane);
    // Six pictures into an empty examination: four are added and one message lists the fifth and
    // sixth, one per line, without the fourth.
    okno->WstawZdjecia();
    EXPECT_EQ(zdjecia().size(), 4);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(wybrane.at(4) + u'\n' + wybrane.at(5)))
        << qPrintable(dialogs.messages.first());
    EXPECT_FALSE(dialogs.messages.first().contains(wybrane.at(3)))
        << qPrintable(dialogs.messages.first());
}

TEST_F(BadanieFormTest, APhotoThatCannotBeCopiedIsReportedAndNotAdded)
{
    otworzZapisane(-1, QString());
    const QString zniknal = tempPath(QStringLiteral("Aparat/usuniety.png"));
    // The second path was never written; the first photo is still added and the message names the
    // missing one.
    dialogs.fileNameLists.append({obraz("Aparat/a.png"), zniknal});
    okno->WstawZdjecia();
    EXPECT_EQ(zdjecia(), QStringList{gFolderZdjecia + "a.png"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(zniknal)) << qPrintable(dialogs.messages.first());
}

// A picture too large to read is told at once, with its size; a camera
// photo chosen with it is added and has its thumbnail.
TEST_F(BadanieFormTest, APhotoTooLargeToShowIsReportedAndNotAdded)
{
    otworzZapisane(-1, QString());
    // ogromnyPng supplies a 30000 × 30000 picture; it is rejected before copying, with its size in
    // the message, while the 8000 × 6000 camera photo chosen with it is added.
    const QString ogromny = writeFile(QStringLiteral("Aparat/ogromny.png"), ogromnyPng());
    const QString aparat = tempPath(QStringLiteral("Aparat/aparat.jpg"));
    ASSERT_TRUE(zapiszDuzeZdjecie(aparat, 8000, 6000));
    dialogs.fileNameLists.append({ogromny, aparat});
    okno->WstawZdjecia();
    EXPECT_EQ(zdjecia(), QStringList{gFolderZdjecia + "aparat.jpg"});
    EXPECT_FALSE(QFileInfo::exists(gFolderZdjecia + "ogromny.png"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first(),
              QStringLiteral("Te zdjęcia są za duże, by je pokazać i wydrukować:\n\n") + ogromny +
                  QStringLiteral(" (30000 × 30000 pikseli)\n\nZmniejsz je w programie "
                                 "graficznym i wstaw ponownie."));

    // The first slot's thumbnail is grabbed and its pixels counted: over 100 strongly red and over
    // 100 strongly blue ones show that the camera photo's picture was drawn and not left blank.
    const QImage miniatura = kontrolka<QWidget>("PaintBox1")->grab().toImage();
    int czerwone = 0;
    int niebieskie = 0;
    for (int y = 0; y < miniatura.height(); ++y)
        for (int x = 0; x < miniatura.width(); ++x) {
            const QColor c = miniatura.pixelColor(x, y);
            czerwone += c.red() > 150 && c.blue() < 80;
            niebieskie += c.blue() > 150 && c.red() < 80;
        }
    EXPECT_GT(czerwone, 100);
    EXPECT_GT(niebieskie, 100);
}

TEST_F(BadanieFormTest, AClickOnAnEmptySlotInsertsAPhoto)
{
    // A click on the empty third slot opens one file dialog, and the chosen photo takes the first
    // slot: only U1's remove button shows.
    gPicturePathStart = tempPath(QStringLiteral("Aparat/"));
    QDir().mkpath(gPicturePathStart);
    otworzZapisane(-1, QString());
    dialogs.fileNameLists.append({obraz("Aparat/a.png")});
    QTest::mouseClick(kontrolka<QWidget>("PaintBox3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.fileDialogTitles.size(), 1);
    EXPECT_EQ(zdjecia(), QStringList{gFolderZdjecia + "a.png"});
    EXPECT_TRUE(kontrolka<QToolButton>("SpeedButtonU1")->isVisible());
    EXPECT_FALSE(kontrolka<QToolButton>("SpeedButtonU2")->isVisible());
}

TEST_F(BadanieFormTest, RemovingAPhotoKeepsItsFile)
{
    const QString a = obraz("zdj/a.png");
    const QString b = obraz("zdj/b.png");
    const QString c = obraz("zdj/c.png");
    // The photos are given as full paths in the stored MemoZdjecia item, one per line.
    otworzZapisane(-1, QStringLiteral("MemoZdjecia\r\n%1\r\n%2\r\n%3\r\n#@#\r\n").arg(a, b, c));
    ASSERT_EQ(zdjecia(), QStringList({a, b, c}));

    // No to the removal question changes nothing, not even the change flag.
    dialogs.answers = {Answer::No};
    kontrolka<QToolButton>("SpeedButtonU2")->click();
    EXPECT_EQ(zdjecia().size(), 3);
    EXPECT_FALSE(okno->zmieniono);

    dialogs.answers = {Answer::Yes};
    // Yes removes the second photo from the list but leaves its file on disk. Both questions were
    // asked with No as the default, the third slot empties, and the insert button returns.
    kontrolka<QToolButton>("SpeedButtonU2")->click();
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("Czy chcesz usunąć wybrane zdjęcie?"));
    EXPECT_EQ(dialogs.taskDefaultNo, QList<bool>({true, true}));
    EXPECT_EQ(zdjecia(), QStringList({a, c}));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(okno->zmieniono);
    EXPECT_FALSE(kontrolka<QToolButton>("SpeedButtonU3")->isVisible());
    EXPECT_TRUE(kontrolka<QPushButton>("ButtonWstawZdjecie")->isVisible());
}

// ---- attached documents ----

TEST_F(BadanieFormTest, AddedDocumentsAreCopiedUnderNewNames)
{
    otworzZapisane(-1, QString());
    const QString pdf = writeFile(QStringLiteral("skany/Skierowanie 12.05.2024.pdf"), "%PDF-1.4");
    const QString txt = writeFile(QStringLiteral("skany/wynik"), "tekst");
    dialogs.fileNameLists.append({pdf, txt});
    // Documents are picked in one dialog whose filter holds label and pattern pairs separated by
    // "|".
    kontrolka<QPushButton>("ButtonDodajDokument")->click();
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList{"Wybierz pliki"});
    EXPECT_EQ(dialogs.fileDialogFilters,
              QStringList{"Wszystkie pliki|*.*|Pliki PDF|*.pdf|Pliki tekstowe|*.txt"});

    ASSERT_EQ(okno->dokumenty.Ilosc(), 2);
    const P_DocFile& pierwszy = okno->dokumenty.Pobierz(0);
    // Each copy is named as a braced, 36-character upper-case GUID followed by the original
    // extension. The name is the file name up to its last dot, so "Skierowanie 12.05.2024.pdf" is
    // named "Skierowanie 12.05.2024". The date is today as dd-MM-yyyy, and the copy holds the
    // original bytes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}\\.pdf$"))
                    .match(pierwszy.plik)
                    .hasMatch())
        << qPrintable(pierwszy.plik);
    EXPECT_EQ(pierwszy.nazwa, QStringLiteral("Skierowanie 12.05.2024"));
    EXPECT_EQ(pierwszy.data, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(readFile(pierwszy.PelnaSciezka()), QByteArray("%PDF-1.4"));
    // A file without an extension gets a bare braced GUID and is named after its whole file name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}$"))
                    .match(okno->dokumenty.Pobierz(1).plik)
                    .hasMatch());
    EXPECT_EQ(okno->dokumenty.Pobierz(1).nazwa, QStringLiteral("wynik"));

    auto* lista = kontrolka<QTreeWidget>("AdvListViewDokumenty");
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    // Column 1 shows the copy's full path. The last added row is selected, the remove button is
    // enabled, and the tab caption counts the documents.
    EXPECT_EQ(lista->topLevelItem(0)->text(1), pierwszy.PelnaSciezka());
    EXPECT_TRUE(lista->topLevelItem(1)->isSelected());
    EXPECT_TRUE(kontrolka<QPushButton>("ButtonUsunDokument")->isEnabled());
    auto* strony = kontrolka<QTabWidget>("PageControl1");
    EXPECT_EQ(strony->tabText(strony->indexOf(kontrolka<QWidget>("TabSheetDokumenty"))),
              QStringLiteral("Skierowania i inne dokumenty (2)"));
    EXPECT_TRUE(okno->zmieniono);

    // After a save the reloaded record holds both documents under the same file names.
    ASSERT_TRUE(okno->Zapisz());
    _ReceptyLista zapisane;
    ASSERT_TRUE(baza->WczytajBadania(pacjent.idp, zapisane));
    ASSERT_EQ(zapisane.Pobierz(0).dokumenty.Ilosc(), 2);
    EXPECT_EQ(zapisane.Pobierz(0).dokumenty.Pobierz(0).plik, pierwszy.plik);
}

TEST_F(BadanieFormTest, ADocumentThatCannotBeCopiedIsReportedAndNotAttached)
{
    otworzZapisane(-1, QString());
    // The files folder does not exist, so copying fails: the message names the source file,
    // nothing is attached, and the examination is not marked changed.
    gFolderPliki = tempPath(QStringLiteral("nie ma takiego folderu/"));
    dialogs.fileNameLists.append({writeFile(QStringLiteral("skany/a.pdf"), "x")});
    okno->DodajDokumenty();
    EXPECT_EQ(okno->dokumenty.Ilosc(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(tempPath(QStringLiteral("skany/a.pdf"))));
    EXPECT_FALSE(okno->zmieniono);

    // DolaczDokument fails the same way, returns false, and reports it with a second message.
    EXPECT_FALSE(
        okno->DolaczDokument(tempPath(QStringLiteral("skany/a.pdf")), QStringLiteral("T")));
    EXPECT_EQ(okno->dokumenty.Ilosc(), 0);
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(BadanieFormTest, AGeneratedDocumentIsNamedAfterItsTitle)
{
    otworzZapisane(-1, QString());
    const QString pdf = writeFile(QStringLiteral("praca/dokument.pdf"), "%PDF");
    // The title stays as the document is titled; only its file gets a safe
    // name.
    const QStringList tytuly = {
        QStringLiteral("Skierowanie do szpitala 12.05.2024 / pilne: \"OIOM\""),
        RodzajDokumentuNr(3).tytul,
    };
    for (const QString& tytul : tytuly)
        ASSERT_TRUE(okno->DolaczDokument(pdf, tytul));
    ASSERT_EQ(okno->dokumenty.Ilosc(), 2);
    EXPECT_EQ(okno->dokumenty.Pobierz(0).nazwa, tytuly.at(0));
    EXPECT_EQ(okno->dokumenty.Pobierz(1).nazwa,
              QStringLiteral("INFORMACJA DLA LEKARZA KIERUJACEGO/POZ"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(okno->dokumenty.Pobierz(i).plik.endsWith(QStringLiteral("}.pdf")));
        EXPECT_FALSE(okno->dokumenty.Pobierz(i).plik.contains(u'/'));
    }
    // And so it is read back from the data file.
    P_DocFiles odczytane;
    // The names survive the DoTekstu and ZTekstu text round trip of the documents list unchanged.
    odczytane.ZTekstu(okno->dokumenty.DoTekstu());
    EXPECT_EQ(odczytane.Pobierz(0).nazwa, tytuly.at(0));
    EXPECT_EQ(odczytane.Pobierz(1).nazwa, tytuly.at(1));
    EXPECT_TRUE(okno->zmieniono);
}

TEST_F(BadanieFormTest, RenamingOpeningAndRemovingDocuments)
{
    // The first document's file exists in gFolderPliki and the second's does not, to try opening
    // both.
    const QString plik =
        writeFile(gFolderPliki + "{11111111-2222-3333-4444-555555555555}.pdf", "x");
    P_DocFile istniejacy;
    istniejacy.plik = QFileInfo(plik).fileName();
    istniejacy.nazwa = QStringLiteral("Wynik");
    P_DocFile brakujacy;
    brakujacy.plik = QStringLiteral("{99999999-2222-3333-4444-555555555555}.pdf");
    brakujacy.nazwa = QStringLiteral("Zgubiony");
    otworzZapisane(-1, QString());
    okno->dokumenty.Dodaj(istniejacy);
    okno->dokumenty.Dodaj(brakujacy);
    // Refreshing with −1 selects no row, so renaming is disabled until a row is current.
    okno->OdswiezDokumenty(-1);
    auto* strony = kontrolka<QTabWidget>("PageControl1");
    strony->setCurrentWidget(kontrolka<QWidget>("TabSheetDokumenty"));
    auto* lista = kontrolka<QTreeWidget>("AdvListViewDokumenty");
    EXPECT_FALSE(kontrolka<QPushButton>("ButtonZmienNazwe")->isEnabled());

    lista->setCurrentItem(lista->topLevelItem(0));
    EXPECT_TRUE(kontrolka<QPushButton>("ButtonZmienNazwe")->isEnabled());

    // In-place edits: an empty name and the same name change nothing.
    for (const QString& tekst : {QString(), QStringLiteral("Wynik")}) {
        lista->topLevelItem(0)->setText(0, tekst);
        EXPECT_EQ(okno->dokumenty.Pobierz(0).nazwa, QStringLiteral("Wynik"));
        EXPECT_EQ(lista->topLevelItem(0)->text(0), QStringLiteral("Wynik"));
        EXPECT_FALSE(okno->zmieniono);
    }
    // A name typed into the rename editor and confirmed with Return renames the document and marks
    // the examination changed.
    kontrolka<QPushButton>("ButtonZmienNazwe")->click();
    auto* edytor = lista->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edytor, nullptr);
    edytor->setText(QStringLiteral("Morfologia"));
    QTest::keyClick(edytor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the edit from its event queue
    EXPECT_EQ(okno->dokumenty.Pobierz(0).nazwa, QStringLiteral("Morfologia"));
    EXPECT_TRUE(okno->zmieniono);

    lista->setCurrentItem(lista->topLevelItem(0));
    kontrolka<QPushButton>("ButtonOtworzDokument")->click();
    // Opening an existing file passes its full path to the opener; a missing one gives a message
    // with its path instead.
    EXPECT_EQ(dialogs.opened, QStringList{plik});

    lista->setCurrentItem(lista->topLevelItem(1));
    kontrolka<QPushButton>("ButtonOtworzDokument")->click();
    EXPECT_EQ(dialogs.messages,
              QStringList{"Brak pliku na dysku:\n\n" + gFolderPliki + brakujacy.plik});

    lista->setCurrentItem(lista->topLevelItem(0));
    // The first removal is refused and the second accepted; the same question is asked both times,
    // and the removed document's file stays on disk.
    dialogs.answers = {Answer::No, Answer::Yes};
    kontrolka<QPushButton>("ButtonUsunDokument")->click();
    EXPECT_EQ(okno->dokumenty.Ilosc(), 2);
    kontrolka<QPushButton>("ButtonUsunDokument")->click();
    EXPECT_EQ(dialogs.questions, QStringList({"Czy chcesz usunąć wybrany dokument?",
                                              "Czy chcesz usunąć wybrany dokument?"}));
    ASSERT_EQ(okno->dokumenty.Ilosc(), 1);
    EXPECT_EQ(okno->dokumenty.Pobierz(0).nazwa, QStringLiteral("Zgubiony"));
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(plik));
}

// A name still being typed in the list is part of what the window holds:
// closing asks about it and saving stores it.
TEST_F(BadanieFormTest, ANameStillBeingTypedIsNotLostOnClosing)
{
    // The name is typed but not committed: closing still asks, and Yes stores the typed name with
    // the examination.
    auto* edytor = edytorNazwyDokumentu();
    ASSERT_NE(edytor, nullptr);
    edytor->setText(QStringLiteral("Morfologia"));

    dialogs.answers = {Answer::Yes};
    kontrolka<QToolButton>("AdvGlowButton1")->click();
    EXPECT_EQ(dialogs.questions, QStringList{PytanieZamkniecia});
    EXPECT_FALSE(okno->isVisible());
    _ReceptyLista zapisane;
    ASSERT_TRUE(baza->WczytajBadania(pacjent.idp, zapisane));
    ASSERT_EQ(zapisane.Ilosc(), 1);
    ASSERT_EQ(zapisane.Pobierz(0).dokumenty.Ilosc(), 1);
    EXPECT_EQ(zapisane.Pobierz(0).dokumenty.Pobierz(0).nazwa, QStringLiteral("Morfologia"));
}

// "Recepty" opens the prescription window for the patient, the profile and
// this examination; the drugs written there are offered for the conclusions.
TEST_F(BadanieFormTest, ReceptyWystawiaReceptyDoBadaniaIProponujaLekiDoWnioskow)
{
    _ReceptaWystawcaInfo p;
    p.PROFIL_NAZWA = QStringLiteral("Gabinet");
    // Loads the profile named "Gabinet", which must be profile 1, and gives the D_SWIAD rows
    // profile type 1 before the examination is opened.
    ASSERT_TRUE(baza->WczytajProfil(p, -1, true));
    ASSERT_EQ(p.ids, 1);
    QSqlQuery(baza->ADOBaza.database()).exec(QStringLiteral("update D_SWIAD set TYP_PROFILU=1"));
    otworzNowe(-1);
    // These flags must reach the prescription window, which the timer checks once the window is
    // modal.
    okno->statusRecepty.statusDN = true;
    okno->statusRecepty.brakUprawnien = true;

    TFormWystawRecepte* recepty = okno->FormWystawRecepte();
    TFormDaneRecepty* dane = recepty->FormDaneRecepty();
    bool sprawdzono = false;
    // The timer fires inside the prescription window's modal loop. The inner timer is queued
    // before the new-prescription click, so it runs once the data window is modal; it fills only
    // the name fields of that window itself, not of windows opened from it, then saves.
    QTimer::singleShot(0, recepty, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), recepty);
        EXPECT_TRUE(recepty->statusDN);
        EXPECT_TRUE(recepty->brakUprawnien);
        EXPECT_EQ(recepty->idBadania, badanie.id);
        EXPECT_TRUE(
            recepty->findChild<QPushButton*>(QStringLiteral("ButtonWybierzPacjenta"))->isHidden());
        QTimer::singleShot(0, dane, [&] {
            for (QLineEdit* e : dane->findChildren<QLineEdit*>(QStringLiteral("AdvEditNazwa")))
                if (e->window() == dane)
                    e->setText(QStringLiteral("Amotaks"));
            for (QPushButton* b : dane->findChildren<QPushButton*>(QStringLiteral("BitBtn1")))
                b->click();
            dane->findChild<QPushButton*>(QStringLiteral("ButtonZapisz"))->click();
        });
        recepty->findChild<QPushButton*>(QStringLiteral("AdvGlowButtonNowaRecepta"))->click();
        // Recorded before reject so the outer test can check that exactly one prescription was
        // written.
        sprawdzono = recepty->recepty.Ilosc() == 1;
        recepty->reject();
    });
    // Yes answers the question about putting the prescribed drugs into the conclusions, which must
    // then start with "Przepisano leki:" and the drug's name.
    dialogs.answers = {DialogService::Answer::Yes};
    kontrolka<QToolButton>(QStringLiteral("AdvGlowButtonRecepty"))->click();
    EXPECT_TRUE(sprawdzono);
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Czy wstawić przepisane leki do pola Wnioski (zalecenia)?"));
    const QString wnioski = kontrolka<QPlainTextEdit>(QStringLiteral("MemoWnioski"))->toPlainText();
    EXPECT_TRUE(wnioski.startsWith(QStringLiteral("Przepisano leki:\nAmotaks")))
        << qPrintable(wnioski);
    EXPECT_TRUE(okno->wystawionoRecepty);
    QSqlQuery q(baza->ADOBaza.database());
    // The stored prescription is linked to this examination's id, and its permissions column holds
    // "DN", matching statusDN.
    ASSERT_TRUE(q.exec(QStringLiteral("select id_badRecepta, uprawnienia from D_RECEPTA")) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), badanie.id);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("DN"));
}

// ---- dictionaries and medical documents ----

namespace
{

// Stores one dictionary item of the given type; a failed store ends only this helper, with a
// recorded failure.
void dodajDoSlownika(TDataModuleFak& baza, const QString& typ, const QString& nazwa)
{
    SL_Item p;
    p.typ = typ;
    p.nazwa = nazwa;
    ASSERT_TRUE(baza.ZapiszPozycjeSlownika(p, 0));
}

// Returns a step that clicks every row whose first column equals one of the texts, then presses
// "Wybierz"; a text with no matching row is skipped without a failure.
std::function<void(TFormSlownikWybor&)> zaznaczIWybierz(const QStringList& teksty)
{
    return [teksty](TFormSlownikWybor& slownik) {
        EXPECT_TRUE(slownik.isVisible());
        auto* lista = slownik.findChild<QTreeWidget*>(QStringLiteral("ListViewWizyty"));
        for (const QString& tekst : teksty) {
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                if (lista->topLevelItem(i)->text(0) == tekst)
                    slownik.ListViewWizytyClick(lista->topLevelItem(i));
            }
        }
        slownik.findChild<QPushButton*>(QStringLiteral("ButtonWybierz"))->click();
    };
}

} // namespace

TEST_F(BadanieFormTest, TheDictionaryButtonsFillTheirFields)
{
    // Row 1 uses the ICD10 dictionary and row 2 FR_Uwagi; WENDORA items feed the conclusions.
    gBadaniaTypyLista.Dodaj(
        szablon(QStringLiteral("Rozpoznanie ICD-10"), QStringLiteral("Uwagi"), QString()));
    dodajDoSlownika(*baza, QStringLiteral("ICD10"), QStringLiteral("A00 Cholera"));
    dodajDoSlownika(*baza, QStringLiteral("ICD10"), QStringLiteral("B01.1 Ospa wietrzna"));
    dodajDoSlownika(*baza, QStringLiteral("FR_Uwagi"), QStringLiteral("pilne"));
    dodajDoSlownika(*baza, QStringLiteral("WENDORA"), QStringLiteral("Kontrola za rok"));
    dodajDoSlownika(*baza, QStringLiteral("WENDORA"), QStringLiteral("Dieta"));
    otworzNowe(IdSzablonu);
    kontrolka<QLineEdit>("AdvEditPole1")->setText(QStringLiteral("K21"));
    kontrolka<QPlainTextEdit>("MemoWnioski")->setPlainText(QStringLiteral("Leki:\n\nbrak"));
    // Cleared so that the later check of zmieniono shows the dictionaries themselves marked the
    // change.
    okno->UstawZmiany(false);

    KrokiOkien kroki;
    // KrokiOkien runs one step for each dialog as it opens, in the order added, here matched to
    // the three button clicks below.
    kroki.potem<TFormSlownikWybor>([](TFormSlownikWybor& slownik) {
        EXPECT_EQ(slownik.typSlownika, QStringLiteral("ICD10"));
        EXPECT_EQ(slownik.podpisSlownika, QStringLiteral("Rozpoznanie ICD-10"));
        zaznaczIWybierz({QStringLiteral("A00 Cholera"), QStringLiteral("B01.1 Ospa wietrzna")})(
            slownik);
    });
    kroki.potem<TFormSlownikWybor>([](TFormSlownikWybor& slownik) {
        EXPECT_EQ(slownik.typSlownika, QStringLiteral("FR_Uwagi"));
        zaznaczIWybierz({QStringLiteral("pilne")})(slownik);
    });
    kroki.potem<TFormSlownikWybor>([](TFormSlownikWybor& slownik) {
        EXPECT_EQ(slownik.typSlownika, QStringLiteral("WENDORA"));
        EXPECT_EQ(slownik.podpisSlownika, QStringLiteral("Zalecenia"));
        zaznaczIWybierz({QStringLiteral("Kontrola za rok"), QStringLiteral("Dieta")})(slownik);
    });
    kroki.start();
    kontrolka<QToolButton>("SpeedButton2")->click();
    kontrolka<QToolButton>("SpeedButton3")->click();
    QPlainTextEdit* wnioski = kontrolka<QPlainTextEdit>("MemoWnioski");
    // The cursor is put at the end of the conclusions before their dictionary opens, so the chosen
    // items go after the existing text.
    QTextCursor kursor = wnioski->textCursor();
    kursor.movePosition(QTextCursor::End);
    wnioski->setTextCursor(kursor);
    kontrolka<QToolButton>("SpeedButton1")->click();
    ASSERT_TRUE(kroki.wykonane());

    // Only the code before each item's first space is taken, joined with ", " and added after the
    // field's text and a space: "K21" becomes "K21 A00, B01.1". The empty row 2 simply takes
    // "pilne".
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole1")->text(), QStringLiteral("K21 A00, B01.1"));
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole2")->text(), QStringLiteral("pilne"));
    // Each chosen item goes on its own line, and the blank line that was in "Leki:\n\nbrak" is
    // gone.
    EXPECT_EQ(wnioski->toPlainText(), QStringLiteral("Leki:\nbrak\nKontrola za rok\nDieta"));
    EXPECT_TRUE(okno->zmieniono);
}

TEST_F(BadanieFormTest, AGeneratedDocumentIsAttachedAsAPdf)
{
    otworzZapisane(-1, QString());
    // The profile fields give the generated report its header.
    okno->profil.ids = 1;
    okno->profil.naglowek = QStringLiteral("Gabinet");
    dialogs.answers = {Answer::Yes};
    QString tytul;
    KrokiOkien kroki;
    // Saving in the generator shows a preview, which is closed, and then returns to the generator,
    // which is closed too; the title read here names the attached document.
    kroki.potem<TFormRaportGen>([&](TFormRaportGen& generator) {
        tytul = generator.WartoscPola(QStringLiteral("TYT"));
        EXPECT_TRUE(generator.WartoscPola(QStringLiteral("DD_TRESC"))
                        .startsWith(QStringLiteral("NFZ nie potwierdza Pani/Pana uprawnienia")));
        generator.ButtonZapiszClick();
    });
    kroki.potem<TfrmPreview>([](TfrmPreview& podglad) { podglad.reject(); });
    kroki.potem<TFormRaportGen>([](TFormRaportGen& generator) { generator.reject(); });
    kroki.start();
    // Report 11 is the patient information, and Yes to the attach question adds it as one PDF
    // named after its title.
    okno->ObslugaRaportu(11);
    ASSERT_TRUE(kroki.wykonane());
    EXPECT_EQ(tytul, QStringLiteral("Informacja dla pacjenta"));
    EXPECT_EQ(
        dialogs.questions,
        QStringList{QStringLiteral("Czy chcesz dołączyć utworzony dokument do danych pacjenta??")});

    ASSERT_EQ(okno->dokumenty.Ilosc(), 1);
    const P_DocFile& dokument = okno->dokumenty.Pobierz(0);
    EXPECT_EQ(dokument.nazwa, QStringLiteral("Informacja dla pacjenta"));
    EXPECT_TRUE(dokument.plik.endsWith(QStringLiteral("}.pdf")));
    EXPECT_TRUE(okno->zmieniono);
    // When pdftotext is available, the PDF's text must contain the title and the patient's surname
    // line; otherwise this check is skipped.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {dokument.PelnaSciezka(), QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString tekst = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Informacja dla pacjenta"))) << qPrintable(tekst);
        EXPECT_TRUE(tekst.contains(QStringLiteral("Nazwisko: Żak")));
    }
}

TEST_F(BadanieFormTest, NothingIsAttachedUnlessADocumentWasGeneratedAndWanted)
{
    otworzZapisane(-1, QString());
    KrokiOkien kroki;
    // Report 8 is closed without saving, so nothing is asked. Report 1 is saved but No is
    // answered, so one question is asked and nothing is attached.
    kroki.potem<TFormRaportGen>([](TFormRaportGen& generator) {
        EXPECT_EQ(generator.windowTitle(), QStringLiteral("Skierowanie do szpitala"));
        generator.reject();
    });
    // Generated, but the user does not want it attached.
    kroki.potem<TFormRaportGen>([](TFormRaportGen& generator) { generator.ButtonZapiszClick(); });
    kroki.potem<TfrmPreview>([](TfrmPreview& podglad) { podglad.reject(); });
    kroki.potem<TFormRaportGen>([](TFormRaportGen& generator) { generator.reject(); });
    kroki.start();
    okno->ObslugaRaportu(8);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    dialogs.answers = {Answer::No};
    okno->ObslugaRaportu(1);
    ASSERT_TRUE(kroki.wykonane());
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(okno->dokumenty.Ilosc(), 0);
    EXPECT_FALSE(okno->zmieniono);
}

TEST_F(BadanieFormTest, ADocumentThatCannotBeStoredLeavesNothingAttached)
{
    otworzZapisane(-1, QString());
    // With the files folder missing, the generated PDF cannot be stored: a message ends with the
    // given sentence and nothing is attached or marked changed.
    gFolderPliki = tempPath(QStringLiteral("nie ma takiego folderu/"));
    dialogs.answers = {Answer::Yes};
    KrokiOkien kroki;
    kroki.potem<TFormRaportGen>([](TFormRaportGen& generator) { generator.ButtonZapiszClick(); });
    kroki.potem<TfrmPreview>([](TfrmPreview& podglad) { podglad.reject(); });
    kroki.potem<TFormRaportGen>([](TFormRaportGen& generator) { generator.reject(); });
    kroki.start();
    okno->ObslugaRaportu(2);
    ASSERT_TRUE(kroki.wykonane());
    EXPECT_EQ(okno->dokumenty.Ilosc(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().endsWith(
        QStringLiteral("Dokument nie został dołączony do badania.")));
    EXPECT_FALSE(okno->zmieniono);
}

// Ctrl+S saves as "Zapisz" does, from the description as from any field, and
// only when "Zapisz" would.
TEST_F(BadanieFormTest, CtrlSSavesAsZapiszDoes)
{
    otworzNowe(IdSzablonu);
    QApplication::setActiveWindow(okno.get());
    auto* opis = kontrolka<QTextEdit>("RichEdit1");
    opis->setFocus();
    QTest::keyClicks(opis, "Bez zmian");
    ASSERT_TRUE(okno->zmieniono);
    // Ctrl+S in the description saves as the save button would and leaves the typed text in the
    // editor.
    QTest::keyClick(opis, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(okno->zapisano);
    EXPECT_FALSE(okno->zmieniono);
    EXPECT_TRUE(opisWBazie(badanie.id).contains("Bez zmian"));
    EXPECT_EQ(opis->toPlainText(), QStringLiteral("Bez zmian"));

    // Nothing changed since: nothing written.
    wykonaj(QStringLiteral("update D_BADANIA set opis='obcy' where idbad=%1").arg(badanie.id));
    QTest::keyClick(kontrolka<QLineEdit>("LabeledEditNazwaWydruk"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(opisWBazie(badanie.id), QStringLiteral("obcy"));

    auto* wnioski = kontrolka<QPlainTextEdit>("MemoWnioski");
    wnioski->setFocus();
    QTest::keyClicks(wnioski, "Kontrola");
    // Ctrl+S from the conclusions saves the new text and clears the change flag.
    QTest::keyClick(wnioski, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(opisWBazie(badanie.id).contains("Kontrola"));
    EXPECT_FALSE(okno->zmieniono);
}

// Ctrl+S in a document name still being typed stores the name, as closing
// with "Tak" does, though nothing else was changed.
TEST_F(BadanieFormTest, CtrlSStoresANameStillBeingTyped)
{
    auto* edytor = edytorNazwyDokumentu();
    ASSERT_NE(edytor, nullptr);
    edytor->setFocus();
    edytor->selectAll();
    QTest::keyClicks(edytor, "Morfologia");
    // The typed name alone does not set zmieniono, yet Ctrl+S in the editor stores it, as closing
    // with Yes does.
    ASSERT_FALSE(okno->zmieniono);

    QTest::keyClick(edytor, Qt::Key_S, Qt::ControlModifier);
    _ReceptyLista zapisane;
    ASSERT_TRUE(baza->WczytajBadania(pacjent.idp, zapisane));
    ASSERT_EQ(zapisane.Ilosc(), 1);
    ASSERT_EQ(zapisane.Pobierz(0).dokumenty.Ilosc(), 1);
    EXPECT_EQ(zapisane.Pobierz(0).dokumenty.Pobierz(0).nazwa, QStringLiteral("Morfologia"));
    EXPECT_FALSE(okno->zmieniono);
}
