/*
 * Holds the drug lines of a prescription record and renders them as texts. OpisLekow, ListaLekow
 * and NazwyLekow each collect lines per drug, and polacz joins them with "\n" and trims the
 * result. The prescription kind comes from typRecepty.
 */
#include "data/ReceptaInfo.h"

#include "platform/Text.h"

#include <QStringList>

namespace
{

const QString kRp = QStringLiteral("Rp");
const QString kRpw = QStringLiteral("Rpw");

QString polacz(const QStringList& linie)
{
    return trimText(linie.join(u'\n'));
}

} // namespace

// data is declared before data_realizacji, so the realization date also starts as today.
_ReceptaInfo::_ReceptaInfo() : data(QDate::currentDate()), data_realizacji(data) {}

void _ReceptaInfo::DodajLek(_LekInfo lek)
{
    leki.append(std::move(lek));
}

void _ReceptaInfo::UsunLek(int index)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < leki.size())
        leki.removeAt(index);
}

bool _ReceptaInfo::MaLekSpecjalny() const
{
    for (const _LekInfo& lek : leki) {
        if (lek.receptura || lek.psychotrop)
            return true;
    }
    return false;
}

QString _ReceptaInfo::OpisLekow() const
{
    QStringList linie;
    for (const _LekInfo& lek : leki) {
        // A compounded drug shows its own text in place of the description and packaging. Each
        // ordinary drug ends with an empty line that separates the blocks, and the trim in polacz
        // drops the last one.
        linie << lek.nazwa << QStringLiteral("Odpłatność: ") + lek.odplatnosc;
        if (lek.receptura)
            linie << lek.trescRecptury;
        else
            linie << lek.OpisKrotki() << lek.OpisOpakowania() << QString();
    }
    return polacz(linie);
}

QString _ReceptaInfo::linijkaListy(const _LekInfo& lek)
{
    QString linia = lek.nazwa;
    // Name "X", dose "10 mg" and dosage "1x1" give "X [10 mg] 1x1 " followed by the packaging.
    linia += lek.Dawka.isEmpty() ? QStringLiteral(" ") : QString(u" [" + lek.Dawka + u"] ");
    if (!lek.Dawakowanie.isEmpty())
        linia += lek.Dawakowanie + u' ';
    return linia + lek.OpisOpakowania();
}

QString _ReceptaInfo::ListaLekow() const
{
    QStringList linie;
    for (const _LekInfo& lek : leki)
        linie << linijkaListy(lek);
    return polacz(linie);
}

QString _ReceptaInfo::NazwyLekow() const
{
    QStringList linie;
    for (const _LekInfo& lek : leki) {
        linie << lek.nazwa;
        if (!lek.Dawakowanie.isEmpty())
            linie << lek.Dawakowanie;
    }
    return polacz(linie);
}

bool _ReceptaInfo::JestRpw() const
{
    return typRecepty == kRpw;
}

bool _ReceptaInfo::JestRp() const
{
    return typRecepty.isEmpty() || typRecepty == kRp;
}

QString _ReceptaInfo::SymbolTypu() const
{
    // Any value other than "Rpw", including an unknown one, is shown as "Rp".
    return JestRpw() ? kRpw : kRp;
}
