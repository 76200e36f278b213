// The workspace's preview loop lives with the windows: the workspace itself
// is part of the library without widgets.

#include "platform/DialogService.h"
#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"

#include <QApplication>
#include <QPrinter>

void TFormCreateWydruk::PodgladWydruku(QWidget* rodzic)
{
    QPrinter& drukarka = BiezacaDrukarka();
    if (orientacjaPionowa) {
        drukarka.setPageOrientation(QPageLayout::Portrait);
        orientacjaPionowa = false;
    }
    for (;;) {
        const QPageLayout strona = drukarka.pageLayout();
        const UkladStrony uklad = UkladDrukarki(strona.pageSize(), strona.orientation());
        Paginator strony(&RichViewEdit1, &RichViewEditHeader, &RichViewEditFooter, uklad);
        if (!strony.rozloz()) {
            dialogs().message(KomunikatZaDuzyNaglowek());
            return;
        }
        if (strony.liczbaStron() == 0)
            return;

        TfrmPreview okno(rodzic ? rodzic : QApplication::activeWindow());
        okno.edytorTresci = &RichViewEdit1;
        okno.edytorNaglowka = &RichViewEditHeader;
        okno.edytorStopki = &RichViewEditFooter;
        okno.RVPrint1 = uklad;
        okno.Button1Click();
        okno.exec();
        if (!okno.zmianaDrukarki)
            return;
        // Whatever the set-up's answer, the pages are laid out again for the
        // printer as it now is.
        dialogs().printerSetup(drukarka);
    }
}
