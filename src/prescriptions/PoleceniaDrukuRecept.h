#pragma once

#include "data/Listy.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QString>

#include <functional>

class TDataModuleFak;
class _PulaNumerowLista;
class _ReceptaInfo;

// The print commands of the prescription issuing window: the prescriptions
// not yet printed, a reprint of one, and blank numbered forms from a pool.
// Each prepares a job and hands it to the printing window through drukuj,
// which answers whether the user confirmed that everything printed well.
class PoleceniaDrukuRecept
{
public:
    struct Zadanie {
        _ReceptaWystawcaInfo profil;
        _PacjentInfo pacjent;
        _ReceptyLista recepty;
        bool wydrukPuli = false;
    };
    using Drukowanie = std::function<bool(const Zadanie&)>;

    // The profile as the forms print it: the stamp picture named by its path
    // in the documents folder.
    static _ReceptaWystawcaInfo ProfilDoDruku(const _ReceptaWystawcaInfo& profil);
    // The profile of blank forms: the provider's data and the doctor's only
    // where asked for.
    static _ReceptaWystawcaInfo ProfilBlankietow(const _ReceptaWystawcaInfo& profil,
                                                 bool swiadczeniodawca, bool lekarz);
    // A blank form with a number: no patient, no drugs, no dates.
    static _ReceptaInfo Blankiet(const QString& numer);

    // "&Drukuj": every prescription of the list not yet printed. After the
    // user's confirmation exactly those are marked printed. True when they
    // were.
    static bool DrukujNiewydrukowane(TDataModuleFak& baza, const _ReceptaWystawcaInfo& profil,
                                     const _PacjentInfo& pacjent, const _ReceptyLista& recepty,
                                     const Drukowanie& drukuj);
    // "Drukuj ponownie wybraną receptę": a printed prescription once more,
    // after a warning; nothing is marked.
    static void DrukujPonownie(const _ReceptaWystawcaInfo& profil, const _PacjentInfo& pacjent,
                               const _ReceptaInfo* wybrana, const Drukowanie& drukuj);
    // "Drukuj recepty": the next liczba free numbers of the pool idPuli as
    // blank forms; numbers already on a prescription, or given by another
    // pool, are passed over. The numbers are held in the data file while the
    // job prints, so no other copy of the program hands them out; without the
    // user's confirmation they go back to the pool, in memory and in the
    // file. When another copy moved the pool first, the pools are read again
    // from the file, so that the next try can succeed. True when the user
    // confirmed.
    static bool DrukujBlankiety(TDataModuleFak& baza, const _ReceptaWystawcaInfo& profil,
                                bool swiadczeniodawca, bool lekarz, _PulaNumerowLista& pule,
                                int idPuli, int liczba, const Drukowanie& drukuj);
};
