#pragma once
// Bound tightening by constraint consensus (the consensus dialog's Go for "TightenBounds"):
// NumRandomPts consensus searches over all constraints, each from a random start; every
// variable's temporary bounds become the range of the successful end points widened by half its
// width on each side, where that is tighter than the current bounds. Once end points are known,
// starts are drawn mostly in bands just outside their range (the zones), so that the range can
// grow outward. The bounds are written once, at the end.
//
//   BoxApproxFeasRegion()   holds the program busy; writes "Random point s of N." into the
//                           dialog's lblProgress before each start; the dialog's Cancel
//                           (HaltSearch) ends the running search and makes no further start,
//                           and the successes so far still count. At the end: lblProgress
//                           "Waiting to begin.", the dialog hidden, the report (title
//                           "Varnix: Bounds Tightened via Constraint Consensus Method"), then
//                           variables_workshop::UpdateGrid().
//
// The zones of one variable (StartZone), from its temporary bounds L and U:
//   state 0 (no success yet): a start anywhere in [L, U];
//   otherwise a side, low or high (Rnd < 0.5 is low), then in state 2 the zone (Rnd < 0.1 the
//   inner zone [lo, hi], Rnd >= 0.8 the outer zone, else the middle zone; state 1 always the
//   middle zone), then the position:
//     middle zone  [A, lo] low, [hi, B] high; a single value: the outer zone of that side
//     outer zone   [L, A] low, [B, U] high; a single value: anywhere in [L, U]
//   lo and hi are the smallest and largest successful end coordinates; A = lo - margin and
//   B = hi + margin (margin 10 x FeasDistTol) kept within [L, U], and never inside [lo, hi].
#include "core/ModelStore.h"

#include <cstdint>
#include <string>

namespace varnix {

struct StartZone {
    std::int16_t state = 0;   // 0 no success, 1 lo = hi, 2 lo < hi
    double lo = 0;
    double hi = 0;
    double A = 0;
    double B = 0;
};

// A start coordinate by the zone rules, with L and U the temporary bounds.
double DrawStartCoordinate(const StartZone& zone, double L, double U);
// Takes a successful end coordinate e into the zone.
void AcceptEndCoordinate(StartZone& zone, double e, double L, double U, double margin);
// The variable's temporary bounds from its zone: [lo - h, hi + h] with h = (hi - lo) / 2, each
// side only where it is tighter. A variable whose new lower bound would lie above its upper
// one keeps both. True when a bound changed.
bool TightenFromZone(const StartZone& zone, VarData& x);

// "Finished." or "Halted after <starts> random starting points.", then
// " <successes> successful terminations." and " Bounds tightened on <tightened> of <n_var>
// variables."
std::string ConsensusTighteningReport(bool halted, std::int32_t starts, std::int32_t successes,
                                      std::int32_t tightened, std::int32_t variables);

void BoxApproxFeasRegion();

} // namespace varnix
