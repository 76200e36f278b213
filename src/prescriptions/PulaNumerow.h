#pragma once

#include "data/Listy.h"
#include "prescriptions/ZajeteNumery.h"

#include <QString>
#include <QStringList>

// One pool of prescription numbers (a row of the pool table). A range pool hands out
// every number from numerP to numerO that differs only in the sequence part;
// a list pool (REC_LISTA not empty) hands out exactly the listed numbers, in
// list order, each with its check digit corrected. numerB is the number
// handed out last, empty while none was.
class _PulaNumerow
{
public:
    int idpuli = -1;
    QString numerP;
    QString numerO;
    QString numerB;
    bool aktywna = true;
    QStringList REC_LISTA;
    // Numbers of the pool in use elsewhere (handed out by another pool, on a
    // prescription): the pool passes over them, so they are not free. Filled
    // by the pool storage; empty for a pool typed in.
    ZajeteNumery zajete;

    // A pool from the three numbers and the stored REC_LISTA text; active.
    // A number listed twice is handed out once: the repeat is dropped, and a
    // last number that was a repeat gives way to the last one kept.
    static _PulaNumerow UtworzZNumerow(const QString& numerP, const QString& numerO,
                                       const QString& numerB, const QString& recLista);

    // The stored REC_LISTA text: items separated by commas (also by blanks
    // and control characters), an item in double quotes taken without them.
    static QStringList PodzielListe(const QString& tekst);
    static QString ZlaczListe(const QStringList& numery);
    // Drops every repeat of a number (its check digit aside), keeping its
    // first place; gives how many were dropped.
    static int UsunPowtorzenia(QStringList& numery);

    bool JestLista() const { return !REC_LISTA.isEmpty(); }
    // "" and "Rp" want the type digit '8', "Rpw" the digit '9'.
    bool PasujeDoTypu(const QString& typ) const;
    // The sequence part of a number; 0 when it is not a number.
    static qint64 NumerKolejny(const QString& numer);
    // The pool's number for a sequence value, with its check digit.
    QString ZbudujNumer(qint64 kolejny) const;

    // Counts as texts: "?" when the pool's numbers do not allow counting.
    QString Rozmiar() const;
    // The numbers after numerB, less those in zajete.
    QString DoUzycia() const;
    // How many numbers the pool has handed out (up to numerB); -1 when its
    // numbers do not allow counting.
    qint64 IleWydanych() const;
    // The line the issuing window lists the pool by.
    QString Opis() const;

    // Whether the pool has handed out that number already (it lies at or
    // before numerB). Numbers are compared without their check digit. A list
    // pool whose numerB is not on its list counts every listed number given.
    bool Wydany(const QString& numer) const;
    // Adds the numbers the pool has handed out, or all its numbers, to z.
    void DodajWydane(ZajeteNumery& z) const;
    void DodajNumery(ZajeteNumery& z) const;
    // Whether some number of the pool is in z.
    bool MaNumerZ(const ZajeteNumery& z) const;

    // numerB to the next free number; false, with nothing changed, when none.
    bool NastepnyNumer();
    // numerB one number back; false, with nothing changed, when it cannot.
    bool CofnijNumer();

private:
    // The kind of the numbers a range pool builds, as ZajeteNumery keys it;
    // -1 when its first number is none.
    qint64 rodzaj() const;
};

// The pools one profile may take numbers from, in the order they were read.
// Every operation gives its message through komunikat for the caller to show.
// With NadrukRecept on, prescriptions carry no numbers: every operation
// succeeds with an empty number.
class _PulaNumerowLista : public Lista<_PulaNumerow>
{
public:
    // Index of the pool with that idpuli, or -1.
    int ZnajdzPoId(int idpuli) const;
    // A number has gone out: no pool of the list counts it as free any more.
    void OznaczWykorzystany(const QString& numer);

    // Whether some active pool still has a number of that type; no pool moves.
    bool SprawdzPuleDlaTypu(const QString& typ, QString& komunikat) const;
    // Advances the first active pool of the type that has a free number.
    // idPuli is left alone when no number is needed.
    bool PobierzNumerRecepty(const QString& typ, QString& numer, int& idPuli, QString& komunikat);
    // Advances the pool with that id, active or not, whatever its type.
    bool PobierzNumerZPuli(int idPuli, QString& numer, QString& komunikat);
};

// Keeps a copy of a pool list and puts it back when it goes out of scope,
// unless Zatwierdz() was called: numbers taken in a transaction that is then
// rolled back return to the pools in memory as well.
class ZachowanePule
{
public:
    explicit ZachowanePule(_PulaNumerowLista& pule) : m_pule(pule), m_kopia(pule) {}
    ~ZachowanePule()
    {
        if (!m_zatwierdzone)
            m_pule = m_kopia;
    }
    ZachowanePule(const ZachowanePule&) = delete;
    ZachowanePule& operator=(const ZachowanePule&) = delete;

    void Zatwierdz() { m_zatwierdzone = true; }

private:
    _PulaNumerowLista& m_pule;
    _PulaNumerowLista m_kopia;
    bool m_zatwierdzone = false;
};
