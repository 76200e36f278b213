#include "prescriptions/PoleceniaDrukuRecept.h"

#include "data/BazaDanych.h"
#include "data/ReceptaInfo.h"
#include "data/TransakcjaZapisu.h"
#include "platform/DialogService.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

namespace
{

// Prescriptions are issued without numbers while NadrukRecept is on; blank
// forms of a pool always carry real numbers.
class BezNadruku
{
public:
    BezNadruku() : m_bylo(NadrukRecept) { NadrukRecept = false; }
    ~BezNadruku() { NadrukRecept = m_bylo; }
    BezNadruku(const BezNadruku&) = delete;
    BezNadruku& operator=(const BezNadruku&) = delete;

private:
    bool m_bylo;
};

PoleceniaDrukuRecept::Zadanie zadanie(const _ReceptaWystawcaInfo& profil,
                                      const _PacjentInfo& pacjent)
{
    PoleceniaDrukuRecept::Zadanie z;
    z.profil = PoleceniaDrukuRecept::ProfilDoDruku(profil);
    z.pacjent = pacjent;
    return z;
}

void kopiujLekarza(const _ReceptaWystawcaInfo& z, _ReceptaWystawcaInfo& na)
{
    na.LekarzImie = z.LekarzImie;
    na.LekarzaNaz = z.LekarzaNaz;
    na.LEKARZ_TYTUL = z.LEKARZ_TYTUL;
    na.LekarzPWZ = z.LekarzPWZ;
    na.LekarzTelefon = z.LekarzTelefon;
    na.LekarzSpecjalizacja = z.LekarzSpecjalizacja;
}

// Takes the numbers of a batch from the pool in memory, passing over those
// already on a prescription or given by another pool; a message when the
// pool runs out first. False, with the message shown, when the data file
// could not be read.
bool wezNumery(TDataModuleFak& baza, _PulaNumerowLista& pule, int idPuli, int liczba,
               QStringList& numery)
{
    numery.clear();
    while (numery.size() < liczba) {
        QString numer, komunikat;
        if (!pule.PobierzNumerZPuli(idPuli, numer, komunikat) || numer.isEmpty()) {
            dialogs().message(QStringLiteral("Zabrakło wolnych numerów w wybranej puli.\n"
                                             "Wydrukowana zostanie tylko część recept [") +
                              QString::number(numery.size()) + u']');
            break;
        }
        bool wykorzystany = false;
        PuleWBazie bazaPul(baza);
        if (!bazaPul.NumerWykorzystany(numer, idPuli, wykorzystany)) {
            dialogs().message(
                QStringLiteral("Nie można sprawdzić numerów recept w bazie danych.\n\n") +
                bazaPul.OstatniBlad());
            return false;
        }
        if (!wykorzystany)
            numery << numer;
    }
    return true;
}

// Holds the batch's numbers in the data file: the pool's current number
// moves from przed to ostatni only while no other copy of the program moved
// it meanwhile. 1 held, 0 another copy moved the pool, -1 a database error;
// the user is told.
int zarezerwuj(TDataModuleFak& baza, int idPuli, const QString& przed, const QString& ostatni)
{
    PuleWBazie bazaPul(baza);
    bool zamieniony = false;
    const int wynik = !bazaPul.ZamienNumerPuli(idPuli, ostatni, przed, zamieniony) ? -1
                      : zamieniony                                                 ? 1
                                                                                   : 0;
    if (wynik > 0)
        return wynik;
    dialogs().message(
        wynik == 0
            ? QStringLiteral("Numery tej puli zostały w międzyczasie pobrane w innym programie. "
                             "Wybierz pulę i wydrukuj recepty ponownie.")
            : QStringLiteral("Nie udało się zapisać numerów recept w bazie danych.\n\n") +
                  bazaPul.OstatniBlad());
    return wynik;
}

// Takes and holds the numbers of a batch in one write transaction, so that
// no other copy hands out one of them between the check and the hold.
bool wezIZarezerwuj(TDataModuleFak& baza, const _ReceptaWystawcaInfo& profil,
                    _PulaNumerowLista& pule, int idPuli, int liczba, QStringList& numery,
                    QString& ostatni)
{
    const int indeks = pule.ZnajdzPoId(idPuli);
    const QString przed = pule.Pobierz(indeks).numerB;
    TransakcjaZapisu transakcja(baza.ADOBaza.database());
    int wynik = -1;
    if (!transakcja.rozpoczeta()) {
        dialogs().message(QStringLiteral("Nie udało się zapisać numerów recept w bazie "
                                         "danych.\n\n") +
                          baza.OpiszBlad(transakcja.bladSql()));
    } else if (wezNumery(baza, pule, idPuli, liczba, numery) && !numery.isEmpty()) {
        // Numbers passed over after the last one taken stay used as well.
        ostatni = pule.Pobierz(indeks).numerB;
        wynik = zarezerwuj(baza, idPuli, przed, ostatni);
        baza.ZwolnijZapytanie();
        if (wynik > 0 && !transakcja.zatwierdz()) {
            wynik = -1;
            dialogs().message(QStringLiteral("Nie udało się zapisać numerów recept w bazie "
                                             "danych.\n\n") +
                              baza.OpiszBlad(transakcja.bladSql()));
        }
    }
    if (wynik > 0)
        return true;
    numery.clear();
    pule.Pobierz(indeks).numerB = przed;
    // The pool in memory is stale: the next try starts from the file.
    PuleWBazie bazaPul(baza);
    if (wynik == 0 && !bazaPul.WczytajPuleNumerow(profil.ids, pule))
        dialogs().message(QStringLiteral("Nie można wczytać pul numerów recept.\n\n") +
                          bazaPul.OstatniBlad());
    return false;
}

// Gives the numbers of a batch that was not printed back to the pool. When
// another copy took numbers after them, they stay used: handing them out
// again would give two prescriptions one number.
void oddaj(TDataModuleFak& baza, _PulaNumerowLista& pule, int idPuli, const QString& przed,
           const QString& ostatni)
{
    PuleWBazie bazaPul(baza);
    bool zamieniony = false;
    const bool zapisano = bazaPul.ZamienNumerPuli(idPuli, przed, ostatni, zamieniony);
    if (zapisano && zamieniony) {
        const int indeks = pule.ZnajdzPoId(idPuli);
        if (indeks >= 0)
            pule.Pobierz(indeks).numerB = przed;
        return;
    }
    dialogs().message(
        zapisano
            ? QStringLiteral("W międzyczasie inny program pobrał numery z tej puli, więc numery "
                             "niewydrukowanych recept pozostają wykorzystane.")
            : QStringLiteral("Nie udało się zwrócić numerów recept do puli.\n\n") +
                  bazaPul.OstatniBlad());
}

} // namespace

_ReceptaWystawcaInfo PoleceniaDrukuRecept::ProfilDoDruku(const _ReceptaWystawcaInfo& profil)
{
    _ReceptaWystawcaInfo wynik = profil;
    if (!wynik.Pieczatka.isEmpty())
        wynik.Pieczatka = gSciezkaDokumentow + wynik.Pieczatka;
    return wynik;
}

_ReceptaWystawcaInfo PoleceniaDrukuRecept::ProfilBlankietow(const _ReceptaWystawcaInfo& profil,
                                                            bool swiadczeniodawca, bool lekarz)
{
    _ReceptaWystawcaInfo wynik;
    if (swiadczeniodawca) {
        wynik.ids = profil.ids;
        wynik.TYP_PROFILU = profil.TYP_PROFILU;
        wynik.PROFIL_NR = profil.PROFIL_NR;
        wynik.PROFIL_NAZWA = profil.PROFIL_NAZWA;
        wynik.nazwa1 = profil.nazwa1;
        wynik.nazwa2 = profil.nazwa2;
        wynik.nazwa3 = profil.nazwa3;
        wynik.nazwa4 = profil.nazwa4;
        wynik.nazwa5 = profil.nazwa5;
        wynik.nazwa6 = profil.nazwa6;
        wynik.ID_OU_SW = profil.ID_OU_SW;
        wynik.naglowek = profil.naglowek;
        wynik.STOPKA = profil.STOPKA;
        wynik.pass = profil.pass;
        wynik.Pieczatka = profil.Pieczatka;
        wynik.logoBadanie = profil.logoBadanie;
        wynik.SZABLONY_WLASNE = profil.SZABLONY_WLASNE;
        wynik.BADANIE_1 = profil.BADANIE_1;
        wynik.BADANIE_2 = profil.BADANIE_2;
        wynik.BADANIE_3 = profil.BADANIE_3;
        kopiujLekarza(profil, wynik);
    }
    if (lekarz) {
        kopiujLekarza(profil, wynik);
    } else {
        wynik.LekarzImie.clear();
        wynik.LekarzaNaz.clear();
        wynik.LekarzPWZ.clear();
        wynik.LekarzTelefon.clear();
        wynik.LekarzSpecjalizacja.clear();
    }
    return ProfilDoDruku(wynik);
}

_ReceptaInfo PoleceniaDrukuRecept::Blankiet(const QString& numer)
{
    _ReceptaInfo r;
    r.leki.clear();
    r.id = -1;
    r.numer = numer;
    // Day one of the date scale, which the form prints as no date.
    r.data = QDate(1899, 12, 31);
    r.data_realizacji = r.data;
    r.przewlekle = QStringLiteral(" ");
    r.uprawnienia = QStringLiteral(" ");
    r.oddzialNFZ = QStringLiteral(" ");
    r.proF = false;
    r.proA = false;
    return r;
}

bool PoleceniaDrukuRecept::DrukujNiewydrukowane(TDataModuleFak& baza,
                                                const _ReceptaWystawcaInfo& profil,
                                                const _PacjentInfo& pacjent,
                                                const _ReceptyLista& recepty,
                                                const Drukowanie& drukuj)
{
    Zadanie z = zadanie(profil, pacjent);
    QList<int> ids;
    for (const _ReceptaInfo& r : recepty) {
        if (r.druk)
            continue;
        z.recepty.Dodaj(r);
        ids << r.id;
    }
    if (z.recepty.Ilosc() == 0 || !drukuj(z))
        return false;
    if (!baza.OznaczWydrukowane(ids)) {
        dialogs().message(QStringLiteral("Recepty zostały wydrukowane, ale nie udało się "
                                         "oznaczyć ich jako wydrukowanych.\n\n") +
                          baza.OstatniBlad());
        return false;
    }
    return true;
}

void PoleceniaDrukuRecept::DrukujPonownie(const _ReceptaWystawcaInfo& profil,
                                          const _PacjentInfo& pacjent, const _ReceptaInfo* wybrana,
                                          const Drukowanie& drukuj)
{
    if (!wybrana) {
        dialogs().message(QStringLiteral("Żadna recepta nie został wybrana! Zaznacz receptę i "
                                         "wykonaj funkcję ponownie."));
        return;
    }
    Zadanie z = zadanie(profil, pacjent);
    if (!wybrana->druk) {
        dialogs().message(QStringLiteral("Wybrana recepta nie została jeszcze wydrukowana! "
                                         "Możesz ją wydrukować normalnie."));
        return;
    }
    dialogs().message(QStringLiteral(
        "Recepta ta została już wydrukowana! Funkcję należy użyć tylko wtedy gdy oryginał recepty "
        "został zniszczony lub chcesz wydrukować kopię recepty."));
    z.recepty.Dodaj(*wybrana);
    drukuj(z);
}

bool PoleceniaDrukuRecept::DrukujBlankiety(TDataModuleFak& baza, const _ReceptaWystawcaInfo& profil,
                                           bool swiadczeniodawca, bool lekarz,
                                           _PulaNumerowLista& pule, int idPuli, int liczba,
                                           const Drukowanie& drukuj)
{
    Zadanie z;
    z.profil = ProfilBlankietow(profil, swiadczeniodawca, lekarz);
    z.wydrukPuli = true;
    if (idPuli < 0) {
        dialogs().message(QStringLiteral("Wybierz pulę z numerami recept do wydruku!"));
        return false;
    }
    if (pule.ZnajdzPoId(idPuli) < 0)
        return false;
    const BezNadruku bezNadruku;
    const QString przed = pule.Pobierz(pule.ZnajdzPoId(idPuli)).numerB;
    QStringList numery;
    QString ostatni;
    if (!wezIZarezerwuj(baza, profil, pule, idPuli, liczba, numery, ostatni))
        return false;
    for (const QString& numer : numery)
        z.recepty.Dodaj(Blankiet(numer));
    if (drukuj(z)) {
        // Pools that share numbers with this one no longer count them free.
        for (const QString& numer : std::as_const(numery))
            pule.OznaczWykorzystany(numer);
        return true;
    }
    oddaj(baza, pule, idPuli, przed, ostatni);
    return false;
}
