#pragma once

#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TFormCreateWydruk;

// The ten kinds of medical document as data: for each kind its field form
// (what the generator window builds, top to bottom) and its body rows (what
// the document writes between its head and its tail). One generator reads
// them all.

enum class RodzajPola {
    Etykieta, // a caption alone
    Edycja,   // a one-line edit
    Memo,     // a multi-line memo
    Lista,    // a drop-down list
    Data,     // a date picker
};

enum class Poczatek {
    Pusty,
    Tekst,   // the field's tekst
    Dzisiaj, // dates
    Jutro,
    WiekPacjenta, // whole years, empty when unknown
    PlecPacjenta,
};

struct PoleDokumentu {
    QString nazwa; // the field's name (the key for reading and presetting); empty for a caption
    RodzajPola rodzaj = RodzajPola::Edycja;
    QString podpis;
    int kolumnaEtykiet = 0; // the label column's width; 0: the caption above
    int szerokosc = 0;      // 0: the rest of the field column
    int wysokosc = 0;       // memos
    int odstepPrzed = 0;    // extra pixels before and after the row
    int odstepPo = 0;
    Poczatek poczatek = Poczatek::Pusty;
    QString tekst;
    QStringList pozycje; // drop-down lists
    int wybrana = -1;
    bool ukryte = false;
    bool pogrubione = false; // captions
    // The dictionary behind the field's button; none when slownik is empty.
    QString slownik;
    QString podpisSlownika;
    bool tylkoKody = false; // the button only fills the ICD-10 code field
    QString nazwaPrzycisku;
};

// One call of DodajPole. Label and value are patterns in which {NAZWA} stands
// for the text of that field.
struct WierszTresci {
    QString etykieta;
    QString wartosc;
    bool pogrubiona = false;
    bool akapity = false;
    // The value is left out when every field it names is blank.
    bool tylkoWypelniona = false;
};

// The texts of the head that the workspace holds for some kinds.
enum class PoleNaglowka { NazwaJednostki, Prosba, Material, Pobral, Utrwalono, Wiek, Plec };

struct WartoscNaglowka {
    PoleNaglowka pole;
    QString wzor; // a pattern as in WierszTresci
};

struct RodzajDokumentu {
    int numer = 0;
    QString podpisOkna;
    QString tytul; // the default title
    int kolumnaEtykiet = 0;
    QList<PoleDokumentu> pola; // the title field TYT first
    QList<WierszTresci> tresc;
    QList<WartoscNaglowka> naglowek;
    QString podpisLekarza; // under the signature line
};

inline constexpr int LiczbaRodzajowDokumentow = 10;

// Kinds 1..10; any other number gives kind 10, the free document.
const RodzajDokumentu& RodzajDokumentuNr(int numer);

// The field's text when the form is built, on that day; dates "dd-MM-yyyy".
QString WartoscPoczatkowa(const PoleDokumentu& pole, const _PacjentInfo& pacjent,
                          const QDate& dzis);

// A field's text by its name; "" for a field the form does not have.
using WartosciPol = std::function<QString(const QString&)>;

// The pattern with every {NAZWA} replaced by that field's text.
QString WypelnijWzor(const QString& wzor, const WartosciPol& wartosci);

// The whole document of a kind in the workspace: head, body rows and tail,
// replacing what it held. The title is the field TYT.
void GenerujDokument(TFormCreateWydruk& wydruk, const RodzajDokumentu& rodzaj,
                     const WartosciPol& wartosci, const _ReceptaWystawcaInfo& profil,
                     const _PacjentInfo& pacjent, bool bezPeselu);
