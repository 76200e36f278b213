/*
 * Spells a whole number out in Polish words. The number is cut into groups of three digits from
 * the right. Each group is written as hundreds, tens and units, with teens taken as one word, and
 * is followed by its group name in the grammatical form the digits call for. Groups of zero are
 * skipped, and a negative number gets "minus" in front.
 */
#include "prescriptions/Liczby_z_gramatyka.h"

#include <array>

namespace
{

using Slowa = std::array<const char16_t*, 10>;

constexpr Slowa Jednosci = {u"",      u"jeden ", u"dwa ",    u"trzy ",  u"cztery ",
                            u"pięć ", u"sześć ", u"siedem ", u"osiem ", u"dziewięć "};
constexpr Slowa Nastki = {u"",
                          u"jedenaście ",
                          u"dwanaście ",
                          u"trzynaście ",
                          u"czternaście ",
                          u"piętnaście ",
                          u"szesnaście ",
                          u"siedemnaście ",
                          u"osiemnaście ",
                          u"dziewiętnaście "};
constexpr Slowa Dziesiatki = {u"",
                              u"dziesięć ",
                              u"dwadzieścia ",
                              u"trzydzieści ",
                              u"czterdzieści ",
                              u"pięćdziesiąt ",
                              u"sześćdziesiąt ",
                              u"siedemdziesiąt ",
                              u"osiemdziesiąt ",
                              u"dziewięćdziesiąt "};
constexpr Slowa Setki = {u"",         u"sto ",      u"dwieście ",  u"trzysta ",  u"czterysta ",
                         u"pięćset ", u"sześćset ", u"siedemset ", u"osiemset ", u"dziewięćset "};

// By group (thousands first) and form: exactly one; two to four; the rest.
constexpr std::array<std::array<const char16_t*, 3>, 6> Grupy = {{
    {u"tysiąc ", u"tysiące ", u"tysięcy "},
    {u"milion ", u"miliony ", u"milionów "},
    {u"miliard ", u"miliardy ", u"miliardów "},
    {u"bilion ", u"biliony ", u"bilionów "},
    {u"biliard ", u"biliardy ", u"biliardów "},
    {u"trylion ", u"tryliony ", u"trylionów "},
}};

QString slowo(const char16_t* tekst)
{
    return QString::fromUtf16(tekst);
}

QString grupa(int wartosc, std::size_t indeks)
{
    int setki = wartosc / 100;
    int dziesiatki = wartosc / 10 % 10;
    int jednosci = wartosc % 10;
    QString nastka;
    // Teens are one word: 17 gives "siedemnaście " with tens and units set to 0, so neither is
    // spelled again.
    if (dziesiatki == 1 && jednosci != 0) {
        nastka = slowo(Nastki[std::size_t(jednosci)]);
        dziesiatki = 0;
        jednosci = 0;
    }
    // The form depends on the digits. A lone 1 takes form 0 ("tysiąc "). Units 2 to 4 take form 1,
    // as 22 gives "tysiące ". Everything else takes form 2: 21, 5, a teen such as 12, and 101 all
    // give "tysięcy ".
    std::size_t forma = 2;
    if (jednosci == 1)
        forma = (setki == 0 && dziesiatki == 0 && nastka.isEmpty()) ? 0 : 2;
    else if (jednosci >= 2 && jednosci <= 4)
        forma = 1;

    QString tekst = slowo(Setki[std::size_t(setki)]) + slowo(Dziesiatki[std::size_t(dziesiatki)]) +
                    nastka + slowo(Jednosci[std::size_t(jednosci)]);
    // Group 0 holds the units and takes no name; group k uses Grupy[k-1]. For example, 2 000 000
    // is group 2 with value 2, giving "dwa miliony ".
    if (indeks > 0)
        tekst += slowo(Grupy[indeks - 1][forma]);
    return tekst;
}

} // namespace

QString Slownie(qint64 liczba)
{
    // Zero is handled first because the loop below would produce an empty text for it.
    if (liczba == 0)
        return QStringLiteral("zero");
    // Unsigned, so that the most negative value has an absolute value too.
    quint64 reszta = liczba < 0 ? 0 - quint64(liczba) : quint64(liczba);
    QString tekst;
    // Each pass takes the lowest three digits and puts their words in front. For 1 234, "dwieście
    // trzydzieści cztery " comes first, then "jeden tysiąc " before it; the result keeps a
    // trailing space.
    for (std::size_t indeks = 0; reszta > 0; ++indeks, reszta /= 1000) {
        const int wartosc = int(reszta % 1000);
        // A zero group, like the middle one of 1 000 005, adds no words and no group name, giving
        // "jeden milion pięć ".
        if (wartosc != 0)
            tekst.prepend(grupa(wartosc, indeks));
    }
    return liczba < 0 ? QStringLiteral("minus ") + tekst : tekst;
}
