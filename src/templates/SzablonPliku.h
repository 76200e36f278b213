#pragma once

#include <QString>

class QTextDocument;

// The header and footer template files: where the editor takes them from and
// how they are read and written. A template is RTF kept under its ".rvf" name.

// The editor's mode for header and footer templates.
inline constexpr int TrybSzablonuNaglowka = 10;

struct SciezkaSzablonu {
    QString folder; // ends with "/"
    QString plik;   // the file name alone
};

// A template's path split into its folder and its file name; doubled
// separators inside the folder are made single.
SciezkaSzablonu PodzielSciezkeSzablonu(const QString& sciezka);

// Sets the editor's parameters (_staleedytor.h) for one file: the folder gets
// its "/" and loses doubled separators; picture commands are shown.
void UstawParametrySzablonu(int tryb, const QString& folder, const QString& tytul,
                            const QString& plik);

// Reads a template into the document (cleared first). A file that does not
// exist gives an empty document and true. False, with the reason in blad and
// the document empty, when the file cannot be read or holds no RTF.
bool WczytajSzablon(const QString& plik, QTextDocument* dokument, QString* blad = nullptr);

// Writes the document as the template file, creating the missing folders.
// The file is replaced only once it is written whole, so a failure (a folder
// that cannot be made, a full disk, a read-only folder) leaves the old file
// as it was; the reason is in blad.
bool ZapiszSzablon(const QTextDocument& dokument, const QString& plik, QString* blad = nullptr);
