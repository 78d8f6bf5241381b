#pragma once
// What the region analysis in the sampling enclosure shares: the start point it keeps between
// its runs, and the one run object that holds everything else while a run lasts.
//
//   EnclosurePoint        the walk's current point, one coordinate per variable. It outlives a
//                         run: the next run starts from it without a new search.
//   EnclosurePointState   0 no enclosure start point; 1 a point exists but the sampling
//                         enclosure was edited since; 2 the point satisfied the enclosure when
//                         it was stored. 0 at start-up and after every model unload, so the
//                         next region analysis searches a new start point.
//
// RegionRun: made by AnalyzeRegion and released on every way out of it (tests make their own).
// Indexes are 0-based throughout:
//   position k        a position in EnclosureList (the hit counters ConMisses ... are per
//                     position)
//   bound index b     v for the lower bound of variable v, v + n_var for its upper bound (the
//                     counters BoundMisses ...)
//   list position j   a position in RegionFuncList: the listed constraints first
//                     (NumRegionCons), then every objective (NumRegionObjs); the six shape
//                     counters are per list position
//   RegionCounterMap  per listed constraint: 0 not counted (an enclosure constraint of both
//                     sides), +k counted in the inequality counters at k - 1, -k counted in the
//                     equality counters at k - 1
// Every count is 64-bit: a run may plan 4E+09 passes.
#include "analysis/AnalysisSettings.h"
#include "core/Progress.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varnix {

extern std::int16_t EnclosurePointState;
extern std::vector<double> EnclosurePoint;

struct RegionRun {
    // Takes the settings of the run's start (the sampling dialogs may change them while the
    // run yields) and the box, and sizes the n_var-long working points.
    RegionRun();
    RegionRun(const RegionRun&) = delete;
    RegionRun& operator=(const RegionRun&) = delete;

    SamplingSettings settings;
    std::size_t nVar = 0;

    // The sampling enclosure.
    std::vector<std::int32_t> EnclosureList;   // constraint indexes, ascending
    std::int32_t NumEnclosureCons = 0;
    std::vector<std::int32_t> EnclosureVars;   // variables of the enclosure constraints, ascending, once each
    std::vector<std::int64_t> ConMisses, ConWeakHits, ConHits;
    std::vector<std::int64_t> BoundMisses, BoundWeakHits, BoundHits;

    // The analysed functions and their counters.
    std::vector<std::int32_t> RegionFuncList;
    std::int32_t NumRegionCons = 0;
    std::int32_t NumRegionObjs = 0;
    std::vector<std::int32_t> RegionCounterMap;
    // How each listed constraint's samples are counted (ChordSampling.h), taken from its record
    // when the list is built, so that the sampling reads no record.
    struct SampleRule {
        enum Test : std::uint8_t { NotCounted, EqualityBand, BothSides, UpperSide, LowerSide };
        double lo = 0, hi = 0;   // RhsLow, RhsHigh
        Test test = NotCounted;
    };
    std::vector<SampleRule> sampleRules;
    std::vector<std::int64_t> RegionSatisfied, RegionViolated, RegionIneqErrors;
    std::vector<std::int64_t> RegionEqWithin, RegionEqBelow, RegionEqAbove, RegionEqErrors;
    std::vector<std::int64_t> RegionStrongNeg, RegionStrongPos, RegionSlightPos, RegionSlightNeg, RegionNearZero,
        RegionMathErrors;

    // The walk.
    // The temporary bounds as the chords read them, in two compact arrays: taken when the run
    // is made and again when the start-point search's chords and the passes begin.
    std::vector<double> lower, upper;
    void TakeBox();
    std::vector<double> RandomDir;
    std::vector<double> EnclosureLineA, EnclosureLineB;
    std::vector<double> CentralPoint;
    double CentralScore = -1e10;
    // Every variable's MinSampled and MaxSampled as the passes widen them, in compact copies
    // taken at the first pass (the records are written where a range grows).
    std::vector<double> minSampled, maxSampled;
    std::int64_t passes = 0;   // passes of the walk made

    // The start-point search: constraint indexes of the enclosure constraints satisfied (in the
    // order found) and not yet satisfied (in EnclosureList order).
    std::vector<std::int32_t> SatisfiedEnclosureList, UnsatisfiedEnclosureList;
    bool debugShown = false;   // the search's debug message was shown

    // The passes' progress window; none before the start point is found.
    std::optional<ProgressRun> progress;
    // StopNow of the shared progress window: the passes' window, or a window some other part
    // loaded; false while none is loaded (loading one would set it false).
    bool StopNow() const;

    // Scratch of the walk and the sampling, kept for the whole run.
    std::vector<double> trial;          // points on the line; a row check writes its row's coordinates only
    std::vector<std::uint8_t> cutFlags;
    std::vector<std::int32_t> cutList, collected;
    std::vector<double> point1, point2, interior, snapped;
    std::vector<double> value1, value2;
    // The variables of each listed function (list position j: funcVars[varStart[j] ...
    // varStart[j + 1]]), to fetch a sample point's coordinates ahead of the evaluations.
    std::vector<std::size_t> varStart;
    std::vector<std::int32_t> funcVars;
    std::vector<bool> valid, snapFlags;
};

} // namespace varnix
