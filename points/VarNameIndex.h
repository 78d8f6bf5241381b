#pragma once
// Finds a model variable by its exact name (case counts): an open-addressing table over the
// names in Vars, or over a list of names, for a pass over many names. Where names repeat, the
// lowest index (the first position of the list) is found. Vars, and the list's texts, must not
// change while the index is used.
//
// The variables are indexed in order as the look-ups reach them. A look-up that expects
// variable j (its hint) needs only the variables up to j and finds j while its record is at
// hand, so a file that names the variables in order costs one pass over Vars; any other
// look-up indexes all of them first.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace varnix {

// Memory for a large table that is touched at random: on huge pages, where the system gives
// them, its slots need few address translations.
// A table lives for one read only, so it comes from the heap, which hands the same memory back
// read after read; a fresh mapping per read (as the model library's long-lived arrays get) costs
// its page faults every time.
void* allocateOnHugePages(std::size_t bytes);
void freeOnHugePages(void* p, std::size_t bytes) noexcept;

template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateOnHugePages(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeOnHugePages(p, n * sizeof(T)); }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

class VarNameIndex {
public:
    // Over every variable: find gives the variable's index.
    VarNameIndex();
    // Over the names `list`: find gives the position in the list.
    explicit VarNameIndex(std::span<const std::string_view> list);
    // The variable's index (position), or -1 when no variable has the name. The index
    // (position) `hint` is tried first.
    std::int32_t find(std::string_view name, std::int32_t hint = -1);
    // Whether variable (position) j is indexed and no one before it has its name: a look-up
    // hinting j that finds j's name finds j.
    bool indexedFirstOfName(std::size_t j) const { return j < indexed_ && lowest_[j]; }

private:
    struct Slot {
        std::uint32_t tag = 0;   // the high half of the name's hash
        std::int32_t entry = 0;  // the variable's index + 1; 0: empty
    };
    void indexUpTo(std::size_t end); // indexes the variables before `end`
    void insert(std::int32_t j, std::uint64_t hash);
    std::string_view nameOf(std::int32_t j) const;

    std::span<const std::string_view> list_; // the names indexed; empty with all_
    bool all_ = true;                    // every variable of Vars, in order
    std::size_t size_ = 0;               // variables indexed when complete

    std::vector<Slot, HugePageAllocator<Slot>> slots_; // a power of two in size, at most half full
    std::vector<bool> lowest_;          // per indexed variable: no variable before it has its name
    static constexpr std::size_t kAhead = 16;    // names hashed ahead of their insertion
    std::array<std::uint64_t, kAhead> hashes_{}; // the hash of variable j at j % kAhead
    std::size_t indexed_ = 0;           // variables 0 .. indexed_ - 1 are in the table
    std::size_t hashed_ = 0;            // variables 0 .. hashed_ - 1 have their hash
};

} // namespace varnix
