/*
 * Builds display texts and finds records in the shared lists. It covers doctor names from a
 * prescription profile, the fixed payer-branch and entitlement lists, look-ups of profiles and
 * examination templates, a grouping of prescriptions by examination, a reading of the eWUŚ status
 * and the patient box markup. The functions keep no state of their own, except the two fixed
 * lists: each is built on its first call and then returned by reference.
 */
#include "data/FunkcjeRekordow.h"

#include "platform/Text.h"

QString NazwaWykonawcy(const _ReceptaWystawcaInfo& profil)
{
    // No title and no trimming here, so an empty first name leaves a leading space before the
    // surname.
    return profil.LekarzImie + u' ' + profil.LekarzaNaz;
}

QString OpisWykonawcy(const _ReceptaWystawcaInfo& profil)
{
    // With no title the joined text would start with a space, and with no first name it would hold
    // two spaces; the trim handles the ends of the text.
    return trimText(profil.LEKARZ_TYTUL + u' ' + profil.LekarzImie + u' ' + profil.LekarzaNaz);
}

const QStringList& OddzialyNFZ()
{
    // A function-local static is built once, on the first call, and C++ makes that first build
    // thread-safe. Every later call returns the same list, so a caller may keep the reference for
    // the life of the program.
    static const QStringList lista = {
        QStringLiteral("01 - Dolnośląski"),   QStringLiteral("02 - Kujawsko-Pomorski"),
        QStringLiteral("03 - Lubelski"),      QStringLiteral("04 - Lubuski"),
        QStringLiteral("05 - Łodzki"),        QStringLiteral("06 - Małopolski"),
        QStringLiteral("07 - Mazowiecki"),    QStringLiteral("08 - Opolski"),
        QStringLiteral("09 - Podkarpacki"),   QStringLiteral("10 - Podlaski"),
        QStringLiteral("11 - Pomorski"),      QStringLiteral("12 - Śląski"),
        QStringLiteral("13 - Świętokrzyski"), QStringLiteral("14 - Warmińsko-Mazurski"),
        QStringLiteral("15 - Wielkopolski"),  QStringLiteral("16 - Zachodniopomorski"),
        QStringLiteral("X - brak"),           QStringLiteral("AT - Austria"),
        QStringLiteral("BE - Belgia"),        QStringLiteral("BG - Bułgaria"),
        QStringLiteral("CY - Cypr"),          QStringLiteral("CZ - Czechy"),
        QStringLiteral("DK - Dania"),         QStringLiteral("EE - Estonia"),
        QStringLiteral("FI - Finlandia"),     QStringLiteral("FR - Francja"),
        QStringLiteral("GR- Grecja"),         QStringLiteral("ES- Hiszpania"),
        QStringLiteral("NL - Holandia"),      QStringLiteral("IS - Islandia"),
        QStringLiteral("IE - Irlandia"),      QStringLiteral("LI - Liechtenstein"),
        QStringLiteral("LT - Litwa"),         QStringLiteral("LU - Luksemburg"),
        QStringLiteral("LV - Łotwa"),         QStringLiteral("MT - Malta"),
        QStringLiteral("DE - Niemcy"),        QStringLiteral("NO - Norwegia"),
        QStringLiteral("PT - Portugalia"),    QStringLiteral("RO - Rumunia"),
        QStringLiteral("SK - Słowacja"),      QStringLiteral("SI - Słowenia"),
        QStringLiteral("CH - Szwajcaria"),    QStringLiteral("SE - Szwecja"),
        QStringLiteral("HU - Węgry"),         QStringLiteral("GB - Wielka Brytania"),
        QStringLiteral("IT - Włochy")};
    return lista;
}

const QStringList& UprawnieniaPacjenta()
{
    // The same once-built list. Position 0 is "X", and the windows show the entries in this order.
    static const QStringList uprawnienia = {
        QStringLiteral("X"),
        QStringLiteral("AZ - z tytułu azbestu"),
        QStringLiteral("BW - decyzja wójta (burmistrza, prezydenta)"),
        QStringLiteral("CN - obyw. PL (ciąża, poród, połóg)"),
        QStringLiteral("DN - PL < niż 18 lat"),
        QStringLiteral("IB - inwalidzi wojenni"),
        QStringLiteral("IN - skazani"),
        QStringLiteral("IW - inwalidzi wojskowi"),
        QStringLiteral("PO - żołnierze"),
        QStringLiteral("WP - członkowie rodzin żoł., przeszk. wojskowe"),
        QStringLiteral("ZK - zasłużony dawca krwi lub przeszczepu"),
        QStringLiteral("S - senior")};
    return uprawnienia;
}

const _ReceptaWystawcaInfo* ZnajdzProfil(const _WystawcyLista& lista, int ids)
{
    const int i = lista.ZnajdzPoId(ids);
    // A negative position means not found. The pointer points into lista, so it holds only while
    // lista keeps that element.
    return i < 0 ? nullptr : &lista.Pobierz(i);
}

QHash<int, QList<int>> ReceptyWedlugBadan(const _ReceptyLista& recepty)
{
    QHash<int, QList<int>> wynik;
    // operator[] creates an empty list the first time an examination is seen, and positions are
    // appended as i rises, so each list is in ascending order. For example, id_badRecepta values
    // 7, 3, 7 give {7: [0, 2], 3: [1]}.
    for (int i = 0; i < recepty.Ilosc(); ++i)
        wynik[recepty.Pobierz(i).id_badRecepta].append(i);
    return wynik;
}

const _BadaniaTyp* ZnajdzTypBadania(const _BadaniaTypyLista& lista, int id)
{
    const int indeks = lista.ZnajdzPoId(id);
    // As in ZnajdzProfil: a negative position becomes nullptr, and the pointer points into lista.
    return indeks < 0 ? nullptr : &lista.Pobierz(indeks);
}

const _BadaniaTyp* ZnajdzTypBadaniaPoSkrocie(const _BadaniaTypyLista& lista, const QString& skrot)
{
    // Both sides are upper-cased, so "usg" finds "USG". The loop stops at the first match in list
    // order, so a later template with the same short name is never returned.
    const QString szukany = skrot.toUpper();
    for (const _BadaniaTyp& typ : lista)
        if (typ.nazwaSkrot.toUpper() == szukany)
            return &typ;
    return nullptr;
}

StatusRecepty StatusRecepty::zTekstu(const QString& statusEwus)
{
    StatusRecepty s;
    // A plain substring test, with case kept: "DN" anywhere in the text sets the flag.
    s.statusDN = statusEwus.contains(QLatin1String("DN"));
    // An empty status never counts as a lack of rights. Any other text without the phrase does;
    // for example, "" gives false and "brak" gives true.
    s.brakUprawnien =
        !statusEwus.isEmpty() && !statusEwus.contains(QStringLiteral("uprawnienie do świadczeń"));
    return s;
}

QString TekstPacjenta(const _PacjentInfo& pacjent)
{
    // A negative idp means no patient is chosen, and the box then shows a prompt in place of the
    // data.
    if (pacjent.idp < 0)
        return QStringLiteral("<IND x=\"20\"><B>Nie wybrano pacjenta!</B><BR><IND x=\"20\">"
                              "Wybierz pacjenta z bazy danych");
    // Working on a copy lets NazwaZWiekiem build the name from escaped parts without changing the
    // caller's record. The address and PESEL are escaped directly as they are added.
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
