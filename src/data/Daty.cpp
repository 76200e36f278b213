#include "data/Daty.h"

namespace
{

// Upper bounds keep a far-off end date from turning the counting into a long loop.
constexpr int kMaksLat = 1000;
constexpr int kMaksMiesiecy = 20;
constexpr int kMaksDni = 50;

int policzLata(const QDate& od, const QDate& do_)
{
    int lata = 0;
    while (od.addYears(lata + 1) <= do_) {
        if (++lata > kMaksLat)
            break;
    }
    return lata;
}

int policzMiesiace(const QDate& od, int lata, const QDate& do_)
{
    const QDate start = od.addYears(lata);
    int miesiace = 0;
    while (start.addMonths(miesiace + 1) <= do_) {
        if (++miesiace > kMaksMiesiecy)
            break;
    }
    return miesiace;
}

int policzDni(const QDate& od, int lata, int miesiace, const QDate& do_)
{
    // Months are added to the start date in one step, never chained: 31 Jan + 2
    // months is 31 Mar, not the 29 Feb of the first step plus one month.
    const QDate start = od.addYears(lata).addMonths(miesiace);
    int dni = 0;
    while (start.addDays(dni + 1) <= do_) {
        if (++dni > kMaksDni)
            break;
    }
    return dni;
}

} // namespace

bool RoznicaDat(const QDate& od, const QDate& do_, int& lata, int& miesiace, int& dni)
{
    lata = miesiace = dni = 0;
    // An invalid QDate compares below every valid one, which would count the
    // steps up to their bounds.
    if (!od.isValid() || !do_.isValid())
        return true;
    lata = policzLata(od, do_);
    miesiace = policzMiesiace(od, lata, do_);
    dni = policzDni(od, lata, miesiace, do_);
    return true;
}
