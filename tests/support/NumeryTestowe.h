#pragma once

#include "prescriptions/NumerRecepty.h"

#include <QString>

// A valid prescription number: prefix, six pool digits, the 12-digit
// sequence, the type digit and the check digit.
inline QString numer(qint64 kolejny, QChar typ = u'8',
                     const QString& pula = QStringLiteral("234567"),
                     const QString& prefiks = QStringLiteral("01"))
{
    const QString poczatek =
        prefiks + pula + QString::number(kolejny).rightJustified(12, u'0') + typ;
    return poczatek + CyfraKontrolna(poczatek);
}

// The same number with a wrong check digit.
inline QString zlaCyfra(const QString& n)
{
    return n.left(21) + QChar(u'0' + (n.at(21).unicode() - u'0' + 1) % 10);
}
