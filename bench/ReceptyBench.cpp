// Prescriptions on data of a national register's size: the drug base
// window's filter re-run per keystroke over a BazylOK of 30,000 rows and an
// A1 of 6,000 rows, and the issuing window opened for a patient with 500
// prescriptions. Beside them, as ratios to SQLite doing the bare work in the
// same run: the filter's statement against the same select in SQLite's own
// order (target 2), and a patient's 10,000 prescriptions read against SQLite
// stepping through the same rows (target 2). The targets are printed together
// at the end, as medians of the runs.

#include "PlikiLekow.h"

#include "Cele.h"
#include "WspolneBench.h"
#include "data/BazaDanych.h"
#include "data/FiltrRecept.h"
#include "platform/DatabaseConnection.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/RovantaFormularz.h"
#include "prescriptions/ZrodlaLekow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// Row counts of the two drug files written by Dane; the labels of the SQLite comparisons print
// these same numbers.
constexpr int WierszyBazyl = 30000;
constexpr int WierszyA1 = 6000;
constexpr int Recept = 500;
// Each prescription is saved with 3 drugs, so the ReceptDuzo patient has 30,000 drug rows and the
// Recept patient 1,500.
constexpr int ReceptDuzo = 10000;
// Handed to dodajCel as the target of both ratios and shown beside them as the "cel" counter.
constexpr double CelStosunku = 2.0;

const QStringList Rdzenie = {"Para",   "Ibu",    "Amo",   "Metfor", "Łeko",  "Żura",  "Ściń",
                             "Keto",   "Diclo",  "Nimes", "Ator",   "Rosu",  "Biso",  "Pola",
                             "Sertra", "Escita", "Levo",  "Omep",   "Panto", "Klaro", "Acyc"};
const QStringList Koncowki = {"cetamol", "prom", "ksyl", "mina", "fen", "statyna",
                              "pril",    "lol",  "zol",  "cyna", "wir", "dron"};
const QStringList Firmy = {"Polfa", "Biofarm",  "Accord",  "Teva",   "Sandoz", "Adamed", "Krka",
                           "Hasco", "Aflofarm", "Zentiva", "Gedeon", "Mylan",  "Ranbaxy"};
const QStringList Postacie = {"tabl.", "tabl. powl.",    "kaps. twarde",     "syrop",
                              "maść",  "krople do oczu", "roztw. do wstrz.", "czopki"};
const QStringList Dawki = {"5 mg", "10 mg", "20 mg", "40 mg", "100 mg", "250 mg", "500 mg", "1 g"};
const QStringList Opakowania = {"10 szt.", "20 szt.", "28 szt.", "30 szt.", "60 szt.", "100 ml"};

// The three lists are stepped at different rates. For example, i=10 takes Rdzenie[10]="Ator",
// Koncowki[(10/7)%12=1]="prom" and Firmy[(10/3)%13=3]="Teva", giving "Atorprom Teva".
QString nazwa(int i)
{
    return Rdzenie.at(i % Rdzenie.size()) + Koncowki.at((i / 7) % Koncowki.size()) +
           QStringLiteral(" %1").arg(Firmy.at((i / 3) % Firmy.size()));
}

// Members are destroyed in reverse order, so modul is destroyed before folder, while its database
// files still exist.
struct Dane {
    QTemporaryDir folder;
    TDataModuleFak modul;
    // These stay -1 until the constructor fills them.
    int idPacjenta = -1;
    int idPacjentaDuzo = -1;
    int idProfilu = -1;

    Dane()
    {
        bezKomunikatow();
        QList<PlikiLekow::WierszBazyl> bazyl;
        // Every Bazyl row has the same ATC code, and its form, dose and pack cycle with i.
        for (int i = 0; i < WierszyBazyl; ++i)
            bazyl.append({nazwa(i), Postacie.at(i % Postacie.size()), Dawki.at(i % Dawki.size()),
                          Opakowania.at(i % Opakowania.size()), QStringLiteral("N02BE01")});
        QList<PlikiLekow::WierszRefundacji> a1;
        // In the A1 rows the substance repeats every 900 rows, the limit group every 300 and the
        // payment level every 5.
        for (int i = 0; i < WierszyA1; ++i)
            a1.append({QStringLiteral("Substancja %1").arg(i % 900),
                       nazwa(i) + ", " + Postacie.at(i % Postacie.size()) + ", " +
                           Dawki.at(i % Dawki.size()),
                       Opakowania.at(i % Opakowania.size()),
                       QStringLiteral("%1.0, Grupa limitowa %1").arg(i % 300),
                       QStringLiteral("We wszystkich zarejestrowanych wskazaniach"),
                       QStringList({"bezpłatny", "ryczałt", "30%", "50%", "100%"}).at(i % 5), 1.5,
                       12.0, 9.0, 8.0});
        PlikiLekow::BazaLekow(folder.filePath("BazaLekow.mdb"), bazyl);
        PlikiLekow::Refundacja(folder.filePath("Refundacja_2024_05.mdb"), a1);
        QFile(folder.filePath("kestrin.kvz")).open(QIODevice::WriteOnly);
        // The calls are chained with &&, so the first failed connection skips the rest. ok then
        // carries that failure on to the single check at the end.
        bool ok = modul.PolaczBaze(folder.filePath("kestrin.kvz")) &&
                  modul.PolaczBazeLekow(folder.filePath("BazaLekow.mdb")) &&
                  modul.PolaczBazeRefundacji(folder.filePath("Refundacja_2024_05.mdb"));
        // The global is cleared in main before wspolneDane is reset.
        DataModuleFak = &modul;

        _ReceptaWystawcaInfo profil;
        profil.PROFIL_NAZWA = QStringLiteral("Poradnia");
        // Each later step is written as ok && call, so nothing more runs once ok is false, and one
        // qFatal reports the module's last error.
        ok = ok && modul.WczytajProfil(profil, -1, true);
        idProfilu = profil.ids;
        idPacjenta = pacjentZReceptami(QStringLiteral("80051212345"), Recept, ok);
        idPacjentaDuzo = pacjentZReceptami(QStringLiteral("70030312345"), ReceptDuzo, ok);
        if (!ok)
            qFatal("benchmark data: %s", qPrintable(modul.OstatniBlad()));
    }

    // The helper saves one patient and then ile prescriptions inside one BEGIN/COMMIT. For
    // example, i=4 gets number "012345670000000000004", a date 4 days back, and drugs nazwa(12),
    // nazwa(13) and nazwa(14). Dates repeat every 3000 prescriptions.
    int pacjentZReceptami(const QString& pesel, int ile, bool& ok)
    {
        _PacjentInfo p;
        p.nazwisko = QStringLiteral("Kowalski");
        p.pesel = pesel;
        // The transaction opens only after the patient is saved. If either call fails, the loop
        // does not run.
        ok = ok && modul.ZapiszPacjenta(p) && modul.WykonajSQL(QStringLiteral("BEGIN"), false);
        for (int i = 0; ok && i < ile; ++i) {
            _ReceptaInfo r;
            r.typRecepty = QStringLiteral("Rp");
            r.data = QDate::currentDate().addDays(-(i % 3000));
            r.numer = QStringLiteral("012345670000000%1").arg(i, 6, 10, QChar('0'));
            for (int l = 0; l < 3; ++l) {
                _LekInfo lek;
                lek.nazwa = nazwa(i * 3 + l);
                r.DodajLek(lek);
            }
            // Plain assignment is enough here because the loop only enters while ok is true. The
            // first failed prescription ends the loop.
            ok = modul.ZapiszRecepte(p.idp, r);
        }
        // COMMIT is sent only when every prescription was saved.
        ok = ok && modul.WykonajSQL(QStringLiteral("COMMIT"), false);
        return p.idp;
    }
};

// Made by the first benchmark that needs it, and let go before the
// application: the data module's queries need Qt's SQL drivers alive.
std::unique_ptr<Dane> wspolneDane;

// The data is built on the first call and shared by every later benchmark.
Dane& dane()
{
    if (!wspolneDane)
        wspolneDane = std::make_unique<Dane>();
    return *wspolneDane;
}

// The filter step with the first n letters of "paracet" in "Nazwa": typing
// the name runs it once for each length.
void filtr(benchmark::State& stan, int rodzaj)
{
    // The data is built before the window, so the module is already connected when the window is
    // created.
    dane();
    TFormBazaLekow okno;
    // The callers pass 0 for BazylOK and 2 for A1, as indexes into the window's ComboBoxRodzaj, so
    // the same window code switches between the two drug files.
    okno.findChild<QComboBox*>(QStringLiteral("ComboBoxRodzaj"))->setCurrentIndex(rodzaj);
    // range(0) runs from 0 to 7 and cuts "paracet" to that length: 0 gives "" and 3 gives "par".
    okno.findChild<QComboBox*>(QStringLiteral("AdvComboBoxNazwa"))
        ->setEditText(QStringLiteral("paracet").left(int(stan.range(0))));
    // Only ZmianaFiltru is timed; creating the window and setting the combos happen outside the
    // loop.
    for (auto _ : stan)
        okno.ZmianaFiltru();
}

void BM_FiltrBazyl(benchmark::State& stan)
{
    filtr(stan, 0);
}

void BM_FiltrRefundacjaA1(benchmark::State& stan)
{
    filtr(stan, 2);
}

void BM_OtwarcieOknaRecept500(benchmark::State& stan)
{
    Dane& d = dane();
    TFormWystawRecepte okno;
    for (auto _ : stan) {
        // Patient and profile are set again before each PrzygotujOkno, so every iteration prepares
        // the window from the same input.
        okno.pacjent.idp = d.idPacjenta;
        okno.idProfilu = d.idProfilu;
        okno.PrzygotujOkno(-1);
        benchmark::DoNotOptimize(okno.recepty.Ilosc());
    }
}

// The filter's statement into the grid's model (its first rows, as the
// window shows them) beside the same select in SQLite's own (byte) order,
// on the same connection, run in turn.
double doModelu(QSqlQueryModel& model, const QSqlDatabase& baza, const QString& sql,
                const QVariantList& wartosci)
{
    // The timer covers prepare, binding, exec and the model's first fetch. It returns
    // milliseconds.
    QElapsedTimer t;
    t.start();
    QSqlQuery q(baza);
    q.prepare(sql);
    for (const QVariant& w : wartosci)
        q.addBindValue(w);
    q.exec();
    model.setQuery(std::move(q));
    benchmark::DoNotOptimize(model.rowCount());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // Clearing happens after the time is taken, so it is not counted, and the next call starts
    // from an empty model.
    model.clear();
    return ms;
}

void filtrWzgledemSQLite(benchmark::State& stan, int rodzaj)
{
    Dane& d = dane();
    const QString tekst = QStringLiteral("paracet").left(int(stan.range(0)));
    stan.SetLabel(QStringLiteral("nazwa '%1'").arg(tekst).toStdString());
    ZrodlaLekow::Filtr f;
    f.nazwa = tekst;
    const ZrodlaLekow::Zapytanie nasze = ZrodlaLekow::ZbudujZapytanie(rodzaj, f, QString());
    // The copy differs from nasze only in its SQL text. Both use the same bound values.
    ZrodlaLekow::Zapytanie zwykle = nasze;
    // The name column is upper case in BazylOK and lower case in A1.
    const QString kolumna =
        rodzaj == ZrodlaLekow::Bazyl ? QStringLiteral("NAZWA") : QStringLiteral("nazwa");
    // The ordering text that Sortowanie produces is swapped for a plain one, for BazylOK " order
    // by [NAZWA] asc". If that text is not in the statement, replace changes nothing and both runs
    // are the same statement.
    zwykle.sql.replace(ZrodlaLekow::Sortowanie(rodzaj, kolumna, false),
                       QStringLiteral(" order by [%1] asc").arg(kolumna));
    const QSqlDatabase baza = rodzaj == ZrodlaLekow::Bazyl ? d.modul.ADOLeki.database()
                                                           : d.modul.ADOLekiRefundacja.database();
    QSqlQueryModel model;
    std::vector<double> nasz;
    std::vector<double> sqlite;
    // The two forms alternate inside each iteration, SQLite's first. The manual time is ours
    // alone, converted from ms to seconds.
    for (auto _ : stan) {
        sqlite.push_back(doModelu(model, baza, zwykle.sql, zwykle.wartosci));
        nasz.push_back(doModelu(model, baza, nasze.sql, nasze.wartosci));
        stan.SetIterationTime(nasz.back() / 1000);
    }
    stan.counters["sqlite_ms"] = mediana(sqlite);
    // The ratio is our median over SQLite's median, so 1 means equal.
    stan.counters["stosunek"] = mediana(nasz) / mediana(sqlite);
    stan.counters["cel"] = CelStosunku;
    const bool bazyl = rodzaj == ZrodlaLekow::Bazyl;
    dodajCel({QStringLiteral("filtr okna leków (%1, %2 leków), nazwa '%3'")
                  .arg(bazyl ? QStringLiteral("BazylOK") : QStringLiteral("A1"))
                  .arg(bazyl ? WierszyBazyl : WierszyA1)
                  .arg(tekst)
                  .toStdString(),
              mediana(nasz), mediana(sqlite), "SQLite: ten sam select w swoim porządku",
              CelStosunku, 0});
}

void BM_FiltrBazylWzgledemSQLite(benchmark::State& stan)
{
    filtrWzgledemSQLite(stan, ZrodlaLekow::Bazyl);
}

void BM_FiltrA1WzgledemSQLite(benchmark::State& stan)
{
    filtrWzgledemSQLite(stan, ZrodlaLekow::RefundacjaLeki);
}

// The statement WczytajRecepty runs for a patient without a filter, stepped
// through by SQLite with every column of every row read as text.
double sqliteCzytaRecepty(sqlite3* baza, int idPacjenta, qint64& wiersze)
{
    // The left join gives one row per drug, and a prescription with no drugs still gives one row.
    // The Qt version below uses the same text, so all three reads fetch the same rows.
    static const char* const Sql =
        "select D_RECEPTA.*, D_LEKI.* from D_RECEPTA left join D_LEKI on D_RECEPTA.idr = "
        "D_LEKI.id_recepta where D_RECEPTA.id_pacjent=? order by D_RECEPTA.data desc, "
        "D_RECEPTA.idr desc, D_LEKI.idl";
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* zapytanie = nullptr;
    // Preparing the statement is inside the timing, as it is on the Qt side.
    sqlite3_prepare_v2(baza, Sql, -1, &zapytanie, nullptr);
    sqlite3_bind_int(zapytanie, 1, idPacjenta);
    wiersze = 0;
    std::size_t bajty = 0;
    // The loop ends on SQLITE_DONE or on any error code.
    while (sqlite3_step(zapytanie) == SQLITE_ROW) {
        ++wiersze;
        const int kolumny = sqlite3_column_count(zapytanie);
        for (int i = 0; i < kolumny; ++i) {
            // sqlite3_column_text turns each value into text. sqlite3_column_bytes, called after
            // it, gives the length of that text. Summing the lengths keeps the reads from being
            // optimised away.
            benchmark::DoNotOptimize(sqlite3_column_text(zapytanie, i));
            bajty += std::size_t(sqlite3_column_bytes(zapytanie, i));
        }
    }
    sqlite3_finalize(zapytanie);
    benchmark::DoNotOptimize(bajty);
    return double(t.nsecsElapsed()) / 1e6;
}

// The same statement read through Qt's SQL module, every column of every
// row taken as a value: what the driver costs before any record is built.
double qtCzytaRecepty(const QSqlDatabase& baza, int idPacjenta)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(baza);
    // Forward-only mode lets Qt keep no rows it has already passed.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select D_RECEPTA.*, D_LEKI.* from D_RECEPTA left join D_LEKI on D_RECEPTA.idr = "
        "D_LEKI.id_recepta where D_RECEPTA.id_pacjent=? order by D_RECEPTA.data desc, "
        "D_RECEPTA.idr desc, D_LEKI.idl"));
    q.addBindValue(idPacjenta);
    q.exec();
    // The column count is read once after exec, from the query's record.
    const int kolumny = q.record().count();
    while (q.next())
        for (int i = 0; i < kolumny; ++i)
            benchmark::DoNotOptimize(q.value(i));
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_WczytajRecepty10000WzgledemSQLite(benchmark::State& stan)
{
    Dane& d = dane();
    const std::string opis = QStringLiteral("%1 recept po 3 leki").arg(ReceptDuzo).toStdString();
    stan.SetLabel(opis);
    sqlite3* uchwyt = sqliteHandle(d.modul.ADOBaza.database());
    std::vector<double> nasz;
    std::vector<double> sqlite;
    std::vector<double> qt;
    qint64 wiersze = 0;
    // The list is reused in every iteration; its count after the last one becomes the "recepty"
    // counter.
    _ReceptyLista lista;
    for (auto _ : stan) {
        // Each iteration runs SQLite, then Qt's driver, then WczytajRecepty. Only the last one
        // sets the manual time.
        sqlite.push_back(sqliteCzytaRecepty(uchwyt, d.idPacjentaDuzo, wiersze));
        qt.push_back(qtCzytaRecepty(d.modul.ADOBaza.database(), d.idPacjentaDuzo));
        QElapsedTimer t;
        t.start();
        // A failure marks the run as an error, but its time is still recorded.
        if (!d.modul.WczytajRecepty(d.idPacjentaDuzo, lista, FiltrRecept{}))
            stan.SkipWithError("WczytajRecepty failed");
        nasz.push_back(double(t.nsecsElapsed()) / 1e6);
        stan.SetIterationTime(nasz.back() / 1000);
    }
    stan.counters["sqlite_ms"] = mediana(sqlite);
    stan.counters["stosunek"] = mediana(nasz) / mediana(sqlite);
    stan.counters["cel"] = CelStosunku;
    stan.counters["qt_sql_ms"] = mediana(qt);
    stan.counters["recepty"] = lista.Ilosc();
    // The row count comes from the last SQLite pass.
    stan.counters["wiersze"] = double(wiersze);
    dodajCel({"recepty pacjenta, " + opis, mediana(nasz), mediana(sqlite),
              "SQLite czyta te same wiersze", CelStosunku, 0});
}

// DenseRange(0, 7) gives eight runs, one for each prefix length of "paracet".
BENCHMARK(BM_FiltrBazyl)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrRefundacjaA1)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtwarcieOknaRecept500)->Unit(benchmark::kMillisecond);
// With manual time, the reported time is only what SetIterationTime gives, that is our side of the
// pair.
BENCHMARK(BM_FiltrBazylWzgledemSQLite)
    ->DenseRange(0, 7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrA1WzgledemSQLite)
    ->DenseRange(0, 7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WczytajRecepty10000WzgledemSQLite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QApplication app(argc, argv);
    // The empty setup relies on the BENCHMARK registrations above; the data is built lazily on
    // first use.
    const int wynik = pomiaryZCelami(argc, argv, [] {});
    DataModuleFak = nullptr;
    // This runs while app is still alive, before it is destroyed at return.
    wspolneDane.reset();
    return wynik;
}
