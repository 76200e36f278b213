// Building an examination printout and writing it as PDF, the way the
// preview's "PDF" does: a short printout with photographs, a long one and one
// ten times as long.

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
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace
{

QTemporaryDir* folder = nullptr;

QString sciezka(const QString& nazwa)
{
    return folder->path() + u'/' + nazwa;
}

// A camera-sized picture with enough detail to cost what a photograph costs.
QString zapiszZdjecie(int numer)
{
    QImage obraz(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&obraz);
    QLinearGradient gradient(0, 0, 1600, 1200);
    gradient.setColorAt(0, QColor::fromHsv(numer * 40, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv(numer * 40 + 120, 200, 90));
    painter.fillRect(obraz.rect(), gradient);
    QRandomGenerator losowe(numer);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(losowe.generate()));
        painter.drawEllipse(QPointF(losowe.bounded(1600), losowe.bounded(1200)), losowe.bounded(80),
                            losowe.bounded(80));
    }
    painter.end();
    const QString plik = gFolderZdjecia + QStringLiteral("zdjecie%1.jpg").arg(numer);
    obraz.save(plik, "JPEG", 90);
    return plik;
}

// Milliseconds Qt takes to read the photographs whole, the bare work of
// getting them onto a page.
double czasOdczytuZdjec(const QStringList& sciezki)
{
    QElapsedTimer t;
    t.start();
    for (const QString& s : sciezki)
        if (QImage(s).isNull())
            return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

_ReceptaInfo badanie(int linie, const QStringList& sciezki)
{
    QStringList opis;
    for (int i = 0; i < linie; ++i)
        opis << QStringLiteral(
                    "%1. Żołądek: błona śluzowa gładka, bez nadżerek; odźwiernik drożny, "
                    "dwunastnica bez zmian, opuszka prawidłowa.")
                    .arg(i + 1);
    KvzRaportForm form;
    form.Dodaj({QStringLiteral("MemoZdjecia"), sciezki.join(QStringLiteral("\r\n"))});
    form.Dodaj({QStringLiteral("MemoOpis"), opis.join(QStringLiteral("\r\n"))});
    form.Dodaj({QStringLiteral("MemoWnioski"), QStringLiteral("Obraz prawidłowy.")});
    _ReceptaInfo b;
    b.id_profil = 7;
    b.nazwa = QStringLiteral("Gastroskopia");
    b.data = QDate(2024, 10, 5);
    b.opis = form.ZapiszTekst();
    return b;
}

// Builds the printout and writes it as PDF; beside it, Qt drawing the same
// finished pages (header, body, footer) on a bare QPdfWriter, and Qt printing
// the body alone. Both references read the photographs too.
void wydrukPdf(benchmark::State& stan, const std::string& nazwa, int linie, int zdjecia)
{
    QStringList zdjeciaBadania;
    for (int i = 0; i < zdjecia; ++i)
        zdjeciaBadania << zapiszZdjecie(i);
    _ReceptaInfo b = badanie(linie, zdjeciaBadania);
    _ReceptaWystawcaInfo profil;
    profil.ids = 7;
    _PacjentInfo pacjent;
    pacjent.imie = QStringLiteral("Józef");
    pacjent.nazwisko = QStringLiteral("Żółkiewski");
    pacjent.pesel = QStringLiteral("80010112345");
    TFormCreateWydruk wydruk;
    const QString pdf = sciezka(QStringLiteral("wydruk.pdf"));
    const QString pdfWzorca = sciezka(QStringLiteral("wzorzec.pdf"));
    int strony = 0;
    double ms = 0;
    double wzorzec = 0;
    double samaTresc = 0;
    double budowa = 0;
    for (auto _ : stan) {
        QElapsedTimer t;
        t.start();
        wydruk.WydrukBadania(profil, pacjent, b);
        budowa += double(t.nsecsElapsed()) / 1e6;
        const UkladStrony uklad = UkladPdf(wydruk.RVPrint1.marginesy, false);
        if (!ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                       &wydruk.RichViewEditFooter, uklad, pdf)) {
            stan.SkipWithError("PDF not written");
            return;
        }
        ms += double(t.nsecsElapsed()) / 1e6;
        strony = wydruk.RichViewEdit1.pageCount();
        stan.PauseTiming();
        const wzorzec_pdf::UkladWzorca ukladStron = wzorzec_pdf::ukladWydruku(
            wydruk.RichViewEdit1, wydruk.RichViewEditHeader, wydruk.RichViewEditFooter, uklad);
        const double odczyt = czasOdczytuZdjec(zdjeciaBadania);
        if (odczyt < 0) {
            stan.SkipWithError("photo not read");
            return;
        }
        wzorzec += odczyt;
        samaTresc += odczyt;
        wzorzec += wzorzec_pdf::czasWzorcaStron(wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                                                &wydruk.RichViewEditFooter, ukladStron, pdfWzorca);
        samaTresc += wzorzec_pdf::czasWzorca(wydruk.RichViewEdit1, pdfWzorca);
        stan.ResumeTiming();
    }
    stan.counters["strony"] = strony;
    stan.counters["budowa_ms"] = budowa / stan.iterations();
    wzorzec_pdf::zapamietaj(stan, nazwa, ms, wzorzec, 1.5, samaTresc);
}

// About 29 paragraphs of this description fill a page.
constexpr int AkapitowNaStrone = 29;

void BM_DwieStronyOpisuICzteryZdjecia(benchmark::State& stan)
{
    wydrukPdf(stan, "Wydruk badania, 2 strony opisu i 4 zdjęcia", 2 * AkapitowNaStrone, 4);
}
BENCHMARK(BM_DwieStronyOpisuICzteryZdjecia)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DwieStronyOpisu(benchmark::State& stan)
{
    wydrukPdf(stan, "Wydruk badania, 2 strony opisu", 2 * AkapitowNaStrone, 0);
}
BENCHMARK(BM_DwieStronyOpisu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PiecdziesiatStron(benchmark::State& stan)
{
    wydrukPdf(stan, "Wydruk badania, 50 stron", 50 * AkapitowNaStrone, 0);
}
BENCHMARK(BM_PiecdziesiatStron)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten times as long: a printout that grew with its pages as the reference
// does takes ten times as long too.
void BM_PiecsetStron(benchmark::State& stan)
{
    wydrukPdf(stan, "Wydruk badania, 500 stron", 500 * AkapitowNaStrone, 0);
}
BENCHMARK(BM_PiecsetStron)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QGuiApplication app(argc, argv);
    QTemporaryDir tymczasowy(wzorzec_pdf::wzorFolderu());
    folder = &tymczasowy;
    przygotujFolderyPraktyki(tymczasowy.path());

    uruchomPomiary(argc, argv);
    wzorzec_pdf::wypiszWyniki();
    return 0;
}
