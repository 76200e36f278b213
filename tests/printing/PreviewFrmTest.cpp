/*
 * Drives the print preview window against printouts built by the fixture with zbuduj, checking
 * what the user sees and the messages recorded in dialogs. Most tests wire a TfrmPreview by hand
 * to the printout's body, header and footer editors through podlacz, then click its buttons or
 * type into its zoom box. Tests that go through PodgladWydruku or DrukujBadanie, which show the
 * preview modally and block, queue their steps with obsluzPodglady before the call. TearDown puts
 * the shared printer back to portrait, because the printer-change test leaves it landscape.
 */
#include "PrzykladWydruku.h"

#include "printing/DrukBadania.h"
#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"
#include "printing/PodgladWydruku.h"
#include "printing/PreviewFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cups/cups.h>

#include <functional>

using namespace wydruk_test;

namespace
{

class PreviewFrmTest : public PrzykladWydrukuTest
{
protected:
    // The printer returned by BiezacaDrukarka outlives a test; resetting it here keeps one test's
    // landscape setting from changing how later tests lay out their pages.
    void TearDown() override
    {
        BiezacaDrukarka().setPageOrientation(QPageLayout::Portrait);
        PrzykladWydrukuTest::TearDown();
    }

    // Points the window at the fixture's three editors and an A4 portrait layout, then runs
    // Button1Click before any test reads the page count or the page label.
    void podlacz(TfrmPreview& okno)
    {
        okno.edytorTresci = &wydruk.RichViewEdit1;
        okno.edytorNaglowka = &wydruk.RichViewEditHeader;
        okno.edytorStopki = &wydruk.RichViewEditFooter;
        okno.RVPrint1 = wydruk.UkladDrukarki(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        okno.Button1Click();
    }

    // Selecting everything first makes the typed text replace the current zoom text instead of
    // adding to it; Return then commits it.
    static void wpiszSkale(TfrmPreview& okno, const QString& tekst)
    {
        okno.cmb->lineEdit()->selectAll();
        QTest::keyClicks(okno.cmb->lineEdit(), tekst);
        QTest::keyClick(okno.cmb->lineEdit(), Qt::Key_Return);
    }

    // Runs krok on each preview window the workspace shows, in turn.
    static void obsluzPodglady(QList<std::function<void(TfrmPreview&)>> kroki)
    {
        // The timer has no parent and polls every 20 ms, because the modal loop started by the
        // code under test blocks the test body. The mutable lambda holds its own copy of the
        // steps, and takeFirst uses up one step each time a visible TfrmPreview is the active
        // modal widget. After the last step the timer deletes itself; while steps remain and no
        // preview appears, it keeps polling.
        auto* zegar = new QTimer;
        zegar->setInterval(20);
        QObject::connect(zegar, &QTimer::timeout, zegar, [zegar, kroki]() mutable {
            auto* okno = qobject_cast<TfrmPreview*>(QApplication::activeModalWidget());
            if (!okno || !okno->isVisible() || kroki.isEmpty())
                return;
            kroki.takeFirst()(*okno);
            if (kroki.isEmpty())
                zegar->deleteLater();
        });
        zegar->start();
    }
};

// Five items fit on one page, so the label reads "1 z 1"; the zoom box offers nine choices, the
// last two fitting the page width and the whole page.
TEST_F(PreviewFrmTest, OknoMaSwojePrzyciskiIPodpis)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Podgląd wydruku"));
    const QStringList napisy = {QStringLiteral("Drukuj"),     QStringLiteral("Drukarka"),
                                QStringLiteral("PDF"),        QStringLiteral("Pierwsza"),
                                QStringLiteral("Poprzednia"), QStringLiteral("Następna"),
                                QStringLiteral("Ostatnia")};
    QStringList znalezione;
    for (QToolButton* przycisk : okno.findChildren<QToolButton*>())
        znalezione << przycisk->text();
    for (const QString& napis : napisy)
        EXPECT_TRUE(znalezione.contains(napis)) << napis.toStdString();
    ASSERT_EQ(okno.cmb->count(), 9);
    EXPECT_EQ(okno.cmb->itemText(7), QStringLiteral("Szerokość strony"));
    EXPECT_EQ(okno.cmb->itemText(8), QStringLiteral("Cała strona"));
    EXPECT_EQ(okno.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("1 z 1"));
}

// With 130 items and page numbers shown, the printout takes three pages. In the steps, Button3
// moves forward and stops at the last page, so its third click still shows "3 z 3". Button4 jumps
// to the last page and Button1 to the first. Button2 moves back and stays at "1 z 3" on the first
// page.
TEST_F(PreviewFrmTest, StronyITekstStrony)
{
    gPokazNumerStrony = true;
    zbuduj(130, 0);
    TfrmPreview okno;
    podlacz(okno);
    ASSERT_EQ(okno.liczbaStron(), 3);
    const struct {
        QToolButton* przycisk;
        QString etykieta;
    } kroki[] = {{okno.Button3, QStringLiteral("2 z 3")}, {okno.Button3, QStringLiteral("3 z 3")},
                 {okno.Button3, QStringLiteral("3 z 3")}, {okno.Button2, QStringLiteral("2 z 3")},
                 {okno.Button4, QStringLiteral("3 z 3")}, {okno.Button1, QStringLiteral("1 z 3")},
                 {okno.Button2, QStringLiteral("1 z 3")}};
    for (const auto& krok : kroki) {
        QTest::mouseClick(krok.przycisk, Qt::LeftButton);
        EXPECT_EQ(okno.Label1->text(), krok.etykieta);
    }
}

TEST_F(PreviewFrmTest, SkalaZPolaIZakres)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    okno.show();
    // Accepted values run from 10 to 500 inclusive, with an optional % and surrounding spaces.
    // "5%", "abc", "501" and "0" bring exactly one message and keep the zoom at the last accepted
    // value, which poprzednia tracks.
    struct Przypadek {
        QString tekst;
        int skala; // 0: refused
    };
    const QList<Przypadek> przypadki = {{QStringLiteral("75"), 75},   {QStringLiteral("150%"), 150},
                                        {QStringLiteral("5%"), 0},    {QStringLiteral("abc"), 0},
                                        {QStringLiteral("501"), 0},   {QStringLiteral(" 10% "), 10},
                                        {QStringLiteral("500"), 500}, {QStringLiteral("0"), 0}};
    int poprzednia = qRound(okno.rvpp->zoomFactor() * 100);
    for (const Przypadek& p : przypadki) {
        dialogs.messages.clear();
        wpiszSkale(okno, p.tekst);
        EXPECT_TRUE(okno.isVisible()) << "Enter must not close the preview";
        if (p.skala) {
            EXPECT_EQ(qRound(okno.rvpp->zoomFactor() * 100), p.skala) << p.tekst.toStdString();
            EXPECT_EQ(okno.cmb->currentText(), QString::number(p.skala) + u'%');
            EXPECT_TRUE(dialogs.messages.isEmpty());
            poprzednia = p.skala;
        } else {
            EXPECT_EQ(dialogs.messages,
                      QStringList({QStringLiteral("Wpisz skale w zakresie od 10 do 500")}))
                << p.tekst.toStdString();
            EXPECT_EQ(qRound(okno.rvpp->zoomFactor() * 100), poprzednia);
        }
    }

    // setCurrentIndex does not emit activated, so the signal is sent by hand. The whole-page
    // choice still leaves a percentage in the box.
    okno.cmb->setCurrentIndex(8);
    Q_EMIT okno.cmb->activated(8);
    EXPECT_EQ(okno.rvpp->zoomMode(), QPrintPreviewWidget::FitInView);
    EXPECT_TRUE(okno.cmb->currentText().endsWith(u'%'));
    okno.cmb->setCurrentIndex(7);
    Q_EMIT okno.cmb->activated(7);
    EXPECT_EQ(okno.rvpp->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

// Moving the focus from the zoom field to the preview commits "50" without Enter, and it shows no
// message.
TEST_F(PreviewFrmTest, SkalaPoOpuszczeniuPola)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.cmb->lineEdit()->setFocus();
    okno.cmb->lineEdit()->selectAll();
    QTest::keyClicks(okno.cmb->lineEdit(), QStringLiteral("50"));
    okno.rvpp->setFocus();
    EXPECT_EQ(qRound(okno.rvpp->zoomFactor() * 100), 50);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreviewFrmTest, SkalaNieJestSprawdzanaGdyAktywneJestInneOkno)
{
    // A message box opened over the preview, or another program brought to
    // the front, takes the focus from the zoom box; that is not leaving it.
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.cmb->lineEdit()->setFocus();
    okno.cmb->lineEdit()->selectAll();
    QTest::keyClicks(okno.cmb->lineEdit(), QStringLiteral("5%"));

    // While another window is active, the invalid "5%" stays unchecked. It is checked only when
    // the preview is active again and the focus moves inside it, giving one message.
    QWidget inne;
    inne.show();
    QApplication::setActiveWindow(&inne);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.rvpp->setFocus();
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral("Wpisz skale w zakresie od 10 do 500")}));
}

// The printer button marks the window and hides it; showing the window again clears the mark.
TEST_F(PreviewFrmTest, DrukarkaZamykaOknoZeZnacznikiem)
{
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    okno.show();
    EXPECT_FALSE(okno.zmianaDrukarki);
    QTest::mouseClick(okno.ButtonDrukarka, Qt::LeftButton);
    EXPECT_TRUE(okno.zmianaDrukarki);
    EXPECT_FALSE(okno.isVisible());
    okno.show();
    EXPECT_FALSE(okno.zmianaDrukarki);
}

TEST_F(PreviewFrmTest, DrukowanieBezDrukarkiMowiOTym)
{
    // A CUPS server that does not exist: no printer is installed.
    cupsSetServer(qPrintable(tempPath(QStringLiteral("brak.sock"))));
    zbuduj(5, 0);
    TfrmPreview okno;
    podlacz(okno);
    okno.ButtonDrukujClick();
    // The default CUPS server is restored as soon as the print attempt returns, so later tests do
    // not see the missing socket.
    cupsSetServer(nullptr);
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral(
                  "Nie znaleziono żadnej drukarki. Zainstaluj drukarkę, aby drukować.")}));
}

// The first step records the page count and orientation, switches the printer to landscape and
// presses the printer button, which closes the preview. The test expects exactly one printer
// set-up before the preview reopens, and the second step records again and closes it.
TEST_F(PreviewFrmTest, PetlaPodgladuPoZmianieDrukarkiUkladaStronyOdNowa)
{
    zbuduj(60, 2);
    QList<int> strony;
    QList<QPageLayout::Orientation> orientacje;
    obsluzPodglady({[&](TfrmPreview& okno) {
                        strony << okno.liczbaStron();
                        orientacje << BiezacaDrukarka().pageLayout().orientation();
                        // The set-up that follows chooses a landscape printer.
                        BiezacaDrukarka().setPageOrientation(QPageLayout::Landscape);
                        okno.ButtonDrukarka->click();
                    },
                    [&](TfrmPreview& okno) {
                        strony << okno.liczbaStron();
                        orientacje << BiezacaDrukarka().pageLayout().orientation();
                        okno.reject();
                    }});
    // The printer is already landscape before the call, yet the test expects the first build to be
    // laid out on portrait pages.
    BiezacaDrukarka().setPageOrientation(QPageLayout::Landscape);
    PodgladWydruku(wydruk);
    EXPECT_EQ(dialogs.printerSetups, 1);
    ASSERT_EQ(strony.size(), 2);
    // Each build starts on portrait pages; the landscape pages hold less.
    EXPECT_EQ(orientacje,
              QList<QPageLayout::Orientation>({QPageLayout::Portrait, QPageLayout::Landscape}));
    // Landscape pages hold fewer lines, so the 60 items need more pages.
    EXPECT_GT(strony[1], strony[0]);
    EXPECT_FALSE(wydruk.orientacjaPionowa);
}

// The single step copies the body and header text and rejects the preview so DrukujBadanie can
// return.
TEST_F(PreviewFrmTest, DrukujBadaniePokazujePodgladBadania)
{
    szablony();
    _ReceptaInfo b = badanie(3, 1);
    QString tresc;
    QString naglowek;
    obsluzPodglady({[&](TfrmPreview& okno) {
        tresc = okno.edytorTresci->toPlainText();
        naglowek = okno.edytorNaglowka->toPlainText();
        okno.reject();
    }});
    DrukujBadanie(b, pacjent, nullptr);
    EXPECT_TRUE(tresc.contains(QStringLiteral("Opis badania gastroskopowego")));
    EXPECT_TRUE(tresc.contains(QStringLiteral("Józef Żółkiewski")));
    EXPECT_TRUE(naglowek.contains(QStringLiteral("Gabinet Endoskopii Przewodu Pokarmowego")));
}

// With nothing built there is no preview and no message. Then 60-line header and footer templates
// leave no room for the body, and the test expects the too-large-header message.
TEST_F(PreviewFrmTest, BezStronINaZbytWysokimNaglowkuNieMaPodgladu)
{
    // Nothing built: no pages, no preview.
    PodgladWydruku(wydruk);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    QStringList linie;
    for (int i = 0; i < 60; ++i)
        linie << QStringLiteral("Nagłówek %1").arg(i);
    zapiszSzablon(gFolderUstawienia + QStringLiteral("main_header.rvf"), linie);
    zapiszSzablon(gFolderUstawienia + QStringLiteral("main_footer.rvf"), linie);
    zbuduj(5, 0);
    PodgladWydruku(wydruk);
    EXPECT_EQ(dialogs.messages, QStringList({KomunikatZaDuzyNaglowek()}));
}

} // namespace
