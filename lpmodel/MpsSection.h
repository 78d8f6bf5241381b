#pragma once
// The sections of an MPS file, as the reader's passes see them.

namespace quillet {

enum class Section { kNone = 1, kRows, kColumns, kRhs, kRanges, kBounds };

} // namespace quillet
