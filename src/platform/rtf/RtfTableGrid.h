#pragma once

#include "platform/rtf/RtfModel.h"

#include <QList>

// The column grid of an RTF table. Rows may cut the table into different
// cells; the grid's columns run between every cell edge of every row, and
// each cell spans the columns between its own edges.
class RtfTableGrid
{
public:
    // Word's own limit; a table cut into more columns than this is laid out
    // cell after cell, the cells past the last column joining it.
    static constexpr int MaxColumns = 63;

    struct Placement {
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
        const RtfCell* cell = nullptr;
        // Cells of the row past the last column, whose text goes in this one.
        QList<const RtfCell*> overflow;
    };

    explicit RtfTableGrid(const RtfTable& table);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Column widths in twips; empty when the rows gave no cell edges.
    const QList<int>& columnWidths() const { return m_widths; }
    const QList<Placement>& placements() const { return m_placements; }

private:
    static bool hasEdges(const RtfRow& row);
    void collectEdges(const RtfTable& table);
    int edgeIndex(int position) const;
    void placeRow(const RtfRow& row, int rowIndex);
    bool mergeIntoLeft(const RtfCell& cell, int rowIndex, int span);
    bool mergeIntoAbove(const RtfCell& cell, int rowIndex, int column);

    QList<int> m_edges;
    QList<int> m_widths;
    QList<Placement> m_placements;
    // For each column, the placement that last covered it.
    QList<qsizetype> m_lastInColumn;
    int m_rows = 0;
    int m_columns = 0;
};
