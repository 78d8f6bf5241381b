#pragma once
// What a grid view shows: the cells of a grid whose row 0 is the title row, each formatted
// when it is asked for, and the grid's cursor. The view (a table view in the program, nothing
// in engine tests) listens through a GridObserver, and makes each column as wide as the texts
// that the content offers for it (platform::ColumnTextSource: by default every data cell's).
#include "platform/ColumnTexts.h"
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
    // Cell texts of columns `first` to `last` changed (a refresh); the rows are the same number.
    virtual void CellsChanged(std::int32_t first, std::int32_t last) = 0;
    // The same rows in another order (a sort): no text changed, only its place.
    virtual void RowsReordered() = 0;
    // The current cell or the selection moved.
    virtual void CursorChanged(const GridCursor& before) = 0;
    // The content placed the current cell itself (not the user): the view brings it into view.
    virtual void CursorPlaced() = 0;
};

class GridContent : public platform::ColumnTextSource {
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

    // platform::ColumnTextSource: the text of every data cell. A content of many rows offers
    // fewer texts, found without writing each cell.
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

protected:
    // Sets the cursor without telling the view: for a change of rows, which the view follows
    // with NotifyRowsReset.
    void PlaceCursor(const GridCursor& cursor) { cursor_ = cursor; }
    void NotifyRowsReset();
    // Texts of columns `first` to `last` (-1: the last column) changed.
    void NotifyCellsChanged(std::int32_t first = 0, std::int32_t last = -1);
    void NotifyRowsReordered();
    void NotifyCursorPlaced();

private:
    GridCursor cursor_;
    GridObserver* observer_ = nullptr;
};

} // namespace varnix
