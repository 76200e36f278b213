/*
 * Checks the RTF reader and writer against other programs: files saved by word processors must
 * read into the expected text and formatting, and files our writer saves must read back the same
 * here and give their text to the command-line unrtf converter. readFixture loads a file together
 * with its expected plain text. runUnrtf passes our output through unrtf and strips the HTML to
 * text. Shared checks (expectLetterhead, expectLibreOfficeLetterhead, the check lambda and each
 * EditorPropertyCase) run once on the document as first read and again on our rewrite of it, so
 * one set of expectations covers both directions. The unrtf tests need unrtf on the PATH.
 */
#include "KestrinTest.h"
#include "RtfTestSupport.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/Rtf.h"

#include <functional>

#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

// Our RTF against other programs: files written by word processors read by
// our reader, and our writer's files read by unrtf.

using namespace rtftest;

namespace
{

// The eighteen Polish letters with diacritics, lower then upper case. polishLetterCounts counts
// each one, so a letter that was dropped or decoded through the wrong code page shows up by name
// in the failure message.
const QString PolishLetters = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");

// Builds a string like "ą:3 ć:0 ..." with one entry per letter, in PolishLetters order. Two texts
// compare equal only when every letter occurs equally often, wherever it occurs, so spacing and
// line breaks do not matter.
QString polishLetterCounts(const QString& text)
{
    QStringList counts;
    for (const QChar letter : PolishLetters)
        counts << QStringLiteral("%1:%2").arg(letter).arg(text.count(letter));
    return counts.join(u' ');
}

// Joins the words of a line with spaces and the lines with newlines, so EXPECT_EQ on two word-line
// lists prints a readable diff of whole lines.
QString describeLines(const QList<QStringList>& lines)
{
    QStringList joined;
    for (const QStringList& words : lines)
        joined << words.join(u' ');
    return joined.join(u'\n');
}

// unrtf writes letters past ASCII as numeric or named HTML entities.
QString decodeEntities(const QString& html)
{
    // The entity names this decoder knows. Any other name falls through to the whole match, so
    // "&foo;" stays in the text as written instead of vanishing.
    static const QHash<QString, QString> named = {
        {"amp", "&"},
        {"lt", "<"},
        {"gt", ">"},
        {"quot", "\""},
        {"nbsp", " "},
        {"oacute", QString::fromUtf8("ó")},
        {"Oacute", QString::fromUtf8("Ó")},
        {"bull", QString::fromUtf8("•")},
        {"bdquo", QString::fromUtf8("„")},
        {"rdquo", QString::fromUtf8("”")},
        {"ndash", QString::fromUtf8("–")},
        {"mu", QString::fromUtf8("μ")},
        {"alpha", QString::fromUtf8("α")},
        {"beta", QString::fromUtf8("β")},
        {"le", QString::fromUtf8("≤")},
        {"ge", QString::fromUtf8("≥")},
        {"deg", QString::fromUtf8("°")},
        {"times", QString::fromUtf8("×")},
        {"rarr", QString::fromUtf8("→")},
        {"plusmn", QString::fromUtf8("±")},
    };
    // Group 2 catches decimal references, group 3 hexadecimal ones and group 4 names, and exactly
    // one of them is non-empty in a match. Example: "&#65;" and "&#x41;" both become "A", and
    // "&amp;" becomes "&".
    static const QRegularExpression entity("&(#(\\d+)|#x([0-9a-fA-F]+)|(\\w+));");
    QString text;
    qsizetype last = 0;
    auto matches = entity.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        // Copies the plain text between the end of the previous match and the start of this one
        // before appending the decoded character.
        text += html.mid(last, m.capturedStart() - last);
        // Each numeric reference becomes a single UTF-16 code unit, and each letter these tests
        // compare fits in one.
        if (!m.captured(2).isEmpty())
            text += QChar(char16_t(m.captured(2).toUInt()));
        else if (!m.captured(3).isEmpty())
            text += QChar(char16_t(m.captured(3).toUInt(nullptr, 16)));
        else
            text += named.value(m.captured(4), m.captured(0));
        // Moves past the closing semicolon so the next copy starts just after the entity.
        last = m.capturedEnd();
    }
    // Appends the tail after the last entity, or the whole input when there was none.
    return text + html.mid(last);
}

QString withoutTags(const QString& html)
{
    // Each tag is replaced by a space, not by nothing, so words separated only by markup do not
    // run together; callers collapse the extra spaces with simplified(). Entities are decoded only
    // after the tags are gone, so a decoded "<" cannot be mistaken for the start of a tag.
    static const QRegularExpression tag("<[^>]*>");
    return decodeEntities(QString(html).replace(tag, " "));
}

} // namespace

// Fixture with two helpers: one loads a saved word-processor file with its expected text, and the
// other passes our writer's output through unrtf.
class RtfInteropTest : public KestrinTest
{
protected:
    // Reads name.rtf into document and returns name.txt as the expected text. An empty file or a
    // failed read is recorded as a failure but does not stop the test. A leading byte-order mark
    // and every carriage return are removed, so a text saved with Windows line ends splits on '\n'
    // into the same lines.
    QString readFixture(const QString& name, QTextDocument& document)
    {
        const QByteArray rtf = readFile(fixturePath("rtf/" + name + ".rtf"));
        EXPECT_FALSE(rtf.isEmpty()) << qPrintable(name);
        EXPECT_TRUE(readRtf(rtf, &document)) << qPrintable(name);
        QString expected = QString::fromUtf8(readFile(fixturePath("rtf/" + name + ".txt")));
        if (expected.startsWith(QChar(0xFEFF)))
            expected.remove(0, 1);
        return expected.remove(u'\r');
    }

    // Returns unrtf's HTML output as plain text. When unrtf is not on the PATH it records a
    // failure and returns an empty string, so callers fail on their contains() checks instead of
    // crashing.
    QString runUnrtf(const QByteArray& rtf)
    {
        const QString unrtf = QStandardPaths::findExecutable("unrtf");
        EXPECT_FALSE(unrtf.isEmpty()) << "unrtf is missing: scripts/install-deps installs it";
        if (unrtf.isEmpty())
            return QString();
        const QString path = writeFile("opis.rtf", rtf);
        QProcess process;
        process.setWorkingDirectory(tempPath()); // unrtf may save pictures beside it
        process.start(unrtf, {"--html", path});
        // Waits at most 30 seconds. If unrtf hangs, the check fails and the output read below is
        // whatever was produced by then.
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        return withoutTags(QString::fromUtf8(process.readAllStandardOutput()));
    }
};

// Each file must give the same words, line by line, as its .txt file, the same count of each
// Polish letter, and a document margin of 0.
TEST_F(RtfInteropTest, WordProcessorFilesGiveTheirText)
{
    for (const QString name :
         {"libreoffice-opis-usg", "libreoffice-zaswiadczenie", "pandoc-opis-usg",
          "richedit-gastroskopia", "word-papier-firmowy", "libreoffice-papier-logo",
          "word-dawki-symbol", "word-papier-ramki-logo"}) {
        QTextDocument document;
        const QString expected = readFixture(name, document);
        const QList<QStringList> expectedLines = wordLines(expected.split(u'\n'));
        const QList<QStringList> readLines = wordLines(documentLines(document));
        EXPECT_EQ(describeLines(readLines), describeLines(expectedLines)) << qPrintable(name);
        // Letter counts single out the letter that went wrong, which a diff of whole lines does
        // not.
        EXPECT_EQ(polishLetterCounts(documentLines(document).join(u'\n')),
                  polishLetterCounts(expected))
            << qPrintable(name);
        // The reader leaves no inner margin of its own around a word processor's page, for every
        // file in the list.
        EXPECT_EQ(document.documentMargin(), 0);
    }
}

// The LibreOffice and pandoc exports of the same report must each become a single 4 x 3 table with
// the same cell text, quotes and capitals included.
TEST_F(RtfInteropTest, TablesOfWordProcessorsAreTables)
{
    for (const QString name : {"libreoffice-opis-usg", "pandoc-opis-usg"}) {
        QTextDocument document;
        readFixture(name, document);
        const QList<const QTextTable*> tables = tablesOf(document);
        ASSERT_EQ(tables.size(), 1) << qPrintable(name);
        const QTextTable* table = tables.first();
        EXPECT_EQ(table->rows(), 4) << qPrintable(name);
        EXPECT_EQ(table->columns(), 3) << qPrintable(name);
        EXPECT_EQ(cellText(table, 0, 0), QString::fromUtf8("Narząd"));
        EXPECT_EQ(cellText(table, 2, 2), QString::fromUtf8("„prawidłowa”"));
        EXPECT_EQ(cellText(table, 3, 2), QString::fromUtf8("ŻÓŁĆ, ĄĘŚĆŹŃ"));
        const QTextTableCellFormat header = table->cellAt(0, 1).format().toTableCellFormat();
        // The header row keeps its bottom rule. A body cell must carry no bottom-border property
        // at all, not just a zero one.
        EXPECT_GT(header.bottomBorder(), 0) << qPrintable(name);
        EXPECT_FALSE(table->cellAt(1, 1).format().hasProperty(QTextFormat::TableCellBottomBorder));
    }
}

// Bold and italic runs, a three-item disc list and a two-item numbered list, with the "Zalecenia"
// paragraph outside any list.
TEST_F(RtfInteropTest, LibreOfficeListsAndEmphasis)
{
    QTextDocument document;
    readFixture("libreoffice-opis-usg", document);
    EXPECT_EQ(formatAt(document, QString::fromUtf8("Wątroba")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(document, "jednorodnej").fontItalic());
    const QTextList* bullets = findBlock(document, "Nerki:").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bullets->count(), 3);
    const QTextList* numbers = findBlock(document, "Dieta").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->count(), 2);
    EXPECT_EQ(findBlock(document, "Zalecenia").textList(), nullptr);
}

// A centred 16 pt title, a right-aligned place line, justified body text, a left indent,
// underlined, dark red and 8 pt runs, and one embedded picture.
TEST_F(RtfInteropTest, LibreOfficeCertificateKeepsLayoutAndPicture)
{
    QTextDocument document;
    readFixture("libreoffice-zaswiadczenie", document);
    const QTextBlock title = findBlock(document, QString::fromUtf8("ZAŚWIADCZENIE"));
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(formatAt(document, QString::fromUtf8("ZAŚWIADCZENIE")).fontPointSize(), 16);
    EXPECT_EQ(findBlock(document, QString::fromUtf8("Kraków")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(findBlock(document, QString::fromUtf8("Długi")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    // 37.8 is 567 twips (about 1 cm) at 15 twips per unit, the same ratio the tab and spacing
    // cases below use.
    EXPECT_NEAR(findBlock(document, "odpoczynek").blockFormat().leftMargin(), 37.8, 0.01);
    EXPECT_EQ(formatAt(document, "Jan Kowalski").underlineStyle(),
              QTextCharFormat::SingleUnderline);
    EXPECT_EQ(formatAt(document, "Rozpoznanie").foreground().color(), QColor(192, 0, 0));
    EXPECT_DOUBLE_EQ(formatAt(document, "czytelny").fontPointSize(), 8);

    const QList<QTextImageFormat> images = imagesOf(document);
    ASSERT_EQ(images.size(), 1); // the PNG, not its metafile fallback
    // The width and height are the size shown in the document, which here equals the picture's own
    // 120 x 60 pixels.
    EXPECT_DOUBLE_EQ(images.first().width(), 120);
    EXPECT_DOUBLE_EQ(images.first().height(), 60);
    const QVariant data =
        document.resource(QTextDocument::ImageResource, QUrl(images.first().name()));
    EXPECT_EQ(QImage::fromData(data.toByteArray()).size(), QSize(120, 60));
}

// A rich-edit control's file: code-page text, a centred bold Tahoma title, red and blue runs, one
// bullet list spanning two paragraphs, and a right-aligned 7 pt Arial closing line.
TEST_F(RtfInteropTest, RichEditCodePageBulletsAndColours)
{
    QTextDocument document;
    readFixture("richedit-gastroskopia", document);
    const QTextBlock title = document.begin();
    EXPECT_EQ(title.text(), "Gastroskopia");
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(formatAt(document, "Gastroskopia").fontWeight(), QFont::Bold);
    EXPECT_EQ(familyOf(formatAt(document, "Gastroskopia")), "Tahoma");
    EXPECT_EQ(formatAt(document, "przekrwiona").foreground().color(), QColor(255, 0, 0));
    // Text without a colour of its own must carry no foreground brush at all, rather than an
    // explicit black one.
    EXPECT_FALSE(formatAt(document, QString::fromUtf8("nadżerki"))
                     .hasProperty(QTextFormat::ForegroundBrush));
    const QTextCharFormat zalecenia = formatAt(document, "Zalecenia");
    EXPECT_EQ(zalecenia.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(zalecenia.fontItalic());
    EXPECT_EQ(formatAt(document, "IPP").underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_EQ(formatAt(document, "IPP").foreground().color(), QColor(0, 0, 255));

    const QTextList* bullets = findBlock(document, "Test urazowy").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Both items must share the same QTextList object, not sit in two separate lists of the same
    // style.
    EXPECT_EQ(findBlock(document, "Wycinek").textList(), bullets);
    EXPECT_EQ(findBlock(document, "Zalecenia").textList(), nullptr);

    const QTextBlock last = findBlock(document, "12-12-2026");
    EXPECT_EQ(last.text(), QString::fromUtf8("Łódź, 12-12-2026"));
    EXPECT_EQ(last.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(familyOf(formatAt(document, QString::fromUtf8("Łódź"))), "Arial");
    EXPECT_DOUBLE_EQ(formatAt(document, QString::fromUtf8("Łódź")).fontPointSize(), 7);
}

TEST_F(RtfInteropTest, RichEditLastParagraphWithoutParKeepsItsFormat)
{
    // The rich-edit control writes no \par after the last paragraph.
    QByteArray rtf = readFile(fixturePath("rtf/richedit-gastroskopia.rtf"));
    // Removes the last "\par", so the final paragraph ends at the closing brace. The reader must
    // still give it the right alignment, font and size, and must neither add nor lose a paragraph,
    // hence the count of 6.
    const qsizetype lastPar = rtf.lastIndexOf("\\par");
    ASSERT_GT(lastPar, 0);
    rtf.remove(lastPar, 4);
    QTextDocument document;
    ASSERT_TRUE(readRtf(rtf, &document));
    const QTextBlock last = document.lastBlock();
    EXPECT_EQ(last.text(), QString::fromUtf8("Łódź, 12-12-2026"));
    EXPECT_EQ(last.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(familyOf(formatAt(document, QString::fromUtf8("Łódź"))), "Arial");
    // The 7 pt size must reach the block's own char format as well, not only the text run checked
    // above.
    EXPECT_DOUBLE_EQ(last.charFormat().fontPointSize(), 7);
    EXPECT_EQ(document.blockCount(), 6);
}

// Builds a document in code with bold and plain runs, typographic quotes and a dash, a paragraph
// long enough to wrap in the RTF output, a disc list and a 2 x 2 table, then checks that unrtf
// finds every piece.
TEST_F(RtfInteropTest, UnrtfReadsWhatWeWrite)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf8("Opis badania: "), bold);
    cursor.insertText(QString::fromUtf8("Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ."),
                      QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("Wątroba „prawidłowa” – bez zmian"));
    // Long enough to be written over several lines.
    const QString longText =
        QString::fromUtf8("Pęcherzyk żółciowy bez złogów, ściana gładka. ").repeated(8);
    cursor.insertBlock();
    cursor.insertText(longText);
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("pierwszy punkt"));
    // createList after the text turns the current paragraph into the list's first item; the table
    // is then inserted after it.
    cursor.createList(QTextListFormat::ListDisc);
    QTextTable* table = cursor.insertTable(2, 2);
    const QStringList cells = {QString::fromUtf8("Narząd"), "Wymiar",
                               QString::fromUtf8("Śledziona"), "11,5 cm"};
    for (int i = 0; i < cells.size(); ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(cells.at(i));

    const QString html = runUnrtf(writeRtf(document));
    // simplified() collapses the spaces left by removed tags and by line wrapping, so a phrase
    // that unrtf split across output lines still matches.
    const QString text = html.simplified();
    for (const QString& expected :
         {QString::fromUtf8("Opis badania:"), QString::fromUtf8("Zażółć gęślą jaźń."),
          QString::fromUtf8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ."),
          QString::fromUtf8("Wątroba „prawidłowa” – bez zmian"),
          QString::fromUtf8("pierwszy punkt"), QString::fromUtf8("Narząd"), QString("Wymiar"),
          QString::fromUtf8("Śledziona"), QString("11,5 cm"), longText.trimmed()})
        EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
    // Equal counts mean that in unrtf's reading no Polish letter was lost, doubled or turned into
    // another letter.
    EXPECT_EQ(polishLetterCounts(text), polishLetterCounts(document.toPlainText()));
}

// What a letterhead's lines, shading and spacing look like once read, and
// again after our writer saved it and unrtf or our reader read that.
void expectLetterhead(const QTextDocument& document)
{
    using RamkiAkapitu::Bok;
    // Runs both on Word's file and on our rewrite of it, so every value here must survive our
    // writer. A line height of 150 is proportional: \sl360\slmult1 means 360 / 240 = 1.5 lines.
    const QTextBlockFormat name = findBlock(document, "Gabinet Lekarski").blockFormat();
    EXPECT_EQ(name.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(name.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(name.lineHeight(), 150);
    EXPECT_FALSE(RamkiAkapitu::maRamke(name));

    const QTextBlockFormat address = findBlock(document, "Piotrkowska").blockFormat();
    // 0.6 pt is \brdrw12 divided by 20 twips per point. The other three sides carry no line.
    EXPECT_DOUBLE_EQ(RamkiAkapitu::szerokosc(address, Bok::Dol), 0.6);
    for (const Bok side : {Bok::Gora, Bok::Lewa, Bok::Prawa})
        EXPECT_EQ(RamkiAkapitu::szerokosc(address, side), 0);
    EXPECT_EQ(RamkiAkapitu::kolor(address), QColor(31, 56, 100));
    // Odstep is the gap between the text and its line, in points: \brsp20 is 20 twips, or 1 pt,
    // and the boxed paragraph's \brsp40 gives 2.
    EXPECT_DOUBLE_EQ(address.doubleProperty(RamkiAkapitu::Odstep), 1);
    EXPECT_DOUBLE_EQ(address.lineHeight(), 150);
    EXPECT_FALSE(address.hasProperty(QTextFormat::BackgroundBrush));

    // Shading is kept as a plain RGB colour, which the rewrite expresses with \cbpat.
    EXPECT_EQ(findBlock(document, "Przyjmuje").blockFormat().background().color(),
              QColor(217, 226, 243));
    // 20 % black over white.
    EXPECT_EQ(findBlock(document, "Rejestracja").blockFormat().background().color(),
              QColor(204, 204, 204));
    const QTextBlockFormat boxed = findBlock(document, "Pilne").blockFormat();
    for (const Bok side : {Bok::Gora, Bok::Dol, Bok::Lewa, Bok::Prawa}) {
        // 0.75 pt comes from \brdrw15, and the double style must hold on all four sides.
        EXPECT_DOUBLE_EQ(RamkiAkapitu::szerokosc(boxed, side), 0.75);
        EXPECT_EQ(RamkiAkapitu::styl(boxed, side), RamkiAkapitu::Styl::Podwojna);
    }
    EXPECT_EQ(RamkiAkapitu::styl(address, Bok::Dol), RamkiAkapitu::Styl::Pojedyncza);
    EXPECT_EQ(RamkiAkapitu::kolor(boxed), QColor(192, 0, 0));
    EXPECT_DOUBLE_EQ(boxed.doubleProperty(RamkiAkapitu::Odstep), 2);
    EXPECT_FALSE(RamkiAkapitu::maRamke(findBlock(document, "Druga strona").blockFormat()));

    const QList<const QTextTable*> tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 1);
    for (int column = 0; column < 2; ++column) {
        const QTextTableCellFormat cell =
            tables.first()->cellAt(0, column).format().toTableCellFormat();
        EXPECT_DOUBLE_EQ(cell.topBorder(), 1); // thinner lines are drawn one pixel wide
        // 2 comes from \clbrdrb\brdrs\brdrw30: 30 twips at 15 twips per unit.
        EXPECT_DOUBLE_EQ(cell.bottomBorder(), 2);
        EXPECT_EQ(cell.bottomBorderBrush().color(), QColor(192, 0, 0));
        EXPECT_EQ(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        // Only the top and bottom rules are set. The left and right sides carry no property, so
        // nothing is drawn there.
        EXPECT_FALSE(cell.hasProperty(QTextFormat::TableCellLeftBorder));
        EXPECT_FALSE(cell.hasProperty(QTextFormat::TableCellRightBorder));
    }
    // Both later pages must begin with a break, which the writer saves as \page.
    for (const char* text : {"Druga strona", "Trzecia strona"})
        EXPECT_EQ(findBlock(document, text).blockFormat().pageBreakPolicy(),
                  QTextFormat::PageBreak_AlwaysBefore)
            << text;
}

// Word's letterhead is checked as read. Its rewrite must then contain the matching control words,
// read back to the same values, and give unrtf the same lines.
TEST_F(RtfInteropTest, WordLetterheadKeepsItsLinesShadingAndSpacing)
{
    QTextDocument document;
    readFixture("word-papier-firmowy", document);
    {
        SCOPED_TRACE("as Word wrote it");
        expectLetterhead(document);
    }

    const QByteArray saved = writeRtf(document);
    // Each string ties an expectation above to the words that express it: for example
    // \brdrw12\brsp20 for the address rule, \brdrdb\brdrw15\brsp40 for the boxed note, and
    // \clbrdrb\brdrs\brdrw30 for the table's red bottom line.
    for (const char* words : {"\\qc\\sl360\\slmult1", "\\brdrb\\brdrs\\brdrw12\\brsp20\\brdrcf",
                              "\\brdrt\\brdrdb\\brdrw15\\brsp40\\brdrcf", "\\cbpat",
                              "\\clbrdrb\\brdrs\\brdrw30\\brdrcf", "\\page"})
        EXPECT_TRUE(saved.contains(words)) << words;
    QTextDocument copy;
    ASSERT_TRUE(readRtf(saved, &copy));
    {
        SCOPED_TRACE("saved by us and read again");
        expectLetterhead(copy);
    }

    const QString text = runUnrtf(saved).simplified();
    for (const char* line :
         {"Gabinet Lekarski", "ul. Piotrkowska 12, 90-001 Łódź, tel. 42 123 45 67",
          "Przyjmuje w poniedziałki i czwartki", "Pilne: wyniki badań proszę zabrać ze sobą",
          "NIP 725-000-00-00", "REGON 470000000", "Trzecia strona"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(text);
}

namespace
{

using RamkiAkapitu::Bok;
using RamkiAkapitu::Styl;

// The line of a paragraph's side: its width in points and its style.
struct Linia {
    // Width in points; the sides with no line read as 0.
    double szerokosc;
    // The style is compared even at width 0, where the reader reports Pojedyncza.
    Styl styl;
    // The defaulted equality lets EXPECT_EQ compare a whole side in one check.
    bool operator==(const Linia&) const = default;
};

// Reads one side's width and style from the block format of the paragraph findBlock returns for
// text.
Linia liniaBoku(const QTextDocument& document, const QString& text, Bok side)
{
    const QTextBlockFormat format = findBlock(document, text).blockFormat();
    return {RamkiAkapitu::szerokosc(format, side), RamkiAkapitu::styl(format, side)};
}

// gtest finds this through argument lookup and prints a failing Linia as its width and its style's
// number, instead of raw bytes.
void PrintTo(const Linia& linia, std::ostream* out)
{
    *out << linia.szerokosc << " pt, style " << int(linia.styl);
}

// The LibreOffice letterhead: one logo at the shape's size (4 x 2 cm, where
// the PNG has 120 x 60 pixels), a double and a dotted line, and the dose.
void expectLibreOfficeLetterhead(const QTextDocument& document)
{
    // Shared by the LibreOffice file and our rewrite of it.
    const QList<QTextImageFormat> images = imagesOf(document);
    ASSERT_EQ(images.size(), 1); // the shape's picture, not its fill as well
    // The shown size is the shape's twips divided by 15: 2266 / 15 ≈ 151.07 wide and 1132 / 15 ≈
    // 75.47 high. The stored PNG keeps its 120 x 60 pixels.
    EXPECT_NEAR(images.first().width(), 2266 / 15.0, 0.01);
    EXPECT_NEAR(images.first().height(), 1132 / 15.0, 0.01);
    const QVariant data =
        document.resource(QTextDocument::ImageResource, QUrl(images.first().name()));
    const QImage logo = QImage::fromData(data.toByteArray());
    EXPECT_EQ(logo.size(), QSize(120, 60));
    EXPECT_EQ(logo.pixelColor(60, 30), QColor(20, 140, 130));
    // The logo is anchored in the first paragraph, in front of the name, as one object replacement
    // character.
    EXPECT_EQ(document.begin().text(),
              QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("Gabinet Lekarski"));

    EXPECT_EQ(liniaBoku(document, "Piotrkowska", Bok::Dol), (Linia{1, Styl::Podwojna}));
    EXPECT_EQ(liniaBoku(document, "Piotrkowska", Bok::Gora), (Linia{0, Styl::Pojedyncza}));
    EXPECT_EQ(RamkiAkapitu::kolor(findBlock(document, "Piotrkowska").blockFormat()),
              QColor(31, 56, 100));
    // The telephone paragraph has a dotted bottom line, also 1 pt.
    EXPECT_EQ(liniaBoku(document, "tel.", Bok::Dol), (Linia{1, Styl::Kropkowana}));
    EXPECT_EQ(findBlock(document, "Dawka").text(), QString::fromUtf8("Dawka: 5 μg dziennie"));
    // The micro sign comes out as a real Greek letter in the paragraph's text font, not as a
    // Symbol-font code.
    EXPECT_EQ(familyOf(formatAt(document, QString::fromUtf8("μ"))), "Liberation Sans");
}

} // namespace

// Beyond the shared checks, the rewrite must use double and dotted border words at \brdrw20 (20 /
// 20 = 1 pt), write the micro sign as a Unicode escape with "?" for readers that skip it, keep the
// logo as PNG, and name no Symbol font.
TEST_F(RtfInteropTest, LibreOfficeLetterheadKeepsLogoLinesAndMicro)
{
    QTextDocument document;
    readFixture("libreoffice-papier-logo", document);
    {
        SCOPED_TRACE("as LibreOffice wrote it");
        expectLibreOfficeLetterhead(document);
    }
    // The shape's fill (the logo again) is no background of the page.
    EXPECT_FALSE(document.rootFrame()->frameFormat().hasProperty(QTextFormat::BackgroundBrush));

    const QByteArray saved = writeRtf(document);
    for (const char* words :
         {"\\brdrb\\brdrdb\\brdrw20", "\\brdrb\\brdrdot\\brdrw20", "5 \\u956?{}g dziennie", "\\pngblip"})
        EXPECT_TRUE(saved.contains(words)) << words << "\n" << saved.right(600).constData();
    // Once its signs have become real letters, no run may still name the Symbol font.
    EXPECT_FALSE(saved.contains("Symbol"));
    QTextDocument copy;
    ASSERT_TRUE(readRtf(saved, &copy));
    {
        SCOPED_TRACE("saved by us and read again");
        expectLibreOfficeLetterhead(copy);
    }
    EXPECT_TRUE(runUnrtf(saved).contains(QString::fromUtf8("Dawka: 5 μg dziennie")));
}

// Signs a Word file writes in the Symbol font must read as the Unicode letters they show, in the
// surrounding Arial, and stay so through our writer, our reader and unrtf.
TEST_F(RtfInteropTest, SymbolFontSignsAreTheLettersTheFontShows)
{
    QTextDocument document;
    const QString expected = readFixture("word-dawki-symbol", document);
    // Word for word, including the lines the text comparison leaves loose.
    EXPECT_EQ(documentLines(document).join(u'\n'), expected.trimmed());
    for (const char* line : {"Kwas foliowy 400 μg dziennie", "Lewotyroksyna 50 μg rano"})
        EXPECT_EQ(familyOf(formatAt(document, QString::fromUtf8(line))), "Arial") << line;

    const QByteArray saved = writeRtf(document);
    EXPECT_FALSE(saved.contains("Symbol"));
    QTextDocument copy;
    ASSERT_TRUE(readRtf(saved, &copy));
    // The rewrite must give exactly the same lines as the first reading.
    EXPECT_EQ(documentLines(copy), documentLines(document));
    const QString unrtf = runUnrtf(saved).simplified();
    for (const QString& line : expected.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(unrtf.contains(line)) << qPrintable(line) << "\n" << qPrintable(unrtf);
}

// One floating logo, without its copy in the shape's result, and each of Word's line styles at its
// width: thick, double, dashed, dotted, dash-dot and dash-dot-dot.
TEST_F(RtfInteropTest, WordFloatingLogoOnceAndEveryLineStyle)
{
    QTextDocument document;
    readFixture("word-papier-ramki-logo", document);
    // An ASSERT inside the lambda returns only from the lambda, so a wrong picture count skips the
    // rest of that pass but not the other pass.
    const auto check = [](const QTextDocument& d) {
        const QList<QTextImageFormat> images = imagesOf(d);
        ASSERT_EQ(images.size(), 1); // not the copy in the shape's result
        EXPECT_NEAR(images.first().width(), 2268 / 15.0, 0.01);
        EXPECT_NEAR(images.first().height(), 1134 / 15.0, 0.01);
        EXPECT_EQ(d.begin().text(),
                  QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("Gabinet Lekarski"));
        // 0.75 and 0.5 pt are \brdrw15 and \brdrw10 divided by 20.
        EXPECT_EQ(liniaBoku(d, "Piotrkowska", Bok::Dol), (Linia{0.75, Styl::Gruba}));
        EXPECT_EQ(liniaBoku(d, "tel.", Bok::Dol), (Linia{0.5, Styl::Podwojna}));
        EXPECT_EQ(liniaBoku(d, "Przyjmuje", Bok::Gora), (Linia{0.5, Styl::Kreskowana}));
        EXPECT_EQ(liniaBoku(d, "Przyjmuje", Bok::Dol), (Linia{0.5, Styl::Kropkowana}));
        for (const Bok side : {Bok::Gora, Bok::Dol, Bok::Lewa, Bok::Prawa})
            EXPECT_EQ(liniaBoku(d, "Pilne", side), (Linia{0.75, Styl::KreskaKropka}));
        EXPECT_EQ(liniaBoku(d, "Rejestracja", Bok::Lewa), (Linia{0.5, Styl::KreskaDwieKropki}));
        EXPECT_EQ(liniaBoku(d, "Rejestracja", Bok::Dol), (Linia{0, Styl::Pojedyncza}));
    };
    {
        SCOPED_TRACE("as Word wrote it");
        check(document);
    }
    const QByteArray saved = writeRtf(document);
    // In RTF, \brdrth is thick, \brdrdb double, \brdrdash dashed, \brdrdot dotted, \brdrdashd
    // dash-dot and \brdrdashdd dash-dot-dot.
    for (const char* words :
         {"\\brdrb\\brdrth\\brdrw15", "\\brdrb\\brdrdb\\brdrw10", "\\brdrt\\brdrdash",
          "\\brdrb\\brdrdot", "\\brdrt\\brdrdashd\\brdrw15", "\\brdrl\\brdrdashdd"})
        EXPECT_TRUE(saved.contains(words)) << words;
    QTextDocument copy;
    ASSERT_TRUE(readRtf(saved, &copy));
    {
        SCOPED_TRACE("saved by us and read again");
        check(copy);
    }
}

namespace
{

// What the template editor's commands set, each saved, read back by us, and
// its text read by unrtf: the words other programs know and the property the
// editor shows and the printout prints.
struct EditorPropertyCase {
    // The label SCOPED_TRACE shows when a case fails.
    const char* name;
    // Fills an empty document through its cursor.
    std::function<void(QTextCursor&)> build;
    // Byte strings the saved RTF must contain.
    QList<QByteArray> words;
    // Runs on each document read back, first and second time.
    std::function<void(const QTextDocument&)> check;
};

// Inserts a 1 x 2 table with text in both cells, for the table cases to reformat.
QTextTable* insertSmallTable(QTextCursor& cursor)
{
    QTextTable* table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("Komórka A");
    table->cellAt(0, 1).firstCursorPosition().insertText("Komórka B");
    return table;
}

// Reads, changes and sets the table's format as a whole, so properties the change does not touch
// are kept.
void setTableFormat(QTextTable* table, const std::function<void(QTextTableFormat&)>& change)
{
    QTextTableFormat format = table->format();
    change(format);
    table->setFormat(format);
}

// createList after the first text makes that paragraph the first item. Each insertBlock continues
// the list, which gives three items.
void setListStyle(QTextCursor& cursor, QTextListFormat::Style style)
{
    cursor.insertText(QString::fromUtf8("pierwszy"));
    cursor.createList(style);
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("drugi"));
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("trzeci"));
}

// third is the label the list gives its third item, such as "c." or "III.". An empty string skips
// the label check, as the bullet cases do.
void expectListStyle(const QTextDocument& document, QTextListFormat::Style style,
                     const QString& third)
{
    const QTextBlock block = findBlock(document, "trzeci");
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), style);
    if (!third.isEmpty()) {
        EXPECT_EQ(block.textList()->itemText(block), third);
    }
}

// The function-local static builds the cases once, on first use, and every later call returns the
// same list.
const QList<EditorPropertyCase>& editorPropertyCases()
{
    using S = QTextListFormat::Style;
    static const QList<EditorPropertyCase> cases = {
        {"word wrap off",
         [](QTextCursor& c) {
             // Turning word wrap off is kept through the custom control word \kestrinnowrap.
             QTextBlockFormat f;
             f.setNonBreakableLines(true);
             c.setBlockFormat(f);
             c.insertText("Gabinet bez zawijania wierszy");
         },
         {"\\kestrinnowrap"},
         [](const QTextDocument& d) {
             EXPECT_TRUE(findBlock(d, "Gabinet").blockFormat().nonBreakableLines());
         }},
        {"tab stops",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             // Positions become twips at 15 per unit: 60 -> \tx900, 240 -> 3600, 480 -> 7200, 600
             // -> 9000. The centre, right and decimal kinds add \tqc, \tqr and \tqdec in front.
             f.setTabPositions({QTextOption::Tab(60, QTextOption::LeftTab),
                                QTextOption::Tab(240, QTextOption::CenterTab),
                                QTextOption::Tab(480, QTextOption::RightTab),
                                QTextOption::Tab(600, QTextOption::DelimiterTab, u',')});
             c.setBlockFormat(f);
             c.insertText("NIP\t725\tREGON\t470,5");
         },
         {"\\tx900", "\\tqc\\tx3600", "\\tqr\\tx7200", "\\tqdec\\tx9000"},
         [](const QTextDocument& d) {
             const QList<QTextOption::Tab> tabs = findBlock(d, "NIP").blockFormat().tabPositions();
             ASSERT_EQ(tabs.size(), 4);
             EXPECT_EQ(tabs.at(0), QTextOption::Tab(60, QTextOption::LeftTab));
             EXPECT_EQ(tabs.at(1), QTextOption::Tab(240, QTextOption::CenterTab));
             EXPECT_EQ(tabs.at(2), QTextOption::Tab(480, QTextOption::RightTab));
             // For the decimal tab only the position and type are compared.
             EXPECT_EQ(tabs.at(3).position, 600);
             EXPECT_EQ(tabs.at(3).type, QTextOption::DelimiterTab);
         }},
        {"letter spacing",
         [](QTextCursor& c) {
             QTextCharFormat f;
             f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
             f.setFontLetterSpacing(2); // 30 twips
             c.insertText("Rozstrzelony", f);
         },
         {"\\expndtw30"},
         [](const QTextDocument& d) {
             const QTextCharFormat f = formatAt(d, "Rozstrzelony");
             EXPECT_EQ(f.fontLetterSpacingType(), QFont::AbsoluteSpacing);
             EXPECT_DOUBLE_EQ(f.fontLetterSpacing(), 2);
         }},
        {"document background",
         [](QTextCursor& c) {
             // The page background lives on the root frame's format and is written as a
             // \background shape with a fillColor property.
             QTextFrameFormat f = c.document()->rootFrame()->frameFormat();
             f.setBackground(QColor(255, 250, 230));
             c.document()->rootFrame()->setFrameFormat(f);
             c.insertText(QString::fromUtf8("Tło strony"));
         },
         {"{\\*\\background", "fillColor"},
         [](const QTextDocument& d) {
             EXPECT_EQ(d.rootFrame()->frameFormat().background().color(), QColor(255, 250, 230));
         }},
        {"document background picture",
         [](QTextCursor& c) {
             // A small texture is saved as a PNG fill picture and must read back as a texture
             // brush of the same size and colour.
             QImage obraz(8, 8, QImage::Format_RGB32);
             obraz.fill(QColor(250, 220, 160));
             QTextFrameFormat f = c.document()->rootFrame()->frameFormat();
             f.setBackground(QBrush(obraz));
             c.document()->rootFrame()->setFrameFormat(f);
             c.insertText(QString::fromUtf8("Tło z obrazem"));
         },
         {"{\\*\\background", "fillBlip", "\\pngblip"},
         [](const QTextDocument& d) {
             const QBrush tlo = d.rootFrame()->frameFormat().background();
             ASSERT_EQ(tlo.style(), Qt::TexturePattern);
             EXPECT_EQ(tlo.textureImage().size(), QSize(8, 8));
             EXPECT_EQ(tlo.textureImage().pixelColor(4, 4), QColor(250, 220, 160));
         }},
        {"table width in percent",
         [](QTextCursor& c) {
             setTableFormat(insertSmallTable(c), [](QTextTableFormat& f) {
                 // RTF gives percentages in fiftieths: \trftsWidth2 with 30 × 50 = 1500. Read
                 // back, each of the two columns gets about half, 50 %.
                 f.setWidth(QTextLength(QTextLength::PercentageLength, 30));
             });
         },
         {"\\trftsWidth2", "\\trwWidth1500"},
         [](const QTextDocument& d) {
             const QTextTable* table = tablesOf(d).value(0);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->format().width(), QTextLength(QTextLength::PercentageLength, 30));
             const QList<QTextLength> columns = table->format().columnWidthConstraints();
             ASSERT_EQ(columns.size(), 2);
             EXPECT_EQ(columns.at(0).type(), QTextLength::PercentageLength);
             EXPECT_NEAR(columns.at(0).rawValue(), 50, 0.5);
         }},
        {"table centred",
         [](QTextCursor& c) {
             setTableFormat(insertSmallTable(c),
                            [](QTextTableFormat& f) { f.setAlignment(Qt::AlignHCenter); });
         },
         {"\\trqc"},
         [](const QTextDocument& d) {
             EXPECT_EQ(tablesOf(d).value(0)->format().alignment() & Qt::AlignHorizontal_Mask,
                       Qt::AlignHCenter);
         }},
        {"table right",
         [](QTextCursor& c) {
             setTableFormat(insertSmallTable(c),
                            [](QTextTableFormat& f) { f.setAlignment(Qt::AlignRight); });
         },
         {"\\trqr"},
         [](const QTextDocument& d) {
             EXPECT_EQ(tablesOf(d).value(0)->format().alignment() & Qt::AlignHorizontal_Mask,
                       Qt::AlignRight);
         }},
        {"cell padding",
         [](QTextCursor& c) {
             setTableFormat(insertSmallTable(c), [](QTextTableFormat& f) {
                 // 8 units of padding are 8 × 15 = 120 twips on each side, and \trpaddf*3 marks
                 // each value as twips.
                 f.setCellPadding(8);
                 f.setCellSpacing(0);
             });
         },
         {"\\trpaddl120\\trpaddfl3", "\\trpaddt120\\trpaddft3", "\\trpaddr120\\trpaddfr3",
          "\\trpaddb120\\trpaddfb3"},
         [](const QTextDocument& d) {
             EXPECT_DOUBLE_EQ(tablesOf(d).value(0)->format().cellPadding(), 8);
         }},
        {"table background",
         [](QTextCursor& c) {
             // Table shading is written as \trcbpat.
             setTableFormat(insertSmallTable(c),
                            [](QTextTableFormat& f) { f.setBackground(QColor(230, 240, 255)); });
         },
         {"\\trcbpat"},
         [](const QTextDocument& d) {
             const QTextTable* table = tablesOf(d).value(0);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->format().background().color(), QColor(230, 240, 255));
         }},
        {"circle bullets",
         [](QTextCursor& c) { setListStyle(c, S::ListCircle); },
         {"\\levelnfc23", "\\u9702"},
         [](const QTextDocument& d) { expectListStyle(d, S::ListCircle, QString()); }},
        {"square bullets",
         [](QTextCursor& c) { setListStyle(c, S::ListSquare); },
         {"\\levelnfc23", "\\u9642"},
         [](const QTextDocument& d) { expectListStyle(d, S::ListSquare, QString()); }},
        {"lower alpha",
         [](QTextCursor& c) { setListStyle(c, S::ListLowerAlpha); },
         {"\\levelnfc4"},
         [](const QTextDocument& d) { expectListStyle(d, S::ListLowerAlpha, "c."); }},
        {"upper alpha",
         [](QTextCursor& c) { setListStyle(c, S::ListUpperAlpha); },
         {"\\levelnfc3"},
         [](const QTextDocument& d) { expectListStyle(d, S::ListUpperAlpha, "C."); }},
        {"lower roman",
         [](QTextCursor& c) { setListStyle(c, S::ListLowerRoman); },
         {"\\levelnfc2"},
         [](const QTextDocument& d) { expectListStyle(d, S::ListLowerRoman, "iii."); }},
        {"upper roman",
         [](QTextCursor& c) { setListStyle(c, S::ListUpperRoman); },
         {"\\levelnfc1"},
         [](const QTextDocument& d) { expectListStyle(d, S::ListUpperRoman, "III."); }},
    };
    return cases;
}

TEST_F(RtfInteropTest, EditorPropertiesSurviveSavingAndReading)
{
    // Each case is built, saved, checked for its control words, read back and checked, then saved
    // and read a second time. This catches a property the reader sets but the writer drops on the
    // next save.
    for (const EditorPropertyCase& one : editorPropertyCases()) {
        SCOPED_TRACE(one.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        one.build(cursor);
        const QByteArray saved = writeRtf(document);
        for (const QByteArray& word : one.words)
            EXPECT_TRUE(saved.contains(word)) << word.constData() << "\n" << saved.constData();
        QTextDocument copy;
        // A failed read stops the whole test, not only this case.
        ASSERT_TRUE(readRtf(saved, &copy));
        one.check(copy);
        {
            SCOPED_TRACE("saved again");
            QTextDocument again;
            ASSERT_TRUE(readRtf(writeRtf(copy), &again));
            one.check(again);
        }
        // Other programs read the text as it was.
        const QString text = runUnrtf(saved).simplified();
        // Every word of the source text must appear in unrtf's output. U+2029, the paragraph
        // separator Qt uses inside documents, is in the split set along with whitespace.
        for (const QString& line : document.toPlainText().split(u'\n', Qt::SkipEmptyParts)) {
            for (const QString& word :
                 line.split(QRegularExpression("[\\s\\x{2029}]+"), Qt::SkipEmptyParts))
                EXPECT_TRUE(text.contains(word)) << qPrintable(word) << "\n" << qPrintable(text);
        }
    }
}

} // namespace
