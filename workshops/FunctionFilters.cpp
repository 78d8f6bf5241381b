/*
 * Decides which functions a workshop filter shows and supplies the variable counts for its grid.
 * ConstraintSelected handles the constraint-only filters first and passes every other index to
 * SharedFunctionFilter, which rejects those it does not know. The cell texts and the width texts
 * both take their numbers from variableCount, so they cannot disagree. The tests read only the
 * record given, except the one for the selected variable, which also reads CurrentVar.
 */
#include "workshops/FunctionFilters.h"

#include "core/TextEntryChecks.h"
#include "workshops/WorkshopLists.h"

#include <algorithm>

namespace varnix {

namespace {
bool isAny(std::int16_t code, std::initializer_list<std::int16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// StatText reads as a number equal to `value`.
bool effectivenessIs(const FuncData& c, double value)
{
    // The comparison is exact: "0.0000" matches 0, but "0.0001" does not.
    double read = 0;
    return IsNumberText(c.StatText, read) && read == value;
}
} // namespace

bool ContainsCurrentVariable(const FuncData& f)
{
    if (CurrentVar < 0)
        return false;
    // Limits the search to the entries in use and keeps the end iterator inside the list: NumVars
    // 5 with 3 entries searches 3, and a negative NumVars searches none.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(f.NumVars, 0)), f.VarList.size());
    return std::find(f.VarList.begin(), f.VarList.begin() + static_cast<std::ptrdiff_t>(n), CurrentVar) !=
           f.VarList.begin() + static_cast<std::ptrdiff_t>(n);
}

namespace {
constexpr std::int32_t kVariableCounts = 5;

std::int64_t variableCount(const FuncData& f, std::int32_t which)
{
    switch (which) {
    case 0:
        return f.NumVars;
    case 1:
        return f.NumReal;
    case 2:
        // Widened before the addition so that the sum is formed in 64 bits.
        return std::int64_t{f.NumInt} + f.NumBin;
    case 3:
        return f.NumInt;
    default:
        return f.NumBin;
    }
}
} // namespace

std::string VariableCountText(const FuncData& f, std::int32_t which)
{
    // Without this check, any other number would fall into the default case of variableCount and
    // show the binary count.
    if (which < 0 || which >= kVariableCounts)
        return {};
    return std::to_string(variableCount(f, which));
}

void VariableCountTexts::Add(const FuncData& f)
{
    // Slot k holds count k, which Offer relies on when it gives slot k to column first + k.
    for (std::int32_t k = 0; k < kVariableCounts; ++k)
        counts_[static_cast<std::size_t>(k)].Add(variableCount(f, k));
}

void VariableCountTexts::Offer(int first, const platform::ColumnTextSink& take) const
{
    for (std::int32_t k = 0; k < kVariableCounts; ++k)
        counts_[static_cast<std::size_t>(k)].Offer(first + k, take);
}

bool SharedFunctionFilter(std::int32_t index, const FuncData& f)
{
    namespace F = ConstraintShowOnly;
    switch (index) {
    case F::All:
        return true;
    case F::Errors:
        return isAny(f.EmpShape, {c_ShapeError, c_ShapeNotAFunction, c_ShapeTooManyMathErrors});
    case F::AlgebraicLinear:
        return f.AlgShape == c_Linear;
    case F::AlgebraicQuadratic:
        return f.AlgShape == c_Quadratic;
    case F::AlgebraicGeneralNonlinear:
        return isAny(f.AlgShape, {c_NonlinearUnknown, c_GenNonlinear});
    case F::EmpiricalConvex:
        return isAny(f.EmpShape, {c_ShapeConvex, c_ShapeAlmostConvex});
    case F::EmpiricalConcave:
        return isAny(f.EmpShape, {c_ShapeConcave, c_ShapeAlmostConcave});
    case F::EmpiricalConvexConcave:
        return f.EmpShape == c_ShapeConvexConcave;
    case F::OnlyBinary:
        return f.NumReal + f.NumInt < 1;
    case F::OnlyBinaryOrInteger:
        return f.NumReal < 1;
    case F::OnlyReal:
        return f.NumInt + f.NumBin < 1;
    case F::Mixed: {
        const std::int64_t total = std::int64_t{f.NumInt} + f.NumBin + f.NumReal;
        // True only when both kinds occur. With 2 real and 1 integer, the total is 3 and both 1 <
        // 3 and 2 < 3 hold; with 3 real alone, 3 < 3 fails.
        return std::int64_t{f.NumInt} + f.NumBin < total && f.NumReal < total;
    }
    default:
        return false;
    }
}

bool ConstraintSelected(std::int32_t index, const FuncData& c)
{
    namespace F = ConstraintShowOnly;
    switch (index) {
    case F::Analyzed:
        return c.StatText != "?";
    case F::Effectiveness0:
        return effectivenessIs(c, 0);
    case F::Effectiveness100:
        // Effectiveness is held as a fraction, so 100 percent is compared as 1.
        return effectivenessIs(c, 1);
    case F::RegionConvex:
        return c.EmpEffect == c_EffConvex;
    case F::RegionConvexNot0Or100:
        // Compares the text itself, so just these two spellings are left out; "0.9999" stays in.
        return c.EmpEffect == c_EffConvex && c.StatText != "0.0000" && c.StatText != "1.0000";
    case F::RegionNonconvex:
        return isAny(c.EmpEffect, {c_EffNonconvex, c_EffAlmostConvex});
    case F::Equality:
        return c.BoundType == c_Equality;
    case F::ContainingSelectedVariable:
        return ContainsCurrentVariable(c);
    case F::EnclosureRedundant:
        return isAny(c.Redundancy, {c_Redundant, c_WeaklyRedundant});
    case F::EnclosureIgnored:
        return c.SamplingRole == c_Ignore;
    case F::EnclosurePartOf:
        return isAny(c.SamplingRole, {c_Enclosure, c_EnclosureLower, c_EnclosureUpper});
    default:
        return SharedFunctionFilter(index, c);
    }
}

} // namespace varnix
