/*
 * Checks that the database's POLSKI collation sorts and matches the same way polishCompare does.
 * The test opens a fresh database file through DatabaseConnection and fills a one-column table
 * with the sample names. It compares an ORDER BY under the collation against a stable sort by
 * polishCompare. It then counts each name's upper-case form in an equality query and expects as
 * many rows as names polishCompare calls equal to it.
 */
#include "KestrinTest.h"

#include "platform/DatabaseConnection.h"
#include "platform/PolishText.h"

#include <QSqlQuery>

#include <algorithm>

namespace
{

class SqlCollationTest : public KestrinTest
{
};

// SQLite hands the collation UTF-8 of every length: one-byte ASCII, two-byte
// letters (Polish, Cyrillic, Greek), three-byte ones ("€") and four-byte
// ones ("𝔸").
TEST_F(SqlCollationTest, SortsAndMatchesAsPolishCompareForEveryKindOfCharacter)
{
    // The same word appears in several cases and accents (Łódź, lodz, ŁÓDŹ), and the empty string
    // is included, so many rows tie under the collation.
    const QStringList nazwy = {"Łódź",   "lodz",    "ŁÓDŹ",  "Lublin", "Mława",     "€uro",
                               "Euro",   "𝔸lfa",    "Alfa",  "żak",    "Zięba",     "zebra",
                               "Ąb",     "ab",      "",      "Ǆwon",   "straße",    "Ślęzak-Łącka",
                               "ślęzak", "Ćma",     "Chata", "Жук",    "Ёлка",      "жук",
                               "Ωmega",  "O'Brien", "ob-x",  "ćma",    "Żółć gęślą"};
    DatabaseConnection polaczenie(QStringLiteral("kolacja"), false);
    polaczenie.setFileName(writeFile(QStringLiteral("k.db"), QByteArray()));
    ASSERT_TRUE(polaczenie.open()) << qPrintable(polaczenie.lastError());
    QSqlQuery q(polaczenie.database());
    ASSERT_TRUE(q.exec(QStringLiteral("create table t (n TEXT)")));
    for (const QString& n : nazwy) {
        q.prepare(QStringLiteral("insert into t values (?)"));
        q.addBindValue(n);
        ASSERT_TRUE(q.exec());
    }

    // Rows the collation calls equal are ordered by plain n, and the sort below mirrors this with
    // a < b, so both sides give one fixed order.
    ASSERT_TRUE(q.exec(QStringLiteral("select n from t order by n collate POLSKI, n")));
    QStringList wSql;
    while (q.next())
        wSql << q.value(0).toString();
    QStringList oczekiwane = nazwy;
    std::stable_sort(oczekiwane.begin(), oczekiwane.end(), [](const QString& a, const QString& b) {
        const int wynik = polishCompare(a, b);
        return wynik != 0 ? wynik < 0 : a < b;
    });
    EXPECT_EQ(wSql, oczekiwane);

    for (const QString& n : nazwy) {
        q.prepare(QStringLiteral("select count(*) from t where n = ? collate POLSKI"));
        // Upper-casing the probe makes each query count case-insensitive matches, not just the row
        // the probe came from.
        q.addBindValue(n.toUpper());
        ASSERT_TRUE(q.exec() && q.next());
        const qsizetype rowne = std::count_if(nazwy.begin(), nazwy.end(), [&](const QString& m) {
            return polishCompare(m, n.toUpper()) == 0;
        });
        EXPECT_EQ(q.value(0).toInt(), rowne) << qPrintable(n);
    }
}

} // namespace
