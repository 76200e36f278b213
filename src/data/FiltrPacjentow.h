#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// What the patient base's filter fields let through, turned into the
// condition and the order ListaPacjentow lists D_PACJENT by.
struct FiltrPacjentow {
    QString pesel;      // the start of the PESEL
    QString nazwisko;   // a part of the surname
    QString dataUr;     // a part of the birth date as stored
    QDate dzienBadania; // patients examined that day; invalid for any

    // The WHERE condition; its values go to wartosci, in order.
    QString Warunek(QVariantList& wartosci) const;

    // The ORDER BY clause of a click on the header of pole (a column of
    // D_PACJENT): each column sorts by its own indexed key, equal values by
    // idp. Empty for a column the list does not sort by.
    static QString Porzadek(const QString& pole, bool malejaco);
};
