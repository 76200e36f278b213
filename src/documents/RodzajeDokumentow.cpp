/*
 * Defines the ten document kinds, each as a fixed table: the form fields the generator shows, the
 * printout's body rows with {NAME} placeholders that name those fields, the header values and the
 * signature caption. The tables are built once, on first use, into a function-local static array
 * indexed by kind number minus one. RodzajDokumentuNr looks a kind up. WartoscPoczatkowa gives a
 * field its starting text. WypelnijWzor replaces placeholders with field values through the
 * caller's WartosciPol callback. GenerujDokument drives a TFormCreateWydruk in a fixed order:
 * header values, document header, body rows, footer.
 */
#include "documents/RodzajeDokumentow.h"

#include "platform/Text.h"
#include "printing/PrzygotujWydruk.h"

#include <QRegularExpression>

#include <array>

namespace
{

// ---- building the tables ----

PoleDokumentu pole(RodzajPola rodzaj, const QString& nazwa, const QString& podpis, int kolumna)
{
    // Sets only what every field has (kind, name, caption, label column); the builders below add
    // the rest, and every other member keeps PoleDokumentu's defaults.
    PoleDokumentu p;
    p.rodzaj = rodzaj;
    p.nazwa = nazwa;
    p.podpis = podpis;
    p.kolumnaEtykiet = kolumna;
    return p;
}

// Takes the field by value and returns the changed copy, so the builders can chain as
// zeSlownikiem(pole(...)) without touching a shared object.
PoleDokumentu zeSlownikiem(PoleDokumentu p, const QString& slownik, const QString& podpis)
{
    p.slownik = slownik;
    p.podpisSlownika = podpis;
    return p;
}

PoleDokumentu memo(const QString& nazwa, const QString& podpis, int kolumna, int wysokosc,
                   const QString& slownik = QString(), const QString& podpisSlownika = QString())
{
    // Builds a multi-line field; wysokosc is its height and is set before the optional dictionary
    // button is attached.
    PoleDokumentu p = pole(RodzajPola::Memo, nazwa, podpis, kolumna);
    p.wysokosc = wysokosc;
    return zeSlownikiem(p, slownik, podpisSlownika);
}

PoleDokumentu edycja(const QString& nazwa, const QString& podpis, int kolumna,
                     const QString& slownik = QString(), const QString& podpisSlownika = QString(),
                     int szerokosc = 0)
{
    // szerokosc stays 0 unless a caller asks for a width, as the 150 of the "Data kontroli" and
    // "Termin przyjęcia" edits does.
    PoleDokumentu p = pole(RodzajPola::Edycja, nazwa, podpis, kolumna);
    p.szerokosc = szerokosc;
    return zeSlownikiem(p, slownik, podpisSlownika);
}

PoleDokumentu kody(PoleDokumentu p)
{
    // Wraps a built field and sets tylkoKody on the copy; it is used on the ROZICD10 edits of
    // kinds 2 and 3 only.
    p.tylkoKody = true;
    return p;
}

PoleDokumentu data(const QString& nazwa, const QString& podpis, int kolumna, Poczatek poczatek)
{
    PoleDokumentu p = pole(RodzajPola::Data, nazwa, podpis, kolumna);
    // Every date field gets the same 150 width; its starting value comes from poczatek (Dzisiaj or
    // Jutro here) through WartoscPoczatkowa.
    p.szerokosc = 150;
    p.poczatek = poczatek;
    return p;
}

PoleDokumentu lista(const QString& nazwa, const QString& podpis, int kolumna,
                    const QStringList& pozycje, int wybrana)
{
    PoleDokumentu p = pole(RodzajPola::Lista, nazwa, podpis, kolumna);
    // wybrana is the index into pozycje chosen at start; kind 3 passes -1, and the other lists
    // pass 0.
    p.pozycje = pozycje;
    p.wybrana = wybrana;
    return p;
}

PoleDokumentu etykieta(const QString& tekst, bool pogrubiona)
{
    // Label rows have an empty name, so they carry no value; the text goes in podpis with label
    // column 0.
    PoleDokumentu p = pole(RodzajPola::Etykieta, QString(), tekst, 0);
    p.pogrubione = pogrubiona;
    return p;
}

PoleDokumentu odstepy(PoleDokumentu p, int przed, int po)
{
    // Overrides the spacing around one field's row. Kinds 1 and 9 use it to put 2 after the
    // diagnosis memo, and kind 3 uses 4 and 2 around its bold caption.
    p.odstepPrzed = przed;
    p.odstepPo = po;
    return p;
}

// The title field of kinds 1 to 9: an edit above the form, then 8 pixels.
PoleDokumentu tytul(const QString& domyslny)
{
    // Poczatek::Tekst makes WartoscPoczatkowa return pole.tekst, so the title edit starts with the
    // kind's default title, for example "Zaświadczenie lekarskie" for kind 1.
    PoleDokumentu p = edycja(QStringLiteral("TYT"), QStringLiteral("Tytuł dokumentu"), 0);
    p.poczatek = Poczatek::Tekst;
    p.tekst = domyslny;
    p.odstepPo = 8;
    return p;
}

WierszTresci wiersz(const QString& etykieta, const QString& wartosc, bool pogrubiona, bool akapity)
{
    // A body row: both label and value are patterns filled by WypelnijWzor; pogrubiona and akapity
    // go straight to DodajPole.
    WierszTresci w;
    w.etykieta = etykieta;
    w.wartosc = wartosc;
    w.pogrubiona = pogrubiona;
    w.akapity = akapity;
    return w;
}

RodzajDokumentu rodzaj(int numer, const QString& podpisOkna, const QString& tytul, int kolumna)
{
    // numer must equal the kind's place in rodzaje() counted from 1, because RodzajDokumentuNr
    // indexes the array with numer - 1.
    RodzajDokumentu r;
    r.numer = numer;
    r.podpisOkna = podpisOkna;
    r.tytul = tytul;
    r.kolumnaEtykiet = kolumna;
    return r;
}

// The signature caption shared by kinds 1, 2, 4, 5, 8 and 10; the other kinds set their own.
const QString PodpisLekarza = QStringLiteral("czytelny podpis i pieczątka lekarza");
// Caption of every ICD10 dictionary button, so all diagnosis buttons read the same.
const QString IcdRozpoznanie = QStringLiteral("Rozpoznanie");

RodzajDokumentu zaswiadczenie()
{
    RodzajDokumentu r = rodzaj(1, QStringLiteral("Zaświadczenie lekarskie"),
                               QStringLiteral("Zaświadczenie lekarskie"), 0);
    // Kind 1 uses column 0 throughout, so every caption sits above its field.
    r.pola = {
        tytul(r.tytul),
        odstepy(memo(QStringLiteral("ROZ"), QStringLiteral("Rozpoznanie"), 0, 50,
                     QStringLiteral("ICD10"), IcdRozpoznanie),
                0, 2),
        memo(QStringLiteral("ZL_C"), QStringLiteral("Cel wydania zaświadczenia"), 0, 160,
             QStringLiteral("ZL_CEL"), QStringLiteral("Cel wydania zaświadczenia")),
    };
    // Each {NAME} must match a field name in pola; WypelnijWzor replaces {ROZ} with the value of
    // field ROZ.
    r.tresc = {
        wiersz(QStringLiteral("Rozpoznanie: "), QStringLiteral("{ROZ}"), true, false),
        wiersz(QStringLiteral("Cel wydania zaświadczenia: "), QStringLiteral("{ZL_C}"), true,
               false),
    };
    r.podpisLekarza = PodpisLekarza;
    return r;
}

RodzajDokumentu kartaInformacyjna()
{
    // L is the label column width shared by most of this kind's fields; the title and the general
    // memo keep 0 and so have captions above.
    constexpr int L = 200;
    RodzajDokumentu r =
        rodzaj(2, QStringLiteral("Karta informacyjna"), QStringLiteral("Karta informacyjna"), L);
    r.pola = {
        tytul(r.tytul),
        memo(QStringLiteral("KI_O"), QString(), 0, 100, QStringLiteral("KI_OGOLNE"),
             QStringLiteral("Karta informacyjna")),
        data(QStringLiteral("KI_LOD"), QStringLiteral("Leczony w dniach od:"), L,
             Poczatek::Dzisiaj),
        data(QStringLiteral("KI_LDO"), QStringLiteral("do:"), L, Poczatek::Jutro),
        kody(edycja(QStringLiteral("ROZICD10"), QStringLiteral("Rozpoznanie ICD-10:"), L,
                    QStringLiteral("ICD10"), IcdRozpoznanie)),
        memo(QStringLiteral("KI_ROZK"), QStringLiteral("Rozpoznanie kliniczne:"), L, 60,
             QStringLiteral("ROZ_KLINICZNE"), QStringLiteral("Rozpoznanie kliniczne")),
        memo(QStringLiteral("KI_LECZ"), QStringLiteral("Leczenie:"), L, 60,
             QStringLiteral("LECZENIE"), QStringLiteral("Leczenie")),
        memo(QStringLiteral("KI_ZL"), QStringLiteral("Zalecenie lekarskie:"), L, 60,
             QStringLiteral("ZALECENIA"), QStringLiteral("Zalecenia lekarskie")),
        edycja(QStringLiteral("KI_DK"), QStringLiteral("Data kontroli:"), L,
               QStringLiteral("DATA_KONTROLI"), QStringLiteral("Data kontroli"), 150),
    };
    r.tresc = {
        wiersz(QString(), QStringLiteral("{KI_O}"), false, true),
        wiersz(QStringLiteral("Leczony w dniach: "), QStringLiteral("od {KI_LOD} do {KI_LDO}"),
               true, false),
        wiersz(QStringLiteral("Rozpoznanie ICD-10: "), QStringLiteral("{ROZICD10}"), true, false),
        wiersz(QStringLiteral("Rozpoznanie kliniczne: "), QStringLiteral("{KI_ROZK}"), true, false),
        wiersz(QStringLiteral("Leczenie: "), QStringLiteral("{KI_LECZ}"), true, false),
        wiersz(QStringLiteral("Zalecenie lekarskie: "), QStringLiteral("{KI_ZL}"), true, false),
        wiersz(QStringLiteral("Data kontroli: "), QStringLiteral("{KI_DK}"), true, false),
    };
    r.podpisLekarza = PodpisLekarza;
    return r;
}

RodzajDokumentu informacjaDlaLekarza()
{
    constexpr int L = 160;
    // The printed title differs from the window caption, being capitalised and without the Polish
    // diacritics.
    RodzajDokumentu r = rodzaj(3, QStringLiteral("Informacja dla lekarza kierującego/POZ"),
                               QStringLiteral("INFORMACJA DLA LEKARZA KIERUJACEGO/POZ"), L);
    // The specialty edit uses label column 300 rather than L and width 200, so it sits further
    // right than the other rows.
    PoleDokumentu specjalnosc =
        edycja(QStringLiteral("LK_SPEC"), QStringLiteral("Specjalność:"), 300,
               QStringLiteral("SPECJALNOSC"), QStringLiteral("Specjalności"), 200);
    // Starts hidden, and its dictionary button gets its own name, LK_SPEC_SB; the other buttons
    // are built without a name.
    specjalnosc.ukryte = true;
    specjalnosc.nazwaPrzycisku = QStringLiteral("LK_SPEC_SB");
    r.pola = {
        tytul(r.tytul),
        kody(edycja(QStringLiteral("ROZICD10"), QStringLiteral("Ostateczne rozp. (ICD-10):"), L,
                    QStringLiteral("ICD10"), IcdRozpoznanie)),
        memo(QStringLiteral("LK_OPIS"), QStringLiteral("Opis udzielonego świadczenia:"), L, 60,
             QStringLiteral("IDLK_OPIS_SW"), QStringLiteral("Opis udzielonego świadczenia")),
        lista(QStringLiteral("LK_WY"), QStringLiteral("Wytyczne:"), L,
              {QStringLiteral("wymaga dalszego leczenia w poradni specjalistycznej"),
               QStringLiteral("nie wymaga aktualnie leczenia w poradni specjalistycznej"),
               QStringLiteral("wydano skierowanie na hospitalizację")},
              -1),
        specjalnosc,
        odstepy(etykieta(QStringLiteral("Wskazówki dla lekarza kierującego:"), true), 4, 2),
        memo(QStringLiteral("LK_ZD"), QStringLiteral("1) w zakresie diagnostyki:"), L, 60,
             QStringLiteral("IDLK_ZD"), QStringLiteral("Wskazówki w zakresie diagnostyki")),
        memo(QStringLiteral("LK_FK"), QStringLiteral("2) w zakresie farmakoterapii:"), L, 60,
             QStringLiteral("IDLK_FARMAK"), QStringLiteral("Wskazówki w zakresie farmakoterapii")),
        memo(QStringLiteral("LK_IN"), QStringLiteral("3) inne:"), L, 60,
             QStringLiteral("IDLK_INNE"), QStringLiteral("Wskazówki w zakresie inne")),
    };
    // The chosen guideline is the label and the specialty is appended as the value, giving for
    // example "wymaga dalszego leczenia w poradni specjalistycznej" followed by " - kardiologia".
    WierszTresci wytyczne =
        wiersz(QStringLiteral("{LK_WY}"), QStringLiteral(" - {LK_SPEC}"), false, false);
    // With tylkoWypelniona, a blank LK_SPEC empties the whole value, so the row prints only the
    // guideline and no dangling " - ".
    wytyczne.tylkoWypelniona = true;
    // A spacer row whose label is two blanks and whose value is empty; it is reused between the
    // sections below.
    const WierszTresci odstep = wiersz(QStringLiteral("  "), QString(), true, true);
    r.tresc = {
        wiersz(QStringLiteral("Ostateczne rozpoznanie (wg ICD-10): "), QStringLiteral("{ROZICD10}"),
               true, false),
        odstep,
        wiersz(QStringLiteral("Opis udzielonego świadczenia (obejmuje wykonane badania):"),
               QStringLiteral("{LK_OPIS}"), true, true),
        odstep,
        wiersz(QStringLiteral("Wytyczne dotyczące dalszego postępowania medycznego:"), QString(),
               true, true),
        wytyczne,
        odstep,
        wiersz(QStringLiteral("Wskazówki dla lekarza kierującego:"), QString(), true, true),
        wiersz(QStringLiteral("1. w zakresie diagnostyki:"), QStringLiteral("{LK_ZD}"), false,
               true),
        wiersz(QStringLiteral("2. w zakresie farmakoterapii:"), QStringLiteral("{LK_FK}"), false,
               true),
        wiersz(QStringLiteral("3. inne:"), QStringLiteral("{LK_IN}"), false, true),
    };
    r.podpisLekarza = QStringLiteral("podpis i pieczątka wykonującego świadczenie");
    return r;
}

// Kinds 4 and 5 share their layout; the names of the unit, the request and
// the purpose differ.
QList<PoleDokumentu> rozpoznanieZKodem(int L)
{
    return {
        memo(QStringLiteral("ROZ"), QStringLiteral("Rozpoznanie: "), L, 60, QStringLiteral("ICD10"),
             IcdRozpoznanie),
        edycja(QStringLiteral("ROZICD10"), QStringLiteral("Kod ICD-10:"), L,
               QStringLiteral("ICD10"), IcdRozpoznanie),
    };
}

RodzajDokumentu pracownia()
{
    constexpr int L = 120;
    RodzajDokumentu r = rodzaj(4, QStringLiteral("Skierowanie do pracowni diagnostycznej"),
                               QStringLiteral("Skierowanie do pracowni diagnostycznej"), L);
    r.pola = {
        tytul(r.tytul),
        memo(QStringLiteral("PD_ROZK"), QStringLiteral("Nazwa pracowni:"), L, 60,
             QStringLiteral("PD_NAZWA"), QStringLiteral("Nazwa pracowni diagnostycznej")),
        edycja(QStringLiteral("PD_RB"), QStringLiteral("Rodzaj badania:"), L,
               QStringLiteral("PD_RODZ_BADANIA"), QStringLiteral("Rodzaj badania")),
    };
    // Appended after the unit and request fields, so the form order is: title, unit, request,
    // diagnosis, code, purpose, earlier tests.
    r.pola += rozpoznanieZKodem(L);
    // These two memos use column 0, which puts their captions above them, unlike the rows above.
    r.pola += {
        memo(QStringLiteral("PD_CB"), QStringLiteral("Cel badania (uzasadnienie):"), 0, 60,
             QStringLiteral("CEL_BADANIA"), QStringLiteral("Cel badania")),
        memo(QStringLiteral("PD_BW"), QStringLiteral("Badania dotychczas wykonane:"), 0, 60,
             QStringLiteral("BADANIA_WYKONANE"), QStringLiteral("Badania wykonane")),
    };
    r.tresc = {
        wiersz(QStringLiteral("Rozpoznanie: "), QStringLiteral("{ROZ}"), true, false),
        wiersz(QStringLiteral("Kod ICD-10: "), QStringLiteral("{ROZICD10}"), true, false),
        wiersz(QStringLiteral("Cel badania (uzasadnienie): "), QStringLiteral("{PD_CB}"), true,
               false),
        wiersz(QStringLiteral("Badania dotychczas wykonane: "), QStringLiteral("{PD_BW}"), true,
               false),
    };
    // The unit name and the requested test never appear in the body rows; ustawNaglowek copies
    // them into the printout's nazwaJednostki and prosba fields.
    r.naglowek = {{PoleNaglowka::NazwaJednostki, QStringLiteral("{PD_ROZK}")},
                  {PoleNaglowka::Prosba, QStringLiteral("{PD_RB}")}};
    r.podpisLekarza = PodpisLekarza;
    return r;
}

RodzajDokumentu poradnia()
{
    constexpr int L = 120;
    RodzajDokumentu r = rodzaj(5, QStringLiteral("Skierowanie do poradni specjalistycznej"),
                               QStringLiteral("Skierowanie do poradni specjalistycznej"), L);
    r.pola = {
        tytul(r.tytul),
        memo(QStringLiteral("PD_ROZK"), QStringLiteral("Nazwa poradni:"), L, 60,
             QStringLiteral("PS_NAZWA"), QStringLiteral("Nazwa poradni")),
        lista(QStringLiteral("PS_PO"), QStringLiteral("Prośba o:"), L,
              {QStringLiteral("poradę specjalistyczną"),
               QStringLiteral("objęcie leczeniem specjalistycznym")},
              0),
    };
    r.pola += rozpoznanieZKodem(L);
    r.pola += {
        memo(QStringLiteral("PS_CB"), QStringLiteral("Cel porady (uzasadnienie):"), 0, 60,
             QStringLiteral("CEL_PORADY"), QStringLiteral("Cel porady")),
        memo(QStringLiteral("PS_BW"), QStringLiteral("Badania dotychczas wykonane:"), 0, 60,
             QStringLiteral("BADANIA_WYKONANE"), QStringLiteral("Badania wykonane")),
    };
    r.tresc = {
        wiersz(QStringLiteral("Rozpoznanie: "), QStringLiteral("{ROZ}"), true, false),
        wiersz(QStringLiteral("Kod ICD-10: "), QStringLiteral("{ROZICD10}"), true, false),
        wiersz(QStringLiteral("Cel porady (uzasadnienie): "), QStringLiteral("{PS_CB}"), true,
               false),
        wiersz(QStringLiteral("Badania dotychczas wykonane: "), QStringLiteral("{PS_BW}"), true,
               false),
    };
    // Here the request comes from the PS_PO list, so the header gets the chosen item's text.
    r.naglowek = {{PoleNaglowka::NazwaJednostki, QStringLiteral("{PD_ROZK}")},
                  {PoleNaglowka::Prosba, QStringLiteral("{PS_PO}")}};
    r.podpisLekarza = PodpisLekarza;
    return r;
}

RodzajDokumentu laboratorium()
{
    constexpr int L = 160;
    RodzajDokumentu r = rodzaj(6, QStringLiteral("Skierowanie do laboratorium"),
                               QStringLiteral("Skierowanie do laboratorium"), L);
    r.pola = {
        tytul(r.tytul),
        memo(QStringLiteral("SL_NAZWA"), QStringLiteral("Nazwa laboratorium:"), L, 60,
             QStringLiteral("NAZWA_LAB"), QStringLiteral("Nazwa laboratorium")),
        memo(QStringLiteral("SL_LISTA"), QStringLiteral("Lista badań:"), L, 260,
             QStringLiteral("LAB_BADANIA"), QStringLiteral("Badania laboratoryjne")),
    };
    // The two rows whose label and value are single blanks add rows with no content; because the
    // label ends in a blank, GenerujDokument adds no extra space.
    r.tresc = {
        wiersz(QStringLiteral("Lista badań: "), QStringLiteral("{SL_LISTA}"), true, true),
        wiersz(QStringLiteral(" "), QStringLiteral(" "), false, false),
        wiersz(QStringLiteral(" "), QStringLiteral(" "), false, false),
    };
    // An empty pattern makes WypelnijWzor return "", so this kind always sets prosba to empty.
    r.naglowek = {{PoleNaglowka::NazwaJednostki, QStringLiteral("{SL_NAZWA}")},
                  {PoleNaglowka::Prosba, QString()}};
    r.podpisLekarza = QStringLiteral("czytelny podpis i pieczątka lekarza kierującego");
    return r;
}

RodzajDokumentu histopatologia()
{
    constexpr int L = 160;
    RodzajDokumentu r = rodzaj(7, QStringLiteral("Karta badania histopatologicznego"),
                               QStringLiteral("KARTA BADANIA HISTOPATOLOGICZNEGO"), L);
    PoleDokumentu wiek = edycja(QStringLiteral("KH_WIEK"), QStringLiteral("Wiek pacjenta:"), L);
    // Age and sex start from the patient record. An unknown age (Wiek() below 0) leaves the edit
    // empty.
    wiek.poczatek = Poczatek::WiekPacjenta;
    PoleDokumentu plec = edycja(QStringLiteral("KH_PLEC"), QStringLiteral("Płeć:"), L);
    plec.poczatek = Poczatek::PlecPacjenta;
    r.pola = {
        tytul(r.tytul),
        wiek,
        plec,
        etykieta(QString(), false),
        edycja(QStringLiteral("KH_MA"), QStringLiteral("Materiał (rodzaj):"), L,
               QStringLiteral("HISTOPAT_MATERIAL"), QStringLiteral("Materiał (rodzaj)")),
        edycja(QStringLiteral("KH_POB"), QStringLiteral("Pobrany przez D-ra:"), L,
               QStringLiteral("HISTOPAT_POBRANY"), QStringLiteral("Pobrany przez D-ra")),
        edycja(QStringLiteral("KH_UTRW"), QStringLiteral("Utrwalono w:"), L,
               QStringLiteral("HISTOPAT_UTRWALONO"), QStringLiteral("Utrwalono w")),
        memo(QStringLiteral("KH_DANE"),
             QStringLiteral("Dane kliniczne, początek, umiejscowienie, rozpoznanie, dzień cyklu "
                            "miesiączkowego:"),
             0, 120, QStringLiteral("HISTOPAT_DANE_KLINICZNE"), QStringLiteral("Dane kliniczne")),
        memo(QStringLiteral("KH_UWAGI"), QStringLiteral("Uwagi:"), 0, 60,
             QStringLiteral("HISTOPAT_UWAGI"), QStringLiteral("Badanie histopatologiczne")),
    };
    r.tresc = {
        wiersz(QStringLiteral("Dane kliniczne, początek, umiejscowienie, rozpoznanie, dzień cyklu "
                              "miesiączkowego: "),
               QStringLiteral("{KH_DANE}"), true, true),
        wiersz(QStringLiteral("Uwagi: "), QStringLiteral("{KH_UWAGI}"), true, true),
        wiersz(QStringLiteral(" "), QStringLiteral(" "), false, false),
        wiersz(QStringLiteral(" "), QStringLiteral(" "), false, false),
    };
    // Material, collector, fixative, age and sex go only into the printout's header fields; the
    // body keeps just the clinical data and remarks.
    r.naglowek = {{PoleNaglowka::Material, QStringLiteral("{KH_MA}")},
                  {PoleNaglowka::Pobral, QStringLiteral("{KH_POB}")},
                  {PoleNaglowka::Utrwalono, QStringLiteral("{KH_UTRW}")},
                  {PoleNaglowka::Wiek, QStringLiteral("{KH_WIEK}")},
                  {PoleNaglowka::Plec, QStringLiteral("{KH_PLEC}")}};
    r.podpisLekarza = QStringLiteral("pieczątka i podpis lekarza");
    return r;
}

RodzajDokumentu szpital()
{
    constexpr int L = 120;
    RodzajDokumentu r = rodzaj(8, QStringLiteral("Skierowanie do szpitala"),
                               QStringLiteral("Skierowanie do szpitala"), L);
    r.pola = {
        tytul(r.tytul),
        lista(QStringLiteral("SS_GDZIE"), QStringLiteral("Skierowanie do:"), L,
              {QStringLiteral("szpitala"), QStringLiteral("szpitala klinicznego"),
               QStringLiteral("instytutu")},
              0),
        memo(QStringLiteral("SS_NAZWA"), QStringLiteral("Nazwa jednostki:"), L, 60,
             QStringLiteral("SSZPITAL_NAZWA"), QStringLiteral("Nazwy jednostek")),
        memo(QStringLiteral("SS_ADRES"), QStringLiteral("Adres:"), L, 60,
             QStringLiteral("SSZPITAL_ADRES"), QStringLiteral("Adresy jednostek")),
        edycja(QStringLiteral("SS_NO"), QStringLiteral("Nazwa oddziału:"), L,
               QStringLiteral("SSZPITAL_NAZWA_ODDZIALU"), QStringLiteral("Nazwy oddziałów")),
        memo(QStringLiteral("ROZ"), QStringLiteral("Rozpoznanie: "), L, 100,
             QStringLiteral("ICD10"), IcdRozpoznanie),
        edycja(QStringLiteral("ROZICD10"), QStringLiteral("Kod ICD-10:"), L,
               QStringLiteral("ICD10"), IcdRozpoznanie),
        edycja(QStringLiteral("SS_TP"), QStringLiteral("Termin przyjęcia:"), L, QString(),
               QString(), 150),
    };
    r.tresc = {
        wiersz(QStringLiteral("Do {SS_GDZIE} "), QStringLiteral("{SS_NAZWA}"), false, false),
        wiersz(QStringLiteral("w "), QStringLiteral("{SS_ADRES}"), false, false),
        wiersz(QStringLiteral("Oddział: "), QStringLiteral("{SS_NO}"), false, false),
        wiersz(QStringLiteral("Rozpoznanie:  "), QStringLiteral("{ROZ}"), false, false),
        wiersz(QStringLiteral("Kod ICD-10:  "), QStringLiteral("{ROZICD10}"), false, false),
        wiersz(QStringLiteral("Termin uzgodnionego przybycia:  "), QStringLiteral("{SS_TP}"), false,
               false),
    };
    r.podpisLekarza = PodpisLekarza;
    return r;
}

RodzajDokumentu zgoda()
{
    constexpr int L = 130;
    RodzajDokumentu r =
        rodzaj(9, QStringLiteral("Zgoda na zabieg"), QStringLiteral("Zgoda na zabieg"), L);
    r.pola = {
        tytul(r.tytul),
        odstepy(memo(QStringLiteral("ROZ"), QStringLiteral("Rozpoznanie"), L, 50,
                     QStringLiteral("ICD10"), IcdRozpoznanie),
                0, 2),
        memo(QStringLiteral("ZNZ_ZGODA"), QStringLiteral("Zgoda na zabieg"), L, 120,
             QStringLiteral("ZNZ_ZGODA"), QStringLiteral("Zgoda na zabieg")),
        memo(QStringLiteral("ZNZ_OSWIADCZENIE"), QStringLiteral("Oświadczenie"), L, 120,
             QStringLiteral("ZNZ_OSWIADCZENIE"), QStringLiteral("Oświadczenie")),
        data(QStringLiteral("ZNZ_DATA"), QStringLiteral("Data zabiegu:"), L, Poczatek::Dzisiaj),
    };
    r.tresc = {
        wiersz(QStringLiteral("Rozpoznanie: "), QStringLiteral("{ROZ}"), true, false),
        wiersz(QStringLiteral("Zgoda na zabieg: "), QStringLiteral("{ZNZ_ZGODA}"), true, false),
        wiersz(QStringLiteral("Oświadczenie: "), QStringLiteral("{ZNZ_OSWIADCZENIE}"), true, false),
        wiersz(QStringLiteral("Data: "), QStringLiteral("{ZNZ_DATA}"), true, false),
    };
    // This kind is signed by the patient rather than the doctor.
    r.podpisLekarza = QStringLiteral("czytelny podpis pacjenta/pacjentki");
    return r;
}

RodzajDokumentu dowolny()
{
    // The default title is empty and TYT is built as a memo with its own dictionary instead of
    // through tytul(), so it has no starting text.
    RodzajDokumentu r = rodzaj(10, QStringLiteral("Dowolny dokument"), QString(), 0);
    r.pola = {
        memo(QStringLiteral("TYT"), QStringLiteral("Tytuł dokumentu"), 0, 60,
             QStringLiteral("DD_TYTUL"), QStringLiteral("Tytuł dokumentu")),
        memo(QStringLiteral("DD_TRESC"), QStringLiteral("Treść dokumentu"), 0, 250,
             QStringLiteral("DD_TRESC"), QStringLiteral("Treść dokumentu")),
    };
    // A single row with an empty label: the free text is the whole body.
    r.tresc = {wiersz(QString(), QStringLiteral("{DD_TRESC}"), true, false)};
    r.podpisLekarza = PodpisLekarza;
    return r;
}

const std::array<RodzajDokumentu, LiczbaRodzajowDokumentow>& rodzaje()
{
    // The ten builders run once, on first call, in numeric order, so position i holds kind i + 1;
    // the array size comes from LiczbaRodzajowDokumentow.
    static const std::array<RodzajDokumentu, LiczbaRodzajowDokumentow> wszystkie = {
        zaswiadczenie(), kartaInformacyjna(), informacjaDlaLekarza(), pracownia(),
        poradnia(),      laboratorium(),      histopatologia(),       szpital(),
        zgoda(),         dowolny(),
    };
    return wszystkie;
}

const QRegularExpression& wzorPola()
{
    // Matches a name of capital letters, digits and underscores in braces, capture group 1 being
    // the name; lower-case text in braces is left as it is. The pattern is compiled once.
    static const QRegularExpression wzor(QStringLiteral("\\{([A-Z0-9_]+)\\}"));
    return wzor;
}

QString wartoscWiersza(const WierszTresci& wiersz, const WartosciPol& wartosci)
{
    // For tylkoWypelniona rows, the loop stops at the first placeholder whose value is non-blank
    // after trimming; if none is found, including a pattern with no placeholders at all, the row's
    // value is "".
    if (wiersz.tylkoWypelniona) {
        bool cosJest = false;
        for (auto it = wzorPola().globalMatch(wiersz.wartosc); it.hasNext() && !cosJest;)
            cosJest = !trimText(wartosci(it.next().captured(1))).isEmpty();
        if (!cosJest)
            return QString();
    }
    return WypelnijWzor(wiersz.wartosc, wartosci);
}

void ustawNaglowek(TFormCreateWydruk& wydruk, const WartoscNaglowka& wartosc,
                   const WartosciPol& wartosci)
{
    // The pattern is filled first and then stored in the printout member chosen by pole; a kind
    // that lists no header value leaves that member untouched.
    const QString tekst = WypelnijWzor(wartosc.wzor, wartosci);
    switch (wartosc.pole) {
    case PoleNaglowka::NazwaJednostki:
        wydruk.nazwaJednostki = tekst;
        break;
    case PoleNaglowka::Prosba:
        wydruk.prosba = tekst;
        break;
    case PoleNaglowka::Material:
        wydruk.material = tekst;
        break;
    case PoleNaglowka::Pobral:
        wydruk.pobral = tekst;
        break;
    case PoleNaglowka::Utrwalono:
        wydruk.utrwalono = tekst;
        break;
    case PoleNaglowka::Wiek:
        wydruk.wiekPacjenta = tekst;
        break;
    case PoleNaglowka::Plec:
        wydruk.plecPacjenta = tekst;
        break;
    }
}

} // namespace

const RodzajDokumentu& RodzajDokumentuNr(int numer)
{
    const auto& wszystkie = rodzaje();
    if (numer < 1 || numer > LiczbaRodzajowDokumentow)
        return wszystkie.back();
    return wszystkie[numer - 1];
}

QString WartoscPoczatkowa(const PoleDokumentu& pole, const _PacjentInfo& pacjent, const QDate& dzis)
{
    // Dates use "dd-MM-yyyy", the same format WartoscPola returns, so a preset date and a
    // read-back date compare equal as text.
    switch (pole.poczatek) {
    case Poczatek::Pusty:
        return QString();
    case Poczatek::Tekst:
        return pole.tekst;
    case Poczatek::Dzisiaj:
        return dzis.toString(QStringLiteral("dd-MM-yyyy"));
    case Poczatek::Jutro:
        // addDays carries over month and year ends, so Jutro is always the next calendar day.
        return dzis.addDays(1).toString(QStringLiteral("dd-MM-yyyy"));
    case Poczatek::WiekPacjenta: {
        const int wiek = pacjent.Wiek();
        return wiek < 0 ? QString() : QString::number(wiek);
    }
    case Poczatek::PlecPacjenta:
        return pacjent.Plec();
    }
    // Reached only for a poczatek value outside the listed cases.
    return QString();
}

QString WypelnijWzor(const QString& wzor, const WartosciPol& wartosci)
{
    // Copies the text between matches unchanged and inserts the callback's value for each name;
    // values are not scanned again, so braces inside a value stay literal.
    QString wynik;
    qsizetype poczatek = 0;
    for (auto it = wzorPola().globalMatch(wzor); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        wynik += wzor.mid(poczatek, m.capturedStart() - poczatek);
        wynik += wartosci(m.captured(1));
        poczatek = m.capturedEnd();
    }
    // Appends the tail after the last match; with no placeholders, this returns the whole pattern,
    // and an empty pattern gives "".
    return wynik + wzor.mid(poczatek);
}

void GenerujDokument(TFormCreateWydruk& wydruk, const RodzajDokumentu& rodzaj,
                     const WartosciPol& wartosci, const _ReceptaWystawcaInfo& profil,
                     const _PacjentInfo& pacjent, bool bezPeselu)
{
    // Header values are set on the printout before NaglowekDokumentu is called.
    for (const WartoscNaglowka& wartosc : rodzaj.naglowek)
        ustawNaglowek(wydruk, wartosc, wartosci);
    // The title printed is the TYT field's value, whether TYT is the edit of kinds 1 to 9 or the
    // memo of kind 10.
    wydruk.NaglowekDokumentu(wartosci(QStringLiteral("TYT")), rodzaj.numer, profil, pacjent,
                             bezPeselu);
    for (const WierszTresci& wiersz : rodzaj.tresc) {
        // Labels can hold placeholders, as kind 3's {LK_WY} and kind 8's {SS_GDZIE} do.
        QString etykieta = WypelnijWzor(wiersz.etykieta, wartosci);
        const QString wartosc = wartoscWiersza(wiersz, wartosci);
        // The value is trimmed; one that continues its label's line keeps a
        // blank from it ("... specjalistycznej - kardiologia").
        if (!wiersz.akapity && !etykieta.isEmpty() && !etykieta.endsWith(u' ') &&
            !trimText(wartosc).isEmpty())
            etykieta += u' ';
        // Rows are added in table order; a row whose value comes out empty is still passed to
        // DodajPole.
        wydruk.DodajPole(etykieta, wartosc, wiersz.pogrubiona, wiersz.akapity);
    }
    // The footer takes the kind number and that kind's signature caption.
    wydruk.StopkaDokumentu(rodzaj.numer, rodzaj.podpisLekarza);
}
