#pragma once
// Rounding the integer and binary coordinates of a sampled point before a constraint test.
//
//   SnapCoordinate(type, lower, upper, x)
//     c_Integer   the nearest integer (halves up); then + 1 when below `lower`, and after that
//                 - 1 when above `upper`, so the result stays inside the temporary bounds
//                 whenever they hold an integer ([2.6, 3.4]: 2.7 -> 3; [2.2, 2.8]: 2.7 -> 2)
//     c_Binary    1 when x >= 0.5, else 0
//     otherwise   x
//   SnapPoint(source, target)   every model variable's coordinate by its VarType and temporary
//                               bounds
// Integer parts are taken in floating point: coordinates reach 1E+10.
#include <cstdint>
#include <span>

namespace varnix {

double SnapCoordinate(std::int16_t type, double lower, double upper, double x);
void SnapPoint(std::span<const double> source, std::span<double> target);

} // namespace varnix
