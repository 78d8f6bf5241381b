#pragma once
// The element lists of one side of the store (every row's, or every column's), in two
// contiguous arrays: the other side's numbers, and a payload per element (a row's
// coefficients; for a column, where each element stands in its row's list).
//
// A list is a run of the arrays with room for its elements. A list read from a file has
// exactly that room, and the lists lie in order. A list that outgrows its room moves to the
// end of the arrays with room to spare, so adding an element costs amortised constant time;
// the room it leaves is reclaimed, and the lists put back in order, by a compaction once the
// left room outweighs the elements or when a caller asks for the lists in order.
#include "lpmodel/LargeArrays.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace quillet {

template <typename Payload>
class ElementLists {
public:
    std::int32_t lists() const { return static_cast<std::int32_t>(count_.size()); }
    std::int32_t count(std::int32_t i) const { return count_[i]; }
    std::span<const std::int32_t> index(std::int32_t i) const { return {index_.data() + start_[i], size(i)}; }
    std::span<const Payload> payload(std::int32_t i) const { return {payload_.data() + start_[i], size(i)}; }
    std::span<Payload> payload(std::int32_t i) { return {payload_.data() + start_[i], size(i)}; }
    std::span<std::int32_t> index(std::int32_t i) { return {index_.data() + start_[i], size(i)}; }

    void clear()
    {
        *this = ElementLists();
    }
    void reserve(size_t lists, size_t elements)
    {
        start_.reserve(lists);
        count_.reserve(lists);
        index_.reserve(elements);
        payload_.reserve(elements);
    }

    // A new empty list at the end.
    void addList()
    {
        start_.push_back(static_cast<std::uint32_t>(index_.size()));
        count_.push_back(0);
        if (!room_.empty())
            room_.push_back(0);
    }

    // Appends an element to list i.
    void append(std::int32_t i, std::int32_t index, Payload payload)
    {
        const std::uint32_t end = start_[i] + static_cast<std::uint32_t>(count_[i]);
        if (end == index_.size()) { // the last run of the arrays: it grows in place
            push(index, payload);
            if (!room_.empty())
                room_[i] = std::max(room_[i], static_cast<std::uint32_t>(count_[i]) + 1);
            if (untidy_)
                weigh(); // more elements: the room left behind may weigh less now
        } else if (static_cast<std::uint32_t>(count_[i]) < room(i)) {
            index_[end] = index;
            payload_[end] = payload;
        } else {
            move(i);
            return append(i, index, payload);
        }
        ++count_[i];
    }

    // Removes element k of list i; the later ones move up.
    void erase(std::int32_t i, std::int32_t k)
    {
        auto idx = index(i);
        auto pay = payload(i);
        std::copy(idx.begin() + k + 1, idx.end(), idx.begin() + k);
        std::copy(pay.begin() + k + 1, pay.end(), pay.begin() + k);
        --count_[i];
        ++spare_;
        weigh();
    }

    // Builds the lists at once from their element counts: each gets exactly its room, in
    // order; the elements are then written through at(). With `payload`, the payloads are
    // that array's (as many as the elements), to be put in their places by the caller.
    void layOut(LargeVector<std::int32_t> counts) { layOut(std::move(counts), LargeVector<Payload>()); }
    void layOut(LargeVector<std::int32_t> counts, LargeVector<Payload> payload)
    {
        count_ = std::move(counts);
        start_.resize(count_.size());
        std::uint64_t next = 0;
        for (size_t i = 0; i < count_.size(); ++i) {
            start_[i] = static_cast<std::uint32_t>(next);
            next += static_cast<std::uint64_t>(count_[i]);
        }
        checkSize(next);
        index_.assign(next, 0);
        payload_ = std::move(payload);
        payload_.resize(next);
        room_.clear();
        spare_ = moved_ = 0;
        untidy_ = false;
    }
    // Where element k of list i is kept, for layOut()'s caller.
    size_t at(std::int32_t i, std::int32_t k) const { return start_[i] + static_cast<size_t>(k); }
    std::int32_t* indexData() { return index_.data(); }
    const std::int32_t* indexData() const { return index_.data(); }
    // The arrays' length, room included: the elements' count while no list has moved.
    size_t stored() const { return index_.size(); }
    Payload* payloadData() { return payload_.data(); }
    const Payload* payloadData() const { return payload_.data(); }
    // The arrays themselves, for a caller that builds the lists' arrays in another's place.
    LargeVector<std::int32_t>& indexArray() { return index_; }
    LargeVector<Payload>& payloadArray() { return payload_; }

    // Keeps the lists whose `keep` entry is true, in order; `keepElement(list, k)` says which
    // elements of them stay, `renumber` gives a kept element its new other-side number and
    // `repay(list, k, payload)` its new payload.
    template <typename KeepElement, typename Renumber, typename Repay>
    void filter(const std::vector<bool>& keep, KeepElement keepElement, Renumber renumber, Repay repay)
    {
        ElementLists out;
        size_t kept = 0, elements = 0;
        for (std::int32_t i = 0; i < lists(); ++i)
            if (keep[i]) {
                ++kept;
                elements += size(i);
            }
        out.reserve(kept, elements);
        for (std::int32_t i = 0; i < lists(); ++i) {
            if (!keep[i])
                continue;
            out.start_.push_back(static_cast<std::uint32_t>(out.index_.size()));
            std::int32_t n = 0;
            for (std::int32_t k = 0; k < count_[i]; ++k) {
                const size_t p = at(i, k);
                if (!keepElement(i, k))
                    continue;
                out.index_.push_back(renumber(index_[p]));
                out.payload_.push_back(repay(i, k, payload_[p]));
                ++n;
            }
            out.count_.push_back(n);
        }
        *this = std::move(out);
    }

    // Puts the lists back in order with no room to spare, when it pays: once the room left
    // behind or the elements out of order are as many as an eighth of the elements.
    void tidy()
    {
        if (untidy())
            compact();
    }
    bool untidy() const { return untidy_; }
    // Out of line: the members that tidy before they read stay small.
    [[gnu::noinline]] void compact()
    {
        std::vector<bool> all(count_.size(), true);
        filter(
            all, [](std::int32_t, std::int32_t) { return true; }, [](std::int32_t n) { return n; },
            [](std::int32_t, std::int32_t, Payload p) { return p; });
    }

private:
    size_t size(std::int32_t i) const { return static_cast<size_t>(count_[i]); }
    std::uint32_t room(std::int32_t i) const
    {
        return room_.empty() ? static_cast<std::uint32_t>(count_[i]) : room_[i];
    }
    void push(std::int32_t index, Payload payload)
    {
        checkSize(index_.size() + 1);
        index_.push_back(index);
        payload_.push_back(payload);
    }
    static void checkSize(std::uint64_t elements)
    {
        if (elements > 0xFFFFFFFFull)
            throw std::length_error("more than 4294967295 elements");
    }

    // Moves list i to the end of the arrays with room for twice its elements.
    void move(std::int32_t i)
    {
        if (room_.empty())
            room_.assign(count_.begin(), count_.end());
        spare_ += room_[i];
        moved_ += static_cast<size_t>(count_[i]);
        const std::uint32_t from = start_[i];
        const std::uint32_t n = static_cast<std::uint32_t>(count_[i]);
        const std::uint32_t room = std::max<std::uint32_t>(4, 2 * n);
        checkSize(index_.size() + room);
        const std::uint32_t to = static_cast<std::uint32_t>(index_.size());
        index_.resize(index_.size() + room);
        payload_.resize(payload_.size() + room);
        std::copy_n(index_.begin() + from, n, index_.begin() + to);
        std::copy_n(payload_.begin() + from, n, payload_.begin() + to);
        start_[i] = to;
        room_[i] = room;
        if (spare_ > index_.size() / 2)
            compact();
        else
            weigh();
    }
    // Whether the room left behind and the elements out of order are as many as an eighth of
    // the elements; kept at every change, so that asking costs a look.
    void weigh() { untidy_ = (spare_ | moved_) != 0 && (spare_ + moved_) * 8 > index_.size() - spare_; }

    LargeVector<std::uint32_t> start_;
    LargeVector<std::int32_t> count_;
    LargeVector<std::uint32_t> room_; // empty while every list has exactly its elements' room
    LargeVector<std::int32_t> index_;
    LargeVector<Payload> payload_;
    size_t spare_ = 0; // room held by no element
    size_t moved_ = 0; // elements in lists moved out of order since the last compaction
    bool untidy_ = false;
};

} // namespace quillet
