/*
 * Lists the windows that the look and keyboard tests build, and reruns one test in a child copy of
 * the test program on a small offscreen screen. The parent writes a screen configuration for Qt's
 * offscreen platform, sets an environment variable that naMalymEkranie() reads in the child, and
 * judges the child by its exit code and its gtest output.
 */
#include "OknaProgramu.h"

#include "documents/RaportForm.h"
#include "examinations/BadaniaLista.h"
#include "examinations/BadanieForm.h"
#include "patients/ImportCSV.h"
#include "patients/PacjenciLista.h"
#include "patients/PacjentEdycja.h"
#include "prescriptions/DaneRecepty.h"
#include "prescriptions/LekEdycja.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/PreviewFrm.h"
#include "printing/UnitKartaWydruk.h"
#include "profiles/BadanieTypEdycja.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "profiles/UnitObliczSubChemiczna.h"
#include "shell/FormLogin.h"
#include "shell/FormOProgramie.h"
#include "shell/UstawieniaProgramu.h"
#include "templates/UnitEdytorHTML.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace
{

// Set only in the child's environment. Its value is never read, only whether it is present.
const char* const ZmiennaMalegoEkranu = "KESTRIN_TEST_MALY_EKRAN";

} // namespace

OknaDoSprawdzenia oknaBezPrzygotowania()
{
    // Each factory builds a fresh window only when it is called, so windows can be made, checked
    // and destroyed one at a time. Each is paired with its class name as text.
    return {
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
}

bool naMalymEkranie()
{
    return qEnvironmentVariableIsSet(ZmiennaMalegoEkranu);
}

void uruchomNaMalymEkranie(const QString& folder, const QString& filtr)
{
    const QString konfiguracja = folder + QStringLiteral("/ekran.json");
    QFile plik(konfiguracja);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly)) << qPrintable(konfiguracja);
    // One screen at the origin with MalyEkran's size (1024 x 728), 96 dpi and a device pixel ratio
    // of 1, so sizes in the child are plain pixels.
    plik.write(QStringLiteral("{\"screens\":[{\"name\":\"maly\",\"x\":0,\"y\":0,"
                              "\"width\":%1,\"height\":%2,\"logicalDpi\":96,"
                              "\"logicalBaseDpi\":96,\"dpr\":1}]}")
                   .arg(MalyEkran.width())
                   .arg(MalyEkran.height())
                   .toUtf8());
    plik.close();
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    // configfile points the offscreen platform at the file just written. The rest of the parent's
    // environment passes through unchanged.
    srodowisko.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + konfiguracja);
    srodowisko.insert(ZmiennaMalegoEkranu, "1");
    QProcess kopia;
    kopia.setProcessEnvironment(srodowisko);
    // Merged channels put the child's error output into the same text, so every failure message
    // shows all the child printed.
    kopia.setProcessChannelMode(QProcess::MergedChannels);
    // The same executable runs again with only the named test selected.
    kopia.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filtr});
    // The child gets two minutes at most; a child still running after that fails the test here.
    ASSERT_TRUE(kopia.waitForFinished(120000));
    const QString wynik = QString::fromUtf8(kopia.readAll());
    EXPECT_EQ(kopia.exitCode(), 0) << qPrintable(wynik);
    // Exit code 0 also holds when the filter matches nothing or the test skips itself. The output
    // must therefore show exactly one passed test and no skip.
    EXPECT_TRUE(wynik.contains("[  PASSED  ] 1 test.")) << qPrintable(wynik);
    EXPECT_FALSE(wynik.contains("SKIPPED")) << qPrintable(wynik);
}
