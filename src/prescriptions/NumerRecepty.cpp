/*
 * Checks and completes 22-character prescription numbers whose last character is a weighted check
 * digit of the 21 before it. SprawdzNumerRecepty and UzupelnijCyfreKontrolna both get that digit
 * from CyfraKontrolna.
 */
#include "prescriptions/NumerRecepty.h"

#include <array>

namespace
{

// Weights are taken by position modulo 4: "12" gives 1·7 + 2·9 = 25, so the check digit is '5'.
constexpr std::array<int, 4> Wagi = {7, 9, 1, 3};

} // namespace

QString CyfraKontrolna(const QString& tekst)
{
    int suma = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar znak = tekst.at(i);
        const int cyfra = (znak >= u'0' && znak <= u'9') ? znak.unicode() - u'0' : 0;
        suma += cyfra * Wagi[std::size_t(i % qsizetype(Wagi.size()))];
    }
    return QString(QChar(u'0' + suma % 10));
}

bool PoprawnyFormatNumeru(const QString& numer)
{
    if (numer.size() != DlugoscNumeruRecepty)
        return false;
    const QStringView prefiks = QStringView(numer).left(2);
    return prefiks == u"01" || prefiks == u"02" || prefiks == u"07";
}

int SprawdzNumerRecepty(const QString& numer, QString& komunikat)
{
    if (!PoprawnyFormatNumeru(numer)) {
        komunikat = QStringLiteral(
            "Numer recepty musi być 22 cyfrowy. Dwie pierwsze cyfry to 01 lub 02 lub 07.");
        return -1;
    }
    // Only the first 21 characters decide the digit, so a last character that is not a digit never
    // matches.
    if (numer.right(1) != CyfraKontrolna(numer.left(DlugoscNumeruRecepty - 1))) {
        komunikat = QStringLiteral("Błędna cyfra kontrolna!");
        return -1;
    }
    return 1;
}

QString UzupelnijCyfreKontrolna(const QString& numer)
{
    // Text of any other length has no check-digit place, so it is returned as given.
    if (numer.size() != DlugoscNumeruRecepty)
        return numer;
    const QString poczatek = numer.left(DlugoscNumeruRecepty - 1);
    return poczatek + CyfraKontrolna(poczatek);
}
