#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QTextDocument;
class QTextEdit;

// What the insert commands put at an editor's caret.
namespace WstawianieTekstu
{

// A picture no wider than najwiekszaSzerokosc (printout pixels). The
// document keeps it as PNG or JPEG data, so it is saved as it is; a picture
// much larger than it is shown is stored smaller. False for no picture.
bool WstawObraz(QTextEdit* pole, const QImage& obraz, const QByteArray& dane,
                int najwiekszaSzerokosc);
// A picture file read no larger than it is kept; false with the reason in
// blad when it cannot be read.
bool WstawObrazZPliku(QTextEdit* pole, const QString& plik, int najwiekszaSzerokosc,
                      QString* blad = nullptr);
// Width in printout pixels of the picture next to the caret or selected.
bool UstawSzerokoscObrazu(QTextEdit* pole, int szerokosc);
bool jestObrazPrzyKursorze(const QTextEdit* pole);

// Another document's text with its formatting and pictures.
void WstawDokument(QTextEdit* pole, const QTextDocument& zrodlo);
// An RTF file with its formatting, any other as plain text; false with the
// reason when it cannot be read.
bool WstawPlik(QTextEdit* pole, const QString& plik, QString* blad);

void WstawHiperlacze(QTextEdit* pole, const QString& tekst, const QString& adres);

QString nowaNazwaObrazu();

} // namespace WstawianieTekstu
