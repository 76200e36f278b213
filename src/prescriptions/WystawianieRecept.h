#pragma once

#include <QString>

class _PulaNumerowLista;
class _ReceptaInfo;
class TDataModuleFak;

// How the issuing window stores prescriptions. A prescription that takes a
// pool number takes it, and is stored with its drug lines, in one
// transaction: when any step fails nothing is stored, the number stays free
// in the file and in the pools in memory, and komunikat tells the user why.
class WystawianieRecept
{
public:
    // Takes the next number of the prescription's type (none when bezNumeru:
    // a profile that issues prescriptions without numbers) and stores the
    // record as a new prescription of the patient. On success the record
    // holds its number and keys; on failure it is as it was.
    static bool ZapiszNowa(TDataModuleFak& modul, _PulaNumerowLista& pule, bool bezNumeru,
                           int idPacjenta, _ReceptaInfo& recepta, QString& komunikat);

    // Stores the record as it is (a new one inserted, a stored one updated).
    static bool Zapisz(TDataModuleFak& modul, int idPacjenta, _ReceptaInfo& recepta,
                       QString& komunikat);

    static bool Usun(TDataModuleFak& modul, int idr, QString& komunikat);

    // A copy of a stored prescription to issue today: not yet stored, without
    // number, not printed, not cyclic, written from the examination given,
    // and its drug lines new.
    static _ReceptaInfo Kopia(const _ReceptaInfo& zrodlo, int idBadania);
};
