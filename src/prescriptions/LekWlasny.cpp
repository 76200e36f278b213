/*
 * Turns a grid row into a drug with its payment level normalised, and saves or deletes drugs of
 * the own list through the data module. Before saving, it clears the fields that do not apply to
 * the drug's kind.
 */
#include "prescriptions/LekWlasny.h"

#include "data/BazaDanych.h"
#include "prescriptions/PolaLeku.h"

LekWlasny LekWlasny::ZWiersza(const QSqlRecord& wiersz)
{
    LekWlasny lek;
    static_cast<_LekWlasnyInfo&>(lek) = _LekWlasnyInfo::ZWiersza(wiersz);
    lek.odplatnosc = PoziomOdplatnosci(lek.odplatnosc.trimmed());
    return lek;
}

bool LekWlasny::Zapisz(TDataModuleFak& modul)
{
    if (receptura) {
        Ilosc = QStringLiteral("1");
        for (QString* p : {&Dawakowanie, &Postac, &Dawka, &IloscWOpakowaniu, &JednostkaMiary})
            p->clear();
    } else {
        Tresc.clear();
    }
    return modul.ZapiszLekWlasny(*this);
}

bool LekWlasny::Usun(TDataModuleFak& modul, int idbl)
{
    return modul.UsunLekWlasny(idbl);
}
