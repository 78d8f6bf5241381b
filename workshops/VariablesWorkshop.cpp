/*
 * Supplies the variables' side of the grid that the base class WorkshopGrid drives. For a refill,
 * PrepareFilter marks the variables of the selected function, and Selected then tests one variable
 * at a time against those marks or the live Vars. Capture copies the changeable bounds and
 * analysis results into results_, from which ItemText, OfferItemTexts and CellNumber read, so it
 * has to come before them. The current variable is the global CurrentVar, which Click sets and the
 * actions use. The Show methods let other windows choose a filter and refill.
 */
#include "workshops/VariablesWorkshop.h"

#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "workshops/CellNumbers.h"
#include "workshops/ColumnTexts.h"
#include "workshops/CurrentLabels.h"
#include "workshops/WorkshopLists.h"

#include <algorithm>
#include <array>

namespace varnix {

namespace {
std::vector<GridColumn> variableColumns()
{
    const CellAlign L = CellAlign::Left;
    const CellAlign R = CellAlign::Right;
    return {
        TitledColumn("name", 0, 19, L),
        TitledColumn("i.d.", 0, 1, R),
        TitledColumn("type", 0, 8, L),
        TitledColumn("no. funcs", 0, 0, R),
        TitledColumn("orig lwr bnd", 4, 0, R),
        TitledColumn("temp lwr bnd", 4, 0, R, true),
        TitledColumn("temp upr bnd", 4, 0, R, true),
        TitledColumn("orig upr bnd", 4, 0, R),
        TitledColumn("bound ratio", 10, 0, R, true),
        TitledColumn("lwr bnd redund", 0, 0, R, true),
        TitledColumn("lwr bnd surface", 0, 0, R, true),
        TitledColumn("upr bnd redund", 0, 0, R, true),
        TitledColumn("upr bnd surface", 0, 0, R, true),
    };
}

// No filter line in the trace; no action gives a selection notice, and a model without
// variables opens an empty grid without a warning.
constexpr WorkshopTexts kTexts = {
    "Sort Variables",
    false,
    " variables visible",
    "",
    "",
};

// Weak redundancy counts too; any other code, including one for a bound not yet analysed, does
// not.
bool redundant(std::int16_t code)
{
    return code == c_Redundant || code == c_WeaklyRedundant;
}

// Bounds and ratios: seven significant digits, "#.######E+00".
constexpr int kBoundDecimals = 6;

std::string boundText(double x)
{
    return FormatScientific(x, kBoundDecimals);
}
} // namespace

// With original bounds 0 and 10 and temporary bounds 2 and 7 the ratio is 5 / 10 = 0.5. It is
// negative when the temporary bounds have crossed.
double BoundRatio(const VarData& v)
{
    const double original = v.OrigUprBnd - v.OrigLwrBnd;
    if (original == 0)
        return 0;
    return (v.TempUprBnd - v.TempLwrBnd) / original;
}

VariablesWorkshop::VariablesWorkshop() : WorkshopGrid(variableColumns(), kTexts)
{
    Load({VariableAction::kTexts.begin(), VariableAction::kTexts.end()});
}

void VariablesWorkshop::UpdateCurrentLabels()
{
    UpdateVariableLabel();
}

std::span<const char* const> VariablesWorkshop::FilterItems() const
{
    return VariableShowOnly::kTexts;
}

std::int32_t VariablesWorkshop::ItemCount() const
{
    return static_cast<std::int32_t>(Vars.size());
}

std::int32_t& VariablesWorkshop::CurrentItem()
{
    return CurrentVar;
}

// Walks the function's variable list once, so that Selected needs only one lookup per variable
// instead of a search through the list.
void VariablesWorkshop::PrepareFilter(std::int32_t index)
{
    // Marks of an earlier selection are dropped first; for filters that do not use them the vector
    // stays empty.
    inFunction_.clear();
    const bool constraint = index == VariableShowOnly::InSelectedConstraint;
    if (!constraint && index != VariableShowOnly::InSelectedObjective)
        return;
    const std::vector<FuncData>& functions = constraint ? Cons : Objs;
    const std::int32_t current = constraint ? CurrentCon : CurrentObj;
    // Sized before the check of the current function: without one, all marks are 0 and no variable
    // is selected, whereas an empty vector would make Selected read out of range.
    inFunction_.assign(Vars.size(), 0);
    if (current < 0 || static_cast<std::size_t>(current) >= functions.size())
        return;
    const FuncData& f = functions[static_cast<std::size_t>(current)];
    // Takes the smaller of the list's length and NumVars: 8 entries with NumVars 5 give 5. A
    // negative NumVars is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const std::size_t listed = std::min(f.VarList.size(), static_cast<std::size_t>(std::max(f.NumVars, 0)));
    for (std::size_t k = 0; k < listed; ++k)
        if (f.VarList[k] >= 0 && static_cast<std::size_t>(f.VarList[k]) < inFunction_.size())
            inFunction_[static_cast<std::size_t>(f.VarList[k])] = 1;
}

bool VariablesWorkshop::Selected(std::int32_t index, std::int32_t item) const
{
    namespace F = VariableShowOnly;
    const VarData& v = Vars[static_cast<std::size_t>(item)];
    switch (index) {
    case F::TypeBinary:
        return v.VarType == c_Binary;
    case F::TypeGeneralInteger:
        return v.VarType == c_Integer;
    case F::TypeReal:
        return v.VarType == c_Real;
    case F::BoundsReset:
        // An exact comparison; one moved bound is enough.
        return v.TempLwrBnd != v.OrigLwrBnd || v.TempUprBnd != v.OrigUprBnd;
    case F::Unbounded:
        // Tests the original bounds, so a variable stays in this group after its temporary bounds
        // are made finite. One infinite side is enough.
        return v.OrigLwrBnd <= -kInfinity || v.OrigUprBnd >= kInfinity;
    case F::InSelectedConstraint:
    case F::InSelectedObjective:
        // Valid only after PrepareFilter has run for this same filter, since that call sizes and
        // fills the marks.
        return inFunction_[static_cast<std::size_t>(item)] != 0;
    case F::RedundantBounds:
        return redundant(v.LwrBndRedund) || redundant(v.UprBndRedund);
    default:
        return true;
    }
}

void VariablesWorkshop::Capture(std::int32_t item)
{
    // Makes room for all variables at the first capture; those not yet captured read as zeros.
    if (results_.size() < Vars.size())
        results_.resize(Vars.size());
    const VarData& v = Vars[static_cast<std::size_t>(item)];
    ResultCells& r = results_[static_cast<std::size_t>(item)];
    r.tempLwr = v.TempLwrBnd;
    r.tempUpr = v.TempUprBnd;
    // Stored along with the temporary bounds it is computed from, so columns 5, 6 and 8 of a row
    // agree with each other.
    r.ratio = BoundRatio(v);
    r.lwrSurface = v.LwrBndSurface;
    r.uprSurface = v.UprBndSurface;
    r.lwrRedund = v.LwrBndRedund;
    r.uprRedund = v.UprBndRedund;
}

// The number behind a cell of columns 4 to 8.
double VariablesWorkshop::boundCell(std::int32_t item, std::int32_t col) const
{
    // The original bounds are read live, the temporary bounds and the ratio from the last capture.
    const VarData& v = Vars[static_cast<std::size_t>(item)];
    const ResultCells& r = results_[static_cast<std::size_t>(item)];
    switch (col) {
    case 4:
        return v.OrigLwrBnd;
    case 5:
        return r.tempLwr;
    case 6:
        return r.tempUpr;
    case 7:
        return v.OrigUprBnd;
    default:
        return r.ratio;
    }
}

std::string VariablesWorkshop::ItemText(std::int32_t item, std::int32_t col) const
{
    const VarData& v = Vars[static_cast<std::size_t>(item)];
    // Indexed without a check, so the variable must have been captured before.
    const ResultCells& r = results_[static_cast<std::size_t>(item)];
    switch (col) {
    case 0:
        return v.Name;
    case 2:
        return CodeText(v.VarType);
    case 3:
        return std::to_string(v.NumCons);
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return boundText(boundCell(item, col));
    case 9:
        return CodeText(r.lwrRedund);
    case 10:
        return DecimalsText(r.lwrSurface, 4);
    case 11:
        return CodeText(r.uprRedund);
    case 12:
        return DecimalsText(r.uprSurface, 4);
    default:
        return {};
    }
}

void VariablesWorkshop::OfferItemTexts(std::span<const std::int32_t> items,
                                       const platform::ColumnTextSink& take) const
{
    CodeTexts types, lwrRedund, uprRedund;
    platform::IntegerTexts functions;
    std::array<platform::NumberTexts, 5> bounds; // columns 4 to 8
    platform::NumberTexts lwrSurfaces, uprSurfaces;
    for (std::int32_t item : items) {
        if (item >= ItemCount())
            continue;
        const VarData& v = Vars[static_cast<std::size_t>(item)];
        const ResultCells& r = results_[static_cast<std::size_t>(item)];
        take(0, v.Name);
        types.Add(v.VarType);
        functions.Add(v.NumCons);
        // Column 4 uses bounds[0] and column 8 uses bounds[4]. A number the collector does not
        // accept is offered at once as finished text.
        for (std::int32_t col = 4; col <= 8; ++col)
            if (!AddScientific(bounds[static_cast<std::size_t>(col - 4)], boundCell(item, col), kBoundDecimals))
                take(col, ItemText(item, col));
        lwrRedund.Add(r.lwrRedund);
        if (!AddDecimals(lwrSurfaces, r.lwrSurface, 4))
            take(10, ItemText(item, 10));
        uprRedund.Add(r.uprRedund);
        if (!AddDecimals(uprSurfaces, r.uprSurface, 4))
            take(12, ItemText(item, 12));
    }
    types.Offer(2, take);
    functions.Offer(3, take);
    // The same shift by 4 leads each collector back to its column, and boundText is the formatter
    // ItemText uses too.
    for (std::int32_t col = 4; col <= 8; ++col)
        bounds[static_cast<std::size_t>(col - 4)].Offer(col, take, boundText);
    lwrRedund.Offer(9, take);
    const auto surfaceText = [](double x) { return DecimalsText(x, 4); };
    lwrSurfaces.Offer(10, take, surfaceText);
    uprRedund.Offer(11, take);
    uprSurfaces.Offer(12, take, surfaceText);
}

bool VariablesWorkshop::CellNumber(std::int32_t item, std::int32_t col, double& value) const
{
    // An index past the end of Vars yields no number and leaves value untouched.
    if (item >= ItemCount())
        return false;
    if (col == 3) {
        value = Vars[static_cast<std::size_t>(item)].NumCons;
        return true;
    }
    // Uses the same number of decimals as the cell's text. Columns other than 3 to 8 are left to
    // the base class.
    if (col >= 4 && col <= 8)
        return ScientificCellValue(boundCell(item, col), kBoundDecimals, value);
    return WorkshopGrid::CellNumber(item, col, value);
}

void VariablesWorkshop::Click()
{
    // Row 0 is the title row. LastClickedCol and the label keep their former state, so the
    // change-bound action has to check CurrentVar itself.
    if (Cursor().row < 1) {
        CurrentVar = -1;
        return;
    }
    CurrentVar = ItemOfRow(Cursor().row);
    LastClickedCol = Cursor().col;
    UpdateCurrentLabels();
}

void VariablesWorkshop::showFilter(std::int32_t filter)
{
    ShowOnly = filter;
    Reverse = false;
    ControlsChanged();
    cmdShowOnly_Click();
}

void VariablesWorkshop::ShowVariablesOf(std::int16_t kind)
{
    // Any kind other than c_Obj means the current constraint.
    showFilter(kind == c_Obj ? VariableShowOnly::InSelectedObjective : VariableShowOnly::InSelectedConstraint);
}

void VariablesWorkshop::ShowUnboundedVariables()
{
    ShowOnly = VariableShowOnly::Unbounded;
    // The action is only chosen here, not performed. Reverse keeps its setting, unlike in
    // showFilter.
    Action = VariableAction::ChangeVisibleBounds;
    ControlsChanged();
    cmdShowOnly_Click();
}

void VariablesWorkshop::ShowTightenedVariables()
{
    // Rewrites the result columns first. The filter then compares the live bounds, so the
    // tightened ones must already be in Vars.
    UpdateGrid();
    showFilter(VariableShowOnly::BoundsReset);
}

} // namespace varnix
