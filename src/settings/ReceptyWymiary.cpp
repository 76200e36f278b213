/*
 * Gives presets their numbered names and clamps a loaded preset, then derives its one dependent
 * width.
 */
#include "settings/ReceptyWymiary.h"

#include <algorithm>

_ReceptyWymiary _ReceptyWymiary::Zestaw(int numer)
{
    _ReceptyWymiary wymiary;
    wymiary.cNazwa = QStringLiteral("zestaw ") + QString::number(numer);
    return wymiary;
}

void _ReceptyWymiary::Ogranicz()
{
    for (int* margines : {&cMargX, &cMargY})
        *margines = std::clamp(*margines, MinMarginesu, MaksWymiaru);
    // Sizes are clamped before the width below is derived, so it comes from in-range values. Width
    // 98 and patient frame 75 give 23; a patient frame of 120 gives 0 rather than a negative
    // width.
    for (int* wymiar : {&cRecWysokosc, &cRecSzerokosc, &cWysRamkaSw, &cWysRamkaPac,
                        &cWysRamkaOddzial, &cWysRamkaDataW, &cWysRamkaDataR, &cOdstepStopka,
                        &cSzerRamkaPacjent, &cWysLekiPoz, &cOdstepLiniaLekiPLek})
        *wymiar = std::clamp(*wymiar, 0, MaksWymiaru);
    // The branch frame takes what the patient frame leaves of the form's width.
    cSzerRamkaOddzial = std::max(0, cRecSzerokosc - cSzerRamkaPacjent);
}
