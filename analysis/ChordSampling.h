#pragma once
// The sampling of each pass of the region analysis along the chord the walk has drawn
// (EnclosureLineA to EnclosureLineB).
//
//   SampleEnclosureLine(run)   draws r1 then r2 and samples the piece between the chord's
//                              points at the fractions r1 and r2 (skipped when it is longer than
//                              1E+10 or cannot be measured): every listed function at both ends
//                              and at NumPtsPerLine evenly spaced interior points. Each sample
//                              point is built once and every listed function is evaluated at
//                              it. An end value that fails or exceeds 1E+10 in magnitude drops
//                              the function from the rest of the chord; such an interior value
//                              is a math error. The interior deviations (interpolated minus
//                              actual value: positive on the convex side) feed the shape
//                              counters; every sample of a constraint its effectiveness
//                              counters (at the snapped point for a constraint with integer or
//                              binary variables while SnapDiscrete was set at the run's start,
//                              a failure there being a math and an effectiveness error); every
//                              sample of an objective its best value and point.
//   RecordConstraintSample(run, j, value)   one effectiveness sample of listed constraint j:
//                              an equality within [RhsLow - EqualityLimit, RhsHigh +
//                              EqualityLimit], below or above; another counted constraint
//                              satisfied when RhsLow <= value <= RhsHigh, except an interval
//                              constraint of role 40 (only value <= RhsHigh) or 41 (only
//                              value >= RhsLow); a constraint of role 39 is not counted.
//   SampleRuleFor(f, m)        that rule for constraint record f with counter map entry m
//                              (SetupRegionAnalysis keeps one per listed constraint).
#include "analysis/RegionState.h"
#include "core/ModelStore.h"

#include <cstdint>

namespace varnix {

void SampleEnclosureLine(RegionRun& run);
void RecordConstraintSample(RegionRun& run, std::int32_t j, double value);
RegionRun::SampleRule SampleRuleFor(const FuncData& f, std::int32_t m);

} // namespace varnix
