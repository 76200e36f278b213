// Reading 1 MB RTF texts of the shapes descriptions take (lists, tables,
// plain paragraphs, many small groups, our own saved list, one list of 65,000
// items, rows cut at different places, one row of thousands of cells,
// thousands of list definitions, fonts and colours, a font table of 20,000
// fonts and our own saved copy of it), each beside the bare
// cost of putting the same text into a QTextDocument: as plain text and as
// the HTML Qt writes for the document read. Texts of many fonts are also
// laid out on A4 pages as shown and printed, beside the same text as plain
// text laid out: a font the machine lacks must cost no question to the
// system for each name. A text of many huge pictures shown small is read
// within a second.

#include "Cele.h"
#include "RtfLargeSamples.h"
#include "WspolneBench.h"
#include "platform/rtf/Rtf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr qsizetype Megabyte = 1024 * 1024;

struct Ksztalt {
    const char* nazwa;
    std::function<QByteArray()> rtf;
    // Qt's own HTML reader takes time with the square of the number of fonts
    // (formats of different fonts share one hash there): no reference for
    // a font table, where plain text is.
    bool html = true;
    // Laid out on pages too.
    bool uklad = false;
};

void odczytRtf(benchmark::State& stan, const QByteArray& rtf)
{
    for (auto _ : stan) {
        QTextDocument dokument;
        readRtf(rtf, &dokument);
        benchmark::DoNotOptimize(dokument.blockCount());
    }
    stan.SetBytesProcessed(stan.iterations() * rtf.size());
}

void zwyklyTekst(benchmark::State& stan, const QString& tekst)
{
    for (auto _ : stan) {
        QTextDocument dokument;
        dokument.setPlainText(tekst);
        benchmark::DoNotOptimize(dokument.blockCount());
    }
}

void html(benchmark::State& stan, const QString& html)
{
    for (auto _ : stan) {
        QTextDocument dokument;
        dokument.setHtml(html);
        benchmark::DoNotOptimize(dokument.blockCount());
    }
}

// A document of many huge pictures shown small is read in a moment: only
// so many pixels are decoded to keep its pictures smaller.
void odczytObrazow(benchmark::State& stan, const QByteArray& rtf)
{
    std::vector<double> czasy;
    for (auto _ : stan) {
        QElapsedTimer zegar;
        zegar.start();
        QTextDocument dokument;
        readRtf(rtf, &dokument);
        benchmark::DoNotOptimize(dokument.blockCount());
        czasy.push_back(zegar.nsecsElapsed() / 1e6);
        stan.SetIterationTime(czasy.back() / 1e3);
    }
    dodajCel({"RTF 1 MB: obrazy 8900 × 8900 pokazane małe, odczytany", mediana(czasy), 0, "brak", 0,
              1000});
}

// An A4 page's text area in printout pixels.
const QSizeF StronaA4(699, 1020);

// Read and laid out on pages, as the editor shows and a printout prints it,
// beside the same text as plain text laid out by Qt, side by side.
void odczytIUklad(benchmark::State& stan, const QByteArray& rtf, const QString& tekst,
                  const std::string& nazwa)
{
    std::vector<double> nasz;
    std::vector<double> qt;
    for (auto _ : stan) {
        QElapsedTimer zegar;
        zegar.start();
        QTextDocument dokument;
        readRtf(rtf, &dokument);
        dokument.setPageSize(StronaA4);
        benchmark::DoNotOptimize(dokument.pageCount());
        nasz.push_back(zegar.nsecsElapsed() / 1e6);
        zegar.restart();
        QTextDocument zwykly;
        zwykly.setDocumentMargin(0);
        zwykly.setPlainText(tekst);
        zwykly.setPageSize(StronaA4);
        benchmark::DoNotOptimize(zwykly.pageCount());
        qt.push_back(zegar.nsecsElapsed() / 1e6);
        stan.SetIterationTime(nasz.back() / 1e3);
    }
    stan.counters["qt_ms"] = mediana(qt);
    dodajCel({"RTF " + nazwa + " odczytany i ułożony na stronach", mediana(nasz), mediana(qt),
              "ten sam tekst bez czcionek ułożony przez Qt", 5, 1000});
}

void zarejestruj()
{
    const Ksztalt ksztalty[] = {
        {"lista", [] { return rtfsample::listItems(Megabyte); }},
        {"tabela", [] { return rtfsample::tableRows(Megabyte); }},
        {"akapity", [] { return rtfsample::plainParagraphs(Megabyte); }},
        {"grupy", [] { return rtfsample::manyGroups(Megabyte); }},
        {"zapisana_lista", [] { return rtfsample::writtenList(Megabyte); }},
        {"dluga_lista", [] { return rtfsample::longList(65000); }},
        {"wiersze_w_roznych_miejscach", [] { return rtfsample::staggeredRows(Megabyte); }},
        {"jeden_szeroki_wiersz", [] { return rtfsample::oneWideRow(Megabyte); }},
        {"wiele_definicji_list", [] { return rtfsample::manyListDefinitions(Megabyte); }},
        {"wiele_czcionek_i_kolorow", [] { return rtfsample::manyFontsAndColours(Megabyte); }},
        {"tabela_5000_czcionek", [] { return rtfsample::fontTable(5000); }, false, true},
        {"tabela_20000_czcionek", [] { return rtfsample::fontTable(20000); }, false, true},
        {"zapisana_tabela_20000_czcionek", [] { return rtfsample::writtenFontTable(20000); }, false,
         true},
    };
    benchmark::RegisterBenchmark("BM_OdczytRtf/obrazy_ponad_miare", odczytObrazow,
                                 rtfsample::hugePictures(Megabyte))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseManualTime();
    for (const Ksztalt& ksztalt : ksztalty) {
        const QByteArray rtf = ksztalt.rtf();
        QTextDocument odczytany;
        readRtf(rtf, &odczytany);
        const QString nazwa = QString::fromLatin1(ksztalt.nazwa);
        benchmark::RegisterBenchmark(qPrintable("BM_OdczytRtf/" + nazwa), odczytRtf, rtf)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(qPrintable("BM_ZwyklyTekst/" + nazwa), zwyklyTekst,
                                     odczytany.toPlainText())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (ksztalt.html)
            benchmark::RegisterBenchmark(qPrintable("BM_Html/" + nazwa), html, odczytany.toHtml())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        if (ksztalt.uklad)
            benchmark::RegisterBenchmark(qPrintable("BM_OdczytIUklad/" + nazwa), odczytIUklad, rtf,
                                         odczytany.toPlainText(), ksztalt.nazwa)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->UseManualTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QGuiApplication app(argc, argv);
    return pomiaryZCelami(argc, argv, zarejestruj);
}
