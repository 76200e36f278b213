// The visit panel: a patient of 1,000 examinations chosen until the panel is
// usable (the list filled, the preview's first part shown, painted), beside
// SQLite reading the same rows; the whole preview, filled while the panel is
// idle, as a counter.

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

#include <cstdio>
#include <memory>

namespace
{

constexpr int LiczbaBadan = 1000;

struct Dane {
    QTemporaryDir folder;
    TDataModuleFak baza;
    int idProfilu = -1;
    int idPacjenta = -1;
};
Dane* dane = nullptr;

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
    dane = new Dane;
    bezKomunikatow();
    const QString plik = dane->folder.filePath(QStringLiteral("kestrin.kvz"));
    QFile(plik).open(QIODevice::WriteOnly);
    if (!dane->baza.PolaczBaze(plik)) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza.OstatniBlad()));
        std::exit(1);
    }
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
    dane->idPacjenta =
        int(wstaw("D_PACJENT", "idp",
                  {{"imie", "Ewa"}, {"nazwisko", "Łukasiewicz"}, {"pesel", "44051401458"}}));
    KvzRaportForm opis;
    opis.Dodaj({QStringLiteral("MemoOpis"),
                QStringLiteral("Wątroba niepowiększona, o jednorodnej echostrukturze.\r\n"
                               "Pęcherzyk żółciowy bez złogów. Trzustka w dostępnych "
                               "fragmentach bez zmian.\r\nŚledziona niepowiększona.")});
    opis.Dodaj({QStringLiteral("MemoWnioski"), QStringLiteral("Kontrola za rok.")});
    opis.Dodaj({QStringLiteral("AdvEditPole1"), QStringLiteral("K76.0")});
    if (!dane->baza.WykonajSQL(QStringLiteral("begin"), false))
        std::exit(1);
    for (int i = 0; i < LiczbaBadan; ++i)
        wstaw("D_BADANIA", "idbad",
              {{"id_pacjent", dane->idPacjenta},
               {"nazwa", QStringLiteral("USG jamy brzusznej %1").arg(i)},
               {"data", QDate(2000, 1, 1).addDays(i * 7).toString(Qt::ISODate)},
               {"id_profil", dane->idProfilu},
               {"NOWY_TYP", szablon},
               {"typ", 0},
               {"opis", opis.ZapiszTekst()}});
    if (!dane->baza.WykonajSQL(QStringLiteral("commit"), false))
        std::exit(1);
    _ReceptaWystawcaInfo profil;
    if (!dane->baza.WczytajProfil(profil, dane->idProfilu, false))
        std::exit(1);
    gProfile.Wyczysc();
    gProfile.Dodaj(profil);
}

// SQLite reading the patient's examinations, every column of every row.
double odczytSQLite()
{
    sqlite3* uchwyt = sqliteHandle(dane->baza.ADOBaza.database());
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(uchwyt, "select * from D_BADANIA where id_pacjent=? order by data desc", -1,
                       &s, nullptr);
    sqlite3_bind_int(s, 1, dane->idPacjenta);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int k = 0; k < sqlite3_column_count(s); ++k)
            benchmark::DoNotOptimize(sqlite3_column_text(s, k));
    sqlite3_finalize(s);
    return t.nsecsElapsed() / 1e6;
}

void BM_PanelPacjenta(benchmark::State& stan)
{
    TFormKestrinBadania panel;
    panel.idProfilu = dane->idProfilu;
    if (!panel.Odswiez()) {
        stan.SkipWithError("nie wczytano profilu");
        return;
    }
    panel.show();
    QApplication::processEvents();
    std::vector<double> gotowy;
    std::vector<double> caly;
    std::vector<double> sqlite;
    for (auto _ : stan) {
        QElapsedTimer t;
        t.start();
        // What choosing the patient does once the patient base has closed.
        panel.pacjent.Wyczysc();
        panel.pacjent.idp = dane->idPacjenta;
        if (!dane->baza.WczytajPacjenta(panel.pacjent, false))
            stan.SkipWithError("nie wczytano pacjenta");
        panel.PokazPacjenta();
        panel.OdswiezListe(-1);
        panel.repaint();
        gotowy.push_back(t.nsecsElapsed() / 1e6);
        stan.SetIterationTime(gotowy.back() / 1000);
        while (panel.PodgladNiepelny())
            QApplication::processEvents();
        caly.push_back(t.nsecsElapsed() / 1e6);
        sqlite.push_back(odczytSQLite());
    }
    stan.counters["caly_podglad_ms"] = mediana(caly);
    stan.counters["sqlite_ms"] = mediana(sqlite);
    stan.counters["badania"] = panel.badania.Ilosc();
    dodajCel({"panel wizyty gotowy, pacjent z 1000 badań", mediana(gotowy), mediana(sqlite),
              "SQLite czyta te same wiersze", 0, 100});
}
BENCHMARK(BM_PanelPacjenta)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QApplication app(argc, argv);
    const int wynik = pomiaryZCelami(argc, argv, przygotuj);
    DataModuleFak = nullptr;
    delete dane;
    return wynik;
}
