#pragma once

#include "data/PacjentInfo.h"
#include "patients/ImportPacjentow.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

#include <array>

class CzytnikCSV;
class QComboBox;
class QFile;
class QLineEdit;

// The CSV import ("Import z pliku CSV"): the user picks a file, loads its
// header, maps patient fields to its columns, chooses the uniqueness rule and
// previews or imports the records. Przygotuj, then run modally.
class TFormImportCSV : public QDialog
{
    Q_OBJECT

public:
    explicit TFormImportCSV(QWidget* parent = nullptr);

    // The data file the patients go into.
    QSqlDatabase zbior;
    // The ten values of the current record.
    _PacjentInfo rekord;

    // Empties the file name and resets the column lists; the separator, split
    // modes and uniqueness rule keep their last choices.
    void Przygotuj(QSqlDatabase zbior);
    // With tryb -1 the list is emptied first.
    void DodajKolumne(QComboBox* lista, const QString& tekst, int tryb);
    void MapujPola(const QStringList& pola);
    static QString CzescPola(const QString& tekst, int tryb);

public Q_SLOTS:
    // "Wczytaj dane z pliku": the file's header line fills the column lists.
    void Button2Click();
    // "Podgląd": the records one by one; nothing is written.
    void Button1Click();
    // "Importuj dane", ending with the summary.
    void ImportujDane();
    void WybierzPlik();

private:
    QWidget* zbudujPlik();
    QWidget* zbudujPowiazania();
    QWidget* zbudujPrzyciski();
    QChar separator() const;
    ImportPacjentow ustawienia() const;
    // Opens the named file and reads it through once, before anything is
    // shown or stored; false after its message when it cannot be imported.
    bool otworzPlik(QFile& plik, CzytnikCSV& czytnik, const ImportPacjentow& import);

    QLineEdit* CSVFileName = nullptr;
    QComboBox* AdvComboBoxSep = nullptr;
    QComboBox* AdvComboBoxUnikatowosc = nullptr;
    // In the order of ImportPacjentow::Pole.
    std::array<QComboBox*, ImportPacjentow::LiczbaPol> kolumny{};
    // The split-mode lists; null for the fields without one.
    std::array<QComboBox*, ImportPacjentow::LiczbaPol> tryby{};
};
