#pragma once

#include "platform/Cups.h"

#include <QList>
#include <QString>

// The printer and paper bin of one print job of prescription forms. The job
// goes to its printer by name with the bin as an option of that job alone,
// so neither the program's current printer nor the printer's own default bin
// is changed, and nothing needs restoring afterwards.
class PO_Podajniki
{
public:
    QString drukarka;               // the printer the job goes to
    bool zmienionoDrukarke = false; // never: the job names its printer
    QString podajnik;               // the bin's value for the job; empty: the printer's own
    QString poprzedniPodajnik;      // empty: no bin was changed
    QString opcja;                  // the job option that carries the bin

    // The printer's bins in the driver's order. False when the printer
    // gives none or cannot be asked.
    static bool PobierzPodajniki(const QString& drukarka, QList<Cups::Podajnik>& lista);
    // The value of the first bin of that name (case matters); false when the
    // printer has none of that name.
    static bool ZnajdzPodajnik(const QString& drukarka, const QString& nazwa, QString& wartosc,
                               QString* opcja = nullptr);

    // The printer and the bin (a value, or empty for the printer's own) of
    // the job; false when no printer has that name.
    bool UstawDrukarke(const QString& nazwaDrukarki, const QString& wartoscPodajnika,
                       const QString& opcjaPodajnika = QString());
    // The printer and the bin by its name (empty: the printer's own); false,
    // with nothing set, when there is no such printer or bin.
    bool Ustaw(const QString& nazwaDrukarki, const QString& nazwaPodajnika);
    // Nothing was changed outside the job; kept for callers that pair it with
    // Ustaw.
    void Przywroc();

    // Sends the PDF file as one job with the bin set here. The job's id, or 0
    // with the reason in blad.
    int Drukuj(const QString& plik, const QString& tytul, QString& blad) const;
};
