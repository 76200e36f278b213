#include "data/Slownik.h"

// Nothing has been read yet, so the first use must load the phrases.
SL_SlownikList::SL_SlownikList() : doOdswiezenia(true) {}

bool SL_SlownikList::ZawieraNazwe(const QString& nazwa) const
{
    for (const SL_Item& pozycja : *this) {
        if (pozycja.nazwa == nazwa)
            return true;
    }
    return false;
}

SL_Item* SL_SlownikList::ZnajdzPozycje(int id)
{
    for (SL_Item& pozycja : *this) {
        if (pozycja.id == id)
            return &pozycja;
    }
    return nullptr;
}

const SL_Item* SL_SlownikList::ZnajdzPozycje(int id) const
{
    for (const SL_Item& pozycja : *this) {
        if (pozycja.id == id)
            return &pozycja;
    }
    return nullptr;
}
