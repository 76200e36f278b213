#pragma once

#include <QChar>
#include <QString>
#include <QStringDecoder>

class QIODevice;

// The records of a CSV file, one at a time, read as the file goes by: memory
// stays that of one record whatever the file's size. A record is a line of
// the file, or several lines when a quoted field holds line breaks, as
// spreadsheets write an address typed on two lines; each such break, or run
// of them, is read as one blank, since every field a record goes to holds
// one line.
//
// Quotes are told by the rules TDataModuleFak::PodzielLinieCSV splits a line
// by, so a record splits into the fields it was written with. A UTF-8 or
// UTF-16 byte-order mark is honoured; without one a file that is valid UTF-8
// throughout is read as UTF-8, any other as code page 1250.
class CzytnikCSV
{
public:
    // Far past any patient list's record (a line of a hundred columns of
    // notes included); a longer one is no list, or a quote left open.
    static constexpr qsizetype NajdluzszyRekord = 64 * 1024;
    // Line breaks in one quoted field: an address has a few, a long note in a
    // column nobody maps some dozens. More is a quote left open, caught here
    // before it swallows the rows after it up to the next quote.
    static constexpr int NajwiecejLamanWPolu = 100;
    // Bytes: some ten million patients, more than any practice has.
    static constexpr qint64 NajwiekszyPlik = qint64(1024) * 1024 * 1024;

    // The file must be open for reading and stay open while it is read.
    CzytnikCSV(QIODevice& plik, QChar separator);

    // Back to the first record (the header). False, with blad(), when the
    // file cannot be read or is past NajwiekszyPlik.
    bool odPoczatku();

    // The next record. False at the end of the file, and on a failure: a read
    // error, a record past NajdluzszyRekord, a quoted field past
    // NajwiecejLamanWPolu line breaks or still open at the end of the file
    // (blad() then says which, with the line).
    bool nastepny(QString& rekord);

    // Why reading stopped, in Polish; empty while it has not.
    QString blad() const { return m_blad; }
    // The file's line (from 1) where the record last read began.
    qint64 liniaRekordu() const { return m_liniaRekordu; }

private:
    bool ustalKodowanie();
    bool doczytaj();
    void przerwij(const QString& powod);

    QIODevice& m_plik;
    char16_t m_separator;
    bool m_otwarty = false;
    qint64 m_poczatekTekstu = 0; // bytes of the byte-order mark
    QStringConverter::Encoding m_kodowanie = QStringConverter::Utf8;
    bool m_cp1250 = false;
    QStringDecoder m_dekoder;
    QString m_tekst; // decoded and not yet handed out, from m_poz
    qsizetype m_poz = 0;
    bool m_koniecPliku = false;
    qint64 m_linia = 1;
    qint64 m_liniaRekordu = 0;
    QString m_blad;
};
