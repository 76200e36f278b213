#pragma once

#include <QString>

// One examination template (a D_BADANIA_TYP row). Its loader sets every
// member; the start values only keep a record built by hand from holding
// garbage.
class _BadaniaTyp
{
public:
    int id_profil = -1;
    int idbadtyp = -1;
    QString nazwaSkrot;
    QString nazwa;
    QString szablon; // RTF that a new examination's description starts from
    QString pole1;   // captions of the extra fields
    QString pole2;
    QString pole3;
    bool zdjecia = false;
    bool aktywne = false;

    // How many of the captions pole1..pole3 are given (0..3); a caption of
    // blanks counts as given.
    int LiczbaPol() const
    {
        return int(!pole1.isEmpty()) + int(!pole2.isEmpty()) + int(!pole3.isEmpty());
    }
};
