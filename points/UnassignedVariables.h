#pragma once
// What the dialog "Unassigned Variables" does, without its window: the variables a point file
// left without a value, the value its three buttons give them, and its trace block.
#include <cstdint>
#include <vector>

namespace varnix {

// The indexes of the variables whose `found` flag is false, in index order.
std::vector<std::int32_t> UnassignedVariables(const std::vector<bool>& found);

enum class UnassignedChoice { Lower, Middle, Upper };

// Every variable whose `found` flag is false gets its original lower bound, the middle of its
// original bounds ((upper - lower) / 2 + lower) or its original upper bound.
void SetUnassignedValues(const std::vector<bool>& found, std::vector<double>& values, UnassignedChoice choice);

// When tracing is on (TracingIsOn): the block that lists the unassigned variables, with the
// time of tracing.
void TraceUnassignedVariables(const std::vector<bool>& found);

} // namespace varnix
