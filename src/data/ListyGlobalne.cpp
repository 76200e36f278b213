/*
 * Defines the shared lists; resetSharedLists returns each to a freshly constructed empty value.
 */
#include "data/ListyGlobalne.h"

_WystawcyLista gProfile;
_BadaniaTypyLista gBadaniaTypyLista;
QStringList gListaDawkowania;
SL_SlownikList gSlownik;

void resetSharedLists()
{
    gProfile = _WystawcyLista();
    gBadaniaTypyLista = _BadaniaTypyLista();
    gListaDawkowania.clear();
    gSlownik = SL_SlownikList();
}
