#pragma once

#include "prescriptions/PulaNumerow.h"
#include "prescriptions/Wniosek.h"

#include <QByteArray>
#include <QString>

// The payer's number files: XML in one of three layouts, told apart by the
// root element, or XMZ, a ZIP archive whose first entry is that XML.

// Larger files (and archive entries) are refused before they are read: a
// real number file is a few hundred kilobytes.
inline constexpr qint64 NajwiekszyPlikNumerow = 5 * 1024 * 1024;

// What the user is told about a file or archive entry over the limit.
QString KomunikatZbytDuzyPlikNumerow(qint64 limit = NajwiekszyPlikNumerow);

// Reads a number file's bytes into wniosek (emptied first). False with the
// reason in komunikat: "Plik nie jest w formacie XML!", "Nierozpoznana
// struktura pliku XML!" or a count or identifier that is not a number. A pad
// without any number cannot become a pool and is left out.
// Bytes over the limit are refused unread.
bool CzytajWniosek(const QByteArray& xml, _Wniosek& wniosek, QString& komunikat,
                   qint64 limit = NajwiekszyPlikNumerow);

// A number file from disk, its size checked before anything is read.
bool CzytajPlikWniosku(const QString& plik, _Wniosek& wniosek, QString& komunikat);

// The pool a pad becomes, numbers with corrected check digits: a range pool
// from the pad's first and last number (layout 1), else a list pool of the
// pad's numbers, each listed once (pominiete, when given, gets how many
// repeats were dropped).
_PulaNumerow PulaZBloczka(const _Bloczek& bloczek, int format, int* pominiete = nullptr);

// Why a pad cannot become a pool, or "" when it can: every number must be a
// prescription number (22 digits beginning with 01, 02 or 07) of one known
// type, and a range must run upwards inside one pool of the payer's.
QString PowodOdrzuceniaBloczka(const _Bloczek& bloczek, int format);

// The bytes of the first file entry of a ZIP archive held in memory. False
// with the reason in blad for an archive that cannot be read, one without a
// file entry, or an entry larger than the limit.
bool RozpakujXmzDane(const QByteArray& zip, QByteArray& xml, QString& blad,
                     qint64 limit = NajwiekszyPlikNumerow);

// Extracts the first entry of an XMZ file to gSciezkaDokumentow +
// "pliki_xml/plik_recepty.xml" (replacing an older one) and gives that path;
// "" with the reason in blad when nothing could be extracted.
QString RozpakujXmz(const QString& plikXmz, QString* blad = nullptr);
