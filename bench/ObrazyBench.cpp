// Pictures read at the size they are used at: a 48-megapixel camera photo
// and a colour A4 page scanned at 600 dpi, each beside Qt's reader doing the
// same scaled read bare; a PNG declaring 30000 x 30000 pixels refused,
// beside Qt reading its header, and beside Qt decoding it row by row for a
// thumbnail, which is what a scaled read does without the check.

#include "Cele.h"
#include "DuzeZdjecie.h"
#include "WspolneBench.h"
#include "platform/CzytnikObrazow.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace
{

struct Pliki {
    QTemporaryDir folder;
    QString aparat;
    QString skan;
    QString ogromny;
};
Pliki* pliki = nullptr;

void przygotuj()
{
    pliki = new Pliki;
    pliki->aparat = pliki->folder.filePath(QStringLiteral("aparat.jpg"));
    pliki->skan = pliki->folder.filePath(QStringLiteral("skan.png"));
    pliki->ogromny = pliki->folder.filePath(QStringLiteral("ogromny.png"));
    zapiszDuzeZdjecie(pliki->aparat, 8000, 6000);
    zapiszSkanA4(pliki->skan);
    QFile f(pliki->ogromny);
    if (f.open(QIODevice::WriteOnly))
        f.write(ogromnyPng());
}

double ms(const std::function<void()>& praca)
{
    QElapsedTimer t;
    t.start();
    praca();
    return t.nsecsElapsed() / 1e6;
}

QImage gologQt(const QString& plik, const QSize& rozmiar)
{
    QImageReader czytnik(plik);
    czytnik.setScaledSize(rozmiar);
    return czytnik.read();
}

// Ours and Qt's bare scaled read, paired in each iteration.
void odczytWPorownaniu(benchmark::State& stan, const QString& plik, const QSize& obszar,
                       const QSize& rozmiarQt, const char* co, double stosunek)
{
    std::vector<double> nasze;
    std::vector<double> qt;
    for (auto _ : stan) {
        nasze.push_back(
            ms([&] { benchmark::DoNotOptimize(WczytajObraz(plik, obszar).obraz.width()); }));
        qt.push_back(ms([&] { benchmark::DoNotOptimize(gologQt(plik, rozmiarQt).width()); }));
        stan.SetIterationTime(nasze.back() / 1000);
    }
    dodajCel({co, mediana(nasze), mediana(qt), "Qt czyta go przeskalowanego", stosunek, 0});
}

void BM_ZdjecieZAparatu(benchmark::State& stan)
{
    // At twice the template editor's widest picture, as it keeps it.
    odczytWPorownaniu(stan, pliki->aparat, QSize(1284, ObrazBezGranicy), QSize(1284, 963),
                      "zdjęcie 8000 x 6000 JPEG do 1284 px", 1.2);
}
BENCHMARK(BM_ZdjecieZAparatu)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SkanA4(benchmark::State& stan)
{
    odczytWPorownaniu(stan, pliki->skan, QSize(1000, 1000), QSize(707, 1000),
                      "skan A4 600 dpi PNG do 1000 px", 1.2);
}
BENCHMARK(BM_SkanA4)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OgromnyPngOdrzucony(benchmark::State& stan)
{
    std::vector<double> nasze;
    std::vector<double> naglowek;
    for (auto _ : stan) {
        nasze.push_back(ms(
            [] { benchmark::DoNotOptimize(WczytajObraz(pliki->ogromny, QSize(102, 89)).zaDuzy); }));
        naglowek.push_back(
            ms([] { benchmark::DoNotOptimize(QImageReader(pliki->ogromny).size().width()); }));
        stan.SetIterationTime(nasze.back() / 1000);
    }
    dodajCel({"PNG 30000 x 30000 odrzucony (miniatura)", mediana(nasze), mediana(naglowek),
              "Qt czyta jego nagłówek", 0, 100});
}
BENCHMARK(BM_OgromnyPngOdrzucony)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the thumbnail cost without the check: Qt decodes every row.
void BM_OgromnyPngBezSprawdzenia(benchmark::State& stan)
{
    std::vector<double> qt;
    for (auto _ : stan) {
        qt.push_back(ms([] { benchmark::DoNotOptimize(gologQt(pliki->ogromny, QSize(89, 89))); }));
        stan.SetIterationTime(qt.back() / 1000);
    }
    dodajCel(
        {"PNG 30000 x 30000 przez Qt do miniatury, bez sprawdzenia", mediana(qt), 0, "brak", 0, 0});
}
BENCHMARK(BM_OgromnyPngBezSprawdzenia)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QGuiApplication app(argc, argv);
    const int wynik = pomiaryZCelami(argc, argv, przygotuj);
    delete pliki;
    return wynik;
}
