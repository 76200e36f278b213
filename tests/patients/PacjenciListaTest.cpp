/*
 * Drives the patient list window TFormBazaPacjentow through its widgets, as a user would, against
 * the test database that TestZBaza sets up, and checks the rows its model ADOQueryPacjenci lists.
 * The fixture creates the window after the base SetUp and destroys it before the base TearDown.
 * Its helpers find widgets by object name, type into the filter edits, click headers by their
 * text, and fetch every row of the model before reading it, because the model fills itself in
 * pages. Parameterized cases cover the three filter edits. Other tests cover sorting, picking,
 * deleting, adding, editing, importing, rows written by the sqlite3 shell, and a data file that is
 * held busy or is damaged.
 */
#include "BlokadaPliku.h"
#include "TestZBaza.h"
#include "UszkodzenieTabeli.h"

#include "data/BazaDanych.h"
#include "patients/ImportCSV.h"
#include "patients/PacjenciLista.h"
#include "patients/PacjentEdycja.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{

// Fixture shared by the tests here; it relies on TestZBaza for baza, dialogs and the helpers
// pacjent, sql, ile and wartosc. The tests store the ids that pacjent returns as id_pacjent, and
// they use the value sql returns for an insert as the new row's id.
class PacjenciListaTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        // The window is made after the base SetUp, so it opens on the test database; it is not
        // shown until otworz.
        okno = std::make_unique<TFormBazaPacjentow>();
    }

    void TearDown() override
    {
        // The window goes first, while the database it reads is still open.
        okno.reset();
        TestZBaza::TearDown();
    }

    void otworz()
    {
        okno->show();
        // Making it the active window lets key clicks and focus checks reach its widgets.
        QApplication::setActiveWindow(okno.get());
    }

    template <typename T = QLineEdit> T* pole(const char* nazwa)
    {
        // Widgets are found by object name; a missing one is reported with its name, and the
        // caller still gets nullptr back.
        T* p = okno->findChild<T*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }

    QTableView* siatka() { return pole<QTableView>("DBAdvGridNabywcy"); }

    // One column of the grid's rows, every row fetched.
    QStringList lista(const char* kolumna = "nazwisko")
    {
        ListaPacjentow& m = baza->ADOQueryPacjenci;
        // rowCount covers only the rows fetched so far, so fetching to the end first makes the
        // list whole.
        while (m.canFetchMore())
            m.fetchMore();
        QStringList wartosci;
        for (int i = 0; i < m.rowCount(); ++i)
            wartosci << m.record(i).value(QLatin1String(kolumna)).toString();
        return wartosci;
    }

    // The filter edits as typed, applied with Enter.
    void filtr(const QString& pesel, const QString& nazwisko, const QString& dataUr = QString())
    {
        pole("AdvOfficeComboBoxKod")->setText(pesel);
        pole("AdvOfficeComboBoxNazwa")->setText(nazwisko);
        pole("EditDataUr")->setText(dataUr);
        // The three texts are set first and then Enter is pressed in the surname edit, so one
        // filtering pass sees all of them together.
        QTest::keyClick(pole("AdvOfficeComboBoxNazwa"), Qt::Key_Return);
    }

    void klikNaglowka(const QString& naglowek)
    {
        QHeaderView* h = siatka()->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            // Hidden columns, and columns whose model header text differs, are passed over; the
            // header text is read from the model, not from the view.
            if (h->isSectionHidden(c) ||
                baza->ADOQueryPacjenci.headerData(c, Qt::Horizontal).toString() != naglowek)
                continue;
            // The click lands in the middle of the section, in viewport coordinates, so the
            // header's own click handling acts on that column.
            const QPoint srodek(h->sectionViewportPosition(c) + h->sectionSize(c) / 2,
                                h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, srodek);
            return;
        }
        // No visible column carries that header, so the test fails and names the header.
        ADD_FAILURE() << qPrintable(naglowek);
    }

    void wybierzWiersz(int wiersz)
    {
        // Column 0 of the row becomes the grid's current index; Enter and the window's buttons act
        // on the current row.
        siatka()->setCurrentIndex(baza->ADOQueryPacjenci.index(wiersz, 0));
    }

    // Runs the work once the next modal window is up, then lets it close.
    void gdyOknoModalne(std::function<void(QWidget*)> praca)
    {
        // A zero timer runs only when an event loop turns, and the modal window's own loop does
        // that. So this must be called before the click that opens the window, and praca must
        // close the window for that click to return.
        QTimer::singleShot(0, okno.get(), [praca] {
            QWidget* modalne = QApplication::activeModalWidget();
            // A failed assert returns only from this lambda, and the modal window then stays open.
            ASSERT_NE(modalne, nullptr);
            praca(modalne);
        });
    }

    std::unique_ptr<TFormBazaPacjentow> okno;
};

// Six surnames added out of order come back in Polish order: case does not separate Lis from łoś,
// Ł sorts after L and before N, and Ż sorts after Z.
TEST_F(PacjenciListaTest, GridShowsItsColumnsInPolishOrderOfNames)
{
    for (const char* n : {"Zieliński", "Łukasiewicz", "Lis", "Żak", "łoś", "Nowak"})
        pacjent(QString::fromUtf8(n));
    otworz();
    EXPECT_EQ(lista(), QStringList({"Lis", "łoś", "Łukasiewicz", "Nowak", "Zieliński", "Żak"}));
    QHeaderView* h = siatka()->horizontalHeader();
    QStringList naglowki;
    QList<int> szerokosci;
    // The visual order is walked so the headers are read as they are shown; each is mapped to its
    // logical index for the model header and the section size.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (h->isSectionHidden(c))
            continue;
        naglowki << baza->ADOQueryPacjenci.headerData(c, Qt::Horizontal).toString();
        szerokosci << h->sectionSize(c);
    }
    EXPECT_EQ(naglowki, QStringList({"ID", "PESEL", "Nazwisko", "Imię", "Data ur.", "Miejscowość",
                                     "Telefon"}));
    // At least the given widths, and room for a whole PESEL.
    const QList<int> najmniej = {51, 90, 150, 140, 120, 148, 140};
    // Each of the first six widths is held to its minimum, and Nazwisko must be exactly 150.
    for (int i = 0; i < 6; ++i)
        EXPECT_GE(szerokosci[i], najmniej[i]) << i;
    EXPECT_EQ(szerokosci[2], 150);
    // The PESEL column must be wider than an eleven-digit sample drawn in the grid's font.
    EXPECT_GT(szerokosci[1],
              siatka()->fontMetrics().horizontalAdvance(QStringLiteral("85123112346")));
    // The row header is expected to stay 20 pixels wide.
    EXPECT_EQ(siatka()->verticalHeader()->width(), 20);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Baza pacjentów"));
}

// One parameterized case: the texts typed into the PESEL, surname and birth-date edits, and the
// surnames expected, in list order.
struct Filtr {
    const char* pesel;
    const char* nazwisko;
    const char* dataUr;
    QStringList wynik;
};

// Lets GoogleTest print a case in failure output as [pesel|surname|date].
std::ostream& operator<<(std::ostream& os, const Filtr& f)
{
    return os << '[' << f.pesel << "|" << f.nazwisko << "|" << f.dataUr << ']';
}

class FiltryTest : public PacjenciListaTest, public ::testing::WithParamInterface<Filtr>
{
};

// Five patients whose surnames, PESELs and dates are chosen so that each filter case tells a match
// from a near miss; no case may open a message dialog.
TEST_P(FiltryTest, ListsThePatientsTheFilterFieldsMatch)
{
    pacjent(QStringLiteral("Łukasiewicz"), QStringLiteral("Jan"), QStringLiteral("85123112346"),
            QStringLiteral("31-12-1985"));
    pacjent(QStringLiteral("O'Brien"), QStringLiteral("Ewa"), QStringLiteral("85010100920"),
            QStringLiteral("1-1-1985"));
    pacjent(QStringLiteral("Żak"), QStringLiteral("Olga"), QStringLiteral("05213012356"),
            QStringLiteral("30-01-2005"));
    pacjent(QStringLiteral("Zakrzewski"), QStringLiteral("Piotr"), QStringLiteral("AB123"),
            QStringLiteral("12-12-1912"));
    pacjent(QStringLiteral("Kowalska"), QStringLiteral("Anna"), QStringLiteral("12851231234"),
            QStringLiteral("5-5-1912"));
    otworz();
    const Filtr& f = GetParam();
    filtr(QString::fromUtf8(f.pesel), QString::fromUtf8(f.nazwisko), QString::fromUtf8(f.dataUr));
    EXPECT_EQ(lista(), f.wynik);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// Worked examples. "1231" occurs inside Łukasiewicz's PESEL 85123112346, but not at its start, so
// the prefix rule lists nobody. "12-191" occurs in Zakrzewski's 12-12-1912 but not in Kowalska's
// 5-5-1912. "ab" finds AB123 whatever the case. "ak" finds Zakrzewski and Żak, while "żak" finds
// only Żak. The text holding a quote and SQL is matched as plain text, so it finds nobody.
INSTANTIATE_TEST_SUITE_P(
    Pola, FiltryTest,
    ::testing::Values(
        Filtr{"", "", "", {"Kowalska", "Łukasiewicz", "O'Brien", "Zakrzewski", "Żak"}},
        // Surnames: anywhere, Polish letters without regard to case.
        Filtr{"", "łuk", "", {"Łukasiewicz"}}, Filtr{"", "ŁUKA", "", {"Łukasiewicz"}},
        Filtr{"", "ak", "", {"Zakrzewski", "Żak"}}, Filtr{"", "żak", "", {"Żak"}},
        Filtr{"", "o'b", "", {"O'Brien"}}, Filtr{"", "'", "", {"O'Brien"}},
        Filtr{"", "x'); drop table D_PACJENT; --", "", {}},
        // PESELs: the first digits only.
        Filtr{"85", "", "", {"Łukasiewicz", "O'Brien"}}, Filtr{"8512", "", "", {"Łukasiewicz"}},
        Filtr{"1231", "", "", {}}, Filtr{"85123112346", "", "", {"Łukasiewicz"}},
        Filtr{"ab", "", "", {"Zakrzewski"}},
        // Birth dates: anywhere in the text.
        Filtr{"", "", "1985", {"Łukasiewicz", "O'Brien"}}, Filtr{"", "", "12-191", {"Zakrzewski"}},
        // All filled fields at once.
        Filtr{"85", "brien", "1985", {"O'Brien"}}, Filtr{"85", "żak", "", {}}));

// Text pasted with spaces around it: the spaces are no part of what is looked for.
INSTANTIATE_TEST_SUITE_P(Spacje, FiltryTest,
                         ::testing::Values(Filtr{"85123112346 ", "", "", {"Łukasiewicz"}},
                                           Filtr{" 8512", "", "", {"Łukasiewicz"}},
                                           Filtr{"", " żak ", "", {"Żak"}},
                                           Filtr{"", "", " 1985 ", {"Łukasiewicz", "O'Brien"}},
                                           Filtr{" 85 ", " brien ", " 1985 ", {"O'Brien"}}));

// "%" and "_" typed are looked for as they are, not as any text or any letter.
INSTANTIATE_TEST_SUITE_P(Wieloznaczne, FiltryTest,
                         ::testing::Values(Filtr{"", "%", "", {}}, Filtr{"", "_", "", {}},
                                           Filtr{"", "ż_k", "", {}}, Filtr{"8_", "", "", {}},
                                           Filtr{"%", "", "", {}}, Filtr{"", "", "_", {}},
                                           Filtr{"", "", "%1985", {}}, Filtr{"", "\\", "", {}}));

// Visits are stored as text, with or without a time. The day filter must take every visit from
// midnight to 23:59:59 on 10 May and none from the days on either side. Rano has two visits that
// day and must be listed once; BezBadan has no visit and is not listed.
TEST_F(PacjenciListaTest, VisitDateFilterTakesTheWholeCalendarDay)
{
    const int rano = pacjent(QStringLiteral("Rano"));
    const int wieczor = pacjent(QStringLiteral("Wieczór"));
    const int bezGodziny = pacjent(QStringLiteral("BezGodziny"));
    const int dzienWczesniej = pacjent(QStringLiteral("DzieńWcześniej"));
    const int dzienPozniej = pacjent(QStringLiteral("DzieńPóźniej"));
    pacjent(QStringLiteral("BezBadan"));
    const QList<QPair<int, QString>> badania = {{rano, "2024-05-10T00:00:00"},
                                                {wieczor, "2024-05-10T23:59:59"},
                                                {bezGodziny, "2024-05-10"},
                                                {dzienWczesniej, "2024-05-09T23:59:59"},
                                                {dzienPozniej, "2024-05-11T00:00:00"},
                                                {rano, "2024-05-10T08:00:00"}};
    for (const auto& [idp, data] : badania)
        sql(QStringLiteral("insert into D_BADANIA (id_pacjent, data) values (?, ?)"), {idp, data});
    otworz();
    pole<QDateEdit>("DateTimePickerdata")->setDate(QDate(2024, 5, 10));
    pole<QCheckBox>("AdvOfficeCheckBox1")->setChecked(true);
    // AdvGlowButton6 is clicked with the checkbox on, and the list then holds only patients with a
    // visit on the chosen day.
    QTest::mouseClick(pole<QPushButton>("AdvGlowButton6"), Qt::LeftButton);
    EXPECT_EQ(lista(), QStringList({"BezGodziny", "Rano", "Wieczór"}));
}

TEST_F(PacjenciListaTest, RemovingTheFilterKeepsOnlyTheBirthDateText)
{
    pacjent(QStringLiteral("Nowak"), QString(), QStringLiteral("85123112346"),
            QStringLiteral("31-12-1985"));
    pacjent(QStringLiteral("Lis"), QString(), QStringLiteral("05213012356"),
            QStringLiteral("30-01-2005"));
    otworz();
    pole<QCheckBox>("AdvOfficeCheckBox1")->setChecked(true);
    // With the visit filter on and all three texts set, no patient matches.
    filtr(QStringLiteral("85"), QStringLiteral("x"), QStringLiteral("2005"));
    EXPECT_EQ(lista(), QStringList());
    // AdvGlowButton5 clears the checkbox, the PESEL and the surname. The birth-date text stays and
    // still filters, so only Lis, born in 2005, is listed.
    QTest::mouseClick(pole<QPushButton>("AdvGlowButton5"), Qt::LeftButton);
    EXPECT_FALSE(pole<QCheckBox>("AdvOfficeCheckBox1")->isChecked());
    EXPECT_TRUE(pole("AdvOfficeComboBoxKod")->text().isEmpty());
    EXPECT_TRUE(pole("AdvOfficeComboBoxNazwa")->text().isEmpty());
    EXPECT_EQ(pole("EditDataUr")->text(), QStringLiteral("2005"));
    EXPECT_EQ(lista(), QStringList{QStringLiteral("Lis")});
}

// The birth date sorts by the date it names, taken as year*10000+month*100+day, and not by its
// text. D 31-12-1899 gives 18991231, E 3-2-1990 gives 19900203, B 10-02-1990 gives 19900210, A
// 2-10-1990 gives 19901002, and C 01-01-2001 gives 20010101.
TEST_F(PacjenciListaTest, HeaderClicksSortByTheColumnAndBirthDatesByTheDate)
{
    pacjent(QStringLiteral("A"), QString(), QString(), QStringLiteral("2-10-1990"));
    pacjent(QStringLiteral("B"), QString(), QString(), QStringLiteral("10-02-1990"));
    pacjent(QStringLiteral("C"), QString(), QString(), QStringLiteral("01-01-2001"));
    pacjent(QStringLiteral("D"), QString(), QString(), QStringLiteral("31-12-1899"));
    pacjent(QStringLiteral("E"), QString(), QString(), QStringLiteral("3-2-1990"));
    otworz();
    // No order clause is set before any header is clicked.
    EXPECT_TRUE(okno->sortowanie.isEmpty());
    klikNaglowka(QStringLiteral("Data ur."));
    EXPECT_EQ(lista(), QStringList({"D", "E", "B", "A", "C"}));
    EXPECT_TRUE(okno->sortowanie.startsWith(QStringLiteral(" order by ")));
    EXPECT_TRUE(okno->sortowanie.endsWith(QStringLiteral(" asc")));
    // A second click on the same header reverses the order.
    klikNaglowka(QStringLiteral("Data ur."));
    EXPECT_EQ(lista(), QStringList({"C", "A", "B", "E", "D"}));
    EXPECT_TRUE(okno->sortowanie.endsWith(QStringLiteral(" desc")));
    // The order stays with the filter.
    filtr(QString(), QStringLiteral("a"));
    // Only A contains the letter a, whatever its case.
    EXPECT_EQ(lista(), QStringList({"A"}));
    filtr(QString(), QString());
    EXPECT_EQ(lista(), QStringList({"C", "A", "B", "E", "D"}));
    // After a descending date order, a click on ID gives ascending order by idp alone.
    klikNaglowka(QStringLiteral("ID"));
    EXPECT_EQ(okno->sortowanie, QStringLiteral(" order by idp asc"));
    EXPECT_EQ(lista(), QStringList({"A", "B", "C", "D", "E"}));
}

// In pick mode the Wybierz button shows. Enter on the current row stores that patient's id, closes
// the window with WynikTak and hides the button again.
TEST_F(PacjenciListaTest, PickingGivesTheCurrentPatientAndTheResultYes)
{
    pacjent(QStringLiteral("Adamski"));
    const int drugi = pacjent(QStringLiteral("Bąk"));
    otworz();
    okno->UstawTrybWyboru();
    EXPECT_TRUE(pole<QPushButton>("ButtonWybierz")->isVisible());
    wybierzWiersz(1);
    siatka()->setFocus();
    QTest::keyClick(siatka(), Qt::Key_Return);
    EXPECT_EQ(okno->wybranyPacjent, drugi);
    EXPECT_EQ(okno->result(), int(TFormBazaPacjentow::WynikTak));
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(pole<QPushButton>("ButtonWybierz")->isVisibleTo(okno.get()));

    // Double click and the button pick too.
    otworz();
    okno->UstawTrybWyboru();
    // Each time pick mode is set it starts with no patient chosen, -1.
    EXPECT_EQ(okno->wybranyPacjent, -1);
    wybierzWiersz(0);
    const QPoint komorka = siatka()->visualRect(baza->ADOQueryPacjenci.index(0, 0)).center();
    QTest::mouseClick(siatka()->viewport(), Qt::LeftButton, {}, komorka);
    // The second click of a double click, as the window system reports it.
    QMouseEvent podwojne(QEvent::MouseButtonDblClick, QPointF(komorka),
                         siatka()->viewport()->mapToGlobal(QPointF(komorka)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(siatka()->viewport(), &podwojne);
    // Row 0 is Adamski, added just before Bąk, so Adamski's id is one below drugi.
    EXPECT_EQ(okno->wybranyPacjent, drugi - 1);
    EXPECT_EQ(okno->result(), int(TFormBazaPacjentow::WynikTak));
}

// With no rows, pick, edit and delete do nothing: the window stays open, no id is stored and no
// question is asked.
TEST_F(PacjenciListaTest, AnEmptyListPicksEditsAndDeletesNothing)
{
    otworz();
    okno->UstawTrybWyboru();
    QTest::mouseClick(pole<QPushButton>("ButtonWybierz"), Qt::LeftButton);
    QTest::mouseClick(pole<QPushButton>("ButtonEdytuj"), Qt::LeftButton);
    QTest::mouseClick(pole<QPushButton>("ButtonUsun"), Qt::LeftButton);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->wybranyPacjent, -1);
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// FormActivate puts the focus in the surname edit; Down pressed there, or Up pressed in the
// birth-date edit, sends the focus to the grid.
TEST_F(PacjenciListaTest, ArrowKeysOutsideTheGridMoveTheFocusToIt)
{
    pacjent(QStringLiteral("Nowak"));
    otworz();
    okno->FormActivate();
    EXPECT_EQ(QApplication::focusWidget(), pole("AdvOfficeComboBoxNazwa"));
    QTest::keyClick(pole("AdvOfficeComboBoxNazwa"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), siatka());
    pole("EditDataUr")->setFocus();
    QTest::keyClick(pole("EditDataUr"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), siatka());
}

// Each patient gets a visit and a prescription with one medicine. The question defaults to No.
// After Yes, the deleted patient's visit, prescription and medicine go with that patient, and the
// other patient's rows stay.
TEST_F(PacjenciListaTest, DeletingAsksWithNoAsDefaultAndTakesTheExaminationsAndPrescriptions)
{
    const int zostaje = pacjent(QStringLiteral("Adamski"));
    const int usuwany = pacjent(QStringLiteral("Bąk"));
    for (int idp : {zostaje, usuwany}) {
        sql(QStringLiteral("insert into D_BADANIA (id_pacjent, data) values (?, '2024-01-01')"),
            {idp});
        const qint64 idr =
            sql(QStringLiteral("insert into D_RECEPTA (id_pacjent, numer) values (?, '1')"), {idp});
        sql(QStringLiteral("insert into D_LEKI (id_recepta, nazwa) values (?, 'lek')"), {idr});
    }
    otworz();
    wybierzWiersz(1);
    // With the scripted answer No, both patients remain.
    dialogs.answers = {DialogService::Answer::No};
    QTest::mouseClick(pole<QPushButton>("ButtonUsun"), Qt::LeftButton);
    EXPECT_EQ(dialogs.questions,
              QStringList{QStringLiteral("Czy chcesz usunąć wybranego pacjenta?")});
    EXPECT_EQ(dialogs.taskDefaultNo, QList<bool>{true});
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 2);

    dialogs.answers = {DialogService::Answer::Yes};
    QTest::mouseClick(pole<QPushButton>("ButtonUsun"), Qt::LeftButton);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("Adamski")});
    // group_concat over each table gives the ids left in it; only zostaje's id may remain.
    EXPECT_EQ(wartosc(QStringLiteral("select count(*) from D_PACJENT where idp=?"), {usuwany}), 0);
    for (const char* tabela : {"D_BADANIA", "D_RECEPTA"})
        EXPECT_EQ(
            wartosc(QStringLiteral("select group_concat(id_pacjent) from ") + QLatin1String(tabela))
                .toString(),
            QString::number(zostaje))
            << tabela;
    // One of the two medicines remains, so the deleted patient's medicine went with its
    // prescription.
    EXPECT_EQ(ile(QStringLiteral("D_LEKI")), 1);
    // The cursor moves to the remaining row.
    EXPECT_EQ(siatka()->currentIndex().row(), 0);
}

// Button3 of the add window saves Bąk. The list is reread in order, with Bąk between Adamski and
// Cichy, and the cursor goes to Bąk's row 1.
TEST_F(PacjenciListaTest, NewPatientShowsInTheGridAndGetsTheCursor)
{
    for (const char* n : {"Adamski", "Cichy", "Dudek"})
        pacjent(QString::fromUtf8(n));
    otworz();
    gdyOknoModalne([](QWidget* modalne) {
        ASSERT_NE(qobject_cast<TFormPacjentDodaj*>(modalne), nullptr);
        modalne->findChild<QLineEdit*>(QStringLiteral("AdvEditNazwisko"))
            ->setText(QStringLiteral("Bąk"));
        modalne->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    });
    QTest::mouseClick(pole<QPushButton>("ButtonNowy"), Qt::LeftButton);
    EXPECT_EQ(lista(), QStringList({"Adamski", "Bąk", "Cichy", "Dudek"}));
    EXPECT_EQ(siatka()->currentIndex().row(), 1);
}

// The edit window opens on the current patient, whose first name is Jan. Renamed to Abacki, the
// patient sorts first and keeps the cursor, and no row is added.
TEST_F(PacjenciListaTest, EditOpensTheCurrentPatientAndShowsTheChange)
{
    pacjent(QStringLiteral("Adamski"));
    pacjent(QStringLiteral("Bąk"), QStringLiteral("Jan"));
    otworz();
    wybierzWiersz(1);
    gdyOknoModalne([](QWidget* modalne) {
        auto* imie = modalne->findChild<QLineEdit*>(QStringLiteral("AdvEditImie"));
        EXPECT_EQ(imie->text(), QStringLiteral("Jan"));
        modalne->findChild<QLineEdit*>(QStringLiteral("AdvEditNazwisko"))
            ->setText(QStringLiteral("Abacki"));
        modalne->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    });
    QTest::mouseClick(pole<QPushButton>("ButtonEdytuj"), Qt::LeftButton);
    EXPECT_EQ(lista(), QStringList({"Abacki", "Adamski"}));
    EXPECT_EQ(siatka()->currentIndex().row(), 0);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 2);
}

// The lambda adds a row directly and then rejects the import window. The list still shows the new
// row, so it is reread even when the import is cancelled.
TEST_F(PacjenciListaTest, ImportButtonOpensTheImportAndRefreshesTheList)
{
    pacjent(QStringLiteral("Adamski"));
    otworz();
    gdyOknoModalne([this](QWidget* modalne) {
        ASSERT_NE(qobject_cast<TFormImportCSV*>(modalne), nullptr);
        EXPECT_EQ(modalne->windowTitle(), QStringLiteral("Import z pliku CSV"));
        pacjent(QStringLiteral("Zaimportowany")); // as an import would
        static_cast<QDialog*>(modalne)->reject();
    });
    QTest::mouseClick(pole<QPushButton>("AdvGlowButton7"), Qt::LeftButton);
    EXPECT_EQ(lista(), QStringList({"Adamski", "Zaimportowany"}));
}

TEST_F(PacjenciListaTest, HeaderClicksSortTextsInPolishOrder)
{
    pacjent(QStringLiteral("Nowak"), QStringLiteral("Żaneta"), QString(), QString());
    pacjent(QStringLiteral("Łoś"), QStringLiteral("zofia"), QString(), QString());
    pacjent(QStringLiteral("Lis"), QStringLiteral("Łucja"), QString(), QString());
    pacjent(QStringLiteral("Nowak"), QStringLiteral("Ala"), QString(), QString());
    pacjent(QStringLiteral("lis"), QStringLiteral("Lucyna"), QString(), QString());
    otworz();
    // First names ascend with case ignored, Ł after L and Ż after z.
    klikNaglowka(QStringLiteral("Imię"));
    EXPECT_EQ(lista("imie"), QStringList({"Ala", "Lucyna", "Łucja", "zofia", "Żaneta"}));
    klikNaglowka(QStringLiteral("Imię"));
    EXPECT_EQ(lista("imie"), QStringList({"Żaneta", "zofia", "Łucja", "Lucyna", "Ala"}));
    // Surname (whatever its case), then first name.
    klikNaglowka(QStringLiteral("Nazwisko"));
    // The test does not rely on the direction the first Nazwisko click gives, and turns the order
    // to ascending if needed.
    if (okno->sortowanie.endsWith(QStringLiteral(" desc")))
        klikNaglowka(QStringLiteral("Nazwisko"));
    EXPECT_TRUE(okno->sortowanie.endsWith(QStringLiteral(" asc")));
    // Lis and lis tie whatever their case and are ordered by first name, Lucyna before Łucja. Łoś
    // follows them, and then the two Nowaks by first name, Ala before Żaneta.
    EXPECT_EQ(lista("imie"), QStringList({"Lucyna", "Łucja", "zofia", "Ala", "Żaneta"}));
}

// Each header click lists the rows in the order of the Polish key of the
// column (surname and first name for "Nazwisko"), the birth date by the
// date, ties by idp, as the list always did, computed here per query; and
// reads that order from an index instead of sorting every row.
TEST_F(PacjenciListaTest, EveryHeaderOrderIsTheOrderOfItsKeyAndComesFromAnIndex)
{
    // Sort key of a d-m-y birth date as one number, read between the dashes:
    // year*10000+month*100+day. For example, 1-1-1985 and 01-01-1985 both give 19850101, and
    // 15-3-1985 gives 19850315.
    const QString dataUr = QStringLiteral(
        "(cast(substr(substr(data_ur,instr(data_ur,'-')+1),instr(substr(data_ur,instr(data_ur,"
        "'-')+1),'-')+1) as integer)*10000+cast(substr(substr(data_ur,instr(data_ur,'-')+1),1,"
        "instr(substr(data_ur,instr(data_ur,'-')+1),'-')-1) as integer)*100+cast(substr(data_ur,1,"
        "instr(data_ur,'-')-1) as integer))");
    // Each header text paired with the key the test expects it to sort by; an empty key means idp
    // alone.
    const QList<QPair<QString, QString>> kolumny = {
        {QStringLiteral("ID"), QString()},
        {QStringLiteral("PESEL"), QStringLiteral("pesel")},
        {QStringLiteral("Nazwisko"), QStringLiteral("klucz_polski(nazwisko, imie)")},
        {QStringLiteral("Imię"), QStringLiteral("klucz_polski(imie)")},
        {QStringLiteral("Data ur."), dataUr},
        {QStringLiteral("Miejscowość"), QStringLiteral("klucz_polski(miejscowosc)")},
        {QStringLiteral("Telefon"), QStringLiteral("klucz_polski(telefon)")}};
    const QVariant brak;
    // Rows that differ only by case, Polish letters, leading zeros or spacing, plus nulls and
    // empty texts, so that every key has ties and near ties to order.
    const QList<QVariantList> wiersze = {
        {"Żak", "Łucja", "85010112345", "1-1-1985", "Łódź", "+48 600 100 200"},
        {"żak", "lucyna", "85010112345", "01-01-1985", "lodz", "600100200"},
        {"Zając", brak, brak, brak, brak, brak},
        {"", "", "", "", "", ""},
        {"Ćwik", "Ćma", "02270812345", "8-7-2002", "Ćmielów", "(22) 123-45-67"},
        {"Cwik", "Celina", "99123112345", "31-12-1999", "Cieszyn", "22 123 45 67"},
        {"Śliwa", "Ślęzak", "85010112345", "15-03-1985", "Świebodzin", "601 000 000"},
        {"Sliwa", "Zofia", brak, "15-3-1985", "Łódź", "601000000"},
        {"Ąbel", "Ewa", "85010112346", "10-10-1910", "Ełk", brak},
        {"Abel", "ewa", "85010112346", "10-10-1910", "Elk", ""}};
    for (int i = 0; i < wiersze.size(); ++i) {
        const QVariantList& w = wiersze[i];
        // Half saved by the program, with their keys; half written without.
        if (i % 2 == 0) {
            // Even rows go through ZapiszPacjenta, which fails the test with the data module's
            // last error.
            _PacjentInfo p;
            p.nazwisko = w[0].toString();
            p.imie = w[1].toString();
            p.pesel = w[2].toString();
            p.data_ur = w[3].toString();
            p.miejscowosc = w[4].toString();
            p.telefon = w[5].toString();
            ASSERT_TRUE(baza->ZapiszPacjenta(p)) << qPrintable(baza->OstatniBlad());
        } else {
            // Odd rows are plain inserts with the values bound from the list, nulls included.
            sql(QStringLiteral("insert into D_PACJENT (nazwisko, imie, pesel, data_ur, "
                               "miejscowosc, telefon) values (?, ?, ?, ?, ?, ?)"),
                w);
        }
    }
    otworz();
    auto sprawdzKolumny = [&] {
        for (const auto& [naglowek, klucz] : kolumny) {
            for (int klik = 0; klik < 2; ++klik) {
                // Each header is clicked twice so both directions are checked; the direction is
                // read back from sortowanie.
                klikNaglowka(naglowek);
                const QString kierunek = okno->sortowanie.endsWith(QStringLiteral(" desc"))
                                             ? QStringLiteral(" desc")
                                             : QStringLiteral(" asc");
                QString porzadek = QStringLiteral(" order by ");
                if (!klucz.isEmpty())
                    porzadek += klucz + kierunek + QStringLiteral(", ");
                porzadek += QStringLiteral("idp") + kierunek;
                QSqlQuery q(baza->ADOBaza.database());
                // The expected order comes from the test's own query on the program's connection,
                // which must run with klucz_polski in it.
                ASSERT_TRUE(q.exec(QStringLiteral("select idp from D_PACJENT") + porzadek));
                QList<int> oczekiwane;
                while (q.next())
                    oczekiwane << q.value(0).toInt();
                ListaPacjentow& m = baza->ADOQueryPacjenci;
                while (m.canFetchMore())
                    m.fetchMore();
                QList<int> jest;
                for (int r = 0; r < m.rowCount(); ++r)
                    jest << m.idp(r);
                EXPECT_EQ(jest, oczekiwane) << qPrintable(naglowek + kierunek);
                // The plan for the window's own order clause must show no TEMP B-TREE, which
                // SQLite reports when it sorts rows at query time instead of reading them in index
                // order; column 3 holds each plan step's text.
                ASSERT_TRUE(q.exec(QStringLiteral("explain query plan select idp from D_PACJENT "
                                                  "where (1=1) ") +
                                   okno->sortowanie));
                while (q.next())
                    EXPECT_FALSE(q.value(3).toString().contains(QStringLiteral("TEMP B-TREE")))
                        << qPrintable(naglowek + kierunek + u' ' + q.value(3).toString());
            }
        }
    };
    sprawdzKolumny();
    // Texts changed behind the program's back.
    QProcess powloka;
    // The shell changes texts and adds a row outside the program, then runs integrity_check, which
    // prints ok on an intact file.
    powloka.start(QStringLiteral("sqlite3"),
                  {baza->ADOBaza.fileName(),
                   QStringLiteral("update D_PACJENT set imie='Ąda', miejscowosc='Żory', "
                                  "telefon='0 700' where nazwisko in ('Żak', 'Abel');"
                                  "update D_PACJENT set imie=NULL, telefon=NULL, "
                                  "miejscowosc='' where nazwisko='Ćwik';"
                                  "insert into D_PACJENT (nazwisko, imie, miejscowosc, telefon, "
                                  "data_ur) values ('Nowy', 'Ąb', 'Łask', '1', '2-2-2000');"
                                  "pragma integrity_check;")});
    // The test allows up to a minute for the shell to finish.
    ASSERT_TRUE(powloka.waitForFinished(60000));
    ASSERT_EQ(powloka.exitCode(), 0) << powloka.readAllStandardError().constData();
    EXPECT_EQ(powloka.readAllStandardOutput().trimmed(), QByteArray("ok"));
    // AdvGlowButton6 rereads the list before the same checks run again.
    QTest::mouseClick(pole<QPushButton>("AdvGlowButton6"), Qt::LeftButton);
    sprawdzKolumny();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

TEST_F(PacjenciListaTest, RowsAnotherToolWroteSortAndFilterRight)
{
    pacjent(QStringLiteral("Adamski"));
    pacjent(QStringLiteral("Nowak"));
    otworz();
    EXPECT_EQ(lista(), QStringList({"Adamski", "Nowak"}));
    // The sqlite3 shell, as a repair tool would use it on the open file.
    QProcess powloka;
    powloka.start(
        QStringLiteral("sqlite3"),
        {baza->ADOBaza.fileName(),
         QStringLiteral("insert into D_PACJENT (nazwisko) values ('Łaska'), ('lis');"
                        "update D_PACJENT set nazwisko='Żuk' where nazwisko='Adamski';")});
    ASSERT_TRUE(powloka.waitForFinished(60000));
    ASSERT_EQ(powloka.exitCode(), 0) << powloka.readAllStandardError().constData();
    QTest::mouseClick(pole<QPushButton>("AdvGlowButton6"), Qt::LeftButton);
    // After the shell's insert and update and a reread, the new and changed rows take their Polish
    // place: lis before Łaska, Żuk last. Afterwards ŁAS finds Łaska whatever the case.
    EXPECT_EQ(lista(), QStringList({"lis", "Łaska", "Nowak", "Żuk"}));
    filtr(QString(), QStringLiteral("ŁAS"));
    EXPECT_EQ(lista(), QStringList({"Łaska"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

} // namespace

// With 20000 rows, the grid has rows as soon as otworz returns. A second connection that does not
// wait for locks must be able to write at that point, before any event has run.
TEST_F(PacjenciListaTest, AnotherCopyCanSaveAsSoonAsTheListShows)
{
    sql("begin");
    for (int i = 0; i < 20000; ++i)
        sql("insert into D_PACJENT (nazwisko, imie) values (?, ?)",
            {QStringLiteral("Nowak %1").arg(i), QStringLiteral("Jan")});
    sql("commit");
    otworz();
    ASSERT_GT(baza->ADOQueryPacjenci.rowCount(), 0);
    // No event has run yet: nothing may be left reading the file.
    QSqlDatabase druga = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "druga");
    druga.setDatabaseName(baza->ADOBaza.fileName());
    // A zero busy timeout makes the insert fail at once if the file is locked, instead of waiting.
    druga.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(druga.open());
    {
        QSqlQuery q(druga);
        EXPECT_TRUE(q.exec("insert into D_SWIAD (PROFIL_NAZWA) values ('druga kopia')"))
            << qPrintable(q.lastError().text());
    }
    druga.close();
    // The handle is dropped before removeDatabase, so no copy of the connection is still held when
    // it is removed.
    druga = QSqlDatabase();
    QSqlDatabase::removeDatabase("druga");
    // Fetching to the end still yields every row.
    EXPECT_EQ(lista().size(), 20000);
}

// The rest of 2000 rows must be read in idle time within five seconds. Afterwards no lock may
// remain that stops a second connection from writing.
TEST_F(PacjenciListaTest, AnOpenBaseSoonLetsAnotherCopySave)
{
    sql("begin");
    for (int i = 0; i < 2000; ++i)
        sql("insert into D_PACJENT (nazwisko, imie) values (?, ?)",
            {QStringLiteral("Nowak %1").arg(i), QStringLiteral("Jan")});
    sql("commit");
    otworz();
    // The first rows show at once; the rest is read while the window idles.
    // QtTest's QTRY_ macros end a GoogleTest test silently when they fail.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !baza->ADOQueryPacjenci.canFetchMore(); }, 5000));
    EXPECT_EQ(baza->ADOQueryPacjenci.rowCount(), 2000);

    QSqlDatabase druga = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "druga");
    druga.setDatabaseName(baza->ADOBaza.fileName());
    druga.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(druga.open());
    {
        QSqlQuery q(druga);
        EXPECT_TRUE(q.exec("insert into D_SWIAD (PROFIL_NAZWA) values ('druga kopia')"))
            << qPrintable(q.lastError().text());
    }
    druga.close();
    druga = QSqlDatabase();
    QSqlDatabase::removeDatabase("druga");
}

namespace
{

// Adds 2000 rows before each test, with the number zero-padded to four digits, so the last row in
// surname order is Nowak 1999.
class NiepelnaListaTest : public PacjenciListaTest
{
protected:
    void SetUp() override
    {
        PacjenciListaTest::SetUp();
        sql("begin");
        for (int i = 0; i < Ile; ++i)
            sql("insert into D_PACJENT (nazwisko, imie) values (?, ?)",
                {QStringLiteral("Nowak %1").arg(i, 4, 10, QLatin1Char('0')),
                 QStringLiteral("Jan")});
        sql("commit");
        // A few rows in sight: each cell that cannot be read waits out the
        // busy timeout while the grid paints.
        siatka()->setFixedHeight(siatka()->horizontalHeader()->sizeHint().height() +
                                 3 * siatka()->verticalHeader()->defaultSectionSize());
    }

    // Paints the grid at its top, further down and at its end, as the user
    // scrolling through it would.
    void przewin()
    {
        QTableView* s = siatka();
        const int wierszy = baza->ADOQueryPacjenci.rowCount();
        // Rows 0, the middle and the last, each in column 2.
        for (int w : {0, wierszy / 2, wierszy - 1}) {
            s->scrollTo(baza->ADOQueryPacjenci.index(w, 2));
            // repaint draws at once, so every cell in sight is read now; processEvents then runs
            // whatever the painting queued.
            s->viewport()->repaint();
            QCoreApplication::processEvents();
        }
    }

    static bool czekaj(const std::function<bool()>& warunek)
    {
        // Waits up to five seconds for the condition, turning the event loop meanwhile.
        return QTest::qWaitFor(warunek, 5000);
    }

    // Ile is the number of rows added; Niepelna is the first paragraph that each incomplete-list
    // message starts with.
    static constexpr int Ile = 2000;
    static inline const QString Niepelna = QStringLiteral(
        "Nie udało się odczytać całej listy pacjentów: lista może być niepełna.\n\n");
};

// While the file is held busy, reading the rows past the first page fails. The model stops at
// PierwszychWierszy, and after two scrolls only one message has opened. Once the lock is gone, a
// reread lists all the rows with no further message.
TEST_F(NiepelnaListaTest, ARestThatCannotBeReadIsSaidOnceInPolishAfterThePainting)
{
    otworz();
    ASSERT_TRUE(baza->ADOQueryPacjenci.canFetchMore());
    {
        BlokadaPliku blokada(*baza, plikDanych());
        ASSERT_TRUE(blokada.zajety());
        // The rest is read while the window idles; it fails, and so do the
        // rows painted and scrolled to.
        EXPECT_TRUE(czekaj([this] { return !baza->ADOQueryPacjenci.canFetchMore(); }));
        EXPECT_TRUE(czekaj([this] { return !dialogs.messages.isEmpty(); }));
        przewin();
        QTest::qWait(50);
        przewin();
    }
    // What could not be read is not counted as listed.
    EXPECT_EQ(baza->ADOQueryPacjenci.rowCount(), ListaPacjentow::PierwszychWierszy);
    ASSERT_EQ(dialogs.messages.size(), 1) << qPrintable(dialogs.messages.join(u'\n'));
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        Niepelna + QStringLiteral("Plik bazy danych jest zajęty przez inną kopię programu. "
                                  "Spróbuj ponownie za chwilę.\n\n(")))
        << qPrintable(dialogs.messages[0]);
    // A busy file is not taken as damage.
    EXPECT_FALSE(baza->PlikUszkodzony());

    // Set anew once the other copy is done, the whole list shows, with no word.
    QTest::mouseClick(pole<QPushButton>("AdvGlowButton6"), Qt::LeftButton);
    EXPECT_TRUE(czekaj([this] { return !baza->ADOQueryPacjenci.canFetchMore(); }));
    przewin();
    EXPECT_EQ(baza->ADOQueryPacjenci.rowCount(), Ile);
    EXPECT_EQ(baza->ADOQueryPacjenci.record(Ile - 1).value("nazwisko").toString(),
              QStringLiteral("Nowak 1999"));
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// Reads that fail inside fetchMore or data() must not open a dialog at that moment; the message
// comes only once the event loop turns.
TEST_F(NiepelnaListaTest, TheMessageWaitsForTheReadToEnd)
{
    otworz();
    ASSERT_TRUE(baza->ADOQueryPacjenci.canFetchMore());
    BlokadaPliku blokada(*baza, plikDanych());
    ASSERT_TRUE(blokada.zajety());
    // The grid asks for rows and more ids while it paints or scrolls: no
    // window may open in the middle of that.
    ListaPacjentow& l = baza->ADOQueryPacjenci;
    l.fetchMore();
    // A cell three pages in has no value while the lock holds.
    EXPECT_FALSE(l.data(l.index(ListaPacjentow::WierszyNaStronie * 3,
                                l.record().indexOf(QStringLiteral("nazwisko"))))
                     .isValid());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(czekaj([this] { return !dialogs.messages.isEmpty(); }));
    EXPECT_TRUE(dialogs.messages[0].startsWith(Niepelna)) << qPrintable(dialogs.messages[0]);
}

// SQLite calls the busy handler with proba 0 at the start of each busy wait, so zablokowane counts
// the reads that met the lock. The test expects one for the whole repaint, none for a data() call
// right after it, and one more for a repaint once events have run.
TEST_F(NiepelnaListaTest, APaintingWaitsForABusyFileOnceNotForEveryCell)
{
    otworz();
    ListaPacjentow& l = baza->ADOQueryPacjenci;
    BlokadaPliku blokada(*baza, plikDanych());
    ASSERT_TRUE(blokada.zajety());
    EXPECT_TRUE(czekaj([&l] { return !l.canFetchMore(); }));
    EXPECT_TRUE(czekaj([this] { return !dialogs.messages.isEmpty(); }));
    // Counts the reads that meet the lock; each gives up at once.
    int zablokowane = 0;
    sqlite3_busy_handler(
        sqliteHandle(baza->ADOBaza.database()),
        [](void* licznik, int proba) {
            if (proba == 0)
                ++*static_cast<int*>(licznik);
            // Returning 0 makes SQLite give up and report the file as busy at once.
            return 0;
        },
        &zablokowane);
    const QModelIndex dalej = l.index(ListaPacjentow::WierszyNaStronie * 3 + 1, 2);
    siatka()->scrollTo(dalej, QAbstractItemView::PositionAtTop);
    siatka()->viewport()->repaint();
    EXPECT_EQ(zablokowane, 1);
    EXPECT_FALSE(l.data(dalej).isValid());
    EXPECT_EQ(zablokowane, 1);
    // A later painting tries again.
    QCoreApplication::processEvents();
    siatka()->viewport()->repaint();
    EXPECT_EQ(zablokowane, 2);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// UszkodzTabele damages D_PACJENT after the first page has been read. The later reads mark the
// file as damaged and bring two messages: first the data module's, naming the file, then the
// list's.
TEST_F(NiepelnaListaTest, DamageFoundInTheRestIsMarkedAndSaid)
{
    otworz();
    ASSERT_TRUE(baza->ADOQueryPacjenci.canFetchMore());
    UszkodzTabele(*baza, QStringLiteral("D_PACJENT"));
    EXPECT_TRUE(czekaj([this] { return !baza->ADOQueryPacjenci.canFetchMore(); }));
    przewin();
    EXPECT_TRUE(czekaj([this] { return baza->PlikUszkodzony(); }));
    QTest::qWait(50);
    przewin();
    EXPECT_EQ(baza->ADOQueryPacjenci.rowCount(), ListaPacjentow::PierwszychWierszy);
    // The data module's word on the damage, as on every read that meets it,
    // then the list's.
    ASSERT_EQ(dialogs.messages.size(), 2) << qPrintable(dialogs.messages.join(u'\n'));
    EXPECT_TRUE(
        dialogs.messages[0].startsWith("Plik z danymi [" + plikDanych() + "] jest uszkodzony."))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[1].startsWith(
        Niepelna + QStringLiteral("Plik z danymi jest uszkodzony i program nic już w nim nie "
                                  "zapisuje. Przywróć go z kopii zapasowej.\n\n(")))
        << qPrintable(dialogs.messages[1]);
}

} // namespace
