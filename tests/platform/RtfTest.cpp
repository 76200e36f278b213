/*
 * Tests readRtf, writeRtf and isRtf on Qt's QTextDocument. Small hand-written RTF texts check how
 * each control word is read, and documents built with QTextCursor are written and read back to see
 * what survives. The helpers in the unnamed namespace turn blocks and fragments into strings
 * (describe, describeFragments), so a round trip is judged by one equality per block, and
 * readLines reads a text straight into its lines. buildRichDocument makes the single document that
 * holds every format, shared by the round-trip test and the test of the written bytes. Lengths are
 * checked through RTF's units: twips over 15 give pixels, \fs half-points give points, and
 * paragraph line widths in twips over 20 give RamkiAkapitu's widths.
 */
#include "KestrinTest.h"
#include "RtfTestSupport.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/RtfModel.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <tuple>

using namespace rtftest;

namespace
{

// Encodes a single-colour RGB32 image as PNG into a byte array through a QBuffer opened for
// writing. Callers put the bytes into a document resource, raw after \bin, or as hex in a \pict
// group.
QByteArray pngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A character format naming one family and a point size; Tahoma at 10 points is the plain text of
// buildRichDocument, so the written font table carries Tahoma.
QTextCharFormat textFormat(const QString& family = QStringLiteral("Tahoma"), double points = 10)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

// Everything a description, template or printout holds, in one document.
void buildRichDocument(QTextDocument& document)
{
    // A zero margin matches what the reader gives every document it fills, and it is checked on
    // the copy as well.
    document.setDocumentMargin(0);
    // The picture is held as a resource named "obraz"; the image format inserted near the end
    // refers to it by that name and shows it at 60 x 30, while the PNG itself is 40 x 20.
    document.addResource(QTextDocument::ImageResource, QUrl("obraz"),
                         QImage::fromData(pngBytes(40, 20, Qt::red)));
    QTextCursor cursor(&document);
    const QTextCharFormat plain = textFormat();

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The first block exists already, so its formats are set on it rather than given to a new
    // block.
    cursor.setBlockFormat(centred);
    cursor.setBlockCharFormat(plain);
    QTextCharFormat title = textFormat("Arial", 14);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf8("Nagłówek opisu"), title);

    QTextBlockFormat spaced;
    spaced.setAlignment(Qt::AlignJustify);
    spaced.setLeftMargin(20);
    spaced.setRightMargin(10);
    spaced.setTextIndent(15);
    spaced.setTopMargin(4);
    spaced.setBottomMargin(6);
    spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // The reader takes twips over 15 as pixels (\li300 gives 20, as ParagraphFormatsAreRead
    // shows), so these whole pixel values must come back exactly.
    cursor.insertBlock(spaced, plain);
    cursor.insertText(QString::fromUtf8("Zażółć gęślą jaźń "), plain);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    cursor.insertText(QString::fromUtf8("kursywa"), italic);
    QTextCharFormat underline = plain;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    cursor.insertText(QString::fromUtf8(" podkreślenie"), underline);
    QTextCharFormat dotted = plain;
    dotted.setUnderlineStyle(QTextCharFormat::DotLine);
    cursor.insertText(QString::fromUtf8(" kropki"), dotted);
    QTextCharFormat strike = plain;
    strike.setFontStrikeOut(true);
    cursor.insertText(QString::fromUtf8(" skreślone"), strike);
    QTextCharFormat red = plain;
    red.setForeground(QColor(200, 0, 0));
    cursor.insertText(QString::fromUtf8(" czerwony"), red);
    QTextCharFormat marked = plain;
    marked.setBackground(QColor(255, 255, 0));
    cursor.insertText(QString::fromUtf8(" tło"), marked);
    // The backslash and the braces need escapes in RTF (the ASCII test looks for C:\\dane \{x\});
    // the line separator and the tab must come back as themselves, and the emoji lies outside the
    // 16-bit range.
    cursor.insertText(QString::fromUtf8(" C:\\dane {x} ") + QChar(QChar::LineSeparator) +
                          QString::fromUtf8("po\ttabulatorze 😀 "),
                      plain);
    QTextCharFormat link = plain;
    link.setAnchor(true);
    // The link is written as a HYPERLINK field, and its query part must come back unchanged as the
    // anchor's href.
    link.setAnchorHref("https://example.com/a?b=1");
    link.setForeground(QColor(0, 0, 255));
    cursor.insertText(QString::fromUtf8("strona"), link);
    QTextCharFormat overline = plain;
    overline.setFontOverline(true);
    cursor.insertText(QString::fromUtf8(" nadkreślenie"), overline);

    // A letterhead's address: a line under it, shaded, one and a half lines.
    QTextBlockFormat address;
    address.setAlignment(Qt::AlignHCenter);
    address.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Paragraph lines are held as RamkiAkapitu properties on the block format: here only the
    // bottom line, with its colour and its distance from the text, plus grey shading.
    address.setProperty(RamkiAkapitu::SzerokoscDol, 1.5);
    address.setProperty(RamkiAkapitu::Kolor, QColor(0, 0, 128));
    address.setProperty(RamkiAkapitu::Odstep, 2.0);
    address.setBackground(QColor(230, 230, 230));
    cursor.insertBlock(address, plain);
    cursor.insertText(QString::fromUtf8("ul. Długa 1, Łódź"), plain);
    QTextBlockFormat boxed;
    boxed.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
    // A 0.5-wide line on each of the four sides, each set through its own property.
    for (const int side : {RamkiAkapitu::SzerokoscGora, RamkiAkapitu::SzerokoscDol,
                           RamkiAkapitu::SzerokoscLewa, RamkiAkapitu::SzerokoscPrawa})
        boxed.setProperty(side, 0.5);
    cursor.insertBlock(boxed, plain);
    cursor.insertText(QString::fromUtf8("w ramce"), plain);
    QTextBlockFormat rule;
    // A horizontal rule over half the width, grey; RTF has no word for it, and how it is written
    // is checked in RulesAndOverlineAreMarkedWhereOtherReadersSeeALine.
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 50));
    rule.setBackground(QColor(128, 128, 128));
    cursor.insertBlock(rule, plain);
    QTextBlockFormat atLeast;
    // A line height of at least 24 pixels, one of the three line height types round-tripped here,
    // with proportional and fixed.
    atLeast.setLineHeight(24, QTextBlockFormat::MinimumHeight);
    cursor.insertBlock(atLeast, plain);
    cursor.insertText(QString::fromUtf8("co najmniej"), plain);

    QTextBlockFormat nextPage;
    nextPage.setAlignment(Qt::AlignRight);
    // The page break before this block is written as \page, which the ASCII test looks for.
    nextPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    nextPage.setLineHeight(20, QTextBlockFormat::FixedHeight);
    cursor.insertBlock(nextPage, plain);
    cursor.insertText(QString::fromUtf8("Nowa strona"), textFormat("Tahoma", 8));

    cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(QString::fromUtf8("pierwszy punkt"), plain);
    // createList makes the current block the list's first item; the next block, inserted with the
    // cursor's block format, stays in that list, while a block inserted with a plain
    // QTextBlockFormat is outside any list.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertBlock(cursor.blockFormat(), plain);
    cursor.insertText(QString::fromUtf8("drugi punkt"), plain);
    cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(QString::fromUtf8("krok pierwszy"), plain);
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertBlock(cursor.blockFormat(), plain);
    cursor.insertText(QString::fromUtf8("krok drugi"), plain);

    cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(QString::fromUtf8("Tabela:"), plain);
    QTextTableFormat tableFormat;
    // No table border or spacing, and fixed column widths in pixels that must come back as 100,
    // 150 and 120 on the copy.
    tableFormat.setBorder(0);
    tableFormat.setBorderCollapse(true);
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(4);
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                           QTextLength(QTextLength::FixedLength, 150),
                                           QTextLength(QTextLength::FixedLength, 120)});
    QTextTable* table = cursor.insertTable(2, 3, tableFormat);
    const QStringList cells = {"A1", QString::fromUtf8("Żółć"), "A3", "B1", "B2", "B3"};
    for (int i = 0; i < 6; ++i) {
        // i / 3 and i % 3 walk the cells row by row: i == 4 is row 1, column 1, given middle
        // alignment, and i == 2 is row 0, column 2, given a background; both are checked on the
        // copy.
        QTextTableCell cell = table->cellAt(i / 3, i % 3);
        QTextTableCellFormat format;
        format.setTopBorder(1);
        format.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setTopBorderBrush(QColor(Qt::black));
        format.setBottomBorder(2);
        format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBottomBorderBrush(QColor(Qt::black));
        if (i == 4)
            format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (i == 2)
            format.setBackground(QColor(220, 220, 220));
        // A cell's format is the character format of its first block.
        QTextCharFormat cellFormat = plain;
        // QTextTableCell::setFormat takes a character format, so the cell format's properties are
        // merged into the plain one.
        cellFormat.merge(format);
        cell.setFormat(cellFormat);
        cell.firstCursorPosition().insertText(cells.at(i), plain);
    }
    // QTextCursor::insertTable leaves a block after the table; the cursor moves from the last cell
    // into that block to put the picture after the table.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.setBlockCharFormat(plain);
    QTextImageFormat image;
    image.setName("obraz");
    // 60 x 30 pixels is 900 x 450 twips, the \picwgoal900 and \pichgoal450 that the ASCII test
    // looks for.
    image.setWidth(60);
    image.setHeight(30);
    cursor.insertImage(image);
    cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(QString::fromUtf8("Koniec"), plain);
}

// Sums up the character properties the writer and reader keep, so two formats compare as one
// string; a picture is only its size. Colours count only when set, so an unset foreground differs
// from an explicit black.
QString describe(const QTextCharFormat& format)
{
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        return QStringLiteral("image %1x%2").arg(image.width()).arg(image.height());
    }
    QStringList parts = {familyOf(format), QString::number(format.fontPointSize())};
    if (format.fontWeight() >= QFont::Bold)
        parts << "bold";
    if (format.fontItalic())
        parts << "italic";
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("underline%1").arg(int(format.underlineStyle()));
    if (format.fontStrikeOut())
        parts << "strike";
    if (format.fontOverline())
        parts << "overline";
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << "fg" + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << "bg" + format.background().color().name();
    if (format.isAnchor())
        parts << "href " + format.anchorHref();
    return parts.join(u' ');
}

// One entry per fragment, text and format together: the copy must split each block into the same
// runs, not just show the same text.
QStringList describeFragments(const QTextBlock& block)
{
    QStringList fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments << it.fragment().text() + " | " + describe(it.fragment().charFormat());
    return fragments;
}

QString describe(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    QString list = "-";
    // A list shows as its style number and indent, so a disc list and a decimal one, or two
    // nesting levels, differ.
    if (block.textList())
        list = QStringLiteral("list %1/%2")
                   .arg(int(block.textList()->format().style()))
                   .arg(block.textList()->format().indent());
    QString borders = "-";
    // Side widths, colour and distance are read only when maRamke reports a line; shading and a
    // rule are added after, so a block with only a rule shows as "- rule 50".
    if (RamkiAkapitu::maRamke(f))
        borders = QStringLiteral("borders %1 %2 %3 %4 %5 %6")
                      .arg(RamkiAkapitu::szerokosc(f, RamkiAkapitu::Bok::Gora))
                      .arg(RamkiAkapitu::szerokosc(f, RamkiAkapitu::Bok::Dol))
                      .arg(RamkiAkapitu::szerokosc(f, RamkiAkapitu::Bok::Lewa))
                      .arg(RamkiAkapitu::szerokosc(f, RamkiAkapitu::Bok::Prawa))
                      .arg(RamkiAkapitu::kolor(f).name())
                      .arg(f.doubleProperty(RamkiAkapitu::Odstep));
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        borders += " shading " + f.background().color().name();
    if (f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        borders +=
            QStringLiteral(" rule %1")
                .arg(f.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).rawValue());
    // Only the horizontal bits of the alignment are compared, so a vertical or absolute flag set
    // by the reader does not count.
    return QStringLiteral("align %1 margins %2 %3 %4 %5 %6 line %7/%8 break %9 %10 %11")
        .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
        .arg(f.leftMargin())
        .arg(f.rightMargin())
        .arg(f.textIndent())
        .arg(f.topMargin())
        .arg(f.bottomMargin())
        .arg(f.lineHeight())
        .arg(f.lineHeightType())
        .arg(int(f.pageBreakPolicy()))
        .arg(list)
        .arg(borders);
}

// A failed read is only reported, and the lines of whatever the document then holds are returned.
QStringList readLines(const QByteArray& rtf)
{
    QTextDocument document;
    EXPECT_TRUE(readRtf(rtf, &document));
    return documentLines(document);
}

} // namespace

class RtfTest : public KestrinTest
{
};

TEST(Rtf, IsRtfLooksAtTheStartOnly)
{
    struct Case {
        const char* text;
        bool rtf;
    };
    // Only the exact start counts: a leading space, upper case or the cut-short "{\rt" fail, while
    // the five bytes "{\rtf" alone pass. The byte and string overloads must agree on each.
    const Case cases[] = {
        {"{\\rtf1\\ansi x}", true},
        {"{\\rtf", true},
        {" {\\rtf1 x}", false},
        {"rtf1", false},
        {"", false},
        {"{\\rt", false},
        {"Zwykły tekst", false},
        {"{\\RTF1 x}", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isRtf(QByteArray(c.text)), c.rtf) << c.text;
        EXPECT_EQ(isRtf(QString::fromUtf8(c.text)), c.rtf) << c.text;
    }
}

TEST(Rtf, TextThatIsNotRtfLeavesTheDocumentEmpty)
{
    QTextDocument document;
    document.setPlainText("stara zawartość");
    // The RTF start is on the second line, so the text is not RTF: readRtf returns false and
    // empties the document, old content included.
    EXPECT_FALSE(readRtf(QByteArray("Zwykły tekst\r\n{\\rtf1 nie na początku}"), &document));
    EXPECT_TRUE(document.isEmpty());

    document.setPlainText("stara zawartość");
    // A string without the start fails the same way, and afterwards the margin is 0, not Qt's
    // default.
    EXPECT_FALSE(readRtf(QString::fromUtf8("Zażółć"), &document));
    EXPECT_TRUE(document.isEmpty());
    EXPECT_EQ(document.documentMargin(), 0);
}

TEST(Rtf, EveryFormatSurvivesWritingAndReading)
{
    QTextDocument original;
    buildRichDocument(original);
    const QByteArray rtf = writeRtf(original);
    QTextDocument copy;
    ASSERT_TRUE(readRtf(rtf, &copy));

    EXPECT_EQ(copy.documentMargin(), 0);
    // ASSERT because the walk below steps through both documents together; on failure the whole
    // RTF is printed.
    ASSERT_EQ(copy.blockCount(), original.blockCount()) << rtf.constData();
    QTextBlock read = copy.begin();
    for (QTextBlock block = original.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(read.text(), block.text());
        // describe compares every block property and describeFragments every run, with the block's
        // text shown on failure.
        EXPECT_EQ(describe(read), describe(block)) << qPrintable(block.text());
        EXPECT_EQ(describeFragments(read), describeFragments(block));
        read = read.next();
    }

    const QTextList* bullets = findBlock(copy, "pierwszy punkt").textList();
    ASSERT_NE(bullets, nullptr);
    // Both bullet items must be in one QTextList, not in two lists of one item each.
    EXPECT_EQ(bullets->count(), 2);
    EXPECT_EQ(findBlock(copy, "drugi punkt").textList(), bullets);
    const QTextList* numbers = findBlock(copy, "krok drugi").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    // The second decimal item reads "2.", so the numbering continues within one list.
    EXPECT_EQ(numbers->itemText(findBlock(copy, "krok drugi")), "2.");

    const QList<const QTextTable*> tables = tablesOf(copy);
    ASSERT_EQ(tables.size(), 1);
    const QTextTable* table = tables.first();
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(cellText(table, 0, 1), QString::fromUtf8("Żółć"));
    EXPECT_EQ(cellText(table, 1, 2), "B3");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // Column widths in pixels come back unchanged after passing through twips.
    EXPECT_DOUBLE_EQ(widths.at(0).rawValue(), 100);
    EXPECT_DOUBLE_EQ(widths.at(1).rawValue(), 150);
    EXPECT_DOUBLE_EQ(widths.at(2).rawValue(), 120);
    EXPECT_DOUBLE_EQ(table->format().cellPadding(), 4);
    const QTextTableCellFormat first = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(first.topBorder(), 1);
    EXPECT_DOUBLE_EQ(first.bottomBorder(), 2);
    EXPECT_EQ(first.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    // A side never set stays unset after reading: the cell has only the top and bottom lines it
    // was given.
    EXPECT_FALSE(first.hasProperty(QTextFormat::TableCellLeftBorder));
    EXPECT_EQ(table->cellAt(1, 1).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(table->cellAt(0, 2).format().background().color(), QColor(220, 220, 220));

    const QList<QTextImageFormat> images = imagesOf(copy);
    ASSERT_EQ(images.size(), 1);
    // The image resource is looked up by the name the reader gave the picture; its bytes decode to
    // the original 40 x 20 PNG.
    const QVariant picture =
        copy.resource(QTextDocument::ImageResource, QUrl(images.first().name()));
    EXPECT_EQ(QImage::fromData(picture.toByteArray()).size(), QSize(40, 20));
}

TEST(Rtf, WrittenTextIsAsciiWithCodePage1250Header)
{
    QTextDocument original;
    buildRichDocument(original);
    const QByteArray rtf = writeRtf(original);

    // The header names code page 1250 and the default font, and the font entry for Tahoma carries
    // \fcharset238.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0")) << rtf.left(60).constData();
    EXPECT_TRUE(rtf.contains("\\fcharset238 Tahoma;"));
    EXPECT_TRUE(std::all_of(rtf.cbegin(), rtf.cend(), [](char c) { return uchar(c) < 0x80; }));
    EXPECT_TRUE(rtf.contains("\\u380?"));             // ż
    // The emoji U+1F600 becomes its two UTF-16 halves in signed 16-bit form: 0xD83D is 55357,
    // minus 65536 gives -10179; 0xDE00 gives -8704.
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")); // 😀 as a surrogate pair
    EXPECT_TRUE(rtf.contains("C:\\\\dane \\{x\\}"));
    // The words for the line break, tab, page break, list mark, table, PNG picture at its 900 x
    // 450 twips goal, and link field.
    for (const char* word :
         {"\\line", "\\tab", "\\page", "\\listtext", "\\ls1", "\\trowd", "\\cellx", "\\intbl",
          "\\cell", "\\row", "\\pngblip", "\\picwgoal900", "\\pichgoal450", "HYPERLINK"})
        EXPECT_TRUE(rtf.contains(word)) << word;
    // writeRtfText gives the same text as a QString, byte for byte as Latin-1.
    EXPECT_EQ(writeRtfText(original), QString::fromLatin1(rtf));
    // No written line may pass 260 bytes, so long text must be broken across lines.
    for (const QByteArray& line : rtf.split('\n'))
        EXPECT_LE(line.size(), 260) << line.constData();
}

TEST(Rtf, NoLineIsTheStoredTextSeparator)
{
    const QString separator = "#@#";
    const QString longText = QString("słowo ").repeated(40);
    // The separator "#@#" must not stand alone on a written line however the paragraphs fall:
    // alone, repeated, after a long run of words, around a line break, or after a 199-letter text
    // and a space.
    const QStringList paragraphs[] = {
        {separator},
        {separator, separator, "tekst"},
        {longText + separator, separator + QChar(QChar::LineSeparator) + separator},
        {longText.left(199) + " " + separator},
    };
    for (const QStringList& texts : paragraphs) {
        QTextDocument document;
        QTextCursor cursor(&document);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i)
                cursor.insertBlock();
            cursor.insertText(texts.at(i));
        }
        const QByteArray rtf = writeRtf(document);
        for (const QByteArray& line : rtf.split('\n'))
            EXPECT_NE(line.trimmed(), "#@#") << rtf.constData();
        QTextDocument copy;
        ASSERT_TRUE(readRtf(rtf, &copy));
        // The text reads back unchanged, except that a line break within a paragraph shows in the
        // lines as a space.
        EXPECT_EQ(documentLines(copy),
                  QStringList(texts).replaceInStrings(QString(QChar(QChar::LineSeparator)), " "));
    }
}

TEST(Rtf, SeparatorInATableCellIsNotAloneOnALine)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // In a table, a cell whose whole text is the separator must not leave it alone on its line
    // either, and the cell keeps it.
    QTextTable* table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("#@#");
    table->cellAt(0, 1).firstCursorPosition().insertText("#@#");
    const QByteArray rtf = writeRtf(document);
    for (const QByteArray& line : rtf.split('\n'))
        EXPECT_NE(line.trimmed(), "#@#");
    QTextDocument copy;
    ASSERT_TRUE(readRtf(rtf, &copy));
    ASSERT_EQ(tablesOf(copy).size(), 1);
    EXPECT_EQ(cellText(tablesOf(copy).first(), 0, 1), "#@#");
}

TEST(Rtf, CodePagesFollowTheFontCharset)
{
    // Each font's \fcharset picks the code page of the \' bytes in its text: f0 (238) gives the
    // Polish letters, f1 (204) the Cyrillic word, f2 (0) the accented Latin letter, and f3, with
    // no charset, falls back to the document's \ansicpg1250.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}"
        "{\\f1\\fnil\\fcharset204 Arial;}{\\f2\\fnil\\fcharset0 Times New Roman;}{\\f3 "
        "Courier;}}\r\n"
        "\\pard\\f0 \\'a3\\'f3d\\'9f \\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f2 caf\\'e9 \\f3 "
        "\\'b3\\par\r\n"
        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl\\f0 \\'bf\\'f3\\'b3w\\cell "
        "\\'9c\\'e6\\cell\\row\r\n"
        "\\pard\\f0 koniec\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    EXPECT_EQ(document.begin().text(), QString::fromUtf8("Łódź Привет café ł"));
    EXPECT_EQ(familyOf(formatAt(document, QString::fromUtf8("Привет"))), "Arial");
    ASSERT_EQ(tablesOf(document).size(), 1);
    const QTextTable* table = tablesOf(document).first();
    // Text in the cells is read in the same way as text outside them.
    EXPECT_EQ(cellText(table, 0, 0), QString::fromUtf8("żółw"));
    EXPECT_EQ(cellText(table, 0, 1), QString::fromUtf8("ść"));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx1500 is 1500 twips, 100 pixels at 15 twips each.
    EXPECT_DOUBLE_EQ(widths.at(0).rawValue(), 100);
    EXPECT_TRUE(findBlock(document, "koniec").isValid());
}

TEST(Rtf, RawBytesAreReadInTheirEncoding)
{
    // Kept as text, RTF may hold letters as they are; in bytes they are
    // UTF-8 or the document's code page.
    QTextDocument document;
    // A string may hold letters as they are, alongside \' escapes, which still go through
    // \ansicpg1250.
    ASSERT_TRUE(
        readRtf(QString::fromUtf8("{\\rtf1\\ansi\\ansicpg1250 Zażółć \\'b3\\par}"), &document));
    EXPECT_EQ(document.begin().text(), QString::fromUtf8("Zażółć ł"));
    // Without \ansicpg, bytes past ASCII are read as UTF-8.
    ASSERT_TRUE(readRtf(QString::fromUtf8("{\\rtf1\\ansi Zażółć\\par}").toUtf8(), &document));
    EXPECT_EQ(document.begin().text(), QString::fromUtf8("Zażółć"));
    // With \ansicpg1250, the same kind of raw bytes are read in that code page instead.
    ASSERT_TRUE(
        readRtf(QByteArray("{\\rtf1\\ansi\\ansicpg1250 \xa3\xf3\x64\x9f\\par}"), &document));
    EXPECT_EQ(document.begin().text(), QString::fromUtf8("Łódź"));
}

TEST(Rtf, UnicodeFallbacksAreSkipped)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\uc2 A\\u321\\'4c\\'4c B\\u322xyC{\\uc0\\u380 D}"
                           "{\\u243\\'f3}E\\uc1\\u-10179?\\u-8704?\\u8222\\'84x\\u-3913 ?\\par}";
    // -3913 is 0xF0B7 in signed form, a private-use code that comes out as the bullet U+2022, as
    // the Symbol tests read such codes.
    const QString expected = QString::fromUtf8("AŁ BłCżDóE😀„x") + QChar(0x2022);
    EXPECT_EQ(readLines(rtf), QStringList{expected});
}

// Spacing in whole points far beyond any page, as a damaged or hostile file
// may give it: the widest spacing there is, never wrapped round to the
// narrowest (the points were multiplied into twips in 32 bits).
TEST(Rtf, HugeLetterSpacingIsTheWidest)
{
    QTextDocument document;
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1 {\\expnd500000000 a}{\\expnd-500000000 b}"
                                   "{\\expnd2147483647 c}{\\expndtw2147483647 d}\\par}"),
                        &document));
    const QTextCharFormat szeroki = formatAt(document, "a");
    EXPECT_EQ(szeroki.fontLetterSpacingType(), QFont::AbsoluteSpacing);
    // Huge positive and negative values each stay on their own side of zero.
    EXPECT_GT(szeroki.fontLetterSpacing(), 0);
    EXPECT_LT(formatAt(document, "b").fontLetterSpacing(), 0);
    // \expnd and \expndtw at the int limit both come out exactly as wide as a: the spacing is
    // capped at one widest value.
    EXPECT_DOUBLE_EQ(formatAt(document, "c").fontLetterSpacing(), szeroki.fontLetterSpacing());
    EXPECT_DOUBLE_EQ(formatAt(document, "d").fontLetterSpacing(), szeroki.fontLetterSpacing());
}

TEST(Rtf, BrokenNestingIsReadAsFarAsItGoes)
{
    QTextDocument document;
    // The groups are never closed: the text runs to the end, and "tail", after \par, keeps both
    // the bold and the italic still in force.
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1 {\\b bold {\\i italic\\par tail"), &document));
    EXPECT_EQ(documentLines(document), QStringList({"bold italic", "tail"}));
    const QTextCharFormat tail = formatAt(document, "tail");
    EXPECT_TRUE(tail.fontItalic());
    EXPECT_EQ(tail.fontWeight(), QFont::Bold);

    // A surplus } ends the \rtf1 group early, yet the text after it is still read into the same
    // paragraph.
    EXPECT_EQ(readLines("{\\rtf1 first}} second\\par}"), QStringList{"first second"});
    // The unknown control word and its space are dropped, the unknown \* group is skipped with its
    // nested text, \'zz, which is not hex, leaves its letters, and the lone backslash at the end
    // is ignored: a, b, c and zz remain.
    EXPECT_EQ(readLines("{\\rtf1 a\\unknownword12 b{\\*\\mystery {x} y}c\\'zz\\"),
              QStringList{"abczz"});
}

TEST(Rtf, DeepNestingIsReadWithoutExhaustingMemory)
{
    // A hundred thousand groups nested in one another; the bold b inside them and the text after
    // the matching closings are still read.
    const QByteArray rtf =
        "{\\rtf1 a" + QByteArray(100000, '{') + "\\b b" + QByteArray(100000, '}') + " c\\par}";
    EXPECT_EQ(readLines(rtf), QStringList{"ab c"});
}

TEST(Rtf, BinaryDataIsNeverTakenForRtf)
{
    const QByteArray binary = "}{\\x}";
    // \bin5 makes the next five bytes data, though they look like RTF; \bin3 after its space takes
    // the three braces as data, so none of them ends a group, and A, B and C stay in one
    // paragraph.
    EXPECT_EQ(readLines("{\\rtf1 A{\\*\\foo\\bin5 " + binary + "}B\\bin3 }}}C\\par}"),
              QStringList{"ABC"});

    const QByteArray png = pngBytes(40, 20, Qt::blue);
    // Raw PNG bytes after \bin with their exact count are read as the picture; goals of 900 x 450
    // twips give 60 x 30 pixels.
    const QByteArray rtf = "{\\rtf1 {\\pict\\pngblip\\picwgoal900\\pichgoal450\\bin" +
                           QByteArray::number(png.size()) + " " + png + "}\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    const QList<QTextImageFormat> images = imagesOf(document);
    ASSERT_EQ(images.size(), 1);
    EXPECT_DOUBLE_EQ(images.first().width(), 60);
    EXPECT_DOUBLE_EQ(images.first().height(), 30);
}

TEST(Rtf, DestinationsWithoutBodyTextAreSkipped)
{
    // Tables, document information, generator and revision data, theme and XML parts, latent
    // styles, page descriptions, the header, an unknown \* group, a bookmark, hidden \v text and
    // an old \pn numbering group: none of them may reach the text.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial{\\*\\falt Helvetica};}}"
        "{\\stylesheet{\\s1 Heading 1;}{\\*\\cs2 Link;}}{\\info{\\title Tytul}{\\author Jan}}"
        "{\\*\\generator Generator 1.0;}{\\*\\rsidtbl \\rsid123}{\\*\\xmlnstbl {\\xmlns1 http://x}}"
        "{\\*\\themedata 0102ab}{\\*\\colorschememapping 3c3f}{\\*\\datastore 0105}"
        "{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept Normal;}}{\\*\\pgdsctbl{\\pgdsc0 "
        "Page;}}"
        "{\\header naglowek\\par}{\\*\\unknownthing hidden}"
        "\\pard Body{\\*\\bkmkstart x} text{\\v  hidden}{\\*\\pn\\pnlvlblt{\\pntxtb x}}\\par}";
    EXPECT_EQ(readLines(rtf), QStringList{"Body text"});
}

TEST(Rtf, FieldsGiveTheirResultAndLinksTheirAddress)
{
    const QByteArray rtf =
        "{\\rtf1 See {\\field{\\*\\fldinst{ HYPERLINK \"https://example.com/x\" }}"
        "{\\fldrslt{\\ul example}}} and {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} pages.\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    EXPECT_EQ(documentLines(document), QStringList{"See example and 3 pages."});
    const QTextCharFormat link = formatAt(document, "example");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "https://example.com/x");
    EXPECT_EQ(link.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_FALSE(formatAt(document, "3").isAnchor());
    EXPECT_FALSE(formatAt(document, "pages").isAnchor());
}

TEST(Rtf, PageBreaksGoBeforeTheNextBlock)
{
    QTextDocument document;
    // \page after a \par puts the break before "two"; \page inside a paragraph ends "three" and
    // starts "four" with the break; \pagebb marks "five" itself. "one" and "three" get none.
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1 one\\par\\page two\\par three\\page four\\par"
                                   "\\pard\\pagebb five\\par}"),
                        &document));
    EXPECT_EQ(documentLines(document), QStringList({"one", "two", "three", "four", "five"}));
    for (const char* text : {"one", "two", "three", "four", "five"}) {
        const bool breaks = findBlock(document, text).blockFormat().pageBreakPolicy() ==
                            QTextFormat::PageBreak_AlwaysBefore;
        EXPECT_EQ(breaks, QByteArray("two four five").contains(text)) << text;
    }
}

TEST(Rtf, PicturesPreferTheShapeVersion)
{
    const QByteArray png = pngBytes(30, 10, Qt::green).toHex();
    // The \shppict version is read and its \nonshppict metafile is skipped; a lone metafile \pict
    // is not shown either, so two images remain, and \picprop's shape properties give no text. 900
    // twips of goal width at \picscalex50 give 900 × 0.5 / 15 = 30 pixels, and 300 twips of height
    // give 20.
    const QByteArray rtf = "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv "
                           "x}}}\\pngblip\\picw30\\pich10"
                           "\\picwgoal900\\pichgoal300\\picscalex50\\picscaley100\r\n" +
                           png +
                           "}}{\\nonshppict{\\pict\\wmetafile8\\picw30\\pich10 0100090000}}b"
                           "{\\pict\\wmetafile8\\picwgoal900\\pichgoal300 010009000003}c"
                           "{\\pict\\pngblip " +
                           png + "}\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    EXPECT_EQ(documentLines(document), QStringList{"abc"});
    const QList<QTextImageFormat> images = imagesOf(document);
    ASSERT_EQ(images.size(), 2);
    EXPECT_DOUBLE_EQ(images.at(0).width(), 30);
    EXPECT_DOUBLE_EQ(images.at(0).height(), 20);
    EXPECT_DOUBLE_EQ(images.at(1).width(), 30); // no goal size: the picture's own
    EXPECT_DOUBLE_EQ(images.at(1).height(), 10);
}

TEST(Rtf, NestedTablesStayInTheOuterCell)
{
    // \itap2 puts the text into a table nested in the outer cell, \nestcell ends its cells and
    // \nesttableprops gives its row; the \nonesttables group, written for readers without nested
    // tables, is skipped. \itap1 returns to the outer cell for "after".
    const QByteArray rtf =
        "{\\rtf1 \\trowd\\cellx3000\\cellx6000\r\n"
        "\\pard\\intbl outer\\cell\r\n"
        "\\pard\\intbl\\itap2 inner1\\nestcell inner2\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}\r\n"
        "\\pard\\intbl\\itap1 after\\cell\\row\\pard end\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    ASSERT_EQ(tablesOf(document).size(), 1);
    const QTextTable* table = tablesOf(document).first();
    ASSERT_EQ(table->columns(), 2);
    ASSERT_EQ(table->rows(), 1);
    EXPECT_EQ(cellText(table, 0, 0), "outer");
    // A table opening a cell has the cell's first, empty paragraph before it.
    EXPECT_EQ(cellText(table, 0, 1), "\nafter");
    // The nested table is a child frame of the outer one and starts inside the outer table's
    // second cell.
    const QList<QTextFrame*> inner = table->childFrames();
    ASSERT_EQ(inner.size(), 1);
    const auto* nested = qobject_cast<const QTextTable*>(inner.first());
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->rows(), 1);
    ASSERT_EQ(nested->columns(), 2);
    EXPECT_EQ(cellText(nested, 0, 0), "inner1");
    EXPECT_EQ(cellText(nested, 0, 1), "inner2");
    EXPECT_TRUE(table->cellAt(0, 1).firstPosition() <= nested->firstPosition());
    EXPECT_TRUE(findBlock(document, "end").isValid());
}

TEST(Rtf, TableRowsWithDifferentCellsShareOneGrid)
{
    // The first row ends its cells at 3000 and 6000, the others at 1500, 3000 and 6000. All edges
    // together give three columns, and the first row's cell from 0 to 3000 spans two of them.
    // \clvmgf starts a vertical merge that \clvmrg in the next row continues, so the cell at row
    // 1, column 2 spans rows 1 and 2.
    const QByteArray rtf =
        "{\\rtf1 \\trowd\\clbrdrt\\brdrs\\brdrw30\\clbrdrb\\brdrdb\\cellx3000\\clvertalb\\cellx6000"
        "\\pard\\intbl wide\\cell right\\cell\\row"
        "\\trowd\\cellx1500\\cellx3000\\clvmgf\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
        "\\trowd\\cellx1500\\cellx3000\\clvmrg\\cellx6000\\pard\\intbl d\\cell e\\cell\\cell\\row}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    ASSERT_EQ(tablesOf(document).size(), 1);
    const QTextTable* table = tablesOf(document).first();
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 0, 0), "wide");
    EXPECT_EQ(cellText(table, 0, 2), "right");
    EXPECT_EQ(cellText(table, 1, 1), "b");
    EXPECT_EQ(table->cellAt(1, 2).rowSpan(), 2);
    EXPECT_EQ(cellText(table, 2, 1), "e");
    const QTextTableCellFormat wide = table->cellAt(0, 0).format().toTableCellFormat();
    // Cell borders are in pixels: \brdrw30, that is 30 twips over 15, gives 2.
    EXPECT_DOUBLE_EQ(wide.topBorder(), 2);
    EXPECT_EQ(wide.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    // \clvertalb bottom-aligns the first row's second cell, which stands in column 2.
    EXPECT_EQ(table->cellAt(0, 2).format().verticalAlignment(), QTextCharFormat::AlignBottom);
}

TEST(Rtf, MergedCellsSurviveWritingAndReading)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.insertText("przed");
    QTextTableFormat format;
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 80),
                                      QTextLength(QTextLength::FixedLength, 60),
                                      QTextLength(QTextLength::FixedLength, 100)});
    QTextTable* table = cursor.insertTable(3, 3, format);
    // Merged over columns 0 and 1 of row 0, and over rows 1 and 2 of column 2.
    table->mergeCells(0, 0, 1, 2);
    table->mergeCells(1, 2, 2, 1);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // Only a cell's own top-left position gets text; the positions covered by a merge,
            // (0,1) and (2,2), return the merged cell and are skipped.
            if (cell.row() == r && cell.column() == c)
                cell.firstCursorPosition().insertText(QStringLiteral("%1%2").arg(r).arg(c));
        }
    }

    QTextDocument copy;
    ASSERT_TRUE(readRtf(writeRtf(original), &copy));
    ASSERT_EQ(tablesOf(copy).size(), 1);
    const QTextTable* read = tablesOf(copy).first();
    ASSERT_EQ(read->rows(), 3);
    ASSERT_EQ(read->columns(), 3);
    EXPECT_EQ(read->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(read->cellAt(1, 2).rowSpan(), 2);
    // The six cells that own a position, each with the text it was given.
    for (const auto& [r, c, text] : {std::tuple{0, 0, "00"},
                                     {0, 2, "02"},
                                     {1, 0, "10"},
                                     {1, 1, "11"},
                                     {1, 2, "12"},
                                     {2, 1, "21"}})
        EXPECT_EQ(cellText(read, r, c), text) << r << c;
    const QList<QTextLength> widths = read->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // The middle width, 60 pixels, survives the grid rebuilt from the \cellx edges.
    EXPECT_DOUBLE_EQ(widths.at(1).rawValue(), 60);
    // Qt's default table lines are kept as lines on every side of every cell.
    const QTextTableCellFormat cell = read->cellAt(2, 1).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(cell.leftBorder(), 1);
    EXPECT_DOUBLE_EQ(cell.bottomBorder(), 1);
    // The paragraph before the table stays the first block.
    EXPECT_EQ(copy.begin().text(), "przed");
}

TEST(Rtf, LineEndsInTheSourceMeanNothing)
{
    // CR and LF in the source are ignored, so "ab", "cd" and "ef" join; \line shows as a space and
    // \tab as a tab; a backslash before a line end ends the paragraph, putting "l" on a line of
    // its own.
    EXPECT_EQ(readLines("{\\rtf1 ab\r\ncd\ref\n\\par\r\n\\pard gh\\line ij\\tab k\\\r\nl}"),
              QStringList({"abcdef", "gh ij\tk", "l"}));
}

TEST(Rtf, ParagraphFormatsAreRead)
{
    // Twips over 15 give pixels: \li300 is 20, \ri150 10, \fi-150 -10, \sb60 4, \sa120 8. \sl360
    // with \slmult1 is 360/240 = 1.5 lines, held as 150 percent; a negative \sl with \slmult0 is
    // an exact height, 300/15 = 20, and a positive one a minimum.
    const QByteArray rtf =
        "{\\rtf1 \\pard\\qc\\li300\\ri150\\fi-150\\sb60\\sa120\\sl360\\slmult1 a\\par"
        "\\pard\\qr\\sl-300\\slmult0 b\\par\\pard\\qj\\sl240\\slmult0 c\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    const QTextBlockFormat a = findBlock(document, "a").blockFormat();
    EXPECT_EQ(a.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(a.leftMargin(), 20);
    EXPECT_DOUBLE_EQ(a.rightMargin(), 10);
    EXPECT_DOUBLE_EQ(a.textIndent(), -10);
    EXPECT_DOUBLE_EQ(a.topMargin(), 4);
    EXPECT_DOUBLE_EQ(a.bottomMargin(), 8);
    EXPECT_EQ(a.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(a.lineHeight(), 150);
    const QTextBlockFormat b = findBlock(document, "b").blockFormat();
    EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(b.lineHeight(), 20);
    const QTextBlockFormat c = findBlock(document, "c").blockFormat();
    EXPECT_EQ(c.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(c.lineHeightType(), QTextBlockFormat::MinimumHeight);
}

// Editors align paragraphs "absolutely" (not mirrored for right-to-left
// text); that is the same alignment on paper.
TEST(Rtf, AbsoluteAlignmentsAreWrittenAsTheirAlignment)
{
    const std::tuple<Qt::Alignment, const char*> cases[] = {
        {Qt::AlignLeft, "ql"},
        {Qt::AlignHCenter, "qc"},
        {Qt::AlignRight, "qr"},
        {Qt::AlignJustify, "qj"},
    };
    for (const auto& [alignment, word] : cases) {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextBlockFormat format;
        // AlignAbsolute is set with each horizontal alignment; the written word must still be the
        // plain \ql, \qc, \qr or \qj.
        format.setAlignment(alignment | Qt::AlignAbsolute);
        cursor.setBlockFormat(format);
        cursor.insertText(QStringLiteral("x"));
        const QByteArray rtf = writeRtf(document);
        EXPECT_TRUE(rtf.contains(QByteArray("\\" + QByteArray(word)))) << word;
        QTextDocument read;
        ASSERT_TRUE(readRtf(rtf, &read));
        // The flag is masked off before comparing, so the reader may or may not set it again.
        EXPECT_EQ(read.begin().blockFormat().alignment() & ~Qt::AlignAbsolute &
                      Qt::AlignHorizontal_Mask,
                  alignment)
            << word;
    }
}

TEST(Rtf, CharacterFormatsAreRead)
{
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Tahoma;}}{\\colortbl;\\red255\\green0\\blue0;"
        "\\red0\\green0\\blue255;}\\f0\\fs20 {\\b b}{\\i i}{\\ul u}{\\uld d}{\\ul x\\ul0 y}"
        "{\\ul z\\ulnone w}{\\strike s}{\\f1\\fs30 t}{\\cf1 r}{\\highlight2 h}{\\cb2 g}{\\chcbpat1 "
        "p}"
        "{\\b\\i\\plain n}{\\super e}\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    // Only the letters remain, in order: no control word or group leaves text behind.
    EXPECT_EQ(document.begin().text(), "biudxyzwstrhgpne");
    EXPECT_EQ(formatAt(document, "b").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(document, "i").fontItalic());
    EXPECT_EQ(formatAt(document, "u").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(formatAt(document, "d").underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_EQ(formatAt(document, "y").underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_EQ(formatAt(document, "w").underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_TRUE(formatAt(document, "s").fontStrikeOut());
    EXPECT_EQ(familyOf(formatAt(document, "b")), "Arial");
    EXPECT_DOUBLE_EQ(formatAt(document, "b").fontPointSize(), 10);
    EXPECT_EQ(familyOf(formatAt(document, "t")), "Tahoma");
    EXPECT_DOUBLE_EQ(formatAt(document, "t").fontPointSize(), 15);
    EXPECT_EQ(formatAt(document, "r").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(document, "h").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatAt(document, "g").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatAt(document, "p").background().color(), QColor(255, 0, 0));
    const QTextCharFormat plain = formatAt(document, "n");
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 12);
    EXPECT_EQ(formatAt(document, "e").verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

TEST(Rtf, ListTextMakesListItems)
{
    // List 7's level 0 has number format 0, decimal, and level 1 format 4, lower letters; \ls1
    // reaches it through the override. The lines show Qt's own marks, so the source's "a)" shows
    // as "a.". The old \pn bullet group makes a disc list, which dot2, before any \pard,
    // continues; the \pntext "3)" after "plain" starts a new list, numbered from 1.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'"
        "01;}}"
        "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}}\\listid7}}"
        "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
        "\\pard\\ls1{\\listtext 1.\\tab}one\\par"
        "\\pard\\ls1\\ilvl1{\\listtext a)\\tab}sub\\par"
        "\\pard\\ls1{\\listtext 2.\\tab}two\\par"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}dot\\par"
        "{\\pntext\\f1\\'b7\\tab}dot2\\par"
        "\\pard plain\\par"
        "{\\pntext 3)\\tab}num\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    EXPECT_EQ(documentLines(document),
              QStringList({"1. one", "a. sub", "2. two", "dot", "dot2", "plain", "1. num"}));
    const QTextList* numbers = findBlock(document, "one").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(findBlock(document, "two").textList(), numbers);
    const QTextList* letters = findBlock(document, "sub").textList();
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->format().style(), QTextListFormat::ListLowerAlpha);
    // The second level sits at indent 2, one more than the first.
    EXPECT_EQ(letters->format().indent(), 2);
    const QTextList* dots = findBlock(document, "dot").textList();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(findBlock(document, "dot2").textList(), dots);
    EXPECT_EQ(findBlock(document, "plain").textList(), nullptr);
}

// TEST_F with this fixture gives the picture test tempPath, writeFile and readFile from
// KestrinTest.
class RtfImageTest : public KestrinTest
{
};

TEST_F(RtfImageTest, PictureFilesAreEmbeddedAsPngOrJpeg)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(10, 120, 200));
    ASSERT_TRUE(photo.save(tempPath("zdjecie.jpg"), "JPEG"));
    const QString png = writeFile("schemat.png", pngBytes(30, 15, Qt::black));

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextImageFormat jpeg;
    // A picture named by a plain path, then one named by a file URL, then one whose file does not
    // exist.
    jpeg.setName(tempPath("zdjecie.jpg"));
    jpeg.setWidth(128); // the height follows the picture's proportions
    cursor.insertImage(jpeg);
    QTextImageFormat drawing;
    drawing.setName(QUrl::fromLocalFile(png).toString());
    cursor.insertImage(drawing);
    QTextImageFormat missing;
    missing.setName(tempPath("brak.png"));
    cursor.insertImage(missing);
    cursor.insertText("opis");

    const QByteArray rtf = writeRtf(document);
    // The JPEG is embedded as JPEG and the PNG as PNG, and the missing picture is left out of the
    // written text.
    EXPECT_EQ(rtf.count("\\jpegblip"), 1);
    EXPECT_EQ(rtf.count("\\pngblip"), 1);
    QTextDocument copy;
    ASSERT_TRUE(readRtf(rtf, &copy));
    EXPECT_EQ(documentLines(copy), QStringList{"opis"});
    const QList<QTextImageFormat> images = imagesOf(copy);
    ASSERT_EQ(images.size(), 2);
    EXPECT_DOUBLE_EQ(images.at(0).width(), 128);
    // 128 pixels wide for a 64 x 48 photo gives 128 × 48 / 64 = 96 high; the drawing without a
    // size keeps its own 30 x 15.
    EXPECT_DOUBLE_EQ(images.at(0).height(), 96);
    EXPECT_DOUBLE_EQ(images.at(1).width(), 30);
    EXPECT_DOUBLE_EQ(images.at(1).height(), 15);
    const QByteArray jpegData =
        copy.resource(QTextDocument::ImageResource, QUrl(images.at(0).name())).toByteArray();
    // The embedded JPEG is the file's own bytes, not a re-encoding.
    EXPECT_EQ(jpegData, readFile(tempPath("zdjecie.jpg")));
}

TEST(Rtf, HugeCellEdgesAreCutToThePage)
{
    constexpr double WidestPage = 31680; // twips
    // Each row pushes an edge or the row's left offset past the int range or far below zero.
    const QByteArray rows[] = {
        "\\trowd\\trleft-1000\\cellx2147483647 a\\cell\\row",
        "\\trowd\\cellx99999999999 a\\cell\\row",
        "\\trowd\\trleft-99999999999\\cellx1000\\cellx2147483647 a\\cell b\\cell\\row",
        "\\trowd\\trleft2147483647\\cellx-2147483647\\cellx5 a\\cell b\\cell\\row",
    };
    static const QRegularExpression cellx("\\\\cellx(-?\\d+)");
    for (const QByteArray& row : rows) {
        SCOPED_TRACE(row.constData());
        QTextDocument document;
        ASSERT_TRUE(readRtf("{\\rtf1 " + row + "}", &document));
        QList<const QTextTable*> tables = tablesOf(document);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(cellText(tables.first(), 0, 0), "a");
        for (const QTextLength& width : tables.first()->format().columnWidthConstraints()) {
            EXPECT_GT(width.rawValue(), 0);
            // Each column is wider than zero and no more than twice the widest page in pixels.
            EXPECT_LE(width.rawValue(), 2 * WidestPage / 15);
        }

        const QByteArray written = writeRtf(document);
        int previous = 0;
        auto edges = cellx.globalMatch(QString::fromLatin1(written));
        ASSERT_TRUE(edges.hasNext());
        while (edges.hasNext()) {
            bool ok = false;
            // The written edges must parse as int, rise strictly and stay within the widest page
            // in twips.
            const int edge = edges.next().captured(1).toInt(&ok);
            EXPECT_TRUE(ok);
            EXPECT_GT(edge, previous);
            EXPECT_LE(edge, WidestPage);
            previous = edge;
        }
        QTextDocument copy;
        // The row that was cut still reads back as one table with its text.
        ASSERT_TRUE(readRtf(written, &copy));
        tables = tablesOf(copy);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(cellText(tables.first(), 0, 0), "a");
    }
}

TEST(Rtf, HugeNumbersGiveFormatsWithinReason)
{
    // Numbers far past what an int holds, in both directions, for every
    // length a paragraph, a font or a picture takes.
    const QByteArray png = pngBytes(40, 20, Qt::blue).toHex();
    // \li, \ri, \sa, \fs and the picture goals and scales are set past the int range, and \fi, \sb
    // and \sl at or near its limits, in both directions.
    const QByteArray rtf =
        "{\\rtf1\\pard\\li99999999999999999999\\ri-99999999999999999999\\fi-2147483648"
        "\\sb2147483647\\sa99999999999\\sl-99999999999999\\fs99999999999 a\\par"
        "\\pard\\li-2147483647\\sl2147483647\\slmult1\\fs-5 b\\par"
        "\\pard{\\pict\\pngblip\\picwgoal2147483647\\pichgoal99999999999\\picscalex2147483647"
        "\\picscaley99999999999 " +
        png + "}{\\ul\\up-2147483648 c}{\\dn99999999999 d}\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    constexpr double WidestPage = 31680 / 15.0; // pixels
    for (const char* text : {"a", "b", "c"}) {
        const QTextBlockFormat format = findBlock(document, text).blockFormat();
        for (const double value :
             {format.leftMargin(), format.rightMargin(), format.textIndent(), format.topMargin(),
              format.bottomMargin(), format.lineHeight()}) {
            EXPECT_GE(value, -WidestPage) << text;
            // The upper bound allows the largest proportional line height an int \sl can give: 100
            // × 2147483647 / 240 percent.
            EXPECT_LE(value, qMax(WidestPage, 100.0 * 2147483647 / 240)) << text;
        }
    }
    // A huge \fs gives no more than 1638 points, and a negative one is ignored, leaving the
    // default 12.
    EXPECT_LE(formatAt(document, "a").fontPointSize(), 1638);
    EXPECT_DOUBLE_EQ(formatAt(document, "b").fontPointSize(), 12);
    const QList<QTextImageFormat> images = imagesOf(document);
    ASSERT_EQ(images.size(), 1);
    // The picture's shown size stays above zero and within the widest page.
    EXPECT_LE(images.first().width(), WidestPage);
    EXPECT_LE(images.first().height(), WidestPage);
    EXPECT_GT(images.first().height(), 0);

    // What is written reads back as it was read.
    QTextDocument copy;
    ASSERT_TRUE(readRtf(writeRtf(document), &copy));
    // After the round trip the lines, the block properties and the font sizes are all unchanged.
    EXPECT_EQ(documentLines(copy), documentLines(document));
    for (const char* text : {"a", "b"}) {
        EXPECT_EQ(describe(findBlock(copy, text)), describe(findBlock(document, text))) << text;
        EXPECT_EQ(formatAt(copy, text).fontPointSize(), formatAt(document, text).fontPointSize())
            << text;
    }
}

TEST(Rtf, RaisedAndLoweredTextIsSuperscriptAndSubscript)
{
    // LibreOffice writes "m²" and "H₂O" with \up and \dn.
    const QByteArray rtf = "{\\rtf1 m{\\up6 A} H{\\dn4 B}O {\\up C}{\\dn D}{\\up6 E\\up0 F}"
                           "{\\dn9 G\\plain H}{\\super I}{\\sub J}{\\super K\\nosupersub L}\\par}";
    using V = QTextCharFormat::VerticalAlignment;
    const std::pair<const char*, V> expected[] = {
        {"m", V::AlignNormal},      {"A", V::AlignSuperScript}, {"B", V::AlignSubScript},
        {"O", V::AlignNormal},      {"C", V::AlignSuperScript}, {"D", V::AlignSubScript},
        {"E", V::AlignSuperScript}, {"F", V::AlignNormal},      {"G", V::AlignSubScript},
        {"H", V::AlignNormal},      {"I", V::AlignSuperScript}, {"J", V::AlignSubScript},
        {"K", V::AlignSuperScript}, {"L", V::AlignNormal},
    };
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    QTextDocument copy;
    ASSERT_TRUE(readRtf(writeRtf(document), &copy));
    for (const QTextDocument* read : {&document, &copy}) {
        EXPECT_EQ(read->begin().text(), "mA HBO CDEFGHIJKL");
        for (const auto& [text, alignment] : expected)
            EXPECT_EQ(formatAt(*read, text).verticalAlignment(), alignment) << text;
    }
}

TEST(Rtf, LastParagraphWithoutParKeepsItsFormat)
{
    // RichEdit ends a file without a \par after its last paragraph.
    const QByteArray cases[] = {
        "{\\rtf1 tekst\\par\\pard\\qr\\li300\\ri150\\sb120\\sa60\\sl-300\\slmult0 podpis}",
        "{\\rtf1 tekst\\par{\\pard\\qr\\li300\\ri150\\sb120\\sa60\\sl-300\\slmult0 podpis",
        "{\\rtf1 tekst\\par\\pard\\qr\\li300\\ri150\\sb120\\sa60\\sl-300\\slmult0 {\\b podpis}}",
    };
    // Each text ends after "podpis" without a \par: with the closing brace, with no closing at
    // all, or with the text in a group of its own.
    for (const QByteArray& rtf : cases) {
        SCOPED_TRACE(rtf.constData());
        QTextDocument document;
        ASSERT_TRUE(readRtf(rtf, &document));
        ASSERT_EQ(documentLines(document), QStringList({"tekst", "podpis"}));
        const QTextBlockFormat format = document.lastBlock().blockFormat();
        // The paragraph formats given after the last \par still apply: \li300 is 20, \ri150 10,
        // \sb120 8, \sa60 4, and \sl-300 a fixed height.
        EXPECT_EQ(format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_DOUBLE_EQ(format.leftMargin(), 20);
        EXPECT_DOUBLE_EQ(format.rightMargin(), 10);
        EXPECT_DOUBLE_EQ(format.topMargin(), 8);
        EXPECT_DOUBLE_EQ(format.bottomMargin(), 4);
        EXPECT_EQ(format.lineHeightType(), QTextBlockFormat::FixedHeight);
        // The first paragraph keeps its own left alignment, so the last paragraph's formats are
        // not applied backwards.
        EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft);
    }
    // The last cell of a table that the file never closed.
    QTextDocument document;
    // A row that no \row ends still becomes a table, and its last cell keeps its text and its \qc.
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell"
                                   "\\pard\\intbl\\qc b}"),
                        &document));
    const QList<const QTextTable*> tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(cellText(tables.first(), 0, 1), "b");
    EXPECT_EQ(findBlock(document, "b").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(Rtf, FontTableNamesFamiliesOtherProgramsKnow)
{
    QTextDocument document;
    // The default font and two of the families are generic names; Monospace is set through the
    // single-family property rather than the family list.
    document.setDefaultFont(QFont("Sans Serif"));
    QTextCursor cursor(&document);
    cursor.insertText("domyslny");
    QTextCharFormat serif;
    serif.setFontFamilies({"Serif"});
    cursor.insertText(" szeryfowy", serif);
    QTextCharFormat monospace;
    monospace.setProperty(QTextFormat::FontFamily, QStringLiteral("Monospace"));
    cursor.insertText(" staly", monospace);
    cursor.insertText(" tahoma", textFormat("Tahoma"));
    cursor.insertText(" arial", textFormat("Arial"));

    const QByteArray rtf = writeRtf(document);
    // Captures each font table entry's family name.
    static const QRegularExpression font("\\{\\\\f\\d+\\\\fnil\\\\fcharset238 ([^;]*);\\}");
    QStringList families;
    // Line breaks are removed first, so an entry split across lines still matches.
    auto fonts = font.globalMatch(QString::fromLatin1(rtf).remove(QStringLiteral("\r\n")));
    while (fonts.hasNext())
        families << fonts.next().captured(1);
    // Five entries, one for each family used, the document's default included.
    ASSERT_EQ(families.size(), 5) << rtf.constData();
    // No generic name is written as it stands.
    for (const char* generic : {"Sans Serif", "Serif", "Monospace"})
        EXPECT_FALSE(families.contains(generic)) << generic;
    // Families named by the document are kept, installed here or not.
    EXPECT_TRUE(families.contains("Tahoma"));
    EXPECT_TRUE(families.contains("Arial"));

    QTextDocument copy;
    ASSERT_TRUE(readRtf(rtf, &copy));
    for (const char* text : {"domyslny", "szeryfowy", "staly"}) {
        const QString family = familyOf(formatAt(copy, text));
        // Read back, each generic text has a family installed on this machine: the default text
        // gets the family Sans Serif resolves to, and the serif text a different one.
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << text << " " << qPrintable(family);
    }
    EXPECT_EQ(familyOf(formatAt(copy, "domyslny")), QFontInfo(QFont("Sans Serif")).family());
    EXPECT_NE(familyOf(formatAt(copy, "szeryfowy")), familyOf(formatAt(copy, "domyslny")));
    EXPECT_EQ(familyOf(formatAt(copy, "tahoma")), "Tahoma");
    EXPECT_EQ(familyOf(formatAt(copy, "arial")), "Arial");
}

TEST(Rtf, LongListsAreSavedAsOneListNumberedOn)
{
    // Long lists are held in parts; saved, each is one list again, its marks
    // numbered as Qt numbers one list.
    constexpr int Items = 260;
    static const QRegularExpression mark("\\{\\\\listtext\\\\f\\d+ ([^\\\\]*)\\\\tab\\}");
    for (const auto& [nfc, style] : {std::pair{0, QTextListFormat::ListDecimal},
                                     {2, QTextListFormat::ListLowerRoman},
                                     {3, QTextListFormat::ListUpperAlpha}}) {
        SCOPED_TRACE(nfc);
        QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc" +
                         QByteArray::number(nfc) +
                         "{\\leveltext\\'02\\'00.;}}\\listid1}}"
                         "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
        // 260 items, then a paragraph outside the list, then one more item in the same \ls1.
        for (int i = 0; i < Items; ++i)
            rtf += "\\pard\\ls1 item\\par\n";
        rtf += "\\pard koniec\\par\\pard\\ls1 jeszcze\\par}";
        QTextDocument document;
        ASSERT_TRUE(readRtf(rtf, &document));

        // The same list made in one piece: the items and "jeszcze" after "koniec".
        QTextDocument single;
        QTextCursor cursor(&single);
        // The expected marks come from one Qt list of 261 items, the last of which stands for
        // "jeszcze": its number follows on after "koniec" rather than restarting.
        const QTextList* list = cursor.createList(style);
        for (int i = 0; i < Items; ++i)
            cursor.insertBlock();
        QStringList expected;
        for (QTextBlock block = single.begin(); block.isValid(); block = block.next())
            expected << list->itemText(block);

        const QByteArray written = writeRtf(document);
        QStringList marks;
        // Captures the text of each written \listtext mark up to its \tab, for example "261." for
        // the last decimal item.
        auto matches = mark.globalMatch(QString::fromLatin1(written).remove("\r\n"));
        while (matches.hasNext())
            marks << matches.next().captured(1);
        EXPECT_EQ(marks, expected);
        // All the parts are written under one list override.
        EXPECT_FALSE(written.contains("\\ls2"));

        QTextDocument copy;
        ASSERT_TRUE(readRtf(written, &copy));
        EXPECT_EQ(documentLines(copy), documentLines(document));
    }
}

TEST(Rtf, ParagraphBordersAndShadingAreRead)
{
    using RamkiAkapitu::Bok;
    const QByteArray colours = "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                               "\\red0\\green0\\blue255;}";
    struct Case {
        const char* body;
        const char* expected; // top bottom left right colour distance, shading
    };
    // Widths and the distance are twips over 20: \brdrw10 gives 0.5, \brdrw30 1.5, \brdrw15 0.75
    // and \brsp20 1. \box lines all four sides, \brdrcf2 takes the red entry, and the \brdrbtw
    // line between paragraphs changes nothing of the bottom one.
    const Case cases[] = {
        {"\\pard\\brdrb\\brdrs\\brdrw10\\brsp20 x\\par", "0 0.5 0 0 #000000 1"},
        {"\\pard\\box\\brdrs\\brdrw30\\brdrcf2 x\\par", "1.5 1.5 1.5 1.5 #ff0000 0"},
        {"\\pard\\brdrt\\brdrdb\\brdrw15\\brdrl\\brdrs\\brdrw20 x\\par", "0.75 0 1 0 #000000 0"},
        // A style without a width is a thin line; no style, or none, no line.
        {"\\pard\\brdrb\\brdrs x\\par", "0 0.5 0 0 #000000 0"},
        {"\\pard\\brdrb\\brdrw20 x\\par", "-"},
        {"\\pard\\brdrb\\brdrnone\\brdrw20 x\\par", "-"},
        {"\\pard\\brdrb\\brdrs\\brdrw10\\brdrbtw\\brdrs\\brdrw60 x\\par", "0 0.5 0 0 #000000 0"},
        // Paragraph properties last until \pard.
        {"\\pard\\brdrb\\brdrs\\brdrw10 a\\par x\\par", "0 0.5 0 0 #000000 0"},
        {"\\pard\\brdrb\\brdrs\\brdrw10 a\\par\\pard x\\par", "-"},
        // A cell's border words do not give the paragraph a line.
        {"\\trowd\\clbrdrb\\brdrs\\brdrw10\\cellx2000\\pard\\intbl a\\cell\\row\\pard x\\par", "-"},
        {"\\pard\\cbpat3 x\\par", "- shading #0000ff"},
        {"\\pard\\shading2000 x\\par", "- shading #cccccc"},
        {"\\pard\\shading5000\\cfpat2\\cbpat3 x\\par", "- shading #800080"},
        {"\\pard\\shading0\\cbpat0 x\\par", "-"},
    };
    // In the shading cases, \shading2000 is 20 percent black over white, #cccccc, and \shading5000
    // mixes the pattern colour, red, and the background, blue, half and half, #800080.
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(readRtf("{\\rtf1\\ansi" + colours + c.body + "}", &document));
        // The expected string is built in the same way as describe(block) builds its borders part.
        const QTextBlockFormat f = findBlock(document, "x").blockFormat();
        QString seen = "-";
        if (RamkiAkapitu::maRamke(f))
            seen = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(RamkiAkapitu::szerokosc(f, Bok::Gora))
                       .arg(RamkiAkapitu::szerokosc(f, Bok::Dol))
                       .arg(RamkiAkapitu::szerokosc(f, Bok::Lewa))
                       .arg(RamkiAkapitu::szerokosc(f, Bok::Prawa))
                       .arg(RamkiAkapitu::kolor(f).name())
                       .arg(f.doubleProperty(RamkiAkapitu::Odstep));
        if (f.hasProperty(QTextFormat::BackgroundBrush))
            seen += " shading " + f.background().color().name();
        EXPECT_EQ(seen, c.expected) << c.body;
    }
}

// RTF has no word for a horizontal rule or for overline: our writer marks
// them in groups other readers skip, and writes the rule as a bottom border
// they draw.
TEST(Rtf, RulesAndOverlineAreMarkedWhereOtherReadersSeeALine)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat overline;
    overline.setFontOverline(true);
    cursor.insertText("nad", overline);
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(rule);
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("pod", QTextCharFormat());
    const QByteArray rtf = writeRtf(document);
    // Overline is marked by an empty \*\kestrinol group, which readers that do not know it skip.
    EXPECT_TRUE(rtf.contains("{\\*\\kestrinol}")) << rtf.constData();
    // The rule is written as a bottom border 15 twips wide in colour 1, followed by the
    // \*\kestrinhr group that gives its 100 percent.
    EXPECT_TRUE(rtf.contains("\\brdrb\\brdrs\\brdrw15\\brdrcf1{\\*\\kestrinhr100}"))
        << rtf.constData();

    QTextDocument copy;
    ASSERT_TRUE(readRtf(rtf, &copy));
    EXPECT_TRUE(formatAt(copy, "nad").fontOverline());
    EXPECT_FALSE(formatAt(copy, "pod").fontOverline());
    const QTextBlockFormat read = copy.begin().next().blockFormat();
    // Read by this reader, the mark turns the border back into the rule, and no paragraph line and
    // no shading remain.
    EXPECT_TRUE(read.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_FALSE(RamkiAkapitu::maRamke(read));
    EXPECT_FALSE(read.hasProperty(QTextFormat::BackgroundBrush));
    // Without the mark it is the paragraph's bottom border.
    QTextDocument elsewhere;
    QByteArray unmarked = rtf;
    unmarked.replace("{\\*\\kestrinhr100}", "");
    ASSERT_TRUE(readRtf(unmarked, &elsewhere));
    // Without the mark, the same words are a bottom border of 15/20 = 0.75.
    EXPECT_DOUBLE_EQ(
        RamkiAkapitu::szerokosc(elsewhere.begin().next().blockFormat(), RamkiAkapitu::Bok::Dol),
        0.75);
}

TEST(Rtf, PageBreaksAfterParagraphsAndBeforeTablesAreKept)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText("one");
    QTextBlockFormat after;
    after.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    // The break after is set on the block "two", since insertBlock gives the format to the new
    // block.
    cursor.insertBlock(after);
    cursor.insertText("two");
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("three");
    QTextTableFormat table;
    table.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertTable(1, 1, table)->cellAt(0, 0).firstCursorPosition().insertText("cell");

    QTextDocument copy;
    ASSERT_TRUE(readRtf(writeRtf(document), &copy));
    // The break after "two" reads back as a break before "three", the next block; the table keeps
    // its own break before.
    EXPECT_EQ(findBlock(copy, "two").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
    EXPECT_EQ(findBlock(copy, "three").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
    const QList<const QTextTable*> tables = tablesOf(copy);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.first()->format().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

// A character of the Symbol font is the letter it shows, however it is
// written; control symbols in a Symbol run are no codes of the font, and
// Wingdings gives its bullets.
TEST(Rtf, SymbolFontCodesAreTheLettersTheFontShows)
{
    const QByteArray fonts = "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
                             "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fnil Symbol;}"
                             "{\\f3\\fnil\\fcharset2 Wingdings;}{\\f4\\fnil\\fcharset2 MT Extra;}"
                             "{\\f5\\fnil\\fcharset238 Symbol;}}";
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"5 {\\f1 m}g", "5 μg"},
        {"5 {\\f1 \\'6d}g", "5 μg"},
        {"5 {\\f1\\u-3987\\'6d}g", "5 μg"},
        {"5 \\u61549?g", "5 μg"},
        {"5 {\\f2 m}g", "5 μg"},       // named Symbol without the charset
        {"{\\f5 \\'a3 \\'a5}", "≤ ∞"}, // and with another charset
        {"{\\f4 \\'b1}", "±"},         // another symbol font: Symbol's chart
        {"{\\f1 \\'b4\\'ae\\'b3\\'b0}", "×→≥°"},
        {"{\\f1 abgDW}", "αβγΔΩ"},
        {"{\\f1 5\\~m\\-}", "5\u00A0μ\u00AD"},
        {"{\\f1 a\\tab b}", "α\tβ"},
        {"{\\f1 \\u956\\'6d}", "μ"}, // a Unicode letter stays
        {"{\\f1 \\'80x}", "ξ"},      // a code without a glyph is dropped
        {"{\\f3 \\'a7 \\'fc \\'d8 \\'76}", "▪ ✓ ➢ ❖"},
        {"{\\f3\\u-3929\\'a7}", "▪"},
        {"mg {\\f0 mg}", "mg mg"},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(
            readRtf("{\\rtf1\\ansi\\ansicpg1250\\deff0" + fonts + c.body + "\\par}", &document));
        EXPECT_EQ(document.begin().text(), QString::fromUtf8(c.expected)) << c.body;
    }
    // A description kept in the data file reaches the reader as a string,
    // its letters past ASCII as they are.
    QTextDocument opis;
    ASSERT_TRUE(
        readRtf(QString::fromUtf8("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                                  "5 {\\f1 m}g, 7 \uF06Dg, {\\f1 \u00B3} 1\\par}"),
                &opis));
    EXPECT_EQ(opis.begin().text(), QString::fromUtf8("5 μg, 7 μg, ≥ 1"));
}

// The letters take the family of the text before them: a symbol font may
// have no Greek letters at all, and a saved text names no symbol font.
TEST(Rtf, SymbolFontLettersTakeTheFamilyAroundThem)
{
    // \deff2 makes Times New Roman the default, so the second paragraph, whose Symbol letter has
    // no text before it, takes that family.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff2{\\fonttbl{\\f0\\fswiss Arial;}"
                           "{\\f1\\fcharset2 Symbol;}{\\f2 Times New Roman;}}"
                           "\\f0 5 {\\f1 m}g\\par{\\f1 m}g\\par}";
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    // The μ after Arial text takes Arial, so the whole "5 μg" is one run.
    EXPECT_EQ(familyOf(formatAt(document, "5 μg")), "Arial");
    const QTextBlock second = document.begin().next();
    EXPECT_EQ(second.text(), QString::fromUtf8("μg"));
    EXPECT_EQ(familyOf(second.begin().fragment().charFormat()), "Times New Roman");
    EXPECT_FALSE(writeRtf(document).contains("Symbol"));
}

// Wingdings' boxes and bullets are the Unicode characters they show, in the
// family of the text around them; its other pictures stay its own codes in
// Wingdings, so the text saved again still shows them in Word.
TEST(Rtf, WingdingsBoxesAreUnicodeAndItsOtherCodesStayInWingdings)
{
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
                            "{\\f10\\fnil\\fcharset2 Wingdings;}}";
    QTextDocument boxes;
    ASSERT_TRUE(readRtf(head + "{\\f10 \\'a8} TAK {\\f10 \\'fe} NIE {\\f10 \\'fd}"
                               "{\\f10 \\'6f\\'6c\\'a1\\u-3928\\'a8}\\par}",
                        &boxes));
    const QString shown = QString::fromUtf8("☐ TAK ☑ NIE ☒□●○☐");
    EXPECT_EQ(boxes.begin().text(), shown);
    EXPECT_EQ(formatAt(boxes, shown).property(RtfFamilyProperty).toString(), "Arial");
    const QByteArray saved = writeRtf(boxes);
    // Saved, the boxes need no Wingdings entry, and they read back the same.
    EXPECT_FALSE(saved.contains("Wingdings"));
    QTextDocument again;
    ASSERT_TRUE(readRtf(saved, &again));
    EXPECT_EQ(again.begin().text(), shown);

    // A smiley, an arrow and a C1 code, in the middle of Arial text.
    QTextDocument pictures;
    // J and the bytes 0xE8 and 0x84 stay codes in Wingdings: J and U+00E8 as they are, and the C1
    // byte 0x84 as U+F084; only the box after them is converted, in Arial.
    ASSERT_TRUE(readRtf(head + "a{\\f10 J\\'e8\\'84\\'a8}b\\par}", &pictures));
    const QString codes = QString::fromUtf8("J\u00E8\uF084");
    EXPECT_EQ(pictures.begin().text(), "a" + codes + QString::fromUtf8("☐b"));
    EXPECT_EQ(formatAt(pictures, codes).property(RtfFamilyProperty).toString(), "Wingdings");
    EXPECT_EQ(formatAt(pictures, QString::fromUtf8("☐b")).property(RtfFamilyProperty).toString(),
              "Arial");
    const QByteArray written = writeRtf(pictures);
    static const QRegularExpression wingdingsEntry(R"(\\f(\d+)\\fnil\\fcharset238 Wingdings;)");
    const QRegularExpressionMatch entry = wingdingsEntry.match(QString::fromLatin1(written));
    ASSERT_TRUE(entry.hasMatch()) << written.constData();
    // They are written under Wingdings' own entry at 12 points: 232 is 0xE8, and -3964 is 0xF084
    // in signed form.
    EXPECT_TRUE(written.contains(
        QByteArray("{\\f" + entry.captured(1).toLatin1() + "\\fs24 J\\u232?\\u-3964?}")))
        << written.constData();
    QTextDocument reread;
    ASSERT_TRUE(readRtf(written, &reread));
    EXPECT_EQ(reread.begin().text(), pictures.begin().text());
    // Writing the reread document gives the same bytes again.
    EXPECT_EQ(writeRtf(reread), written);
}

// Only text shown is read in a symbol font's chart: Word writes a list
// level's font after its bullet, and a shape's property names are no text.
TEST(Rtf, SymbolChartsAreForShownTextOnly)
{
    const QByteArray fonts = "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}"
                             "{\\f2\\fmodern Courier New;}{\\f10\\fnil\\fcharset2 Wingdings;}}";
    const QByteArray lists =
        "{\\*\\listtable{\\list\\listtemplateid1"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1\\fi-360\\li720}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01o;}{\\levelnumbers;}\\f2\\fi-360\\li1440}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3929 ?;}{\\levelnumbers;}\\f10\\fi-360"
        "\\li2160}\\listid5}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}";
    const QByteArray png = pngBytes(40, 20, Qt::red).toHex();
    // Inside the Symbol run, the shape's \sn and \sv words give no letters; only its picture
    // stands between α and β.
    const QByteArray body =
        "\\pard\\ls1\\li720{\\listtext\\f1 \\'b7\\tab}jeden\\par"
        "\\pard\\ls1\\ilvl1\\li1440{\\listtext\\f2 o\\tab}dwa\\par"
        "\\pard\\ls1\\ilvl2\\li2160{\\listtext\\f10 \\'a7\\tab}trzy\\par"
        "\\pard{\\pntext\\f10 o\\tab}cztery\\par"
        "\\pard{\\f1 a{\\shp{\\*\\shpinst\\shpright1500\\shpbottom750{\\sp{\\sn pib}"
        "{\\sv {\\pict\\pngblip\\picw40\\pich20 " +
        png + "}}}}}b}\\par";
    QTextDocument document;
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi\\deff0" + fonts + lists + body + "}", &document));
    // The last a paragraph's own bullet, read in Wingdings' chart: a white square.
    const QTextListFormat::Style styles[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                             QTextListFormat::ListSquare,
                                             QTextListFormat::ListSquare};
    const char* items[] = {"jeden", "dwa", "trzy", "cztery"};
    for (int i = 0; i < 4; ++i) {
        const QTextList* list = findBlock(document, items[i]).textList();
        ASSERT_NE(list, nullptr) << items[i];
        EXPECT_EQ(list->format().style(), styles[i]) << items[i];
    }
    EXPECT_EQ(imagesOf(document).size(), 1);
    const QString picture(QChar::ObjectReplacementCharacter);
    EXPECT_EQ(document.lastBlock().text(),
              QString::fromUtf8("α") + picture + QString::fromUtf8("β"));
}

// A drawing object's picture is read where the shape stands, at the shape's
// size, once: not again from the shape's result nor from the result of the
// field it stands in.
TEST(Rtf, ShapePicturesAreReadOnceAtTheShapesSize)
{
    const QByteArray png = pngBytes(40, 20, Qt::red).toHex();
    const QByteArray pict =
        "{\\pict\\pngblip\\picw40\\pich20\\picwgoal600\\pichgoal300 " + png + "}";
    const QByteArray pib = "{\\sp{\\sn pib}{\\sv " + pict + "}}";
    // The shape runs from 100 to 1600 across and from 0 to 750 down, and 1500 by 750 twips gives
    // 100 x 50 pixels. This string leaves \shp open; each case closes it.
    const QByteArray shape = "{\\shp{\\*\\shpinst\\shpleft100\\shptop0\\shpright1600\\shpbottom750"
                             "{\\sp{\\sn shapeType}{\\sv 75}}" +
                             pib + "}";
    struct Case {
        const char* name;
        QByteArray body;
        QString text;
        QList<QSizeF> sizes;
    };
    const QString o(QChar::ObjectReplacementCharacter);
    // Without a place, the picture's own goal of 600 x 300 twips gives 40 x 20. A hidden shape, a
    // shape in a header and a text box's text give nothing, and a group gives each of its shapes
    // once.
    const Case cases[] = {
        {"shape", "a" + shape + "}b", "a" + o + "b", {{100, 50}}},
        {"result skipped",
         "a" + shape + "{\\shprslt\\par\\pard " + pict + "\\par}}b",
         "a" + o + "b",
         {{100, 50}}},
        {"in a field's result",
         "a{\\field{\\*\\fldinst SHAPE }{\\fldrslt " + shape + "}}}b",
         "a" + o + "b",
         {{100, 50}}},
        {"in a field's instruction, a copy in its result",
         "a{\\field{\\*\\fldinst SHAPE " + shape + "}}{\\fldrslt {\\*\\shppict" + pict + "}}}b",
         "a" + o + "b",
         {{100, 50}}},
        {"no place: the picture's goal size",
         "a{\\shp{\\*\\shpinst" + pib + "}}b",
         "a" + o + "b",
         {{40, 20}}},
        {"filled with a picture",
         "a{\\shp{\\*\\shpinst\\shpright1500\\shpbottom750"
         "{\\sp{\\sn fillColor}{\\sv 255}}{\\sp{\\sn fillBlip}{\\sv " +
             pict + "}}}}b",
         "a" + o + "b",
         {{100, 50}}},
        {"a group of shapes",
         "a{\\shpgrp{\\*\\shpinst" + shape + "}" + shape + "}}}b",
         "a" + o + o + "b",
         {{100, 50}, {100, 50}}},
        {"hidden", "a{\\v " + shape + "}}b", "ab", {}},
        {"in a header", "{\\header " + shape + "}}a\\par b", "a", {}},
        {"a text box",
         "a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}"
         "{\\shptxt text\\par}}}b",
         "ab",
         {}},
        {"two pictures in a link",
         "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt " + pict + pict + "}}",
         o + o,
         {{40, 20}, {40, 20}}},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(readRtf("{\\rtf1 " + c.body + "\\par}", &document)) << c.name;
        EXPECT_EQ(document.begin().text(), c.text) << c.name;
        QList<QSizeF> sizes;
        for (const QTextImageFormat& image : imagesOf(document))
            sizes.append({image.width(), image.height()});
        EXPECT_EQ(sizes, c.sizes) << c.name;
        // A shape's fill colour is not the page's.
        EXPECT_FALSE(document.rootFrame()->frameFormat().hasProperty(QTextFormat::BackgroundBrush))
            << c.name;
    }
}

// The style of each side's line is read, written back in RTF's words and
// read again; a side keeps its own.
TEST(Rtf, ParagraphLineStylesSurviveWritingAndReading)
{
    using RamkiAkapitu::Bok;
    using RamkiAkapitu::Styl;
    struct Case {
        const char* words;
        Styl style;
        const char* written;
    };
    // Several words share one style on reading: hairline is single, triple is double, and small
    // dashes are dashes; each is written as its style's word. After \brdrth, \brdrs wins, as the
    // last style word given.
    const Case cases[] = {
        {"\\brdrs", Styl::Pojedyncza, "\\brdrs"},
        {"\\brdrhair", Styl::Pojedyncza, "\\brdrs"},
        {"\\brdrth", Styl::Gruba, "\\brdrth"},
        {"\\brdrdb", Styl::Podwojna, "\\brdrdb"},
        {"\\brdrtriple", Styl::Podwojna, "\\brdrdb"},
        {"\\brdrdot", Styl::Kropkowana, "\\brdrdot"},
        {"\\brdrdash", Styl::Kreskowana, "\\brdrdash"},
        {"\\brdrdashsm", Styl::Kreskowana, "\\brdrdash"},
        {"\\brdrdashd", Styl::KreskaKropka, "\\brdrdashd"},
        {"\\brdrdashdd", Styl::KreskaDwieKropki, "\\brdrdashdd"},
        {"\\brdrth\\brdrs", Styl::Pojedyncza, "\\brdrs"},
    };
    for (const Case& c : cases) {
        // The top line is single and 10 twips wide in every case; only the bottom's style word
        // changes, with \brdrw20, a width of 1.
        const QByteArray rtf = QByteArray("{\\rtf1\\pard\\brdrt\\brdrs\\brdrw10\\brdrb") + c.words +
                               "\\brdrw20 x\\par}";
        QTextDocument document;
        ASSERT_TRUE(readRtf(rtf, &document));
        const QTextBlockFormat read = document.begin().blockFormat();
        EXPECT_EQ(RamkiAkapitu::styl(read, Bok::Dol), c.style) << c.words;
        // The top line keeps its own style, whatever the bottom's is.
        EXPECT_EQ(RamkiAkapitu::styl(read, Bok::Gora), Styl::Pojedyncza) << c.words;
        EXPECT_DOUBLE_EQ(RamkiAkapitu::szerokosc(read, Bok::Dol), 1) << c.words;
        const QByteArray written = writeRtf(document);
        const QByteArray words = QByteArray("\\brdrb") + c.written + "\\brdrw20";
        EXPECT_TRUE(written.contains(words)) << c.words << "\n" << written.constData();
        QTextDocument again;
        ASSERT_TRUE(readRtf(written, &again));
        EXPECT_EQ(RamkiAkapitu::styl(again.begin().blockFormat(), Bok::Dol), c.style) << c.words;
    }
}
