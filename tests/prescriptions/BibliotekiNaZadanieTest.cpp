#include "platform/Cups.h"
#include "prescriptions/PlikNumerow.h"

#include <QProcess>

#include <gtest/gtest.h>

// libcups (with GnuTLS, Kerberos and Avahi) and libzip (with libcrypto) are a
// good part of the start-up; a session that prints nothing and reads no
// number file never loads them.
TEST(BibliotekiNaZadanie, WczytaneDopieroGdyPotrzebne)
{
    QProcess proces;
    proces.start(QStringLiteral(KESTRIN_BIBLIOTEKI_NA_ZADANIE), {});
    ASSERT_TRUE(proces.waitForFinished(30000));
    ASSERT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(proces.readAllStandardOutput()),
              QStringLiteral("cups przed: nie\ncups po: tak\nzip przed: nie\nzip po: tak\n"));
}

// Every function the program looks up is found in the installed libraries.
TEST(BibliotekiNaZadanie, WszystkieFunkcjeZnalezione)
{
    EXPECT_TRUE(Cups::Dostepne());
    QByteArray xml;
    QString blad;
    EXPECT_FALSE(RozpakujXmzDane(QByteArray("PK"), xml, blad));
    EXPECT_FALSE(blad.contains(QStringLiteral("libzip"))) << blad.toStdString();
}
