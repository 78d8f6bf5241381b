// Phase 1 of the bound tightening: interval reasoning on one linear constraint.
#include "analysis/ShrinkBoxPhases.h"

#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>

namespace varnix {

namespace tightening {

namespace {

// A bound that misses the opposite bound by no more than this share of its size is taken as
// the opposite bound: rounding in the sums must not report infeasibility on feasible rows.
constexpr double kRoundingShare = 1e-9;

bool withinRounding(double b, double opposite)
{
    return std::fabs(b - opposite) <= kRoundingShare * std::max(1.0, std::fabs(b));
}

void reportInfeasibility(const FuncData& f)
{
    platform::MsgBox("Linear infeasibility involving constraint " + f.Name +
                         " detected!  Apply the infeasibility analysis tools in a reputable LP solver to the "
                         "linear constraints in the model.",
                     platform::Buttons::OK, platform::Icon::None, "Varnix");
}

// x <= b: lowers the upper bound to b when b lies below it and not below the lower bound.
// False when b lies below the lower bound (beyond rounding).
bool lowerUpperBound(VarData& x, double b)
{
    if (!std::isfinite(b) || !(b < x.TempUprBnd))
        return true;
    if (b >= x.TempLwrBnd)
        x.TempUprBnd = b;
    else if (withinRounding(b, x.TempLwrBnd))
        x.TempUprBnd = x.TempLwrBnd;
    else
        return false;
    return true;
}

// x >= b: the mirror of lowerUpperBound.
bool raiseLowerBound(VarData& x, double b)
{
    if (!std::isfinite(b) || !(b > x.TempLwrBnd))
        return true;
    if (b <= x.TempUprBnd)
        x.TempLwrBnd = b;
    else if (withinRounding(b, x.TempUprBnd))
        x.TempLwrBnd = x.TempUprBnd;
    else
        return false;
    return true;
}

double middle(const VarData& x)
{
    return 0.5 * x.TempLwrBnd + 0.5 * x.TempUprBnd;
}

} // namespace

void LinearPhase::LinearIntervalAnalysis(std::int32_t i)
{
    const FuncData& f = Cons[static_cast<std::size_t>(i)];
    if (f.VarList.empty())
        return;
    for (std::int32_t v : f.VarList)
        box_.point[static_cast<std::size_t>(v)] = middle(Vars[static_cast<std::size_t>(v)]);
    box_.snap(f.VarList);
    if (!box_.gradient(i, a_) || a_.size() != f.VarList.size())
        return;
    if (f.BoundType != c_GreaterThan)
        tightenSide(i, true);
    if (f.BoundType != c_LessThan)
        tightenSide(i, false);
}

// The rest of the row at position j is the sum over the other positions k of a(k) times the
// bound that makes the term smallest (upper side) or largest (lower side). It is taken as the
// sum over the positions already passed, with the bounds as they now stand, plus the sum over
// the positions not reached yet, whose bounds have not changed in this pass (a variable listed
// twice has its whole coefficient at its first position and 0 at the others).
void LinearPhase::tightenSide(std::int32_t i, bool upperSide)
{
    const FuncData& f = Cons[static_cast<std::size_t>(i)];
    const std::vector<std::int32_t>& vars = f.VarList;
    const std::size_t n = vars.size();
    auto term = [&](std::size_t k) {
        const VarData& x = Vars[static_cast<std::size_t>(vars[k])];
        const bool useUpper = (a_[k] < 0) == upperSide;
        return a_[k] * (useUpper ? x.TempUprBnd : x.TempLwrBnd);
    };
    suffix_.assign(n + 1, 0.0);
    for (std::size_t k = n; k-- > 0;)
        suffix_[k] = suffix_[k + 1] + term(k);
    const double rhs = upperSide ? f.RhsHigh : f.RhsLow;
    double passed = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (std::fabs(a_[j]) > box_.equalityLimit()) {
            const double b = (rhs - (passed + suffix_[j + 1])) / a_[j];
            VarData& x = Vars[static_cast<std::size_t>(vars[j])];
            // Upper side: a > 0 gives x <= b, a < 0 gives x >= b; the lower side the reverse.
            const bool feasible = (a_[j] > 0) == upperSide ? lowerUpperBound(x, b) : raiseLowerBound(x, b);
            if (!feasible)
                reportInfeasibility(f);
        }
        passed += term(j);
    }
}

} // namespace tightening

void LinearIntervalAnalysis(std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= Cons.size())
        return;
    tightening::BoxTightening box(nullptr);
    tightening::LinearPhase(box).LinearIntervalAnalysis(i);
}

} // namespace varnix
