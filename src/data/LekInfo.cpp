/*
 * Builds the two display texts of a prescription drug line from its form, strength, pack size and
 * quantity fields.
 */
#include "data/LekInfo.h"

#include "platform/Text.h"

QString _LekInfo::OpisKrotki() const
{
    return trimText(Postac + u' ' + Dawka);
}

QString _LekInfo::OpisOpakowania() const
{
    QString opakowanie;
    if (!IloscWOpakowaniu.isEmpty())
        opakowanie = trimText(u'(' + IloscWOpakowaniu + u" w op)");
    return opakowanie + u' ' + trimText(Ilosc + u' ' + JednostkaMiary);
}
