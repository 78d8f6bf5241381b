// Phase 3 of the bound tightening: for a nonlinear constraint that phase 2 never saw satisfied,
// the largest box around zero (scales 1, 10, 100, 1000, 10000) in which samples can meet it.
// Only the constraint's own variables take part and change.
#include "analysis/ShrinkBoxPhases.h"

#include <algorithm>

namespace varnix::tightening {

namespace {

constexpr int kScales = 5;
constexpr int kPointsPerScale = 100;

} // namespace

NucleusRange nucleus(double lower, double upper, double s)
{
    if (lower == 0)
        return {0, std::min(upper, s)};
    if (upper == 0)
        return {std::max(lower, -s), 0};
    if (lower > 0 || upper < 0)
        return {lower, upper};
    return {std::max(lower, -s), std::min(upper, s)};
}

void NucleusPhase::FindFeasibleNucleus(std::int32_t i)
{
    const std::vector<std::int32_t>& vars = Cons[static_cast<std::size_t>(i)].VarList;
    if (vars.empty())
        return;
    low_.resize(vars.size());
    high_.resize(vars.size());
    double chosen = 0;
    double s = 1;
    for (int k = 1; k <= kScales; ++k, s *= 10) {
        bool narrower = false;
        for (std::size_t j = 0; j < vars.size(); ++j) {
            const VarData& x = Vars[static_cast<std::size_t>(vars[j])];
            const NucleusRange r = nucleus(x.TempLwrBnd, x.TempUprBnd, s);
            low_[j] = r.low;
            high_[j] = r.high;
            narrower = narrower || r.high - r.low < x.TempUprBnd - x.TempLwrBnd;
        }
        if (!narrower)
            break;
        bool stopped = false;
        if (scaleSucceeds(i, stopped))
            chosen = s;
        if (stopped)
            return;
    }
    if (chosen == 0)
        return;
    for (std::int32_t v : vars) {
        VarData& x = Vars[static_cast<std::size_t>(v)];
        const NucleusRange r = nucleus(x.TempLwrBnd, x.TempUprBnd, chosen);
        x.TempLwrBnd = r.low;
        x.TempUprBnd = r.high;
    }
}

// One-sided constraints count the points that satisfy them within the tolerance; intervals and
// equalities succeed also with points on both sides of their range.
bool NucleusPhase::scaleSucceeds(std::int32_t i, bool& stopped)
{
    const FuncData& f = Cons[static_cast<std::size_t>(i)];
    const std::vector<std::int32_t>& vars = f.VarList;
    const bool oneSided = f.BoundType == c_LessThan || f.BoundType == c_GreaterThan;
    const std::int64_t work = static_cast<std::int64_t>(2 * vars.size());
    bool satisfied = false;
    bool below = false;
    bool above = false;
    for (int p = 0; p < kPointsPerScale; ++p) {
        box_.drawAll(vars, low_, high_);
        box_.snap(vars);
        double value = 0;
        if (box_.evaluate(i, value)) {
            if (oneSided) {
                satisfied = satisfied || box_.satisfies(f, value);
            } else if (f.RhsLow <= value && value <= f.RhsHigh) {
                satisfied = true;
            } else {
                below = below || value <= f.RhsHigh;
                above = above || value >= f.RhsLow;
            }
        }
        if (box_.poll(work)) {
            stopped = true;
            return false;
        }
    }
    return satisfied || (!oneSided && below && above);
}

} // namespace varnix::tightening

namespace varnix {

void FindFeasibleNucleus(std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= Cons.size())
        return;
    tightening::BoxTightening box(nullptr);
    tightening::NucleusPhase(box).FindFeasibleNucleus(i);
}

} // namespace varnix
