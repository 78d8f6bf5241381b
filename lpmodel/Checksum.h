#pragma once
// A quick 64-bit checksum of a piece of a file, to tell whether the piece is still the same.
// Eight lanes of eight-byte words, each word mixed with a key that changes from one 64-byte
// stripe to the next (so moving a stripe changes the sum) and added to its lane together with
// its neighbour word; the lanes and the length are mixed into one at the end.
#include <cstddef>
#include <cstdint>

namespace quillet {

std::uint64_t Checksum(const char* bytes, std::size_t n);

// What a reader read of a file: where, how many bytes, and their checksum.
struct ReadPiece {
    std::int64_t offset;
    std::size_t size;
    std::uint64_t sum;
};

} // namespace quillet
