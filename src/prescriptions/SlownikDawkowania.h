#pragma once

#include <QString>
#include <QStringList>

// The dosage dictionary: "dawkowanie.txt" in the user folder, one dosage per
// line. Several copies of the program may keep it at once, so a save reads
// the file again and merges it with what this copy holds before writing it
// whole in place of the old one: no copy drops another's entries.
class SlownikDawkowania
{
public:
    // "dawkowanie.txt" in gSciezkaUzytkownika.
    static QString Plik();

    // What the dosage list offers when the dictionary is empty.
    static const QStringList& Domyslne();

    // Sorted in Polish order without regard to case; an entry equal to one
    // already listed (case aside) is not added.
    static void Dodaj(QStringList& lista, const QString& dawkowanie);

    // Reads the file into the list: false (the list as it was) when the file
    // is missing or cannot be read. Lines are trimmed; empty ones skipped.
    static bool Wczytaj(QStringList& lista, const QString& plik = Plik());

    // Merges the file's entries into the list, leaves out usuniete, and writes
    // the list. False when it could not be written (the file is then whole).
    static bool Zapisz(QStringList& lista, const QStringList& usuniete = {},
                       const QString& plik = Plik());
};
