#pragma once
// Bound tightening (module modShrinkBox): the Variables Workshop's action "tighten current
// bounds on all variables" narrows every variable's temporary bounds in four phases behind one
// progress window, with the main window minimised:
//   1  interval reasoning on the linear constraints (their coefficients, the box, the sides);
//   2  sampling of the nonlinear constraints: each keeps the bounding box of its satisfying
//      samples, and the intersection of those boxes becomes the new box;
//   3  a feasible nucleus: a nonlinear constraint that phase 2 never saw satisfied may get its
//      variables clipped to the largest box around zero (scales 1 to 10000) where it can be met;
//   4  cutting the ends of ranges: from the widest range down, slices of 30 % (90 % of a range
//      above 1E+9) are cut off an end while sampling finds some constraint of the variable that
//      no point of the slice satisfies.
// Phases 2 to 4 are empirical: they prove nothing. Only TempLwrBnd and TempUprBnd change.
//
//   TightenCurrentBoundsOnAllVariables()   the whole action (the workshop's action 6): the
//                  message "This action cannot be used: there are no constraints." when the
//                  model has none; refused while the program is busy; otherwise ShrinkBox,
//                  CutEndsOfRanges and the workshop's follow-up (variables_workshop::
//                  ShowTightenedVariables). The main window is restored and no progress window
//                  is left loaded on every way out.
//   ShrinkBox()         phases 1 to 3; leaves the progress window open and the main window
//                       minimised for CutEndsOfRanges
//   CutEndsOfRanges()   phase 4; then restores the main window and closes the progress window.
//                       Without a run opened by ShrinkBox it opens its own (refused while the
//                       program is busy), so phase 4 can also run alone.
//
// The routines of one constraint or variable, also usable on their own (each then reads the
// settings as they stand and never stops):
//   LinearIntervalAnalysis(i)     phase 1 on linear constraint i
//   FindFeasibleNucleus(i)        phase 3 on constraint i
//   TryCutRangeEnd(v, side, cut)  one trial of phase 4: true when the slice beyond `cut`
//                                 (side c_Upper: [cut, U]; c_Lower: [L, cut]) was cut off
//   ConstraintSatisfied(i, point) RhsLow - EqualityLimit <= value <= RhsHigh + EqualityLimit;
//                                 false when the evaluation fails
//   SnapDiscreteInBounds(point)   every coordinate by its variable's type and temporary bounds
//
// Stop (the progress window's button) is read after every constraint of phases 1 to 3, before
// every variable and every upper-end trial of phase 4, and inside every sampling loop (events
// are pumped there at most every ~25 ms). A Stop inside a phase-2 constraint drops that
// constraint's samples and still commits the others; inside a phase-3 constraint that
// constraint changes nothing; inside a phase-4 trial that trial and every later one cut
// nothing.
//
// Random numbers come from platform::Rnd in the order the phases draw them, so a seed fixes the
// result. A candidate bound that is not a finite number changes nothing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace varnix {

void TightenCurrentBoundsOnAllVariables();

void ShrinkBox();
void CutEndsOfRanges();

void LinearIntervalAnalysis(std::int32_t i);
void FindFeasibleNucleus(std::int32_t i);
bool TryCutRangeEnd(std::int32_t v, std::int16_t side, double& cut);
bool ConstraintSatisfied(std::int32_t i, std::span<const double> point);
void SnapDiscreteInBounds(std::span<double> point);

// The captions of the four phases.
inline constexpr const char* kPhase1Caption = "Tighten bounds (1 of 4): linear constraints interval analysis.";
inline constexpr const char* kPhase2Caption = "Tighten bounds (2 of 4): nonlinear constraints interval analysis.";
inline constexpr const char* kPhase3Caption = "Tighten bounds (3 of 4): find a feasible nucleus.";
inline constexpr const char* kPhase4Caption = "Tighten bounds (4 of 4): cut ends of ranges.";

// What the phases did, for measurement: random draws, evaluations of functions and of
// gradients, and the function evaluations of each constraint (sized n_con when a phase first
// counts one). Index 0 is phase 1.
struct TighteningPhaseCounts {
    std::int64_t draws = 0;
    std::int64_t evaluations = 0;
    std::int64_t gradients = 0;
    std::vector<std::int64_t> perConstraint;
};
using TighteningCounts = std::array<TighteningPhaseCounts, 4>;
// Counts into `counts` from now on (not owned); nullptr counts nothing.
void SetTighteningCounts(TighteningCounts* counts);

} // namespace varnix
