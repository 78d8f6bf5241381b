#pragma once
// The start point of the region analysis: a point in the box of the temporary bounds that
// satisfies every enclosure constraint (EnclosurePoint, RegionState.h).
//
//   FindEnclosureStartPoint(run)   true when EnclosurePoint is a valid start (the state is then
//                                  2). A stored point (state 1 or 2) is used when it lies in
//                                  the box and satisfies every enclosure constraint; otherwise,
//                                  unless there is no enclosure constraint (false, no message),
//                                  BootstrapEnclosurePoint searches one and a failure is told
//                                  (title "Varnix"): status -1 "Error in finding a feasible
//                                  point for the enclosure. Region analysis aborted.", 0 "Not
//                                  able to satisfy any of the enclosure constraints. Region
//                                  analysis aborted.", 1 "Able to satisfy 3 of 5 enclosure
//                                  constraints. Region analysis aborted."
//   BootstrapEnclosurePoint(run)   the search; returns its status: -1 the user cancelled the
//                                  consensus dialog, 0 no point satisfies any enclosure
//                                  constraint, 1 some but not all are satisfied, 2 all are (the
//                                  point is in EnclosurePoint). Three stages:
//     1. the consensus dialog ("Bootstrap") asks for the parameters and the number of starts;
//        each start is a uniform point of the box moved by the constraint consensus search over
//        the enclosure constraints, until one succeeds, Stop, or Cancel (also seen right after
//        the yield before a start). The end is put back into the box.
//     2. with no enclosure constraint satisfied: up to NumPtsPerLine x NumLineSegments uniform
//        points of the box, until one satisfies some.
//     3. chords through the point along random directions over the enclosure's variables
//        (scaled by their ranges), inside the constraints satisfied so far; points drawn on
//        them collect the others one by one. NumLineSegments chords in a row without a newly
//        satisfied constraint end it (at once when no enclosure variable has a range).
//     From the end of stage 1 to the end of the search the Constraints Workshop shows the
//     hourglass.
//   UpdateSatisfiedLists(run, point)   moves the enclosure constraints that now hold at `point`
//                                  from the unsatisfied list to the end of the satisfied list;
//                                  first re-checks the satisfied ones (until Stop) and shows,
//                                  once per search, "Alledgedly satisfied constraint 7 not
//                                  actually satisfied!" (title "Varnix debug test") for one that
//                                  no longer holds; it stays satisfied.
#include "analysis/RegionState.h"

#include <cstdint>
#include <span>

namespace varnix {

bool FindEnclosureStartPoint(RegionRun& run);
std::int16_t BootstrapEnclosurePoint(RegionRun& run);
void UpdateSatisfiedLists(RegionRun& run, std::span<const double> point);

} // namespace varnix
