#pragma once

#include <QString>

// One provider profile (a D_SWIAD row): who issues prescriptions and signs
// examinations, with the stamp and doctor texts printed on them.
class _ReceptaWystawcaInfo
{
public:
    int ids = -1;
    int TYP_PROFILU = 0; // 1: prescriptions without refund notes and pool numbers
    QString PROFIL_NR;
    QString PROFIL_NAZWA;
    QString nazwa1;
    QString nazwa2;
    QString nazwa3;
    QString nazwa4;
    QString nazwa5;
    QString nazwa6;
    QString ID_OU_SW;
    QString naglowek;
    QString pass;
    QString Pieczatka;
    QString logoBadanie;
    QString STOPKA;
    // Loaders always set it; 0 (all templates) keeps a record built by hand
    // from hiding the shared templates.
    int SZABLONY_WLASNE = 0;
    QString LekarzImie;
    QString LekarzaNaz;
    QString LEKARZ_TYTUL;
    int BADANIE_1 = -1;
    int BADANIE_2 = -1;
    int BADANIE_3 = -1;
    QString LekarzPWZ;
    QString LekarzTelefon;
    QString LekarzSpecjalizacja;
};
