#pragma once

#include <QHash>
#include <QMap>
#include <QString>

// Prescription numbers in use: handed out by a pool or printed on a
// prescription. They are kept by kind (prefix, pool digits and type digit)
// as runs of sequence values, so a range of a million numbers costs one
// entry; check digits are left aside, as a number is the same whatever its
// check digit. Texts that are not 22 characters long, or whose first 21 are
// not all digits, are no numbers here.
class ZajeteNumery
{
public:
    // The kind (the prefix, pool digits and type digit read as one number)
    // and the sequence of a number; false for a text that is no number.
    static bool Klucz(const QString& numer, qint64& rodzaj, qint64& kolejny);

    void Dodaj(const QString& numer);
    void DodajZakres(qint64 rodzaj, qint64 od, qint64 doNumeru);
    void Dodaj(const ZajeteNumery& inne);

    bool Zawiera(const QString& numer) const;
    // How many of the sequence values od..doNumeru of the kind are in use.
    qint64 Ile(qint64 rodzaj, qint64 od, qint64 doNumeru) const;
    bool Pusty() const { return m_zakresy.isEmpty(); }

private:
    // kind -> first sequence value of a run -> its last; runs neither touch
    // nor overlap.
    QHash<qint64, QMap<qint64, qint64>> m_zakresy;
};
