#pragma once

#include "data/DocFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The documents attached to one examination, in the order they were added.
// DoTekstu/ZTekstu give the form kept in D_BADANIA.DOKUMENTY: per document
// the items "#DOK#", "#" + nazwa, "#" + data, "#" + plik, joined with "$".
class P_DocFiles
{
public:
    int Ilosc() const { return int(m_pliki.size()); }
    P_DocFile& Pobierz(int index) { return m_pliki[index]; }
    const P_DocFile& Pobierz(int index) const { return m_pliki.at(index); }
    void Dodaj(P_DocFile dokument);
    void Usun(int index);

    QString DoTekstu() const;
    void ZTekstu(const QString& tekst);

private:
    static QString zacytuj(const QString& element);
    static QStringList podziel(const QString& tekst);
    static QString bezZnacznika(const QStringList& elementy, qsizetype index);

    QList<P_DocFile> m_pliki;
};
