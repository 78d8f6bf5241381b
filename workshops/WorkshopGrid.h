#pragma once
// The mechanism that the three model workshops share: a grid of one row per item (constraint,
// objective or variable) that the chosen filter selects, whose column 1 ("i.d.") names the
// item, so rows may be sorted freely; the refill from the filter, the refresh of the result
// columns, the current item, the sort, the count line and the trace of a block of cells.
// No widgets: the window shows what this holds and forwards its controls' changes here.
//
// The list and box values that other windows set before calling the public procedures live
// here (ShowOnly, Reverse, SortType, Action); the window mirrors them in its controls. A
// change the workshop makes itself (FillGrid clearing Reverse, an action choosing another
// action) reaches the window through WorkshopView::ControlsChanged, which starts nothing.
//
// Result columns keep the raw values of the model store as they were at the last FillGrid or
// UpdateGrid, per item; every other cell is formatted from the store when it is shown.
//
// The highlighted row follows the current item: after a refill, a refresh and a sort from a
// one-row selection the current cell is on the current item's row (on the title row when the
// item is not shown), so what the user sees highlighted is what the actions act on. A sort of a
// block of rows leaves the block selected as it was.
#include "workshops/GridContent.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnix {

struct GridColumn {
    std::string title;      // the plain title (ColTitles: trace header)
    std::string titleCell;  // the title row's cell, with its blanks: it sets the column's width
    CellAlign align;
    bool shaded;            // a result column: light yellow in every data row
};

// A column whose title cell is its title with `before` blanks in front and `after` behind.
GridColumn TitledColumn(const char* title, int before, int after, CellAlign align, bool shaded = false);

// The texts in which the workshops differ.
struct WorkshopTexts {
    const char* traceTitle;      // "Sort Constraints"
    bool traceFilterLine;        // the trace names the filter ("Row selection criteria: ...")
    const char* countEnding;     // " constraints visible"
    const char* selectionNotice; // an action that needs a current item finds none
    const char* noItemsWarning;  // the model has no item of the kind
};

// What the workshop asks of its window.
class WorkshopView {
public:
    virtual ~WorkshopView() = default;
    // ShowOnly, Reverse, SortType, Action or the count line changed.
    virtual void ControlsChanged() {}
    // Hides the grid (showing "filling grid..." where the workshop has it) or shows it again.
    virtual void SetGridVisible(bool) {}
    // The window is repainted (after "Show only >").
    virtual void Repaint() {}
    // The action list takes the keyboard focus.
    virtual void FocusActionList() {}
};

// The warning of a workshop whose model has no items of its kind ("No constraints in model.").
void WarnNoItems(const WorkshopTexts& texts);

class WorkshopGrid : public GridContent {
public:
    // Controls, by their list indexes (-1: nothing selected).
    std::int32_t ShowOnly = 0;
    bool Reverse = false;
    std::int32_t SortType = 0;
    std::int32_t Action = 0;

    // Window fields recorded at loading.
    std::int32_t NumItems = 0;
    std::int32_t LastCol = 0;
    std::vector<std::string> ColTitles;

    // Public procedures.
    virtual void UpdateCurrentLabels() = 0;
    void UpdateGrid();
    void FillGrid();
    void cmdShowOnly_Click();
    void cmdSort_Click();

    // Handlers.
    // Form_Activate: true when the model has items of the kind (the labels and result columns
    // were refreshed); false when the window must unload itself and then warn (WarnNoItems).
    bool Activate();
    // The model has items of the window's kind.
    bool HasItems() const { return ItemCount() >= 1; }
    // A change of chkReverse, by the user or a caller: the new value, then a refill.
    void chkReverse_Click(bool checked);
    // A click on the grid (the cursor was placed first): the item of the current row becomes
    // current, or none on the title row.
    virtual void Click();
    void cmdTrace_Click();
    // "Perform Action >": the action selected in Action.
    virtual void cmdAction_Click() = 0;
    // A mouse button (1 left, 2 right, 4 middle) released over the grid.
    virtual void GridMouseUp(int /*button*/) {}

    // The count line (lblNumVisible).
    const std::string& CountLine() const { return countLine_; }
    // The item of a data row (1 to Rows() - 1), as column 1 names it.
    std::int32_t ItemOfRow(std::int32_t row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }
    // The items of the data rows, top to bottom.
    const std::vector<std::int32_t>& ShownItems() const { return rows_; }
    // The filter items and the action items of the window.
    virtual std::span<const char* const> FilterItems() const = 0;
    const std::vector<std::string>& ActionItems() const { return actionItems_; }
    // The lines that Trace writes for the selected block.
    std::vector<std::string> TraceLines() const;
    const WorkshopTexts& Texts() const { return texts_; }
    const GridColumn& Column(std::int32_t col) const { return columns_.at(static_cast<std::size_t>(col)); }

    void SetView(WorkshopView* view) { view_ = view; }

    // GridContent.
    std::int32_t Rows() const override { return static_cast<std::int32_t>(rows_.size()) + 1; }
    std::int32_t Cols() const override { return LastCol + 1; }
    std::string CellText(std::int32_t row, std::int32_t col) const override;
    CellAlign Align(std::int32_t col) const override { return Column(col).align; }
    bool Shaded(std::int32_t row, std::int32_t col) const override;
    // The texts of the rows shown; column 1 as wide as the model's largest index.
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

protected:
    WorkshopGrid(std::vector<GridColumn> columns, WorkshopTexts texts);

    // Form_Load's work on the grid: records the window fields and the action list, fills the
    // grid and makes item 0 current when there was none.
    void Load(std::vector<std::string> actionItems);

    // Items of the kind in the model, and the program-wide current item.
    virtual std::int32_t ItemCount() const = 0;
    virtual std::int32_t& CurrentItem() = 0;
    // Whether the filter at `index` (0 to the last item) selects the item.
    virtual bool Selected(std::int32_t index, std::int32_t item) const = 0;
    // Called once before a refill tests every item with filter `index` (1 to the last item).
    virtual void PrepareFilter(std::int32_t /*index*/) {}
    // Records the raw values of the item's result columns.
    virtual void Capture(std::int32_t item) = 0;
    // The text of an item's cell in a column of 2 or more.
    virtual std::string ItemText(std::int32_t item, std::int32_t col) const = 0;
    // Offers the texts of the items' cells in column 0 and the columns of 2 or more
    // (platform::ColumnTextSource), without writing them one by one. Items beyond the model
    // (ShownItems may outlive them) show nothing.
    virtual void OfferItemTexts(std::span<const std::int32_t> items, const platform::ColumnTextSink& take) const = 0;
    // Whether UpdateGrid hides the grid while it rewrites.
    virtual bool HidesGridWhileUpdating() const { return true; }
    // The number that the text of an item's cell reads as, without the text, for the sort:
    // false when only the text can tell. Column 1's index here.
    virtual bool CellNumber(std::int32_t item, std::int32_t col, double& value) const;

    // Tells the window that the controls changed.
    void ControlsChanged();
    // Runs an action that needs a current item: false (after the selection notice) when
    // there is none.
    bool RequireCurrentItem();
    WorkshopView* View() const { return view_; }

private:
    std::string dataCell(std::int32_t item, std::int32_t col) const;
    void placeFirstRowWhenNoneCurrent();
    // The row of the current item, 0 when it is not shown.
    std::int32_t currentItemRow();
    // The current cell moves to the current item's row, its columns kept, and into view;
    // nothing moves when it is there already.
    void followCurrentItem();

    std::vector<GridColumn> columns_;
    WorkshopTexts texts_;
    std::vector<std::string> actionItems_;
    std::vector<std::int32_t> rows_;   // the item of each data row, rows 1 to n
    std::string countLine_;
    WorkshopView* view_ = nullptr;
};

} // namespace varnix
