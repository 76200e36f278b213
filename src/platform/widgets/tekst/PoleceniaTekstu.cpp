/*
 * Builds a named set of QActions (editing, character format, paragraph, inserting, document
 * background and tables) over one QTextEdit, and runs their commands through the ZnakiTekstu,
 * AkapityTekstu, TabeleTekstu and WstawianieTekstu helpers. Each action is registered under its
 * object name by akcja(), and toolbars and menus fetch it through Akcja(). Its triggered signal is
 * bound by przypnij(), which runs the command, then lets the frame overlay make room, then
 * re-syncs every check and enabled state through Odswiez(), then gives focus back to the editor.
 * Odswiez() also runs whenever the caret or its character format changes, so the buttons always
 * reflect the text at the caret. Akcja() results are dereferenced without checks, so every action
 * must be built before anything looks it up, and the constructor calls Odswiez() only after all
 * five groups exist.
 */
#include "platform/widgets/tekst/PoleceniaTekstu.h"

#include "platform/CzytnikObrazow.h"
#include "platform/DialogService.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/tekst/AkapityTekstu.h"
#include "platform/widgets/tekst/OknoAkapitu.h"
#include "platform/widgets/tekst/OknoCzcionki.h"
#include "platform/widgets/tekst/OknoSymbolu.h"
#include "platform/widgets/tekst/OknoTabeli.h"
#include "platform/widgets/tekst/PrzyciskKoloru.h"
#include "platform/widgets/tekst/RamkiNaEkranie.h"
#include "platform/widgets/tekst/TabeleTekstu.h"
#include "platform/widgets/tekst/WstawianieTekstu.h"
#include "platform/widgets/tekst/ZnakiTekstu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

namespace
{

using ZnakiTekstu::Cecha;

// Logical size, in device-independent pixels, of the icons drawn here when the theme has none.
constexpr int RozmiarIkon = 20;

// Tries each name in the order given, and each one first plainly and then with "-symbolic",
// returning the first icon the theme has. With no match it returns a null QIcon, which callers
// test with isNull() before drawing a fallback icon.
QIcon ikona(const QStringList& nazwy)
{
    // Newer themes (Adwaita among them) have some tools only as "-symbolic".
    for (const QString& nazwa : nazwy) {
        for (const QString& wariant : {nazwa, QString(nazwa + QLatin1String("-symbolic"))})
            if (QIcon::hasThemeIcon(wariant))
                return QIcon::fromTheme(wariant);
    }
    return QIcon();
}

// The canvas is 40×40 physical pixels at a device pixel ratio of 2, so the painters below draw in
// 20×20 logical coordinates and stay sharp on high-DPI screens. The transparent fill leaves only
// the drawn shapes visible.
QPixmap plotno()
{
    QPixmap obraz(RozmiarIkon * 2, RozmiarIkon * 2);
    obraz.setDevicePixelRatio(2.0);
    obraz.fill(Qt::transparent);
    return obraz;
}

// Drawn icons for the tools no common theme has in plain form: a letter
// over a bar of the colour, or on it as a highlighter marks it.
QIcon ikonaKoloru(const QColor& kolor, bool wyroznienie)
{
    // The same painter draws two looks. The text-colour icon is an "A" with a colour bar beneath
    // it, and the highlighter icon is "ab" on a colour block.
    QPixmap obraz = plotno();
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // In highlighter mode the colour block must be filled before the letters so that the text is
    // painted on top of it.
    if (wyroznienie)
        p.fillRect(QRectF(2, 3, 16, 13), kolor);
    QFont czcionka;
    czcionka.setPixelSize(13);
    czcionka.setBold(true);
    p.setFont(czcionka);
    // The letters use the palette's button-text colour, so they match light and dark themes.
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    // The text box is 17 units tall for "ab" so it centres over the block. It is 15 units tall for
    // "A", which leaves room for the bar from y 15.5 to 19.
    p.drawText(QRectF(0, 0, RozmiarIkon, wyroznienie ? 17 : 15), Qt::AlignCenter,
               wyroznienie ? QStringLiteral("ab") : QStringLiteral("A"));
    // The bar comes after the text so it lies under the letter, not over it.
    if (!wyroznienie)
        p.fillRect(QRectF(3, 15.5, 14, 3.5), kolor);
    return QIcon(obraz);
}

// Three rows, each a dot at x 4.5 followed by a line from x 8.5 to 17.5. The rows sit at y 4.5, 10
// and 15.5 (4.5 + i × 5.5).
QIcon ikonaWypunktowania()
{
    const QColor kolor = QApplication::palette().color(QPalette::ButtonText);
    QPixmap obraz = plotno();
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 4.5 + i * 5.5;
        p.setPen(Qt::NoPen);
        p.setBrush(kolor);
        p.drawEllipse(QPointF(4.5, y), 1.8, 1.8);
        p.setPen(QPen(kolor, 1.6));
        p.drawLine(QPointF(8.5, y), QPointF(17.5, y));
    }
    return QIcon(obraz);
}

QIcon ikonaTabeli()
{
    const QColor kolor = QApplication::palette().color(QPalette::ButtonText);
    QPixmap obraz = plotno();
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ramka(2.5, 3.5, 15, 13);
    p.fillRect(QRectF(ramka.left(), ramka.top(), ramka.width(), 4),
               QColor(kolor.red(), kolor.green(), kolor.blue(), 70));
    p.setPen(QPen(kolor, 1.2));
    p.drawRect(ramka);
    p.drawLine(QPointF(ramka.left(), 7.5), QPointF(ramka.right(), 7.5));
    p.drawLine(QPointF(ramka.left(), 12), QPointF(ramka.right(), 12));
    p.drawLine(QPointF(7.5, ramka.top()), QPointF(7.5, ramka.bottom()));
    p.drawLine(QPointF(12.5, ramka.top()), QPointF(12.5, ramka.bottom()));
    return QIcon(obraz);
}

// A small form with OK and Anuluj. For OK the dialog, still holding the
// form's fields, so the caller can read them; none when cancelled.
std::unique_ptr<QDialog> zapytaj(QWidget* rodzic, const QString& tytul, QFormLayout* formularz)
{
    // The form layout is moved into the widget pola, so its fields become children of the dialog.
    // Returning the unique_ptr keeps those fields alive while the caller reads them. Returning
    // nullptr on cancel destroys the dialog and all its fields at once, so callers must not touch
    // the fields after a cancel.
    auto okno = std::make_unique<QDialog>(rodzic);
    okno->setWindowTitle(tytul);
    auto* przyciski =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, okno.get());
    // Only Cancel gets a Polish label; OK keeps Qt's default text.
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QObject::connect(przyciski, &QDialogButtonBox::accepted, okno.get(), &QDialog::accept);
    QObject::connect(przyciski, &QDialogButtonBox::rejected, okno.get(), &QDialog::reject);
    auto* uklad = new QVBoxLayout(okno.get());
    auto* pola = new QWidget(okno.get());
    pola->setLayout(formularz);
    uklad->addWidget(pola);
    uklad->addWidget(przyciski);
    // exec() blocks until the user closes the dialog. Anything other than Accepted, including
    // closing the window, counts as a cancel.
    if (okno->exec() != QDialog::Accepted)
        return nullptr;
    return okno;
}

// Returns an invalid QColor for a brush with no style, so callers can tell "no background" apart
// from a real colour. Before-and-after comparisons in the dialogs below depend on this.
QColor kolorPedzla(const QBrush& pedzel)
{
    return pedzel.style() == Qt::NoBrush ? QColor() : pedzel.color();
}

// The actions that Odswiez enables only while the caret is inside a table. AkcjaWstawTabele is not
// listed, so inserting a table stays available everywhere. Every name here must be created in
// zbudujTabele before Odswiez first runs.
const char* const AkcjeTabeli[] = {
    "AkcjaWierszPowyzej",    "AkcjaWierszPonizej",  "AkcjaKolumnaZLewej",   "AkcjaKolumnaZPrawej",
    "AkcjaUsunWiersze",      "AkcjaUsunKolumny",    "AkcjaUsunTabele",      "AkcjaScalKomorki",
    "AkcjaPodzielKomorke",   "AkcjaKomorkaDoGory",  "AkcjaKomorkaDoSrodka", "AkcjaKomorkaDoDolu",
    "AkcjaLinieTabeli",      "AkcjaKolorKomorki",   "AkcjaSzerokoscTabeli", "AkcjaZaznaczTabele",
    "AkcjaZaznaczKolumny",   "AkcjaZaznaczWiersze", "AkcjaZaznaczKomorke",  "AkcjaRamkiKomorek",
    "AkcjaWlasciwosciTabeli"};

} // namespace

// The editor is the QObject parent, so the commands are deleted together with it. RamkiNaEkranie
// is created on the same editor. The actions must all exist before the two signal connections and
// the first Odswiez(), because Odswiez looks many of them up by name.
PoleceniaTekstu::PoleceniaTekstu(QTextEdit* pole)
    : QObject(pole), m_pole(pole), m_ramki(new RamkiNaEkranie(pole))
{
    setObjectName(QStringLiteral("PoleceniaTekstu"));
    zbudujEdycje();
    zbudujCzcionke();
    zbudujAkapit();
    zbudujWstawianie();
    zbudujTabele();
    connect(pole, &QTextEdit::currentCharFormatChanged, this, &PoleceniaTekstu::Odswiez);
    connect(pole, &QTextEdit::cursorPositionChanged, this, &PoleceniaTekstu::Odswiez);
    Odswiez();
}

// The tooltip is the label without "...", so "Czcionka..." shows the tooltip "Czcionka". The
// object name is also the key in m_akcje, which lets toolbars and menus share one QAction, and
// with it one checked state, per command.
QAction* PoleceniaTekstu::akcja(const QString& nazwa, const QString& tekst,
                                const QStringList& ikony, bool przelacznik)
{
    auto* a = new QAction(ikona(ikony), tekst, this);
    a->setObjectName(nazwa);
    a->setCheckable(przelacznik);
    a->setToolTip(QString(tekst).remove(QStringLiteral("...")));
    m_akcje.insert(nazwa, a);
    return a;
}

// A lookup by object name. Code in this file dereferences the result unchecked, so every name it
// passes must already have been created by akcja().
QAction* PoleceniaTekstu::Akcja(const QString& nazwa) const
{
    return m_akcje.value(nazwa);
}

QWidget* PoleceniaTekstu::okno() const
{
    return m_pole->window();
}

// The order after the command matters. Room is made for the on-screen frames, then the buttons
// re-sync to the new format, then focus returns to the editor, which a click on a toolbar button
// may have taken away.
void PoleceniaTekstu::przypnij(const QString& nazwa, std::function<void()> polecenie)
{
    connect(Akcja(nazwa), &QAction::triggered, this, [this, polecenie] {
        polecenie();
        m_ramki->ZrobMiejsce();
        Odswiez();
        m_pole->setFocus();
    });
}

// The same follow-up as przypnij, for checkable actions. Qt flips the checked state before
// emitting triggered, so tak is the new state the user asked for.
void PoleceniaTekstu::przypnijPrzelacznik(const QString& nazwa, std::function<void(bool)> polecenie)
{
    connect(Akcja(nazwa), &QAction::triggered, this, [this, polecenie](bool tak) {
        polecenie(tak);
        m_ramki->ZrobMiejsce();
        Odswiez();
        m_pole->setFocus();
    });
}

void PoleceniaTekstu::ZrobMiejsceNaRamki()
{
    m_ramki->ZrobMiejsce();
}

// An explicit positive width wins. Otherwise it is the viewport width less 40, with a floor of
// 100. For example, a 600-pixel viewport gives 560 and a 120-pixel viewport gives 100.
int PoleceniaTekstu::szerokoscObrazow() const
{
    return m_szerokoscObrazow > 0 ? m_szerokoscObrazow
                                  : std::max(100, m_pole->viewport()->width() - 40);
}

// -- edit --------------------------------------------------------------------

void PoleceniaTekstu::zbudujEdycje()
{
    QTextEdit* pole = m_pole;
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
    akcja(QStringLiteral("AkcjaWielkieLitery"), QStringLiteral("WIELKIE LITERY"), {});
    akcja(QStringLiteral("AkcjaMaleLitery"), QStringLiteral("małe litery"), {});
    akcja(QStringLiteral("AkcjaJakWZdaniu"), QStringLiteral("Jak w zdaniu"), {});
    akcja(QStringLiteral("AkcjaZaznaczWszystko"), QStringLiteral("Zaznacz wszystko"),
          {QStringLiteral("edit-select-all")})
        ->setShortcut(QKeySequence::SelectAll);
    // Undo, redo, cut and copy start disabled and are then driven by the editor's availability
    // signals. Paste and select-all stay enabled.
    for (const char* a : {"AkcjaCofnij", "AkcjaPonow", "AkcjaWytnij", "AkcjaKopiuj"})
        Akcja(QLatin1String(a))->setEnabled(false);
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
    // Inserts only the clipboard's plain text at the caret, so none of the copied formatting comes
    // along. With no clipboard data, nothing is inserted.
    przypnij(QStringLiteral("AkcjaWklejTekst"), [pole] {
        if (const QMimeData* schowek = QApplication::clipboard()->mimeData())
            pole->textCursor().insertText(schowek->text());
    });
    using ZnakiTekstu::WielkoscLiter;
    // The three case actions differ only in the WielkoscLiter mode they pass for the selection.
    przypnij(QStringLiteral("AkcjaWielkieLitery"),
             [pole] { ZnakiTekstu::ZmienWielkoscLiter(pole, WielkoscLiter::Wielkie); });
    przypnij(QStringLiteral("AkcjaMaleLitery"),
             [pole] { ZnakiTekstu::ZmienWielkoscLiter(pole, WielkoscLiter::Male); });
    przypnij(QStringLiteral("AkcjaJakWZdaniu"),
             [pole] { ZnakiTekstu::ZmienWielkoscLiter(pole, WielkoscLiter::JakWZdaniu); });
    przypnij(QStringLiteral("AkcjaZaznaczWszystko"), [pole] { pole->selectAll(); });
}

// -- font --------------------------------------------------------------------

void PoleceniaTekstu::zbudujCzcionke()
{
    QTextEdit* pole = m_pole;
    akcja(QStringLiteral("AkcjaCzcionka"), QStringLiteral("Czcionka..."),
          {QStringLiteral("preferences-desktop-font"), QStringLiteral("font-select")});
    akcja(QStringLiteral("AkcjaCzcionkaZaawansowana"), QStringLiteral("Czcionka (zaawansowane)..."),
          {});
    przypnij(QStringLiteral("AkcjaCzcionkaZaawansowana"), [this] { CzcionkaZaawansowana(); });
    // Six character toggles, each stored as its action name, label, theme icon and the Cecha it
    // sets. Odswiez keeps a matching list to re-check them from the caret's format.
    const struct {
        const char* nazwa;
        const char* tekst;
        const char* ikona;
        Cecha cecha;
    } cechy[] = {
        {"AkcjaPogrubienie", "Pogrubienie", "format-text-bold", Cecha::Pogrubienie},
        {"AkcjaKursywa", "Kursywa", "format-text-italic", Cecha::Kursywa},
        {"AkcjaPodkreslenie", "Podkreślenie", "format-text-underline", Cecha::Podkreslenie},
        {"AkcjaPrzekreslenie", "Przekreślenie", "format-text-strikethrough", Cecha::Przekreslenie},
        {"AkcjaWersaliki", "Wersaliki", "", Cecha::Wersaliki},
        {"AkcjaNadkreslenie", "Nadkreślenie", "", Cecha::Nadkreslenie},
    };
    for (const auto& c : cechy) {
        akcja(QLatin1String(c.nazwa), QString::fromUtf8(c.tekst), {QLatin1String(c.ikona)}, true);
        const Cecha cecha = c.cecha;
        connect(Akcja(QLatin1String(c.nazwa)), &QAction::triggered, this, [this, cecha](bool tak) {
            // When m_styleRazem is set, bold, italic and underline are not applied one by one.
            // styl() rewrites all three, plus the bullet state, from the current checks. The other
            // three traits always go straight to UstawCeche.
            const bool zestaw = cecha == Cecha::Pogrubienie || cecha == Cecha::Kursywa ||
                                cecha == Cecha::Podkreslenie;
            if (m_styleRazem && zestaw)
                styl();
            else
                ZnakiTekstu::UstawCeche(m_pole, cecha, tak);
            Odswiez();
            m_pole->setFocus();
        });
    }
    // Only the first three traits get the platform's standard shortcuts; the rest are reached
    // through menus or buttons.
    Akcja(QStringLiteral("AkcjaPogrubienie"))->setShortcut(QKeySequence::Bold);
    Akcja(QStringLiteral("AkcjaKursywa"))->setShortcut(QKeySequence::Italic);
    Akcja(QStringLiteral("AkcjaPodkreslenie"))->setShortcut(QKeySequence::Underline);
    akcja(QStringLiteral("AkcjaZmniejsz"), QStringLiteral("Zmniejsz czcionkę"),
          {QStringLiteral("format-font-size-less")});
    akcja(QStringLiteral("AkcjaZwieksz"), QStringLiteral("Powiększ czcionkę"),
          {QStringLiteral("format-font-size-more")});
    akcja(QStringLiteral("AkcjaZmniejszO1"), QStringLiteral("Zmniejsz o 1 punkt"), {})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+[")));
    akcja(QStringLiteral("AkcjaZwiekszO1"), QStringLiteral("Powiększ o 1 punkt"), {})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+]")));
    akcja(QStringLiteral("AkcjaKolorTekstu"), QStringLiteral("Kolor tekstu..."), {});
    akcja(QStringLiteral("AkcjaKolorTla"), QStringLiteral("Kolor wyróżnienia..."),
          {QStringLiteral("format-text-highlight"), QStringLiteral("marker")});
    // Themes rarely ship a plain highlighter icon, so a drawn "ab" on yellow is used when neither
    // theme name exists.
    if (Akcja(QStringLiteral("AkcjaKolorTla"))->icon().isNull())
        Akcja(QStringLiteral("AkcjaKolorTla"))->setIcon(ikonaKoloru(QColor(255, 235, 0), true));
    akcja(QStringLiteral("AkcjaBezWyroznienia"), QStringLiteral("Bez wyróżnienia"), {});
    przypnij(QStringLiteral("AkcjaCzcionka"), [this] { Czcionka(); });
    // The four size steps share one helper. The second flag picks the direction and the third
    // picks the one-point step, as the action labels show.
    przypnij(QStringLiteral("AkcjaZmniejsz"),
             [pole] { ZnakiTekstu::ZmienRozmiar(pole, false, false); });
    przypnij(QStringLiteral("AkcjaZwieksz"),
             [pole] { ZnakiTekstu::ZmienRozmiar(pole, true, false); });
    przypnij(QStringLiteral("AkcjaZmniejszO1"),
             [pole] { ZnakiTekstu::ZmienRozmiar(pole, false, true); });
    przypnij(QStringLiteral("AkcjaZwiekszO1"),
             [pole] { ZnakiTekstu::ZmienRozmiar(pole, true, true); });
    przypnij(QStringLiteral("AkcjaKolorTekstu"), [this] { KolorTekstu(); });
    przypnij(QStringLiteral("AkcjaKolorTla"), [this] { KolorWyroznienia(); });
    // An invalid colour tells the helper to remove the highlight rather than set one.
    przypnij(QStringLiteral("AkcjaBezWyroznienia"),
             [pole] { ZnakiTekstu::UstawKolorTla(pole, QColor()); });
}

// All three weights are set explicitly, so an unchecked bold writes Normal and removes bold that
// is already there. The format merge and the list change share one edit block, so a single undo
// reverts both.
void PoleceniaTekstu::styl()
{
    // Read all four first: applying the style moves the actions to the new
    // format before the list is set.
    const bool pogrubienie = Akcja(QStringLiteral("AkcjaPogrubienie"))->isChecked();
    const bool kursywa = Akcja(QStringLiteral("AkcjaKursywa"))->isChecked();
    const bool podkreslenie = Akcja(QStringLiteral("AkcjaPodkreslenie"))->isChecked();
    const bool wypunktowanie = Akcja(QStringLiteral("AkcjaWypunktowanie"))->isChecked();
    QTextCharFormat format;
    format.setFontWeight(pogrubienie ? QFont::Bold : QFont::Normal);
    format.setFontItalic(kursywa);
    format.setFontUnderline(podkreslenie);
    QTextCursor kursor = m_pole->textCursor();
    kursor.beginEditBlock();
    ZnakiTekstu::polacz(m_pole, format);
    AkapityTekstu::UstawListe(m_pole, QTextListFormat::ListDisc, wypunktowanie);
    kursor.endEditBlock();
}

// The dialog opens on the font at the caret. On cancel ok stays false and the text is left
// untouched.
void PoleceniaTekstu::Czcionka()
{
    bool ok = false;
    const QFont wybrana =
        QFontDialog::getFont(&ok, m_pole->currentFont(), okno(), QStringLiteral("Czcionka"));
    if (ok)
        ZnakiTekstu::UstawFont(m_pole, wybrana);
}

void PoleceniaTekstu::CzcionkaZaawansowana()
{
    // The dialog gets the caret's whole character format along with the document's default font,
    // and on accept its result is merged over the selection rather than replacing it.
    OknoCzcionki dialog(m_pole->currentCharFormat(), m_pole->document()->defaultFont(), okno());
    if (dialog.exec() == QDialog::Accepted)
        ZnakiTekstu::polacz(m_pole, dialog.Format());
}

void PoleceniaTekstu::KolorTekstu()
{
    const QColor kolor =
        QColorDialog::getColor(m_pole->textColor(), okno(), QStringLiteral("Kolor tekstu"));
    if (kolor.isValid())
        ZnakiTekstu::UstawKolorTekstu(m_pole, kolor);
}

void PoleceniaTekstu::KolorWyroznienia()
{
    const QColor kolor =
        QColorDialog::getColor(Qt::yellow, okno(), QStringLiteral("Kolor wyróżnienia"));
    if (kolor.isValid())
        ZnakiTekstu::UstawKolorTla(m_pole, kolor);
}

// -- paragraph ---------------------------------------------------------------

void PoleceniaTekstu::zbudujAkapit()
{
    QTextEdit* pole = m_pole;
    akcja(QStringLiteral("AkcjaAkapit"), QStringLiteral("Akapit..."),
          {QStringLiteral("format-indent-more")});
    akcja(QStringLiteral("AkcjaRamkiAkapitu"), QStringLiteral("Obramowanie i cieniowanie..."), {});
    przypnij(QStringLiteral("AkcjaAkapit"), [this] { Akapit(false); });
    przypnij(QStringLiteral("AkcjaRamkiAkapitu"), [this] { Akapit(true); });
    // The alignment actions share an exclusive group, so checking one in Odswiez unchecks the
    // other three.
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
    // Each alignment is checkable, gets its shortcut and joins the group. Its value is copied into
    // the lambda so each action sets its own alignment.
    for (const auto& w : wyrownania) {
        QAction* a = akcja(QLatin1String(w.nazwa), QString::fromUtf8(w.tekst),
                           {QLatin1String(w.ikona)}, true);
        a->setShortcut(QKeySequence(QLatin1String(w.skrot)));
        wyrownanie->addAction(a);
        const Qt::Alignment strona = w.strona;
        przypnij(a->objectName(), [pole, strona] { AkapityTekstu::UstawWyrownanie(pole, strona); });
    }
    akcja(QStringLiteral("AkcjaWypunktowanie"), QStringLiteral("Wypunktowanie"),
          {QStringLiteral("format-list-unordered"), QStringLiteral("view-list-bullet")}, true);
    // The drawn bullet icon is used only when neither theme name resolved to an icon.
    if (Akcja(QStringLiteral("AkcjaWypunktowanie"))->icon().isNull())
        Akcja(QStringLiteral("AkcjaWypunktowanie"))->setIcon(ikonaWypunktowania());
    akcja(QStringLiteral("AkcjaNumerowanie"), QStringLiteral("Numerowanie"),
          {QStringLiteral("format-list-ordered"), QStringLiteral("view-list-ordered")}, true);
    // Bullets take the same combined-style path as bold, italic and underline when m_styleRazem is
    // set, so the four change together as one undoable step.
    connect(Akcja(QStringLiteral("AkcjaWypunktowanie")), &QAction::triggered, this,
            [this](bool tak) {
                if (m_styleRazem)
                    styl();
                else
                    AkapityTekstu::UstawListe(m_pole, QTextListFormat::ListDisc, tak);
                Odswiez();
                m_pole->setFocus();
            });
    przypnijPrzelacznik(QStringLiteral("AkcjaNumerowanie"), [pole](bool tak) {
        AkapityTekstu::UstawListe(pole, QTextListFormat::ListDecimal, tak);
    });
    akcja(QStringLiteral("AkcjaListy"), QStringLiteral("Wypunktowanie i numerowanie..."), {});
    przypnij(QStringLiteral("AkcjaListy"), [this] { Listy(); });
    akcja(QStringLiteral("AkcjaZawijanie"), QStringLiteral("Zawijanie wierszy"), {}, true);
    przypnijPrzelacznik(QStringLiteral("AkcjaZawijanie"),
                        [pole](bool tak) { AkapityTekstu::UstawZawijanie(pole, tak); });
    // The two plain steps move the list or indent level by one. The two first-line steps change
    // the first-line indent by 10 points, with 200 as the ceiling passed to the helper.
    const struct {
        const char* nazwa;
        const char* tekst;
        const char* ikona;
        int krok;
        bool wiersz;
    } wciecia[] = {
        {"AkcjaZmniejszWciecie", "Zmniejsz wcięcie", "format-indent-less", -1, false},
        {"AkcjaZwiekszWciecie", "Zwiększ wcięcie", "format-indent-more", 1, false},
        {"AkcjaZmniejszWciecieWiersza", "Zmniejsz wcięcie pierwszego wiersza", "format-indent-less",
         -10, true},
        {"AkcjaZwiekszWciecieWiersza", "Zwiększ wcięcie pierwszego wiersza", "format-indent-more",
         10, true},
    };
    for (const auto& w : wciecia) {
        akcja(QLatin1String(w.nazwa), QString::fromUtf8(w.tekst), {QLatin1String(w.ikona)});
        const int krok = w.krok;
        if (w.wiersz)
            przypnij(QLatin1String(w.nazwa),
                     [pole, krok] { AkapityTekstu::ZmienWciecieWiersza(pole, krok, 200); });
        else
            przypnij(QLatin1String(w.nazwa),
                     [pole, krok] { AkapityTekstu::ZmienPoziom(pole, krok); });
    }
    // Three exclusive line spacings, given as percentages (100, 150 and 200). Odswiez maps the
    // paragraph's actual percentage back onto one of these checks.
    auto* interlinie = new QActionGroup(this);
    for (const auto& [nazwa, tekst, procent] :
         {std::tuple{"AkcjaInterlinia1", "Interlinia 1", 100},
          std::tuple{"AkcjaInterlinia15", "Interlinia 1,5", 150},
          std::tuple{"AkcjaInterlinia2", "Interlinia 2", 200}}) {
        QAction* a = akcja(QLatin1String(nazwa), QLatin1String(tekst), {}, true);
        interlinie->addAction(a);
        const int wartosc = procent;
        przypnij(a->objectName(),
                 [pole, wartosc] { AkapityTekstu::UstawInterlinie(pole, wartosc); });
    }
    akcja(QStringLiteral("AkcjaKolorAkapitu"), QStringLiteral("Kolor tła akapitu..."), {});
    przypnij(QStringLiteral("AkcjaKolorAkapitu"), [this] { KolorAkapitu(); });
}

void PoleceniaTekstu::Akapit(bool ramki)
{
    // The paragraph format and background are read before the dialog opens, so they serve as the
    // baseline for the comparisons after it closes.
    const QTextBlockFormat format = m_pole->textCursor().blockFormat();
    const QColor tlo = kolorPedzla(format.background());
    OknoAkapitu dialog(AkapityTekstu::akapit(format), AkapityTekstu::ramki(format), tlo, okno());
    dialog.PokazStrone(ramki ? OknoAkapitu::ObramowanieICieniowanie : OknoAkapitu::WcieciaIOdstepy);
    // The dialog has one width for all lines: lines of different widths
    // keep them unless the lines are changed here.
    const AkapityTekstu::Ramki pokazane = dialog.Ramki();
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextCursor kursor = m_pole->textCursor();
    // Everything the dialog changes goes into one edit block and so is undone in one step. The
    // background is written only when it differs from the colour the dialog was shown.
    kursor.beginEditBlock();
    AkapityTekstu::UstawAkapit(m_pole, dialog.Akapit());
    if (!(dialog.Ramki() == pokazane))
        AkapityTekstu::UstawRamki(m_pole, dialog.Ramki());
    if (dialog.Tlo() != tlo)
        AkapityTekstu::UstawKolorTla(m_pole, dialog.Tlo());
    kursor.endEditBlock();
}

void PoleceniaTekstu::Listy()
{
    using S = QTextListFormat::Style;
    // Index 0 ("Brak") means "no list". The order of this list is also the index order of the
    // combo box below.
    const QList<std::pair<QString, S>> style = {
        {QStringLiteral("Brak"), S::ListStyleUndefined},
        {QStringLiteral("• Kropki"), S::ListDisc},
        {QStringLiteral("○ Kółka"), S::ListCircle},
        {QStringLiteral("■ Kwadraty"), S::ListSquare},
        {QStringLiteral("1. 2. 3."), S::ListDecimal},
        {QStringLiteral("a. b. c."), S::ListLowerAlpha},
        {QStringLiteral("A. B. C."), S::ListUpperAlpha},
        {QStringLiteral("i. ii. iii."), S::ListLowerRoman},
        {QStringLiteral("I. II. III."), S::ListUpperRoman},
    };
    auto* wybor = new QComboBox;
    wybor->setObjectName(QStringLiteral("ComboBoxLista"));
    const QTextList* lista = m_pole->textCursor().currentList();
    // The combo box starts on its first item ("Brak") and moves only if the caret's list has one
    // of these styles. A caret outside any list therefore opens on "Brak".
    for (const auto& [tekst, styl] : style) {
        wybor->addItem(tekst);
        if (lista && lista->format().style() == styl)
            wybor->setCurrentIndex(wybor->count() - 1);
    }
    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Styl listy:"), wybor);
    const auto dialog = zapytaj(okno(), QStringLiteral("Wypunktowanie i numerowanie"), formularz);
    // dialog must stay alive while wybor is read, because wybor is owned by the dialog.
    if (!dialog)
        return;
    const S styl = style.value(wybor->currentIndex()).second;
    // Choosing "Brak" switches the disc list off, which removes the paragraphs from their list.
    // Any other choice restyles the list.
    if (styl == S::ListStyleUndefined)
        AkapityTekstu::UstawListe(m_pole, S::ListDisc, false);
    else
        AkapityTekstu::UstawStylListy(m_pole, styl);
}

void PoleceniaTekstu::KolorAkapitu()
{
    const QColor teraz = kolorPedzla(m_pole->textCursor().blockFormat().background());
    // A paragraph with no background opens the picker on light grey (230, 230, 230). A cancelled
    // picker returns an invalid colour, so nothing changes.
    const QColor kolor = QColorDialog::getColor(teraz.isValid() ? teraz : QColor(230, 230, 230),
                                                okno(), QStringLiteral("Kolor tła akapitu"));
    if (kolor.isValid())
        AkapityTekstu::UstawKolorTla(m_pole, kolor);
}

// -- insert and format ---------------------------------------------------------

void PoleceniaTekstu::zbudujWstawianie()
{
    QTextEdit* pole = m_pole;
    akcja(QStringLiteral("AkcjaPlik"), QStringLiteral("Plik..."), {QStringLiteral("insert-text")});
    akcja(QStringLiteral("AkcjaObraz"), QStringLiteral("Obraz..."),
          {QStringLiteral("insert-image")});
    akcja(QStringLiteral("AkcjaRozmiarObrazu"), QStringLiteral("Rozmiar obrazu..."), {});
    akcja(QStringLiteral("AkcjaLiniaPozioma"), QStringLiteral("Linia pozioma"),
          {QStringLiteral("insert-horizontal-rule")});
    akcja(QStringLiteral("AkcjaHiperlacze"), QStringLiteral("Hiperłącze..."),
          {QStringLiteral("insert-link")})
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    akcja(
        QStringLiteral("AkcjaSymbol"), QStringLiteral("Symbol..."),
        {QStringLiteral("insert-special-character"), QStringLiteral("accessories-character-map")});
    // Every insert action goes through przypnij, so the buttons re-sync and focus returns after
    // each insertion.
    przypnij(QStringLiteral("AkcjaPlik"), [this] { WstawPlik(); });
    przypnij(QStringLiteral("AkcjaObraz"), [this] { WstawObraz(); });
    przypnij(QStringLiteral("AkcjaRozmiarObrazu"), [this] { RozmiarObrazu(); });
    przypnij(QStringLiteral("AkcjaLiniaPozioma"),
             [pole] { AkapityTekstu::WstawLiniePozioma(pole); });
    przypnij(QStringLiteral("AkcjaHiperlacze"), [this] { Hiperlacze(); });
    przypnij(QStringLiteral("AkcjaSymbol"), [this] { WstawSymbol(); });

    akcja(QStringLiteral("AkcjaTlo"), QStringLiteral("Tło..."), {});
    akcja(QStringLiteral("AkcjaKolorDokumentu"), QStringLiteral("Kolor tła..."), {});
    akcja(QStringLiteral("AkcjaKolorWypelnienia"), QStringLiteral("Kolor wypełnienia..."),
          {QStringLiteral("color-fill"), QStringLiteral("fill-color")});
    akcja(QStringLiteral("AkcjaWlasciwosci"), QStringLiteral("Właściwości..."),
          {QStringLiteral("document-properties")});
    przypnij(QStringLiteral("AkcjaTlo"), [this] { ObrazTla(); });
    przypnij(QStringLiteral("AkcjaKolorDokumentu"), [this] { KolorDokumentu(); });
    przypnij(QStringLiteral("AkcjaKolorWypelnienia"), [this] { KolorWypelnienia(); });
    przypnij(QStringLiteral("AkcjaWlasciwosci"), [this] { Wlasciwosci(); });
}

void PoleceniaTekstu::WstawObraz()
{
    // An empty result means the user cancelled the file dialog, and nothing is inserted.
    const QString wybrany = dialogs().openFileName(
        QStringLiteral("Wstaw obraz"),
        QStringLiteral("Obrazy|*.png;*.jpg;*.jpeg;*.gif;*.bmp|Wszystkie pliki|*.*"));
    if (!wybrany.isEmpty())
        WstawObrazZPliku(wybrany);
}

bool PoleceniaTekstu::WstawObrazZPliku(const QString& plik)
{
    QString blad;
    // The inserted picture is limited to szerokoscObrazow(). On failure the message shows both the
    // file path and the helper's error text, and focus is not moved.
    if (!WstawianieTekstu::WstawObrazZPliku(m_pole, plik, szerokoscObrazow(), &blad)) {
        dialogs().message(QStringLiteral("Nie można wczytać obrazu z pliku:\n\n") + plik +
                          QStringLiteral("\n\n") + blad);
        return false;
    }
    m_pole->setFocus();
    return true;
}

void PoleceniaTekstu::RozmiarObrazu()
{
    // The command acts only on a picture at the caret; otherwise it explains and stops.
    if (!WstawianieTekstu::jestObrazPrzyKursorze(m_pole)) {
        dialogs().message(QStringLiteral("Zaznacz obraz, którego rozmiar chcesz zmienić."));
        return;
    }
    bool ok = false;
    // The prompt starts at 200 pixels, with a minimum of 8 and a maximum of szerokoscObrazow(),
    // but never below 8. With a 600-pixel viewport the allowed range is 8 to 560.
    const int szerokosc = QInputDialog::getInt(okno(), QStringLiteral("Rozmiar obrazu"),
                                               QStringLiteral("Szerokość obrazu w pikselach:"), 200,
                                               8, std::max(8, szerokoscObrazow()), 1, &ok);
    if (ok)
        WstawianieTekstu::UstawSzerokoscObrazu(m_pole, szerokosc);
}

void PoleceniaTekstu::WstawPlik()
{
    const QString plik = dialogs().openFileName(
        QStringLiteral("Wstaw plik"),
        QStringLiteral("Pliki RTF i tekstowe|*.rtf;*.rvf;*.txt|Wszystkie pliki|*.*"));
    QString blad;
    // A cancelled dialog gives an empty name and skips the insert. Only a failed insert shows a
    // message, and the message is the helper's error text.
    if (!plik.isEmpty() && !WstawianieTekstu::WstawPlik(m_pole, plik, &blad))
        dialogs().message(blad);
}

void PoleceniaTekstu::WstawSymbol()
{
    OknoSymbolu dialog(m_pole->currentFont(), okno());
    // An accepted dialog with no symbol chosen inserts nothing. The symbol takes the format at the
    // caret.
    if (dialog.exec() == QDialog::Accepted && !dialog.Wybrany().isEmpty())
        m_pole->textCursor().insertText(dialog.Wybrany());
}

void PoleceniaTekstu::Hiperlacze()
{
    // The text field starts from the selection and the address from the link at the caret, so an
    // existing link opens ready to edit. The address is trimmed before it is stored.
    auto* tekst = new QLineEdit(m_pole->textCursor().selectedText());
    auto* adres = new QLineEdit(m_pole->currentCharFormat().anchorHref());
    adres->setPlaceholderText(QStringLiteral("https://"));
    adres->setMinimumWidth(320);
    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Tekst:"), tekst);
    formularz->addRow(QStringLiteral("Adres:"), adres);
    if (const auto dialog = zapytaj(okno(), QStringLiteral("Hiperłącze"), formularz))
        WstawianieTekstu::WstawHiperlacze(m_pole, tekst->text(), adres->text().trimmed());
}

void PoleceniaTekstu::UstawKolorDokumentu(const QColor& kolor)
{
    // The colour is set on the document's root frame, so it lies behind all the text. An invalid
    // colour clears the background instead of setting one.
    QTextFrame* ramka = m_pole->document()->rootFrame();
    QTextCursor kursor = m_pole->textCursor();
    // The edit block puts the root-frame change on the editor's undo stack as one step.
    kursor.beginEditBlock();
    QTextFrameFormat format = ramka->frameFormat();
    if (kolor.isValid())
        format.setBackground(kolor);
    else
        format.clearBackground();
    ramka->setFrameFormat(format);
    kursor.endEditBlock();
}

// A picture tiled behind the whole text, as word processors put it behind
// the page; a letterhead's band shows it behind its lines.
void PoleceniaTekstu::ObrazTla()
{
    const QString plik = dialogs().openFileName(
        QStringLiteral("Tło"),
        QStringLiteral("Obrazy|*.png;*.jpg;*.jpeg;*.gif;*.bmp|Wszystkie pliki|*.*"));
    if (plik.isEmpty())
        return;
    // A scan larger than a saved template keeps is read smaller at once, so
    // the background shown is the one saved and read again.
    const WczytanyObraz wczytany =
        WczytajObraz(plik, QSize(RtfMaxBackgroundPixels, RtfMaxBackgroundPixels));
    if (wczytany.obraz.isNull()) {
        dialogs().message(QStringLiteral("Nie można wczytać obrazu z pliku:\n\n") + plik +
                          QStringLiteral("\n\n") + wczytany.blad);
        return;
    }
    const QImage& obraz = wczytany.obraz;
    QTextFrame* ramka = m_pole->document()->rootFrame();
    QTextCursor kursor = m_pole->textCursor();
    kursor.beginEditBlock();
    QTextFrameFormat format = ramka->frameFormat();
    // The image becomes the root frame's brush, which a textured brush tiles across the whole
    // frame. A solid background colour set earlier is replaced by it.
    format.setBackground(QBrush(obraz));
    ramka->setFrameFormat(format);
    kursor.endEditBlock();
}

void PoleceniaTekstu::KolorDokumentu()
{
    // A root frame with no background opens the picker on white.
    const QColor teraz = kolorPedzla(m_pole->document()->rootFrame()->frameFormat().background());
    const QColor kolor = QColorDialog::getColor(teraz.isValid() ? teraz : QColor(Qt::white), okno(),
                                                QStringLiteral("Kolor tła"));
    if (kolor.isValid())
        UstawKolorDokumentu(kolor == QColor(Qt::white) ? QColor() : kolor);
}

void PoleceniaTekstu::KolorWypelnienia()
{
    // The target indices are 0 for text, 1 for paragraph, 2 for cell and 3 for table. The last two
    // exist only when the caret is inside a table.
    const bool wTabeli = TabeleTekstu::tabela(m_pole) != nullptr;
    auto* cel = new QComboBox;
    cel->setObjectName(QStringLiteral("ComboBoxCel"));
    cel->addItems({QStringLiteral("Tekst"), QStringLiteral("Akapit")});
    if (wTabeli)
        cel->addItems({QStringLiteral("Komórka"), QStringLiteral("Tabela")});
    // Inside a table the target starts on the cell. Elsewhere it starts on the text when there is
    // a selection and on the paragraph when there is not.
    cel->setCurrentIndex(wTabeli ? 2 : m_pole->textCursor().hasSelection() ? 0 : 1);
    auto* kolor =
        new PrzyciskKoloru(QColor(230, 230, 230), QStringLiteral("Kolor wypełnienia"), nullptr);
    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Zastosuj do:"), cel);
    formularz->addRow(QStringLiteral("Kolor:"), kolor);
    const auto dialog = zapytaj(okno(), QStringLiteral("Kolor wypełnienia"), formularz);
    if (!dialog)
        return;
    // Index 3 is reachable only inside a table, so the default branch handles the table case.
    switch (cel->currentIndex()) {
    case 0:
        ZnakiTekstu::UstawKolorTla(m_pole, kolor->Kolor());
        break;
    case 1:
        AkapityTekstu::UstawKolorTla(m_pole, kolor->Kolor());
        break;
    case 2:
        TabeleTekstu::UstawKolorKomorki(m_pole, kolor->Kolor());
        break;
    default:
        TabeleTekstu::UstawKolorTabeli(m_pole, kolor->Kolor());
    }
}

void PoleceniaTekstu::Wlasciwosci()
{
    // Of what is at the caret: a picture, a table, or the paragraph.
    if (WstawianieTekstu::jestObrazPrzyKursorze(m_pole))
        RozmiarObrazu();
    else if (TabeleTekstu::tabela(m_pole))
        WlasciwosciTabeli(false);
    else
        Akapit(false);
}

// -- table -------------------------------------------------------------------

void PoleceniaTekstu::zbudujTabele()
{
    QTextEdit* pole = m_pole;
    akcja(QStringLiteral("AkcjaWstawTabele"), QStringLiteral("Wstaw tabelę..."),
          {QStringLiteral("insert-table"), QStringLiteral("x-office-spreadsheet")});
    // The drawn grid icon is used only when neither theme name has an icon. PrzyciskTabeli copies
    // whatever icon this action ends up with.
    if (Akcja(QStringLiteral("AkcjaWstawTabele"))->icon().isNull())
        Akcja(QStringLiteral("AkcjaWstawTabele"))->setIcon(ikonaTabeli());
    przypnij(QStringLiteral("AkcjaWstawTabele"), [this] { WstawTabele(); });
    using namespace TabeleTekstu;
    // Each entry pairs an action name and label with its command. Every command runs through
    // przypnij, and every name except AkcjaWstawTabele must also appear in AkcjeTabeli to be
    // disabled outside tables.
    const struct {
        const char* nazwa;
        const char* tekst;
        std::function<void()> polecenie;
    } tabelowe[] = {
        {"AkcjaWierszPowyzej", "Wstaw wiersz powyżej", [pole] { WstawWiersz(pole, false); }},
        {"AkcjaWierszPonizej", "Wstaw wiersz poniżej", [pole] { WstawWiersz(pole, true); }},
        {"AkcjaKolumnaZLewej", "Wstaw kolumnę z lewej", [pole] { WstawKolumne(pole, false); }},
        {"AkcjaKolumnaZPrawej", "Wstaw kolumnę z prawej", [pole] { WstawKolumne(pole, true); }},
        {"AkcjaUsunWiersze", "Usuń wiersze", [pole] { UsunWiersze(pole); }},
        {"AkcjaUsunKolumny", "Usuń kolumny", [pole] { UsunKolumny(pole); }},
        {"AkcjaUsunTabele", "Usuń tabelę", [pole] { UsunTabele(pole); }},
        {"AkcjaZaznaczTabele", "Zaznacz tabelę", [pole] { ZaznaczWTabeli(pole, Zaznacz::Tabela); }},
        {"AkcjaZaznaczKolumny", "Zaznacz kolumny",
         [pole] { ZaznaczWTabeli(pole, Zaznacz::Kolumny); }},
        {"AkcjaZaznaczWiersze", "Zaznacz wiersze",
         [pole] { ZaznaczWTabeli(pole, Zaznacz::Wiersze); }},
        {"AkcjaZaznaczKomorke", "Zaznacz komórkę",
         [pole] { ZaznaczWTabeli(pole, Zaznacz::Komorka); }},
        {"AkcjaScalKomorki", "Scal komórki", [pole] { ScalKomorki(pole); }},
        {"AkcjaPodzielKomorke", "Podziel komórkę", [pole] { PodzielKomorke(pole); }},
        {"AkcjaKomorkaDoGory", "Do góry komórki", [pole] { WyrownajWKomorce(pole, Qt::AlignTop); }},
        {"AkcjaKomorkaDoSrodka", "Do środka komórki",
         [pole] { WyrownajWKomorce(pole, Qt::AlignVCenter); }},
        {"AkcjaKomorkaDoDolu", "Do dołu komórki",
         [pole] { WyrownajWKomorce(pole, Qt::AlignBottom); }},
        {"AkcjaRamkiKomorek", "Obramowanie komórek...", [this] { WlasciwosciTabeli(true); }},
        {"AkcjaKolorKomorki", "Kolor tła komórki...", [this] { KolorKomorki(); }},
        {"AkcjaSzerokoscTabeli", "Szerokość tabeli...", [this] { SzerokoscTabeli(); }},
        {"AkcjaWlasciwosciTabeli", "Właściwości tabeli...", [this] { WlasciwosciTabeli(false); }},
    };
    for (const auto& t : tabelowe) {
        akcja(QLatin1String(t.nazwa), QString::fromUtf8(t.tekst), {});
        przypnij(QLatin1String(t.nazwa), t.polecenie);
    }
    // Grid lines are a checkable action. Odswiez checks it from whether the current table's border
    // is above zero.
    akcja(QStringLiteral("AkcjaLinieTabeli"), QStringLiteral("Linie siatki"), {}, true);
    przypnijPrzelacznik(QStringLiteral("AkcjaLinieTabeli"),
                        [pole](bool tak) { UstawLinieTabeli(pole, tak); });
}

void PoleceniaTekstu::WstawTabele()
{
    // The dialog starts from the values in the popup's spin boxes once PrzyciskTabeli has created
    // them, and from 2×2 before that.
    auto* wiersze = new QSpinBox;
    // Both counts are limited to 1 up to NajwiecejWierszy for rows and NajwiecejKolumn for
    // columns, the same limits the popup uses.
    wiersze->setRange(1, NajwiecejWierszy);
    wiersze->setValue(m_wiersze ? m_wiersze->value() : 2);
    auto* kolumny = new QSpinBox;
    kolumny->setRange(1, NajwiecejKolumn);
    kolumny->setValue(m_kolumny ? m_kolumny->value() : 2);
    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Wiersze:"), wiersze);
    formularz->addRow(QStringLiteral("Kolumny:"), kolumny);
    if (const auto dialog = zapytaj(okno(), QStringLiteral("Wstaw tabelę"), formularz))
        TabeleTekstu::WstawTabele(m_pole, wiersze->value(), kolumny->value());
}

// Builds a toolbar button that opens a popup with row and column spin boxes and an insert button
// right away. The popup's spin boxes are stored in m_wiersze and m_kolumny, so a second call
// points those members at the newest button's boxes.
QToolButton* PoleceniaTekstu::PrzyciskTabeli(QWidget* rodzic)
{
    auto* przycisk = new QToolButton(rodzic);
    przycisk->setObjectName(QStringLiteral("ToolButtonTabela"));
    przycisk->setIcon(Akcja(QStringLiteral("AkcjaWstawTabele"))->icon());
    przycisk->setText(QStringLiteral("Wstaw tabelę"));
    przycisk->setToolTip(QStringLiteral("Wstaw tabelę"));
    przycisk->setAutoRaise(true);
    przycisk->setFocusPolicy(Qt::NoFocus);
    przycisk->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(przycisk);
    menu->setObjectName(QStringLiteral("PopupMenuTabela"));
    auto* panel = new QWidget(menu);
    m_wiersze = new QSpinBox(panel);
    m_wiersze->setObjectName(QStringLiteral("SpinBoxWiersze"));
    m_wiersze->setRange(1, NajwiecejWierszy);
    m_wiersze->setValue(2);
    m_kolumny = new QSpinBox(panel);
    m_kolumny->setObjectName(QStringLiteral("SpinBoxKolumny"));
    m_kolumny->setRange(1, NajwiecejKolumn);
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
    // A QWidgetAction lets the spin-box panel sit directly inside the menu instead of as a menu
    // item.
    auto* pole = new QWidgetAction(menu);
    pole->setDefaultWidget(panel);
    menu->addAction(pole);
    przycisk->setMenu(menu);
    // The menu is closed before inserting so the popup does not stay open over the new table. The
    // rest mirrors przypnij, without the frame step.
    connect(wstaw, &QPushButton::clicked, this, [this, menu] {
        menu->close();
        TabeleTekstu::WstawTabele(m_pole, m_wiersze->value(), m_kolumny->value());
        Odswiez();
        m_pole->setFocus();
    });
    return przycisk;
}

void PoleceniaTekstu::KolorKomorki()
{
    // The cell picker always opens on white, not on the cell's current colour.
    const QColor kolor =
        QColorDialog::getColor(Qt::white, okno(), QStringLiteral("Kolor tła komórki"));
    if (kolor.isValid())
        TabeleTekstu::UstawKolorKomorki(m_pole, kolor);
}

void PoleceniaTekstu::SzerokoscTabeli()
{
    bool ok = false;
    // The prompt starts from the current table's width as a percentage of the page, with a range
    // of 5 to 100 in steps of 5. The action is disabled outside tables by Odswiez.
    const int procent = QInputDialog::getInt(
        okno(), QStringLiteral("Szerokość tabeli"),
        QStringLiteral("Szerokość tabeli w procentach szerokości strony:"),
        TabeleTekstu::wlasciwosci(TabeleTekstu::tabela(m_pole)).szerokosc, 5, 100, 5, &ok);
    if (ok)
        TabeleTekstu::UstawSzerokoscTabeli(m_pole, procent);
}

void PoleceniaTekstu::WlasciwosciTabeli(bool komorki)
{
    // The command is silently ignored when the caret is not inside a table.
    const QTextTable* t = TabeleTekstu::tabela(m_pole);
    if (!t)
        return;
    // The cell lines and the caret cell's background are read before the dialog, so that after it
    // only what the user changed is written back.
    const TabeleTekstu::RamkiKomorki ramki = TabeleTekstu::ramkiKomorki(m_pole);
    const QColor tlo = kolorPedzla(t->cellAt(m_pole->textCursor()).format().background());
    OknoTabeli dialog(TabeleTekstu::wlasciwosci(t), ramki, tlo, okno());
    dialog.PokazStrone(komorki ? OknoTabeli::Komorki : OknoTabeli::Tabela);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The table properties, cell lines and cell colour share one edit block, so a single undo
    // reverts the whole dialog.
    QTextCursor kursor = m_pole->textCursor();
    kursor.beginEditBlock();
    TabeleTekstu::UstawWlasciwosci(m_pole, dialog.Wlasciwosci());
    // Cells keep the table's lines unless their own were changed here.
    if (!(dialog.RamkiKomorki() == ramki))
        TabeleTekstu::UstawRamkiKomorek(m_pole, dialog.RamkiKomorki());
    if (dialog.TloKomorki() != tlo)
        TabeleTekstu::UstawKolorKomorki(m_pole, dialog.TloKomorki());
    kursor.endEditBlock();
}

// -- following the caret -----------------------------------------------------

void PoleceniaTekstu::odswiezKolorTekstu()
{
    const QTextCharFormat znaki = m_pole->currentCharFormat();
    QColor kolor = znaki.foreground().color();
    // Text with no explicit colour shows in the palette's text colour, so the icon's bar shows
    // that colour instead of the empty brush's.
    if (znaki.foreground().style() == Qt::NoBrush)
        kolor = m_pole->palette().color(QPalette::Text);
    Akcja(QStringLiteral("AkcjaKolorTekstu"))->setIcon(ikonaKoloru(kolor, false));
}

void PoleceniaTekstu::Odswiez()
{
    // The character toggles are re-checked from the caret's format, using the same six traits that
    // zbudujCzcionke builds.
    const QTextCharFormat znaki = m_pole->currentCharFormat();
    const struct {
        const char* nazwa;
        Cecha cecha;
    } cechy[] = {
        {"AkcjaPogrubienie", Cecha::Pogrubienie},   {"AkcjaKursywa", Cecha::Kursywa},
        {"AkcjaPodkreslenie", Cecha::Podkreslenie}, {"AkcjaPrzekreslenie", Cecha::Przekreslenie},
        {"AkcjaWersaliki", Cecha::Wersaliki},       {"AkcjaNadkreslenie", Cecha::Nadkreslenie}};
    for (const auto& c : cechy)
        Akcja(QLatin1String(c.nazwa))->setChecked(ZnakiTekstu::cecha(znaki, c.cecha));
    odswiezKolorTekstu();

    const QTextCursor kursor = m_pole->textCursor();
    const QTextBlockFormat akapit = kursor.blockFormat();
    Qt::Alignment strona = AkapityTekstu::wyrownanie(akapit);
    // A window without justify shows such a paragraph as left.
    if (strona == Qt::AlignJustify &&
        Akcja(QStringLiteral("AkcjaWyjustuj"))->associatedObjects().isEmpty())
        strona = Qt::AlignLeft;
    const char* wyrownanie = strona == Qt::AlignHCenter   ? "AkcjaDoSrodka"
                             : strona == Qt::AlignRight   ? "AkcjaDoPrawej"
                             : strona == Qt::AlignJustify ? "AkcjaWyjustuj"
                                                          : "AkcjaDoLewej";
    // Checking the one matching action is enough, because the exclusive group unchecks the other
    // three.
    Akcja(QLatin1String(wyrownanie))->setChecked(true);
    const QTextList* lista = kursor.currentList();
    // Outside a list both list toggles end up unchecked. Inside one, the style decides whether it
    // counts as bullets or as numbering.
    const QTextListFormat::Style styl = lista ? lista->format().style() : QTextListFormat::Style();
    Akcja(QStringLiteral("AkcjaWypunktowanie"))
        ->setChecked(lista && AkapityTekstu::jestWypunktowanie(styl));
    Akcja(QStringLiteral("AkcjaNumerowanie"))
        ->setChecked(lista && !AkapityTekstu::jestWypunktowanie(styl));
    const int procent = AkapityTekstu::interlinia(akapit);
    // Each spacing range maps to the nearest choice. For example, 120% checks 1, 140% checks 1,5,
    // and 180% checks 2.
    Akcja(QStringLiteral("AkcjaInterlinia1"))->setChecked(procent < 125);
    Akcja(QStringLiteral("AkcjaInterlinia15"))->setChecked(procent >= 125 && procent < 175);
    Akcja(QStringLiteral("AkcjaInterlinia2"))->setChecked(procent >= 175);
    // Wrapping shows as on unless the paragraph is set to non-breakable lines.
    Akcja(QStringLiteral("AkcjaZawijanie"))->setChecked(!akapit.nonBreakableLines());

    const QTextTable* tabela = kursor.currentTable();
    // Table actions are enabled only with the caret in a table. Outside one, the grid-lines check
    // keeps its last state, because it is only disabled.
    for (const char* a : AkcjeTabeli)
        Akcja(QLatin1String(a))->setEnabled(tabela != nullptr);
    if (tabela)
        Akcja(QStringLiteral("AkcjaLinieTabeli"))->setChecked(tabela->format().border() > 0);
    // Emitted after every state is set, so listeners such as the toolbar read final values.
    Q_EMIT odswiezono();
}
