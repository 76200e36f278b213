#pragma once

#include "data/Listy.h"

#include <QString>

// One phrase of a phrase dictionary (an sl_opisy_form row).
class SL_Item
{
public:
    int id = -1; // -1: not stored yet
    QString grupa;
    QString nazwa;        // the phrase itself
    int kolor = 16777215; // white, as a Windows colour value
    QString typ;          // the dictionary the phrase belongs to
};

// The loaded phrases. doOdswiezenia tells the dictionary loader that the
// stored phrases changed since it last read them.
class SL_SlownikList : public Lista<SL_Item>
{
public:
    SL_SlownikList();

    bool doOdswiezenia;

    // Whether a phrase is exactly this text (letter case included).
    bool ZawieraNazwe(const QString& nazwa) const;
    // The phrase with that id, or nullptr.
    SL_Item* ZnajdzPozycje(int id);
    const SL_Item* ZnajdzPozycje(int id) const;
};
