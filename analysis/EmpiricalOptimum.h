#pragma once
// An objective's best sampled value and point. The best value is kept as text in the
// objective's StatText and read back at every comparison; the point goes into the variables'
// BestPoint entries of that objective.
//
//   BestValueStartText(sense)       "-10000000000" for c_Maximize, else "10000000000"
//   UpdateEmpiricalOptimum(objIndex, value, point)
//       when 0 <= objIndex < n_obj and `value` beats the best (greater for c_Maximize, smaller
//       for any other sense; equal does not): StatText = the value as text and every
//       variable's BestPoint(objIndex) = its coordinate in `point`. A best text that is no
//       number counts as no best yet; a value that is no finite number never beats it.
//   UpdateEmpiricalOptimumOn(objIndex, value, point, vars)
//       the same for a point whose coordinates outside `vars` are 0: writes only the
//       coordinates of `vars` (and the zeros outside them only when a whole point was written
//       since), so a sample of a large model costs what its function has variables.
#include <cstdint>
#include <span>
#include <string>

namespace varnix {

std::string BestValueStartText(std::int16_t sense);
void UpdateEmpiricalOptimum(std::int32_t objIndex, double value, std::span<const double> point);
void UpdateEmpiricalOptimumOn(std::int32_t objIndex, double value, std::span<const double> point,
                              std::span<const std::int32_t> vars);

} // namespace varnix
