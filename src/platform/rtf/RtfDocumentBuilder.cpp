#include "platform/rtf/RtfDocumentBuilder.h"

#include "platform/CzytnikObrazow.h"
#include "platform/rtf/RtfListParts.h"
#include "platform/rtf/RtfTableGrid.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtMath>

#include <numeric>

namespace
{

constexpr double TwipsPerPixel = 15.0;

// Pictures keep twice the pixels they are shown with: sharp on paper.
constexpr double PictureDensity = 2.0;

void setBorder(QTextTableCellFormat& format, int side, const RtfBorder& border)
{
    if (!border.isVisible())
        return;
    const double width = qMax(1.0, border.width / TwipsPerPixel);
    const QBrush brush(border.color.isValid() ? border.color : QColor(Qt::black));
    switch (side) {
    case RtfCellDef::Top:
        format.setTopBorder(width);
        format.setTopBorderStyle(border.style);
        format.setTopBorderBrush(brush);
        break;
    case RtfCellDef::Left:
        format.setLeftBorder(width);
        format.setLeftBorderStyle(border.style);
        format.setLeftBorderBrush(brush);
        break;
    case RtfCellDef::Bottom:
        format.setBottomBorder(width);
        format.setBottomBorderStyle(border.style);
        format.setBottomBorderBrush(brush);
        break;
    default:
        format.setRightBorder(width);
        format.setRightBorderStyle(border.style);
        format.setRightBorderBrush(brush);
        break;
    }
}

// The cell's properties over the character format of its first paragraph
// mark, which is where a QTextDocument keeps them.
QTextCharFormat cellFormat(const RtfCell& cell)
{
    const RtfCellDef& def = cell.def;
    QTextTableCellFormat format;
    for (int side = RtfCellDef::Top; side <= RtfCellDef::Right; ++side)
        setBorder(format, side, def.borders[side]);
    if (def.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(def.verticalAlignment);
    if (def.background.isValid())
        format.setBackground(def.background);
    QTextCharFormat combined =
        cell.paragraphs.isEmpty() ? QTextCharFormat() : cell.paragraphs.first().markFormat;
    combined.merge(format);
    return combined;
}

QTextTableFormat tableFormat(const RtfTable& table, const RtfTableGrid& grid)
{
    const RtfRow& first = table.rows.constFirst();
    QTextTableFormat format;
    format.setBorder(0);
    // Qt leaves the room between cells out where their lines are collapsed.
    format.setBorderCollapse(first.spacing <= 0);
    format.setCellSpacing(qMax(0, first.spacing) / TwipsPerPixel);
    format.setCellPadding((first.padding >= 0 ? first.padding : qMax(0, first.gap)) /
                          TwipsPerPixel);
    if (first.background.isValid())
        format.setBackground(first.background);
    format.setAlignment(first.alignment);
    if (table.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // A table in percent of the text keeps its columns' shares of it.
    const QList<int> columns = grid.columnWidths();
    const double total = std::accumulate(columns.begin(), columns.end(), 0.0);
    const bool percent = first.widthPercent > 0 && total > 0;
    if (percent)
        format.setWidth(QTextLength(QTextLength::PercentageLength, first.widthPercent));
    QList<QTextLength> widths;
    for (const int twips : columns)
        widths.append(percent ? QTextLength(QTextLength::PercentageLength, twips * 100 / total)
                              : QTextLength(QTextLength::FixedLength, twips / TwipsPerPixel));
    if (!widths.isEmpty())
        format.setColumnWidthConstraints(widths);
    return format;
}

// The picture encoded again no larger than kept, a photo still as JPEG;
// empty when it is no larger already, is not read (then the document keeps
// the bytes it has, so a template saved again does not lose them) or its
// pixels are more than the budget has left.
QByteArray pictureAtSize(const QByteArray& data, const QSize& kept, qint64& budget)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize declared = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        declared.transpose();
    // A pixel or two over is the rounding of the shown size to twips.
    if (!declared.isValid() ||
        (declared.width() <= kept.width() + 2 && declared.height() <= kept.height() + 2))
        return {};
    const qint64 pixels = qint64(declared.width()) * declared.height();
    if (pixels > budget)
        return {};
    budget -= pixels;
    const WczytanyObraz picture = WczytajObraz(data, kept);
    if (picture.obraz.isNull())
        return {};
    QByteArray encoded;
    QBuffer out(&encoded);
    out.open(QIODevice::WriteOnly);
    const bool jpeg = picture.format == "jpeg";
    if (!picture.obraz.save(&out, jpeg ? "JPEG" : "PNG", jpeg ? 90 : -1))
        return {};
    return encoded;
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument* document) : m_document(document) {}

void RtfDocumentBuilder::build(const RtfContent& content)
{
    for (const RtfImage& image : content.images)
        m_document->addResource(QTextDocument::ImageResource, QUrl(image.name), image.data);
    m_body.cursor = QTextCursor(m_document);
    m_body.cursor.beginEditBlock();
    for (const RtfBlock& block : content.blocks) {
        if (block.isTable)
            addTable(m_body, block.table);
        else
            addParagraph(m_body, block.paragraph);
    }
    m_body.cursor.endEditBlock();
    if (content.background.isValid() || !content.backgroundPicture.isNull()) {
        QTextFrameFormat page = m_document->rootFrame()->frameFormat();
        if (!content.backgroundPicture.isNull())
            page.setBackground(QBrush(content.backgroundPicture));
        else
            page.setBackground(content.background);
        m_document->rootFrame()->setFrameFormat(page);
    }
    shrinkPictures(content);
}

// A camera photo or a scan in a word processor's document is kept at twice
// the size it is shown at, as the editor keeps a picture it inserts: the
// document would otherwise decode it whole each time it is drawn. Within a
// budget: a file of many huge pictures would take seconds to read.
void RtfDocumentBuilder::shrinkPictures(const RtfContent& content)
{
    qint64 budget = RtfPixelsShrunkOnReading;
    QHash<QString, QSizeF> shown;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            QSizeF& size = shown[image.name()];
            size = size.expandedTo(QSizeF(image.width(), image.height()));
        }
    }
    for (const RtfImage& image : content.images) {
        const QSizeF size = shown.value(image.name);
        if (size.isEmpty())
            continue;
        const QSize kept(qCeil(size.width() * PictureDensity),
                         qCeil(size.height() * PictureDensity));
        const QByteArray smaller = pictureAtSize(image.data, kept, budget);
        if (!smaller.isEmpty())
            m_document->addResource(QTextDocument::ImageResource, QUrl(image.name), smaller);
    }
}

void RtfDocumentBuilder::addParagraph(Place& place, const RtfParagraph& paragraph)
{
    QTextBlockFormat format = paragraph.format;
    QTextList* joined = nullptr;
    if (paragraph.list.isValid()) {
        // Qt indents list items by the list's level; RTF gives the whole indent.
        const double listIndent = (paragraph.list.level + 1) * m_document->indentWidth();
        format.setLeftMargin(qMax(0.0, format.leftMargin() - listIndent));
        format.setTextIndent(0);
        // A block made a list item as it is inserted joins the list once.
        joined = listToJoin(paragraph.list);
        if (joined)
            format.setObjectIndex(joined->objectIndex());
    }
    if (place.fresh) {
        place.cursor.setBlockFormat(format);
        if (!place.inCell)
            place.cursor.setBlockCharFormat(paragraph.markFormat);
        place.fresh = false;
    } else {
        place.cursor.insertBlock(format, paragraph.markFormat);
    }
    for (const RtfRun& run : paragraph.runs) {
        if (run.format.isImageFormat())
            place.cursor.insertImage(run.format.toImageFormat());
        else
            place.cursor.insertText(run.text, run.format);
    }
    if (paragraph.list.isValid() && !joined)
        startListPart(place.cursor, paragraph.list);
}

QTextList* RtfDocumentBuilder::listToJoin(const RtfListRef& list)
{
    const auto found = m_lists.find(list.key);
    if (found == m_lists.end() || found->items >= RtfListParts::MaxItems)
        return nullptr;
    ++found->items;
    return found->list;
}

void RtfDocumentBuilder::startListPart(QTextCursor& cursor, const RtfListRef& list)
{
    ListPart& part = m_lists[list.key];
    QTextListFormat format;
    format.setStyle(list.style);
    format.setIndent(list.level + 1);
    if (part.list) {
        part.firstNumber += part.items;
        format.setProperty(RtfListParts::FirstNumberProperty, part.firstNumber);
    }
    part.list = cursor.createList(format);
    part.items = 1;
}

void RtfDocumentBuilder::addTable(Place& place, const RtfTable& table)
{
    if (table.rows.isEmpty())
        return;
    const RtfTableGrid grid(table);
    QTextTable* textTable =
        place.cursor.insertTable(grid.rows(), grid.columns(), tableFormat(table, grid));
    for (const RtfTableGrid::Placement& placement : grid.placements()) {
        if (placement.rowSpan > 1 || placement.columnSpan > 1)
            textTable->mergeCells(placement.row, placement.column, placement.rowSpan,
                                  placement.columnSpan);
    }
    for (const RtfTableGrid::Placement& placement : grid.placements()) {
        QTextTableCell cell = textTable->cellAt(placement.row, placement.column);
        Place inCell{cell.firstCursorPosition(), true, true};
        addCell(inCell, *placement.cell);
        for (const RtfCell* overflow : placement.overflow)
            addCell(inCell, *overflow);
        cell.setFormat(cellFormat(*placement.cell));
    }
    place.cursor = textTable->lastCursorPosition();
    place.cursor.movePosition(QTextCursor::NextBlock);
    place.fresh = true;
}

void RtfDocumentBuilder::addCell(Place& place, const RtfCell& cell)
{
    auto table = cell.tables.cbegin();
    for (qsizetype i = 0; i <= cell.paragraphs.size(); ++i) {
        for (; table != cell.tables.cend() && table->beforeParagraph <= i; ++table)
            addTable(place, table->table);
        if (i < cell.paragraphs.size())
            addParagraph(place, cell.paragraphs.at(i));
    }
}
