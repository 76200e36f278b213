/*
 * Carries the form fields of one drug between a _LekInfo and the editor. ZLeku fills the fields,
 * Sprawdz checks them against the prescription they go on, and ZapiszDo writes them back, clearing
 * whatever the drug's kind does not use. Whether the Rpw or the Rp rules apply is decided by the
 * prescription, not by the drug.
 */
#include "prescriptions/PolaLeku.h"

#include "data/LekInfo.h"
#include "data/ReceptaInfo.h"

namespace
{

const QString JedenLekRpw = QStringLiteral(
    "Na jednej recepcie Rpw może być tylko jeden lek psychotropowy! Usuń inne leki.");
const QString WpiszIlosc = QStringLiteral("Wpisz słownie całkowitą ilość substancji chemicznej!");

// n is the prescription's drug count, and nowy tells adding a drug from editing one. Adding to an
// Rpw that already has a drug fails, and so does editing one that holds two or more, so an Rpw
// keeps a single drug.
QString sprawdzRpw(const PolaLeku& p, bool nowy, int n)
{
    if (nowy && n > 0)
        return JedenLekRpw;
    // A compounded drug hides the dosage, the amount in words and the dose
    // boxes: what is hidden cannot be asked for, or such an Rpw could never
    // be written.
    if (!p.receptura) {
        if (p.dawkowanie.isEmpty())
            return QStringLiteral("Wypełnij pole [Dawkowanie]");
        if (p.iloscSubstancji.isEmpty())
            return WpiszIlosc;
        if (p.przekroczonaDJ && p.dawkaJednorazowa.isEmpty())
            return QStringLiteral("Wpisz słownie maksymalną dawkę jednorazową!");
        if (p.przekroczonaDD && p.dawkaDobowa.isEmpty())
            return QStringLiteral("Wpisz słownie maksymalną dawkę dobową!");
    }
    // Checked after the fields, so an edited Rpw that also has empty required fields reports those
    // first.
    if (!nowy && n >= 2)
        return JedenLekRpw;
    return QString();
}

QString sprawdzRp(const PolaLeku& p, bool nowy, int n, bool maSpecjalny)
{
    const bool specjalny = p.receptura || p.psychotrop;
    // A prescription that already holds a compounded or psychotropic drug takes no more drugs, and
    // a new special drug needs a prescription with no drugs on it.
    if (nowy && maSpecjalny)
        return QStringLiteral("Na recepcie jest już jeden lek recepturowy lub psychotropowy! "
                              "Nie można dodać innych.");
    if (nowy && n > 0 && specjalny)
        return QStringLiteral("Na recepcie są już leki! Na recepcie może być tylko jeden lek "
                              "psychotropowy lub recepturowy.");
    if (!nowy && n >= 2 && maSpecjalny)
        return QStringLiteral("Na recepcie jest już jeden lek psychotropowy lub recepturowy!");
    if (!nowy && n >= 2 && specjalny)
        return QStringLiteral(
            "Na recepcie może być tylko jeden lek recepturowy lub psychotropowy!");
    // At most five drugs: with n = 5 a sixth cannot be added, while editing one of the five still
    // passes.
    if (nowy && n >= 5)
        return QStringLiteral("Na recepcie jest już pięć leków.");
    // A psychotropic drug on Rp still needs the amount in words, unless it is compounded.
    if (p.psychotrop && !p.receptura && p.iloscSubstancji.isEmpty())
        return WpiszIlosc;
    return QString();
}

} // namespace

const QStringList& PoziomyOdplatnosci()
{
    static const QStringList poziomy = {QStringLiteral("B"), QStringLiteral("R"),
                                        QStringLiteral("30%"), QStringLiteral("50%"),
                                        QStringLiteral("100%")};
    return poziomy;
}

QString PoziomOdplatnosci(const QString& tekst)
{
    // Anything not in the list, an empty text included, becomes "100%".
    return PoziomyOdplatnosci().contains(tekst) ? tekst : QStringLiteral("100%");
}

PolaLeku PolaLeku::ZLeku(const _LekInfo& lek)
{
    PolaLeku p;
    p.nazwa = lek.nazwa;
    p.dawkowanie = lek.Dawakowanie;
    p.postac = lek.Postac;
    p.dawka = lek.Dawka;
    p.iloscWOpakowaniu = lek.IloscWOpakowaniu;
    p.jednostkaMiary = lek.JednostkaMiary;
    p.ilosc = lek.Ilosc;
    p.nieZamieniac = lek.NieZamieniac;
    p.cito = lek.cCito;
    p.trescReceptury = lek.trescRecptury;
    p.receptura = lek.receptura;
    p.psychotrop = lek.psychotrop;
    p.iloscSubstancji = lek.calkowitaIloscSubstT;
    p.dawkaJednorazowa = lek.DawkaJednorazowa;
    // A stored dose in words marks that dose as exceeded, so the box shows as ticked.
    p.przekroczonaDJ = !lek.DawkaJednorazowa.isEmpty();
    p.dawkaDobowa = lek.DawkaDobowa;
    p.przekroczonaDD = !lek.DawkaDobowa.isEmpty();
    p.odplatnosc = PoziomOdplatnosci(lek.odplatnosc);
    return p;
}

QString PolaLeku::Sprawdz(const _ReceptaInfo& recepta, bool nowy) const
{
    if (nazwa.isEmpty())
        return QStringLiteral("Wypełnij pole [Nazwa leku]");
    const int n = recepta.LiczbaLekow();
    const QString blad = recepta.JestRpw() ? sprawdzRpw(*this, nowy, n)
                                           : sprawdzRp(*this, nowy, n, recepta.MaLekSpecjalny());
    if (!blad.isEmpty())
        return blad;
    // A compounded drug is described by its text, so it needs no quantity.
    if (!receptura && ilosc.isEmpty())
        return QStringLiteral("Wypełnij pole [Ilość leku]");
    return QString();
}

void PolaLeku::ZapiszDo(_LekInfo& lek, bool rpw) const
{
    lek.nazwa = nazwa;
    lek.Dawakowanie = dawkowanie;
    lek.Postac = postac;
    lek.Dawka = dawka;
    lek.IloscWOpakowaniu = iloscWOpakowaniu;
    lek.JednostkaMiary = jednostkaMiary;
    lek.Ilosc = ilosc;
    lek.NieZamieniac = nieZamieniac;
    lek.cCito = cito;
    lek.receptura = receptura;
    // Every drug on an Rpw is stored as psychotropic; on Rp, only a drug marked psychotropic that
    // is not compounded.
    lek.psychotrop = rpw || (psychotrop && !receptura);
    lek.calkowitaIloscSubstT = iloscSubstancji;
    lek.trescRecptury = trescReceptury;
    lek.DawkaJednorazowa = przekroczonaDJ ? dawkaJednorazowa : QString();
    lek.DawkaDobowa = przekroczonaDD ? dawkaDobowa : QString();
    lek.odplatnosc = odplatnosc;
    // A compounded drug keeps only its name, compound text, cito, fee level and the two flags. Any
    // other drug loses the compound text and cito.
    if (receptura) {
        for (QString* pole :
             {&lek.Dawakowanie, &lek.Postac, &lek.Dawka, &lek.IloscWOpakowaniu, &lek.JednostkaMiary,
              &lek.Ilosc, &lek.calkowitaIloscSubstT, &lek.DawkaJednorazowa, &lek.DawkaDobowa})
            pole->clear();
        lek.NieZamieniac = false;
    } else {
        lek.trescRecptury.clear();
        lek.cCito = false;
    }
    // Doses in words belong to Rpw alone. On Rp the amount in words stays only for a psychotropic
    // drug: a drug with psychotrop set and receptura clear keeps calkowitaIloscSubstT.
    if (!rpw) {
        lek.DawkaJednorazowa.clear();
        lek.DawkaDobowa.clear();
        if (!psychotrop)
            lek.calkowitaIloscSubstT.clear();
    }
}
