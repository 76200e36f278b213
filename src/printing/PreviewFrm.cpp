/*
 * A print preview dialog on the shared printer. QPrintPreviewWidget asks for its pages through
 * rysuj, which lays out the body, header and footer documents with Paginator each time. The caller
 * sets edytorTresci, edytorNaglowka, edytorStopki, RVPrint1 and nazwaEksportu before showing the
 * dialog; with a null body, drawing, printing and export do nothing. odswiez lays the pages out
 * again only when a document's revision or the printer's page layout has changed since the last
 * time, and every page move goes through it. The toolbar prints, exports to RTF or PDF, zooms,
 * steps through pages, and asks for another printer by closing with zmianaDrukarki set.
 */
#include "printing/PreviewFrm.h"

#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace
{

// Zoom box entries that UstawSkale matches by their exact text to choose a fit mode instead of a
// percentage.
const QString SzerokoscStrony = QStringLiteral("Szerokość strony");
const QString CalaStrona = QStringLiteral("Cała strona");
// Percentage limits both for typed zoom values and for Ctrl+wheel steps.
constexpr int SkalaMin = 10;
constexpr int SkalaMax = 500;

int wersja(const QTextDocument* dokument)
{
    // A missing document counts as revision -1, so the state stays comparable when a pointer is
    // null.
    return dokument ? dokument->revision() : -1;
}

} // namespace

TfrmPreview::TfrmPreview(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    // The preview draws onto the shared printer, so its pages follow that printer's current page
    // layout.
    rvpp = new QPrintPreviewWidget(&BiezacaDrukarka(), this);
    rvpp->setObjectName(QStringLiteral("rvpp"));
    rvpp->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Each refresh of the widget raises paintRequested, and rysuj then redraws every page.
    connect(rvpp, &QPrintPreviewWidget::paintRequested, this, &TfrmPreview::rysuj);
    // After each refresh, the page label and the zoom text are updated from the widget.
    connect(rvpp, &QPrintPreviewWidget::previewChanged, this, [this] {
        pokazNumerStrony();
        pokazSkale();
    });
    // A filter on the inner view's viewport catches Ctrl+wheel before the view scrolls.
    if (QGraphicsView* widok = rvpp->findChild<QGraphicsView*>())
        widok->viewport()->installEventFilter(this);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(zbudujPasek());
    // A stretch of 1 gives the preview all the spare height below the toolbar.
    uklad->addWidget(rvpp, 1);

    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect obszar = ekran->availableGeometry();
        // Example: an available area of 1920×1040 gives 1000×936, and an area 1000 pixels wide
        // gives a width of 900.
        UstawRozmiarOkna(this,
                         QSize(std::min(1000, obszar.width() * 9 / 10), obszar.height() * 9 / 10));
    }
}

QToolButton* TfrmPreview::przycisk(const QString& nazwa, const QString& tekst, const QString& ikona,
                                   int zapasowa)
{
    QToolButton* wynik = przyciskNarzedzi(nazwa, tekst, this);
    // The theme icon is looked up by name; when the theme has none, the style's standard pixmap is
    // used, with zapasowa cast to QStyle::StandardPixmap.
    wynik->setIcon(
        QIcon::fromTheme(ikona, style()->standardIcon(QStyle::StandardPixmap(zapasowa))));
    wynik->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    wynik->setAutoRaise(true);
    return wynik;
}

QWidget* TfrmPreview::zbudujPasek()
{
    auto* pasek = new QToolBar(this);
    pasek->setObjectName(QStringLiteral("Panel1"));
    pasek->setMovable(false);
    pasek->setIconSize(QSize(22, 22));

    ButtonDrukuj = przycisk(QStringLiteral("ButtonDrukuj"), QStringLiteral("Drukuj"),
                            QStringLiteral("document-print"), QStyle::SP_DialogOkButton);
    ButtonDrukarka = przycisk(QStringLiteral("ButtonDrukarka"), QStringLiteral("Drukarka"),
                              QStringLiteral("printer"), QStyle::SP_ComputerIcon);
    ButtonPDF = przycisk(QStringLiteral("ButtonPDF"), QStringLiteral("PDF"),
                         QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton);
    Button1 = przycisk(QStringLiteral("Button1"), QStringLiteral("Pierwsza"),
                       QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward);
    Button2 = przycisk(QStringLiteral("Button2"), QStringLiteral("Poprzednia"),
                       QStringLiteral("go-previous"), QStyle::SP_ArrowBack);
    Button3 = przycisk(QStringLiteral("Button3"), QStringLiteral("Następna"),
                       QStringLiteral("go-next"), QStyle::SP_ArrowForward);
    Button4 = przycisk(QStringLiteral("Button4"), QStringLiteral("Ostatnia"),
                       QStringLiteral("go-last"), QStyle::SP_MediaSkipForward);

    cmb = new QComboBox(this);
    cmb->setObjectName(QStringLiteral("cmb"));
    // Editable with NoInsert, so UstawSkale can read typed values, but they are never added as
    // items.
    cmb->setEditable(true);
    cmb->setInsertPolicy(QComboBox::NoInsert);
    cmb->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                   QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
                   QStringLiteral("10%"), SzerokoscStrony, CalaStrona});
    cmb->setMinimumContentsLength(14);
    cmb->setToolTip(QStringLiteral("Skala"));
    // Both the box and its line edit are filtered, because key and focus events reach the line
    // edit.
    cmb->installEventFilter(this);
    cmb->lineEdit()->installEventFilter(this);
    // Picking an item copies its text into the edit first, so UstawSkale reads the chosen entry
    // and not any earlier typed text.
    connect(cmb, &QComboBox::activated, this, [this](int indeks) {
        cmb->setEditText(cmb->itemText(indeks));
        UstawSkale();
    });

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(70);
    Label1->setAlignment(Qt::AlignCenter);

    pasek->addWidget(ButtonDrukuj);
    pasek->addWidget(ButtonDrukarka);
    pasek->addWidget(ButtonPDF);
    pasek->addSeparator();
    pasek->addWidget(cmb);
    pasek->addSeparator();
    pasek->addWidget(Button1);
    pasek->addWidget(Button2);
    pasek->addWidget(Label1);
    pasek->addWidget(Button3);
    pasek->addWidget(Button4);

    connect(ButtonDrukuj, &QToolButton::clicked, this, &TfrmPreview::ButtonDrukujClick);
    connect(ButtonDrukarka, &QToolButton::clicked, this, &TfrmPreview::ButtonDrukarkaClick);
    connect(ButtonPDF, &QToolButton::clicked, this, &TfrmPreview::ButtonPDFClick);
    connect(Button1, &QToolButton::clicked, this, &TfrmPreview::Button1Click);
    connect(Button2, &QToolButton::clicked, this, &TfrmPreview::Button2Click);
    connect(Button3, &QToolButton::clicked, this, &TfrmPreview::Button3Click);
    connect(Button4, &QToolButton::clicked, this, &TfrmPreview::Button4Click);
    return pasek;
}

UkladStrony TfrmPreview::ukladNa(const QPrinter& drukarka) const
{
    // Starts from RVPrint1, keeping its margins and other fields, and then takes the page size and
    // orientation from the printer given.
    UkladStrony uklad = RVPrint1;
    const QPageLayout strona = drukarka.pageLayout();
    uklad.rozmiar = strona.pageSize();
    uklad.orientacja = strona.orientation();
    return uklad;
}

void TfrmPreview::rysuj(QPrinter* drukarka)
{
    // With no body set, the preview stays blank.
    if (!edytorTresci)
        return;
    Paginator strony(edytorTresci, edytorNaglowka, edytorStopki, ukladNa(*drukarka));
    // When the header and footer leave no room, nothing is drawn, and no message is shown from
    // here.
    if (!strony.rozloz())
        return;
    QPainter painter(drukarka);
    strony.rysujStrony(painter, *drukarka, true);
}

TfrmPreview::Stan TfrmPreview::biezacyStan() const
{
    // Pointers, revisions and page layout together: any edit to a document, or a change of paper
    // or orientation, gives a different state.
    return {edytorTresci,
            edytorNaglowka,
            edytorStopki,
            wersja(edytorTresci),
            wersja(edytorNaglowka),
            wersja(edytorStopki),
            BiezacaDrukarka().pageLayout()};
}

void TfrmPreview::odswiez()
{
    const Stan stan = biezacyStan();
    // Nothing has changed since the last refresh, so the layout is skipped and the current page
    // stays.
    if (stan == m_rozlozono)
        return;
    m_rozlozono = stan;
    // updatePreview raises paintRequested, so rysuj runs again.
    rvpp->updatePreview();
}

int TfrmPreview::liczbaStron() const
{
    return rvpp->pageCount();
}

int TfrmPreview::biezacaStrona() const
{
    return rvpp->currentPage();
}

void TfrmPreview::pokazStrone(int strona)
{
    // Refreshes first, so the page count used for clamping is current.
    odswiez();
    const int ile = rvpp->pageCount();
    // Example: with 3 pages, asking for 0 shows page 1 and asking for 5 shows page 3; with no
    // pages, the current page is left alone.
    if (ile > 0)
        rvpp->setCurrentPage(std::clamp(strona, 1, ile));
    pokazNumerStrony();
}

void TfrmPreview::pokazNumerStrony()
{
    // Shows the current page and the total, for example "2 z 5".
    Label1->setText(QString::asprintf("%d z %d", rvpp->currentPage(), rvpp->pageCount()));
}

void TfrmPreview::pokazSkale()
{
    const int skala = qRound(rvpp->zoomFactor() * 100);
    // m_skala holds the last percentage shown, so an unchanged zoom leaves the box's text alone.
    if (skala == m_skala)
        return;
    m_skala = skala;
    cmb->setEditText(QString::number(skala) + u'%');
}

void TfrmPreview::Button1Click()
{
    pokazStrone(1);
}

void TfrmPreview::Button2Click()
{
    // Going before the first page asks for 0, which pokazStrone clamps back to 1.
    pokazStrone(rvpp->currentPage() - 1);
}

void TfrmPreview::Button3Click()
{
    // Going past the last page is clamped to the last page.
    pokazStrone(rvpp->currentPage() + 1);
}

void TfrmPreview::Button4Click()
{
    pokazStrone(rvpp->pageCount());
}

void TfrmPreview::UstawSkale()
{
    const QString tekst = cmb->currentText().trimmed();
    // Fit modes are matched by the exact item text, after trimming.
    if (tekst == SzerokoscStrony) {
        rvpp->setZoomMode(QPrintPreviewWidget::FitToWidth);
    } else if (tekst == CalaStrona) {
        rvpp->setZoomMode(QPrintPreviewWidget::FitInView);
    } else {
        QString liczba = tekst;
        if (liczba.endsWith(u'%'))
            liczba.chop(1);
        const int skala = liczba.toInt(); // unreadable text counts as 0
        // Example: "150%" gives 150 and a zoom factor of 1.5, while "abc" gives 0 and "5" falls
        // below SkalaMin; both of these are rejected.
        if (skala < SkalaMin || skala > SkalaMax) {
            dialogs().error(QStringLiteral("Skala"),
                            QStringLiteral("Wpisz skale w zakresie od 10 do 500"));
            // Resetting m_skala makes pokazSkale rewrite the box with the zoom actually in force,
            // replacing the rejected text.
            m_skala = 0;
            pokazSkale();
            return;
        }
        rvpp->setZoomFactor(skala / 100.0);
    }
    // The box then shows the zoom the widget reports, as a percentage.
    pokazSkale();
}

void TfrmPreview::ButtonDrukujClick()
{
    // A printer with an output file name prints to a file, so printing stops here only when there
    // is no file name and no printer is installed.
    QPrinter& drukarka = BiezacaDrukarka();
    // Without any printer Qt would quietly "print" into nothing.
    if (drukarka.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs().message(
            QStringLiteral("Nie znaleziono żadnej drukarki. Zainstaluj drukarkę, aby drukować."));
        return;
    }
    if (!edytorTresci)
        return;
    // The pages are laid out again for the printer as it is now, separately from the preview's own
    // drawing.
    Paginator strony(edytorTresci, edytorNaglowka, edytorStopki, ukladNa(drukarka));
    if (!strony.rozloz()) {
        dialogs().message(KomunikatZaDuzyNaglowek());
        return;
    }
    drukarka.setDocName(QStringLiteral("Wydruk"));
    // One uncollated copy each time, whatever settings were left on the shared printer before.
    drukarka.setCopyCount(1);
    drukarka.setCollateCopies(false);
    // The message names the printer when the printer has a name.
    if (!strony.drukuj(drukarka))
        dialogs().message(drukarka.printerName().isEmpty()
                              ? QStringLiteral("Nie można rozpocząć drukowania.")
                              : QStringLiteral("Nie można rozpocząć drukowania na drukarce %1.")
                                    .arg(drukarka.printerName()));
}

void TfrmPreview::ButtonDrukarkaClick()
{
    // The flag tells PodgladWydruku to run the printer set-up and open the preview again; reject
    // closes this dialog.
    zmianaDrukarki = true;
    reject();
}

void TfrmPreview::zapiszRtf(const QString& plik)
{
    QString blad;
    // Only the body goes into the RTF file; the header and footer are left out.
    if (!ZapiszRtfWydruku(*edytorTresci, plik, &blad)) {
        dialogs().message(blad);
        return;
    }
    // Opens the written file after it is saved.
    dialogs().openExternal(plik);
}

void TfrmPreview::ButtonPDFClick()
{
    if (!edytorTresci)
        return;
    // Without a preset name, the export offers the default name for today with no patient.
    const QString nazwa = nazwaEksportu.isEmpty()
                              ? NazwaPlikuWydruku(QString(), QDate::currentDate())
                              : nazwaEksportu;
    const QString plik = dialogs().saveFileName(
        QStringLiteral("Eksport do PDF"), QStringLiteral("Pliki (*.pdf)|*.pdf|Plik (*.doc)|*.doc"),
        QString(), QStringLiteral("pdf"), nazwa + QStringLiteral(".pdf"));
    // An empty path ends the export without writing anything.
    if (plik.isEmpty())
        return;
    // The program's save dialog never asks about an existing file; a report
    // must not silently replace one the user keeps.
    if (QFileInfo::exists(plik) &&
        dialogs().question(QStringLiteral("Plik %1 już istnieje.\nCzy zastąpić go?").arg(plik)) !=
            DialogService::Answer::Yes)
        return;
    // The suffix is compared in upper case, so the case of the extension does not matter; .rtf is
    // accepted even though the filter lists only PDF and DOC.
    const QString rozszerzenie = QFileInfo(plik).suffix().toUpper();
    if (rozszerzenie == QLatin1String("RTF") || rozszerzenie == QLatin1String("DOC"))
        zapiszRtf(plik);
    else if (rozszerzenie == QLatin1String("PDF"))
        EksportPDF(plik, true);
    else
        dialogs().message(QStringLiteral("Raport można zapisać tylko do formatu RTF, DOC lub PDF"));
}

bool TfrmPreview::EksportPDF(const QString& plik, bool otworz)
{
    if (!edytorTresci)
        return false;
    // The orientation follows the current printer, the page size is always A4, and the margins
    // come from RVPrint1.
    const bool poziomo = BiezacaDrukarka().pageLayout().orientation() == QPageLayout::Landscape;
    QString blad;
    if (!ZapiszPdf(edytorTresci, edytorNaglowka, edytorStopki,
                   UkladPdf(RVPrint1.marginesy, poziomo), plik, &blad)) {
        dialogs().message(blad);
        return false;
    }
    // With otworz false the PDF is written but not opened.
    if (otworz)
        dialogs().openExternal(plik);
    return true;
}

void TfrmPreview::showEvent(QShowEvent* event)
{
    // Cleared on every show, so a flag from an earlier showing does not carry over.
    zmianaDrukarki = false;
    QDialog::showEvent(event);
    // Lays out the pages on show, keeping the current page where it still exists.
    pokazStrone(rvpp->currentPage());
}

bool TfrmPreview::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Tells events from the zoom box and its line edit apart from events on other watched objects,
    // such as the preview's viewport.
    const bool wPolu = obiekt == cmb || obiekt == cmb->lineEdit();
    if (wPolu && zdarzenie->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            // Enter applies the typed zoom straight away, and the event is consumed here.
            UstawSkale();
            return true; // not the dialog's default button
        }
    }
    // The editable box hands its focus to its line edit; opening the list,
    // a message box over the window or another window brought to the front
    // is not leaving the box (the range message would otherwise come twice).
    if (wPolu && zdarzenie->type() == QEvent::FocusOut) {
        const Qt::FocusReason powod = static_cast<QFocusEvent*>(zdarzenie)->reason();
        if (powod != Qt::PopupFocusReason && powod != Qt::ActiveWindowFocusReason)
            UstawSkale();
    }
    if (!wPolu && zdarzenie->type() == QEvent::Wheel) {
        auto* kolko = static_cast<QWheelEvent*>(zdarzenie);
        if (kolko->modifiers() & Qt::ControlModifier) {
            // Each wheel event moves the zoom by 10 points: a positive vertical delta zooms in,
            // and a zero or negative one zooms out.
            const int krok = kolko->angleDelta().y() > 0 ? 10 : -10;
            // Example: at 495 percent, one step in gives 505, which is clamped to 500.
            const int skala =
                std::clamp(qRound(rvpp->zoomFactor() * 100) + krok, SkalaMin, SkalaMax);
            rvpp->setZoomFactor(skala / 100.0);
            pokazSkale();
            // The event is consumed, so the view does not scroll as well.
            return true;
        }
    }
    // All other events go on to the dialog's default handling.
    return QDialog::eventFilter(obiekt, zdarzenie);
}
