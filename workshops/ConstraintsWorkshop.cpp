/*
 * Supplies the constraint-specific parts that WorkshopGrid works with: columns, filters, actions,
 * the current item and the cell texts. Result values reach the grid through a snapshot: Capture
 * copies them from Cons into results_, and ItemText and OfferItemTexts read them from there, while
 * name, bound and variable counts come straight from Cons. An item must therefore be captured
 * before its texts are asked for. Column numbers are positions in constraintColumns and have to
 * agree across all the methods.
 */
#include "workshops/ConstraintsWorkshop.h"

#include "core/ModelStore.h"
#include "workshops/CellNumbers.h"
#include "workshops/CurrentLabels.h"
#include "workshops/FunctionFilters.h"
#include "workshops/WorkshopLists.h"

namespace varnix {

namespace {
// The second text is the title followed by the given number of blanks: "bound" with 18 blanks
// gives 23 characters.
GridColumn column(const char* title, int blanks, CellAlign align, bool shaded = false)
{
    return {title, std::string(title) + std::string(static_cast<std::size_t>(blanks), ' '), align, shaded};
}

// The order here fixes the column numbers used in ItemText and OfferItemTexts, so a column
// inserted in the middle shifts the cases of both.
std::vector<GridColumn> constraintColumns()
{
    const CellAlign L = CellAlign::Left;
    const CellAlign R = CellAlign::Right;
    return {
        column("name", 19, L),           column("i.d.", 1, R),
        column("bound", 18, L),          column("alg. shape", 13, L),
        column("emp. shape", 12, L, true), column("reg. effect", 8, L, true),
        column("effectiveness", 0, L, true), column("tot. var.", 0, R),
        column("real var.", 0, R),       column("int+bin var.", 0, R),
        column("int. var.", 0, R),       column("bin. var.", 0, R),
        column("sampling", 0, L, true),  column("redundancy", 0, L, true),
        column("surface", 0, R, true),
    };
}

constexpr WorkshopTexts kTexts = {
    "Sort Constraints",
    true,
    " constraints visible",
    "Please select a constraint and try this option again",
    "No constraints in model.",
};

std::vector<std::string> constraintActions()
{
    // Leaves out the last action unless the model comes from an MPS file. This works only while
    // the equations action stays last in kTexts; the indexes of the other actions do not change.
    const std::size_t shown = ModelingSys == kSysMps ? ConstraintAction::kTexts.size()
                                                     : ConstraintAction::kTexts.size() - 1;
    return {ConstraintAction::kTexts.begin(), ConstraintAction::kTexts.begin() + static_cast<std::ptrdiff_t>(shown)};
}
} // namespace

ConstraintsWorkshop::ConstraintsWorkshop() : WorkshopGrid(constraintColumns(), kTexts)
{
    // Called from this constructor's body because virtual calls made while the base is still being
    // constructed would not reach the overrides of this class.
    Load(constraintActions());
}

void ConstraintsWorkshop::UpdateCurrentLabels()
{
    UpdateConstraintLabel();
}

std::span<const char* const> ConstraintsWorkshop::FilterItems() const
{
    return ConstraintShowOnly::kTexts;
}

std::int32_t ConstraintsWorkshop::ItemCount() const
{
    return static_cast<std::int32_t>(Cons.size());
}

// Returns the model store's own variable by reference, so an assignment through it changes the
// selection that the status-bar label and the filters read.
std::int32_t& ConstraintsWorkshop::CurrentItem()
{
    return CurrentCon;
}

bool ConstraintsWorkshop::Selected(std::int32_t index, std::int32_t item) const
{
    return ConstraintSelected(index, Cons[static_cast<std::size_t>(item)]);
}

void ConstraintsWorkshop::Capture(std::int32_t item)
{
    // Grows the snapshot to the whole model at the first capture, so that any item can be indexed;
    // it never shrinks, and entries not yet captured hold the defaults.
    if (results_.size() < Cons.size())
        results_.resize(Cons.size());
    const FuncData& c = Cons[static_cast<std::size_t>(item)];
    ResultCells& r = results_[static_cast<std::size_t>(item)];
    r.algShape = c.AlgShape;
    r.empShape = c.EmpShape;
    r.empEffect = c.EmpEffect;
    r.samplingRole = c.SamplingRole;
    r.redundancy = c.Redundancy;
    r.surface = c.Surface;
    r.statText = c.StatText;
}

std::string ConstraintsWorkshop::ItemText(std::int32_t item, std::int32_t col) const
{
    const FuncData& c = Cons[static_cast<std::size_t>(item)];
    // The index is not checked, so the item must lie within both Cons and the snapshot.
    const ResultCells& r = results_[static_cast<std::size_t>(item)];
    switch (col) {
    case 0:
        return c.Name;
    case 2:
        return CodeText(c.BoundType);
    case 3:
        return CodeText(r.algShape);
    case 4:
        return CodeText(r.empShape);
    case 5:
        return CodeText(r.empEffect);
    case 6:
        return r.statText;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        // Columns 7 to 11 map to counts 0 to 4: column 9 gives 2, the sum of integer and binary
        // variables.
        return VariableCountText(c, col - 7);
    case 12:
        return CodeText(r.samplingRole);
    case 13:
        return CodeText(r.redundancy);
    case 14:
        return DecimalsText(r.surface, 4);
    default:
        return {};
    }
}

void ConstraintsWorkshop::OfferItemTexts(std::span<const std::int32_t> items,
                                         const platform::ColumnTextSink& take) const
{
    CodeTexts bound, algShape, empShape, empEffect, sampling, redundancy;
    VariableCountTexts counts;
    platform::NumberTexts surfaces;
    for (std::int32_t item : items) {
        // Skips items at or beyond the present number of constraints, which would index past the
        // end of Cons.
        if (item >= ItemCount())
            continue;
        const FuncData& c = Cons[static_cast<std::size_t>(item)];
        const ResultCells& r = results_[static_cast<std::size_t>(item)];
        take(0, c.Name);
        bound.Add(c.BoundType);
        algShape.Add(r.algShape);
        empShape.Add(r.empShape);
        empEffect.Add(r.empEffect);
        take(6, r.statText);
        counts.Add(c);
        sampling.Add(r.samplingRole);
        redundancy.Add(r.redundancy);
        // When the layout cannot be told from the number, as for 0.12345, which lies on a rounding
        // boundary at four decimals, the written text is offered instead.
        if (!AddDecimals(surfaces, r.surface, 4))
            take(14, ItemText(item, 14));
    }
    // Codes, counts and surfaces are offered once after the loop, so repeated values do not cost a
    // text per row; names and effectiveness texts were offered row by row.
    bound.Offer(2, take);
    algShape.Offer(3, take);
    empShape.Offer(4, take);
    empEffect.Offer(5, take);
    counts.Offer(7, take);
    sampling.Offer(12, take);
    redundancy.Offer(13, take);
    // The lambda must write the same format as column 14 in ItemText, or the width would be
    // measured on other texts.
    surfaces.Offer(14, take, [](double x) { return DecimalsText(x, 4); });
}

} // namespace varnix
