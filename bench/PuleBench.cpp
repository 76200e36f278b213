// Number pools: importing a payer's number file (layout 2, 20 pads of 1,000
// numbers) and taking 10,000 prescription numbers one by one, each stored at
// once with its compare-and-set -- beside SQLite's own rate for single-row
// update transactions on the same file.

#include "NumeryTestowe.h"
#include "data/BazaDanych.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

// The file holds 20 pads of 1,000, which is 20,000 numbers. Taking numbers uses a separate single
// pool of exactly 10,000.
constexpr int LiczbaBloczkow = 20;
constexpr int NumerowWBloczku = 1000;
constexpr int LiczbaPobran = 10000;

// Fixture created after argument parsing and freed at the end of `main`. The folder is declared
// first, so it is destroyed last, after the connection.
struct Dane {
    QTemporaryDir folder;
    TDataModuleFak baza;
    QString plikNumerow;
    int profil = -1;
};
Dane* dane = nullptr;

void przygotuj()
{
    dane = new Dane;
    const QString plik = dane->folder.filePath(QStringLiteral("kestrin.kvz"));
    QFile(plik).open(QIODevice::WriteOnly);
    if (!dane->baza.PolaczBaze(plik)) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza.OstatniBlad()));
        std::exit(1);
    }
    _ReceptaWystawcaInfo p;
    p.PROFIL_NAZWA = QStringLiteral("profil");
    // Called with -1 and true; the profile's `ids` read afterwards owns every pool in this file.
    if (!dane->baza.WczytajProfil(p, -1, true)) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza.OstatniBlad()));
        std::exit(1);
    }
    dane->profil = p.ids;

    // Builds 20 `lekarz` elements of 1,000 `n` each. Pad b holds `numer(b*1000+1)` through
    // `numer(b*1000+1000)`, so pad 2 holds 2001 to 3000. The `qint64` cast keeps the product out
    // of int arithmetic.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recepty>\n";
    for (int b = 0; b < LiczbaBloczkow; ++b) {
        xml += "<lekarz pr_zawod=\"1234567\" pesel=\"85123112346\" imie=\"Jan\" "
               "nazwisko=\"Nowak\">\n";
        for (int n = 0; n < NumerowWBloczku; ++n)
            xml += "<n>" + numer(qint64(b) * NumerowWBloczku + n + 1).toLatin1() + "</n>\n";
        xml += "</lekarz>\n";
    }
    xml += "</recepty>\n";
    dane->plikNumerow = dane->folder.filePath(QStringLiteral("recepty.xml"));
    // `wyjscie` closes at the end of the function, so the file is complete before any benchmark
    // reads it.
    QFile wyjscie(dane->plikNumerow);
    wyjscie.open(QIODevice::WriteOnly);
    wyjscie.write(xml);
}

void usunPule()
{
    // Every pool is removed, whatever profile it belongs to.
    if (!dane->baza.WykonajSQL(QStringLiteral("delete from D_PULE"), false)) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza.OstatniBlad()));
        std::exit(1);
    }
}

// Read the file, mark the pads already stored, store all of them.
void BM_ImportPlikuNumerow(benchmark::State& state)
{
    for (auto _ : state) {
        // Emptying the table is left out of the time, so each iteration imports into an empty
        // table. The check then expects all 20 pads to be added.
        state.PauseTiming();
        usunPule();
        state.ResumeTiming();
        QFile plik(dane->plikNumerow);
        plik.open(QIODevice::ReadOnly);
        _Wniosek wniosek;
        QString komunikat;
        if (!CzytajWniosek(plik.readAll(), wniosek, komunikat))
            state.SkipWithError(qPrintable(komunikat));
        QStringList czyje;
        PuleWBazie bazaPul(dane->baza);
        if (!bazaPul.ZaimportowaneBloczki(wniosek, czyje))
            state.SkipWithError(qPrintable(bazaPul.OstatniBlad()));
        QList<int> wszystkie;
        // Selects every pad index from 0 to `IloscBloczkow()-1`.
        for (int i = 0; i < wniosek.IloscBloczkow(); ++i)
            wszystkie.append(i);
        int dodane = 0;
        if (!bazaPul.ZapiszBloczki(dane->profil, wniosek, wszystkie, dodane) ||
            dodane != LiczbaBloczkow)
            state.SkipWithError("import");
    }
    // The counter is multiplied by the iterations and divided by the elapsed time, giving numbers
    // per second.
    state.counters["numery/s"] = benchmark::Counter(LiczbaBloczkow * NumerowWBloczku,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportPlikuNumerow)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

int jednaPula()
{
    // Replaces all pools with one active pool running from `numer(1)` to `numer(10000)`, exactly
    // `LiczbaPobran` numbers, with an empty `numerB`. Returns its `idpuli`.
    usunPule();
    return int(dane->baza.ZapiszWiersz(QStringLiteral("D_PULE"), QStringLiteral("idpuli"), -1,
                                       {{QStringLiteral("id_profil"), dane->profil},
                                        {QStringLiteral("numerP"), numer(1)},
                                        {QStringLiteral("numerO"), numer(LiczbaPobran)},
                                        {QStringLiteral("numerB"), QStringLiteral("")},
                                        {QStringLiteral("aktywna"), 1}}));
}

// 10,000 numbers one by one, each in its own write transaction.
void BM_PobieranieNumerow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        jednaPula();
        _PulaNumerowLista pule;
        PuleWBazie bazaPul(dane->baza);
        // Loading the pool list is untimed; only the 10,000 `PobierzNumerRecepty` calls are
        // measured.
        if (!bazaPul.WczytajPuleNumerow(dane->profil, pule))
            state.SkipWithError(qPrintable(bazaPul.OstatniBlad()));
        state.ResumeTiming();
        for (int i = 0; i < LiczbaPobran; ++i) {
            QString n;
            int id = -1;
            // Stops at the first failed take instead of repeating the error for the rest.
            if (!bazaPul.PobierzNumerRecepty(pule, QStringLiteral("Rp"), n, id)) {
                state.SkipWithError(qPrintable(bazaPul.OstatniBlad()));
                break;
            }
        }
    }
    state.counters["numery/s"] =
        benchmark::Counter(LiczbaPobran, benchmark::Counter::kIsIterationInvariantRate);
}
// A single iteration, since the pool is rebuilt anyway and holds exactly as many numbers as are
// taken.
BENCHMARK(BM_PobieranieNumerow)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// SQLite alone: the same number of single-row update transactions.
void BM_SamSQLiteUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The same single-row pool as in the take benchmark. `id` is the row that every update
        // changes.
        const int id = jednaPula();
        QSqlDatabase baza = dane->baza.ADOBaza.database();
        QSqlQuery zmiana(baza);
        zmiana.prepare(QStringLiteral("update D_PULE set numerB=? where idpuli=?"));
        QSqlQuery polecenie(baza);
        state.ResumeTiming();
        for (int i = 0; i < LiczbaPobran; ++i) {
            // `BEGIN IMMEDIATE` takes the write lock at the start, giving one write transaction
            // per update, like one per number taken.
            polecenie.exec(QStringLiteral("BEGIN IMMEDIATE"));
            zmiana.addBindValue(numer(i + 1));
            zmiana.addBindValue(id);
            zmiana.exec();
            polecenie.exec(QStringLiteral("COMMIT"));
        }
    }
    state.counters["transakcje/s"] =
        benchmark::Counter(LiczbaPobran, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SamSQLiteUpdate)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Benchmark flags are consumed before leftovers are checked. `przygotuj` runs after that, so
    // unknown arguments end the run before any seeding.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    przygotuj();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete dane;
    return 0;
}
