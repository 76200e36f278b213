#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The patient list in Polish order without a collation stored in the file:
// D_PACJENT keeps each row's sort key (surname, then first name; see
// polishSortKey) in a BLOB column whose plain order is the Polish order, with
// a plain index on it. Rows another tool wrote or renamed have no key (a
// plain trigger clears it when a name changes behind the program's back);
// the program fills the missing keys when it opens the file and before it
// lists the patients. On this program's connections the SQL function
// klucz_polski(nazwisko, imie) gives the same key.
inline constexpr const char* KolumnaKluczaSortowania = "kluczSortowania";

// The key of a patient row, as stored in kluczSortowania. Whatever writes a
// D_PACJENT row may store it with the names (or leave the column NULL and
// let UzupelnijKluczePacjentow fill it).
QByteArray KluczSortowaniaPacjenta(const QString& nazwisko, const QString& imie);

// A fingerprint of the sort keys this program makes: the same in every
// process and every run of one build; another when the rules change.
int OdciskPorzadku();

// Fills the keys of rows that have none. Writes only when some are missing.
// True when every row has its key afterwards (false on a read-only or busy
// file: the list must then compute its order itself). przedZapisem, when
// given, is asked before anything is written; false from it writes nothing.
bool UzupelnijKluczePacjentow(QSqlDatabase db, QString* blad = nullptr,
                              const std::function<bool()>& przedZapisem = {});

// At opening: makes every key anew when the file's keys were made by other
// rules (the fingerprint kept in PRAGMA user_version differs), then fills the
// missing ones. Leaves a current file untouched.
bool ZapewnijKluczeSortowania(QSqlDatabase db, QString* blad = nullptr,
                              const std::function<bool()>& przedZapisem = {});
