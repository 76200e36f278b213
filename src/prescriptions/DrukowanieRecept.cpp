/*
 * Runs the issuing window's print commands, each through PoleceniaDrukuRecept. Every command is
 * handed a callback from oknoDruku, which opens one modal printing window per job and reports
 * whether the user confirmed the print. The database handle DataModuleFak is checked only for
 * printing unprinted prescriptions and blank forms. While unprinted prescriptions print,
 * ZachowanaDrukarka puts the program's current printer name back afterwards.
 */
#include "prescriptions/DrukowanieRecept.h"

#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "prescriptions/PoleceniaDrukuRecept.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/Drukarka.h"

#include <QPrinter>

namespace
{

// Shows the printing window on the job over the issuing window; true when
// the user confirmed that everything printed well.
PoleceniaDrukuRecept::Drukowanie oknoDruku(TFormWystawRecepte& rodzic)
{
    // The lambda holds the issuing window by reference, so it may only be called while that window
    // exists. Each job gets a fresh printing window, and its fields are filled before Przygotuj.
    return [&rodzic](const PoleceniaDrukuRecept::Zadanie& zadanie) {
        TFormDrukowanieRecept okno(&rodzic);
        okno.pacjent = zadanie.pacjent;
        okno.profil = zadanie.profil;
        okno.recepty = zadanie.recepty;
        okno.wydrukPuli = zadanie.wydrukPuli;
        okno.Przygotuj();
        okno.exec();
        return okno.wydrukowano;
    };
}

// "&Drukuj" leaves the program's current printer as it found it.
class ZachowanaDrukarka
{
public:
    ZachowanaDrukarka() : m_nazwa(BiezacaDrukarka().printerName()) {}
    // The printer name is set back only when printing changed it.
    ~ZachowanaDrukarka()
    {
        QPrinter& drukarka = BiezacaDrukarka();
        if (drukarka.printerName() != m_nazwa)
            drukarka.setPrinterName(m_nazwa);
    }
    // Copying is forbidden so that only one object restores the saved name.
    ZachowanaDrukarka(const ZachowanaDrukarka&) = delete;
    ZachowanaDrukarka& operator=(const ZachowanaDrukarka&) = delete;

private:
    QString m_nazwa;
};

} // namespace

bool DrukujRecepty(TFormWystawRecepte& okno, RodzajWydrukuRecept rodzaj)
{
    if (rodzaj == RodzajWydrukuRecept::Ponownie) {
        PoleceniaDrukuRecept::DrukujPonownie(okno.profil, okno.pacjent, okno.WybranaRecepta(),
                                             oknoDruku(okno));
        // A reprint returns false whatever the user confirms.
        return false;
    }
    if (!DataModuleFak) {
        dialogs().message(QStringLiteral("Nie można połączyć się z bazą danych"));
        return false;
    }
    if (rodzaj == RodzajWydrukuRecept::Niewydrukowane) {
        // The guard lives until DrukujNiewydrukowane returns, so the printer is restored after all
        // jobs.
        const ZachowanaDrukarka drukarka;
        return PoleceniaDrukuRecept::DrukujNiewydrukowane(*DataModuleFak, okno.profil, okno.pacjent,
                                                          okno.recepty, oknoDruku(okno));
    }
    return PoleceniaDrukuRecept::DrukujBlankiety(
        *DataModuleFak, okno.profil, okno.DrukujDaneSwiadczeniodawcy(), okno.DrukujDaneLekarza(),
        okno.pule, okno.WybranaPula(), okno.LiczbaDoWydruku(), oknoDruku(okno));
}
