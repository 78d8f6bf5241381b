#pragma once
// The sections of an MPS file, as the reader's passes see them.
#include <cstdint>
#include <utility>
#include <vector>

namespace quillet {

enum class Section { kNone = 1, kRows, kColumns, kRhs, kRanges, kBounds };

// Where each section header of a file stands (the section it begins), in file order, and where
// ENDATA stands (-1: nowhere).
struct MpsFileLayout {
    std::vector<std::pair<std::int64_t, Section>> headers;
    std::int64_t endData = -1;
};

} // namespace quillet
