// scripts/check-layers on scratch trees: an include that reaches up the order
// of the folders fails the check in whatever form the compiler would take it.

#include "KestrinTest.h"

#include <QProcess>

namespace
{

struct PrzypadekWarstw {
    const char* nazwa;
    const char* plik;   // under src/
    const char* wiersz; // the include line in it
    bool przechodzi;
};

std::ostream& operator<<(std::ostream& os, const PrzypadekWarstw& p)
{
    return os << p.nazwa;
}

class KontrolaWarstwTest : public KestrinTest, public ::testing::WithParamInterface<PrzypadekWarstw>
{
protected:
    // A tree with a file in a low folder (platform), a middle one (data) and
    // the top one (shell), plus the file of the case.
    void zbudujDrzewo(const PrzypadekWarstw& p)
    {
        writeFile("src/platform/Niski.h", "#pragma once\n");
        writeFile("src/data/Sasiad.h", "#pragma once\n");
        writeFile("src/shell/Gorny.h", "#pragma once\n");
        writeFile(QStringLiteral("src/") + p.plik, QByteArray("#pragma once\n") + p.wiersz + "\n");
    }

    // Runs the check on the tree; its output goes to `wyjscie`.
    int sprawdz(QString& wyjscie)
    {
        QProcess proces;
        proces.setProcessChannelMode(QProcess::MergedChannels);
        proces.start(QStringLiteral(KESTRIN_SCRIPTS_DIR "/check-layers"), {tempPath()});
        EXPECT_TRUE(proces.waitForFinished(60000));
        wyjscie = QString::fromUtf8(proces.readAll());
        return proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
    }
};

TEST_P(KontrolaWarstwTest, OdwrotneWlaczenieWKazdejPostaci)
{
    const PrzypadekWarstw& p = GetParam();
    zbudujDrzewo(p);
    QString wyjscie;
    const int kod = sprawdz(wyjscie);
    if (p.przechodzi) {
        EXPECT_EQ(kod, 0) << wyjscie.toStdString();
    } else {
        EXPECT_EQ(kod, 1) << wyjscie.toStdString();
        // The fault names the file and the folder it reaches.
        EXPECT_TRUE(wyjscie.contains(QString::fromUtf8(p.plik)));
        EXPECT_TRUE(wyjscie.contains("to shell")) << wyjscie.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wlaczenia, KontrolaWarstwTest,
    ::testing::Values(
        PrzypadekWarstw{"FolderZCudzyslowem", "data/A.cpp", "#include \"shell/Gorny.h\"", false},
        PrzypadekWarstw{"SciezkaWzgledna", "data/A.cpp", "#include \"../shell/Gorny.h\"", false},
        PrzypadekWarstw{"NawiasyOstre", "data/A.cpp", "#include <shell/Gorny.h>", false},
        PrzypadekWarstw{"KropkiPoDrodze", "data/A.cpp",
                        "#include \"./../platform/../shell/Gorny.h\"", false},
        PrzypadekWarstw{"ZPodfolderu", "data/wewn/A.cpp", "#include \"../../shell/Gorny.h\"",
                        false},
        PrzypadekWarstw{"OdstepyWDyrektywie", "data/A.cpp", "  #  include   <shell/Gorny.h>",
                        false},
        PrzypadekWarstw{"PlikJeszczeNieIstnieje", "data/A.cpp", "#include \"../shell/Brak.h\"",
                        false},
        PrzypadekWarstw{"NizejWzgledna", "data/A.cpp", "#include \"../platform/Niski.h\"", true},
        PrzypadekWarstw{"NizejNawiasy", "data/A.cpp", "#include <platform/Niski.h>", true},
        PrzypadekWarstw{"TenSamFolder", "data/A.cpp", "#include \"Sasiad.h\"", true},
        PrzypadekWarstw{"NaglowekQt", "data/A.cpp", "#include <QString>", true},
        PrzypadekWarstw{"NaglowekSystemu", "data/A.cpp", "#include <sys/types.h>", true},
        PrzypadekWarstw{"GornyWlaczaNizszy", "shell/A.cpp", "#include \"../data/Sasiad.h\"", true}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// A file beside the includer wins over src/ for "...", as with the compiler:
// data/shell/Gorny.h is data's own, not the shell folder's.
TEST_F(KontrolaWarstwTest, CudzyslowSzukaNajpierwObokPliku)
{
    writeFile("src/shell/Gorny.h", "#pragma once\n");
    writeFile("src/data/shell/Gorny.h", "#pragma once\n");
    writeFile("src/data/A.cpp", "#include \"shell/Gorny.h\"\n");
    QString wyjscie;
    EXPECT_EQ(sprawdz(wyjscie), 0) << wyjscie.toStdString();

    writeFile("src/data/B.cpp", "#include <shell/Gorny.h>\n");
    EXPECT_EQ(sprawdz(wyjscie), 1) << wyjscie.toStdString();
    EXPECT_TRUE(wyjscie.contains("data/B.cpp"));
    EXPECT_FALSE(wyjscie.contains("data/A.cpp"));
}

// The compiler takes an absolute path as it stands, in either form.
TEST_F(KontrolaWarstwTest, SciezkaBezwzgledna)
{
    writeFile("src/shell/Gorny.h", "#pragma once\n");
    const QByteArray gorny = tempPath("src/shell/Gorny.h").toUtf8();
    writeFile("src/data/A.cpp", "#include \"" + gorny + "\"\n");
    writeFile("src/data/B.cpp", "#include <" + gorny + ">\n");
    QString wyjscie;
    EXPECT_EQ(sprawdz(wyjscie), 1) << wyjscie.toStdString();
    EXPECT_TRUE(wyjscie.contains("data/A.cpp")) << wyjscie.toStdString();
    EXPECT_TRUE(wyjscie.contains("data/B.cpp")) << wyjscie.toStdString();
}

TEST_F(KontrolaWarstwTest, FolderSpozaPorzadku)
{
    writeFile("src/nowy/A.cpp", "#include <QString>\n");
    QString wyjscie;
    EXPECT_EQ(sprawdz(wyjscie), 1);
    EXPECT_TRUE(wyjscie.contains("nowy/A.cpp")) << wyjscie.toStdString();
}

} // namespace
