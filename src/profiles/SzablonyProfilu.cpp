/*
 * Supplies the non-widget side of the template list: five fixed name tables that lista turns into
 * QStringLists on request, a parser for typed names, and two writers that run their database steps
 * through wTransakcji, so a group insert or a batch delete either commits as a whole or is not
 * kept. gotowySzablon shapes each inserted row and gives the three endoscopies capitalised
 * printout names and their own captions. Both writers need DataModuleFak open. Whatever the
 * failure, its reason reaches the caller in blad.
 */
#include "profiles/SzablonyProfilu.h"

#include "data/BadaniaTyp.h"
#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "data/TransakcjaZapisu.h"
#include "platform/Text.h"

namespace
{

// The ready-made groups in the order of the group combo. Duplicates are part
// of the lists as they were always offered; the user trims them in the dialog.
const char16_t* const Endoskopowe[] = {
    u"Gastroskopia",
    u"Kolonoskopia",
    u"Sigmoidoskopia",
};

const char16_t* const Tomografia[] = {
    u"Angio TK głowy",
    u"Kardio TK",
    u"TK głowy",
    u"TK jamy brzusznej",
    u"TK klatki piersiowej",
    u"TK kości",
    u"TK kości skroniowej",
    u"TK kręgosłupa",
    u"TK kręgosłupa szyjnego",
    u"TK krtani",
    u"TK miednicy mniejszej",
    u"TK naczyń wieńcowych",
    u"TK oczodołów",
    u"TK specj. jamy brzusznej i miednicy mniejszej",
    u"TK stawu barkowego",
    u"TK łokciowego",
    u"TK kolanowego",
    u"TK skokowego",
    u"TK biodrowego",
    u"TK nadgarstka",
    u"TK szyi",
    u"TK twarzoczaszki",
    u"TK zatok",
};

const char16_t* const Rezonans[] = {
    u"Angio MR głowy",
    u"Mammografia MR",
    u"MR całego kręgosłupa - 3 odcinki",
    u"MR głowy",
    u"MR jamy brzusznej",
    u"MR kości ramienia",
    u"MR przedramienia",
    u"MR uda",
    u"MR podudzia",
    u"MR kręgosłupa - 2 odcinki",
    u"MR kręgosłupa 1 odcinek: szyjny",
    u"MR kręgosłupa 1 odcinek: piersiowy",
    u"MR kręgosłupa 1 odcinek: lędźwiowy",
    u"MR stawu skokowego",
    u"MR stawu łokciowego",
    u"MR stawów skroniowo-żuchwowych",
    u"MR stawu nadgarstka",
    u"MR stawów dłoni",
    u"MR stawów stopy",
    u"MR miednicy mniejszej",
    u"MR oczodołów",
    u"MR przysadki",
    u"MR stawu kolanowego",
    u"MR stawu barkowego",
    u"MR stawów biodrowych",
    u"MR szyi",
    u"MR krtani",
    u"MR śródpiersia",
    u"MR tkanek miękkich",
    u"MR twarzoczaszki",
    u"MR zatok",
    u"Urografia MR",
};

const char16_t* const Usg[] = {
    u"USG bioderek",
    u"USG ciąży",
    u"USG dłoni i nadgarstka",
    u"USG Doppler brzuszny-aorta",
    u"USG Doppler naczyń wątroby",
    u"USG Doppler narządu rodnego",
    u"USG Doppler tętnic",
    u"USG Doppler tętnic i żył",
    u"USG Doppler tętnic i żył podobojczykowych",
    u"USG Doppler tętnic i żył szyjnych",
    u"USG Doppler żył",
    u"USG Doppler żył podobojczykowych",
    u"USG Doppler żył szyjnych",
    u"USG Doppler tętnic nerkowych",
    u"USG echo serca płodu",
    u"USG grupy węzłów chłonnych",
    u"USG jamy brzusznej",
    u"USG jamy brzusznej i ukł. moczowego",
    u"USG jąder",
    u"USG klatki piersiowej",
    u"USG jam opłucnych",
    u"USG miednicy mniejszej",
    u"USG mięśni i tkanek miekkich",
    u"USG narządów rodnych transwaginalne",
    u"USG aorty",
    u"USG piersi",
    u"USG płodu",
    u"USG prostaty przez powłoki brzuszne",
    u"USG Prostaty transrektalne",
    u"USG przezciemiączkowe mózgu",
    u"USG serca",
    u"USG staw barkowy",
    u"USG staw biodrowy",
    u"USG staw kolanowy",
    u"USG staw łokciowy",
    u"USG staw skokowy",
    u"USG sutków",
    u"USG ścięgna Achillesa",
    u"USG ślinianek",
    u"USG tarczycy",
    u"USG tkanek miękkich",
    u"USG układu moczowego",
};

const char16_t* const Rtg[] = {
    u"RTG przewodu pokarmowego",
    u"Urografia",
    u"RTG czaszki",
    u"RTG jamy brzusznej",
    u"RTG kanału nerwu wzrokowego",
    u"RTG klatki piersiowej",
    u"RTG kości krzyżowej",
    u"RTG kości miednicy",
    u"RTG kości nosa",
    u"RTG kości ogonowej",
    u"RTG kości piętowej",
    u"RTG kości ramiennej",
    u"RTG kości udowej",
    u"RTG kręgosłupa lędźwiowego",
    u"RTG kręgosłupa piersiowego",
    u"RTG kręgosłupa piersiowo-lędźwiowego",
    u"RTG kręgosłupa szyjnego",
    u"RTG kręgów C1-C2",
    u"RTG krtani",
    u"RTG łopatki",
    u"RTG mostka",
    u"RTG nadgarstka",
    u"RTG nosogardła",
    u"RTG obojczyka",
    u"RTG obojczyków",
    u"RTG oczodołów",
    u"RTG oczodołów",
    u"RTG palca ręki",
    u"RTG palca stopy",
    u"RTG podstawy czaszki",
    u"RTG podudzi",
    u"RTG potylicy",
    u"RTG przedramienia",
    u"RTG rąk",
    u"RTG ręki",
    u"RTG ręki",
    u"RTG rzepek",
    u"RTG rzepki",
    u"RTG stawów barkowych",
    u"RTG stawów biodrowych",
    u"RTG stawów kolanowych",
    u"RTG stawów kolanowych",
    u"RTG stawów krzyżowo-biodrowych",
    u"RTG stawów łokciowych",
    u"RTG stawów mostkowo-obojczykowych",
    u"RTG stawów skokowych",
    u"RTG stawów skroniowo - żuchwowych",
    u"RTG stawu barkowego",
    u"RTG stawu biodrowego",
    u"RTG stawu kolanowego",
    u"RTG stawu łokciowego",
    u"RTG stawu skokowego",
    u"RTG stawu skokowego",
    u"RTG stopy",
    u"RTG stóp",
    u"RTG tarczycy",
    u"RTG twarzoczaszki",
    u"RTG uszu",
    u"RTG zatok obocznych nosa",
    u"RTG żeber",
    u"RTG żuchwy",
};

// Copies a table in its order, keeping duplicates, and reserves room from the array length N.
// Endoskopowe, for example, gives a list of 3.
template <std::size_t N> QStringList lista(const char16_t* const (&nazwy)[N])
{
    QStringList wynik;
    wynik.reserve(qsizetype(N));
    for (const char16_t* nazwa : nazwy)
        wynik.append(QString::fromUtf16(nazwa));
    return wynik;
}

const QString Icd10 = QStringLiteral("Rozpoznanie ICD-10");
const QString HistPat = QStringLiteral("Wycinek do badania hist-pat.");

// One ready-made template of the profile. The endoscopies print in capitals
// and carry the captions of their usual findings.
_BadaniaTyp gotowySzablon(int idProfilu, const QString& nazwa, std::array<QString, 3> pola)
{
    // nazwaSkrot keeps the name as given while nazwa is the printout name, so a list shows
    // "Gastroskopia" and the print shows "GASTROSKOPIA".
    QString naWydruku = nazwa;
    if (nazwa == QLatin1String("Gastroskopia")) {
        naWydruku = QStringLiteral("GASTROSKOPIA");
        // Gastroskopia replaces all three captions and ignores pola. Kolonoskopia and
        // Sigmoidoskopia replace only the first two, so the third caption typed in the dialog
        // stays.
        pola = {QStringLiteral("Test urazowy na Helicobacter pylori"), HistPat, Icd10};
    } else if (nazwa == QLatin1String("Kolonoskopia") || nazwa == QLatin1String("Sigmoidoskopia")) {
        naWydruku = nazwa.toUpper();
        pola[0] = HistPat;
        pola[1] = Icd10;
    }
    _BadaniaTyp typ;
    typ.id_profil = idProfilu;
    typ.nazwaSkrot = nazwa;
    typ.nazwa = naWydruku;
    typ.pole1 = pola[0];
    typ.pole2 = pola[1];
    typ.pole3 = pola[2];
    // Every ready-made template is active and takes photographs, whichever group it came from.
    typ.zdjecia = true;
    typ.aktywne = true;
    return typ;
}

// Runs krok inside a transaction on the practice file: committed when it
// succeeds, rolled back otherwise.
template <typename Krok> bool wTransakcji(QString& blad, Krok krok)
{
    blad.clear();
    // Checked before any TransakcjaZapisu is built, so a closed connection yields a fixed message
    // and no database call.
    if (!DataModuleFak || !DataModuleFak->ADOBaza.isOpen()) {
        blad = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    TransakcjaZapisu transakcja(DataModuleFak->ADOBaza.database());
    if (!transakcja.rozpoczeta()) {
        blad = DataModuleFak->OpiszBlad(transakcja.bladSql());
        return false;
    }
    // A failing step takes its reason from OstatniBlad, while a failing commit takes it from the
    // transaction's own SQL error. True comes only through a successful zatwierdz.
    if (!krok())
        blad = DataModuleFak->OstatniBlad();
    else if (transakcja.zatwierdz())
        return true;
    else
        blad = DataModuleFak->OpiszBlad(transakcja.bladSql());
    return false;
}

} // namespace

QString NazwaProfilu(int id)
{
    // ZnajdzPoId gives a negative index when no profile in gProfile has that id.
    const int indeks = gProfile.ZnajdzPoId(id);
    return indeks < 0 ? QStringLiteral("?") : gProfile.Pobierz(indeks).PROFIL_NAZWA;
}

QStringList WbudowaneSzablony(int grupa)
{
    // The cases follow the group combo's indices. 0, 6 and anything else fall to the default and
    // give an empty list.
    switch (grupa) {
    case 1:
        return lista(Endoskopowe);
    case 2:
        return lista(Tomografia);
    case 3:
        return lista(Rezonans);
    case 4:
        return lista(Usg);
    case 5:
        return lista(Rtg);
    default:
        return {};
    }
}

QStringList NazwyZListy(const QString& tekst)
{
    QStringList nazwy;
    // Trimming the whole text drops blank lines at both ends, and each line is trimmed again. For
    // example, "  TK zatok \n\n MR szyi" gives "TK zatok" and "MR szyi".
    for (const QString& linia : trimText(tekst).split(u'\n')) {
        const QString nazwa = trimText(linia);
        // A template without a name could be neither found nor told apart.
        if (!nazwa.isEmpty())
            nazwy.append(nazwa);
    }
    return nazwy;
}

bool DodajGotoweSzablony(int idProfilu, const QStringList& nazwy,
                         const std::array<QString, 3>& pola, QList<int>& dodane, QString& blad)
{
    dodane.clear();
    QList<int> nowe;
    // Ids are collected in nowe and copied to dodane only after the commit, so a rolled-back
    // insert never hands out ids of rows that were not kept.
    const bool ok = wTransakcji(blad, [&] {
        for (const QString& nazwa : nazwy) {
            // Names are trimmed again here, so untrimmed input is still stored trimmed. Empty
            // names are not filtered out here; NazwyZListy drops them.
            _BadaniaTyp typ = gotowySzablon(idProfilu, trimText(nazwa), pola);
            // The first failed insert ends the loop, the remaining names are not tried, and the
            // whole group is undone.
            if (!DataModuleFak->ZapiszTypBadania(typ))
                return false;
            nowe.append(typ.idbadtyp);
        }
        return true;
    });
    if (ok)
        dodane = nowe;
    return ok;
}

bool UsunSzablony(const QList<int>& idSzablonow, int& zachowane, QString& blad)
{
    // Counted in a local so that a failure can report zero: for ids 4, 7 and 9 where only 7 is
    // used by an examination, success gives zachowane 1.
    int ileZachowanych = 0;
    const bool ok = wTransakcji(blad, [&] {
        for (int id : idSzablonow) {
            bool zachowany = false;
            if (!DataModuleFak->UsunNieuzywanyTypBadania(id, zachowany))
                return false;
            if (zachowany)
                ++ileZachowanych;
        }
        return true;
    });
    zachowane = ok ? ileZachowanych : 0;
    return ok;
}
