// Reading 1 MB RTF texts of the shapes descriptions take (lists, tables,
// plain paragraphs, many small groups, our own saved list, one list of 65,000
// items, rows cut at different places, one row of thousands of cells,
// thousands of list definitions, fonts and colours, a font table of 20,000
// fonts and our own saved copy of it), each beside the bare
// cost of putting the same text into a QTextDocument: as plain text and as
// the HTML Qt writes for the document read.

#include "RtfLargeSamples.h"
#include "WspolneBench.h"
#include "platform/rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <functional>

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
        {"tabela_20000_czcionek", [] { return rtfsample::fontTable(20000); }, false},
        {"zapisana_tabela_20000_czcionek", [] { return rtfsample::writtenFontTable(20000); },
         false},
    };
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
    }
}

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QGuiApplication app(argc, argv);
    zarejestruj();
    uruchomPomiary(argc, argv);
    return 0;
}
