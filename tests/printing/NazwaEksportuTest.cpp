/*
 * Checks the file name offered when a printout is exported to PDF. The name is the patient's
 * surname, then today's date as dd-MM-yyyy, then ".pdf", or "Wydruk" when there is no patient.
 * Also checks how NazwaPlikuWydruku strips characters a file name may not hold. nazwaZPodgladu
 * opens the modal preview and uses a zero-delay timer to press its PDF button and close it. The
 * dialogs stub records each proposed name and answers from queued file names.
 */
#include "PrzykladWydruku.h"

#include "printing/EksportWydruku.h"
#include "printing/PodgladWydruku.h"
#include "printing/PreviewFrm.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QToolButton>

namespace
{

class NazwaEksportuTest : public PrzykladWydrukuTest
{
protected:
    // Shows the preview of what the workspace holds and presses "PDF" in it;
    // the file dialog is cancelled. The name the dialog offered.
    QString nazwaZPodgladu()
    {
        // One queued answer for the save dialog that the PDF button opens; an empty name ends the
        // export.
        dialogs.fileNames << QString();
        // The timer only fires once PodgladWydruku's modal loop runs, so the active modal widget
        // is the preview. An ASSERT failing here leaves only the lambda, not the test.
        QTimer::singleShot(0, [] {
            auto* podglad = qobject_cast<TfrmPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(podglad, nullptr);
            podglad->ButtonPDF->click();
            podglad->reject();
        });
        PodgladWydruku(wydruk);
        return dialogs.proposedNames.value(0);
    }

    const QString dzis = QDate::currentDate().toString("dd-MM-yyyy");
};

TEST_F(NazwaEksportuTest, EksportPodgladuProponujeNazwiskoIDate)
{
    zbuduj(3, 0);
    EXPECT_EQ(nazwaZPodgladu(), "Żółkiewski " + dzis + ".pdf");
}

TEST_F(NazwaEksportuTest, KartaPacjentaIPodgladBezPacjenta)
{
    pacjent.nazwisko = "Nowak-Kowalska";
    wydruk.KartaPacjenta(profil, pacjent, {}, {}, QDate(2024, 1, 1), QDate(2024, 12, 31), true);
    EXPECT_EQ(nazwaZPodgladu(), "Nowak-Kowalska " + dzis + ".pdf");

    // A preview of something that is no patient's (the template editor's).
    dialogs.fileNames << QString();
    TfrmPreview okno;
    okno.edytorTresci = &wydruk.RichViewEdit1;
    okno.ButtonPDFClick();
    // Index 1, because index 0 was taken by the card's export above.
    EXPECT_EQ(dialogs.proposedNames.value(1), "Wydruk " + dzis + ".pdf");
}

TEST_F(NazwaEksportuTest, NazwaBezZnakowNiedozwolonychWNazwiePliku)
{
    const QDate dzien(2024, 10, 5);
    const struct {
        QString nazwisko;
        QString nazwa;
    } przypadki[] = {
        {"Żółkiewski", "Żółkiewski 05-10-2024"},
        {"  Nowak  Kowalska ", "Nowak Kowalska 05-10-2024"},
        {"../../etc/passwd", "etcpasswd 05-10-2024"},
        {"A:B*C?\"D<E>F|G\\H", "ABCDEFGH 05-10-2024"},
        {"", "Wydruk 05-10-2024"},
        {"///", "Wydruk 05-10-2024"},
        {QString("Kowal\tski\x01"), "Kowal ski 05-10-2024"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(NazwaPlikuWydruku(p.nazwisko, dzien), p.nazwa) << qPrintable(p.nazwisko);
}

} // namespace
