/*
 * Tests the template list page of the provider-profile window against a database prepared by
 * TestZBaza, with two profiles loaded into gProfile. Helpers write rows straight into D_SWIAD,
 * D_BADANIA_TYP, D_PACJENT and D_BADANIA, open the window in mode 3, then drive its widgets by
 * object name with mouse and key events. Each test compares the list rows and the stored rows with
 * expected values. The template editor and the group dialog do not return control until closed, so
 * they are handled from a zero-delay timer or a polling timer started before the action. Answers
 * to the window's questions must be put in dialogs.answers before the action that asks them; the
 * asked questions and shown messages collect in dialogs and are checked afterwards.
 */
#include "TestZBaza.h"

#include "data/ListyGlobalne.h"
#include "profiles/BadanieTypEdycja.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "profiles/UnitObliczSubChemiczna.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{

// One D_BADANIA_TYP row as the tests compare it.
struct Szablon {
    // The default of -1 matches no profile, so a row that was never filled in does not compare
    // equal to a real template.
    int id_profil = -1;
    QString nazwaSkrot;
    QString nazwa;
    QString pole1;
    QString pole2;
    QString pole3;
    int zdjecia = 0;
    int aktywne = 0;

    // The defaulted comparison lets EXPECT_EQ compare whole lists of rows field by field.
    bool operator==(const Szablon&) const = default;
};

// googletest finds this by argument-dependent lookup in the same anonymous namespace as Szablon,
// so a failed comparison prints readable rows instead of raw bytes.
void PrintTo(const Szablon& s, std::ostream* os)
{
    *os << '{' << s.id_profil << ", " << s.nazwaSkrot.toStdString() << " | "
        << s.nazwa.toStdString() << " | " << s.pole1.toStdString() << " | " << s.pole2.toStdString()
        << " | " << s.pole3.toStdString() << ", " << s.zdjecia << ", " << s.aktywne << '}';
}

// These are captions the group dialog and the group insert are expected to fill into the pole
// columns.
const QString Icd10 = QStringLiteral("Rozpoznanie ICD-10");
const QString HistPat = QStringLiteral("Wycinek do badania hist-pat.");

} // namespace

// The template list of the provider-profile window (mode 3) on a real data
// file with two profiles.
class SzablonyProfiluTest : public TestZBaza
{
protected:
    // The profiles are loaded and added to gProfile before the window is made; the list's profile
    // column is expected to show these names, and "?" for a profile id that is in neither.
    void SetUp() override
    {
        TestZBaza::SetUp();
        profilA = nowyProfil(QStringLiteral("Gabinet USG"));
        profilB = nowyProfil(QStringLiteral("Pracownia Łódź"));
        for (int ids : {profilA, profilB}) {
            _ReceptaWystawcaInfo p;
            ASSERT_TRUE(baza->WczytajProfil(p, ids, false));
            gProfile.Dodaj(p);
        }
        okno = std::make_unique<TFormSwiadczeniodawca>();
    }

    void TearDown() override
    {
        // The window goes before the base fixture's teardown runs, so nothing of the window
        // outlives the state the base fixture sets up.
        okno.reset();
        TestZBaza::TearDown();
    }

    int nowyProfil(const QString& nazwa)
    {
        // Every helper passes -1 as the key, and the returned key is used as the new row's id,
        // here the profile's ids.
        return int(baza->ZapiszWiersz(QStringLiteral("D_SWIAD"), QStringLiteral("ids"), -1,
                                      {{QStringLiteral("PROFIL_NAZWA"), nazwa}}));
    }

    int nowySzablon(int idProfilu, const QString& skrot, const QString& nazwa, bool aktywne = true)
    {
        const qint64 id =
            baza->ZapiszWiersz(QStringLiteral("D_BADANIA_TYP"), QStringLiteral("idbadtyp"), -1,
                               {{QStringLiteral("id_profil"), idProfilu},
                                {QStringLiteral("nazwaSkrot"), skrot},
                                {QStringLiteral("nazwa"), nazwa},
                                {QStringLiteral("aktywne"), int(aktywne)}});
        // An EXPECT rather than an ASSERT, because googletest's ASSERT macros only compile in
        // functions returning void.
        EXPECT_GE(id, 0) << qPrintable(baza->OstatniBlad());
        return int(id);
    }

    // An examination whose NOWY_TYP names the template marks that template as in use, so deletion
    // must keep it.
    void noweBadanie(int idSzablonu)
    {
        const qint64 pacjent =
            baza->ZapiszWiersz(QStringLiteral("D_PACJENT"), QStringLiteral("idp"), -1,
                               {{QStringLiteral("nazwisko"), "Nowak"}});
        ASSERT_GE(baza->ZapiszWiersz(QStringLiteral("D_BADANIA"), QStringLiteral("idbad"), -1,
                                     {{QStringLiteral("id_pacjent"), pacjent},
                                      {QStringLiteral("id_profil"), profilA},
                                      {QStringLiteral("NOWY_TYP"), idSzablonu}}),
                  0)
            << qPrintable(baza->OstatniBlad());
    }

    // Every stored template, in the order of its key.
    QList<Szablon> szablony()
    {
        // Columns the helpers never set read back as null, which toString and toInt turn into ""
        // and 0, as the expected rows assume.
        QList<Szablon> wynik;
        QSqlQuery q(baza->ADOBaza.database());
        EXPECT_TRUE(q.exec(QStringLiteral("select * from D_BADANIA_TYP order by idbadtyp")));
        while (q.next()) {
            auto tekst = [&q](const char* kolumna) { return q.value(kolumna).toString(); };
            wynik.append({q.value("id_profil").toInt(), tekst("nazwaSkrot"), tekst("nazwa"),
                          tekst("pole1"), tekst("pole2"), tekst("pole3"),
                          q.value("zdjecia").toInt(), q.value("aktywne").toInt()});
        }
        return wynik;
    }

    QList<int> idSzablonow()
    {
        QList<int> wynik;
        QSqlQuery q(baza->ADOBaza.database());
        EXPECT_TRUE(q.exec(QStringLiteral("select idbadtyp from D_BADANIA_TYP order by idbadtyp")));
        while (q.next())
            wynik.append(q.value(0).toInt());
        return wynik;
    }

    // show() is needed so isVisible checks hold and clicks at visualItemRect positions land on a
    // laid-out list.
    void otworz(int ids)
    {
        ASSERT_TRUE(baza->WczytajProfil(okno->profil, ids, false));
        okno->PokazDane(3);
        okno->show();
    }

    template <typename T> T* pole(const char* nazwa)
    {
        // A missing widget is reported by its name, but the null pointer is still returned to the
        // caller.
        T* p = okno->findChild<T*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }
    QTreeWidget* lista() { return pole<QTreeWidget>("ListViewBadaniaTypy"); }
    QPushButton* przycisk(const char* nazwa) { return pole<QPushButton>(nazwa); }

    // Column 0 is included even though it is zero-width, so every row starts with its empty text.
    QList<QStringList> wiersze()
    {
        QList<QStringList> wynik;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            QStringList w;
            for (int k = 0; k < lista()->columnCount(); ++k)
                w.append(lista()->topLevelItem(i)->text(k));
            wynik.append(w);
        }
        return wynik;
    }

    QList<int> wybraneId()
    {
        QList<int> wynik;
        // Column 0's UserRole data holds the template key, as the first test checks against the
        // keys it stored.
        for (QTreeWidgetItem* w : lista()->selectedItems())
            wynik.append(w->data(0, Qt::UserRole).toInt());
        return wynik;
    }

    // Rows are found by key, not by position, because the list is sorted by printed name rather
    // than by key.
    QTreeWidgetItem* wierszSzablonu(int id)
    {
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            if (lista()->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                return lista()->topLevelItem(i);
        }
        ADD_FAILURE() << "no row of template " << id;
        return nullptr;
    }

    void kliknijZCtrl(int id)
    {
        QTreeWidgetItem* w = wierszSzablonu(id);
        ASSERT_NE(w, nullptr);
        // In ExtendedSelection mode a Ctrl click adds the row to the selection instead of
        // replacing it; the point is in viewport coordinates.
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          lista()->visualItemRect(w).center());
    }

    // Chooses a ready-made group in the combo as the keyboard does (an arrow
    // key to it, Enter to confirm) and lets obsluz handle the "Dodawanie
    // szablonów" dialog while it is shown.
    void wybierzGrupe(int grupa, std::function<void(TFormObliczSubChemiczna*)> obsluz)
    {
        auto* combo = pole<QComboBox>("AdvComboBoxTyp");
        // Setting the index one below and pressing Down reaches the group the way a user does: for
        // grupa 1 the combo goes 0, then 1, and arrow keys alone do not open the dialog.
        combo->setCurrentIndex(grupa - 1);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), grupa);
        bool pokazany = false;
        // The dialog object is taken before Enter, so the timer handler gets the same instance the
        // window shows.
        TFormObliczSubChemiczna* dialog = okno->FormObliczSubChemiczna();
        // The zero-delay timer runs once the dialog's own event loop starts turning, which is why
        // it sees the dialog visible and can fill it in and close it.
        QTimer::singleShot(0, okno.get(), [&] {
            pokazany = dialog->isVisible();
            obsluz(dialog);
        });
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_TRUE(pokazany);
    }

    // How many times the "Dodawanie szablonów" dialog showed while dzialanie
    // ran; each showing is closed with zamknij.
    int pokazaniaDialogu(const std::function<void()>& dzialanie,
                         const std::function<void(TFormObliczSubChemiczna*)>& zamknij)
    {
        // A 5 ms poll counts each time it finds the dialog visible; zamknij must hide it before
        // the next tick, otherwise one showing is counted twice.
        int pokazania = 0;
        TFormObliczSubChemiczna* dialog = okno->FormObliczSubChemiczna();
        QTimer straz;
        straz.setInterval(5);
        QObject::connect(&straz, &QTimer::timeout, [&] {
            if (dialog->isVisible()) {
                ++pokazania;
                zamknij(dialog);
            }
        });
        straz.start();
        dzialanie();
        // Anything the keys left queued has its turn.
        for (int i = 0; i < 10; ++i) {
            // qWait processes events, so the poll gets its chance to see and close a dialog that
            // opens from queued work after dzialanie returns.
            QTest::qWait(10);
        }
        return pokazania;
    }

    std::unique_ptr<TFormSwiadczeniodawca> okno;
    int profilA = -1;
    int profilB = -1;
};

TEST_F(SzablonyProfiluTest, ListShowsTheTemplatesOfEveryProfileByPrintName)
{
    // Four templates cover the cases: two profiles, one inactive (shown as "-") and one whose
    // profile id matches no loaded profile (shown as "?").
    const int mozg = nowySzablon(profilA, QStringLiteral("MR"), QStringLiteral("Mózg"));
    const int lokiec = nowySzablon(profilB, QStringLiteral("Ł"), QStringLiteral("Łokieć"));
    const int ledzwie = nowySzablon(profilA, QStringLiteral("L"), QStringLiteral("lędźwie"), false);
    const int zab = nowySzablon(profilB + 100, QStringLiteral("Z"), QStringLiteral("Ząb"));
    otworz(profilA);

    auto* karty = pole<QTabWidget>("PageControl1");
    // In mode 3 only the templates tab is visible; the other two are hidden.
    for (const char* strona : {"TabSheetOgolne", "TabSheetDaneProfilu", "TabSheetSzablony"})
        EXPECT_EQ(karty->isTabVisible(karty->indexOf(okno->findChild<QWidget*>(strona))),
                  QByteArray(strona) == "TabSheetSzablony")
            << strona;
    EXPECT_EQ(karty->tabText(karty->currentIndex()), QStringLiteral(" Lista szablonów "));
    EXPECT_FALSE(przycisk("Button3")->isVisible());
    EXPECT_TRUE(przycisk("Button4")->isVisible());

    QStringList naglowki;
    for (int k = 0; k < lista()->columnCount(); ++k)
        naglowki.append(lista()->headerItem()->text(k));
    EXPECT_EQ(naglowki, QStringList({"", "LP", "Nazwa szablonu", "Nazwa szablonu na wydruku",
                                     "Aktywne", "Nazwa profilu"}));
    // The zero-width first column is the one holding each row's key in UserRole.
    EXPECT_EQ(lista()->columnWidth(0), 0);
    EXPECT_EQ(lista()->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Rows follow the printed name, not code-point order: lowercase lędźwie leads, and Łokieć
    // falls between L and M; LP numbers follow this order, not the keys.
    const QList<QStringList> oczekiwane = {
        {"", "1", "L", "lędźwie", "-", "Gabinet USG"},
        {"", "2", "Ł", "Łokieć", "+", "Pracownia Łódź"},
        {"", "3", "MR", "Mózg", "+", "Gabinet USG"},
        {"", "4", "Z", "Ząb", "+", "?"},
    };
    EXPECT_EQ(wiersze(), oczekiwane);
    QList<int> idWierszy;
    for (int i = 0; i < lista()->topLevelItemCount(); ++i)
        idWierszy.append(lista()->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    EXPECT_EQ(idWierszy, QList<int>({ledzwie, lokiec, mozg, zab}));
    // The global list holds all four templates, including those of the other profile and of the
    // unknown one.
    EXPECT_EQ(gBadaniaTypyLista.Ilosc(), 4);

    // Edit and delete stay disabled until a row is selected.
    EXPECT_TRUE(lista()->selectedItems().isEmpty());
    EXPECT_FALSE(przycisk("ButtonEdytujBadTyp")->isEnabled());
    EXPECT_FALSE(przycisk("ButtonUsunBadTyp")->isEnabled());

    // Refreshing with a key reloads the list and selects that template, which enables both
    // buttons.
    okno->OdswiezSzablony(lokiec);
    EXPECT_EQ(wybraneId(), QList<int>{lokiec});
    EXPECT_TRUE(przycisk("ButtonEdytujBadTyp")->isEnabled());
    EXPECT_TRUE(przycisk("ButtonUsunBadTyp")->isEnabled());
}

TEST_F(SzablonyProfiluTest, DeletingKeepsTheTemplatesThatExaminationsUse)
{
    struct Przypadek {
        DialogService::Answer odpowiedz;
        bool usuwa;
    };
    // No and Cancel must both leave everything untouched; only Yes deletes.
    for (const Przypadek& p : {Przypadek{DialogService::Answer::No, false},
                               Przypadek{DialogService::Answer::Cancel, false},
                               Przypadek{DialogService::Answer::Yes, true}}) {
        SCOPED_TRACE(int(p.odpowiedz));
        // Each pass starts from an empty template table and empty dialog logs, so keys and
        // messages from the previous pass do not mix in.
        QSqlQuery(baza->ADOBaza.database()).exec(QStringLiteral("delete from D_BADANIA_TYP"));
        dialogs.messages.clear();
        dialogs.questions.clear();
        const int a = nowySzablon(profilA, QStringLiteral("A"), QStringLiteral("A"));
        const int b = nowySzablon(profilB, QStringLiteral("B"), QStringLiteral("B"));
        const int c = nowySzablon(profilA, QStringLiteral("C"), QStringLiteral("C"));
        const int d = nowySzablon(profilA, QStringLiteral("D"), QStringLiteral("D"));
        noweBadanie(b);
        otworz(profilA);
        // A plain click selects a alone, then the Ctrl clicks add b and c, leaving d unselected.
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          lista()->visualItemRect(wierszSzablonu(a)).center());
        kliknijZCtrl(b);
        kliknijZCtrl(c);
        ASSERT_EQ(wybraneId().size(), 3);

        dialogs.answers = {p.odpowiedz};
        QTest::mouseClick(przycisk("ButtonUsunBadTyp"), Qt::LeftButton);

        // The question carries the number of selected rows in brackets.
        EXPECT_EQ(dialogs.questions, QStringList{"Czy chcesz usunąć wybrane szablony?[3]"});
        if (!p.usuwa) {
            EXPECT_EQ(idSzablonow(), QList<int>({a, b, c, d}));
            EXPECT_EQ(dialogs.messages, QStringList());
            EXPECT_EQ(wybraneId().size(), 3);
            continue;
        }
        // With Yes, a and c go, b stays because an examination uses it, and d stays because it was
        // not selected; the message counts the one kept template.
        EXPECT_EQ(idSzablonow(), QList<int>({b, d}));
        EXPECT_EQ(dialogs.messages,
                  QStringList{"Nie można usunąć szablonów [1] ponieważ są utworzone badania "
                              "oparte na tych szablonach!"});
        EXPECT_EQ(wiersze(), QList<QStringList>({{"", "1", "B", "B", "+", "Pracownia Łódź"},
                                                 {"", "2", "D", "D", "+", "Gabinet USG"}}));
        // After deletion nothing is selected, so delete is disabled again.
        EXPECT_FALSE(przycisk("ButtonUsunBadTyp")->isEnabled());
    }
}

TEST_F(SzablonyProfiluTest, AddingTheEndoscopyGroupInsertsItsTemplatesWithTheirOwnCaptions)
{
    const int stary = nowySzablon(profilB, QStringLiteral("X"), QStringLiteral("X"));
    otworz(profilA);
    dialogs.answers = {DialogService::Answer::Yes};
    // Group 1, "Badania endoskopowe", fills the dialog with three names and the first caption
    // field with ICD-10.
    wybierzGrupe(1, [](TFormObliczSubChemiczna* dialog) {
        EXPECT_EQ(dialog->MemoBadani->toPlainText(),
                  QStringLiteral("Gastroskopia\nKolonoskopia\nSigmoidoskopia"));
        EXPECT_EQ(dialog->AdvEditPole[0]->text(), Icd10);
        // The user adds a name of their own, with a stray blank line and tabs.
        dialog->MemoBadani->setPlainText(
            QStringLiteral("\n  Gastroskopia\t\n Kolonoskopia \nSigmoidoskopia\n\n\tUSG szyi\t\n"));
        dialog->AdvEditPole[1]->setText(QStringLiteral("Opis"));
        dialog->AdvEditPole[2]->setText(QStringLiteral("Uwagi"));
        dialog->findChild<QPushButton*>("ButtonDodaj")->click();
    });

    EXPECT_EQ(dialogs.questions,
              QStringList{"Czy chcesz dodać szablony[4] z wybranej grupy [Badania endoskopowe]?"});
    EXPECT_EQ(dialogs.messages, QStringList());
    // Built-in names get an upper-cased print name and captions of their own: Gastroskopia has
    // three; Kolonoskopia and Sigmoidoskopia have two plus the dialog's third field, Uwagi. The
    // user's own name keeps its case and takes the three dialog fields in order. The template of
    // the other profile is left as it was.
    const QList<Szablon> oczekiwane = {
        {profilB, "X", "X", "", "", "", 0, 1},
        {profilA, "Gastroskopia", "GASTROSKOPIA", "Test urazowy na Helicobacter pylori", HistPat,
         Icd10, 1, 1},
        {profilA, "Kolonoskopia", "KOLONOSKOPIA", HistPat, Icd10, "Uwagi", 1, 1},
        {profilA, "Sigmoidoskopia", "SIGMOIDOSKOPIA", HistPat, Icd10, "Uwagi", 1, 1},
        {profilA, "USG szyi", "USG szyi", Icd10, "Opis", "Uwagi", 1, 1},
    };
    EXPECT_EQ(szablony(), oczekiwane);
    EXPECT_EQ(lista()->topLevelItemCount(), 5);
    // The last inserted template is selected, not the one that existed before.
    EXPECT_EQ(wybraneId(), QList<int>{idSzablonow().last()});
    EXPECT_NE(wybraneId(), QList<int>{stary});
}

TEST_F(SzablonyProfiluTest, NothingIsAddedUnlessTheUserConfirms)
{
    struct Przypadek {
        int grupa;
        QString wpisane; // null: the dialog is cancelled
        QList<DialogService::Answer> odpowiedzi;
        QStringList pytania;
        QStringList komunikaty;
    };
    // Cancelling adds nothing and asks nothing. The empty own list and whitespace-only text give a
    // message without a question. A No answer to the question also stores nothing.
    const QList<Przypadek> przypadki = {
        {5, QString(), {}, {}, {}},
        // "Własna lista" starts empty; left so, there is nothing to add.
        {6, QStringLiteral(""), {}, {}, {"Nie wybrano badań do wstawienia"}},
        {6, QStringLiteral(" \n\t\n"), {}, {}, {"Nie wybrano badań do wstawienia"}},
        {4,
         QStringLiteral("USG jąder"),
         {DialogService::Answer::No},
         {"Czy chcesz dodać szablony[1] z wybranej grupy [USG]?"},
         {}},
    };
    // One window serves every case, so each case must leave it ready for the next.
    otworz(profilA);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.grupa);
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.answers = p.odpowiedzi;
        QString memo;
        wybierzGrupe(p.grupa, [&](TFormObliczSubChemiczna* dialog) {
            memo = dialog->MemoBadani->toPlainText();
            if (p.wpisane.isNull()) {
                dialog->reject();
                return;
            }
            dialog->MemoBadani->setPlainText(p.wpisane);
            dialog->accept();
        });
        // Only group 6 opens with an empty name list.
        EXPECT_EQ(memo.isEmpty(), p.grupa == 6);
        EXPECT_EQ(dialogs.questions, p.pytania);
        EXPECT_EQ(dialogs.messages, p.komunikaty);
        EXPECT_EQ(szablony(), QList<Szablon>());
    }
}

TEST_F(SzablonyProfiluTest, FailedGroupInsertAddsNothing)
{
    QSqlQuery q(baza->ADOBaza.database());
    // The trigger aborts any insert once two templates exist, so the third insert of the 23-name
    // group fails after two succeeded.
    ASSERT_TRUE(
        q.exec(QStringLiteral("create trigger psuj before insert on D_BADANIA_TYP "
                              "when (select count(*) from D_BADANIA_TYP) >= 2 "
                              "begin select raise(abort, 'trzeci szablon odrzucony'); end")));
    otworz(profilA);
    dialogs.answers = {DialogService::Answer::Yes};
    wybierzGrupe(2, [](TFormObliczSubChemiczna* dialog) { dialog->accept(); });

    EXPECT_EQ(
        dialogs.questions,
        QStringList{"Czy chcesz dodać szablony[23] z wybranej grupy [Tomografia komputerowa]?"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Nie udało się dodać szablonów.")))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("trzeci szablon odrzucony")))
        << qPrintable(dialogs.messages[0]);
    // The two earlier inserts are not kept either, so the group is expected to be written as one
    // unit or not at all.
    EXPECT_EQ(szablony(), QList<Szablon>());
    EXPECT_EQ(lista()->topLevelItemCount(), 0);

    // The file is left usable: the next addition goes through.
    ASSERT_TRUE(q.exec(QStringLiteral("drop trigger psuj")));
    dialogs.answers = {DialogService::Answer::Yes};
    dialogs.messages.clear();
    // Group 1 then stores its three templates, which shows no transaction or lock was left open by
    // the failure.
    wybierzGrupe(1, [](TFormObliczSubChemiczna* dialog) { dialog->accept(); });
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(szablony().size(), 3);
}

TEST_F(SzablonyProfiluTest, EveryGroupHasItsBuiltInNames)
{
    struct Przypadek {
        int grupa;
        int ile;
        QString pierwsza;
        QString ostatnia;
    };
    // Each built-in group has a fixed count and fixed first and last names; 6 and out-of-range
    // values 0, 7 and -1 give no names.
    const QList<Przypadek> przypadki = {
        {1, 3, "Gastroskopia", "Sigmoidoskopia"},
        {2, 23, "Angio TK głowy", "TK zatok"},
        {3, 32, "Angio MR głowy", "Urografia MR"},
        {4, 42, "USG bioderek", "USG układu moczowego"},
        {5, 61, "RTG przewodu pokarmowego", "RTG żuchwy"},
        {6, 0, "", ""},
        {0, 0, "", ""},
        {7, 0, "", ""},
        {-1, 0, "", ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.grupa);
        okno->WypelnijListeSzablonow(3); // what is left of another group goes
        okno->WypelnijListeSzablonow(p.grupa);
        ASSERT_EQ(okno->nazwySzablonow.size(), p.ile);
        if (p.ile == 0)
            continue;
        EXPECT_EQ(okno->nazwySzablonow.first(), p.pierwsza);
        EXPECT_EQ(okno->nazwySzablonow.last(), p.ostatnia);
        for (const QString& nazwa : okno->nazwySzablonow)
            EXPECT_EQ(nazwa, nazwa.trimmed());
    }
    // Four names appear twice in group 5, and removing duplicates removes exactly 4, so 61 names
    // hold 57 distinct ones.
    okno->WypelnijListeSzablonow(5);
    for (const char* dwukrotnie :
         {"RTG oczodołów", "RTG ręki", "RTG stawów kolanowych", "RTG stawu skokowego"})
        EXPECT_EQ(okno->nazwySzablonow.count(QString::fromUtf8(dwukrotnie)), 2) << dwukrotnie;
    EXPECT_EQ(okno->nazwySzablonow.removeDuplicates(), 4);
}

TEST_F(SzablonyProfiluTest, EditorOpensOnTheRowAndTheListFollowsItsSave)
{
    const int a = nowySzablon(profilB, QStringLiteral("Kolano"), QStringLiteral("USG kolana"));
    const int b = nowySzablon(profilA, QStringLiteral("Bark"), QStringLiteral("USG barku"));
    otworz(profilA);

    // A double click edits the row.
    QString wczytany;
    // The handler is queued before the double click, because the editor it fills in and saves with
    // Button3 does not return control until closed.
    QTimer::singleShot(0, okno.get(), [&] {
        TFormBadanieTyp* edytor = okno->FormBadanieTyp();
        auto* skrot = edytor->findChild<QLineEdit*>("AdvEditSkrot");
        wczytany = skrot->text();
        skrot->setText(QStringLiteral("Staw kolanowy"));
        edytor->findChild<QPushButton*>("Button3")->click();
    });
    const QRect wiersz = lista()->visualItemRect(wierszSzablonu(a));
    // The single click selects the row first, so the double click edits that row.
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, Qt::NoModifier, wiersz.center());
    QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, Qt::NoModifier, wiersz.center());
    EXPECT_EQ(wczytany, QStringLiteral("Kolano"));
    EXPECT_EQ(wybraneId(), QList<int>{a});
    // The list row shows the saved short name right after the editor closes, and the selection
    // stays on it.
    EXPECT_EQ(wierszSzablonu(a)->text(2), QStringLiteral("Staw kolanowy"));
    // Keys ascend, so row 0 is a; the edit was made from profile A's window but the template keeps
    // profile B.
    EXPECT_EQ(szablony()[0].id_profil, profilB); // still its own profile's

    // "Nowy" makes a template of this profile and selects it.
    QTimer::singleShot(0, okno.get(), [&] {
        TFormBadanieTyp* edytor = okno->FormBadanieTyp();
        wczytany = edytor->findChild<QLineEdit*>("AdvEditSkrot")->text();
        edytor->findChild<QLineEdit*>("AdvEditSkrot")->setText(QStringLiteral("Tarczyca"));
        edytor->findChild<QLineEdit*>("AdvEditNazwa")->setText(QStringLiteral("USG tarczycy"));
        edytor->findChild<QPushButton*>("Button3")->click();
    });
    // "Nowy" opens the editor empty, and the new template takes the profile the window was opened
    // on.
    QTest::mouseClick(przycisk("ButtonDodajBadanie"), Qt::LeftButton);
    EXPECT_EQ(wczytany, QString());
    const QList<int> id = idSzablonow();
    ASSERT_EQ(id.size(), 3);
    EXPECT_EQ(wybraneId(), QList<int>{id.last()});
    EXPECT_EQ(szablony().last().id_profil, profilA);
    // Sorted by printed name, "USG tarczycy" comes after "USG barku" and "USG kolana", so it is
    // row 3.
    EXPECT_EQ(wiersze().last(),
              QStringList({"", "3", "Tarczyca", "USG tarczycy", "+", "Gabinet USG"}));
    EXPECT_NE(id.last(), b);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// While the editor is shown another copy of the program on the same file can
// still store its work: the row the editor was filled from is not held open.
TEST_F(SzablonyProfiluTest, EditorLeavesTheFileFreeForOtherCopies)
{
    const int a = nowySzablon(profilA, QStringLiteral("Bark"), QStringLiteral("USG barku"));
    otworz(profilA);
    {
        // The handle lives in a block so it is destroyed before removeDatabase, which Qt expects
        // of every handle to a named connection.
        QSqlDatabase druga = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "DrugaKopia");
        druga.setDatabaseName(baza->ADOBaza.database().databaseName());
        // A zero busy timeout makes a locked file fail the write at once instead of waiting.
        druga.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(druga.open());
    }
    // The starting text makes the test fail if the editor never showed and the handler never ran.
    QString blad = QStringLiteral("editor not shown");
    QTimer::singleShot(0, okno.get(), [&] {
        QSqlQuery q(QSqlDatabase::database("DrugaKopia", false));
        // The write from the second connection succeeds only if the window's connection holds no
        // lock on the file while the editor is shown.
        blad = q.exec(QStringLiteral("update D_PACJENT set telefon='1'")) ? QString()
                                                                          : q.lastError().text();
        // Rejecting closes the editor so the click on the edit button can return.
        okno->FormBadanieTyp()->reject();
    });
    lista()->setCurrentItem(wierszSzablonu(a));
    wierszSzablonu(a)->setSelected(true);
    QTest::mouseClick(przycisk("ButtonEdytujBadTyp"), Qt::LeftButton);
    QSqlDatabase::removeDatabase("DrugaKopia");
    EXPECT_EQ(blad, QString());
}

// The arrow keys only move through the groups; the dialog opens on the group
// the user confirms with Enter or a click in the open list, once, and not
// again after adding.
TEST_F(SzablonyProfiluTest, ArrowKeysMoveThroughTheGroupsWithoutOpeningTheDialog)
{
    otworz(profilA);
    auto* combo = pole<QComboBox>("AdvComboBoxTyp");
    combo->setFocus();
    const auto odrzuc = [](TFormObliczSubChemiczna* dialog) { dialog->reject(); };
    // Arrow, End, Home, PageDown and typing a letter all change the group without showing the
    // dialog.
    EXPECT_EQ(pokazaniaDialogu(
                  [&] {
                      for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,
                                        Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown})
                          QTest::keyClick(combo, k);
                      QTest::keyClicks(combo, "U");
                  },
                  odrzuc),
              0);

    // From index 0, Down reaches group 1, and Enter shows the dialog once while the combo stays on
    // that group.
    combo->setCurrentIndex(0);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(pokazaniaDialogu([&] { QTest::keyClick(combo, Qt::Key_Return); }, odrzuc), 1);
    EXPECT_EQ(combo->currentIndex(), 1);

    // Chosen in the open list: the dialog once, for the group chosen.
    QString grupaDialogu;
    EXPECT_EQ(pokazaniaDialogu(
                  [&] {
                      combo->showPopup();
                      QAbstractItemView* widok = combo->view();
                      // Row 4 of the open list is the USG group, whose first built-in name is "USG
                      // bioderek".
                      widok->setCurrentIndex(widok->model()->index(4, 0));
                      QTest::keyClick(widok, Qt::Key_Return);
                  },
                  [&](TFormObliczSubChemiczna* dialog) {
                      grupaDialogu = dialog->MemoBadani->toPlainText().section(u'\n', 0, 0);
                      dialog->reject();
                  }),
              1);
    EXPECT_EQ(combo->currentIndex(), 4);
    EXPECT_EQ(grupaDialogu, "USG bioderek");

    // Adding a group: the dialog does not come back by itself.
    dialogs.answers = {DialogService::Answer::Yes};
    EXPECT_EQ(pokazaniaDialogu(
                  [&] {
                      combo->setCurrentIndex(1);
                      QTest::keyClick(combo, Qt::Key_Return);
                  },
                  [](TFormObliczSubChemiczna* dialog) {
                      QTest::keyClick(dialog->findChild<QPushButton*>("ButtonDodaj"),
                                      Qt::Key_Return);
                  }),
              1);
    EXPECT_EQ(szablony().size(), 3);
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << qPrintable(dialogs.unexpected.join(" | "));
}

// The keypad's Enter confirms a group as the main Enter does; it does not
// press the window's default button.
TEST_F(SzablonyProfiluTest, KeypadEnterConfirmsTheGroup)
{
    otworz(profilA);
    auto* combo = pole<QComboBox>("AdvComboBoxTyp");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    // Key_Enter with the keypad modifier is the keypad's Enter, as distinct from the main Return
    // key.
    EXPECT_EQ(pokazaniaDialogu([&] { QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier); },
                               [](TFormObliczSubChemiczna* dialog) { dialog->reject(); }),
              1);
    // The window stays shown, so the keypad Enter did not reach the window's default button.
    EXPECT_TRUE(okno->isVisible());
}
