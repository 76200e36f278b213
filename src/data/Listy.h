#pragma once

#include "data/BadaniaTyp.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QList>

// An ordered list owning copies of its records. Pobierz gives the stored
// record itself, so a window can change an entry in place.
template <typename T> class Lista
{
public:
    int Ilosc() const { return int(m_elementy.size()); }
    T& Pobierz(int index) { return m_elementy[index]; }
    const T& Pobierz(int index) const { return m_elementy.at(index); }
    void Dodaj(const T& element) { m_elementy.append(element); }
    void Usun(int index)
    {
        if (index >= 0 && index < m_elementy.size())
            m_elementy.removeAt(index);
    }
    void Wyczysc() { m_elementy.clear(); }

    auto begin() { return m_elementy.begin(); }
    auto end() { return m_elementy.end(); }
    auto begin() const { return m_elementy.cbegin(); }
    auto end() const { return m_elementy.cend(); }

private:
    QList<T> m_elementy;
};

class _ReceptyLista : public Lista<_ReceptaInfo>
{
public:
    int Niewydrukowane() const
    {
        int ile = 0;
        for (const _ReceptaInfo& recepta : *this)
            ile += recepta.druk ? 0 : 1;
        return ile;
    }
};

class _WystawcyLista : public Lista<_ReceptaWystawcaInfo>
{
public:
    // Index of the profile with that ids, or -1.
    int ZnajdzPoId(int ids) const
    {
        for (int i = 0; i < Ilosc(); ++i) {
            if (Pobierz(i).ids == ids)
                return i;
        }
        return -1;
    }
};

class _BadaniaTypyLista : public Lista<_BadaniaTyp>
{
public:
    // Index of the template with that idbadtyp, or -1.
    int ZnajdzPoId(int idbadtyp) const
    {
        for (int i = 0; i < Ilosc(); ++i) {
            if (Pobierz(i).idbadtyp == idbadtyp)
                return i;
        }
        return -1;
    }
};
