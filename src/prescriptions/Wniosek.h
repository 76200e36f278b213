#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One pad ("bloczek") of prescription numbers from the payer's number file.
class _Bloczek
{
public:
    int lp = 0;
    QString numerOd;
    QString numerDo;
    int liczba = 0;
    // The numbers one by one; empty when the file gives only the range.
    QStringList numery;
};

// A number file as read: the doctor it was issued for and its pads in file
// order. format: 1 root "komunikat", 2 "recepty", 3 "wydruk", -1 unknown.
class _Wniosek
{
public:
    int format = -1;
    int id = 0;
    QString nrUmowy;
    QString kodLekarza;
    QString nrPrawa;
    QString pesel;
    QString nazwisko;
    QString imiona;
    QList<_Bloczek> bloczki;

    void Wyczysc() { *this = _Wniosek(); }
    void DodajBloczek(const _Bloczek& bloczek) { bloczki.append(bloczek); }
    int IloscBloczkow() const { return int(bloczki.size()); }
};

// The number of prescriptions in all pads.
qint64 SumaBloczkow(const _Wniosek& wniosek);
