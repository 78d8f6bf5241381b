/*
 * Gives the gradient of one objective or constraint as a short list that runs parallel to the
 * function's VarList. EvaluateSparseGradient checks the request and picks the way: MPS
 * coefficients come straight from the library's row, while for AMPL and GAMS a full gradient is
 * evaluated and the function's own entries are picked out. Both ways keep one rule for a variable
 * that VarList names twice: its first position holds the whole value and later ones hold 0.
 * FirstPositions supplies those positions from a table shared between calls.
 */
#include "access/SparseGradient.h"

#include "access/Evaluation.h"
#include "core/ModelStore.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

constexpr std::int16_t kFailed = 0;

// The first VarList position of each variable while one function is handled; -1 elsewhere.
// Kept between calls (n_var entries) and set back after each function.
class FirstPositions {
public:
    // Keeps a reference to the list, which must outlive the object and stay unchanged, since the
    // destructor goes through it again. The table is shared, so two objects must not be alive at
    // once.
    explicit FirstPositions(const std::vector<std::int32_t>& vars) : vars_(vars)
    {
        // The table grows with the largest model so far and never shrinks; new places start at -1.
        if (positions().size() < Vars.size())
            positions().resize(Vars.size(), -1);
        // Runs backwards so that the first position is written last and stays. For {4, 7, 4},
        // column 4 gets 2 and then 0, and column 7 gets 1.
        for (std::size_t k = vars.size(); k-- > 0;)
            if (inside(vars[k]))
                positions()[static_cast<std::size_t>(vars[k])] = static_cast<std::int32_t>(k);
    }
    ~FirstPositions()
    {
        // Resets just the places this function used, so the cost follows the length of VarList and
        // not the number of variables in the model.
        for (std::int32_t v : vars_)
            if (inside(v))
                positions()[static_cast<std::size_t>(v)] = -1;
    }
    // A copy's destructor would reset the table while the original still reads it.
    FirstPositions(const FirstPositions&) = delete;
    FirstPositions& operator=(const FirstPositions&) = delete;

    // The first position of column `v`, or -1 when it is not one of the function's variables.
    std::int32_t of(std::int32_t v) const { return inside(v) ? positions()[static_cast<std::size_t>(v)] : -1; }

private:
    static bool inside(std::int32_t v) { return v >= 0 && static_cast<std::size_t>(v) < positions().size(); }
    static std::vector<std::int32_t>& positions()
    {
        static std::vector<std::int32_t> p;
        return p;
    }
    const std::vector<std::int32_t>& vars_;
};

const FuncData* functionOf(std::int16_t relType, std::int32_t index)
{
    // Any type other than c_Obj is taken as a constraint, so the caller checks relType first. The
    // pointer leads into the store and holds only while that list is unchanged.
    const std::vector<FuncData>& list = relType == c_Obj ? Objs : Cons;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

std::int32_t mpsRow(std::int16_t relType, std::int32_t index)
{
    const std::vector<std::int32_t>& map = relType == c_Obj ? ObjRowMap : ConRowMap;
    if (index < 0 || static_cast<std::size_t>(index) >= map.size())
        return -1;
    return map[static_cast<std::size_t>(index)];
}

// Sums the row's elements into the entries; false when the row holds a column that is not one
// of the function's variables (the library's model was changed since the load).
bool sumRowElements(std::int32_t row, const FirstPositions& first, std::vector<double>& entries)
{
    // The entries must come in as zeros, one for each VarList position. With VarList {4, 7, 4} and
    // the values 2, 3 and 5 they end as {7, 3, 0}.
    const std::int32_t n = MpsModel->RowNumberElements(row);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t p = first.of(MpsModel->RowElementCol(row, k));
        if (p < 0)
            return false;
        entries[static_cast<std::size_t>(p)] += MpsModel->RowElementValue(row, k);
    }
    // Tested after the summing, so finite coefficients whose sum overflows are refused too.
    return std::all_of(entries.begin(), entries.end(), [](double g) { return std::isfinite(g); });
}

// NotUsable sends the row to the general way with the position map; NotFinite is a final failure.
enum class ShortRow { NotUsable, Copied, NotFinite };

// The usual short row, read in one pass without the position map: its columns are the
// function's variables in VarList order, none of them twice (compared among themselves).
ShortRow copyShortRow(std::int32_t row, const std::vector<std::int32_t>& vars, std::vector<double>& entries)
{
    // The limit bounds the pairwise comparison below: 24 variables need at most 276 comparisons.
    constexpr std::size_t kShortRow = 24;
    const std::size_t n = vars.size();
    if (n > kShortRow || MpsModel->RowNumberElements(row) != static_cast<std::int32_t>(n))
        return ShortRow::NotUsable;
    // A repeated variable needs its elements summed at the first position, which a plain copy
    // cannot do.
    for (std::size_t k = 1; k < n; ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (vars[j] == vars[k])
                return ShortRow::NotUsable;
    for (std::size_t k = 0; k < n; ++k) {
        // A mismatch may show up after some entries were written; mpsEntries sets them back to 0
        // before it takes the general way.
        if (MpsModel->RowElementCol(row, static_cast<std::int32_t>(k)) != vars[k])
            return ShortRow::NotUsable;
        entries[k] = MpsModel->RowElementValue(row, static_cast<std::int32_t>(k));
    }
    return std::all_of(entries.begin(), entries.end(), [](double g) { return std::isfinite(g); }) ? ShortRow::Copied
                                                                                                  : ShortRow::NotFinite;
}

std::int16_t mpsEntries(std::int16_t relType, std::int32_t index, const std::vector<std::int32_t>& vars,
                        std::vector<double>& entries)
{
    // From here on a failure leaves one zero for each variable, not an empty or half-filled list.
    entries.assign(vars.size(), 0.0);
    const std::int32_t row = mpsRow(relType, index);
    if (!MpsModel || row < 0)
        return kFailed;
    ShortRow shortRow = ShortRow::NotUsable;
    try {
        shortRow = copyShortRow(row, vars, entries);
    } catch (const std::exception&) {
        // An exception from the library counts as a failed row, so the general way is not tried
        // after it.
        shortRow = ShortRow::NotFinite;
    }
    if (shortRow != ShortRow::NotUsable) {
        if (shortRow == ShortRow::Copied)
            return -1;
        entries.assign(vars.size(), 0.0);
        return kFailed;
    }
    entries.assign(vars.size(), 0.0);
    const FirstPositions first(vars);
    bool summed = false;
    try {
        summed = sumRowElements(row, first, entries);
    } catch (const std::exception&) {
        summed = false;
    }
    if (!summed) {
        entries.assign(vars.size(), 0.0);
        return kFailed;
    }
    // -1 is this function's success value, against 0 for kFailed.
    return -1;
}

std::int16_t gatheredEntries(std::int16_t relType, std::int32_t index, std::span<const double> point,
                             const std::vector<std::int32_t>& vars, std::vector<double>& entries)
{
    // Static so that its storage can be used again by the next call.
    static std::vector<double> dense;
    const std::int16_t r = EvaluateGradient(relType, index, point, dense);
    entries.assign(vars.size(), 0.0);
    const FirstPositions first(vars);
    // Full values of 7 for column 4 and 3 for column 7 give {7, 3, 0} for VarList {4, 7, 4}. A
    // column beyond the end of the full gradient keeps 0.
    for (std::size_t k = 0; k < vars.size(); ++k) {
        const auto v = static_cast<std::size_t>(vars[k]);
        if (first.of(vars[k]) == static_cast<std::int32_t>(k) && v < dense.size())
            entries[k] = dense[v];
    }
    // The evaluation's own result goes back unchanged, and the entries are filled whatever it
    // says.
    return r;
}

} // namespace

std::int16_t EvaluateSparseGradient(std::int16_t relType, std::int32_t index, std::span<const double> point,
                                    std::vector<double>& entries)
{
    // Only the MPS source shows a message for a wrong type; the others just fail below. In these
    // early returns `entries` keeps what the caller had in it.
    if (ModelingSys == kSysMps && relType != c_Obj && relType != c_Const) {
        platform::MsgBox("unexpected RelType (should be Objective or Constraint)", platform::Buttons::OK,
                         platform::Icon::None, "Varnix");
        return kFailed;
    }
    if (ModelingSys != kSysMps && ModelingSys != kSysAmpl && ModelingSys != kSysGams)
        return kFailed;
    if (relType != c_Obj && relType != c_Const)
        return kFailed;
    const FuncData* function = functionOf(relType, index);
    if (!function) {
        entries.clear();
        return kFailed;
    }
    // The point plays no part here: the rows are linear, so their coefficients are the gradient
    // everywhere.
    if (ModelingSys == kSysMps)
        return mpsEntries(relType, index, function->VarList, entries);
    return gatheredEntries(relType, index, point, function->VarList, entries);
}

} // namespace varnix
