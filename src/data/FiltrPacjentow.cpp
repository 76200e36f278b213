#include "data/FiltrPacjentow.h"

#include "data/KluczSortowania.h"

namespace
{

bool tylkoCyfry(const QString& tekst)
{
    for (const QChar znak : tekst)
        if (znak < u'0' || znak > u'9')
            return false;
    return true;
}

// Texts sort by their Polish keys and birth dates by the date: each order
// has an index of its own in the data file.
QString kluczKolumny(const QString& pole)
{
    if (pole == QLatin1String("idp") || pole == QLatin1String("pesel"))
        return pole;
    // Surname, then first name: the order of the name index.
    if (pole == QLatin1String("nazwisko"))
        return QLatin1String(KolumnaKluczaSortowania);
    if (pole == QLatin1String("data_ur"))
        return KluczDatyUrodzenia();
    for (const KluczTekstuPacjenta& k : KluczeTekstowPacjenta)
        if (pole == QLatin1String(k.kolumna))
            return QLatin1String(k.klucz);
    return QString();
}

// A typed "%" or "_" is looked for as it is, not as any text or letter.
QString doWzorca(const QString& tekst)
{
    QString wzorzec;
    wzorzec.reserve(tekst.size());
    for (const QChar znak : tekst) {
        if (znak == u'%' || znak == u'_' || znak == u'\\')
            wzorzec += u'\\';
        wzorzec += znak;
    }
    return wzorzec;
}

} // namespace

QString FiltrPacjentow::Warunek(QVariantList& wartosci) const
{
    // Spaces around a pasted text are no part of what is looked for.
    const QString pesel = this->pesel.trimmed();
    const QString nazwisko = this->nazwisko.trimmed();
    const QString dataUr = this->dataUr.trimmed();
    QString w = QStringLiteral("(1=1) ");
    if (!pesel.isEmpty() && tylkoCyfry(pesel)) {
        // The same rows as "like 'prefix%'", but the PESEL index finds them.
        QString granica = pesel;
        granica.back() = QChar(granica.back().unicode() + 1);
        w += QStringLiteral(" and pesel >= ? and pesel < ?");
        wartosci << pesel << granica;
    } else if (!pesel.isEmpty()) {
        w += QStringLiteral(" and pesel like ? escape '\\'");
        wartosci << QString(doWzorca(pesel) + u'%');
    }
    if (!nazwisko.isEmpty()) {
        w += QStringLiteral(" and nazwisko like ? escape '\\'");
        wartosci << QString(u'%' + doWzorca(nazwisko) + u'%');
    }
    if (!dataUr.isEmpty()) {
        w += QStringLiteral(" and data_ur like ? escape '\\'");
        wartosci << QString(u'%' + doWzorca(dataUr) + u'%');
    }
    if (dzienBadania.isValid()) {
        // Examination dates may carry a time: the day is what counts.
        w += QStringLiteral(
            " and idp in (select id_pacjent from D_BADANIA where substr(data,1,10) = ?)");
        wartosci << dzienBadania.toString(Qt::ISODate);
    }
    return w;
}

QString FiltrPacjentow::Porzadek(const QString& pole, bool malejaco)
{
    const QString klucz = kluczKolumny(pole.toLower());
    if (klucz.isEmpty())
        return QString();
    const QString kierunek = malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QString porzadek = QStringLiteral(" order by ") + klucz + kierunek;
    // Equal values keep one order from one query to the next.
    if (klucz != QLatin1String("idp"))
        porzadek += QStringLiteral(", idp") + kierunek;
    return porzadek;
}
