/*
 * The examination window: it edits one examination record, with its rich-text description,
 * conclusions, up to three extra fields, date, print name, up to four photographs and attached
 * documents. The constructor builds the widgets once, and Przygotuj can then load any record into
 * them, or none for a new examination. Przygotuj reads the stored text into the saved controls
 * through gKvzRaportForm, picks the extra fields from the examination type and clears the changed
 * mark. From then on every edit calls UstawZmiany(true), which also enables "Zapisz". Zapisz
 * gathers the text back through PobierzOpis and writes it through DataModuleFak, and reject asks
 * about unsaved changes before the window closes.
 */
#include "examinations/BadanieForm.h"

#include "data/FunkcjeRekordow.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "data/Narzedzia.h"
#include "data/Raportyobsluga.h"
#include "data/ZdjeciaUnit.h"
#include "dictionaries/FormWybor_slownik.h"
#include "documents/RaportForm.h"
#include "documents/RodzajeDokumentow.h"
#include "examinations/BadanieFunkcje.h"
#include "examinations/RaportyobslugaOkna.h"
#include "platform/CzytnikObrazow.h"
#include "platform/DialogService.h"
#include "platform/HtmlZWcieciami.h"
#include "platform/Text.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "platform/widgets/tekst/PasekFormatowania.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/PodgladWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QAbstractItemDelegate>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Asked by reject when zmieniono is set: Yes saves and closes only if the save succeeds, No closes
// without saving, and Cancel keeps the window open.
const QString PytanieZamkniecia =
    QStringLiteral("Wprowadzono zmiany!\n\nCzy zapisać zmiany i zamknąć formularz?");
// The base caption of the documents tab; OdswiezDokumenty appends the count, for example " (3)"
// when three documents are attached.
const QString TytulStronyDokumentow = QStringLiteral("Skierowania i inne dokumenty");
// The number of photograph slots. It bounds the PaintBox and SpeedButtonU loops, the limit in
// WstawZdjecia, the visibility of "Wstaw" and the slot lookup in eventFilter.
constexpr int LiczbaZdjec = 4;
// The margin passed to RysujMiniatureZdjecia, between a thumbnail and the edge of its slot.
constexpr int MarginesMiniatury = 4;
// The document margin of the description editor, set again by every LoadToRTF because clearing the
// editor can reset it.
constexpr int MarginesEdytora = 6;

// Returns the first icon in nazwy that the current theme provides, trying the names in order, and
// falls back to the style's standard pixmap. For example, {"document-edit",
// "accessories-text-editor"} uses the second name only when the theme lacks the first.
QIcon ikona(const QWidget* w, const QStringList& nazwy, QStyle::StandardPixmap zapasowa)
{
    for (const QString& nazwa : nazwy) {
        if (QIcon::hasThemeIcon(nazwa))
            return QIcon::fromTheme(nazwa);
    }
    return w->style()->standardIcon(zapasowa);
}

// A large button of the right-hand panel: icon above its caption.
QToolButton* przyciskPanelu(const QString& nazwa, const QString& tekst, const QIcon& obraz,
                            QWidget* rodzic)
{
    QToolButton* p = przyciskNarzedzi(nazwa, tekst, rodzic);
    p->setIcon(obraz);
    p->setIconSize(QSize(32, 32));
    p->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    p->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 66 px leaves room for the 32 px icon with its caption under it, so every button of the
    // narrow right panel has the same height.
    p->setMinimumHeight(66);
    return p;
}

// A small dictionary button beside a field. Its tag tells the fields apart: 0 for the conclusions
// and 1 to 3 for the extra fields.
QToolButton* przyciskSlownika(const QString& nazwa, int tag, QWidget* rodzic)
{
    auto* p = new QToolButton(rodzic);
    p->setObjectName(nazwa);
    p->setProperty("tag", tag);
    p->setText(QStringLiteral("..."));
    p->setToolTip(QStringLiteral("Słownik"));
    p->setIcon(ikona(rodzic, {QStringLiteral("accessories-dictionary")},
                     QStyle::SP_FileDialogDetailedView));
    p->setAutoRaise(true);
    p->setFixedSize(26, 24);
    // With NoFocus, clicking the button leaves the focus in the field being filled.
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

// Hidden memos and the saved controls: Obsluz finds them by their tag.
void oznaczZapisywana(QWidget* kontrolka)
{
    // Other widgets in this window carry tags 0 to 4 (dictionary buttons, photo slots, delete
    // buttons), so the value 10 keeps the saved controls apart from them.
    kontrolka->setProperty("tag", 10);
}

// Today's date in the same dd-MM-yyyy form the date picker shows; it is stamped on each attached
// document.
QString dzisiaj()
{
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

TFormBadanieForm::TFormBadanieForm(QWidget* parent) : QDialog(parent)
{
    // The tab order is set up before any child widget is created.
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormBadanieForm"));
    setWindowTitle(QStringLiteral("Badanie"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    // The saved controls are created in the order their values are written:
    // MemoZdjecia, MemoOpis, AdvEditPole1..3, MemoWnioski.
    QWidget* prawy = zbudujPanelPrawy();
    // Only zbudujPanelPrawy and zbudujPanelSrodkowy create saved controls, so their order relative
    // to each other is what fixes the write order; the builders between them create none.
    QWidget* gora = zbudujPacjenta();
    QWidget* naglowek = zbudujNaglowek();
    QWidget* opisPanel = zbudujOpis();
    QWidget* srodek = zbudujPanelSrodkowy();
    PageControl1 = zbudujStrony();
    // The report generator and the dictionary picker are children of this window and are reused
    // for every examination it shows.
    raportGen = new TFormRaportGen(this);
    slownik = new TFormSlownikWybor(this);

    auto* lewy = new QVBoxLayout;
    lewy->setSpacing(6);
    lewy->addWidget(gora);
    lewy->addWidget(naglowek);
    lewy->addWidget(opisPanel, 1);
    lewy->addWidget(srodek);
    lewy->addWidget(PageControl1);

    // The left column takes all the spare width; the right panel keeps the fixed 118 px set in
    // zbudujPanelPrawy.
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 8);
    uklad->setSpacing(8);
    uklad->addLayout(lewy, 1);
    uklad->addWidget(prawy);

    // Connected before the initial values below are set, so those calls fire change signals; the
    // UstawZmiany(false) after them clears whatever they marked.
    polaczZmiany();
    Label4->setText(gEtykietaWnioski);
    // No extra fields until Przygotuj knows the examination type; the field area shrinks to 2 px.
    ustawPola(0);
    odswiezZdjecia();
    // -1 selects no document; the list is empty until a record is loaded.
    OdswiezDokumenty(-1);
    // The window starts unchanged, so "Zapisz" starts disabled.
    UstawZmiany(false);
    setMinimumSize(820, 640);
    UstawRozmiarOkna(this, QSize(1000, 720));
}

TFormBadanieForm::~TFormBadanieForm() = default;

QWidget* TFormBadanieForm::zbudujPanelPrawy()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPrawy"));
    // The buttons below use the Expanding policy, so each one fills this fixed width.
    panel->setFixedWidth(118);

    // Holds the stored photograph names, one per line. It stays hidden, is read by Zdjecia,
    // written by ustawZdjecia and saved with the other tagged controls.
    MemoZdjecia = new QPlainTextEdit(panel);
    MemoZdjecia->setObjectName(QStringLiteral("MemoZdjecia"));
    oznaczZapisywana(MemoZdjecia);
    MemoZdjecia->hide();
    // Holds the description text that is saved and loaded: LoadToRTF moves it into the editor, and
    // ZapiszDoMemo writes the editor back into it as RTF.
    MemoOpis = new QPlainTextEdit(panel);
    MemoOpis->setObjectName(QStringLiteral("MemoOpis"));
    oznaczZapisywana(MemoOpis);
    MemoOpis->hide();

    AdvGlowButtonEdytuj = przyciskPanelu(
        QStringLiteral("AdvGlowButtonEdytuj"), QStringLiteral("Zapisz"),
        ikona(panel, {QStringLiteral("document-save")}, QStyle::SP_DialogSaveButton), panel);
    AdvGlowButtonDrukuj = przyciskPanelu(
        QStringLiteral("AdvGlowButtonDrukuj"), QStringLiteral("Drukuj"),
        ikona(panel, {QStringLiteral("document-print")}, QStyle::SP_FileIcon), panel);
    AdvGlowButtonRecepty = przyciskPanelu(
        QStringLiteral("AdvGlowButtonRecepty"), QStringLiteral("Recepty"),
        ikona(panel, {QStringLiteral("document-edit"), QStringLiteral("accessories-text-editor")},
              QStyle::SP_FileDialogDetailedView),
        panel);
    AdvGlowButtonDokumenty = przyciskPanelu(
        QStringLiteral("AdvGlowButtonDokumenty"), QStringLiteral("Dokument"),
        ikona(panel, {QStringLiteral("x-office-document"), QStringLiteral("document-new")},
              QStyle::SP_FileIcon),
        panel);
    PopupMenuDokumenty = zbudujMenuDokumentow(AdvGlowButtonDokumenty);
    AdvGlowButtonDokumenty->setMenu(PopupMenuDokumenty);
    // With InstantPopup, a click opens the document menu at once; the button has no click handler
    // of its own.
    AdvGlowButtonDokumenty->setPopupMode(QToolButton::InstantPopup);
    AdvGlowButton1 = przyciskPanelu(
        QStringLiteral("AdvGlowButton1"), QStringLiteral("Zamknij"),
        ikona(panel, {QStringLiteral("window-close"), QStringLiteral("application-exit")},
              QStyle::SP_DialogCloseButton),
        panel);

    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(6);
    uklad->addWidget(AdvGlowButtonEdytuj);
    uklad->addWidget(AdvGlowButtonDrukuj);
    uklad->addSpacing(12);
    uklad->addWidget(AdvGlowButtonRecepty);
    uklad->addWidget(AdvGlowButtonDokumenty);
    // The stretch pushes "Zamknij" to the bottom of the panel.
    uklad->addStretch(1);
    uklad->addWidget(AdvGlowButton1);

    connect(AdvGlowButtonEdytuj, &QToolButton::clicked, this,
            &TFormBadanieForm::AdvGlowButtonEdytujClick);
    connect(AdvGlowButtonDrukuj, &QToolButton::clicked, this,
            &TFormBadanieForm::AdvGlowButtonDrukujClick);
    connect(AdvGlowButtonRecepty, &QToolButton::clicked, this,
            &TFormBadanieForm::AdvGlowButtonReceptyClick);
    // "Zamknij" goes through reject, the same path as Escape and the window's close button, so
    // every way of closing asks about unsaved changes.
    connect(AdvGlowButton1, &QToolButton::clicked, this, &TFormBadanieForm::reject);
    // Ctrl+S saves as "Zapisz" does, and only when "Zapisz" would. A document
    // name being typed keeps the focus, so it is taken first: it may be the
    // only change.
    auto* zapisz = new QShortcut(QKeySequence::Save, this);
    connect(zapisz, &QShortcut::activated, this, [this] {
        zatwierdzNazweDokumentu();
        if (AdvGlowButtonEdytuj->isEnabled())
            AdvGlowButtonEdytuj->click();
    });
    return panel;
}

// The menu of medical documents. Each action passes its tag to ObslugaRaportu: 1 to 10 are
// document kinds, and 11 is kind 10 with preset text.
QMenu* TFormBadanieForm::zbudujMenuDokumentow(QWidget* rodzic)
{
    auto* menu = new QMenu(rodzic);
    menu->setObjectName(QStringLiteral("PopupMenuDokumenty"));
    // The action's tag property and the captured tag carry the same number; the lambda uses the
    // captured copy.
    const auto dodaj = [this](QMenu* m, const QString& tekst, int tag) {
        QAction* akcja = m->addAction(tekst);
        akcja->setProperty("tag", tag);
        connect(akcja, &QAction::triggered, this, [this, tag] { ObslugaRaportu(tag); });
    };
    dodaj(menu, QStringLiteral("Zaświadczenie lekarskie"), 1);
    dodaj(menu, QStringLiteral("Karta informacyjna"), 2);
    dodaj(menu, QStringLiteral("Informacja dla lekarza kierującego"), 3);
    // The referral submenu holds kinds 4 to 8.
    QMenu* skierowanie = menu->addMenu(QStringLiteral("Skierowanie"));
    dodaj(skierowanie, QStringLiteral("do pracowni diagnostycznej"), 4);
    dodaj(skierowanie, QStringLiteral("do pracowni specjalistycznej"), 5);
    dodaj(skierowanie, QStringLiteral("do laboratorium"), 6);
    dodaj(skierowanie, QStringLiteral("karta badania histopatologicznego"), 7);
    dodaj(skierowanie, QStringLiteral("do szpitala"), 8);
    dodaj(menu, QStringLiteral("Zgoda na zabieg"), 9);
    dodaj(menu, QStringLiteral("Dowolny dokument"), 10);
    menu->addSeparator();
    // Kind 11 sits apart, below the separator.
    dodaj(menu, QStringLiteral("Informacja dla pacjenta [brak uprawnień]"), 11);
    return menu;
}

QWidget* TFormBadanieForm::zbudujPacjenta()
{
    auto* grupa = new QGroupBox(QStringLiteral("  Dane pacjenta  "), this);
    grupa->setObjectName(QStringLiteral("GroupBoxPacjent"));
    HTMLabelPacjent = new QLabel(grupa);
    HTMLabelPacjent->setObjectName(QStringLiteral("HTMLabelPacjent"));
    HTMLabelPacjent->setTextFormat(Qt::RichText);
    HTMLabelPacjent->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines of text plus 8 px; with a 16 px font line that is 56 px.
    HTMLabelPacjent->setMinimumHeight(HTMLabelPacjent->fontMetrics().height() * 3 + 8);
    auto* uklad = new QVBoxLayout(grupa);
    uklad->setContentsMargins(6, 4, 6, 4);
    uklad->addWidget(HTMLabelPacjent);
    return grupa;
}

QWidget* TFormBadanieForm::zbudujNaglowek()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelNaglowek"));
    DateTimePickerDataBadania = new QDateEdit(panel);
    DateTimePickerDataBadania->setObjectName(QStringLiteral("DateTimePickerDataBadania"));
    // The same form as dzisiaj and the date text stored with documents.
    DateTimePickerDataBadania->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    DateTimePickerDataBadania->setCalendarPopup(true);
    // Only the starting value; Przygotuj always sets the date of the record being loaded.
    DateTimePickerDataBadania->setDate(QDate::currentDate());
    auto* etykietaDaty = new QLabel(QStringLiteral("Data badania:"), panel);
    etykietaDaty->setObjectName(QStringLiteral("LabelDataBadania"));
    etykietaDaty->setBuddy(DateTimePickerDataBadania);

    LabeledEditNazwaWydruk = new QLineEdit(panel);
    LabeledEditNazwaWydruk->setObjectName(QStringLiteral("LabeledEditNazwaWydruk"));
    auto* etykietaNazwy = new QLabel(QStringLiteral("Nazwa badania [Wydruk]:"), panel);
    etykietaNazwy->setObjectName(QStringLiteral("LabeledEditNazwaWydrukLabel"));
    etykietaNazwy->setBuddy(LabeledEditNazwaWydruk);

    auto* uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(etykietaDaty);
    uklad->addWidget(DateTimePickerDataBadania);
    uklad->addSpacing(16);
    uklad->addWidget(etykietaNazwy);
    uklad->addWidget(LabeledEditNazwaWydruk, 1);
    return panel;
}

QWidget* TFormBadanieForm::zbudujOpis()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelOpis"));
    RichEdit1 = new QTextEdit(panel);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    ZachowajTabulator(RichEdit1);
    // The formatting bar works on RichEdit1; LoadToRTF asks it to refresh its buttons after each
    // load.
    PasekOpisu = new PasekFormatowania(RichEdit1, panel);

    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    uklad->addWidget(PasekOpisu);
    uklad->addWidget(RichEdit1, 1);
    return panel;
}

// Builds the row of extra field k (0 to 2). Object names count from 1, and the dictionary button
// is named SpeedButton k+2 because SpeedButton1 serves the conclusions. For example, k = 1 gives
// AdvEditPole2 and SpeedButton3 with tag 2.
QWidget* TFormBadanieForm::zbudujWierszPola(int k, QWidget* rodzic)
{
    auto* wiersz = new QWidget(rodzic);
    wiersz->setObjectName(QStringLiteral("AdvGroupBoxPole%1").arg(k + 1));
    // A fixed row height lets ustawPola compute the height of the field area from the number of
    // fields alone.
    wiersz->setFixedHeight(WysokoscPola);
    EtykietaPola[k] = new QLabel(wiersz);
    EtykietaPola[k]->setObjectName(QStringLiteral("AdvEditPole%1Label").arg(k + 1));
    AdvEditPole[k] = new QLineEdit(wiersz);
    AdvEditPole[k]->setObjectName(QStringLiteral("AdvEditPole%1").arg(k + 1));
    oznaczZapisywana(AdvEditPole[k]);
    EtykietaPola[k]->setBuddy(AdvEditPole[k]);
    SpeedButtonPola[k] =
        przyciskSlownika(QStringLiteral("SpeedButton%1").arg(k + 2), k + 1, wiersz);

    auto* uklad = new QHBoxLayout(wiersz);
    uklad->setContentsMargins(0, 2, 0, 2);
    uklad->setSpacing(6);
    uklad->addWidget(EtykietaPola[k]);
    uklad->addWidget(AdvEditPole[k], 1);
    uklad->addWidget(SpeedButtonPola[k]);
    return wiersz;
}

QWidget* TFormBadanieForm::zbudujPanelSrodkowy()
{
    PanelSrodkowy = new QWidget(this);
    PanelSrodkowy->setObjectName(QStringLiteral("PanelSrodkowy"));

    AdvGroupBoxPola = new QWidget(PanelSrodkowy);
    AdvGroupBoxPola->setObjectName(QStringLiteral("AdvGroupBoxPola"));
    auto* pola = new QVBoxLayout(AdvGroupBoxPola);
    pola->setContentsMargins(0, 4, 0, 4);
    pola->setSpacing(0);
    // Rows are added in the order AdvEditPole1..3, which is part of the write order of the saved
    // controls.
    for (int k = 0; k < 3; ++k) {
        AdvGroupBoxPole[k] = zbudujWierszPola(k, AdvGroupBoxPola);
        pola->addWidget(AdvGroupBoxPole[k]);
    }
    pola->addStretch(1);

    GroupBoxWnioski = new QWidget(PanelSrodkowy);
    GroupBoxWnioski->setObjectName(QStringLiteral("GroupBoxWnioski"));
    // Its fixed 92 px height is what ustawPola reads back when it sizes the middle panel.
    GroupBoxWnioski->setFixedHeight(92);
    Label4 = new QLabel(GroupBoxWnioski);
    Label4->setObjectName(QStringLiteral("Label4"));
    MemoWnioski = new QPlainTextEdit(GroupBoxWnioski);
    MemoWnioski->setObjectName(QStringLiteral("MemoWnioski"));
    oznaczZapisywana(MemoWnioski);
    // Tab moves the focus on instead of typing a tab character into the conclusions.
    MemoWnioski->setTabChangesFocus(true);
    Label4->setBuddy(MemoWnioski);
    SpeedButton1 = przyciskSlownika(QStringLiteral("SpeedButton1"), 0, GroupBoxWnioski);
    auto* wnioski = new QHBoxLayout(GroupBoxWnioski);
    wnioski->setContentsMargins(0, 0, 0, 0);
    wnioski->setSpacing(6);
    Label4->setContentsMargins(0, 4, 0, 0);
    wnioski->addWidget(Label4, 0, Qt::AlignTop);
    wnioski->addWidget(MemoWnioski, 1);
    wnioski->addWidget(SpeedButton1, 0, Qt::AlignTop);

    auto* uklad = new QVBoxLayout(PanelSrodkowy);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(10);
    uklad->addWidget(GroupBoxWnioski);
    uklad->addWidget(AdvGroupBoxPola);
    uklad->addStretch(1);

    // The conclusions have their own handler; the three field buttons go through SlownikKlik with
    // field numbers 1 to 3.
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormBadanieForm::SpeedButton1Click);
    connect(SpeedButtonPola[0], &QToolButton::clicked, this, &TFormBadanieForm::SpeedButton2Click);
    connect(SpeedButtonPola[1], &QToolButton::clicked, this, &TFormBadanieForm::SpeedButton3Click);
    connect(SpeedButtonPola[2], &QToolButton::clicked, this, &TFormBadanieForm::SpeedButton4Click);
    return PanelSrodkowy;
}

QTabWidget* TFormBadanieForm::zbudujStrony()
{
    auto* strony = new QTabWidget(this);
    strony->setObjectName(QStringLiteral("PageControl1"));
    strony->addTab(zbudujStroneZdjec(), QStringLiteral("Zdjęcia"));
    strony->addTab(zbudujStroneDokumentow(), TytulStronyDokumentow);
    strony->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A fixed height keeps the tabs the same size, so all extra height goes to the description
    // editor, the only stretching item of the left column.
    strony->setFixedHeight(182);
    return strony;
}

QWidget* TFormBadanieForm::zbudujStroneZdjec()
{
    TabSheetZdjecia = new QWidget(this);
    TabSheetZdjecia->setObjectName(QStringLiteral("TabSheetZdjecia"));
    // A white page, matching the white background the thumbnails are drawn on.
    TabSheetZdjecia->setAutoFillBackground(true);
    QPalette biala = TabSheetZdjecia->palette();
    biala.setColor(QPalette::Window, Qt::white);
    TabSheetZdjecia->setPalette(biala);

    auto* uklad = new QHBoxLayout(TabSheetZdjecia);
    uklad->setContentsMargins(10, 8, 10, 8);
    uklad->setSpacing(14);
    for (int k = 0; k < LiczbaZdjec; ++k) {
        PaintBox[k] = new QWidget(TabSheetZdjecia);
        PaintBox[k]->setObjectName(QStringLiteral("PaintBox%1").arg(k + 1));
        // Slot numbers in the tags start at 1, as UsunZdjecie expects.
        PaintBox[k]->setProperty("tag", k + 1);
        PaintBox[k]->setFixedSize(140, 105);
        // eventFilter paints these slots and handles their clicks; they have no other paint or
        // click code.
        PaintBox[k]->installEventFilter(this);
        SpeedButtonU[k] = new QToolButton(TabSheetZdjecia);
        SpeedButtonU[k]->setObjectName(QStringLiteral("SpeedButtonU%1").arg(k + 1));
        SpeedButtonU[k]->setProperty("tag", k + 1);
        SpeedButtonU[k]->setText(QStringLiteral("Usuń"));
        SpeedButtonU[k]->setToolTip(QStringLiteral("Usuń zdjęcie z badania"));
        SpeedButtonU[k]->setIcon(
            ikona(this, {QStringLiteral("list-remove"), QStringLiteral("edit-delete")},
                  QStyle::SP_TrashIcon));
        SpeedButtonU[k]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        SpeedButtonU[k]->setAutoRaise(true);
        // k is captured by value, so each delete button removes its own slot, given as k+1.
        connect(SpeedButtonU[k], &QToolButton::clicked, this, [this, k] { UsunZdjecie(k + 1); });

        auto* slot = new QVBoxLayout;
        slot->setSpacing(2);
        slot->addWidget(PaintBox[k]);
        slot->addWidget(SpeedButtonU[k], 0, Qt::AlignHCenter);
        slot->addStretch(1);
        uklad->addLayout(slot);
    }
    ButtonWstawZdjecie =
        przycisk(QStringLiteral("ButtonWstawZdjecie"), QStringLiteral("Wstaw"), TabSheetZdjecia);
    ButtonWstawZdjecie->setIcon(ikona(this,
                                      {QStringLiteral("insert-image"), QStringLiteral("list-add")},
                                      QStyle::SP_FileDialogNewFolder));
    uklad->addWidget(ButtonWstawZdjecie, 0, Qt::AlignTop);
    uklad->addStretch(1);
    connect(ButtonWstawZdjecie, &QPushButton::clicked, this, &TFormBadanieForm::WstawZdjecia);
    return TabSheetZdjecia;
}

QWidget* TFormBadanieForm::zbudujStroneDokumentow()
{
    TabSheetDokumenty = new QWidget(this);
    TabSheetDokumenty->setObjectName(QStringLiteral("TabSheetDokumenty"));

    AdvListViewDokumenty = new QTreeWidget(TabSheetDokumenty);
    AdvListViewDokumenty->setObjectName(QStringLiteral("AdvListViewDokumenty"));
    // Column 0 is the document's shown name and column 1 its full path on disk.
    AdvListViewDokumenty->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Plik")});
    AdvListViewDokumenty->setRootIsDecorated(false);
    AdvListViewDokumenty->setAlternatingRowColors(true);
    AdvListViewDokumenty->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers, renaming starts only through ZmienNazweDokumentu (its button or a
    // double-click); editItem opens the editor anyway.
    AdvListViewDokumenty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvListViewDokumenty->setColumnWidth(0, 200);
    AdvListViewDokumenty->setColumnWidth(1, 330);

    const auto przyciskZIkona = [this](const QString& nazwa, const QString& tekst,
                                       const QIcon& obraz) {
        QPushButton* p = przycisk(nazwa, tekst, TabSheetDokumenty);
        p->setIcon(obraz);
        return p;
    };
    ButtonDodajDokument =
        przyciskZIkona(QStringLiteral("ButtonDodajDokument"), QStringLiteral("Dodaj"),
                       ikona(this, {QStringLiteral("list-add")}, QStyle::SP_FileDialogNewFolder));
    ButtonZmienNazwe =
        przyciskZIkona(QStringLiteral("ButtonZmienNazwe"), QStringLiteral("Zmień nazwę"),
                       ikona(this, {QStringLiteral("document-edit"), QStringLiteral("edit-rename")},
                             QStyle::SP_FileDialogDetailedView));
    ButtonOtworzDokument =
        przyciskZIkona(QStringLiteral("ButtonOtworzDokument"), QStringLiteral("Otwórz"),
                       ikona(this, {QStringLiteral("document-open")}, QStyle::SP_DialogOpenButton));
    ButtonUsunDokument =
        przyciskZIkona(QStringLiteral("ButtonUsunDokument"), QStringLiteral("Usuń"),
                       ikona(this, {QStringLiteral("edit-delete")}, QStyle::SP_TrashIcon));

    auto* przyciski = new QVBoxLayout;
    przyciski->setSpacing(4);
    przyciski->addWidget(ButtonDodajDokument);
    przyciski->addWidget(ButtonZmienNazwe);
    przyciski->addWidget(ButtonOtworzDokument);
    przyciski->addWidget(ButtonUsunDokument);
    przyciski->addStretch(1);
    auto* uklad = new QHBoxLayout(TabSheetDokumenty);
    uklad->setContentsMargins(6, 6, 6, 6);
    uklad->addWidget(AdvListViewDokumenty, 1);
    uklad->addLayout(przyciski);

    connect(ButtonDodajDokument, &QPushButton::clicked, this, &TFormBadanieForm::DodajDokumenty);
    connect(ButtonZmienNazwe, &QPushButton::clicked, this, &TFormBadanieForm::ZmienNazweDokumentu);
    connect(ButtonOtworzDokument, &QPushButton::clicked, this, &TFormBadanieForm::OtworzDokument);
    connect(ButtonUsunDokument, &QPushButton::clicked, this, &TFormBadanieForm::UsunDokument);
    connect(AdvListViewDokumenty, &QTreeWidget::itemDoubleClicked, this,
            &TFormBadanieForm::ZmienNazweDokumentu);
    // The three buttons that act on one document are enabled only while a row is selected;
    // OdswiezDokumenty disables them on every rebuild.
    connect(AdvListViewDokumenty, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool wybrany = wybranyDokument() >= 0;
        ButtonZmienNazwe->setEnabled(wybrany);
        ButtonOtworzDokument->setEnabled(wybrany);
        ButtonUsunDokument->setEnabled(wybrany);
    });
    // itemChanged also fires while OdswiezDokumenty fills the list; dokumentZmieniony ignores
    // those calls by checking odswiezanieDokumentow.
    connect(AdvListViewDokumenty, &QTreeWidget::itemChanged, this,
            &TFormBadanieForm::dokumentZmieniony);
    return TabSheetDokumenty;
}

// Every edit the user makes marks the examination changed; loading in
// Przygotuj fires these too, and Przygotuj clears the mark at its end.
void TFormBadanieForm::polaczZmiany()
{
    // Photographs, documents and prescriptions are not covered here; their handlers call
    // UstawZmiany themselves.
    const auto zmiana = [this] { UstawZmiany(true); };
    connect(LabeledEditNazwaWydruk, &QLineEdit::textChanged, this, zmiana);
    connect(RichEdit1, &QTextEdit::textChanged, this, zmiana);
    for (QLineEdit* pole : AdvEditPole)
        connect(pole, &QLineEdit::textChanged, this, zmiana);
    connect(MemoWnioski, &QPlainTextEdit::textChanged, this, zmiana);
    connect(DateTimePickerDataBadania, &QDateEdit::dateChanged, this, zmiana);
}

// ---- preparing ----

void TFormBadanieForm::Przygotuj(int idTypu, _ReceptaInfo* badanie, int idProfilu,
                                 bool oznaczZmiany)
{
    // The record is kept as a pointer: Zapisz writes into it, so a successful save changes the
    // caller's record. A null badanie means a new examination with nothing to save into yet.
    this->idTypu = idTypu;
    this->badanie = badanie;
    this->idProfilu = idProfilu;
    zmienionyPacjent = false;
    wystawionoRecepty = false;
    // Names and the drug list from an earlier examination in the same window would otherwise carry
    // over.
    nazwa.clear();
    nazwaWydruk.clear();
    listaLekow.clear();

    // A new examination starts with empty stored text.
    opis = badanie ? badanie->opis : QString();
    // A missing or invalid date becomes today's date.
    const QDate data = badanie && badanie->data.isValid() ? badanie->data : QDate::currentDate();
    DateTimePickerDataBadania->setDate(data);

    // The saved controls are cleared, then filled from the stored text just read, so values of the
    // previous examination cannot remain when the new text has none.
    Obsluz(gKvzRaportForm, this, ObsluzWyczysc);
    gKvzRaportForm.WczytajTekst(opis);
    Obsluz(gKvzRaportForm, this, ObsluzUstaw);

    const _BadaniaTyp* typ = ZnajdzTypBadania(gBadaniaTypyLista, idTypu);
    // The type is copied, so typBadania stays valid whatever later happens to the global list.
    typBadania = typ ? std::optional<_BadaniaTyp>(*typ) : std::nullopt;
    // Only a new examination of a known type starts from the type's template; an existing one
    // keeps the description that ObsluzUstaw put into MemoOpis.
    if (!badanie && typBadania)
        MemoOpis->setPlainText(typBadania->szablon);
    // Moves MemoOpis into the editor. Its change signals mark the window changed, which the
    // UstawZmiany(false) at the end clears.
    LoadToRTF();

    if (idTypu == -1)
        setWindowTitle(QStringLiteral("Kolonoskopia"));
    else if (idTypu == -2)
        setWindowTitle(QStringLiteral("Sigmoidoskopia"));
    else if (idTypu == -3)
        setWindowTitle(QStringLiteral("Gastroskopia"));

    int liczbaPol = 0;
    // Type ids of 0 or less, and ids not found in the list, use the fixed layout. For example, -3
    // shows two fields (the urease test and the biopsy) while -1, -2, 0 or an unknown id show only
    // the biopsy field. A legacy value fills a field only when it is not empty, so a value already
    // restored into the field by ObsluzUstaw stays.
    if (idTypu <= 0 || !typBadania) {
        // The legacy kinds kept their values under their own names; they are
        // shown (and saved from now on) in the extra fields.
        const QString test = gKvzRaportForm.Wartosc(QStringLiteral("AdvEditTestUrazowy"));
        const QString wycinek = gKvzRaportForm.Wartosc(QStringLiteral("AdvEditWycinek"));
        AdvGroupBoxPole[0]->setVisible(true);
        AdvGroupBoxPole[1]->setVisible(idTypu == -3);
        AdvGroupBoxPole[2]->setVisible(false);
        if (idTypu == -3) {
            EtykietaPola[0]->setText(QStringLiteral("Test urazowy na Helicobacter pylori"));
            EtykietaPola[1]->setText(QStringLiteral("Wycinek do badania hist-pat."));
            if (!test.isEmpty())
                AdvEditPole[0]->setText(test);
            if (!wycinek.isEmpty())
                AdvEditPole[1]->setText(wycinek);
            liczbaPol = 2;
        } else {
            EtykietaPola[0]->setText(QStringLiteral("Wycinek do badania hist-pat."));
            if (!wycinek.isEmpty())
                AdvEditPole[0]->setText(wycinek);
            liczbaPol = 1;
        }
    } else {
        // A listed type supplies the names, the window title and the captions; a field whose
        // caption is empty stays hidden.
        nazwa = typBadania->nazwaSkrot;
        nazwaWydruk = typBadania->nazwa;
        setWindowTitle(typBadania->nazwaSkrot);
        const std::array<QString, 3> podpisy = {typBadania->pole1, typBadania->pole2,
                                                typBadania->pole3};
        for (int k = 0; k < 3; ++k) {
            EtykietaPola[k]->setText(podpisy[k]);
            AdvGroupBoxPole[k]->setVisible(!podpisy[k].isEmpty());
        }
        liczbaPol = typBadania->LiczbaPol();
    }
    ustawPola(liczbaPol);

    // An existing record's own name and print name take precedence over the type's, and the title
    // follows its name.
    if (badanie) {
        setWindowTitle(badanie->nazwa);
        nazwa = badanie->nazwa;
        nazwaWydruk = badanie->NAZWA_WYDRUK;
    }
    LabeledEditNazwaWydruk->setText(nazwaWydruk);
    PokazPacjenta();
    OdswiezDokumenty(-1);
    odswiezZdjecia();

    // Loading fired change signals, so the mark is cleared first. It is set again only when the
    // caller asks and the description is not empty, for example a template just filled in for a
    // new examination, so closing it then asks to save.
    UstawZmiany(false);
    if (oznaczZmiany && !trimText(RichEdit1->toPlainText()).isEmpty())
        UstawZmiany(true);
}

// Sizes the field area from the count: n fields take WysokoscPola × n + 8 px and none take 2 px.
// The middle panel is then 92 (conclusions) + that + 10 (spacing); with no fields that is 92 + 2 +
// 10 = 104 px.
void TFormBadanieForm::ustawPola(int liczbaPol)
{
    AdvGroupBoxPola->setFixedHeight(liczbaPol > 0 ? WysokoscPola * liczbaPol + 8 : 2);
    PanelSrodkowy->setFixedHeight(GroupBoxWnioski->height() + AdvGroupBoxPola->height() + 10);
    wyrownajPodpisy();
}

// The captions of the conclusions and of the extra fields share one column.
void TFormBadanieForm::wyrownajPodpisy()
{
    // All captions get the width of the widest one, but at least 120 px, so the conclusions box
    // and the field edits start in one column.
    int szerokosc = Label4->sizeHint().width();
    for (QLabel* podpis : EtykietaPola)
        szerokosc = qMax(szerokosc, podpis->sizeHint().width());
    szerokosc = qMax(szerokosc, 120);
    Label4->setFixedWidth(szerokosc);
    for (QLabel* podpis : EtykietaPola)
        podpis->setFixedWidth(szerokosc);
}

void TFormBadanieForm::showEvent(QShowEvent* event)
{
    // Runs at every showing, since the window is prepared and shown again for each examination.
    QDialog::showEvent(event);
    FormActivate();
}

void TFormBadanieForm::FormActivate()
{
    // The caption and the visibility of the prescription and document features come from global
    // settings, read afresh at each showing; the window always opens on the photographs tab.
    Label4->setText(gEtykietaWnioski);
    wyrownajPodpisy();
    AdvGroupBoxPola->updateGeometry();
    if (RichEdit1->isEnabled())
        RichEdit1->setFocus();
    AdvGlowButtonRecepty->setVisible(gWlaczRecepty);
    AdvGlowButtonDokumenty->setVisible(gWlaczDokumenty);
    pokazZakladke(PageControl1, TabSheetDokumenty, gWlaczDokumenty);
    PageControl1->setCurrentWidget(TabSheetZdjecia);
}

// ---- description ----

QString TFormBadanieForm::TekstRTF(const QTextEdit* edytor)
{
    // Serialises the editor's whole document as RTF text.
    return writeRtfText(*edytor->document());
}

void TFormBadanieForm::ZapiszDoMemo()
{
    MemoOpis->setPlainText(TekstRTF(RichEdit1));
}

// RTF text is parsed into the editor; any other text, such as a plain template, is shown as plain
// text. The cursor goes to the start, and the formatting bar is refreshed to the format found
// there.
void TFormBadanieForm::LoadToRTF()
{
    RichEdit1->clear();
    RichEdit1->setAcceptRichText(true);
    const QString tekst = MemoOpis->toPlainText();
    if (isRtf(tekst))
        readRtf(tekst, RichEdit1->document());
    else
        RichEdit1->setPlainText(tekst);
    // Room between the text and the editor's border; the stored text does not
    // depend on it.
    RichEdit1->document()->setDocumentMargin(MarginesEdytora);
    QTextCursor kursor = RichEdit1->textCursor();
    kursor.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(kursor);
    PasekOpisu->OdswiezPrzyciski();
}

// ---- saving ----

QString TFormBadanieForm::PobierzOpis()
{
    // The order matters: without ZapiszDoMemo first, MemoOpis would still hold the description as
    // loaded and the edits in the editor would be lost from the collected text.
    ZapiszDoMemo();
    Obsluz(gKvzRaportForm, this, ObsluzZbierz);
    return gKvzRaportForm.ZapiszTekst();
}

bool TFormBadanieForm::Zapisz()
{
    // With no record, nothing is written and the window keeps its changes.
    if (!badanie)
        return false;
    // A rename still being typed is taken first, so it is included in the documents saved.
    zatwierdzNazweDokumentu();
    const QString nowyOpis = PobierzOpis();
    nazwaWydruk = LabeledEditNazwaWydruk->text();

    // A copy of the record before the changes is kept, so a failed write can restore it.
    const _ReceptaInfo przedZapisem = *badanie;
    badanie->opis = nowyOpis;
    badanie->nazwa = nazwa;
    badanie->data = DateTimePickerDataBadania->date();
    badanie->NAZWA_WYDRUK = nazwaWydruk;
    badanie->dokumenty = dokumenty;
    // A missing DataModuleFak counts as a failed write. On failure the record goes back to its
    // earlier state, so it matches the stored data, while the window keeps its edits and stays
    // marked changed.
    if (!DataModuleFak || !DataModuleFak->ZapiszBadanie(pacjent.idp, *badanie)) {
        const QString blad = DataModuleFak ? DataModuleFak->OstatniBlad() : QString();
        *badanie = przedZapisem;
        dialogs().message(QStringLiteral("Nie udało się zapisać badania. Zmiany pozostały w "
                                         "oknie, spróbuj zapisać je ponownie.\n\n") +
                          blad);
        return false;
    }
    // Only a successful write updates opis and clears the changed mark.
    opis = nowyOpis;
    zapisano = true;
    UstawZmiany(false);
    return true;
}

// The changed mark and the enabled state of "Zapisz" are always set together here, which is why
// the Ctrl+S shortcut can test the button alone.
void TFormBadanieForm::UstawZmiany(bool zmiany)
{
    zmieniono = zmiany;
    AdvGlowButtonEdytuj->setEnabled(zmiany);
}

void TFormBadanieForm::ReceptyWystawione()
{
    // Issued prescriptions count as a change, so closing asks to save the examination they belong
    // to.
    wystawionoRecepty = true;
    UstawZmiany(true);
}

void TFormBadanieForm::AdvGlowButtonEdytujClick()
{
    Zapisz();
}

void TFormBadanieForm::AdvGlowButtonDrukujClick()
{
    // The save comes first; drukujZadane is emitted with the record's id only when it succeeds,
    // which also guarantees badanie is not null.
    if (Zapisz())
        Q_EMIT drukujZadane(badanie->id);
}

void TFormBadanieForm::reject()
{
    // A pending rename is taken before the check, so a rename that is the only change still
    // triggers the question.
    zatwierdzNazweDokumentu();
    if (zmieniono) {
        switch (dialogs().question(PytanieZamkniecia)) {
        case DialogService::Answer::Yes:
            // A failed save returns without closing, leaving the edits in the window.
            if (!Zapisz())
                return;
            break;
        case DialogService::Answer::No:
            break;
        case DialogService::Answer::Cancel:
            return;
        }
    }
    QDialog::reject();
}

// ---- patient ----

void TFormBadanieForm::PokazPacjenta()
{
    HTMLabelPacjent->setText(HtmlZWcieciami(TekstPacjenta(pacjent)));
}

// ---- dictionaries ----

void TFormBadanieForm::SpeedButton1Click()
{
    // Picks from the dictionary into the conclusions memo; the last argument is true here, while
    // the extra fields in SlownikKlik pass false.
    slownik->WybierzDoKontrolki(QStringLiteral("WENDORA"), QStringLiteral("Zalecenia"), MemoWnioski,
                                true);
}

void TFormBadanieForm::SpeedButton2Click()
{
    SlownikKlik(1);
}

void TFormBadanieForm::SpeedButton3Click()
{
    SlownikKlik(2);
}

void TFormBadanieForm::SpeedButton4Click()
{
    SlownikKlik(3);
}

// pole runs from 1 to 3. The field's caption picks the dictionary type and is also passed as the
// title; for example, pole 2 uses the caption and edit at index 1.
void TFormBadanieForm::SlownikKlik(int pole)
{
    const QString podpis = EtykietaPola[pole - 1]->text();
    slownik->WybierzDoKontrolki(TypSlownikaPola(podpis), podpis, AdvEditPole[pole - 1], false);
}

// ---- prescriptions and medical documents ----

TFormWystawRecepte* TFormBadanieForm::FormWystawRecepte()
{
    // Created on first use and kept as a child of this window, so its state lasts between
    // openings.
    if (!m_recepty)
        m_recepty = new TFormWystawRecepte(this);
    return m_recepty;
}

void TFormBadanieForm::AdvGlowButtonReceptyClick()
{
    TFormWystawRecepte* okno = FormWystawRecepte();
    okno->pacjent = pacjent;
    okno->idProfilu = idProfilu;
    okno->brakUprawnien = statusRecepty.brakUprawnien;
    okno->statusDN = statusRecepty.statusDN;
    // Patient and profile are fixed by this window, so the buttons that would change them are
    // hidden.
    okno->findChild<QPushButton*>(QStringLiteral("ButtonWybierzPacjenta"))->hide();
    okno->findChild<QPushButton*>(QStringLiteral("AdvGlowButtonEdytujProfil"))->hide();
    // -1 is passed when there is no record yet.
    const int idBadania = badanie ? badanie->id : -1;
    okno->PrzygotujOkno(idBadania);
    okno->exec();

    // A patient edited in the prescription window is taken over and flagged in zmienionyPacjent.
    if (okno->zmienionyPacjent) {
        pacjent = okno->pacjent;
        PokazPacjenta();
        zmienionyPacjent = true;
    }
    if (!okno->zmienioneRecepty)
        return;
    ReceptyWystawione();
    // The list starts with its heading line and gathers the drugs of every prescription tied to
    // this examination's id. For example, two such prescriptions give the heading followed by the
    // drugs of both.
    listaLekow = QStringList{QStringLiteral("Przepisano leki:")};
    bool sa = false;
    for (const _ReceptaInfo& r : okno->recepty) {
        if (r.id_badRecepta != idBadania)
            continue;
        listaLekow << r.ListaLekow();
        sa = true;
    }
    // The question is asked only when at least one prescription belongs to this examination; the
    // drugs are appended below the existing conclusions.
    if (sa && dialogs().question(QStringLiteral("Czy wstawić przepisane leki do pola Wnioski "
                                                "(zalecenia)?")) == DialogService::Answer::Yes)
        MemoWnioski->appendPlainText(listaLekow.join(u'\n'));
}

void TFormBadanieForm::ObslugaRaportu(int tag)
{
    // Kind 11 is built as kind 10, the free-form document, with its title and text filled in here.
    const int rodzaj = tag == 11 ? 10 : tag;
    raportGen->profil = profil;
    raportGen->pacjent = pacjent;
    raportGen->UtworzFormularz(rodzaj);
    if (tag == 11) {
        raportGen->UstawPole(QStringLiteral("TYT"), QStringLiteral("Informacja dla pacjenta"));
        raportGen->UstawPole(
            QStringLiteral("DD_TRESC"),
            QStringLiteral("NFZ nie potwierdza Pani/Pana uprawnienia do świadczeń. Leki zostały "
                           "wypisane ze 100% odpłatnością.\r\n\r\nProszę wyjaśnić w NFZ swoje "
                           "uprawnienia do refundacji jeśli Pani/Pan chce korzystać z prawa "
                           "wynikającego z ubezpieczenia zdrowotnego.\r\n\r\n\r\n\r\n\r\n\r\n"));
    }
    raportGen->exec();
    // Nothing is attached unless a document was generated and the user agrees.
    if (!raportGen->wygenerowano ||
        dialogs().question(QStringLiteral("Czy chcesz dołączyć utworzony dokument do danych "
                                          "pacjenta??")) != DialogService::Answer::Yes)
        return;

    // The PDF is written aside first and copied in whole, so a failure never
    // leaves part of a document attached.
    const QString nieDolaczono = QStringLiteral("\n\nDokument nie został dołączony do badania.");
    // The temporary folder and its PDF are removed when this function returns; DolaczDokument
    // copies the file before then.
    QTemporaryDir praca;
    // This message is shown when the folder cannot be made; otherwise ZapiszWydrukPdf can replace
    // it with its own error text.
    QString blad = QStringLiteral("Nie można utworzyć pliku tymczasowego.");
    const QString plik = praca.filePath(QStringLiteral("dokument.pdf"));
    if (!praca.isValid() || !ZapiszWydrukPdf(FormCreateWydruk(), plik, &blad)) {
        dialogs().message(blad + nieDolaczono);
        return;
    }
    // The title becomes one line: newlines turn into spaces and carriage returns are dropped, so
    // "Skierowanie\r\ndo szpitala" becomes "Skierowanie do szpitala". An empty title falls back to
    // the window caption of the document kind.
    QString tytul = trimText(QString(raportGen->tytul).replace(u'\n', u' ').remove(u'\r'));
    if (tytul.isEmpty())
        tytul = RodzajDokumentuNr(rodzaj).podpisOkna;
    DolaczDokument(plik, tytul);
}

// ---- photographs ----

QStringList TFormBadanieForm::Zdjecia() const
{
    // Empty lines are skipped, so the list position of each name is its slot index.
    return MemoZdjecia->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

void TFormBadanieForm::ustawZdjecia(const QStringList& zdjecia)
{
    // The names are stored first, then the slots and buttons are redrawn from them.
    MemoZdjecia->setPlainText(zdjecia.join(u'\n'));
    odswiezZdjecia();
}

void TFormBadanieForm::odswiezZdjecia()
{
    // For example, with two photographs slots 0 and 1 show their delete buttons and an arrow
    // cursor, slots 2 and 3 show a pointing hand with the "Wstaw zdjęcie" tip, and "Wstaw" stays
    // visible; with four, "Wstaw" is hidden.
    const qsizetype ile = Zdjecia().size();
    for (int k = 0; k < LiczbaZdjec; ++k) {
        SpeedButtonU[k]->setVisible(k < ile);
        PaintBox[k]->setCursor(k < ile ? Qt::ArrowCursor : Qt::PointingHandCursor);
        PaintBox[k]->setToolTip(k < ile ? QString() : QStringLiteral("Wstaw zdjęcie"));
        PaintBox[k]->update();
    }
    ButtonWstawZdjecie->setVisible(ile < LiczbaZdjec);
}

bool TFormBadanieForm::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // std::find returns end() for a widget that is not a slot, which gives slot == LiczbaZdjec and
    // passes the event on.
    const int slot = int(std::find(PaintBox.begin(), PaintBox.end(), obiekt) - PaintBox.begin());
    if (slot >= LiczbaZdjec)
        return QDialog::eventFilter(obiekt, zdarzenie);
    // An empty slot is drawn with an empty file name. The event is marked handled, so the widget's
    // own painting does not run.
    if (zdarzenie->type() == QEvent::Paint) {
        QWidget* pole = PaintBox[slot];
        const QStringList zdjecia = Zdjecia();
        const QString plik = slot < zdjecia.size() ? ZnajdzZdjecie(zdjecia[slot]) : QString();
        QPainter plotno(pole);
        RysujMiniatureZdjecia(plotno, 0, 0, pole->width(), pole->height(), MarginesMiniatury, plik,
                              Qt::white);
        return true;
    }
    // A left click on an empty slot opens the picture choice; a click on a filled slot is
    // swallowed and does nothing.
    if (zdarzenie->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(zdarzenie)->button() == Qt::LeftButton) {
        if (slot >= Zdjecia().size())
            WstawZdjecia();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Adds the chosen pictures in order until the four slots are full, then reports copy failures,
// oversized pictures and those over the limit in one message each. For example, with three slots
// used and three files picked, the first is added if it passes and the other two are listed as
// over the limit.
void TFormBadanieForm::WstawZdjecia()
{
    QStringList zdjecia = Zdjecia();
    if (zdjecia.size() >= LiczbaZdjec)
        return;
    // The file dialog starts in the last folder used, if it still exists.
    const QString folder = QFileInfo(gPicturePathStart).isDir() ? gPicturePathStart : QString();
    const QStringList pliki = dialogs().openFileNames(
        QStringLiteral("Wstaw zdjęcia"),
        QStringLiteral("Obrazy|*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff|Wszystkie pliki|*.*"),
        folder);
    QStringList nieskopiowane;
    QStringList ponadLimit;
    QStringList zaDuze;
    for (const QString& plik : pliki) {
        if (zdjecia.size() >= LiczbaZdjec) {
            ponadLimit.append(plik);
            continue;
        }
        // A picture never shown nor printed is told now, not found missing
        // on paper later.
        const WczytanyObraz naglowek = SprawdzObraz(plik, PaintBox[0]->size());
        if (naglowek.zaDuzy) {
            zaDuze.append(QStringLiteral("%1 (%2 × %3 pikseli)")
                              .arg(plik)
                              .arg(naglowek.wlasny.width())
                              .arg(naglowek.wlasny.height()));
            continue;
        }
        // An empty result means the copy into the photographs folder failed.
        const QString zapisany = KopiujZdjecie(plik);
        if (zapisany.isEmpty()) {
            nieskopiowane.append(plik);
            continue;
        }
        zdjecia.append(zapisany);
        // The folder of the last picture added becomes the next starting folder.
        gPicturePathStart = zUkosnikiem(QFileInfo(plik).absolutePath());
        UstawZmiany(true);
    }
    ustawZdjecia(zdjecia);
    if (!nieskopiowane.isEmpty())
        dialogs().message(QStringLiteral("Nie udało się skopiować do folderu zdjęć:\n\n") +
                          nieskopiowane.join(u'\n') +
                          QStringLiteral("\n\nTe zdjęcia nie zostały dodane do badania."));
    if (!zaDuze.isEmpty())
        dialogs().message(QStringLiteral("Te zdjęcia są za duże, by je pokazać i wydrukować:\n\n") +
                          zaDuze.join(u'\n') +
                          QStringLiteral("\n\nZmniejsz je w programie graficznym i wstaw "
                                         "ponownie."));
    if (!ponadLimit.isEmpty())
        dialogs().message(QStringLiteral("Badanie może mieć najwyżej %1 zdjęcia. Nie dodano:\n\n")
                              .arg(LiczbaZdjec) +
                          ponadLimit.join(u'\n'));
}

// slot counts from 1; a slot with no photograph is ignored. Later photographs move up after a
// removal, so deleting slot 2 of 4 moves slots 3 and 4 to 2 and 3.
void TFormBadanieForm::UsunZdjecie(int slot)
{
    QStringList zdjecia = Zdjecia();
    if (slot < 1 || slot > zdjecia.size())
        return;
    const QString pytanie = QStringLiteral("Czy chcesz usunąć wybrane zdjęcie?");
    // DataModuleFak's question is used when it exists, otherwise the dialog service asks.
    const bool tak = DataModuleFak
                         ? DataModuleFak->PytanieTakNie(pytanie, 1)
                         : dialogs().taskQuestion(pytanie, true) == DialogService::Answer::Yes;
    if (!tak)
        return;
    zdjecia.removeAt(slot - 1);
    ustawZdjecia(zdjecia);
    UstawZmiany(true);
}

// ---- attached documents ----

int TFormBadanieForm::wybranyDokument() const
{
    const QList<QTreeWidgetItem*> wybrane = AdvListViewDokumenty->selectedItems();
    // Selection is single, so there is at most one row; -1 means none.
    return wybrane.isEmpty() ? -1 : AdvListViewDokumenty->indexOfTopLevelItem(wybrane.first());
}

// Rebuilds the list from dokumenty. Item signals are ignored while the flag is set, and the three
// row buttons stay disabled until a row is selected. wiersz selects that row when it is in range;
// -1 selects none.
void TFormBadanieForm::OdswiezDokumenty(int wiersz)
{
    odswiezanieDokumentow = true;
    ButtonZmienNazwe->setEnabled(false);
    ButtonOtworzDokument->setEnabled(false);
    ButtonUsunDokument->setEnabled(false);
    AdvListViewDokumenty->clear();
    for (int i = 0; i < dokumenty.Ilosc(); ++i) {
        const P_DocFile& dokument = dokumenty.Pobierz(i);
        auto* pozycja =
            new QTreeWidgetItem(AdvListViewDokumenty, {dokument.nazwa, dokument.PelnaSciezka()});
        // Rows are editable so a name can be changed in place; dokumentZmieniony takes the result.
        pozycja->setFlags(pozycja->flags() | Qt::ItemIsEditable);
        pozycja->setToolTip(1, dokument.PelnaSciezka());
    }
    // An empty list gives the wide first column; otherwise it fits the names.
    if (dokumenty.Ilosc() == 0)
        AdvListViewDokumenty->setColumnWidth(0, 330);
    else
        AdvListViewDokumenty->resizeColumnToContents(0);
    odswiezanieDokumentow = false;

    // Selecting after the flag is cleared lets itemSelectionChanged enable the row buttons.
    if (wiersz >= 0 && wiersz < dokumenty.Ilosc()) {
        QTreeWidgetItem* pozycja = AdvListViewDokumenty->topLevelItem(wiersz);
        AdvListViewDokumenty->setCurrentItem(pozycja);
        pozycja->setSelected(true);
        AdvListViewDokumenty->scrollToItem(pozycja);
    }
    // For example, two attached documents give the caption "Skierowania i inne dokumenty (2)".
    PageControl1->setTabText(PageControl1->indexOf(TabSheetDokumenty),
                             TytulStronyDokumentow +
                                 QStringLiteral(" (%1)").arg(dokumenty.Ilosc()));
}

void TFormBadanieForm::DodajDokumenty()
{
    const QStringList pliki = dialogs().openFileNames(
        QStringLiteral("Wybierz pliki"),
        QStringLiteral("Wszystkie pliki|*.*|Pliki PDF|*.pdf|Pliki tekstowe|*.txt"));
    QStringList nieskopiowane;
    bool dodano = false;
    for (const QString& plik : pliki) {
        P_DocFile dokument;
        // UstawPlik copies the file into the documents folder; a failed copy is reported and the
        // rest still go on.
        if (!dokument.UstawPlik(plik, true)) {
            nieskopiowane.append(plik);
            continue;
        }
        // The shown name is the file name without its extension, and the date is today's.
        dokument.nazwa = NazwaPlikuBezRozszerzenia(plik);
        dokument.data = dzisiaj();
        dokumenty.Dodaj(dokument);
        dodano = true;
    }
    if (dodano) {
        UstawZmiany(true);
        // The last document added is selected and scrolled to.
        OdswiezDokumenty(dokumenty.Ilosc() - 1);
    }
    if (!nieskopiowane.isEmpty())
        dialogs().message(QStringLiteral("Nie udało się skopiować do folderu dokumentów:\n\n") +
                          nieskopiowane.join(u'\n') +
                          QStringLiteral("\n\nTe pliki nie zostały dołączone do badania."));
}

// Attaches one generated file under a name made from tytul. It returns false, with a message, when
// the copy fails, and then dokumenty is unchanged.
bool TFormBadanieForm::DolaczDokument(const QString& plik, const QString& tytul)
{
    P_DocFile dokument;
    if (!dokument.UstawPlik(plik, true)) {
        dialogs().message(QStringLiteral("Nie udało się skopiować do folderu dokumentów:\n\n") +
                          plik + QStringLiteral("\n\nDokument nie został dołączony do badania."));
        return false;
    }
    dokument.nazwa = NazwaDokumentu(tytul);
    dokument.data = dzisiaj();
    dokumenty.Dodaj(dokument);
    UstawZmiany(true);
    OdswiezDokumenty(dokumenty.Ilosc() - 1);
    return true;
}

void TFormBadanieForm::ZmienNazweDokumentu()
{
    // Both a current item and a selection are required, so nothing starts when the list is empty.
    QTreeWidgetItem* pozycja = AdvListViewDokumenty->currentItem();
    if (!pozycja || wybranyDokument() < 0)
        return;
    AdvListViewDokumenty->editItem(pozycja, 0);
}

// The end of an in-place rename: an empty or unchanged name keeps the old one.
void TFormBadanieForm::dokumentZmieniony(QTreeWidgetItem* wiersz, int kolumna)
{
    // Calls fired during a rebuild, and any change outside the name column, are ignored.
    if (odswiezanieDokumentow || kolumna != 0)
        return;
    const int indeks = AdvListViewDokumenty->indexOfTopLevelItem(wiersz);
    if (indeks < 0 || indeks >= dokumenty.Ilosc())
        return;
    P_DocFile& dokument = dokumenty.Pobierz(indeks);
    const QString nowa = wiersz->text(0);
    if (nowa.isEmpty() || nowa == dokument.nazwa) {
        // Putting back the old text with signals blocked keeps this handler from being called
        // again for its own change.
        const QSignalBlocker blokada(AdvListViewDokumenty);
        wiersz->setText(0, dokument.nazwa);
        return;
    }
    // Only the shown name changes; the file and its path stay as they were.
    dokument.nazwa = nowa;
    UstawZmiany(true);
}

// A name still being typed in the list is taken as if Enter ended it: the
// buttons of the window take no focus, so nothing else would end the edit
// before the window is saved or closed.
void TFormBadanieForm::zatwierdzNazweDokumentu()
{
    QAbstractItemDelegate* delegat = AdvListViewDokumenty->itemDelegate();
    for (int i = 0; i < AdvListViewDokumenty->topLevelItemCount(); ++i) {
        // An open editor is found as the widget of a row's name cell. commitData writes its text
        // into the row, which reaches dokumentZmieniony, and closeEditor then closes it.
        QWidget* edytor =
            AdvListViewDokumenty->itemWidget(AdvListViewDokumenty->topLevelItem(i), 0);
        if (!edytor)
            continue;
        Q_EMIT delegat->commitData(edytor);
        Q_EMIT delegat->closeEditor(edytor);
    }
}

void TFormBadanieForm::OtworzDokument()
{
    const int indeks = wybranyDokument();
    if (indeks < 0 || indeks >= dokumenty.Ilosc())
        return;
    const QString sciezka = dokumenty.Pobierz(indeks).PelnaSciezka();
    const QFileInfo plik(sciezka);
    // A missing file, or an entry with an empty file name, is reported with its full path and not
    // opened.
    if (!plik.isFile() || dokumenty.Pobierz(indeks).plik.isEmpty()) {
        dialogs().message(QStringLiteral("Brak pliku na dysku:\n\n") + sciezka);
        return;
    }
    // The file is handed to the system's handler for its type; a refusal is reported.
    if (!dialogs().openExternal(sciezka))
        dialogs().message(QStringLiteral("Nie udało się otworzyć pliku:\n\n") + sciezka);
}

void TFormBadanieForm::UsunDokument()
{
    const int indeks = wybranyDokument();
    if (indeks < 0 || indeks >= dokumenty.Ilosc())
        return;
    // The entry is removed only after a Yes; the list is rebuilt with no row selected.
    if (dialogs().question(QStringLiteral("Czy chcesz usunąć wybrany dokument?")) !=
        DialogService::Answer::Yes)
        return;
    dokumenty.Usun(indeks);
    OdswiezDokumenty(-1);
    UstawZmiany(true);
}
