#pragma once

// Icon caches for the tests of the icon theme: written by gtk-update-icon-cache
// for a theme folder, and damaged into loops.

#include <QByteArray>
#include <QProcess>
#include <QString>

// Writes the icon cache of a theme folder; false when the tool failed.
inline bool zbudujPamiecIkon(const QString& folder)
{
    return QProcess::execute(QStringLiteral("gtk-update-icon-cache"),
                             {QStringLiteral("-f"), QStringLiteral("-q"), folder}) == 0;
}

// Makes the first icon of every hash chain name itself as the next one, so a
// name looked up past it walks a loop.
inline void zapetlLancuchyPamieci(QByteArray& dane)
{
    const auto slowo = [&](quint32 i) {
        return (quint32(uchar(dane[i])) << 24) | (quint32(uchar(dane[i + 1])) << 16) |
               (quint32(uchar(dane[i + 2])) << 8) | uchar(dane[i + 3]);
    };
    const quint32 tablica = slowo(4);
    const quint32 kubelki = slowo(tablica);
    for (quint32 k = 0; k < kubelki; ++k) {
        const quint32 pozycja = tablica + 4 + 4 * k;
        const quint32 ikona = slowo(pozycja);
        if (ikona != 0xffffffff)
            for (quint32 b = 0; b < 4; ++b)
                dane[ikona + b] = dane[pozycja + b];
    }
}
