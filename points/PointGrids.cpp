/*
 * Supplies the text, numbers, shading and column-width candidates for two grids that list model
 * variables. The rows are only a vector of indices into Vars, so sorting permutes that vector and
 * cell text is built on request from the index. The first grid mixes a point and gradients copied
 * by its Fill with bounds read live from Vars, while the second reads CurrentPoint on every
 * request. Each Fill ends in SetRows, which notifies the views, so whatever the cells depend on
 * must be in place before it.
 */
#include "points/PointGrids.h"

#include "core/ModelCode.h"
#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "points/PointStore.h"
#include "points/PointsWorkshop.h"
#include "workshops/CellNumbers.h"
#include "workshops/ColumnTexts.h"
#include "workshops/GridSort.h"

#include <algorithm>
#include <array>

namespace varnix {

namespace {

// The five decimals here must agree with the 5 passed to AddScientific and ScientificCellValue
// below, or column widths and sort keys would no longer match the painted text.
constexpr const char* kScientific = "#.#####E+00";

bool isVariable(std::int32_t j)
{
    return j >= 0 && static_cast<std::size_t>(j) < Vars.size();
}

// An index past the end reads as 0, so a point or gradient with fewer entries than Vars still
// gives a number for every variable.
double at(const std::vector<double>& values, std::int32_t j)
{
    return static_cast<std::size_t>(j) < values.size() ? values[static_cast<std::size_t>(j)] : 0.0;
}

} // namespace

// Both grids ----------------------------------------------------------------------------------

std::int32_t VariableRowsGrid::VariableOfRow(std::int32_t row) const
{
    if (row < 1 || row > static_cast<std::int32_t>(rows_.size()))
        return -1;
    // Row 0 holds the titles, so data row 1 is rows_[0].
    return rows_[static_cast<std::size_t>(row - 1)];
}

std::string VariableRowsGrid::CellText(std::int32_t row, std::int32_t col) const
{
    if (col < 0 || col >= Cols())
        return {};
    if (row == 0)
        return Title(col);
    const std::int32_t j = VariableOfRow(row);
    // DataCell indexes Vars unchecked, so a row whose variable is gone has to be turned into an
    // empty cell here.
    return isVariable(j) ? DataCell(j, col) : std::string();
}

void VariableRowsGrid::SetRows(std::vector<std::int32_t> rows)
{
    rows_ = std::move(rows);
    // The cursor is reset before the views hear of the new rows, as its old position belonged to
    // the previous list.
    PlaceCursor(GridCursor{});
    NotifyRowsReset();
}

void VariableRowsGrid::Sort(bool descending)
{
    const GridCursor& c = Cursor();
    if (c.col < 0 || c.col >= Cols() || rows_.size() < 2)
        return;
    std::vector<std::int32_t> cols;
    for (std::int32_t col = c.Left(); col <= c.Right(); ++col)
        cols.push_back(col);
    // Only the indices in rows_ move. A cell for which CellNumber returns false has to be compared
    // by the text from DataCell.
    SortByCellTexts(
        rows_, cols, [this](std::int32_t j, std::int32_t col) { return DataCell(j, col); }, descending,
        [this](std::int32_t j, std::int32_t col, double& value) { return CellNumber(j, col, value); });
    NotifyRowsReordered();
}

std::int32_t VariableRowsGrid::FindRow(const std::string& name) const
{
    // The search follows the current row order, so with duplicate names a sort can change which
    // row is found. Row 0 is the title row, which leaves 0 free to mean no match.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (isVariable(rows_[r]) && Vars[static_cast<std::size_t>(rows_[r])].Name == name)
            return static_cast<std::int32_t>(r + 1);
    return 0;
}

bool VariableRowsGrid::CellNumber(std::int32_t variable, std::int32_t col, double& value) const
{
    // Column 1 is the variable's index in EditPointGrid, which uses this version. PointGrid shows
    // the type there and overrides it.
    if (col != 1)
        return false;
    value = variable;
    return true;
}

// fgrdPoint -----------------------------------------------------------------------------------

const char* const PointGrid::kTitles[kCols] = {
    "variable            ", "type        ",      "             value", "     temp lwr bnd",
    "tmp bnd position",     "    temp upr bnd",  "     orig lwr bnd",  "org bnd position",
    "    orig upr bnd",     "sel obj gradient", "sel con gradient",
};

void PointGrid::Fill(std::vector<std::int32_t> variables, const PointData& point, bool objectiveSelected,
                     std::vector<double> conGradient, bool constraintSelected)
{
    // The gradient texts double as state: an empty objText_ or conText_ tells ColumnValue that the
    // column holds numbers, and a non-empty one is painted in every row instead. Both must
    // therefore be settled before SetRows.
    values_ = point.Values;
    objGradient_.clear();
    if (!objectiveSelected)
        objText_ = "no obj selected";
    else if (!point.ObjGradientKnown)
        objText_ = "error";
    else {
        objText_.clear();
        objGradient_ = point.ObjGradient;
    }
    conGradient_ = std::move(conGradient);
    conText_ = constraintSelected ? "" : "no con selected";
    if (!constraintSelected)
        conGradient_.clear();
    SetRows(std::move(variables));
}

CellAlign PointGrid::Align(std::int32_t col) const
{
    return col <= 1 ? CellAlign::Left : CellAlign::Right;
}

bool PointGrid::Shaded(std::int32_t row, std::int32_t col) const
{
    return row >= 1 && (col == 2 || col == 3 || col == 4 || col == 5 || col == 9 || col == 10);
}

bool PointGrid::ColumnValue(std::int32_t j, std::int32_t col, double& value) const
{
    const VarData& v = Vars[static_cast<std::size_t>(j)];
    switch (col) {
    case 2: value = at(values_, j); return true;
    case 3: value = v.TempLwrBnd; return true;
    case 5: value = v.TempUprBnd; return true;
    case 6: value = v.OrigLwrBnd; return true;
    case 8: value = v.OrigUprBnd; return true;
    // The result depends on the text and not on the vector's length, so a gradient shorter than
    // Vars shows 0 for the missing entries.
    case 9: value = at(objGradient_, j); return objText_.empty();
    case 10: value = at(conGradient_, j); return conText_.empty();
    default: return false;
    }
}

std::string PointGrid::DataCell(std::int32_t j, std::int32_t col) const
{
    const VarData& v = Vars[static_cast<std::size_t>(j)];
    double value = 0;
    switch (col) {
    case 0: return v.Name;
    case 1: return CodeText(v.VarType);
    // The value comes from the copy made by Fill but the bounds are current, so a changed bound
    // moves the position without a new Fill.
    case 4: return BoundPositionText(at(values_, j), v.TempLwrBnd, v.TempUprBnd);
    case 7: return BoundPositionText(at(values_, j), v.OrigLwrBnd, v.OrigUprBnd);
    case 9: return ColumnValue(j, col, value) ? platform::Format(value, kScientific) : objText_;
    case 10: return ColumnValue(j, col, value) ? platform::Format(value, kScientific) : conText_;
    default: return ColumnValue(j, col, value) ? platform::Format(value, kScientific) : std::string();
    }
}

// Offers texts for each column to be sized by, and has to cover what DataCell can paint. Numbers
// are gathered per column and formatted at the end; one that cannot be gathered is formatted at
// once and offered by itself.
void PointGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    CodeTexts types;
    std::array<platform::NumberTexts, kCols> numbers;
    bool noRange[kCols] = {};
    bool texts[kCols] = {}; // a gradient column shows its text
    for (std::int32_t j : rows_) {
        if (!isVariable(j))
            continue;
        const VarData& v = Vars[static_cast<std::size_t>(j)];
        take(0, v.Name);
        types.Add(v.VarType);
        for (std::int32_t col : {2, 3, 5, 6, 8, 9, 10}) {
            double value = 0;
            // A text is the same in every row of its column, so a flag is enough and it is offered
            // once after the loop.
            if (!ColumnValue(j, col, value))
                texts[col] = true;
            else if (!AddScientific(numbers[static_cast<std::size_t>(col)], value, 5))
                take(col, DataCell(j, col));
        }
        for (std::int32_t col : {4, 7}) {
            const bool temp = col == 4;
            double share = 0;
            platform::NumberTexts& shares = numbers[static_cast<std::size_t>(col)];
            // Without a usable range there is no share to gather. Otherwise the share is gathered
            // with nine decimals or in scientific form, as ShareInDecimals decides.
            if (!BoundPositionShare(at(values_, j), temp ? v.TempLwrBnd : v.OrigLwrBnd,
                                    temp ? v.TempUprBnd : v.OrigUprBnd, share))
                noRange[col] = true;
            else if (!(ShareInDecimals(share) ? AddDecimals(shares, share, 9) : AddScientific(shares, share, 5)))
                take(col, DataCell(j, col));
        }
    }
    types.Offer(1, take);
    // Bound positions need their own formatter, since their cells do not use the scientific format
    // of the other number columns.
    for (std::int32_t col = 2; col < kCols; ++col)
        numbers[static_cast<std::size_t>(col)].Offer(
            col, take, col == 4 || col == 7 ? BoundShareText : [](double x) { return platform::Format(x, kScientific); });
    for (std::int32_t col : {4, 7})
        if (noRange[col])
            take(col, BoundPositionText(0, 0, 0));
    if (texts[9])
        take(9, objText_);
    if (texts[10])
        take(10, conText_);
}

bool PointGrid::CellNumber(std::int32_t j, std::int32_t col, double& value) const
{
    double x = 0;
    // The isVariable test must precede ColumnValue, which indexes Vars. Names, types and bound
    // positions are left to be sorted by their text.
    if (col == 1 || col == 0 || col == 4 || col == 7 || !isVariable(j) || !ColumnValue(j, col, x))
        return false;
    // Sorting uses the number as displayed: 1.234561 and 1.234562 both show 1.23456 and so tie,
    // leaving the next selected column to decide.
    return ScientificCellValue(x, 5, value);
}

// fgrdEditPoint -------------------------------------------------------------------------------

const char* const EditPointGrid::kTitles[kCols] = {"variable name              ", "i.d.", "type   ",
                                                   "                    value"};

std::string EditValueText(double x)
{
    // Starting from x keeps the original value if the parse stores nothing.
    double shown = x;
    platform::ParseNumber(platform::Text(x), shown);
    return FormatScientific(shown, 7);
}

void EditPointGrid::Fill(std::vector<std::int32_t> variables)
{
    SetRows(std::move(variables));
}

CellAlign EditPointGrid::Align(std::int32_t col) const
{
    return col == 0 || col == 2 ? CellAlign::Left : CellAlign::Right;
}

void EditPointGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    // The width comes from the whole model and not from the listed rows: with 250 variables "249"
    // is offered even if three are listed.
    if (!Vars.empty())
        take(1, std::to_string(Vars.size() - 1));
    CodeTexts types;
    platform::NumberTexts values;
    for (std::int32_t j : rows_) {
        if (!isVariable(j))
            continue;
        take(0, Vars[static_cast<std::size_t>(j)].Name);
        types.Add(Vars[static_cast<std::size_t>(j)].VarType);
        // Read back from its general text, x keeps the 15 digits that its scientific text
        // is made of: the layout is x's own.
        const double x = at(CurrentPoint.Values, j);
        if (!AddScientific(values, x, 7))
            take(3, EditValueText(x));
    }
    types.Offer(2, take);
    values.Offer(3, take, EditValueText);
}

std::string EditPointGrid::DataCell(std::int32_t j, std::int32_t col) const
{
    switch (col) {
    case 0: return Vars[static_cast<std::size_t>(j)].Name;
    case 1: return std::to_string(j);
    case 2: return CodeText(Vars[static_cast<std::size_t>(j)].VarType);
    // Column 3 is read from CurrentPoint at each call, so after an edit RowChanged only has to
    // notify and no copy needs refreshing.
    default: return EditValueText(at(CurrentPoint.Values, j));
    }
}

} // namespace varnix
