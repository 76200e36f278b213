/*
 * Keeps the prescription numbers in use as merged runs of sequence values per kind. Klucz splits a
 * number into kind and sequence, the two Dodaj overloads and DodajZakres add single numbers,
 * ranges or another set, and Zawiera and Ile count what is in use. Every add goes through
 * DodajZakres, which merges touching or overlapping runs, so each kind's map stays sorted by run
 * start with disjoint, non-adjacent runs.
 */
#include "prescriptions/ZajeteNumery.h"

#include "prescriptions/NumerRecepty.h"

#include <algorithm>

namespace
{

constexpr qsizetype PoczatekKolejnego = 8;
constexpr qsizetype DlugoscKolejnego = 12;

} // namespace

bool ZajeteNumery::Klucz(const QString& numer, qint64& rodzaj, qint64& kolejny)
{
    // Any other length is no number, so nothing is added and Zawiera gives false.
    if (numer.size() != DlugoscNumeruRecepty)
        return false;
    // Cleared first, so a call that fails part way leaves partial digits that callers ignore.
    rodzaj = 0;
    kolejny = 0;
    // Read without a copy: the pools of a file hold thousands of numbers.
    for (qsizetype i = 0; i < DlugoscNumeruRecepty - 1; ++i) {
        // The loop stops before the last character: the check digit is never read, so it may even
        // be a non-digit.
        const char16_t znak = numer.at(i).unicode();
        if (znak < u'0' || znak > u'9')
            return false;
        const int cyfra = znak - u'0';
        // Twelve digits from position 8 form the sequence. Positions 0 to 7 and the type digit
        // after the sequence form the kind, in their order.
        if (i >= PoczatekKolejnego && i < PoczatekKolejnego + DlugoscKolejnego)
            kolejny = kolejny * 10 + cyfra;
        else
            rodzaj = rodzaj * 10 + cyfra;
    }
    return true;
}

void ZajeteNumery::Dodaj(const QString& numer)
{
    qint64 rodzaj = 0;
    qint64 kolejny = 0;
    if (Klucz(numer, rodzaj, kolejny))
        DodajZakres(rodzaj, kolejny, kolejny);
}

void ZajeteNumery::DodajZakres(qint64 rodzaj, qint64 od, qint64 doNumeru)
{
    if (doNumeru < od)
        return;
    QMap<qint64, qint64>& zakresy = m_zakresy[rodzaj];
    qint64 poczatek = od;
    qint64 koniec = doNumeru;
    // upperBound finds the first run starting after poczatek, so the one before it is the only run
    // that can start earlier and still reach poczatek.
    auto it = zakresy.upperBound(poczatek);
    if (it != zakresy.begin()) {
        auto poprzedni = std::prev(it);
        // Runs 5..9 and a new range 10..11: 9 >= 10 - 1, so the new run starts at 5.
        if (poprzedni.value() >= poczatek - 1) {
            poczatek = poprzedni.key();
            koniec = std::max(koniec, poprzedni.value());
            it = zakresy.erase(poprzedni);
        }
    }
    // Continuing with a run 12..15: 12 <= 11 + 1, so it is absorbed and 5..15 is stored as one
    // entry.
    while (it != zakresy.end() && it.key() <= koniec + 1) {
        koniec = std::max(koniec, it.value());
        it = zakresy.erase(it);
    }
    zakresy.insert(poczatek, koniec);
}

void ZajeteNumery::Dodaj(const ZajeteNumery& inne)
{
    for (auto rodzaj = inne.m_zakresy.cbegin(); rodzaj != inne.m_zakresy.cend(); ++rodzaj) {
        for (auto it = rodzaj.value().cbegin(); it != rodzaj.value().cend(); ++it)
            DodajZakres(rodzaj.key(), it.key(), it.value());
    }
}

bool ZajeteNumery::Zawiera(const QString& numer) const
{
    qint64 rodzaj = 0;
    qint64 kolejny = 0;
    return Klucz(numer, rodzaj, kolejny) && Ile(rodzaj, kolejny, kolejny) > 0;
}

qint64 ZajeteNumery::Ile(qint64 rodzaj, qint64 od, qint64 doNumeru) const
{
    const auto zakresy = m_zakresy.constFind(rodzaj);
    if (zakresy == m_zakresy.cend() || doNumeru < od)
        return 0;
    // Stepping back one run catches a run that starts before od but covers it: run 5..15 and
    // Ile(kind, 8, 20) give 8..15, that is 8.
    auto it = zakresy->upperBound(od);
    if (it != zakresy->cbegin())
        --it;
    qint64 ile = 0;
    for (; it != zakresy->cend() && it.key() <= doNumeru; ++it) {
        const qint64 poczatek = std::max(it.key(), od);
        const qint64 koniec = std::min(it.value(), doNumeru);
        if (koniec >= poczatek)
            ile += koniec - poczatek + 1;
    }
    return ile;
}
