/*
 * Builds the display texts of one patient record (name, age, sex and address lines) from its
 * stored text fields. The birth date is parsed from data_ur by dataUrodzenia, and Wiek and
 * NazwaZWiekiem count the age against today with RoznicaDat. Parts are joined with spaces and then
 * trimmed, so a missing part leaves no stray separator.
 */
#include "data/PacjentInfo.h"

#include "data/Daty.h"
#include "platform/Text.h"

namespace
{

// Polish plural after a number: "2 lata", "5 lat", "12 lat", "22 lata".
QString slowoLata(int lata)
{
    // The teens 12 to 14, and also 112 through the hundreds remainder, take "lat" even though
    // their last digit falls in 2 to 4.
    const int jednosci = lata % 10;
    const int dziesiatki = lata % 100;
    const bool malaLiczba = jednosci >= 2 && jednosci <= 4;
    const bool nastki = dziesiatki >= 12 && dziesiatki <= 14;
    return malaLiczba && !nastki ? QStringLiteral("lata") : QStringLiteral("lat");
}

bool pokazWiekNaFormularzu(int lata)
{
    return lata < 18 || lata >= 65;
}

} // namespace

void _PacjentInfo::Wyczysc()
{
    *this = _PacjentInfo();
    // Unlike a new record, a cleared one carries the "unknown" payer branch.
    oddzialNFZ = QStringLiteral("X");
}

QString _PacjentInfo::ImieNazwisko() const
{
    return trimText(imie + u' ' + nazwisko);
}

QDate _PacjentInfo::dataUrodzenia() const
{
    // "d-M-yyyy" also accepts the zero-padded "dd-MM-yyyy" the program writes.
    return QDate::fromString(data_ur, QStringLiteral("d-M-yyyy"));
}

int _PacjentInfo::Wiek() const
{
    const QDate urodzenie = dataUrodzenia();
    if (!urodzenie.isValid() || urodzenie >= QDate::currentDate())
        return -1;
    int lata = 0, miesiace = 0, dni = 0;
    RoznicaDat(urodzenie, QDate::currentDate(), lata, miesiace, dni);
    return lata;
}

QString _PacjentInfo::Plec() const
{
    if (pesel.size() < 11)
        return QString();
    // The tenth digit sits at index 9: an even digit, such as 4, gives "żeńska", and an odd one,
    // such as 7, gives "męska". A shorter PESEL or a non-digit there gives an empty string.
    const QChar cyfra = pesel.at(9);
    if (cyfra < u'0' || cyfra > u'9')
        return QString();
    return (cyfra.unicode() - u'0') % 2 == 0 ? QStringLiteral("żeńska") : QStringLiteral("męska");
}

QString _PacjentInfo::NazwaZWiekiem(bool trybFormularza) const
{
    const QString nazwa = imie + u' ' + nazwisko;
    const QDate urodzenie = dataUrodzenia();
    if (!urodzenie.isValid())
        return nazwa;

    int lata = 0, miesiace = 0, dni = 0;
    // For a birth date that is today or later, lata and miesiace stay 0, so the suffix reads " (0
    // mies.)".
    if (urodzenie < QDate::currentDate())
        RoznicaDat(urodzenie, QDate::currentDate(), lata, miesiace, dni);

    QString przyrostek;
    // Under three years the age is shown in months in both modes, ahead of the form's age rule: 2
    // years 5 months gives " (29 mies.)".
    if (lata < 3)
        przyrostek = QStringLiteral(" (%1 mies.)").arg(lata * 12 + miesiace);
    else if (!trybFormularza || pokazWiekNaFormularzu(lata))
        przyrostek = QStringLiteral(" (%1 %2)").arg(lata).arg(slowoLata(lata));
    // The red SENIOR mark is added after the age suffix, for example "(80 lat) | SENIOR".
    if (!trybFormularza && lata >= 75)
        przyrostek += QStringLiteral(" | <FONT color=\"#FF0000\">SENIOR</FONT>");
    return nazwa + przyrostek;
}

QString _PacjentInfo::Adres() const
{
    // The comma only between a town and a street: a patient without an
    // address shows nothing, not a lone ",".
    const QString miasto = trimText(kod + u' ' + miejscowosc);
    const QString dom = trimText(ulica + u' ' + numerDomu + u' ' + mumerMieszkania);
    if (miasto.isEmpty() || dom.isEmpty())
        return miasto + dom;
    return miasto + QLatin1String(", ") + dom;
}

QString _PacjentInfo::Ulica() const
{
    // When both numbers are given they are joined as "12/3"; otherwise whichever one is present
    // stands alone, as in "Lipowa 12".
    const bool obaNumery = !trimText(numerDomu).isEmpty() && !trimText(mumerMieszkania).isEmpty();
    const QString dom = obaNumery ? QString(numerDomu + u'/' + mumerMieszkania)
                                  : trimText(numerDomu + u' ' + mumerMieszkania);
    return trimText(ulica + u' ' + dom);
}

QString _PacjentInfo::Miejscowosc() const
{
    return trimText(kod + u' ' + miejscowosc);
}
