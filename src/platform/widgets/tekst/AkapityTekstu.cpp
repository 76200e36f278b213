/*
 * Carries out the paragraph commands on a QTextEdit and reads a paragraph's settings back. Most
 * setters go through zmien, which rewrites the block format of each paragraph that bloki finds in
 * the selection inside one edit block, so a single undo takes the whole change away. Readers turn
 * a block format into the point-based Akapit and Ramki, and setters turn them back into pixels
 * through PunktyNaPiksel. Spacing before and after is kept apart from the room RamkiAkapitu
 * reserves in the same margins for border lines. List commands work on QTextList and
 * QTextCursor::createList instead of zmien.
 */
#include "platform/widgets/tekst/AkapityTekstu.h"

#include "platform/rtf/RamkiAkapitu.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace AkapityTekstu
{

namespace
{

// Each paragraph of the selection gets its own format changed, in one undo
// step: a merged format cannot take a property away.
void zmien(QTextEdit* pole, const std::function<void(QTextBlockFormat&)>& zmiana)
{
    // A copy of the editor's cursor; while its edit block is open, the document groups every
    // change into one undo step, including those made through the per-paragraph cursors below.
    QTextCursor kursor = pole->textCursor();
    kursor.beginEditBlock();
    for (const QTextBlock& blok : bloki(kursor)) {
        QTextBlockFormat format = blok.blockFormat();
        zmiana(format);
        // setBlockFormat replaces the whole format, so a property that zmiana cleared stays
        // cleared; mergeBlockFormat would keep the old value.
        QTextCursor(blok).setBlockFormat(format);
    }
    kursor.endEditBlock();
}

double wPikselach(double punkty)
{
    // For example, 12 pt / 0.75 gives 16 px.
    return punkty / PunktyNaPiksel;
}

// The spacing the user gave a paragraph: its margins hold the room for its
// border lines too, which the editor adds to show it as it prints.
double odstepPrzed(const QTextBlockFormat& format)
{
    // For example, a top margin of 20 px with 4 px of border room reads as 16 px of spacing; with
    // no border property doubleProperty gives 0, so the whole margin counts as spacing.
    return format.topMargin() - format.doubleProperty(RamkiAkapitu::MiejsceGora);
}

double odstepPo(const QTextBlockFormat& format)
{
    return format.bottomMargin() - format.doubleProperty(RamkiAkapitu::MiejsceDol);
}

void ustawOdstepy(QTextBlockFormat& format, double przed, double po)
{
    // The inverse of odstepPrzed and odstepPo: 12 pt becomes 16 px, then the 4 px of border room
    // is added back, giving 20 px, so the border keeps its room.
    format.setTopMargin(wPikselach(przed) + format.doubleProperty(RamkiAkapitu::MiejsceGora));
    format.setBottomMargin(wPikselach(po) + format.doubleProperty(RamkiAkapitu::MiejsceDol));
}

} // namespace

QList<QTextBlock> bloki(const QTextCursor& kursor)
{
    QList<QTextBlock> wynik;
    const QTextDocument* dokument = kursor.document();
    // Because findBlock takes the paragraph holding the position, a selection that ends at the
    // very start of a paragraph still includes that paragraph.
    QTextBlock blok = dokument->findBlock(kursor.selectionStart());
    const QTextBlock ostatni = dokument->findBlock(kursor.selectionEnd());
    // The loop stops at the last paragraph, or when the blocks run out.
    for (; blok.isValid(); blok = blok.next()) {
        wynik.append(blok);
        if (blok == ostatni)
            break;
    }
    return wynik;
}

Qt::Alignment wyrownanie(const QTextBlockFormat& format)
{
    // For example, AlignRight | AlignAbsolute gives AlignRight. A format with no horizontal bit
    // gives 0, which reads as AlignLeft.
    const Qt::Alignment strona = format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    return strona ? strona : Qt::AlignLeft;
}

void UstawWyrownanie(QTextEdit* pole, Qt::Alignment strona)
{
    // Absolute: "left" stays left in a right-to-left paragraph too, as RTF has it.
    zmien(pole, [strona](QTextBlockFormat& f) { f.setAlignment(strona | Qt::AlignAbsolute); });
}

bool jestWypunktowanie(QTextListFormat::Style styl)
{
    return styl == QTextListFormat::ListDisc || styl == QTextListFormat::ListCircle ||
           styl == QTextListFormat::ListSquare;
}

void UstawListe(QTextEdit* pole, QTextListFormat::Style styl, bool wlacz)
{
    QTextCursor kursor = pole->textCursor();
    // The caret's list only; the paragraphs elsewhere in the selection are not checked here.
    QTextList* lista = kursor.currentList();
    kursor.beginEditBlock();
    if (!wlacz) {
        for (const QTextBlock& blok : bloki(kursor)) {
            // Each selected paragraph leaves whatever list it is in, and its indent level goes
            // back to 0.
            if (QTextList* jego = blok.textList()) {
                jego->remove(blok);
                QTextBlockFormat format = blok.blockFormat();
                format.setIndent(0);
                QTextCursor(blok).setBlockFormat(format);
            }
        }
    } else if (lista) {
        const QTextListFormat::Style teraz = lista->format().style();
        // All bullet styles count as one kind. For example, ListDisc on a ListSquare list changes
        // nothing, while ListDecimal on a ListDisc list restyles it. A restyle applies to the
        // whole list, including items outside the selection.
        const bool juz = teraz == styl || (jestWypunktowanie(styl) && jestWypunktowanie(teraz));
        if (!juz) {
            QTextListFormat format = lista->format();
            format.setStyle(styl);
            lista->setFormat(format);
        }
    } else {
        QTextListFormat format;
        format.setStyle(styl);
        // A new list starts at level 1.
        format.setIndent(1);
        kursor.createList(format);
    }
    kursor.endEditBlock();
}

void UstawStylListy(QTextEdit* pole, QTextListFormat::Style styl)
{
    // Unlike UstawListe, the exact style is set even when the list already uses another bullet
    // style; with no list, a new one is made.
    if (QTextList* lista = pole->textCursor().currentList()) {
        QTextListFormat format = lista->format();
        format.setStyle(styl);
        lista->setFormat(format);
        return;
    }
    UstawListe(pole, styl, true);
}

void ZmienPoziom(QTextEdit* pole, int krok)
{
    QTextCursor kursor = pole->textCursor();
    if (QTextList* lista = kursor.currentList()) {
        QTextListFormat format = lista->format();
        // List levels stay within 1..9; for example, level 9 stepped in stays at 9.
        format.setIndent(std::clamp(format.indent() + krok, 1, 9));
        lista->setFormat(format);
        return;
    }
    // A step is the document's indent width, kept in the left margin: RTF
    // has only the margin, so a level would come back from a saved template
    // as a margin that no step takes away, and the ruler and the paragraph
    // dialog show the margin alone.
    const double szerokosc = pole->document()->indentWidth();
    zmien(pole, [krok, szerokosc](QTextBlockFormat& f) {
        const double teraz = f.leftMargin() + f.indent() * szerokosc;
        // Onto the next whole step, as word processors move it.
        const double kroki = krok > 0 ? std::floor(teraz / szerokosc + 1e-6) + krok
                                      : std::ceil(teraz / szerokosc - 1e-6) + krok;
        f.clearProperty(QTextFormat::BlockIndent);
        // Kept within 0..20 steps.
        f.setLeftMargin(std::clamp(kroki, 0.0, 20.0) * szerokosc);
    });
}

void ZmienWciecieWiersza(QTextEdit* pole, int krok, int najwiecej)
{
    // The caret paragraph's first-line indent in whole points. For example, 16 px is 12 pt; a step
    // of 6 gives 18 pt, which is 24 px. The merged format changes only the text indent of the
    // selected paragraphs. A negative (hanging) indent is clamped up to 0.
    const double teraz = qRound(pole->textCursor().blockFormat().textIndent() * PunktyNaPiksel);
    const double punkty = std::clamp(teraz + krok, 0.0, double(najwiecej));
    QTextBlockFormat format;
    format.setTextIndent(wPikselach(punkty));
    pole->textCursor().mergeBlockFormat(format);
}

int interlinia(const QTextBlockFormat& format)
{
    // Single, fixed, minimum and distance heights all read as 100.
    return format.lineHeightType() == QTextBlockFormat::ProportionalHeight
               ? qRound(format.lineHeight())
               : 100;
}

Akapit akapit(const QTextBlockFormat& format)
{
    Akapit a;
    a.wyrownanie = wyrownanie(format);
    a.lewe = format.leftMargin() * PunktyNaPiksel;
    a.prawe = format.rightMargin() * PunktyNaPiksel;
    a.pierwszy = format.textIndent() * PunktyNaPiksel;
    // The spacing without the border room, as odstepPrzed gives it.
    a.przed = odstepPrzed(format) * PunktyNaPiksel;
    a.po = odstepPo(format) * PunktyNaPiksel;
    a.interlinia = interlinia(format);
    return a;
}

void UstawAkapit(QTextEdit* pole, const Akapit& a)
{
    zmien(pole, [&a](QTextBlockFormat& f) {
        f.setAlignment(a.wyrownanie | Qt::AlignAbsolute);
        f.setLeftMargin(wPikselach(a.lewe));
        f.setRightMargin(wPikselach(a.prawe));
        f.setTextIndent(wPikselach(a.pierwszy));
        // The border room stays in the margins; only the spacing changes.
        ustawOdstepy(f, a.przed, a.po);
        // An exact or least height reads as 100 per cent: it stays unless
        // another spacing is asked for.
        if (interlinia(f) != a.interlinia)
            f.setLineHeight(a.interlinia, QTextBlockFormat::ProportionalHeight);
    });
}

void UstawWciecia(QTextEdit* pole, const Akapit& a)
{
    zmien(pole, [&a](QTextBlockFormat& f) {
        f.setLeftMargin(wPikselach(a.lewe));
        f.setRightMargin(wPikselach(a.prawe));
        f.setTextIndent(wPikselach(a.pierwszy));
    });
}

void UstawInterlinie(QTextEdit* pole, int procent)
{
    zmien(pole, [procent](QTextBlockFormat& f) {
        f.setLineHeight(procent, QTextBlockFormat::ProportionalHeight);
    });
}

void UstawOdstepy(QTextEdit* pole, double przed, double po)
{
    zmien(pole, [przed, po](QTextBlockFormat& f) { ustawOdstepy(f, przed, po); });
}

void UstawZawijanie(QTextEdit* pole, bool zawijaj)
{
    zmien(pole, [zawijaj](QTextBlockFormat& f) {
        // Turning wrapping on removes the property instead of storing false.
        if (zawijaj)
            f.clearProperty(QTextFormat::BlockNonBreakableLines);
        else
            f.setNonBreakableLines(true);
    });
}

void UstawKolorTla(QTextEdit* pole, const QColor& kolor)
{
    zmien(pole, [&kolor](QTextBlockFormat& f) {
        if (kolor.isValid())
            f.setBackground(kolor);
        else
            f.clearBackground();
    });
}

Ramki ramki(const QTextBlockFormat& format)
{
    using namespace RamkiAkapitu;
    Ramki r;
    r.gora = szerokosc(format, Bok::Gora);
    r.dol = szerokosc(format, Bok::Dol);
    r.lewa = szerokosc(format, Bok::Lewa);
    r.prawa = szerokosc(format, Bok::Prawa);
    r.stylGora = styl(format, Bok::Gora);
    r.stylDol = styl(format, Bok::Dol);
    r.stylLewa = styl(format, Bok::Lewa);
    r.stylPrawa = styl(format, Bok::Prawa);
    r.kolor = kolor(format);
    // Read as 0 when the paragraph has none.
    r.odstep = format.doubleProperty(Odstep);
    return r;
}

void UstawRamki(QTextEdit* pole, const Ramki& r)
{
    using namespace RamkiAkapitu;
    zmien(pole, [&r](QTextBlockFormat& f) {
        const auto ustaw = [&f](int wlasciwosc, double wartosc) {
            // A zero or negative width removes the property, so that side has no line.
            if (wartosc > 0)
                f.setProperty(wlasciwosc, wartosc);
            else
                f.clearProperty(wlasciwosc);
        };
        ustaw(SzerokoscGora, r.gora);
        ustaw(SzerokoscDol, r.dol);
        ustaw(SzerokoscLewa, r.lewa);
        ustaw(SzerokoscPrawa, r.prawa);
        // A single line is no property, as in a paragraph read from RTF.
        const auto ustawStyl = [&f](int wlasciwosc, double szerokosc, Styl styl) {
            // For example, Gruba on a side of width 0 leaves no style property.
            if (szerokosc > 0 && styl != Styl::Pojedyncza)
                f.setProperty(wlasciwosc, int(styl));
            else
                f.clearProperty(wlasciwosc);
        };
        ustawStyl(StylGora, r.gora, r.stylGora);
        ustawStyl(StylDol, r.dol, r.stylDol);
        ustawStyl(StylLewa, r.lewa, r.stylLewa);
        ustawStyl(StylPrawa, r.prawa, r.stylPrawa);
        const bool jest = r.gora > 0 || r.dol > 0 || r.lewa > 0 || r.prawa > 0;
        // With no line on any side, the spacing property is removed as well.
        ustaw(Odstep, jest ? r.odstep : 0);
        // Black counts as the default: only a valid, non-black colour is stored, and only when
        // some side has a line.
        if (jest && r.kolor.isValid() && r.kolor != QColor(Qt::black))
            f.setProperty(Kolor, r.kolor);
        else
            f.clearProperty(Kolor);
    });
}

void UstawTabulatory(QTextEdit* pole, const QList<QTextOption::Tab>& tabulatory)
{
    zmien(pole, [&tabulatory](QTextBlockFormat& f) {
        // An empty list removes the property instead of storing no stops.
        if (tabulatory.isEmpty())
            f.clearProperty(QTextFormat::TabPositions);
        else
            f.setTabPositions(tabulatory);
    });
}

void WstawLiniePozioma(QTextEdit* pole)
{
    QTextCursor kursor = pole->textCursor();
    kursor.beginEditBlock();
    // With a selection still set, insertBlock would replace the selected text.
    kursor.clearSelection();
    QTextBlockFormat zwykly = kursor.blockFormat();
    // The format for the paragraph after the rule, with the rule taken away so that paragraph does
    // not inherit the line.
    zwykly.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    QTextBlockFormat linia = zwykly;
    linia.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
    QTextCharFormat znaki = kursor.charFormat();
    // Text in the caret's paragraph stays intact: the rule paragraph comes after it. An empty
    // paragraph becomes the rule itself. In both cases a plain paragraph follows, with the same
    // character format, and the caret is left in it.
    if (!kursor.block().text().isEmpty()) {
        kursor.movePosition(QTextCursor::EndOfBlock);
        kursor.insertBlock(linia, znaki);
    } else {
        kursor.setBlockFormat(linia);
    }
    kursor.insertBlock(zwykly, znaki);
    kursor.endEditBlock();
    pole->setTextCursor(kursor);
}

} // namespace AkapityTekstu
