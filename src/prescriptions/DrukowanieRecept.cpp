#include "prescriptions/DrukowanieRecept.h"

#include "platform/DialogService.h"
#include "prescriptions/RovantaFormularz.h"

bool DrukujRecepty(TFormWystawRecepte&, RodzajWydrukuRecept)
{
    dialogs().message(QStringLiteral("Drukowanie formularzy recept będzie dostępne w następnej "
                                     "wersji programu. Recepty pozostają zapisane jako "
                                     "niewydrukowane."));
    return false;
}
