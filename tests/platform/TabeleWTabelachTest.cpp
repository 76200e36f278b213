// Tables inside table cells and the room between cells: kept through writing
// and reading RTF, and read as Word writes them.

#include "KestrinTest.h"
#include "RtfTestSupport.h"

#include "platform/rtf/Rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace rtftest;

namespace
{

// The tables lying directly in a cell, in their order.
QList<const QTextTable*> tablesIn(const QTextTableCell& cell)
{
    // The cell's frame iterator yields either a block or a child frame at the cell's own level, so
    // tables nested deeper are not listed.
    QList<const QTextTable*> tables;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            tables.append(table);
    }
    return tables;
}

// What lies in a cell, in order: its paragraphs' text and "[table RxC]".
QStringList cellParts(const QTextTableCell& cell)
{
    QStringList parts;
    // A position inside a child frame has no current block, so the table test comes first, and
    // non-table frames fall through both branches.
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            parts << QStringLiteral("[table %1x%2]").arg(table->rows()).arg(table->columns());
        else if (it.currentBlock().isValid())
            parts << it.currentBlock().text();
    }
    return parts;
}

// Gives a full-width, two-column table with a collapsed 1-point border and no cell spacing; the
// nested test changes the inner table's copy, so the outer table keeps these values.
QTextTableFormat editorTable()
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                      QTextLength(QTextLength::PercentageLength, 50)});
    return format;
}

// A letterhead table whose right cell holds a line, a table of its own
// with room between its cells, and a line after it.
void fillNested(QTextDocument& document)
{
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Nagłówek"));
    // The table goes into the root frame after the heading's block, so tablesOf finds this one
    // table and never the inner one.
    QTextTable* outer = cursor.insertTable(1, 2, editorTable());
    outer->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Gabinet"));
    // The cell's first block receives "Godziny:", and the inner table is inserted after it, which
    // gives the order Godziny:, table, Rejestracja.
    QTextCursor inCell = outer->cellAt(0, 1).firstCursorPosition();
    inCell.insertText(QStringLiteral("Godziny:"));
    QTextTableFormat innerFormat = editorTable();
    innerFormat.setBorderCollapse(false);
    innerFormat.setCellSpacing(4);
    QTextTable* inner = inCell.insertTable(2, 2, innerFormat);
    const QStringList texts = {QStringLiteral("pon."), QStringLiteral("8–15"),
                               QStringLiteral("czw."), QStringLiteral("12–18")};
    // i / 2 and i % 2 fill the table row by row: i = 3 gives cell (1, 1) with "12–18".
    for (int i = 0; i < 4; ++i)
        inner->cellAt(i / 2, i % 2).firstCursorPosition().insertText(texts.at(i));
    // The inner table's last position is the end of its last cell; the next block is the one that
    // follows the table inside the outer cell.
    QTextCursor after = inner->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    after.insertText(QStringLiteral("Rejestracja"));
}

class TabeleWTabelachTest : public KestrinTest
{
};

TEST_F(TabeleWTabelachTest, TabelaWKomorcePrzetrwaZapisIOdczyt)
{
    QTextDocument original;
    fillNested(original);
    // The nested cells and rows must be written with the nested-table control words at depth two;
    // the first check prints the whole RTF on failure.
    const QByteArray rtf = writeRtf(original);
    EXPECT_TRUE(rtf.contains("\\nestcell")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\nestrow"));
    EXPECT_TRUE(rtf.contains("\\itap2"));

    QTextDocument read;
    ASSERT_TRUE(readRtf(rtf, &read));
    ASSERT_EQ(tablesOf(read).size(), 1);
    const QTextTable* outer = tablesOf(read).first();
    // Comparing against the original's cell first shows the whole difference before the narrower
    // checks below stop the test.
    EXPECT_EQ(cellParts(outer->cellAt(0, 1)), cellParts(tablesOf(original).first()->cellAt(0, 1)));
    ASSERT_EQ(outer->rows(), 1);
    ASSERT_EQ(outer->columns(), 2);
    EXPECT_EQ(cellParts(outer->cellAt(0, 0)), QStringList{QStringLiteral("Gabinet")});
    EXPECT_EQ(cellParts(outer->cellAt(0, 1)),
              (QStringList{QStringLiteral("Godziny:"), QStringLiteral("[table 2x2]"),
                           QStringLiteral("Rejestracja")}));
    const QList<const QTextTable*> inner = tablesIn(outer->cellAt(0, 1));
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(cellText(inner.first(), 0, 0), QStringLiteral("pon."));
    EXPECT_EQ(cellText(inner.first(), 0, 1), QStringLiteral("8–15"));
    EXPECT_EQ(cellText(inner.first(), 1, 0), QStringLiteral("czw."));
    EXPECT_EQ(cellText(inner.first(), 1, 1), QStringLiteral("12–18"));
    // The inner table keeps its share of the cell, and the room between its
    // cells.
    EXPECT_EQ(inner.first()->format().width().type(), QTextLength::PercentageLength);
    EXPECT_DOUBLE_EQ(inner.first()->format().cellSpacing(), 4);
    EXPECT_FALSE(inner.first()->format().borderCollapse());
    // The outer table must keep no spacing and its collapsed border, so the inner table's settings
    // must not leak outwards when read.
    EXPECT_DOUBLE_EQ(outer->format().cellSpacing(), 0);
    EXPECT_TRUE(outer->format().borderCollapse());

    // Written again, it is the same text.
    EXPECT_EQ(writeRtf(read), rtf);
}

TEST_F(TabeleWTabelachTest, OdstepMiedzyKomorkamiPrzetrwaZapis)
{
    QTextDocument original;
    QTextTableFormat format = editorTable();
    format.setBorderCollapse(false);
    // The border collapse is turned off so the 6 units of spacing are kept and written.
    format.setCellSpacing(6);
    QTextCursor(&original).insertTable(2, 2, format);
    const QByteArray rtf = writeRtf(original);
    // 6 units are written as 90 (6 × 15), the same 15-to-1 factor the Word test divides by.
    EXPECT_TRUE(rtf.contains("\\trspdl90\\trspdfl3")) << rtf.toStdString();

    QTextDocument read;
    ASSERT_TRUE(readRtf(rtf, &read));
    ASSERT_EQ(tablesOf(read).size(), 1);
    EXPECT_DOUBLE_EQ(tablesOf(read).first()->format().cellSpacing(), 6);
    EXPECT_FALSE(tablesOf(read).first()->format().borderCollapse());
}

TEST_F(TabeleWTabelachTest, TabelaWTabeliNapisanaJakWord)
{
    const QByteArray rtf = readFile(fixturePath(QStringLiteral("rtf/word-tabela-w-tabeli.rtf")));
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));

    // tablesOf looks only at the root frame's children, so the nested table does not add to this
    // count.
    ASSERT_EQ(tablesOf(document).size(), 1);
    const QTextTable* outer = tablesOf(document).first();
    ASSERT_EQ(outer->rows(), 1);
    ASSERT_EQ(outer->columns(), 2);
    EXPECT_EQ(cellText(outer, 0, 0),
              QStringLiteral("Gabinet Lekarski\ndr n. med. Anna Wiśniewska"));
    const QStringList right = cellParts(outer->cellAt(0, 1));
    // The size check keeps mid(0, 2) meaningful; whatever follows the inner table in the cell is
    // left unchecked here.
    ASSERT_GE(right.size(), 2);
    EXPECT_EQ(right.mid(0, 2),
              (QStringList{QStringLiteral("Godziny przyjęć:"), QStringLiteral("[table 2x2]")}));
    const QList<const QTextTable*> inner = tablesIn(outer->cellAt(0, 1));
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(cellText(inner.first(), 0, 0), QStringLiteral("Poniedziałek"));
    EXPECT_EQ(cellText(inner.first(), 0, 1), QStringLiteral("8:00–15:00"));
    EXPECT_EQ(cellText(inner.first(), 1, 0), QStringLiteral("Czwartek"));
    EXPECT_EQ(cellText(inner.first(), 1, 1), QStringLiteral("12:00–18:00"));
    // \trspdl57 in twips: 3.8 printout pixels between the inner cells.
    EXPECT_DOUBLE_EQ(inner.first()->format().cellSpacing(), 57 / 15.0);
    // findBlock walks every block in document order, table cells included, so this only asks that
    // the line exists somewhere.
    EXPECT_TRUE(findBlock(document, QStringLiteral("Rejestracja: tel. 42 123 45 67")).isValid());

    // Every word of the text, in its order, as the text beside the file has it.
    QString expected =
        QString::fromUtf8(readFile(fixturePath(QStringLiteral("rtf/word-tabela-w-tabeli.txt"))));
    // Without removing the byte-order mark, the text's first word would carry it and differ from
    // the document's.
    expected.remove(QChar(0xFEFF));
    // Both sides are split on whitespace with empty lines and bullet glyphs dropped, so only words
    // and their order count; documentLines puts list numbers in front, so the text must show them
    // too.
    EXPECT_EQ(wordLines(documentLines(document)), wordLines(expected.split(u'\n')));
}

} // namespace
