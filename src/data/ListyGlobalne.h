#pragma once

#include "data/Listy.h"
#include "data/Slownik.h"

#include <QStringList>

#include <array>

// Lists every window shares; they exist before the first window opens.
extern _WystawcyLista gProfile;
extern _BadaniaTypyLista gBadaniaTypyLista;
extern QStringList gListaDawkowania;
extern SL_SlownikList gSlownik;

// Back to the values the program starts with.
void resetSharedLists();
