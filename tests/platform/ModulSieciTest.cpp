#include "KestrinTest.h"

#include "platform/ModulSieci.h"

#include <QDir>

class ModulSieciTest : public KestrinTest
{
};

// A program whose module is missing or damaged says so in Polish when it
// first goes on line, instead of failing without a word.
TEST_F(ModulSieciTest, MissingOrDamagedModuleIsToldInPolish)
{
    const QString pusty = tempPath(QStringLiteral("pusty"));
    ASSERT_TRUE(QDir().mkpath(pusty));
    const QString uszkodzony = tempPath(QStringLiteral("uszkodzony"));
    ASSERT_TRUE(QDir().mkpath(uszkodzony));
#ifdef Q_OS_WIN
    const QString plik = QStringLiteral("uszkodzony/kestrin_siec.dll");
#else
    const QString plik = QStringLiteral("uszkodzony/kestrin_siec.so");
#endif
    writeFile(plik, QByteArray("to nie jest biblioteka"));

    for (const QString& folder : {pusty, uszkodzony}) {
        const ModulSieci::Funkcje f = ModulSieci::otworz({folder});
        EXPECT_EQ(f.http, nullptr);
        EXPECT_EQ(f.soap, nullptr);
        EXPECT_TRUE(f.blad.startsWith(
            QStringLiteral("Nie można wczytać modułu sieci programu (kestrin_siec): ")))
            << f.blad.toStdString();
    }
}

// A module another build left beside the program is refused before any of
// its functions is called.
TEST_F(ModulSieciTest, ModuleOfAnotherVersionIsRefused)
{
    const ModulSieci::Funkcje f = ModulSieci::otworz({QStringLiteral(KESTRIN_MODUL_INNEJ_WERSJI)});
    EXPECT_EQ(f.http, nullptr);
    EXPECT_EQ(f.soap, nullptr);
    EXPECT_TRUE(f.blad.startsWith(QStringLiteral("Moduł sieci programu (")) &&
                f.blad.contains(QStringLiteral("jest z innej wersji programu")))
        << f.blad.toStdString();
}

// The module the build made has both functions, and the program finds it.
TEST_F(ModulSieciTest, BuiltModuleIsFound)
{
    const ModulSieci::Funkcje& f = ModulSieci::funkcje();
    EXPECT_TRUE(f.blad.isEmpty()) << f.blad.toStdString();
    EXPECT_NE(f.http, nullptr);
    EXPECT_NE(f.soap, nullptr);
}
