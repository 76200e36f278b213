// Generating a medical document of each kind and showing it in the print
// preview, the way "Generuj raport" does (the preview window is made, laid
// out on the current printer and painted; it is not run modally).

#include "WspolneBench.h"
#include "platform/rtf/Rtf.h"
#include "printing/Drukarka.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"
#include "documents/RodzajeDokumentow.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace
{

// Every field filled, the memos with a few lines each.
QString wartosc(const RodzajDokumentu& rodzaj, const QString& nazwa)
{
    // The first field whose name matches decides the value; a name no field of this kind has falls
    // through to the empty string at the end.
    for (const PoleDokumentu& pole : rodzaj.pola) {
        if (pole.nazwa != nazwa)
            continue;
        switch (pole.rodzaj) {
        // Three lines with Polish letters, the second long enough to wrap, so a memo takes several
        // printed lines.
        case RodzajPola::Memo:
            return QStringLiteral("Pierwsza linia opisu pola %1 z polskimi znakami: zażółć gęślą "
                                  "jaźń.\nDruga linia, nieco dłuższa, żeby się zawinęła na "
                                  "szerokości strony wydruku i zajęła dwa wiersze tekstu.\n"
                                  "Trzecia linia.")
                .arg(nazwa);
        case RodzajPola::Lista:
            // A negative wybrana is clamped to 0, and QList::value gives an empty string for an
            // index past the end, so an empty list of items yields an empty value.
            return pole.pozycje.value(std::max(pole.wybrana, 0));
        case RodzajPola::Data:
            // Two-digit day and month, four-digit year, hyphen-separated.
            return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        default:
            return QStringLiteral("Wartość %1").arg(nazwa);
        }
    }
    return QString();
}

void BM_DokumentZPodgladem(benchmark::State& stan)
{
    // DenseRange(1, 10) below makes ten runs, one per document kind number.
    const RodzajDokumentu& rodzaj = RodzajDokumentuNr(int(stan.range(0)));
    _PacjentInfo pacjent;
    pacjent.imie = QStringLiteral("Józefina");
    pacjent.nazwisko = QStringLiteral("Żółkiewska");
    pacjent.pesel = QStringLiteral("80010112347");
    pacjent.data_ur = QStringLiteral("01-01-1980");
    _ReceptaWystawcaInfo profil;
    profil.ids = 1;
    // One generating form serves every iteration; the preview below points into its editors, so it
    // must outlive each window.
    TFormCreateWydruk& wydruk = FormCreateWydruk();
    for (auto _ : stan) {
        GenerujDokument(
            wydruk, rodzaj, [&](const QString& nazwa) { return wartosc(rodzaj, nazwa); }, profil,
            pacjent, false);
        const QPageLayout strona = BiezacaDrukarka().pageLayout();
        // A new preview window per iteration, destroyed at the end of the iteration's scope.
        TfrmPreview okno;
        okno.edytorTresci = &wydruk.RichViewEdit1;
        okno.edytorNaglowka = &wydruk.RichViewEditHeader;
        okno.edytorStopki = &wydruk.RichViewEditFooter;
        okno.RVPrint1 = wydruk.UkladDrukarki(strona.pageSize(), strona.orientation());
        okno.Button1Click();
        okno.show();
        // Lets the events queued by show() be handled before the window is grabbed.
        QApplication::processEvents();
        // grab() renders the window into a pixmap, which forces it to paint; the pixmap itself is
        // dropped.
        okno.grab();
        benchmark::DoNotOptimize(okno.liczbaStron());
    }
}
BENCHMARK(BM_DokumentZPodgladem)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QApplication app(argc, argv);
    // The temporary folder lives until main returns, so the practice folders made in it stay for
    // every run.
    QTemporaryDir tymczasowy;
    przygotujFolderyPraktyki(tymczasowy.path());
    gMsc = QStringLiteral("Łódź");

    uruchomPomiary(argc, argv);
    return 0;
}
