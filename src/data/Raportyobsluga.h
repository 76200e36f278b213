#pragma once

#include "data/KvzRaportItem.h"

#include <QList>
#include <QString>

// The values of an examination window's saved controls, kept in D_BADANIA.opis
// as one text. Each item is written as its name, its value (which may span
// several lines) and a line "#@#", every line ending in CR LF.
//
// Filling the list from a window and restoring a window from it needs widgets:
// see Obsluz in RaportyobslugaOkna.h.
class KvzRaportForm
{
public:
    void Wyczysc();
    void Dodaj(const KvzRaportItem& item);
    int Ilosc() const;
    // An empty item for an index outside the list.
    KvzRaportItem Pobierz(int indeks) const;

    // The first item of that exact name (case-sensitive); an empty item when
    // there is none.
    KvzRaportItem Znajdz(const QString& nazwa) const;
    // The value Znajdz gives, trimmed; "" when there is none.
    QString Wartosc(const QString& nazwa) const;

    QString ZapiszTekst() const;
    // Replaces the list by the items of the text. Lines may end in CR LF, CR or
    // LF; an item the text leaves without its closing "#@#" is dropped.
    void WczytajTekst(const QString& tekst);

private:
    QList<KvzRaportItem> FItems;
};

// The program's one list; every user reloads it from an examination's text
// before use.
extern KvzRaportForm gKvzRaportForm;

void resetKvzRaportForm();
