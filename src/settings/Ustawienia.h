#pragma once

#include "settings/ReceptyWymiary.h"

#include <QString>

#include <array>

// One global per key of config.ini, named after its key. They hold their
// defaults until WczytajUstawienia() has read the file.

// [Ustawienia]
extern int LastAkt;
extern bool NowaWersjaCheck;
extern QString DomyslnyOddzialNFZ;
extern QString DomyslnyJM;
extern QString gMsc;
extern bool gPokazDanePacjentaWNAglowku;
extern bool gWlaczRecepty;
extern bool gWlaczDokumenty;
extern bool gPokazNumerStrony;
extern bool NadrukRecept;
extern QString gEtykietaWendora;
extern QString gEtykietaWnioski;
extern bool gZdjecia2Kolumny;
extern bool gWspolnePuleRecept;
extern bool gBlokuj100Proc;
extern int gDomyslnyProfil;
extern bool gEwusAutoCheck;
extern QString gEwusFolder;
extern bool gEwusAktive;
extern QString gEwusUser;
extern QString gEwusDomain;
extern QString gEwusType;
extern QString gEwusidWSD;
extern QString gEwusHaslo;

// [Poczta]
extern QString SMTPSerwer;
extern QString SMTPUser;
extern QString SMTPPass;
extern int SMTPPort;
extern QString SMTPOd;
extern QString SMTPEmail;

// [Recepta]
extern QString ReceptyPath;
extern QString ReceptyStopka;
extern bool ReceptyRamka;
extern bool DrukujPokwitowanie;
extern int Skala;
extern bool ReceptyStos;
extern bool ReceptyDrukujPrzekladka;
extern bool ReceptyElementyGraf;
extern bool ReceptyDrukujPogrubioneLinie;
extern bool ReceptyLiniePodzialow;
extern bool CentrujNaglowek;
extern int ReceptyLiczba;
extern bool ReceptyDrukujONFZ;
extern QString gPicturePath;
extern QString gPicturePathStart;

// [Wydruk]
extern int gRecDrukUkladKartki;
extern int gRecDrukAlignV;
extern int gRecDrukAlignH;
extern int gRecDrukIloscRecept;
extern QString gDrukarka;
extern QString gDrukarkaPodajnik;
extern int gRecDrukRamka;
extern bool gRecDrukPeselKod;
extern bool gRecNadruk;
extern int gSelectZestaw;

// The three prescription print presets, overwritten from the settings file.
extern std::array<_ReceptyWymiary, 3> gReceptyWymiary;

// Every settings global back to its default.
void resetSettings();

// Reads config.ini into the globals: gPlikDanych from [BazaDanych] DataFile,
// every other key into its global, the three print presets into
// gReceptyWymiary. A missing key, or a number that does not read, gives the
// default. False when the file exists but cannot be read (the globals then
// keep their defaults), with the system's reason in *blad.
bool WczytajUstawienia(const QString& plikIni, QString* blad = nullptr);

// Writes every key except DataFile and Sprawdz into the file as it is now on
// disk, keeping the keys and lines the program does not know. False with the
// reason in *blad when the file could not be written.
bool ZapiszUstawienia(const QString& plikIni, QString* blad = nullptr);

// The day number of config.ini: whole days since 30-12-1899.
int NumerDnia(const class QDate& data);
