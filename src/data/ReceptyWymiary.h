#pragma once

#include <QString>

// One prescription print preset, in millimetres. The member names are also
// the keys of the preset's section in the settings file.
class _ReceptyWymiary
{
public:
    // "zestaw 1", "zestaw 2", ...: the names the presets have always had.
    static _ReceptyWymiary Zestaw(int numer);

    QString cNazwa;
    int cMargX = 0;
    int cMargY = 0;
    int cRecWysokosc = 200;
    int cRecSzerokosc = 98;
    int cWysRamkaSw = 43;
    int cWysRamkaPac = 32;
    int cWysRamkaOddzial = 18;
    int cWysRamkaDataW = 17;
    int cWysRamkaDataR = 17;
    int cOdstepStopka = 3;
    int cSzerRamkaPacjent = 75;
    int cSzerRamkaOddzial = 23;
    int cWysLekiPoz = 15;
    int cOdstepLiniaLekiPLek = 8;
};
