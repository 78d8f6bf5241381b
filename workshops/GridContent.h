#pragma once
// What a grid view shows: the cells of a grid whose row 0 is the title row, each formatted
// when it is asked for, and the grid's cursor. The view (a table view in the program, nothing
// in engine tests) listens through a GridObserver.
#include "workshops/GridCursor.h"

#include <cstdint>
#include <string>

namespace varnix {

enum class CellAlign { Left, Right };

class GridObserver {
public:
    virtual ~GridObserver() = default;
    // The rows were replaced (their number may have changed).
    virtual void RowsReset() = 0;
    // Cell texts changed (a refresh or a sort); the rows are the same number.
    virtual void CellsChanged() = 0;
    // The current cell or the selection moved.
    virtual void CursorChanged(const GridCursor& before) = 0;
};

class GridContent {
public:
    virtual ~GridContent() = default;

    // Rows with the title row, and columns.
    virtual std::int32_t Rows() const = 0;
    virtual std::int32_t Cols() const = 0;
    // The text of a cell; row 0 holds the title cells.
    virtual std::string CellText(std::int32_t row, std::int32_t col) const = 0;
    virtual CellAlign Align(std::int32_t col) const = 0;
    // A data cell with the light yellow background of result columns.
    virtual bool Shaded(std::int32_t row, std::int32_t col) const = 0;

    const GridCursor& Cursor() const { return cursor_; }
    // Moves the cursor (clamped to the grid) and tells the view.
    void SetCursor(GridCursor cursor);
    void SetCell(std::int32_t row, std::int32_t col);
    // The current column, as callers choose the column to sort on; the row stays and the
    // selection collapses to the new current cell.
    void SetCol(std::int32_t col) { SetCell(cursor_.row, col); }
    void ExtendSelection(std::int32_t row, std::int32_t col);

    void SetObserver(GridObserver* observer) { observer_ = observer; }

protected:
    // Sets the cursor without telling the view: for a change of rows, which the view follows
    // with NotifyRowsReset.
    void PlaceCursor(const GridCursor& cursor) { cursor_ = cursor; }
    void NotifyRowsReset();
    void NotifyCellsChanged();

private:
    GridCursor cursor_;
    GridObserver* observer_ = nullptr;
};

} // namespace varnix
