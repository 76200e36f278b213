/*
 * A modal dialog for editing one header or footer template. At construction it takes the file,
 * title and picture switch from the global gSzablon* parameters, loads the RTF into a PoleSzablonu
 * laid out at the printout's header width, and later saves through ZapiszSzablon. Editing commands
 * come from a shared PoleceniaTekstu set. The window adds its own file, print and find actions to
 * m_akcje, and Akcja looks there before the shared set, so menus and toolbars are built from lists
 * of names. Preview, print and PDF export work on a prepared copy. The font boxes follow the
 * caret's format, and the flag aktualizacja stops their handlers from writing that back.
 */
#include "templates/UnitEdytorHTML.h"

#include "platform/Czcionki.h"
#include "platform/DialogService.h"
#include "platform/Paginator.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "platform/widgets/tekst/LinijkaTekstu.h"
#include "platform/widgets/tekst/PoleceniaTekstu.h"
#include "platform/widgets/tekst/ZnakiTekstu.h"
#include "printing/DokumentWydruku.h"
#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"
#include "printing/PreviewFrm.h"
#include "templates/PoleSzablonu.h"
#include "templates/SzablonPliku.h"
#include "templates/ZnajdzZamien.h"
#include "templates/_staleedytor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

constexpr int RozmiarIkon = 20;
// Width of a printout's header and footer: the printouts' page less their
// left and right margins, in printout pixels; the editor wraps its lines
// there, as the printouts will.
double szerokoscNaglowka()
{
    // The printouts' page size and margins are those a default UkladStrony holds.
    const UkladStrony wydruk;
    const double papier = wydruk.rozmiar.size(QPageSize::Millimeter).width();
    // Margins are in millimetres and are subtracted before the conversion. For an A4 page with 20
    // mm margins: 210 − 40 = 170 mm, about 642.5 px at 96 px per inch.
    return Paginator::mmNaPiksele(papier - wydruk.marginesy.left() - wydruk.marginesy.right());
}

QIcon ikona(const QString& nazwa)
{
    // Tries the plain theme name, then its "-symbolic" variant. No match gives a null icon.
    for (const QString& wariant : {nazwa, QString(nazwa + QLatin1String("-symbolic"))})
        if (QIcon::hasThemeIcon(wariant))
            return QIcon::fromTheme(wariant);
    return QIcon();
}

// A menu of the actions named; "" is a separator, "Tytuł>" starts a
// submenu that runs to the next "<".
void wypelnij(QMenu* menu, const QStringList& nazwy,
              const std::function<QAction*(const QString&)>& akcja)
{
    // biezace is the menu that entries go into: the top menu, or the submenu last opened by
    // "Tytuł>" until "<". Submenus are always added to the top menu, so they nest one level only.
    // E.g. {"A", "Styl>", "B", "<", "C"} puts A and C in the menu and B in the submenu "Styl".
    QMenu* biezace = menu;
    for (const QString& nazwa : nazwy) {
        if (nazwa.isEmpty())
            biezace->addSeparator();
        else if (nazwa.endsWith(u'>'))
            biezace = menu->addMenu(nazwa.chopped(1));
        else if (nazwa == QLatin1String("<"))
            biezace = menu;
        else
            biezace->addAction(akcja(nazwa));
    }
}

} // namespace

TFormEdytorHTML::TFormEdytorHTML(QWidget* owner) : QDialog(owner)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormEdytorHTML"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    ZaladujCzcionki();

    RichViewEdit1 = new PoleSzablonu(this);
    ZachowajTabulator(RichViewEdit1); // a letterhead lines its columns up with tabs
    // Its own style table starts with "Normal": Arial 10.
    RichViewEdit1->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // wczytaj repeats this after loading, because reading a document sets its margins anew.
    RichViewEdit1->UlozJakNaglowekWydruku(szerokoscNaglowka());
    Polecenia = new PoleceniaTekstu(RichViewEdit1);
    // Pictures inserted through the shared commands are held to the same width as pasted ones.
    Polecenia->UstawSzerokoscObrazow(PoleSzablonu::MaksymalnaSzerokoscObrazu);
    Linijka = new LinijkaTekstu(RichViewEdit1, this);

    // The actions must exist before the menus, toolbars and Akcja lookups below, which fetch them
    // by name. Polecenia must exist first, because Akcja falls back to it.
    zbudujAkcje();
    zbudujMenu();

    // Shown unless the caller hides it; EdytujSzablon does so for header and footer templates.
    CheckBoxMonografia = new QCheckBox(QStringLiteral("Monografia prywatna"), this);
    CheckBoxMonografia->setObjectName(QStringLiteral("CheckBoxMonografia"));
    ButtonZapisz = przycisk(QStringLiteral("ButtonZapisz"), QStringLiteral("Zapisz"), this);
    Button1 = przycisk(QStringLiteral("Button1"), QStringLiteral("Zamknij"), this);
    for (QPushButton* p : {ButtonZapisz, Button1})
        p->setMinimumWidth(96);
    auto* dol = new QHBoxLayout;
    dol->addWidget(CheckBoxMonografia);
    dol->addStretch(1);
    dol->addWidget(ButtonZapisz);
    dol->addWidget(Button1);

    QToolBar* standardowy = zbudujPasek(
        QStringLiteral("ToolBarStandardowy"),
        {QStringLiteral("AkcjaPodglad"), QStringLiteral("AkcjaDrukuj"), QString(),
         QStringLiteral("AkcjaCofnij"), QStringLiteral("AkcjaPonow"), QString(),
         QStringLiteral("AkcjaWytnij"), QStringLiteral("AkcjaKopiuj"), QStringLiteral("AkcjaWklej"),
         QString(), QStringLiteral("AkcjaZnajdz"), QStringLiteral("AkcjaZamien"), QString()});
    // The table button is a widget of the shared set, placed between the find actions and the
    // insert actions.
    standardowy->addWidget(Polecenia->PrzyciskTabeli(standardowy));
    for (const char* a : {"AkcjaObraz", "AkcjaHiperlacze", "AkcjaLiniaPozioma", "AkcjaSymbol"})
        standardowy->addAction(Akcja(QLatin1String(a)));

    auto* uklad = new QVBoxLayout(this);
    uklad->setMenuBar(MainMenu);
    uklad->setSpacing(2);
    uklad->addWidget(standardowy);
    uklad->addWidget(zbudujPasekFormatu());
    uklad->addWidget(Linijka);
    uklad->addWidget(RichViewEdit1, 1);
    uklad->addLayout(dol);

    connect(ButtonZapisz, &QPushButton::clicked, this, &TFormEdytorHTML::Zapisz);
    connect(Button1, &QPushButton::clicked, this, &TFormEdytorHTML::reject);
    // Save is enabled only while the document differs from its last load or save.
    connect(RichViewEdit1->document(), &QTextDocument::modificationChanged, ButtonZapisz,
            &QPushButton::setEnabled);
    connect(RichViewEdit1, &QTextEdit::currentCharFormatChanged, this,
            &TFormEdytorHTML::pokazFormat);
    // Also on every caret move, so the boxes are refreshed even when no format-change signal comes
    // for the new position.
    connect(RichViewEdit1, &QTextEdit::cursorPositionChanged, this,
            [this] { pokazFormat(RichViewEdit1->currentCharFormat()); });

    // Comes after zbudujMenu, since it sets the captions of MainMenu's menus in their order.
    Tlumacz();
    // Reads the global parameters, which must have been set before the window is built. Folder and
    // name are joined by plain concatenation, so the folder must end with its slash.
    plik = gSzablonFolder + gSzablonPlik;
    setWindowTitle(gSzablonTytul);
    tytul = gSzablonTytul;
    // Only now, since wczytaj uses Polecenia, ButtonZapisz and the font boxes.
    wczytaj();
    // The same action objects sit in the menu and on the toolbar, so hiding one hides the command
    // in both places.
    for (const char* nazwa : {"AkcjaObraz", "AkcjaRozmiarObrazu"})
        Akcja(QLatin1String(nazwa))->setVisible(!gSzablonBezObrazow);
    // E.g. a header width of 642.5 px gives qRound 643 + 120 = 763 px of window width.
    UstawRozmiarOkna(this, QSize(qRound(szerokoscNaglowka()) + 120, 720));
}

// disconnect(child, nullptr, this, nullptr) drops each connection from that child to this window,
// including lambdas that have this window as their context.
TFormEdytorHTML::~TFormEdytorHTML()
{
    // The child widgets are destroyed after this part of the window is gone,
    // and some still signal then (a font box loses its focus): nothing of
    // theirs may reach the window any more.
    for (QObject* dziecko : findChildren<QObject*>())
        QObject::disconnect(dziecko, nullptr, this, nullptr);
}

void TFormEdytorHTML::wczytaj()
{
    QString blad;
    // A failed read is reported, but the editor still opens, and a save will overwrite the
    // unreadable file.
    if (!WczytajSzablon(plik, RichViewEdit1->document(), &blad))
        dialogs().message(blad);
    // Set again after reading, so text with no font of its own shows as Arial 10 whatever the file
    // did to the document.
    RichViewEdit1->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    RichViewEdit1->UlozJakNaglowekWydruku(szerokoscNaglowka());
    Polecenia->ZrobMiejsceNaRamki();
    // Loading must not be undoable or count as a change: otherwise Cofnij could undo the loaded
    // text, and closing straight away would ask about saving.
    RichViewEdit1->document()->clearUndoRedoStacks();
    RichViewEdit1->document()->setModified(false);
    // Set directly, because modificationChanged fires only when the flag changes; if it was
    // already false, no signal would disable the button.
    ButtonZapisz->setEnabled(false);
    RichViewEdit1->moveCursor(QTextCursor::Start);
    pokazFormat(RichViewEdit1->currentCharFormat());
    Polecenia->Odswiez();
}

// -- commands ----------------------------------------------------------------

QAction* TFormEdytorHTML::akcja(const QString& nazwa, const QString& tekst,
                                const QString& nazwaIkony)
{
    // Each window action is registered in m_akcje under its object name, the name that menus and
    // toolbars use to find it.
    auto* a = new QAction(ikona(nazwaIkony), tekst, this);
    a->setObjectName(nazwa);
    // The tooltip drops the "..." of a caption that opens a dialog, e.g. "Znajdź..." shows
    // "Znajdź".
    a->setToolTip(QString(tekst).remove(QStringLiteral("...")));
    m_akcje.insert(nazwa, a);
    return a;
}

QAction* TFormEdytorHTML::Akcja(const QString& nazwa) const
{
    QAction* wlasna = m_akcje.value(nazwa);
    // The window's own actions shadow shared ones of the same name.
    return wlasna ? wlasna : Polecenia->Akcja(nazwa);
}

// The window's own commands: the file and finding; the editing ones are the
// shared set's.
void TFormEdytorHTML::zbudujAkcje()
{
    // przypnij connects by name, so every action it names must already have been made by akcja
    // above.
    const auto przypnij = [this](const QString& nazwa, auto&& cel) {
        connect(Akcja(nazwa), &QAction::triggered, this, cel);
    };
    akcja(QStringLiteral("AkcjaEksport"), QStringLiteral("Eksport..."),
          QStringLiteral("document-save-as"));
    akcja(QStringLiteral("AkcjaUstawieniaStrony"), QStringLiteral("Ustawienia drukarki..."),
          QStringLiteral("document-page-setup"));
    akcja(QStringLiteral("AkcjaPodglad"), QStringLiteral("Podgląd wydruku"),
          QStringLiteral("document-print-preview"));
    akcja(QStringLiteral("AkcjaDrukuj"), QStringLiteral("Drukuj..."),
          QStringLiteral("document-print"))
        ->setShortcut(QKeySequence::Print);
    akcja(QStringLiteral("AkcjaZakoncz"), QStringLiteral("Zakończ"),
          QStringLiteral("application-exit"));
    akcja(QStringLiteral("AkcjaZnajdz"), QStringLiteral("Znajdź..."), QStringLiteral("edit-find"))
        ->setShortcut(QKeySequence::Find);
    akcja(QStringLiteral("AkcjaZnajdzNastepny"), QStringLiteral("Znajdź następny"), QString())
        ->setShortcut(QKeySequence::FindNext);
    akcja(QStringLiteral("AkcjaZamien"), QStringLiteral("Zamień..."),
          QStringLiteral("edit-find-replace"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    // Lambdas with this window as context, so the connections end with the window.
    przypnij(QStringLiteral("AkcjaEksport"), [this] { Eksport(); });
    przypnij(QStringLiteral("AkcjaUstawieniaStrony"), [this] { UstawieniaStrony(); });
    przypnij(QStringLiteral("AkcjaPodglad"), [this] { Podglad(); });
    przypnij(QStringLiteral("AkcjaDrukuj"), [this] { Drukuj(); });
    przypnij(QStringLiteral("AkcjaZakoncz"), [this] { reject(); });
    // The find window is made on first use; only Zamień passes true.
    przypnij(QStringLiteral("AkcjaZnajdz"), [this] { OknoZnajdz()->Pokaz(false); });
    przypnij(QStringLiteral("AkcjaZnajdzNastepny"), [this] {
        // F3 with nothing to look for opens the find window instead of searching for an empty
        // string.
        if (OknoZnajdz()->EditZnajdz->text().isEmpty())
            OknoZnajdz()->Pokaz(false);
        else
            OknoZnajdz()->ZnajdzNastepny();
    });
    przypnij(QStringLiteral("AkcjaZamien"), [this] { OknoZnajdz()->Pokaz(true); });
}

// A page break has no place in a band repeated on every page, so the Edit
// menu has no page-break commands.
void TFormEdytorHTML::zbudujMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Wraps Akcja as the std::function that wypelnij takes.
    const auto akcjaWgNazwy = [this](const QString& nazwa) { return Akcja(nazwa); };
    const auto menu = [&](const char* nazwa, const QString& tytul, const QStringList& akcje) {
        QMenu* m = MainMenu->addMenu(tytul);
        m->setObjectName(QLatin1String(nazwa));
        wypelnij(m, akcje, akcjaWgNazwy);
    };
    // ";" between the actions, ";;" a separator.
    const auto lista = [](const char* nazwy) { return QString::fromUtf8(nazwy).split(u';'); };
    // E.g. "AkcjaEksport;;AkcjaUstawieniaStrony" splits into "AkcjaEksport", "",
    // "AkcjaUstawieniaStrony", and the empty entry becomes a separator.
    menu("MenuPlik", QStringLiteral("&Plik"),
         lista("AkcjaEksport;;AkcjaUstawieniaStrony;AkcjaPodglad;AkcjaDrukuj;;AkcjaZakoncz"));
    // "Wielkość liter>" opens a submenu holding the three case actions up to "<"; the select-all
    // action after it goes back in Edycja itself.
    menu("MenuEdycja", QStringLiteral("&Edycja"),
         lista("AkcjaCofnij;AkcjaPonow;;AkcjaWytnij;AkcjaKopiuj;AkcjaWklej;AkcjaWklejTekst;;"
               "AkcjaZnajdz;AkcjaZnajdzNastepny;AkcjaZamien;;Wielkość liter>;AkcjaWielkieLitery;"
               "AkcjaMaleLitery;AkcjaJakWZdaniu;<;;AkcjaZaznaczWszystko"));
    menu("MenuCzcionka", QStringLiteral("&Czcionka"),
         lista("AkcjaCzcionka;AkcjaCzcionkaZaawansowana;;Styl>;AkcjaPogrubienie;AkcjaKursywa;"
               "AkcjaPodkreslenie;AkcjaPrzekreslenie;AkcjaWersaliki;AkcjaNadkreslenie;<;"
               "Rozmiar>;AkcjaZmniejsz;AkcjaZwieksz;AkcjaZmniejszO1;AkcjaZwiekszO1;<;;"
               "AkcjaKolorTekstu;AkcjaKolorTla;AkcjaBezWyroznienia"));
    menu("MenuAkapit", QStringLiteral("&Akapit"),
         lista("AkcjaAkapit;AkcjaRamkiAkapitu;;Wyrównanie>;AkcjaDoLewej;AkcjaDoSrodka;"
               "AkcjaDoPrawej;AkcjaWyjustuj;<;AkcjaListy;AkcjaWypunktowanie;AkcjaNumerowanie;"
               "AkcjaZawijanie;;"
               "AkcjaZmniejszWciecie;AkcjaZwiekszWciecie;;AkcjaInterlinia1;AkcjaInterlinia15;"
               "AkcjaInterlinia2;;AkcjaKolorAkapitu"));
    menu("MenuFormat", QStringLiteral("F&ormat"),
         lista("AkcjaTlo;AkcjaKolorDokumentu;AkcjaKolorWypelnienia;;AkcjaWlasciwosci"));
    menu("MenuWstaw", QStringLiteral("&Wstaw"),
         lista("AkcjaPlik;AkcjaObraz;AkcjaRozmiarObrazu;AkcjaLiniaPozioma;;AkcjaHiperlacze;"
               "AkcjaSymbol"));
    menu("MenuTabela", QStringLiteral("&Tabela"),
         lista("AkcjaWstawTabele;;AkcjaWierszPowyzej;AkcjaWierszPonizej;AkcjaKolumnaZLewej;"
               "AkcjaKolumnaZPrawej;;AkcjaUsunWiersze;AkcjaUsunKolumny;AkcjaUsunTabele;;Zaznacz>;"
               "AkcjaZaznaczTabele;AkcjaZaznaczKolumny;AkcjaZaznaczWiersze;AkcjaZaznaczKomorke;<;;"
               "AkcjaScalKomorki;AkcjaPodzielKomorke;Wyrównanie w komórce>;AkcjaKomorkaDoGory;"
               "AkcjaKomorkaDoSrodka;AkcjaKomorkaDoDolu;<;;AkcjaRamkiKomorek;AkcjaKolorKomorki;"
               "AkcjaLinieTabeli;AkcjaSzerokoscTabeli;AkcjaWlasciwosciTabeli"));
}

QToolBar* TFormEdytorHTML::zbudujPasek(const QString& nazwa, const QStringList& akcje)
{
    auto* pasek = new QToolBar(this);
    pasek->setObjectName(nazwa);
    pasek->setIconSize(QSize(RozmiarIkon, RozmiarIkon));
    // An empty name becomes a separator; any other name is looked up through Akcja.
    for (const QString& a : akcje) {
        if (a.isEmpty())
            pasek->addSeparator();
        else
            pasek->addAction(Akcja(a));
    }
    return pasek;
}

QToolBar* TFormEdytorHTML::zbudujPasekFormatu()
{
    // Starts empty: the font boxes go in first, then the format actions.
    QToolBar* pasek = zbudujPasek(QStringLiteral("ToolBarFormat"), {});
    cmbFont = new QFontComboBox(pasek);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setMinimumWidth(170);
    cmbFont->setMaximumWidth(220);
    // Editable so that a name can be typed. NoInsert keeps typed text out of the list, and with no
    // completer, typing is not completed to another family.
    cmbFont->setEditable(true);
    cmbFont->setInsertPolicy(QComboBox::NoInsert);
    cmbFont->setCompleter(nullptr);
    cmbFontSize = new QComboBox(pasek);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setEditable(true);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cmbFontSize->setCompleter(nullptr);
    cmbFontSize->setMinimumContentsLength(3);
    pasek->addWidget(cmbFont);
    pasek->addWidget(cmbFontSize);
    // Both picking from the list and finishing typed text apply the value. editingFinished also
    // fires when Tab leaves the box, which wrocDoTekstu tells apart.
    connect(cmbFont, &QComboBox::activated, this, &TFormEdytorHTML::cmbFontChange);
    connect(cmbFont->lineEdit(), &QLineEdit::editingFinished, this,
            &TFormEdytorHTML::cmbFontChange);
    connect(cmbFontSize, &QComboBox::activated, this, &TFormEdytorHTML::cmbFontSizeChange);
    connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this,
            &TFormEdytorHTML::cmbFontSizeChange);
    // Empty strings are separators; the first one stands between the size box and the bold button.
    for (const char* a :
         {"", "AkcjaPogrubienie", "AkcjaKursywa", "AkcjaPodkreslenie", "", "AkcjaKolorTekstu",
          "AkcjaKolorTla", "", "AkcjaDoLewej", "AkcjaDoSrodka", "AkcjaDoPrawej", "AkcjaWyjustuj",
          "", "AkcjaWypunktowanie", "AkcjaNumerowanie", "AkcjaZmniejszWciecie",
          "AkcjaZwiekszWciecie", "", "AkcjaAkapit"}) {
        if (*a)
            pasek->addAction(Akcja(QLatin1String(a)));
        else
            pasek->addSeparator();
    }
    return pasek;
}

void TFormEdytorHTML::Tlumacz()
{
    // The window's own texts are Polish; the menus get their captions here.
    const QStringList tytuly = {QStringLiteral("&Plik"),     QStringLiteral("&Edycja"),
                                QStringLiteral("&Czcionka"), QStringLiteral("&Akapit"),
                                QStringLiteral("F&ormat"),   QStringLiteral("&Wstaw"),
                                QStringLiteral("&Tabela")};
    const QList<QAction*> menu = MainMenu->actions();
    // Only as many captions are set as both lists have.
    for (int i = 0; i < std::min<int>(tytuly.size(), menu.size()); ++i)
        menu[i]->setText(tytuly[i]);
}

// -- saving and closing ------------------------------------------------------

bool TFormEdytorHTML::Zapisz()
{
    QString blad;
    if (!ZapiszSzablon(*RichViewEdit1->document(), plik, &blad)) {
        dialogs().message(blad);
        return false;
    }
    // Clearing the flag disables Save through modificationChanged, and lets MoznaZamknac close the
    // window without asking. After a failed save the flag stays set.
    RichViewEdit1->document()->setModified(false);
    return true;
}

bool TFormEdytorHTML::MoznaZamknac()
{
    if (!RichViewEdit1->document()->isModified())
        return true;
    // Yes closes only if the save succeeded; No closes and drops the changes; any other answer
    // keeps the window open.
    switch (ZapytajOZapisZmian()) {
    case DialogService::Answer::Yes:
        return Zapisz();
    case DialogService::Answer::No:
        return true;
    default:
        return false;
    }
}

// The Zamknij button, AkcjaZakoncz and Escape all come here, so none of them can lose unsaved
// changes without asking.
void TFormEdytorHTML::reject()
{
    if (MoznaZamknac())
        QDialog::reject();
}

void TFormEdytorHTML::showEvent(QShowEvent* event)
{
    // Not when it comes back from being minimised: the focus stays put.
    if (!event->spontaneous())
        RichViewEdit1->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

// -- file --------------------------------------------------------------------

UkladStrony TFormEdytorHTML::UkladSzablonu()
{
    UkladStrony uklad;
    // 20 mm margins on every side, with the header and footer 20 mm from the paper's edges.
    uklad.marginesy = QMarginsF(20, 20, 20, 20);
    uklad.naglowekOdGory = 20;
    uklad.stopkaOdDolu = 20;
    return uklad;
}

void TFormEdytorHTML::KopiaDoWydruku(QTextDocument* kopia) const
{
    PrzygotujDokument(kopia);
    QTextDocument szablon;
    // The template goes through an RTF write and read, so preview and print show what the saved
    // file would hold, in a document of its own.
    readRtf(writeRtf(*RichViewEdit1->document()), &szablon);
    DodajSzablon(kopia, szablon);
}

void TFormEdytorHTML::Podglad()
{
    QTextDocument kopia;
    KopiaDoWydruku(&kopia);
    // Changing the printer closes the preview; it is then rebuilt with the new printer, and any
    // other way of closing ends the loop.
    for (;;) {
        TfrmPreview okno(this);
        okno.setWindowTitle(tytul);
        // The copy lives for the whole loop, so it outlives each preview window. There are no
        // header or footer editors, because the template itself is the content.
        okno.edytorTresci = &kopia;
        okno.edytorNaglowka = nullptr;
        okno.edytorStopki = nullptr;
        okno.RVPrint1 = UkladSzablonu();
        okno.Button1Click();
        okno.exec();
        if (!okno.zmianaDrukarki)
            return;
        dialogs().printerSetup(BiezacaDrukarka());
    }
}

void TFormEdytorHTML::UstawieniaStrony()
{
    dialogs().printerSetup(BiezacaDrukarka());
}

void TFormEdytorHTML::Drukuj()
{
    QPrinter& drukarka = BiezacaDrukarka();
    // A file name set on the printer counts as a printer, so printing to a file works with no
    // printer installed.
    if (drukarka.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs().message(
            QStringLiteral("Nie znaleziono żadnej drukarki. Zainstaluj drukarkę, aby drukować."));
        return;
    }
    // Cancelling the printer dialog cancels printing.
    if (!dialogs().printerSetup(drukarka))
        return;
    QTextDocument kopia;
    KopiaDoWydruku(&kopia);
    UkladStrony uklad = UkladSzablonu();
    // Paper size and orientation come from the printer just set up; the margins stay the
    // template's 20 mm.
    uklad.rozmiar = drukarka.pageLayout().pageSize();
    uklad.orientacja = drukarka.pageLayout().orientation();
    Paginator strony(&kopia, nullptr, nullptr, uklad);
    // When the layout fails or gives no pages, nothing is printed and no message is shown.
    if (!strony.rozloz() || strony.liczbaStron() == 0)
        return;
    drukarka.setDocName(tytul);
    if (!strony.drukuj(drukarka))
        dialogs().message(QStringLiteral("Nie można rozpocząć drukowania."));
}

void TFormEdytorHTML::Eksport()
{
    const QString wynik = dialogs().saveFileName(
        QStringLiteral("Eksport"),
        QStringLiteral("Plik RTF (*.rtf)|*.rtf|Plik PDF (*.pdf)|*.pdf|Plik (*.doc)|*.doc"),
        QString(), QStringLiteral("rtf"));
    if (wynik.isEmpty())
        return;
    // Asks before overwriting an existing file; any answer but Yes cancels.
    if (QFileInfo::exists(wynik) &&
        dialogs().question(QStringLiteral("Plik %1 już istnieje.\nCzy zastąpić go?").arg(wynik)) !=
            DialogService::Answer::Yes)
        return;
    // The exported file is opened on the desktop only when writing it succeeded.
    if (EksportujDo(wynik))
        dialogs().openExternal(wynik);
}

bool TFormEdytorHTML::EksportujDo(const QString& plikWynikowy)
{
    // The format follows the extension whatever its case, e.g. "a.Pdf" gives "PDF".
    const QString rozszerzenie = QFileInfo(plikWynikowy).suffix().toUpper();
    QString blad;
    bool zapisano = false;
    if (rozszerzenie == QLatin1String("RTF") || rozszerzenie == QLatin1String("DOC")) {
        // DOC gets the same RTF data, only under a .doc name.
        zapisano = ZapiszRtf(*RichViewEdit1->document(), plikWynikowy, &blad);
    } else if (rozszerzenie == QLatin1String("PDF")) {
        QTextDocument kopia;
        KopiaDoWydruku(&kopia);
        // The PDF's orientation follows the current printer; its margins are the template's.
        const bool poziomo = BiezacaDrukarka().pageLayout().orientation() == QPageLayout::Landscape;
        zapisano = ZapiszPdf(&kopia, nullptr, nullptr, UkladPdf(UkladSzablonu().marginesy, poziomo),
                             plikWynikowy, &blad);
    } else {
        blad = QStringLiteral("Szablon można zapisać tylko do formatu RTF, DOC lub PDF");
    }
    if (!zapisano)
        dialogs().message(blad);
    return zapisano;
}

// -- font boxes ---------------------------------------------------------------

void TFormEdytorHTML::wrocDoTekstu()
{
    // A font box ends its editing also when Tab leaves it: the focus then
    // stays on the control Tab went to.
    const QObject* pole = sender();
    // Focus goes back to the text after a font box is used, unless Tab moved it to another control
    // of this window. E.g. Enter or a pick from the list returns the caret to the text, while Tab
    // into the size box leaves the focus there.
    QWidget* fokus = QApplication::focusWidget();
    const bool opuszczonoPole = (pole == cmbFont->lineEdit() || pole == cmbFontSize->lineEdit()) &&
                                fokus && fokus != pole && fokus->window() == this;
    if (!opuszczonoPole)
        RichViewEdit1->setFocus();
}

void TFormEdytorHTML::wypelnijRozmiary(const QString& rodzina)
{
    // When the family reports no sizes, the standard list is offered.
    QList<int> rozmiary = QFontDatabase::pointSizes(rodzina);
    if (rozmiary.isEmpty())
        rozmiary = QFontDatabase::standardSizes();
    // The size shown is kept across the refill. Signals are blocked so that clearing and adding
    // items applies no size.
    const QString tekst = cmbFontSize->currentText();
    const QSignalBlocker blokada(cmbFontSize);
    cmbFontSize->clear();
    for (int r : rozmiary)
        cmbFontSize->addItem(QString::number(r));
    cmbFontSize->setEditText(tekst);
}

void TFormEdytorHTML::pokazFormat(const QTextCharFormat& format)
{
    // The flag makes both font-box handlers ignore this update. It is needed beside the blockers,
    // because blocking a combo box does not block its line edit's editingFinished.
    aktualizacja = true;
    const QFont czcionka = format.font();
    // The first of families(); an empty list falls back to family().
    const QString rodzina = czcionka.families().value(0, czcionka.family());
    {
        const QSignalBlocker b1(cmbFont);
        const QSignalBlocker b2(cmbFontSize);
        // A family missing from the list still shows its name as the edit text.
        const int indeks = cmbFont->findText(rodzina, Qt::MatchFixedString);
        if (indeks >= 0)
            cmbFont->setCurrentIndex(indeks);
        cmbFont->setEditText(rodzina);
        wypelnijRozmiary(rodzina);
        const double punkty = ZnakiTekstu::punkty(format, RichViewEdit1->document()->defaultFont());
        // QString::number drops a zero fraction: 10.0 shows "10", 10.5 shows "10.5".
        cmbFontSize->setEditText(QString::number(punkty));
    }
    aktualizacja = false;
}

void TFormEdytorHTML::cmbFontChange()
{
    const QString nazwa = cmbFont->currentText().trimmed();
    if (aktualizacja)
        return;
    // Sizes are refilled for the typed name even when it turns out to match no font.
    wypelnijRozmiary(nazwa);
    const int indeks = cmbFont->findText(nazwa, Qt::MatchFixedString);
    // A name that matches no font beeps and changes nothing.
    if (indeks < 0) {
        QApplication::beep();
        wrocDoTekstu();
        return;
    }
    {
        const QSignalBlocker blokada(cmbFont);
        cmbFont->setCurrentIndex(indeks);
    }
    // itemText gives the list's own spelling, since MatchFixedString ignores case: typing "arial"
    // applies "Arial".
    ZnakiTekstu::UstawCzcionke(RichViewEdit1, cmbFont->itemText(indeks));
    wrocDoTekstu();
}

void TFormEdytorHTML::cmbFontSizeChange()
{
    if (aktualizacja)
        return;
    bool liczba = false;
    const int punkty = cmbFontSize->currentText().trimmed().toInt(&liczba);
    // Only whole sizes from 1 to 1638 are taken; "10.5" or "abc" fail toInt and beep.
    if (!liczba || punkty < 1 || punkty > 1638) {
        QApplication::beep();
        wrocDoTekstu();
        return;
    }
    ZnakiTekstu::UstawRozmiar(RichViewEdit1, punkty);
    wrocDoTekstu();
}

// -- find and replace --------------------------------------------------------

TFormZnajdzZamien* TFormEdytorHTML::OknoZnajdz()
{
    // Made once as a child of the window and kept, so the text last searched for stays for Znajdź
    // następny.
    if (!m_znajdz)
        m_znajdz = new TFormZnajdzZamien(this);
    return m_znajdz;
}

bool TFormEdytorHTML::Znajdz(const QString& tekst, QTextDocument::FindFlags flagi)
{
    QTextDocument* dokument = RichViewEdit1->document();
    // Searches from the caret. With a selection, the search starts past it, so repeated finds move
    // on instead of finding the same text again.
    QTextCursor znaleziony = dokument->find(tekst, RichViewEdit1->textCursor(), flagi);
    // Once round: from the start again.
    if (znaleziony.isNull())
        znaleziony = dokument->find(tekst, 0, flagi);
    if (znaleziony.isNull()) {
        dialogs().message(QStringLiteral("Nie znaleziono tekstu „%1”.").arg(tekst));
        return false;
    }
    RichViewEdit1->setTextCursor(znaleziony);
    return true;
}

bool TFormEdytorHTML::Zamien(const QString& tekst, const QString& na,
                             QTextDocument::FindFlags flagi)
{
    QTextCursor kursor = RichViewEdit1->textCursor();
    const Qt::CaseSensitivity wielkosc = flagi.testFlag(QTextDocument::FindCaseSensitively)
                                             ? Qt::CaseSensitive
                                             : Qt::CaseInsensitive;
    // The text found last is replaced, then the next one is looked for.
    if (kursor.hasSelection() && kursor.selectedText().compare(tekst, wielkosc) == 0) {
        kursor.insertText(na);
        RichViewEdit1->setTextCursor(kursor);
    }
    // Then moves to the next match, starting again from the top when the end is reached.
    return Znajdz(tekst, flagi);
}

int TFormEdytorHTML::ZamienWszystko(const QString& tekst, const QString& na,
                                    QTextDocument::FindFlags flagi)
{
    QTextDocument* dokument = RichViewEdit1->document();
    QTextCursor zmiany(dokument);
    // One edit block, so a single undo takes back every replacement.
    zmiany.beginEditBlock();
    int ile = 0;
    // Starts at the top of the document wherever the caret is.
    QTextCursor znaleziony = dokument->find(tekst, 0, flagi);
    while (!znaleziony.isNull()) {
        znaleziony.insertText(na);
        ++ile;
        // The search goes on from the end of the inserted text, so a replacement that contains the
        // searched text is not matched again: "a" to "aa" replaces each original "a" once.
        znaleziony = dokument->find(tekst, znaleziony.position(), flagi);
    }
    zmiany.endEditBlock();
    return ile;
}
