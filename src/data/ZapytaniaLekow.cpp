/*
 * Builds the SQL for each drug source from fixed column lists. Kolumny gives each kind's columns,
 * Tabela its table, Sortowanie an order clause for a shown column, and ZbudujZapytanie joins these
 * with LIKE conditions whose texts go in as bound values. BrakujacaKolumna checks the same column
 * lists against the table's real columns, so a file lacking one can be caught before the query
 * runs. Column names taken from the lists are put in brackets, and Recepturowy is the only listed
 * column computed rather than read as it is.
 */
#include "data/ZapytaniaLekow.h"

#include "platform/DatabaseConnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace
{

// A compounded flag as the own list may hold it: 1, -1, or the words of the
// old engine.
const char* SqlReceptury =
    "case when upper(cast(receptura as text)) in ('1','-1','TRUE') then '+' else '' end";

// Price columns sort as numbers, everything else in Polish order.
const QStringList Liczbowe = {QStringLiteral("doplata"), QStringLiteral("cenadetaliczna"),
                              QStringLiteral("cenazbytu"), QStringLiteral("limit")};

// Brackets, not double quotes: SQLite takes a double-quoted name that names
// no column as a text, so a file without the column would show its name as
// data.
QString nazwaKolumny(const QString& pole)
{
    // For example, "limit" gives "[limit]", which SQLite accepts as a column name even though
    // LIMIT is a keyword.
    return u'[' + pole + u']';
}

QString wyrazenie(const ZapytaniaLekow::Kolumna& k)
{
    // Recepturowy is not a stored column: it is derived from receptura and named Recepturowy
    // again, so the grid finds the field under its listed name.
    if (k.pole == QLatin1String("Recepturowy"))
        return QLatin1String(SqlReceptury) + QStringLiteral(" as Recepturowy");
    return nazwaKolumny(k.pole);
}

// The placeholder and its value are added in the same call, so the "?" marks and wartosci stay in
// the same order. The field name is pasted in unquoted, so callers pass only fixed names.
void warunek(QString& w, QVariantList& wartosci, const char* pole, const QString& wzorzec)
{
    w += QStringLiteral(" and ") + QLatin1String(pole) + QStringLiteral(" like ?");
    wartosci << wzorzec;
}

} // namespace

// The match is case-sensitive: "Limit" is not a price field.
bool ZapytaniaLekow::JestCena(const QString& pole)
{
    return Liczbowe.contains(pole);
}

// The lists are built once. Any rodzaj other than Bazyl or Wlasna, including an out-of-range
// value, gets the refundacja list, which A1, A2 and A3 share.
const QList<ZapytaniaLekow::Kolumna>& ZapytaniaLekow::Kolumny(int rodzaj)
{
    static const QList<Kolumna> bazyl = {
        {QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
        {QStringLiteral("POSTAC"), QStringLiteral("Postać")},
        {QStringLiteral("DAWKA"), QStringLiteral("Dawka")},
        {QStringLiteral("OPAKOWANIE"), QStringLiteral("Opakowanie")},
        {QStringLiteral("KL_ATCWHO"), QStringLiteral("ATCWHO")}};
    static const QList<Kolumna> wlasna = {
        {QStringLiteral("nazwa"), QStringLiteral("Nazwa")},
        {QStringLiteral("Recepturowy"), QStringLiteral("Recepturowy")},
        {QStringLiteral("Postac"), QStringLiteral("Postać")},
        {QStringLiteral("Dawka"), QStringLiteral("Dawka")},
        {QStringLiteral("IloscWOpakowaniu"), QStringLiteral("Opakowanie")},
        {QStringLiteral("Dawakowanie"), QStringLiteral("Dawkowanie")},
        {QStringLiteral("odplatnosc"), QStringLiteral("Odpłatność")},
        {QStringLiteral("idbl"), QString()},
        {QStringLiteral("receptura"), QString()},
        {QStringLiteral("JednostkaMiary"), QString()},
        {QStringLiteral("Ilosc"), QString()},
        {QStringLiteral("Tresc"), QString()}};
    static const QList<Kolumna> refundacja = {
        {QStringLiteral("sc"), QStringLiteral("Substancja")},
        {QStringLiteral("nazwa"), QStringLiteral("Nazwa")},
        {QStringLiteral("opakowanie"), QStringLiteral("Opakowanie")},
        {QStringLiteral("grupa"), QStringLiteral("Grupa")},
        {QStringLiteral("zakres"), QStringLiteral("Zakres")},
        {QStringLiteral("odplatnosc"), QStringLiteral("Odpłatność")},
        {QStringLiteral("doplata"), QStringLiteral("Dopłata")},
        {QStringLiteral("cenadetaliczna"), QStringLiteral("Cena det.")},
        {QStringLiteral("cenazbytu"), QStringLiteral("Cena zbytu")},
        {QStringLiteral("limit"), QStringLiteral("Limit")}};
    if (rodzaj == Bazyl)
        return bazyl;
    return rodzaj == Wlasna ? wlasna : refundacja;
}

QString ZapytaniaLekow::Tabela(int rodzaj)
{
    switch (rodzaj) {
    case Bazyl:
        return QStringLiteral("BazylOK");
    case Wlasna:
        return QStringLiteral("D_LEKI_BAZA");
    case RefundacjaLeki:
        return QStringLiteral("A1");
    case RefundacjaSrodki:
        return QStringLiteral("A2");
    default:
        // RefundacjaWyroby and any unknown rodzaj both read A3.
        return QStringLiteral("A3");
    }
}

// Only a listed column with a header matches, compared with exact case, so "nazwa" matches for
// Wlasna but not for Bazyl. Example: (RefundacjaLeki, "doplata", true) gives " order by [doplata]
// desc".
QString ZapytaniaLekow::Sortowanie(int rodzaj, const QString& pole, bool malejaco)
{
    for (const Kolumna& k : Kolumny(rodzaj)) {
        if (k.naglowek.isEmpty() || k.pole != pole)
            continue;
        // The Polish key is made once per row; a collation would make two
        // keys for every comparison of the sort.
        const QString klucz = JestCena(pole) ? nazwaKolumny(pole)
                                             : QLatin1String(PolishSortKeyFunction) + u'(' +
                                                   nazwaKolumny(pole) + u')';
        return QStringLiteral(" order by ") + klucz +
               (malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    }
    return QString();
}

ZapytaniaLekow::Zapytanie ZapytaniaLekow::ZbudujZapytanie(int rodzaj, const Filtr& filtr,
                                                          const QString& sortowanie)
{
    Zapytanie z;
    // The always-true start lets every condition begin with " and ", whichever filters are set.
    QString w = QStringLiteral("(1=1) ");
    if (!filtr.nazwa.isEmpty())
        warunek(w, z.wartosci, "NAZWA", filtr.nazwa + u'%');
    // For Bazyl and Wlasna, every filter field except nazwa is ignored.
    if (JestRefundacja(rodzaj)) {
        if (!filtr.odplatnosc.isEmpty())
            warunek(w, z.wartosci, "odplatnosc", filtr.odplatnosc + u'%');
        if (!filtr.substancja.isEmpty())
            warunek(w, z.wartosci, "sc", filtr.substancja + u'%');
        if (!filtr.grupa.isEmpty())
            warunek(w, z.wartosci, "grupa", u'%' + filtr.grupa + u'%');
        if (!filtr.zakres.isEmpty())
            warunek(w, z.wartosci, "zakres", u'%' + filtr.zakres + u'%');
    }
    QStringList kolumny;
    for (const Kolumna& k : Kolumny(rodzaj))
        kolumny << wyrazenie(k);
    // The default order is by name, ascending. Bazyl's list spells the field in capitals, and
    // Sortowanie compares with exact case.
    const QString domyslne = Sortowanie(
        rodzaj, rodzaj == Bazyl ? QStringLiteral("NAZWA") : QStringLiteral("nazwa"), false);
    // The sortowanie text is pasted as it is, so it is expected to come from Sortowanie.
    z.sql = QStringLiteral("select ") + kolumny.join(QStringLiteral(", ")) +
            QStringLiteral(" from ") + Tabela(rodzaj) + QStringLiteral(" where ") + w +
            (sortowanie.isEmpty() ? domyslne : sortowanie);
    // The limit follows the order clause, so the 2000 rows kept are the first ones in sort order.
    if (rodzaj == Bazyl)
        z.sql += QStringLiteral(" limit ") + QString::number(LimitBazyl);
    return z;
}

QString ZapytaniaLekow::BrakujacaKolumna(const QSqlDatabase& baza, int rodzaj)
{
    QSqlQuery q(baza);
    // table_info returns one row per column, with the column's name at index 1. A failed call, or
    // no rows (no such table), reports nothing missing.
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + nazwaKolumny(Tabela(rodzaj)) + u')'))
        return QString();
    QStringList sa;
    while (q.next())
        sa << q.value(1).toString();
    if (sa.isEmpty())
        return QString();
    for (const Kolumna& k : Kolumny(rodzaj)) {
        // Recepturowy is computed from receptura, so that is the column checked. Names are
        // compared case-insensitively, as SQLite treats them.
        const QString pole =
            k.pole == QLatin1String("Recepturowy") ? QStringLiteral("receptura") : k.pole;
        if (!sa.contains(pole, Qt::CaseInsensitive))
            return pole;
    }
    return QString();
}
