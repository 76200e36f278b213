#include "KestrinTest.h"

#include "platform/DatabaseConnection.h"
#include "platform/PolishText.h"

#include <QFile>
#include <QSqlQuery>

TEST(PolishText, LikeIgnoresCaseOfPolishLetters)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Łukasiewicz", "łuk%", true}, {"ŻÓŁĆ", "%żółć%", true}, {"Kowalski", "%WAL%", true},
        {"Łódź", "lodz", false},       {"Nowak", "N_wak", true},  {"Nowak", "N_k", false},
        {"50%", "50\\%", true},        {"500", "50\\%", false},   {"", "%", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(polishLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern),
                             QChar(u'\\')),
                  c.matches)
            << c.text << " LIKE " << c.pattern;
}

TEST(PolishText, OrderFollowsThePolishAlphabet)
{
    EXPECT_LT(polishCompare("Lublin", "Łódź"), 0);
    EXPECT_LT(polishCompare("Łódź", "Mława"), 0);
    EXPECT_LT(polishCompare("zebra", "Żaba"), 0);
    EXPECT_EQ(polishCompare("kowalski", "KOWALSKI"), 0);
}

class DatabaseConnectionTest : public KestrinTest
{
};

TEST_F(DatabaseConnectionTest, SqlUsesThePolishLikeAndCollation)
{
    const QString path = writeFile("a.db", QByteArray());
    DatabaseConnection connection("test", false);
    connection.setFileName(path);
    ASSERT_TRUE(connection.open()) << qPrintable(connection.lastError());
    QSqlQuery q(connection.database());
    ASSERT_TRUE(q.exec("create table t (n TEXT)"));
    for (const char* name : {"Mazur", "Łukasiewicz", "Lis", "żak", "Zięba"})
        ASSERT_TRUE(q.exec(QStringLiteral("insert into t values ('%1')").arg(QString::fromUtf8(name))));

    ASSERT_TRUE(q.exec("select n from t where n like 'łuk%'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Łukasiewicz");
    EXPECT_FALSE(q.next());

    ASSERT_TRUE(q.exec("select n from t order by n collate POLSKI"));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    EXPECT_EQ(order, QStringList({"Lis", "Łukasiewicz", "Mazur", "Zięba", "żak"}));

    ASSERT_TRUE(q.exec("pragma foreign_keys"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(DatabaseConnectionTest, MissingFileIsNotCreated)
{
    DatabaseConnection connection("test", true);
    connection.setFileName(tempPath("brak.mdb"));
    EXPECT_FALSE(connection.open());
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(QFile::exists(tempPath("brak.mdb")));
}

TEST_F(DatabaseConnectionTest, TextFileIsRefusedUnchanged)
{
    const QByteArray text = "To nie jest baza danych.\n";
    const QString path = writeFile("notatka.kvz", text);
    DatabaseConnection connection("test", false);
    connection.setFileName(path);
    EXPECT_FALSE(connection.open());
    EXPECT_FALSE(connection.lastError().isEmpty());
    EXPECT_EQ(readFile(path), text);
}

TEST_F(DatabaseConnectionTest, ReadOnlyConnectionRefusesWrites)
{
    const QString path = writeFile("leki.mdb", QByteArray());
    {
        DatabaseConnection rw("rw", false);
        rw.setFileName(path);
        ASSERT_TRUE(rw.open());
        QSqlQuery(rw.database()).exec("create table A1 (nazwa TEXT)");
    }
    DatabaseConnection ro("ro", true);
    ro.setFileName(path);
    ASSERT_TRUE(ro.open());
    QSqlQuery q(ro.database());
    EXPECT_TRUE(q.exec("select * from A1"));
    EXPECT_FALSE(q.exec("insert into A1 values ('x')"));
}

TEST_F(DatabaseConnectionTest, TwoConnectionsOfOneNameDoNotCloseEachOther)
{
    const QString path = writeFile("a.db", QByteArray());
    DatabaseConnection first("ADOBaza", false);
    first.setFileName(path);
    ASSERT_TRUE(first.open());
    QSqlQuery q(first.database());
    ASSERT_TRUE(q.exec("create table t (n TEXT)"));
    {
        DatabaseConnection second("ADOBaza", false);
        second.setFileName(path);
        ASSERT_TRUE(second.open());
    }
    EXPECT_TRUE(first.isOpen());
    EXPECT_TRUE(q.exec("insert into t values ('x')"));
}
