/*
 * Holds the rows of a workshop's grid as a list of item indexes and answers for each cell through
 * that list. FillGrid rebuilds the list from the filter, cmdSort_Click reorders it in place, and
 * UpdateGrid keeps it and only records the result values again. Row 0 is the title row, so data
 * row n shows rows_[n - 1]. Load must come first, since it sets the item count and the last column
 * that the other methods rely on. The derived class supplies the items, filters and texts; the
 * view may be null, and the grid then works without a window.
 */
#include "workshops/WorkshopGrid.h"

#include "core/Trace.h"
#include "platform/Prompts.h"
#include "workshops/GridSort.h"

#include <algorithm>

namespace varnix {

using platform::Buttons;
using platform::Icon;

GridColumn TitledColumn(const char* title, int before, int after, CellAlign align, bool shaded)
{
    // The counts must not be negative, as the cast would turn them into huge lengths.
    const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    // The title "i.d." with 1 and 2 gives " i.d.  " as the title cell, while the plain title stays
    // without blanks for the trace.
    return {title, blanks(before) + title + blanks(after), align, shaded};
}

WorkshopGrid::WorkshopGrid(std::vector<GridColumn> columns, WorkshopTexts texts)
    : columns_(std::move(columns)), texts_(texts)
{
}

void WorkshopGrid::Load(std::vector<std::string> actionItems)
{
    actionItems_ = std::move(actionItems);
    ShowOnly = 0;
    Reverse = false;
    SortType = 0;
    Action = 0;
    // Recorded once: later refills and the count line use this number even if the model grows.
    NumItems = ItemCount();
    LastCol = static_cast<std::int32_t>(columns_.size()) - 1;
    // Cleared so that another Load does not append the titles again.
    ColTitles.clear();
    for (const GridColumn& c : columns_)
        ColTitles.push_back(c.title);
    // This calls pure virtual methods, so Load can run only once the derived part exists, not from
    // the constructor of this class.
    FillGrid();
    // FillGrid leaves a model without items alone: its window shows an empty grid.
    if (ItemCount() < 1)
        countLine_ = "0 of 0" + std::string(texts_.countEnding);
    placeFirstRowWhenNoneCurrent();
}

void WorkshopGrid::placeFirstRowWhenNoneCurrent()
{
    // Only -1 counts as none; any other item that was already current is kept.
    if (CurrentItem() != -1 || ItemCount() < 1)
        return;
    // CurrentItem returns a reference, so this sets the item for the whole program.
    CurrentItem() = 0;
    followCurrentItem();
}

std::int32_t WorkshopGrid::currentItemRow()
{
    const std::int32_t item = CurrentItem();
    if (item < 0)
        return 0;
    const auto found = std::find(rows_.begin(), rows_.end(), item);
    // With rows_ holding 4, 7, 9, item 7 is in row 2; item 5 is not shown and gives 0, the title
    // row.
    return found == rows_.end() ? 0 : static_cast<std::int32_t>(found - rows_.begin()) + 1;
}

void WorkshopGrid::followCurrentItem()
{
    const std::int32_t row = currentItemRow();
    if (Cursor().row == row)
        return;
    GridCursor c = Cursor();
    // Setting both ends shrinks the selection to one row; the columns stay selected as they were.
    c.row = c.rowSel = row;
    SetCursor(c);
    NotifyCursorPlaced();
}

bool WorkshopGrid::Activate()
{
    if (!HasItems())
        return false;
    UpdateCurrentLabels();
    // Refreshes values only: the filter is not applied again, and the rows keep their order.
    UpdateGrid();
    return true;
}

void WarnNoItems(const WorkshopTexts& texts)
{
    platform::MsgBox(texts.noItemsWarning, Buttons::OK, Icon::Exclamation, "Varnix");
}

void WorkshopGrid::FillGrid()
{
    if (ItemCount() < 1)
        return;
    // A local copy: an index outside the list, such as -1 for nothing selected, fills the grid as
    // "all" does but leaves ShowOnly unchanged.
    std::int32_t filter = ShowOnly;
    if (filter < 0 || filter >= static_cast<std::int32_t>(FilterItems().size())) {
        filter = 0;
        Reverse = false;
    }
    // "all" selects every item and clears Reverse; the window's box follows without a refill.
    if (filter == 0)
        Reverse = false;
    // The smaller count keeps a model that has shrunk since loading from being read past its end.
    const std::int32_t count = std::min(NumItems, ItemCount());
    if (filter != 0)
        PrepareFilter(filter);
    std::vector<std::int32_t> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        if ((filter == 0 || Selected(filter, i)) != Reverse)
            rows.push_back(i);

    // The new rows are complete before the grid is hidden, and it is hidden before the old ones
    // are replaced.
    if (view_)
        view_->SetGridVisible(false);
    rows_ = std::move(rows);
    // An item that the filter merely leaves out stays current; only an empty grid clears it.
    if (rows_.empty())
        CurrentItem() = -1;
    // Before the notifications below, so that cells drawn in response show the new values.
    for (std::int32_t item : rows_)
        Capture(item);
    // The current cell is the first cell of the current item's row (of the title row when the
    // item is not shown), with nothing selected.
    const std::int32_t row = currentItemRow();
    PlaceCursor(GridCursor{row, 0, row, 0});
    NotifyRowsReset();
    if (view_)
        view_->SetGridVisible(true);
    NotifyCursorPlaced();
    UpdateCurrentLabels();
    // For example "12 of 40 constraints visible", with the second number from the time of loading.
    countLine_ = std::to_string(rows_.size()) + " of " + std::to_string(NumItems) + texts_.countEnding;
    ControlsChanged();
}

void WorkshopGrid::UpdateGrid()
{
    // Decided once, so that the grid is shown again exactly when it was hidden here.
    const bool hide = HidesGridWhileUpdating() && view_;
    if (hide)
        view_->SetGridVisible(false);
    const std::int32_t count = ItemCount();
    for (std::int32_t item : rows_)
        if (item < count)
            Capture(item);
    NotifyCellsChanged();
    if (hide)
        view_->SetGridVisible(true);
    followCurrentItem();
}

void WorkshopGrid::cmdShowOnly_Click()
{
    FillGrid();
    if (view_)
        view_->Repaint();
}

void WorkshopGrid::chkReverse_Click(bool checked)
{
    Reverse = checked;
    cmdShowOnly_Click();
}

void WorkshopGrid::cmdSort_Click()
{
    const GridCursor& c = Cursor();
    if (c.col < 0 || c.col > LastCol)
        return;
    // Only index 0 sorts ascending; every other value, -1 included, sorts descending.
    const bool descending = SortType != 0;
    // The selection's data rows, or all data rows when the selection spans a single row; the
    // title row never moves.
    std::int32_t first = 1;
    std::int32_t last = Rows() - 1;
    if (c.Top() != c.Bottom()) {
        // A selection from the title row to row 4 sorts rows 1 to 4.
        first = std::max(c.Top(), 1);
        last = c.Bottom();
    }
    if (last - first < 1)
        return;
    std::vector<std::int32_t> cols;
    for (std::int32_t col = c.Left(); col <= c.Right(); ++col)
        cols.push_back(col);
    // The span writes straight into rows_: for rows 3 to 6 it starts at offset 2 and holds 4
    // items. Result values are kept per item, so they need not move along.
    std::span<std::int32_t> rows(rows_.data() + (first - 1), static_cast<std::size_t>(last - first + 1));
    SortByCellTexts(
        rows, cols, [this](std::int32_t item, std::int32_t col) { return dataCell(item, col); }, descending,
        [this](std::int32_t item, std::int32_t col, double& value) { return CellNumber(item, col, value); });
    NotifyRowsReordered();
    // A block stays selected as it was, for the next sort or a trace; a single row follows the
    // current item.
    if (c.Top() == c.Bottom())
        followCurrentItem();
}

void WorkshopGrid::Click()
{
    // ItemOfRow throws for a row outside the data, so the title row is handled apart.
    if (Cursor().row >= 1) {
        CurrentItem() = ItemOfRow(Cursor().row);
        UpdateCurrentLabels();
    } else {
        CurrentItem() = -1;
    }
}

bool WorkshopGrid::RequireCurrentItem()
{
    // An index outside the model names no item.
    const std::int32_t item = CurrentItem();
    if (item >= 0 && item < ItemCount())
        return true;
    platform::MsgBox(texts_.selectionNotice, Buttons::OK, Icon::None, "Varnix");
    return false;
}

void WorkshopGrid::ControlsChanged()
{
    if (view_)
        view_->ControlsChanged();
}

std::vector<std::string> WorkshopGrid::TraceLines() const
{
    const GridCursor& c = Cursor();
    std::vector<std::string> lines;
    lines.emplace_back();
    lines.emplace_back(texts_.traceTitle);
    // The underline is as long as the title: 16 signs for "Sort Constraints".
    lines.emplace_back(std::string(lines.back().size(), '='));
    if (texts_.traceFilterLine) {
        const auto items = FilterItems();
        const bool listed = ShowOnly >= 0 && ShowOnly < static_cast<std::int32_t>(items.size());
        lines.push_back(std::string("Row selection criteria: ") + (Reverse ? "NOT " : "") +
                        (listed ? items[static_cast<std::size_t>(ShowOnly)] : ""));
    }
    std::string header;
    for (std::int32_t col = c.Left(); col <= c.Right(); ++col)
        header += ColTitles.at(static_cast<std::size_t>(col)) + " | ";
    lines.push_back(header);
    lines.emplace_back();
    for (std::int32_t row = c.Top(); row <= c.Bottom(); ++row) {
        std::string line;
        for (std::int32_t col = c.Left(); col <= c.Right(); ++col)
            line += CellText(row, col) + " | ";
        lines.push_back(std::move(line));
    }
    return lines;
}

void WorkshopGrid::cmdTrace_Click()
{
    if (!TracingIsOn())
        return;
    // A block needs at least two cells; for a single one the user gets a message and nothing is
    // written.
    if (Cursor().SingleCell()) {
        platform::MsgBox("Only one cell in grid has been selected!", Buttons::OK, Icon::None, "Trace Error");
        return;
    }
    TraceBlock block;
    for (const std::string& line : TraceLines())
        TraceLine(line);
}

std::string WorkshopGrid::CellText(std::int32_t row, std::int32_t col) const
{
    // Cells outside the grid read as empty text, which also keeps Column and ItemOfRow from
    // throwing.
    if (col < 0 || col > LastCol || row < 0 || row >= Rows())
        return {};
    if (row == 0)
        return Column(col).titleCell;
    return dataCell(ItemOfRow(row), col);
}

std::string WorkshopGrid::dataCell(std::int32_t item, std::int32_t col) const
{
    // A row outlives its item only while the model goes away under the window.
    if (item >= ItemCount())
        return {};
    if (col == 1)
        return std::to_string(item);
    return ItemText(item, col);
}

void WorkshopGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    // The largest index has the most digits: 120 items offer "119". The column's width therefore
    // does not depend on the filter.
    if (ItemCount() >= 1)
        take(1, std::to_string(ItemCount() - 1));
    OfferItemTexts(rows_, take);
}

bool WorkshopGrid::CellNumber(std::int32_t item, std::int32_t col, double& value) const
{
    // Given as a number, index 9 sorts before 10; as text "10" would come first.
    if (col != 1 || item >= ItemCount())
        return false;
    value = item;
    return true;
}

bool WorkshopGrid::Shaded(std::int32_t row, std::int32_t col) const
{
    // The range is tested before Column is called, which throws for an unknown column.
    return row >= 1 && col >= 0 && col <= LastCol && Column(col).shaded;
}

} // namespace varnix
