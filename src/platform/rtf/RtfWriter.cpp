/*
 * Writes a QTextDocument as RTF in two passes. collect first walks every block, character format,
 * list and table frame to fill the font table, colour table and list numbering (m_fonts, m_colors,
 * m_lists, m_listPlaces), because RTF needs those tables in the header before any text.
 * writeHeader then emits the tables, and writeFrame walks the root frame, sending paragraphs to
 * writeBlock and tables to writeTable. m_tableLevel counts the tables currently open, so the same
 * block and cell writers produce top-level or nested table RTF. All output goes through m_out,
 * whose openGroup and closeGroup calls must pair up.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/RtfListParts.h"
#include "platform/rtf/RtfModel.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <functional>

namespace
{

// Converts Qt lengths, taken as pixels at 96 per inch, into twips: 1440 twips per inch divided by
// 96 gives 15.
constexpr double TwipsPerPixel = 15.0;
// A4 with 2 cm margins, for tables whose width is relative to the page.
constexpr double DefaultTextWidth = 9638 / TwipsPerPixel;
// The bullet's hanging indent in list items.
constexpr int ListHangTwips = 360;

// Lengths past any page are cut short of what an int holds.
constexpr double MaxWrittenTwips = 1 << 30;
// Cell edges are kept where our reader and word processors take them.
constexpr int MaxEdgeTwips = 31680;
// Widths of border lines: RTF knows up to 255 twips.
constexpr int MaxBorderTwips = 255;
// Paragraph border widths and spacing come in points and are multiplied by this to give twips.
constexpr double TwipsPerPoint = 20.0;
// Letter spacing beyond a few centimetres is no spacing a document means.
constexpr int MaxLetterSpacingTwips = 1440;

bool isHorizontalRule(const QTextBlockFormat& format)
{
    // A block counts as a rule whenever the property is present, whatever width it holds.
    return format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// Qt draws a rule in the block's background colour, else in the text's.
QColor ruleColor(const QTextBlockFormat& format)
{
    return format.background().style() != Qt::NoBrush ? format.background().color()
                                                      : QColor(Qt::black);
}

// The horizontal alignment alone: an "absolute" one (not mirrored for
// right-to-left text, as editors set it) is the same on paper.
Qt::Alignment horizontalAlignment(Qt::Alignment alignment)
{
    // Vertical flags and the absolute flag are masked off: AlignRight | AlignAbsolute | AlignTop
    // gives AlignRight.
    return alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
}

// Room beside the text in the document's width: the root frame's side
// margins where they are set (an editor keeps its own there), else the
// document's margin.
double sideRoom(const QTextDocument& document)
{
    // Falls back on twice the document margin only when neither side margin is set; if either one
    // is set, the two frame margins are summed.
    const QTextFrameFormat page = document.rootFrame()->frameFormat();
    if (!page.hasProperty(QTextFormat::FrameLeftMargin) &&
        !page.hasProperty(QTextFormat::FrameRightMargin))
        return 2 * document.documentMargin();
    return page.leftMargin() + page.rightMargin();
}

int twips(double pixels)
{
    // The value is clamped before rounding, so qRound stays within int: 10 px gives 150 twips, and
    // an enormous length gives ±2^30.
    return qRound(qBound(-MaxWrittenTwips, pixels * TwipsPerPixel, MaxWrittenTwips));
}

// Qt's generic names stand for whatever font the machine has; other programs
// know no font of that name.
bool isGenericFamily(const QString& family)
{
    static const QStringList generic = {"Sans Serif", "Sans-Serif", "Sans",
                                        "Serif",      "Monospace",  "Mono",
                                        "Cursive",    "Fantasy",    "System-ui"};
    // Names are compared trimmed and case-insensitively, so " monospace" counts as generic.
    return generic.contains(family.trimmed(), Qt::CaseInsensitive);
}

// The installed family a generic name stands for, without the foundry Qt
// adds in brackets ("Nimbus Sans [urw]").
QString installedFamily(const QFont& font)
{
    QString family = QFontInfo(font).family();
    const qsizetype foundry = family.indexOf(QLatin1String(" ["));
    // Only a bracketed tail after a space is cut, so "Nimbus Sans [urw]" becomes "Nimbus Sans"; a
    // " [" at position 0 is kept.
    if (foundry > 0 && family.endsWith(u']'))
        family.truncate(foundry);
    return family;
}

QString writtenFamily(const QString& family)
{
    return isGenericFamily(family) ? installedFamily(QFont(family)) : family;
}

bool isPng(const QByteArray& data)
{
    // Checks only the leading signature bytes; the rest of the data is not examined.
    return data.startsWith("\x89PNG\r\n\x1a\n");
}

bool isJpeg(const QByteArray& data)
{
    return data.startsWith("\xFF\xD8\xFF");
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // An empty array means failure, either a null image or a failed save, and callers treat it as
    // no picture.
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

QString bulletOf(QTextListFormat::Style style)
{
    // Circle and square have their own characters; every other style, numbered ones included, gets
    // the round bullet.
    switch (style) {
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    default:
        return QString(QChar(0x2022));
    }
}

// \levelnfc of a list style.
int numberFormatOf(QTextListFormat::Style style)
{
    // Numbered styles map to their \levelnfc values. Every other style gets 23, which is what
    // isBullet tests for, so a style this switch does not know is written as a bullet.
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23;
    }
}

bool isBullet(QTextListFormat::Style style)
{
    return numberFormatOf(style) == 23;
}

QString romanNumber(int number)
{
    // Greedy subtraction over the value table, largest first: 1994 gives m, cm, xc, iv, that is
    // mcmxciv. Zero or a negative number gives an empty string.
    static const std::pair<int, const char*> values[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [value, letters] : values) {
        for (; number >= value; number -= value)
            text += QLatin1String(letters);
    }
    return text;
}

QString alphabeticNumber(int number)
{
    QString text;
    // Bijective base 26. Number 27 first prepends 'a' + 26 % 26 = 'a', then continues with (27 -
    // 1) / 26 = 1, which gives 'a' again: "aa". Zero gives an empty string.
    for (; number > 0; number = (number - 1) / 26)
        text.prepend(QChar(u'a' + (number - 1) % 26));
    return text;
}

// The number of an item as Qt shows it, for items whose QTextList does not
// start at one.
QString itemText(const QTextListFormat& format, int number)
{
    QString text;
    switch (format.style()) {
    case QTextListFormat::ListLowerAlpha:
        text = alphabeticNumber(number);
        break;
    case QTextListFormat::ListUpperAlpha:
        text = alphabeticNumber(number).toUpper();
        break;
    case QTextListFormat::ListLowerRoman:
        // Numbers of 5000 or more print as "?".
        text = number < 5000 ? romanNumber(number) : QStringLiteral("?");
        break;
    case QTextListFormat::ListUpperRoman:
        text = number < 5000 ? romanNumber(number).toUpper() : QStringLiteral("?");
        break;
    default:
        text = QString::number(number);
        break;
    }
    // With no suffix property the dot is used; an explicitly empty suffix stays empty.
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                             : QStringLiteral(".");
    return format.numberPrefix() + text + suffix;
}

const char* underlineWord(const QTextCharFormat& format)
{
    // fontUnderline set with no underline style is written as a single underline.
    QTextCharFormat::UnderlineStyle style = format.underlineStyle();
    if (style == QTextCharFormat::NoUnderline && format.fontUnderline())
        style = QTextCharFormat::SingleUnderline;
    switch (style) {
    case QTextCharFormat::SingleUnderline:
        return "ul";
    case QTextCharFormat::DotLine:
        return "uld";
    case QTextCharFormat::DashUnderline:
        return "uldash";
    case QTextCharFormat::DashDotLine:
        return "uldashd";
    case QTextCharFormat::DashDotDotLine:
        return "uldashdd";
    case QTextCharFormat::WaveUnderline:
        return "ulwave";
    default:
        // Styles with no RTF word give nullptr, and writeCharFormat then writes no underline.
        return nullptr;
    }
}

const char* paragraphBorderWord(RamkiAkapitu::Styl style)
{
    using S = RamkiAkapitu::Styl;
    switch (style) {
    case S::Gruba:
        return "brdrth";
    case S::Podwojna:
        return "brdrdb";
    case S::Kropkowana:
        return "brdrdot";
    case S::Kreskowana:
        return "brdrdash";
    case S::KreskaKropka:
        return "brdrdashd";
    case S::KreskaDwieKropki:
        return "brdrdashdd";
    case S::Pojedyncza:
        break;
    }
    // Pojedyncza, and any value outside the listed cases, falls through to the plain single line.
    return "brdrs";
}

const char* borderStyleWord(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted:
        return "brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed:
        return "brdrdash";
    case QTextFrameFormat::BorderStyle_Double:
        return "brdrdb";
    case QTextFrameFormat::BorderStyle_DotDash:
        return "brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return "brdrdashdd";
    default:
        // The 3D styles Qt uses for its default tables print as plain lines.
        return "brdrs";
    }
}

// One side's resolved border. isVisible needs both a positive width and a style, so either one
// alone writes nothing.
struct Border {
    double width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QColor color;

    bool isVisible() const { return width > 0 && style != QTextFrameFormat::BorderStyle_None; }
};

// A cell's own border on one side, or else the table's border.
Border borderOf(const QTextTable* table, const QTextTableCell& cell, int side)
{
    // Index 0..3 means top, left, bottom, right in all three arrays, the same order as the side
    // words in writeBorders.
    static const int widths[] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                                 QTextFormat::TableCellBottomBorder,
                                 QTextFormat::TableCellRightBorder};
    static const int styles[] = {
        QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellLeftBorderStyle,
        QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellRightBorderStyle};
    static const int brushes[] = {
        QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellLeftBorderBrush,
        QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellRightBorderBrush};
    const QTextFormat own = cell.format();
    const QTextTableFormat shared = table->format();
    Border border;
    // Width, style and colour each fall back separately, so a cell can set its own width yet take
    // the table's style. With no style set anywhere Solid is assumed, and with no brush black.
    border.width =
        own.hasProperty(widths[side]) ? own.doubleProperty(widths[side]) : shared.border();
    if (own.hasProperty(styles[side]))
        border.style = QTextFrameFormat::BorderStyle(own.intProperty(styles[side]));
    else if (shared.hasProperty(QTextFormat::FrameBorderStyle))
        border.style = shared.borderStyle();
    else
        border.style = QTextFrameFormat::BorderStyle_Solid;
    const QBrush brush =
        own.hasProperty(brushes[side]) ? own.brushProperty(brushes[side]) : shared.borderBrush();
    border.color = brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
    return border;
}

// The paragraphs of a frame that is no table, and of the frames in it.
void appendBlocks(QTextFrame::iterator it, QList<QTextBlock>& blocks)
{
    // Recursion flattens child frames in document order into one list of blocks.
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            appendBlocks(frame->begin(), blocks);
        else
            blocks.append(it.currentBlock());
    }
}

} // namespace

RtfWriter::RtfWriter(const QTextDocument& document) : m_document(document) {}

QByteArray RtfWriter::write()
{
    // collect must fill the font, colour and list tables before writeHeader emits them; the final
    // closeGroup closes the group writeHeader opens.
    collect();
    writeHeader();
    writeFrame(m_document.rootFrame());
    m_out.closeGroup();
    return m_out.finish();
}

void RtfWriter::collect()
{
    const QBrush page = m_document.rootFrame()->frameFormat().background();
    // A texture page takes no colour entry here; writeBackground writes it as a picture instead.
    if (page.style() != Qt::NoBrush && page.style() != Qt::TexturePattern)
        colorIndex(page.color());
    const QFont font = m_document.defaultFont();
    const QString family = font.families().value(0, font.family());
    // The default font is added first, so it gets index 0, the index \deff0 names and fontIndex
    // falls back on.
    addFont(family.isEmpty() || isGenericFamily(family) ? installedFamily(font) : family);
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        collectBlockFormat(block.blockFormat());
        collectCharFormat(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            collectCharFormat(it.fragment().charFormat());
        // Each list is registered at its first block, so list numbers follow document order.
        if (block.textList())
            collectList(block.textList());
    }
    // Table and cell colours are gathered separately, since those formats are not reached through
    // the blocks.
    collectFrame(m_document.rootFrame());
}

void RtfWriter::collectCharFormat(const QTextCharFormat& format)
{
    const QString family = familyOf(format);
    if (!family.isEmpty())
        addFont(family);
    // Set brushes are added here so that the indexes writeCharFormat asks for are already in the
    // colour table when it is written.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        colorIndex(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        colorIndex(format.background().color());
}

void RtfWriter::collectBlockFormat(const QTextBlockFormat& format)
{
    // Mirrors writeParagraphBorders, writeHorizontalRule and writeShading: a rule block's
    // background is added as the rule's colour, not as shading.
    if (RamkiAkapitu::maRamke(format))
        colorIndex(RamkiAkapitu::kolor(format));
    if (isHorizontalRule(format))
        colorIndex(ruleColor(format));
    else if (format.background().style() != Qt::NoBrush)
        colorIndex(format.background().color());
}

void RtfWriter::collectFrame(const QTextFrame* frame)
{
    // Every child frame is recursed into, tables included, so tables nested in cells are reached
    // as well.
    for (const QTextFrame* child : frame->childFrames()) {
        if (const QTextTable* table = qobject_cast<const QTextTable*>(child)) {
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // All four sides of every grid position are checked, spanned positions
                    // included; colorIndex ignores repeated colours.
                    for (int side = 0; side < 4; ++side) {
                        const Border border = borderOf(table, cell, side);
                        if (border.isVisible())
                            colorIndex(border.color);
                    }
                    if (cell.format().background().style() != Qt::NoBrush)
                        colorIndex(cell.format().background().color());
                }
            }
            if (table->format().background().style() != Qt::NoBrush)
                colorIndex(table->format().background().color());
        }
        collectFrame(child);
    }
}

void RtfWriter::collectList(const QTextList* list)
{
    if (m_listPlaces.contains(list))
        return;
    QTextListFormat format = list->format();
    // The first number is removed before comparing, so two formats that differ only in their first
    // number match.
    const int firstNumber = format.intProperty(RtfListParts::FirstNumberProperty);
    format.clearProperty(RtfListParts::FirstNumberProperty);
    // A part continues the latest list of its format that has exactly the
    // items before its first one.
    for (qsizetype i = m_lists.size() - 1; firstNumber > 1 && i >= 0; --i) {
        WrittenList& written = m_lists[i];
        QTextListFormat writtenFormat = written.first->format();
        writtenFormat.clearProperty(RtfListParts::FirstNumberProperty);
        if (writtenFormat == format && written.items == firstNumber - 1) {
            m_listPlaces.insert(list, {int(i + 1), written.items});
            written.items += list->count();
            return;
        }
    }
    // A new list's number is its 1-based place in m_lists, the same number writeListTable gives as
    // listid and ls.
    m_lists.append({list, list->count()});
    m_listPlaces.insert(list, {int(m_lists.size()), 0});
}

void RtfWriter::addFont(const QString& family)
{
    // Indexes follow first appearance; a family seen again keeps its first index.
    if (m_fontIndexes.contains(family))
        return;
    m_fontIndexes.insert(family, int(m_fonts.size()));
    m_fonts.append(family);
}

QString RtfWriter::familyOf(const QTextCharFormat& format) const
{
    // FontFamilies wins over FontFamily, and generic names are replaced by the installed family.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return writtenFamily(families.first());
    }
    if (format.hasProperty(QTextFormat::FontFamily))
        return writtenFamily(format.property(QTextFormat::FontFamily).toString());
    // A font this machine lacks, shown in the default one, keeps its name.
    if (format.hasProperty(RtfFamilyProperty))
        return format.stringProperty(RtfFamilyProperty);
    return QString();
}

int RtfWriter::fontIndex(const QTextCharFormat& format) const
{
    const QString family = familyOf(format);
    // An empty or unknown family falls back on font 0.
    return family.isEmpty() ? 0 : m_fontIndexes.value(family, 0);
}

// Index 0 of the colour table is "automatic"; real colours start at 1.
int RtfWriter::colorIndex(const QColor& color)
{
    // Alpha is dropped, so colours that differ only in transparency share one entry; an invalid
    // colour counts as black.
    const QColor solid = color.isValid() ? QColor(color.rgb()) : QColor(Qt::black);
    const auto found = m_colorIndexes.constFind(solid.rgb());
    if (found != m_colorIndexes.cend())
        return *found;
    m_colors.append(solid);
    // The index is the new size, so the first colour gets 1.
    m_colorIndexes.insert(solid.rgb(), int(m_colors.size()));
    return int(m_colors.size());
}

void RtfWriter::writeHeader()
{
    // This group stays open through the whole body and is closed by write.
    m_out.openGroup();
    m_out.word("rtf", 1);
    m_out.word("ansi");
    m_out.word("ansicpg", 1250);
    m_out.word("deff", 0);
    m_out.word("deflang", 1045);
    m_out.word("uc", 1);
    m_out.lineBreak();
    writeFontTable();
    writeColorTable();
    writeListTable();
    writeBackground();
}

// The page colour as word processors keep it: a background shape filled with
// it (fillColor holds blue, green and red from the high byte down).
void RtfWriter::writeBackground()
{
    const QBrush brush = m_document.rootFrame()->frameFormat().background();
    if (brush.style() == Qt::NoBrush)
        return;
    const QByteArray picture =
        brush.style() == Qt::TexturePattern ? pngOf(brush.textureImage()) : QByteArray();
    const QColor color = brush.color();
    // Writes one {\sp{\sn name}{\sv value}} pair. The value is a callback, so it can write a plain
    // number or a whole picture group.
    const auto property = [this](const char* name, const std::function<void()>& value) {
        m_out.openGroup();
        m_out.word("sp");
        m_out.openGroup();
        m_out.word("sn");
        m_out.rawText(name);
        m_out.closeGroup();
        m_out.openGroup();
        m_out.word("sv");
        value();
        m_out.closeGroup();
        m_out.closeGroup();
    };
    const auto number = [this](int value) {
        return [this, value] { m_out.rawText(QByteArray::number(value)); };
    };
    m_out.word("viewbksp", 1);
    m_out.openGroup();
    m_out.symbol('*');
    m_out.word("background");
    m_out.openGroup();
    m_out.word("shp");
    m_out.openGroup();
    m_out.symbol('*');
    m_out.word("shpinst");
    // A texture whose PNG encoding fails falls back on the brush colour.
    if (picture.isEmpty()) {
        // Red goes in the low byte: 255,0,0 gives 255, and pure blue gives 255 << 16 = 16711680.
        property("fillColor", number(color.red() | color.green() << 8 | color.blue() << 16));
    } else {
        // A picture tiled over the page (fill type 2, a texture).
        property("fillType", number(2));
        // The picture group takes its picw and pich from the same texture image that was encoded
        // above.
        property("fillBlip", [&] {
            const QImage image = brush.textureImage();
            m_out.openGroup();
            m_out.word("pict");
            m_out.word("pngblip");
            m_out.word("picw", image.width());
            m_out.word("pich", image.height());
            m_out.hexData(picture);
            m_out.closeGroup();
        });
    }
    property("fFilled", number(1));
    property("fBackground", number(1));
    m_out.closeGroup();
    m_out.closeGroup();
    m_out.closeGroup();
    m_out.lineBreak();
}

void RtfWriter::writeFontTable()
{
    m_out.openGroup();
    m_out.word("fonttbl");
    // Every font is written with the same family word and charset, whatever its letters.
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out.openGroup();
        m_out.word("f", int(i));
        m_out.word("fnil");
        m_out.word("fcharset", 238);
        m_out.text(m_fonts.at(i));
        // The semicolon ends each font name in the table.
        m_out.rawText(";");
        m_out.closeGroup();
    }
    m_out.closeGroup();
    m_out.lineBreak();
}

void RtfWriter::writeColorTable()
{
    m_out.openGroup();
    m_out.word("colortbl");
    // The leading semicolon is the empty entry 0, so the loop's first colour is index 1, matching
    // colorIndex.
    m_out.rawText(";");
    for (const QColor& color : m_colors) {
        m_out.word("red", color.red());
        m_out.word("green", color.green());
        m_out.word("blue", color.blue());
        m_out.rawText(";");
    }
    m_out.closeGroup();
    m_out.lineBreak();
}

// One list definition per QTextList, each with the nine levels word
// processors expect; a QTextList is one level, written at its own indent.
void RtfWriter::writeListTable()
{
    if (m_lists.isEmpty())
        return;
    m_out.openGroup();
    m_out.symbol('*');
    m_out.word("listtable");
    // Each entry of m_lists becomes list i + 1 with a matching override, ls i + 1, which is the
    // number writeBlockFormat gives its paragraphs.
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        m_out.openGroup();
        m_out.word("list");
        m_out.word("listtemplateid", int(i + 1));
        // All nine levels take the same list's format; only their indent changes with the level.
        for (int level = 0; level < 9; ++level)
            writeListLevel(m_lists.at(i).first, level);
        m_out.word("listid", int(i + 1));
        m_out.closeGroup();
        m_out.lineBreak();
    }
    m_out.closeGroup();
    m_out.openGroup();
    m_out.symbol('*');
    m_out.word("listoverridetable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        m_out.openGroup();
        m_out.word("listoverride");
        m_out.word("listid", int(i + 1));
        m_out.word("listoverridecount", 0);
        m_out.word("ls", int(i + 1));
        m_out.closeGroup();
    }
    m_out.closeGroup();
    m_out.lineBreak();
}

void RtfWriter::writeListLevel(const QTextList* list, int level)
{
    const QTextListFormat format = list->format();
    const int numberFormat = numberFormatOf(format.style());
    m_out.openGroup();
    m_out.word("listlevel");
    m_out.word("levelnfc", numberFormat);
    m_out.word("levelnfcn", numberFormat);
    m_out.word("leveljc", 0);
    m_out.word("levelfollow", 0);
    m_out.word("levelstartat", 1);
    m_out.openGroup();
    m_out.word("leveltext");
    // A bullet's level text is a length byte of 1 followed by the one character; its levelnumbers
    // stay empty, since no number is shown.
    if (isBullet(format.style())) {
        m_out.escapedByte(1);
        m_out.text(bulletOf(format.style()));
        m_out.rawText(";");
        m_out.closeGroup();
        m_out.openGroup();
        m_out.word("levelnumbers");
    } else {
        const QString prefix = format.numberPrefix();
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
                                   ? format.numberSuffix()
                                   : QStringLiteral(".");
        // The level text starts with its length: the prefix, one placeholder byte holding the
        // level index, then the suffix. With no prefix and a "." suffix, the length is 2.
        m_out.escapedByte(uchar(prefix.size() + 1 + suffix.size()));
        m_out.text(prefix);
        m_out.escapedByte(uchar(level));
        m_out.text(suffix);
        m_out.rawText(";");
        m_out.closeGroup();
        m_out.openGroup();
        m_out.word("levelnumbers");
        // Position of the placeholder, one past the prefix, counted from 1: with no prefix it is
        // 1.
        m_out.escapedByte(uchar(prefix.size() + 1));
    }
    m_out.rawText(";");
    m_out.closeGroup();
    // Hangs the first line back by 360 twips; level 0 is indented 720, level 1 1440, and so on.
    m_out.word("fi", -ListHangTwips);
    m_out.word("li", (level + 1) * 2 * ListHangTwips);
    m_out.closeGroup();
}

void RtfWriter::writeFrame(const QTextFrame* frame)
{
    // Frames that are not tables are written inline, their blocks at body level.
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        QTextFrame* child = it.currentFrame();
        if (!child)
            writeBlock(it.currentBlock(), Place::Body);
        else if (const QTextTable* table = qobject_cast<const QTextTable*>(child))
            writeTable(table);
        else
            writeFrame(child);
    }
}

QList<int> RtfWriter::columnEdges(const QTextTable* table) const
{
    const QTextTableFormat format = table->format();
    const QTextLength tableWidth = format.width();
    // A table in percent is a share of the page's text, whatever window
    // it was edited in: its edges are the same at every save.
    double available = tableWidth.type() == QTextLength::PercentageLength ? DefaultTextWidth
                       : m_document.textWidth() > 0                       ? m_document.textWidth()
                       : m_document.pageSize().width() > 0 ? m_document.pageSize().width()
                                                           : DefaultTextWidth;
    // Side room is subtracted for every table except percentage ones, whose DefaultTextWidth
    // already excludes the page margins.
    if (tableWidth.type() != QTextLength::PercentageLength)
        available -= sideRoom(m_document);
    // A variable-width table fills the available width; fixed and percentage widths are resolved
    // against it.
    const double total =
        tableWidth.type() == QTextLength::VariableLength ? available : tableWidth.value(available);
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    QList<double> widths;
    double given = 0;
    int variable = 0;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextLength length = constraints.value(c);
        // -1 marks a variable column, to be given the share computed below.
        const double width =
            length.type() == QTextLength::VariableLength ? -1 : length.value(total);
        widths.append(width);
        given += qMax(0.0, width);
        variable += width < 0 ? 1 : 0;
    }
    // Variable columns split what the fixed ones leave, at least 30 px each: a total of 600 with
    // one 200 px column and two variable columns gives 200 each.
    const double share = variable ? qMax(30.0, (total - given) / variable) : 0;
    QList<qint64> ends{0};
    for (const double width : widths)
        ends.append(ends.last() + qMax(1, twips(width < 0 ? share : width)));
    // A table wider than any page is narrowed to the widest one, as readers
    // cut longer cell edges short.
    const double narrowing = ends.last() > MaxEdgeTwips ? double(MaxEdgeTwips) / ends.last() : 1;
    QList<int> edges{0};
    for (qsizetype i = 1; i < ends.size(); ++i)
        edges.append(qMax(edges.last() + 1, int(qRound64(ends.at(i) * narrowing))));
    return edges;
}

// A table inside a cell is written as word processors write one: its
// paragraphs at their level (\itap), its cells ended by \nestcell, and each
// row's definition after its cells, in \nesttableprops ending with \nestrow.
void RtfWriter::writeTable(const QTextTable* table)
{
    const QList<int> edges = columnEdges(table);
    // A nested table's row definitions come after its cells, so none is written before them.
    const bool nested = m_tableLevel > 0;
    // A page break is written only before a top-level table.
    if (!nested && (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
        m_out.word("pard");
        m_out.word("page");
    }
    // The level rises before any cell is written, so the cell paragraphs see 1 in a top table and
    // 2 or more inside a cell.
    ++m_tableLevel;
    for (int r = 0; r < table->rows(); ++r) {
        if (!nested)
            writeRowDefinition(table, r, edges);
        // Columns advance by the cell's span, so a merged cell is visited once per row.
        for (int c = 0; c < table->columns();) {
            const QTextTableCell cell = table->cellAt(r, c);
            // The rows a cell spans below its first carry empty merged cells.
            if (cell.row() == r)
                writeCell(cell);
            else
                writeCellEnd();
            c = cell.column() + cell.columnSpan();
        }
        if (nested) {
            // A nested row ends with its definition, where a top row ends with \row.
            writeNestedRowEnd(table, r, edges);
        } else {
            m_out.word("row");
            m_out.lineBreak();
        }
    }
    --m_tableLevel;
}

void RtfWriter::writeNestedRowEnd(const QTextTable* table, int row, const QList<int>& edges)
{
    m_out.word("pard");
    m_out.word("intbl");
    // itap gives the nested table's level; the definition inside uses the same edges as a top row
    // would.
    m_out.word("itap", m_tableLevel);
    m_out.openGroup();
    m_out.symbol('*');
    m_out.word("nesttableprops");
    writeRowDefinition(table, row, edges);
    m_out.word("nestrow");
    m_out.closeGroup();
    // Readers that know no tables in tables end the row's paragraph here.
    m_out.openGroup();
    m_out.word("nonesttables");
    m_out.word("par");
    m_out.closeGroup();
    m_out.lineBreak();
}

// A cell's paragraphs and the tables in it, in their order; a frame that is
// no table gives its paragraphs.
void RtfWriter::writeCell(const QTextTableCell& cell)
{
    struct Part {
        QTextBlock block;
        const QTextTable* table = nullptr;
    };
    QList<Part> parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        QTextFrame* frame = it.currentFrame();
        // Inner tables are kept whole; other frames are flattened into their blocks.
        if (const QTextTable* inner = qobject_cast<const QTextTable*>(frame)) {
            parts.append({QTextBlock(), inner});
        } else if (frame) {
            QList<QTextBlock> blocks;
            appendBlocks(frame->begin(), blocks);
            for (const QTextBlock& block : blocks)
                parts.append({block, nullptr});
        } else {
            parts.append({it.currentBlock(), nullptr});
        }
    }
    // When the last part is a paragraph, that paragraph's mark ends the cell. When it is a table,
    // or the cell is empty, writeCellEnd adds a separate empty paragraph to end it.
    const bool endsWithParagraph = !parts.isEmpty() && !parts.last().table;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts.at(i).table)
            writeTable(parts.at(i).table);
        else
            writeBlock(parts.at(i).block, endsWithParagraph && i + 1 == parts.size()
                                              ? Place::LastInCell
                                              : Place::Cell);
    }
    if (!endsWithParagraph)
        writeCellEnd();
}

void RtfWriter::writeCellEnd()
{
    m_out.word("pard");
    m_out.word("intbl");
    // itap is written only inside a nested table; level 1 needs none.
    if (m_tableLevel > 1)
        m_out.word("itap", m_tableLevel);
    m_out.word(m_tableLevel > 1 ? "nestcell" : "cell");
}

void RtfWriter::writeRowDefinition(const QTextTable* table, int row, const QList<int>& edges)
{
    const QTextTableFormat format = table->format();
    m_out.word("trowd");
    // \trgaph and the four explicit paddings carry the same cell padding. Each unit word is given
    // 3, which marks the size as twips.
    m_out.word("trgaph", twips(format.cellPadding()));
    m_out.word("trleft", 0);
    const Qt::Alignment alignment = horizontalAlignment(format.alignment());
    if (alignment == Qt::AlignHCenter)
        m_out.word("trqc");
    else if (alignment == Qt::AlignRight)
        m_out.word("trqr");
    // \trgaph alone is read as half the room between cells by word processors.
    static const std::pair<const char*, const char*> padding[] = {{"trpaddl", "trpaddfl"},
                                                                  {"trpaddt", "trpaddft"},
                                                                  {"trpaddr", "trpaddfr"},
                                                                  {"trpaddb", "trpaddfb"}};
    for (const auto& [size, unit] : padding) {
        m_out.word(size, twips(format.cellPadding()));
        m_out.word(unit, 3);
    }
    // Room between the cells shows only where their lines are not collapsed.
    if (!format.borderCollapse() && twips(format.cellSpacing()) > 0) {
        static const std::pair<const char*, const char*> spacing[] = {{"trspdl", "trspdfl"},
                                                                      {"trspdt", "trspdft"},
                                                                      {"trspdr", "trspdfr"},
                                                                      {"trspdb", "trspdfb"}};
        for (const auto& [size, unit] : spacing) {
            // Spacing is capped at MaxEdgeTwips.
            m_out.word(size, qMin(twips(format.cellSpacing()), MaxEdgeTwips));
            m_out.word(unit, 3);
        }
    }
    if (format.background().style() != Qt::NoBrush)
        m_out.word("trcbpat", colorIndex(format.background().color()));
    // A width in percent of the text, in fiftieths of a percent; the cell
    // edges give the same share of the default page's width.
    if (format.width().type() == QTextLength::PercentageLength) {
        m_out.word("trftsWidth", 2);
        // Fiftieths of a percent: 100% gives 5000 and 50% gives 2500, bounded to 1..5000.
        m_out.word("trwWidth", qBound(1, qRound(format.width().rawValue() * 50), 5000));
    }
    for (int c = 0; c < table->columns();) {
        const QTextTableCell cell = table->cellAt(row, c);
        writeCellDefinition(table, cell, row);
        c = cell.column() + cell.columnSpan();
        // A cell's right edge is the edge after its last spanned column; edges.value falls back on
        // the last edge if the index runs past the end.
        m_out.word("cellx", edges.value(c, edges.last()));
    }
    m_out.lineBreak();
}

void RtfWriter::writeCellDefinition(const QTextTable* table, const QTextTableCell& cell, int row)
{
    // The first row of a vertical merge gets clvmgf, and the rows below it get clvmrg.
    if (cell.rowSpan() > 1)
        m_out.word(cell.row() == row ? "clvmgf" : "clvmrg");
    const QTextCharFormat format = cell.format();
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        m_out.word("clvertalc");
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        m_out.word("clvertalb");
    writeBorders(table, cell);
    if (format.background().style() != Qt::NoBrush)
        m_out.word("clcbpat", colorIndex(format.background().color()));
}

void RtfWriter::writeBorders(const QTextTable* table, const QTextTableCell& cell)
{
    static const char* const sides[] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
    for (int side = 0; side < 4; ++side) {
        const Border border = borderOf(table, cell, side);
        if (!border.isVisible())
            continue;
        m_out.word(sides[side]);
        m_out.word(borderStyleWord(border.style));
        // The width is bounded to 1..255 twips, so even a hairline border still shows.
        m_out.word("brdrw", qBound(1, twips(border.width), 255));
        m_out.word("brdrcf", colorIndex(border.color));
    }
}

void RtfWriter::writeBlock(const QTextBlock& block, Place place)
{
    // Every place except Body is inside a cell.
    const bool inTable = place != Place::Body;
    // pard and plain reset paragraph and character formatting, so each block is written out in
    // full.
    m_out.word("pard");
    m_out.word("plain");
    writeBlockFormat(block, inTable);
    // Page breaks are written only outside tables.
    if (!inTable && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        m_out.word("page");
    if (block.textList())
        writeListText(block);
    writeFragments(block);
    // The paragraph mark carries the formatting of an empty line. The first
    // block of a cell holds the cell's format there: its shading is the cell's.
    QTextCharFormat mark = block.charFormat();
    if (mark.objectType() == QTextFormat::TableCellObject)
        mark.clearProperty(QTextFormat::BackgroundBrush);
    writeCharFormat(mark);
    // A cell's last paragraph ends with cell, or nestcell when nested, instead of par.
    m_out.word(place != Place::LastInCell ? "par" : m_tableLevel > 1 ? "nestcell" : "cell");
    // A break after a paragraph is the same as one before the next.
    if (!inTable && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter))
        m_out.word("page");
    if (!inTable)
        m_out.lineBreak();
}

void RtfWriter::writeBlockFormat(const QTextBlock& block, bool inTable)
{
    const QTextBlockFormat format = block.blockFormat();
    if (inTable)
        m_out.word("intbl");
    if (inTable && m_tableLevel > 1)
        m_out.word("itap", m_tableLevel);
    const Qt::Alignment alignment = horizontalAlignment(format.alignment());
    m_out.word(alignment == Qt::AlignHCenter   ? "qc"
               : alignment == Qt::AlignRight   ? "qr"
               : alignment == Qt::AlignJustify ? "qj"
                                               : "ql");
    // The left indent sums the margin and the indent steps; a list adds at least one more step.
    double left = format.leftMargin() + format.indent() * m_document.indentWidth();
    int first = twips(format.textIndent());
    const QTextList* list = block.textList();
    if (list) {
        left += qMax(1, list->format().indent()) * m_document.indentWidth();
        // A list item hangs its first line back by 360 twips, or by the whole indent when that is
        // smaller, so the first line never starts left of zero. For example, a 40 px indent gives
        // li 600 and fi -360.
        first = -qMin(ListHangTwips, twips(left));
    }
    if (twips(left))
        m_out.word("li", twips(left));
    if (twips(format.rightMargin()))
        m_out.word("ri", twips(format.rightMargin()));
    if (first)
        m_out.word("fi", first);
    // Without the room printing made for the paragraph's lines.
    const double top = format.topMargin() - format.doubleProperty(RamkiAkapitu::MiejsceGora);
    const double bottom = format.bottomMargin() - format.doubleProperty(RamkiAkapitu::MiejsceDol);
    if (twips(top))
        m_out.word("sb", twips(top));
    if (twips(bottom))
        m_out.word("sa", twips(bottom));
    writeLineHeight(format);
    writeParagraphBorders(format);
    writeHorizontalRule(format);
    writeShading(format);
    writeTabStops(format);
    // The mark goes in an ignorable group, so readers that do not know it skip it.
    if (format.nonBreakableLines()) {
        m_out.openGroup();
        m_out.symbol('*');
        m_out.word(RtfExtension::NoWrap);
        m_out.closeGroup();
    }
    if (list) {
        // ls is the list number from collectList, shared by lists that continue one another. ilvl
        // is the indent minus one, bounded to the nine levels 0..8.
        m_out.word("ls", m_listPlaces.value(list).number);
        m_out.word("ilvl", qBound(0, list->format().indent() - 1, 8));
    }
}

void RtfWriter::writeLineHeight(const QTextBlockFormat& format)
{
    const double height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // Proportional height is given in percent, while sl with slmult 1 counts 240ths of a line,
        // so 150% gives 360.
        m_out.word("sl", qRound(height * 240 / 100));
        m_out.word("slmult", 1);
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative sl means exactly this height and a positive one at least this height; slmult
        // 0 marks the value as twips.
        m_out.word("sl", -twips(height));
        m_out.word("slmult", 0);
        break;
    case QTextBlockFormat::MinimumHeight:
        m_out.word("sl", twips(height));
        m_out.word("slmult", 0);
        break;
    // Single spacing and other types write nothing.
    default:
        break;
    }
}

void RtfWriter::writeParagraphBorders(const QTextBlockFormat& format)
{
    using RamkiAkapitu::Bok;
    static const std::pair<Bok, const char*> sides[] = {
        {Bok::Gora, "brdrt"}, {Bok::Lewa, "brdrl"}, {Bok::Dol, "brdrb"}, {Bok::Prawa, "brdrr"}};
    if (!RamkiAkapitu::maRamke(format))
        return;
    // Spacing and widths are in points: 1.5 pt gives 30 twips.
    const int space = qRound(format.doubleProperty(RamkiAkapitu::Odstep) * TwipsPerPoint);
    const int color = colorIndex(RamkiAkapitu::kolor(format));
    for (const auto& [side, word] : sides) {
        const double points = RamkiAkapitu::szerokosc(format, side);
        // Sides with no width are skipped; each other side gets its style, width, spacing and
        // colour.
        if (points <= 0)
            continue;
        m_out.word(word);
        m_out.word(paragraphBorderWord(RamkiAkapitu::styl(format, side)));
        m_out.word("brdrw", qBound(1, qRound(points * TwipsPerPoint), MaxBorderTwips));
        if (space > 0)
            m_out.word("brsp", qMin(space, 4 * MaxBorderTwips));
        m_out.word("brdrcf", color);
    }
}

// RTF has no horizontal rule: it is the paragraph's bottom border, one pixel
// wide, marked so that our reader makes it a rule again.
void RtfWriter::writeHorizontalRule(const QTextBlockFormat& format)
{
    // A block that already has its own bottom border keeps that border, and no rule is added over
    // it.
    if (!isHorizontalRule(format) || RamkiAkapitu::szerokosc(format, RamkiAkapitu::Bok::Dol) > 0)
        return;
    const QTextLength width = format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    // A percentage width is kept as 1..100; any other length counts as the full 100.
    const int percent = width.type() == QTextLength::PercentageLength
                            ? qBound(1, qRound(width.rawValue()), 100)
                            : 100;
    m_out.word("brdrb");
    m_out.word("brdrs");
    // 15 twips is one pixel at TwipsPerPixel.
    m_out.word("brdrw", 15);
    m_out.word("brdrcf", colorIndex(ruleColor(format)));
    m_out.openGroup();
    m_out.symbol('*');
    m_out.word(RtfExtension::HorizontalRule, percent);
    m_out.closeGroup();
}

void RtfWriter::writeShading(const QTextBlockFormat& format)
{
    // A rule's background is its colour, not shading, so it is skipped here.
    if (isHorizontalRule(format) || format.background().style() == Qt::NoBrush)
        return;
    m_out.word("cbpat", colorIndex(format.background().color()));
}

void RtfWriter::writeTabStops(const QTextBlockFormat& format)
{
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        switch (tab.type) {
        case QTextOption::CenterTab:
            m_out.word("tqc");
            break;
        case QTextOption::RightTab:
            m_out.word("tqr");
            break;
        case QTextOption::DelimiterTab:
            m_out.word("tqdec");
            break;
        // Left tabs need no type word.
        default:
            break;
        }
        // Negative positions are written as 0.
        m_out.word("tx", qMax(0, twips(tab.position)));
    }
}

// The bullet or number as text, for readers that do not know \listtable.
void RtfWriter::writeListText(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextListFormat::Style style = list->format().style();
    m_out.openGroup();
    m_out.word("listtext");
    m_out.word("f", fontIndex(block.charFormat()));
    const int itemsBefore = m_listPlaces.value(list).itemsBefore;
    // Bullets write the list's character. Numbers use Qt's own item text unless the list continues
    // an earlier one, in which case that list's count is added: itemsBefore 3 with the block's
    // item number 0 gives 4.
    if (isBullet(style))
        m_out.text(bulletOf(style));
    else if (itemsBefore == 0)
        m_out.text(list->itemText(block));
    else
        m_out.text(itemText(list->format(), itemsBefore + list->itemNumber(block) + 1));
    m_out.word("tab");
    m_out.closeGroup();
}

// Runs of a link go into one HYPERLINK field.
void RtfWriter::writeFragments(const QTextBlock& block)
{
    QString link;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        // A link opens when the href changes and closes at the next change or at the block's end,
        // so adjacent runs with the same link share one field.
        if (href != link) {
            if (!link.isEmpty()) {
                m_out.closeGroup();
                m_out.closeGroup();
            }
            link = href;
            if (!link.isEmpty()) {
                m_out.openGroup();
                m_out.word("field");
                m_out.openGroup();
                m_out.symbol('*');
                m_out.word("fldinst");
                QString target = link;
                // Backslashes are doubled and quotes become %22, so the target stays a single
                // quoted argument of the instruction.
                target.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("%22"));
                m_out.text(QStringLiteral(" HYPERLINK \"%1\" ").arg(target));
                m_out.closeGroup();
                m_out.openGroup();
                m_out.word("fldrslt");
            }
        }
        if (format.isImageFormat()) {
            // An image fragment holds one object character per picture, so the picture is written
            // once for each character.
            for (qsizetype i = 0; i < fragment.text().size(); ++i)
                writeImage(format.toImageFormat());
        } else {
            writeRun(fragment.text(), format);
        }
    }
    if (!link.isEmpty()) {
        m_out.closeGroup();
        m_out.closeGroup();
    }
}

void RtfWriter::writeRun(const QString& text, const QTextCharFormat& format)
{
    // Each run has its own group, so its formatting does not carry over into the next run.
    m_out.openGroup();
    writeCharFormat(format);
    m_out.text(text);
    m_out.closeGroup();
}

void RtfWriter::writeCharFormat(const QTextCharFormat& format)
{
    m_out.word("f", fontIndex(format));
    // The size falls back in turn from the format's points, to its pixels at 0.75 pt each, to the
    // default font's points, then its pixels, and finally to 12 pt.
    double points = m_document.defaultFont().pointSizeF();
    if (format.hasProperty(QTextFormat::FontPointSize))
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    else if (points <= 0)
        points = m_document.defaultFont().pixelSize() > 0
                     ? m_document.defaultFont().pixelSize() * 0.75
                     : 12;
    // fs is in half-points: 10.5 pt gives 21.
    m_out.word("fs", qMax(1, qRound(points * 2)));
    // DemiBold and any heavier weight count as bold.
    if (format.fontWeight() >= QFont::DemiBold)
        m_out.word("b");
    if (format.fontItalic())
        m_out.word("i");
    if (const char* underline = underlineWord(format))
        m_out.word(underline);
    if (format.fontStrikeOut())
        m_out.word("strike");
    if (format.fontOverline()) {
        m_out.openGroup();
        m_out.symbol('*');
        m_out.word(RtfExtension::Overline);
        m_out.closeGroup();
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_out.word("super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_out.word("sub");
    if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing &&
        twips(format.fontLetterSpacing()) != 0) {
        const int spacing = qBound(-MaxLetterSpacingTwips, twips(format.fontLetterSpacing()),
                                   MaxLetterSpacingTwips);
        // expnd counts quarter-points of 5 twips each, and expndtw gives the same spacing in
        // twips: 100 twips give expnd 20.
        m_out.word("expnd", qRound(spacing / 5.0));
        m_out.word("expndtw", spacing);
    }
    if (format.fontCapitalization() == QFont::AllUppercase)
        m_out.word("caps");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        m_out.word("scaps");
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        m_out.word("cf", colorIndex(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        m_out.word("highlight", colorIndex(format.background().color()));
}

void RtfWriter::writeImage(const QTextImageFormat& format)
{
    const QByteArray data = imageBytes(format.name());
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // Reads the size from the picture's header without decoding the whole picture.
    const QSize pixels = reader.size();
    // No bytes, or no readable size, means nothing is written.
    if (data.isEmpty() || !pixels.isValid() || pixels.isEmpty())
        return;
    double width = format.width();
    double height = format.height();
    // A missing dimension follows from the other by the picture's aspect ratio: width 200 on a
    // 400×300 picture gives height 150.
    if (width <= 0 && height <= 0) {
        width = pixels.width();
        height = pixels.height();
    } else if (width <= 0) {
        width = height * pixels.width() / pixels.height();
    } else if (height <= 0) {
        height = width * pixels.height() / pixels.width();
    }
    m_out.openGroup();
    m_out.word("pict");
    // Anything not JPEG is PNG here, since imageBytes converts other formats.
    m_out.word(isJpeg(data) ? "jpegblip" : "pngblip");
    m_out.word("picw", pixels.width());
    m_out.word("pich", pixels.height());
    m_out.word("picwgoal", twips(width));
    m_out.word("pichgoal", twips(height));
    m_out.hexData(data);
    m_out.closeGroup();
}

// The picture as PNG or JPEG bytes: the document's resource of that name, or
// the file it names, as it is. Other formats are converted to PNG.
QByteArray RtfWriter::imageBytes(const QString& name) const
{
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(name));
    // Bytes already in PNG or JPEG are kept; other bytes are re-encoded as PNG, giving an empty
    // array if they cannot be read.
    if (resource.userType() == QMetaType::QByteArray) {
        const QByteArray data = resource.toByteArray();
        return isPng(data) || isJpeg(data) ? data : pngOf(QImage::fromData(data));
    }
    // A document loads a named file as a decoded picture: the file's own bytes
    // keep a photograph's JPEG compression.
    QFile file(QUrl(name).isLocalFile() ? QUrl(name).toLocalFile() : name);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        if (isPng(data) || isJpeg(data))
            return data;
    }
    // Without a usable file, a decoded resource is encoded as PNG.
    if (resource.userType() == QMetaType::QImage)
        return pngOf(resource.value<QImage>());
    if (resource.userType() == QMetaType::QPixmap)
        return pngOf(resource.value<QPixmap>().toImage());
    return QByteArray();
}
