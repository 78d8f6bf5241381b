#pragma once
// What the phases of one bound tightening share (modShrinkBox inside): the settings of the
// run's start, the one sample point, the random draws, the evaluations and the look at Stop.
//
// The point holds one coordinate per model variable, 0 at first; a phase writes, snaps and
// evaluates only the coordinates of the function in hand, and the others keep whatever earlier
// samples left (a function's value depends on its own variables only). Nothing of length
// n_var is allocated after the start.
#include "analysis/ShrinkBox.h"
#include "core/ModelStore.h"
#include "core/Progress.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnix::tightening {

// Min entries start above every sample and Max entries below.
inline constexpr double kNoSampleMin = 1e10;
inline constexpr double kNoSampleMax = -1e10;

class BoxTightening {
public:
    // `progress` is the run's progress window; nullptr for a routine called on its own, which
    // never stops.
    explicit BoxTightening(ProgressRun* progress);

    // Samples of a phase-2 constraint and of a phase-4 trial: NumLineSegments x NumPtsPerLine,
    // 0 when either is not positive.
    std::int64_t samples() const { return samples_; }
    double equalityLimit() const { return equalityLimit_; }

    // The phase whose draws and evaluations are counted (0 to 3).
    void setPhase(int phase);

    // The temporary bounds of the listed variables, one entry each in `lower` and `upper`: the
    // draws of many samples read them there, not from the variables' large records.
    static void takeBounds(std::span<const std::int32_t> vars, std::vector<double>& lower, std::vector<double>& upper);
    // Each listed variable, in list order, drawn into the point between its entries of `lower`
    // and `upper` (drawBetween).
    void drawAll(std::span<const std::int32_t> vars, const std::vector<double>& lower, const std::vector<double>& upper);
    // lower + r x (upper - lower) with r = Rnd(); never an infinite number for finite ends.
    double drawBetween(double lower, double upper);
    // With SnapDiscrete on at the start: the listed coordinates by their variables' types and
    // temporary bounds.
    void snap(const std::vector<std::int32_t>& vars);
    // Constraint i at the point; false when the evaluation failed.
    bool evaluate(std::int32_t i, double& value);
    // The gradient entries of constraint i (one per VarList entry) at the point.
    bool gradient(std::int32_t i, std::vector<double>& entries);
    // RhsLow - tolerance <= value <= RhsHigh + tolerance.
    bool satisfies(const FuncData& f, double value) const;

    // Sets the bar, yields and reads Stop (a step of a phase).
    bool step(float value);
    // Counts `work` (coordinates drawn, nonzeros evaluated); about every 4096 units the events
    // are pumped and Stop is read. True once Stop has been seen.
    bool poll(std::int64_t work);
    // Yields to the event loop and reads Stop.
    bool yieldAndLook();
    // Whether Stop has been seen so far (no new look).
    bool stopSeen() const { return stopped_; }

    ProgressRun* progress() const { return progress_; }

    std::vector<double> point;
    // A count per model variable for phase 4's trials, all 0 between trials.
    std::vector<std::int32_t> openCount;

private:
    ProgressRun* progress_;
    std::int64_t samples_ = 0;
    double equalityLimit_ = 0;
    bool snap_ = false;
    bool stopped_ = false;
    std::int64_t work_ = 0;
    TighteningPhaseCounts* counts_ = nullptr;
};

} // namespace varnix::tightening
