#pragma once
// Reading Point A or Point B of the profiler from a point file (as the Points Workshop writes
// one). The file is read as a stream of fields, not line by line:
//   - lines end at LF, CR LF or CR; a field ends at a comma or a line end; blanks and tabs
//     around a field are not part of it; line ends and lines of blanks give no field;
//   - fields come in (name, value) pairs; a field beginning with "#" where a name is expected
//     skips the rest of its line (so the "#NAME" and "#DESCRIPTION" lines are skipped whole);
//   - the end of the file where a name would begin ends the read; a file giving no pair at all
//     is refused;
//   - a name is looked up among the profiled function's variables (exact case; the first
//     position where names repeat); a name that is not one of them drops its pair;
//   - every value must be a plain decimal number, and every name and value non-empty, or the
//     read is refused; a value is taken when OrigLwrBnd <= value <= OrigUprBnd, and its cell
//     then shows the field as read; a value outside is ignored with a warning that the user may
//     silence for the rest of the read.
// A refused read shows one message, naming the line, and changes nothing.
#include "points/ProfilePointsGrid.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace varnix {

// Reads the text of a point file over `point` and `cells` (position i for model variable
// funcVars[i]); `pointB` picks the wording of the bounds warning. False, after its message,
// when the file is refused: `point` and `cells` may then hold part of the file, so the caller
// reads into copies.
bool ReadProfilePointText(std::string_view text, std::span<const std::int32_t> funcVars, bool pointB,
                          std::vector<double>& point, ProfilePointsGrid::PointCells& cells);

} // namespace varnix
