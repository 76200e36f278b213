#pragma once

#include <QString>

// One prescription print preset, in millimetres. The member names are also
// the keys of the preset's section in the settings file.
class _ReceptyWymiary
{
public:
    // "zestaw 1", "zestaw 2", ...: the names the presets have always had.
    static _ReceptyWymiary Zestaw(int numer);

    // The millimetres a preset may hold. Margins shift the print on the sheet
    // either way; every other value is a size or a distance. A metre each way
    // is more than any form needs and keeps every sum of them far from
    // overflowing.
    static constexpr int MinMarginesu = -1000;
    static constexpr int MaksWymiaru = 1000;

    // Brings every value into its range (a settings file may hold anything)
    // and works out cSzerRamkaOddzial from the two widths it depends on.
    void Ogranicz();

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
