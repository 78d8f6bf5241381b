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
// The slots lie in groups of eight, one cache line each. A name goes into its home group, at
// the first free slot from one its hash picks; only when the group is full does it go on to the
// next, and each group passed counts one more name gone past it. A look-up reads the home group
// and goes on only while a group counts names gone past it, so removing a name just empties its
// slot (and counts down the groups it passed), with no walk along the slots after it.
//
// A name's hash does not depend on the case of its ASCII letters, so one index serves the
// exact look-up (the store's) and the look-up in any case (the reader's, which reads names in
// upper case).
#include "lpmodel/LargeArrays.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
            __builtin_prefetch(&slots_[firstSlot(hash)]);
    }
    // Once the slot is at hand: fetches the end and the text of the name in it.
    void prefetchName(std::uint64_t hash) const
    {
        if (slots_.empty())
            return;
        const std::uint64_t slot = slots_[firstSlot(hash)];
        if (slot == kEmpty)
            return;
        __builtin_prefetch(&end_[(static_cast<std::uint32_t>(slot) & indexMask_) - 1]);
        __builtin_prefetch(text_.data() + (slot >> 32));
    }
    std::int32_t find(std::string_view name, std::uint64_t hash) const { return find<false>(name, hash); }
    // The record whose name is `name` when lower-case ASCII letters count as upper case.
    std::int32_t findAnyCase(std::string_view name, std::uint64_t hash) const { return find<true>(name, hash); }

private:
    static constexpr std::uint64_t kEmpty = 0;
    static constexpr size_t kGroup = 8;
    // A slot tells how many groups lie between it and its name's home group in this many bits,
    // up to kFar (kFar: that many or more).
    static constexpr unsigned kDistanceBits = 5;
    static constexpr std::uint32_t kFar = (1u << kDistanceBits) - 1;
    static constexpr std::uint8_t kCountless = 255; // a group that passed this many counts no more
    static constexpr size_t kNone = ~size_t(0);

    template <bool AnyCase>
    std::int32_t find(std::string_view name, std::uint64_t hash) const;
    // The record in `slot` when it holds `name` (whose hash gives `tag`), else kNotFound.
    template <bool AnyCase>
    std::int32_t holds(std::uint64_t slot, std::string_view name, std::uint32_t tag) const;
    void place(std::uint64_t hash, std::int32_t index);
    // The free slot a name of this hash goes into, and how many groups past its home that is;
    // the groups passed count the name.
    std::pair<size_t, size_t> claim(std::uint64_t hash);
    // The slots of group g that hold a name of this tag, and those free, as bits.
    struct GroupBits {
        unsigned tagged, free;
    };
    GroupBits bitsOf(size_t g, std::uint32_t tag) const;
    // Slot s takes record i, `distance` groups from its home.
    void fill(size_t s, size_t distance, std::uint64_t hash, std::int32_t index);
    // Empties slot s; the groups its name passed count it no more.
    void remove(size_t s);
    // How many groups slot s lies past its name's home group: as the slot tells it, or found
    // from the name's hash where it tells kFar (that many or more) or the table has no bits for
    // it.
    size_t distanceOf(size_t s) const
    {
        const size_t stored = (static_cast<std::uint32_t>(slots_[s]) & distanceMask_) >> distanceShift_;
        return stored != kFar && distanceMask_ != 0 ? stored : farDistanceOf(s);
    }
    size_t farDistanceOf(size_t s) const;
    // Groups from..to (not to) count one name fewer gone past them.
    void uncount(size_t from, size_t to);
    // A slot after group g holding a name whose home is g or earlier, else kNone.
    size_t passerOf(size_t g) const;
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
    std::uint32_t start(std::int32_t i) const
    {
        return !start_.empty() ? start_[i] : i == 0 ? 0 : end_[i - 1];
    }
    size_t groups() const { return passed_.size(); }
    size_t nextGroup(size_t g) const { return g + 1 == groups() ? 0 : g + 1; }
    // How many groups on from group `from` group `to` lies, round the table.
    size_t groupsBetween(size_t from, size_t to) const { return to >= from ? to - from : to + groups() - from; }
    // The home group: the hash's low half scaled to the number of groups.
    size_t homeGroup(std::uint64_t hash) const { return ((hash & 0xFFFFFFFFu) * groups()) >> 32; }
    // Where in a group a name of this hash is looked for first.
    static size_t firstInGroup(std::uint64_t hash) { return (hash >> 32) & (kGroup - 1); }
    size_t firstSlot(std::uint64_t hash) const { return homeGroup(hash) * kGroup + firstInGroup(hash); }
    // The tag never is 0, so that an empty slot never matches one (unless no bit is left for
    // it, in a table of billions of names).
    std::uint32_t tagOf(std::uint64_t hash) const
    {
        return (static_cast<std::uint32_t>(hash >> 32) | lowestTagBit_) & tagMask_;
    }

    LargeText text_;
    LargeVector<std::uint32_t> end_;   // where each name ends in text_
    // Where each name starts and which slot holds it, once one was renamed; until then each
    // starts where the one before ends (so a model that is only read needs neither).
    LargeVector<std::uint32_t> start_;
    LargeVector<std::uint32_t> slotOf_;
    size_t dropped_ = 0;               // characters of text_ that no name holds (renamed)
    // kEmpty, or (start in text_ << 32) | tag | groups from home | (record + 1); a small table
    // at most half full, a large one at most three quarters
    LargeVector<std::uint64_t> slots_;
    // How many names went past each group for want of room in it (at kCountless it stops
    // counting).
    LargeVector<std::uint8_t> passed_;
    std::uint32_t indexMask_ = 0;      // the bits of a slot that hold the record's number
    std::uint32_t distanceMask_ = 0;   // those that hold its distance from home (none in a huge table)
    unsigned distanceShift_ = 0;
    std::uint32_t tagMask_ = 0;        // and those that hold part of its name's hash
    std::uint32_t lowestTagBit_ = 0;
};

} // namespace quillet
