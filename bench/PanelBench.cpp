// The visit panel: a patient of 1,000 and one of 10,000 examinations chosen
// until the panel is usable (the list filled, the preview's first part shown,
// painted), beside SQLite reading the same rows; then the whole preview,
// filled a part at a time while the panel is idle, and the longest pause of
// the window meanwhile: one pass of its event loop, in which it neither
// paints nor answers the keyboard.

#include "Cele.h"
#include "WspolneBench.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "examinations/BadaniaLista.h"
#include "platform/DatabaseConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace
{

constexpr int MalyPacjent = 1000;
// Each size is both the number of examinations seeded for one patient and the benchmark argument
// that picks that patient from `pacjenci`.
constexpr int DuzyPacjent = 10000;

// Shared fixture, built once by `przygotuj` and deleted at the end of `main`. The folder is
// declared before `baza`, so it is destroyed after it and the database file outlives the
// connection.
struct Dane {
    QTemporaryDir folder;
    TDataModuleFak baza;
    int idProfilu = -1;
    std::map<int, int> pacjenci; // examinations: the patient's idp
};
Dane* dane = nullptr;

// Inserts a row with key -1 and returns its id. Any negative id prints the last error and ends the
// process, so the seeding never goes on with a half-built database.
qint64 wstaw(const QString& tabela, const QString& klucz, const TDataModuleFak::Wartosci& w)
{
    const qint64 id = dane->baza.ZapiszWiersz(tabela, klucz, -1, w);
    if (id < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza.OstatniBlad()));
        std::exit(1);
    }
    return id;
}

void przygotuj()
{
    // Seeds one profile, one template, one patient per size and all their examinations, then makes
    // the stored profile the only one in `gProfile`.
    dane = new Dane;
    bezKomunikatow();
    const QString plik = dane->folder.filePath(QStringLiteral("kestrin.kvz"));
    // Opening the file for writing creates it empty before `PolaczBaze` connects to it. The
    // temporary `QFile` closes at the end of the statement.
    QFile(plik).open(QIODevice::WriteOnly);
    if (!dane->baza.PolaczBaze(plik)) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza.OstatniBlad()));
        std::exit(1);
    }
    // `main` resets this global pointer to null before it deletes `dane`.
    DataModuleFak = &dane->baza;
    dane->idProfilu =
        int(wstaw("D_SWIAD", "ids",
                  {{"PROFIL_NAZWA", "Gabinet"}, {"LekarzImie", "Anna"}, {"LekarzaNaz", "Żak"}}));
    const int szablon = int(wstaw("D_BADANIA_TYP", "idbadtyp",
                                  {{"id_profil", dane->idProfilu},
                                   {"nazwaSkrot", "USG"},
                                   {"nazwa", "USG jamy brzusznej"},
                                   {"pole1", "Rozpoznanie ICD-10"},
                                   {"aktywne", 1}}));
    for (const int ile : {MalyPacjent, DuzyPacjent})
        dane->pacjenci[ile] =
            int(wstaw("D_PACJENT", "idp",
                      {{"imie", "Ewa"}, {"nazwisko", "Łukasiewicz"}, {"pesel", "44051401458"}}));
    // One report object supplies the `opis` text stored with every examination, so rows differ
    // only in name and date.
    KvzRaportForm opis;
    opis.Dodaj({QStringLiteral("MemoOpis"),
                QStringLiteral("Wątroba niepowiększona, o jednorodnej echostrukturze.\r\n"
                               "Pęcherzyk żółciowy bez złogów. Trzustka w dostępnych "
                               "fragmentach bez zmian.\r\nŚledziona niepowiększona.")});
    opis.Dodaj({QStringLiteral("MemoWnioski"), QStringLiteral("Kontrola za rok.")});
    opis.Dodaj({QStringLiteral("AdvEditPole1"), QStringLiteral("K76.0")});
    // All 11,000 inserts run inside one begin/commit pair instead of one transaction per row.
    if (!dane->baza.WykonajSQL(QStringLiteral("begin"), false))
        std::exit(1);
    for (const auto& [ile, idPacjenta] : dane->pacjenci)
        for (int i = 0; i < ile; ++i)
            wstaw("D_BADANIA", "idbad",
                  {{"id_pacjent", idPacjenta},
                   {"nazwa", QStringLiteral("USG jamy brzusznej %1").arg(i)},
                   {"data", QDate(1990, 1, 1).addDays(i * 3).toString(Qt::ISODate)},
                   {"id_profil", dane->idProfilu},
                   {"NOWY_TYP", szablon},
                   {"typ", 0},
                   {"opis", opis.ZapiszTekst()}});
    if (!dane->baza.WykonajSQL(QStringLiteral("commit"), false))
        std::exit(1);
    _ReceptaWystawcaInfo profil;
    if (!dane->baza.WczytajProfil(profil, dane->idProfilu, false))
        std::exit(1);
    // Clearing first leaves this profile as the single entry.
    gProfile.Wyczysc();
    gProfile.Dodaj(profil);
}

// SQLite reading the patient's examinations, every column of every row.
double odczytSQLite(int idPacjenta)
{
    // Reads through the panel's own connection, on its raw sqlite3 handle, so the comparison
    // leaves out the Qt SQL layer.
    sqlite3* uchwyt = sqliteHandle(dane->baza.ADOBaza.database());
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(uchwyt, "select * from D_BADANIA where id_pacjent=? order by data desc", -1,
                       &s, nullptr);
    sqlite3_bind_int(s, 1, idPacjenta);
    // Every column of every row is fetched as text. `DoNotOptimize` keeps the compiler from
    // dropping the calls.
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int k = 0; k < sqlite3_column_count(s); ++k)
            benchmark::DoNotOptimize(sqlite3_column_text(s, k));
    sqlite3_finalize(s);
    // Nanoseconds to milliseconds, the unit of every vector below.
    return t.nsecsElapsed() / 1e6;
}

void BM_PanelPacjenta(benchmark::State& stan)
{
    const int ile = int(stan.range(0));
    const int idPacjenta = dane->pacjenci.at(ile);
    // The panel is built, shown and first painted before the timed loop, so its construction is
    // not measured.
    TFormKestrinBadania panel;
    panel.idProfilu = dane->idProfilu;
    if (!panel.Odswiez()) {
        stan.SkipWithError("nie wczytano profilu");
        return;
    }
    panel.show();
    QApplication::processEvents();
    // One sample per iteration in each vector; the medians become counters and targets after the
    // loop.
    std::vector<double> gotowy;
    std::vector<double> caly;
    std::vector<double> przerwa;
    std::vector<double> sqlite;
    for (auto _ : stan) {
        QElapsedTimer t;
        t.start();
        // What choosing the patient does once the patient base has closed.
        panel.pacjent.Wyczysc();
        panel.pacjent.idp = idPacjenta;
        if (!dane->baza.WczytajPacjenta(panel.pacjent, false))
            stan.SkipWithError("nie wczytano pacjenta");
        panel.PokazPacjenta();
        panel.OdswiezListe(-1);
        panel.repaint();
        gotowy.push_back(t.nsecsElapsed() / 1e6);
        // The manual time is in seconds, so the reported time is only the time to a usable panel:
        // 42 ms is stored as 0.042.
        stan.SetIterationTime(gotowy.back() / 1000);
        // Each pass of the event loop is a pause of the window: the parts of
        // the preview, the layout Qt does after them, the painting.
        qint64 najdluzsza = 0;
        // Gaps are measured between the ends of consecutive `processEvents` passes, starting when
        // the panel became usable. If passes end at 40, 55 and 130 ms, the gaps are 15 and 75, so
        // the longest is 75.
        qint64 poprzednio = t.nsecsElapsed();
        while (panel.PodgladNiepelny()) {
            QApplication::processEvents();
            const qint64 teraz = t.nsecsElapsed();
            najdluzsza = std::max(najdluzsza, teraz - poprzednio);
            poprzednio = teraz;
        }
        caly.push_back(t.nsecsElapsed() / 1e6);
        // What Qt still lays out of it in steps of its own, while idle.
        for (QElapsedTimer dalej; !dalej.isValid() || dalej.elapsed() < 200;) {
            if (!dalej.isValid())
                dalej.start();
            QApplication::processEvents();
            const qint64 teraz = t.nsecsElapsed();
            najdluzsza = std::max(najdluzsza, teraz - poprzednio);
            poprzednio = teraz;
        }
        przerwa.push_back(najdluzsza / 1e6);
        // Run after the panel in the same iteration, so every vector holds the same number of
        // samples.
        sqlite.push_back(odczytSQLite(idPacjenta));
    }
    stan.counters["caly_podglad_ms"] = mediana(caly);
    stan.counters["najdluzsza_przerwa_ms"] = mediana(przerwa);
    stan.counters["sqlite_ms"] = mediana(sqlite);
    // The number of rows the panel holds after the last iteration.
    stan.counters["badania"] = panel.badania.Ilosc();
    const std::string pacjent = "pacjent z " + std::to_string(ile) + " badań";
    const std::string odniesienie = "SQLite czyta te same wiersze";
    // The last field is 100 for the 1,000-row patient and 0 for the 10,000-row one.
    dodajCel({"panel wizyty gotowy, " + pacjent, mediana(gotowy), mediana(sqlite), odniesienie, 0,
              ile == MalyPacjent ? 100.0 : 0.0});
    dodajCel({"cały podgląd, " + pacjent, mediana(caly), mediana(sqlite), odniesienie, 0, 3000});
    dodajCel({"najdłuższa przerwa okna przy wypełnianiu podglądu, " + pacjent, mediana(przerwa),
              mediana(sqlite), odniesienie, 0, 50});
}
// The two sizes are registered separately to give 15 and 5 iterations. `UseManualTime` makes
// `SetIterationTime` the reported time.
BENCHMARK(BM_PanelPacjenta)
    ->Arg(MalyPacjent)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelPacjenta)
    ->Arg(DuzyPacjent)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QApplication app(argc, argv);
    // `przygotuj` is handed over so that seeding happens inside `pomiaryZCelami`.
    const int wynik = pomiaryZCelami(argc, argv, przygotuj);
    // The global pointer is cleared before the fixture it points into is freed.
    DataModuleFak = nullptr;
    delete dane;
    return wynik;
}
