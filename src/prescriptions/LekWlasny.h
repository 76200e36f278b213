#pragma once

#include "data/LekWlasnyInfo.h"

#include <QString>

class QSqlRecord;
class TDataModuleFak;

// One drug of the practice's own list, as the drug dialog edits it.
struct LekWlasny : _LekWlasnyInfo {
    // A row of the own list's grid.
    static LekWlasny ZWiersza(const QSqlRecord& wiersz);

    // Inserts (idbl -1; the record gets its key) or updates the row. A
    // compounded drug is stored with the quantity "1", its text, and no
    // dosage, form, strength, package or unit; any other drug without a
    // text. False on failure (the reason in the data module's OstatniBlad).
    bool Zapisz(TDataModuleFak& modul);
    static bool Usun(TDataModuleFak& modul, int idbl);
};
