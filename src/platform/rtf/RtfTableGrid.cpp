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
    for (const RtfRow& row : table.rows)
        m_columns = qMax(m_columns, hasEdges(row) ? 1 : int(row.cells.size()));
    if (m_edges.size() >= 2 && m_columns == m_edges.size() - 1) {
        for (qsizetype i = 1; i < m_edges.size(); ++i)
            m_widths.append(m_edges.at(i) - m_edges.at(i - 1));
    }
    for (int r = 0; r < m_rows; ++r)
        placeRow(table.rows.at(r), r);
}

bool RtfTableGrid::hasEdges(const RtfRow& row)
{
    int previous = row.left;
    for (const RtfCell& cell : row.cells) {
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
    for (const int position : positions) {
        if (m_edges.isEmpty() || position - m_edges.last() > EdgeTolerance)
            m_edges.append(position);
    }
}

int RtfTableGrid::edgeIndex(int position) const
{
    int best = 0;
    for (qsizetype i = 0; i < m_edges.size(); ++i) {
        if (qAbs(m_edges.at(i) - position) < qAbs(m_edges.at(best) - position))
            best = int(i);
    }
    return best;
}

void RtfTableGrid::placeRow(const RtfRow& row, int rowIndex)
{
    const bool edges = hasEdges(row) && m_widths.size() == m_columns;
    int column = edges ? edgeIndex(row.left) : 0;
    for (const RtfCell& cell : row.cells) {
        if (column >= m_columns)
            break;
        const int end = edges ? edgeIndex(cell.def.right) : column + 1;
        const int span = qBound(1, end - column, m_columns - column);
        if (!mergeIntoLeft(cell, rowIndex, span) && !mergeIntoAbove(cell, rowIndex, column))
            m_placements.append({rowIndex, column, 1, span, &cell});
        column += span;
    }
}

bool RtfTableGrid::mergeIntoLeft(const RtfCell& cell, int rowIndex, int span)
{
    if (!cell.def.merged || m_placements.isEmpty() || m_placements.last().row != rowIndex)
        return false;
    m_placements.last().columnSpan += span;
    return true;
}

bool RtfTableGrid::mergeIntoAbove(const RtfCell& cell, int rowIndex, int column)
{
    if (!cell.def.vmerged)
        return false;
    for (Placement& above : m_placements) {
        if (above.column == column && above.row + above.rowSpan == rowIndex) {
            ++above.rowSpan;
            return true;
        }
    }
    return false;
}
