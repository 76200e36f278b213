/*
 * Builds the element widths of an Interleaved 2 of 5 code. After Poprawny has passed, each pair of
 * digits picks two patterns from Wzory, and their widths are interleaved so the first digit sets
 * the bars and the second the gaps. The start pattern 1,1,1,1 and the stop pattern 2,1,1 frame the
 * pairs. Each pattern has two wide and three narrow elements, so a pair takes 14 modules.
 */
#include "platform/KodItf.h"

#include <array>

namespace
{

// Narrow (1) or wide (2) for the five elements of each digit.
constexpr std::array<std::array<int, 5>, 10> Wzory = {{
    {1, 1, 2, 2, 1}, // 0
    {2, 1, 1, 1, 2}, // 1
    {1, 2, 1, 1, 2}, // 2
    {2, 2, 1, 1, 1}, // 3
    {1, 1, 2, 1, 2}, // 4
    {2, 1, 2, 1, 1}, // 5
    {1, 2, 2, 1, 1}, // 6
    {1, 1, 1, 2, 2}, // 7
    {2, 1, 1, 2, 1}, // 8
    {1, 2, 1, 2, 1}, // 9
}};

int cyfra(QChar znak)
{
    // Only meaningful for '0' to '9'; Elementy indexes Wzory with it only after Poprawny has
    // passed.
    return znak.unicode() - u'0';
}

} // namespace

bool KodItf::Poprawny(const QString& cyfry)
{
    if (cyfry.isEmpty() || cyfry.size() % 2 != 0)
        return false;
    for (QChar znak : cyfry) {
        if (znak < u'0' || znak > u'9')
            return false;
    }
    return true;
}

QList<int> KodItf::Elementy(const QString& cyfry)
{
    if (!Poprawny(cyfry))
        return {};
    // The start pattern: narrow bar, gap, bar, gap.
    QList<int> elementy{1, 1, 1, 1};
    elementy.reserve(8 + 10 * cyfry.size() / 2);
    for (qsizetype i = 0; i < cyfry.size(); i += 2) {
        const auto& kreski = Wzory[size_t(cyfra(cyfry.at(i)))];
        const auto& przerwy = Wzory[size_t(cyfra(cyfry.at(i + 1)))];
        for (size_t k = 0; k < 5; ++k)
            elementy << kreski[k] << przerwy[k];
    }
    // The stop pattern: wide bar, narrow gap, narrow bar, four modules in all.
    elementy << 2 << 1 << 1;
    return elementy;
}

int KodItf::SzerokoscWModulach(const QString& cyfry)
{
    // Example: "12" gives 4 + 14 + 4 = 22, which is 8 + 7 × 2.
    return Poprawny(cyfry) ? 8 + 7 * int(cyfry.size()) : 0;
}
