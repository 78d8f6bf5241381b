/*
 * Runs the region analysis on the model's global records, with a RegionRun carrying the lists,
 * counters and walk from step to step. AnalyzeRegion turns away a busy program and calls analyze,
 * which lists the enclosure, finds a start point, sets up the counters, makes the passes and turns
 * the counts into classes and texts. The order matters: the lists size the counters before any
 * pass, and startResults resets the sampled ranges that the passes widen.
 */
#include "analysis/RegionAnalysis.h"

#include "analysis/ChordSampling.h"
#include "analysis/Classification.h"
#include "analysis/EmpiricalOptimum.h"
#include "analysis/EnclosureStartPoint.h"
#include "analysis/EnclosureWalk.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "platform/Prompts.h"

#include <algorithm>

namespace varnix {

namespace {

bool inEnclosure(const FuncData& c)
{
    return c.SamplingRole == c_Enclosure || c.SamplingRole == c_EnclosureLower || c.SamplingRole == c_EnclosureUpper;
}

void warn(const char* text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
}

// The variables of the enclosure constraints, ascending, once each.
std::vector<std::int32_t> enclosureVariables(const RegionRun& run)
{
    // The flags drop repeats across constraints, and the sort below restores index order: lists
    // {3, 1} and {1, 0} gather 3, 1, 0 and end as 0, 1, 3.
    std::vector<bool> seen(run.nVar, false);
    std::vector<std::int32_t> vars;
    for (std::int32_t c : run.EnclosureList)
        for (std::int32_t v : Cons[static_cast<std::size_t>(c)].VarList)
            if (!seen[static_cast<std::size_t>(v)]) {
                seen[static_cast<std::size_t>(v)] = true;
                vars.push_back(v);
            }
    std::sort(vars.begin(), vars.end());
    return vars;
}

// What a run writes before its passes (the fields it will fill, from their starting values).
void startResults(RegionRun& run)
{
    for (FuncData& o : Objs)
        o.StatText = BestValueStartText(o.BoundType);
    for (VarData& x : Vars) {
        // The range starts crossed so that the first chord ends replace both limits: with bounds
        // [0, 10] it starts as minimum 10, maximum 0, and ends at 3 and 7 make it [3, 7].
        x.MinSampled = x.TempUprBnd;
        x.MaxSampled = x.TempLwrBnd;
    }
    for (FuncData& c : Cons) {
        if (c.SamplingRole == c_Enclosure) {
            c.StatText = "n.a.";
        } else if (c.SamplingRole == c_Analyze) {
            c.Redundancy = c_NotApplicable;
        } else if (c.SamplingRole == c_Ignore) {
            c.StatText = CodeText(c_Unknown);
            c.EmpShape = c_Unknown;
            c.Redundancy = c_Unknown;
            c.EmpEffect = c_Unknown;
        }
        // Zeroed for every role, because writeResults fills the surface of enclosure constraints
        // only and an analysed one would otherwise keep an earlier run's value.
        c.Surface = 0;
    }
    for (VarData& x : Vars) {
        x.LwrBndRedund = c_Unknown;
        x.UprBndRedund = c_Unknown;
        x.LwrBndSurface = 0;
        x.UprBndSurface = 0;
    }
    run.CentralScore = -1e10;
    // Copied before the passes, since EnclosurePoint is the walk's own point and moves with it.
    run.CentralPoint = EnclosurePoint;
}

void makePasses(RegionRun& run, std::int64_t passes)
{
    // Progress is stepped before the pass, so a stop at r leaves r - 1 passes made. The loop then
    // ends normally and the caller still writes results from the counts gathered so far.
    for (std::int64_t r = 1; r <= passes; ++r) {
        if (run.progress->step(static_cast<float>(r)))
            break;
        NextEnclosurePoint(run);
        SampleEnclosureLine(run);
    }
}

// List position j serves constraints and objectives alike. The slight counts go in positive first,
// the strong ones negative first; all share one type, so a swapped pair would compile unnoticed.
std::int16_t shapeOf(const RegionRun& run, std::size_t j)
{
    return ClassifyShape(run.RegionStrongNeg[j], run.RegionStrongPos[j], run.RegionSlightPos[j], run.RegionSlightNeg[j],
                         run.RegionNearZero[j], run.RegionMathErrors[j]);
}

void writeResults(const RegionRun& run, std::int64_t passes)
{
    // Each pass has two chord ends. The divisor uses the planned passes, so 30 stops in a run
    // planned at 100 passes give 30 / 200 = 0.15 even if it was stopped early.
    const double chordEnds = 2.0 * static_cast<double>(passes);
    for (std::size_t k = 0; k < run.EnclosureList.size(); ++k) {
        FuncData& c = Cons[static_cast<std::size_t>(run.EnclosureList[k])];
        c.Redundancy = RedundancyClass(run.ConHits[k], run.ConWeakHits[k], run.ConMisses[k]);
        c.Surface = static_cast<double>(run.ConHits[k] + run.ConWeakHits[k]) / chordEnds;
        if (c.BoundType == c_LessThan || c.BoundType == c_GreaterThan)
            c.StatText = CodeText(c_NotApplicable);
    }
    for (std::size_t v = 0; v < run.nVar; ++v) {
        VarData& x = Vars[v];
        const std::size_t u = v + run.nVar;
        x.LwrBndRedund = RedundancyClass(run.BoundHits[v], run.BoundWeakHits[v], run.BoundMisses[v]);
        x.LwrBndSurface = static_cast<double>(run.BoundHits[v] + run.BoundWeakHits[v]) / chordEnds;
        x.UprBndRedund = RedundancyClass(run.BoundHits[u], run.BoundWeakHits[u], run.BoundMisses[u]);
        x.UprBndSurface = static_cast<double>(run.BoundHits[u] + run.BoundWeakHits[u]) / chordEnds;
        // Without a pass the crossed starting values would read as swapped bounds.
        if (run.passes == 0) {
            x.MinSampled = x.TempLwrBnd;
            x.MaxSampled = x.TempUprBnd;
        }
    }
    const auto listedCons = static_cast<std::size_t>(run.NumRegionCons);
    for (std::size_t j = 0; j < listedCons; ++j) {
        FuncData& c = Cons[static_cast<std::size_t>(run.RegionFuncList[j])];
        c.EmpShape = shapeOf(run, j);
        c.EmpEffect = RegionEffect(c.EmpShape, c.BoundType);
        const std::int32_t m = run.RegionCounterMap[j];
        // The sign picks the counter group and the size the slot: -2 reads equality slot 1, +3
        // reads inequality slot 2. At 0 the text set earlier stays. The group that does not apply
        // is passed as zeros.
        if (m < 0) {
            const auto k = static_cast<std::size_t>(-m - 1);
            c.StatText = EffectivenessText(c.BoundType, 0, 0, run.RegionEqErrors[k], run.RegionEqWithin[k],
                                           run.RegionEqBelow[k], run.RegionEqAbove[k]);
        } else if (m > 0) {
            const auto k = static_cast<std::size_t>(m - 1);
            c.StatText = EffectivenessText(c.BoundType, run.RegionSatisfied[k], run.RegionViolated[k],
                                           run.RegionIneqErrors[k], 0, 0, 0);
        }
    }
    // Only the position tells the kind of an entry: from listedCons on, the stored numbers index
    // Objs, and the same numbers may occur earlier as constraint indexes.
    for (std::size_t j = listedCons; j < run.RegionFuncList.size(); ++j) {
        FuncData& o = Objs[static_cast<std::size_t>(run.RegionFuncList[j])];
        o.EmpShape = shapeOf(run, j);
        o.EmpEffect = OptimumEffect(o.EmpShape, o.BoundType);
    }
}

// The run from the enclosure to the results; false when it was aborted before the passes.
bool analyze(RegionRun& run)
{
    run.NumEnclosureCons = BuildEnclosureList(run);
    if (run.NumEnclosureCons == 0)
        return false;
    if (!FindEnclosureStartPoint(run)) {
        warn("Not able to find a point satisying all of the sampling enclosure constraints.  Analysis aborted. "
             "Try ignoring the most effective enclosure constraints.");
        return false;
    }
    main_window::Minimize();
    main_window::DisableGettingAModel();
    // The count is widened before doubling. With 100 line segments and 60 enclosure constraints,
    // 120 passes are planned.
    const std::int64_t passes = std::max(static_cast<std::int64_t>(run.settings.numLineSegments),
                                         2 * static_cast<std::int64_t>(run.NumEnclosureCons));
    // From here on StopNow asks this window instead of the shared display.
    run.progress.emplace("Analyzing Sampling Enclosure", 1.0f, static_cast<float>(passes));
    run.NumRegionCons = SetupRegionAnalysis(run);
    run.NumRegionObjs = static_cast<std::int32_t>(run.RegionFuncList.size()) - run.NumRegionCons;
    startResults(run);
    // Taken again so that the chords use the same temporary bounds from which startResults has
    // just set the sampled ranges.
    run.TakeBox();
    makePasses(run, passes);
    writeResults(run, passes);
    return true;
}

template <class... Counts>
void zeroCounts(std::size_t size, Counts&... counts)
{
    (counts.assign(size, 0), ...);
}

} // namespace

bool AnalyzeRegion()
{
    if (RefuseWhileBusy())
        return false;
    bool ok = false;
    {
        // The inner block releases the run, with its progress window, and then the busy state
        // before the main window is restored below.
        BusyScope busy("The region analysis is running. Wait until it ends, or press Stop in its progress window.");
        RegionRun run;
        ok = analyze(run);
    }
    // Reached after an abort as well, even one that came before the window was minimised.
    main_window::EnableGettingAModel();
    main_window::RestoreMaximized();
    return ok;
}

// Sizes the hit counters to the list just built, so positions in EnclosureList and in the counters
// must stay in step.
std::int32_t BuildEnclosureList(RegionRun& run)
{
    run.EnclosureList.clear();
    for (std::size_t c = 0; c < Cons.size(); ++c)
        if (inEnclosure(Cons[c]))
            run.EnclosureList.push_back(static_cast<std::int32_t>(c));
    if (run.EnclosureList.empty()) {
        warn("No convex inequalities in sampling enclosure.  Analysis aborted.");
        return 0;
    }
    zeroCounts(run.EnclosureList.size(), run.ConMisses, run.ConWeakHits, run.ConHits);
    zeroCounts(2 * run.nVar, run.BoundMisses, run.BoundWeakHits, run.BoundHits);
    run.EnclosureVars = enclosureVariables(run);
    return static_cast<std::int32_t>(run.EnclosureList.size());
}

std::int32_t SetupRegionAnalysis(RegionRun& run)
{
    run.RegionFuncList.clear();
    run.RegionCounterMap.clear();
    run.sampleRules.clear();
    std::int32_t analysed = 0, equalities = 0, inequalities = 0;
    for (std::size_t c = 0; c < Cons.size(); ++c) {
        const FuncData& f = Cons[c];
        if (f.SamplingRole == c_Ignore)
            continue;
        run.RegionFuncList.push_back(static_cast<std::int32_t>(c));
        std::int32_t m = 0;
        if (f.SamplingRole == c_Analyze) {
            ++analysed;
            // The pre-increment makes numbering start at 1, leaving 0 free for "not counted": an
            // equality, an inequality and another equality get -1, 1, -2.
            m = f.BoundType == c_Equality ? -++equalities : ++inequalities;
        } else if (f.SamplingRole == c_EnclosureLower || f.SamplingRole == c_EnclosureUpper) {
            m = ++inequalities;
        }
        run.RegionCounterMap.push_back(m);
        run.sampleRules.push_back(SampleRuleFor(f, m));
    }
    // Taken before the objectives are appended; sampleRules and RegionCounterMap have entries for
    // these constraints only.
    const auto listedCons = static_cast<std::int32_t>(run.RegionFuncList.size());
    for (std::size_t o = 0; o < Objs.size(); ++o)
        run.RegionFuncList.push_back(static_cast<std::int32_t>(o));
    if (analysed == 0)
        warn("Warning: there are only enclosure constraints for analysis. Proceeding with redundancy analysis only.");
    zeroCounts(run.RegionFuncList.size(), run.RegionStrongNeg, run.RegionStrongPos, run.RegionSlightPos,
               run.RegionSlightNeg, run.RegionNearZero, run.RegionMathErrors);
    zeroCounts(static_cast<std::size_t>(equalities), run.RegionEqWithin, run.RegionEqBelow, run.RegionEqAbove,
               run.RegionEqErrors);
    zeroCounts(static_cast<std::size_t>(inequalities), run.RegionSatisfied, run.RegionViolated, run.RegionIneqErrors);
    return listedCons;
}

std::int16_t RedundancyClass(std::int64_t hits, std::int64_t weakHits, std::int64_t misses)
{
    if (hits + weakHits + misses <= 0)
        return c_ShapeError;
    // One stop made alone outweighs everything else: (1, 0, 99) is necessary, (0, 3, 97) weakly
    // redundant, (0, 0, 100) redundant.
    if (hits > 0)
        return c_Necessary;
    return weakHits > 0 ? c_WeaklyRedundant : c_Redundant;
}

} // namespace varnix
