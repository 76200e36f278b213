#pragma once

#include "platform/rtf/RtfModel.h"

#include <QHash>
#include <QString>
#include <QTextCursor>

class QTextDocument;

// Pixels of pictures shown smaller than they are that one document decodes,
// in all, to keep them smaller (as many as the largest picture read at
// all); the rest keep their bytes and are decoded only when drawn.
constexpr qint64 RtfPixelsShrunkOnReading = 80'000'000;
class QTextList;
class QTextTable;

// Lays what the RTF reader gathered into a QTextDocument: blocks, lists,
// tables on a grid of all their rows' cell edges, and pictures as resources.
class RtfDocumentBuilder
{
public:
    explicit RtfDocumentBuilder(QTextDocument* document);

    void build(const RtfContent& content);

private:
    // A place to write paragraphs: the body or a table cell. A fresh place
    // still has its empty first block to fill.
    struct Place {
        QTextCursor cursor;
        bool fresh = true;
        // The first block of a cell carries the cell's format as its character
        // format; it is set with the cell's own properties afterwards.
        bool inCell = false;
    };

    void addParagraph(Place& place, const RtfParagraph& paragraph);
    void addTable(Place& place, const RtfTable& table);
    void addCell(Place& place, const RtfCell& cell);
    QTextList* listToJoin(const RtfListRef& list);
    void startListPart(QTextCursor& cursor, const RtfListRef& list);
    void shrinkPictures(const RtfContent& content);

    // The QTextList that takes a list's next items (see RtfListParts).
    struct ListPart {
        QTextList* list = nullptr;
        int firstNumber = 1;
        int items = 0;
    };

    QTextDocument* m_document;
    Place m_body;
    QHash<QString, ListPart> m_lists;
};
