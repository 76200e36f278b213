/*
 * Tests the write transaction wrapper against one open data file. A transaction begun while
 * another copy of the program holds the write lock must wait rather than fail. Only a commit keeps
 * inserted rows, and a closed file gives no transaction but an error. The fixture reaches the
 * connection through dane and counts patients by surname to check what was stored.
 */
#include "InnaKopiaProgramu.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "data/TransakcjaZapisu.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace
{

class TransakcjaZapisuTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        // The data file's path is kept so that InnaKopiaProgramu can open the same file as a
        // separate writer.
        plik = plikDanych();
        dane = baza.get();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("dane.kvz"); }

    // Empty when the statement ran, else the database's error.
    QString wykonaj(const QString& sql)
    {
        QSqlQuery q(dane->ADOBaza.database());
        return q.exec(sql) ? QString() : q.lastError().text();
    }

    int pacjentow(const QString& nazwisko)
    {
        QSqlQuery q(dane->ADOBaza.database());
        q.prepare(QStringLiteral("select count(*) from D_PACJENT where nazwisko=?"));
        q.addBindValue(nazwisko);
        // -1 marks a failed query, so it cannot be mistaken for a count of zero.
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    QString plik;
    TDataModuleFak* dane = nullptr;
};

TEST_F(TransakcjaZapisuTest, BegunWhileAnotherCopyWritesItWaitsThenReadsAndWrites)
{
    // A transaction that reads before it writes: begun as a read, its write
    // would fail at once while the other copy holds the write lock.
    InnaKopiaProgramu druga(plik, tempPath(QStringLiteral("stop")));
    ASSERT_TRUE(druga.zapisuje());
    {
        // The block ends the transaction before the other copy is stopped, so its results are read
        // with no write left open here.
        TransakcjaZapisu transakcja(dane->ADOBaza.database());
        ASSERT_TRUE(transakcja.rozpoczeta()) << qPrintable(transakcja.blad());
        EXPECT_EQ(wykonaj(QStringLiteral("select count(*) from D_PACJENT")), QString());
        EXPECT_EQ(wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko) values ('Pierwszy')")),
                  QString());
        EXPECT_TRUE(transakcja.zatwierdz()) << qPrintable(transakcja.blad());
    }
    // The other copy must report no errors, and its saved count is compared with the 'Drugi' rows
    // below.
    const InnaKopiaProgramu::Wynik wynik = druga.zatrzymaj();
    EXPECT_EQ(wynik.bledy, 0) << qPrintable(wynik.pierwszyBlad);
    EXPECT_EQ(pacjentow(QStringLiteral("Pierwszy")), 1);
    EXPECT_EQ(pacjentow(QStringLiteral("Drugi")), wynik.zapisane);
}

TEST_F(TransakcjaZapisuTest, OnlyACommitKeepsTheRows)
{
    {
        // This transaction is destroyed without a commit, so the 'Porzucony' row must not survive.
        TransakcjaZapisu transakcja(dane->ADOBaza.database());
        ASSERT_TRUE(transakcja.rozpoczeta());
        EXPECT_EQ(wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko) values ('Porzucony')")),
                  QString());
    }
    {
        TransakcjaZapisu transakcja(dane->ADOBaza.database());
        ASSERT_TRUE(transakcja.rozpoczeta());
        EXPECT_EQ(wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko) values ('Wycofany')")),
                  QString());
        transakcja.wycofaj();
        // After wycofaj the transaction is over, so a commit is refused.
        EXPECT_FALSE(transakcja.zatwierdz());
    }
    {
        TransakcjaZapisu transakcja(dane->ADOBaza.database());
        ASSERT_TRUE(transakcja.rozpoczeta());
        EXPECT_EQ(wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko) values ('Zapisany')")),
                  QString());
        EXPECT_TRUE(transakcja.zatwierdz());
    }
    EXPECT_EQ(pacjentow(QStringLiteral("Porzucony")), 0);
    EXPECT_EQ(pacjentow(QStringLiteral("Wycofany")), 0);
    EXPECT_EQ(pacjentow(QStringLiteral("Zapisany")), 1);
    // Nothing is left open: a new transaction begins.
    TransakcjaZapisu nastepna(dane->ADOBaza.database());
    EXPECT_TRUE(nastepna.rozpoczeta()) << qPrintable(nastepna.blad());
}

TEST_F(TransakcjaZapisuTest, AClosedFileBeginsNothing)
{
    // With every connection closed the wrapper cannot begin, and blad() must say why.
    dane->RozlaczWszystko();
    TransakcjaZapisu transakcja(dane->ADOBaza.database());
    EXPECT_FALSE(transakcja.rozpoczeta());
    EXPECT_FALSE(transakcja.blad().isEmpty());
}

} // namespace
