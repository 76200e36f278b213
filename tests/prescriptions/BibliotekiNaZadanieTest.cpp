#include "platform/Cups.h"
#include "prescriptions/PlikNumerow.h"

#include <QProcess>

#include <gtest/gtest.h>

// libcups (with GnuTLS, Kerberos and Avahi), libzip (with libcrypto) and Qt
// Network (with Kerberos and libproxy) are a good part of the start-up; a
// session that prints nothing, reads no number file and does not go on line
// never loads them.
TEST(BibliotekiNaZadanie, WczytaneDopieroGdyPotrzebne)
{
    QProcess proces;
    proces.start(QStringLiteral(KESTRIN_BIBLIOTEKI_NA_ZADANIE), {});
    ASSERT_TRUE(proces.waitForFinished(30000));
    ASSERT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    const QStringList linie = QString::fromUtf8(proces.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(linie.size(), 7) << linie.join(u'\n').toStdString();
    EXPECT_EQ(linie.mid(0, 6),
              QStringList({QStringLiteral("cups przed: nie"), QStringLiteral("cups po: tak"),
                           QStringLiteral("zip przed: nie"), QStringLiteral("zip po: tak"),
                           QStringLiteral("sieć przed: nie"), QStringLiteral("sieć po: tak")}));
    // The request went out through the module and was refused.
    EXPECT_TRUE(linie[6].startsWith(QStringLiteral("błąd: "))) << linie[6].toStdString();
    EXPECT_GT(linie[6].size(), 6);
    EXPECT_FALSE(linie[6].contains(QStringLiteral("modułu sieci"))) << linie[6].toStdString();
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
