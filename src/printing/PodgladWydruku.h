#pragma once

class QString;
class QWidget;
class TFormCreateWydruk;

// The preview of whatever the workspace holds, on the current printer;
// "Drukarka" in the preview runs the printer set-up and shows the pages
// again laid out for the printer now chosen. A workspace without pages is
// not previewed.
void PodgladWydruku(TFormCreateWydruk& wydruk, QWidget* rodzic = nullptr);

// What the workspace holds as a PDF, as the preview's "PDF" writes it (A4,
// landscape when the current printer is). False, with the reason in blad,
// when it could not be written.
bool ZapiszWydrukPdf(TFormCreateWydruk& wydruk, const QString& plik, QString* blad);
