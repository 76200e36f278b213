#include "prescriptions/PuleWBazie.h"

#include "data/BazaDanych.h"
#include "data/TransakcjaZapisu.h"
#include "data/WierszePul.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaNumerow.h"
#include "settings/Ustawienia.h"

#include <QHash>
#include <QPair>

#include <functional>

namespace
{

// Another copy of the program can keep moving a pool only so many times in
// a row; beyond that something is wrong with the file.
constexpr int NajwiecejProb = 1000;
// Numbers in a row that are on prescriptions already: a pad stored twice is
// a few hundred numbers, not this many.
constexpr int NajwiecejPominietych = 100000;

using Wiersz = WierszePul::Wiersz;

// A pool as its row gives it, active.
_PulaNumerow pulaZWiersza(const Wiersz& wiersz)
{
    _PulaNumerow pula =
        _PulaNumerow::UtworzZNumerow(wiersz.numerP, wiersz.numerO, wiersz.numerB, wiersz.REC_LISTA);
    pula.idpuli = wiersz.idpuli;
    return pula;
}

// Pools whose numbers are not prescription numbers are left out; the others
// are kept with their check digits corrected.
bool przyjmijPule(_PulaNumerow& pula)
{
    if (!PoprawnyFormatNumeru(pula.numerP) || !PoprawnyFormatNumeru(pula.numerO))
        return false;
    if (!pula.numerB.isEmpty() && !PoprawnyFormatNumeru(pula.numerB))
        return false;
    pula.numerP = UzupelnijCyfreKontrolna(pula.numerP);
    pula.numerO = UzupelnijCyfreKontrolna(pula.numerO);
    pula.numerB = UzupelnijCyfreKontrolna(pula.numerB);
    return true;
}

// The texts between which the prescription numbers of the pool lie: one
// pair for each kind of its numbers (a range pool has one kind).
QList<QPair<QString, QString>> granicePuli(const _PulaNumerow& pula)
{
    struct Granice {
        QString poczatek; // prefix and pool digits
        qint64 od = 0;
        qint64 doNumeru = -1;
    };
    QHash<qint64, Granice> rodzaje;
    qint64 rodzaj = 0;
    qint64 kolejny = 0;
    if (!pula.JestLista()) {
        // Every number of a range is built on its first number.
        if (pula.Rozmiar() != u"?" && ZajeteNumery::Klucz(pula.numerP, rodzaj, kolejny))
            rodzaje.insert(rodzaj,
                           {pula.numerP.left(8), kolejny, _PulaNumerow::NumerKolejny(pula.numerO)});
    }
    for (const QString& pozycja : pula.REC_LISTA) {
        if (!ZajeteNumery::Klucz(pozycja, rodzaj, kolejny))
            continue;
        auto it = rodzaje.find(rodzaj);
        if (it == rodzaje.end()) {
            rodzaje.insert(rodzaj, {pozycja.left(8), kolejny, kolejny});
            continue;
        }
        it->od = std::min(it->od, kolejny);
        it->doNumeru = std::max(it->doNumeru, kolejny);
    }
    QList<QPair<QString, QString>> granice;
    for (const Granice& g : std::as_const(rodzaje))
        granice.append({g.poczatek + QString::number(g.od).rightJustified(12, u'0'),
                        g.poczatek + QString::number(g.doNumeru).rightJustified(12, u'0') +
                            QStringLiteral("99")});
    return granice;
}

// Tells each pool which of its numbers are in use elsewhere: handed out by
// any pool of the file (of every profile, switched off or not) or printed on
// a prescription.
bool oznaczZajete(TDataModuleFak& modul, const QList<_PulaNumerow*>& pule)
{
    if (pule.isEmpty())
        return true;
    WierszePul wiersze(modul);
    QList<Wiersz> zNumerem;
    if (!wiersze.WczytajInneZNumerem(-1, zNumerem))
        return false;
    ZajeteNumery wydane;
    for (const Wiersz& wiersz : zNumerem) {
        _PulaNumerow pula = pulaZWiersza(wiersz);
        if (przyjmijPule(pula))
            pula.DodajWydane(wydane);
    }
    for (_PulaNumerow* pula : pule) {
        pula->zajete = wydane;
        for (const auto& [od, doNumeru] : granicePuli(*pula)) {
            QStringList naReceptach;
            if (!wiersze.NumeryNaReceptach(od, doNumeru, naReceptach))
                return false;
            for (const QString& numer : naReceptach)
                pula->zajete.Dodaj(numer);
        }
    }
    return true;
}

using Pobranie = std::function<bool(_PulaNumerowLista&, QString& numer, int& idPuli)>;

} // namespace

PuleWBazie::PuleWBazie(TDataModuleFak& modul) : m_modul(modul) {}

bool PuleWBazie::bladBazy()
{
    m_ostatniBlad = m_modul.OstatniBlad();
    return false;
}

bool PuleWBazie::bladTransakcji(const TransakcjaZapisu& transakcja)
{
    m_ostatniBlad = m_modul.OpiszBlad(transakcja.bladSql());
    return false;
}

bool PuleWBazie::WczytajPuleNumerow(int idProfilu, _PulaNumerowLista& lista)
{
    lista.Wyczysc();
    if (idProfilu == -1)
        return true;
    WierszePul wiersze(m_modul);
    QList<Wiersz> aktywne;
    if (!(gWspolnePuleRecept ? wiersze.WczytajAktywne(aktywne)
                             : wiersze.WczytajAktywneProfilu(idProfilu, aktywne)))
        return bladBazy();
    for (const Wiersz& wiersz : aktywne) {
        _PulaNumerow pula = pulaZWiersza(wiersz);
        if (!przyjmijPule(pula))
            continue;
        pula.aktywna = true;
        lista.Dodaj(pula);
    }
    QList<_PulaNumerow*> pule;
    for (_PulaNumerow& pula : lista)
        pule.append(&pula);
    if (oznaczZajete(m_modul, pule))
        return true;
    lista.Wyczysc();
    return bladBazy();
}

bool PuleWBazie::WczytajPuleProfilu(int idProfilu, QList<_PulaNumerow>& pule, QStringList& dataPul)
{
    pule.clear();
    dataPul.clear();
    QList<Wiersz> wiersze;
    if (!WierszePul(m_modul).WczytajProfilu(idProfilu, wiersze))
        return bladBazy();
    for (const Wiersz& wiersz : wiersze) {
        _PulaNumerow pula = pulaZWiersza(wiersz);
        if (!przyjmijPule(pula))
            continue;
        pula.aktywna = wiersz.aktywna;
        pule.append(pula);
        dataPul.append(wiersz.data);
    }
    QList<_PulaNumerow*> wskazniki;
    for (_PulaNumerow& pula : pule)
        wskazniki.append(&pula);
    if (oznaczZajete(m_modul, wskazniki))
        return true;
    pule.clear();
    dataPul.clear();
    return bladBazy();
}

bool PuleWBazie::WczytajPule(int idpuli, _PulaNumerow& pula, QString& data)
{
    pula = _PulaNumerow();
    data.clear();
    Wiersz wiersz;
    bool jest = false;
    if (!WierszePul(m_modul).Wczytaj(idpuli, wiersz, jest))
        return bladBazy();
    if (jest) {
        // The dialog shows the numbers as stored, check digits and all.
        pula.idpuli = wiersz.idpuli;
        pula.numerP = wiersz.numerP;
        pula.numerO = wiersz.numerO;
        pula.numerB = wiersz.numerB;
        pula.aktywna = wiersz.aktywna;
        pula.REC_LISTA = _PulaNumerow::PodzielListe(wiersz.REC_LISTA);
        data = wiersz.data;
        if (!oznaczZajete(m_modul, {&pula})) {
            pula = _PulaNumerow();
            data.clear();
            return bladBazy();
        }
    }
    return true;
}

bool PuleWBazie::UsunPule(int idpuli)
{
    return WierszePul(m_modul).Usun(idpuli) || bladBazy();
}

bool PuleWBazie::ZapiszNumerPuli(int idpuli, const QString& numer)
{
    if (NadrukRecept)
        return true;
    return WierszePul(m_modul).ZapiszNumer(idpuli, numer) || bladBazy();
}

bool PuleWBazie::ZamienNumerPuli(int idpuli, const QString& numer, const QString& poprzedni,
                                 bool& zamieniony)
{
    // The stored number may carry a wrong check digit that the loader
    // corrected in memory: the characters before it decide.
    const int wynik = WierszePul(m_modul).ZamienNumer(idpuli, numer, poprzedni,
                                                      poprzedni.size() == DlugoscNumeruRecepty);
    zamieniony = wynik > 0;
    return wynik >= 0 || bladBazy();
}

namespace
{

// Reads one pool of the list again, as the file holds it now: it stays with
// its new state, or leaves the list when it is gone or no longer usable. The
// numbers in use elsewhere are read again with it (the other copy may have
// used more), so its free count stays true.
bool odswiezPule(TDataModuleFak& modul, _PulaNumerowLista& pule, int index)
{
    Wiersz wiersz;
    bool jest = false;
    if (!WierszePul(modul).Wczytaj(pule.Pobierz(index).idpuli, wiersz, jest))
        return false;
    _PulaNumerow pula;
    if (jest) {
        pula = pulaZWiersza(wiersz);
        pula.aktywna = wiersz.aktywna;
        if (!oznaczZajete(modul, {&pula}))
            return false;
    }
    if (jest && przyjmijPule(pula))
        pule.Pobierz(index) = pula;
    else
        pule.Usun(index);
    return true;
}

QString bladZapisuNumeru(const QString& blad)
{
    return QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\n"
                          "Recepta nie została dodana!\n\n") +
           blad;
}

// Takes a number from the pools in memory and stores it with a
// compare-and-set; when another copy of the program moved the pool first,
// the pool is read again and the next number taken. A number already on a
// prescription, or handed out by another pool (a pad stored twice), is passed
// over: the pool moves on past it, in the file too.
bool pobierzIZapisz(PuleWBazie& baza, TDataModuleFak& modul, _PulaNumerowLista& pule,
                    const Pobranie& pobierz, QString& numer, int& idPuli, QString& komunikat)
{
    komunikat.clear();
    if (NadrukRecept) {
        numer.clear();
        return true;
    }
    ZachowanePule kopia(pule);
    TransakcjaZapisu transakcja(modul.ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        komunikat = bladZapisuNumeru(modul.OpiszBlad(transakcja.bladSql()));
        return false;
    }
    int proby = 0;
    for (int pominiete = 0; proby < NajwiecejProb && pominiete < NajwiecejPominietych;) {
        const _PulaNumerowLista przed = pule;
        QString nowy;
        int id = idPuli;
        if (!pobierz(pule, nowy, id))
            return false;
        const int index = przed.ZnajdzPoId(id);
        bool zamieniony = false;
        if (!baza.ZamienNumerPuli(id, nowy, przed.Pobierz(index).numerB, zamieniony)) {
            komunikat = bladZapisuNumeru(baza.OstatniBlad());
            return false;
        }
        if (!zamieniony) {
            ++proby;
            pule = przed;
            if (!odswiezPule(modul, pule, index)) {
                komunikat = bladZapisuNumeru(modul.OstatniBlad());
                return false;
            }
            continue;
        }
        bool wykorzystany = false;
        if (!baza.NumerWykorzystany(nowy, id, wykorzystany)) {
            komunikat = bladZapisuNumeru(baza.OstatniBlad());
            return false;
        }
        if (wykorzystany) {
            ++pominiete;
            pule.OznaczWykorzystany(nowy);
            continue;
        }
        if (!transakcja.zatwierdz()) {
            komunikat = bladZapisuNumeru(modul.OpiszBlad(transakcja.bladSql()));
            return false;
        }
        kopia.Zatwierdz();
        pule.OznaczWykorzystany(nowy);
        numer = nowy;
        idPuli = id;
        return true;
    }
    komunikat = bladZapisuNumeru(proby >= NajwiecejProb
                                     ? QStringLiteral("Pula numerów zmienia się bez przerwy.")
                                     : QStringLiteral("Zbyt wiele kolejnych numerów puli jest już "
                                                      "na innych receptach."));
    return false;
}

} // namespace

bool PuleWBazie::PobierzNumerRecepty(_PulaNumerowLista& pule, const QString& typ, QString& numer,
                                     int& idPuli)
{
    QString komunikat;
    const bool pobrany = pobierzIZapisz(
        *this, m_modul, pule,
        [&](_PulaNumerowLista& lista, QString& n, int& id) {
            return lista.PobierzNumerRecepty(typ, n, id, komunikat);
        },
        numer, idPuli, komunikat);
    m_ostatniBlad = komunikat;
    return pobrany;
}

bool PuleWBazie::PobierzNumerZPuli(_PulaNumerowLista& pule, int idPuli, QString& numer)
{
    int id = idPuli;
    QString komunikat;
    const bool pobrany = pobierzIZapisz(
        *this, m_modul, pule,
        [&](_PulaNumerowLista& lista, QString& n, int&) {
            return lista.PobierzNumerZPuli(idPuli, n, komunikat);
        },
        numer, id, komunikat);
    m_ostatniBlad = komunikat;
    return pobrany;
}

bool PuleWBazie::NumerWykorzystany(const QString& numer, int idPuli, bool& wykorzystany)
{
    wykorzystany = false;
    WierszePul wiersze(m_modul);
    QList<Wiersz> inne;
    if (!wiersze.WczytajInneZNumerem(idPuli, inne))
        return bladBazy();
    for (const Wiersz& wiersz : inne) {
        _PulaNumerow pula = pulaZWiersza(wiersz);
        if (przyjmijPule(pula) && pula.Wydany(numer)) {
            wykorzystany = true;
            return true;
        }
    }
    return wiersze.NumerNaRecepcie(numer, wykorzystany) || bladBazy();
}

namespace
{

// The pools stored in the file, to find the one a new pool would share
// numbers with.
class ZapisanePule
{
public:
    struct Pula {
        _PulaNumerow pula;
        QString wlasciciel;
    };

    bool Wczytaj(TDataModuleFak& modul)
    {
        m_pule.clear();
        m_wszystkie = ZajeteNumery();
        QList<Wiersz> wiersze;
        if (!WierszePul(modul).WczytajWszystkieZWlascicielem(wiersze))
            return false;
        for (const Wiersz& wiersz : wiersze) {
            _PulaNumerow pula = pulaZWiersza(wiersz);
            pula.numerP = UzupelnijCyfreKontrolna(pula.numerP);
            pula.numerO = UzupelnijCyfreKontrolna(pula.numerO);
            Dodaj(pula, wiersz.wlasciciel);
        }
        return true;
    }

    void Dodaj(const _PulaNumerow& pula, const QString& wlasciciel)
    {
        m_pule.append({pula, wlasciciel});
        pula.DodajNumery(m_wszystkie);
    }

    // The stored pool with the same first and last number, else the first
    // that shares a number with it; nullptr when none does.
    const Pula* TaSama(const _PulaNumerow& pula) const
    {
        for (const Pula& zapisana : m_pule) {
            if (zapisana.pula.numerP == pula.numerP && zapisana.pula.numerO == pula.numerO)
                return &zapisana;
        }
        return nullptr;
    }
    const Pula* Wspolna(const _PulaNumerow& pula) const
    {
        if (!pula.MaNumerZ(m_wszystkie))
            return nullptr;
        ZajeteNumery numery;
        pula.DodajNumery(numery);
        for (const Pula& zapisana : m_pule) {
            if (zapisana.pula.MaNumerZ(numery))
                return &zapisana;
        }
        return nullptr;
    }

private:
    QList<Pula> m_pule;
    ZajeteNumery m_wszystkie;
};

// Two lines, so that the summary's list shows them whole.
QString opisWspolnej(const ZapisanePule::Pula& zapisana)
{
    return QStringLiteral("numery pokrywają się z zapisaną pulą (profil: %3):\n%1 – %2")
        .arg(zapisana.pula.numerP, zapisana.pula.numerO, zapisana.wlasciciel);
}

} // namespace

bool PuleWBazie::ZaimportowaneBloczki(const _Wniosek& wniosek, QStringList& czyje,
                                      QStringList* wspolne)
{
    czyje.clear();
    if (wspolne)
        wspolne->clear();
    ZapisanePule zapisane;
    if (!zapisane.Wczytaj(m_modul))
        return bladBazy();
    for (const _Bloczek& bloczek : wniosek.bloczki) {
        const _PulaNumerow pula = PulaZBloczka(bloczek, wniosek.format);
        const ZapisanePule::Pula* taSama = zapisane.TaSama(pula);
        czyje.append(taSama ? taSama->wlasciciel : QString());
        if (!wspolne)
            continue;
        const ZapisanePule::Pula* wspolna = taSama ? nullptr : zapisane.Wspolna(pula);
        wspolne->append(wspolna ? opisWspolnej(*wspolna) : QString());
    }
    return true;
}

bool PuleWBazie::ZapiszBloczki(int idProfilu, const _Wniosek& wniosek, const QList<int>& wybrane,
                               int& dodane, QStringList* niezapisane)
{
    dodane = 0;
    if (niezapisane)
        niezapisane->clear();
    QStringList pominiete;
    TransakcjaZapisu transakcja(m_modul.ADOBaza.database());
    if (!transakcja.rozpoczeta())
        return bladTransakcji(transakcja);
    // Pads of every profile count: the same numbers under two profiles would
    // be handed out twice.
    ZapisanePule zapisane;
    if (!zapisane.Wczytaj(m_modul))
        return bladBazy();
    WierszePul wiersze(m_modul);
    const QString data = WierszePul::DataWstawienia();
    int nowe = 0;
    for (int index : wybrane) {
        if (index < 0 || index >= wniosek.IloscBloczkow())
            continue;
        const QString nazwa = QStringLiteral("Pula numerów %1").arg(index + 1);
        const _Bloczek& bloczek = wniosek.bloczki.at(index);
        const QString powod = PowodOdrzuceniaBloczka(bloczek, wniosek.format);
        if (!powod.isEmpty()) {
            pominiete.append(nazwa + QStringLiteral(": odrzucona: ") + powod);
            continue;
        }
        const _PulaNumerow pula = PulaZBloczka(bloczek, wniosek.format);
        if (const ZapisanePule::Pula* taSama = zapisane.TaSama(pula)) {
            pominiete.append(
                nazwa + QStringLiteral(": już zaimportowana (profil: %1)").arg(taSama->wlasciciel));
            continue;
        }
        if (const ZapisanePule::Pula* wspolna = zapisane.Wspolna(pula)) {
            pominiete.append(nazwa + QStringLiteral(": ") + opisWspolnej(*wspolna));
            continue;
        }
        Wiersz wiersz;
        wiersz.id_profil = idProfilu;
        wiersz.numerP = pula.numerP;
        wiersz.numerO = pula.numerO;
        wiersz.aktywna = true;
        wiersz.data = data;
        wiersz.REC_LISTA = _PulaNumerow::ZlaczListe(pula.REC_LISTA);
        if (wiersze.Dodaj(wiersz) < 0)
            return bladBazy();
        zapisane.Dodaj(pula, QStringLiteral("ten sam plik"));
        ++nowe;
    }
    if (!transakcja.zatwierdz())
        return bladTransakcji(transakcja);
    dodane = nowe;
    if (niezapisane)
        *niezapisane = pominiete;
    return true;
}

bool PuleWBazie::ZapiszZmianyPuli(int idpuli, const QString& numerB,
                                  const QString& numerBPoczatkowy, bool aktywna)
{
    TransakcjaZapisu transakcja(m_modul.ADOBaza.database());
    if (!transakcja.rozpoczeta())
        return bladTransakcji(transakcja);
    if (numerB != numerBPoczatkowy) {
        bool zamieniony = false;
        if (!ZamienNumerPuli(idpuli, numerB, numerBPoczatkowy, zamieniony))
            return false;
        if (!zamieniony) {
            m_ostatniBlad = QStringLiteral("Numery tej puli zostały w międzyczasie pobrane w innym "
                                           "programie. Zamknij okno i otwórz pulę ponownie.");
            return false;
        }
    }
    if (!WierszePul(m_modul).ZapiszAktywna(idpuli, aktywna))
        return bladBazy();
    if (!transakcja.zatwierdz())
        return bladTransakcji(transakcja);
    return true;
}

bool PuleWBazie::DodajPule(int idProfilu, const QString& numerP, const QString& numerO,
                           const QString& numerB, bool aktywna)
{
    TransakcjaZapisu transakcja(m_modul.ADOBaza.database());
    if (!transakcja.rozpoczeta())
        return bladTransakcji(transakcja);
    ZapisanePule zapisane;
    if (!zapisane.Wczytaj(m_modul))
        return bladBazy();
    const _PulaNumerow nowa = _PulaNumerow::UtworzZNumerow(
        UzupelnijCyfreKontrolna(numerP), UzupelnijCyfreKontrolna(numerO), QString(), QString());
    const ZapisanePule::Pula* wspolna = zapisane.TaSama(nowa);
    if (!wspolna)
        wspolna = zapisane.Wspolna(nowa);
    if (wspolna) {
        // Two pools with one number would hand it out twice.
        m_ostatniBlad = QStringLiteral("Numery tej puli pokrywają się z pulą %1 – %2 (profil: "
                                       "%3). Pula nie została zapisana.")
                            .arg(wspolna->pula.numerP, wspolna->pula.numerO, wspolna->wlasciciel);
        return false;
    }
    Wiersz wiersz;
    wiersz.id_profil = idProfilu;
    wiersz.numerP = numerP;
    wiersz.numerO = numerO;
    wiersz.numerB = numerB;
    wiersz.aktywna = aktywna;
    wiersz.data = WierszePul::DataWstawienia();
    if (WierszePul(m_modul).Dodaj(wiersz) < 0)
        return bladBazy();
    if (!transakcja.zatwierdz())
        return bladTransakcji(transakcja);
    return true;
}
