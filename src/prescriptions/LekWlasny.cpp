#include "prescriptions/LekWlasny.h"

#include "data/BazaDanych.h"
#include "prescriptions/PolaLeku.h"

#include <QSqlRecord>

LekWlasny LekWlasny::ZWiersza(const QSqlRecord& wiersz)
{
    const auto pole = [&](const char* nazwa) {
        return wiersz.value(QLatin1String(nazwa)).toString();
    };
    LekWlasny lek;
    const QVariant id = wiersz.value(QStringLiteral("idbl"));
    lek.idbl = id.isNull() ? -1 : id.toInt();
    const QString receptura = pole("receptura").toUpper();
    lek.receptura = receptura == QLatin1String("1") || receptura == QLatin1String("-1") ||
                    receptura == QLatin1String("TRUE");
    lek.nazwa = pole("nazwa");
    lek.Dawakowanie = pole("Dawakowanie");
    lek.Postac = pole("Postac");
    lek.Dawka = pole("Dawka");
    lek.IloscWOpakowaniu = pole("IloscWOpakowaniu");
    lek.JednostkaMiary = pole("JednostkaMiary");
    lek.Ilosc = pole("Ilosc");
    lek.Tresc = pole("Tresc");
    lek.odplatnosc = PoziomOdplatnosci(pole("odplatnosc").trimmed());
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
