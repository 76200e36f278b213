/*
 * Tests a patient list model that shows a first part of rows at once and reads the rest on
 * fetchMore. The fixture fills D_PACJENT with Ile rows and registers an SQLite function, policz,
 * that counts how many rows a condition tests. The helper lista sets the shared model with ustaw,
 * fetches until canFetchMore is false and collects the ids. The tests compare that result with the
 * same statement run directly, bound how often rows are re-tested, and check that a change made in
 * between has the whole list read again. They also check that busy or damaged reads raise
 * bladOdczytu once per failure period.
 */
#include "BlokadaPliku.h"
#include "TestZBaza.h"
#include "UszkodzenieTabeli.h"

#include "data/KluczSortowania.h"
#include "data/ListaPacjentow.h"
#include "platform/KomunikatBledu.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSqlQuery>

namespace
{

// Counts the rows a statement tests: the condition "policz(idp)" is true
// for every row and counts each call.
int wywolania = 0;

// Ignores its argument and always returns 1, so "policz(idp)" keeps every row while wywolania
// counts how many rows SQLite evaluated.
void policz(sqlite3_context* kontekst, int, sqlite3_value**)
{
    ++wywolania;
    sqlite3_result_int(kontekst, 1);
}

class ListaPacjentowTest : public TestZBaza
{
protected:
    // Twice the first part plus 200, so the rest of the list is always longer than the first part;
    // with a first part of N rows there are 2N+200 patients.
    static constexpr int Ile = ListaPacjentow::PierwszychWierszy * 2 + 200;

    void SetUp() override
    {
        TestZBaza::SetUp();
        // Many equal first names and towns, NULLs where the first part
        // of the list ends going up (first names) and going down (phones).
        sql("begin");
        for (int i = 0; i < Ile; ++i) {
            // The NULL first names run 100 rows past the first part, so in ascending first-name
            // order the first part ends inside a run of equal NULL keys.
            const QVariant imie = i < ListaPacjentow::PierwszychWierszy + 100
                                      ? QVariant()
                                      : QVariant(QStringList({"Ala", "Ćma", "ola"})[i % 3]);
            // Only every twelfth row has a phone, so in descending phone order the few numbers
            // come first and the first part ends among the NULLs.
            const QVariant telefon = i % 12 == 0 ? QVariant(QString::number(i)) : QVariant();
            // Every fifth row has no birth date; the others are "d-m-19yy" text, e.g. i=7 gives
            // "8-8-1917" (7%28+1, 7%12+1, 7%90+10).
            const QVariant dataUr = i % 5 == 0 ? QVariant()
                                               : QVariant(QStringLiteral("%1-%2-19%3")
                                                              .arg(i % 28 + 1)
                                                              .arg(i % 12 + 1)
                                                              .arg(i % 90 + 10));
            // Surnames repeat every 50 rows and towns alternate; PESEL is i%400 as text for rows
            // not divisible by 3, so PESEL values repeat too.
            sql(QStringLiteral("insert into D_PACJENT (nazwisko, imie, telefon, data_ur, "
                               "miejscowosc, pesel) values (?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("Nowak %1").arg(i % 50), imie, telefon, dataUr,
                 i % 2 ? QStringLiteral("Łódź") : QStringLiteral("Łask"),
                 i % 3 ? QVariant(QString::number(i % 400)) : QVariant()});
        }
        sql("commit");
        QSqlDatabase db = baza->ADOBaza.database();
        // The function is registered on the model's own connection handle, because the conditions
        // that call it run there; it takes one argument.
        ASSERT_EQ(sqlite3_create_function(sqliteHandle(db), "policz", 1, SQLITE_UTF8, nullptr,
                                          policz, nullptr, nullptr),
                  SQLITE_OK);
    }

    // The ids of the whole list after its first part and fetchMore.
    QList<int> lista(const QString& warunek, const QString& porzadek)
    {
        ListaPacjentow& l = baza->ADOQueryPacjenci;
        // The empty third argument is passed through unchanged; a failed ustaw is reported with
        // the model's last error but the test goes on.
        EXPECT_TRUE(l.ustaw(baza->ADOBaza.database(), warunek, {}, porzadek))
            << qPrintable(l.lastError().text());
        // fetchMore is repeated until the model has nothing more to read.
        while (l.canFetchMore())
            l.fetchMore();
        QList<int> ids;
        for (int i = 0; i < l.rowCount(); ++i)
            ids << l.idp(i);
        return ids;
    }

    // The same statement read at once.
    QList<int> odRazu(const QString& warunek, const QString& porzadek)
    {
        QSqlQuery q(baza->ADOBaza.database());
        // The condition and order are appended as text, so each order string starts with a space
        // and "(1=1) " ends with one.
        EXPECT_TRUE(q.exec(QStringLiteral("select idp from D_PACJENT where ") + warunek + porzadek))
            << qPrintable(q.lastError().text());
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }

    // The surname of a row as the grid asks for it; invalid when unread.
    QVariant nazwisko(int wiersz)
    {
        ListaPacjentow& l = baza->ADOQueryPacjenci;
        // The column is found by name in the model's record; a row whose page could not be read
        // yields an invalid QVariant.
        return l.data(l.index(wiersz, l.record().indexOf(QStringLiteral("nazwisko"))));
    }

    static int kod(const QSignalSpy& bledy, qsizetype i)
    {
        // Takes the QSqlError carried as the first argument of the i-th bladOdczytu emission and
        // maps it to an SQLite result code.
        return KodBleduSQLite(bledy.at(i).at(0).value<QSqlError>());
    }
};

TEST_F(ListaPacjentowTest, TheRestOfTheListFollowsTheFirstPartInEveryOrder)
{
    QStringList porzadki = {QLatin1String(ListaPacjentow::PorzadekDomyslny),
                            QStringLiteral(" order by idp asc"),
                            QStringLiteral(" order by idp desc")};
    // Each sort key is tried in both directions with idp in the same direction as a tie-breaker,
    // so both reads have a fully determined order.
    for (const QString& klucz : {QStringLiteral("kluczImienia"), QStringLiteral("kluczTelefonu"),
                                 QStringLiteral("kluczMiejscowosci"), QStringLiteral("pesel"),
                                 KluczDatyUrodzenia(), QStringLiteral("kluczSortowania")})
        for (const char* kierunek : {" asc", " desc"})
            porzadki << QStringLiteral(" order by ") + klucz + QLatin1String(kierunek) +
                            QStringLiteral(", idp") + QLatin1String(kierunek);
    // The second condition keeps surnames containing 4 (Nowak 4, 14, 24, 34 and 40 to 49), so the
    // filtered list still spans both parts.
    for (const QString& warunek : {QStringLiteral("(1=1) "), QStringLiteral("nazwisko like '%4%'")})
        for (const QString& porzadek : porzadki) {
            // Read after the list, which fills the keys the inserts left out.
            const QList<int> jest = lista(warunek, porzadek);
            EXPECT_EQ(jest, odRazu(warunek, porzadek)) << qPrintable(warunek + porzadek);
        }
}

TEST_F(ListaPacjentowTest, TheRestIsReadWithoutReadingTheFirstPartAgain)
{
    for (const QString& porzadek : {QString::fromLatin1(ListaPacjentow::PorzadekDomyslny),
                                    QStringLiteral(" order by kluczImienia asc, idp asc"),
                                    QStringLiteral(" order by kluczTelefonu desc, idp desc")}) {
        wywolania = 0;
        // All rows must come back, even though policz has been counting each row test.
        EXPECT_EQ(lista(QStringLiteral("policz(idp)"), porzadek).size(), Ile);
        // The allowance is a fifth of the first part above Ile, so reading the rest may re-test
        // only a few of the first part's rows, not all of them.
        EXPECT_LT(wywolania, Ile + ListaPacjentow::PierwszychWierszy / 5) << qPrintable(porzadek);
    }
}

TEST_F(ListaPacjentowTest, AChangeMeanwhileHasTheWholeListReadAnew)
{
    ListaPacjentow& l = baza->ADOQueryPacjenci;
    // First a row is written through a second connection, then through the program's own save
    // path; either must be noticed by fetchMore.
    for (bool innePolaczenie : {true, false}) {
        ASSERT_TRUE(l.ustaw(baza->ADOBaza.database(), QStringLiteral("(1=1) "), {},
                            QStringLiteral(" order by idp desc")));
        ASSERT_TRUE(l.canFetchMore());
        // The second round adds one more row on top of the first round's row, hence Ile+2.
        const int nowy = Ile + (innePolaczenie ? 1 : 2);
        if (innePolaczenie) {
            QSqlDatabase druga = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "druga");
            druga.setDatabaseName(plikDanych());
            ASSERT_TRUE(druga.open());
            QSqlQuery(druga).exec(
                QStringLiteral("insert into D_PACJENT (nazwisko) values ('Nowy')"));
            // The handle is closed and dropped before removeDatabase, since Qt warns about
            // removing a connection that is still in use.
            druga.close();
            druga = QSqlDatabase();
            QSqlDatabase::removeDatabase("druga");
        } else {
            _PacjentInfo p;
            p.nazwisko = QStringLiteral("Nowszy");
            ASSERT_TRUE(baza->ZapiszPacjenta(p));
        }
        // After the change the list is read again in full, so in idp desc order the newest id
        // leads and id 1 ends it.
        l.fetchMore();
        EXPECT_EQ(l.rowCount(), nowy);
        EXPECT_EQ(l.idp(0), nowy);
        EXPECT_EQ(l.idp(nowy - 1), 1);
    }
}

TEST_F(ListaPacjentowTest, ReadsThatFailAfterTheFirstPartAreToldOnceAndShowNothingMore)
{
    ListaPacjentow& l = baza->ADOQueryPacjenci;
    QSignalSpy bledy(&l, &ListaPacjentow::bladOdczytu);
    ASSERT_TRUE(l.ustaw(baza->ADOBaza.database(), QStringLiteral("(1=1) "), {},
                        QLatin1String(ListaPacjentow::PorzadekDomyslny)));
    ASSERT_TRUE(l.canFetchMore());
    EXPECT_EQ(bledy.size(), 0);
    {
        // Another copy writing for longer than the busy timeout: neither the
        // rest of the ids nor the rows of any page can be read.
        BlokadaPliku blokada(*baza, plikDanych());
        ASSERT_TRUE(blokada.zajety());
        // With the file held busy, fetching the rest fails: the first part stays and no further
        // fetch is offered.
        l.fetchMore();
        EXPECT_EQ(l.rowCount(), ListaPacjentow::PierwszychWierszy);
        EXPECT_FALSE(l.canFetchMore());
        // Painting and scrolling ask for rows again and again.
        for (int i = 0; i < 3; ++i)
            for (int w : {0, 1, 150, 250, ListaPacjentow::PierwszychWierszy - 1})
                EXPECT_FALSE(nazwisko(w).isValid()) << w;
        EXPECT_FALSE(nazwisko(ListaPacjentow::PierwszychWierszy).isValid());
        ASSERT_EQ(bledy.size(), 1);
        EXPECT_EQ(kod(bledy, 0), SQLITE_BUSY);
        EXPECT_EQ(KodBleduSQLite(l.lastError()), SQLITE_BUSY);
    }
    // A read that goes through ends the failure; the next one is told again.
    // Until the event loop turns, the rows are not tried again.
    EXPECT_FALSE(nazwisko(0).isValid());
    QCoreApplication::processEvents();
    EXPECT_TRUE(nazwisko(0).isValid());
    // A successful read does not emit bladOdczytu.
    EXPECT_EQ(bledy.size(), 1);
    {
        BlokadaPliku blokada(*baza, plikDanych());
        ASSERT_TRUE(blokada.zajety());
        // A new failure period after a success is reported again, once, while page 1 stays
        // readable from memory.
        EXPECT_FALSE(nazwisko(250).isValid());
        EXPECT_FALSE(nazwisko(350).isValid());
        EXPECT_TRUE(nazwisko(1).isValid()); // a page already read
        EXPECT_FALSE(nazwisko(450).isValid());
        ASSERT_EQ(bledy.size(), 2);
        EXPECT_EQ(kod(bledy, 1), SQLITE_BUSY);
    }
    // So is the first failure after the list is set anew.
    ASSERT_TRUE(l.ustaw(baza->ADOBaza.database(), QStringLiteral("(1=1) "), {},
                        QStringLiteral(" order by idp desc")));
    {
        BlokadaPliku blokada(*baza, plikDanych());
        ASSERT_TRUE(blokada.zajety());
        EXPECT_FALSE(nazwisko(0).isValid());
        ASSERT_EQ(bledy.size(), 3);
    }
    QCoreApplication::processEvents();
    // In idp desc order row 0 is the last inserted patient, i = Ile-1, so its surname is "Nowak "
    // followed by (Ile-1)%50.
    EXPECT_EQ(nazwisko(0).toString(), QStringLiteral("Nowak %1").arg((Ile - 1) % 50));
    // Once the lock is gone the rest can be read in full without any further signal.
    l.fetchMore();
    EXPECT_EQ(l.rowCount(), Ile);
    EXPECT_EQ(bledy.size(), 3);
}

TEST_F(ListaPacjentowTest, DamageFoundAfterTheFirstPartIsToldOnceWithSQLitesCode)
{
    ListaPacjentow& l = baza->ADOQueryPacjenci;
    QSignalSpy bledy(&l, &ListaPacjentow::bladOdczytu);
    ASSERT_TRUE(l.ustaw(baza->ADOBaza.database(), QStringLiteral("(1=1) "), {},
                        QLatin1String(ListaPacjentow::PorzadekDomyslny)));
    ASSERT_TRUE(l.canFetchMore());
    // The table is damaged only after the first part is read, so the failure shows up on fetchMore
    // and page reads.
    UszkodzTabele(*baza, QStringLiteral("D_PACJENT"));
    l.fetchMore();
    EXPECT_EQ(l.rowCount(), ListaPacjentow::PierwszychWierszy);
    EXPECT_FALSE(l.canFetchMore());
    for (int w : {0, 150, 499})
        EXPECT_FALSE(nazwisko(w).isValid()) << w;
    // Rows 0, 150 and 499 all fail, yet only one signal is raised, and its error is classified as
    // database damage.
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(JestUszkodzeniemBazy(bledy.at(0).at(0).value<QSqlError>()))
        << kod(bledy, 0) << qPrintable(bledy.at(0).at(0).value<QSqlError>().text());
}

} // namespace
