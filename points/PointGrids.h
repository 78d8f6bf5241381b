#pragma once
// The Points Workshop's two grids, one row per listed variable, each row keeping its variable's
// index (a sort permutes the rows, so a double-click after a sort still finds its variable).
// Cells are formatted when a view asks for them.
//
//   PointGrid      fgrdPoint, 11 columns: the point's value beside the temporary and original
//                  bounds with the two bound positions, and the gradients of the selected
//                  objective and constraint; a snapshot of the point taken by Fill
//   EditPointGrid  fgrdEditPoint, 4 columns: name, index, type and the value of CurrentPoint
//                  (read when painted, so an edit shows at once)
#include "workshops/GridContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

struct PointData;

// The rows of a variable grid and what both grids do with them.
class VariableRowsGrid : public GridContent {
public:
    std::int32_t Rows() const override { return static_cast<std::int32_t>(rows_.size()) + 1; }
    // Row 0 the titles, then each row's variable (empty cells for a variable the model no
    // longer has).
    std::string CellText(std::int32_t row, std::int32_t col) const override;
    // The variable of data row `row` (from 1), or -1.
    std::int32_t VariableOfRow(std::int32_t row) const;
    // Sorts every data row by the selected columns (from the current to the end column), in
    // the grids' total order; nothing when the current column is outside the grid.
    void Sort(bool descending);
    // The first data row whose name cell is exactly `name`, or 0.
    std::int32_t FindRow(const std::string& name) const;

protected:
    void SetRows(std::vector<std::int32_t> rows);
    virtual const char* Title(std::int32_t col) const = 0;
    virtual std::string DataCell(std::int32_t variable, std::int32_t col) const = 0;
    // The number a cell reads as, when it can be told without the text.
    virtual bool CellNumber(std::int32_t variable, std::int32_t col, double& value) const;

    std::vector<std::int32_t> rows_;
};

class PointGrid : public VariableRowsGrid {
public:
    static constexpr std::int32_t kCols = 11;
    // The format string's segments: each column's title with its blanks.
    static const char* const kTitles[kCols];

    std::int32_t Cols() const override { return kCols; }
    CellAlign Align(std::int32_t col) const override;
    bool Shaded(std::int32_t row, std::int32_t col) const override;

    // Rows for `variables`, showing `point` as it is now. The objective gradient column shows
    // the point's gradient (objectiveSelected and point.ObjGradientKnown), "error" (selected but
    // unknown) or "no obj selected"; the constraint column `conGradient` or "no con selected".
    void Fill(std::vector<std::int32_t> variables, const PointData& point, bool objectiveSelected,
              std::vector<double> conGradient, bool constraintSelected);

    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

protected:
    const char* Title(std::int32_t col) const override { return kTitles[col]; }
    std::string DataCell(std::int32_t variable, std::int32_t col) const override;
    bool CellNumber(std::int32_t variable, std::int32_t col, double& value) const override;

private:
    // The number shown in a "#.#####E+00" column, false for a text cell.
    bool ColumnValue(std::int32_t variable, std::int32_t col, double& value) const;

    std::vector<double> values_;
    std::vector<double> objGradient_;
    std::vector<double> conGradient_;
    std::string objText_; // the gradient column's text when there is no gradient
    std::string conText_;
};

class EditPointGrid : public VariableRowsGrid {
public:
    static constexpr std::int32_t kCols = 4;
    static const char* const kTitles[kCols];

    std::int32_t Cols() const override { return kCols; }
    CellAlign Align(std::int32_t col) const override;
    bool Shaded(std::int32_t, std::int32_t) const override { return false; }

    void Fill(std::vector<std::int32_t> variables);
    // After a value of `row` changed.
    void RowChanged() { NotifyCellsChanged(); }

    // The "i.d." column as wide as the model's largest index.
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

protected:
    const char* Title(std::int32_t col) const override { return kTitles[col]; }
    std::string DataCell(std::int32_t variable, std::int32_t col) const override;
};

// The value column of the edit grid: x through its point-file text and back, "#.#######E+00".
std::string EditValueText(double x);

} // namespace varnix
