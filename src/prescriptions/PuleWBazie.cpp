// The data module's operations on prescription number pools, kept here with
// the pools they store: loading the active pools, storing a pool's current
// number safely against other copies of the program on the same file, and
// storing the pads of a payer's number file. The data module declares them
// with the pool classes only named, so the data folder needs nothing of this
// one.

#include "data/BazaDanych.h"

#include "data/TransakcjaZapisu.h"

#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaNumerow.h"
#include "settings/Ustawienia.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlError>

#include <functional>

namespace
{

// Another copy of the program can keep moving a pool only so many times in
// a row; beyond that something is wrong with the file.
constexpr int NajwiecejProb = 1000;
// Numbers in a row that are on prescriptions already: a pad stored twice is
// a few hundred numbers, not this many.
constexpr int NajwiecejPominietych = 100000;

// A pool as a row gives it (NULL reads as empty).
_PulaNumerow czytajPule(const QSqlQuery& q)
{
    _PulaNumerow pula = _PulaNumerow::UtworzZNumerow(
        q.value(QStringLiteral("numerP")).toString(), q.value(QStringLiteral("numerO")).toString(),
        q.value(QStringLiteral("numerB")).toString(),
        q.value(QStringLiteral("REC_LISTA")).toString());
    pula.idpuli = q.value(QStringLiteral("idpuli")).toInt();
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

QString dataWstawienia()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

using Pobranie = std::function<bool(_PulaNumerowLista&, QString& numer, int& idPuli)>;

} // namespace

bool TDataModuleFak::WczytajPuleNumerow(int idProfilu, _PulaNumerowLista& lista)
{
    lista.Wyczysc();
    if (idProfilu == -1)
        return true;
    const bool wspolne = gWspolnePuleRecept;
    const QString sql = wspolne ? QStringLiteral("select * from D_PULE where aktywna<>0 "
                                                 "order by idpuli")
                                : QStringLiteral("select * from D_PULE where aktywna<>0 and "
                                                 "id_profil=? order by idpuli");
    if (!WykonajSQL(sql, true, wspolne ? QVariantList() : QVariantList{idProfilu}))
        return false;
    while (ADOQuery.next()) {
        _PulaNumerow pula = czytajPule(ADOQuery);
        if (!przyjmijPule(pula))
            continue;
        pula.aktywna = true;
        lista.Dodaj(pula);
    }
    const bool ok = przeczytano();
    ADOQuery.finish();
    return ok;
}

bool TDataModuleFak::WczytajPuleProfilu(int idProfilu, QList<_PulaNumerow>& pule,
                                        QStringList& dataPul)
{
    pule.clear();
    dataPul.clear();
    if (!WykonajSQL(QStringLiteral("select * from D_PULE where id_profil=? "
                                   "order by data desc, idpuli desc"),
                    true, {idProfilu}))
        return false;
    while (ADOQuery.next()) {
        _PulaNumerow pula = czytajPule(ADOQuery);
        if (!przyjmijPule(pula))
            continue;
        pula.aktywna = ADOQuery.value(QStringLiteral("aktywna")).toInt() != 0;
        pule.append(pula);
        dataPul.append(ADOQuery.value(QStringLiteral("data")).toString());
    }
    const bool ok = przeczytano();
    ADOQuery.finish();
    return ok;
}

bool TDataModuleFak::WczytajPule(int idpuli, _PulaNumerow& pula, QString& data)
{
    pula = _PulaNumerow();
    data.clear();
    if (!WykonajSQL(QStringLiteral("select * from D_PULE where idpuli=?"), true, {idpuli}))
        return false;
    if (ADOQuery.next()) {
        auto tekst = [this](const char* kolumna) {
            return ADOQuery.value(QString::fromLatin1(kolumna)).toString();
        };
        pula.idpuli = ADOQuery.value(QStringLiteral("idpuli")).toInt();
        pula.numerP = tekst("numerP");
        pula.numerO = tekst("numerO");
        pula.numerB = tekst("numerB");
        pula.aktywna = ADOQuery.value(QStringLiteral("aktywna")).toInt() != 0;
        pula.REC_LISTA = _PulaNumerow::PodzielListe(tekst("REC_LISTA"));
        data = tekst("data");
    }
    // An open read would lock the file for the other copies of the program
    // while the dialog is shown.
    ADOQuery.finish();
    return true;
}

bool TDataModuleFak::UsunPule(int idpuli)
{
    return WykonajSQL(QStringLiteral("delete from D_PULE where idpuli=?"), false, {idpuli});
}

bool TDataModuleFak::ZapiszNumerPuli(int idpuli, const QString& numer)
{
    if (NadrukRecept)
        return true;
    if (!WykonajSQL(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), false,
                    {numer, idpuli}))
        return false;
    if (m_zmienioneWiersze < 1) {
        m_ostatniBlad = QStringLiteral("Puli numerów nie ma w bazie danych.");
        return false;
    }
    return true;
}

int TDataModuleFak::ZamienNumerPuli(int idpuli, const QString& numer, const QString& poprzedni)
{
    // The stored number may carry a wrong check digit that the loader
    // corrected in memory: the 21 characters before it decide.
    QString sql = QStringLiteral("update D_PULE set numerB=? where idpuli=? and ");
    QVariantList wartosci{numer, idpuli};
    if (poprzedni.isEmpty()) {
        sql += QLatin1String("coalesce(numerB,'')=''");
    } else if (poprzedni.size() == DlugoscNumeruRecepty) {
        sql += QLatin1String("length(numerB)=22 and substr(numerB,1,21)=?");
        wartosci << poprzedni.left(DlugoscNumeruRecepty - 1);
    } else {
        sql += QLatin1String("numerB=?");
        wartosci << poprzedni;
    }
    if (!WykonajSQL(sql, false, wartosci))
        return -1;
    return m_zmienioneWiersze > 0 ? 1 : 0;
}

namespace
{

// Reads one pool of the list again, as the file holds it now: it stays with
// its new state, or leaves the list when it is gone or no longer usable.
bool odswiezPule(TDataModuleFak& modul, _PulaNumerowLista& pule, int index)
{
    const int idpuli = pule.Pobierz(index).idpuli;
    if (!modul.WykonajSQL(QStringLiteral("select * from D_PULE where idpuli=?"), true, {idpuli}))
        return false;
    _PulaNumerow pula;
    const bool jest = modul.ADOQuery.next();
    if (jest) {
        pula = czytajPule(modul.ADOQuery);
        pula.aktywna = modul.ADOQuery.value(QStringLiteral("aktywna")).toInt() != 0;
    }
    const bool ok = !modul.ADOQuery.lastError().isValid();
    modul.ADOQuery.finish();
    if (!ok)
        return false;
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
bool pobierzIZapisz(TDataModuleFak& modul, _PulaNumerowLista& pule, const Pobranie& pobierz,
                    QString& numer, int& idPuli, QString& komunikat)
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
        const int wynik = modul.ZamienNumerPuli(id, nowy, przed.Pobierz(index).numerB);
        if (wynik < 0) {
            komunikat = bladZapisuNumeru(modul.OstatniBlad());
            return false;
        }
        if (wynik == 0) {
            ++proby;
            pule = przed;
            if (!odswiezPule(modul, pule, index)) {
                komunikat = bladZapisuNumeru(modul.OstatniBlad());
                return false;
            }
            continue;
        }
        bool wykorzystany = false;
        if (!modul.NumerWykorzystany(nowy, id, wykorzystany)) {
            komunikat = bladZapisuNumeru(modul.OstatniBlad());
            return false;
        }
        if (wykorzystany) {
            ++pominiete;
            continue;
        }
        modul.ADOQuery.finish();
        if (!transakcja.zatwierdz()) {
            komunikat = bladZapisuNumeru(modul.OpiszBlad(transakcja.bladSql()));
            return false;
        }
        kopia.Zatwierdz();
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

bool TDataModuleFak::PobierzNumerRecepty(_PulaNumerowLista& pule, const QString& typ,
                                         QString& numer, int& idPuli, QString& komunikat)
{
    return pobierzIZapisz(
        *this, pule,
        [&](_PulaNumerowLista& lista, QString& n, int& id) {
            return lista.PobierzNumerRecepty(typ, n, id, komunikat);
        },
        numer, idPuli, komunikat);
}

bool TDataModuleFak::PobierzNumerZPuli(_PulaNumerowLista& pule, int idPuli, QString& numer,
                                       QString& komunikat)
{
    int id = idPuli;
    return pobierzIZapisz(
        *this, pule,
        [&](_PulaNumerowLista& lista, QString& n, int&) {
            return lista.PobierzNumerZPuli(idPuli, n, komunikat);
        },
        numer, id, komunikat);
}

bool TDataModuleFak::NumerWykorzystany(const QString& numer, int idPuli, bool& wykorzystany)
{
    wykorzystany = false;
    if (!WykonajSQL(QStringLiteral("select * from D_PULE where idpuli<>? and "
                                   "coalesce(numerB,'')<>''"),
                    true, {idPuli}))
        return false;
    while (!wykorzystany && ADOQuery.next()) {
        _PulaNumerow pula = czytajPule(ADOQuery);
        wykorzystany = przyjmijPule(pula) && pula.Wydany(numer);
    }
    if (!przeczytano())
        return false;
    ADOQuery.finish();
    if (wykorzystany)
        return true;
    if (!WykonajSQL(QStringLiteral("select 1 from D_RECEPTA where numer=? limit 1"), true, {numer}))
        return false;
    wykorzystany = ADOQuery.next();
    if (!przeczytano())
        return false;
    ADOQuery.finish();
    return true;
}

namespace
{

using ParaNumerow = QPair<QString, QString>;

// The first and last numbers of every stored pool, check digits corrected,
// with the name of the profile that holds it.
bool numeryPul(TDataModuleFak& modul, QHash<ParaNumerow, QString>& pary)
{
    if (!modul.WykonajSQL(QStringLiteral("select p.*, s.PROFIL_NAZWA as nazwaProfilu from D_PULE p "
                                         "left join D_SWIAD s on s.ids=p.id_profil "
                                         "order by p.idpuli"),
                          true))
        return false;
    while (modul.ADOQuery.next()) {
        const _PulaNumerow pula = czytajPule(modul.ADOQuery);
        QString nazwa = modul.ADOQuery.value(QStringLiteral("nazwaProfilu")).toString().trimmed();
        if (nazwa.isEmpty())
            nazwa = QStringLiteral("nr %1").arg(
                modul.ADOQuery.value(QStringLiteral("id_profil")).toString());
        const ParaNumerow para{UzupelnijCyfreKontrolna(pula.numerP),
                               UzupelnijCyfreKontrolna(pula.numerO)};
        if (!pary.contains(para))
            pary.insert(para, nazwa);
    }
    const QSqlError bladOdczytu = modul.ADOQuery.lastError();
    modul.ADOQuery.finish();
    if (bladOdczytu.isValid()) {
        modul.OpiszBlad(bladOdczytu);
        return false;
    }
    return true;
}

ParaNumerow paraBloczka(const _Bloczek& bloczek, int format)
{
    const _PulaNumerow pula = PulaZBloczka(bloczek, format);
    return {pula.numerP, pula.numerO};
}

} // namespace

bool TDataModuleFak::ZaimportowaneBloczki(const _Wniosek& wniosek, QStringList& czyje)
{
    czyje.clear();
    QHash<ParaNumerow, QString> pary;
    if (!numeryPul(*this, pary))
        return false;
    for (const _Bloczek& bloczek : wniosek.bloczki)
        czyje.append(pary.value(paraBloczka(bloczek, wniosek.format)));
    return true;
}

bool TDataModuleFak::ZapiszBloczki(int idProfilu, const _Wniosek& wniosek,
                                   const QList<int>& wybrane, int& dodane)
{
    dodane = 0;
    TransakcjaZapisu transakcja(ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        OpiszBlad(transakcja.bladSql());
        return false;
    }
    // Pads of every profile count: the same pad under two profiles would
    // give each number twice.
    QHash<ParaNumerow, QString> pary;
    if (!numeryPul(*this, pary))
        return false;
    const QString data = dataWstawienia();
    int nowe = 0;
    for (int index : wybrane) {
        if (index < 0 || index >= wniosek.IloscBloczkow())
            continue;
        const _Bloczek& bloczek = wniosek.bloczki.at(index);
        if (!PowodOdrzuceniaBloczka(bloczek, wniosek.format).isEmpty())
            continue;
        const _PulaNumerow pula = PulaZBloczka(bloczek, wniosek.format);
        const ParaNumerow para{pula.numerP, pula.numerO};
        if (pary.contains(para))
            continue;
        const Wartosci kolumny = {
            {QStringLiteral("id_profil"), idProfilu},
            {QStringLiteral("numerP"), pula.numerP},
            {QStringLiteral("numerO"), pula.numerO},
            {QStringLiteral("numerB"), QStringLiteral("")},
            {QStringLiteral("aktywna"), 1},
            {QStringLiteral("data"), data},
            {QStringLiteral("REC_LISTA"), _PulaNumerow::ZlaczListe(pula.REC_LISTA)}};
        if (ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1, kolumny) < 0)
            return false;
        pary.insert(para, QString());
        ++nowe;
    }
    ADOQuery.finish();
    if (!transakcja.zatwierdz()) {
        OpiszBlad(transakcja.bladSql());
        return false;
    }
    dodane = nowe;
    return true;
}

QString TDataModuleFak::ZapiszZmianyPuli(int idpuli, const QString& numerB,
                                         const QString& numerBPoczatkowy, bool aktywna)
{
    TransakcjaZapisu transakcja(ADOBaza.database());
    if (!transakcja.rozpoczeta())
        return OpiszBlad(transakcja.bladSql());
    if (numerB != numerBPoczatkowy) {
        const int wynik = ZamienNumerPuli(idpuli, numerB, numerBPoczatkowy);
        if (wynik == 0)
            return QStringLiteral("Numery tej puli zostały w międzyczasie pobrane w innym "
                                  "programie. Zamknij okno i otwórz pulę ponownie.");
        if (wynik < 0)
            return OstatniBlad();
    }
    if (ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), idpuli,
                     {{QStringLiteral("aktywna"), aktywna ? 1 : 0}}) < 0)
        return OstatniBlad();
    ADOQuery.finish();
    if (!transakcja.zatwierdz())
        return OpiszBlad(transakcja.bladSql());
    return QString();
}

bool TDataModuleFak::DodajPule(int idProfilu, const QString& numerP, const QString& numerO,
                               const QString& numerB, bool aktywna)
{
    const Wartosci kolumny = {
        {QStringLiteral("id_profil"), idProfilu},
        {QStringLiteral("numerP"), numerP},
        {QStringLiteral("numerO"), numerO},
        {QStringLiteral("numerB"), numerB.isNull() ? QStringLiteral("") : numerB},
        {QStringLiteral("aktywna"), aktywna ? 1 : 0},
        {QStringLiteral("data"), dataWstawienia()},
        {QStringLiteral("REC_LISTA"), QStringLiteral("")}};
    return ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1, kolumny) >= 0;
}
