#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The printing system's queues (CUPS, through libcups): which printers there
// are, the paper bins of one, and a finished document handed to a queue with
// options of its own. On a system without CUPS there are no queues.
class Cups
{
public:
    // A paper bin: the name the printer gives it and the value a job names
    // it by.
    struct Podajnik {
        QString nazwa;
        QString wartosc;
    };
    using Opcje = QList<QPair<QString, QString>>;

    // Whether the printing system can be asked (built with CUPS, and its
    // library found).
    static bool Dostepne();
    static QStringList Drukarki();
    static bool JestDrukarka(const QString& drukarka);

    // The printer's bins in the driver's order: the choices of its PPD's
    // InputSlot, or else its IPP media-source-supported values. opcja gets
    // the job option that chooses a bin ("InputSlot" or "media-source").
    // False with the reason in blad when the printer cannot be asked.
    static bool Podajniki(const QString& drukarka, QList<Podajnik>& lista, QString& opcja,
                          QString& blad);

    // Sends a PDF file to the printer as one job with its title and options.
    // The job's id, or 0 with the reason in blad.
    static int Drukuj(const QString& drukarka, const QString& plik, const QString& tytul,
                      const Opcje& opcje, QString& blad);
};
