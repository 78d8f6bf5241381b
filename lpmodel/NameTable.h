#pragma once
// The names of one side of the store (rows or columns): one arena holding their text, and an
// open-addressing index from a name to its record. Names are unique on a side; the caller
// checks that before it adds a name.
//
// A slot of the index is 64 bits: the record's number, in the bits the number does not need
// part of the name's hash (so that a probe rarely reads a name that is not the one looked
// for), and where the name starts in the arena, so that a look-up reads the name's text and
// its end at once, not one after the other.
//
// A name's hash does not depend on the case of its ASCII letters, so one index serves the
// exact look-up (the store's) and the look-up in any case (the reader's, which reads names in
// upper case).
#include "lpmodel/LargeArrays.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

class NameTable {
public:
    static constexpr std::int32_t kNotFound = -1;

    std::int32_t size() const { return static_cast<std::int32_t>(end_.size()); }
    std::string_view name(std::int32_t i) const
    {
        const std::uint32_t begin = start(i);
        return std::string_view(text_).substr(begin, end_[i] - begin);
    }

    void clear() { *this = NameTable(); }
    // Room for `names` names of `bytes` characters in all, so that nothing moves while a
    // model is read.
    void reserve(size_t names, size_t bytes);
    void add(std::string_view name);
    // Renames record i, in constant time on average; false (and nothing changes) when a record
    // has that name already.
    bool renameIfFree(std::int32_t i, std::string_view name);
    // Keeps the names whose `keep` entry is true, in order.
    void keepOnly(const std::vector<bool>& keep);

    std::int32_t find(std::string_view name) const { return find(name, hashOf(name)); }
    // Whether name i is `name` (compared in words, without a call).
    bool is(std::int32_t i, std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != kNotFound; }

    // A look-up in two steps, so that its slot can be fetched while the caller does other
    // work: hash, prefetch, ..., find.
    static std::uint64_t hashOf(std::string_view name);
    void prefetch(std::uint64_t hash) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[home(hash)]);
    }
    // Once the slot is at hand: fetches the end and the text of the name in it.
    void prefetchName(std::uint64_t hash) const
    {
        if (slots_.empty())
            return;
        const std::uint64_t slot = slots_[home(hash)];
        if (slot == 0)
            return;
        __builtin_prefetch(&end_[(static_cast<std::uint32_t>(slot) & indexMask_) - 1]);
        __builtin_prefetch(text_.data() + (slot >> 32));
    }
    std::int32_t find(std::string_view name, std::uint64_t hash) const { return find<false>(name, hash); }
    // The record whose name is `name` when lower-case ASCII letters count as upper case.
    std::int32_t findAnyCase(std::string_view name, std::uint64_t hash) const { return find<true>(name, hash); }

private:
    static constexpr std::uint64_t kEmpty = 0;
    // A slot tells how far it lies from its name's home slot in this many bits, up to kFar
    // (kFar: that far or farther).
    static constexpr unsigned kDistanceBits = 5;
    static constexpr std::uint32_t kFar = (1u << kDistanceBits) - 1;

    template <bool AnyCase>
    std::int32_t find(std::string_view name, std::uint64_t hash) const;
    // The record in `slot` when it holds `name` (whose hash gives `tag`), else kNotFound.
    template <bool AnyCase>
    std::int32_t holds(std::uint64_t slot, std::string_view name, std::uint32_t tag) const;
    void place(std::uint64_t hash, std::int32_t index);
    // Slot s takes record i, `distance` slots from its home.
    void fill(size_t s, size_t distance, std::uint64_t hash, std::int32_t index);
    // How far slot s lies from its name's home slot, found from the name.
    size_t farDistanceOf(size_t s) const;
    // Empties slot s and closes its run up behind it, so that every name stays found; the slot
    // left empty.
    size_t unplace(size_t s);
    // Keeps where each name starts and where its slot is (start_, slotOf_), from now on.
    void keepPlaces();
    // Throws when `more` characters would take the names' text past where a slot's 32-bit
    // start reaches.
    void checkRoom(size_t more) const;
    // `names` names fill more than the index allows.
    bool crowded(size_t names) const;
    // Indexes the names again, with room for `capacity` names.
    void index(size_t capacity);
    // Writes the names again one after the other, in record order, without the text of
    // names renamed since (once places are kept).
    void pack();
    size_t next(size_t s) const { return s + 1 == slots_.size() ? 0 : s + 1; }
    std::uint32_t start(std::int32_t i) const
    {
        return !start_.empty() ? start_[i] : i == 0 ? 0 : end_[i - 1];
    }
    // The first slot to look in: the hash's low half scaled to the table's size.
    size_t home(std::uint64_t hash) const { return ((hash & 0xFFFFFFFFu) * slots_.size()) >> 32; }
    std::uint32_t tagOf(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash >> 32) & tagMask_; }

    LargeText text_;
    LargeVector<std::uint32_t> end_;   // where each name ends in text_
    // Where each name starts and which slot holds it, once one was renamed; until then each
    // starts where the one before ends (so a model that is only read needs neither).
    LargeVector<std::uint32_t> start_;
    LargeVector<std::uint32_t> slotOf_;
    size_t dropped_ = 0;               // characters of text_ that no name holds (renamed)
    // kEmpty, or (start in text_ << 32) | tag | distance from home | (record + 1); a small table
    // at most half full, a large one at most three quarters
    LargeVector<std::uint64_t> slots_;
    std::uint32_t indexMask_ = 0;      // the bits of a slot that hold the record's number
    std::uint32_t distanceMask_ = 0;   // those that hold its distance from home (none in a huge table)
    unsigned distanceShift_ = 0;
    std::uint32_t tagMask_ = 0;        // and those that hold part of its name's hash
};

} // namespace quillet
