#pragma once
// Turning sample counts into the codes and texts stored in FuncData: pure functions, shared by
// the function analysis and the region analysis.
//
//   ClassifyShape(stronglyNegative, stronglyPositive, slightlyPositive, slightlyNegative,
//                 nearZero, mathErrors)   -> empirical shape code (13-18, 23-27); note the order
//   RegionEffect(shape, relation)         -> region effect of a constraint (28-35)
//   OptimumEffect(shape, sense)           -> optimum effect of an objective (31-38); any sense
//                                            but c_Maximize minimises
//   EffectivenessText(relation, satisfied, violated, errors, eqWithin, eqBelow, eqAbove)
//                                         -> "Too many errors", "Error fraction too large",
//                                            a fraction "0.2500", or for an equality "1.0000"
//                                            or "Possible. LT:0.2000  EQ:0.5000  GT:0.3000"
//
// Deviations are (chord value) - (function value): positive on the convex side. The shape
// needs at least 25 deviations and fails when math errors exceed 15 % of all evaluations; the
// effectiveness needs at least 26 valid samples and fails at an error share of 15 % or more.
#include <cstdint>
#include <string>

namespace varnix {

std::int16_t ClassifyShape(std::int64_t stronglyNegative, std::int64_t stronglyPositive,
                           std::int64_t slightlyPositive, std::int64_t slightlyNegative, std::int64_t nearZero,
                           std::int64_t mathErrors);
std::int16_t RegionEffect(std::int16_t shape, std::int16_t relation);
std::int16_t OptimumEffect(std::int16_t shape, std::int16_t sense);
std::string EffectivenessText(std::int16_t relation, std::int64_t satisfied, std::int64_t violated,
                              std::int64_t errors, std::int64_t eqWithin, std::int64_t eqBelow,
                              std::int64_t eqAbove);

} // namespace varnix
