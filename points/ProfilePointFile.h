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
#include "points/VarNameIndex.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// The profiled function's variables as the reader needs them, gathered once per set-up (names
// and original bounds change only with a new model): their names in one buffer with an index
// over them (first position where names repeat), and their original bounds.
class ProfilePointNames {
public:
    explicit ProfilePointNames(std::span<const std::int32_t> funcVars);
    ProfilePointNames(const ProfilePointNames&) = delete;
    ProfilePointNames& operator=(const ProfilePointNames&) = delete;

    // The position whose variable has the name, or -1; the position `hint` is tried first.
    std::int32_t find(std::string_view name, std::int32_t hint) { return index_.find(name, hint); }
    std::string_view name(std::size_t i) const { return names_[i]; }
    double lower(std::size_t i) const { return lower_[i]; }
    double upper(std::size_t i) const { return upper_[i]; }

private:
    // The names and bounds gathered; the names, for the index.
    std::span<const std::string_view> gather(std::span<const std::int32_t> funcVars);

    std::string text_;
    std::vector<std::string_view> names_;
    std::vector<double> lower_;
    std::vector<double> upper_;
    VarNameIndex index_;
};

// The positions whose values a read took: `at` holds, per position, the stamp of the read that
// last took one (a new read takes a new stamp, so nothing is cleared between reads).
struct TakenPositions {
    std::vector<std::uint32_t> at;
    std::uint32_t stamp = 0;

    // Sized for `positions`, with a stamp no position holds yet.
    void startRead(std::size_t positions);
    bool taken(std::size_t i) const { return at[i] == stamp; }
};

// Reads the text of a point file over `point` and `cells` (position i of `names`); `pointB`
// picks the wording of the bounds warning; `taken`, when given, marks every position whose value
// was taken. False, after its message, when the file is refused: `point` and `cells` may then
// hold part of the file, so the caller reads into arrays of its own.
bool ReadProfilePointText(std::string_view text, ProfilePointNames& names, bool pointB, std::vector<double>& point,
                          ProfilePointsGrid::PointCells& cells, TakenPositions* taken = nullptr);

} // namespace varnix
