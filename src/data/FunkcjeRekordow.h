#pragma once

#include "data/Listy.h"
#include "data/PacjentInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Look-ups and texts of the shared records, used by the windows, the
// printouts, the documents and the prescriptions alike.

// The doctor of a profile: first name and surname.
QString NazwaWykonawcy(const _ReceptaWystawcaInfo& profil);
// The doctor with the title, trimmed: "dr n. med. Jan Nowak".
QString OpisWykonawcy(const _ReceptaWystawcaInfo& profil);

// The payer's branches as the patient and prescription windows list them:
// the sixteen voivodeship branches, "X - brak", then the other EU and EFTA
// countries.
const QStringList& OddzialyNFZ();
// The entitlement codes as both windows list them, "X" (none) first.
const QStringList& UprawnieniaPacjenta();

// The profile with that ids, or nullptr.
const _ReceptaWystawcaInfo* ZnajdzProfil(const _WystawcyLista& lista, int ids);

// The prescriptions of each examination (its id_badRecepta), as positions in
// the list, each examination's in the list's order. Made in one pass, so that
// a card or a preview of many examinations looks each one's up instead of
// going through every prescription for each.
QHash<int, QList<int>> ReceptyWedlugBadan(const _ReceptyLista& recepty);

// The first template with that idbadtyp; nullptr when there is none.
const _BadaniaTyp* ZnajdzTypBadania(const _BadaniaTypyLista& lista, int id);

// The first template whose short name equals the text, compared in upper
// case; nullptr when there is none.
const _BadaniaTyp* ZnajdzTypBadaniaPoSkrocie(const _BadaniaTypyLista& lista, const QString& skrot);

// The patient box of the visit panel and the examination window, in the
// labels' indent markup (see HtmlZWcieciami); names and address escaped, so
// they show as typed.
QString TekstPacjenta(const _PacjentInfo& pacjent);

// What the prescription window needs to know of the patient's eWUŚ status.
struct StatusRecepty {
    bool statusDN = false;      // the status text holds "DN"
    bool brakUprawnien = false; // a status that does not confirm the right to care

    static StatusRecepty zTekstu(const QString& statusEwus);
};
