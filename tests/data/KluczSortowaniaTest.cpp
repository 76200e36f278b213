/*
 * Checks how the patient sort keys are kept in the data file so that other SQLite tools can read
 * and write it. The helpers start child processes, among them the sqlite3 shell and the program's
 * file-opening tool, and judge them by exit code and output. plikProgramu makes a file through the
 * data module with saved patients. jakStarszaWersja then rewinds its schema directly over a
 * separate connection. lista reads the patient list in its default order, fetching every page.
 * Each test opens the altered file through the module, then checks the keys, indexes, triggers,
 * user_version fingerprint and the order of surnames.
 */
#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "data/KluczSortowania.h"
#include "data/ListaPacjentow.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

struct WynikProcesu {
    // -1 stands for a process that did not finish, crashed or never started, so a test expecting 0
    // fails in each of those cases.
    int kod = -1;
    QString wyjscie;
    QString bledy;
};

WynikProcesu uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    WynikProcesu w;
    // The wait is at most 60000 ms. On a timeout or a failed start, bledy carries the program name
    // and Qt's error text for the assertion message.
    if (!p.waitForFinished(60000)) {
        w.bledy = QStringLiteral("nie uruchomiono: ") + program + u' ' + p.errorString();
        return w;
    }
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    w.wyjscie = QString::fromUtf8(p.readAllStandardOutput());
    w.bledy = QString::fromUtf8(p.readAllStandardError());
    return w;
}

// The sqlite3 shell, as a backup checker or a repair tool would run it.
WynikProcesu sqlite3(const QString& plik, const QString& sql)
{
    // The file and the SQL are passed as separate arguments, so the shell runs the statement once
    // and exits.
    return uruchom(QStringLiteral("sqlite3"), {plik, sql});
}

class KluczSortowaniaTest : public KestrinTest
{
protected:
    // A data file the program made, with patients it saved.
    QString plikProgramu(const QStringList& nazwiska)
    {
        // An empty file, so PolaczBaze creates the full current schema in it.
        const QString plik = writeFile(QStringLiteral("kestrin.kvz"), QByteArray());
        TDataModuleFak dane;
        EXPECT_TRUE(dane.PolaczBaze(plik)) << qPrintable(dane.OstatniBlad());
        for (const QString& n : nazwiska) {
            _PacjentInfo p;
            p.nazwisko = n;
            p.imie = QStringLiteral("Jan");
            EXPECT_TRUE(dane.ZapiszPacjenta(p)) << qPrintable(dane.OstatniBlad());
        }
        // Messages from making the file are dropped, so later isEmpty checks see only what the
        // opening under test reported.
        dialogs.messages.clear();
        return plik;
    }

    // The file turned back into what an older version left, statement by
    // statement, outside the data module.
    static void jakStarszaWersja(const QString& plik, std::initializer_list<const char*> sql)
    {
        // The statements go through a connection of their own, bypassing the data module, so none
        // of its upgrade or key-writing code runs on them.
        DatabaseConnection stary(QStringLiteral("stary"), false);
        stary.setFileName(plik);
        ASSERT_TRUE(stary.open());
        QSqlQuery q(stary.database());
        for (const char* instrukcja : sql)
            ASSERT_TRUE(q.exec(QLatin1String(instrukcja))) << instrukcja;
    }

    // The surnames of the patient list, in its order.
    static QStringList lista(TDataModuleFak& dane, const QString& warunek = QStringLiteral("1"),
                             const QVariantList& wartosci = {})
    {
        ListaPacjentow& l = dane.ADOQueryPacjenci;
        // The condition and its bound values are handed to ustaw, with the default order used by
        // the program.
        EXPECT_TRUE(l.ustaw(dane.ADOBaza.database(), warunek, wartosci,
                            QLatin1String(ListaPacjentow::PorzadekDomyslny)))
            << qPrintable(l.lastError().text());
        // The list loads in pages, so every page is fetched before the surnames are read.
        while (l.canFetchMore())
            l.fetchMore();
        QStringList nazwiska;
        for (int i = 0; i < l.rowCount(); ++i)
            nazwiska << l.record(i).value(QStringLiteral("nazwisko")).toString();
        // Clearing the list frees its query, so a later disconnect or shell run finds no open
        // statement.
        l.clear();
        return nazwiska;
    }
};

TEST_F(KluczSortowaniaTest, OpeningFromTwoProcessesLeavesTheFileUntouched)
{
    const QString plik = plikProgramu({QStringLiteral("Żak"), QStringLiteral("Lis")});
    // The first opening elsewhere may still settle what this one left.
    WynikProcesu w = uruchom(QStringLiteral(KESTRIN_OTWORZ_BAZE), {plik});
    ASSERT_EQ(w.kod, 0) << qPrintable(w.bledy);
    const QByteArray przed = readFile(plik);
    // A past modification time: any write by the later opens would move it forward and fail the
    // last check.
    const QDateTime dawno(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(dawno, QFileDevice::FileModificationTime));
    }
    for (int i = 0; i < 2; ++i) {
        w = uruchom(QStringLiteral(KESTRIN_OTWORZ_BAZE), {plik});
        ASSERT_EQ(w.kod, 0) << qPrintable(w.bledy);
    }
    // The bytes of the file and its modification time must both stay as they were.
    EXPECT_TRUE(readFile(plik) == przed);
    EXPECT_EQ(QFileInfo(plik).lastModified().toUTC(), dawno);
}

TEST_F(KluczSortowaniaTest, TheSqliteShellChecksAndWritesAFileTheProgramMade)
{
    const QString plik = plikProgramu(
        {QStringLiteral("Adamski"), QStringLiteral("Nowak"), QStringLiteral("Łukasik")});
    // The shell checks the program's own file as well as the two tempdb files next to the
    // binaries.
    for (const QString& f : {plik, QStringLiteral(KESTRIN_BIN_DIR "/tempdb"),
                             QStringLiteral(KESTRIN_BIN_DIR "/tempdb_hlv")}) {
        const WynikProcesu w = sqlite3(f, QStringLiteral("pragma integrity_check"));
        EXPECT_EQ(w.wyjscie.trimmed(), QStringLiteral("ok")) << qPrintable(f + w.bledy);
    }
    // A tool adds patients and renames one behind the program's back.
    const WynikProcesu zapis =
        sqlite3(plik, QStringLiteral("insert into D_PACJENT (nazwisko, imie) values "
                                     "('Łaska', 'Ewa'), ('lis', 'Zenon'), ('Zięba', NULL);"
                                     "update D_PACJENT set nazwisko='Żuk' where nazwisko='Adamski';"
                                     "update D_PACJENT set imie='Ola' where nazwisko='Nowak';"));
    ASSERT_EQ(zapis.kod, 0) << qPrintable(zapis.bledy);
    EXPECT_TRUE(zapis.bledy.isEmpty()) << qPrintable(zapis.bledy);
    EXPECT_EQ(sqlite3(plik, QStringLiteral("pragma integrity_check")).wyjscie.trimmed(),
              QStringLiteral("ok"));

    TDataModuleFak dane;
    ASSERT_TRUE(dane.PolaczBaze(plik)) << qPrintable(dane.OstatniBlad());
    // After the shell's changes, the list comes out in Polish order: "lis" sorts with L, ahead of
    // both Ł names, and "Żuk" sorts last.
    EXPECT_EQ(lista(dane), QStringList({"lis", "Łaska", "Łukasik", "Nowak", "Zięba", "Żuk"}));
    // The pattern "%ŁA%" matches only "Łaska" among the six surnames.
    EXPECT_EQ(lista(dane, QStringLiteral("nazwisko like ?"), {QStringLiteral("%ŁA%")}),
              QStringList({"Łaska"}));
    // Every key is the program's own again.
    QSqlQuery q(dane.ADOBaza.database());
    ASSERT_TRUE(q.exec(QStringLiteral("select nazwisko, imie, kluczSortowania from D_PACJENT")));
    // Opening rewrites every row's key with KluczSortowaniaPacjenta, whatever the shell's triggers
    // stored.
    while (q.next())
        EXPECT_EQ(q.value(2).toByteArray(),
                  KluczSortowaniaPacjenta(q.value(0).toString(), q.value(1).toString()))
            << qPrintable(q.value(0).toString());
}

TEST_F(KluczSortowaniaTest, AFileWithTheOldCollatedIndexIsMadeReadableForOtherTools)
{
    const QString plik =
        plikProgramu({QStringLiteral("Żak"), QStringLiteral("Lis"), QStringLiteral("Łoś")});
    // As the previous version left it: the name index in the program's
    // collation, no sort keys, its own order fingerprint.
    jakStarszaWersja(plik, {"drop index IX_D_PACJENT_NAZWISKO", "drop trigger TR_D_PACJENT_KLUCZ",
                            "alter table D_PACJENT drop column kluczSortowania",
                            "create index IX_D_PACJENT_NAZWISKO on D_PACJENT(nazwisko collate "
                            "POLSKI, imie collate POLSKI)",
                            "pragma user_version=918273645"});
    ASSERT_FALSE(HasFatalFailure());
    // The shell has no POLSKI collation, so its integrity check cannot pass on a file with an
    // index that uses it.
    ASSERT_NE(sqlite3(plik, QStringLiteral("pragma integrity_check")).wyjscie.trimmed(),
              QStringLiteral("ok"));

    TDataModuleFak dane;
    ASSERT_TRUE(dane.PolaczBaze(plik)) << qPrintable(dane.OstatniBlad());
    // The conversion runs silently on connect.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    EXPECT_EQ(lista(dane), QStringList({"Lis", "Łoś", "Żak"}));
    QSqlQuery q(dane.ADOBaza.database());
    // No index, trigger or table definition left in sqlite_master may still name POLSKI.
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from sqlite_master where "
                                      "instr(upper(sql), 'POLSKI') > 0")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // The query and the module's connections are closed first, so the shell sees the converted
    // file on its own.
    q.finish();
    dane.RozlaczWszystko();
    EXPECT_EQ(sqlite3(plik, QStringLiteral("pragma integrity_check")).wyjscie.trimmed(),
              QStringLiteral("ok"));
    // An insert from the shell shows the file is writable by other tools again, not only
    // checkable.
    EXPECT_EQ(sqlite3(plik, QStringLiteral("insert into D_PACJENT (nazwisko) values ('x')")).kod,
              0);
}

TEST_F(KluczSortowaniaTest, AFileWithoutSomeOfTheLaterKeyColumnsGetsThemAtOpening)
{
    const QString plik =
        plikProgramu({QStringLiteral("Żak"), QStringLiteral("Lis"), QStringLiteral("Łoś")});
    // As a version that sorted by the name alone left it: the other texts'
    // keys, their indexes and triggers not there yet.
    jakStarszaWersja(plik,
                     {"drop index IX_D_PACJENT_IMIE", "drop trigger TR_D_PACJENT_KLUCZ_IMIE",
                      "alter table D_PACJENT drop column kluczImienia",
                      "drop index IX_D_PACJENT_TELEFON", "drop trigger TR_D_PACJENT_KLUCZ_TELEFON",
                      "alter table D_PACJENT drop column kluczTelefonu"});
    // A fatal failure inside jakStarszaWersja would otherwise let the test carry on with a
    // half-rewound file.
    ASSERT_FALSE(HasFatalFailure());

    TDataModuleFak dane;
    ASSERT_TRUE(dane.PolaczBaze(plik)) << qPrintable(dane.OstatniBlad());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    const QSqlRecord kolumny = dane.ADOBaza.database().record(QStringLiteral("D_PACJENT"));
    // Every column named by KolumnyKluczyPacjenta is added again, not only the two that were
    // dropped here.
    for (const QString& klucz : KolumnyKluczyPacjenta())
        EXPECT_GE(kolumny.indexOf(klucz), 0) << qPrintable(klucz);
    QSqlQuery q(dane.ADOBaza.database());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select count(*) from D_PACJENT where kluczImienia is null or kluczTelefonu is null")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select count(*) from sqlite_master where name in ('IX_D_PACJENT_IMIE', "
        "'TR_D_PACJENT_KLUCZ_IMIE', 'IX_D_PACJENT_TELEFON', 'TR_D_PACJENT_KLUCZ_TELEFON')")));
    ASSERT_TRUE(q.next());
    // Four means both indexes and both triggers were recreated.
    EXPECT_EQ(q.value(0).toInt(), 4);
    // The statement is released before lista runs on the same connection.
    q.finish();
    EXPECT_EQ(lista(dane), QStringList({"Lis", "Łoś", "Żak"}));
}

TEST_F(KluczSortowaniaTest, KeysOfOtherRulesAreAllMadeAnew)
{
    const QString plik =
        plikProgramu({QStringLiteral("Żak"), QStringLiteral("Lis"), QStringLiteral("Łoś")});
    {
        TDataModuleFak dane;
        ASSERT_TRUE(dane.PolaczBaze(plik));
        // Each key is set to the row id cast to a blob. Order by these keys would give Żak, Lis,
        // Łoś, in insertion order 1, 2, 3.
        ASSERT_TRUE(dane.WykonajSQL(
            QStringLiteral("update D_PACJENT set kluczSortowania=cast(idp as blob)"), false));
        ASSERT_TRUE(dane.WykonajSQL(QStringLiteral("pragma user_version=7"), false));
    }
    TDataModuleFak dane;
    ASSERT_TRUE(dane.PolaczBaze(plik));
    // Lis, Łoś, Żak shows that reopening made every key anew instead of keeping the stored ones.
    EXPECT_EQ(lista(dane), QStringList({"Lis", "Łoś", "Żak"}));
    ASSERT_TRUE(dane.WykonajSQL(QStringLiteral("pragma user_version"), true));
    ASSERT_TRUE(dane.ADOQuery.next());
    // After the rebuild, the file is marked with the program's current order fingerprint.
    EXPECT_EQ(dane.ADOQuery.value(0).toInt(), OdciskPorzadku());
}

TEST_F(KluczSortowaniaTest, AReadOnlyFileWithoutKeysStillListsInPolishOrder)
{
    const QString plik = plikProgramu({});
    {
        TDataModuleFak dane;
        ASSERT_TRUE(dane.PolaczBaze(plik));
        for (const char* n : {"Żak", "Lis", "Łoś", "lis"})
            ASSERT_TRUE(
                dane.WykonajSQL(QStringLiteral("insert into D_PACJENT (nazwisko) values (?)"),
                                false, {QString::fromUtf8(n)}));
    }
    // The connection is opened with true as its second argument, which the name marks as
    // read-only. Nothing the list needs can be written through it.
    DatabaseConnection tylkoOdczyt(QStringLiteral("odczyt"), true);
    tylkoOdczyt.setFileName(plik);
    ASSERT_TRUE(tylkoOdczyt.open());
    ListaPacjentow l;
    ASSERT_TRUE(l.ustaw(tylkoOdczyt.database(), QStringLiteral("1"), {},
                        QLatin1String(ListaPacjentow::PorzadekDomyslny)))
        << qPrintable(l.lastError().text());
    QStringList nazwiska;
    for (int i = 0; i < l.rowCount(); ++i)
        nazwiska << l.record(i).value(QStringLiteral("nazwisko")).toString();
    // Polish order still holds: "Lis" before "lis" when the letters tie, and Ł between L and Ż.
    EXPECT_EQ(nazwiska, QStringList({"Lis", "lis", "Łoś", "Żak"}));
}

TEST_F(KluczSortowaniaTest, TheListReadsRowsInPagesAndTheRestOfTheIdsLater)
{
    const QString plik = plikProgramu({});
    TDataModuleFak dane;
    ASSERT_TRUE(dane.PolaczBaze(plik));
    // Two full pages and 37 more rows, so a single fetchMore has to load more than one page's
    // worth.
    const int ile = ListaPacjentow::PierwszychWierszy * 2 + 37;
    // One transaction keeps the inserts from committing row by row.
    ASSERT_TRUE(dane.WykonajSQL(QStringLiteral("begin"), false));
    for (int i = 0; i < ile; ++i)
        ASSERT_TRUE(dane.WykonajSQL(
            QStringLiteral("insert into D_PACJENT (nazwisko, imie) values (?, ?)"), false,
            {QStringLiteral("Nowak %1").arg(ile - i, 5, 10, QChar(u'0')), QStringLiteral("Jan")}));
    ASSERT_TRUE(dane.WykonajSQL(QStringLiteral("commit"), false));

    ListaPacjentow& l = dane.ADOQueryPacjenci;
    ASSERT_TRUE(l.ustaw(dane.ADOBaza.database(), QStringLiteral("1"), {},
                        QLatin1String(ListaPacjentow::PorzadekDomyslny)));
    // Only the first page is loaded at first.
    EXPECT_EQ(l.rowCount(), ListaPacjentow::PierwszychWierszy);
    EXPECT_TRUE(l.canFetchMore());
    // Nothing is left open meanwhile: another copy can save at once.
    QSqlDatabase druga = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "druga");
    druga.setDatabaseName(plik);
    // A busy timeout of 0 makes any lock still held by the list fail the insert at once instead of
    // waiting.
    druga.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(druga.open());
    {
        QSqlQuery q(druga);
        EXPECT_TRUE(q.exec("insert into D_SWIAD (PROFIL_NAZWA) values ('druga kopia')"));
    }
    l.fetchMore();
    EXPECT_FALSE(l.canFetchMore());
    ASSERT_EQ(l.rowCount(), ile);
    // Row r holds "Nowak" numbered r + 1, so it was insert ile - r - 1 and has idp ile - r. Row 0,
    // for instance, is the last insert, with idp ile.
    for (int i = 0; i < ile; i += 7) {
        EXPECT_EQ(l.record(i).value(QStringLiteral("nazwisko")).toString(),
                  QStringLiteral("Nowak %1").arg(i + 1, 5, 10, QChar(u'0')));
        EXPECT_EQ(l.idp(i), ile - i);
        EXPECT_EQ(l.data(l.index(i, l.record().indexOf(QStringLiteral("imie")))).toString(),
                  QStringLiteral("Jan"));
    }
    // Patient ile is found at row 0. An idp with no patient gives -1.
    EXPECT_EQ(l.wierszPacjenta(ile), 0);
    EXPECT_EQ(l.wierszPacjenta(ile + 100), -1);
    // The sort key decides the order but is not one of the list's columns.
    EXPECT_EQ(l.record().indexOf(QStringLiteral("kluczSortowania")), -1);
    {
        QSqlQuery q(druga);
        // The row the second copy added is removed, so the fixture's file is left as the list test
        // found it.
        EXPECT_TRUE(q.exec("delete from D_SWIAD where PROFIL_NAZWA='druga kopia'"));
    }
    druga.close();
    // The handle is dropped before removeDatabase, since Qt warns when a connection being removed
    // is still referenced.
    druga = QSqlDatabase();
    QSqlDatabase::removeDatabase("druga");
}

} // namespace
