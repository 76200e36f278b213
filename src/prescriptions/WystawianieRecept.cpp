/*
 * Stores, deletes and copies prescription records through TDataModuleFak, turning database
 * failures into messages for the user. ZapiszNowa always stores the record as new. Without
 * numbering it is a plain save. With numbering, taking a number from a pool and saving the record
 * happen inside one transaction. The pool copy kopia is confirmed only after that transaction
 * commits. The caller's record is replaced only when everything succeeded.
 */
#include "prescriptions/WystawianieRecept.h"

#include "data/BazaDanych.h"
#include "data/ReceptaInfo.h"
#include "data/TransakcjaZapisu.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"

#include <QDate>

namespace
{

QString bladZapisu(const QString& blad)
{
    return QStringLiteral("Nie udało się zapisać recepty w bazie danych.\n\n") + blad;
}

} // namespace

bool WystawianieRecept::ZapiszNowa(TDataModuleFak& modul, _PulaNumerowLista& pule, bool bezNumeru,
                                   int idPacjenta, _ReceptaInfo& recepta, QString& komunikat)
{
    komunikat.clear();
    _ReceptaInfo nowa = recepta;
    // With no id and no number, the record is saved as a new one and gets a fresh number, even
    // when it came from an existing prescription.
    nowa.id = -1;
    nowa.numer.clear();
    if (bezNumeru) {
        if (!Zapisz(modul, idPacjenta, nowa, komunikat))
            return false;
        recepta = nowa;
        return true;
    }

    ZachowanePule kopia(pule);
    TransakcjaZapisu transakcja(modul.ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        komunikat = bladZapisu(modul.OpiszBlad(transakcja.bladSql()));
        return false;
    }
    int idPuli = -1;
    PuleWBazie bazaPul(modul);
    // The number is taken from a pool matching the record's type symbol and is written into
    // nowa.numer before the save.
    if (!bazaPul.PobierzNumerRecepty(pule, nowa.SymbolTypu(), nowa.numer, idPuli)) {
        komunikat = bazaPul.OstatniBlad();
        return false;
    }
    if (!modul.ZapiszRecepte(idPacjenta, nowa)) {
        komunikat = bladZapisu(modul.OstatniBlad());
        return false;
    }
    modul.ZwolnijZapytanie();
    if (!transakcja.zatwierdz()) {
        komunikat = bladZapisu(modul.OpiszBlad(transakcja.bladSql()));
        return false;
    }
    // Reached only after the commit; every earlier return leaves kopia unconfirmed.
    kopia.Zatwierdz();
    recepta = nowa;
    return true;
}

bool WystawianieRecept::Zapisz(TDataModuleFak& modul, int idPacjenta, _ReceptaInfo& recepta,
                               QString& komunikat)
{
    komunikat.clear();
    if (modul.ZapiszRecepte(idPacjenta, recepta))
        return true;
    // The database's own message follows a fixed heading, so the user sees both.
    komunikat = bladZapisu(modul.OstatniBlad());
    return false;
}

bool WystawianieRecept::Usun(TDataModuleFak& modul, int idr, QString& komunikat)
{
    komunikat.clear();
    if (modul.UsunRecepte(idr))
        return true;
    komunikat = QStringLiteral("Nie udało się usunąć recepty.\n\n") + modul.OstatniBlad();
    return false;
}

_ReceptaInfo WystawianieRecept::Kopia(const _ReceptaInfo& zrodlo, int idBadania)
{
    // The copy is a new, unprinted, non-cyclic prescription dated today and tied to the given
    // examination. Its drugs get id -1, so they are stored as new rows, not as the source's.
    _ReceptaInfo kopia = zrodlo;
    kopia.id = -1;
    kopia.numer.clear();
    kopia.data = QDate::currentDate();
    kopia.druk = false;
    kopia.cykliczna = false;
    kopia.id_badRecepta = idBadania;
    for (_LekInfo& lek : kopia.leki)
        lek.idl = -1;
    return kopia;
}
