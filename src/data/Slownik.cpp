#include "data/Slownik.h"

// Nothing has been read yet, so the first use must load the phrases.
SL_SlownikList::SL_SlownikList() : doOdswiezenia(true) {}
