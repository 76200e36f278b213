#pragma once

#include "platform/Paginator.h"

#include <QMarginsF>
#include <QString>

class QDate;
class QTextDocument;

// Files made from a printout. Both are written through a temporary file that
// replaces the target only when everything was written, so a failure (a
// read-only folder, a full disk) leaves an existing file whole; it is
// reported through the result and blad.

// The body alone as RTF (also under a ".doc" name).
bool ZapiszRtf(const QTextDocument& tresc, const QString& plik, QString* blad = nullptr);

// A printout's body as RTF: as ZapiszRtf, without the paragraphs that only
// close tables on the page, which another program would show as blank lines.
bool ZapiszRtfWydruku(const QTextDocument& tresc, const QString& plik, QString* blad = nullptr);

// The layout of an exported PDF: A4, header at the top margin, footer ending
// at the bottom margin, the body between them, no page numbers.
UkladStrony UkladPdf(const QMarginsF& marginesy, bool poziomo);

// Header, body and footer on every page of a PDF. The header and footer may
// be null.
bool ZapiszPdf(QTextDocument* tresc, QTextDocument* naglowek, QTextDocument* stopka,
               const UkladStrony& uklad, const QString& plik, QString* blad = nullptr);

// The file name an export offers, without its extension: the patient's
// surname and the day, "Żółkiewski 05-10-2024" ("Wydruk 05-10-2024" without a
// patient). Characters a file name cannot hold are left out.
QString NazwaPlikuWydruku(const QString& nazwisko, const QDate& dzien);

// Shown when header and footer leave no room for the text.
QString KomunikatZaDuzyNaglowek();
