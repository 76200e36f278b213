/*
 * Tests KomunikatBledu, which turns a database or file error into a Polish sentence followed by a
 * blank line and the technical text in parentheses. It also tests JestUszkodzeniemBazy, which
 * tells a damaged file, or one that is no database, from other errors. The database cases cause
 * real SQLite errors through DatabaseConnection on a file in the temporary folder.
 */
#include "KestrinTest.h"

#include "platform/DatabaseConnection.h"
#include "platform/KomunikatBledu.h"

#include <QFile>
#include <QSqlQuery>

class KomunikatBleduTest : public KestrinTest
{
};

// Real SQLite errors, each turned into a Polish sentence with SQLite's words
// after it in brackets.
TEST_F(KomunikatBleduTest, DatabaseErrorsGetAPolishSentenceByTheirCause)
{
    const QString path = writeFile("baza.kvz", QByteArray());
    {
        DatabaseConnection rw("rw", false);
        rw.setFileName(path);
        ASSERT_TRUE(rw.open());
        QSqlQuery q(rw.database());
        ASSERT_TRUE(q.exec("create table P (id INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(q.exec("create table R (p INTEGER REFERENCES P(id))"));
    }
    DatabaseConnection rw("rw", false);
    rw.setFileName(path);
    ASSERT_TRUE(rw.open());
    DatabaseConnection ro("ro", true);
    ro.setFileName(path);
    ASSERT_TRUE(ro.open());

    // Three causes: a write through the read-only connection, a row pointing at a missing parent,
    // and a syntax error, which gets only the general sentence.
    const struct {
        DatabaseConnection* polaczenie;
        const char* sql;
        const char* zdanie;
        const char* techniczny;
    } przypadki[] = {
        {&ro, "insert into P default values",
         "Plik bazy danych jest tylko do odczytu: zmian nie można w nim zapisać.",
         "attempt to write a readonly database"},
        {&rw, "insert into R values (42)",
         "Zmiana naruszyłaby powiązania danych w bazie i nie została zapisana.",
         "FOREIGN KEY constraint failed"},
        {&rw, "selec 1", "Baza danych zgłosiła błąd.", "syntax error"},
    };
    for (const auto& p : przypadki) {
        QSqlQuery q(p.polaczenie->database());
        ASSERT_FALSE(q.exec(QString::fromLatin1(p.sql))) << p.sql;
        const QString tekst = KomunikatBledu(q.lastError());
        // The sentence is checked as a prefix ending in "\n\n(", and the technical words only by
        // contained text, so the exact driver wording may differ.
        EXPECT_TRUE(tekst.startsWith(QString::fromUtf8(p.zdanie) + "\n\n(")) << qPrintable(tekst);
        EXPECT_TRUE(tekst.endsWith(u')')) << qPrintable(tekst);
        EXPECT_TRUE(tekst.contains(QLatin1String(p.techniczny))) << qPrintable(tekst);
        // None of these errors counts as damage to the database.
        EXPECT_FALSE(JestUszkodzeniemBazy(q.lastError())) << p.sql;
    }
}

TEST_F(KomunikatBleduTest, AFileThatIsNoDatabaseIsCalledDamagedAtOpening)
{
    const QString path = writeFile("notatka.kvz", "To nie jest baza danych.\n");
    DatabaseConnection connection("test", false);
    connection.setFileName(path);
    // A text file fails at opening. The error counts as damage, and lastError already carries the
    // sentence that advises a restore from backup.
    ASSERT_FALSE(connection.open());
    EXPECT_TRUE(JestUszkodzeniemBazy(connection.lastSqlError()));
    EXPECT_TRUE(connection.lastError().startsWith(
        "Plik bazy danych jest uszkodzony albo nie jest plikiem bazy danych. Przywróć go z kopii "
        "zapasowej.\n\n(file is not a database"))
        << qPrintable(connection.lastError());
}

TEST_F(KomunikatBleduTest, FileErrorsFollowTheCallersSentence)
{
    QFile brak(tempPath("brak/plik.txt"));
    ASSERT_FALSE(brak.open(QIODevice::ReadOnly));
    // The file variant appends the QFile's errorString. Technical text made only of blanks, such
    // as " \n", leaves the sentence standing alone without brackets.
    EXPECT_EQ(KomunikatBledu("Nie można otworzyć pliku.", brak),
              "Nie można otworzyć pliku.\n\n(" + brak.errorString() + ")");
    // Without technical text the sentence stands alone.
    EXPECT_EQ(KomunikatBledu("Nie można otworzyć pliku.", QString(" \n")),
              "Nie można otworzyć pliku.");
}
