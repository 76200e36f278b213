#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextImageFormat>
#include <QTextTableFormat>

class QTextCursor;
class QTextDocument;
class QTextTable;
class QTextTableCell;

// Building blocks of printout documents. Every function appends at the end of
// a document, the way a printout is written from top to bottom: a paragraph
// always starts a new paragraph, except that the empty paragraph a cleared
// document starts with, or the one a table leaves after itself, is used
// first.

// Readies a document for printouts: no margin, laid out at 96 dots per inch
// (1 printout pixel = 1/96 inch = 15 twips) with the fonts' design metrics, so
// the layout is the same on the screen, the printer and in a PDF. It is not
// laid out until it is given a page size (Paginator does that).
void PrzygotujDokument(QTextDocument* dokument);
// Clears the text and the pictures.
void WyczyscDokument(QTextDocument* dokument);

void DodajAkapit(QTextDocument* dokument, const QString& tekst, int stylTekstu, int stylAkapitu);
// Text at the end of the last paragraph, in its own text style: a label and
// its value on one line. With no written paragraph it starts one in the
// paragraph style.
void DopiszDoAkapitu(QTextDocument* dokument, const QString& tekst, int stylTekstu,
                     int stylAkapitu);
// Lines as paragraphs: the first in one paragraph style, the others in another.
void DodajLinie(QTextDocument* dokument, const QStringList& linie, int stylTekstu,
                int pierwszyAkapit, int kolejneAkapity);
// A solid black line across the width, 1 pixel thick.
void DodajLiniePozioma(QTextDocument* dokument);
// A table at the end of the document; its cells start empty.
QTextTable* DodajTabele(QTextDocument* dokument, int wiersze, int kolumny,
                        const QTextTableFormat& format);
// Lines as paragraphs of a cell, the first one into the cell's empty first
// paragraph.
void WpiszDoKomorki(const QTextTableCell& komorka, const QStringList& linie, int stylTekstu,
                    int stylAkapitu);
// Every paragraph of a cell in that paragraph style.
void UstawAkapityKomorki(const QTextTableCell& komorka, int stylAkapitu);
// Appends another document with its own formatting and pictures.
void DodajDokument(QTextDocument* cel, const QTextDocument& zrodlo);
// A header or footer template: the document, and its page colour filling the
// band it is printed in.
void DodajSzablon(QTextDocument* cel, const QTextDocument& szablon);

// Takes out the empty paragraphs that only close tables (the layout hides
// them; another program would show a blank line), so the paragraph after a
// table follows it directly. For a copy written to a file.
void UsunZamknieciaTabel(QTextDocument* dokument);

// Registers a picture with the document and gives the format that shows it
// at that size (printout pixels), vertically centred on its line.
QTextImageFormat FormatObrazu(QTextDocument* dokument, const QImage& obraz, const QSizeF& rozmiar);

// A text split into lines the way a memo shows it: at CR LF, CR or LF; a line
// break at the very end opens no further line.
QStringList PodzielNaLinie(const QString& tekst);
