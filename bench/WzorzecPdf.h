#pragma once

// The bare work a printout is measured against: Qt laying out the finished
// body once and printing it to a bare QPdfWriter, with nothing of ours in
// between.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace wzorzec_pdf
{

// Where the benchmark writes its files: a folder in memory when the system
// has one. A PDF export is a safe save that waits for the disk to hold the
// file, which the bare writer does not; the disk's speed is not the work
// measured here.
inline QString wzorFolderu()
{
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QStringLiteral("/dev/shm/kestrin-bench-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/kestrin-bench-XXXXXX");
}

// Milliseconds Qt takes to lay out a copy of the document on A4 pages and
// print it as PDF.
inline double czasWzorca(const QTextDocument& tresc, const QString& plik)
{
    std::unique_ptr<QTextDocument> kopia(tresc.clone());
    QElapsedTimer t;
    t.start();
    QPdfWriter pdf(plik);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    kopia->print(&pdf);
    return double(t.nsecsElapsed()) / 1e6;
}

// The figure beside its reference, the ratio and the target: counters of
// the benchmark, and a line printed at the end by wypiszWyniki.
inline std::map<std::string, std::string>& wyniki()
{
    static std::map<std::string, std::string> lista;
    return lista;
}

inline void zapamietaj(benchmark::State& stan, const std::string& nazwa, double ms, double wzorzec,
                       double cel)
{
    const double n = double(std::max<benchmark::IterationCount>(stan.iterations(), 1));
    const double stosunek = ms / wzorzec;
    stan.counters["wzorzec_ms"] = wzorzec / n;
    stan.counters["stosunek"] = stosunek;
    stan.counters["cel"] = cel;
    char linia[256];
    std::snprintf(linia, sizeof linia,
                  "%s: %.0f ms, Qt: QTextDocument::print do QPdfWriter %.0f ms, stosunek %.2f "
                  "(cel <= %.1f)%s",
                  nazwa.c_str(), ms / n, wzorzec / n, stosunek, cel,
                  stosunek <= cel ? "" : "  -- CEL NIE OSIĄGNIĘTY");
    wyniki()[nazwa] = linia;
}

inline void wypiszWyniki()
{
    for (const auto& [nazwa, linia] : wyniki())
        std::printf("%s\n", linia.c_str());
}

} // namespace wzorzec_pdf
