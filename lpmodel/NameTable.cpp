#include "lpmodel/NameTable.h"

#include "lpmodel/Words.h"

#include <algorithm>
#include <stdexcept>

namespace quillet {

namespace {

std::uint64_t mix(std::uint64_t h)
{
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// A table of this many names or fewer is at most half full (it fits the caches either way, and
// a miss ends sooner); a larger one at most three quarters, to keep its memory small.
constexpr size_t kRoomyUpTo = 65536;

} // namespace

std::uint64_t NameTable::hashOf(std::string_view name)
{
    // Eight characters at a time, each word in upper case and mixed in by a multiplication; a
    // final mix makes the low bits (the slot) depend on every character and on the length.
    const size_t n = name.size();
    if (n <= 8)
        return mix(upperWord(shortWord(name.data(), n)) ^ (0x9E3779B97F4A7C15ull * (n + 1)));
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 < n; i += 8) {
        hash = (hash ^ upperWord(load64(name.data() + i))) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    return mix(hash ^ upperWord(load64(name.data() + n - 8)));
}

void NameTable::reserve(size_t names, size_t bytes)
{
    text_.reserve(bytes);
    end_.reserve(names);
    if (names * 4 + 4 > slots_.size() * 3)
        index(names);
}

void NameTable::index(size_t capacity)
{
    const size_t slots = std::max<size_t>(16, capacity <= kRoomyUpTo ? 2 * capacity + 2 : (capacity * 4 + 4 + 2) / 3);
    slots_.assign(slots, 0);
    // Numbers up to the table's capacity need these bits; the rest hold a tag.
    indexMask_ = 0;
    while (indexMask_ < slots && indexMask_ != 0xFFFFFFFFu)
        indexMask_ = indexMask_ * 2 + 1;
    for (std::int32_t i = 0; i < size(); ++i)
        place(hashOf(name(i)), i);
}

void NameTable::place(std::uint64_t hash, std::int32_t i)
{
    size_t s = home(hash);
    while (slots_[s] != 0)
        s = next(s);
    slots_[s] = (std::uint64_t(start(i)) << 32) | tagOf(hash) | (static_cast<std::uint32_t>(i) + 1);
}

void NameTable::add(std::string_view name)
{
    if (text_.size() + name.size() > 0xFFFFFFFFull)
        throw std::length_error("names of more than 4294967295 characters");
    if (!start_.empty())
        start_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_ += name;
    end_.push_back(static_cast<std::uint32_t>(text_.size()));
    if (end_.size() * 4 + 4 > slots_.size() * 3)
        index(end_.size() * 2); // room for as many again
    else
        place(hashOf(name), size() - 1);
}

size_t NameTable::slotOf(std::int32_t i) const
{
    const std::uint32_t number = static_cast<std::uint32_t>(i) + 1;
    size_t s = home(hashOf(name(i)));
    while ((static_cast<std::uint32_t>(slots_[s]) & indexMask_) != number)
        s = next(s);
    return s;
}

void NameTable::unplace(size_t s)
{
    // A later slot of the run moves into the gap when its home does not lie after the gap
    // (in the run's circular order): then the gap lies on its way from its home.
    size_t gap = s;
    for (size_t t = next(s); slots_[t] != 0; t = next(t)) {
        const std::int32_t i = static_cast<std::int32_t>((static_cast<std::uint32_t>(slots_[t]) & indexMask_) - 1);
        const size_t h = home(hashOf(name(i)));
        const bool homeAfterGap = gap <= t ? (h > gap && h <= t) : (h > gap || h <= t);
        if (!homeAfterGap) {
            slots_[gap] = slots_[t];
            gap = t;
        }
    }
    slots_[gap] = 0;
}

void NameTable::rename(std::int32_t i, std::string_view name)
{
    if (text_.size() + name.size() > 0xFFFFFFFFull)
        pack();
    if (text_.size() + name.size() > 0xFFFFFFFFull)
        throw std::length_error("names of more than 4294967295 characters");
    unplace(slotOf(i));
    if (start_.empty()) {
        start_.resize(end_.size());
        for (std::int32_t k = 0; k < size(); ++k)
            start_[k] = k == 0 ? 0 : end_[k - 1];
    }
    // The new name goes at the arena's end; the old text stays until there is as much of it
    // as of names, and the names are then written again.
    dropped_ += end_[i] - start_[i];
    start_[i] = static_cast<std::uint32_t>(text_.size());
    text_ += name;
    end_[i] = static_cast<std::uint32_t>(text_.size());
    place(hashOf(name), i);
    if (dropped_ * 2 > text_.size())
        pack();
}

void NameTable::pack()
{
    std::vector<bool> all(end_.size(), true);
    keepOnly(all);
}

void NameTable::keepOnly(const std::vector<bool>& keep)
{
    LargeText text;
    LargeVector<std::uint32_t> end;
    for (std::int32_t k = 0; k < size(); ++k)
        if (keep[k]) {
            text += name(k);
            end.push_back(static_cast<std::uint32_t>(text.size()));
        }
    text_ = std::move(text);
    end_ = std::move(end);
    start_ = {};
    dropped_ = 0;
    index(end_.size());
}

bool NameTable::is(std::int32_t i, std::string_view name) const
{
    const std::uint32_t begin = start(i);
    return end_[i] - begin == name.size() && sameName(std::string_view(text_.data() + begin, name.size()), name);
}

template <bool AnyCase>
std::int32_t NameTable::find(std::string_view name, std::uint64_t hash) const
{
    if (slots_.empty())
        return kNotFound;
    const std::uint32_t tag = tagOf(hash);
    const size_t n = name.size();
    for (size_t s = home(hash);; s = next(s)) {
        const std::uint64_t slot = slots_[s];
        if (slot == 0)
            return kNotFound;
        const std::uint32_t low = static_cast<std::uint32_t>(slot);
        if ((low & ~indexMask_) != tag)
            continue;
        const std::int32_t i = static_cast<std::int32_t>((low & indexMask_) - 1);
        const std::uint32_t start = static_cast<std::uint32_t>(slot >> 32);
        // The text is read before the end is known: the two fetches overlap. A name runs at
        // most to the arena's end, so reading n characters from its start stays inside it.
        if (end_[i] - start != n || start + n > text_.size())
            continue;
        const std::string_view here(text_.data() + start, n);
        if (AnyCase ? sameNameAnyCase(here, name) : sameName(here, name))
            return i;
    }
}

template std::int32_t NameTable::find<false>(std::string_view, std::uint64_t) const;
template std::int32_t NameTable::find<true>(std::string_view, std::uint64_t) const;

} // namespace quillet
