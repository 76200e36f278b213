/*
 * Builds a preset with default sizes, named after its number, for example "zestaw 3".
 */
#include "data/ReceptyWymiary.h"

_ReceptyWymiary _ReceptyWymiary::Zestaw(int numer)
{
    _ReceptyWymiary wymiary;
    wymiary.cNazwa = QStringLiteral("zestaw ") + QString::number(numer);
    return wymiary;
}
