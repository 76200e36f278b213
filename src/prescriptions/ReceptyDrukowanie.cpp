/*
 * The prescription printing dialog: a printer row with a tray list, a column of layout settings,
 * and a preview that draws the first sheet scaled to fit. Przygotuj copies the saved globals into
 * the controls and the current printer, then PrzeliczPodglad fits the printer's page into the
 * preview. Both painting and printing build a UkladWydrukuRecept from the current controls through
 * Uklad. On a CUPS native printer the sheets go to a temporary PDF sent with the chosen tray; on
 * any other printer they are painted page by page. The ustawianie flag mutes the handlers while
 * the code itself sets controls, and done writes the settings back on every close.
 */
#include "prescriptions/ReceptyDrukowanie.h"

#include "data/ListyGlobalne.h"
#include "data/ReceptaInfo.h"
#include "platform/DialogService.h"
#include "platform/widgets/GrupaOpcji.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "prescriptions/PodajnikiObsluga.h"
#include "prescriptions/UkladWydrukuRecept.h"
#include "printing/Drukarka.h"
#include "settings/Ustawienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>

namespace
{

// Used both as the document name for direct printing and as the title of the PDF and its CUPS job.
const QString TytulZadania = QStringLiteral("Recepta");

// A surface that hands its painting and its size changes to the window.
class Plotno : public QWidget
{
public:
    using Malowanie = std::function<void(QPainter&)>;
    // The two callbacks are stored and called on every paint and every resize; here they capture
    // the dialog, which owns this widget through Panel1.
    Plotno(QWidget* rodzic, Malowanie malowanie, std::function<void()> zmianaRozmiaru)
        : QWidget(rodzic), m_malowanie(std::move(malowanie)),
          m_zmianaRozmiaru(std::move(zmianaRozmiaru))
    {
    }

protected:
    // The painter is opened on this widget, so the callback draws in the widget's own coordinates;
    // the event's rectangle is ignored and the whole surface is redrawn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_malowanie(painter);
    }
    // Each resize calls back so the preview scale and offsets are recomputed for the new size
    // before the next paint.
    void resizeEvent(QResizeEvent*) override { m_zmianaRozmiaru(); }

private:
    Malowanie m_malowanie;
    std::function<void()> m_zmianaRozmiaru;
};

// The bin list is filled from the printer each time it opens.
class ComboPodajnikow : public QComboBox
{
public:
    ComboPodajnikow(QWidget* rodzic, std::function<void()> otwieranie)
        : QComboBox(rodzic), m_otwieranie(std::move(otwieranie))
    {
    }
    // The callback runs before the base popup is shown, so whatever it puts in the list is what
    // the popup displays.
    void showPopup() override
    {
        m_otwieranie();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_otwieranie;
};

// The object name is set from the C string so the group can be looked up by name like the dialog's
// other widgets.
GrupaOpcji* grupa(const char* nazwa, const QString& tytul, const QStringList& pozycje,
                  QWidget* rodzic)
{
    auto* g = new GrupaOpcji(tytul, pozycje, 3, rodzic);
    g->setObjectName(QLatin1String(nazwa));
    return g;
}

} // namespace

// The printer row goes on top, and the settings column sits beside the preview; the preview takes
// the stretch factor, so only it grows.
TFormDrukowanieRecept::TFormDrukowanieRecept(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormDrukowanieRecept"));
    setWindowTitle(QStringLiteral("Drukowanie recepty"));
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zbudujDrukarke());
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(zbudujUstawienia());
    srodek->addWidget(zbudujPodglad(), 1);
    uklad->addLayout(srodek, 1);
    UstawRozmiarOkna(this, QSize(1000, 720));
    // The preview wants all the room there is.
    setWindowState(windowState() | Qt::WindowMaximized);
}

QWidget* TFormDrukowanieRecept::zbudujDrukarke()
{
    auto* g = new QGroupBox(QStringLiteral("  Drukarka  "), this);
    auto* w = new QHBoxLayout(g);
    HTMLabelDrukarka = new QLabel(g);
    HTMLabelDrukarka->setObjectName(QStringLiteral("HTMLabelDrukarka"));
    HTMLabelDrukarka->setTextFormat(Qt::RichText);
    Button1 = przycisk("Button1", QStringLiteral("Zmień"), g);
    // The tray list is editable with NoInsert, so a typed tray name stays as edit text without
    // becoming an item; that text is what gets saved as gDrukarkaPodajnik.
    AdvComboBoxPodajniki = new ComboPodajnikow(g, [this] { AdvComboBoxPodajnikiDropDown(); });
    AdvComboBoxPodajniki->setObjectName(QStringLiteral("AdvComboBoxPodajniki"));
    AdvComboBoxPodajniki->setEditable(true);
    AdvComboBoxPodajniki->setInsertPolicy(QComboBox::NoInsert);
    AdvComboBoxPodajniki->setMinimumWidth(220);
    auto* napis = new QLabel(QStringLiteral("Nazwa podajnika"), g);
    napis->setBuddy(AdvComboBoxPodajniki);
    w->addWidget(HTMLabelDrukarka, 1);
    w->addWidget(Button1);
    w->addSpacing(20);
    w->addWidget(napis);
    w->addWidget(AdvComboBoxPodajniki);
    connect(Button1, &QPushButton::clicked, this, &TFormDrukowanieRecept::Button1Click);
    return g;
}

QWidget* TFormDrukowanieRecept::zbudujUstawienia()
{
    auto* g = new QGroupBox(QStringLiteral("  Ustawienia  "), this);
    g->setFixedWidth(300);
    auto* w = new QVBoxLayout(g);
    AdvOfficeRadioGroupKartka = grupa("AdvOfficeRadioGroupKartka", QStringLiteral(" Układ kartki "),
                                      {QStringLiteral("Pionowa"), QStringLiteral("Pozioma")}, g);
    AdvOfficeRadioGroupIlosc =
        grupa("AdvOfficeRadioGroupIlosc", QStringLiteral(" Liczba recept na kartce "),
              {QStringLiteral("jedna"), QStringLiteral("dwie"), QStringLiteral("trzy")}, g);
    AdvOfficeRadioGroupAlignH =
        grupa("AdvOfficeRadioGroupAlignH", QStringLiteral("Wyrównanie poziome"),
              {QStringLiteral("lewo"), QStringLiteral("środek"), QStringLiteral("prawo")}, g);
    AdvOfficeRadioGroupAlignV =
        grupa("AdvOfficeRadioGroupAlignV", QStringLiteral("Wyrównanie pionowe"),
              {QStringLiteral("góra"), QStringLiteral("środek"), QStringLiteral("dół")}, g);
    AdvOfficeRadioGroupRamka =
        grupa("AdvOfficeRadioGroupRamka", QStringLiteral(" Ramka recepty "),
              {QStringLiteral("nie"), QStringLiteral("tak"), QStringLiteral("granice")}, g);
    for (GrupaOpcji* r :
         {AdvOfficeRadioGroupKartka, AdvOfficeRadioGroupIlosc, AdvOfficeRadioGroupAlignH,
          AdvOfficeRadioGroupAlignV, AdvOfficeRadioGroupRamka})
        w->addWidget(r);

    auto* zestawy = new QHBoxLayout;
    auto* parametry = new QLabel(QStringLiteral("Parametry"), g);
    AdvOfficeComboBoxZestaw = new QComboBox(g);
    AdvOfficeComboBoxZestaw->setObjectName(QStringLiteral("AdvOfficeComboBoxZestaw"));
    parametry->setBuddy(AdvOfficeComboBoxZestaw);
    Button2 = przycisk("Button2", QStringLiteral("..."), g);
    Button2->setFixedWidth(32);
    zestawy->addWidget(parametry);
    zestawy->addWidget(AdvOfficeComboBoxZestaw, 1);
    zestawy->addWidget(Button2);
    w->addLayout(zestawy);

    AdvOfficeCheckBoxPesel = new QCheckBox(QStringLiteral("Pesel w postaci kodu kreskowego"), g);
    AdvOfficeCheckBoxPesel->setObjectName(QStringLiteral("AdvOfficeCheckBoxPesel"));
    AdvOfficeCheckBoxNadruk = new QCheckBox(QStringLiteral("Nadruk na gotowy blankiet"), g);
    AdvOfficeCheckBoxNadruk->setObjectName(QStringLiteral("AdvOfficeCheckBoxNadruk"));
    HTMLabelIlosc = new QLabel(g);
    HTMLabelIlosc->setObjectName(QStringLiteral("HTMLabelIlosc"));
    HTMLabelIlosc->setTextFormat(Qt::RichText);
    ButtonDrukuj = przycisk("ButtonDrukuj", QStringLiteral("Drukuj (0)"), g);
    ButtonDrukuj->setMinimumHeight(36);
    w->addWidget(AdvOfficeCheckBoxPesel);
    w->addWidget(AdvOfficeCheckBoxNadruk);
    w->addStretch(1);
    w->addWidget(HTMLabelIlosc);
    w->addWidget(ButtonDrukuj);

    // The sheet-count group and both alignment groups share one handler, because the sheet count
    // decides whether horizontal alignment applies; the PESEL checkbox only needs a repaint, so it
    // shares the frame group's handler.
    connect(AdvOfficeRadioGroupKartka, &GrupaOpcji::kliknieto, this,
            &TFormDrukowanieRecept::AdvOfficeRadioGroupKartkaClick);
    for (GrupaOpcji* r :
         {AdvOfficeRadioGroupIlosc, AdvOfficeRadioGroupAlignH, AdvOfficeRadioGroupAlignV})
        connect(r, &GrupaOpcji::kliknieto, this,
                &TFormDrukowanieRecept::AdvOfficeRadioGroupAlignHClick);
    connect(AdvOfficeRadioGroupRamka, &GrupaOpcji::kliknieto, this,
            &TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick);
    connect(AdvOfficeCheckBoxPesel, &QCheckBox::clicked, this,
            &TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick);
    connect(AdvOfficeCheckBoxNadruk, &QCheckBox::clicked, this,
            &TFormDrukowanieRecept::AdvOfficeCheckBoxNadrukClick);
    // activated fires only on the user's choice, never on setCurrentIndex, so refilling the list
    // in WypelnijZestawy does not overwrite gSelectZestaw.
    connect(AdvOfficeComboBoxZestaw, &QComboBox::activated, this,
            &TFormDrukowanieRecept::AdvOfficeComboBoxZestawChange);
    connect(Button2, &QPushButton::clicked, this, &TFormDrukowanieRecept::Button2Click);
    connect(ButtonDrukuj, &QPushButton::clicked, this, &TFormDrukowanieRecept::ButtonDrukujClick);
    return g;
}

QWidget* TFormDrukowanieRecept::zbudujPodglad()
{
    auto* g = new QGroupBox(QStringLiteral("  Podgląd wydruku  "), this);
    auto* w = new QVBoxLayout(g);
    Panel1 = new QFrame(g);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette tlo = Panel1->palette();
    tlo.setColor(QPalette::Window, QColor(255, 255, 225));
    Panel1->setPalette(tlo);
    auto* wPanelu = new QVBoxLayout(Panel1);
    wPanelu->setContentsMargins(6, 6, 6, 6);
    // The surface's paint and resize go to PaintBoxSzerPaint and Panel1Resize, and its minimum
    // size keeps the preview area positive.
    PaintBoxSzer = new Plotno(
        Panel1, [this](QPainter& p) { PaintBoxSzerPaint(p); }, [this] { Panel1Resize(); });
    PaintBoxSzer->setObjectName(QStringLiteral("PaintBoxSzer"));
    PaintBoxSzer->setMinimumSize(200, 200);
    wPanelu->addWidget(PaintBoxSzer);
    w->addWidget(Panel1);
    return g;
}

// Reads recepty and wydrukPuli, so they only take effect if set before it runs. ustawianie stays
// true while the controls are filled, which stops their handlers, and is cleared before
// PrzeliczPodglad, which would otherwise return at once.
void TFormDrukowanieRecept::Przygotuj()
{
    wydrukowano = false;
    ustawianie = true;
    const QString ile = QString::number(recepty.Ilosc());
    HTMLabelIlosc->setText(QStringLiteral("Liczba recept do wydruku: <B>") + ile +
                           QStringLiteral("</B>"));
    ButtonDrukuj->setText(QStringLiteral("Drukuj (") + ile + u')');
    // In pool printing the overprint and PESEL options are hidden; Uklad also turns the overprint
    // off in that case, whatever the checkbox holds.
    AdvOfficeCheckBoxNadruk->setVisible(!wydrukPuli);
    AdvOfficeCheckBoxPesel->setVisible(!wydrukPuli);
    AdvOfficeRadioGroupKartka->SetItemIndex(gRecDrukUkladKartki);
    AdvOfficeRadioGroupAlignV->SetItemIndex(gRecDrukAlignV);
    AdvOfficeRadioGroupAlignH->SetItemIndex(gRecDrukAlignH);
    AdvOfficeRadioGroupIlosc->SetItemIndex(gRecDrukIloscRecept);
    AdvOfficeRadioGroupRamka->SetItemIndex(gRecDrukRamka);
    AdvOfficeCheckBoxPesel->setChecked(gRecDrukPeselKod);
    AdvOfficeCheckBoxNadruk->setChecked(gRecNadruk);
    WypelnijZestawy();
    // Only sets 0 to 2 can be selected; any other saved index selects nothing. For example,
    // gSelectZestaw 5 gives -1 here, and wybranyZestaw then draws with set 0.
    AdvOfficeComboBoxZestaw->setCurrentIndex(gSelectZestaw >= 0 && gSelectZestaw < 3 ? gSelectZestaw
                                                                                     : -1);
    // Horizontal alignment applies only with one prescription per sheet: index 0, or -1 when
    // nothing is selected.
    AdvOfficeRadioGroupAlignH->setEnabled(AdvOfficeRadioGroupIlosc->ItemIndex() <= 0);
    QPrinter& drukarka = BiezacaDrukarka();
    // The saved printer is taken only if it is still installed and is not already current;
    // otherwise the current printer stays.
    if (!gDrukarka.isEmpty() && gDrukarka != drukarka.printerName() &&
        QPrinterInfo::availablePrinterNames().contains(gDrukarka))
        drukarka.setPrinterName(gDrukarka);
    drukarka.setPageOrientation(AdvOfficeRadioGroupKartka->ItemIndex() == 1
                                    ? QPageLayout::Landscape
                                    : QPageLayout::Portrait);
    // Only the saved tray name is shown as edit text; the real list is asked of the printer when
    // the popup opens.
    AdvComboBoxPodajniki->clear();
    AdvComboBoxPodajniki->setEditText(gDrukarkaPodajnik);
    ustawianie = false;
    PrzeliczPodglad();
}

// Keeps the current selection across the refill, or falls back to gSelectZestaw when there is
// none. ustawianie is saved and restored, not just cleared, so a call from inside Przygotuj leaves
// it true. Every set's name is listed, but only the first three can be selected.
void TFormDrukowanieRecept::WypelnijZestawy()
{
    int indeks = AdvOfficeComboBoxZestaw->currentIndex();
    if (indeks < 0)
        indeks = gSelectZestaw;
    const bool bylo = ustawianie;
    ustawianie = true;
    AdvOfficeComboBoxZestaw->clear();
    for (const _ReceptyWymiary& zestaw : gReceptyWymiary)
        AdvOfficeComboBoxZestaw->addItem(zestaw.cNazwa);
    AdvOfficeComboBoxZestaw->setCurrentIndex(indeks >= 0 && indeks < 3 ? indeks : -1);
    ustawianie = bylo;
}

// Fits the page into the preview with a 5 px margin on each side and centres it on the axis with
// room to spare. Example: page 4960×7016 px, surface 510×710: W=500, H=700, sx≈0.1008, sy≈0.0998;
// sy is smaller, so skala≈0.0998, width≈495, lewy≈2.55, lewyPodgladu≈7.55, gornyPodgladu=5.
void TFormDrukowanieRecept::PrzeliczPodglad()
{
    if (ustawianie)
        return;
    QPrinter& drukarka = BiezacaDrukarka();
    HTMLabelDrukarka->setText(QStringLiteral("Drukarka: <B>") +
                              drukarka.printerName().toHtmlEscaped());
    const QRect strona = drukarka.pageRect(QPrinter::DevicePixel).toRect();
    // The floor of 1 keeps the divisions below finite when the printer reports an empty page
    // rectangle.
    const double poziomo = std::max(1, strona.width());
    const double pionowo = std::max(1, strona.height());
    const double W = PaintBoxSzer->width() - 10;
    const double H = PaintBoxSzer->height() - 10;
    const double sx = W / poziomo;
    const double sy = H / pionowo;
    double lewy = 0, gorny = 0;
    if (sy < sx) {
        skala = sy;
        lewy = (W - poziomo * skala) * 0.5;
    } else {
        skala = sx;
        gorny = (H - pionowo * skala) * 0.5;
    }
    szerokoscStrony = poziomo;
    wysokoscStrony = pionowo;
    szerokoscPodgladu = int(poziomo * skala);
    wysokoscPodgladu = int(pionowo * skala);
    lewyPodgladu = lewy + 5;
    gornyPodgladu = gorny + 5;
    // Dots per inch turned into dots per millimetre: 600 dpi gives about 23.6.
    pikseleNaMm = drukarka.resolution() / 25.4;
    PaintBoxSzer->update();
}

_ReceptyWymiary TFormDrukowanieRecept::wybranyZestaw() const
{
    const int i = AdvOfficeComboBoxZestaw->currentIndex();
    // A copy is taken, so Ogranicz works on the copy and gReceptyWymiary stays as stored; an index
    // outside 0..2 uses set 0.
    _ReceptyWymiary zestaw = gReceptyWymiary[size_t(i >= 0 && i < 3 ? i : 0)];
    zestaw.Ogranicz();
    return zestaw;
}

UkladWydrukuRecept TFormDrukowanieRecept::Uklad() const
{
    UkladWydrukuRecept uklad;
    uklad.pacjent = pacjent;
    uklad.profil = profil;
    uklad.wymiary = wybranyZestaw();
    // No selection (-1) counts as the first option, so naKartce is always 1 to 3.
    uklad.naKartce = std::max(0, AdvOfficeRadioGroupIlosc->ItemIndex()) + 1;
    uklad.wyrownanieH = std::max(0, AdvOfficeRadioGroupAlignH->ItemIndex());
    uklad.wyrownanieV = std::max(0, AdvOfficeRadioGroupAlignV->ItemIndex());
    uklad.ramka = std::max(0, AdvOfficeRadioGroupRamka->ItemIndex());
    uklad.kodPesel = AdvOfficeCheckBoxPesel->isChecked();
    uklad.nadruk = !wydrukPuli && AdvOfficeCheckBoxNadruk->isChecked();
    return uklad;
}

// Draws a white surface and the page outline, then the first sheet (index 0) scaled by skala at
// the preview offsets. The last argument is false here and true when painting on the printer.
void TFormDrukowanieRecept::PaintBoxSzerPaint(QPainter& painter)
{
    if (ustawianie)
        return;
    painter.fillRect(PaintBoxSzer->rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(
        QPoint(int(lewyPodgladu), int(gornyPodgladu)),
        QPoint(int(lewyPodgladu + szerokoscPodgladu), int(gornyPodgladu + wysokoscPodgladu))));
    // With no prescriptions, or before a positive scale has been computed, only the empty page is
    // shown.
    if (recepty.Ilosc() == 0 || skala <= 0)
        return;
    Uklad().RysujKartke(painter, recepty, 0, szerokoscStrony, wysokoscStrony, pikseleNaMm, skala,
                        lewyPodgladu, gornyPodgladu, false);
}

// A group with nothing selected is saved as 0. The printer name is taken from the current
// QPrinter, so a printer picked in the setup dialog is saved here.
void TFormDrukowanieRecept::zapiszUstawienia()
{
    gRecDrukUkladKartki = std::max(0, AdvOfficeRadioGroupKartka->ItemIndex());
    gRecDrukAlignV = std::max(0, AdvOfficeRadioGroupAlignV->ItemIndex());
    gRecDrukAlignH = std::max(0, AdvOfficeRadioGroupAlignH->ItemIndex());
    gRecDrukIloscRecept = std::max(0, AdvOfficeRadioGroupIlosc->ItemIndex());
    gDrukarka = BiezacaDrukarka().printerName();
    gDrukarkaPodajnik = AdvComboBoxPodajniki->currentText();
    gRecDrukRamka = std::max(0, AdvOfficeRadioGroupRamka->ItemIndex());
    gRecDrukPeselKod = AdvOfficeCheckBoxPesel->isChecked();
    gRecNadruk = AdvOfficeCheckBoxNadruk->isChecked();
}

// CUPS is used only for a real printer that CUPS knows; PDF or other output formats take the
// direct path.
bool TFormDrukowanieRecept::przezCups() const
{
    const QPrinter& drukarka = BiezacaDrukarka();
    return drukarka.outputFormat() == QPrinter::NativeFormat &&
           Cups::JestDrukarka(drukarka.printerName());
}

// The layout is captured and the settings saved even when there is nothing to print.
void TFormDrukowanieRecept::ButtonDrukujClick()
{
    const UkladWydrukuRecept uklad = Uklad();
    zapiszUstawienia();
    // No prescriptions means only a message; the dialog stays open.
    if (recepty.Ilosc() == 0) {
        dialogs().message(QStringLiteral("Brak recept do wydruku."));
        return;
    }
    QString blad;
    if (!drukuj(uklad, blad)) {
        if (blad.isEmpty())
            return; // the user chose not to print
        // A job that failed is no job to confirm: the prescriptions stay
        // unprinted and can be printed again.
        dialogs().message(QStringLiteral("Nie udało się wydrukować recept.\n\n") + blad);
        return;
    }
    // Answering No leaves wydrukowano false and the dialog open, so the user can print again.
    const DialogService::Answer odpowiedz = dialogs().question(
        QStringLiteral("Poczekaj na zakończenie wydruku i odpowiedź na poniższe pytanie:\n\n"
                       "Czy wszystkie recepty zostały poprawnie wydrukowane?"));
    wydrukowano = odpowiedz == DialogService::Answer::Yes;
    if (wydrukowano)
        accept();
}

// Returns false with an empty blad when the user declines to print on the default tray. On a
// non-CUPS printer ustawiono is always false, so any saved tray name brings up the question.
// Answering Yes on CUPS sets the tray to an empty name.
bool TFormDrukowanieRecept::drukuj(const UkladWydrukuRecept& uklad, QString& blad)
{
    blad.clear();
    PO_Podajniki podajniki;
    const bool cups = przezCups();
    bool ustawiono = cups && podajniki.Ustaw(gDrukarka, gDrukarkaPodajnik);
    if (!gDrukarkaPodajnik.isEmpty() && !ustawiono) {
        // Forms meant for a tray of prescription paper could land on plain
        // paper: the user decides.
        const DialogService::Answer odpowiedz = dialogs().question(
            QStringLiteral("Drukarka „%1” nie ma podajnika „%2”. Recepty mogą zostać wydrukowane "
                           "na zwykłym papierze.\n\nCzy drukować z domyślnego podajnika drukarki?")
                .arg(gDrukarka, gDrukarkaPodajnik));
        if (odpowiedz != DialogService::Answer::Yes)
            return false;
        ustawiono = cups && podajniki.Ustaw(gDrukarka, QString());
    }
    if (!cups)
        return drukujNaDrukarce(uklad, blad);
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("recepty.pdf"));
    QPrinter& drukarka = BiezacaDrukarka();
    // The sheets are written to a PDF using the printer's page layout and resolution, then the
    // file is handed to CUPS; the temporary folder and file are removed when folder goes out of
    // scope.
    bool ok = folder.isValid() && uklad.ZapiszPdf(plik, recepty, drukarka.pageLayout(),
                                                  drukarka.resolution(), TytulZadania, blad);
    // A folder that could not be made replaces whatever blad held.
    if (!folder.isValid())
        blad = QStringLiteral("Nie można utworzyć pliku tymczasowego.");
    if (ok)
        ok = podajniki.Drukuj(plik, TytulZadania, blad) > 0;
    // The tray is put back only if Ustaw succeeded, and this happens whether printing worked or
    // not.
    if (ustawiono)
        podajniki.Przywroc();
    return ok;
}

// Each sheet is painted at scale 1 from the origin, in device pixels of the printable page
// rectangle; every sheet after the first starts with newPage.
bool TFormDrukowanieRecept::drukujNaDrukarce(const UkladWydrukuRecept& uklad, QString& blad)
{
    QPrinter& drukarka = BiezacaDrukarka();
    drukarka.setDocName(TytulZadania);
    QPainter painter;
    if (!painter.begin(&drukarka)) {
        blad = QStringLiteral("Drukarka „%1” nie przyjęła wydruku.").arg(drukarka.printerName());
        return false;
    }
    const QRectF strona = drukarka.pageRect(QPrinter::DevicePixel);
    const double naMm = drukarka.resolution() / 25.4;
    const int kartki = uklad.LiczbaKartek(recepty.Ilosc());
    for (int kartka = 0; kartka < kartki; ++kartka) {
        // A refused page ends the painter before returning, so the job is not left open.
        if (kartka > 0 && !drukarka.newPage()) {
            blad = QStringLiteral("Drukarka przerwała wydruk.");
            painter.end();
            return false;
        }
        uklad.RysujKartke(painter, recepty, kartka, strona.width(), strona.height(), naMm, 1, 0, 0,
                          true);
    }
    // end() is what finishes the job, so its failure is also a failed print.
    if (!painter.end()) {
        blad = QStringLiteral("Drukarka przerwała wydruk.");
        return false;
    }
    return true;
}

// After the setup dialog the orientation group follows the orientation chosen there, with
// ustawianie muting its handler. The tray list is cleared because the new printer may have other
// trays; gDrukarka changes only when the settings are saved.
void TFormDrukowanieRecept::Button1Click()
{
    if (ustawianie)
        return;
    QPrinter& drukarka = BiezacaDrukarka();
    if (!dialogs().printerSetup(drukarka))
        return;
    ustawianie = true;
    AdvOfficeRadioGroupKartka->SetItemIndex(
        drukarka.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    ustawianie = false;
    PrzeliczPodglad();
    AdvComboBoxPodajniki->clear();
    AdvComboBoxPodajniki->setEditText(QString());
}

// Asks the current printer for its trays each time the popup opens. The typed text is put back
// after the refill, because clear() and a findText result of -1 (not listed) would otherwise blank
// it.
void TFormDrukowanieRecept::AdvComboBoxPodajnikiDropDown()
{
    const QString tekst = AdvComboBoxPodajniki->currentText();
    AdvComboBoxPodajniki->clear();
    QList<Cups::Podajnik> lista;
    if (!PO_Podajniki::PobierzPodajniki(BiezacaDrukarka().printerName(), lista)) {
        dialogs().message(QStringLiteral("Nie można pobrać listy podajników z drukarki!"));
    } else {
        for (const Cups::Podajnik& p : lista)
            AdvComboBoxPodajniki->addItem(p.nazwa, p.wartosc);
    }
    AdvComboBoxPodajniki->setCurrentIndex(AdvComboBoxPodajniki->findText(tekst));
    AdvComboBoxPodajniki->setEditText(tekst);
}

// The printer's orientation changes at once, so the preview, recomputed next, shows the new page
// shape.
void TFormDrukowanieRecept::AdvOfficeRadioGroupKartkaClick()
{
    if (ustawianie)
        return;
    BiezacaDrukarka().setPageOrientation(AdvOfficeRadioGroupKartka->ItemIndex() == 1
                                             ? QPageLayout::Landscape
                                             : QPageLayout::Portrait);
    PrzeliczPodglad();
}

// More than one prescription per sheet forces horizontal alignment to the first option and
// disables the group; one per sheet enables it again.
void TFormDrukowanieRecept::AdvOfficeRadioGroupAlignHClick()
{
    if (ustawianie)
        return;
    const bool jedna = AdvOfficeRadioGroupIlosc->ItemIndex() <= 0;
    if (!jedna)
        AdvOfficeRadioGroupAlignH->SetItemIndex(0);
    AdvOfficeRadioGroupAlignH->setEnabled(jedna);
    PaintBoxSzer->update();
}

void TFormDrukowanieRecept::AdvOfficeRadioGroupRamkaClick()
{
    if (!ustawianie)
        PaintBoxSzer->update();
}

void TFormDrukowanieRecept::AdvOfficeCheckBoxNadrukClick()
{
    if (!ustawianie)
        PaintBoxSzer->update();
}

// gSelectZestaw changes at once, not on save, so WypelnijZestawy falls back to this choice later.
void TFormDrukowanieRecept::AdvOfficeComboBoxZestawChange()
{
    if (ustawianie)
        return;
    gSelectZestaw = AdvOfficeComboBoxZestaw->currentIndex();
    PaintBoxSzer->update();
}

// A function-local static, so one callback is shared by every dialog; it stays empty until
// UstawOtwieranieUstawien sets it.
TFormDrukowanieRecept::OtwieranieUstawien& TFormDrukowanieRecept::otwieranieUstawien()
{
    static OtwieranieUstawien otworz;
    return otworz;
}

void TFormDrukowanieRecept::UstawOtwieranieUstawien(OtwieranieUstawien otworz)
{
    otwieranieUstawien() = std::move(otworz);
}

// With no callback set, the button only refills the list. Otherwise the editor opens for the
// selected set (0 when none is selected), and the list is then refilled because the names may have
// changed.
void TFormDrukowanieRecept::Button2Click()
{
    if (ustawianie)
        return;
    if (otwieranieUstawien())
        otwieranieUstawien()(this, std::max(0, AdvOfficeComboBoxZestaw->currentIndex()));
    FormActivate();
    PaintBoxSzer->update();
}

void TFormDrukowanieRecept::Panel1Resize()
{
    PrzeliczPodglad();
}

void TFormDrukowanieRecept::FormActivate()
{
    WypelnijZestawy();
}

void TFormDrukowanieRecept::FormClose()
{
    zapiszUstawienia();
}

// The set list is refilled each time the dialog is shown, so names changed elsewhere appear.
void TFormDrukowanieRecept::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// accept and reject both end here, so the settings are saved on every close, including right after
// a confirmed print.
void TFormDrukowanieRecept::done(int wynik)
{
    FormClose();
    QDialog::done(wynik);
}
