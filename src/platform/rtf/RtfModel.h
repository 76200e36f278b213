#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFrameFormat>
#include <QTextListFormat>

#include <vector>

// What the RTF reader gathers before anything goes into a QTextDocument. A
// table row only knows its cells' widths once the row is over (some writers
// put the row's definition after its cells), so whole rows are collected
// first and laid into the document afterwards.

// Our own ignorable destinations, {\*\word}, for what RTF has no word for;
// other readers skip them. A horizontal rule is written as a bottom border
// of its paragraph (which is how word processors show it) marked with the
// rule's width in percent; overline has no RTF word at all.
namespace RtfExtension
{
constexpr char HorizontalRule[] = "kestrinhr";
constexpr char Overline[] = "kestrinol";
// Lines that are never wrapped: RTF can only keep a paragraph on one page.
constexpr char NoWrap[] = "kestrinnowrap";
} // namespace RtfExtension

// The family the font table named for a text's characters, kept with them
// also when the machine has no such font and they are shown in the document's
// default family, so that it is written back as it came. Qt finds a format
// among a document's formats by a hash that leaves the font family out, so a
// text with thousands of fonts took time with the square of their number to
// build; the family as a plain string gives their formats different hashes.
constexpr int RtfFamilyProperty = QTextFormat::UserProperty + 0x4646;

// Characters of one format; an image is a run whose format is an image format.
struct RtfRun {
    QString text;
    QTextCharFormat format;
};

// The list a paragraph belongs to: paragraphs with the same key share one
// QTextList, so numbering goes on across them.
struct RtfListRef {
    QString key;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;

    bool isValid() const { return !key.isEmpty(); }
};

struct RtfParagraph {
    QList<RtfRun> runs;
    QTextBlockFormat format;
    // The formatting of the paragraph mark: the height of an empty line.
    QTextCharFormat markFormat;
    RtfListRef list;
};

// Widths are in twips.
struct RtfBorder {
    int width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    bool thick = false; // \brdrth: a solid line of twice the width
    QColor color;

    bool isVisible() const { return style != QTextFrameFormat::BorderStyle_None; }
};

struct RtfCellDef {
    enum Side { Top, Left, Bottom, Right };

    int right = 0; // \cellx: right edge in twips
    bool hasRight = false;
    RtfBorder borders[4];
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    QColor background;
    bool merged = false;  // \clmrg: part of the cell on its left
    bool vmerged = false; // \clvmrg: part of the cell above
};

struct RtfNestedTable;

struct RtfCell {
    QList<RtfParagraph> paragraphs;
    RtfCellDef def;
    // Tables inside the cell, each before the paragraph its index names.
    std::vector<RtfNestedTable> tables;
};

struct RtfRow {
    QList<RtfCell> cells;
    int left = 0;            // \trleft in twips
    int gap = -1;            // \trgaph in twips, -1 when not given
    int padding = -1;        // \trpaddl and its kin in twips, -1 when not given
    QColor background;       // \trcbpat
    double widthPercent = 0; // \trwWidth of \trftsWidth2, 0 when not given
    Qt::Alignment alignment = Qt::AlignLeft;
    int spacing = 0; // \trspdl and its kin in twips: room between the cells
};

struct RtfTable {
    QList<RtfRow> rows;
    bool pageBreakBefore = false;
};

struct RtfNestedTable {
    qsizetype beforeParagraph = 0;
    RtfTable table;
};

struct RtfBlock {
    bool isTable = false;
    RtfParagraph paragraph;
    RtfTable table;
};

// A picture's original bytes (PNG or JPEG), kept as they came.
struct RtfImage {
    QString name;
    QByteArray data;
};

struct RtfContent {
    QList<RtfBlock> blocks;
    QColor background;        // the page's, invalid when none
    QImage backgroundPicture; // tiled over the page, null when none
    QList<RtfImage> images;
};
