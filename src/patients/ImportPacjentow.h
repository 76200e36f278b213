#pragma once

#include "data/PacjentInfo.h"

#include <QByteArray>
#include <QChar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

class CzytnikCSV;

// Patients from another program's CSV export: the file's lines, the mapping of
// its columns to ten patient fields, the preview and the import into the
// patient base (stored by the data module's ZapisImportuPacjentow).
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

    // Rows are stored in batches, one write transaction each, ended by
    // whichever limit comes first. Every commit rewrites (and journals) the
    // index pages its rows touched, and names land all over the name index:
    // fewer, larger commits make the import of a big file several times
    // faster. The time limit keeps another copy of the program that wants to
    // save from waiting more than about a second (its busy timeout is five);
    // between two batches the import pauses, so that copy gets its turn
    // instead of waiting until its busy timeout runs out. A row counts as
    // inserted once its batch is committed; a batch whose commit fails is
    // counted as not stored, the batches before it stay.
    static constexpr int WierszyWTransakcji = 100000;
    static constexpr int CzasTransakcjiMs = 1000;
    static constexpr int PrzerwaMiedzyTransakcjamiMs = 5;

    // The fields of one line: views into the line, or into bufor for the
    // fields that lost quotes. Valid until the next split and as long as the
    // line lives.
    struct PolaLinii {
        std::vector<QStringView> pola;
        std::vector<char16_t> bufor;
    };

    // One record of the file as the import stores it: the ten values, views
    // into its line, and the birth date its PESEL gives (empty when none).
    struct Wiersz {
        std::array<QStringView, LiczbaPol> wartosci;
        QString dataUr;

        QStringView operator[](Pole pole) const { return wartosci[pole]; }
        // The record as the windows show it; every value a text.
        _PacjentInfo pacjent() const;
    };

    // A mapped field longer than this is no name, address or telephone
    // number; a file holding one is refused.
    static constexpr qsizetype NajdluzszePole = 1024;

    struct Wynik {
        int rekordy = 0;
        int wstawiono = 0;
        int odrzucono = 0;
        int bledy = 0; // records not stored because the database refused them
        QString pierwszyBlad;
        // What found the data file damaged; invalid when nothing did.
        QSqlError uszkodzenie;
        // Lines skipped under the rule "PESEL" for a PESEL that lost its
        // leading zero or two: a spreadsheet kept it as a number.
        int bezZera = 0;
        // Why reading the file stopped before its end; empty when it did not.
        QString bladOdczytu;
    };

    // The file's column for each field, -1 when the field is skipped.
    std::array<int, LiczbaPol> kolumny;
    // The split mode of each field (only four fields have a list).
    std::array<int, LiczbaPol> tryby;
    QChar separator = u';';
    int unikatowosc = WgPesel;
    int wierszyWTransakcji = WierszyWTransakcji;
    int czasTransakcjiMs = CzasTransakcjiMs;

    ImportPacjentow();

    // The file's records, as CzytnikCSV reads them: a UTF-8 or UTF-16
    // byte-order mark is honoured; without one, valid UTF-8 is read as
    // UTF-8, anything else as code page 1250. A line break at the very end
    // makes no empty last line; one inside a quoted field is read as a blank.
    // A quote left open ends the lines before its record.
    static QStringList CzytajLinie(const QByteArray& bajty, QChar separator = u';');

    // Splits one line as TDataModuleFak::PodzielLinieCSV does, without
    // making a string of every field: an import splits every line of a file.
    static void PodzielLinie(QStringView linia, QChar separator, PolaLinii& wynik);

    // The part of a value a split mode takes.
    static QString CzescPola(const QString& wartosc, int tryb);
    static QStringView CzescPola(QStringView wartosc, int tryb);

    // The ten values of one line; a line shorter than a mapped column reads
    // the missing fields as empty. Every value is trimmed.
    _PacjentInfo MapujPola(const QStringList& pola) const;

    // Reads the whole file once, before anything is shown or stored: empty
    // when it can be imported, else the Polish reason it cannot (a record or
    // a mapped field past its bound, a quote left open, a read error).
    QString Sprawdz(CzytnikCSV& czytnik) const;

    // Shows the records of the lines after the header, one by one, until
    // pokaz answers false. Nothing is written.
    void Podglad(const QStringList& linie, const std::function<bool(const QString&)>& pokaz) const;
    void Podglad(CzytnikCSV& czytnik, const std::function<bool(const QString&)>& pokaz) const;

    // Stores the records of the lines after the header that the uniqueness
    // rule lets in. A row counts as inserted once it is committed.
    Wynik Importuj(const QStringList& linie, QSqlDatabase baza) const;
    // The same from the file as it is read, record by record.
    Wynik Importuj(CzytnikCSV& czytnik, QSqlDatabase baza) const;

    static QString TekstPodgladu(const _PacjentInfo& rekord);
    static QString Podsumowanie(const Wynik& wynik);

private:
    // The next record of the file into its argument; false at the end.
    using Linie = std::function<bool(QString& linia)>;
    enum class Linia { Rekord, Pominieta, BezZera };

    void podglad(const Linie& linie, const std::function<bool(const QString&)>& pokaz) const;
    Wynik importuj(const Linie& linie, QSqlDatabase baza) const;
    // The ten values of a split line, as views into it.
    void mapujPola(const std::vector<QStringView>& pola,
                   std::array<QStringView, LiczbaPol>& wartosci) const;
    // The record of a line, unless the line gives none under the rule.
    Linia rekordLinii(QStringView linia, PolaLinii& pola, Wiersz& rekord) const;
};
