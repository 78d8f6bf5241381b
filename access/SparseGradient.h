#pragma once
// The gradient of a constraint or objective on its own variables only: one entry per VarList
// entry of the function, in VarList order, so that a pass over the rows of a large model costs
// its nonzeros, not rows x variables.
//
//   EvaluateSparseGradient(RelType, index, point, entries)  -> int16, negative: success
//
//   MPS     from the row's own elements in the library's store; a variable listed more than
//           once holds its summed coefficient in its first entry and 0 in the later ones
//   AMPL, GAMS   the dense gradient of EvaluateGradient gathered at VarList (again the first
//           entry of a variable listed twice takes its value, the later ones 0)
//   MPL, other   result 0, entries untouched (so is a bridge's with a RelType other than
//                c_Obj / c_Const)
//
// Failures follow EvaluateGradient: a failed MPS or GAMS gradient gives zeros, an AMPL one
// what the bridge left; an MPS gradient asked with a RelType other than c_Obj / c_Const shows
// "unexpected RelType (should be Objective or Constraint)" and leaves the entries untouched.
// An index outside Objs or Cons gives result 0 and no entries. The buffers (the caller's
// entries, a dense gradient for the bridges) are kept between calls: no allocation per call
// once they have their size.
#include <cstdint>
#include <span>
#include <vector>

namespace varnix {

std::int16_t EvaluateSparseGradient(std::int16_t relType, std::int32_t index, std::span<const double> point,
                                    std::vector<double>& entries);

} // namespace varnix
