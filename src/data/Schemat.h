#pragma once

#include <QList>
#include <QSqlDatabase>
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
// changed and *blad says why.
[[nodiscard]] bool AktualizujSchemat(QSqlDatabase db, QString* blad);

// Creates the indexes a file may lack, drops the old ones that needed the
// program's collation, and brings the patients' sort keys up to date (all of
// them anew when this program sorts differently from the one that made
// them). Failures are ignored: a read-only file works without. A current
// file is not written to.
void ZapewnijIndeksy(QSqlDatabase db);

// True when table has column (both found without regard to case).
bool MaKolumne(QSqlDatabase db, const QString& tabela, const QString& kolumna);
