// Phase 4 of the bound tightening: a slice is cut off an end of a variable's range when
// sampling shows that some constraint of the variable cannot be met anywhere in it.
#include "analysis/ShrinkBoxPhases.h"

#include <algorithm>
#include <cmath>

namespace varnix::tightening {

namespace {

// The share of the range a trial cuts off.
double cutFraction(const VarData& x)
{
    return x.TempUprBnd - x.TempLwrBnd <= 1e9 ? 0.3 : 0.9;
}

// Moves one bound of a variable for a trial and puts it back on every way out.
class MovedBound {
public:
    MovedBound(double& bound, double to) : bound_(bound), saved_(bound) { bound_ = to; }
    ~MovedBound() { bound_ = saved_; }
    MovedBound(const MovedBound&) = delete;
    MovedBound& operator=(const MovedBound&) = delete;

private:
    double& bound_;
    double saved_;
};

} // namespace

CutPhase::CutPhase(BoxTightening& box) : box_(box)
{
    if (box_.openCount.size() < Vars.size())
        box_.openCount.assign(Vars.size(), 0);
}

void CutPhase::cutEnds(std::int32_t v)
{
    VarData& x = Vars[static_cast<std::size_t>(v)];
    const bool integer = x.VarType == c_Integer;
    for (double f = cutFraction(x);; f = cutFraction(x)) {
        double cut = x.TempLwrBnd + (x.TempUprBnd - x.TempLwrBnd) * (1 - f);
        if (!(x.TempUprBnd - cut > 1) || box_.yieldAndLook())
            break;
        if (integer) {
            if (std::floor(cut) - x.TempLwrBnd < 1)
                break;
            cut = std::floor(cut);
        }
        if (!TryCutRangeEnd(v, c_Upper, cut))
            break;
    }
    for (double f = cutFraction(x);; f = cutFraction(x)) {
        double cut = x.TempLwrBnd + (x.TempUprBnd - x.TempLwrBnd) * f;
        if (!(cut - x.TempLwrBnd > 1))
            break;
        if (integer) {
            const double c = std::ceil(cut);
            if (x.TempUprBnd - c < 1)
                break;
            cut = c;
        }
        if (!TryCutRangeEnd(v, c_Lower, cut))
            break;
    }
}

bool CutPhase::TryCutRangeEnd(std::int32_t v, std::int16_t side, double& cut)
{
    if (side != c_Lower && side != c_Upper)
        return false;
    VarData& x = Vars[static_cast<std::size_t>(v)];
    if (x.VarType == c_Integer) {
        cut = std::trunc(cut);
        if (side == c_Upper ? cut - x.TempLwrBnd < 1 : x.TempUprBnd - cut < 1)
            return false;
    }
    const double e = box_.equalityLimit();
    if (x.VarType == c_Binary || !(x.TempLwrBnd + e < cut && cut < x.TempUprBnd - e) || box_.stopSeen())
        return false;
    openConstraintsOf(v);
    if (open_.empty())
        return false;
    bool cutIt = false;
    {
        // The variable is drawn only in the slice while the trial samples.
        MovedBound slice(side == c_Upper ? x.TempLwrBnd : x.TempUprBnd, cut);
        cutIt = someConstraintStaysOpen();
    }
    clearCounts();
    if (!cutIt || box_.stopSeen())
        return false;
    (side == c_Upper ? x.TempUprBnd : x.TempLwrBnd) = cut;
    return true;
}

// The constraints of v that take part in sampling, in ConList order, each counted for its
// variables; the variables to draw are those with a count, in increasing index order.
void CutPhase::openConstraintsOf(std::int32_t v)
{
    open_.clear();
    sides_.clear();
    vars_.clear();
    varsStale_ = false;
    for (std::int32_t c : Vars[static_cast<std::size_t>(v)].ConList) {
        if (Cons[static_cast<std::size_t>(c)].SamplingRole == c_Ignore)
            continue;
        open_.push_back(c);
        sides_.push_back(0);
        for (std::int32_t w : Cons[static_cast<std::size_t>(c)].VarList)
            if (box_.openCount[static_cast<std::size_t>(w)]++ == 0)
                vars_.push_back(w);
    }
    std::sort(vars_.begin(), vars_.end());
}

bool CutPhase::someConstraintStaysOpen()
{
    // The bounds, with the slice's in place, hold through the trial.
    BoxTightening::takeBounds(vars_, lower_, upper_);
    for (std::int64_t s = 0; s < box_.samples(); ++s) {
        dropUnusedVariables();
        box_.drawAll(vars_, lower_, upper_);
        box_.snap(vars_);
        std::int64_t work = static_cast<std::int64_t>(vars_.size());
        std::size_t kept = 0;
        for (std::size_t o = 0; o < open_.size(); ++o) {
            const std::int32_t c = open_[o];
            const FuncData& f = Cons[static_cast<std::size_t>(c)];
            work += f.NumVars;
            double value = 0;
            const bool evaluated = box_.evaluate(c, value);
            bool closed = evaluated && box_.satisfies(f, value);
            if (!closed && evaluated && f.BoundType == c_Equality) {
                sides_[o] |= value - f.RhsLow < 0 ? 1 : 2;
                closed = sides_[o] == 3;
            }
            if (closed) {
                closeConstraint(c);
                continue;
            }
            open_[kept] = c;
            sides_[kept] = sides_[o];
            ++kept;
        }
        open_.resize(kept);
        sides_.resize(kept);
        if (open_.empty() || box_.poll(work))
            return false;
    }
    return box_.samples() > 0;
}

void CutPhase::closeConstraint(std::int32_t c)
{
    for (std::int32_t w : Cons[static_cast<std::size_t>(c)].VarList)
        if (--box_.openCount[static_cast<std::size_t>(w)] == 0)
            varsStale_ = true;
}

// The list made anew: the variables still held by an open constraint, with their bounds,
// order kept.
void CutPhase::dropUnusedVariables()
{
    if (!varsStale_)
        return;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < vars_.size(); ++k) {
        if (box_.openCount[static_cast<std::size_t>(vars_[k])] == 0)
            continue;
        vars_[kept] = vars_[k];
        lower_[kept] = lower_[k];
        upper_[kept] = upper_[k];
        ++kept;
    }
    vars_.resize(kept);
    lower_.resize(kept);
    upper_.resize(kept);
    varsStale_ = false;
}

void CutPhase::clearCounts()
{
    for (std::int32_t w : vars_)
        box_.openCount[static_cast<std::size_t>(w)] = 0;
    vars_.clear();
}

} // namespace varnix::tightening

namespace varnix {

bool TryCutRangeEnd(std::int32_t v, std::int16_t side, double& cut)
{
    if (v < 0 || static_cast<std::size_t>(v) >= Vars.size())
        return false;
    tightening::BoxTightening box(nullptr);
    return tightening::CutPhase(box).TryCutRangeEnd(v, side, cut);
}

} // namespace varnix
