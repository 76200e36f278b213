#pragma once

// The bare work a printout is measured against: Qt laying out the finished
// documents once and printing them to a bare QPdfWriter, with nothing of ours
// in between.

#include "platform/Paginator.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// Where the printout put its header, body and footer, in 1/96 inch: taken
// from its own pages before the reference runs, so the reference draws the
// same pages without any of our code in its time.
struct UkladWzorca {
    QSizeF strona;
    QRectF naglowek;
    QRectF tresc;
    QRectF stopka;
    int stron = 0;
};

inline UkladWzorca ukladWydruku(const QTextDocument& tresc, const QTextDocument& naglowek,
                                const QTextDocument& stopka, const UkladStrony& uklad)
{
    // On copies, so the printout's own documents stay as it left them.
    std::unique_ptr<QTextDocument> t(tresc.clone()), n(naglowek.clone()), s(stopka.clone());
    Paginator p(t.get(), n.get(), s.get(), uklad);
    p.rozloz();
    return {p.rozmiarStrony(), p.obszarNaglowka(), p.obszarTresci(), p.obszarStopki(),
            p.liczbaStron()};
}

namespace detail
{

inline std::unique_ptr<QTextDocument> kopiaNaSzerokosc(const QTextDocument* d, qreal szerokosc)
{
    if (!d)
        return nullptr;
    std::unique_ptr<QTextDocument> kopia(d->clone());
    kopia->setTextWidth(szerokosc);
    return kopia;
}

inline void rysuj(QPainter& p, QTextDocument& d, const QPointF& gdzie, const QRectF& wycinek)
{
    p.save();
    p.translate(gdzie);
    d.drawContents(&p, wycinek);
    p.restore();
}

} // namespace detail

// Milliseconds Qt takes to lay out copies of the printout's three documents
// and draw its pages on a bare QPdfWriter: the header at its place, the
// body's slice of the page and the footer, page after page.
inline double czasWzorcaStron(const QTextDocument& tresc, const QTextDocument* naglowek,
                              const QTextDocument* stopka, const UkladWzorca& u,
                              const QString& plik)
{
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QTextDocument> b(tresc.clone());
    b->setPageSize(u.tresc.size());
    auto h = detail::kopiaNaSzerokosc(naglowek, u.naglowek.width());
    auto f = detail::kopiaNaSzerokosc(stopka, u.stopka.width());
    QPdfWriter pdf(plik);
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    p.scale(pdf.logicalDpiX() / Paginator::PikseleNaCal,
            pdf.logicalDpiY() / Paginator::PikseleNaCal);
    const int stron = std::max(u.stron, b->pageCount());
    for (int i = 0; i < stron; ++i) {
        if (i > 0)
            pdf.newPage();
        if (h)
            detail::rysuj(p, *h, u.naglowek.topLeft(), QRectF(QPointF(), u.naglowek.size()));
        const qreal wys = u.tresc.height();
        detail::rysuj(p, *b, u.tresc.topLeft() - QPointF(0, i * wys),
                      QRectF(0, i * wys, u.tresc.width(), wys));
        if (f)
            detail::rysuj(p, *f, u.stopka.topLeft(), QRectF(QPointF(), u.stopka.size()));
    }
    p.end();
    return double(t.nsecsElapsed()) / 1e6;
}

// The figure beside its reference, the ratio and the target: counters of
// the benchmark, and a line printed at the end by wypiszWyniki, in the order
// the benchmarks ran.
inline std::vector<std::pair<std::string, std::string>>& wyniki()
{
    static std::vector<std::pair<std::string, std::string>> lista;
    return lista;
}

inline void zapamietaj(benchmark::State& stan, const std::string& nazwa, double ms, double wzorzec,
                       double cel, double samaTresc = 0)
{
    const double n = double(std::max<benchmark::IterationCount>(stan.iterations(), 1));
    const double stosunek = ms / wzorzec;
    stan.counters["wzorzec_ms"] = wzorzec / n;
    stan.counters["stosunek"] = stosunek;
    stan.counters["cel"] = cel;
    char linia[512];
    if (samaTresc > 0) {
        stan.counters["sama_tresc_ms"] = samaTresc / n;
        std::snprintf(linia, sizeof linia,
                      "%s: %.0f ms, Qt: te same strony (nagłówek, treść, stopka) na QPdfWriter "
                      "%.0f ms, stosunek %.2f (cel <= %.1f)%s; sama treść przez "
                      "QTextDocument::print %.0f ms, stosunek %.2f",
                      nazwa.c_str(), ms / n, wzorzec / n, stosunek, cel,
                      stosunek <= cel ? "" : "  -- CEL NIE OSIĄGNIĘTY", samaTresc / n,
                      ms / samaTresc);
    } else {
        std::snprintf(linia, sizeof linia,
                      "%s: %.0f ms, Qt: QTextDocument::print do QPdfWriter %.0f ms, stosunek "
                      "%.2f (cel <= %.1f)%s",
                      nazwa.c_str(), ms / n, wzorzec / n, stosunek, cel,
                      stosunek <= cel ? "" : "  -- CEL NIE OSIĄGNIĘTY");
    }
    // A benchmark function runs more than once: its last run counts.
    for (auto& [jest, tekst] : wyniki())
        if (jest == nazwa) {
            tekst = linia;
            return;
        }
    wyniki().emplace_back(nazwa, linia);
}

inline void wypiszWyniki()
{
    for (const auto& [nazwa, linia] : wyniki())
        std::printf("%s\n", linia.c_str());
}

} // namespace wzorzec_pdf
