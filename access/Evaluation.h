#pragma once
// Evaluating a constraint or an objective of the loaded model, and its gradient, at a point.
// Every analysis, point calculation and profile evaluates the model only through these two;
// they dispatch on ModelingSys: AMPL to the Ostrel bridge, GAMS to the Brindo bridge, MPS to
// the library object MpsModel; an MPL model (and any other source) is never evaluated.
//
//   EvaluateFunction(RelType, index, point, value)     -> int16
//   EvaluateGradient(RelType, index, point, gradient)  -> int16
//
//   RelType   c_Obj (0) for an objective, c_Const (1) for a constraint
//   index     0-based position in Objs or Cons
//   point     n_var coordinates in Vars order (a std::vector<double> converts)
//   result    negative: success; 0 or positive: the evaluation failed
//
// On failure (callers count failures and go on; nothing is raised):
//   AMPL, GAMS, MPS   the value is 0
//   GAMS, MPS         the gradient is n_var zeros
//   AMPL              the gradient is as the bridge left it
//   MPL, other        result 0 at once; value and gradient untouched
// A value or gradient entry that is not finite, a point shorter than n_var, a missing bridge
// library or procedure, and an index outside the row maps are failures (result 0) too; a
// non-finite gradient is replaced by n_var zeros.
// An MPS gradient asked with a RelType other than c_Obj/c_Const shows "unexpected RelType
// (should be Objective or Constraint)" and gives 0 with the gradient untouched.
//
// No allocation per call: the caller keeps the gradient buffer; it is sized to n_var once.
#include <cstdint>
#include <span>
#include <vector>

namespace varnix {

std::int16_t EvaluateFunction(std::int16_t relType, std::int32_t index, std::span<const double> point,
                              double& value);
std::int16_t EvaluateGradient(std::int16_t relType, std::int32_t index, std::span<const double> point,
                              std::vector<double>& gradient);

} // namespace varnix
