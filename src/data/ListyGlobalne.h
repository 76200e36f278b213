#pragma once

#include "data/Listy.h"
#include "settings/ReceptyWymiary.h"
#include "data/Slownik.h"

#include <QStringList>

#include <array>

// Lists every window shares; they exist before the first window opens.
extern std::array<_ReceptyWymiary, 3> gReceptyWymiary; // overwritten from the settings file
extern _WystawcyLista gProfile;
extern _BadaniaTypyLista gBadaniaTypyLista;
extern QStringList gListaDawkowania;
extern SL_SlownikList gSlownik;

// Back to the values the program starts with.
void resetSharedLists();
