// Prescription forms: the printing window's live preview of a sheet of three
// forms, and a batch of 100 blank numbered forms written as a PDF.

#include "NumeryTestowe.h"
#include "WspolneBench.h"
#include "data/ReceptaInfo.h"
#include "platform/Czcionki.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PoleceniaDrukuRecept.h"
#include "prescriptions/UkladWydrukuRecept.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// The shared sheet layout: patient, practice and doctor details that every form repeats.
UkladWydrukuRecept uklad()
{
    UkladWydrukuRecept u;
    u.pacjent.pesel = QStringLiteral("44051401359");
    u.pacjent.imie = QStringLiteral("Anna");
    u.pacjent.nazwisko = QStringLiteral("Żółkiewska");
    u.pacjent.ulica = QStringLiteral("Lipowa");
    u.pacjent.numerDomu = QStringLiteral("3");
    u.pacjent.miejscowosc = QStringLiteral("Łódź");
    u.profil.nazwa1 = QStringLiteral("Poradnia Zdrowie");
    u.profil.nazwa2 = QStringLiteral("ul. Polna 1, 00-001 Warszawa");
    u.profil.ID_OU_SW = QStringLiteral("123456789");
    u.profil.LekarzImie = QStringLiteral("Jan");
    u.profil.LekarzaNaz = QStringLiteral("Kowalski");
    u.profil.LekarzPWZ = QStringLiteral("1234567");
    u.kodPesel = true;
    u.ramka = 1;
    return u;
}

// The first sheet as the window previews it: A4 landscape of a 600 dpi
// printer scaled into a panel of 800 x 600 pixels.
void BM_PodgladKartkiTrzechFormularzy(benchmark::State& stan)
{
    UkladWydrukuRecept u = uklad();
    // Three forms on a sheet, matching the three prescriptions built below.
    u.naKartce = 3;
    _ReceptyLista recepty;
    // Prescriptions numbered 1 to 3, each with three default-constructed drugs.
    for (int i = 0; i < 3; ++i) {
        _ReceptaInfo r;
        r.numer = numer(i + 1);
        r.leki = {_LekInfo(), _LekInfo(), _LekInfo()};
        recepty.Dodaj(r);
    }
    // 600 dpi is 600 / 25.4, about 23.62 pixels per millimetre.
    const double pikseleNaMm = 600 / 25.4;
    // A 277 x 190 mm sheet at that density: about 6543 x 4488 printer pixels.
    const double szerokosc = 277 * pikseleNaMm, wysokosc = 190 * pikseleNaMm;
    QImage podglad(800, 600, QImage::Format_RGB32);
    // 790 / 6543 is about 0.121, so the sheet's width fits in 790 of the image's 800 pixels.
    const double skala = 790 / szerokosc;
    for (auto _ : stan) {
        // The painter ends with each iteration, and the white fill wipes the previous iteration's
        // drawing.
        QPainter painter(&podglad);
        painter.fillRect(podglad.rect(), Qt::white);
        u.RysujKartke(painter, recepty, 0, szerokosc, wysokosc, pikseleNaMm, skala, 5, 5, false);
    }
}
BENCHMARK(BM_PodgladKartkiTrzechFormularzy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoBlankietowDoPdf(benchmark::State& stan)
{
    const UkladWydrukuRecept u = uklad();
    _ReceptyLista recepty;
    // 100 blank forms numbered 1 to 100.
    for (int i = 0; i < 100; ++i)
        recepty.Dodaj(PoleceniaDrukuRecept::Blankiet(numer(i + 1)));
    // Every iteration writes the same file in this folder, replacing the previous one.
    QTemporaryDir folder;
    const QPageLayout strona(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                             QPageLayout::Millimeter);
    for (auto _ : stan) {
        QString blad;
        // A failed write reports the returned error text as the run's error.
        if (!u.ZapiszPdf(folder.filePath(QStringLiteral("blankiety.pdf")), recepty, strona, 600,
                         QStringLiteral("Recepta"), blad))
            stan.SkipWithError(blad.toUtf8().constData());
    }
}
BENCHMARK(BM_StoBlankietowDoPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QGuiApplication app(argc, argv);
    // Fonts are loaded once, before any run, so both benchmarks draw with the same set.
    ZaladujCzcionki();
    uruchomPomiary(argc, argv);
    return 0;
}
