#pragma once
// Small routines that several parts of the program share.
//
//   MinReal(a, b)                  b when a > b, otherwise a
//   SafeUBound(array)              the last index, or -1 when the array has no elements
//   FormatScientific(x, digits)    x through "#." + digits x "#" + "E+00" (12345.678, 3 ->
//                                  "1.235E+04")
//   GetEqnString(kind, index)      the equation text of a constraint (c_Const) or objective
//                                  (c_Obj) of an MPS model, or the sentence why there is none
//   SnapDiscreteVariables(point)   rounds the coordinates of the binary and integer variables
//                                  in place (binary: < 0.5 -> 0, else 1; integer: floor(x + 0.5))
//   IsRunning(pid)                 the process exists and has not ended
#include <cstdint>
#include <span>
#include <string>

namespace varnix {

double MinReal(const double& a, const double& b);

template <typename Array>
std::int32_t SafeUBound(const Array& array)
{
    return static_cast<std::int32_t>(array.size()) - 1;
}

std::string FormatScientific(double x, std::int16_t digits);
std::string GetEqnString(const std::int16_t& kind, const std::int32_t& index);
void SnapDiscreteVariables(std::span<double> point);
bool IsRunning(std::int64_t pid);

} // namespace varnix
