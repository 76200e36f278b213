#include "TestZBaza.h"

#include "OknaProgramu.h"
#include "data/BazaDanych.h"
#include "examinations/BadaniaLista.h"
#include "examinations/BadanieForm.h"
#include "profiles/BadanieTypEdycja.h"
#include "profiles/UnitObliczSubChemiczna.h"
#include "patients/ImportCSV.h"
#include "patients/PacjenciLista.h"
#include "patients/PacjentEdycja.h"
#include "dictionaries/FormWybor_slownik.h"
#include "dictionaries/SlownikEdycja.h"
#include "prescriptions/DaneRecepty.h"
#include "prescriptions/LekEdycja.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/PreviewFrm.h"
#include "documents/RaportForm.h"
#include "templates/UnitEdytorHTML.h"
#include "printing/UnitKartaWydruk.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "shell/FormLogin.h"
#include "shell/FormNawigatorKestrin.h"
#include "shell/FormOProgramie.h"
#include "shell/UstawieniaProgramu.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{

class OknaNaEkranieTest : public KestrinTest
{
};

// Runs the checks below in a copy of this program whose offscreen screen is
// the small one: a screen's size is fixed when the application starts.
TEST_F(OknaNaEkranieTest, KazdeOknoMiesciSieNaEkranie1024x768)
{
    if (naMalymEkranie())
        GTEST_SKIP() << "the copy on the small screen";
    uruchomNaMalymEkranie(tempDir.path(), "OknaNaMalymEkranieTest.*");
}

class OknaNaMalymEkranieTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        if (!naMalymEkranie())
            GTEST_SKIP() << "run by OknaNaEkranieTest on a small screen";
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("dane.kvz"); }

    // Shown as the program shows it: the whole frame on the screen's free
    // part, and the window no smaller than its layout needs.
    static void sprawdz(QWidget& okno, const char* nazwa)
    {
        okno.show();
        QCoreApplication::processEvents();
        const QRect obszar = okno.screen()->availableGeometry();
        EXPECT_TRUE(obszar.contains(okno.frameGeometry()))
            << nazwa << ": " << okno.frameGeometry().width() << "x" << okno.frameGeometry().height()
            << "+" << okno.frameGeometry().x() << "+" << okno.frameGeometry().y();
        const QSize minimum = okno.minimumSizeHint();
        EXPECT_GE(okno.width(), minimum.width()) << nazwa;
        EXPECT_GE(okno.height(), minimum.height()) << nazwa;
        okno.hide();
    }
};

TEST_F(OknaNaMalymEkranieTest, KazdeOknoWCalosci)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), MalyEkran);

    TFormPanelGlownyKestrin glowne(tempPath("wendora"));
    sprawdz(glowne, "TFormPanelGlownyKestrin");
    const OknaDoSprawdzenia okna = oknaBezPrzygotowania();
    for (const auto& [nazwa, utworz] : okna) {
        std::unique_ptr<QWidget> okno = utworz();
        sprawdz(*okno, nazwa);
    }

    // The document generator with each kind's form, the dictionary windows.
    TFormRaportGen generator;
    for (int rodzaj = 1; rodzaj <= 10; ++rodzaj) {
        generator.UtworzFormularz(rodzaj);
        sprawdz(generator, "TFormRaportGen");
    }
    TFormSlownikWybor slownik;
    sprawdz(slownik, "TFormSlownikWybor");
    TFormSlownikEdycja pozycja;
    sprawdz(pozycja, "TFormSlownikEdycja");

    // The profile window grows for its template list.
    TFormSwiadczeniodawca profil;
    profil.PokazDane(3);
    sprawdz(profil, "TFormSwiadczeniodawca w trybie 3");

    // The visit panel keeps room for its list and its preview.
    TFormKestrinBadania panel;
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_GE(panel.findChild<QTextBrowser*>("RichView1")->height(), 200);
    EXPECT_GE(panel.findChild<QTreeWidget*>("ListViewBadania")->height(), 150);
}

} // namespace
