/*
 * Checks the Polish text helpers and the SQLite connection that uses them. polishLike is held to a
 * fixed table and to a plain recursive matcher on random inputs. polishCompare is held to ICU's
 * Polish collation, and polishSortKey and appendPolishSortKey to polishCompare. The
 * DatabaseConnectionTest cases open real files through DatabaseConnection and check that SQL LIKE,
 * the POLSKI collation and klucz_polski agree with those helpers, along with how opening,
 * read-only mode and shared connection names behave.
 */
#include "KestrinTest.h"

#include "platform/DatabaseConnection.h"
#include "platform/PolishText.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <algorithm>

TEST(PolishText, LikeIgnoresCaseOfPolishLetters)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // The pattern column uses backslash as escape, as the loop passes it. "Łódź" against "lodz"
    // fails because case is ignored but diacritics are not, and "aż" against "a__" fails because ż
    // counts as one character.
    const Case cases[] = {
        {"Łukasiewicz", "łuk%", true},
        {"ŻÓŁĆ", "%żółć%", true},
        {"Kowalski", "%WAL%", true},
        {"Łódź", "lodz", false},
        {"Nowak", "N_wak", true},
        {"Nowak", "N_k", false},
        {"50%", "50\\%", true},
        {"500", "50\\%", false},
        {"", "%", true},
        // "_" is one character, however many bytes it takes.
        {"Żółć", "_ół_", true},
        {"aż", "a_", true},
        {"aż", "a__", false},
        // The end of the text, the middle, several runs.
        {"Łódź", "%DŹ", true},
        {"abcabc", "%bc", true},
        {"abcab", "%bc", false},
        {"Kiwi", "k%i%i", true},
        {"Kowalski", "k%i%i", false},
        {"Kowalski", "%wal%ki", true},
        {"aaa", "%a%a%a%", true},
        {"aa", "%a%a%a%", false},
        {"", "", true},
        {"x", "", false},
        {"Ab_c", "%\\_%", true},
        {"Abc", "%\\_%", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(polishLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), QChar(u'\\')),
                  c.matches)
            << c.text << " LIKE " << c.pattern;
}

namespace
{

// The plain definition of LIKE, one character at a time, to hold the fast
// matcher to.
bool likeReference(const QList<uint>& text, qsizetype t, const QList<uint>& pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const uint c = pattern.at(p);
        // An escape followed by any character matches that character literally. A backslash that
        // is the last pattern character has nothing to escape, so it falls through and is compared
        // as an ordinary character.
        if (c == '\\' && p + 1 < pattern.size()) {
            if (t >= text.size() || text.at(t) != pattern.at(p + 1))
                return false;
            ++t;
            p += 2;
            continue;
        }
        if (c == '%') {
            // Tries every split, from matching nothing up to the whole rest of the text (k
            // reaching text.size()). The recursion is exponential in the worst case, which is
            // acceptable only for the short strings the random test makes.
            for (qsizetype k = t; k <= text.size(); ++k)
                if (likeReference(text, k, pattern, p + 1))
                    return true;
            return false;
        }
        // A "_" matches exactly one code point; any other character must equal the text's
        // character.
        if (t >= text.size() || (c != '_' && text.at(t) != c))
            return false;
        ++t;
        ++p;
    }
    // The pattern is used up, so the match holds only if the text is used up too; an empty pattern
    // therefore matches only an empty text.
    return t == text.size();
}

} // namespace

TEST(PolishText, LikeAgreesWithThePlainDefinition)
{
    // The letters pair lower and upper forms of ł and ż, so that matching has to fold case for
    // non-ASCII letters.
    const QString litery = QStringLiteral("aAłŁżŻx");
    // The pattern alphabet repeats "%" and "_" to make wildcards frequent and includes the
    // backslash, so escapes, escaped wildcards and a trailing lone backslash all turn up.
    const QString wzorca = QStringLiteral("aŁżx%%__\\");
    // A fixed seed makes every run draw the same inputs, so a failure can be reproduced.
    QRandomGenerator los(2024);
    auto losowy = [&](const QString& z, int najwiecej) {
        QString s;
        // bounded(najwiecej + 1) returns a value in 0..najwiecej, so lengths run from empty up to
        // najwiecej characters; with 8 that is 0 to 8.
        for (int i = int(los.bounded(najwiecej + 1)); i > 0; --i)
            s += z.at(los.bounded(int(z.size())));
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString tekst = losowy(litery, 8);
        const QString wzorzec = losowy(wzorca, 6);
        // The reference sees case-folded code points, while polishLike gets the raw strings and
        // must do its own folding to agree.
        const bool oczekiwane =
            likeReference(tekst.toCaseFolded().toUcs4(), 0, wzorzec.toCaseFolded().toUcs4(), 0);
        // ASSERT stops at the first mismatch, which is printed as text LIKE pattern.
        ASSERT_EQ(polishLike(tekst, wzorzec, QChar(u'\\')), oczekiwane)
            << qPrintable(tekst + " LIKE " + wzorzec);
    }
}

TEST(PolishText, OrderFollowsThePolishAlphabet)
{
    // The order of ICU's Polish collation, on names as a practice has them.
    QStringList nazwy = {"Lis",
                         "łoś",
                         "Łukasiewicz",
                         "Nowak",
                         "Zieliński",
                         "Żak",
                         "Źdźbło",
                         "zebra",
                         "Żaba",
                         "Lublin",
                         "Łódź",
                         "Mława",
                         "Nowak-Kowalska",
                         "Nowak Kowalska",
                         "Nowakowska",
                         "O'Brien",
                         "Obama",
                         "OBrien",
                         "Müller",
                         "Mueller",
                         "Muller",
                         "Ćma",
                         "Chata",
                         "czy",
                         "Cyran",
                         "Ąb",
                         "ab",
                         "Śnieg",
                         "Sz",
                         "Szymański",
                         "Sęk",
                         "Seweryn",
                         "Ów",
                         "Owca",
                         "Óz",
                         "oz",
                         "Kowalski 2",
                         "kowalski10",
                         "kowalski2",
                         "Dąbrowski",
                         "Dabrowski",
                         "Dębski",
                         "Debski",
                         "Ńoń",
                         "Nonn",
                         "Żółć",
                         "Zolc",
                         "Élise",
                         "Elise",
                         "Eliza",
                         "Straße",
                         "Strasse",
                         "van der Berg",
                         "Van Berg",
                         "Vanberg",
                         "d'Artagnan",
                         "Dart",
                         "José",
                         "Jose",
                         "Ørsted",
                         "Orsted",
                         "Šimek",
                         "Simek",
                         "Simon",
                         "Ärger",
                         "Arger",
                         "A1",
                         "A-1",
                         "A 1",
                         "A.1",
                         "12",
                         "2",
                         "",
                         "Zoë",
                         "Zoe",
                         "Иван",
                         "Ivan",
                         "Stráž",
                         "Straż",
                         "Straz"};
    // Case-insensitive Polish ICU collation is the yardstick; case insensitivity matches
    // polishCompare treating "kowalski" and "KOWALSKI" as equal.
    QCollator icu(QLocale(QLocale::Polish, QLocale::Poland));
    icu.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList wgIcu = nazwy;
    // Both sorts are stable, so names that both comparisons call equal keep their list order in
    // both results. The lists come out identical only if polishCompare agrees with ICU on every
    // pair whose order decides the result, ties included.
    std::stable_sort(wgIcu.begin(), wgIcu.end(),
                     [&](const QString& a, const QString& b) { return icu.compare(a, b) < 0; });
    std::stable_sort(nazwy.begin(), nazwy.end(),
                     [](const QString& a, const QString& b) { return polishCompare(a, b) < 0; });
    EXPECT_EQ(nazwy, wgIcu);

    EXPECT_LT(polishCompare("Lublin", "Łódź"), 0);
    EXPECT_LT(polishCompare("Łódź", "Mława"), 0);
    EXPECT_LT(polishCompare("zebra", "Żaba"), 0);
    EXPECT_EQ(polishCompare("kowalski", "KOWALSKI"), 0);
    // Letters written with combining accents are the same letters.
    EXPECT_EQ(polishCompare(QString::fromUtf8("Zo\xcc\x81\xc5\x82ty"), "Ółty"), 1);
    EXPECT_EQ(polishCompare(QString::fromUtf8("Z\xcc\x87"
                                              "ak"),
                            "Żak"),
              0);
}

TEST(PolishText, SortKeysCompareAsTheirTexts)
{
    const QStringList slowa = {"",  " ", "-", "0",  "9",    "a", "A",   "ą",
                               "b", "ł", "Ł", "óz", "Ólka", "ż", "ŻAK", "Ж"};
    for (const QString& a : slowa)
        for (const QString& b : slowa) {
            const QByteArray ka = polishSortKey(a);
            const QByteArray kb = polishSortKey(b);
            // QByteArray's operator< compares bytes lexicographically. Because the result is
            // reduced to -1, 0 or 1 and compared with EXPECT_EQ, polishCompare must return exactly
            // those three values for these words.
            const int bajty = ka < kb ? -1 : (kb < ka ? 1 : 0);
            EXPECT_EQ(bajty, polishCompare(a, b)) << qPrintable(a + " | " + b);
        }
    // Surname, then first name: a longer surname never mixes with the next
    // field of a shorter one.
    auto klucz = [](const char* nazwisko, const char* imie) {
        QByteArray k;
        appendPolishSortKey(k, QString::fromUtf8(nazwisko));
        appendPolishSortKey(k, QString::fromUtf8(imie));
        return k;
    };
    EXPECT_LT(klucz("Nowak", "Żaneta"), klucz("Nowakowska", "Ala"));
    // The accent difference in the surname decides the order even though the first names would
    // sort the other way.
    EXPECT_LT(klucz("Muller", "Zenon"), klucz("Müller", "Adam"));
    EXPECT_LT(klucz("lis", "Ala"), klucz("Lis", "Ewa"));
    EXPECT_EQ(klucz("LIS", "ewa"), klucz("lis", "Ewa"));
}

// The fixture adds nothing and only reuses KestrinTest's file helpers: writeFile, readFile and
// tempPath.
class DatabaseConnectionTest : public KestrinTest
{
};

TEST_F(DatabaseConnectionTest, SqlUsesThePolishLikeAndCollation)
{
    // The file is created empty, and opening it must still give a usable database.
    const QString path = writeFile("a.db", QByteArray());
    DatabaseConnection connection("test", false);
    connection.setFileName(path);
    ASSERT_TRUE(connection.open()) << qPrintable(connection.lastError());
    QSqlQuery q(connection.database());
    ASSERT_TRUE(q.exec("create table t (n TEXT)"));
    for (const char* name : {"Mazur", "Łukasiewicz", "Lis", "żak", "Zięba"})
        ASSERT_TRUE(
            q.exec(QStringLiteral("insert into t values ('%1')").arg(QString::fromUtf8(name))));

    // SQLite's own LIKE folds case only for ASCII, so this match of "łuk%" on "Łukasiewicz" shows
    // that LIKE runs through the Polish matcher.
    ASSERT_TRUE(q.exec("select n from t where n like 'łuk%'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Łukasiewicz");
    EXPECT_FALSE(q.next());

    ASSERT_TRUE(q.exec("select n from t order by n collate POLSKI"));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    // Ł sorts after L, and "żak" after "Zięba", ignoring case, as in the Polish alphabet.
    EXPECT_EQ(order, QStringList({"Lis", "Łukasiewicz", "Mazur", "Zięba", "żak"}));

    // The sort-key function gives the keys the program stores, NULL as an
    // empty text; the collation orders as the keys do.
    ASSERT_TRUE(q.exec("select klucz_polski('Żak', 'Ewa'), klucz_polski(NULL), klucz_polski('')"));
    ASSERT_TRUE(q.next());
    QByteArray klucz = polishSortKey(QStringLiteral("Żak"));
    appendPolishSortKey(klucz, QStringLiteral("Ewa"));
    // With two arguments, klucz_polski gives the first key with the second appended, the same
    // bytes the C++ calls build.
    EXPECT_EQ(q.value(0).toByteArray(), klucz);
    EXPECT_EQ(q.value(1).toByteArray(), polishSortKey(QString()));
    EXPECT_EQ(q.value(2).toByteArray(), polishSortKey(QString()));
    ASSERT_TRUE(q.exec("select n from t order by klucz_polski(n) desc"));
    order.clear();
    while (q.next())
        order << q.value(0).toString();
    EXPECT_EQ(order, QStringList({"żak", "Zięba", "Mazur", "Łukasiewicz", "Lis"}));
    // No name contains a literal "%", and only "żak" matches "ŻA_" ignoring case, so the count is
    // 1.
    ASSERT_TRUE(q.exec("select count(*) from t where n like '%!%%' escape '!' or n like 'ŻA_'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);

    // Opening the connection turns on foreign key enforcement, which SQLite leaves off by default.
    ASSERT_TRUE(q.exec("pragma foreign_keys"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// The filter's form ("like ? escape '\'") and statements whose pattern or
// escape character change from row to row: every row matches as polishLike
// matches it, whatever the statement kept of the rows before.
TEST_F(DatabaseConnectionTest, LikeWithEscapeMatchesAsPolishLikeOnEveryRow)
{
    const QStringList nazwiska = {"Łukasiewicz", "łukasiewicz", "ŁUKASIEWICZ", "Żółkiewski",
                                  "Źdźbło",      "Śliwińska",   "Kowalczyk",   "Kowal_ski",
                                  "Kowal%ski",   "Nowak!Ćma",   "O'Brien",     "Wójcik\\Ręba",
                                  "Zięba",       "ZIĘBA",       "Ąb",          "Mazur"};
    DatabaseConnection connection("test", false);
    connection.setFileName(writeFile("like.db", QByteArray()));
    ASSERT_TRUE(connection.open()) << qPrintable(connection.lastError());
    QSqlQuery q(connection.database());
    ASSERT_TRUE(q.exec("create table t (n TEXT, p TEXT, e TEXT)"));
    struct Wzorzec {
        const char* wzorzec;
        const char* ucieczka;
    };
    // Some escape characters are letters that also appear in the patterns or names, such as "ę" in
    // "%ęba" and "a" in "%a%". The escape therefore has to be recognised before the character is
    // taken as a letter.
    const Wzorzec wzorce[] = {
        {"%łuk%", "\\"},   {"%ŁUK%", "!"},    {"ż_ł%", "\\"},    {"%\\_%", "\\"},
        {"%\\_%", "!"},    {"%!%%", "!"},     {"%!%%", "\\"},    {"%ęba", "ę"},
        {"%źdź%", "\\"},   {"%!!ć%", "!"},    {"%\\\\r%", "\\"}, {"%wiń%", "Ś"},
        {"%kowal%", "\\"}, {"%ZIęBA%", "\\"}, {"_b", "\\"},      {"%a%", "a"}};
    // After the loops, wiersz is 16 names × 16 patterns, 256 rows, each with its own pattern and
    // escape.
    int wiersz = 0;
    for (const QString& n : nazwiska)
        for (const Wzorzec& w : wzorce) {
            q.prepare("insert into t values (?, ?, ?)");
            q.addBindValue(n);
            q.addBindValue(QString::fromUtf8(w.wzorzec));
            q.addBindValue(QString::fromUtf8(w.ucieczka));
            ASSERT_TRUE(q.exec());
            ++wiersz;
        }
    // The pattern the statement keeps, the escape character of each row.
    int sprawdzone = 0;
    int pasujace = 0;
    for (const Wzorzec& w : wzorce) {
        const QString p = QString::fromUtf8(w.wzorzec);
        // The pattern is bound once for the statement while the escape comes from column e, so it
        // changes from row to row.
        q.prepare("select n, e, n like ? escape e from t order by rowid");
        q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << w.wzorzec;
        while (q.next()) {
            const QString n = q.value(0).toString();
            const QString e = q.value(1).toString();
            // The expected result uses the row's own escape, its first and only character.
            const bool oczekiwane = polishLike(n, p, e.at(0));
            EXPECT_EQ(q.value(2).toBool(), oczekiwane)
                << qPrintable(n) << " like " << w.wzorzec << " escape " << qPrintable(e);
            ++sprawdzone;
            pasujace += oczekiwane;
        }
    }
    // Every row was checked once for every pattern: 256 × 16 = 4096.
    EXPECT_EQ(sprawdzone, wiersz * int(std::size(wzorce)));
    // A floor on matches guards against the comparisons passing only because nearly everything
    // fails to match.
    EXPECT_GT(pasujace, 100);
    // Pattern and escape of each row its own.
    ASSERT_TRUE(q.exec("select n, p, e, n like p escape e from t"));
    while (q.next())
        EXPECT_EQ(q.value(3).toBool(), polishLike(q.value(0).toString(), q.value(1).toString(),
                                                  q.value(2).toString().at(0)))
            << qPrintable(q.value(0).toString()) << " like " << qPrintable(q.value(1).toString())
            << " escape " << qPrintable(q.value(2).toString());

    // One pattern and one escape for the whole statement, as the patient
    // filter asks: the same rows as polishLike finds.
    for (const Wzorzec& w : wzorce) {
        // Each name occurs in 16 rows, hence distinct; both sides are sorted so the comparison
        // does not depend on row order.
        q.prepare("select distinct n from t where n like ? escape ? order by n");
        q.addBindValue(QString::fromUtf8(w.wzorzec));
        q.addBindValue(QString::fromUtf8(w.ucieczka));
        ASSERT_TRUE(q.exec()) << w.wzorzec;
        QStringList znalezione;
        while (q.next())
            znalezione << q.value(0).toString();
        QStringList oczekiwane;
        for (const QString& n : nazwiska)
            if (polishLike(n, QString::fromUtf8(w.wzorzec), QString::fromUtf8(w.ucieczka).at(0)))
                oczekiwane << n;
        std::sort(oczekiwane.begin(), oczekiwane.end());
        EXPECT_EQ(znalezione, oczekiwane) << w.wzorzec << " escape " << w.ucieczka;
    }

    // An escape of two characters is refused on the row it comes on, also
    // after rows whose escape was right.
    ASSERT_TRUE(q.exec("update t set e = '!?' where rowid = (select max(rowid) from t)"));
    // count(*) always yields a row when it runs, so the expression is false only if the statement
    // fails, at exec or while stepping, on the row whose escape has two characters.
    EXPECT_FALSE(q.exec("select count(*) from t where n like p escape e") && q.next());
}

TEST_F(DatabaseConnectionTest, MissingFileIsNotCreated)
{
    // The second argument set to true opens the connection read-only, as the read-only test shows.
    // A missing file must then make open fail without creating it.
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
    // The file is plain text, not a database, so open must fail, leave an error message, and leave
    // the file's bytes as they were.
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
    // Both connections use the same name, "ADOBaza". Destroying the second must not close or
    // replace the first, and the query built on the first must keep working.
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
