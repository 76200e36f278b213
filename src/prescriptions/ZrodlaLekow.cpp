#include "prescriptions/ZrodlaLekow.h"

#include "platform/DatabaseConnection.h"
#include "platform/KomunikatBledu.h"
#include "platform/LimitCzasuZapytania.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <optional>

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
    return u'[' + pole + u']';
}

QString tabela(int rodzaj)
{
    switch (rodzaj) {
    case ZrodlaLekow::Bazyl:
        return QStringLiteral("BazylOK");
    case ZrodlaLekow::Wlasna:
        return QStringLiteral("D_LEKI_BAZA");
    case ZrodlaLekow::RefundacjaLeki:
        return QStringLiteral("A1");
    case ZrodlaLekow::RefundacjaSrodki:
        return QStringLiteral("A2");
    default:
        return QStringLiteral("A3");
    }
}

QString wyrazenie(const ZrodlaLekow::Kolumna& k)
{
    if (k.pole == QLatin1String("Recepturowy"))
        return QLatin1String(SqlReceptury) + QStringLiteral(" as Recepturowy");
    return nazwaKolumny(k.pole);
}

void warunek(QString& w, QVariantList& wartosci, const char* pole, const QString& wzorzec)
{
    w += QStringLiteral(" and ") + QLatin1String(pole) + QStringLiteral(" like ?");
    wartosci << wzorzec;
}

QString pole(const QSqlRecord& wiersz, const char* nazwa)
{
    return wiersz.value(QLatin1String(nazwa)).toString();
}

QString bladZrodla(int rodzaj)
{
    switch (rodzaj) {
    case ZrodlaLekow::Bazyl:
        return QStringLiteral("Nie można odczytać bazy leków (bazalekow/BazaLekow.mdb). Sprawdź, "
                              "czy plik jest na miejscu i czy zawiera tabelę BazylOK.");
    case ZrodlaLekow::Wlasna:
        return QStringLiteral("Nie można odczytać własnej listy leków z pliku z danymi.");
    default:
        return QStringLiteral("Nie można odczytać listy leków refundowanych. Sprawdź, czy plik "
                              "listy jest na miejscu (można go pobrać ponownie) i czy zawiera "
                              "tabelę %1.")
            .arg(tabela(rodzaj));
    }
}

// The first column the statement reads that the source's table lacks; empty
// when the table has them all (or cannot be asked).
QString brakujacaKolumna(const QSqlDatabase& baza, int rodzaj)
{
    QSqlQuery q(baza);
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + nazwaKolumny(tabela(rodzaj)) + u')'))
        return QString();
    QStringList sa;
    while (q.next())
        sa << q.value(1).toString();
    if (sa.isEmpty())
        return QString();
    for (const ZrodlaLekow::Kolumna& k : ZrodlaLekow::Kolumny(rodzaj)) {
        const QString pole =
            k.pole == QLatin1String("Recepturowy") ? QStringLiteral("receptura") : k.pole;
        if (!sa.contains(pole, Qt::CaseInsensitive))
            return pole;
    }
    return QString();
}

QString bladZapytania(const QSqlDatabase& baza, int rodzaj, const QSqlError& blad, bool poLimicie,
                      int limitCzasuMs)
{
    if (poLimicie)
        return KomunikatBledu(
            QStringLiteral("Plik bazy leków nie odpowiedział w ciągu %1 s i odczyt przerwano. "
                           "Plik może być uszkodzony albo nie jest taką bazą, jakiej oczekuje "
                           "program. Użyj właściwego pliku.")
                .arg(QLocale(QLocale::Polish).toString(limitCzasuMs / 1000.0)),
            blad.text());
    const QString kolumna = brakujacaKolumna(baza, rodzaj);
    if (kolumna.isEmpty())
        return KomunikatBledu(bladZrodla(rodzaj), blad.text());
    return KomunikatBledu(QStringLiteral("W pliku bazy leków brakuje kolumny %1 w tabeli %2: "
                                         "plik nie jest taką bazą, jakiej oczekuje program. "
                                         "Użyj właściwego pliku.")
                              .arg(kolumna, tabela(rodzaj)),
                          blad.text());
}

} // namespace

const QStringList& ZrodlaLekow::NazwyRodzajow()
{
    static const QStringList nazwy = {
        QStringLiteral("Bazyl"), QStringLiteral("Własna"), QStringLiteral("Refundacja - leki"),
        QStringLiteral("Refundacja - środki"), QStringLiteral("Refundacja - wyroby")};
    return nazwy;
}

const QList<ZrodlaLekow::Kolumna>& ZrodlaLekow::Kolumny(int rodzaj)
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

QString ZrodlaLekow::Sortowanie(int rodzaj, const QString& pole, bool malejaco)
{
    for (const Kolumna& k : Kolumny(rodzaj)) {
        if (k.naglowek.isEmpty() || k.pole != pole)
            continue;
        // The Polish key is made once per row; a collation would make two
        // keys for every comparison of the sort.
        const QString klucz = Liczbowe.contains(pole) ? nazwaKolumny(pole)
                                                      : QLatin1String(PolishSortKeyFunction) +
                                                            u'(' + nazwaKolumny(pole) + u')';
        return QStringLiteral(" order by ") + klucz +
               (malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    }
    return QString();
}

ZrodlaLekow::Zapytanie ZrodlaLekow::ZbudujZapytanie(int rodzaj, const Filtr& filtr,
                                                    const QString& sortowanie)
{
    Zapytanie z;
    QString w = QStringLiteral("(1=1) ");
    if (!filtr.nazwa.isEmpty())
        warunek(w, z.wartosci, "NAZWA", filtr.nazwa + u'%');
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
    const QString domyslne = Sortowanie(
        rodzaj, rodzaj == Bazyl ? QStringLiteral("NAZWA") : QStringLiteral("nazwa"), false);
    z.sql = QStringLiteral("select ") + kolumny.join(QStringLiteral(", ")) +
            QStringLiteral(" from ") + tabela(rodzaj) + QStringLiteral(" where ") + w +
            (sortowanie.isEmpty() ? domyslne : sortowanie);
    if (rodzaj == Bazyl)
        z.sql += QStringLiteral(" limit ") + QString::number(LimitBazyl);
    return z;
}

bool ZrodlaLekow::Uruchom(QSqlQueryModel& model, const QSqlDatabase& baza,
                          const Zapytanie& zapytanie, int rodzaj, QString& blad, int limitCzasuMs)
{
    model.clear();
    if (!baza.isValid() || !baza.isOpen()) {
        blad = KomunikatBledu(bladZrodla(rodzaj), QStringLiteral("brak połączenia z plikiem bazy"));
        return false;
    }
    // The outside files may hold anything, a view that never ends too; the
    // first rows are read within the limit (sorting reads them all).
    std::optional<LimitCzasuZapytania> limit;
    if (rodzaj != Wlasna)
        limit.emplace(baza, limitCzasuMs);
    QSqlQuery q(baza);
    bool ok = q.prepare(zapytanie.sql);
    for (const QVariant& w : zapytanie.wartosci)
        q.addBindValue(w);
    ok = ok && q.exec();
    if (!ok) {
        blad = bladZapytania(baza, rodzaj, q.lastError(), limit && limit->Przekroczony(),
                             limitCzasuMs);
        return false;
    }
    model.setQuery(std::move(q));
    if (model.lastError().isValid()) {
        blad = bladZapytania(baza, rodzaj, model.lastError(), limit && limit->Przekroczony(),
                             limitCzasuMs);
        model.clear();
        return false;
    }
    const QList<Kolumna>& kolumny = Kolumny(rodzaj);
    for (int i = 0; i < kolumny.size(); ++i)
        model.setHeaderData(i, Qt::Horizontal, kolumny.at(i).naglowek);
    return true;
}

PolaLeku ZrodlaLekow::ZBazyl(const QSqlRecord& wiersz, const PolaLeku& poprzednie)
{
    PolaLeku p = poprzednie;
    p.nazwa = pole(wiersz, "NAZWA");
    p.postac = pole(wiersz, "POSTAC");
    p.dawka = pole(wiersz, "DAWKA");
    p.iloscWOpakowaniu = pole(wiersz, "OPAKOWANIE");
    p.dawkowanie.clear();
    p.trescReceptury.clear();
    p.odplatnosc = QStringLiteral("100%");
    p.receptura = false;
    return p;
}

PolaLeku ZrodlaLekow::ZWlasnej(const QSqlRecord& wiersz, const PolaLeku& poprzednie)
{
    PolaLeku p = poprzednie;
    p.nazwa = pole(wiersz, "nazwa");
    p.postac = pole(wiersz, "Postac");
    p.dawka = pole(wiersz, "Dawka");
    p.iloscWOpakowaniu = pole(wiersz, "IloscWOpakowaniu");
    p.dawkowanie = pole(wiersz, "Dawakowanie");
    p.jednostkaMiary = pole(wiersz, "JednostkaMiary");
    p.ilosc = pole(wiersz, "Ilosc");
    p.trescReceptury = pole(wiersz, "Tresc");
    const QString receptura = pole(wiersz, "receptura").toUpper();
    p.receptura = receptura == QLatin1String("1") || receptura == QLatin1String("-1") ||
                  receptura == QLatin1String("TRUE");
    p.odplatnosc = PoziomOdplatnosci(pole(wiersz, "odplatnosc").trimmed());
    return p;
}

PolaLeku ZrodlaLekow::ZRefundacji(const QSqlRecord& wiersz, const PolaLeku& poprzednie)
{
    PolaLeku p = poprzednie;
    p.postac.clear();
    p.dawka.clear();
    p.dawkowanie.clear();
    p.trescReceptury.clear();
    PodzielNazwe(pole(wiersz, "NAZWA"), p.nazwa, p.postac, p.dawka);
    p.iloscWOpakowaniu = pole(wiersz, "OPAKOWANIE");
    p.odplatnosc = OdplatnoscRefundacji(pole(wiersz, "odplatnosc"));
    p.receptura = false;
    return p;
}

void ZrodlaLekow::PodzielNazwe(const QString& tekst, QString& nazwa, QString& postac,
                               QString& dawka)
{
    QString z = tekst;
    z.replace(QStringLiteral(", "), QStringLiteral("#"), Qt::CaseInsensitive);
    const QStringList czesci = z.split(u'#', Qt::SkipEmptyParts);
    if (czesci.size() < 3) {
        nazwa = tekst;
        return;
    }
    nazwa = czesci.at(0).trimmed();
    postac = czesci.at(1).trimmed();
    dawka = czesci.at(2).trimmed();
    for (qsizetype i = 3; i < czesci.size(); ++i)
        dawka += u',' + czesci.at(i);
}

QString ZrodlaLekow::OdplatnoscRefundacji(const QString& tekst)
{
    if (tekst.isEmpty())
        return QStringLiteral("100%");
    switch (tekst.at(0).unicode()) {
    case u'b':
        return QStringLiteral("B");
    case u'r':
        return QStringLiteral("R");
    case u'3':
        return QStringLiteral("30%");
    case u'5':
        return QStringLiteral("50%");
    default:
        return QStringLiteral("100%");
    }
}
