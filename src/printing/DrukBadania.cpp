#include "printing/DrukBadania.h"

#include "printing/PodgladWydruku.h"
#include "printing/PrzygotujWydruk.h"

#include <limits>

void DrukujBadanie(const _ReceptaInfo& badanie, const _PacjentInfo& pacjent, QWidget* rodzic)
{
    TFormCreateWydruk& wydruk = FormCreateWydruk();
    _ReceptaInfo kopia = badanie;
    // A profile no examination belongs to, so the builder reads the
    // examination's own, whole.
    _ReceptaWystawcaInfo profil;
    profil.ids = std::numeric_limits<int>::min();
    wydruk.WydrukBadania(profil, pacjent, kopia);
    PodgladWydruku(wydruk, rodzic);
}
