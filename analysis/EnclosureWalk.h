#pragma once
// The walk of the region analysis inside the sampling enclosure (the box of the temporary
// bounds cut by the enclosure constraints), and the primitives the start-point search shares
// with it. P below is EnclosurePoint and d the run's RandomDir.
//
//   RandomDirection(dir)        a random unit direction: standard normal deviates in pairs by
//                               the polar method, in index order (the last pair cut short for
//                               an odd count), scaled to unit length
//   RandomBoxDirection(run, dir)   per variable in index order b - a, with a and then b drawn
//                               uniformly between its temporary bounds (the run's box); not
//                               scaled
//   RandomScaledDirection(dir, vars)   normal deviates at the listed entries in list order, unit
//                               length over them, each then times its variable's range; the
//                               entries outside the list are left as they are (keep them 0)
//   CheckEnclosureConstraint(run, cons, point, tight)   whether enclosure constraint `cons`
//                               holds at `point`, by its role: 39 both sides, 40 its lower side,
//                               41 its upper side, any other role never; no tolerance. `tight`:
//                               it holds within EqualityLimit of such a side. A failed
//                               evaluation does not hold
//   CountUnsatisfiedEnclosure(run, point)   enclosure constraints that do not hold there
//   BisectEnclosureStep(run, cons, lo, step, hi)   moves `step` onto the boundary of `cons`
//                               along d from P: `lo` holds, `hi` does not, `step` is the first
//                               trial. It ends at a trial that holds when |hi - lo| is below
//                               EqualityLimit or the trial is tight; after 501 trials or on Stop
//                               (each trial yields and reads Stop) `step` is `lo`, the last step
//                               known to hold
//   NextEnclosurePoint(run)     one pass: every hit counter's misses + 2; a direction (U > 0.5:
//                               RandomDirection, else RandomBoxDirection); the chord through P
//                               inside the enclosure (FindChord, counting hits) into
//                               EnclosureLineA (forward) and EnclosureLineB; the sampled range of
//                               every variable widened to the chord's ends; P to the chord's
//                               midpoint when its log-barrier score over the constraints and
//                               bounds that have stopped a chord end alone beats the best so far
//                               (CentralScore), else back to the best point (CentralPoint)
//   FindChord(run, constraints, vars, countHits)   the chord through P along d: box steps over
//                               `vars` (every variable when null) to the run's box, each
//                               end cut back to the first of `constraints` that fails on the
//                               way (narrowed among those failing at the box end, then bisected)
//
// Every variable with a nonzero entry in d limits a box step, so no chord end leaves the box.
// A pass's direction without an entry of EqualityLimit in magnitude (a box direction in a box of
// zero or tiny width) is redrawn by RandomDirection, so a zero direction never ends the line on
// a bound it does not reach. A check of one row writes only that row's coordinates of the point
// on the line; the box ends are written over the enclosure's variables only.
#include "analysis/RegionState.h"
#include "platform/Random.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varnix {

using UniformSource = double (*)();

void RandomDirection(std::span<double> dir, UniformSource uniform = platform::Rnd);
void RandomBoxDirection(const RegionRun& run, std::vector<double>& dir);
void RandomScaledDirection(std::vector<double>& dir, std::span<const std::int32_t> vars,
                           UniformSource uniform = platform::Rnd);

bool CheckEnclosureConstraint(const RegionRun& run, std::int32_t cons, std::span<const double> point, bool& tight);
std::int64_t CountUnsatisfiedEnclosure(const RegionRun& run, std::span<const double> point);
void BisectEnclosureStep(RegionRun& run, std::int32_t cons, double& lo, double& step, double& hi);

void FindChord(RegionRun& run, std::span<const std::int32_t> constraints, const std::vector<std::int32_t>* vars,
               bool countHits);
void NextEnclosurePoint(RegionRun& run);

} // namespace varnix
