/*
 * Builds a column grid for an RTF table. It gathers every row's left edge and cell right edges,
 * merges edges that lie close together, and derives the column count and widths. It then places
 * each row's cells left to right. A horizontally merged cell widens the placement to its left, and
 * a vertically merged cell lengthens the placement above it. m_lastInColumn links each column to
 * the placement above for that second case.
 */
#include "platform/rtf/RtfTableGrid.h"

#include <algorithm>

namespace
{

// Edges this close (in twips) are one edge drawn by different rows.
constexpr int EdgeTolerance = 20;

} // namespace

RtfTableGrid::RtfTableGrid(const RtfTable& table) : m_rows(int(table.rows.size()))
{
    collectEdges(table);
    m_columns = qMax(1, int(m_edges.size()) - 1);
    // A row without usable edges needs one column per cell, so edge columns alone may be too few;
    // when that happens the widths below are left empty.
    for (const RtfRow& row : table.rows)
        m_columns =
            qMax(m_columns, hasEdges(row) && !m_edges.isEmpty() ? 1 : int(row.cells.size()));
    m_columns = qMin(m_columns, MaxColumns);
    // Widths come only when the columns are exactly the gaps between edges: edges 0, 2000, 4000
    // give two columns of 2000 twips.
    if (m_edges.size() >= 2 && m_columns == m_edges.size() - 1) {
        for (qsizetype i = 1; i < m_edges.size(); ++i)
            m_widths.append(m_edges.at(i) - m_edges.at(i - 1));
    }
    m_lastInColumn.fill(-1, m_columns);
    for (int r = 0; r < m_rows; ++r)
        placeRow(table.rows.at(r), r);
}

bool RtfTableGrid::hasEdges(const RtfRow& row)
{
    int previous = row.left;
    for (const RtfCell& cell : row.cells) {
        // Edges must rise strictly from the row's left, and an empty row counts as having none.
        if (!cell.def.hasRight || cell.def.right <= previous)
            return false;
        previous = cell.def.right;
    }
    return !row.cells.isEmpty();
}

void RtfTableGrid::collectEdges(const RtfTable& table)
{
    QList<int> positions;
    for (const RtfRow& row : table.rows) {
        if (!hasEdges(row))
            continue;
        positions.append(row.left);
        for (const RtfCell& cell : row.cells)
            positions.append(cell.def.right);
    }
    std::sort(positions.begin(), positions.end());
    // Each position is compared with the last kept edge: 0, 1990, 2000, 4000 keep 0, 1990, 4000.
    // qint64 keeps the difference from overflowing.
    for (const int position : positions) {
        if (m_edges.isEmpty() || qint64(position) - m_edges.last() > EdgeTolerance)
            m_edges.append(position);
    }
    // Too many columns drop all edges, so every row is laid out one column per cell.
    if (m_edges.size() - 1 > MaxColumns)
        m_edges.clear();
}

// The edge nearest to the position; the edges are sorted.
int RtfTableGrid::edgeIndex(int position) const
{
    const auto after = std::lower_bound(m_edges.cbegin(), m_edges.cend(), position);
    if (after == m_edges.cbegin())
        return 0;
    if (after == m_edges.cend())
        return int(m_edges.size()) - 1;
    const auto before = after - 1;
    // A tie goes to the earlier edge: with edges 0 and 2000, position 1000 maps to index 0.
    const bool nearerBefore = qint64(position) - *before <= qint64(*after) - position;
    return int((nearerBefore ? before : after) - m_edges.cbegin());
}

void RtfTableGrid::placeRow(const RtfRow& row, int rowIndex)
{
    const bool edges = hasEdges(row) && m_widths.size() == m_columns;
    int column = edges ? edgeIndex(row.left) : 0;
    const qsizetype firstOfRow = m_placements.size();
    for (const RtfCell& cell : row.cells) {
        if (column >= m_columns) {
            // Cells past the last column join the row's last placement; if the row has none yet,
            // they are dropped.
            if (m_placements.size() > firstOfRow)
                m_placements.last().overflow.append(&cell);
            continue;
        }
        const int end = edges ? edgeIndex(cell.def.right) : column + 1;
        const int span = qBound(1, end - column, m_columns - column);
        // The column still advances by the span when the cell was merged, so later cells keep
        // their place.
        if (!mergeIntoLeft(cell, rowIndex, span) && !mergeIntoAbove(cell, rowIndex, column)) {
            m_placements.append({rowIndex, column, 1, span, &cell, {}});
            for (int c = column; c < column + span; ++c)
                m_lastInColumn[c] = m_placements.size() - 1;
        }
        column += span;
    }
}

bool RtfTableGrid::mergeIntoLeft(const RtfCell& cell, int rowIndex, int span)
{
    if (!cell.def.merged || m_placements.isEmpty() || m_placements.last().row != rowIndex)
        return false;
    Placement& left = m_placements.last();
    for (int c = left.column + left.columnSpan; c < left.column + left.columnSpan + span; ++c)
        m_lastInColumn[c] = m_placements.size() - 1;
    left.columnSpan += span;
    return true;
}

bool RtfTableGrid::mergeIntoAbove(const RtfCell& cell, int rowIndex, int column)
{
    if (!cell.def.vmerged || m_lastInColumn.at(column) < 0)
        return false;
    Placement& above = m_placements[m_lastInColumn.at(column)];
    // Only a placement that starts in this column and ends right above this row can grow downward.
    if (above.column != column || above.row + above.rowSpan != rowIndex)
        return false;
    ++above.rowSpan;
    return true;
}
