#include "data/ListyGlobalne.h"

namespace
{

std::array<_ReceptyWymiary, 3> poczatkoweWymiary()
{
    return {_ReceptyWymiary::Zestaw(1), _ReceptyWymiary::Zestaw(2), _ReceptyWymiary::Zestaw(3)};
}

} // namespace

std::array<_ReceptyWymiary, 3> gReceptyWymiary = poczatkoweWymiary();
_WystawcyLista gProfile;
_BadaniaTypyLista gBadaniaTypyLista;
QStringList gListaDawkowania;
SL_SlownikList gSlownik;

void resetSharedLists()
{
    gReceptyWymiary = poczatkoweWymiary();
    gProfile = _WystawcyLista();
    gBadaniaTypyLista = _BadaniaTypyLista();
    gListaDawkowania.clear();
    gSlownik = SL_SlownikList();
}
