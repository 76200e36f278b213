#pragma once

#include "data/DocFiles.h"
#include "data/LekInfo.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "settings/ReceptyWymiary.h"

#include <QDate>
#include <QList>
#include <QString>

// One record for both an examination (a D_BADANIA row with its documents) and
// a prescription (a D_RECEPTA row with its drug lines); each uses its own
// members. A prescription carries copies of its patient, provider and print
// preset so it is drawn as it was written, whatever changes later.
class _ReceptaInfo
{
public:
    _ReceptaInfo();

    int id = -1; // idbad or idr
    P_DocFiles dokumenty;
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo wystawca;
    _ReceptyWymiary wymiary;
    bool nadruk = false; // pre-printed forms; set by printing before drawing
    QString numer;
    QString nazwa;
    QString opis; // saved window content of the examination
    int typ = 0;  // legacy built-in kind
    int id_profil = -1;
    int id_badRecepta = -1; // examination the prescription was written from
    int NOWY_TYP = 0;       // template id, or -1, -2, -3 for the built-in kinds
    QString NAZWA_WYDRUK;
    bool druk = false;
    bool cykliczna = false;
    QDate data;
    bool proF = false;
    bool proA = false;
    bool Realizacja = false; // data_realizacji given
    QDate data_realizacji;
    QString przewlekle = QStringLiteral("X");
    QString uprawnienia = QStringLiteral("X");
    QString oddzialNFZ = QStringLiteral("X");
    QList<_LekInfo> leki;
    QString typRecepty; // "Rp", "Rpw" or empty (Rp)

    int LiczbaLekow() const { return int(leki.size()); }
    _LekInfo& Lek(int index) { return leki[index]; }
    const _LekInfo& Lek(int index) const { return leki.at(index); }
    void DodajLek(_LekInfo lek);
    void UsunLek(int index);

    // Compounded or psychotropic drugs need their own handling on the form.
    bool MaLekSpecjalny() const;
    // Lines are joined with "\n"; the storage layer turns them into CR LF.
    QString OpisLekow() const;
    QString ListaLekow() const;
    QString NazwyLekow() const;

    bool JestRpw() const;
    bool JestRp() const;
    QString SymbolTypu() const;

private:
    static QString linijkaListy(const _LekInfo& lek);
};
