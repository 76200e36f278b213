#pragma once

#include <QString>

class QFileDevice;
class QSqlError;

// Messages for the user about failures of the databases and of files: a short
// Polish sentence saying what happened and what to do, and after it, in
// brackets, the technical text of SQLite or of the system for whoever helps
// the user:
//   "Polish sentence\n\n(technical text)"

// The sentence with the technical text after it; without technical text the
// sentence alone.
QString KomunikatBledu(const QString& zdanie, const QString& techniczny);

// A file operation that failed: the caller's sentence with the file's error.
QString KomunikatBledu(const QString& zdanie, const QFileDevice& plik);

// A database error: the sentence is chosen by SQLite's result code (a file
// that is read-only, locked by another copy, damaged, a full disk...).
QString KomunikatBledu(const QSqlError& blad);

// SQLite's primary result code of an error, 0 when it carries none.
int KodBleduSQLite(const QSqlError& blad);

// True when SQLite found the file damaged or not a database at all.
bool JestUszkodzeniemBazy(const QSqlError& blad);
