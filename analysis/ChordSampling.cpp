#include "analysis/ChordSampling.h"

#include "access/Evaluation.h"
#include "analysis/EmpiricalOptimum.h"
#include "analysis/PointSnapping.h"
#include "core/ModelStore.h"
#include "platform/Random.h"

#include <cmath>

namespace varnix {

namespace {

constexpr double kLongestPiece = 1e10;
// How many functions ahead of the one evaluated its data are fetched.
constexpr std::size_t kAhead = 32;

// Asks for what list position j reads and counts, so that it arrives while the functions before
// it are evaluated: the coordinates of `point` it is evaluated at (the evaluations wait mostly
// for them), and its rule and counters. A pass over the list walks a dozen arrays of one entry
// per function, more than the processor follows by itself.
void fetchAhead(const RegionRun& run, std::size_t j, const double* point, bool interior)
{
    if (j >= run.RegionFuncList.size())
        return;
    for (std::size_t e = run.varStart[j]; e < run.varStart[j + 1]; ++e)
        __builtin_prefetch(point + run.funcVars[e]);
    if (interior) {
        __builtin_prefetch(&run.value1[j]);
        __builtin_prefetch(&run.value2[j]);
        for (const std::vector<std::int64_t>* counts : {&run.RegionStrongNeg, &run.RegionSlightNeg, &run.RegionNearZero,
                                                        &run.RegionSlightPos, &run.RegionStrongPos})
            __builtin_prefetch(counts->data() + j, 1);
    }
    if (j >= run.RegionCounterMap.size())
        return;
    __builtin_prefetch(&run.sampleRules[j]);
    const std::int32_t m = run.RegionCounterMap[j];
    if (m > 0) {
        __builtin_prefetch(&run.RegionSatisfied[static_cast<std::size_t>(m - 1)], 1);
        __builtin_prefetch(&run.RegionViolated[static_cast<std::size_t>(m - 1)], 1);
    } else if (m < 0) {
        const auto k = static_cast<std::size_t>(-m - 1);
        __builtin_prefetch(&run.RegionEqWithin[k], 1);
        __builtin_prefetch(&run.RegionEqBelow[k], 1);
        __builtin_prefetch(&run.RegionEqAbove[k], 1);
    }
}

// The value of list position j at the point; false when it is not usable (a failed evaluation,
// or a magnitude beyond 1E+10 or no number).
bool usableValue(const RegionRun& run, std::size_t j, std::span<const double> point, double& value)
{
    const bool constraint = j < static_cast<std::size_t>(run.NumRegionCons);
    const std::int16_t status = EvaluateFunction(constraint ? c_Const : c_Obj, run.RegionFuncList[j], point, value);
    return status < 0 && std::fabs(value) <= kInfinity;
}

void countEvaluationError(RegionRun& run, std::size_t j)
{
    const std::int32_t m = run.RegionCounterMap[j];
    if (m > 0)
        ++run.RegionIneqErrors[static_cast<std::size_t>(m - 1)];
    else if (m < 0)
        ++run.RegionEqErrors[static_cast<std::size_t>(-m - 1)];
}

// One effectiveness sample (RecordConstraintSample). The counters are counted without a branch
// on the value, which the processor cannot predict (a wrong guess would also drop the fetches
// of the functions after it): each adds 1 or 0, rather than one chosen through a table of
// pointers, which the processor would wait for. The rule of a position is the same at every
// sample, so the branches on it are foreseen.
inline void recordSample(RegionRun& run, std::size_t j, double value)
{
    using Rule = RegionRun::SampleRule;
    const Rule& rule = run.sampleRules[j];
    if (rule.test == Rule::NotCounted)
        return;
    const std::int32_t m = run.RegionCounterMap[j];
    if (rule.test == Rule::EqualityBand) {
        const auto k = static_cast<std::size_t>(-m - 1);
        const double e = run.settings.equalityLimit;
        const bool within = (rule.lo - e <= value) & (value <= rule.hi + e);
        const bool below = !within & (value < rule.lo);
        run.RegionEqWithin[k] += within;
        run.RegionEqBelow[k] += below;
        run.RegionEqAbove[k] += !within & !below;
        return;
    }
    const auto k = static_cast<std::size_t>(m - 1);
    bool satisfied = false;
    switch (rule.test) {
    case Rule::UpperSide: satisfied = value <= rule.hi; break;
    case Rule::LowerSide: satisfied = value >= rule.lo; break;
    default: satisfied = (rule.lo <= value) & (value <= rule.hi); break;
    }
    run.RegionSatisfied[k] += satisfied;
    run.RegionViolated[k] += !satisfied;
}

// The effectiveness sample of listed constraint j whose value at the unsnapped point is
// `value`: with its snap flag set, the value at the snapped point instead.
inline void sampleConstraint(RegionRun& run, std::size_t j, double value)
{
    if (!run.snapFlags[j]) {
        recordSample(run, j, value);
        return;
    }
    double snappedValue = 0;
    if (usableValue(run, j, run.snapped, snappedValue)) {
        recordSample(run, j, snappedValue);
    } else {
        ++run.RegionMathErrors[j];
        countEvaluationError(run, j);
    }
}

// A usable value of list position j at a sample point: an effectiveness sample of a
// constraint, a candidate best value of an objective.
void takeSample(RegionRun& run, std::size_t j, double value, std::span<const double> point)
{
    if (j < static_cast<std::size_t>(run.NumRegionCons))
        sampleConstraint(run, j, value);
    else
        UpdateEmpiricalOptimum(run.RegionFuncList[j], value, point);
}

void sampleEnd(RegionRun& run, const std::vector<double>& point, std::vector<double>& values)
{
    for (std::size_t j = 0; j < run.RegionFuncList.size(); ++j) {
        fetchAhead(run, j + kAhead, point.data(), false);
        if (!run.valid[j])
            continue;
        if (!usableValue(run, j, point, values[j])) {
            run.valid[j] = false;
            continue;
        }
        takeSample(run, j, values[j], point);
    }
}

// The first band that holds the deviation, in this order: below -AlmostLimit strongly negative,
// below -EqualityLimit slightly negative, up to EqualityLimit near zero, up to AlmostLimit
// slightly positive, else strongly positive; chosen without a branch on the value (see
// recordSample).
void countDeviation(RegionRun& run, std::size_t j, double dev)
{
    const double almost = run.settings.almostLimit;
    const double equality = run.settings.equalityLimit;
    const bool strongNeg = dev < -almost;
    const bool slightNeg = !strongNeg & (dev < -equality);
    const bool nearZero = !strongNeg & !slightNeg & (dev <= equality);
    const bool slightPos = !strongNeg & !slightNeg & !nearZero & (dev <= almost);
    run.RegionStrongNeg[j] += strongNeg;
    run.RegionSlightNeg[j] += slightNeg;
    run.RegionNearZero[j] += nearZero;
    run.RegionSlightPos[j] += slightPos;
    run.RegionStrongPos[j] += !strongNeg & !slightNeg & !nearZero & !slightPos;
}

void sampleInterior(RegionRun& run, double t)
{
    const bool snap = run.settings.snapDiscrete;
    for (std::size_t v = 0; v < run.nVar; ++v)
        run.interior[v] = run.point1[v] + t * (run.point2[v] - run.point1[v]);
    if (snap)
        SnapPoint(run.interior, run.snapped);
    for (std::size_t j = 0; j < run.RegionFuncList.size(); ++j) {
        fetchAhead(run, j + kAhead, run.interior.data(), true);
        if (!run.valid[j])
            continue;
        double value = 0;
        if (!usableValue(run, j, run.interior, value)) {
            ++run.RegionMathErrors[j];
            if (j < static_cast<std::size_t>(run.NumRegionCons) && !run.snapFlags[j])
                countEvaluationError(run, j);
            continue;
        }
        countDeviation(run, j, run.value1[j] + t * (run.value2[j] - run.value1[j]) - value);
        takeSample(run, j, value, run.interior);
    }
}

// Sizes the points and per-function arrays once, and sets the valid and snap flags.
void prepare(RegionRun& run)
{
    const std::size_t count = run.RegionFuncList.size();
    if (run.point1.size() != run.nVar) {
        run.point1.assign(run.nVar, 0.0);
        run.point2.assign(run.nVar, 0.0);
        run.interior.assign(run.nVar, 0.0);
        run.snapped.assign(run.settings.snapDiscrete ? run.nVar : 0, 0.0);
    }
    if (run.snapFlags.size() != count) {
        run.value1.assign(count, 0.0);
        run.value2.assign(count, 0.0);
        run.snapFlags.assign(count, false);
        for (std::size_t j = 0; j < static_cast<std::size_t>(run.NumRegionCons); ++j) {
            const FuncData& f = Cons[static_cast<std::size_t>(run.RegionFuncList[j])];
            run.snapFlags[j] = run.settings.snapDiscrete && f.NumInt + f.NumBin >= 1;
        }
    }
    run.valid.assign(count, true);
    if (run.varStart.size() != count + 1) {
        run.varStart.assign(1, 0);
        run.funcVars.clear();
        for (std::size_t j = 0; j < count; ++j) {
            const std::vector<FuncData>& records = j < static_cast<std::size_t>(run.NumRegionCons) ? Cons : Objs;
            const FuncData& f = records[static_cast<std::size_t>(run.RegionFuncList[j])];
            run.funcVars.insert(run.funcVars.end(), f.VarList.begin(), f.VarList.end());
            run.varStart.push_back(run.funcVars.size());
        }
    }
}

} // namespace

void SampleEnclosureLine(RegionRun& run)
{
    if (run.RegionFuncList.empty())
        return;
    prepare(run);
    const double r1 = platform::Rnd();
    const double r2 = platform::Rnd();
    const double* a = run.EnclosureLineA.data();
    const double* b = run.EnclosureLineB.data();
    double squares = 0;
    for (std::size_t v = 0; v < run.nVar; ++v) {
        const double d = b[v] - a[v];
        squares += d * d;
        run.point1[v] = a[v] + r1 * d;
        run.point2[v] = a[v] + r2 * d;
    }
    if (!(std::fabs(r1 - r2) * std::sqrt(squares) <= kLongestPiece))
        return;

    const bool snap = run.settings.snapDiscrete;
    if (snap)
        SnapPoint(run.point1, run.snapped);
    sampleEnd(run, run.point1, run.value1);
    if (snap)
        SnapPoint(run.point2, run.snapped);
    sampleEnd(run, run.point2, run.value2);

    const double h = 1.0 / (static_cast<double>(run.settings.numPtsPerLine) + 1.0);
    for (std::int32_t i = 1; i <= run.settings.numPtsPerLine; ++i)
        sampleInterior(run, i * h);
}

void RecordConstraintSample(RegionRun& run, std::int32_t j, double value)
{
    recordSample(run, static_cast<std::size_t>(j), value);
}

RegionRun::SampleRule SampleRuleFor(const FuncData& f, std::int32_t m)
{
    using Rule = RegionRun::SampleRule;
    Rule rule{f.RhsLow, f.RhsHigh, Rule::BothSides};
    if (m == 0)
        rule.test = Rule::NotCounted;
    else if (m < 0)
        rule.test = Rule::EqualityBand;
    else if (f.BoundType == c_Interval && f.SamplingRole == c_EnclosureLower)
        rule.test = Rule::UpperSide;   // the lower side belongs to the enclosure
    else if (f.BoundType == c_Interval && f.SamplingRole == c_EnclosureUpper)
        rule.test = Rule::LowerSide;
    return rule;
}

} // namespace varnix
