/*
 * Carries out the steps a tightening phase strings together: draw coordinates into the shared
 * point, snap them, evaluate a constraint or its gradient there, and test the value. The
 * tolerance, the snap switch and the sample count are copied in the constructor, so changing those
 * settings later does not affect a running object. Once Stop has been seen, nothing here clears it
 * again.
 */
#include "analysis/BoxTightening.h"

#include "access/Evaluation.h"
#include "access/SparseGradient.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/PointSnapping.h"
#include "platform/DoEvents.h"
#include "platform/Random.h"

#include <cmath>

namespace varnix {

namespace {
// Null means nothing is counted. Each object picks up its slot in setPhase, so newly installed
// counts reach it only at its next setPhase call.
TighteningCounts* installedCounts = nullptr;
constexpr std::int64_t kWorkPerLook = 4096;
} // namespace

void SetTighteningCounts(TighteningCounts* counts)
{
    installedCounts = counts;
}

namespace tightening {

BoxTightening::BoxTightening(ProgressRun* progress)
    : point(Vars.size(), 0.0), progress_(progress), equalityLimit_(EqualityLimit), snap_(SnapDiscrete)
{
    // The product is formed in 64 bits: 100000 x 100000 gives 10000000000.
    if (NumLineSegments > 0 && NumPtsPerLine > 0)
        samples_ = static_cast<std::int64_t>(NumLineSegments) * NumPtsPerLine;
    setPhase(0);
}

void BoxTightening::setPhase(int phase)
{
    counts_ = installedCounts ? &(*installedCounts)[static_cast<std::size_t>(phase)] : nullptr;
}

double BoxTightening::drawBetween(double lower, double upper)
{
    const double r = platform::Rnd();
    if (counts_)
        ++counts_->draws;
    // With lower 2, upper 10 and r 0.25 this is 4. If the width overflows while r is 0, the
    // product is no number, which the test below also catches.
    const double x = lower + r * (upper - lower);
    // Ends near the largest doubles overflow the range; the same share of it, taken from both
    // ends, stays finite.
    return std::isfinite(x) ? x : (1 - r) * lower + r * upper;
}

void BoxTightening::takeBounds(std::span<const std::int32_t> vars, std::vector<double>& lower,
                               std::vector<double>& upper)
{
    lower.resize(vars.size());
    upper.resize(vars.size());
    // Entry k belongs to variable vars[k], not to variable k, so drawAll must be given the same
    // list.
    for (std::size_t k = 0; k < vars.size(); ++k) {
        const VarData& var = Vars[static_cast<std::size_t>(vars[k])];
        lower[k] = var.TempLwrBnd;
        upper[k] = var.TempUprBnd;
    }
}

void BoxTightening::drawAll(std::span<const std::int32_t> vars, const std::vector<double>& lower,
                            const std::vector<double>& upper)
{
    for (std::size_t k = 0; k < vars.size(); ++k)
        point[static_cast<std::size_t>(vars[k])] = drawBetween(lower[k], upper[k]);
}

void BoxTightening::snap(const std::vector<std::int32_t>& vars)
{
    if (!snap_)
        return;
    for (std::int32_t v : vars) {
        const VarData& var = Vars[static_cast<std::size_t>(v)];
        double& x = point[static_cast<std::size_t>(v)];
        // Reads the variable's current temporary bounds, not the copies made by takeBounds.
        x = SnapCoordinate(var.VarType, var.TempLwrBnd, var.TempUprBnd, x);
    }
}

bool BoxTightening::evaluate(std::int32_t i, double& value)
{
    if (counts_) {
        ++counts_->evaluations;
        // Grown at the first evaluation counted in a phase; existing counts are kept.
        if (counts_->perConstraint.size() < Cons.size())
            counts_->perConstraint.resize(Cons.size(), 0);
        ++counts_->perConstraint[static_cast<std::size_t>(i)];
    }
    // A negative status means success.
    return EvaluateFunction(c_Const, i, point, value) < 0;
}

bool BoxTightening::gradient(std::int32_t i, std::vector<double>& entries)
{
    if (counts_)
        ++counts_->gradients;
    return EvaluateSparseGradient(c_Const, i, point, entries) < 0;
}

bool BoxTightening::satisfies(const FuncData& f, double value) const
{
    // The tolerance widens inequalities as well as equalities. A value that is no number fails the
    // comparisons and counts as violated.
    return f.RhsLow - equalityLimit_ <= value && value <= f.RhsHigh + equalityLimit_;
}

bool BoxTightening::step(float value)
{
    if (progress_ && progress_->step(value))
        stopped_ = true;
    return stopped_;
}

bool BoxTightening::poll(std::int64_t work)
{
    if (!progress_)
        return false;
    work_ += work;
    // With 1000 units per call, the fifth call reaches 5000 and looks; the calls between only
    // repeat what is already known.
    if (work_ < kWorkPerLook)
        return stopped_;
    work_ = 0;
    return yieldAndLook();
}

bool BoxTightening::yieldAndLook()
{
    if (!progress_)
        return false;
    // Pumped first, so that a waiting click on Stop is handled before the flag is read.
    platform::DoEvents();
    if (progress_->stopRequested())
        stopped_ = true;
    return stopped_;
}

} // namespace tightening
} // namespace varnix
