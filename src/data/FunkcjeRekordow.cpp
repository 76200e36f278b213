#include "data/FunkcjeRekordow.h"

#include "platform/Text.h"

QString NazwaWykonawcy(const _ReceptaWystawcaInfo& profil)
{
    return profil.LekarzImie + u' ' + profil.LekarzaNaz;
}

QString OpisWykonawcy(const _ReceptaWystawcaInfo& profil)
{
    return trimText(profil.LEKARZ_TYTUL + u' ' + profil.LekarzImie + u' ' + profil.LekarzaNaz);
}

const _ReceptaWystawcaInfo* ZnajdzProfil(const _WystawcyLista& lista, int ids)
{
    const int i = lista.ZnajdzPoId(ids);
    return i < 0 ? nullptr : &lista.Pobierz(i);
}

const _BadaniaTyp* ZnajdzTypBadania(const _BadaniaTypyLista& lista, int id)
{
    const int indeks = lista.ZnajdzPoId(id);
    return indeks < 0 ? nullptr : &lista.Pobierz(indeks);
}

const _BadaniaTyp* ZnajdzTypBadaniaPoSkrocie(const _BadaniaTypyLista& lista, const QString& skrot)
{
    const QString szukany = skrot.toUpper();
    for (const _BadaniaTyp& typ : lista)
        if (typ.nazwaSkrot.toUpper() == szukany)
            return &typ;
    return nullptr;
}

StatusRecepty StatusRecepty::zTekstu(const QString& statusEwus)
{
    StatusRecepty s;
    s.statusDN = statusEwus.contains(QLatin1String("DN"));
    s.brakUprawnien =
        !statusEwus.isEmpty() && !statusEwus.contains(QStringLiteral("uprawnienie do świadczeń"));
    return s;
}

QString TekstPacjenta(const _PacjentInfo& pacjent)
{
    if (pacjent.idp < 0)
        return QStringLiteral("<IND x=\"20\"><B>Nie wybrano pacjenta!</B><BR><IND x=\"20\">"
                              "Wybierz pacjenta z bazy danych");
    _PacjentInfo doPokazania = pacjent;
    doPokazania.imie = pacjent.imie.toHtmlEscaped();
    doPokazania.nazwisko = pacjent.nazwisko.toHtmlEscaped();
    return QStringLiteral("<IND x=\"20\">Pacjent:<IND x=\"100\"><B>") +
           doPokazania.NazwaZWiekiem(false) +
           QStringLiteral("</B><BR><IND x=\"20\">Adres:<IND x=\"100\">") +
           pacjent.Adres().toHtmlEscaped() +
           QStringLiteral("<BR><IND x=\"20\">PESEL:<IND x=\"100\"><B>") +
           pacjent.pesel.toHtmlEscaped() + QStringLiteral("</B>");
}
