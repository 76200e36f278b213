/*
 * Table commands for a QTextEdit, nearly all acting on the table at the caret and doing nothing
 * outside one. obszar gives the selected block of cells, or the caret's single cell, and
 * kazdaKomorka applies one format change to each cell of that block as one undo step. Inserting
 * and removing columns keeps the column width list in step with the column count. Line widths
 * cross between points, as the dialogs give them, and Qt's pixels at 72/96; wlasciwosci and
 * UstawWlasciwosci read and write the table-wide settings.
 */
#include "platform/widgets/tekst/TabeleTekstu.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <algorithm>
#include <functional>

namespace TabeleTekstu
{

namespace
{

// Points per pixel at 96 pixels to the inch: 2 px is 1.5 pt.
constexpr double PunktyNaPiksel = 72.0 / 96.0;

// A block of cells: its first row and column and how many of each; by default the single cell at
// the top left.
struct Obszar {
    int wiersz = 0;
    int wierszy = 1;
    int kolumna = 0;
    int kolumn = 1;
};

// The selected cells, or the caret's one.
Obszar obszar(const QTextEdit* pole, const QTextTable* t)
{
    const QTextCursor kursor = pole->textCursor();
    Obszar o;
    // selectedTableCells gives counts of -1 when the selection is not a block of cells, as with a
    // bare caret or text inside one cell.
    kursor.selectedTableCells(&o.wiersz, &o.wierszy, &o.kolumna, &o.kolumn);
    if (o.wierszy <= 0 || o.kolumn <= 0) {
        const QTextTableCell komorka = t->cellAt(kursor);
        // The caret's cell by its first row and column, counted as one cell even when it is
        // merged.
        o = {komorka.row(), 1, komorka.column(), 1};
    }
    return o;
}

void kazdaKomorka(QTextEdit* pole, const std::function<void(QTextTableCellFormat&)>& zmiana)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    const Obszar o = obszar(pole, t);
    QTextCursor zmiany = pole->textCursor();
    // The whole loop is one undo step.
    zmiany.beginEditBlock();
    // cellAt returns a merged cell for each position it covers, so it is formatted more than once;
    // the changes here only set values, so the result is the same.
    for (int w = o.wiersz; w < o.wiersz + o.wierszy; ++w) {
        for (int k = o.kolumna; k < o.kolumna + o.kolumn; ++k) {
            QTextTableCell komorka = t->cellAt(w, k);
            QTextTableCellFormat format = komorka.format().toTableCellFormat();
            zmiana(format);
            komorka.setFormat(format);
        }
    }
    zmiany.endEditBlock();
}

QList<QTextLength> rowneKolumny(int ile)
{
    // Equal percentage shares: 4 columns get 25 per cent each; ile must be at least 1, as every
    // caller ensures.
    return QList<QTextLength>(ile, QTextLength(QTextLength::PercentageLength, 100.0 / ile));
}

} // namespace

QTextTable* tabela(const QTextEdit* pole)
{
    // Null when the caret is outside any table; the commands below check it before acting.
    return pole->textCursor().currentTable();
}

void WstawTabele(QTextEdit* pole, int wiersze, int kolumny)
{
    QTextTableFormat format;
    // A black solid one-pixel grid with collapsed lines and no spacing, so neighbouring cells
    // share one line, across the full width.
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // A zero or negative count becomes 1, for rows and columns alike.
    const int ile = std::max(1, kolumny);
    format.setColumnWidthConstraints(rowneKolumny(ile));
    QTextCursor kursor = pole->textCursor();
    kursor.insertTable(std::max(1, wiersze), ile, format);
    // The editor takes the cursor insertTable moved into the first cell.
    pole->setTextCursor(kursor);
}

void WstawWiersz(QTextEdit* pole, bool ponizej)
{
    if (QTextTable* t = tabela(pole)) {
        const QTextTableCell komorka = t->cellAt(pole->textCursor());
        // Below a cell spanning rows the new row goes under its last row: a cell at row 2 spanning
        // 2 rows inserts at row 4.
        t->insertRows(komorka.row() + (ponizej ? komorka.rowSpan() : 0), 1);
    }
}

void WstawKolumne(QTextEdit* pole, bool zPrawej)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    const QTextTableCell komorka = t->cellAt(pole->textCursor());
    QTextTableFormat format = t->format();
    QList<QTextLength> szerokosci = format.columnWidthConstraints();
    // Shared anew only when every column has a percentage width; an empty list, as a table made
    // without widths has, counts as not shared.
    const bool dzielone =
        !szerokosci.isEmpty() && std::all_of(szerokosci.cbegin(), szerokosci.cend(), [](auto& s) {
            return s.type() == QTextLength::PercentageLength;
        });
    // To the right of a cell at column 1 spanning 2 the new column is 3; to the left it is 1.
    const int nowa = komorka.column() + (zPrawej ? komorka.columnSpan() : 0);
    // The column and its width are one step to undo.
    QTextCursor zmiany = pole->textCursor();
    zmiany.beginEditBlock();
    t->insertColumns(nowa, 1);
    // Columns sharing the width share it anew.
    if (dzielone) {
        format.setColumnWidthConstraints(rowneKolumny(t->columns()));
        t->setFormat(format);
    } else if (szerokosci.size() + 1 == t->columns()) {
        // Columns of fixed width (a word processor's table): the new one takes
        // half the width of the column beside it, so the table stays as wide.
        const int obok = zPrawej ? nowa - 1 : nowa;
        // In the old list the neighbour sits at nowa when inserting to the left, and at nowa - 1,
        // the cell's last column, to the right. A list of another length than the old column count
        // is left untouched.
        QTextLength szerokosc = szerokosci.at(obok);
        // Only a fixed width is halved, 200 into 100 for both columns; any other width is copied
        // to the new column unchanged.
        if (szerokosc.type() == QTextLength::FixedLength)
            szerokosc = QTextLength(QTextLength::FixedLength, szerokosc.rawValue() / 2);
        szerokosci[obok] = szerokosc;
        szerokosci.insert(nowa, szerokosc);
        format.setColumnWidthConstraints(szerokosci);
        t->setFormat(format);
    }
    zmiany.endEditBlock();
}

void UsunWiersze(QTextEdit* pole)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    const Obszar o = obszar(pole, t);
    // Selecting every row takes the whole table away instead.
    if (o.wierszy >= t->rows())
        UsunTabele(pole);
    else
        t->removeRows(o.wiersz, o.wierszy);
}

void UsunKolumny(QTextEdit* pole)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    const Obszar o = obszar(pole, t);
    if (o.kolumn >= t->columns()) {
        UsunTabele(pole);
        return;
    }
    QTextTableFormat format = t->format();
    // Read before the columns go, so the removed columns' entries can be cut from it.
    QList<QTextLength> szerokosci = format.columnWidthConstraints();
    QTextCursor zmiany = pole->textCursor();
    zmiany.beginEditBlock();
    t->removeColumns(o.kolumna, o.kolumn);
    if (!szerokosci.isEmpty()) {
        // The count is cut at the list's end: with 3 widths, removing 2 columns from column 2
        // removes one entry.
        szerokosci.remove(o.kolumna, std::min<qsizetype>(o.kolumn, szerokosci.size() - o.kolumna));
        // Written back only when it matches the new column count; otherwise the table keeps the
        // widths it has after removal.
        if (szerokosci.size() == t->columns()) {
            format.setColumnWidthConstraints(szerokosci);
            t->setFormat(format);
        }
    }
    zmiany.endEditBlock();
}

void UsunTabele(QTextEdit* pole)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    QTextCursor kursor = pole->textCursor();
    // One position before the first cell and one after the last take in the table's own frame, so
    // the whole table goes, leaving the caret where it stood.
    kursor.setPosition(t->firstCursorPosition().position() - 1);
    kursor.setPosition(t->lastCursorPosition().position() + 1, QTextCursor::KeepAnchor);
    kursor.removeSelectedText();
    pole->setTextCursor(kursor);
}

void ScalKomorki(QTextEdit* pole)
{
    if (QTextTable* t = tabela(pole))
        t->mergeCells(pole->textCursor());
}

void PodzielKomorke(QTextEdit* pole)
{
    if (QTextTable* t = tabela(pole)) {
        const QTextTableCell komorka = t->cellAt(pole->textCursor());
        // A merged cell goes back to single cells from its first row and column.
        t->splitCell(komorka.row(), komorka.column(), 1, 1);
    }
}

void WyrownajWKomorce(QTextEdit* pole, Qt::Alignment pionowo)
{
    // Only an exact AlignVCenter or AlignBottom is matched; anything else, combined flags
    // included, aligns to the top.
    const QTextCharFormat::VerticalAlignment wyrownanie =
        pionowo == Qt::AlignVCenter  ? QTextCharFormat::AlignMiddle
        : pionowo == Qt::AlignBottom ? QTextCharFormat::AlignBottom
                                     : QTextCharFormat::AlignTop;
    kazdaKomorka(pole,
                 [wyrownanie](QTextTableCellFormat& f) { f.setVerticalAlignment(wyrownanie); });
}

void UstawLinieTabeli(QTextEdit* pole, bool widoczne)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    const QTextFrameFormat::BorderStyle styl =
        widoczne ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
    QTextCursor zmiany = pole->textCursor();
    zmiany.beginEditBlock();
    QTextTableFormat format = t->format();
    // Width 0 with style None hides the table's lines.
    format.setBorder(widoczne ? 1 : 0);
    format.setBorderStyle(styl);
    format.setBorderBrush(Qt::black);
    // Collapsed lines need no spacing; with spacing above 0 each cell keeps its own lines.
    format.setBorderCollapse(format.cellSpacing() <= 0);
    t->setFormat(format);
    // Lines a cell was given of its own (as a table read from RTF has) go
    // with the table's.
    for (int w = 0; w < t->rows(); ++w) {
        for (int k = 0; k < t->columns(); ++k) {
            QTextTableCell komorka = t->cellAt(w, k);
            QTextTableCellFormat formatKomorki = komorka.format().toTableCellFormat();
            formatKomorki.setBorder(widoczne ? 1 : 0);
            formatKomorki.setBorderStyle(styl);
            formatKomorki.setBorderBrush(Qt::black);
            komorka.setFormat(formatKomorki);
        }
    }
    zmiany.endEditBlock();
}

void UstawKolorKomorki(QTextEdit* pole, const QColor& kolor)
{
    kazdaKomorka(pole, [&kolor](QTextTableCellFormat& f) {
        // An invalid colour takes the cells' background away; UstawKolorTabeli does the same for
        // the table.
        if (kolor.isValid())
            f.setBackground(kolor);
        else
            f.clearBackground();
    });
}

void UstawKolorTabeli(QTextEdit* pole, const QColor& kolor)
{
    if (QTextTable* t = tabela(pole)) {
        QTextTableFormat format = t->format();
        if (kolor.isValid())
            format.setBackground(kolor);
        else
            format.clearBackground();
        t->setFormat(format);
    }
}

void UstawSzerokoscTabeli(QTextEdit* pole, int procent)
{
    if (QTextTable* t = tabela(pole)) {
        QTextTableFormat format = t->format();
        // Kept between 5 and 100 per cent: 0 becomes 5, 150 becomes 100.
        format.setWidth(QTextLength(QTextLength::PercentageLength, std::clamp(procent, 5, 100)));
        t->setFormat(format);
    }
}

void ZaznaczWTabeli(QTextEdit* pole, Zaznacz co)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    const Obszar o = obszar(pole, t);
    // The block's last row and column, inclusive: a block from row 1 of 3 rows ends at row 3.
    int w0 = o.wiersz, w1 = o.wiersz + o.wierszy - 1;
    int k0 = o.kolumna, k1 = o.kolumna + o.kolumn - 1;
    // Columns stretch the block over every row, rows over every column, the whole table over both.
    if (co == Zaznacz::Tabela || co == Zaznacz::Kolumny) {
        w0 = 0;
        w1 = t->rows() - 1;
    }
    if (co == Zaznacz::Tabela || co == Zaznacz::Wiersze) {
        k0 = 0;
        k1 = t->columns() - 1;
    }
    QTextCursor kursor = t->cellAt(w0, k0).firstCursorPosition();
    if (co == Zaznacz::Komorka && o.wierszy == 1 && o.kolumn == 1) {
        // One cell: its text, as a word processor selects it.
        kursor.setPosition(t->cellAt(w0, k0).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
    } else {
        // From the first cell's start to the last cell's end, which the editor takes as a
        // selection of cells.
        kursor.setPosition(t->cellAt(w1, k1).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
    }
    pole->setTextCursor(kursor);
}

RamkiKomorki ramkiKomorki(const QTextEdit* pole)
{
    RamkiKomorki r;
    const QTextTable* t = tabela(pole);
    if (!t)
        return r;
    // Only the caret's cell is read, even with a block selected.
    const QTextTableCellFormat f = t->cellAt(pole->textCursor()).format().toTableCellFormat();
    const auto punkty = [](qreal piksele) { return piksele * PunktyNaPiksel; };
    // A side of style None reads as 0 whatever width it keeps; 2 pixels of solid line read as 1.5
    // points.
    const auto bok = [&punkty](qreal szerokosc, QTextFrameFormat::BorderStyle styl) {
        return styl == QTextFrameFormat::BorderStyle_None ? 0.0 : punkty(szerokosc);
    };
    r.gora = bok(f.topBorder(), f.topBorderStyle());
    r.dol = bok(f.bottomBorder(), f.bottomBorderStyle());
    r.lewa = bok(f.leftBorder(), f.leftBorderStyle());
    r.prawa = bok(f.rightBorder(), f.rightBorderStyle());
    // The colour comes from the top line only; with no brush r.kolor keeps its default.
    if (f.topBorderBrush().style() != Qt::NoBrush)
        r.kolor = f.topBorderBrush().color();
    return r;
}

void UstawRamkiKomorek(QTextEdit* pole, const RamkiKomorki& r)
{
    kazdaKomorka(pole, [&r](QTextTableCellFormat& f) {
        const auto styl = [](double szerokosc) {
            return szerokosc > 0 ? QTextFrameFormat::BorderStyle_Solid
                                 : QTextFrameFormat::BorderStyle_None;
        };
        // An invalid colour draws the lines black.
        const QBrush pedzel(r.kolor.isValid() ? r.kolor : QColor(Qt::black));
        // Points back to pixels: 1.5 pt becomes 2 px.
        f.setTopBorder(r.gora / PunktyNaPiksel);
        f.setBottomBorder(r.dol / PunktyNaPiksel);
        f.setLeftBorder(r.lewa / PunktyNaPiksel);
        f.setRightBorder(r.prawa / PunktyNaPiksel);
        // A width of 0 or below leaves the side without a line.
        f.setTopBorderStyle(styl(r.gora));
        f.setBottomBorderStyle(styl(r.dol));
        f.setLeftBorderStyle(styl(r.lewa));
        f.setRightBorderStyle(styl(r.prawa));
        f.setTopBorderBrush(pedzel);
        f.setBottomBorderBrush(pedzel);
        f.setLeftBorderBrush(pedzel);
        f.setRightBorderBrush(pedzel);
    });
}

Wlasciwosci wlasciwosci(const QTextTable* t)
{
    Wlasciwosci w;
    if (!t)
        return w;
    const QTextTableFormat f = t->format();
    // Only a percentage width is read; a fixed or unset width leaves w.szerokosc at its default.
    if (f.width().type() == QTextLength::PercentageLength)
        w.szerokosc = qRound(f.width().rawValue());
    w.marginesKomorek = f.cellPadding();
    // Where the cells' lines are collapsed Qt leaves no room between them.
    w.odstepKomorek = f.borderCollapse() ? 0 : f.cellSpacing();
    // The horizontal part only, without the absolute flag; none at all reads as left.
    w.wyrownanie = f.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (!w.wyrownanie)
        w.wyrownanie = Qt::AlignLeft;
    // With no background brush w.tlo keeps its default.
    if (f.background().style() != Qt::NoBrush)
        w.tlo = f.background().color();
    return w;
}

void UstawWlasciwosci(QTextEdit* pole, const Wlasciwosci& w)
{
    QTextTable* t = tabela(pole);
    if (!t)
        return;
    QTextTableFormat f = t->format();
    // A table of fixed width (a word processor's) shows as 100 per cent: it
    // keeps its width unless another is asked for.
    if (f.width().type() == QTextLength::PercentageLength ||
        w.szerokosc != wlasciwosci(t).szerokosc)
        f.setWidth(QTextLength(QTextLength::PercentageLength, std::clamp(w.szerokosc, 5, 100)));
    // Negative padding or spacing becomes 0.
    f.setCellPadding(std::max(0.0, w.marginesKomorek));
    f.setCellSpacing(std::max(0.0, w.odstepKomorek));
    // Room between the cells shows only with each cell's lines its own.
    f.setBorderCollapse(f.cellSpacing() <= 0);
    f.setAlignment(w.wyrownanie);
    // An invalid colour takes the table's background away.
    if (w.tlo.isValid())
        f.setBackground(w.tlo);
    else
        f.clearBackground();
    t->setFormat(f);
}

} // namespace TabeleTekstu
