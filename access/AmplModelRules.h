#pragma once
// How a model in AMPL's compiled form (an ".nl" file) becomes the model store's codes: the
// rules that the AMPL road and the GAMS bridge both follow, kept here once.
//
//   ConstraintRelation(low, high)   c_Equality (equal finite limits), c_Interval (two finite
//                                   limits), c_GreaterThan (only a lower one), c_LessThan
//                                   (only an upper one, or none); a limit of magnitude 1E+10 or
//                                   more (an infinity included) is infinite
//   FiniteLimit(limit)              the limit within -1E+10 .. 1E+10
//   VariableBlocks(counts)          the blocks of AMPL's variable order, from the 18 counts
//   VariableType(blocks, i, lower, upper)   c_Real in a continuous block, c_Binary in the binary
//                                   block, else by bounds (exactly 0 and 1: c_Binary,
//                                   otherwise c_Integer)
//   AlgebraicShape(i, nonlinear, quadCheck)   c_Linear from index `nonlinear` (nlc for
//                                   constraints, nlo for objectives) on; below it c_Quadratic
//                                   when quadCheck() (asked only there) gives 1 or more: the
//                                   nonzeros of the function's quadratic form; else
//                                   c_GenNonlinear
//   ReadNameLine(in, name)          the next line of a name file (".row", ".col"), taken whole
//                                   but for a line end of CR LF; false at the file's end
#include "core/ModelCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <string>

namespace varnix {

// A block of indexes: low exclusive, high inclusive.
struct IndexRange {
    std::int32_t low = 0;
    std::int32_t high = 0;
    bool contains(std::int32_t i) const { return i > low && i <= high; }
};

// The ten blocks of AMPL's variable order; the tenth stays empty.
using VariableBlockList = std::array<IndexRange, 10>;

inline constexpr double kInfiniteLimit = 1e10;

inline std::int16_t ConstraintRelation(double low, double high)
{
    const bool noLow = low <= -kInfiniteLimit;
    const bool noHigh = high >= kInfiniteLimit;
    if (!noLow && !noHigh)
        return low == high ? c_Equality : c_Interval;
    if (!noLow)
        return c_GreaterThan;
    return c_LessThan;
}

inline double FiniteLimit(double limit)
{
    return std::clamp(limit, -kInfiniteLimit, kInfiniteLimit);
}

// `Counts` holds the 18 counts by their names (n_var, nbv, niv, nlvb, ...).
template <typename Counts>
VariableBlockList VariableBlocks(const Counts& m)
{
    const std::int32_t n = m.n_var;
    VariableBlockList r{};
    r[0] = {-1, m.nlvb - m.nlvbi - 1};
    r[1] = {m.nlvb - m.nlvbi - 1, m.nlvb - 1};
    // The first nonlinear-only block belongs to the side with fewer nonlinear variables.
    const bool objectivesFirst = m.nlvo <= m.nlvc;
    const std::int32_t first = objectivesFirst ? m.nlvo : m.nlvc;
    const std::int32_t firstInt = objectivesFirst ? m.nlvoi : m.nlvci;
    const std::int32_t second = objectivesFirst ? m.nlvc : m.nlvo;
    const std::int32_t secondInt = objectivesFirst ? m.nlvci : m.nlvoi;
    r[2] = {m.nlvb - 1, first - firstInt - 1};
    r[3] = {first - firstInt - 1, first - 1};
    r[4] = {first - 1, second - secondInt - 1};
    r[5] = {second - secondInt - 1, second - 1};
    r[6] = {second - 1, n - m.niv - m.nbv - 1};
    r[7] = {n - m.niv - m.nbv - 1, n - m.niv - 1};
    r[8] = {n - m.niv - 1, n - 1};
    r[9] = {0, 0};
    return r;
}

inline std::int16_t VariableType(const VariableBlockList& r, std::int32_t i, double lower, double upper)
{
    if (r[0].contains(i) || r[2].contains(i) || r[4].contains(i) || r[6].contains(i))
        return c_Real;
    if (r[7].contains(i))
        return c_Binary;
    return lower == 0 && upper == 1 ? c_Binary : c_Integer;
}

template <typename QuadCheck>
std::int16_t AlgebraicShape(std::int32_t i, std::int32_t nonlinear, QuadCheck quadCheck)
{
    if (i >= nonlinear)
        return c_Linear;
    return quadCheck() >= 1 ? c_Quadratic : c_GenNonlinear;
}

inline bool ReadNameLine(std::istream& in, std::string& name)
{
    if (!std::getline(in, name))
        return false;
    if (!name.empty() && name.back() == '\r')
        name.pop_back();
    return true;
}

} // namespace varnix
