#include "platform/Cups.h"

#include <QProcess>

#include <gtest/gtest.h>

// libcups and the libraries it brings (GnuTLS, Kerberos, Avahi) are a good
// part of the start-up; a program that prints nothing never loads them.
TEST(CupsNaZadanie, BibliotekaWczytanaDopieroGdyDrukowanieZapytane)
{
    QProcess proces;
    proces.start(QStringLiteral(KESTRIN_CUPS_NA_ZADANIE), {});
    ASSERT_TRUE(proces.waitForFinished(30000));
    ASSERT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(proces.readAllStandardOutput()),
              QStringLiteral("przed: nie\npo: tak\n"));
}

TEST(CupsNaZadanie, DostepneGdyBibliotekaJest)
{
    EXPECT_TRUE(Cups::Dostepne());
}
