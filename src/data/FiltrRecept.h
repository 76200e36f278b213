#pragma once

// Which of a patient's prescriptions the prescription list shows. The issuing
// window sets the range from its drop-down and both flags from its one check
// box; the visit panel wants everything and passes a default filter.
class FiltrRecept
{
public:
    enum Zakres { Wszystkie = 0, Dzisiejsze = 1, OstatniMiesiac = 2, OstatniRok = 3 };

    FiltrRecept() = default;

    // By issue date, counted in calendar days back from today.
    int zakresDat = Wszystkie;
    // Only when both are set: cyclic prescriptions and those not printed yet.
    bool tylkoCykliczne = false;
    bool tylkoDoWydruku = false;
};
