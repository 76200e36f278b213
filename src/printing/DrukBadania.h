#pragma once

#include "data/PacjentInfo.h"
#include "data/ReceptaInfo.h"

class QWidget;

// Builds an examination's printout in the program's workspace and shows its
// preview, from which it is printed or exported. The examination is printed
// with its own profile, read from the data file.
void DrukujBadanie(const _ReceptaInfo& badanie, const _PacjentInfo& pacjent, QWidget* rodzic);
