#pragma once

#include "data/PacjentInfo.h"

#include <QByteArray>
#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// Patients from another program's CSV export: the file's lines, the mapping of
// its columns to ten patient fields, the preview and the import into D_PACJENT.
class ImportPacjentow
{
public:
    // The mapped fields, in the order of the import window's lists.
    enum Pole {
        PoleImie,
        PoleNazwisko,
        PolePesel,
        PoleKod,
        PoleMiejscowosc,
        PoleUlica,
        PoleNumerDomu,
        PoleNumerMieszkania,
        PoleTelefon,
        PoleOddzial,
        LiczbaPol
    };
    // Which part of a field is taken (the split-mode lists).
    enum Tryb { CalePole = 0, PrzedSpacja = 1, PoSpacji = 2 };
    // The uniqueness rules.
    enum Unikatowosc { WgPesel = 0, WgPeselLubDanych = 1 };

    // Rows stored in one transaction. Every commit rewrites (and journals)
    // the index pages its rows touched, and names land all over the name
    // index: fewer, larger commits make the import of a big file several
    // times faster, while one commit still holds the file only briefly.
    static constexpr int WierszyWTransakcji = 5000;

    struct Wynik {
        int rekordy = 0;
        int wstawiono = 0;
        int odrzucono = 0;
        int bledy = 0; // records not stored because the database refused them
        QString pierwszyBlad;
    };

    // The file's column for each field, -1 when the field is skipped.
    std::array<int, LiczbaPol> kolumny;
    // The split mode of each field (only four fields have a list).
    std::array<int, LiczbaPol> tryby;
    QChar separator = u';';
    int unikatowosc = WgPesel;

    ImportPacjentow();

    // The file's text lines: a UTF-8 or UTF-16 byte-order mark is honoured;
    // without one, valid UTF-8 is read as UTF-8, anything else as code page
    // 1250. A line break at the very end makes no empty last line.
    static QStringList CzytajLinie(const QByteArray& bajty);

    // The part of a value a split mode takes.
    static QString CzescPola(const QString& wartosc, int tryb);

    // The ten values of one line; a line shorter than a mapped column reads
    // the missing fields as empty. Every value is trimmed.
    _PacjentInfo MapujPola(const QStringList& pola) const;

    // Shows the records of the lines after the header, one by one, until
    // pokaz answers false. Nothing is written.
    void Podglad(const QStringList& linie, const std::function<bool(const QString&)>& pokaz) const;

    // Stores the records of the lines after the header that the uniqueness
    // rule lets in. A row counts as inserted once it is committed.
    Wynik Importuj(const QStringList& linie, QSqlDatabase baza) const;

    static QString TekstPodgladu(const _PacjentInfo& rekord);
    static QString Podsumowanie(const Wynik& wynik);

private:
    // The record of a line, or false when the line gives none under the rule.
    bool rekordLinii(const QString& linia, _PacjentInfo& rekord) const;
};
