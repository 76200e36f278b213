/*
 * Lays the forms of a print job out on sheets and draws them. Each sheet takes NaKartce
 * consecutive records. Each record is stamped with the job's patient, profile and preset by
 * Przygotuj, then drawn by RysujRecepte at its slot's offset. ZapiszPdf opens the file and a PDF
 * painter, and calls RysujKartke once per page.
 */
#include "prescriptions/UkladWydrukuRecept.h"

#include "data/ReceptaInfo.h"
#include "prescriptions/FormularzRecepty.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

int UkladWydrukuRecept::NaKartce() const
{
    // A stored value outside 1..3 is read as the nearest bound: 0 gives 1 and 5 gives 3.
    return std::clamp(naKartce, 1, 3);
}

int UkladWydrukuRecept::WyrownanieH() const
{
    // Centre or right alignment applies only to a single form; several forms side by side always
    // start from the left.
    return NaKartce() > 1 ? 0 : wyrownanieH;
}

int UkladWydrukuRecept::LiczbaKartek(int liczbaRecept) const
{
    // Rounds up: 5 records at 2 a sheet give (5 + 1) / 2 = 3 sheets. A negative count gives 0
    // sheets.
    return (std::max(0, liczbaRecept) + NaKartce() - 1) / NaKartce();
}

_ReceptaInfo UkladWydrukuRecept::Przygotuj(const _ReceptaInfo& recepta) const
{
    // Works on a copy, so the caller's record keeps its own patient, profile and preset.
    _ReceptaInfo wynik = recepta;
    wynik.pacjent = pacjent;
    wynik.wystawca = profil;
    wynik.wymiary = wymiary;
    wynik.nadruk = nadruk;
    return wynik;
}

void UkladWydrukuRecept::RysujKartke(QPainter& painter, const _ReceptyLista& recepty, int kartka,
                                     double szerokosc, double wysokosc, double pikseleNaMm,
                                     double zoom, double lewy, double gorny, bool wydruk) const
{
    const int n = NaKartce();
    // The frame is dropped only when printing on pre-printed forms; the preview always shows the
    // chosen frame mode.
    const int ramkaFormularza = wydruk && nadruk ? 0 : ramka;
    for (int miejsce = 0; miejsce < n; ++miejsce) {
        // On sheet 1 with 3 a sheet, the slots take records 3, 4 and 5. The loop stops at the end
        // of the list, so the last sheet may be partly empty.
        const int indeks = kartka * n + miejsce;
        if (indeks < 0 || indeks >= recepty.Ilosc())
            break;
        // Each slot moves right by one form width in device pixels. At 300 dpi (about 11.81
        // px/mm), a 100 mm form puts the second slot about 1181 px further right.
        const double przesuniecie = lewy + miejsce * wymiary.cRecSzerokosc * pikseleNaMm * zoom;
        RysujRecepte(Przygotuj(recepty.Pobierz(indeks)), painter, szerokosc, wysokosc, pikseleNaMm,
                     zoom, WyrownanieH(), wyrownanieV, przesuniecie, gorny, miejsce + 1,
                     ramkaFormularza, kodPesel, wydruk);
    }
}

bool UkladWydrukuRecept::ZapiszPdf(const QString& plik, const _ReceptyLista& recepty,
                                   const QPageLayout& strona, int dpi, const QString& tytul,
                                   QString& blad) const
{
    blad.clear();
    QFile wyjscie(plik);
    // Truncate makes a new job replace an existing file rather than overwrite its start.
    if (!wyjscie.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        blad = wyjscie.errorString();
        return false;
    }
    QPdfWriter pdf(&wyjscie);
    pdf.setResolution(dpi);
    pdf.setTitle(tytul);
    pdf.setCreator(QStringLiteral("Wendora"));
    pdf.setPageLayout(strona);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        blad = QStringLiteral("Nie można utworzyć dokumentu PDF.");
        return false;
    }
    // The painter's origin is the top-left corner of the printable area, as
    // on a printer's page.
    const QRect obszar = strona.paintRectPixels(dpi);
    // 25.4 mm to the inch turns the resolution into pixels per millimetre.
    const double pikseleNaMm = dpi / 25.4;
    const int kartki = LiczbaKartek(recepty.Ilosc());
    for (int kartka = 0; kartka < kartki; ++kartka) {
        // The first page exists once the painter begins, so a new page is added only before each
        // further sheet.
        if (kartka > 0)
            pdf.newPage();
        RysujKartke(painter, recepty, kartka, obszar.width(), obszar.height(), pikseleNaMm, 1, 0, 0,
                    true);
    }
    // end() finishes the PDF output; a failure here means the document was not completed.
    if (!painter.end()) {
        blad = QStringLiteral("Nie można zapisać dokumentu PDF.");
        return false;
    }
    // Closing flushes the file, and the error check afterwards catches write failures that earlier
    // steps did not report.
    wyjscie.close();
    if (wyjscie.error() != QFileDevice::NoError) {
        blad = wyjscie.errorString();
        return false;
    }
    return true;
}
