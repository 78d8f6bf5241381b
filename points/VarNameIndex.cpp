#include "points/VarNameIndex.h"

#include "core/ModelStore.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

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

// The bits that hold an entry up to `size`.
std::uint32_t entryMaskFor(std::size_t size)
{
    return size >= 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(std::bit_ceil(size + 1) - 1);
}

// The start of variable j's record (its name, and the bounds that a reader checks next).
void prefetchRecord(std::size_t j)
{
    const VarData& v = Vars[j];
    __builtin_prefetch(&v.Name);
    __builtin_prefetch(&v.OrigLwrBnd);
}

constexpr std::size_t kHugePage = std::size_t{2} << 20;

} // namespace

void* allocateOnHugePages(std::size_t bytes)
{
    if (bytes < kHugePage) // a small table stays in the caches anyway
        return ::operator new(bytes);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p)
        throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE); // only advice: without it the table works the same
    return p;
}

void freeOnHugePages(void* p, std::size_t bytes) noexcept
{
    if (bytes < kHugePage)
        ::operator delete(p);
    else
        std::free(p);
}

VarNameIndex::VarNameIndex()
    : size_(Vars.size()), slots_(std::bit_ceil(size_ * 2 + 2)), entryMask_(entryMaskFor(size_)), lowest_(size_, true)
{
}

VarNameIndex::VarNameIndex(std::span<const std::string_view> list)
    : list_(list), all_(false), size_(list.size()), slots_(std::bit_ceil(size_ * 2 + 2)),
      entryMask_(entryMaskFor(size_)), lowest_(size_, true)
{
}

std::string_view VarNameIndex::nameOf(std::int32_t j) const
{
    const std::size_t k = static_cast<std::size_t>(j);
    return all_ ? std::string_view(Vars[k].Name) : list_[k];
}

void VarNameIndex::indexUpTo(std::size_t end)
{
    // Each name is hashed, and its slot asked for, a few insertions before it is inserted: the
    // table is too large for the caches, and its slots come at random. Over the variables, their
    // records are asked for as far again ahead of their hashing.
    const std::size_t n = size_;
    const std::size_t mask = slots_.size() - 1;
    for (; indexed_ < end; ++indexed_) {
        for (; hashed_ < std::min(indexed_ + kAhead, n); ++hashed_) {
            if (all_ && hashed_ + kAhead < n)
                prefetchRecord(hashed_ + kAhead);
            const std::uint64_t hash = hashOf(nameOf(static_cast<std::int32_t>(hashed_)));
            hashes_[hashed_ % kAhead] = hash;
            __builtin_prefetch(&slots_[static_cast<std::size_t>(hash) & mask]);
        }
        insert(static_cast<std::int32_t>(indexed_), hashes_[indexed_ % kAhead]);
    }
}

void VarNameIndex::insert(std::int32_t j, std::uint64_t hash)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    const std::uint32_t tag = tagOf(hash);
    for (; slots_[i] != 0; i = (i + 1) & mask) {
        if ((slots_[i] & ~entryMask_) == tag && sameName(nameOf(entryOf(slots_[i])), nameOf(j))) {
            lowest_[static_cast<std::size_t>(j)] = false; // the earlier variable keeps the name
            return;
        }
    }
    slots_[i] = tag | (static_cast<std::uint32_t>(j) + 1);
}

std::int32_t VarNameIndex::findIndexing(std::string_view name, std::int32_t hint)
{
    if (hint >= 0 && static_cast<std::size_t>(hint) < size_) {
        const std::size_t j = static_cast<std::size_t>(hint);
        if (indexed_ <= j)
            indexUpTo(j + 1);
        if (lowest_[j] && sameName(nameOf(hint), name))
            return hint;
    }
    indexUpTo(size_);
    const std::uint64_t hash = hashOf(name);
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t i = static_cast<std::size_t>(hash) & mask; slots_[i] != 0; i = (i + 1) & mask)
        if ((slots_[i] & ~entryMask_) == tag && sameName(nameOf(entryOf(slots_[i])), name))
            return entryOf(slots_[i]);
    return -1;
}

} // namespace varnix
