/*
 * Loads a printout template file into a PoleSzablonu rich-text field and lets the user edit it.
 * Menu and toolbar commands change the character, paragraph, table, image and link formatting, and
 * the result can be saved, previewed, printed or exported. Each command is a QAction made once by
 * akcja and found again by name through Akcja in m_akcje. zbudujAkcje must therefore run before
 * zbudujMenu and the toolbar builders, which only place actions that already exist. The editor's
 * cursor and format signals drive pokazFormat and pokazAkapit, which copy the current formatting
 * into the check states and font boxes; the aktualizacja flag stops the boxes' own handlers from
 * applying it back. Preview, printing and PDF export work on a second document rebuilt through RTF
 * by KopiaDoWydruku, not on the one being edited.
 */
#include "printing/UnitEdytorHTML.h"

#include "platform/Czcionki.h"
#include "platform/DialogService.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/RozmiarOkna.h"
#include "printing/DokumentWydruku.h"
#include "printing/Drukarka.h"
#include "printing/EksportWydruku.h"
#include "printing/PoleSzablonu.h"
#include "printing/PreviewFrm.h"
#include "printing/SzablonPliku.h"
#include "printing/ZnajdzZamien.h"
#include "printing/_staleedytor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace
{

// Edge length of the toolbar icons in logical pixels, also the size of the colour icons drawn by
// ikonaKoloru.
constexpr int RozmiarIkon = 20;
// Width of a printout's header and footer: A4 less the margins of 20 and
// 5 mm, in printout pixels; the editor wraps its lines there, as the
// printouts will.
const int SzerokoscNaglowka = qRound(Paginator::mmNaPiksele(210 - 20 - 5));
// Points per pixel at 96 pixels and 72 points to the inch, 0.75: a 12-pixel paragraph margin shows
// as 9.0 pt in the spacing dialog, and 9 pt typed there goes back as 12 pixels.
constexpr double PunktyNaPiksel = 72.0 / 96.0;

// Returns the first theme icon found among the names, trying each plain and then with "-symbolic".
// An empty list or no match gives a null icon, which zbudujAkcje tests to decide whether to draw a
// colour icon itself.
QIcon ikona(const QStringList& nazwy)
{
    // Newer themes (Adwaita among them) have some tools only as "-symbolic".
    for (const QString& nazwa : nazwy) {
        for (const QString& wariant : {nazwa, QString(nazwa + QLatin1String("-symbolic"))})
            if (QIcon::hasThemeIcon(wariant))
                return QIcon::fromTheme(wariant);
    }
    // The null icon is how callers learn that the theme had none of the names.
    return QIcon();
}

// A letter over a bar of the colour, or on it as a highlighter marks it, for
// themes without such icons.
QIcon ikonaKoloru(const QColor& kolor, bool wyroznienie)
{
    // The pixmap is twice the icon size but has device pixel ratio 2. The painting below therefore
    // uses 20 by 20 logical coordinates and stays sharp on high-density screens.
    QPixmap obraz(RozmiarIkon * 2, RozmiarIkon * 2);
    obraz.setDevicePixelRatio(2.0);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // For a highlighter the colour block is painted before the letters, so "ab" is drawn over it;
    // for text colour the bar is painted after the letter, at y 15.5, below the 17-pixel text box.
    if (wyroznienie)
        p.fillRect(QRectF(2, 3, 16, 13), kolor);
    QFont czcionka;
    czcionka.setPixelSize(13);
    czcionka.setBold(true);
    p.setFont(czcionka);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, RozmiarIkon, 17), Qt::AlignCenter,
               wyroznienie ? QStringLiteral("ab") : QStringLiteral("A"));
    if (!wyroznienie)
        p.fillRect(QRectF(3, 15.5, 14, 3.5), kolor);
    return QIcon(obraz);
}

// A small form with OK and Anuluj; true for OK.
bool zapytaj(QWidget* rodzic, const QString& tytul, QFormLayout* formularz)
{
    // Runs the caller's form in a modal dialog. The form layout is installed on a plain widget
    // placed above the OK and Anuluj buttons, and the function returns true only when the dialog
    // was accepted.
    QDialog okno(rodzic);
    okno.setWindowTitle(tytul);
    auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &okno);
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QObject::connect(przyciski, &QDialogButtonBox::accepted, &okno, &QDialog::accept);
    QObject::connect(przyciski, &QDialogButtonBox::rejected, &okno, &QDialog::reject);
    auto* uklad = new QVBoxLayout(&okno);
    auto* pola = new QWidget(&okno);
    pola->setLayout(formularz);
    uklad->addWidget(pola);
    uklad->addWidget(przyciski);
    return okno.exec() == QDialog::Accepted;
}

// Collects every block from the one holding the selection start to the one holding its end, both
// included. With no selection both positions are the caret, so the list holds just its block. The
// break stops at the last block, and isValid ends the walk at the document's end.
QList<QTextBlock> blokiZaznaczenia(const QTextCursor& kursor)
{
    QList<QTextBlock> bloki;
    const QTextDocument* dokument = kursor.document();
    QTextBlock blok = dokument->findBlock(kursor.selectionStart());
    const QTextBlock ostatni = dokument->findBlock(kursor.selectionEnd());
    for (; blok.isValid(); blok = blok.next()) {
        bloki.append(blok);
        if (blok == ostatni)
            break;
    }
    return bloki;
}

// Point size of a character format. Falls back to the document's default font when the format sets
// no size or a non-positive one, and to 10 when that font is sized in pixels (pointSizeF then
// reports -1). Example: a run with no size of its own, default Arial 10, gives 10.
double punktyFormatu(const QTextCharFormat& format, const QFont& domyslna)
{
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    return domyslna.pointSizeF() > 0 ? domyslna.pointSizeF() : 10;
}

} // namespace

// Builds the dialog in a fixed order. The editor comes first, then the actions, which connect to
// it, then the menu that places them, then the toolbars, which create the font boxes and table
// spin boxes the handlers read. The file is loaded only after all of these exist, because wczytaj
// calls pokazFormat and pokazAkapit, which touch the boxes, the actions and ButtonZapisz.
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
    RichViewEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The document margin is laid out inside a fixed wrap width, so adding it on both sides leaves
    // exactly SzerokoscNaglowka pixels for the lines themselves.
    RichViewEdit1->setLineWrapColumnOrWidth(SzerokoscNaglowka +
                                            2 * int(RichViewEdit1->document()->documentMargin()));

    zbudujAkcje();
    zbudujMenu();

    CheckBoxMonografia = new QCheckBox(QStringLiteral("Monografia prywatna"), this);
    CheckBoxMonografia->setObjectName(QStringLiteral("CheckBoxMonografia"));
    ButtonZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    ButtonZapisz->setObjectName(QStringLiteral("ButtonZapisz"));
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter belongs to the text and the font boxes, never to a button.
    for (QPushButton* p : {ButtonZapisz, Button1}) {
        p->setAutoDefault(false);
        p->setMinimumWidth(96);
    }
    auto* dol = new QHBoxLayout;
    dol->addWidget(CheckBoxMonografia);
    dol->addStretch(1);
    dol->addWidget(ButtonZapisz);
    dol->addWidget(Button1);

    auto* uklad = new QVBoxLayout(this);
    // The menu bar is given to the layout as its menu bar, because a QDialog has no main-window
    // menu area; the layout keeps it above the toolbars.
    uklad->setMenuBar(MainMenu);
    uklad->setSpacing(2);
    uklad->addWidget(zbudujPasekStandardowy());
    uklad->addWidget(zbudujPasekFormatu());
    uklad->addWidget(RichViewEdit1, 1);
    uklad->addLayout(dol);

    connect(ButtonZapisz, &QPushButton::clicked, this, &TFormEdytorHTML::Zapisz);
    connect(Button1, &QPushButton::clicked, this, &TFormEdytorHTML::reject);
    // The Save button follows the document's modified flag. Editing sets the flag, while Zapisz
    // and wczytaj clear it.
    connect(RichViewEdit1->document(), &QTextDocument::modificationChanged, ButtonZapisz,
            &QPushButton::setEnabled);
    // These two connections keep the font boxes, style toggles, alignment, list, spacing and table
    // actions in step with the caret as it moves or the format under it changes.
    connect(RichViewEdit1, &QTextEdit::currentCharFormatChanged, this,
            &TFormEdytorHTML::pokazFormat);
    connect(RichViewEdit1, &QTextEdit::cursorPositionChanged, this, &TFormEdytorHTML::pokazAkapit);

    Tlumacz();
    // The template path is the two globals joined as they stand, with nothing inserted between
    // them.
    plik = gSzablonFolder + gSzablonPlik;
    setWindowTitle(gSzablonTytul);
    tytul = gSzablonTytul;
    // Loading comes after the title and menu captions are set and after every widget it updates
    // exists.
    wczytaj();
    // For a template flagged gSzablonBezObrazow, both image commands are hidden. Hiding the
    // actions removes them from the menu and from the toolbar at once.
    for (const char* nazwa : {"AkcjaObraz", "AkcjaRozmiarObrazu"})
        Akcja(QLatin1String(nazwa))->setVisible(!gSzablonBezObrazow);
    // The starting width allows 120 pixels beyond the text width for the frame, the margins and a
    // scroll bar.
    UstawRozmiarOkna(this, QSize(SzerokoscNaglowka + 120, 720));
}

TFormEdytorHTML::~TFormEdytorHTML() = default;

// Reloads the template from plik and resets the editor to a clean, unmodified state at the start
// of the text. A load error is only reported; the steps after it still run, so the window opens
// consistent with whatever the document then holds.
void TFormEdytorHTML::wczytaj()
{
    QString blad;
    if (!WczytajSzablon(plik, RichViewEdit1->document(), &blad))
        dialogs().message(blad);
    // The default font is set again after loading, so text without a font of its own shows as
    // Arial 10 whatever the loaded document carried.
    RichViewEdit1->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // Clearing the undo history and the modified flag makes the loaded text the baseline. Undo
    // cannot go back past it, and closing without edits asks nothing.
    RichViewEdit1->document()->clearUndoRedoStacks();
    RichViewEdit1->document()->setModified(false);
    // Disabled explicitly because modificationChanged fires only when the flag changes; if the
    // flag was already false, no signal would reach the button.
    ButtonZapisz->setEnabled(false);
    RichViewEdit1->moveCursor(QTextCursor::Start);
    // Called directly rather than waiting for the editor's signals, which need not fire when the
    // format under the moved caret is unchanged.
    pokazFormat(RichViewEdit1->currentCharFormat());
    pokazAkapit();
}

// -- commands ----------------------------------------------------------------

QAction* TFormEdytorHTML::akcja(const QString& nazwa, const QString& tekst,
                                const QStringList& ikony, bool przelacznik)
{
    // Creates an action owned by the dialog and registers it in m_akcje under nazwa; a second call
    // with the same name replaces the entry. The tooltip is the caption without "...", so
    // "Znajdź..." gives "Znajdź".
    auto* a = new QAction(ikona(ikony), tekst, this);
    a->setObjectName(nazwa);
    a->setCheckable(przelacznik);
    a->setToolTip(QString(tekst).remove(QStringLiteral("...")));
    m_akcje.insert(nazwa, a);
    return a;
}

// Looks an action up by name. An unknown name gives nullptr, and every caller dereferences the
// result at once, so each name used elsewhere must be registered in zbudujAkcje.
QAction* TFormEdytorHTML::Akcja(const QString& nazwa) const
{
    return m_akcje.value(nazwa);
}

// Creates every command, grouped as the menus are, and connects each to its handler. The names
// given here are the keys the menus, the toolbars and the pokaz methods use later.
void TFormEdytorHTML::zbudujAkcje()
{
    PoleSzablonu* pole = RichViewEdit1;
    // Connects an action's triggered signal to a callable. Lambdas that take a bool receive the
    // action's new checked state; those without a parameter ignore it.
    const auto przypnij = [this](const QString& nazwa, auto&& cel) {
        connect(Akcja(nazwa), &QAction::triggered, this, cel);
    };

    // File
    akcja(QStringLiteral("AkcjaEksport"), QStringLiteral("Eksport..."),
          {QStringLiteral("document-save-as")});
    akcja(QStringLiteral("AkcjaUstawieniaStrony"), QStringLiteral("Ustawienia drukarki..."),
          {QStringLiteral("document-page-setup"), QStringLiteral("printer")});
    akcja(QStringLiteral("AkcjaPodglad"), QStringLiteral("Podgląd wydruku"),
          {QStringLiteral("document-print-preview")});
    akcja(QStringLiteral("AkcjaDrukuj"), QStringLiteral("Drukuj..."),
          {QStringLiteral("document-print")})
        ->setShortcut(QKeySequence::Print);
    akcja(QStringLiteral("AkcjaZakoncz"), QStringLiteral("Zakończ"),
          {QStringLiteral("application-exit")});
    przypnij(QStringLiteral("AkcjaEksport"), [this] { Eksport(); });
    przypnij(QStringLiteral("AkcjaUstawieniaStrony"), [this] { UstawieniaStrony(); });
    przypnij(QStringLiteral("AkcjaPodglad"), [this] { Podglad(); });
    przypnij(QStringLiteral("AkcjaDrukuj"), [this] { Drukuj(); });
    przypnij(QStringLiteral("AkcjaZakoncz"), [this] { reject(); });

    // Edit
    akcja(QStringLiteral("AkcjaCofnij"), QStringLiteral("Cofnij"), {QStringLiteral("edit-undo")})
        ->setShortcut(QKeySequence::Undo);
    akcja(QStringLiteral("AkcjaPonow"), QStringLiteral("Ponów"), {QStringLiteral("edit-redo")})
        ->setShortcut(QKeySequence::Redo);
    akcja(QStringLiteral("AkcjaWytnij"), QStringLiteral("Wytnij"), {QStringLiteral("edit-cut")})
        ->setShortcut(QKeySequence::Cut);
    akcja(QStringLiteral("AkcjaKopiuj"), QStringLiteral("Kopiuj"), {QStringLiteral("edit-copy")})
        ->setShortcut(QKeySequence::Copy);
    akcja(QStringLiteral("AkcjaWklej"), QStringLiteral("Wklej"), {QStringLiteral("edit-paste")})
        ->setShortcut(QKeySequence::Paste);
    akcja(QStringLiteral("AkcjaWklejTekst"), QStringLiteral("Wklej jako zwykły tekst"), {})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    akcja(QStringLiteral("AkcjaZnajdz"), QStringLiteral("Znajdź..."), {QStringLiteral("edit-find")})
        ->setShortcut(QKeySequence::Find);
    akcja(QStringLiteral("AkcjaZnajdzNastepny"), QStringLiteral("Znajdź następny"), {})
        ->setShortcut(QKeySequence::FindNext);
    akcja(QStringLiteral("AkcjaZamien"), QStringLiteral("Zamień..."),
          {QStringLiteral("edit-find-replace")})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    akcja(QStringLiteral("AkcjaWielkieLitery"), QStringLiteral("WIELKIE LITERY"), {});
    akcja(QStringLiteral("AkcjaMaleLitery"), QStringLiteral("małe litery"), {});
    akcja(QStringLiteral("AkcjaZaznaczWszystko"), QStringLiteral("Zaznacz wszystko"),
          {QStringLiteral("edit-select-all")})
        ->setShortcut(QKeySequence::SelectAll);
    // Undo, redo, cut and copy start disabled and then follow the editor's availability signals.
    // Cut and copy both depend on copyAvailable, which reports whether text is selected.
    Akcja(QStringLiteral("AkcjaCofnij"))->setEnabled(false);
    Akcja(QStringLiteral("AkcjaPonow"))->setEnabled(false);
    Akcja(QStringLiteral("AkcjaWytnij"))->setEnabled(false);
    Akcja(QStringLiteral("AkcjaKopiuj"))->setEnabled(false);
    connect(pole, &QTextEdit::undoAvailable, Akcja(QStringLiteral("AkcjaCofnij")),
            &QAction::setEnabled);
    connect(pole, &QTextEdit::redoAvailable, Akcja(QStringLiteral("AkcjaPonow")),
            &QAction::setEnabled);
    connect(pole, &QTextEdit::copyAvailable, Akcja(QStringLiteral("AkcjaWytnij")),
            &QAction::setEnabled);
    connect(pole, &QTextEdit::copyAvailable, Akcja(QStringLiteral("AkcjaKopiuj")),
            &QAction::setEnabled);
    przypnij(QStringLiteral("AkcjaCofnij"), [pole] { pole->undo(); });
    przypnij(QStringLiteral("AkcjaPonow"), [pole] { pole->redo(); });
    przypnij(QStringLiteral("AkcjaWytnij"), [pole] { pole->cut(); });
    przypnij(QStringLiteral("AkcjaKopiuj"), [pole] { pole->copy(); });
    przypnij(QStringLiteral("AkcjaWklej"), [pole] { pole->paste(); });
    // Pastes only the clipboard's text part, inserted with the caret's current character format,
    // so any formatting the clipboard carried is dropped. A null mime-data pointer means nothing
    // is inserted.
    przypnij(QStringLiteral("AkcjaWklejTekst"), [pole] {
        if (const QMimeData* schowek = QApplication::clipboard()->mimeData())
            pole->textCursor().insertText(schowek->text());
    });
    przypnij(QStringLiteral("AkcjaZnajdz"), [this] { OknoZnajdz()->Pokaz(false); });
    // With an empty search box, "find next" opens the find window instead of searching for
    // nothing.
    przypnij(QStringLiteral("AkcjaZnajdzNastepny"), [this] {
        if (OknoZnajdz()->EditZnajdz->text().isEmpty())
            OknoZnajdz()->Pokaz(false);
        else
            OknoZnajdz()->ZnajdzNastepny();
    });
    przypnij(QStringLiteral("AkcjaZamien"), [this] { OknoZnajdz()->Pokaz(true); });
    przypnij(QStringLiteral("AkcjaWielkieLitery"), [this] { ZmienWielkoscLiter(true); });
    przypnij(QStringLiteral("AkcjaMaleLitery"), [this] { ZmienWielkoscLiter(false); });
    przypnij(QStringLiteral("AkcjaZaznaczWszystko"), [pole] { pole->selectAll(); });

    // Font
    akcja(QStringLiteral("AkcjaCzcionka"), QStringLiteral("Czcionka..."),
          {QStringLiteral("preferences-desktop-font"), QStringLiteral("font-select")});
    akcja(QStringLiteral("AkcjaPogrubienie"), QStringLiteral("Pogrubienie"),
          {QStringLiteral("format-text-bold")}, true)
        ->setShortcut(QKeySequence::Bold);
    akcja(QStringLiteral("AkcjaKursywa"), QStringLiteral("Kursywa"),
          {QStringLiteral("format-text-italic")}, true)
        ->setShortcut(QKeySequence::Italic);
    akcja(QStringLiteral("AkcjaPodkreslenie"), QStringLiteral("Podkreślenie"),
          {QStringLiteral("format-text-underline")}, true)
        ->setShortcut(QKeySequence::Underline);
    akcja(QStringLiteral("AkcjaPrzekreslenie"), QStringLiteral("Przekreślenie"),
          {QStringLiteral("format-text-strikethrough")}, true);
    akcja(QStringLiteral("AkcjaWersaliki"), QStringLiteral("Wersaliki"), {}, true);
    akcja(QStringLiteral("AkcjaZmniejsz"), QStringLiteral("Zmniejsz czcionkę"),
          {QStringLiteral("format-font-size-less")});
    akcja(QStringLiteral("AkcjaZwieksz"), QStringLiteral("Powiększ czcionkę"),
          {QStringLiteral("format-font-size-more")});
    akcja(QStringLiteral("AkcjaZmniejszO1"), QStringLiteral("Zmniejsz o 1 punkt"), {})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+[")));
    akcja(QStringLiteral("AkcjaZwiekszO1"), QStringLiteral("Powiększ o 1 punkt"), {})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+]")));
    akcja(QStringLiteral("AkcjaKolorTekstu"), QStringLiteral("Kolor tekstu..."),
          {QStringLiteral("format-text-color"), QStringLiteral("color-select")});
    akcja(QStringLiteral("AkcjaKolorTla"), QStringLiteral("Kolor wyróżnienia..."),
          {QStringLiteral("format-text-highlight"), QStringLiteral("marker")});
    akcja(QStringLiteral("AkcjaBezWyroznienia"), QStringLiteral("Bez wyróżnienia"), {});
    // Only the two colour actions get a drawn icon, and only when the theme supplied none: a red
    // bar under "A" for text colour, a yellow block behind "ab" for highlighting.
    for (const auto& [nazwa, kolor, wyroznienie] :
         {std::tuple{"AkcjaKolorTekstu", QColor(200, 0, 0), false},
          std::tuple{"AkcjaKolorTla", QColor(255, 235, 0), true}}) {
        if (Akcja(QLatin1String(nazwa))->icon().isNull())
            Akcja(QLatin1String(nazwa))->setIcon(ikonaKoloru(kolor, wyroznienie));
    }
    // Builds a format from the chosen font's properties instead of merging the QFont whole. Only
    // family, size, weight, italic, underline and strike-out change. A pixel-sized font, whose
    // pointSizeF is not above 0, is stored as 10 pt.
    przypnij(QStringLiteral("AkcjaCzcionka"), [this] {
        bool ok = false;
        const QFont wybrana = QFontDialog::getFont(&ok, RichViewEdit1->currentFont(), this,
                                                   QStringLiteral("Czcionka"));
        if (!ok)
            return;
        QTextCharFormat format;
        format.setFontFamilies(wybrana.families());
        format.setFontPointSize(wybrana.pointSizeF() > 0 ? wybrana.pointSizeF() : 10);
        format.setFontWeight(wybrana.bold() ? QFont::Bold : QFont::Normal);
        format.setFontItalic(wybrana.italic());
        format.setFontUnderline(wybrana.underline());
        format.setFontStrikeOut(wybrana.strikeOut());
        polacz(format);
    });
    // Each style toggle merges one property into the selection, or into the format for the next
    // typing; unchecking Pogrubienie sets the weight to Normal rather than removing it.
    przypnij(QStringLiteral("AkcjaPogrubienie"), [this](bool tak) {
        QTextCharFormat f;
        f.setFontWeight(tak ? QFont::Bold : QFont::Normal);
        polacz(f);
    });
    przypnij(QStringLiteral("AkcjaKursywa"), [this](bool tak) {
        QTextCharFormat f;
        f.setFontItalic(tak);
        polacz(f);
    });
    przypnij(QStringLiteral("AkcjaPodkreslenie"), [this](bool tak) {
        QTextCharFormat f;
        f.setFontUnderline(tak);
        polacz(f);
    });
    przypnij(QStringLiteral("AkcjaPrzekreslenie"), [this](bool tak) {
        QTextCharFormat f;
        f.setFontStrikeOut(tak);
        polacz(f);
    });
    // Wersaliki only shows letters as capitals through the capitalization property; the stored
    // text stays as typed, unlike ZmienWielkoscLiter, which rewrites the characters.
    przypnij(QStringLiteral("AkcjaWersaliki"), [this](bool tak) {
        QTextCharFormat f;
        f.setFontCapitalization(tak ? QFont::AllUppercase : QFont::MixedCase);
        polacz(f);
    });
    przypnij(QStringLiteral("AkcjaZmniejsz"), [this] { ZmienRozmiar(false, false); });
    przypnij(QStringLiteral("AkcjaZwieksz"), [this] { ZmienRozmiar(true, false); });
    przypnij(QStringLiteral("AkcjaZmniejszO1"), [this] { ZmienRozmiar(false, true); });
    przypnij(QStringLiteral("AkcjaZwiekszO1"), [this] { ZmienRozmiar(true, true); });
    przypnij(QStringLiteral("AkcjaKolorTekstu"), [this] {
        const QColor kolor = QColorDialog::getColor(RichViewEdit1->textColor(), this,
                                                    QStringLiteral("Kolor tekstu"));
        if (kolor.isValid())
            UstawKolorTekstu(kolor);
    });
    przypnij(QStringLiteral("AkcjaKolorTla"), [this] {
        // The highlight dialog always opens on yellow, not on the current background.
        const QColor kolor =
            QColorDialog::getColor(Qt::yellow, this, QStringLiteral("Kolor wyróżnienia"));
        if (kolor.isValid())
            UstawKolorTla(kolor);
    });
    // An invalid QColor is the signal for UstawKolorTla to remove the highlight instead of setting
    // one.
    przypnij(QStringLiteral("AkcjaBezWyroznienia"), [this] { UstawKolorTla(QColor()); });

    // Paragraph
    auto* wyrownanie = new QActionGroup(this);
    const struct {
        const char* nazwa;
        const char* tekst;
        const char* ikona;
        const char* skrot;
        Qt::Alignment strona;
    } wyrownania[] = {
        {"AkcjaDoLewej", "Do lewej", "format-justify-left", "Ctrl+L", Qt::AlignLeft},
        {"AkcjaDoSrodka", "Do środka", "format-justify-center", "Ctrl+E", Qt::AlignHCenter},
        {"AkcjaDoPrawej", "Do prawej", "format-justify-right", "Ctrl+R", Qt::AlignRight},
        {"AkcjaWyjustuj", "Wyjustuj", "format-justify-fill", "Ctrl+J", Qt::AlignJustify},
    };
    for (const auto& w : wyrownania) {
        QAction* a = akcja(QLatin1String(w.nazwa), QString::fromUtf8(w.tekst),
                           {QLatin1String(w.ikona)}, true);
        a->setShortcut(QKeySequence(QLatin1String(w.skrot)));
        wyrownanie->addAction(a);
        const Qt::Alignment strona = w.strona;
        // The alignment is copied and captured by value because the wyrownania array is local to
        // this function and is gone by the time the action fires.
        connect(a, &QAction::triggered, this, [this, strona] { UstawWyrownanie(strona); });
    }
    akcja(QStringLiteral("AkcjaWypunktowanie"), QStringLiteral("Wypunktowanie"),
          {QStringLiteral("format-list-unordered"), QStringLiteral("view-list-bullet")}, true);
    akcja(QStringLiteral("AkcjaNumerowanie"), QStringLiteral("Numerowanie"),
          {QStringLiteral("format-list-ordered"), QStringLiteral("view-list-ordered")}, true);
    akcja(QStringLiteral("AkcjaZmniejszWciecie"), QStringLiteral("Zmniejsz wcięcie"),
          {QStringLiteral("format-indent-less")});
    akcja(QStringLiteral("AkcjaZwiekszWciecie"), QStringLiteral("Zwiększ wcięcie"),
          {QStringLiteral("format-indent-more")});
    przypnij(QStringLiteral("AkcjaWypunktowanie"),
             [this] { PrzelaczListe(QTextListFormat::ListDisc); });
    przypnij(QStringLiteral("AkcjaNumerowanie"),
             [this] { PrzelaczListe(QTextListFormat::ListDecimal); });
    przypnij(QStringLiteral("AkcjaZmniejszWciecie"), [this] { ZmienWciecie(-1); });
    przypnij(QStringLiteral("AkcjaZwiekszWciecie"), [this] { ZmienWciecie(1); });
    // The three line-spacing actions are exclusive too; each passes its percentage, 100, 150 or
    // 200, as a proportional line height.
    auto* interlinie = new QActionGroup(this);
    for (const auto& [nazwa, tekst, procent] :
         {std::tuple{"AkcjaInterlinia1", "Interlinia 1", 100},
          std::tuple{"AkcjaInterlinia15", "Interlinia 1,5", 150},
          std::tuple{"AkcjaInterlinia2", "Interlinia 2", 200}}) {
        QAction* a = akcja(QLatin1String(nazwa), QLatin1String(tekst), {}, true);
        interlinie->addAction(a);
        const int wartosc = procent;
        connect(a, &QAction::triggered, this, [this, wartosc] { UstawInterlinie(wartosc); });
    }
    akcja(QStringLiteral("AkcjaOdstepy"), QStringLiteral("Odstępy akapitu..."), {});
    // The spacing dialog starts from the current paragraph's top and bottom margins converted from
    // pixels to points (12 px shows as 9.0), allows 0 to 200 pt, and UstawOdstepy converts the
    // answers back.
    przypnij(QStringLiteral("AkcjaOdstepy"), [this] {
        const QTextBlockFormat akapit = RichViewEdit1->textCursor().blockFormat();
        auto* przed = new QDoubleSpinBox;
        auto* po = new QDoubleSpinBox;
        for (const auto& [pole, wartosc] :
             {std::pair{przed, akapit.topMargin()}, std::pair{po, akapit.bottomMargin()}}) {
            pole->setRange(0, 200);
            pole->setDecimals(1);
            pole->setSuffix(QStringLiteral(" pkt"));
            pole->setValue(wartosc * PunktyNaPiksel);
        }
        auto* formularz = new QFormLayout;
        formularz->addRow(QStringLiteral("Odstęp przed akapitem:"), przed);
        formularz->addRow(QStringLiteral("Odstęp po akapicie:"), po);
        if (zapytaj(this, QStringLiteral("Odstępy akapitu"), formularz))
            UstawOdstepy(przed->value(), po->value());
    });

    // Insert
    akcja(QStringLiteral("AkcjaObraz"), QStringLiteral("Obraz..."),
          {QStringLiteral("insert-image")});
    akcja(QStringLiteral("AkcjaRozmiarObrazu"), QStringLiteral("Rozmiar obrazu..."), {});
    akcja(QStringLiteral("AkcjaHiperlacze"), QStringLiteral("Hiperłącze..."),
          {QStringLiteral("insert-link")})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    przypnij(QStringLiteral("AkcjaObraz"), [this] { WstawObraz(); });
    // Asks for a width from 8 up to the field's maximum, starting at 200. A false result from
    // UstawSzerokoscObrazu means no image was found at the caret, and the user is told to select
    // one.
    przypnij(QStringLiteral("AkcjaRozmiarObrazu"), [this] {
        bool ok = false;
        const int szerokosc = QInputDialog::getInt(
            this, QStringLiteral("Rozmiar obrazu"), QStringLiteral("Szerokość obrazu w pikselach:"),
            200, 8, PoleSzablonu::MaksymalnaSzerokoscObrazu, 1, &ok);
        if (ok && !UstawSzerokoscObrazu(szerokosc))
            dialogs().message(QStringLiteral("Zaznacz obraz, którego rozmiar chcesz zmienić."));
    });
    przypnij(QStringLiteral("AkcjaHiperlacze"), [this] {
        // The link form starts from the selected text and from the link address of the current
        // character format, so invoking it on an existing link shows its address. The address is
        // trimmed before use.
        auto* tekst = new QLineEdit(RichViewEdit1->textCursor().selectedText());
        auto* adres = new QLineEdit(RichViewEdit1->currentCharFormat().anchorHref());
        adres->setPlaceholderText(QStringLiteral("https://"));
        adres->setMinimumWidth(320);
        auto* formularz = new QFormLayout;
        formularz->addRow(QStringLiteral("Tekst:"), tekst);
        formularz->addRow(QStringLiteral("Adres:"), adres);
        if (zapytaj(this, QStringLiteral("Hiperłącze"), formularz))
            WstawHiperlacze(tekst->text(), adres->text().trimmed());
    });

    // Table
    akcja(QStringLiteral("AkcjaWstawTabele"), QStringLiteral("Wstaw tabelę..."),
          {QStringLiteral("insert-table"), QStringLiteral("x-office-spreadsheet")});
    const struct {
        const char* nazwa;
        const char* tekst;
    } tabelowe[] = {
        {"AkcjaWierszPowyzej", "Wstaw wiersz powyżej"},
        {"AkcjaWierszPonizej", "Wstaw wiersz poniżej"},
        {"AkcjaKolumnaZLewej", "Wstaw kolumnę z lewej"},
        {"AkcjaKolumnaZPrawej", "Wstaw kolumnę z prawej"},
        {"AkcjaUsunWiersze", "Usuń wiersze"},
        {"AkcjaUsunKolumny", "Usuń kolumny"},
        {"AkcjaUsunTabele", "Usuń tabelę"},
        {"AkcjaScalKomorki", "Scal komórki"},
        {"AkcjaPodzielKomorke", "Podziel komórkę"},
        {"AkcjaKomorkaDoGory", "Do góry komórki"},
        {"AkcjaKomorkaDoSrodka", "Do środka komórki"},
        {"AkcjaKomorkaDoDolu", "Do dołu komórki"},
        {"AkcjaKolorKomorki", "Kolor tła komórki..."},
        {"AkcjaSzerokoscTabeli", "Szerokość tabeli..."},
    };
    // The table commands are created in one loop without icons; their handlers are connected one
    // by one below.
    for (const auto& t : tabelowe)
        akcja(QLatin1String(t.nazwa), QString::fromUtf8(t.tekst), {});
    akcja(QStringLiteral("AkcjaLinieTabeli"), QStringLiteral("Linie siatki"), {}, true);
    // The dialog starts from the toolbar spin boxes' values when they exist, and from 2 by 2
    // otherwise; the same limits apply, 1 to 100 rows and 1 to 20 columns.
    przypnij(QStringLiteral("AkcjaWstawTabele"), [this] {
        auto* wiersze = new QSpinBox;
        wiersze->setRange(1, 100);
        wiersze->setValue(m_wiersze ? m_wiersze->value() : 2);
        auto* kolumny = new QSpinBox;
        kolumny->setRange(1, 20);
        kolumny->setValue(m_kolumny ? m_kolumny->value() : 2);
        auto* formularz = new QFormLayout;
        formularz->addRow(QStringLiteral("Wiersze:"), wiersze);
        formularz->addRow(QStringLiteral("Kolumny:"), kolumny);
        if (zapytaj(this, QStringLiteral("Wstaw tabelę"), formularz))
            WstawTabele(wiersze->value(), kolumny->value());
    });
    przypnij(QStringLiteral("AkcjaWierszPowyzej"), [this] { WstawWiersz(false); });
    przypnij(QStringLiteral("AkcjaWierszPonizej"), [this] { WstawWiersz(true); });
    przypnij(QStringLiteral("AkcjaKolumnaZLewej"), [this] { WstawKolumne(false); });
    przypnij(QStringLiteral("AkcjaKolumnaZPrawej"), [this] { WstawKolumne(true); });
    przypnij(QStringLiteral("AkcjaUsunWiersze"), [this] { UsunWiersze(); });
    przypnij(QStringLiteral("AkcjaUsunKolumny"), [this] { UsunKolumny(); });
    przypnij(QStringLiteral("AkcjaUsunTabele"), [this] { UsunTabele(); });
    przypnij(QStringLiteral("AkcjaScalKomorki"), [this] { ScalKomorki(); });
    przypnij(QStringLiteral("AkcjaPodzielKomorke"), [this] { PodzielKomorke(); });
    przypnij(QStringLiteral("AkcjaKomorkaDoGory"), [this] { WyrownajWKomorce(Qt::AlignTop); });
    przypnij(QStringLiteral("AkcjaKomorkaDoSrodka"),
             [this] { WyrownajWKomorce(Qt::AlignVCenter); });
    przypnij(QStringLiteral("AkcjaKomorkaDoDolu"), [this] { WyrownajWKomorce(Qt::AlignBottom); });
    przypnij(QStringLiteral("AkcjaLinieTabeli"), [this](bool tak) { UstawLinieTabeli(tak); });
    przypnij(QStringLiteral("AkcjaKolorKomorki"), [this] {
        const QColor kolor =
            QColorDialog::getColor(Qt::white, this, QStringLiteral("Kolor tła komórki"));
        if (kolor.isValid())
            UstawKolorKomorki(kolor);
    });
    // Table width is asked as a percentage of the page width, 5 to 100 in steps of 5, starting at
    // 100.
    przypnij(QStringLiteral("AkcjaSzerokoscTabeli"), [this] {
        bool ok = false;
        const int procent = QInputDialog::getInt(this, QStringLiteral("Szerokość tabeli"),
                                                 QStringLiteral("Szerokość tabeli w procentach "
                                                                "szerokości strony:"),
                                                 100, 5, 100, 5, &ok);
        if (ok)
            UstawSzerokoscTabeli(procent);
    });
    // Run once here, with the caret outside any table, so every table command starts disabled.
    ustawPrzelacznikiTabeli();
}

// Builds the six menus from lists of action names, in which an empty name becomes a separator.
// Tlumacz retitles the menu bar's entries by position, so it relies on the order in which the
// menus are added here.
void TFormEdytorHTML::zbudujMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    const auto menu = [this](const QString& nazwa, const QString& tytul, const QStringList& akcje) {
        QMenu* m = MainMenu->addMenu(tytul);
        m->setObjectName(nazwa);
        for (const QString& a : akcje) {
            if (a.isEmpty())
                m->addSeparator();
            else
                m->addAction(Akcja(a));
        }
        return m;
    };
    menu(QStringLiteral("MenuPlik"), QStringLiteral("&Plik"),
         {QStringLiteral("AkcjaEksport"), QString(), QStringLiteral("AkcjaUstawieniaStrony"),
          QStringLiteral("AkcjaPodglad"), QStringLiteral("AkcjaDrukuj"), QString(),
          QStringLiteral("AkcjaZakoncz")});
    // The Edit list ends with a separator, which sits before the letter-case submenu added next.
    QMenu* edycja = menu(
        QStringLiteral("MenuEdycja"), QStringLiteral("&Edycja"),
        {QStringLiteral("AkcjaCofnij"), QStringLiteral("AkcjaPonow"), QString(),
         QStringLiteral("AkcjaWytnij"), QStringLiteral("AkcjaKopiuj"), QStringLiteral("AkcjaWklej"),
         QStringLiteral("AkcjaWklejTekst"), QString(), QStringLiteral("AkcjaZnajdz"),
         QStringLiteral("AkcjaZnajdzNastepny"), QStringLiteral("AkcjaZamien"), QString()});
    QMenu* litery = edycja->addMenu(QStringLiteral("Wielkość liter"));
    litery->addAction(Akcja(QStringLiteral("AkcjaWielkieLitery")));
    litery->addAction(Akcja(QStringLiteral("AkcjaMaleLitery")));
    edycja->addSeparator();
    edycja->addAction(Akcja(QStringLiteral("AkcjaZaznaczWszystko")));

    QMenu* czcionka = menu(QStringLiteral("MenuCzcionka"), QStringLiteral("&Czcionka"),
                           {QStringLiteral("AkcjaCzcionka"), QString()});
    QMenu* styl = czcionka->addMenu(QStringLiteral("Styl"));
    for (const char* a : {"AkcjaPogrubienie", "AkcjaKursywa", "AkcjaPodkreslenie",
                          "AkcjaPrzekreslenie", "AkcjaWersaliki"})
        styl->addAction(Akcja(QLatin1String(a)));
    QMenu* rozmiar = czcionka->addMenu(QStringLiteral("Rozmiar"));
    for (const char* a : {"AkcjaZmniejsz", "AkcjaZwieksz", "AkcjaZmniejszO1", "AkcjaZwiekszO1"})
        rozmiar->addAction(Akcja(QLatin1String(a)));
    czcionka->addSeparator();
    for (const char* a : {"AkcjaKolorTekstu", "AkcjaKolorTla", "AkcjaBezWyroznienia"})
        czcionka->addAction(Akcja(QLatin1String(a)));

    QMenu* akapit = menu(QStringLiteral("MenuAkapit"), QStringLiteral("&Akapit"), {});
    QMenu* wyrownaj = akapit->addMenu(QStringLiteral("Wyrównanie"));
    for (const char* a : {"AkcjaDoLewej", "AkcjaDoSrodka", "AkcjaDoPrawej", "AkcjaWyjustuj"})
        wyrownaj->addAction(Akcja(QLatin1String(a)));
    // Here an empty C string marks a separator; *a tests its first character.
    for (const char* a : {"AkcjaWypunktowanie", "AkcjaNumerowanie", "", "AkcjaZmniejszWciecie",
                          "AkcjaZwiekszWciecie", "", "AkcjaInterlinia1", "AkcjaInterlinia15",
                          "AkcjaInterlinia2", "AkcjaOdstepy"}) {
        if (*a)
            akapit->addAction(Akcja(QLatin1String(a)));
        else
            akapit->addSeparator();
    }
    menu(QStringLiteral("MenuWstaw"), QStringLiteral("&Wstaw"),
         {QStringLiteral("AkcjaObraz"), QStringLiteral("AkcjaRozmiarObrazu"), QString(),
          QStringLiteral("AkcjaHiperlacze")});
    QMenu* tabela =
        menu(QStringLiteral("MenuTabela"), QStringLiteral("&Tabela"),
             {QStringLiteral("AkcjaWstawTabele"), QString(), QStringLiteral("AkcjaWierszPowyzej"),
              QStringLiteral("AkcjaWierszPonizej"), QStringLiteral("AkcjaKolumnaZLewej"),
              QStringLiteral("AkcjaKolumnaZPrawej"), QString(), QStringLiteral("AkcjaUsunWiersze"),
              QStringLiteral("AkcjaUsunKolumny"), QStringLiteral("AkcjaUsunTabele"), QString(),
              QStringLiteral("AkcjaScalKomorki"), QStringLiteral("AkcjaPodzielKomorke")});
    QMenu* wKomorce = tabela->addMenu(QStringLiteral("Wyrównanie w komórce"));
    for (const char* a : {"AkcjaKomorkaDoGory", "AkcjaKomorkaDoSrodka", "AkcjaKomorkaDoDolu"})
        wKomorce->addAction(Akcja(QLatin1String(a)));
    tabela->addSeparator();
    for (const char* a : {"AkcjaLinieTabeli", "AkcjaKolorKomorki", "AkcjaSzerokoscTabeli"})
        tabela->addAction(Akcja(QLatin1String(a)));
}

// Standard toolbar. The list's trailing separator comes just before the table button that
// przyciskTabeli adds, followed by the image and link actions.
QToolBar* TFormEdytorHTML::zbudujPasekStandardowy()
{
    auto* pasek = new QToolBar(this);
    pasek->setObjectName(QStringLiteral("ToolBarStandardowy"));
    pasek->setIconSize(QSize(RozmiarIkon, RozmiarIkon));
    for (const char* a :
         {"AkcjaPodglad", "AkcjaDrukuj", "", "AkcjaCofnij", "AkcjaPonow", "", "AkcjaWytnij",
          "AkcjaKopiuj", "AkcjaWklej", "", "AkcjaZnajdz", "AkcjaZamien", ""}) {
        if (*a)
            pasek->addAction(Akcja(QLatin1String(a)));
        else
            pasek->addSeparator();
    }
    przyciskTabeli(pasek);
    pasek->addAction(Akcja(QStringLiteral("AkcjaObraz")));
    pasek->addAction(Akcja(QStringLiteral("AkcjaHiperlacze")));
    return pasek;
}

// The table-size picker under the table button.
QToolButton* TFormEdytorHTML::przyciskTabeli(QToolBar* pasek)
{
    // A toolbar button whose menu holds a single QWidgetAction with a small rows-and-columns form,
    // so a table is inserted without a separate dialog. InstantPopup opens that menu on any click.
    // The spin boxes are kept as members, so the "Wstaw tabelę..." dialog can start from their
    // values.
    auto* przycisk = new QToolButton(pasek);
    przycisk->setObjectName(QStringLiteral("ToolButtonTabela"));
    przycisk->setIcon(Akcja(QStringLiteral("AkcjaWstawTabele"))->icon());
    przycisk->setText(QStringLiteral("Tabela"));
    przycisk->setToolTip(QStringLiteral("Wstaw tabelę"));
    przycisk->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(przycisk);
    auto* panel = new QWidget(menu);
    m_wiersze = new QSpinBox(panel);
    m_wiersze->setObjectName(QStringLiteral("SpinBoxWiersze"));
    m_wiersze->setRange(1, 100);
    m_wiersze->setValue(2);
    m_kolumny = new QSpinBox(panel);
    m_kolumny->setObjectName(QStringLiteral("SpinBoxKolumny"));
    m_kolumny->setRange(1, 20);
    m_kolumny->setValue(2);
    auto* wstaw = new QPushButton(QStringLiteral("Wstaw tabelę"), panel);
    wstaw->setObjectName(QStringLiteral("ButtonWstawTabele"));
    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Wiersze:"), m_wiersze);
    formularz->addRow(QStringLiteral("Kolumny:"), m_kolumny);
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(10, 8, 10, 8);
    uklad->addLayout(formularz);
    uklad->addWidget(wstaw);
    auto* pole = new QWidgetAction(menu);
    pole->setDefaultWidget(panel);
    menu->addAction(pole);
    przycisk->setMenu(menu);
    // The popup is closed before inserting, so the table goes in and focus returns to the editor
    // with the menu already gone.
    connect(wstaw, &QPushButton::clicked, this, [this, menu] {
        menu->close();
        WstawTabele(m_wiersze->value(), m_kolumny->value());
    });
    pasek->addWidget(przycisk);
    return przycisk;
}

// Formatting toolbar: the font family and size boxes, then the style, colour, alignment, list and
// indent actions, with an empty name meaning a separator.
QToolBar* TFormEdytorHTML::zbudujPasekFormatu()
{
    auto* pasek = new QToolBar(this);
    pasek->setObjectName(QStringLiteral("ToolBarFormat"));
    pasek->setIconSize(QSize(RozmiarIkon, RozmiarIkon));

    cmbFont = new QFontComboBox(pasek);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setMinimumWidth(170);
    cmbFont->setMaximumWidth(220);
    // Both boxes accept typing but insert no new entries and have no completer. Typed text is only
    // read by the change handlers and never becomes a list item.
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
    // Each box reacts both to choosing from its list and to finished typing. editingFinished also
    // fires when Tab leaves the box, which is the case wrocDoTekstu checks for.
    connect(cmbFont, &QComboBox::activated, this, &TFormEdytorHTML::cmbFontChange);
    connect(cmbFont->lineEdit(), &QLineEdit::editingFinished, this,
            &TFormEdytorHTML::cmbFontChange);
    connect(cmbFontSize, &QComboBox::activated, this, &TFormEdytorHTML::cmbFontSizeChange);
    connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this,
            &TFormEdytorHTML::cmbFontSizeChange);

    for (const char* a :
         {"", "AkcjaPogrubienie", "AkcjaKursywa", "AkcjaPodkreslenie", "AkcjaPrzekreslenie", "",
          "AkcjaKolorTekstu", "AkcjaKolorTla", "", "AkcjaDoLewej", "AkcjaDoSrodka", "AkcjaDoPrawej",
          "AkcjaWyjustuj", "", "AkcjaWypunktowanie", "AkcjaNumerowanie", "AkcjaZmniejszWciecie",
          "AkcjaZwiekszWciecie"}) {
        if (*a)
            pasek->addAction(Akcja(QLatin1String(a)));
        else
            pasek->addSeparator();
    }
    return pasek;
}

// Sets the menu titles by their position on the menu bar; the loop runs only over as many entries
// as both lists have.
void TFormEdytorHTML::Tlumacz()
{
    // The window's own texts are Polish; the menus get their captions here.
    const QStringList tytuly = {QStringLiteral("&Plik"),     QStringLiteral("&Edycja"),
                                QStringLiteral("&Czcionka"), QStringLiteral("&Akapit"),
                                QStringLiteral("&Wstaw"),    QStringLiteral("&Tabela")};
    const QList<QAction*> menu = MainMenu->actions();
    for (int i = 0; i < std::min<int>(tytuly.size(), menu.size()); ++i)
        menu[i]->setText(tytuly[i]);
}

// -- saving and closing ------------------------------------------------------

bool TFormEdytorHTML::Zapisz()
{
    // On failure the error is shown and the modified flag stays set, so closing still asks about
    // unsaved changes. On success clearing the flag also disables the Save button through
    // modificationChanged.
    QString blad;
    if (!ZapiszSzablon(*RichViewEdit1->document(), plik, &blad)) {
        dialogs().message(blad);
        return false;
    }
    RichViewEdit1->document()->setModified(false);
    return true;
}

bool TFormEdytorHTML::MoznaZamknac()
{
    // Closing is allowed at once when nothing has changed. Otherwise: Yes saves and allows closing
    // only if the save worked; No discards the changes; any other answer keeps the window open.
    if (!RichViewEdit1->document()->isModified())
        return true;
    switch (dialogs().question(QStringLiteral("Wprowadzono zmiany. Czy zapisać?"))) {
    case DialogService::Answer::Yes:
        return Zapisz();
    case DialogService::Answer::No:
        return true;
    default:
        return false;
    }
}

void TFormEdytorHTML::reject()
{
    // QDialog::reject is reached only through this check, so Escape, the Zamknij button and
    // Zakończ all ask about unsaved changes first.
    if (MoznaZamknac())
        QDialog::reject();
}

// -- file --------------------------------------------------------------------

UkladStrony TFormEdytorHTML::UkladSzablonu()
{
    // Fixed margins and header and footer distances shared by preview, printing and PDF export.
    // Page size and orientation are left as UkladStrony's defaults for the caller to fill; Drukuj
    // takes them from the printer.
    UkladStrony uklad;
    uklad.marginesy = QMarginsF(20, 20, 20, 20);
    uklad.naglowekOdGory = 20;
    uklad.stopkaOdDolu = 20;
    return uklad;
}

void TFormEdytorHTML::KopiaDoWydruku(QTextDocument* kopia) const
{
    // Prepares the target document, then fills it by writing the edited document to RTF and
    // reading that back. The editor's document is only read, through a const reference.
    PrzygotujDokument(kopia);
    readRtf(writeRtf(*RichViewEdit1->document()), kopia);
}

void TFormEdytorHTML::Podglad()
{
    // The copy is made once, before the loop, so every preview round shows the same text.
    QTextDocument kopia;
    KopiaDoWydruku(&kopia);
    // Reopens the preview after each printer change, so the new page setup is applied to a fresh
    // preview. The loop ends when the preview closes without asking for a printer change. The
    // preview gets no header or footer editors.
    for (;;) {
        TfrmPreview okno(this);
        okno.setWindowTitle(tytul);
        okno.edytorTresci = &kopia;
        okno.edytorNaglowka = nullptr;
        okno.edytorStopki = nullptr;
        okno.RVPrint1 = UkladSzablonu();
        okno.Button1Click();
        okno.exec();
        if (!okno.zmianaDrukarki)
            return;
        // The setup dialog's answer is not checked; the preview reopens either way.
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
    // Stops early only when the printer does not write to a file and no printers are installed.
    // Cancelling the setup dialog also ends without printing.
    if (drukarka.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs().message(
            QStringLiteral("Nie znaleziono żadnej drukarki. Zainstaluj drukarkę, aby drukować."));
        return;
    }
    if (!dialogs().printerSetup(drukarka))
        return;
    QTextDocument kopia;
    KopiaDoWydruku(&kopia);
    UkladStrony uklad = UkladSzablonu();
    // Pagination uses the printer's page size and orientation on top of the template's fixed
    // margins. A failed layout or zero pages ends silently.
    uklad.rozmiar = drukarka.pageLayout().pageSize();
    uklad.orientacja = drukarka.pageLayout().orientation();
    Paginator strony(&kopia, nullptr, nullptr, uklad);
    if (!strony.rozloz() || strony.liczbaStron() == 0)
        return;
    drukarka.setDocName(tytul);
    if (!strony.drukuj(drukarka))
        dialogs().message(QStringLiteral("Nie można rozpocząć drukowania."));
}

void TFormEdytorHTML::Eksport()
{
    // The filter is written as description and pattern pairs separated by "|", with "rtf" as the
    // default extension. An existing file is replaced only on an explicit Yes, and a successful
    // export is then opened externally.
    const QString wynik = dialogs().saveFileName(
        QStringLiteral("Eksport"),
        QStringLiteral("Plik RTF (*.rtf)|*.rtf|Plik PDF (*.pdf)|*.pdf|Plik (*.doc)|*.doc"),
        QString(), QStringLiteral("rtf"));
    if (wynik.isEmpty())
        return;
    if (QFileInfo::exists(wynik) &&
        dialogs().question(QStringLiteral("Plik %1 już istnieje.\nCzy zastąpić go?").arg(wynik)) !=
            DialogService::Answer::Yes)
        return;
    if (EksportujDo(wynik))
        dialogs().openExternal(wynik);
}

bool TFormEdytorHTML::EksportujDo(const QString& plikWynikowy)
{
    // The format is chosen from the suffix, compared case-insensitively through toUpper:
    // "wzor.Pdf" gives "PDF". RTF and DOC both write RTF straight from the edited document; PDF
    // renders the printout copy. Any other suffix, or none, only reports the error.
    const QString rozszerzenie = QFileInfo(plikWynikowy).suffix().toUpper();
    QString blad;
    bool zapisano = false;
    if (rozszerzenie == QLatin1String("RTF") || rozszerzenie == QLatin1String("DOC")) {
        zapisano = ZapiszRtf(*RichViewEdit1->document(), plikWynikowy, &blad);
    } else if (rozszerzenie == QLatin1String("PDF")) {
        QTextDocument kopia;
        KopiaDoWydruku(&kopia);
        // The PDF's orientation follows the current printer's page layout; its margins come from
        // the template layout.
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

// -- font --------------------------------------------------------------------

void TFormEdytorHTML::polacz(const QTextCharFormat& format)
{
    // Merges only the properties set in format: into the selection when there is one, and into the
    // format for the next typing otherwise.
    RichViewEdit1->mergeCurrentCharFormat(format);
    wrocDoTekstu();
}

// Returns focus to the editor after a formatting command. The exception is a font box's
// editingFinished caused by Tab moving focus to another control of this window; focus then stays
// where Tab put it. When called directly, sender() is null and the editor gets focus.
void TFormEdytorHTML::wrocDoTekstu()
{
    // A font box ends its editing also when Tab leaves it: the focus then
    // stays on the control Tab went to.
    const QObject* pole = sender();
    QWidget* fokus = QApplication::focusWidget();
    const bool opuszczonoPole =
        (pole == cmbFont->lineEdit() || pole == cmbFontSize->lineEdit()) && fokus &&
        fokus != pole && fokus->window() == this;
    if (!opuszczonoPole)
        RichViewEdit1->setFocus();
}

void TFormEdytorHTML::wypelnijRozmiary(const QString& rodzina)
{
    // Scalable fonts list no fixed sizes, so the standard sizes stand in for them.
    QList<int> rozmiary = QFontDatabase::pointSizes(rodzina);
    if (rozmiary.isEmpty())
        rozmiary = QFontDatabase::standardSizes();
    // The typed text is saved and restored, and signals are blocked, so refilling the list neither
    // loses the shown size nor fires cmbFontSizeChange.
    const QString tekst = cmbFontSize->currentText();
    const QSignalBlocker blokada(cmbFontSize);
    cmbFontSize->clear();
    for (int r : rozmiary)
        cmbFontSize->addItem(QString::number(r));
    cmbFontSize->setEditText(tekst);
}

void TFormEdytorHTML::pokazFormat(const QTextCharFormat& format)
{
    // aktualizacja stays true for the whole update, so the font boxes' handlers return early if
    // reached while the boxes are being set.
    aktualizacja = true;
    const QFont czcionka = format.font();
    // Uses the first family of the format's list when it has one, else the single family name.
    const QString rodzina = czcionka.families().value(0, czcionka.family());
    {
        const QSignalBlocker b1(cmbFont);
        const QSignalBlocker b2(cmbFontSize);
        // A case-insensitive exact match selects the list entry; a family missing from the list is
        // still shown as edit text.
        const int indeks = cmbFont->findText(rodzina, Qt::MatchFixedString);
        if (indeks >= 0)
            cmbFont->setCurrentIndex(indeks);
        cmbFont->setEditText(rodzina);
        wypelnijRozmiary(rodzina);
        const double punkty = punktyFormatu(format, RichViewEdit1->document()->defaultFont());
        cmbFontSize->setEditText(QString::number(punkty));
    }
    // Weights from DemiBold up count as bold, so a 600-weight run checks Pogrubienie.
    Akcja(QStringLiteral("AkcjaPogrubienie"))->setChecked(format.fontWeight() >= QFont::DemiBold);
    Akcja(QStringLiteral("AkcjaKursywa"))->setChecked(format.fontItalic());
    Akcja(QStringLiteral("AkcjaPodkreslenie"))->setChecked(format.fontUnderline());
    Akcja(QStringLiteral("AkcjaPrzekreslenie"))->setChecked(format.fontStrikeOut());
    Akcja(QStringLiteral("AkcjaWersaliki"))
        ->setChecked(format.fontCapitalization() == QFont::AllUppercase);
    aktualizacja = false;
}

void TFormEdytorHTML::pokazAkapit()
{
    const QTextCursor kursor = RichViewEdit1->textCursor();
    // Picks the alignment action to check. The last branch covers left and every value not matched
    // by the three comparisons.
    const Qt::Alignment strona = kursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    const char* wyrownanie = strona == Qt::AlignHCenter   ? "AkcjaDoSrodka"
                             : strona == Qt::AlignRight   ? "AkcjaDoPrawej"
                             : strona == Qt::AlignJustify ? "AkcjaWyjustuj"
                                                          : "AkcjaDoLewej";
    Akcja(QLatin1String(wyrownanie))->setChecked(true);
    const QTextList* lista = kursor.currentList();
    // The default-constructed style is only a placeholder; both checks below also require a list.
    const QTextListFormat::Style styl = lista ? lista->format().style() : QTextListFormat::Style();
    Akcja(QStringLiteral("AkcjaWypunktowanie"))
        ->setChecked(lista && styl == QTextListFormat::ListDisc);
    Akcja(QStringLiteral("AkcjaNumerowanie"))
        ->setChecked(lista && styl == QTextListFormat::ListDecimal);
    const QTextBlockFormat akapit = kursor.blockFormat();
    // Line height counts as a percentage only when it is proportional; any other type counts as
    // 100. The thresholds 125 and 175 pick the nearest action, so 140 checks 1,5.
    const int procent = akapit.lineHeightType() == QTextBlockFormat::ProportionalHeight
                            ? qRound(akapit.lineHeight())
                            : 100;
    Akcja(QStringLiteral("AkcjaInterlinia1"))->setChecked(procent < 125);
    Akcja(QStringLiteral("AkcjaInterlinia15"))->setChecked(procent >= 125 && procent < 175);
    Akcja(QStringLiteral("AkcjaInterlinia2"))->setChecked(procent >= 175);
    // Table commands are re-enabled or disabled on every caret move.
    ustawPrzelacznikiTabeli();
}

// Applies the family typed or picked in the font box. An unknown name beeps and changes nothing;
// the size list is refilled for it all the same. A known name is applied with the list's own
// spelling, so "arial" becomes "Arial". The entry is selected with signals blocked so this handler
// is not re-entered.
void TFormEdytorHTML::cmbFontChange()
{
    const QString nazwa = cmbFont->currentText().trimmed();
    if (aktualizacja)
        return;
    wypelnijRozmiary(nazwa);
    const int indeks = cmbFont->findText(nazwa, Qt::MatchFixedString);
    if (indeks < 0) {
        QApplication::beep();
        wrocDoTekstu();
        return;
    }
    {
        const QSignalBlocker blokada(cmbFont);
        cmbFont->setCurrentIndex(indeks);
    }
    UstawCzcionke(cmbFont->itemText(indeks));
}

void TFormEdytorHTML::cmbFontSizeChange()
{
    if (aktualizacja)
        return;
    bool liczba = false;
    const int punkty = cmbFontSize->currentText().trimmed().toInt(&liczba);
    // Only whole numbers from 1 to 1638 are taken; "10.5" fails toInt and beeps, as does an empty
    // box.
    if (!liczba || punkty < 1 || punkty > 1638) {
        QApplication::beep();
        wrocDoTekstu();
        return;
    }
    UstawRozmiar(punkty);
}

void TFormEdytorHTML::UstawCzcionke(const QString& rodzina)
{
    QTextCharFormat format;
    format.setFontFamilies({rodzina});
    polacz(format);
}

void TFormEdytorHTML::UstawRozmiar(double punkty)
{
    QTextCharFormat format;
    format.setFontPointSize(punkty);
    polacz(format);
}

// Steps the caret's point size by one, or to the neighbouring standard size. Growing looks for the
// first standard size above the truncated current size, and above the largest adds 12. Shrinking
// looks for the largest standard size below the rounded-up current size, and below the smallest
// subtracts 1.
void TFormEdytorHTML::ZmienRozmiar(bool wiekszy, bool oJedenPunkt)
{
    const double teraz =
        punktyFormatu(RichViewEdit1->currentCharFormat(), RichViewEdit1->document()->defaultFont());
    double nowy = teraz + (wiekszy ? 1 : -1);
    if (!oJedenPunkt) {
        const QList<int> rozmiary = QFontDatabase::standardSizes();
        if (wiekszy) {
            // With standard sizes 10, 11 and 12 and a current 10.5: growing searches above 10 and
            // gives 11, while shrinking searches below ceil(10.5) = 11 and gives 10.
            auto it = std::upper_bound(rozmiary.begin(), rozmiary.end(), int(teraz));
            nowy = it != rozmiary.end() ? *it : teraz + 12;
        } else {
            auto it = std::lower_bound(rozmiary.begin(), rozmiary.end(), int(std::ceil(teraz)));
            nowy = it != rozmiary.begin() ? *(it - 1) : teraz - 1;
        }
    }
    // Every path ends in the range 1 to 1638, the same range cmbFontSizeChange accepts.
    UstawRozmiar(std::clamp(nowy, 1.0, 1638.0));
}

void TFormEdytorHTML::UstawKolorTekstu(const QColor& kolor)
{
    QTextCharFormat format;
    format.setForeground(kolor);
    polacz(format);
}

void TFormEdytorHTML::UstawKolorTla(const QColor& kolor)
{
    QTextCursor kursor = RichViewEdit1->textCursor();
    // A valid colour is simply merged in as the background.
    if (kolor.isValid()) {
        QTextCharFormat format;
        format.setBackground(kolor);
        polacz(format);
        return;
    }
    // Taking a property away needs each character's format set anew.
    kursor.beginEditBlock();
    const int koniec = kursor.selectionEnd();
    // Walks one character at a time over the selection; with no selection the range is empty and
    // only the typing format below changes.
    for (int pozycja = kursor.selectionStart(); pozycja < koniec; ++pozycja) {
        QTextCursor znak(RichViewEdit1->document());
        znak.setPosition(pozycja);
        znak.setPosition(pozycja + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format = znak.charFormat();
        format.clearBackground();
        znak.setCharFormat(format);
    }
    kursor.endEditBlock();
    // Clears the background from the format for the next typing as well, so text typed after this
    // is not highlighted.
    QTextCharFormat biezacy = RichViewEdit1->currentCharFormat();
    biezacy.clearBackground();
    RichViewEdit1->setCurrentCharFormat(biezacy);
    RichViewEdit1->setFocus();
}

void TFormEdytorHTML::ZmienWielkoscLiter(bool wielkie)
{
    // Rewrites the selected letters in upper or lower case inside one edit block, so a single Undo
    // reverts it. Nothing happens without a selection.
    QTextCursor kursor = RichViewEdit1->textCursor();
    if (!kursor.hasSelection())
        return;
    const int poczatek = kursor.selectionStart();
    const int koniec = kursor.selectionEnd();
    kursor.beginEditBlock();
    // Letter by letter, so every run keeps its own formatting.
    for (int pozycja = poczatek; pozycja < koniec; ++pozycja) {
        QTextCursor znak(RichViewEdit1->document());
        znak.setPosition(pozycja);
        znak.setPosition(pozycja + 1, QTextCursor::KeepAnchor);
        const QString tekst = znak.selectedText();
        const QString zmieniony = wielkie ? tekst.toUpper() : tekst.toLower();
        // Only one-for-one changes are made: a letter whose case form has another length (as "ß"
        // becomes "SS" in upper case) is skipped, as are images. Every position therefore stays
        // valid, and the same range can be reselected afterwards.
        if (tekst != zmieniony && zmieniony.size() == 1 && !znak.charFormat().isImageFormat())
            znak.insertText(zmieniony, znak.charFormat());
    }
    kursor.endEditBlock();
    kursor.setPosition(poczatek);
    kursor.setPosition(koniec, QTextCursor::KeepAnchor);
    RichViewEdit1->setTextCursor(kursor);
}

// -- paragraph ---------------------------------------------------------------

void TFormEdytorHTML::UstawWyrownanie(Qt::Alignment wyrownanie)
{
    // AlignAbsolute makes left and right mean the page's left and right even in right-to-left
    // text.
    RichViewEdit1->setAlignment(wyrownanie | Qt::AlignAbsolute);
    pokazAkapit();
    RichViewEdit1->setFocus();
}

void TFormEdytorHTML::PrzelaczListe(QTextListFormat::Style styl)
{
    QTextCursor kursor = RichViewEdit1->textCursor();
    QTextList* lista = kursor.currentList();
    kursor.beginEditBlock();
    if (lista && lista->format().style() == styl) {
        for (const QTextBlock& blok : blokiZaznaczenia(kursor)) {
            if (QTextList* jego = blok.textList()) {
                jego->remove(blok);
                QTextCursor wBloku(blok);
                QTextBlockFormat format = blok.blockFormat();
                // The former item's own indent is set to 0, so it returns to the left edge.
                format.setIndent(0);
                wBloku.setBlockFormat(format);
            }
        }
    } else if (lista) {
        QTextListFormat format = lista->format();
        format.setStyle(styl);
        lista->setFormat(format);
    } else {
        QTextListFormat format;
        format.setStyle(styl);
        format.setIndent(1);
        kursor.createList(format);
    }
    kursor.endEditBlock();
    pokazAkapit();
    RichViewEdit1->setFocus();
}

void TFormEdytorHTML::ZmienWciecie(int krok)
{
    QTextCursor kursor = RichViewEdit1->textCursor();
    kursor.beginEditBlock();
    if (QTextList* lista = kursor.currentList()) {
        QTextListFormat format = lista->format();
        format.setIndent(std::clamp(format.indent() + krok, 1, 9));
        lista->setFormat(format);
    } else {
        for (const QTextBlock& blok : blokiZaznaczenia(kursor)) {
            QTextCursor wBloku(blok);
            QTextBlockFormat format = blok.blockFormat();
            format.setIndent(std::clamp(format.indent() + krok, 0, 20));
            wBloku.setBlockFormat(format);
        }
    }
    kursor.endEditBlock();
    RichViewEdit1->setFocus();
}

void TFormEdytorHTML::UstawInterlinie(int procent)
{
    QTextBlockFormat format;
    // Merged into every block the caret or selection covers, leaving their other paragraph
    // properties as they are.
    format.setLineHeight(procent, QTextBlockFormat::ProportionalHeight);
    RichViewEdit1->textCursor().mergeBlockFormat(format);
    pokazAkapit();
    RichViewEdit1->setFocus();
}

void TFormEdytorHTML::UstawOdstepy(double przed, double po)
{
    QTextBlockFormat format;
    // Points back to pixels: 9 pt / 0.75 = 12 px.
    format.setTopMargin(przed / PunktyNaPiksel);
    format.setBottomMargin(po / PunktyNaPiksel);
    RichViewEdit1->textCursor().mergeBlockFormat(format);
    RichViewEdit1->setFocus();
}

// -- insert ------------------------------------------------------------------

bool TFormEdytorHTML::WstawObrazZPliku(const QString& plikObrazu)
{
    // The field does the loading and insertion. A failure is reported together with the path, and
    // success returns focus to the text.
    if (!RichViewEdit1->WstawObrazZPliku(plikObrazu)) {
        dialogs().message(QStringLiteral("Nie można wczytać obrazu z pliku:\n\n") + plikObrazu);
        return false;
    }
    RichViewEdit1->setFocus();
    return true;
}

void TFormEdytorHTML::WstawObraz()
{
    // The filter uses description and pattern pairs separated by "|". A cancelled dialog returns
    // an empty name and nothing is inserted.
    const QString wybrany = dialogs().openFileName(
        QStringLiteral("Wstaw obraz"),
        QStringLiteral("Obrazy|*.png;*.jpg;*.jpeg;*.gif;*.bmp|Wszystkie pliki|*.*"));
    if (!wybrany.isEmpty())
        WstawObrazZPliku(wybrany);
}

bool TFormEdytorHTML::UstawSzerokoscObrazu(int szerokosc)
{
    QTextCursor kursor = RichViewEdit1->textCursor();
    // The picture is the character before the caret or the one selected.
    if (!kursor.hasSelection())
        kursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    QTextCharFormat format = kursor.charFormat();
    if (!format.isImageFormat()) {
        // The second try selects exactly one character after the caret and needs it to be an
        // image.
        kursor = RichViewEdit1->textCursor();
        kursor.clearSelection();
        kursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        format = kursor.charFormat();
        if (!format.isImageFormat() || kursor.selectedText().size() != 1)
            return false;
    }
    QTextImageFormat obraz = format.toImageFormat();
    // Keeps the aspect ratio: a 400 by 300 image set to 200 wide becomes 150 high. An image with
    // no width set has ratio 1 and ends up square.
    const double proporcja = obraz.width() > 0 ? obraz.height() / obraz.width() : 1;
    obraz.setWidth(szerokosc);
    obraz.setHeight(szerokosc * proporcja);
    kursor.setCharFormat(obraz);
    return true;
}

void TFormEdytorHTML::WstawHiperlacze(const QString& tekst, const QString& adres)
{
    if (adres.isEmpty())
        return;
    QTextCursor kursor = RichViewEdit1->textCursor();
    QTextCharFormat format = kursor.charFormat();
    format.setAnchor(true);
    format.setAnchorHref(adres);
    format.setFontUnderline(true);
    format.setForeground(QColor(0, 0, 238));
    kursor.beginEditBlock();
    // Text typed in the form that differs from the selection replaces the selection, or is
    // inserted at the caret. When the form's text matches the selection, or is empty, the selected
    // text becomes the link. With neither selection nor text, the address itself is inserted as
    // the link text.
    if (!tekst.isEmpty() && tekst != kursor.selectedText())
        kursor.insertText(tekst, format);
    else if (kursor.hasSelection())
        kursor.mergeCharFormat(format);
    else
        kursor.insertText(adres, format);
    kursor.endEditBlock();
    // The format for the next typing drops the anchor, address, underline and colour, so text
    // typed after the link is not part of it.
    QTextCharFormat dalej = format;
    dalej.setAnchor(false);
    dalej.clearProperty(QTextFormat::AnchorHref);
    dalej.setFontUnderline(false);
    dalej.clearForeground();
    kursor.clearSelection();
    RichViewEdit1->setTextCursor(kursor);
    RichViewEdit1->setCurrentCharFormat(dalej);
    RichViewEdit1->setFocus();
}

// -- table -------------------------------------------------------------------

QTextTable* TFormEdytorHTML::tabela() const
{
    return RichViewEdit1->textCursor().currentTable();
}

void TFormEdytorHTML::ustawPrzelacznikiTabeli()
{
    const QTextTable* biezaca = tabela();
    for (const char* a :
         {"AkcjaWierszPowyzej", "AkcjaWierszPonizej", "AkcjaKolumnaZLewej", "AkcjaKolumnaZPrawej",
          "AkcjaUsunWiersze", "AkcjaUsunKolumny", "AkcjaUsunTabele", "AkcjaScalKomorki",
          "AkcjaPodzielKomorke", "AkcjaKomorkaDoGory", "AkcjaKomorkaDoSrodka", "AkcjaKomorkaDoDolu",
          "AkcjaLinieTabeli", "AkcjaKolorKomorki", "AkcjaSzerokoscTabeli"})
        Akcja(QLatin1String(a))->setEnabled(biezaca != nullptr);
    if (biezaca)
        Akcja(QStringLiteral("AkcjaLinieTabeli"))->setChecked(biezaca->format().border() > 0);
}

void TFormEdytorHTML::WstawTabele(int wiersze, int kolumny)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    const int ile = std::max(1, kolumny);
    format.setColumnWidthConstraints(
        QList<QTextLength>(ile, QTextLength(QTextLength::PercentageLength, 100.0 / ile)));
    QTextCursor kursor = RichViewEdit1->textCursor();
    kursor.insertTable(std::max(1, wiersze), ile, format);
    // The cursor that inserted the table is given back to the editor, so the caret goes into the
    // new table.
    RichViewEdit1->setTextCursor(kursor);
    ustawPrzelacznikiTabeli();
    RichViewEdit1->setFocus();
}

void TFormEdytorHTML::WstawWiersz(bool ponizej)
{
    if (QTextTable* t = tabela()) {
        const QTextTableCell komorka = t->cellAt(RichViewEdit1->textCursor());
        // Inserting below counts the cell's row span: from a cell at row 1 spanning 2 rows, the
        // new row goes in at row 3.
        t->insertRows(komorka.row() + (ponizej ? komorka.rowSpan() : 0), 1);
    }
}

void TFormEdytorHTML::WstawKolumne(bool zPrawej)
{
    QTextTable* t = tabela();
    if (!t)
        return;
    const QTextTableCell komorka = t->cellAt(RichViewEdit1->textCursor());
    // Inserting to the right counts the column span in the same way.
    const int gdzie = komorka.column() + (zPrawej ? komorka.columnSpan() : 0);
    QTextTableFormat format = t->format();
    QList<QTextLength> szerokosci = format.columnWidthConstraints();
    t->insertColumns(gdzie, 1);
    // Columns sharing the width share it anew.
    if (!szerokosci.isEmpty()) {
        const int ile = t->columns();
        format.setColumnWidthConstraints(
            QList<QTextLength>(ile, QTextLength(QTextLength::PercentageLength, 100.0 / ile)));
        t->setFormat(format);
    }
}

void TFormEdytorHTML::UsunWiersze()
{
    QTextTable* t = tabela();
    if (!t)
        return;
    QTextCursor kursor = RichViewEdit1->textCursor();
    int pierwszy = 0, ile = 0, kolumna = 0, kolumn = 0;
    // selectedTableCells gives the selected rectangle of cells. Without a cell selection the count
    // stays 0, and the caret's row alone is removed.
    kursor.selectedTableCells(&pierwszy, &ile, &kolumna, &kolumn);
    if (ile <= 0) {
        pierwszy = t->cellAt(kursor).row();
        ile = 1;
    }
    // Removing every row removes the whole table instead.
    if (ile >= t->rows())
        UsunTabele();
    else
        t->removeRows(pierwszy, ile);
}

void TFormEdytorHTML::UsunKolumny()
{
    QTextTable* t = tabela();
    if (!t)
        return;
    QTextCursor kursor = RichViewEdit1->textCursor();
    int wiersz = 0, wierszy = 0, pierwsza = 0, ile = 0;
    // Same rectangle logic as UsunWiersze, for columns; removing all of them removes the table.
    kursor.selectedTableCells(&wiersz, &wierszy, &pierwsza, &ile);
    if (ile <= 0) {
        pierwsza = t->cellAt(kursor).column();
        ile = 1;
    }
    if (ile >= t->columns()) {
        UsunTabele();
        return;
    }
    QTextTableFormat format = t->format();
    QList<QTextLength> szerokosci = format.columnWidthConstraints();
    t->removeColumns(pierwsza, ile);
    if (!szerokosci.isEmpty()) {
        // The removed columns' widths are dropped and the others keep their percentages, which may
        // then add up to less than 100. They are written back only when their count matches the
        // columns left.
        szerokosci.remove(pierwsza, std::min<qsizetype>(ile, szerokosci.size() - pierwsza));
        if (szerokosci.size() == t->columns()) {
            format.setColumnWidthConstraints(szerokosci);
            t->setFormat(format);
        }
    }
}

void TFormEdytorHTML::UsunTabele()
{
    QTextTable* t = tabela();
    if (!t)
        return;
    QTextCursor kursor = RichViewEdit1->textCursor();
    // The range runs from one position before the first cell to one after the last, so the table's
    // frame goes with its cells. The table commands are then refreshed, since the caret has left
    // the table.
    kursor.setPosition(t->firstCursorPosition().position() - 1);
    kursor.setPosition(t->lastCursorPosition().position() + 1, QTextCursor::KeepAnchor);
    kursor.removeSelectedText();
    ustawPrzelacznikiTabeli();
}

void TFormEdytorHTML::ScalKomorki()
{
    // Merges the cells covered by the editor's current selection.
    if (QTextTable* t = tabela())
        t->mergeCells(RichViewEdit1->textCursor());
}

void TFormEdytorHTML::PodzielKomorke()
{
    if (QTextTable* t = tabela()) {
        const QTextTableCell komorka = t->cellAt(RichViewEdit1->textCursor());
        // Splits the caret's cell into 1 by 1 cells.
        t->splitCell(komorka.row(), komorka.column(), 1, 1);
    }
}

void TFormEdytorHTML::WyrownajWKomorce(Qt::Alignment pionowo)
{
    QTextTable* t = tabela();
    if (!t)
        return;
    // Maps the Qt alignment to a cell's vertical alignment; anything other than VCenter or Bottom
    // means top.
    const QTextCharFormat::VerticalAlignment wyrownanie =
        pionowo == Qt::AlignVCenter  ? QTextCharFormat::AlignMiddle
        : pionowo == Qt::AlignBottom ? QTextCharFormat::AlignBottom
                                     : QTextCharFormat::AlignTop;
    QTextCursor kursor = RichViewEdit1->textCursor();
    int wiersz = 0, wierszy = 0, kolumna = 0, kolumn = 0;
    // Applies to every cell position in the selected rectangle, or to the caret's cell alone. A
    // merged cell covering several positions is set once per position it covers.
    kursor.selectedTableCells(&wiersz, &wierszy, &kolumna, &kolumn);
    if (wierszy <= 0) {
        const QTextTableCell komorka = t->cellAt(kursor);
        wiersz = komorka.row();
        kolumna = komorka.column();
        wierszy = kolumn = 1;
    }
    for (int w = wiersz; w < wiersz + wierszy; ++w) {
        for (int k = kolumna; k < kolumna + kolumn; ++k) {
            QTextTableCell komorka = t->cellAt(w, k);
            QTextTableCellFormat format = komorka.format().toTableCellFormat();
            format.setVerticalAlignment(wyrownanie);
            komorka.setFormat(format);
        }
    }
}

void TFormEdytorHTML::UstawLinieTabeli(bool widoczne)
{
    QTextTable* t = tabela();
    if (!t)
        return;
    QTextTableFormat format = t->format();
    format.setBorder(widoczne ? 1 : 0);
    format.setBorderStyle(widoczne ? QTextFrameFormat::BorderStyle_Solid
                                   : QTextFrameFormat::BorderStyle_None);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    t->setFormat(format);
    // Lines a cell was given of its own (as a table read from RTF has) go
    // with the table's.
    for (int w = 0; w < t->rows(); ++w) {
        for (int k = 0; k < t->columns(); ++k) {
            QTextTableCell komorka = t->cellAt(w, k);
            QTextTableCellFormat formatKomorki = komorka.format().toTableCellFormat();
            const QTextFrameFormat::BorderStyle styl =
                widoczne ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
            formatKomorki.setBorder(widoczne ? 1 : 0);
            formatKomorki.setBorderStyle(styl);
            formatKomorki.setBorderBrush(Qt::black);
            komorka.setFormat(formatKomorki);
        }
    }
    ustawPrzelacznikiTabeli();
}

void TFormEdytorHTML::UstawKolorKomorki(const QColor& kolor)
{
    QTextTable* t = tabela();
    if (!t)
        return;
    QTextTableCell komorka = t->cellAt(RichViewEdit1->textCursor());
    QTextTableCellFormat format = komorka.format().toTableCellFormat();
    format.setBackground(kolor);
    komorka.setFormat(format);
}

void TFormEdytorHTML::UstawSzerokoscTabeli(int procent)
{
    QTextTable* t = tabela();
    if (!t)
        return;
    QTextTableFormat format = t->format();
    // Clamped again to 5 to 100, the range the width dialog offers.
    format.setWidth(QTextLength(QTextLength::PercentageLength, std::clamp(procent, 5, 100)));
    t->setFormat(format);
}

// -- find and replace --------------------------------------------------------

TFormZnajdzZamien* TFormEdytorHTML::OknoZnajdz()
{
    // The find window is created on first use, parented to this dialog and reused afterwards, so
    // its search text stays between calls.
    if (!m_znajdz)
        m_znajdz = new TFormZnajdzZamien(this);
    return m_znajdz;
}

bool TFormEdytorHTML::Znajdz(const QString& tekst, QTextDocument::FindFlags flagi)
{
    QTextDocument* dokument = RichViewEdit1->document();
    // The search starts from the current cursor, so with a match selected it looks for the next
    // one.
    QTextCursor znaleziony = dokument->find(tekst, RichViewEdit1->textCursor(), flagi);
    // Once round: from the start again.
    if (znaleziony.isNull())
        znaleziony = dokument->find(tekst, 0, flagi);
    // Reports a miss only after the second search, from position 0, has also failed.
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
    return Znajdz(tekst, flagi);
}

int TFormEdytorHTML::ZamienWszystko(const QString& tekst, const QString& na,
                                    QTextDocument::FindFlags flagi)
{
    QTextDocument* dokument = RichViewEdit1->document();
    QTextCursor zmiany(dokument);
    zmiany.beginEditBlock();
    int ile = 0;
    QTextCursor znaleziony = dokument->find(tekst, 0, flagi);
    while (!znaleziony.isNull()) {
        znaleziony.insertText(na);
        ++ile;
        // The next search starts after the inserted text, so a replacement containing the search
        // text is not matched again: "a" replaced by "aa" ends.
        znaleziony = dokument->find(tekst, znaleziony.position(), flagi);
    }
    zmiany.endEditBlock();
    return ile;
}
