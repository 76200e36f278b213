// The patient card of a patient with 500, 1,000 and 10,000 examinations, each
// with the prescription written from it, built and written as PDF the way the
// preview's "PDF" writes it: the sizes show whether the card grows with its
// examinations as Qt's own printing of the same pages does.

#include "WspolneBench.h"
#include "WzorzecPdf.h"
#include "data/Raportyobsluga.h"
#include "platform/rtf/Rtf.h"
#include "printing/EksportWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace
{

// Set in main to a temporary folder that lives until main returns, so it exists during every run.
QTemporaryDir* folder = nullptr;

// Newest first, as the loader gives them; one a day, so that all of 10,000
// are on the card of everything up to today.
void badaniaIRecepty(int ile, _ReceptyLista& badania, _ReceptyLista& recepty)
{
    // Examination i is dated i days after this first date; the loop counts down, so the first one
    // added is the newest, with the largest id.
    const QDate pierwsza(1995, 1, 2);
    for (int i = ile - 1; i >= 0; --i) {
        // Three named fields per examination, serialized into its opis by ZapiszTekst.
        KvzRaportForm form;
        form.Dodaj({QStringLiteral("MemoOpis"),
                    QStringLiteral("Przełyk bez zmian, wpust domyka się prawidłowo.\r\n"
                                   "Żołądek: błona śluzowa gładka, bez nadżerek.\r\n"
                                   "Odźwiernik drożny, dwunastnica bez zmian.")});
        form.Dodaj({QStringLiteral("AdvEditPole1"), QStringLiteral("ujemny")});
        form.Dodaj({QStringLiteral("MemoWnioski"), QStringLiteral("Obraz prawidłowy.")});
        _ReceptaInfo b;
        b.id = i + 1;
        // Profile 7, the same as profil.ids in the benchmark, so every examination belongs to the
        // card's doctor.
        b.id_profil = 7;
        b.nazwa = QStringLiteral("Gastroskopia");
        b.data = pierwsza.addDays(i);
        b.opis = form.ZapiszTekst();
        badania.Dodaj(b);

        _ReceptaInfo r;
        // Each prescription points back to its examination's id and holds two drugs.
        r.id_badRecepta = b.id;
        for (const char* lek : {"Polprazol 20 mg", "Controloc 40 mg"}) {
            _LekInfo l;
            l.nazwa = QString::fromUtf8(lek);
            r.leki.append(l);
        }
        recepty.Dodaj(r);
    }
}

void BM_KartaPacjentaDoPdf(benchmark::State& stan)
{
    const int ile = int(stan.range(0));
    _ReceptyLista badania;
    _ReceptyLista recepty;
    badaniaIRecepty(ile, badania, recepty);
    _ReceptaWystawcaInfo profil;
    profil.ids = 7;
    profil.LEKARZ_TYTUL = QStringLiteral("dr n. med.");
    profil.LekarzImie = QStringLiteral("Anna");
    profil.LekarzaNaz = QStringLiteral("Nowak");
    _PacjentInfo pacjent;
    pacjent.imie = QStringLiteral("Józef");
    pacjent.nazwisko = QStringLiteral("Żółkiewski");
    pacjent.pesel = QStringLiteral("80010112345");
    // One generating form for all iterations; KartaPacjenta rebuilds its contents each time.
    TFormCreateWydruk wydruk;
    const QString pdf = folder->path() + QStringLiteral("/karta.pdf");
    const QString pdfWzorca = folder->path() + QStringLiteral("/wzorzec.pdf");
    // Sums over all iterations, not averages: ms, wzorzec and samaTresc are handed on as totals,
    // budowa is divided by the iteration count at the end.
    int strony = 0;
    double ms = 0;
    double wzorzec = 0;
    double samaTresc = 0;
    double budowa = 0;
    for (auto _ : stan) {
        QElapsedTimer t;
        t.start();
        // A start date before every examination and an end ten days past the current date, so
        // every examination falls inside the range.
        wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(1899, 12, 31),
                             QDate::currentDate().addDays(10), true);
        // The timer is not restarted, so budowa is the card alone while ms below covers the card
        // and the PDF together.
        budowa += double(t.nsecsElapsed()) / 1e6;
        const UkladStrony uklad = UkladPdf(wydruk.RVPrint1.marginesy, false);
        // On failure the function returns at once, leaving the loop with the counters unset.
        if (!ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                       &wydruk.RichViewEditFooter, uklad, pdf)) {
            stan.SkipWithError("PDF not written");
            return;
        }
        ms += double(t.nsecsElapsed()) / 1e6;
        // Only the last iteration's page count is kept.
        strony = wydruk.RichViewEdit1.pageCount();
        // The reference PDFs are made with timing paused, so they stay out of the benchmark's own
        // time and are only summed into wzorzec and samaTresc.
        stan.PauseTiming();
        // The reference layout is taken from the same three editors and page layout the card was
        // just written with.
        const wzorzec_pdf::UkladWzorca ukladStron = wzorzec_pdf::ukladWydruku(
            wydruk.RichViewEdit1, wydruk.RichViewEditHeader, wydruk.RichViewEditFooter, uklad);
        wzorzec += wzorzec_pdf::czasWzorcaStron(wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                                                &wydruk.RichViewEditFooter, ukladStron, pdfWzorca);
        // Writes the same pdfWzorca file as the line above, replacing it.
        samaTresc += wzorzec_pdf::czasWzorca(wydruk.RichViewEdit1, pdfWzorca);
        stan.ResumeTiming();
    }
    stan.counters["strony"] = strony;
    // Average time of building the card alone, in milliseconds.
    stan.counters["budowa_ms"] = budowa / stan.iterations();
    // The label includes the examination count, so the three arguments give three separate
    // entries.
    wzorzec_pdf::zapamietaj(stan, "Karta pacjenta, " + std::to_string(ile) + " badań", ms, wzorzec,
                            2.0, samaTresc);
}
BENCHMARK(BM_KartaPacjentaDoPdf)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QGuiApplication app(argc, argv);
    // The temporary folder is created from the template wzorFolderu returns.
    QTemporaryDir tymczasowy(wzorzec_pdf::wzorFolderu());
    folder = &tymczasowy;
    przygotujFolderyPraktyki(tymczasowy.path());

    uruchomPomiary(argc, argv);
    // Called after every run, so the results of all three sizes are printed together.
    wzorzec_pdf::wypiszWyniki();
    return 0;
}
