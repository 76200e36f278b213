#include "TestZBaza.h"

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
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{

// A 1024 x 768 screen less a task bar of 40 pixels.
constexpr QSize MalyEkran(1024, 728);
const char* const ZmiennaMalegoEkranu = "KESTRIN_TEST_MALY_EKRAN";

class OknaNaEkranieTest : public KestrinTest
{
};

// Runs the checks below in a copy of this program whose offscreen screen is
// the small one: a screen's size is fixed when the application starts.
TEST_F(OknaNaEkranieTest, KazdeOknoMiesciSieNaEkranie1024x768)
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
                {"--gtest_filter=OknaNaMalymEkranieTest.*"});
    ASSERT_TRUE(kopia.waitForFinished(120000));
    const QString wynik = QString::fromUtf8(kopia.readAll());
    EXPECT_EQ(kopia.exitCode(), 0) << qPrintable(wynik);
    EXPECT_TRUE(wynik.contains("[  PASSED  ] 1 test.")) << qPrintable(wynik);
    EXPECT_FALSE(wynik.contains("SKIPPED")) << qPrintable(wynik);
}

class OknaNaMalymEkranieTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        if (!qEnvironmentVariableIsSet(ZmiennaMalegoEkranu))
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
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> okna[] = {
        {"TFormKestrinBadania", [] { return std::make_unique<TFormKestrinBadania>(); }},
        {"TFormBadanieForm", [] { return std::make_unique<TFormBadanieForm>(); }},
        {"TFormBadanieTyp", [] { return std::make_unique<TFormBadanieTyp>(); }},
        {"TFormObliczSubChemiczna", [] { return std::make_unique<TFormObliczSubChemiczna>(); }},
        {"TFormImportCSV", [] { return std::make_unique<TFormImportCSV>(); }},
        {"TFormBazaPacjentow", [] { return std::make_unique<TFormBazaPacjentow>(); }},
        {"TFormPacjentDodaj", [] { return std::make_unique<TFormPacjentDodaj>(); }},
        {"TfrmPreview", [] { return std::make_unique<TfrmPreview>(); }},
        {"TFormDrukowanieRecept", [] { return std::make_unique<TFormDrukowanieRecept>(); }},
        {"TFormSwiadczeniodawca", [] { return std::make_unique<TFormSwiadczeniodawca>(); }},
        {"TFormLogin", [] { return std::make_unique<TFormLogin>(); }},
        {"TFormoprogramie", [] { return std::make_unique<TFormoprogramie>(); }},
        {"TFormUstawieniaProgramu", [] { return std::make_unique<TFormUstawieniaProgramu>(); }},
        {"TFormWystawRecepte", [] { return std::make_unique<TFormWystawRecepte>(); }},
        {"TFormDaneRecepty", [] { return std::make_unique<TFormDaneRecepty>(); }},
        {"TFormBazaLekow", [] { return std::make_unique<TFormBazaLekow>(); }},
        {"TFormLekDodaj", [] { return std::make_unique<TFormLekDodaj>(); }},
        {"TFormKartaPacjenta", [] { return std::make_unique<TFormKartaPacjenta>(); }},
        {"TFormEdytorHTML", [] { return std::make_unique<TFormEdytorHTML>(); }},
    };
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
