/*
 * Checks that the database file has its named indexes and that SQLite's planner really uses them
 * for the patient and prescription look-ups. The plan helper prefixes a statement with "explain
 * query plan", binds the given values in order and joins the detail texts of the steps. The
 * remaining tests compare the IX_ names in sqlite_master after creation, after an upgrade from an
 * older file, and after a current file loses an index. All of them use the connection of the
 * TestZBaza fixture's data module.
 */
#include "TestZBaza.h"

#include <QSqlQuery>

namespace
{

class IndeksyTest : public TestZBaza
{
protected:
    // The plan SQLite makes for a statement, as one text.
    QString plan(const QString& sql, const QVariantList& wartosci)
    {
        // The query runs on the module's own connection, so the planner sees the module's schema
        // and collations.
        QSqlQuery q(baza->ADOBaza.database());
        EXPECT_TRUE(q.prepare(QStringLiteral("explain query plan ") + sql));
        for (const QVariant& w : wartosci)
            q.addBindValue(w);
        EXPECT_TRUE(q.exec());
        QStringList kroki;
        while (q.next())
            kroki << q.value(3).toString();
        return kroki.join(u'\n');
    }
};

TEST_F(IndeksyTest, FreshFileHasTheIndexesOfPatientLookUpsAndCascades)
{
    QSqlQuery q(baza->ADOBaza.database());
    // The LIKE pattern picks out only the program's IX_ indexes, not the automatic
    // sqlite_autoindex ones.
    ASSERT_TRUE(q.exec(QStringLiteral("select name from sqlite_master where type='index' and "
                                      "name like 'IX_%' order by name")));
    QStringList indeksy;
    while (q.next())
        indeksy << q.value(0).toString();
    // The list is in name order, so a missing or extra index shows as a plain list difference.
    EXPECT_EQ(indeksy,
              QStringList({"IX_D_BADANIA_PACJENT", "IX_D_LEKI_RECEPTA", "IX_D_PACJENT_DATA_UR",
                           "IX_D_PACJENT_IMIE", "IX_D_PACJENT_MIEJSCOWOSC", "IX_D_PACJENT_NAZWISKO",
                           "IX_D_PACJENT_PESEL", "IX_D_PACJENT_TELEFON", "IX_D_RECEPTA_NUMER",
                           "IX_D_RECEPTA_PACJENT"}));
}

TEST_F(IndeksyTest, PeselLookUpAndTheListInPolishOrderUseThem)
{
    EXPECT_TRUE(plan(QStringLiteral("select idp from D_PACJENT where pesel=?"), {"1"})
                    .contains(QStringLiteral("IX_D_PACJENT_PESEL")));
    const QString lista = plan(QLatin1String(TDataModuleFak::SqlPacjenci), {});
    EXPECT_TRUE(lista.contains(QStringLiteral("IX_D_PACJENT_NAZWISKO"))) << qPrintable(lista);
    // A "USE TEMP B-TREE" step would mean SQLite sorts the whole list itself instead of walking
    // the index in order.
    EXPECT_FALSE(lista.contains(QStringLiteral("TEMP B-TREE"))) << qPrintable(lista);
    // A filtered list is read from the index alone, already in order.
    for (const char* kolumna : {"nazwisko", "data_ur"}) {
        // The filter's column is substituted into the text, and the list's default order is
        // appended, so the planner sees the same statement the patient list sends.
        const QString filtr =
            plan(QStringLiteral("select idp from D_PACJENT where %1 like ?").arg(kolumna) +
                     QLatin1String(ListaPacjentow::PorzadekDomyslny),
                 {"%kowal%"});
        // Both filters, on surname and on birth date, must be answered from IX_D_PACJENT_NAZWISKO
        // alone, scanning it in list order and testing LIKE on the index entries.
        EXPECT_TRUE(filtr.contains(QStringLiteral("COVERING INDEX IX_D_PACJENT_NAZWISKO")))
            << qPrintable(filtr);
        EXPECT_FALSE(filtr.contains(QStringLiteral("TEMP B-TREE"))) << qPrintable(filtr);
    }
}

TEST_F(IndeksyTest, ANumberIsLookedForOnThePrescriptionsInAnIndex)
{
    // Every number taken from a pool is first looked for on all the
    // practice's prescriptions; a pad stored twice makes it hundreds of
    // look-ups in a row.
    const QString numer =
        plan(QStringLiteral("select 1 from D_RECEPTA where numer=? limit 1"), {"1"});
    EXPECT_TRUE(numer.contains(QStringLiteral("COVERING INDEX IX_D_RECEPTA_NUMER")))
        << qPrintable(numer);
}

TEST_F(IndeksyTest, AnUpgradedFileGetsTheIndexesToo)
{
    // A file of an older version: no newest column, no indexes.
    QSqlQuery q(baza->ADOBaza.database());
    for (const char* indeks :
         {"IX_D_PACJENT_PESEL", "IX_D_PACJENT_NAZWISKO", "IX_D_BADANIA_PACJENT",
          "IX_D_RECEPTA_PACJENT", "IX_D_LEKI_RECEPTA", "IX_D_PACJENT_DATA_UR", "IX_D_PACJENT_IMIE",
          "IX_D_PACJENT_MIEJSCOWOSC", "IX_D_PACJENT_TELEFON", "IX_D_RECEPTA_NUMER"})
        ASSERT_TRUE(q.exec(QStringLiteral("drop index ") + QLatin1String(indeks)));
    // Dropping the newest column as well makes the file look older, so reconnecting takes the
    // upgrade path rather than a plain open.
    ASSERT_TRUE(q.exec(QStringLiteral("alter table D_SWIAD drop column LekarzTelefon")));
    // The query is released before disconnecting, so no statement keeps the connection in use when
    // RozlaczWszystko closes it.
    q = QSqlQuery();
    const QString plik = baza->ADOBaza.fileName();
    baza->RozlaczWszystko();
    ASSERT_TRUE(baza->PolaczBaze(plik)) << qPrintable(baza->OstatniBlad());
    QSqlQuery sprawdz(baza->ADOBaza.database());
    ASSERT_TRUE(sprawdz.exec(QStringLiteral(
        "select count(*) from sqlite_master where type='index' and name like 'IX_%'")));
    ASSERT_TRUE(sprawdz.next());
    // Ten is the full set listed in the first test, so the upgrade rebuilds every dropped index.
    EXPECT_EQ(sprawdz.value(0).toInt(), 10);
}

} // namespace

TEST_F(KestrinTest, CurrentFileWithoutIndexesGetsThemAtConnect)
{
    // An empty file is given to PolaczBaze, which builds a fresh database in it.
    const QString plik = writeFile("bez.kvz", QByteArray());
    {
        TDataModuleFak dane;
        ASSERT_TRUE(dane.PolaczBaze(plik));
        ASSERT_TRUE(dane.WykonajSQL("drop index IX_D_PACJENT_PESEL", false));
        // The version is set to a value the test later expects connect to have replaced. Reopening
        // must then rebuild the name-order index without treating the file as an old one.
        ASSERT_TRUE(dane.WykonajSQL("PRAGMA user_version=1", false));
    }
    dialogs.messages.clear();
    TDataModuleFak dane;
    ASSERT_TRUE(dane.PolaczBaze(plik));
    // The missing index is restored quietly, with no dialog message for the user.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(dane.WykonajSQL(
        "select count(*) from sqlite_master where type='index' and name='IX_D_PACJENT_PESEL'",
        true));
    ASSERT_TRUE(dane.ADOQuery.next());
    EXPECT_EQ(dane.ADOQuery.value(0).toInt(), 1);
    // The Polish-order index was rebuilt for this program's order and marked.
    ASSERT_TRUE(dane.WykonajSQL("PRAGMA user_version", true));
    ASSERT_TRUE(dane.ADOQuery.next());
    // A changed user_version shows that connect marked the file with its own order after
    // rebuilding.
    EXPECT_NE(dane.ADOQuery.value(0).toInt(), 1);
}
