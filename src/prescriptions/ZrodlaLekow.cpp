/*
 * Gives the drug base window its five drug sources. Statement building, sorting and columns are
 * delegated to ZapytaniaLekow. Uruchom runs a statement into the grid's model, with a time limit
 * on the files the user supplies. Failures are turned into Polish messages naming the source, a
 * missing column or the time-out. ZBazyl, ZWlasnej and ZRefundacji map a picked row onto the drug
 * fields, starting from the fields already there.
 */
#include "prescriptions/ZrodlaLekow.h"

#include "data/LekWlasnyInfo.h"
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

// Reads a column by name as text.
QString pole(const QSqlRecord& wiersz, const char* nazwa)
{
    return wiersz.value(QLatin1String(nazwa)).toString();
}

QString bladZrodla(int rodzaj)
{
    // Any kind other than the register and the own list is one of the reimbursed lists; the
    // message names the table that kind reads.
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
            .arg(ZapytaniaLekow::Tabela(rodzaj));
    }
}

QString bladZapytania(const QSqlDatabase& baza, int rodzaj, const QSqlError& blad, bool poLimicie,
                      int limitCzasuMs)
{
    // A time-out is reported first, since the cause of the error text after a stopped statement is
    // the stop itself.
    if (poLimicie)
        return KomunikatBledu(
            QStringLiteral("Plik bazy leków nie odpowiedział w ciągu %1 s i odczyt przerwano. "
                           "Plik może być uszkodzony albo nie jest taką bazą, jakiej oczekuje "
                           "program. Użyj właściwego pliku.")
                .arg(QLocale(QLocale::Polish).toString(limitCzasuMs / 1000.0)),
            blad.text());
    // A missing column is looked up only once a statement has failed. When every column is
    // present, the general message for the source is used.
    const QString kolumna = ZapytaniaLekow::BrakujacaKolumna(baza, rodzaj);
    if (kolumna.isEmpty())
        return KomunikatBledu(bladZrodla(rodzaj), blad.text());
    return KomunikatBledu(QStringLiteral("W pliku bazy leków brakuje kolumny %1 w tabeli %2: "
                                         "plik nie jest taką bazą, jakiej oczekuje program. "
                                         "Użyj właściwego pliku.")
                              .arg(kolumna, ZapytaniaLekow::Tabela(rodzaj)),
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
    return ZapytaniaLekow::Kolumny(rodzaj);
}

QString ZrodlaLekow::Sortowanie(int rodzaj, const QString& pole, bool malejaco)
{
    return ZapytaniaLekow::Sortowanie(rodzaj, pole, malejaco);
}

ZrodlaLekow::Zapytanie ZrodlaLekow::ZbudujZapytanie(int rodzaj, const Filtr& filtr,
                                                    const QString& sortowanie)
{
    return ZapytaniaLekow::ZbudujZapytanie(rodzaj, filtr, sortowanie);
}

bool ZrodlaLekow::Uruchom(QSqlQueryModel& model, const QSqlDatabase& baza,
                          const Zapytanie& zapytanie, int rodzaj, QString& blad, int limitCzasuMs)
{
    // Cleared before anything else, so every failure path leaves the grid without rows.
    model.clear();
    if (!baza.isValid() || !baza.isOpen()) {
        blad = KomunikatBledu(bladZrodla(rodzaj), QStringLiteral("brak połączenia z plikiem bazy"));
        return false;
    }
    // The outside files may hold anything, a view that never ends too; the
    // first rows are read within the limit (sorting reads them all).
    std::optional<LimitCzasuZapytania> limit;
    // The own list has no limit. The optional lives until the function returns, so the limit also
    // covers the rows setQuery reads.
    if (rodzaj != Wlasna)
        limit.emplace(baza, limitCzasuMs);
    QSqlQuery q(baza);
    bool ok = q.prepare(zapytanie.sql);
    for (const QVariant& w : zapytanie.wartosci)
        q.addBindValue(w);
    // When prepare fails, exec is not run and the prepare error is reported.
    ok = ok && q.exec();
    if (!ok) {
        blad = bladZapytania(baza, rodzaj, q.lastError(), limit && limit->Przekroczony(),
                             limitCzasuMs);
        return false;
    }
    // The query is moved into the model, which from here holds the result set and its error.
    model.setQuery(std::move(q));
    // The own list lies in the practice data file: a read left open there,
    // for rows not yet shown, would keep the other copies of the program from
    // saving for as long as the list is kept.
    if (rodzaj == Wlasna)
        while (model.canFetchMore())
            model.fetchMore();
    // Rows are fetched after exec, so a failure or time-out during fetching shows up only in the
    // model's error, not in exec's result.
    if (model.lastError().isValid()) {
        blad = bladZapytania(baza, rodzaj, model.lastError(), limit && limit->Przekroczony(),
                             limitCzasuMs);
        model.clear();
        return false;
    }
    const QList<Kolumna>& kolumny = Kolumny(rodzaj);
    // Headers are set by position, so the source's column list must follow the order of the
    // statement's columns.
    for (int i = 0; i < kolumny.size(); ++i)
        model.setHeaderData(i, Qt::Horizontal, kolumny.at(i).naglowek);
    return true;
}

QString ZrodlaLekow::BrakPliku(int rodzaj, const QString& plik, const QString& powod)
{
    // An empty path still gives a readable message.
    const QString gdzie = plik.isEmpty() ? QStringLiteral("(nie wskazano pliku)") : plik;
    // Only the reimbursed lists can be downloaded from the program, so only their message offers
    // that.
    const QString coZrobic =
        rodzaj == Bazyl ? QStringLiteral("Umieść plik w tym miejscu i otwórz okno bazy leków "
                                         "ponownie")
                        : QStringLiteral("Pobierz ją (Plik, „Pobierz bazę leków”) albo "
                                         "umieść plik w tym miejscu i otwórz okno bazy leków "
                                         "ponownie");
    const QString co = rodzaj == Bazyl ? QStringLiteral("bazy leków")
                                       : QStringLiteral("listy leków refundowanych");
    return KomunikatBledu(
        QStringLiteral("Nie można odczytać %1 z pliku:\n%2\n\n%3: program szuka pliku "
                       "przy każdym otwarciu okna, bez ponownego "
                       "uruchamiania.")
            .arg(co, gdzie, coZrobic),
        powod);
}

PolaLeku ZrodlaLekow::ZBazyl(const QSqlRecord& wiersz, const PolaLeku& poprzednie)
{
    // Fields the register has no column for, such as the unit and amount, keep their earlier
    // values.
    PolaLeku p = poprzednie;
    p.nazwa = pole(wiersz, "NAZWA");
    p.postac = pole(wiersz, "POSTAC");
    p.dawka = pole(wiersz, "DAWKA");
    p.iloscWOpakowaniu = pole(wiersz, "OPAKOWANIE");
    // Dosing and compound text are cleared rather than kept, so nothing from an earlier own-list
    // drug stays with a register drug.
    p.dawkowanie.clear();
    p.trescReceptury.clear();
    p.odplatnosc = QStringLiteral("100%");
    p.receptura = false;
    return p;
}

PolaLeku ZrodlaLekow::ZWlasnej(const QSqlRecord& wiersz, const PolaLeku& poprzednie)
{
    const _LekWlasnyInfo lek = _LekWlasnyInfo::ZWiersza(wiersz);
    PolaLeku p = poprzednie;
    p.nazwa = lek.nazwa;
    p.postac = lek.Postac;
    p.dawka = lek.Dawka;
    p.iloscWOpakowaniu = lek.IloscWOpakowaniu;
    p.dawkowanie = lek.Dawakowanie;
    p.jednostkaMiary = lek.JednostkaMiary;
    p.ilosc = lek.Ilosc;
    p.trescReceptury = lek.Tresc;
    p.receptura = lek.receptura;
    // The payment level is trimmed before it is read, so spaces around it in the data file make no
    // difference.
    p.odplatnosc = PoziomOdplatnosci(lek.odplatnosc.trimmed());
    return p;
}

PolaLeku ZrodlaLekow::ZRefundacji(const QSqlRecord& wiersz, const PolaLeku& poprzednie)
{
    PolaLeku p = poprzednie;
    // Form and strength are cleared first, because PodzielNazwe sets only the name when the text
    // has fewer than three parts. Without this, the previous drug's form and strength would stay.
    p.postac.clear();
    p.dawka.clear();
    p.dawkowanie.clear();
    p.trescReceptury.clear();
    PodzielNazwe(pole(wiersz, "NAZWA"), p.nazwa, p.postac, p.dawka);
    p.iloscWOpakowaniu = pole(wiersz, "OPAKOWANIE");
    // A row without a payment value, or with an unknown one, gets full payment.
    p.odplatnosc = OdplatnoscRefundacji(pole(wiersz, "odplatnosc"));
    p.receptura = false;
    return p;
}

void ZrodlaLekow::PodzielNazwe(const QString& tekst, QString& nazwa, QString& postac,
                               QString& dawka)
{
    QString z = tekst;
    // Only a comma followed by a space separates parts, so the comma in "0,5 mg" stays inside the
    // strength.
    z.replace(QStringLiteral(", "), QStringLiteral("#"), Qt::CaseInsensitive);
    const QStringList czesci = z.split(u'#', Qt::SkipEmptyParts);
    if (czesci.size() < 3) {
        // "Abc, tabl." gives two parts, so the name is the whole untrimmed text and form and
        // strength keep what the caller passed in.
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
    // Only the first character counts, and case matters: "30%" gives "30%", while "B" falls to the
    // default "100%".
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
