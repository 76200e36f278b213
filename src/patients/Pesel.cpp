/*
 * Decodes and checks PESEL numbers and writes birth dates as "dd-MM-yyyy". SprawdzPesel tests the
 * length first, so the helpers read positions 0 to 10 without bounds checks. It then decodes the
 * date, writes its outputs, and only afterwards requires every character to be a digit and the
 * check digit to match.
 */
#include "patients/Pesel.h"

#include <array>

namespace
{

constexpr qsizetype DlugoscPesel = 11;

bool cyfra(QChar znak)
{
    return znak >= u'0' && znak <= u'9';
}

int wartosc(QChar znak)
{
    return znak.unicode() - u'0';
}

// A two-digit group, or -1 when it is not a number.
int liczba(QStringView tekst, qsizetype od)
{
    if (!cyfra(tekst.at(od)) || !cyfra(tekst.at(od + 1)))
        return -1;
    return wartosc(tekst.at(od)) * 10 + wartosc(tekst.at(od + 1));
}

// Months 21-32 stand for the births of the 2000s.
QDate dataZPesel(QStringView pesel)
{
    const int rr = liczba(pesel, 0);
    const int mm = liczba(pesel, 2);
    const int dd = liczba(pesel, 4);
    if (rr < 0 || mm < 0 || dd < 0)
        return QDate();
    // For example "02 27 15" gives rr 2, mm 27, dd 15: mm over 20 makes the year 2002 and the
    // month 7. A month or day out of range, such as mm 13, makes the QDate invalid.
    const bool xxi = mm > 20;
    return QDate(xxi ? 2000 + rr : 1900 + rr, xxi ? mm - 20 : mm, dd);
}

bool sumaKontrolnaZgodna(QStringView pesel)
{
    static constexpr std::array<int, 10> Wagi = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (qsizetype i = 0; i < qsizetype(Wagi.size()); ++i)
        suma += Wagi[i] * wartosc(pesel.at(i));
    const int reszta = suma % 10;
    const int kontrolna = wartosc(pesel.at(10));
    // 10 - reszta is never a single digit when reszta is 0, so that case needs its own test. A
    // weighted sum of 101 leaves 1 and wants 9; a sum of 100 wants 0.
    return 10 - reszta == kontrolna || (reszta == 0 && kontrolna == 0);
}

} // namespace

int SprawdzPesel(QStringView pesel, QDate& dataUrodzenia, int& plec)
{
    if (pesel.size() != DlugoscPesel)
        return -1;
    // These characters end the check before the date is decoded, so both outputs stay untouched.
    for (qsizetype i = 0; i < 6; ++i) {
        const QChar znak = pesel.at(i);
        if (znak == u'x' || znak == u'X' || znak == u' ')
            return -1;
    }
    const QDate data = dataZPesel(pesel);
    if (!data.isValid())
        return -1;
    dataUrodzenia = data;
    if (cyfra(pesel.at(9)))
        plec = wartosc(pesel.at(9)) % 2;
    // The full digit test runs after the outputs are written. A text with a valid date but a later
    // non-digit still yields its date and returns -1.
    for (const QChar znak : pesel)
        if (!cyfra(znak))
            return -1;
    return sumaKontrolnaZgodna(pesel) ? 1 : -1;
}

QString DataUrodzeniaTekst(const QDate& data)
{
    // Written by hand: an import formats a date per row, and both QDate's
    // formatting and QString::arg cost more than the rest of the row.
    if (!data.isValid())
        return QString();
    const int rok = data.year();
    if (rok < 0 || rok > 9999)
        return QStringLiteral("%1-%2-%3")
            .arg(data.day(), 2, 10, QChar(u'0'))
            .arg(data.month(), 2, 10, QChar(u'0'))
            .arg(rok, 4, 10, QChar(u'0'));
    // Each digit is n % 10 of a shifted value: year 987 gives 0, 9, 8, 7, so 5 March 987 becomes
    // "05-03-0987".
    const auto cyfra = [](int n) { return char16_t(u'0' + n % 10); };
    const char16_t tekst[10] = {cyfra(data.day() / 10),
                                cyfra(data.day()),
                                u'-',
                                cyfra(data.month() / 10),
                                cyfra(data.month()),
                                u'-',
                                cyfra(rok / 1000),
                                cyfra(rok / 100),
                                cyfra(rok / 10),
                                cyfra(rok)};
    return QString(reinterpret_cast<const QChar*>(tekst), 10);
}
