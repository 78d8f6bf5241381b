#include "analysis/EnclosureWalk.h"

#include "access/Evaluation.h"
#include "core/ModelStore.h"
#include "platform/DoEvents.h"

#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

constexpr double kNoStep = 1e10;        // a box step that no variable limits
constexpr double kNoScore = -1e10;      // the score of a distance that is not positive
constexpr int kMostBisectionTrials = 500;

// Standard normal deviates for `count` entries in pairs by the polar method; put(i, x) writes
// entry i. A pair is drawn again unless 0 < s < 1, and a pair cut short is drawn again when
// the one deviate it gives is 0, so a single entry is never 0.
template <class Put>
void polarDeviates(std::size_t count, UniformSource uniform, Put put)
{
    for (std::size_t i = 0; i < count; i += 2) {
        const bool whole = i + 1 < count;
        double u1 = 0, u2 = 0, s = 0;
        do {
            u1 = 2 * uniform() - 1;
            u2 = 2 * uniform() - 1;
            s = u1 * u1 + u2 * u2;
        } while (!(s > 0 && s < 1) || (!whole && u1 == 0));
        const double f = std::sqrt(-2 * std::log(s) / s);
        put(i, f * u1);
        if (whole)
            put(i + 1, f * u2);
    }
}

// Calls f(v) for every listed variable, or for every variable when there is no list.
template <class F>
void forEachVar(const std::vector<std::int32_t>* vars, std::size_t n, F f)
{
    if (vars) {
        for (std::int32_t v : *vars)
            f(static_cast<std::size_t>(v));
    } else {
        for (std::size_t v = 0; v < n; ++v)
            f(v);
    }
}

double largestMagnitude(const std::vector<double>& d)
{
    double largest = 0;
    for (double x : d)
        largest = std::max(largest, std::fabs(x));
    return largest;
}

double addLog(double s)
{
    return s > 0 ? std::log(s) : kNoScore;
}

// The step from P along sign x d to the box of the temporary bounds and what limits it.
struct BoxStep {
    double step = kNoStep;
    std::int32_t var = 0;
    std::int16_t side = 0;   // 0 lower bound, 1 upper bound
};

// Every variable with a nonzero entry limits the step, however small the entry: one passed
// over would leave its bounds before the step's end whenever it lies nearer to them.
BoxStep boxStep(const RegionRun& run, double sign, const std::vector<std::int32_t>* vars)
{
    BoxStep box;
    const std::vector<double>& P = EnclosurePoint;
    const std::vector<double>& d = run.RandomDir;
    forEachVar(vars, d.size(), [&](std::size_t v) {
        const double dv = sign * d[v];
        if (dv == 0)
            return;
        const bool up = dv > 0;
        const double t = ((up ? run.upper[v] : run.lower[v]) - P[v]) / dv;
        if (t < box.step)
            box = {t, static_cast<std::int32_t>(v), static_cast<std::int16_t>(up ? 1 : 0)};
    });
    return box;
}

// Writes P + t d at the coordinates of constraint `cons` into the run's trial point and checks
// the constraint there.
bool holdsOnLine(RegionRun& run, std::int32_t cons, double t, bool& tight)
{
    const std::vector<double>& P = EnclosurePoint;
    const std::vector<double>& d = run.RandomDir;
    for (std::int32_t v : Cons[static_cast<std::size_t>(cons)].VarList) {
        const auto i = static_cast<std::size_t>(v);
        run.trial[i] = P[i] + t * d[i];
    }
    return CheckEnclosureConstraint(run, cons, run.trial, tight);
}

bool holdsOnLine(RegionRun& run, std::int32_t cons, double t)
{
    bool tight = false;
    return holdsOnLine(run, cons, t, tight);
}

// Flags every position whose constraint fails at the box end P + t d.
void flagCuts(RegionRun& run, std::span<const std::int32_t> constraints, double t, std::uint8_t flag)
{
    const std::vector<double>& P = EnclosurePoint;
    const std::vector<double>& d = run.RandomDir;
    for (std::int32_t v : run.EnclosureVars) {
        const auto i = static_cast<std::size_t>(v);
        run.trial[i] = P[i] + t * d[i];
    }
    bool tight = false;
    for (std::size_t k = 0; k < constraints.size(); ++k)
        if (!CheckEnclosureConstraint(run, constraints[k], run.trial, tight))
            run.cutFlags[k] |= flag;
}

// One end of the chord: the box step, cut back to the first constraint (of those flagged) that
// fails on the way; returns the end's step. With countHits, the hit counters of the positions
// and of the box bound record what stopped the end.
double chordEnd(RegionRun& run, std::span<const std::int32_t> constraints, std::uint8_t flag, const BoxStep& box,
                bool countHits)
{
    const double limit = run.settings.equalityLimit;
    const std::size_t b = static_cast<std::size_t>(box.var) + (box.side == 1 ? run.nVar : 0);
    std::vector<std::int32_t>& list = run.cutList;
    list.clear();
    for (std::size_t k = 0; k < constraints.size(); ++k)
        if (run.cutFlags[k] & flag)
            list.push_back(static_cast<std::int32_t>(k));
    if (list.empty()) {
        if (countHits) {
            --run.BoundMisses[b];
            ++run.BoundHits[b];
        }
        return box.step;
    }
    // Narrow the list to the constraints that fail first.
    double lo = 0, hi = box.step, mid = box.step / 2;
    while (list.size() > 1 && std::fabs(hi - lo) >= limit) {
        run.collected.clear();
        for (std::int32_t k : list)
            if (!holdsOnLine(run, constraints[static_cast<std::size_t>(k)], mid))
                run.collected.push_back(k);
        if (run.collected.empty()) {
            lo = mid;
            mid = (hi + mid) / 2;
            continue;
        }
        list.swap(run.collected);
        if (list.size() == 1)
            break;
        hi = mid;
        mid = (mid + lo) / 2;
    }
    const bool alone = list.size() == 1;
    const auto first = static_cast<std::size_t>(list.front());
    if (countHits)
        for (std::int32_t k : list) {
            --run.ConMisses[static_cast<std::size_t>(k)];
            ++(alone ? run.ConHits : run.ConWeakHits)[static_cast<std::size_t>(k)];
        }
    BisectEnclosureStep(run, constraints[first], lo, mid, hi);
    if (countHits && std::fabs(box.step - mid) < limit) {
        --run.BoundMisses[b];
        ++run.BoundWeakHits[b];
        if (alone) {
            --run.ConHits[first];
            ++run.ConWeakHits[first];
        }
    }
    return mid;
}

// The sampled ranges are compared in the run's compact copies (taken from the variables at the
// first pass); a variable's record, large and slow to reach, is written only where its range
// grew, so the two always agree.
void widenSampledRanges(RegionRun& run)
{
    const double* a = run.EnclosureLineA.data();
    const double* b = run.EnclosureLineB.data();
    if (run.minSampled.size() != run.nVar) {
        run.minSampled.resize(run.nVar);
        run.maxSampled.resize(run.nVar);
        for (std::size_t v = 0; v < run.nVar; ++v) {
            run.minSampled[v] = Vars[v].MinSampled;
            run.maxSampled[v] = Vars[v].MaxSampled;
        }
    }
    for (std::size_t v = 0; v < run.nVar; ++v) {
        double low = run.minSampled[v];
        double high = run.maxSampled[v];
        if (a[v] < low)
            low = a[v];
        if (b[v] < low)
            low = b[v];
        if (a[v] > high)
            high = a[v];
        if (b[v] > high)
            high = b[v];
        if (low != run.minSampled[v])
            Vars[v].MinSampled = run.minSampled[v] = low;
        if (high != run.maxSampled[v])
            Vars[v].MaxSampled = run.maxSampled[v] = high;
    }
}

// The log barrier at P over the enclosure constraints and the bounds that have stopped a chord
// end alone; a failed evaluation adds nothing.
double score(const RegionRun& run)
{
    const std::vector<double>& P = EnclosurePoint;
    double s = 0;
    for (std::size_t k = 0; k < run.EnclosureList.size(); ++k) {
        if (run.ConHits[k] <= 0)
            continue;
        const std::int32_t c = run.EnclosureList[k];
        double w = 0;
        if (EvaluateFunction(c_Const, c, P, w) >= 0)
            continue;
        const FuncData& f = Cons[static_cast<std::size_t>(c)];
        if (f.BoundType == c_LessThan || f.BoundType == c_Interval)
            s += addLog(f.RhsHigh - w);
        if (f.BoundType == c_GreaterThan || f.BoundType == c_Interval)
            s += addLog(w - f.RhsLow);
    }
    for (std::size_t v = 0; v < run.nVar; ++v) {
        if (run.BoundHits[v] > 0)
            s += addLog(P[v] - Vars[v].TempLwrBnd);
        if (run.BoundHits[v + run.nVar] > 0)
            s += addLog(Vars[v].TempUprBnd - P[v]);
    }
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Directions

void RandomDirection(std::span<double> dir, UniformSource uniform)
{
    polarDeviates(dir.size(), uniform, [&](std::size_t i, double x) { dir[i] = x; });
    double squares = 0;
    for (double x : dir)
        squares += x * x;
    const double norm = std::sqrt(squares);
    for (double& x : dir)
        x /= norm;
}

void RandomBoxDirection(const RegionRun& run, std::vector<double>& dir)
{
    dir.resize(run.nVar);
    for (std::size_t v = 0; v < run.nVar; ++v) {
        const double lower = run.lower[v];
        const double range = run.upper[v] - lower;
        const double a = lower + platform::Rnd() * range;
        const double b = lower + platform::Rnd() * range;
        dir[v] = b - a;
    }
}

void RandomScaledDirection(std::vector<double>& dir, std::span<const std::int32_t> vars, UniformSource uniform)
{
    if (dir.size() != Vars.size())
        dir.assign(Vars.size(), 0.0);
    polarDeviates(vars.size(), uniform,
                  [&](std::size_t j, double x) { dir[static_cast<std::size_t>(vars[j])] = x; });
    double squares = 0;
    for (std::int32_t v : vars)
        squares += dir[static_cast<std::size_t>(v)] * dir[static_cast<std::size_t>(v)];
    const double norm = std::sqrt(squares);
    for (std::int32_t v : vars) {
        const VarData& x = Vars[static_cast<std::size_t>(v)];
        double& entry = dir[static_cast<std::size_t>(v)];
        entry = entry / norm * (x.TempUprBnd - x.TempLwrBnd);
    }
}

// ---------------------------------------------------------------------------------------------
// Checks

bool CheckEnclosureConstraint(const RegionRun& run, std::int32_t cons, std::span<const double> point, bool& tight)
{
    tight = false;
    double v = 0;
    if (EvaluateFunction(c_Const, cons, point, v) >= 0)
        return false;
    const FuncData& f = Cons[static_cast<std::size_t>(cons)];
    const double limit = run.settings.equalityLimit;
    const bool nearLow = std::fabs(v - f.RhsLow) < limit;
    const bool nearHigh = std::fabs(f.RhsHigh - v) < limit;
    bool holds = false;
    switch (f.SamplingRole) {
    case c_Enclosure:
        holds = f.RhsLow <= v && v <= f.RhsHigh;
        tight = holds && (nearLow || nearHigh);
        break;
    case c_EnclosureLower:
        holds = v >= f.RhsLow;
        tight = holds && nearLow;
        break;
    case c_EnclosureUpper:
        holds = v <= f.RhsHigh;
        tight = holds && nearHigh;
        break;
    default:
        break;
    }
    return holds;
}

std::int64_t CountUnsatisfiedEnclosure(const RegionRun& run, std::span<const double> point)
{
    std::int64_t count = 0;
    bool tight = false;
    for (std::int32_t c : run.EnclosureList)
        if (!CheckEnclosureConstraint(run, c, point, tight))
            ++count;
    return count;
}

void BisectEnclosureStep(RegionRun& run, std::int32_t cons, double& lo, double& step, double& hi)
{
    const double limit = run.settings.equalityLimit;
    for (int trials = 1;; ++trials) {
        bool tight = false;
        if (holdsOnLine(run, cons, step, tight)) {
            if (std::fabs(hi - lo) < limit || tight)
                return;
            lo = step;
            step = (step + hi) / 2;
        } else {
            hi = step;
            step = (lo + step) / 2;
        }
        platform::DoEvents();
        if (run.StopNow() || trials > kMostBisectionTrials) {
            step = lo;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The chord and the pass

void FindChord(RegionRun& run, std::span<const std::int32_t> constraints, const std::vector<std::int32_t>* vars,
               bool countHits)
{
    const std::vector<double>& d = run.RandomDir;
    const BoxStep forward = boxStep(run, 1, vars);
    BoxStep backward = boxStep(run, -1, vars);
    backward.step = -backward.step;

    run.cutFlags.assign(constraints.size(), 0);
    flagCuts(run, constraints, forward.step, 1);
    flagCuts(run, constraints, backward.step, 2);

    const std::vector<double>& P = EnclosurePoint;
    const double stepA = chordEnd(run, constraints, 1, forward, countHits);
    forEachVar(vars, run.nVar, [&](std::size_t v) { run.EnclosureLineA[v] = P[v] + stepA * d[v]; });
    const double stepB = chordEnd(run, constraints, 2, backward, countHits);
    forEachVar(vars, run.nVar, [&](std::size_t v) { run.EnclosureLineB[v] = P[v] + stepB * d[v]; });
}

void NextEnclosurePoint(RegionRun& run)
{
    ++run.passes;
    for (std::int64_t& m : run.ConMisses)
        m += 2;
    for (std::int64_t& m : run.BoundMisses)
        m += 2;

    if (static_cast<float>(platform::Rnd()) > 0.5f)
        RandomDirection(run.RandomDir);
    else
        RandomBoxDirection(run, run.RandomDir);
    if (largestMagnitude(run.RandomDir) < run.settings.equalityLimit)
        RandomDirection(run.RandomDir);

    FindChord(run, run.EnclosureList, nullptr, true);
    widenSampledRanges(run);

    std::vector<double>& P = EnclosurePoint;
    for (std::size_t v = 0; v < run.nVar; ++v)
        P[v] = run.EnclosureLineA[v] + 0.5 * (run.EnclosureLineB[v] - run.EnclosureLineA[v]);
    const double s = score(run);
    if (s > run.CentralScore) {
        run.CentralScore = s;
        run.CentralPoint = P;
    } else {
        P = run.CentralPoint;
    }
}

} // namespace varnix
