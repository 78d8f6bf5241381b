#pragma once
// The constraint consensus search (module modBoxApproxFeasRegion): moves a point towards the
// region where the chosen constraints hold. In every iteration each violated constraint
// proposes the shortest move that satisfies its linearisation (its feasibility vector, of
// length violation / gradient norm), the proposals are averaged per variable into the consensus
// vector, the point moves by it and is clipped to the original bounds. It optimises nothing and
// proves nothing.
//
//   ConstraintConsensus(x, active, success, itns)
//     x        the start, one coordinate per variable; moved in place to the last point reached
//     active   one flag per constraint; only those set take part
//     success  true when a pass found no active constraint violated by more than FeasDistTol
//              (in feasibility distance) and every evaluation of that pass succeeded
//     itns     the moves made after a success; -1 after any other end, except HaltSearch,
//              which leaves 0 (and success false)
//   The search ends without success when the consensus vector is shorter than MoveTol, after
//   MaxItns iterations, on Stop (the progress window's StopNow) and on HaltSearch (seen at the
//   start of an iteration). A failed evaluation, a value or gradient entry that is not a
//   number, or a violated constraint whose gradient is zero keeps the pass from succeeding.
//
// Progress: the bar runs from 1 to n_con x MaxItns over the constraint visits; at iteration 1
// and at every thousandth visit the bar and the caption "Progress: Finding Near-Feasible Point
// [0.123]" (visits / the bar's Max) are written, events are pumped and Stop is read. The search
// writes the shared progress window but never shows it; when none is loaded it loads one,
// hidden, and unloads it at its end.
//
// Only the constraints' own variables enter the norms and sums: the cost of an iteration is
// the nonzeros of the active constraints.
#include <cstdint>
#include <span>
#include <vector>

namespace varnix {

// The parameters, stored by the consensus dialog's Go (its design values until then).
extern double FeasDistTol;
extern double MoveTol;
extern std::int32_t MaxItns;
extern std::int32_t NumRandomPts;
// Set by the dialog's Cancel; ends a running search at its next iteration, and the consensus
// bound tightening makes no further start. Reset by every search on entry.
extern bool HaltSearch;
// Set by the dialog's Cancel too: ends the consensus starts of the region analysis's search for
// a start point.
extern bool BootstrapCancel;

void ConstraintConsensus(std::span<double> x, const std::vector<bool>& active, bool& success, std::int32_t& itns);

} // namespace varnix
