#pragma once

class TFormWystawRecepte;

// The print commands of the issuing window, all through one entry point:
// the prescriptions not yet printed, a reprint of the selected one, or blank
// numbered forms from the pool chosen on the printing page. True when the
// user confirmed that everything printed correctly.
enum class RodzajWydrukuRecept { Niewydrukowane, Ponownie, BlankietyZPuli };

bool DrukujRecepty(TFormWystawRecepte& okno, RodzajWydrukuRecept rodzaj);
