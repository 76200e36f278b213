/*
 * Chooses the printer and paper bin of a prescription print job through the Cups wrapper. Ustaw
 * turns a bin name into its value and option with ZnajdzPodajnik, and UstawDrukarke stores them.
 * Drukuj, called after these, passes the bin as an option of that one job.
 */
#include "prescriptions/PodajnikiObsluga.h"

bool PO_Podajniki::PobierzPodajniki(const QString& drukarka, QList<Cups::Podajnik>& lista)
{
    lista.clear();
    if (drukarka.isEmpty())
        return false;
    QString opcja, blad;
    // A printer that answers but lists no bins counts as a failure.
    return Cups::Podajniki(drukarka, lista, opcja, blad) && !lista.isEmpty();
}

bool PO_Podajniki::ZnajdzPodajnik(const QString& drukarka, const QString& nazwa, QString& wartosc,
                                  QString* opcja)
{
    QList<Cups::Podajnik> lista;
    QString jakaOpcja, blad;
    if (!Cups::Podajniki(drukarka, lista, jakaOpcja, blad))
        return false;
    for (const Cups::Podajnik& p : lista) {
        if (p.nazwa == nazwa) {
            wartosc = p.wartosc;
            if (opcja)
                *opcja = jakaOpcja;
            return true;
        }
    }
    return false;
}

bool PO_Podajniki::UstawDrukarke(const QString& nazwaDrukarki, const QString& wartoscPodajnika,
                                 const QString& opcjaPodajnika)
{
    zmienionoDrukarke = false;
    // drukarka is stored before the printer is checked, so on false the new name stays while
    // podajnik and opcja keep their earlier values.
    drukarka = nazwaDrukarki;
    if (!Cups::JestDrukarka(nazwaDrukarki))
        return false;
    podajnik = wartoscPodajnika;
    // With no bin value the option name is dropped too, so Drukuj adds no bin option.
    opcja = wartoscPodajnika.isEmpty() ? QString() : opcjaPodajnika;
    poprzedniPodajnik.clear();
    return true;
}

bool PO_Podajniki::Ustaw(const QString& nazwaDrukarki, const QString& nazwaPodajnika)
{
    if (nazwaPodajnika.isEmpty())
        return UstawDrukarke(nazwaDrukarki, QString());
    QString wartosc, jakaOpcja;
    if (!ZnajdzPodajnik(nazwaDrukarki, nazwaPodajnika, wartosc, &jakaOpcja))
        return false;
    return UstawDrukarke(nazwaDrukarki, wartosc, jakaOpcja);
}

void PO_Podajniki::Przywroc()
{
    poprzedniPodajnik.clear();
}

int PO_Podajniki::Drukuj(const QString& plik, const QString& tytul, QString& blad) const
{
    Cups::Opcje opcje;
    if (!podajnik.isEmpty() && !opcja.isEmpty())
        opcje.append({opcja, podajnik});
    return Cups::Drukuj(drukarka, plik, tytul, opcje, blad);
}
