/*
 * Keeps the grid's cursor and passes changes on to the observer, if one is set. Moves by cell or
 * by extended selection all go through SetCursor, which clamps first and then reports. The Notify
 * methods only forward and change nothing here.
 */
#include "workshops/GridContent.h"

#include <algorithm>

namespace varnix {

void GridContent::SetCursor(GridCursor cursor)
{
    // An empty grid gives a limit of 0, since std::clamp needs an upper bound not below the lower
    // one.
    const std::int32_t lastRow = std::max(Rows() - 1, 0);
    const std::int32_t lastCol = std::max(Cols() - 1, 0);
    cursor.row = std::clamp(cursor.row, 0, lastRow);
    cursor.rowSel = std::clamp(cursor.rowSel, 0, lastRow);
    cursor.col = std::clamp(cursor.col, 0, lastCol);
    cursor.colSel = std::clamp(cursor.colSel, 0, lastCol);
    // Compared after clamping, so a move past the edge that ends on the same cell is not reported.
    if (cursor == cursor_)
        return;
    const GridCursor before = cursor_;
    cursor_ = cursor;
    if (observer_)
        observer_->CursorChanged(before);
}

void GridContent::SetCell(std::int32_t row, std::int32_t col)
{
    GridCursor c;
    c.SetCell(row, col);
    SetCursor(c);
}

void GridContent::ExtendSelection(std::int32_t row, std::int32_t col)
{
    GridCursor c = cursor_;
    c.ExtendTo(row, col);
    SetCursor(c);
}

void GridContent::NotifyRowsReset()
{
    if (observer_)
        observer_->RowsReset();
}

void GridContent::NotifyCellsChanged(std::int32_t first, std::int32_t last)
{
    if (observer_)
        observer_->CellsChanged(first, last < 0 ? Cols() - 1 : last);
}

void GridContent::NotifyRowsReordered()
{
    if (observer_)
        observer_->RowsReordered();
}

void GridContent::NotifyCursorPlaced()
{
    if (observer_)
        observer_->CursorPlaced();
}

void GridContent::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    // Starts at row 1 because row 0 holds the titles.
    for (std::int32_t row = 1; row < Rows(); ++row)
        for (std::int32_t col = 0; col < Cols(); ++col)
            take(col, CellText(row, col));
}

} // namespace varnix
