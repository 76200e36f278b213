#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>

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

// The other texts a header click sorts the list by have keys of their own,
// one text each (the key of polishSortKey), kept the same way: each column
// with a plain index on it, cleared by a plain trigger when another tool
// changes its text, filled by the program. klucz_polski(column) gives the
// same key.
struct KluczTekstuPacjenta {
    const char* kolumna; // the text
    const char* klucz;   // its stored key
};
inline constexpr std::array<KluczTekstuPacjenta, 3> KluczeTekstowPacjenta = {
    {{"imie", "kluczImienia"}, {"miejscowosc", "kluczMiejscowosci"}, {"telefon", "kluczTelefonu"}}};

// Every stored key column of D_PACJENT, kluczSortowania first.
QStringList KolumnyKluczyPacjenta();

// What computes a stored key's value on this program's connections, for a
// file whose keys cannot be filled (read-only): klucz_polski(...).
QString WyrazenieKlucza(const QString& kolumnaKlucza);

// The birth date ("dd-mm-yyyy" text, sometimes "d-m-yyyy") as a number that
// sorts by the date, in SQLite's own functions only: the file indexes this
// very expression, so any SQLite tool can check and write the file.
QString KluczDatyUrodzenia();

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
