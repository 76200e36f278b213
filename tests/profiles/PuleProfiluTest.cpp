/*
 * Tests how the provider profile window lists, adds, edits, deletes and imports
 * prescription-number pools, and how it stores a stamp picture, against a file-backed test
 * database. Pools are written straight into D_PULE with pula or imported through the window: a
 * file name is queued on the dialogs object, gdyOtwarte schedules a zero-delay timer, and the next
 * click opens a modal summary dialog whose event loop runs that callback. Once the click returns,
 * the tests check the pool list, the D_PULE row count, the messages and questions that dialogs
 * recorded, and the remembered ReceptyPath folder. Answers and file names on dialogs are used in
 * queue order, so they are set before the click that consumes them.
 */
#include "NumeryTestowe.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaEdycja.h"
#include "prescriptions/PuleWBazie.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <zip.h>

#include <functional>
#include <memory>

namespace
{

// A layout-2 file: two doctors' pads, the second number with a wrong check digit.
QByteArray plikRecept()
{
    // The first lekarz has three numbers and the attributes that the summary labels show, and the
    // second has two numbers and no attributes, so the summary counts 2 pads and 5 prescriptions;
    // the first pad still yields the pool numer(1) to numer(3) with a count of 3.
    return QStringLiteral("<recepty><lekarz imie=\"Jan\" nazwisko=\"Nowak\" pesel=\"85123112346\">"
                          "<n>%1</n><n>%2</n><n>%3</n></lekarz>"
                          "<lekarz><n>%4</n><n>%5</n></lekarz></recepty>")
        .arg(numer(1), zlaCyfra(numer(2)), numer(3), numer(50), numer(51))
        .toUtf8();
}

void zapiszZip(const QString& sciezka, const char* nazwa, const QByteArray& dane)
{
    // ZIP_TRUNCATE empties any archive already at that path, so the result holds just this one
    // entry.
    int blad = 0;
    zip_t* archiwum =
        zip_open(QFile::encodeName(sciezka).constData(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    ASSERT_NE(archiwum, nullptr);
    // With freep 0, libzip does not take ownership of the bytes, so dane has to stay alive until
    // zip_close writes them, which happens before this function returns; the ASSERTs here return
    // only from this helper.
    zip_source_t* zrodlo =
        zip_source_buffer(archiwum, dane.constData(), zip_uint64_t(dane.size()), 0);
    ASSERT_GE(zip_file_add(archiwum, nazwa, zrodlo, 0), 0);
    ASSERT_EQ(zip_close(archiwum), 0);
}

} // namespace

class PuleProfiluTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        gSciezkaDokumentow = tempPath(QStringLiteral("dokumenty/"));
        QDir().mkpath(gSciezkaDokumentow);
        profil = nowyProfil(QStringLiteral("Gabinet"));
        // The messages are cleared after the profile is created, so each test's message checks
        // count only what its own steps produce.
        dialogs.messages.clear();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("kestrin.kvz"); }

    void TearDown() override
    {
        okno.reset();
        TestZBaza::TearDown();
    }

    // WczytajProfil with id -1 and true is used to create a profile with that name; its new id is
    // read back from p.ids.
    int nowyProfil(const QString& nazwa)
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        EXPECT_TRUE(baza->WczytajProfil(p, -1, true));
        return p.ids;
    }

    int pula(int idProfilu, const QString& p, const QString& o, const QString& b,
             const QString& data, bool aktywna = true)
    {
        // numerB holds the last number handed out and is left empty when none was; with numerP
        // numer(1), numerO numer(100) and numerB numer(40), the list shows 60 still to use.
        return int(baza->ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1,
                                      {{QStringLiteral("id_profil"), idProfilu},
                                       {QStringLiteral("numerP"), p},
                                       {QStringLiteral("numerO"), o},
                                       {QStringLiteral("numerB"), b},
                                       {QStringLiteral("aktywna"), aktywna ? 1 : 0},
                                       {QStringLiteral("data"), data}}));
    }

    void otworz(int ids, int tryb = 4)
    {
        okno = std::make_unique<TFormSwiadczeniodawca>();
        ASSERT_TRUE(baza->WczytajProfil(okno->profil, ids, false));
        okno->PokazDane(tryb);
        okno->show();
    }

    template <typename T = QPushButton> T* pole(const char* nazwa)
    {
        // A missing control fails the test with its name in the message; the null pointer is still
        // returned.
        T* p = okno->findChild<T*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }

    QTreeWidget* lista() { return pole<QTreeWidget>("ListViewPule"); }

    QList<QStringList> wiersze()
    {
        QList<QStringList> w;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            QStringList r;
            // Only the first six columns are read, matching the six headers checked in the list
            // test.
            for (int k = 0; k < 6; ++k)
                r.append(lista()->topLevelItem(i)->text(k));
            w.append(r);
        }
        return w;
    }

    void kliknij(const char* nazwa) { QTest::mouseClick(pole(nazwa), Qt::LeftButton); }

    // Runs obsluz once the modal dialog the next click opens is shown.
    void gdyOtwarte(std::function<void()> obsluz) { QTimer::singleShot(0, okno.get(), obsluz); }

    int liczbaPul()
    {
        // Gives -1 when the count query returns no row; finish releases ADOQuery's result before
        // the next statement uses it.
        EXPECT_TRUE(baza->WykonajSQL(QStringLiteral("select count(*) from D_PULE"), true));
        const int n = baza->ADOQuery.next() ? baza->ADOQuery.value(0).toInt() : -1;
        baza->ADOQuery.finish();
        return n;
    }

    // Imports a file through the window, ticking the pads with "+".
    void importuj(const QString& plik, bool wszystkie = true)
    {
        // The file name is queued before the click because the window takes it from dialogs when
        // it asks for a file.
        dialogs.fileNames.append(plik);
        gdyOtwarte([this, wszystkie] {
            TFormPodsumowanieW* podsumowanie = okno->FormPodsumowanieW();
            // When the file is refused before any summary opens, the callback does nothing and the
            // messages are left for the test to check.
            if (!podsumowanie->isVisible())
                return;
            // If the summary is still open after Button3, as when no pad could be ticked,
            // rejecting it ends its modal loop so the click in importuj returns.
            if (wszystkie)
                QTest::mouseClick(podsumowanie->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            QTest::mouseClick(podsumowanie->findChild<QPushButton*>("Button3"), Qt::LeftButton);
            if (podsumowanie->isVisible())
                podsumowanie->reject();
        });
        kliknij("ButtonImportuj");
    }

    int profil = -1;
    std::unique_ptr<TFormSwiadczeniodawca> okno;
};

TEST_F(PuleProfiluTest, ListShowsThisProfilesUsablePoolsNewestFirstWithCorrectedNumbers)
{
    const int inny = nowyProfil(QStringLiteral("Inny"));
    // There are four pools: an active one with numer(40) handed out, an inactive one whose numbers
    // have wrong check digits, one whose first number is cut to 20 characters, and one owned by
    // another profile. Only the first two are listed.
    pula(profil, numer(1), numer(100), numer(40), QStringLiteral("2024-01-02 08:30:00"));
    pula(profil, zlaCyfra(numer(201)), zlaCyfra(numer(210)), QString(),
         QStringLiteral("2024-06-30 17:45:00"), false);
    pula(profil, numer(1).left(20), numer(100), QString(), QStringLiteral("2024-07-01 00:00:00"));
    pula(inny, numer(301), numer(310), QString(), QStringLiteral("2024-08-01 00:00:00"));
    otworz(profil);

    auto* karty = pole<QTabWidget>("PageControlOgolne");
    EXPECT_EQ(karty->tabText(karty->indexOf(okno->findChild<QWidget*>("TabSheetPule"))),
              QStringLiteral("  Pule numerów recept  "));
    QStringList naglowki;
    for (int k = 0; k < lista()->columnCount(); ++k)
        naglowki.append(lista()->headerItem()->text(k));
    EXPECT_EQ(naglowki, QStringList({"Data", "Numer pierwszej recepty", "Numer ostatniej recepty",
                                     "Ilość", "Do użycia", "Aktywna"}));
    // Pools are listed newest first, with dates shown as day-month-year plus hours and minutes,
    // and the wrong check digits appear corrected. numer(201) to numer(210) counts 10 with all 10
    // to use, since numerB is empty. numer(1) to numer(100) counts 100 with 100 − 40 = 60 to use.
    // '+' marks only the active pool.
    EXPECT_EQ(wiersze(),
              QList<QStringList>({{"30-06-2024 17:45", numer(201), numer(210), "10", "10", ""},
                                  {"02-01-2024 08:30", numer(1), numer(100), "100", "60", "+"}}));
    // Edit and delete stay disabled until a row is selected; item 1 is the older, active pool.
    EXPECT_FALSE(pole("ButtonEdytuj")->isEnabled());
    EXPECT_FALSE(pole("ButtonUsun")->isEnabled());
    lista()->setCurrentItem(lista()->topLevelItem(1));
    EXPECT_TRUE(pole("ButtonEdytuj")->isEnabled());
    EXPECT_TRUE(pole("ButtonUsun")->isEnabled());
}

TEST_F(PuleProfiluTest, PoolAddedByHandAppearsInTheList)
{
    otworz(profil);
    // The add dialog is filled with numer(11) and numer(30) and confirmed, so the list gains one
    // pool counting 30 − 11 + 1 = 20, all of them to use.
    gdyOtwarte([this] {
        TFormPulaDodaj* d = okno->FormPulaDodaj();
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nowa pula"));
        d->findChild<QLineEdit*>("AdvEditNazwaNumer1")->setText(numer(11));
        d->findChild<QLineEdit*>("AdvEditNazwaNumerO")->setText(numer(30));
        QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    });
    kliknij("ButtonDodaj");
    ASSERT_EQ(wiersze().size(), 1);
    EXPECT_EQ(wiersze().first().mid(1), QStringList({numer(11), numer(30), "20", "20", "+"}));
}

TEST_F(PuleProfiluTest, EditOpensTheSelectedPoolAndDeleteAsksFirst)
{
    const int id = pula(profil, numer(1), numer(10), QString(), QStringLiteral("2024-01-01"));
    otworz(profil);
    lista()->setCurrentItem(lista()->topLevelItem(0));
    gdyOtwarte([this] {
        TFormPulaDodaj* d = okno->FormPulaDodaj();
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Edycja puli"));
        EXPECT_EQ(d->findChild<QLineEdit*>("AdvEditNazwaNumer1")->text(), numer(1));
        // One click on SpeedButtonNext before saving leaves 9 of the numbers numer(1) to numer(10)
        // to use, so one number counts as handed out.
        QTest::mouseClick(d->findChild<QAbstractButton*>("SpeedButtonNext"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    });
    kliknij("ButtonEdytuj");
    EXPECT_EQ(wiersze().first()[4], QStringLiteral("9"));

    lista()->setCurrentItem(lista()->topLevelItem(0));
    // Answers are used in order: No keeps the pool on the first delete and Yes removes it on the
    // second. Both questions carry the same text, naming one number handed out.
    dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
    kliknij("ButtonUsun");
    EXPECT_EQ(liczbaPul(), 1);
    kliknij("ButtonUsun");
    EXPECT_EQ(
        dialogs.questions,
        QStringList(2, QStringLiteral("Czy chcesz usunąć wybraną pulę?\n\nPula wydała już 1 "
                                      "numer recepty. Jeśli jej bloczek zostanie zaimportowany "
                                      "ponownie, numery wydrukowane na pustych blankietach "
                                      "recept zostaną wydane jeszcze raz.")));
    EXPECT_EQ(liczbaPul(), 0);
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    // With the last pool gone nothing is selected, so delete is disabled again.
    EXPECT_FALSE(pole("ButtonUsun")->isEnabled());
    Q_UNUSED(id);
}

// Numbers on prescriptions are passed over by any pool, those printed on
// blank forms only by the pool that gave them: the user is told before the
// pool goes.
TEST_F(PuleProfiluTest, DeletingAPoolSaysHowManyNumbersItHandedOut)
{
    const QString uwaga = QStringLiteral(". Jeśli jej bloczek zostanie zaimportowany ponownie, "
                                         "numery wydrukowane na pustych blankietach recept "
                                         "zostaną wydane jeszcze raz.");
    const QString pytanie = QStringLiteral("Czy chcesz usunąć wybraną pulę?");
    struct Przypadek {
        qint64 ostatni; // 0: nothing handed out
        QString tekst;
    };
    // The cases cover the Polish noun forms: 1 gives 'numer recepty', 3 and 22 give 'numery
    // recept', and 12 and 25 give 'numerów recept'. With ostatni 0, numerB stays empty and only
    // the bare question is asked.
    const QList<Przypadek> przypadki = {
        {0, pytanie},
        {1, pytanie + QStringLiteral("\n\nPula wydała już 1 numer recepty") + uwaga},
        {3, pytanie + QStringLiteral("\n\nPula wydała już 3 numery recept") + uwaga},
        {12, pytanie + QStringLiteral("\n\nPula wydała już 12 numerów recept") + uwaga},
        {22, pytanie + QStringLiteral("\n\nPula wydała już 22 numery recept") + uwaga},
        {25, pytanie + QStringLiteral("\n\nPula wydała już 25 numerów recept") + uwaga},
    };
    for (const Przypadek& p : przypadki) {
        // The table is emptied and the window opened again for each case, so the single pool is
        // always item 0.
        ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("delete from D_PULE"), false));
        pula(profil, numer(1), numer(40), p.ostatni ? numer(p.ostatni) : QString(),
             QStringLiteral("2024-01-01"));
        otworz(profil);
        lista()->setCurrentItem(lista()->topLevelItem(0));
        dialogs.questions.clear();
        // Answering No keeps the pool, so the count stays 1 until the next case deletes it by SQL.
        dialogs.answers = {DialogService::Answer::No};
        kliknij("ButtonUsun");
        EXPECT_EQ(dialogs.questions, QStringList(p.tekst)) << p.ostatni;
        EXPECT_EQ(liczbaPul(), 1);
    }
    // A list pool counts its items up to the last one handed out.
    ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("delete from D_PULE"), false));
    // REC_LISTA holds numer(9), numer(7) and numer(5) in that order, and numerB is numer(7), the
    // second entry, so the question names 2 numbers. numerP and numerO are the list's first and
    // last entries.
    ASSERT_GE(baza->ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1,
                                 {{QStringLiteral("id_profil"), profil},
                                  {QStringLiteral("numerP"), numer(9)},
                                  {QStringLiteral("numerO"), numer(5)},
                                  {QStringLiteral("numerB"), numer(7)},
                                  {QStringLiteral("aktywna"), 1},
                                  {QStringLiteral("REC_LISTA"),
                                   QStringList({numer(9), numer(7), numer(5)}).join(u',')}}),
              0);
    otworz(profil);
    lista()->setCurrentItem(lista()->topLevelItem(0));
    dialogs.questions.clear();
    dialogs.answers = {DialogService::Answer::Yes};
    kliknij("ButtonUsun");
    EXPECT_EQ(dialogs.questions,
              QStringList(pytanie + QStringLiteral("\n\nPula wydała już 2 numery recept") + uwaga));
    EXPECT_EQ(liczbaPul(), 0);
}

// Two workstations import the same file: the pads the other one stored
// while the summary was open are named, and the folder is remembered only
// when this import stored something.
TEST_F(PuleProfiluTest, PadsStoredByAnotherCopyMeanwhileAreNamed)
{
    struct Przypadek {
        QList<int> wDrugiej; // pads the other copy stores
        QString komunikat;
        bool folderZapamietany;
    };
    const QString juz = QStringLiteral(": już zaimportowana (profil: Gabinet)");
    const QList<Przypadek> przypadki = {
        {{0, 1},
         QStringLiteral("Żadna pula nie została dodana.\nNie zapisano:\nPula numerów 1") + juz +
             QStringLiteral("\nPula numerów 2") + juz,
         false},
        {{1}, QStringLiteral("Dodane pule: 1.\nNie zapisano:\nPula numerów 2") + juz, true},
    };
    const QString plik = writeFile(QStringLiteral("nfz/recepty.xml"), plikRecept());
    for (const Przypadek& p : przypadki) {
        ASSERT_TRUE(baza->WykonajSQL(QStringLiteral("delete from D_PULE"), false));
        // ReceptyPath is reset for each case, so the last check shows whether this import changed
        // it to the file's folder.
        ReceptyPath = tempPath();
        dialogs.messages.clear();
        otworz(profil);
        dialogs.fileNames.append(plik);
        // The callback ticks both pads, then lets a second connection to the same database store
        // the pads listed in wDrugiej from the window's own wniosek, and only then confirms with
        // Button3.
        gdyOtwarte([&] {
            TFormPodsumowanieW* d = okno->FormPodsumowanieW();
            QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            {
                // The other workstation: its own connection to the same file.
                TDataModuleFak druga;
                // The second module is destroyed at the closing brace, before Button3 is clicked.
                ASSERT_TRUE(druga.PolaczBaze(plikDanych())) << qPrintable(druga.OstatniBlad());
                int dodane = 0;
                ASSERT_TRUE(
                    PuleWBazie(druga).ZapiszBloczki(profil, okno->wniosek, p.wDrugiej, dodane));
                ASSERT_EQ(dodane, p.wDrugiej.size());
            }
            QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        });
        kliknij("ButtonImportuj");
        // If the other copy stored both pads, this import adds none and the folder is kept. If it
        // stored only pad index 1, this import adds pad 1 and remembers the folder. Either way the
        // table ends with two pools.
        EXPECT_EQ(dialogs.messages, QStringList(p.komunikat));
        EXPECT_EQ(liczbaPul(), 2);
        EXPECT_EQ(lista()->topLevelItemCount(), 2);
        EXPECT_EQ(ReceptyPath, p.folderZapamietany ? tempPath(QStringLiteral("nfz/")) : tempPath());
    }
}

TEST_F(PuleProfiluTest, NumberFileBecomesPoolsAndItsFolderIsRemembered)
{
    const QString plik = writeFile(QStringLiteral("nfz/recepty.xml"), plikRecept());
    otworz(profil);
    QStringList etykiety;
    dialogs.fileNames.append(plik);
    gdyOtwarte([&] {
        TFormPodsumowanieW* d = okno->FormPodsumowanieW();
        ASSERT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Informacja o wydruku"));
        // The labels read are, in order, surname, first name, the PESEL label, the pad count and
        // the prescription count.
        for (const char* nazwa :
             {"LabelLNaz", "LabelLImie", "LabelLPesel", "LabelBloczkiLiczba", "LabelReceptyLiczba"})
            etykiety.append(d->findChild<QLabel*>(nazwa)->text());
        auto* pozycje = d->findChild<QListWidget*>("CheckListBoxBloczki");
        ASSERT_EQ(pozycje->count(), 2);
        // Each pad is named with its count of numbers in brackets.
        EXPECT_EQ(pozycje->item(0)->text(), QStringLiteral("Pula numerów 1 [3]"));
        EXPECT_EQ(pozycje->item(1)->text(), QStringLiteral("Pula numerów 2 [2]"));
        // Nothing ticked: the dialog says so and stays.
        QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(dialogs.messages,
                  QStringList(QStringLiteral("Należy zazanczyć przynajmniej jedną pozycję!")));
        // Only the first pad is ticked, so only the pool numer(1) to numer(3) is stored.
        pozycje->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    });
    kliknij("ButtonImportuj");
    // The file dialog's filter uses the 'description|patterns' form; after the import, ReceptyPath
    // is the imported file's folder.
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList(QStringLiteral("Wskaż plik z receptami")));
    EXPECT_EQ(dialogs.fileDialogFilters,
              QStringList(QStringLiteral("Pliki recept (*.xml;*.xmz)|*.xml;*.xmz")));
    EXPECT_EQ(etykiety, QStringList({"Nowak", "Jan", "85123112346", "2", "5"}));
    ASSERT_EQ(wiersze().size(), 1);
    EXPECT_EQ(wiersze().first().mid(1), QStringList({numer(1), numer(3), "3", "3", "+"}));
    EXPECT_EQ(ReceptyPath, tempPath(QStringLiteral("nfz/")));
}

TEST_F(PuleProfiluTest, FileImportedTwiceAddsNothingTheSecondTime)
{
    const QString plik = writeFile(QStringLiteral("recepty.xml"), plikRecept());
    otworz(profil);
    importuj(plik);
    EXPECT_EQ(liczbaPul(), 2);

    bool zaimportowane = false;
    dialogs.fileNames.append(plik);
    // On a second import, Button1 leaves both pads unticked and the first entry says it was
    // imported already. CzyZaznaczona takes pad numbers counted from 1, while list items count
    // from 0.
    gdyOtwarte([&] {
        TFormPodsumowanieW* d = okno->FormPodsumowanieW();
        auto* pozycje = d->findChild<QListWidget*>("CheckListBoxBloczki");
        QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        zaimportowane = !d->CzyZaznaczona(1) && !d->CzyZaznaczona(2) &&
                        pozycje->item(0)->text().contains(QStringLiteral("już zaimportowana"));
        d->reject();
    });
    kliknij("ButtonImportuj");
    EXPECT_TRUE(zaimportowane);
    // Even ticked by force, a pad stored already is not stored again.
    int dodane = -1;
    // ZapiszBloczki takes pad indices from 0. dodane starts at -1 so an untouched value would
    // show, and 0 means neither pad was stored again.
    ASSERT_TRUE(PuleWBazie(*baza).ZapiszBloczki(profil, okno->wniosek, {0, 1}, dodane));
    EXPECT_EQ(dodane, 0);
    EXPECT_EQ(liczbaPul(), 2);
}

TEST_F(PuleProfiluTest, CancelledSummaryStoresNothingAndKeepsTheFolder)
{
    ReceptyPath = tempPath();
    const QString plik = writeFile(QStringLiteral("inny/recepty.xml"), plikRecept());
    otworz(profil);
    dialogs.fileNames.append(plik);
    // Rejecting the summary stores nothing and leaves the folder that was set before the import.
    gdyOtwarte([this] { okno->FormPodsumowanieW()->reject(); });
    kliknij("ButtonImportuj");
    EXPECT_EQ(liczbaPul(), 0);
    EXPECT_EQ(ReceptyPath, tempPath());
}

TEST_F(PuleProfiluTest, XmzFileIsUnpackedIntoTheDocumentsFolderAndImported)
{
    // The upper-case .XMZ extension is still read as an archive, and its entry is unpacked into
    // pliki_xml under the fixed name plik_recepty.xml.
    const QString plik = tempPath(QStringLiteral("recepty.XMZ"));
    zapiszZip(plik, "wnetrze.xml", plikRecept());
    otworz(profil);
    importuj(plik);
    EXPECT_EQ(liczbaPul(), 2);
    EXPECT_EQ(readFile(gSciezkaDokumentow + QStringLiteral("pliki_xml/plik_recepty.xml")),
              plikRecept());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

TEST_F(PuleProfiluTest, BadFilesAreReportedAndNothingIsStored)
{
    // There are four bad inputs: an .xmz that is not an archive, an archive holding only a text
    // file, an XML file cut off before its end, and XML with an unknown root element. None of them
    // may store a pool.
    const QString zlyZip = writeFile(QStringLiteral("zly.xmz"), "PK\x03\x04 to nie jest zip");
    const QString nieXmlWZip = tempPath(QStringLiteral("tekst.xmz"));
    zapiszZip(nieXmlWZip, "a.txt", "zwykly tekst");
    const QString nieXml = writeFile(QStringLiteral("zly.xml"), "<recepty><lekarz>");
    const QString innyKorzen = writeFile(QStringLiteral("inny.xml"), "<lista/>");
    const QString wyodrebniony = gSciezkaDokumentow + QStringLiteral("pliki_xml/plik_recepty.xml");
    otworz(profil);

    importuj(zlyZip);
    // A broken archive gives two messages: one from unpacking that mentions ZIP, then the
    // conversion failure.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("ZIP")));
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Nie można przekonwertować pliku XMZ na XML."));

    dialogs.messages.clear();
    // The archive is unpacked before its content is parsed, so the failure names the extracted
    // file, not the archive.
    importuj(nieXmlWZip);
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral("Plik nie jest w formacie XML!"),
                           QStringLiteral("Nie można wczytać danych z pliku: ") + wyodrebniony}));

    dialogs.messages.clear();
    importuj(nieXml);
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral("Plik nie jest w formacie XML!"),
                           QStringLiteral("Nie można wczytać danych z pliku: ") + nieXml}));
    dialogs.messages.clear();
    importuj(innyKorzen);
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral("Nierozpoznana struktura pliku XML!"),
                           QStringLiteral("Nie można wczytać danych z pliku: ") + innyKorzen}));
    EXPECT_EQ(liczbaPul(), 0);
}

// ---- the stamp picture ----

TEST_F(PuleProfiluTest, StampIsCopiedUnderAFreeNameAndStoredWithThatName)
{
    const QString pierwsza = writeFile(QStringLiteral("a/pieczatka.jpg"), "obraz A");
    const QString druga = writeFile(QStringLiteral("b/pieczatka.jpg"), "obraz B");
    const QString kopiaPierwszej = writeFile(QStringLiteral("c/pieczatka.jpg"), "obraz A");
    otworz(profil);
    auto* edycja = pole<QLineEdit>("AdvEditLog");
    EXPECT_TRUE(edycja->isReadOnly());
    EXPECT_EQ(pole("Button1")->text(), QStringLiteral("Wstaw / Zmień"));

    // The three names are used by the next three clicks in order; the fourth click finds none left
    // and acts as a cancelled dialog.
    dialogs.fileNames = {pierwsza, druga, kopiaPierwszej};
    kliknij("Button1");
    // The first picture is copied into the documents folder under its own name.
    EXPECT_EQ(edycja->text(), QStringLiteral("pieczatka.jpg"));
    // Another profile's different picture of the same name stays as it was.
    kliknij("Button1");
    // The free name puts ' (1)' before the extension, and both copies keep their own content.
    EXPECT_EQ(edycja->text(), QStringLiteral("pieczatka (1).jpg"));
    EXPECT_EQ(readFile(gSciezkaDokumentow + QStringLiteral("pieczatka.jpg")), "obraz A");
    EXPECT_EQ(readFile(gSciezkaDokumentow + QStringLiteral("pieczatka (1).jpg")), "obraz B");
    // The same picture again is not copied twice.
    kliknij("Button1");
    // The third file sits in another folder but has the first file's content, so the existing name
    // comes back.
    EXPECT_EQ(edycja->text(), QStringLiteral("pieczatka.jpg"));
    EXPECT_FALSE(QFile::exists(gSciezkaDokumentow + QStringLiteral("pieczatka (2).jpg")));

    kliknij("Button1"); // cancelled: nothing changes
    EXPECT_EQ(edycja->text(), QStringLiteral("pieczatka.jpg"));
    // Button3 saves the profile, and Pieczatka holds only the file name within the documents
    // folder.
    kliknij("Button3");
    _ReceptaWystawcaInfo zapisany;
    ASSERT_TRUE(baza->WczytajProfil(zapisany, profil, false));
    EXPECT_EQ(zapisany.Pieczatka, QStringLiteral("pieczatka.jpg"));

    otworz(profil);
    EXPECT_EQ(pole<QLineEdit>("AdvEditLog")->text(), QStringLiteral("pieczatka.jpg"));
    // Button2 clears the stamp from the profile but leaves its copy in the documents folder.
    kliknij("Button2");
    EXPECT_EQ(pole<QLineEdit>("AdvEditLog")->text(), QString());
    EXPECT_TRUE(QFile::exists(gSciezkaDokumentow + QStringLiteral("pieczatka.jpg")));
    kliknij("Button3");
    ASSERT_TRUE(baza->WczytajProfil(zapisany, profil, false));
    EXPECT_EQ(zapisany.Pieczatka, QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PuleProfiluTest, StampThatCannotBeCopiedIsReportedInFourLines)
{
    const QString obraz = writeFile(QStringLiteral("a/pieczatka.jpg"), "obraz");
    // The documents folder is a file: nothing can be copied into it.
    gSciezkaDokumentow = writeFile(QStringLiteral("nie_folder"), "x") + u'/';
    otworz(profil);
    dialogs.fileNames = {obraz};
    kliknij("Button1");
    // The message spans four lines, with the source path and the target folder each in brackets on
    // a line of its own, and the field stays empty.
    EXPECT_EQ(dialogs.messages, QStringList(QStringLiteral("Nie można skopiować pliku\n[") + obraz +
                                            QStringLiteral("]\ndo folderu\n[") +
                                            gSciezkaDokumentow + QStringLiteral("]")));
    EXPECT_EQ(pole<QLineEdit>("AdvEditLog")->text(), QString());
}

// ---- what the summary tells before anything is stored ----

TEST_F(PuleProfiluTest, PadStoredUnderAnotherProfileIsGreyedWithItsOwnerAndNotStoredAgain)
{
    // Both pads are first stored under the first profile, then the same file is imported under a
    // second one.
    const QString plik = writeFile(QStringLiteral("recepty.xml"), plikRecept());
    otworz(profil);
    importuj(plik);
    ASSERT_EQ(liczbaPul(), 2);

    const int drugi = nowyProfil(QStringLiteral("Drugi gabinet"));
    otworz(drugi);
    QStringList teksty;
    bool zablokowane = false;
    dialogs.fileNames.append(plik);
    gdyOtwarte([&] {
        TFormPodsumowanieW* d = okno->FormPodsumowanieW();
        auto* pozycje = d->findChild<QListWidget*>("CheckListBoxBloczki");
        QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        for (int i = 0; i < pozycje->count(); ++i)
            teksty << pozycje->item(i)->text();
        // Each entry names its owner, is disabled and stays unticked even after Button1.
        zablokowane = !(pozycje->item(0)->flags() & Qt::ItemIsEnabled) &&
                      !(pozycje->item(1)->flags() & Qt::ItemIsEnabled) && !d->CzyZaznaczona(1) &&
                      !d->CzyZaznaczona(2);
        // Button3 with nothing ticked leaves the summary open, so it is rejected to end the modal
        // loop.
        QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        d->reject();
    });
    kliknij("ButtonImportuj");
    EXPECT_EQ(teksty, QStringList({"Pula numerów 1 [3]\njuż zaimportowana (profil: Gabinet)",
                                   "Pula numerów 2 [2]\njuż zaimportowana (profil: Gabinet)"}));
    EXPECT_TRUE(zablokowane);
    EXPECT_EQ(liczbaPul(), 2);
    // The second profile's list stays empty, and the table keeps the first profile's two pools.
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
}

TEST_F(PuleProfiluTest, SummaryShowsRefusedPadsAndDroppedRepeatsAndStoresOnlyGoodNumbers)
{
    // litery swaps two characters of numer(60) for letters but keeps its length, so pad 2 holds a
    // number that is refused. Pad 1 lists numer(1) twice, the second time with a wrong check
    // digit.
    const QString litery = numer(60).left(10) + QStringLiteral("AB") + numer(60).mid(12);
    const QString plik =
        writeFile(QStringLiteral("recepty.xml"),
                  QStringLiteral("<recepty><lekarz imie=\"Jan\" nazwisko=\"Nowak\">"
                                 "<n>%1</n><n>%2</n><n>%3</n><n>%4</n></lekarz>"
                                 "<lekarz><n>%5</n><n>%6</n></lekarz></recepty>")
                      .arg(numer(1), numer(2), zlaCyfra(numer(1)), numer(3), numer(59), litery)
                      .toUtf8());
    otworz(profil);
    QStringList teksty;
    bool odrzuconaZablokowana = false;
    dialogs.fileNames.append(plik);
    gdyOtwarte([&] {
        TFormPodsumowanieW* d = okno->FormPodsumowanieW();
        auto* pozycje = d->findChild<QListWidget*>("CheckListBoxBloczki");
        QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        for (int i = 0; i < pozycje->count(); ++i)
            teksty << pozycje->item(i)->text();
        // The refused pad is disabled and unticked after Button1, while pad 1 is ticked.
        odrzuconaZablokowana = !(pozycje->item(1)->flags() & Qt::ItemIsEnabled) &&
                               d->CzyZaznaczona(1) && !d->CzyZaznaczona(2);
        QTest::mouseClick(d->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    });
    kliknij("ButtonImportuj");
    ASSERT_EQ(teksty.size(), 2);
    // Pad 1 shows 4 entries with 1 repeat dropped, which leaves numer(1) to numer(3), 3 numbers,
    // as the only pool stored.
    EXPECT_EQ(teksty[0], QStringLiteral("Pula numerów 1 [4]\npominięte powtórzone numery: 1"));
    EXPECT_EQ(teksty[1], QStringLiteral("Pula numerów 2 [2]\nodrzucona: „") + litery +
                             QStringLiteral("” nie jest numerem recepty (22 cyfry od 01, 02 lub "
                                            "07)"));
    EXPECT_TRUE(odrzuconaZablokowana);
    EXPECT_EQ(liczbaPul(), 1);
    ASSERT_EQ(wiersze().size(), 1);
    EXPECT_EQ(wiersze().first().mid(1), QStringList({numer(1), numer(3), "3", "3", "+"}));
}

TEST_F(PuleProfiluTest, SummaryCountsThePrescriptionsOfAllPadsWithoutWrapping)
{
    // This file uses the bloczki layout, in which each pad declares its own liczba_recept.
    const QString plik = writeFile(
        QStringLiteral("recepty.xml"),
        QStringLiteral("<komunikat><wniosek><lekarz nazwisko=\"Nowak\"/>"
                       "<bloczki lp_bloczka=\"1\" nr_recepty_od=\"%1\" nr_recepty_do=\"%2\" "
                       "liczba_recept=\"2000000000\"/>"
                       "<bloczki lp_bloczka=\"2\" nr_recepty_od=\"%3\" nr_recepty_do=\"%4\" "
                       "liczba_recept=\"2000000000\"/></wniosek></komunikat>")
            .arg(numer(1), numer(10), numer(11), numer(20))
            .toUtf8());
    otworz(profil);
    QString liczba;
    dialogs.fileNames.append(plik);
    gdyOtwarte([&] {
        TFormPodsumowanieW* d = okno->FormPodsumowanieW();
        liczba = d->findChild<QLabel*>("LabelReceptyLiczba")->text();
        d->reject();
    });
    kliknij("ButtonImportuj");
    // 2000000000 + 2000000000 = 4000000000, which exceeds 2147483647, the largest 32-bit signed
    // int, so the label shows the sum only if it is kept in a wider type.
    EXPECT_EQ(liczba, QStringLiteral("4000000000"));
}

TEST_F(PuleProfiluTest, OversizedFileIsRefusedWithAPolishMessage)
{
    QByteArray duzy = plikRecept();
    // A 6 MiB comment after the root element keeps the XML well formed but makes the file larger
    // than the importer takes. The size message comes before the general load failure.
    duzy.append("<!--" + QByteArray(6 * 1024 * 1024, 'x') + "-->");
    const QString plik = writeFile(QStringLiteral("duzy.xml"), duzy);
    otworz(profil);
    importuj(plik);
    EXPECT_EQ(dialogs.messages,
              QStringList({KomunikatZbytDuzyPlikNumerow(),
                           QStringLiteral("Nie można wczytać danych z pliku: ") + plik}));
    EXPECT_EQ(liczbaPul(), 0);
}

TEST_F(PuleProfiluTest, OversizedFileInAnArchiveIsRefusedWithAPolishMessage)
{
    // Unpacked by hand it would be as large: no advice to unpack it.
    QByteArray duzy = plikRecept();
    duzy.append("<!--" + QByteArray(6 * 1024 * 1024, 'x') + "-->");
    const QString plik = tempPath(QStringLiteral("duzy.xmz"));
    zapiszZip(plik, "duzy.xml", duzy);
    otworz(profil);
    importuj(plik);
    // Inside an archive the same refusal is followed by the conversion failure, and no information
    // box is opened.
    EXPECT_EQ(dialogs.messages,
              QStringList({KomunikatZbytDuzyPlikNumerow(),
                           QStringLiteral("Nie można przekonwertować pliku XMZ na XML.")}));
    EXPECT_TRUE(dialogs.informationTitles.isEmpty());
    EXPECT_EQ(liczbaPul(), 0);
}

TEST_F(PuleProfiluTest, ArchiveWithoutAnXmlIsExplainedInAnInformationBox)
{
    const QString zlyZip = writeFile(QStringLiteral("zly.xmz"), "PK\x03\x04 to nie jest zip");
    otworz(profil);
    importuj(zlyZip);
    // A broken archive opens one information box titled 'Format XMZ' besides the error messages.
    EXPECT_EQ(dialogs.informationTitles, QStringList(QStringLiteral("Format XMZ")));
}
