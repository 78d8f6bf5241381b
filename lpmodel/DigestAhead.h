#pragma once
// On one processor, the reading proper digests the data lines a few lines ahead of itself, as
// a thread ahead would: by the time it comes to a line, the slots of the names the line looks
// up, and the names in them, have been fetched from memory. Only lines whole in the reader's
// buffer are digested; a line without a digest is read as usual.
#include "lpmodel/ReadAhead.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillet {

class LineReader;
class NameTable;

class DigestAhead {
public:
    DigestAhead(const NameTable& rows, const NameTable& columns) : rows_(rows), columns_(columns) {}

    // The digest of the line that starts at `start` (the reader's next line, in `section`),
    // when there is one; digests the lines after it up to kLines ahead. Valid until the next
    // call.
    const LineDigest* take(const LineReader& file, std::int64_t start, Section section);

private:
    static constexpr size_t kLines = 16;      // digested this many lines ahead
    static constexpr size_t kNamesAhead = 6;  // the names in the slots fetched this many lines ahead
    // Digests the next line from scanAt_, if it is whole in the buffer; false when it is not, or
    // the file's data end.
    bool digestNext(const LineReader& file);
    void fetchSlots(const LineDigest& d) const;
    void fetchNames(const LineDigest& d) const;

    const NameTable& rows_;
    const NameTable& columns_;
    std::vector<LineDigest> ring_ = std::vector<LineDigest>(2 * kLines);
    size_t first_ = 0, end_ = 0; // the digests not yet taken: ring_[first_ % size, end_ % size)
    std::int64_t scanAt_ = -1;   // where the next line to digest starts
    Section section_ = Section::kNone; // the section there
    bool ended_ = false;         // ENDATA was seen
    std::vector<std::string_view> tokens_;
};

} // namespace quillet
