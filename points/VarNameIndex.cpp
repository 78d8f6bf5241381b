#include "points/VarNameIndex.h"

#include "core/ModelStore.h"

#include <bit>
#include <cstring>

namespace varnix {

namespace {

// Eight bytes at a time, each mixed in by a multiplication, and a last mix so that the low bits
// (the slot) depend on every byte. Names are short: most take one or two rounds.
std::uint64_t hashOf(std::string_view name)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
    std::size_t i = 0;
    std::uint64_t word = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::memcpy(&word, name.data() + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    }
    word = 0;
    std::memcpy(&word, name.data() + i, name.size() - i);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

std::uint32_t tagOf(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash >> 32);
}

std::string_view nameOf(std::int32_t j)
{
    return Vars[static_cast<std::size_t>(j)].Name;
}

} // namespace

VarNameIndex::VarNameIndex()
{
    const std::size_t n = Vars.size();
    slots_.assign(std::bit_ceil(n * 2 + 2), Slot{});
    lowest_.assign(n, true);
    // The hashes first, then the insertions, each slot asked for a few
    // insertions ahead: the table is too large for the caches, and its slots come at random.
    std::vector<std::uint64_t> hashes(n);
    constexpr std::size_t kAhead = 16;
    for (std::size_t j = 0; j < n; ++j) {
        if (j + kAhead < n)
            __builtin_prefetch(&Vars[j + kAhead].Name); // the records are large: ask ahead
        hashes[j] = hashOf(Vars[j].Name);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = 0; j < n; ++j) {
        if (j + kAhead < n)
            __builtin_prefetch(&slots_[static_cast<std::size_t>(hashes[j + kAhead]) & mask]);
        insert(static_cast<std::int32_t>(j), hashes[j]);
    }
}

void VarNameIndex::insert(std::int32_t j, std::uint64_t hash)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    for (; slots_[i].index >= 0; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.tag == tagOf(hash) && nameOf(s.index) == nameOf(j)) {
            lowest_[static_cast<std::size_t>(j)] = false; // the earlier variable keeps the name
            return;
        }
    }
    slots_[i] = Slot{tagOf(hash), j};
}

std::int32_t VarNameIndex::find(std::string_view name, std::int32_t hint) const
{
    if (hint >= 0 && static_cast<std::size_t>(hint) < lowest_.size() && lowest_[static_cast<std::size_t>(hint)]
        && nameOf(hint) == name)
        return hint;
    const std::uint64_t hash = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask; slots_[i].index >= 0; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.tag == tagOf(hash) && nameOf(s.index) == name)
            return s.index;
    }
    return -1;
}

} // namespace varnix
