/*
 * A formatting toolbar bound to one QTextEdit that must exist when the bar is built. The
 * constructor adds the font pickers, then the buttons, so they appear in that order; each button
 * tries theme icons and falls back to one drawn here. Every action writes a char or block format
 * into the editor's cursor and gives focus back to the editor. OdswiezPrzyciski works the other
 * way: on each cursor move or char-format change it sets the buttons and pickers from the cursor's
 * format. Inserted pictures are stored as resources of the editor's document.
 */
#include "examinations/PasekFormatowania.h"

#include "platform/DialogService.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QIcon>
#include <QImageReader>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace
{

// Converts pixels to points at 96 pixels and 72 points per inch: a 40 px indent is 30 pt.
constexpr double PunktyNaPiksel = 72.0 / 96.0;
// Edge of every icon in logical pixels; the drawn icons are painted at twice this size.
constexpr int RozmiarIkony = 20;

// Tries each name in turn, the plain name before its "-symbolic" form, and returns a null icon
// when none exists; callers test isNull to put a drawn icon in its place.
QIcon ikonaMotywu(const QStringList& nazwy)
{
    // Newer themes (Adwaita among them) draw these tools only as "-symbolic".
    for (const QString& nazwa : nazwy) {
        for (const QString& wariant : {nazwa, QString(nazwa + QLatin1String("-symbolic"))})
            if (QIcon::hasThemeIcon(wariant))
                return QIcon::fromTheme(wariant);
    }
    return QIcon();
}

// Drawn icons for the tools no common theme has in plain (non-symbolic) form.
QPixmap plotnoIkony()
{
    // 40×40 device pixels at ratio 2 give a 20×20 logical icon that stays sharp on dense screens;
    // the painters below use logical coordinates from 0 to 20.
    QPixmap obraz(RozmiarIkony * 2, RozmiarIkony * 2);
    obraz.setDevicePixelRatio(2.0);
    obraz.fill(Qt::transparent);
    return obraz;
}

QIcon ikonaWypunktowania(const QColor& kolor)
{
    QPixmap obraz = plotnoIkony();
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        // Three rows at y 4.5, 10 and 15.5, each a dot at x 4.5 and a line from x 8.5 to 17.5.
        const qreal y = 4.5 + i * 5.5;
        p.setPen(Qt::NoPen);
        p.setBrush(kolor);
        p.drawEllipse(QPointF(4.5, y), 1.8, 1.8);
        p.setPen(QPen(kolor, 1.6));
        p.drawLine(QPointF(8.5, y), QPointF(17.5, y));
    }
    return QIcon(obraz);
}

QIcon ikonaTabeli(const QColor& kolor)
{
    QPixmap obraz = plotnoIkony();
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // A 15×13 frame whose top 4 px band is filled at alpha 70, split by two horizontal and two
    // vertical lines into a 3×3 grid.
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

// A letter over a bar of the current text colour.
QIcon ikonaKoloru(const QColor& tekst, const QColor& kolor)
{
    QPixmap obraz = plotnoIkony();
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    QFont czcionka;
    czcionka.setPixelSize(13);
    czcionka.setBold(true);
    p.setFont(czcionka);
    p.setPen(tekst);
    // The letter takes the top 15 px; the colour bar lies below it, from y 15.5 and 3.5 px high.
    p.drawText(QRectF(0, 0, RozmiarIkony, 15), Qt::AlignCenter, QStringLiteral("A"));
    p.fillRect(QRectF(3, 15.5, 14, 3.5), kolor);
    return QIcon(obraz);
}

// Every block from the one holding the selection start to the one holding its end, both included;
// with no selection start and end match and one block comes back. The validity test stops the walk
// at the document's end.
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

// Only disc, circle and square lists count; a numbered list gives false, so the button shows off
// and ustawListe restyles such a list as discs.
bool JestWypunktowanie(const QTextList* lista)
{
    if (!lista)
        return false;
    const QTextListFormat::Style styl = lista->format().style();
    return styl == QTextListFormat::ListDisc || styl == QTextListFormat::ListCircle ||
           styl == QTextListFormat::ListSquare;
}

} // namespace

PasekFormatowania::PasekFormatowania(QTextEdit* edytor, QWidget* parent)
    : QToolBar(parent), edytor(edytor)
{
    setObjectName(QStringLiteral("PasekFormatowania"));
    setIconSize(QSize(RozmiarIkony, RozmiarIkony));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMovable(false);
    setFloatable(false);
    // The colour for the drawn icons is read once, from the bar's palette at construction.
    const QColor kolorIkon = palette().color(QPalette::ButtonText);

    dodajWyborCzcionki();
    addSeparator();

    ToolButtonPogrubienie =
        przycisk(QStringLiteral("ToolButtonPogrubienie"), QStringLiteral("Pogrubienie"),
                 {QStringLiteral("format-text-bold")}, true);
    // The shortcut clicks the button, which flips its checked state before PrzelaczStyl reads it.
    ToolButtonPogrubienie->setShortcut(QKeySequence::Bold);
    ToolButtonKursywa = przycisk(QStringLiteral("ToolButtonKursywa"), QStringLiteral("Kursywa"),
                                 {QStringLiteral("format-text-italic")}, true);
    ToolButtonKursywa->setShortcut(QKeySequence::Italic);
    ToolButtonPodkreslenie =
        przycisk(QStringLiteral("ToolButtonPodkreslenie"), QStringLiteral("Podkreślenie"),
                 {QStringLiteral("format-text-underline")}, true);
    ToolButtonPodkreslenie->setShortcut(QKeySequence::Underline);
    // No theme names are given; the icon comes from odswiezKolor below.
    ToolButtonKolor =
        przycisk(QStringLiteral("ToolButtonKolor"), QStringLiteral("Kolor tekstu"), {}, false);
    ToolButtonCzcionka = przycisk(
        QStringLiteral("ToolButtonCzcionka"), QStringLiteral("Czcionka"),
        {QStringLiteral("preferences-desktop-font"), QStringLiteral("font-select")}, false);
    addSeparator();

    ToolButtonDoLewej =
        przycisk(QStringLiteral("ToolButtonDoLewej"), QStringLiteral("Wyrównanie do lewej"),
                 {QStringLiteral("format-justify-left")}, true);
    ToolButtonDoSrodka =
        przycisk(QStringLiteral("ToolButtonDoSrodka"), QStringLiteral("Wyrównanie do środka"),
                 {QStringLiteral("format-justify-center")}, true);
    ToolButtonDoPrawej =
        przycisk(QStringLiteral("ToolButtonDoPrawej"), QStringLiteral("Wyrównanie do prawej"),
                 {QStringLiteral("format-justify-right")}, true);
    addSeparator();

    ToolButtonWypunktowanie =
        przycisk(QStringLiteral("ToolButtonWypunktowanie"), QStringLiteral("Wypunktowanie"),
                 {QStringLiteral("format-list-unordered"), QStringLiteral("list-unordered")}, true);
    // Neither theme name exists, so a drawn icon takes its place.
    if (ToolButtonWypunktowanie->icon().isNull())
        ToolButtonWypunktowanie->setIcon(ikonaWypunktowania(kolorIkon));
    ToolButtonZmniejszWciecie =
        przycisk(QStringLiteral("ToolButtonZmniejszWciecie"), QStringLiteral("Zmniejsz wcięcie"),
                 {QStringLiteral("format-indent-less")}, false);
    ToolButtonZwiekszWciecie =
        przycisk(QStringLiteral("ToolButtonZwiekszWciecie"), QStringLiteral("Zwiększ wcięcie"),
                 {QStringLiteral("format-indent-more")}, false);
    addSeparator();

    ToolButtonTabela = przyciskTabeli();
    ToolButtonObraz = przycisk(QStringLiteral("ToolButtonObraz"), QStringLiteral("Wstaw obraz"),
                               {QStringLiteral("insert-image")}, false);
    if (ToolButtonObraz->icon().isNull())
        ToolButtonObraz->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // The colour button needs its icon before the first refresh.
    odswiezKolor(edytor->textColor());

    // The four checkable buttons share one slot, which writes all four states at once.
    connect(ToolButtonPogrubienie, &QToolButton::clicked, this, &PasekFormatowania::PrzelaczStyl);
    connect(ToolButtonKursywa, &QToolButton::clicked, this, &PasekFormatowania::PrzelaczStyl);
    connect(ToolButtonPodkreslenie, &QToolButton::clicked, this, &PasekFormatowania::PrzelaczStyl);
    connect(ToolButtonWypunktowanie, &QToolButton::clicked, this, &PasekFormatowania::PrzelaczStyl);
    connect(ToolButtonDoLewej, &QToolButton::clicked, this, &PasekFormatowania::WyrownajDoLewej);
    connect(ToolButtonDoSrodka, &QToolButton::clicked, this, &PasekFormatowania::WyrownajDoSrodka);
    connect(ToolButtonDoPrawej, &QToolButton::clicked, this, &PasekFormatowania::WyrownajDoPrawej);
    connect(ToolButtonZmniejszWciecie, &QToolButton::clicked, this,
            &PasekFormatowania::ZmniejszWciecie);
    connect(ToolButtonZwiekszWciecie, &QToolButton::clicked, this,
            &PasekFormatowania::ZwiekszWciecie);
    connect(ToolButtonKolor, &QToolButton::clicked, this, &PasekFormatowania::KolorTekstu);
    connect(ToolButtonCzcionka, &QToolButton::clicked, this, &PasekFormatowania::Czcionka);
    connect(ToolButtonObraz, &QToolButton::clicked, this, &PasekFormatowania::WstawObraz);
    connect(edytor, &QTextEdit::currentCharFormatChanged, this,
            &PasekFormatowania::OdswiezPrzyciski);
    // Alignment and list belong to the block, so moving between paragraphs must refresh too, not
    // only char-format changes.
    connect(edytor, &QTextEdit::cursorPositionChanged, this, &PasekFormatowania::OdswiezPrzyciski);
    // Shows the state at the cursor before any event.
    OdswiezPrzyciski();
}

// The buttons take no focus, so clicking one leaves the editor's focus and selection in place; the
// hint is also the button's text.
QToolButton* PasekFormatowania::przycisk(const QString& nazwa, const QString& podpowiedz,
                                         const QStringList& ikony, bool przelacznik)
{
    auto* p = new QToolButton(this);
    p->setObjectName(nazwa);
    p->setToolTip(podpowiedz);
    p->setText(podpowiedz);
    p->setIcon(ikonaMotywu(ikony));
    p->setCheckable(przelacznik);
    p->setAutoRaise(true);
    p->setFocusPolicy(Qt::NoFocus);
    addWidget(p);
    return p;
}

void PasekFormatowania::dodajWyborCzcionki()
{
    FontComboBoxNazwa = new QFontComboBox(this);
    FontComboBoxNazwa->setObjectName(QStringLiteral("FontComboBoxNazwa"));
    FontComboBoxNazwa->setToolTip(QStringLiteral("Czcionka"));
    FontComboBoxNazwa->setMinimumWidth(170);
    FontComboBoxNazwa->setMaximumWidth(220);
    // Click focus keeps the pickers out of the Tab order while still letting a size be typed.
    FontComboBoxNazwa->setFocusPolicy(Qt::ClickFocus);
    addWidget(FontComboBoxNazwa);

    ComboBoxRozmiar = new QComboBox(this);
    ComboBoxRozmiar->setObjectName(QStringLiteral("ComboBoxRozmiar"));
    ComboBoxRozmiar->setToolTip(QStringLiteral("Rozmiar czcionki"));
    ComboBoxRozmiar->setEditable(true);
    ComboBoxRozmiar->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxRozmiar->setFocusPolicy(Qt::ClickFocus);
    for (int rozmiar : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        ComboBoxRozmiar->addItem(QString::number(rozmiar));
    // Typed sizes are limited to 1..72, the same bounds ustawRozmiar checks.
    ComboBoxRozmiar->setValidator(new QIntValidator(1, 72, ComboBoxRozmiar));
    ComboBoxRozmiar->setMinimumContentsLength(3);
    addWidget(ComboBoxRozmiar);

    // Only the family is merged; size, weight and the rest of the selection's format stay.
    connect(FontComboBoxNazwa, &QFontComboBox::textActivated, this, [this](const QString& nazwa) {
        QTextCharFormat format;
        format.setFontFamilies({nazwa});
        polaczZWyborem(format);
    });
    // Serves both a size picked from the list and one typed in; a non-number or a value out of
    // range such as "0" or "100" changes nothing.
    const auto ustawRozmiar = [this](const QString& tekst) {
        bool liczba = false;
        const int rozmiar = tekst.toInt(&liczba);
        if (!liczba || rozmiar < 1 || rozmiar > 72)
            return;
        QTextCharFormat format;
        format.setFontPointSize(rozmiar);
        polaczZWyborem(format);
    };
    connect(ComboBoxRozmiar, &QComboBox::textActivated, this, ustawRozmiar);
    // A size typed in that is not on the list.
    connect(ComboBoxRozmiar->lineEdit(), &QLineEdit::returnPressed, this,
            [this, ustawRozmiar] { ustawRozmiar(ComboBoxRozmiar->currentText()); });
}

// A drop-down with the table's size and the button that inserts it.
QToolButton* PasekFormatowania::przyciskTabeli()
{
    QToolButton* p = przycisk(QStringLiteral("ToolButtonTabela"), QStringLiteral("Wstaw tabelę"),
                              {QStringLiteral("insert-table")}, false);
    if (p->icon().isNull())
        p->setIcon(ikonaTabeli(palette().color(QPalette::ButtonText)));
    // A click opens the menu at once, so a table is only inserted from the panel's button.
    p->setPopupMode(QToolButton::InstantPopup);

    auto* menu = new QMenu(p);
    menu->setObjectName(QStringLiteral("PopupMenuTabela"));
    auto* panel = new QWidget(menu);
    SpinBoxWiersze = new QSpinBox(panel);
    SpinBoxWiersze->setObjectName(QStringLiteral("SpinBoxWiersze"));
    // Rows 1..50 and columns 1..20, both starting at 2.
    SpinBoxWiersze->setRange(1, 50);
    SpinBoxWiersze->setValue(2);
    SpinBoxKolumny = new QSpinBox(panel);
    SpinBoxKolumny->setObjectName(QStringLiteral("SpinBoxKolumny"));
    SpinBoxKolumny->setRange(1, 20);
    SpinBoxKolumny->setValue(2);
    auto* wstaw = new QPushButton(QStringLiteral("Wstaw tabelę"), panel);
    wstaw->setObjectName(QStringLiteral("ButtonWstawTabele"));
    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Wiersze:"), SpinBoxWiersze);
    formularz->addRow(QStringLiteral("Kolumny:"), SpinBoxKolumny);
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(10, 8, 10, 8);
    uklad->addLayout(formularz);
    uklad->addWidget(wstaw);
    // The panel is placed in the menu as a widget action, so the spin boxes can be edited without
    // the menu closing.
    auto* akcja = new QWidgetAction(menu);
    akcja->setDefaultWidget(panel);
    menu->addAction(akcja);
    p->setMenu(menu);

    connect(wstaw, &QPushButton::clicked, this, [this, menu] {
        // The menu is closed first, so focus goes back to the editor before the table is inserted.
        menu->close();
        WstawTabele(SpinBoxWiersze->value(), SpinBoxKolumny->value());
    });
    return p;
}

void PasekFormatowania::polaczZWyborem(const QTextCharFormat& format)
{
    // Applies to the selection, or with none to the word under the cursor and to what is typed
    // next.
    edytor->mergeCurrentCharFormat(format);
    edytor->setFocus();
}

void PasekFormatowania::PrzelaczStyl()
{
    // Read all four first: applying the style moves the buttons to the new
    // format before the list is set.
    const bool pogrubienie = ToolButtonPogrubienie->isChecked();
    const bool kursywa = ToolButtonKursywa->isChecked();
    const bool podkreslenie = ToolButtonPodkreslenie->isChecked();
    const bool wypunktowanie = ToolButtonWypunktowanie->isChecked();
    // All three properties are set explicitly, so unchecking bold writes a normal weight rather
    // than leaving the old one.
    QTextCharFormat format;
    format.setFontWeight(pogrubienie ? QFont::Bold : QFont::Normal);
    format.setFontItalic(kursywa);
    format.setFontUnderline(podkreslenie);
    QTextCursor kursor = edytor->textCursor();
    // The char change and the list change form one edit block, so a single undo reverts both.
    kursor.beginEditBlock();
    edytor->mergeCurrentCharFormat(format);
    ustawListe(wypunktowanie);
    kursor.endEditBlock();
    // The buttons are set from the format that resulted, not from the clicks.
    OdswiezPrzyciski();
    edytor->setFocus();
}

// On: a bullet list is left as it is, another list is restyled as discs keeping its other list
// settings, and with no list a disc list is created at the cursor. Off: each block of the
// selection leaves its list and its block indent is set to 0, so the paragraph goes back to the
// margin.
void PasekFormatowania::ustawListe(bool wypunktowanie)
{
    QTextCursor kursor = edytor->textCursor();
    QTextList* lista = kursor.currentList();
    if (wypunktowanie) {
        if (JestWypunktowanie(lista))
            return;
        QTextListFormat format = lista ? lista->format() : QTextListFormat();
        format.setStyle(QTextListFormat::ListDisc);
        if (lista)
            lista->setFormat(format);
        else
            kursor.createList(format);
        return;
    }
    for (const QTextBlock& blok : blokiZaznaczenia(kursor)) {
        if (QTextList* jego = blok.textList()) {
            jego->remove(blok);
            QTextCursor wBloku(blok);
            QTextBlockFormat format = blok.blockFormat();
            format.setIndent(0);
            wBloku.setBlockFormat(format);
        }
    }
}

void PasekFormatowania::ustawWyrownanie(Qt::Alignment wyrownanie)
{
    QTextBlockFormat format;
    // AlignAbsolute keeps left and right from being mirrored in right-to-left text.
    format.setAlignment(wyrownanie | Qt::AlignAbsolute);
    QTextCursor kursor = edytor->textCursor();
    kursor.mergeBlockFormat(format);
    edytor->setTextCursor(kursor);
    // A block-format change emits no char-format signal, so the buttons are refreshed here.
    OdswiezPrzyciski();
    edytor->setFocus();
}

void PasekFormatowania::WyrownajDoLewej()
{
    ustawWyrownanie(Qt::AlignLeft);
}

void PasekFormatowania::WyrownajDoSrodka()
{
    ustawWyrownanie(Qt::AlignHCenter);
}

void PasekFormatowania::WyrownajDoPrawej()
{
    ustawWyrownanie(Qt::AlignRight);
}

double PasekFormatowania::WciecieWPunktach() const
{
    // The block's first-line indent, in pixels, converted to points: 20 px reads as 15 pt.
    return edytor->textCursor().blockFormat().textIndent() * PunktyNaPiksel;
}

void PasekFormatowania::zmienWciecie(int krok)
{
    // The current indent is rounded to whole points, the step added and the result kept within
    // 0..MaksymalneWciecie, then converted back to pixels; at 0 a decrease stays 0. This changes
    // the first-line indent, not the block's indent level.
    const double punkty =
        qBound(0.0, double(qRound(WciecieWPunktach())) + krok, double(MaksymalneWciecie));
    QTextBlockFormat format;
    format.setTextIndent(punkty / PunktyNaPiksel);
    QTextCursor kursor = edytor->textCursor();
    kursor.mergeBlockFormat(format);
    edytor->setFocus();
}

void PasekFormatowania::ZmniejszWciecie()
{
    zmienWciecie(-KrokWciecia);
}

void PasekFormatowania::ZwiekszWciecie()
{
    zmienWciecie(KrokWciecia);
}

void PasekFormatowania::KolorTekstu()
{
    const QColor kolor = QColorDialog::getColor(edytor->textColor(), edytor->window(),
                                                QStringLiteral("Kolor tekstu"));
    // A cancelled dialog returns an invalid colour and nothing changes.
    if (!kolor.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(kolor);
    polaczZWyborem(format);
    // The icon is set from the chosen colour at once.
    odswiezKolor(kolor);
}

void PasekFormatowania::Czcionka()
{
    bool ok = false;
    const QFont wybrana = QFontDialog::getFont(&ok, edytor->currentFont(), edytor->window(),
                                               QStringLiteral("Czcionka"));
    if (!ok)
        return;
    QTextCharFormat format;
    format.setFontFamilies(wybrana.families());
    // A font sized in pixels has no point size and gets 10; the size is kept to 1..72 like the
    // size picker.
    format.setFontPointSize(
        qBound(1.0, wybrana.pointSizeF() > 0 ? wybrana.pointSizeF() : 10.0, 72.0));
    // Weight is reduced to bold or normal, the two states the bold button shows.
    format.setFontWeight(wybrana.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(wybrana.italic());
    format.setFontUnderline(wybrana.underline());
    format.setFontStrikeOut(wybrana.strikeOut());
    polaczZWyborem(format);
}

void PasekFormatowania::WstawTabele(int wiersze, int kolumny)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    // Full width, 1 px solid collapsed borders and 3 px padding; rows and columns are raised to at
    // least 1.
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor kursor = edytor->textCursor();
    kursor.insertTable(qMax(1, wiersze), qMax(1, kolumny), format);
    // After insertion the cursor sits in the first cell, and the editor is moved there.
    edytor->setTextCursor(kursor);
    edytor->setFocus();
}

void PasekFormatowania::WstawObraz()
{
    // The filter lists a name then its patterns, split by "|"; an empty path means the dialog was
    // cancelled.
    const QString plik = dialogs().openFileName(
        QStringLiteral("Wstaw obraz"),
        QStringLiteral("Obrazy|*.png;*.jpg;*.jpeg;*.bmp;*.gif|Wszystkie pliki|*.*"));
    if (!plik.isEmpty())
        WstawObrazZPliku(plik);
}

bool PasekFormatowania::WstawObrazZPliku(const QString& plik)
{
    QImageReader czytnik(plik);
    // Applies the orientation stored in the file, so a rotated photo shows upright.
    czytnik.setAutoTransform(true);
    const QImage obraz = czytnik.read();
    if (obraz.isNull()) {
        dialogs().message(QStringLiteral("Nie można wczytać obrazu z pliku:\n\n") + plik);
        return false;
    }
    // The picture lives in the document itself, so it is saved with the text.
    const QUrl nazwa(QStringLiteral("obraz-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    edytor->document()->addResource(QTextDocument::ImageResource, nazwa, obraz);
    QTextImageFormat format;
    format.setName(nazwa.toString());
    // The width limit is the viewport less 40, but never below 100, and pictures are only shrunk:
    // at a 640 px viewport a 1200×800 picture gets scale 0.5 and shows as 600×400, while a 300 px
    // wide one keeps scale 1.
    const double maksymalnaSzerokosc = qMax(100, edytor->viewport()->width() - 40);
    const double skala = qMin(1.0, maksymalnaSzerokosc / obraz.width());
    format.setWidth(obraz.width() * skala);
    format.setHeight(obraz.height() * skala);
    edytor->textCursor().insertImage(format);
    edytor->setFocus();
    return true;
}

void PasekFormatowania::odswiezKolor(const QColor& kolor)
{
    ToolButtonKolor->setIcon(ikonaKoloru(palette().color(QPalette::ButtonText), kolor));
}

void PasekFormatowania::OdswiezPrzyciski()
{
    const QTextCharFormat znaki = edytor->currentCharFormat();
    // Bold counts from QFont::Bold upward, so heavier weights also show as bold.
    ToolButtonPogrubienie->setChecked(znaki.fontWeight() >= QFont::Bold);
    ToolButtonKursywa->setChecked(znaki.fontItalic());
    ToolButtonPodkreslenie->setChecked(znaki.fontUnderline());

    const QTextCursor kursor = edytor->textCursor();
    const Qt::Alignment wyrownanie = kursor.blockFormat().alignment();
    // Centre wins over right, and anything else shows as left, justified text included.
    const bool srodek = wyrownanie & Qt::AlignHCenter;
    const bool prawo = !srodek && (wyrownanie & Qt::AlignRight);
    ToolButtonDoSrodka->setChecked(srodek);
    ToolButtonDoPrawej->setChecked(prawo);
    ToolButtonDoLewej->setChecked(!srodek && !prawo);
    ToolButtonWypunktowanie->setChecked(JestWypunktowanie(kursor.currentList()));

    const QFont czcionka = edytor->currentFont();
    // The blockers keep the pickers from emitting signals while they are set from the cursor.
    const QSignalBlocker b1(FontComboBoxNazwa);
    const QSignalBlocker b2(ComboBoxRozmiar);
    FontComboBoxNazwa->setCurrentFont(czcionka);
    // The char format's own size if it has one, else the editor font's; a font sized only in
    // pixels leaves the box empty.
    const qreal rozmiar = znaki.fontPointSize() > 0 ? znaki.fontPointSize() : czcionka.pointSizeF();
    ComboBoxRozmiar->setEditText(rozmiar > 0 ? QString::number(qRound(rozmiar)) : QString());
    QColor kolor = znaki.foreground().color();
    // A format with no foreground brush uses the default text colour, so the icon shows the editor
    // palette's text colour.
    if (znaki.foreground().style() == Qt::NoBrush)
        kolor = edytor->palette().color(QPalette::Text);
    odswiezKolor(kolor);
}
