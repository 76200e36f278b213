#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// A program whose network module is missing cannot download the drug list
// however often it tries: the user is told why, in the module's own words,
// and is not asked to try again.
TEST(BezModuluSieci, PobranieBazyLekowMowiDlaczegoINiePonawia)
{
    QProcess proces;
    proces.start(QStringLiteral(KESTRIN_BEZ_MODULU_SIECI), {});
    ASSERT_TRUE(proces.waitForFinished(30000));
    ASSERT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    const QStringList linie =
        QString::fromUtf8(proces.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linie.size(), 3) << linie.join(u'\n').toStdString();
    EXPECT_EQ(linie[0],
              QStringLiteral("pytanie: Czy chcesz pobrać aktualną bazę leków refundowanych?"));
    EXPECT_TRUE(linie[1].startsWith(
        QStringLiteral("komunikat: Nie można wczytać modułu sieci programu (kestrin_siec): ")))
        << linie[1].toStdString();
    EXPECT_TRUE(linie[1].contains(QStringLiteral("Zainstaluj program ponownie.")))
        << linie[1].toStdString();
    EXPECT_EQ(linie[2], QStringLiteral("pobrana: nie"));
}
