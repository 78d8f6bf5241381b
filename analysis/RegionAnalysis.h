#pragma once
// The region analysis in the sampling enclosure: the feasible region as a whole, inside the box
// of the temporary bounds cut by the enclosure constraints (role 39 both sides, 40 the lower
// side, 41 the upper side). From a start point in the enclosure it makes R passes (the larger
// of NumLineSegments and 2 x the enclosure constraints); each draws a chord of the enclosure
// through the walk's point (EnclosureWalk.h) and samples every analysed function along it
// (ChordSampling.h). Then it writes, for the whole model:
//   every constraint not ignored and every objective   EmpShape, EmpEffect; a constraint's
//                     effectiveness into StatText ("n.a." for role 39); an objective's best
//                     value into StatText and its best point into BestPoint
//   enclosure constraints and variable bounds   Redundancy / LwrBndRedund / UprBndRedund:
//                     44 Necessary (stopped a chord end alone), 45 Weakly redundant (only
//                     together with another), 46 Redundant (never), 24 when no pass was made;
//                     Surface / LwrBndSurface / UprBndSurface: the chord ends it stopped over
//                     2 x R (the passes planned)
//   role 42 Redundancy 50; role 43 EmpShape, EmpEffect and Redundancy 20, StatText "?"
//   every variable    MinSampled, MaxSampled: the range of the chord ends (its temporary bounds
//                     when no pass was made)
//
//   AnalyzeRegion()   the Constraints Workshop's action 5; true when the passes ran (also when
//                     stopped), false when aborted before them, with nothing written. Refused
//                     while the program is busy, and busy itself from its start, the wait for
//                     the consensus dialog included. Once the start point is found the main
//                     window is minimised, the model-source items are disabled and the progress
//                     window "Analyzing Sampling Enclosure" counts the passes (Stop ends them);
//                     on every way out the run is released, the items enabled again and the main
//                     window restored maximised. Messages (title "Varnix", exclamation icon):
//                     "No convex inequalities in sampling enclosure.  Analysis aborted." and,
//                     after the start point search's own, "Not able to find a point satisying
//                     all of the sampling enclosure constraints.  Analysis aborted. Try ignoring
//                     the most effective enclosure constraints."
//   BuildEnclosureList(run)    the enclosure constraints in ascending order, their variables,
//                              the hit counters; 0 after the message above when there is none
//   SetupRegionAnalysis(run)   the analysed functions (every constraint not ignored, then every
//                              objective) and their counters; the number of constraints listed.
//                              Without a constraint of role 42 it warns "Warning: there are only
//                              enclosure constraints for analysis. Proceeding with redundancy
//                              analysis only." and goes on
//   RedundancyClass(hits, weakHits, misses)   the class above
#include "analysis/RegionState.h"

#include <cstdint>

namespace varnix {

bool AnalyzeRegion();
std::int32_t BuildEnclosureList(RegionRun& run);
std::int32_t SetupRegionAnalysis(RegionRun& run);
std::int16_t RedundancyClass(std::int64_t hits, std::int64_t weakHits, std::int64_t misses);

} // namespace varnix
