/*
 * Turns a row of the practice's own drug list into a _LekWlasnyInfo, reading each text field by
 * column name.
 */
#include "data/LekWlasnyInfo.h"

#include <QSqlRecord>
#include <QVariant>

_LekWlasnyInfo _LekWlasnyInfo::ZWiersza(const QSqlRecord& wiersz)
{
    const auto pole = [&](const char* nazwa) {
        return wiersz.value(QLatin1String(nazwa)).toString();
    };
    _LekWlasnyInfo lek;
    const QVariant id = wiersz.value(QStringLiteral("idbl"));
    // A null idbl keeps -1, the not-stored marker; any other value goes through toInt.
    lek.idbl = id.isNull() ? -1 : id.toInt();
    // A compounded flag as the list may hold it: 1, -1, or the words of the
    // old engine.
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
    lek.odplatnosc = pole("odplatnosc");
    return lek;
}

int _LekWlasnyInfo::KluczWiersza(const QSqlRecord& wiersz)
{
    // A missing or null idbl gives 0 through toInt, while ZWiersza gives -1 for a null one.
    return wiersz.value(QStringLiteral("idbl")).toInt();
}
