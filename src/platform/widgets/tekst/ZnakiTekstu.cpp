/*
 * Applies the character commands to a QTextEdit's selection, or to the format of what is typed
 * next when nothing is selected. Most setters build a format that holds only the changed property
 * and hand it to polacz, which merges it, so every other property of each run is kept. Taking the
 * highlight away and changing letter case cannot be merged, so they walk the selection one
 * character at a time inside one edit block and undo as a single step. cecha and punkty read a
 * format back, for example to show the toolbar's state.
 */
#include "platform/widgets/tekst/ZnakiTekstu.h"

#include <QFontDatabase>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace ZnakiTekstu
{

// The one route for merged formats: mergeCurrentCharFormat changes the selection when there is one
// and always the format used for the next typed text.
void polacz(QTextEdit* pole, const QTextCharFormat& format)
{
    pole->mergeCurrentCharFormat(format);
}

void UstawCeche(QTextEdit* pole, Cecha c, bool wlacz)
{
    QTextCharFormat f;
    switch (c) {
    case Cecha::Pogrubienie:
        f.setFontWeight(wlacz ? QFont::Bold : QFont::Normal);
        break;
    case Cecha::Kursywa:
        f.setFontItalic(wlacz);
        break;
    case Cecha::Podkreslenie:
        f.setFontUnderline(wlacz);
        break;
    case Cecha::Przekreslenie:
        f.setFontStrikeOut(wlacz);
        break;
    case Cecha::Nadkreslenie:
        f.setFontOverline(wlacz);
        break;
    case Cecha::Wersaliki:
        f.setFontCapitalization(wlacz ? QFont::AllUppercase : QFont::MixedCase);
        break;
    }
    polacz(pole, f);
}

bool cecha(const QTextCharFormat& f, Cecha c)
{
    switch (c) {
    case Cecha::Pogrubienie:
        // DemiBold or heavier counts as bold, so a semi-bold run also shows the bold command as
        // on.
        return f.fontWeight() >= QFont::DemiBold;
    case Cecha::Kursywa:
        return f.fontItalic();
    case Cecha::Podkreslenie:
        return f.fontUnderline();
    case Cecha::Przekreslenie:
        return f.fontStrikeOut();
    case Cecha::Nadkreslenie:
        return f.fontOverline();
    case Cecha::Wersaliki:
        // Wersaliki leaves the switch and is answered by the shared return below.
        break;
    }
    return f.fontCapitalization() == QFont::AllUppercase;
}

void UstawCzcionke(QTextEdit* pole, const QString& rodzina)
{
    QTextCharFormat format;
    format.setFontFamilies({rodzina});
    polacz(pole, format);
}

void UstawRozmiar(QTextEdit* pole, double wartosc)
{
    QTextCharFormat format;
    format.setFontPointSize(wartosc);
    polacz(pole, format);
}

double punkty(const QTextCharFormat& format, const QFont& domyslna)
{
    // A size of zero or less counts as no size, as does a format without the property.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    // A font sized in pixels reports no point size, so the fallback is then 10 points.
    return domyslna.pointSizeF() > 0 ? domyslna.pointSizeF() : 10;
}

void ZmienRozmiar(QTextEdit* pole, bool wiekszy, bool oJedenPunkt)
{
    const double teraz = punkty(pole->currentCharFormat(), pole->document()->defaultFont());
    double nowy = teraz + (wiekszy ? 1 : -1);
    if (!oJedenPunkt) {
        const QList<int> rozmiary = QFontDatabase::standardSizes();
        if (wiekszy) {
            // Example, if the standard sizes hold 11 and 12: at 11.5 points upper_bound of 11
            // gives 12; above the largest standard size the step is 12 points.
            auto it = std::upper_bound(rozmiary.begin(), rozmiary.end(), int(teraz));
            nowy = it != rozmiary.end() ? *it : teraz + 12;
        } else {
            // Rounding up before lower_bound makes a fractional size step to the nearest size
            // below it: at 11.5 the search for 12 finds 12 and the one before it, 11, is taken.
            // Below the smallest standard size it goes down one point.
            auto it = std::lower_bound(rozmiary.begin(), rozmiary.end(), int(std::ceil(teraz)));
            nowy = it != rozmiary.begin() ? *(it - 1) : teraz - 1;
        }
    }
    // The clamp keeps the size between 1 and 1638 points whatever the step gave, so shrinking at 1
    // point stays at 1.
    UstawRozmiar(pole, std::clamp(nowy, 1.0, 1638.0));
}

void UstawFont(QTextEdit* pole, const QFont& wybrana)
{
    QTextCharFormat format;
    format.setFontFamilies(wybrana.families());
    // A font without a point size gets 10, and the dialog's size is held between 1 and 72 points.
    format.setFontPointSize(
        std::clamp(wybrana.pointSizeF() > 0 ? wybrana.pointSizeF() : 10.0, 1.0, 72.0));
    // Only family, size, weight, italic, underline and strike-out are taken; overline and capitals
    // set by other commands stay as they are.
    format.setFontWeight(wybrana.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(wybrana.italic());
    format.setFontUnderline(wybrana.underline());
    format.setFontStrikeOut(wybrana.strikeOut());
    polacz(pole, format);
}

void UstawKolorTekstu(QTextEdit* pole, const QColor& kolor)
{
    QTextCharFormat format;
    format.setForeground(kolor);
    polacz(pole, format);
}

void UstawKolorTla(QTextEdit* pole, const QColor& kolor)
{
    if (kolor.isValid()) {
        QTextCharFormat format;
        format.setBackground(kolor);
        polacz(pole, format);
        return;
    }
    // Taking a property away needs each character's format set anew.
    QTextCursor kursor = pole->textCursor();
    kursor.beginEditBlock();
    const int koniec = kursor.selectionEnd();
    // Without a selection the start equals the end and the loop does nothing; only the typed-next
    // format below is changed.
    for (int pozycja = kursor.selectionStart(); pozycja < koniec; ++pozycja) {
        QTextCursor znak(pole->document());
        znak.setPosition(pozycja);
        znak.setPosition(pozycja + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format = znak.charFormat();
        format.clearBackground();
        znak.setCharFormat(format);
    }
    kursor.endEditBlock();
    // The caret's own format is cleared too, so text typed next gets no highlight.
    QTextCharFormat biezacy = pole->currentCharFormat();
    biezacy.clearBackground();
    pole->setCurrentCharFormat(biezacy);
}

void ZmienWielkoscLiter(QTextEdit* pole, WielkoscLiter wielkosc)
{
    QTextCursor kursor = pole->textCursor();
    if (!kursor.hasSelection())
        return;
    const int poczatek = kursor.selectionStart();
    const int koniec = kursor.selectionEnd();
    kursor.beginEditBlock();
    // Starts as a sentence start, so in JakWZdaniu the selection's first letter is made capital
    // even when it is mid-sentence.
    bool poczatekZdania = true;
    // Letter by letter, so every run keeps its own formatting.
    for (int pozycja = poczatek; pozycja < koniec; ++pozycja) {
        QTextCursor znak(pole->document());
        znak.setPosition(pozycja);
        znak.setPosition(pozycja + 1, QTextCursor::KeepAnchor);
        const QString tekst = znak.selectedText();
        // Male and JakWZdaniu start from lower case; JakWZdaniu then raises only a sentence's
        // first letter.
        QString zmieniony = wielkosc == WielkoscLiter::Wielkie ? tekst.toUpper() : tekst.toLower();
        if (wielkosc == WielkoscLiter::JakWZdaniu) {
            // Example: "ALA. MA" becomes "Ala. Ma", because the space after the full stop is
            // neither a letter nor a terminator and keeps the flag set until the "m".
            if (poczatekZdania && tekst.at(0).isLetter())
                zmieniony = tekst.toUpper();
            if (tekst.at(0).isLetterOrNumber())
                poczatekZdania = false;
            else if (tekst == QLatin1String(".") || tekst == QLatin1String("!") ||
                     tekst == QLatin1String("?") || tekst.at(0) == QChar::ParagraphSeparator)
                poczatekZdania = true;
        }
        // Only one-for-one changes are written: a letter whose upper case is two characters, such
        // as "ß", is left as it is, so positions never shift and koniec stays right; picture
        // characters are skipped, and each letter is rewritten with its own format.
        if (tekst != zmieniony && zmieniony.size() == 1 && !znak.charFormat().isImageFormat())
            znak.insertText(zmieniony, znak.charFormat());
    }
    kursor.endEditBlock();
    // The same range is selected again, which is only right because no replacement changed the
    // text's length.
    kursor.setPosition(poczatek);
    kursor.setPosition(koniec, QTextCursor::KeepAnchor);
    pole->setTextCursor(kursor);
}

} // namespace ZnakiTekstu
