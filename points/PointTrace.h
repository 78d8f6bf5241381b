#pragma once
// The point trace: the Points Workshop's "Trace" writes CurrentPoint to the trace file as one
// block: its name, time stamp, description and infeasibility, the distance to every constraint
// (when the user asks for it) and a table of every variable's value, bounds, bound positions
// and objective gradient.
#include <cstddef>
#include <string>

namespace varnix {

// A trace field of `width` characters: the first width - 1 characters of `text`, then blanks
// (so a field always ends with a blank). Characters, not bytes: a UTF-8 character is never cut.
std::string PadTraceField(const std::string& text, std::size_t width);

// "Trace": says why nothing can be traced (no trace file, tracing disabled, a point that is
// not defined), else asks whether to write the constraint distances and writes the block.
void TracePoint();

} // namespace varnix
