/*
 * Shows the workspace's printout in a preview dialog and also writes the same workspace to PDF.
 * The preview runs in a loop: each pass lays out the pages for the printer's current page layout
 * and then opens the dialog. A layout failure, an empty result or closing without a printer change
 * ends the loop.
 */
#include "printing/PodgladWydruku.h"

#include "platform/DialogService.h"
#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"

#include <QApplication>
#include <QDate>
#include <QPrinter>

void PodgladWydruku(TFormCreateWydruk& wydruk, QWidget* rodzic)
{
    QPrinter& drukarka = BiezacaDrukarka();
    // A portrait request from a builder is applied once and then cleared, so later previews keep
    // the orientation the user chose.
    if (wydruk.orientacjaPionowa) {
        drukarka.setPageOrientation(QPageLayout::Portrait);
        wydruk.orientacjaPionowa = false;
    }
    for (;;) {
        const QPageLayout strona = drukarka.pageLayout();
        const UkladStrony uklad = wydruk.UkladDrukarki(strona.pageSize(), strona.orientation());
        Paginator strony(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                         &wydruk.RichViewEditFooter, uklad);
        if (!strony.rozloz()) {
            dialogs().message(KomunikatZaDuzyNaglowek());
            return;
        }
        if (strony.liczbaStron() == 0)
            return;

        TfrmPreview okno(rodzic ? rodzic : QApplication::activeWindow());
        okno.edytorTresci = &wydruk.RichViewEdit1;
        okno.edytorNaglowka = &wydruk.RichViewEditHeader;
        okno.edytorStopki = &wydruk.RichViewEditFooter;
        okno.RVPrint1 = uklad;
        okno.nazwaEksportu = NazwaPlikuWydruku(wydruk.nazwiskoPacjenta, QDate::currentDate());
        // Button1Click goes to the first page, laying out the preview before exec shows it.
        okno.Button1Click();
        okno.exec();
        // Only the Drukarka button sets this flag; closing the dialog any other way ends the loop.
        if (!okno.zmianaDrukarki)
            return;
        // Whatever the set-up's answer, the pages are laid out again for the
        // printer as it now is.
        dialogs().printerSetup(drukarka);
    }
}

bool ZapiszWydrukPdf(TFormCreateWydruk& wydruk, const QString& plik, QString* blad)
{
    // The orientation follows the current printer, while UkladPdf fixes the page size to A4.
    const bool poziomo = BiezacaDrukarka().pageLayout().orientation() == QPageLayout::Landscape;
    return ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader, &wydruk.RichViewEditFooter,
                     UkladPdf(wydruk.RVPrint1.marginesy, poziomo), plik, blad);
}
