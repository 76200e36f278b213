/*
 * Exercises the drug-base window against database files written into the test's temporary folder.
 * The fixture's SetUp only fixes the two file paths and creates the drug file's folder. polacz()
 * then writes both files and connects the database to them, so a test that wants the files absent
 * just leaves it out. The helpers find a grid by object name, switch the window's kind of list,
 * and read a cell by the prefix of its row's name and its column's caption. The screen of a
 * running application cannot be resized, so the column-fit check starts this program again on a
 * small offscreen screen, where only BazaLekowNaMalymEkranieTest runs.
 */
#include "OknaProgramu.h"
#include "PlikiLekow.h"
#include "ZBazaRecept.h"

#include "prescriptions/LekiLista.h"
#include "prescriptions/ZrodlaLekow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace
{

QTableView* siatka(TFormBazaLekow& okno, const char* nazwa)
{
    // findChild gives a null pointer when no table has that object name.
    return okno.findChild<QTableView*>(QLatin1String(nazwa));
}

void pokazRodzaj(TFormBazaLekow& okno, int rodzaj)
{
    // The change handler is called directly after the index is set. Pending events then run, so
    // the grid shows the chosen kind before anyone reads it.
    okno.findChild<QComboBox*>("ComboBoxRodzaj")->setCurrentIndex(rodzaj);
    okno.ComboBoxRodzajChange();
    QCoreApplication::processEvents();
}

// The text a cell shows, by the row's name and the column's caption.
QString komorka(QTableView* s, const QString& nazwa, const QString& naglowek)
{
    const QAbstractItemModel* m = s->model();
    // When several captions match, the last one wins. When none matches, the column stays -1, the
    // index is then invalid and the cell's text comes back empty.
    int kolumna = -1;
    for (int i = 0; i < m->columnCount(); ++i)
        if (m->headerData(i, Qt::Horizontal).toString() == naglowek)
            kolumna = i;
    // The row is the first one whose second column starts with the given name, so a short prefix
    // is enough. With no such row a non-fatal failure is recorded and an empty string returned.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString().startsWith(nazwa))
            return m->index(r, kolumna).data().toString();
    ADD_FAILURE() << "no row " << qPrintable(nazwa);
    return QString();
}

class BazaLekowOknoTest : public ZBazaRecept
{
protected:
    void SetUp() override
    {
        ZBazaRecept::SetUp();
        plikLekow = tempPath("bazalekow/BazaLekow.mdb");
        plikRefundacji = tempPath("Refundacja_2024_05.mdb");
        // The drug file lives in a subfolder, which must exist before the file can be written
        // there.
        QDir().mkpath(tempPath("bazalekow"));
    }

    void polacz()
    {
        ASSERT_TRUE(PlikiLekow::BazaLekow(plikLekow));
        // Adds one row whose amounts are 17, 72.9, 60.5 and 17. The price test expects them back
        // as 17,00, 72,90, 60,50 and 17,00.
        ASSERT_TRUE(PlikiLekow::Refundacja(plikRefundacji,
                                           {{"Ibuprofenum", "Ibuprom, tabl., 200 mg", "10 szt.",
                                             "2.0, NLPZ", "Ból", "30%", 17, 72.9, 60.5, 17}}));
        ASSERT_TRUE(baza->PolaczBazeLekow(plikLekow));
        ASSERT_TRUE(baza->PolaczBazeRefundacji(plikRefundacji));
    }

    QString plikLekow;
    QString plikRefundacji;
};

TEST_F(BazaLekowOknoTest, CenyMajaDwaMiejscaPoPrzecinku)
{
    polacz();
    TFormBazaLekow okno;
    okno.Przygotuj();
    okno.show();
    QTableView* s = siatka(okno, "DBAdvGridRefundacja");
    EXPECT_EQ(komorka(s, "Ibuprom", "Dopłata"), "17,00");
    EXPECT_EQ(komorka(s, "Ibuprom", "Cena det."), "72,90");
    EXPECT_EQ(komorka(s, "Ibuprom", "Cena zbytu"), "60,50");
    EXPECT_EQ(komorka(s, "Ibuprom", "Limit"), "17,00");
    EXPECT_EQ(komorka(s, "Abasaglar", "Dopłata"), "0,00");
    EXPECT_EQ(komorka(s, "Amotaks", "Cena det."), "12,40");
    // Texts stay as they are, and the hint shows the price as the cell does.
    EXPECT_EQ(komorka(s, "Amotaks", "Odpłatność"), "30%");
    EXPECT_EQ(komorka(s, "Amotaks", "Opakowanie"), "16 szt.");
    // Column 7 of the first row is read as a price cell. Its hint must equal its text. Alignment
    // is tested as a bit because the role may also carry vertical flags.
    const QModelIndex cena = s->model()->index(0, 7);
    EXPECT_EQ(cena.data(Qt::ToolTipRole), cena.data(Qt::DisplayRole));
    EXPECT_TRUE(cena.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
}

TEST_F(BazaLekowOknoTest, PlikiPolozonePoStarcieWidacPrzyOtwarciuOkna)
{
    // Neither file was there when the program started.
    ASSERT_FALSE(baza->PolaczBazeLekow(plikLekow));
    ASSERT_FALSE(baza->PolaczBazeRefundacji(plikRefundacji));
    // Earlier messages are dropped, so the counts below hold only what opening the window reports.
    dialogs.messages.clear();
    TFormBazaLekow okno;
    okno.Przygotuj();
    okno.show();
    // Opening on the reimbursement list reports just that file. The drug file's message comes only
    // when its kind is shown, and that makes the second message.
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The message names the file and says it is looked for without a restart.
    EXPECT_TRUE(dialogs.messages[0].startsWith("Nie można odczytać listy leków refundowanych"))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains(plikRefundacji)) << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains("przy każdym otwarciu okna"))
        << qPrintable(dialogs.messages[0]);
    pokazRodzaj(okno, ZrodlaLekow::Bazyl);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(plikLekow)) << qPrintable(dialogs.messages[1]);
    okno.hide();

    // Put in place while the program runs: the next opening shows them.
    ASSERT_TRUE(PlikiLekow::BazaLekow(plikLekow));
    ASSERT_TRUE(PlikiLekow::Refundacja(plikRefundacji));
    dialogs.messages.clear();
    // The files written above must be picked up on this next show, with no message.
    okno.show();
    EXPECT_EQ(siatka(okno, "DBAdvGridNabywcy")->model()->rowCount(),
              PlikiLekow::PrzykladyBazyl().size());
    pokazRodzaj(okno, ZrodlaLekow::RefundacjaLeki);
    EXPECT_EQ(siatka(okno, "DBAdvGridRefundacja")->model()->rowCount(),
              PlikiLekow::PrzykladyRefundacji().size());
    EXPECT_EQ(dialogs.messages, QStringList());
    okno.hide();

    // A newer list put in place of the open one is read anew, not as the
    // mixture of two files.
    const QString nowa = tempPath("nowa.mdb");
    ASSERT_TRUE(PlikiLekow::Refundacja(nowa, {{"Ibuprofenum", "Ibuprom, tabl., 200 mg", "10 szt.",
                                               "2.0, NLPZ", "Ból", "30%", 1, 2, 3, 4}}));
    ASSERT_TRUE(QFile::remove(plikRefundacji));
    ASSERT_TRUE(QFile::rename(nowa, plikRefundacji));
    // setFileTime works only on an open file. The time is pushed a minute ahead so the replacement
    // does not carry the timestamp of the list read before.
    QFile plik(plikRefundacji);
    ASSERT_TRUE(plik.open(QIODevice::ReadWrite));
    ASSERT_TRUE(plik.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
    plik.close();
    okno.show();
    // The samples plus the one row given above show the list was read again from the new file.
    EXPECT_EQ(siatka(okno, "DBAdvGridRefundacja")->model()->rowCount(),
              PlikiLekow::PrzykladyRefundacji().size() + 1);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// The check below runs in a copy of this program whose offscreen screen is
// the small one: a screen's size is fixed when the application starts.
TEST_F(BazaLekowOknoTest, KolumnyMieszczaTrescNaEkranie1024x768)
{
    // In the copy on the small screen this test skips itself, so it does not start yet another
    // copy.
    if (naMalymEkranie())
        GTEST_SKIP() << "the copy on the small screen";
    uruchomNaMalymEkranie(tempDir.path(), "BazaLekowNaMalymEkranieTest.*");
}

class BazaLekowNaMalymEkranieTest : public BazaLekowOknoTest
{
protected:
    void SetUp() override
    {
        // Skipping before the base SetUp leaves nothing prepared when this fixture meets the
        // normal screen.
        if (!naMalymEkranie())
            GTEST_SKIP() << "run by BazaLekowOknoTest on a small screen";
        BazaLekowOknoTest::SetUp();
    }
};

TEST_F(BazaLekowNaMalymEkranieTest, KolumnyMieszczaTresc)
{
    // Proves the copy really got the small screen before any width is judged.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), MalyEkran);
    polacz();
    TFormBazaLekow okno;
    okno.Przygotuj();
    okno.show();
    QCoreApplication::processEvents();
    struct Siatka {
        int rodzaj;
        const char* nazwa;
        QStringList krotkie; // captions of columns whose every text must show whole
    };
    // Each grid is reached by switching the window's kind. Its short columns must fit their
    // longest text as well as their caption.
    const Siatka siatki[] = {
        {ZrodlaLekow::Bazyl,
         "DBAdvGridNabywcy",
         {"Nazwa", "Postać", "Dawka", "Opakowanie", "ATCWHO"}},
        {ZrodlaLekow::RefundacjaLeki,
         "DBAdvGridRefundacja",
         {"Opakowanie", "Odpłatność", "Dopłata", "Cena det.", "Cena zbytu", "Limit"}},
    };
    for (const Siatka& sprawdzana : siatki) {
        SCOPED_TRACE(sprawdzana.nazwa);
        pokazRodzaj(okno, sprawdzana.rodzaj);
        QTableView* s = siatka(okno, sprawdzana.nazwa);
        ASSERT_GT(s->model()->rowCount(), 0);
        QHeaderView* naglowek = s->horizontalHeader();
        // Everything within the grid, nothing to scroll sideways to.
        EXPECT_LE(naglowek->length(), s->viewport()->width());
        EXPECT_EQ(s->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < naglowek->count(); ++i) {
            if (s->isColumnHidden(i))
                continue;
            const QString podpis = s->model()->headerData(i, Qt::Horizontal).toString();
            // The caption whole (no column is sorted: no arrow beside it).
            const int naPodpis =
                QFontMetrics(naglowek->font()).horizontalAdvance(podpis) +
                2 * naglowek->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, naglowek);
            // A caption needs its text width plus the header margin on both sides, and every
            // visible column must reach that.
            EXPECT_GE(s->columnWidth(i), naPodpis) << qPrintable(podpis);
            if (!sprawdzana.krotkie.contains(podpis))
                continue;
            // The cast reaches sizeHintForColumn through the base class's public declaration. The
            // call still dispatches to the table's own version, which measures the widest cell.
            const int potrzebna =
                std::max(naPodpis, static_cast<QAbstractItemView*>(s)->sizeHintForColumn(i));
            EXPECT_GE(s->columnWidth(i), potrzebna) << qPrintable(podpis);
            // No column but the name takes room it does not need.
            if (podpis != QLatin1String("Nazwa")) {
                // Twenty pixels of slack are allowed over the need. Only the name column may take
                // the width left over.
                EXPECT_LE(s->columnWidth(i), potrzebna + 20) << qPrintable(podpis);
            }
        }
    }
}

} // namespace
