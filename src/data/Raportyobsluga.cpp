#include "data/Raportyobsluga.h"

#include "platform/Text.h"

#include <QStringList>

KvzRaportForm gKvzRaportForm;

void resetKvzRaportForm()
{
    gKvzRaportForm.Wyczysc();
}

namespace
{

const QString KoniecWartosci = QStringLiteral("#@#");
const QString NowaLinia = QStringLiteral("\r\n");

// A value line "#@#" would end the value early and turn the rest of the text
// into wrong items, so such a line is written with one "#" more. To tell that
// apart from a value line that really was "#@##", every value line of "#@#"
// followed by one or more "#" gets one "#" more when written and loses one when
// read. Texts written before never hold a value line "#@#" (it could not be
// stored) and, in practice, none of "#@##" or longer, so they read as before.
bool WymagaZnakuUcieczki(QStringView linia)
{
    if (!linia.startsWith(KoniecWartosci))
        return false;
    for (const QChar znak : linia.mid(KoniecWartosci.size()))
        if (znak != u'#')
            return false;
    return true;
}

QString ZapiszLinieWartosci(QStringView linia)
{
    QString wynik = linia.toString();
    if (WymagaZnakuUcieczki(linia))
        wynik += u'#';
    return wynik;
}

QString WczytajLinieWartosci(const QString& linia)
{
    return linia.size() > KoniecWartosci.size() && WymagaZnakuUcieczki(linia) ? linia.chopped(1)
                                                                              : linia;
}

// Length of the line break starting at i (CR LF, CR or LF), 0 when none does.
qsizetype DlugoscKoncaLinii(QStringView tekst, qsizetype i)
{
    if (tekst[i] == u'\n')
        return 1;
    if (tekst[i] != u'\r')
        return 0;
    return i + 1 < tekst.size() && tekst[i + 1] == u'\n' ? 2 : 1;
}

// The lines of a text broken at CR LF, CR and LF; a break at the very end does
// not start another line.
QStringList Linie(const QString& tekst)
{
    QStringList linie;
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < tekst.size();) {
        const qsizetype dlugosc = DlugoscKoncaLinii(tekst, i);
        if (dlugosc == 0) {
            ++i;
            continue;
        }
        linie.append(tekst.mid(poczatek, i - poczatek));
        i += dlugosc;
        poczatek = i;
    }
    if (poczatek < tekst.size())
        linie.append(tekst.mid(poczatek));
    return linie;
}

// The value as it is, line breaks untouched, with the lines the reader would
// see escaped.
QString ZapiszWartosc(const QString& wartosc)
{
    const QStringView tekst(wartosc);
    QString wynik;
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < tekst.size();) {
        const qsizetype dlugosc = DlugoscKoncaLinii(tekst, i);
        if (dlugosc == 0) {
            ++i;
            continue;
        }
        wynik += ZapiszLinieWartosci(tekst.mid(poczatek, i - poczatek)) + tekst.mid(i, dlugosc);
        i += dlugosc;
        poczatek = i;
    }
    return wynik + ZapiszLinieWartosci(tekst.mid(poczatek));
}

QString ZlozWartosc(const QStringList& linie)
{
    if (linie.size() == 1)
        return linie.first();
    QString wartosc;
    for (const QString& linia : linie)
        wartosc += linia + NowaLinia;
    return wartosc;
}

} // namespace

void KvzRaportForm::Wyczysc()
{
    FItems.clear();
}

void KvzRaportForm::Dodaj(const KvzRaportItem& item)
{
    FItems.append(item);
}

int KvzRaportForm::Ilosc() const
{
    return int(FItems.size());
}

KvzRaportItem KvzRaportForm::Pobierz(int indeks) const
{
    return indeks >= 0 && indeks < FItems.size() ? FItems.at(indeks) : KvzRaportItem();
}

KvzRaportItem KvzRaportForm::Znajdz(const QString& nazwa) const
{
    for (const KvzRaportItem& item : FItems)
        if (item.nazwa == nazwa)
            return item;
    return KvzRaportItem();
}

QString KvzRaportForm::Wartosc(const QString& nazwa) const
{
    return trimText(Znajdz(nazwa).wartosc);
}

QString KvzRaportForm::ZapiszTekst() const
{
    QString tekst;
    for (const KvzRaportItem& item : FItems)
        tekst += item.nazwa + NowaLinia + ZapiszWartosc(item.wartosc) + NowaLinia + KoniecWartosci +
                 NowaLinia;
    return tekst;
}

void KvzRaportForm::WczytajTekst(const QString& tekst)
{
    Wyczysc();
    const QStringList linie = Linie(tekst);
    qsizetype i = 0;
    while (i < linie.size()) {
        const QString nazwa = linie.at(i++);
        QStringList wartosc;
        while (i < linie.size() && linie.at(i) != KoniecWartosci)
            wartosc.append(WczytajLinieWartosci(linie.at(i++)));
        if (i == linie.size())
            return; // no closing "#@#": an unfinished item
        ++i;
        Dodaj({nazwa, ZlozWartosc(wartosc)});
    }
}
