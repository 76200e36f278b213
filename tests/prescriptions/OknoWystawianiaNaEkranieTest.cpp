#include "ZBazaRecept.h"

#include "data/ReceptaInfo.h"
#include "prescriptions/RovantaFormularz.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

namespace
{

// A 1024 x 768 screen less a task bar of 40 pixels.
constexpr QSize MalyEkran(1024, 728);
const char* const ZmiennaMalegoEkranu = "KESTRIN_TEST_MALY_EKRAN";

class OknoWystawianiaNaEkranieTest : public KestrinTest
{
};

// The check below runs in a copy of this program whose offscreen screen is
// the small one: a screen's size is fixed when the application starts.
TEST_F(OknoWystawianiaNaEkranieTest, KolumnyListyReceptWidaczNaEkranie1024x768)
{
    if (qEnvironmentVariableIsSet(ZmiennaMalegoEkranu))
        GTEST_SKIP() << "the copy on the small screen";
    const QString konfiguracja =
        writeFile("ekran.json", QStringLiteral("{\"screens\":[{\"name\":\"maly\",\"x\":0,\"y\":0,"
                                               "\"width\":%1,\"height\":%2,\"logicalDpi\":96,"
                                               "\"logicalBaseDpi\":96,\"dpr\":1}]}")
                                    .arg(MalyEkran.width())
                                    .arg(MalyEkran.height())
                                    .toUtf8());
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + konfiguracja);
    srodowisko.insert(ZmiennaMalegoEkranu, "1");
    QProcess kopia;
    kopia.setProcessEnvironment(srodowisko);
    kopia.setProcessChannelMode(QProcess::MergedChannels);
    kopia.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ListaReceptNaMalymEkranieTest.*"});
    ASSERT_TRUE(kopia.waitForFinished(120000));
    const QString wynik = QString::fromUtf8(kopia.readAll());
    EXPECT_EQ(kopia.exitCode(), 0) << qPrintable(wynik);
    EXPECT_TRUE(wynik.contains("[  PASSED  ] 1 test.")) << qPrintable(wynik);
    EXPECT_FALSE(wynik.contains("SKIPPED")) << qPrintable(wynik);
}

class ListaReceptNaMalymEkranieTest : public ZBazaRecept
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(ZmiennaMalegoEkranu))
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
        ASSERT_TRUE(baza.ZapiszRecepte(idp, r)) << qPrintable(baza.OstatniBlad());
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
