#include "ZBazaRecept.h"

#include "OknaProgramu.h"
#include "data/ReceptaInfo.h"
#include "prescriptions/RovantaFormularz.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

namespace
{

class OknoWystawianiaNaEkranieTest : public KestrinTest
{
};

// The check below runs in a copy of this program whose offscreen screen is
// the small one: a screen's size is fixed when the application starts.
TEST_F(OknoWystawianiaNaEkranieTest, KolumnyListyReceptWidaczNaEkranie1024x768)
{
    if (naMalymEkranie())
        GTEST_SKIP() << "the copy on the small screen";
    uruchomNaMalymEkranie(tempDir.path(), "ListaReceptNaMalymEkranieTest.*");
}

class ListaReceptNaMalymEkranieTest : public ZBazaRecept
{
protected:
    void SetUp() override
    {
        if (!naMalymEkranie())
            GTEST_SKIP() << "run by OknoWystawianiaNaEkranieTest on a small screen";
        ZBazaRecept::SetUp();
    }
};

TEST_F(ListaReceptNaMalymEkranieTest, WszystkieKolumnyWidoczne)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), MalyEkran);
    // More prescriptions than the list shows at once: its scroll bar is up.
    const int idp = pacjent("Kowalski");
    for (int i = 0; i < 60; ++i) {
        _ReceptaInfo r;
        r.typRecepty = "Rp";
        r.numer = numer(i + 1);
        r.data = QDate(2024, 5, 1).addDays(i);
        r.cykliczna = true;
        ASSERT_TRUE(baza->ZapiszRecepte(idp, r)) << qPrintable(baza->OstatniBlad());
    }
    TFormWystawRecepte okno;
    okno.pacjent.idp = idp;
    okno.idProfilu = profil;
    okno.PrzygotujOkno(-1);
    okno.show();
    QCoreApplication::processEvents();
    auto* lista = okno.findChild<QTreeWidget*>("ListViewRecepty");
    ASSERT_EQ(lista->topLevelItemCount(), 60);
    EXPECT_TRUE(lista->verticalScrollBar()->isVisible());
    EXPECT_LE(lista->header()->length(), lista->viewport()->width());
    EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < lista->columnCount(); ++i)
        EXPECT_GE(lista->columnWidth(i), lista->header()->sectionSizeHint(i))
            << qPrintable(lista->headerItem()->text(i));
}

} // namespace
