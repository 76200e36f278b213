#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The tables and columns of the practice data file, in the order they were
// added over the program's history. Types are SQLite's: keys
// "INTEGER PRIMARY KEY AUTOINCREMENT" (an id is never given out twice, so a
// new profile never inherits a deleted one's templates or header files),
// texts and memos TEXT, dates ISO TEXT, flags INTEGER NOT NULL DEFAULT 0.
struct KolumnaSchematu {
    QString nazwa;
    QString typ;
};

struct TabelaSchematu {
    QString nazwa;
    QList<KolumnaSchematu> kolumny; // the first is the key
    QStringList ograniczenia;       // table constraints (foreign keys)

    QString instrukcjaTworzenia() const;
};

const QList<TabelaSchematu>& schematBazy();

// The column whose presence marks a data file as current.
inline constexpr const char* KolumnaProby = "LekarzTelefon";

// Brings the file to the schema in one transaction: creates missing tables,
// adds missing columns, drops the old foreign key of D_BADANIA_TYP and runs
// the one-time fix-ups of the columns being added, and creates the missing
// indexes (patients by PESEL and by sort key, rows by patient). On failure nothing is
// changed and *blad says why; *bladSql, when given, gets SQLite's error when
// the transaction could not begin or commit.
[[nodiscard]] bool AktualizujSchemat(QSqlDatabase db, QString* blad, QSqlError* bladSql = nullptr);

// The one gate every write made while opening a file goes through: the first
// call checks the file (PRAGMA quick_check), and only a sound file is written
// into. Writing into a damaged file (an index built over broken pages, an
// upgrade) spreads the damage over what is still whole. A file opening need
// not write into is not checked at all, so the usual opening stays fast.
class ZgodaNaZapis
{
public:
    explicit ZgodaNaZapis(QSqlDatabase db) : m_db(db) {}

    // True when writing may go on: the file was checked and is sound. False
    // when it is damaged, or could not be checked (it is then not written
    // either).
    bool operator()();
    bool sprawdzono() const { return m_sprawdzono; }
    bool uszkodzony() const { return m_uszkodzony; }
    // What SQLite reported when the check failed or found damage.
    QString blad() const { return m_blad; }

private:
    QSqlDatabase m_db;
    bool m_sprawdzono = false;
    bool m_zgoda = false;
    bool m_uszkodzony = false;
    QString m_blad;
};

// Creates the indexes a file may lack, drops the old ones that needed the
// program's collation, and brings the patients' sort keys up to date (all of
// them anew when this program sorts differently from the one that made
// them). Every write asks zgoda first. Other failures are ignored: a
// read-only file works without. A current file is not written to. False
// only when zgoda refused a write because the file is damaged.
bool ZapewnijIndeksy(QSqlDatabase db, ZgodaNaZapis& zgoda);

// True when table has column (both found without regard to case).
bool MaKolumne(QSqlDatabase db, const QString& tabela, const QString& kolumna);
