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
#include <cstring>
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
    // (position) `hint` is tried first; over a list, a hint already indexed is tried here,
    // without a call.
    std::int32_t find(std::string_view name, std::int32_t hint = -1)
    {
        const auto j = static_cast<std::size_t>(hint);
        if (!all_ && hint >= 0 && j < indexed_ && lowest_[j] && sameName(list_[j], name))
            return hint;
        return findIndexing(name, hint);
    }

private:
    // find, indexing what the look-up needs first.
    std::int32_t findIndexing(std::string_view name, std::int32_t hint);
    void indexUpTo(std::size_t end); // indexes the variables before `end`
    void insert(std::int32_t j, std::uint64_t hash);
    std::string_view nameOf(std::int32_t j) const;
    // The part of the name's hash a slot holds, and the variable a slot holds.
    std::uint32_t tagOf(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash >> 32) & ~entryMask_; }
    std::int32_t entryOf(std::uint32_t slot) const { return static_cast<std::int32_t>((slot & entryMask_) - 1); }

    // Equal names; a short one (the usual name) compared in two words, without a call.
    static bool sameName(std::string_view a, std::string_view b)
    {
        const std::size_t n = a.size();
        if (n != b.size())
            return false;
        if (n < 4 || n > 16)
            return a == b;
        if (n < 8)
            return word<std::uint32_t>(a.data()) == word<std::uint32_t>(b.data())
                   && word<std::uint32_t>(a.data() + n - 4) == word<std::uint32_t>(b.data() + n - 4);
        return word<std::uint64_t>(a.data()) == word<std::uint64_t>(b.data())
               && word<std::uint64_t>(a.data() + n - 8) == word<std::uint64_t>(b.data() + n - 8);
    }
    template <typename Word>
    static Word word(const char* p)
    {
        Word w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    std::span<const std::string_view> list_; // the names indexed; empty with all_
    bool all_ = true;                    // every variable of Vars, in order
    std::size_t size_ = 0;               // variables indexed when complete

    // 0 (empty), or the variable's index + 1 in the bits of entryMask_ and part of the name's hash
    // in the others; a power of two in size, at most half full
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> slots_;
    std::uint32_t entryMask_ = 0;
    std::vector<bool> lowest_;          // per indexed variable: no variable before it has its name
    static constexpr std::size_t kAhead = 16;    // names hashed ahead of their insertion
    std::array<std::uint64_t, kAhead> hashes_{}; // the hash of variable j at j % kAhead
    std::size_t indexed_ = 0;           // variables 0 .. indexed_ - 1 are in the table
    std::size_t hashed_ = 0;            // variables 0 .. hashed_ - 1 have their hash
};

} // namespace varnix
