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
    if (crowded(names))
        index(names);
}

void NameTable::index(size_t capacity)
{
    const size_t slots = std::max<size_t>(16, capacity <= kRoomyUpTo ? 2 * capacity + 2 : (capacity * 4 + 4 + 2) / 3);
    slots_.assign(slots, kEmpty);
    dead_ = 0;
    // Numbers up to the table's capacity need these bits; the rest hold a tag.
    indexMask_ = 0;
    while (indexMask_ < slots && indexMask_ != 0xFFFFFFFFu)
        indexMask_ = indexMask_ * 2 + 1;
    for (std::int32_t i = 0; i < size(); ++i)
        place(hashOf(name(i)), i);
}

bool NameTable::crowded(size_t names) const
{
    return (names + dead_) * 4 + 4 > slots_.size() * 3;
}

void NameTable::place(std::uint64_t hash, std::int32_t i)
{
    size_t s = home(hash);
    while (slots_[s] != kEmpty && slots_[s] != kDead)
        s = next(s);
    fill(s, hash, i);
}

void NameTable::fill(size_t s, std::uint64_t hash, std::int32_t i)
{
    dead_ -= slots_[s] == kDead ? 1 : 0;
    slots_[s] = (std::uint64_t(start(i)) << 32) | tagOf(hash) | (static_cast<std::uint32_t>(i) + 1);
    if (!slotOf_.empty())
        slotOf_[i] = static_cast<std::uint32_t>(s);
}

void NameTable::add(std::string_view name)
{
    if (text_.size() + name.size() > 0xFFFFFFFFull)
        throw std::length_error("names of more than 4294967295 characters");
    if (!start_.empty()) {
        start_.push_back(static_cast<std::uint32_t>(text_.size()));
        slotOf_.push_back(0);
    }
    text_ += name;
    end_.push_back(static_cast<std::uint32_t>(text_.size()));
    if (crowded(end_.size()))
        index(end_.size() * 2); // room for as many again
    else
        place(hashOf(name), size() - 1);
}

void NameTable::keepPlaces()
{
    // Where each name starts and where its slot is, once one is renamed: a name renamed no
    // longer starts where the one before ends, and its slot is found without its old name.
    start_.resize(end_.size());
    for (std::int32_t k = 0; k < size(); ++k)
        start_[k] = k == 0 ? 0 : end_[k - 1];
    slotOf_.resize(end_.size());
    for (size_t s = 0; s < slots_.size(); ++s)
        if (slots_[s] != kEmpty && slots_[s] != kDead)
            slotOf_[(static_cast<std::uint32_t>(slots_[s]) & indexMask_) - 1] = static_cast<std::uint32_t>(s);
}

bool NameTable::renameIfFree(std::int32_t i, std::string_view name)
{
    // The old name's slot is fetched from memory meanwhile (once places are kept).
    if (!slotOf_.empty())
        __builtin_prefetch(&slots_[slotOf_[i]], 1);
    // One walk along the new name's run tells whether the name is taken and, if not, where it
    // goes: the first slot that is empty or whose name was renamed away.
    const std::uint64_t hash = hashOf(name);
    const std::uint32_t tag = tagOf(hash);
    size_t free = SIZE_MAX;
    for (size_t s = home(hash);; s = next(s)) {
        const std::uint64_t slot = slots_[s];
        if (slot == kDead && free == SIZE_MAX)
            free = s;
        if (slot == kEmpty) {
            free = std::min(free, s);
            break;
        }
        if (holds<false>(slot, name, tag) != kNotFound)
            return false;
    }
    if (text_.size() + name.size() > 0xFFFFFFFFull)
        throw std::length_error("names of more than 4294967295 characters");
    if (start_.empty())
        keepPlaces();
    // The new name takes the old one's place in the arena when it fits, else goes at the
    // arena's end; the text no name holds stays until there is four times as much of it as of
    // names. Then the old name's slot is emptied when the slot after it is empty (no run goes
    // through it), else marked, so that the runs through it stay whole.
    const size_t old = slotOf_[i];
    const std::uint32_t room = end_[i] - start_[i];
    if (name.size() <= room) {
        // It fits where the old name was.
        std::copy(name.begin(), name.end(), text_.begin() + start_[i]);
        dropped_ += room - name.size();
    } else {
        dropped_ += room;
        start_[i] = static_cast<std::uint32_t>(text_.size());
        text_ += name;
    }
    end_[i] = start_[i] + static_cast<std::uint32_t>(name.size());
    fill(free, hash, i);
    if (slots_[next(old)] == kEmpty) {
        // No run goes through it, nor then through the marked slots right before it.
        slots_[old] = kEmpty;
        for (size_t s = old == 0 ? slots_.size() - 1 : old - 1; slots_[s] == kDead;
             s = s == 0 ? slots_.size() - 1 : s - 1) {
            slots_[s] = kEmpty;
            --dead_;
        }
    } else {
        slots_[old] = kDead;
        ++dead_;
    }
    if (dropped_ > 4 * (text_.size() - dropped_))
        pack();
    // Indexed again with room for twice the names, the marks of as many fit before the next
    // time.
    if (crowded(end_.size()))
        index(2 * end_.size());
    return true;
}

void NameTable::pack()
{
    // The names written again one after the other; the slots keep their places.
    LargeText text;
    text.reserve(text_.size() - dropped_);
    for (std::int32_t k = 0; k < size(); ++k) {
        const std::string_view n = name(k);
        start_[k] = static_cast<std::uint32_t>(text.size());
        text += n;
        end_[k] = static_cast<std::uint32_t>(text.size());
    }
    text_ = std::move(text);
    dropped_ = 0;
    for (std::int32_t k = 0; k < size(); ++k)
        slots_[slotOf_[k]] = (std::uint64_t(start_[k]) << 32) | static_cast<std::uint32_t>(slots_[slotOf_[k]]);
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
    slotOf_ = {};
    dropped_ = 0;
    index(end_.size());
}

bool NameTable::is(std::int32_t i, std::string_view name) const
{
    const std::uint32_t begin = start(i);
    return end_[i] - begin == name.size() && sameName(std::string_view(text_.data() + begin, name.size()), name);
}

template <bool AnyCase>
std::int32_t NameTable::holds(std::uint64_t slot, std::string_view name, std::uint32_t tag) const
{
    const std::uint32_t low = static_cast<std::uint32_t>(slot);
    if ((low & ~indexMask_) != tag || (low & indexMask_) == 0)
        return kNotFound;
    const std::int32_t i = static_cast<std::int32_t>((low & indexMask_) - 1);
    const std::uint32_t start = static_cast<std::uint32_t>(slot >> 32);
    // The text is read before the end is known: the two fetches overlap. A name runs at most
    // to the arena's end, so reading n characters from its start stays inside it.
    const size_t n = name.size();
    if (end_[i] - start != n || start + n > text_.size())
        return kNotFound;
    const std::string_view here(text_.data() + start, n);
    // A name in any case is mostly written as it was stored.
    return sameName(here, name) || (AnyCase && sameNameAnyCase(here, name)) ? i : kNotFound;
}

template <bool AnyCase>
std::int32_t NameTable::find(std::string_view name, std::uint64_t hash) const
{
    if (slots_.empty())
        return kNotFound;
    const std::uint32_t tag = tagOf(hash);
    for (size_t s = home(hash);; s = next(s)) {
        const std::uint64_t slot = slots_[s];
        if (slot == kEmpty)
            return kNotFound;
        const std::int32_t i = holds<AnyCase>(slot, name, tag);
        if (i != kNotFound)
            return i;
    }
}

template std::int32_t NameTable::find<false>(std::string_view, std::uint64_t) const;
template std::int32_t NameTable::find<true>(std::string_view, std::uint64_t) const;

} // namespace quillet
