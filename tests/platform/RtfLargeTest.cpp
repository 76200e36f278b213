/*
 * Reads the large RTF samples from rtfsample whole and checks that nothing in them is lost. One
 * test reads a hundred-thousand-item list and then saves it, expecting one list numbered
 * throughout. The other reads a megabyte of each sample shape, runs a check for that shape, then
 * writes the document and reads it again to compare the plain text. readInto wraps readRtf in an
 * expectation, and writtenNumbers pulls the numbers out of the writer's list marks.
 */
#include "KestrinTest.h"
#include "RtfLargeSamples.h"
#include "RtfTestSupport.h"

#include "platform/rtf/Rtf.h"
#include "platform/rtf/RtfModel.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>

// Long texts are read whole. Their sizes are chosen so that a reader whose
// time grew with the square of the length would not finish within the test
// time limit; how fast they are read is measured in bench/RtfBench.cpp.

using namespace rtftest;

namespace
{

// rtfsample::repeated adds pieces until the text reaches this size, so every size-driven sample
// comes out a little over it; the loop below asks only for nine tenths.
constexpr qsizetype Megabyte = 1024 * 1024;

QTextDocument* readInto(QTextDocument& document, const QByteArray& rtf)
{
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return from the function and
    // so work only in functions returning void. A failed read is reported, and the caller goes on
    // with whatever the document holds.
    EXPECT_TRUE(readRtf(rtf, &document));
    return &document;
}

// The numbers of the \listtext marks our writer puts before each item.
QList<int> writtenNumbers(const QByteArray& rtf)
{
    // Matches a mark such as {\listtext\f0 12. and captures 12; the static pattern is compiled
    // once. The bytes are taken as Latin-1, which is exact for the writer's ASCII output.
    static const QRegularExpression mark(QStringLiteral("\\{\\\\listtext\\\\f\\d+ (\\d+)\\."));
    QList<int> numbers;
    auto matches = mark.globalMatch(QString::fromLatin1(rtf));
    while (matches.hasNext())
        numbers.append(matches.next().captured(1).toInt());
    return numbers;
}

} // namespace

TEST(RtfLarge, AHundredThousandListItemsAreOneListReadAndSavedWhole)
{
    constexpr int Items = 100000;
    QTextDocument document;
    // longList puts all items after one \pard\ls2, so each \par starts a new paragraph that
    // inherits the list; \ls2 is the header's list whose level has number format 0.
    readInto(document, rtfsample::longList(Items));
    // The \par after the last item opens no extra empty block, so blocks and items match one to
    // one; ASSERT because the checks below would mean nothing with another count.
    ASSERT_EQ(document.blockCount(), Items);
    EXPECT_EQ(document.begin().text(), "Punkt 1");
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("Punkt %1").arg(Items));
    int listed = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        // A block counts only if it is in a list of the decimal style that number format 0 is read
        // as.
        listed += list && list->format().style() == QTextListFormat::ListDecimal ? 1 : 0;
    }
    EXPECT_EQ(listed, Items);

    // Saved, it is still one list numbered throughout, and reads back the same.
    const QByteArray written = writeRtf(document);
    // The source's \ls2 comes out as \ls1 with no second override; the trailing backslash keeps
    // \ls10 or \ls12 from matching.
    EXPECT_TRUE(written.contains("\\ls1\\"));
    EXPECT_FALSE(written.contains("\\ls2"));
    const QList<int> numbers = writtenNumbers(written);
    ASSERT_EQ(numbers.size(), Items);
    // The numbers must run from 1 to 100000 without a restart; ASSERT ends the loop at the first
    // wrong one instead of reporting thousands.
    for (int i = 0; i < Items; ++i)
        ASSERT_EQ(numbers.at(i), i + 1) << "item " << i;
    QTextDocument copy;
    readInto(copy, written);
    EXPECT_EQ(copy.blockCount(), Items);
    EXPECT_EQ(copy.toPlainText(), document.toPlainText());
    EXPECT_NE(copy.lastBlock().textList(), nullptr);
}

TEST(RtfLarge, AMegabyteOfEveryShapeIsReadWhole)
{
    // Each shape pairs a sample with a check that gets both the source bytes, to count its
    // markers, and the document read from them.
    struct Shape {
        const char* name;
        QByteArray rtf;
        std::function<void(const QByteArray&, const QTextDocument&)> check;
    };
    const auto count = [](const QByteArray& rtf, const char* word) { return int(rtf.count(word)); };
    const Shape shapes[] = {
        {"list items", rtfsample::listItems(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             // Each piece ends in exactly one \par\n and the header has none, so pieces,
             // paragraphs and blocks match; the closing brace adds no block.
             EXPECT_EQ(document.blockCount(), count(rtf, "\\par\n"));
             EXPECT_NE(document.lastBlock().textList(), nullptr);
             EXPECT_TRUE(document.lastBlock().text().endsWith(" opisu"));
         }},
        {"table rows", rtfsample::tableRows(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             const QList<const QTextTable*> tables = tablesOf(document);
             ASSERT_EQ(tables.size(), 1);
             // \row does not occur inside \trowd, where the backslash stands before t, so this
             // counts the rows the pieces end.
             EXPECT_EQ(tables.first()->rows(), count(rtf, "\\row"));
             EXPECT_EQ(tables.first()->columns(), 3);
             EXPECT_EQ(cellText(tables.first(), tables.first()->rows() - 1, 2), "bez zmian");
         }},
        {"plain paragraphs", rtfsample::plainParagraphs(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             EXPECT_EQ(document.blockCount(), count(rtf, "\\par\n"));
             EXPECT_TRUE(document.lastBlock().text().endsWith(
                 QString::fromUtf8("wątroba prawidłowa, bez zmian ogniskowych.")));
         }},
        {"many groups", rtfsample::manyGroups(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             EXPECT_EQ(document.toPlainText().count(QString::fromUtf8("słowo drugie trzecież")),
                       count(rtf, "{\\i "));
         }},
        {"our own saved list", rtfsample::writtenList(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             // Here the source is the writer's own output, whose paragraphs the check counts by
             // \par\r\n rather than the sample's \par\n.
             EXPECT_EQ(document.blockCount(), count(rtf, "\\par\r\n"));
             EXPECT_NE(document.lastBlock().textList(), nullptr);
         }},
        {"rows cut at different places", rtfsample::staggeredRows(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             const QList<const QTextTable*> tables = tablesOf(document);
             ASSERT_EQ(tables.size(), 1);
             const int rows = count(rtf, "\\row");
             EXPECT_EQ(tables.first()->rows(), rows);
             EXPECT_EQ(document.toPlainText().count("prawa"), rows);
             EXPECT_EQ(document.toPlainText().count("lewa"), rows);
         }},
        {"thousands of cells in one row", rtfsample::oneWideRow(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             const QList<const QTextTable*> tables = tablesOf(document);
             ASSERT_EQ(tables.size(), 1);
             // Thousands of cells without any \trowd still make one table, its columns held to no
             // more than 63, and every cell's text must be there.
             EXPECT_LE(tables.first()->columns(), 63);
             const int cells = count(rtf, "\\cell");
             // Every cell's number is there, in order.
             const QStringList numbers =
                 document.toPlainText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
             ASSERT_EQ(numbers.size(), cells);
             // loneCell numbers from 0, so the last of n cells is n - 1.
             EXPECT_EQ(numbers.last(), QString::number(cells - 1));
         }},
        {"thousands of list definitions", rtfsample::manyListDefinitions(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             EXPECT_EQ(document.blockCount(), count(rtf, "\\par\n"));
             const QTextList* list = document.lastBlock().textList();
             ASSERT_NE(list, nullptr);
             // \ls1 reaches the last list defined through the override, and that list's level
             // format 0 is read as decimal.
             EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
         }},
        {"thousands of fonts and colours", rtfsample::manyFontsAndColours(Megabyte),
         [&](const QByteArray& rtf, const QTextDocument& document) {
             // \cf appears once per word and nowhere in the font or colour tables, so it counts
             // the words.
             const int words = count(rtf, "\\cf");
             EXPECT_EQ(document.toPlainText().count(QString::fromUtf8("słowo")), words);
             const QString last = QString::number(words - 1);
             // Fonts this machine lacks are shown in the default family and
             // keep their names for writing.
             EXPECT_EQ(formatAt(document, "owo " + last).stringProperty(RtfFamilyProperty),
                       "Czcionka " + last);
             EXPECT_TRUE(familyOf(formatAt(document, "owo " + last)).isEmpty());
         }},
        {"a table of 20,000 fonts", rtfsample::fontTable(20000),
         [&](const QByteArray&, const QTextDocument& document) {
             EXPECT_EQ(document.blockCount(), 20000);
             // The last font's name is kept as well as an early one's, so the font table is not
             // cut short.
             EXPECT_EQ(formatAt(document, "tekst 19999").stringProperty(RtfFamilyProperty),
                       "F19999");
             EXPECT_EQ(formatAt(document, "tekst 7").stringProperty(RtfFamilyProperty), "F7");
             EXPECT_TRUE(familyOf(formatAt(document, "tekst 7")).isEmpty());
         }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Every sample, the fixed 20,000-font table included, must be near a megabyte for the time
        // limit to mean anything.
        EXPECT_GE(shape.rtf.size(), Megabyte * 9 / 10);
        QTextDocument document;
        readInto(document, shape.rtf);
        shape.check(shape.rtf, document);
        // Saved and read again, the text is the same.
        QTextDocument copy;
        // The round trip only compares plain text, since the writer's output for these shapes is
        // not checked word by word.
        readInto(copy, writeRtf(document));
        EXPECT_EQ(copy.toPlainText(), document.toPlainText());
    }
}
