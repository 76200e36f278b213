#pragma once

#include "platform/rtf/RtfOutput.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextFormat>

class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextList;
class QTextTable;
class QTextTableCell;

// Writes a QTextDocument as RTF that word processors, unrtf and our own
// reader all read back: code page 1250 fonts, Unicode text as \uN?, lists
// with \listtable and \listtext, tables row by row, PNG and JPEG pictures.
class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument& document);

    QByteArray write();

private:
    enum class Place { Body, Cell, LastInCell };

    void collect();
    void collectCharFormat(const QTextCharFormat& format);
    void collectFrame(const QTextFrame* frame);
    void collectList(const QTextList* list);
    void addFont(const QString& family);
    int fontIndex(const QTextCharFormat& format) const;
    int colorIndex(const QColor& color);
    QString familyOf(const QTextCharFormat& format) const;

    void writeHeader();
    void writeFontTable();
    void writeColorTable();
    void writeListTable();
    void writeBackground();
    void writeListLevel(const QTextList* list, int level);

    void writeFrame(const QTextFrame* frame);
    void writeTable(const QTextTable* table);
    void writeRowDefinition(const QTextTable* table, int row, const QList<int>& edges);
    void writeCellDefinition(const QTextTable* table, const QTextTableCell& cell, int row);
    void writeBorders(const QTextTable* table, const QTextTableCell& cell);
    void writeCell(const QTextTableCell& cell);
    void writeCellEnd();
    void writeNestedRowEnd(const QTextTable* table, int row, const QList<int>& edges);
    QList<int> columnEdges(const QTextTable* table) const;

    void writeBlock(const QTextBlock& block, Place place);
    void writeBlockFormat(const QTextBlock& block, bool inTable);
    void writeLineHeight(const QTextBlockFormat& format);
    void writeParagraphBorders(const QTextBlockFormat& format);
    void writeHorizontalRule(const QTextBlockFormat& format);
    void writeShading(const QTextBlockFormat& format);
    void writeTabStops(const QTextBlockFormat& format);
    void collectBlockFormat(const QTextBlockFormat& format);
    void writeListText(const QTextBlock& block);
    void writeFragments(const QTextBlock& block);
    void writeRun(const QString& text, const QTextCharFormat& format);
    void writeCharFormat(const QTextCharFormat& format);
    void writeImage(const QTextImageFormat& format);
    QByteArray imageBytes(const QString& name) const;

    const QTextDocument& m_document;
    RtfOutput m_out;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndexes;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndexes; // index in the colour table, from 1
    // One written list per list of the document; the parts of a long list
    // (see RtfListParts) are one written list, numbered on.
    struct WrittenList {
        const QTextList* first = nullptr;
        int items = 0;
    };
    struct ListPlace {
        int number = 0;      // \ls, from 1
        int itemsBefore = 0; // items of the written list before this part
    };
    QList<WrittenList> m_lists;
    // 1 in a table's cells, 2 in those of a table inside one, ...; 0 outside.
    int m_tableLevel = 0;
    QHash<const QTextList*, ListPlace> m_listPlaces;
};
