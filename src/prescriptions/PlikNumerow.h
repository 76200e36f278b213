#pragma once

#include "prescriptions/PulaNumerow.h"
#include "prescriptions/Wniosek.h"

#include <QByteArray>
#include <QString>

// The payer's number files: XML in one of three layouts, told apart by the
// root element, or XMZ, a ZIP archive whose first entry is that XML.

// Larger files (and archive entries) are not read: a real number file is a
// few hundred kilobytes.
inline constexpr qint64 NajwiekszyPlikNumerow = 50 * 1024 * 1024;

// Reads a number file's bytes into wniosek (emptied first). False with the
// reason in komunikat: "Plik nie jest w formacie XML!", "Nierozpoznana
// struktura pliku XML!" or a count or identifier that is not a number. A pad
// without any number cannot become a pool and is left out.
bool CzytajWniosek(const QByteArray& xml, _Wniosek& wniosek, QString& komunikat);

// The pool a pad becomes, numbers with corrected check digits: a range pool
// from the pad's first and last number (layout 1), else a list pool of the
// pad's numbers.
_PulaNumerow PulaZBloczka(const _Bloczek& bloczek, int format);

// The bytes of the first file entry of a ZIP archive held in memory. False
// with the reason in blad for an archive that cannot be read, one without a
// file entry, or an entry larger than NajwiekszyPlikNumerow.
bool RozpakujXmzDane(const QByteArray& zip, QByteArray& xml, QString& blad);

// Extracts the first entry of an XMZ file to gSciezkaDokumentow +
// "pliki_xml/plik_recepty.xml" (replacing an older one) and gives that path;
// "" with the reason in blad when nothing could be extracted.
QString RozpakujXmz(const QString& plikXmz, QString* blad = nullptr);
